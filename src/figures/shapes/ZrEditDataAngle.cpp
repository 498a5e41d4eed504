#include "ZrEditDataAngle.h"

#include "ZrLegacyArchive.h"
#include "ZrSettingsGroup.h"
#include "ZrStreamChecks.h"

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
    stream << currentVersion << markStyle << pointType << qint32(textMode) << labelText << arcRadius
           << autoPerp << angled << font << fontColor << decimalPlaces << firstLine << secondLine
           << firstShape << secondShape << sector << angleUnit << labelRadius << arcArrows
           << markSize;
}

bool ZrEditDataAngle::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < currentVersion)
        return true;
    ZrEditDataAngle read;
    qint32 mode = 0;
    stream >> read.markStyle >> read.pointType >> mode >> read.labelText >> read.arcRadius
        >> read.autoPerp >> read.angled >> read.font >> read.fontColor >> read.decimalPlaces
        >> read.firstLine >> read.secondLine >> read.firstShape >> read.secondShape >> read.sector
        >> read.angleUnit >> read.labelRadius >> read.arcArrows >> read.markSize;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    read.textMode = ZrEquationMode(mode);
    const ZrPen keptPen = pen;
    const QBrush keptBrush = brush;
    const QString keptWidth = widthText;
    assignFrom(read);
    pen = keptPen;
    brush = keptBrush;
    widthText = keptWidth;
    return true;
}

bool ZrEditDataAngle::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyFields(stream, legacyFormat4);
}

bool ZrEditDataAngle::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyFields(stream, 3);
}

bool ZrEditDataAngle::readLegacyFields(QDataStream &stream, int format)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    ZrEditDataAngle read;
    read.assignFrom(*this);
    read.arcArrows = 0;
    bool noFill = false;
    if (stored >= 2) {
        qint32 mode = 0;
        readLegacyInt32(stream, read.markStyle);
        noFill = read.markStyle != filledSectorStyle;
        readLegacyInt32(stream, read.pointType);
        readLegacyInt32(stream, mode);
        read.textMode = ZrEquationMode(mode);
        readLegacyString(stream, read.labelText);
        readLegacyInt32(stream, read.arcRadius);
        readLegacyBool8(stream, read.autoPerp);
        readLegacyBool8(stream, read.angled);
        readLegacyLogFont(stream, read.font, read.fontColor);
        readLegacyInt16(stream, read.decimalPlaces);
        readLegacyInt32(stream, read.firstLine);
        readLegacyInt32(stream, read.secondLine);
        readLegacyInt32(stream, read.firstShape);
        readLegacyInt32(stream, read.secondShape);
        readLegacyInt32(stream, read.sector);
        read.labelRadius = qint32(read.arcRadius * legacyLabelFactor);
    }
    if (stored >= 3)
        readLegacyInt32(stream, read.angleUnit);
    if (stored >= 4)
        readLegacyInt32(stream, read.labelRadius);
    if (stored >= 5) {
        readLegacyInt32(stream, read.arcArrows);
        readLegacyInt32(stream, read.markSize);
        if (format == legacyFormat4)
            read.markSize /= legacyMarkSizeDivisor;
    }
    if (!ZrStreamChecks::isOk(stream))
        return false;
    const ZrPen keptPen = pen;
    const QBrush keptBrush = brush;
    const QString keptWidth = widthText;
    assignFrom(read);
    pen = keptPen;
    brush = keptBrush;
    widthText = keptWidth;
    if (noFill)
        brush.setStyle(Qt::NoBrush);
    return true;
}

void ZrEditDataAngle::assignFrom(const ZrEditDataAngle &other)
{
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
    decimalPlaces = qint16(settings.value(QStringLiteral("DecimalPlaces"), 0).toInt());
    angleUnit = ZrSettingsGroup().value(QStringLiteral("Measurement/Angle"), 0).toInt();
}
