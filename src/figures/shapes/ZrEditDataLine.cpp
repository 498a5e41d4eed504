/*
 * Keeps the style of a line: three arrows, a label and the way it is placed. write() stores a set
 * of flags from presentGroups() and then just the flagged groups; the readers follow the flags and
 * let clearAbsentGroups() reset what was left out. Both legacy readers run through readLegacy(),
 * which also rescales sizes and converts label offsets. Block version 1 needs its arrow codes
 * shifted in the new and the old formats alike. Defaults come from fixed values, from the
 * settings, or from a copy of the settings kept while a document is read.
 */
#include "ZrEditDataLine.h"

#include "ZrLegacyArchive.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPen.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 3;
// Block version 1 stored the arrow symbols 10 higher.
constexpr qint32 oldArrowOffset = 10;
// The old placement code of a label below the segment.
constexpr qint32 placementBelow = 8;

// Code 8 gives -0.5, and every other code, known or not, 0.5.
double textVerticalOfPlacement(qint32 code)
{
    return code == placementBelow ? -0.5 : 0.5;
}

// Old sizes are twice today's before the factor applies: with factor 1, 20 gives 10 and 21 also
// 10, as the fraction is cut off. The mask keeps the low byte, so 255 with factor 4 makes 510 and
// ends as 254.
quint8 scaledLegacySize(quint8 stored, double factor)
{
    return quint8(truncatedToInt(factor * 0.5 * stored) & 0xFF);
}
} // namespace

// Sets fixed values without asking the settings, and differs from the fallbacks there: no stop
// arrow instead of style 2, and angled true instead of false. The base record's fields are not
// touched.
void ZrEditDataLine::setFigureDefaults()
{
    midArrow = 0;
    startArrow = 0;
    stopArrow = 0;
    labelText.clear();
    midSize = 10;
    startSize = 10;
    stopSize = 10;
    textHorizontal = 0.5;
    midPos = 0.5;
    textVertical = 0.5;
    textMode = 2;
    font = defaultFont();
    fontColor = QColor(Qt::black);
    clearBackground = false;
    decimalPlaces = 2;
    showMeasurement = false;
    withUnits = false;
    labelSide = 1;
    angled = true;
}

namespace {
/// Sets the line family's fields of the record from the settings group
/// "Line"; the arrows and the label only when full.
void readLineDefaults(ZrEditDataLine &read, bool full)
{
    // textMode and labelSide are not looked up here and keep the record's values.
    const ZrSettingsGroup settings(QStringLiteral("Line"));
    read.midSize = quint8(settings.value(QStringLiteral("Mid_Size"), 10).toInt() & 0xFF);
    read.startSize = quint8(settings.value(QStringLiteral("Start_Size"), 10).toInt() & 0xFF);
    read.stopSize = quint8(settings.value(QStringLiteral("Stop_Size"), 10).toInt() & 0xFF);
    read.midPos = settings.value(QStringLiteral("Mid_Pos"), 0.5).toDouble();
    read.textHorizontal = settings.value(QStringLiteral("TextHorizontal"), 0.5).toDouble();
    read.font = settings.value(QStringLiteral("Font"), defaultFont()).value<QFont>();
    read.fontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    read.textVertical = settings.value(QStringLiteral("TextVertical"), 0.5).toDouble();
    read.clearBackground = settings.value(QStringLiteral("ClearBackground"), false).toBool();
    read.decimalPlaces = settings.intValue(QStringLiteral("DecimalPlaces"),
        ZrEditDataLine::defaultDecimalPlaces, 0, ZrEditDataLine::mostDecimalPlaces);
    // withUnits and angled stand outside this block and are read in either case.
    if (full) {
        read.midArrow = settings.value(QStringLiteral("Mid"), 0).toInt();
        read.startArrow = settings.value(QStringLiteral("Start"), 0).toInt();
        read.stopArrow = settings.value(QStringLiteral("Stop"), 2).toInt();
        read.labelText = settings.value(QStringLiteral("Info"), QString()).toString();
        read.showMeasurement = settings.value(QStringLiteral("ShowMeasurement"), false).toBool();
    }
    read.withUnits = settings.value(QStringLiteral("WithUnits"), false).toBool();
    read.angled = settings.value(QStringLiteral("Angled"), false).toBool();
}
} // namespace

void ZrEditDataLine::loadDefaults(bool full)
{
    // While a document is read, its lines share the defaults read once,
    // kept in a record of their own.
    const ZrEditDataLine *kept = ZrSettingsGroup::keptObject<ZrEditDataLine>([] {
        // Read in full whatever the caller asked for, since calls with either value of `full`
        // share this record; the copying below applies the caller's choice.
        ZrEditDataLine read;
        readLineDefaults(read, true);
        return read;
    });
    if (!kept) {
        readLineDefaults(*this, full);
        return;
    }
    // Copied field by field, as a whole assignment would also overwrite the base record, textMode
    // and labelSide. A setting added to readLineDefaults() needs a line here too, or it would be
    // missed while documents are read.
    const ZrEditDataLine &defaults = *kept;
    midSize = defaults.midSize;
    startSize = defaults.startSize;
    stopSize = defaults.stopSize;
    midPos = defaults.midPos;
    textHorizontal = defaults.textHorizontal;
    font = defaults.font;
    fontColor = defaults.fontColor;
    textVertical = defaults.textVertical;
    clearBackground = defaults.clearBackground;
    decimalPlaces = defaults.decimalPlaces;
    if (full) {
        midArrow = defaults.midArrow;
        startArrow = defaults.startArrow;
        stopArrow = defaults.stopArrow;
        labelText = defaults.labelText;
        showMeasurement = defaults.showMeasurement;
    }
    withUnits = defaults.withUnits;
    angled = defaults.angled;
}

// An arrow group counts as present by its style alone, so the size of an absent arrow is not
// saved. A measurement needs the label group even with an empty text, because the font, decimal
// places and units are stored there.
qint16 ZrEditDataLine::presentGroups() const
{
    qint16 flags = 0;
    if (startArrow != 0)
        flags |= StartGroup;
    if (stopArrow != 0)
        flags |= StopGroup;
    if (midArrow != 0)
        flags |= MidGroup;
    if (!labelText.isEmpty() || showMeasurement)
        flags |= LabelGroup;
    return flags;
}

void ZrEditDataLine::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    const qint16 flags = presentGroups();
    // The flags precede the groups, since a reader can tell from nothing else what follows; groups
    // and fields keep the order in which readV5() takes them.
    stream << currentVersion << flags;
    if (flags & StartGroup)
        stream << startArrow << startSize;
    if (flags & StopGroup)
        stream << stopArrow << stopSize;
    if (flags & MidGroup)
        stream << midArrow << midSize << midPos;
    if (flags & LabelGroup) {
        stream << textHorizontal << labelText << font << fontColor << textVertical << textMode
               << clearBackground << showMeasurement << withUnits << decimalPlaces << labelSide
               << angled;
    }
}

// Needed because the record read into may already hold arrows or a label, which would otherwise
// survive. Sizes, positions, font and the rest stay, so an absent group keeps the target's values
// for them.
void ZrEditDataLine::clearAbsentGroups(qint16 flags)
{
    // The writer leaves a group out exactly when its fields are 0 or empty.
    if (!(flags & StartGroup))
        startArrow = 0;
    if (!(flags & StopGroup))
        stopArrow = 0;
    if (!(flags & MidGroup))
        midArrow = 0;
    if (!(flags & LabelGroup)) {
        labelText.clear();
        showMeasurement = false;
    }
}

namespace {
// Wraps as the 32-bit field does, so a damaged code cannot overflow.
qint32 shiftedOldArrow(qint32 code)
{
    return qint32(quint32(code) - quint32(oldArrowOffset));
}

// Shifts just the arrows that were in the stream, so that 12 becomes 2; an absent one is 0, and
// would turn into -10 and be saved as present.
void shiftOldArrows(ZrEditDataLine &record, qint16 flags)
{
    if (flags & ZrEditDataLine::StartGroup)
        record.startArrow = shiftedOldArrow(record.startArrow);
    if (flags & ZrEditDataLine::StopGroup)
        record.stopArrow = shiftedOldArrow(record.stopArrow);
    if (flags & ZrEditDataLine::MidGroup)
        record.midArrow = shiftedOldArrow(record.midArrow);
}
} // namespace

bool ZrEditDataLine::readV5(QDataStream &stream)
{
    // Called with 1 instead of currentVersion, as the older layouts are still decoded here.
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(
            stream, ZrRecordRead::StreamOrder, 1, *this, [&](ZrEditDataLine &read, qint16 version) {
                qint16 flags = 0;
                stream >> flags;
                if (flags & StartGroup)
                    stream >> read.startArrow >> read.startSize;
                if (flags & StopGroup)
                    stream >> read.stopArrow >> read.stopSize;
                if (flags & MidGroup)
                    stream >> read.midArrow >> read.midSize >> read.midPos;
                if (flags & LabelGroup) {
                    stream >> read.textHorizontal >> read.labelText >> read.font;
                    readQtColor(stream, read.fontColor);
                    // Version 1 had a placement code and the text mode in place of these fields,
                    // so the remaining ones keep the record's values, as angled does in version 2.
                    if (version >= 2) {
                        stream >> read.textVertical >> read.textMode >> read.clearBackground
                            >> read.showMeasurement >> read.withUnits >> read.decimalPlaces
                            >> read.labelSide;
                        if (version >= 3)
                            stream >> read.angled;
                    } else {
                        qint32 placement = 0;
                        stream >> placement >> read.textMode;
                        read.textVertical = textVerticalOfPlacement(placement);
                    }
                }
                read.clearAbsentGroups(flags);
                if (version == 1)
                    shiftOldArrows(read, flags);
                // Tested even if the stream held no decimal places, so an out-of-range value
                // already in the record fails the read too.
                return decimalPlacesFit(read.decimalPlaces);
            });
}

bool ZrEditDataLine::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacy(stream);
}

bool ZrEditDataLine::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacy(stream);
}

bool ZrEditDataLine::readLegacy(QDataStream &stream)
{
    return ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataLine &read, qint16 version) {
            // Scales the arrow sizes of old documents; at the default of 1 the stored size is
            // halved.
            const double factor
                = ZrSettingsGroup().value(QStringLiteral("ZrD4ArrowConvert"), 1.0).toDouble();
            const qint16 flags = legacyInt16(stream);
            if (flags & StartGroup) {
                read.startArrow = legacyInt32(stream);
                read.startSize = scaledLegacySize(legacyByte(stream), factor);
            }
            if (flags & StopGroup) {
                read.stopArrow = legacyInt32(stream);
                read.stopSize = scaledLegacySize(legacyByte(stream), factor);
            }
            if (flags & MidGroup) {
                read.midArrow = legacyInt32(stream);
                const quint8 size = legacyByte(stream);
                read.midPos = legacyDouble(stream);
                read.midSize = scaledLegacySize(size, factor);
            }
            if (flags & LabelGroup) {
                read.textHorizontal = legacyDouble(stream);
                read.labelText = legacyString(stream);
                readLegacyFont(stream, read.font, read.fontColor);
                if (version >= 2) {
                    const double offset = legacyDouble(stream);
                    // Turns the sign round and moves the value half a unit outwards: -0.25 gives
                    // 0.75 and 0.25 gives -0.75. An offset of 0 falls in the second case and gives
                    // -0.5.
                    read.textVertical = offset < 0 ? 0.5 - offset : -offset - 0.5;
                    read.textMode = legacyInt32(stream);
                    read.clearBackground = legacyBool8(stream);
                    read.showMeasurement = legacyBool8(stream);
                    read.withUnits = legacyBool8(stream);
                    read.decimalPlaces = legacyInt32(stream);
                    read.labelSide = legacyInt32(stream);
                } else {
                    const qint32 placement = legacyInt32(stream);
                    read.textMode = legacyInt32(stream);
                    read.textVertical = textVerticalOfPlacement(placement);
                }
            }
            read.clearAbsentGroups(flags);
            if (version == 1)
                shiftOldArrows(read, flags);
            return decimalPlacesFit(read.decimalPlaces);
        });
}

void ZrEditDataLine::assignFrom(const ZrEditDataLine &other)
{
    // Saved across assign(), so that copying a style neither locks nor unlocks the target line.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    fontColor = other.fontColor;
    angled = other.angled;
    textMode = other.textMode;
    font = other.font;
    labelText = other.labelText;
    clearBackground = other.clearBackground;
    showMeasurement = other.showMeasurement;
    withUnits = other.withUnits;
    textHorizontal = other.textHorizontal;
    midPos = other.midPos;
    textVertical = other.textVertical;
    midArrow = other.midArrow;
    startArrow = other.startArrow;
    stopArrow = other.stopArrow;
    labelSide = other.labelSide;
    decimalPlaces = other.decimalPlaces;
    midSize = other.midSize;
    startSize = other.startSize;
    stopSize = other.stopSize;
}
