/*
 * Sets, saves and loads the default look of overlay records, using QSettings under a group name
 * that the caller passes. The records share one cycle: construction applies the defaults,
 * writeSettings stores the saved fields under their keys, and readSettings rebuilds those fields
 * from the same keys. The small helpers at the top decide what a missing, unreadable or
 * out-of-range setting turns into. Default values are written out in both setDefaults and
 * readSettings and have to be changed together, except for the points of interest, where one table
 * serves reset, write and read.
 */
#include "ZrOverlayOptions.h"

#include "ZrPen.h"
#include "ZrSettingsGroup.h"
#include "ZrSettingsWriter.h"
#include "ZrUtilities.h"

#include <QSettings>
#include <QVariant>

namespace {
/// A stored QPen replaces the pen (96 dpi, widths to a quarter point); a
/// missing one, or one that the overlays' document readers would refuse,
/// keeps it.
void readPen(const QSettings &settings, const QString &key, ZrPen &pen)
{
    // The pen passed in doubles as the fallback, so a caller has to put the default there first;
    // otherwise a missing key would leave whatever pen the record held before.
    pen = ZrSettingsGroup::pen(settings.value(key), pen.pen, ZrQtPaintLimits::PlainPenKnownCodes);
}

void readBrush(const QSettings &settings, const QString &key, QBrush &brush)
{
    // As with the pen, the brush passed in is the fallback and must already hold the default.
    brush = ZrSettingsGroup::brush(settings.value(key), brush, ZrQtPaintLimits::QtForms);
}

void readFont(const QSettings &settings, const QString &key, QFont &font)
{
    const QVariant stored = settings.value(key);
    // All three tests must pass before the font is replaced. The type test matters because
    // value<QFont>() on an unconvertible variant would yield a default-constructed font and lose
    // the caller's fallback.
    if (stored.isValid() && stored.canConvert<QFont>() && ZrSettingsGroup::readable(stored))
        font = stored.value<QFont>();
}

/// A short text (a heading, a count): longer than any typed as a default,
/// it reads as absent.
QString readText(const QSettings &settings, const char *key, const QString &fallback)
{
    // The fallback is also handed to value(), so a missing key yields it directly; the second use
    // below covers a stored value that is refused.
    const QVariant stored = settings.value(QLatin1String(key), fallback);
    return ZrSettingsGroup::readable(stored) ? stored.toString() : fallback;
}

int readInt(const QSettings &settings, const char *key, int fallback, int low, int high)
{
    // The fallback serves a missing key only. Text that is not a number makes toInt() return 0,
    // which is then clamped: a stored "abc" for a range of 0 to 50 with fallback 6 gives 0, not 6,
    // while a stored 80 gives 50.
    return clampInt(settings.value(QLatin1String(key), fallback).toInt(), low, high);
}

ZrPen solidPen(const QColor &colour, double widthPt)
{
    ZrPen pen;
    pen.pen.setStyle(Qt::SolidLine);
    pen.pen.setColor(colour);
    // The width goes through ZrPen in points instead of being set on the inner QPen, unlike the
    // style and colour.
    pen.setWidthPt(widthPt);
    return pen;
}

QFont tableFont(bool bold)
{
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSize(8);
    font.setBold(bold);
    return font;
}

/// The twelve decimal-place fields of ZrOptionPOI in their stored order.
struct PoiField
{
    // A pointer to member names the field without an object, so one table can serve whichever
    // record is being reset, written or read.
    int ZrOptionPOI::*member;
    const char *key;
    int fallback;
};
// The key strings are what saved settings are found by: renaming one makes earlier values
// unreachable and the fallback takes over. The constructor resets from this table, so its
// fallbacks override the initialisers in the class. A new field needs a row here, or it is neither
// reset nor stored.
const PoiField poiFields[] = {
    {&ZrOptionPOI::dpYIntercept, "DPyInt", 8},
    {&ZrOptionPOI::dpXIntercept, "DPxInt", 6},
    {&ZrOptionPOI::dpHorizontalInflection, "DPHInflect", 4},
    {&ZrOptionPOI::dpLocalMax, "DPLocalMax", 4},
    {&ZrOptionPOI::dpLocalMin, "DPLocalMin", 4},
    {&ZrOptionPOI::dpIntersection, "DPInterSect", 6},
    {&ZrOptionPOI::dpVerticalInflection, "DPVInflect", 4},
    {&ZrOptionPOI::dpPointOfInflection, "DPPInflect", 3},
    {&ZrOptionPOI::dpPolarTurn, "DPPolarTurn", 3},
    {&ZrOptionPOI::dpPointDiscontinuity, "DPPointDiscont", 4},
    {&ZrOptionPOI::dpHorizontalAsymptote, "DPHAsym", 4},
    {&ZrOptionPOI::dpVerticalAsymptote, "DPVAsym", 4},
};
// Upper bound for reading every row of the table; the lower bound is 0.
constexpr int poiLimit = 10;
} // namespace

// Tangent and secant lines.

ZrOptionDerivative::ZrOptionDerivative()
{
    setDefaults();
}

void ZrOptionDerivative::setDefaults()
{
    pen = solidPen(QColor(255, 0, 0, 255), 0.5);
    style = Tangent;
}

void ZrOptionDerivative::writeSettings(const QString &group) const
{
    // The writer has to stay alive for the whole method, since settings is a reference obtained
    // from it.
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    // Just the inner QPen is stored, not the ZrPen around it; readPen rebuilds the pen from that.
    settings.setValue(QStringLiteral("Pen"), QVariant::fromValue(pen.pen));
    settings.setValue(QStringLiteral("Style"), style);
    settings.endGroup();
}

void ZrOptionDerivative::readSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    // Loading starts from the default pen, not from the current one, so calling this on an edited
    // record does not let old values show through missing keys.
    pen = solidPen(QColor(255, 0, 0, 255), 0.5);
    readPen(settings, QStringLiteral("Pen"), pen);
    // An out-of-range number moves to the nearest style: a stored 5 becomes Secant, a stored -1
    // becomes Tangent.
    style = readInt(settings, "Style", Tangent, Tangent, Secant);
    settings.endGroup();
}

// Integrals.

ZrOptionIntegral::ZrOptionIntegral()
{
    setDefaults();
}

void ZrOptionIntegral::setDefaults()
{
    brush = QBrush(QColor(0, 200, 100, 60), Qt::SolidPattern);
    pen = solidPen(QColor(0, 200, 100, 255), 1.0);
    renderType = 0;
    divisions = QStringLiteral("10");
    showArea = true;
    // The flag is cleared here but not touched by readSettings, so loading settings into an
    // existing record keeps its current state.
    saveDefaultsOnEdit = false;
}

void ZrOptionIntegral::writeSettings(const QString &group) const
{
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Brush"), QVariant::fromValue(brush));
    settings.setValue(QStringLiteral("Pen"), QVariant::fromValue(pen.pen));
    settings.setValue(QStringLiteral("RenderType"), renderType);
    // Divisions are kept as the text that was entered; nothing here turns them into a number.
    settings.setValue(QStringLiteral("Divisions"), divisions);
    settings.setValue(QStringLiteral("ShowArea"), showArea);
    settings.endGroup();
}

void ZrOptionIntegral::readSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    // The default must be in place before readBrush, which keeps the brush it is given when the
    // stored one is refused.
    brush = QBrush(QColor(0, 200, 100, 60), Qt::SolidPattern);
    readBrush(settings, QStringLiteral("Brush"), brush);
    pen = solidPen(QColor(0, 200, 100, 255), 1.0);
    readPen(settings, QStringLiteral("Pen"), pen);
    // A stored render type of 9 becomes 7, the last one.
    renderType = readInt(settings, "RenderType", 0, 0, lastRenderType);
    divisions = readText(settings, "Divisions", QStringLiteral("10"));
    showArea = settings.value(QStringLiteral("ShowArea"), true).toBool();
    settings.endGroup();
}

// Marked points.

ZrOptionMarkedPoint::ZrOptionMarkedPoint()
{
    setDefaults();
}

void ZrOptionMarkedPoint::setDefaults()
{
    style = 3;
    size = 6;
    colour = QColor(0, 0, 255, 255);
    showConstruction = false;
    spareFlag = false;
}

void ZrOptionMarkedPoint::writeSettings(const QString &group) const
{
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("Style"), style);
    settings.setValue(QStringLiteral("Size"), size);
    settings.setValue(QStringLiteral("Colour"), colour);
    settings.setValue(QStringLiteral("ShowConstruction"), showConstruction);
    settings.endGroup();
}

void ZrOptionMarkedPoint::readSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    style = readInt(settings, "Style", 3, 0, 8);
    size = readInt(settings, "Size", 6, 0, 50);
    const QVariant stored = settings.value(QStringLiteral("Colour"));
    colour = ZrSettingsGroup::colour(stored, QColor(0, 0, 255, 255));
    // A second guard after the fallback above: should an invalid QColor still come back, it is
    // replaced by the default blue, so the record ends up with a valid colour.
    if (!colour.isValid())
        colour = QColor(0, 0, 255, 255);
    showConstruction = settings.value(QStringLiteral("ShowConstruction"), false).toBool();
    settings.endGroup();
}

// Tables of values.

ZrOptionTableOfValues::ZrOptionTableOfValues()
{
    setDefaults();
}

ZrOptionTableOfValues &ZrOptionTableOfValues::operator=(const ZrOptionTableOfValues &other)
{
    if (&other == this)
        return *this;
    // The fields are copied one by one because QObject cannot be assigned, which rules out a
    // defaulted operator. A field added to the class has to be added here too, or copies silently
    // keep their old value.
    font = other.font;
    fontColour = other.fontColour;
    headingFont = other.headingFont;
    headingColour = other.headingColour;
    gutter = other.gutter;
    marginTop = other.marginTop;
    marginBottom = other.marginBottom;
    marginLeft = other.marginLeft;
    marginRight = other.marginRight;
    pen = other.pen;
    headingX = other.headingX;
    headingY = other.headingY;
    headingR = other.headingR;
    headingT = other.headingT;
    headingTheta = other.headingTheta;
    style = other.style;
    backgroundBrush = other.backgroundBrush;
    setColorFromFunction = other.setColorFromFunction;
    decimalPlaces = other.decimalPlaces;
    return *this;
}

void ZrOptionTableOfValues::setDefaults()
{
    font = tableFont(false);
    // A default-constructed QColor is invalid, meaning no colour has been set. Since readSettings
    // leaves both text colours alone, a loaded record keeps the ones it had.
    fontColour = QColor();
    headingFont = tableFont(true);
    headingColour = QColor();
    gutter = 0;
    marginTop = marginBottom = 3;
    marginLeft = marginRight = 5;
    pen = solidPen(QColor(134, 185, 92, 255), 0.5);
    headingX = QStringLiteral("x");
    headingY = QStringLiteral("y");
    headingR = QStringLiteral("r");
    headingT = QStringLiteral("t");
    headingTheta = QStringLiteral("th");
    style = lastStyle;
    backgroundBrush = QBrush(QColor(235, 255, 235, 240), Qt::SolidPattern);
    setColorFromFunction = true;
    decimalPlaces = 6;
    spareFlag = false;
}

void ZrOptionTableOfValues::writeSettings(const QString &group) const
{
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    // The keys from here on must match those in readSettings letter for letter; a mismatch would
    // not fail, it would just load the default.
    settings.setValue(QStringLiteral("Font"), font);
    settings.setValue(QStringLiteral("HeaderFont"), headingFont);
    settings.setValue(QStringLiteral("Gutter"), gutter);
    settings.setValue(QStringLiteral("MarginTop"), marginTop);
    settings.setValue(QStringLiteral("MarginBottom"), marginBottom);
    settings.setValue(QStringLiteral("MarginLeft"), marginLeft);
    settings.setValue(QStringLiteral("MarginRight"), marginRight);
    settings.setValue(QStringLiteral("X"), headingX);
    settings.setValue(QStringLiteral("Y"), headingY);
    settings.setValue(QStringLiteral("R"), headingR);
    settings.setValue(QStringLiteral("T"), headingT);
    settings.setValue(QStringLiteral("TH"), headingTheta);
    settings.setValue(QStringLiteral("Style"), style);
    settings.setValue(QStringLiteral("DecimalPlaces"), decimalPlaces);
    settings.setValue(QStringLiteral("BackgroundBrush"), QVariant::fromValue(backgroundBrush));
    settings.setValue(QStringLiteral("Pen"), QVariant::fromValue(pen.pen));
    settings.setValue(QStringLiteral("SetColorFromFunction"), setColorFromFunction);
    settings.endGroup();
}

void ZrOptionTableOfValues::readSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    // Each font is reset before its key is read, so a missing heading font comes back bold and a
    // missing body font does not.
    font = tableFont(false);
    readFont(settings, QStringLiteral("Font"), font);
    headingFont = tableFont(true);
    readFont(settings, QStringLiteral("HeaderFont"), headingFont);
    gutter = readInt(settings, "Gutter", 0, 0, 100);
    marginTop = readInt(settings, "MarginTop", 3, 0, 100);
    marginBottom = readInt(settings, "MarginBottom", 3, 0, 100);
    marginLeft = readInt(settings, "MarginLeft", 5, 0, 100);
    marginRight = readInt(settings, "MarginRight", 5, 0, 100);
    headingX = readText(settings, "X", QStringLiteral("x"));
    headingY = readText(settings, "Y", QStringLiteral("y"));
    headingR = readText(settings, "R", QStringLiteral("r"));
    headingT = readText(settings, "T", QStringLiteral("t"));
    headingTheta = readText(settings, "TH", QStringLiteral("th"));
    style = readInt(settings, "Style", lastStyle, 0, lastStyle);
    // Unlike the points of interest, negative values are accepted here: a stored -3 stays -3, and
    // -12 becomes -10.
    decimalPlaces = readInt(settings, "DecimalPlaces", 6, -10, 10);
    backgroundBrush = QBrush(QColor(235, 255, 235, 240), Qt::SolidPattern);
    readBrush(settings, QStringLiteral("BackgroundBrush"), backgroundBrush);
    pen = solidPen(QColor(134, 185, 92, 255), 0.5);
    readPen(settings, QStringLiteral("Pen"), pen);
    setColorFromFunction = settings.value(QStringLiteral("SetColorFromFunction"), true).toBool();
    settings.endGroup();
}

// Points of interest.

void ZrOptionPOI::resetToDefaults()
{
    // The member pointer is applied to this object, so the loop sets the twelve fields without
    // naming them.
    for (const PoiField &field : poiFields)
        this->*field.member = field.fallback;
}

void ZrOptionPOI::writeSettings(const QString &group) const
{
    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    for (const PoiField &field : poiFields)
        settings.setValue(QLatin1String(field.key), this->*field.member);
    settings.endGroup();
}

void ZrOptionPOI::readSettings(const QString &group)
{
    QSettings settings;
    settings.beginGroup(group);
    // For the first row, a missing "DPyInt" gives 8, a stored 15 gives 10 and a stored -2 gives 0.
    for (const PoiField &field : poiFields)
        this->*field.member = readInt(settings, field.key, field.fallback, 0, poiLimit);
    settings.endGroup();
}
