/*
 * Stores and restores the angle mark's style, with the base record first in the stream. The
 * current generation is one fixed sequence shared by write() and readV5(), while readV4() and
 * readV3() meet in readLegacyFields(), where the stored version decides how many groups of fields
 * follow. The readers turn down decimal places outside 0 to 9. assignFrom() copies between
 * records, and loadDefaults() takes the settings' values, leaving radii, lines, shapes and sector
 * as they are.
 */
#include "ZrEditDataAngle.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 6;
constexpr int legacyFormat4 = 4;
// Marks of this style are filled sectors.
constexpr qint32 filledSectorStyle = 2;
// The fourth generation stored mark sizes twenty times today's.
constexpr qint32 legacyMarkSizeDivisor = 20;
constexpr double legacyLabelFactor = 1.5;
} // namespace

void ZrEditDataAngle::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    // The order here is the format: a field moved or added must be moved or added in readV5() too.
    // textMode goes out as a qint32, so the enumeration's own size does not matter.
    stream << currentVersion << markStyle << pointType << qint32(textMode) << labelText << arcRadius
           << autoPerp << angled << font << fontColor << decimalPlaces << firstLine << secondLine
           << firstShape << secondShape << sector << angleUnit << labelRadius << arcArrows
           << markSize;
}

bool ZrEditDataAngle::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, currentVersion, *this,
            [&](ZrEditDataAngle &read, qint16) {
                // The mode is read through a qint32, the width write() gave it, and converted
                // afterwards.
                qint32 mode = 0;
                stream >> read.markStyle >> read.pointType >> mode >> read.labelText
                    >> read.arcRadius >> read.autoPerp >> read.angled >> read.font >> read.fontColor
                    >> read.decimalPlaces >> read.firstLine >> read.secondLine >> read.firstShape
                    >> read.secondShape >> read.sector >> read.angleUnit >> read.labelRadius
                    >> read.arcArrows >> read.markSize;
                read.textMode = ZrEquationMode(mode);
                return decimalPlacesFit(read.decimalPlaces);
            });
}

bool ZrEditDataAngle::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream, legacyFormat4);
}

bool ZrEditDataAngle::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream, 3);
}

// The version tests below add up: a block of version 3 brings the fields of version 2 and the
// angle unit, and one below 2 brings none. format tells the two callers apart, for the mark size
// alone.
bool ZrEditDataAngle::readLegacyFields(QDataStream &stream, int format)
{
    qint16 stored = 0;
    if (!ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, stored))
        return false;
    // No older version has arc arrows, whatever else it holds.
    return ZrRecordRead::intoCopy(stream, *this, [&](ZrEditDataAngle &read) {
        read.arcArrows = 0;
        if (stored >= 2) {
            read.markStyle = legacyInt32(stream);
            // The brush belongs to the base part, read before this; a style other than the filled
            // sector drops it.
            if (read.markStyle != filledSectorStyle)
                read.brush.setStyle(Qt::NoBrush);
            read.pointType = legacyInt32(stream);
            read.textMode = ZrEquationMode(legacyInt32(stream));
            read.labelText = legacyString(stream);
            read.arcRadius = legacyInt32(stream);
            read.autoPerp = legacyBool8(stream);
            read.angled = legacyBool8(stream);
            readLegacyLogFont(stream, read.font, read.fontColor);
            read.decimalPlaces = legacyInt16(stream);
            read.firstLine = legacyInt32(stream);
            read.secondLine = legacyInt32(stream);
            read.firstShape = legacyInt32(stream);
            read.secondShape = legacyInt32(stream);
            read.sector = legacyInt32(stream);
            // Versions 2 and 3 hold no label radius, so it is derived: an arc radius of 200 gives
            // 300. From version 4 the stored value replaces it.
            read.labelRadius = qint32(read.arcRadius * legacyLabelFactor);
        }
        if (stored >= 3)
            read.angleUnit = legacyInt32(stream);
        if (stored >= 4)
            read.labelRadius = legacyInt32(stream);
        if (stored >= 5) {
            read.arcArrows = legacyInt32(stream);
            read.markSize = legacyInt32(stream);
            // 100 from the fourth generation becomes 5, and 119 does too, as the division drops
            // the remainder; the third generation's size is kept as stored.
            if (format == legacyFormat4)
                read.markSize /= legacyMarkSizeDivisor;
        }
        return decimalPlacesFit(read.decimalPlaces);
    });
}

void ZrEditDataAngle::assignFrom(const ZrEditDataAngle &other)
{
    // Put back after assign(), so that the target keeps its own lock state.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    markStyle = other.markStyle;
    pointType = other.pointType;
    textMode = other.textMode;
    labelText = other.labelText;
    autoPerp = other.autoPerp;
    angled = other.angled;
    font = other.font;
    fontColor = other.fontColor;
    arcRadius = other.arcRadius;
    labelRadius = other.labelRadius;
    angleUnit = other.angleUnit;
    decimalPlaces = other.decimalPlaces;
    arcArrows = other.arcArrows;
    markSize = other.markSize;
    firstLine = other.firstLine;
    secondLine = other.secondLine;
    firstShape = other.firstShape;
    secondShape = other.secondShape;
    sector = other.sector;
}

void ZrEditDataAngle::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("Angle"));
    markStyle = settings.value(QStringLiteral("Style"), 6).toInt();
    pointType = settings.value(QStringLiteral("PointType"), 3).toInt();
    textMode = ZrEquationMode(settings.value(QStringLiteral("TextType"), 2).toInt());
    autoPerp = settings.value(QStringLiteral("AutoPerp"), true).toBool();
    angled = settings.value(QStringLiteral("Angled"), false).toBool();
    labelText = settings.value(QStringLiteral("Text"), QStringLiteral("x`")).toString();
    font = settings.value(QStringLiteral("Font"), QFont(QStringLiteral("Times New Roman"), 12))
               .value<QFont>();
    fontColor = settings.value(QStringLiteral("FontColor"), QColor(Qt::black)).value<QColor>();
    arcArrows = settings.value(QStringLiteral("ArcArrows"), 1).toInt();
    markSize = settings.value(QStringLiteral("MarkSize"), 5).toInt();
    // The limits are those of decimalPlacesFit(), so that a record saved with this default can be
    // read back.
    decimalPlaces
        = qint16(settings.intValue(QStringLiteral("DecimalPlaces"), 0, 0, mostDecimalPlaces));
    angleUnit = ZrSettingsGroup().value(QStringLiteral("Measurement/Angle"), 0).toInt();
}
