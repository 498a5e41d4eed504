/*
 * Fills, stores, reloads and interprets the option record of one axis. Factory defaults run
 * through the partial preset defaults and then override some of them, so the order inside
 * setDefaults matters. Saving and loading share one settings group and must agree on every key; a
 * key missing on load takes either a fixed value or the value the record already holds. The range
 * and step stay texts throughout, and effectiveMaximum turns the maximum into a number only when
 * no labels decide it. applyAxisType translates the stored placement kind into the layout fields
 * inherited from ZrAxisLayoutResults.
 */
#include "ZrOptionAxes2.h"

#include "ZrAxesSettings.h"
#include "ZrNumberText.h"
#include "ZrPaintUtilities.h"
#include "ZrSettingsWriter.h"

#include <QSettings>

using namespace ZrAxesSettings;

namespace {
/// The solid pen of the axis defaults.
ZrPen solidPen(double widthPt)
{
    // The width goes through setWidthPt, because it is given in points, while the style is set
    // directly on the wrapped pen.
    ZrPen pen;
    pen.setWidthPt(widthPt);
    pen.pen.setStyle(Qt::SolidLine);
    return pen;
}

QFont italicDefaultFont()
{
    // The italic flag is set on a local copy, so the other texts that use defaultFont() stay
    // upright.
    QFont font = defaultFont();
    font.setItalic(true);
    return font;
}

/// Alignment flags of the fixed placement kinds.
constexpr int leftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr int rightTop = Qt::AlignRight | Qt::AlignTop;
constexpr int centreTop = Qt::AlignHCenter | Qt::AlignTop;
// Each constant joins one horizontal and one vertical flag; applyAxisType picks from them for the
// start, middle and far end of an axis.
constexpr int leftBottom = Qt::AlignLeft | Qt::AlignBottom;
constexpr int rightBottom = Qt::AlignRight | Qt::AlignBottom;
constexpr int centreBottom = Qt::AlignHCenter | Qt::AlignBottom;
} // namespace

// Sets the notations, calls resetDefaults for the part shared with the presets, then sets what the
// presets leave alone. The labels and the inherited layout results are not touched.
void ZrOptionAxes2::setDefaults(const QString &name)
{
    // The test is case-sensitive and looks at the last character only: a name ending in "Y", or an
    // empty name, gets the x-axis notations.
    if (name.endsWith(QLatin1Char('y'))) {
        notateEnd = QStringLiteral("y");
        notateEndAlt = QStringLiteral("Im(z)");
    } else {
        notateEnd = QStringLiteral("x");
        notateEndAlt = QStringLiteral("Re(z)");
    }
    // Empty but not null: the stream writes it as a zero length.
    notateMid = QString::fromLatin1("");
    notateEndEqn = false;
    notateMidEqn = false;
    useAltNotation = false;

    // This must come before the pens below: resetDefaults sets all three to 0.5 pt and the lines
    // below raise them to 0.75 pt. Called last, it would leave them at 0.5 pt.
    resetDefaults(name);

    arrowRatio = 2.0;
    arrowSize = 10;
    arrowType = 1;
    showNegativeArrow = true;
    showPositiveArrow = true;
    expandScaleForArrows = true;
    allowBreakScale = true;
    breakType = 1;
    breakWidth = 5;
    breakHeight = 5;
    standardGap = 5;
    scaleGap = 5;
    labelTickLocation = true;
    showTickAtZero = false;
    // Replaces the 0.5 pt pens that resetDefaults has just set.
    axisPen = solidPen(0.75);
    minorTickPen = solidPen(0.75);
    majorTickPen = solidPen(0.75);
    showZero = false;
    rotateNotations = true;
    rotateScale = true;
    showAsTime = false;
    use24HourTime = false;
    showSeconds = false;
    largeGrid = false;
    swapEnds = false;
}

// The name is ignored, so both axes get the same values here. Called alone, it leaves the pens at
// 0.5 pt, unlike setDefaults.
void ZrOptionAxes2::resetDefaults(const QString &)
{
    notateMidFont = defaultFont();
    scaleFont = defaultFont();
    notateEndFont = italicDefaultFont();
    notateMidColor = QColor(Qt::black);
    scaleColor = QColor(Qt::black);
    notateEndColor = QColor(Qt::black);
    autoMax = false;
    autoMin = false;
    // Range and steps are held as texts so that entries such as "2pi" keep their form;
    // effectiveMaximum parses max when it needs the number.
    max = QStringLiteral("10");
    min = QStringLiteral("-10");
    autoMajor = true;
    autoMinor = true;
    major = QStringLiteral("2");
    minor = QStringLiteral("1");
    tickStyle = TicksAcross;
    axisPipSize = 5;
    axisPen = solidPen(0.5);
    minorTickPen = solidPen(0.5);
    majorTickPen = solidPen(0.5);
    logScale = false;
    showAxis = true;
    showTicks = true;
    showScale = true;
    sizeScale = 1.0;
    // With this kind applyAxisType returns at once, so the layout results keep what they already
    // hold.
    axisType = AxisFromEndPoints;
    blankUnderScale = false;
    detectAngleCues = false;
}

// Writes the options under the keys loadSettings reads, so a key renamed here must be renamed
// there too. The three text colours, swapEnds, sizeScale, useAltNotation, the labels and
// unsignedLabels are not written, and a later load leaves them as they are.
void ZrOptionAxes2::saveSettings(const QString &group) const
{
    ZrSettingsWriter writer;
    // The reference comes from writer, so writer has to stay in scope until the last value is set
    // and the group is closed.
    QSettings &settings = writer.settings();
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("NotateEnd"), notateEnd);
    settings.setValue(QStringLiteral("NotateEndAlt"), notateEndAlt);
    settings.setValue(QStringLiteral("NotateMid"), notateMid);
    settings.setValue(QStringLiteral("NotateEndEqn"), notateEndEqn);
    settings.setValue(QStringLiteral("NotateMidEqn"), notateMidEqn);
    settings.setValue(QStringLiteral("NotateMidFont"), notateMidFont);
    settings.setValue(QStringLiteral("ScaleFont"), scaleFont);
    settings.setValue(QStringLiteral("NotateEndFont"), notateEndFont);
    settings.setValue(QStringLiteral("AutoMax"), autoMax);
    settings.setValue(QStringLiteral("AutoMin"), autoMin);
    // Stored as the text itself, so "1/3" comes back as "1/3" and not as a rounded decimal.
    settings.setValue(QStringLiteral("Max"), max);
    settings.setValue(QStringLiteral("Min"), min);
    settings.setValue(QStringLiteral("AutoMajor"), autoMajor);
    settings.setValue(QStringLiteral("AutoMinor"), autoMinor);
    settings.setValue(QStringLiteral("Major"), major);
    settings.setValue(QStringLiteral("Minor"), minor);
    settings.setValue(QStringLiteral("TickStyle"), tickStyle);
    settings.setValue(QStringLiteral("AxisPipSize"), axisPipSize);
    settings.setValue(QStringLiteral("ShowNegativeArrow"), showNegativeArrow);
    settings.setValue(QStringLiteral("ShowPositiveArrow"), showPositiveArrow);
    settings.setValue(QStringLiteral("ExpandScaleForArrows"), expandScaleForArrows);
    settings.setValue(QStringLiteral("ArrowSize"), arrowSize);
    settings.setValue(QStringLiteral("ArrowType"), arrowType);
    // Written as a double, but loadSettings keeps only the whole part between 0 and 5: 2.5 is
    // stored and 2 comes back.
    settings.setValue(QStringLiteral("ArrowRatio"), arrowRatio);
    settings.setValue(QStringLiteral("AllowBreakScale"), allowBreakScale);
    settings.setValue(QStringLiteral("BreakType"), breakType);
    settings.setValue(QStringLiteral("BreakWidth"), breakWidth);
    settings.setValue(QStringLiteral("BreakHeight"), breakHeight);
    settings.setValue(QStringLiteral("StandardGap"), standardGap);
    settings.setValue(QStringLiteral("ScaleGap"), scaleGap);
    settings.setValue(QStringLiteral("LogScale"), logScale);
    settings.setValue(QStringLiteral("ShowAxis"), showAxis);
    settings.setValue(QStringLiteral("ShowTicks"), showTicks);
    settings.setValue(QStringLiteral("ShowScale"), showScale);
    settings.setValue(QStringLiteral("LabelTickLocation"), labelTickLocation);
    settings.setValue(QStringLiteral("ShowTickAtZero"), showTickAtZero);
    // Pens go through writePen and come back through readPen under the same key.
    writePen(settings, "AxisPen", axisPen);
    writePen(settings, "MinorTickPen", minorTickPen);
    writePen(settings, "MajorTickPen", majorTickPen);
    settings.setValue(QStringLiteral("ShowZero"), showZero);
    settings.setValue(QStringLiteral("RotateNotations"), rotateNotations);
    settings.setValue(QStringLiteral("RotateScale"), rotateScale);
    settings.setValue(QStringLiteral("AxisType"), axisType);
    settings.setValue(QStringLiteral("BlankUnderScale"), blankUnderScale);
    settings.setValue(QStringLiteral("LargeGrid"), largeGrid);
    settings.setValue(QStringLiteral("DetectAngleCues"), detectAngleCues);
    settings.setValue(QStringLiteral("ShowAsTime"), showAsTime);
    settings.setValue(QStringLiteral("Use24HourTime"), use24HourTime);
    settings.setValue(QStringLiteral("ShowSeconds"), showSeconds);
    settings.endGroup();
}

// Overwrites the record key by key. Where the fallback is the member itself, a missing key keeps
// the current value, so what the record held before the call matters; the other fallbacks are
// fixed and discard it.
void ZrOptionAxes2::loadSettings(const QString &group)
{
    QSettings store;
    // The group stays open until store is destroyed at the end of the method, so every key below
    // is relative to it.
    store.beginGroup(group);
    const QSettings &s = store;
    notateEnd = stringValue(s, "NotateEnd", notateEnd);
    notateEndAlt = stringValue(s, "NotateEndAlt", notateEndAlt);
    notateMid = stringValue(s, "NotateMid", notateMid);
    // Unlike the texts above, a missing key here resets the flag to false, whatever the record
    // held.
    notateEndEqn = boolValue(s, "NotateEndEqn", false);
    notateMidEqn = boolValue(s, "NotateMidEqn", false);
    notateMidFont = typedValue<QFont>(s, "NotateMidFont", defaultFont());
    scaleFont = typedValue<QFont>(s, "ScaleFont", defaultFont());
    notateEndFont = typedValue<QFont>(s, "NotateEndFont", defaultFont());
    // Auto flags and range texts fall back to their current values together, so an empty group
    // leaves the range as it was.
    autoMax = boolValue(s, "AutoMax", autoMax);
    autoMin = boolValue(s, "AutoMin", autoMin);
    max = stringValue(s, "Max", max);
    min = stringValue(s, "Min", min);
    autoMajor = boolValue(s, "AutoMajor", autoMajor);
    autoMinor = boolValue(s, "AutoMinor", autoMinor);
    major = stringValue(s, "Major", major);
    minor = stringValue(s, "Minor", minor);
    // The arguments after the key are the fallback, the lowest and the highest value: a stored 9
    // becomes 4, and a missing key gives TicksAcross.
    tickStyle = intValue(s, "TickStyle", TicksAcross, 0, 4);
    axisPipSize = intValue(s, "AxisPipSize", 5, 0, 30);
    showNegativeArrow = boolValue(s, "ShowNegativeArrow", true);
    showPositiveArrow = boolValue(s, "ShowPositiveArrow", true);
    expandScaleForArrows = boolValue(s, "ExpandScaleForArrows", true);
    arrowSize = intValue(s, "ArrowSize", 10, 0, 30);
    arrowType = intValue(s, "ArrowType", 1, 0, 20);
    // Saved as a double: read it so (an integer conversion turns "2.5" into
    // 0), then keep the whole part.
    arrowRatio = clampInt(truncatedToInt(valueOf(s, "ArrowRatio", 2.0).toDouble()), 0, 5);
    allowBreakScale = boolValue(s, "AllowBreakScale", true);
    breakType = intValue(s, "BreakType", 1, 0, 4);
    breakWidth = intValue(s, "BreakWidth", 5, 0, 50);
    breakHeight = intValue(s, "BreakHeight", 5, 0, 50);
    standardGap = intValue(s, "StandardGap", 5, 0, 50);
    scaleGap = intValue(s, "ScaleGap", 5, 0, 50);
    logScale = boolValue(s, "LogScale", false);
    showAxis = boolValue(s, "ShowAxis", true);
    showTicks = boolValue(s, "ShowTicks", true);
    showScale = boolValue(s, "ShowScale", true);
    labelTickLocation = boolValue(s, "LabelTickLocation", true);
    showTickAtZero = boolValue(s, "ShowTickAtZero", true);
    // The 0.5 matches the pens of resetDefaults, not the 0.75 of setDefaults.
    readPen(s, "AxisPen", axisPen, 0.5);
    readPen(s, "MinorTickPen", minorTickPen, 0.5);
    readPen(s, "MajorTickPen", majorTickPen, 0.5);
    showZero = boolValue(s, "ShowZero", false);
    rotateNotations = boolValue(s, "RotateNotations", true);
    rotateScale = boolValue(s, "RotateScale", true);
    // The limit of 6 lets kinds 5 and 6 through although the enum has no names for them;
    // applyAxisType handles them in its default branch.
    axisType = intValue(s, "AxisType", AxisFromEndPoints, 0, 6);
    blankUnderScale = boolValue(s, "BlankUnderScale", false);
    largeGrid = boolValue(s, "LargeGrid", false);
    detectAngleCues = boolValue(s, "DetectAngleCues", false);
    showAsTime = boolValue(s, "ShowAsTime", false);
    use24HourTime = boolValue(s, "Use24HourTime", false);
    showSeconds = boolValue(s, "ShowSeconds", false);
}

// Replaces the whole list. An empty list, or a list of one empty string, makes effectiveMaximum go
// back to the max text.
void ZrOptionAxes2::setLabels(const QStringList &newLabels)
{
    labels = newLabels;
}

double ZrOptionAxes2::effectiveMaximum() const
{
    // One empty label counts as no labels, but two empty labels count as two and give a maximum of
    // 2.
    const bool noLabels = labels.isEmpty() || (labels.size() == 1 && labels.first().isEmpty());
    if (noLabels)
        return parseFractionText(max, true);
    // Label k owns the slot from k to k + 1, so three labels fill 0 to 3 and the maximum is 3.
    return labels.size();
}

// Only the inherited layout fields are written, never the options themselves. Since assignment
// between records skips those fields, they have to be set on the record the axis really uses.
void ZrOptionAxes2::applyAxisType()
{
    switch (axisType) {
    case AxisFromEndPoints:
        // Nothing is changed: the direction and the alignments are left to whatever works from the
        // end points.
        return;
    case AxisHorizontal:
        vertical = false;
        notateSide = true;
        scaleSide = true;
        startAlign = leftTop;
        midAlign = centreTop;
        endAlign = rightTop;
        runsBackward = false;
        return;
    case AxisVertical:
        vertical = true;
        notateSide = false;
        scaleSide = false;
        startAlign = centreBottom;
        midAlign = centreTop;
        endAlign = centreTop;
        // Pixel y grows downwards, so an axis whose values rise up the screen runs towards smaller
        // coordinates.
        runsBackward = true;
        return;
    case AxisVerticalLeft:
        vertical = true;
        notateSide = false;
        scaleSide = false;
        // Differs from AxisVertical only in the start and end texts, which are aligned right
        // instead of centred.
        startAlign = rightBottom;
        midAlign = centreTop;
        endAlign = rightTop;
        runsBackward = true;
        return;
    case AxisVerticalSupplementary:
        vertical = true;
        // The notations and the scale change sides compared with the other two vertical kinds, and
        // the end texts are aligned left to match.
        notateSide = true;
        scaleSide = true;
        startAlign = leftBottom;
        midAlign = centreTop;
        endAlign = leftTop;
        runsBackward = false;
        return;
    default:
        // Kinds 5 and 6 (and any other stored value): horizontal, the
        // alignments as they were.
        vertical = false;
        // The three alignments are not assigned here, so a record that was AxisVertical before
        // keeps the alignments of that kind.
        notateSide = true;
        scaleSide = true;
        runsBackward = false;
        return;
    }
}
