/*
 * Saves, restores and copies the bearing's style fields behind those of the base record. `write`
 * puts out the newest layout, and three readers take the layouts of different format generations;
 * each lets the base class read its part first and gives up when that fails. The fields carry no
 * names in the stream, so the order of the statements is the file format. User defaults come
 * separately from the settings and leave the base fields alone.
 */
#include "ZrEditDataBearing.h"

#include "ZrLegacyArchive.h"
#include "ZrPaintUtilities.h"
#include "ZrRecordRead.h"
#include "ZrSettingsGroup.h"

#include <QDataStream>

namespace {
// Serves both as the version written and as the lowest version whose fields `readV5` accepts.
// Raising it alone would make records stored with 2 count as too old and lose their fields, so a
// new layout needs a separate lower limit.
constexpr qint16 currentVersion = 2;
// The older generations stored the arrow sizes in twentieths.
constexpr qint32 legacySizeDivisor = 20;
} // namespace

ZrEditDataBearing::ZrEditDataBearing() : font(defaultFont()), fontColor(Qt::black)
{ }

void ZrEditDataBearing::write(QDataStream &stream) const
{
    // The base part must come first, because the readers call the base reader before they look for
    // this version number.
    ZrEditData::write(stream);
    stream << currentVersion << arrowType << arrowSize << showNorth << showEsw << showCross
           << crossRatio << showLine << showArc << arcArrowRatio << arcArrowSize << arcArrowType
           << bearingStyle << font << fontColor;
}

bool ZrEditDataBearing::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, currentVersion, *this,
            [&](ZrEditDataBearing &read, qint16) {
                // Must name the fields in exactly the order `write` uses; a swapped pair would
                // still read without an error but land in the wrong members.
                stream >> read.arrowType >> read.arrowSize >> read.showNorth >> read.showEsw
                    >> read.showCross >> read.crossRatio >> read.showLine >> read.showArc
                    >> read.arcArrowRatio >> read.arcArrowSize >> read.arcArrowType
                    >> read.bearingStyle >> read.font;
                readQtColor(stream, read.fontColor);
            });
}

bool ZrEditDataBearing::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream)
        && ZrRecordRead::versioned(
            stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataBearing &read, qint16) {
                read.arrowType = legacyInt32(stream);
                // Whole-number division drops the remainder: a stored 200 gives 10, 210 gives 10
                // as well, and 19 gives 0.
                read.arrowSize = legacyInt32(stream) / legacySizeDivisor;
                read.showNorth = legacyBool32(stream);
                read.showEsw = legacyBool32(stream);
                read.showCross = legacyBool32(stream);
                read.crossRatio = legacyDouble(stream);
                read.showLine = legacyBool32(stream);
                read.showArc = legacyBool32(stream);
                read.arcArrowRatio = legacyDouble(stream);
                read.arcArrowSize = legacyInt32(stream) / legacySizeDivisor;
                read.arcArrowType = legacyInt32(stream);
                read.bearingStyle = legacyInt32(stream);
                readLegacyFont(stream, read.font, read.fontColor);
            });
}

bool ZrEditDataBearing::readV3(QDataStream &stream)
{
    // The oldest record holds its version and no field.
    qint16 stored = 0;
    // The version is read only to move the stream past it; its value is not used, and the bearing
    // fields keep what they held.
    return ZrEditData::readV3(stream)
        && ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, stored);
}

void ZrEditDataBearing::assignFrom(const ZrEditDataBearing &other)
{
    // The base `assign` runs between saving and restoring the flag, so the target keeps its own
    // lock whatever that call does to it.
    const bool keptLocked = locked;
    assign(other);
    locked = keptLocked;
    arrowType = other.arrowType;
    arrowSize = other.arrowSize;
    showNorth = other.showNorth;
    showEsw = other.showEsw;
    showCross = other.showCross;
    crossRatio = other.crossRatio;
    showLine = other.showLine;
    showArc = other.showArc;
    arcArrowRatio = other.arcArrowRatio;
    arcArrowSize = other.arcArrowSize;
    arcArrowType = other.arcArrowType;
    font = other.font;
    fontColor = other.fontColor;
    bearingStyle = other.bearingStyle;
}

void ZrEditDataBearing::loadDefaults()
{
    const ZrSettingsGroup settings(QStringLiteral("Bearing"));
    // A fresh record supplies the fallbacks, so a missing key gives the built-in value and not
    // what this record held before the call.
    const ZrEditDataBearing defaults;
    arrowType = settings.value(QStringLiteral("ArrowType"), defaults.arrowType).toInt();
    arrowSize = settings.value(QStringLiteral("ArrowSize"), defaults.arrowSize).toInt();
    showNorth = settings.value(QStringLiteral("ShowNorth"), defaults.showNorth).toBool();
    showEsw = settings.value(QStringLiteral("ShowESW"), defaults.showEsw).toBool();
    showCross = settings.value(QStringLiteral("ShowCross"), defaults.showCross).toBool();
    crossRatio = settings.value(QStringLiteral("CrossRatio"), defaults.crossRatio).toDouble();
    showLine = settings.value(QStringLiteral("ShowLine"), defaults.showLine).toBool();
    showArc = settings.value(QStringLiteral("ShowArc"), defaults.showArc).toBool();
    arcArrowRatio
        = settings.value(QStringLiteral("ArcArrowRatio"), defaults.arcArrowRatio).toDouble();
    arcArrowSize = settings.value(QStringLiteral("ArcArrowSize"), defaults.arcArrowSize).toInt();
    arcArrowType = settings.value(QStringLiteral("ArcArrowType"), defaults.arcArrowType).toInt();
    font = settings.value(QStringLiteral("Font"), defaults.font).value<QFont>();
    fontColor = settings.value(QStringLiteral("FontColor"), defaults.fontColor).value<QColor>();
    bearingStyle = settings.value(QStringLiteral("BearingStyle"), defaults.bearingStyle).toInt();
}
