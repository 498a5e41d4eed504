#include "ZrEditDataSmoothLine.h"

#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 3;
constexpr int legacyFormat4 = 4;
// A freehand record of the first version ends in this many bytes.
constexpr int firstFreehandBytes = 255;
// The first version numbered the arrow styles from 10.
constexpr qint32 firstArrowOffset = 10;
constexpr qint32 legacySpacingDivisor = 25;
} // namespace

void ZrEditDataSmoothLine::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << startArrow << stopArrow << midArrow << startSize << stopSize
           << midSize << midPos << minSpacing << closed << lineType << lineSpacing;
}

bool ZrEditDataSmoothLine::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < currentVersion)
        return true;
    ZrEditDataSmoothLine read;
    stream >> read.startArrow >> read.stopArrow >> read.midArrow >> read.startSize >> read.stopSize
        >> read.midSize >> read.midPos >> read.minSpacing >> read.closed >> read.lineType
        >> read.lineSpacing;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    read.smoothing = smoothing;
    const ZrPen keptPen = pen;
    const QBrush keptBrush = brush;
    const QString keptWidth = widthText;
    const bool keptLocked = locked;
    assignFrom(read);
    pen = keptPen;
    brush = keptBrush;
    widthText = keptWidth;
    locked = keptLocked;
    return true;
}

bool ZrEditDataSmoothLine::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream, legacyFormat4);
}

bool ZrEditDataSmoothLine::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream, 3);
}

bool ZrEditDataSmoothLine::readLegacyFields(QDataStream &stream, int format)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (!smoothing) {
        qint32 skip = 0;
        if (stored > 1)
            readLegacyInt32(stream, skip);
        else if (stored == 1)
            skip = firstFreehandBytes;
        if (!ZrStreamChecks::isOk(stream))
            return false;
        // A count the record cannot hold marks it damaged.
        if (skip < 0 || skip > ZrStreamChecks::bytesLeft(stream)) {
            ZrStreamChecks::markDamaged(stream);
            return false;
        }
        return stream.skipRawData(skip) == skip;
    }
    if (stored <= 0)
        return true;
    qint32 arrows[3] = {0, 0, 0};
    quint8 sizes[3] = {0, 0, 0};
    double position = 0.0;
    qint32 spacing = 0;
    quint8 closedByte = 0;
    qint32 type = 0;
    qint32 width = 0;
    for (qint32 &arrow : arrows)
        readLegacyInt32(stream, arrow);
    for (quint8 &size : sizes)
        readLegacyByte(stream, size);
    readLegacyDouble(stream, position);
    readLegacyInt32(stream, spacing);
    readLegacyByte(stream, closedByte);
    readLegacyInt32(stream, type);
    readLegacyInt32(stream, width);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored == 1)
        for (qint32 &arrow : arrows)
            arrow -= firstArrowOffset;
    startArrow = arrows[0];
    stopArrow = arrows[1];
    midArrow = arrows[2];
    startSize = sizes[0];
    stopSize = sizes[1];
    midSize = sizes[2];
    midPos = position;
    minSpacing = spacing;
    closed = closedByte != 0;
    if (!closed && format == legacyFormat4)
        brush.setStyle(Qt::NoBrush);
    lineType = type;
    lineSpacing = width / legacySpacingDivisor;
    return true;
}

void ZrEditDataSmoothLine::assignFrom(const ZrEditDataSmoothLine &other)
{
    assign(other);
    startArrow = other.startArrow;
    stopArrow = other.stopArrow;
    midArrow = other.midArrow;
    startSize = other.startSize;
    stopSize = other.stopSize;
    midSize = other.midSize;
    midPos = other.midPos;
    minSpacing = other.minSpacing;
    closed = other.closed;
    lineType = other.lineType;
    lineSpacing = other.lineSpacing;
    smoothing = other.smoothing;
}

void ZrEditDataSmoothLine::loadDefaults(const QString &group)
{
    const ZrSettingsGroup settings(group);
    auto integer = [&](const char *key, int fallback) {
        return settings.value(QLatin1String(key), fallback).toInt();
    };
    midSize = quint8(integer("Mid_Size", 10));
    startSize = quint8(integer("Start_Size", 10));
    stopSize = quint8(integer("Stop_Size", 10));
    midPos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    midArrow = integer("Mid", 0);
    startArrow = integer("Start", 0);
    stopArrow = integer("Stop", 0);
    minSpacing = integer("VLen", 1000);
    closed = settings.value(QStringLiteral("Closed"), false).toBool();
    lineType = integer("LineType", SingleLine);
    lineSpacing = integer("Width", 10);
}
