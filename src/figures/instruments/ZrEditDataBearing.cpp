#include "ZrEditDataBearing.h"

#include "ZrLegacyArchive.h"
#include "ZrPaintUtilities.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
// The older generations stored the arrow sizes in twentieths.
constexpr qint32 legacySizeDivisor = 20;
} // namespace

ZrEditDataBearing::ZrEditDataBearing() : font(defaultFont()), fontColor(Qt::black)
{ }

void ZrEditDataBearing::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << arrowType << arrowSize << showNorth << showEsw << showCross
           << crossRatio << showLine << showArc << arcArrowRatio << arcArrowSize << arcArrowType
           << bearingStyle << font << fontColor;
}

bool ZrEditDataBearing::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < currentVersion)
        return true;
    return readFields(stream);
}

bool ZrEditDataBearing::readFields(QDataStream &stream)
{
    ZrEditDataBearing read;
    read.assignFrom(*this);
    stream >> read.arrowType >> read.arrowSize >> read.showNorth >> read.showEsw >> read.showCross
        >> read.crossRatio >> read.showLine >> read.showArc >> read.arcArrowRatio
        >> read.arcArrowSize >> read.arcArrowType >> read.bearingStyle >> read.font;
    readQtColor(stream, read.fontColor);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    assignFrom(read);
    return true;
}

bool ZrEditDataBearing::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < 1)
        return true;
    ZrEditDataBearing read;
    read.assignFrom(*this);
    readLegacyInt32(stream, read.arrowType);
    readLegacyInt32(stream, read.arrowSize);
    read.arrowSize /= legacySizeDivisor;
    readLegacyBool32(stream, read.showNorth);
    readLegacyBool32(stream, read.showEsw);
    readLegacyBool32(stream, read.showCross);
    readLegacyDouble(stream, read.crossRatio);
    readLegacyBool32(stream, read.showLine);
    readLegacyBool32(stream, read.showArc);
    readLegacyDouble(stream, read.arcArrowRatio);
    readLegacyInt32(stream, read.arcArrowSize);
    read.arcArrowSize /= legacySizeDivisor;
    readLegacyInt32(stream, read.arcArrowType);
    readLegacyInt32(stream, read.bearingStyle);
    readLegacyFont(stream, read.font, read.fontColor);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    assignFrom(read);
    return true;
}

bool ZrEditDataBearing::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    return ZrStreamChecks::isOk(stream);
}

void ZrEditDataBearing::assignFrom(const ZrEditDataBearing &other)
{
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
