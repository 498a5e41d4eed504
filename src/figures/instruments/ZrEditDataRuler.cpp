/*
 * Keeps a ruler's style in a versioned block behind the base record, reads it back from three
 * stream generations and fills it from the settings. The current generation has its own reader,
 * while the two older ones differ in the base part and then share one routine. The scale type is
 * stored together with the tick steps that follow from it, so changing the type alone leaves the
 * steps as they were until applyScaleType() runs.
 */
#include "ZrEditDataRuler.h"

#include "ZrLegacyArchive.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
// The first older block with the offset, and the first current block with
// any field.
constexpr qint16 firstOffsetVersion = 2;

// One row of steps per scale unit, copied into the record by applyScaleType().
struct ScaleSteps
{
    // In hundredths of a millimetre: 1/32 inch is 2540 / 32 = 79.375, and 4 points are 4 * 2540 /
    // 72 = 141.11.
    double tickSpacing;
    qint32 numberEvery;
    qint32 secondEvery;
    qint32 middleEvery;
    // Turns a tick index into its number: tick 18 of the point scale gives 18 / 0.25 = 72, tick 32
    // of the inch scale 32 / 32 = 1.
    double numberDivisor;
};
// No second-longest ticks.
constexpr qint32 noSecondTicks = 1000000;
// Millimetres and centimetres share the same ticks and differ only in the divisor: tick 10 reads
// 10 here and 1 in the row below.
constexpr ScaleSteps millimetreSteps {100, 10, noSecondTicks, 5, 1};
constexpr ScaleSteps centimetreSteps {100, 10, noSecondTicks, 5, 10};
// A tick every 4 points, numbers every inch (72 points), middle ticks every 12.
constexpr ScaleSteps pointSteps {141.11111111, 18, noSecondTicks, 3, 0.25};
// A tick every 1/32 inch.
constexpr ScaleSteps inchSteps {79.375, 32, 16, 2, 32};
} // namespace

ZrEditDataRuler::ZrEditDataRuler() : font(defaultFont()), fontColor(Qt::black)
{ }

void ZrEditDataRuler::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // This order is the stored layout and must match readV5() field by field; a new field needs a
    // higher version and a test for it in the reader.
    stream << currentVersion << font << fontColor << rulerWidth << tickSpacing << numberEvery
           << secondEvery << middleEvery << numberDivisor << margin << showScale << scaleFactor
           << reverseScale << startAt << scaleAtTop << scaleType << offset;
}

bool ZrEditDataRuler::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, currentVersion, *this,
            [&](ZrEditDataRuler &read, qint16) {
                stream >> read.font;
                readQtColor(stream, read.fontColor);
                // Read as unsigned and cast back below; the four bytes are the same as those of
                // the qint32 that write() puts out.
                quint32 storedType = 0;
                stream >> read.rulerWidth >> read.tickSpacing >> read.numberEvery
                    >> read.secondEvery >> read.middleEvery >> read.numberDivisor >> read.margin
                    >> read.showScale >> read.scaleFactor >> read.reverseScale >> read.startAt
                    >> read.scaleAtTop >> storedType >> read.offset;
                read.scaleType = qint32(storedType);
            });
}

bool ZrEditDataRuler::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacy(stream);
}

bool ZrEditDataRuler::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacy(stream);
}

bool ZrEditDataRuler::readLegacy(QDataStream &stream)
{
    // Each helper call takes the next bytes of the stream, so the order of the statements is the
    // old layout. Blocks from version 1 on are accepted, and a version 1 block ends after the
    // scale type, which leaves `offset` unassigned here.
    return ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataRuler &read, qint16 stored) {
            readLegacyFont(stream, read.font, read.fontColor);
            read.rulerWidth = legacyDouble(stream);
            read.tickSpacing = legacyDouble(stream);
            read.numberEvery = legacyInt32(stream);
            read.secondEvery = legacyInt32(stream);
            read.middleEvery = legacyInt32(stream);
            read.numberDivisor = legacyDouble(stream);
            read.margin = legacyInt32(stream);
            read.showScale = legacyBool8(stream);
            read.scaleFactor = legacyDouble(stream);
            read.reverseScale = legacyBool8(stream);
            read.startAt = legacyInt32(stream);
            read.scaleAtTop = legacyBool8(stream);
            read.scaleType = legacyInt32(stream);
            if (stored >= firstOffsetVersion)
                read.offset = legacyDouble(stream);
        });
}

void ZrEditDataRuler::assignFrom(const ZrEditDataRuler &other)
{
    // The base assign would otherwise bring the other record's lock along.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    font = other.font;
    fontColor = other.fontColor;
    scaleType = other.scaleType;
    rulerWidth = other.rulerWidth;
    margin = other.margin;
    showScale = other.showScale;
    scaleFactor = other.scaleFactor;
    reverseScale = other.reverseScale;
    startAt = other.startAt;
    scaleAtTop = other.scaleAtTop;
    tickSpacing = other.tickSpacing;
    numberEvery = other.numberEvery;
    secondEvery = other.secondEvery;
    middleEvery = other.middleEvery;
    numberDivisor = other.numberDivisor;
    offset = other.offset;
}

void ZrEditDataRuler::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("Ruler"));
    // A fresh record supplies the fallbacks, so a missing key brings back the constructor's value
    // and not what this record held before.
    const ZrEditDataRuler defaults;
    // Only the type is loaded here. The spacing, the three step counts and the divisor keep their
    // values, so applyScaleType() has to follow where they should match the loaded type.
    scaleType = settings.value(QStringLiteral("ScaleType"), defaults.scaleType).toInt();
    margin = settings.value(QStringLiteral("Margin"), defaults.margin).toInt();
    showScale = settings.value(QStringLiteral("ShowScale"), defaults.showScale).toBool();
    rulerWidth = settings.value(QStringLiteral("RulerWidth"), defaults.rulerWidth).toDouble();
    reverseScale = settings.value(QStringLiteral("ReverseScale"), defaults.reverseScale).toBool();
    // Stored as any number; a fraction is cut off.
    startAt = truncatedToInt(settings.value(QStringLiteral("StartAt"), 0).toDouble());
    scaleAtTop = settings.value(QStringLiteral("ScaleAtTop"), defaults.scaleAtTop).toBool();
    offset = settings.value(QStringLiteral("Offset"), defaults.offset).toDouble();
    font = settings.value(QStringLiteral("Font"), defaults.font).value<QFont>();
    fontColor = settings.value(QStringLiteral("FontColor"), defaults.fontColor).value<QColor>();
}

void ZrEditDataRuler::applyScaleType()
{
    // Starting from the centimetre row makes it the answer for Centimetres and for any value
    // outside the enum.
    const ScaleSteps *steps = &centimetreSteps;
    if (scaleType == Millimetres)
        steps = &millimetreSteps;
    else if (scaleType == Points)
        steps = &pointSteps;
    else if (scaleType == Inches)
        steps = &inchSteps;
    // These five fields depend on the unit alone; `scaleFactor`, `startAt` and `offset` stay as
    // they are.
    tickSpacing = steps->tickSpacing;
    numberEvery = steps->numberEvery;
    secondEvery = steps->secondEvery;
    middleEvery = steps->middleEvery;
    numberDivisor = steps->numberDivisor;
}
