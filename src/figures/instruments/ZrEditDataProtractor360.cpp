/*
 * Stores and restores one extra value behind the base record: the sense of the numbering, preceded
 * by its own version word. Each reader lets the matching base reader go first and touches its own
 * block only if that succeeded.
 */
#include "ZrEditDataProtractor360.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 4;
// The first current block that stores the sense.
constexpr qint16 firstSenseVersion = 4;
// In the older generations: from version 3 on (format 4), from 1 (format 3).
constexpr qint16 firstLegacySenseVersion = 3;
constexpr qint16 firstOldestSenseVersion = 1;
} // namespace

void ZrEditDataProtractor360::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The constant is written, not the member `version`; readV5() expects this order.
    stream << currentVersion << antiClockwise;
}

bool ZrEditDataProtractor360::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, firstSenseVersion, *this,
            [&](ZrEditDataProtractor360 &read, qint16) { stream >> read.antiClockwise; });
}

bool ZrEditDataProtractor360::readV4(QDataStream &stream)
{
    // The version is read by hand because the word after it is consumed at every version, which
    // keeps the stream in step; a stored 2 gives 0, a stored 3 gives the word itself.
    qint16 stored = 0;
    if (!ZrEditData::readV4(stream)
        || !ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, stored))
        return false;
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrEditDataProtractor360 &read) {
        // Below version 3 the word is another value: the sense becomes 0.
        const qint16 sense = legacyInt16(stream);
        read.antiClockwise = stored >= firstLegacySenseVersion ? sense : 0;
    });
}

bool ZrEditDataProtractor360::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::LegacyOrder, firstOldestSenseVersion,
            *this, [&](ZrEditDataProtractor360 &read, qint16) {
                read.antiClockwise = legacyInt16(stream);
            });
}

void ZrEditDataProtractor360::assignFrom(const ZrEditDataProtractor360 &other)
{
    // Saved around the base assign so that this record's own lock survives.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    antiClockwise = other.antiClockwise;
}

void ZrEditDataProtractor360::loadDefaults()
{
    const ZrSettingsGroup settings;
    // An absent key counts as true and gives 1, the member's initial value.
    antiClockwise
        = settings.value(QStringLiteral("Protractor360/AntiClockWise"), true).toBool() ? 1 : 0;
}
