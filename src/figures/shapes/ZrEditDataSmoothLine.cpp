/*
 * Stores arrow heads, freehand spacing, closure and the multiple-line settings after the base
 * record. The current form is one run of fields under a version number. The older forms share one
 * reader that either skips the bytes or decodes them, depending on `smoothing`, so that flag must
 * be set before a format 3 or 4 record is read.
 */
#include "ZrEditDataSmoothLine.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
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
    // The stream carries no field names, so `readV5` must extract in exactly this order and with
    // the same types.
    stream << currentVersion << startArrow << stopArrow << midArrow << startSize << stopSize
           << midSize << midPos << minSpacing << closed << lineType << lineSpacing;
}

bool ZrEditDataSmoothLine::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, currentVersion, *this,
            [&](ZrEditDataSmoothLine &read, qint16) {
                stream >> read.startArrow >> read.stopArrow >> read.midArrow >> read.startSize
                    >> read.stopSize >> read.midSize >> read.midPos >> read.minSpacing
                    >> read.closed >> read.lineType >> read.lineSpacing;
            });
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
    // The version comes first because both branches below depend on it, for the number of bytes to
    // skip as well as for the layout.
    if (!ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, stored))
        return false;
    // From version 2 a byte count precedes the data, version 1 has a fixed 255 bytes, and version
    // 0 or less has nothing to skip.
    if (!smoothing) {
        qint32 skip = 0;
        if (stored > 1)
            skip = legacyInt32(stream);
        else if (stored == 1)
            skip = firstFreehandBytes;
        // A failed read of the count must be caught before its value is used.
        if (!ZrRecordRead::isOk(stream))
            return false;
        // A count the record cannot hold marks it damaged.
        if (skip < 0 || skip > ZrStreamChecks::bytesLeft(stream)) {
            ZrRecordRead::markDamaged(stream);
            return false;
        }
        // Fewer bytes skipped than asked for counts as failure, since the next record would start
        // at the wrong place.
        return stream.skipRawData(skip) == skip;
    }
    // Nothing follows a version of 0 or less, so the fields keep their values and the read
    // succeeds.
    if (stored <= 0)
        return true;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrEditDataSmoothLine &read) {
        // The order start, stop, mid is the stored order; the same table serves the renumbering
        // below.
        qint32 *const arrows[] = {&read.startArrow, &read.stopArrow, &read.midArrow};
        for (qint32 *arrow : arrows)
            *arrow = legacyInt32(stream);
        read.startSize = legacyByte(stream);
        read.stopSize = legacyByte(stream);
        read.midSize = legacyByte(stream);
        read.midPos = legacyDouble(stream);
        read.minSpacing = legacyInt32(stream);
        read.closed = legacyByte(stream) != 0;
        read.lineType = legacyInt32(stream);
        // Integer division drops the remainder: 250 becomes 10 and 30 becomes 1.
        read.lineSpacing = legacyInt32(stream) / legacySpacingDivisor;
        // In version 1 a stored 10 becomes 0, no arrow, and 11 becomes 1.
        if (stored == 1)
            for (qint32 *arrow : arrows)
                *arrow -= firstArrowOffset;
        // An open curve from format 4 loses its fill. This must follow the reading of `closed`,
        // and the base reader has to be done with the brush by then.
        if (!read.closed && format == legacyFormat4)
            read.brush.setStyle(Qt::NoBrush);
    });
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
    // The stream does not hold this flag, so a copy has to take it over to read older records in
    // the same way.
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
