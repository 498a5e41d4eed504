#include "ZrEditDataArc.h"

#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 3;
constexpr qint16 firstLegacyFieldsVersion = 2;
// The first generation stored the centre size a third of today's.
constexpr qint32 legacyCentreFactor = 3;
} // namespace

void ZrEditDataArc::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << centreStyle << centreSize << startArrow << stopArrow << midArrow
           << startSize << stopSize << midSize << midPos << closeType;
}

bool ZrEditDataArc::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < currentVersion)
        return true;
    qint32 style = 0;
    qint32 size = 0;
    quint32 arrows[3] = {0, 0, 0};
    quint8 sizes[3] = {0, 0, 0};
    double position = 0.0;
    qint32 closure = 0;
    stream >> style >> size >> arrows[0] >> arrows[1] >> arrows[2] >> sizes[0] >> sizes[1]
        >> sizes[2] >> position >> closure;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    centreStyle = style;
    centreSize = size;
    startArrow = arrows[0];
    stopArrow = arrows[1];
    midArrow = arrows[2];
    startSize = sizes[0];
    stopSize = sizes[1];
    midSize = sizes[2];
    midPos = position;
    closeType = closure;
    return true;
}

bool ZrEditDataArc::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream);
}

bool ZrEditDataArc::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream);
}

bool ZrEditDataArc::readLegacyFields(QDataStream &stream)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstLegacyFieldsVersion)
        return true;
    qint32 style = 0;
    qint32 size = 0;
    qint32 arrows[3] = {0, 0, 0};
    quint8 sizes[3] = {0, 0, 0};
    double position = 0.0;
    qint32 closure = 0;
    readLegacyInt32(stream, style);
    readLegacyInt32(stream, size);
    for (qint32 &arrow : arrows)
        readLegacyInt32(stream, arrow);
    for (quint8 &arrowSize : sizes)
        readLegacyByte(stream, arrowSize);
    readLegacyDouble(stream, position);
    readLegacyInt32(stream, closure);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    centreStyle = style;
    centreSize = qint32(qint64(size) * legacyCentreFactor);
    startArrow = quint32(arrows[0]);
    stopArrow = quint32(arrows[1]);
    midArrow = quint32(arrows[2]);
    startSize = quint8(sizes[0] >> 1);
    stopSize = quint8(sizes[1] >> 1);
    midSize = quint8(sizes[2] >> 1);
    midPos = position;
    closeType = closure;
    return true;
}

void ZrEditDataArc::assignFrom(const ZrEditDataArc &other)
{
    assign(other);
    centreStyle = other.centreStyle;
    centreSize = other.centreSize;
    startArrow = other.startArrow;
    stopArrow = other.stopArrow;
    midArrow = other.midArrow;
    startSize = other.startSize;
    stopSize = other.stopSize;
    midSize = other.midSize;
    midPos = other.midPos;
    closeType = other.closeType;
}

void ZrEditDataArc::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("Arc"));
    auto integer = [&](const char *key, int fallback) {
        return settings.value(QLatin1String(key), fallback).toInt();
    };
    centreStyle = integer("Centre", 0);
    centreSize = integer("Size", 100);
    midSize = quint8(integer("Mid_Size", 10));
    startSize = quint8(integer("Start_Size", 10));
    stopSize = quint8(integer("Stop_Size", 10));
    midPos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    midArrow = quint32(integer("Mid", 0));
    startArrow = quint32(integer("Start", 0));
    stopArrow = quint32(integer("Stop", 0));
    closeType = integer("Close_Type", 0);
}
