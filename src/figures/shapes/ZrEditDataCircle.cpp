#include "ZrEditDataCircle.h"

#include "ZrLegacyArchive.h"
#include "ZrPointMark1.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 3;
constexpr qint32 defaultSize = 100;
// The first generation stored the sizes a third of today's.
constexpr qint32 legacySizeFactor = 3;
} // namespace

ZrEditDataCircle::ZrEditDataCircle() : centreStyle(ZrPointMark1::Dot), centreSize(defaultSize)
{ }

void ZrEditDataCircle::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << centreStyle << centreSize;
}

bool ZrEditDataCircle::readV5(QDataStream &stream)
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
    stream >> style >> size;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    centreStyle = style;
    centreSize = size;
    return true;
}

bool ZrEditDataCircle::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyMark(stream);
}

bool ZrEditDataCircle::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyMark(stream);
}

bool ZrEditDataCircle::readLegacyMark(QDataStream &stream)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored <= 0)
        return true;
    qint32 style = 0;
    readLegacyInt32(stream, style);
    qint32 size = defaultSize;
    if (stored == 1) {
        // The first version numbered the cross and the diamond the other
        // way round.
        if (style == ZrPointMark1::Cross)
            style = ZrPointMark1::Diamond;
        else if (style == ZrPointMark1::Diamond)
            style = ZrPointMark1::Cross;
    } else {
        readLegacyInt32(stream, size);
        size = qint32(qint64(size) * legacySizeFactor);
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;
    centreStyle = style;
    centreSize = size;
    return true;
}

void ZrEditDataCircle::assignFrom(const ZrEditDataCircle &other)
{
    assign(other);
    centreStyle = other.centreStyle;
    centreSize = other.centreSize;
}

void ZrEditDataCircle::loadDefaults(const QString &group)
{
    const ZrSettingsGroup settings(group);
    centreStyle = settings.value(QStringLiteral("Centre"), int(ZrPointMark1::Dot)).toInt();
    centreSize = settings.value(QStringLiteral("Size"), int(defaultSize)).toInt();
}
