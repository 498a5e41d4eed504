/*
 * Stores the clock face's style in documents and in the user's settings. Two tables of member
 * pointers drive nearly everything: writing, reading, copying and the settings all loop over them,
 * so a flag or ratio is named once and handled alike everywhere. The time text, font and colour
 * are not in the tables and are handled by hand in each place. Documents depend on the order of
 * the tables, the settings on the key names paired with them by index.
 */
#include "ZrEditDataClock.h"

#include "ZrLegacyArchive.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>
#include <QSettings>

namespace {
constexpr qint16 currentVersion = 2;
// Kept apart from `currentVersion` so that the written version can rise while records stored with
// 2 are still read.
constexpr qint16 firstVersionWithFields = 2;
// The legacy formats count separately: there version 1 already holds the fields, while `readV5`
// skips a version 1 record.
constexpr qint16 firstLegacyVersionWithFields = 1;
const QString groupName = QStringLiteral("Clock");

// Settings keys in the order of `flagFields` and `ratioFields`.
const std::array<const char *, 7> flagKeys = {"ShowMinutes", "ShowHours", "ShowCardinalHours",
    "ShowCardinalNumbers", "ShowOtherNumbers", "ShowSecondHand", "ShowHands"};
// Entry i names the field at index i of `ratioFields`; for example "NumbersRatio" and
// `numbersRatio` both stand at 6. Moving an entry in one table only would load values into the
// wrong fields.
const std::array<const char *, 16> ratioKeys = {"HourHandRatio", "MinuteHandRatio",
    "SecondHandRatio", "HourWidthRatio", "MinuteWidthRatio", "SecondWidthRatio", "NumbersRatio",
    "ExternalCardinal", "InternalCardinal", "ExternalHours", "InternalHours", "ExternalMinutes",
    "InternalMinutes", "CardinalTickWidth", "HourTickWidth", "MinuteTickWidth"};
} // namespace

// The order is part of the document format, since the flags are stored without names. Inserting or
// moving an entry shifts what existing documents mean, and `flagKeys` has to change with it.
const std::array<bool ZrEditDataClock::*, 7> ZrEditDataClock::flagFields = {
    &ZrEditDataClock::showMinutes, &ZrEditDataClock::showHours, &ZrEditDataClock::showCardinalHours,
    &ZrEditDataClock::showCardinalNumbers, &ZrEditDataClock::showOtherNumbers,
    &ZrEditDataClock::showSecondHand, &ZrEditDataClock::showHands};

const std::array<double ZrEditDataClock::*, 16> ZrEditDataClock::ratioFields
    = {&ZrEditDataClock::hourHandRatio, &ZrEditDataClock::minuteHandRatio,
        &ZrEditDataClock::secondHandRatio, &ZrEditDataClock::hourWidthRatio,
        &ZrEditDataClock::minuteWidthRatio, &ZrEditDataClock::secondWidthRatio,
        &ZrEditDataClock::numbersRatio, &ZrEditDataClock::externalCardinal,
        &ZrEditDataClock::internalCardinal, &ZrEditDataClock::externalHours,
        &ZrEditDataClock::internalHours, &ZrEditDataClock::externalMinutes,
        &ZrEditDataClock::internalMinutes, &ZrEditDataClock::cardinalTickWidth,
        &ZrEditDataClock::hourTickWidth, &ZrEditDataClock::minuteTickWidth};

ZrEditDataClock::ZrEditDataClock() = default;

void ZrEditDataClock::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The constant is written, not the member `version`, so the number always matches the layout
    // that follows.
    stream << currentVersion << time;
    for (bool ZrEditDataClock::*flag : flagFields)
        stream << this->*flag;
    for (double ZrEditDataClock::*ratio : ratioFields)
        stream << this->*ratio;
    stream << font << fontColor;
}

bool ZrEditDataClock::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, firstVersionWithFields, *this,
            [&](ZrEditDataClock &read, qint16) {
                stream >> read.time;
                for (bool ZrEditDataClock::*flag : flagFields)
                    stream >> read.*flag;
                for (double ZrEditDataClock::*ratio : ratioFields)
                    stream >> read.*ratio;
                stream >> read.font >> read.fontColor;
            });
}

// Shared by `readV4` and `readV3`: once their base records have been read, the clock part is the
// same in both. Font and colour come from one combined legacy font entry, unlike the two separate
// values `write` puts out.
bool ZrEditDataClock::readLegacyFields(QDataStream &stream)
{
    return ZrRecordRead::versioned(stream, ZrRecordRead::LegacyOrder, firstLegacyVersionWithFields,
        *this, [&](ZrEditDataClock &read, qint16) {
            read.time = legacyString(stream);
            for (bool ZrEditDataClock::*flag : flagFields)
                read.*flag = legacyBool32(stream);
            for (double ZrEditDataClock::*ratio : ratioFields)
                read.*ratio = legacyDouble(stream);
            readLegacyFont(stream, read.font, read.fontColor);
        });
}

bool ZrEditDataClock::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream);
}

bool ZrEditDataClock::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream);
}

void ZrEditDataClock::copyClockFields(const ZrEditDataClock &other)
{
    // Not in the tables, so it needs its own line, as do font and colour below; a new field
    // outside the tables has to be added here as well.
    time = other.time;
    for (bool ZrEditDataClock::*flag : flagFields)
        this->*flag = other.*flag;
    for (double ZrEditDataClock::*ratio : ratioFields)
        this->*ratio = other.*ratio;
    font = other.font;
    fontColor = other.fontColor;
}

void ZrEditDataClock::assignFrom(const ZrEditDataClock &other)
{
    // Saved around the base `assign`, so copying a style never changes whether the target is
    // locked.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    copyClockFields(other);
}

void ZrEditDataClock::loadDefaults()
{
    const ZrEditDataClock builtIn;
    const ZrSettingsGroup settings(groupName);
    for (size_t i = 0; i < flagFields.size(); ++i)
        this->*flagFields[i]
            = settings.value(QLatin1String(flagKeys[i]), builtIn.*flagFields[i]).toBool();
    for (size_t i = 0; i < ratioFields.size(); ++i)
        this->*ratioFields[i]
            = settings.value(QLatin1String(ratioKeys[i]), builtIn.*ratioFields[i]).toDouble();
    // The fallback cannot come from `builtIn` as above, because that record's font and colour are
    // only default-constructed.
    font = settings.value(QStringLiteral("Font"), defaultFont()).value<QFont>();
    fontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
}

// Uses the same group and key tables as `loadDefaults`, so what is saved here is what is loaded
// there. The time text is left out, which means that loading defaults keeps the record's current
// time.
void ZrEditDataClock::saveDefaults() const
{
    QSettings settings;
    settings.beginGroup(groupName);
    for (size_t i = 0; i < flagFields.size(); ++i)
        settings.setValue(QLatin1String(flagKeys[i]), this->*flagFields[i]);
    for (size_t i = 0; i < ratioFields.size(); ++i)
        settings.setValue(QLatin1String(ratioKeys[i]), this->*ratioFields[i]);
    settings.setValue(QStringLiteral("Font"), font);
    settings.setValue(QStringLiteral("FontColor"), fontColor);
    settings.endGroup();
    // Writes the pending changes to permanent storage now instead of leaving that to a later
    // moment.
    settings.sync();
}
