#include "ZrEditDataProtractor360.h"

#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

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
    stream << currentVersion << antiClockwise;
}

bool ZrEditDataProtractor360::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstSenseVersion)
        return true;
    qint16 sense = 0;
    stream >> sense;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    antiClockwise = sense;
    return true;
}

bool ZrEditDataProtractor360::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    qint16 sense = 0;
    // Below version 3 the word is another value: the sense becomes 0.
    readLegacyInt16(stream, sense);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    antiClockwise = stored >= firstLegacySenseVersion ? sense : 0;
    return true;
}

bool ZrEditDataProtractor360::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstOldestSenseVersion)
        return true;
    qint16 sense = 0;
    readLegacyInt16(stream, sense);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    antiClockwise = sense;
    return true;
}

void ZrEditDataProtractor360::assignFrom(const ZrEditDataProtractor360 &other)
{
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    antiClockwise = other.antiClockwise;
}

void ZrEditDataProtractor360::loadDefaults()
{
    const ZrSettingsGroup settings;
    antiClockwise
        = settings.value(QStringLiteral("Protractor360/AntiClockWise"), true).toBool() ? 1 : 0;
}
