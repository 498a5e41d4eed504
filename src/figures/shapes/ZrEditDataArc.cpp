/*
 * Carries the arc's ten style fields between stream, settings and other records, with the base
 * record handled first in the stream and in copies. write() and readV5() share one field order.
 * readV4() and readV3() differ in the base reader they call and then use the same
 * readLegacyFields(), which converts old units to today's.
 */
#include "ZrEditDataArc.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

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
    // The version comes from the constant and not from the member `version`. readV5() extracts in
    // this same order, so the two lists change together.
    stream << currentVersion << centreStyle << centreSize << startArrow << stopArrow << midArrow
           << startSize << stopSize << midSize << midPos << closeType;
}

bool ZrEditDataArc::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, currentVersion, *this,
            [&](ZrEditDataArc &read, qint16) {
                stream >> read.centreStyle >> read.centreSize >> read.startArrow >> read.stopArrow
                    >> read.midArrow >> read.startSize >> read.stopSize >> read.midSize
                    >> read.midPos >> read.closeType;
            });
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
    return ZrRecordRead::versioned(stream, ZrRecordRead::LegacyOrder, firstLegacyFieldsVersion,
        *this, [&](ZrEditDataArc &read, qint16) {
            read.centreStyle = legacyInt32(stream);
            // Multiplied in 64 bits, as a large damaged value times 3 would overflow a qint32; a
            // stored 33 becomes 99.
            read.centreSize = qint32(qint64(legacyInt32(stream)) * legacyCentreFactor);
            read.startArrow = quint32(legacyInt32(stream));
            read.stopArrow = quint32(legacyInt32(stream));
            read.midArrow = quint32(legacyInt32(stream));
            // The old sizes are doubled: a byte of 20 gives 10, and an odd 21 gives 10 as well.
            read.startSize = quint8(legacyByte(stream) >> 1);
            read.stopSize = quint8(legacyByte(stream) >> 1);
            read.midSize = quint8(legacyByte(stream) >> 1);
            read.midPos = legacyDouble(stream);
            read.closeType = legacyInt32(stream);
        });
}

void ZrEditDataArc::assignFrom(const ZrEditDataArc &other)
{
    // locked comes over with the base fields; no copy of it is kept and put back here.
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
    // The cast keeps the low byte, so a setting of 300 would arrive as 44.
    midSize = quint8(integer("Mid_Size", 10));
    startSize = quint8(integer("Start_Size", 10));
    stopSize = quint8(integer("Stop_Size", 10));
    midPos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    midArrow = quint32(integer("Mid", 0));
    startArrow = quint32(integer("Start", 0));
    stopArrow = quint32(integer("Stop", 0));
    closeType = integer("Close_Type", 0);
}
