/*
 * Gives a plane's options their values: factory defaults, presets, range texts, copies, and the
 * settings store. Defaults are layered: the axes and grid reset themselves, the common plane
 * values follow, and applyKind then overrides what the plane kind needs, so that order matters.
 * The free, square and trigonometric presets run resetDefaults for a plain graph and put their own
 * ranges on top. Loading and saving pass suffixed group names to the axes and grid and handle the
 * plane's own keys directly, so both sides must agree on suffixes and key spelling.
 */
#include "ZrOptionPlane5.h"

#include "ZrAngle.h"
#include "ZrAxesSettings.h"
#include "ZrNumberText.h"
#include "ZrSettingsWriter.h"

#include <QSettings>

using namespace ZrAxesSettings;

namespace {
// Joins a base name and a Latin-1 suffix, so "Plane" with "-x" gives "Plane-x". The result is a
// group beside "Plane", not one nested inside it.
QString axisGroup(const QString &name, const char *suffix)
{
    return name + QLatin1String(suffix);
}

/// The per-kind part that setDefaults and resetDefaults share (kind 3 is
/// setDefaults' alone).
void applyFirstQuadrant(ZrOptionPlane5 &options)
{
    // Only the minima are set; the maxima stay as the axes' own defaults left them.
    options.xAxis.min = QStringLiteral("0");
    options.yAxis.min = QStringLiteral("0");
}

// With both flags set, the next setAutoRanges replaces both range texts of an x or y axis, so
// texts set beside this call are only starting values.
void setAutoRangeFlags(ZrOptionAxes2 &axis)
{
    axis.autoMax = true;
    axis.autoMin = true;
}

// Overrides the common defaults, so it has to run after them. With withNormalCurve false, kind 3
// changes nothing, not even the y axis type.
void applyKind(ZrOptionPlane5 &options, int planeKind, bool withNormalCurve)
{
    switch (planeKind) {
    case ZrOptionPlane5::PlaneGraph:
        options.yAxis.axisType = ZrOptionAxes2::AxisVertical;
        break;
    case ZrOptionPlane5::PlaneNormalCurve:
        if (!withNormalCurve)
            break;
        options.xAxis.min = QStringLiteral("-4");
        options.xAxis.max = QStringLiteral("4");
        options.yAxis.axisType = ZrOptionAxes2::AxisVertical;
        options.yAxis.min = QStringLiteral("0");
        options.yAxis.max = QStringLiteral("0.5");
        setAutoRangeFlags(options.xAxis);
        setAutoRangeFlags(options.yAxis);
        break;
    case ZrOptionPlane5::PlaneStatistics:
        applyFirstQuadrant(options);
        options.yAxis.axisType = ZrOptionAxes2::AxisVertical;
        setAutoRangeFlags(options.xAxis);
        setAutoRangeFlags(options.yAxis);
        break;
    // The y axis moves to the left type and the supplementary axis gets its own. Unlike kind 4,
    // this kind leaves the auto flags as the axis defaults set them.
    case ZrOptionPlane5::PlaneSupplementary:
        applyFirstQuadrant(options);
        options.yAxis.axisType = ZrOptionAxes2::AxisVerticalLeft;
        options.sAxis.axisType = ZrOptionAxes2::AxisVerticalSupplementary;
        options.sAxis.min = QStringLiteral("0");
        options.useSupplementaryAxis = true;
        break;
    // Any unlisted number ends here without an error and keeps the common defaults.
    default:
        break;
    }
}
} // namespace

double angleUnitFactor(int angleSystem)
{
    // Unknown values are replaced before the call, so unitFactor receives just the three known
    // systems. For example, 7 becomes degrees, and 180 divided by 57.29577951 gives about 3.14159
    // radians.
    if (angleSystem != AngleSystemRadians && angleSystem != AngleSystemGrads)
        angleSystem = AngleSystemDegrees;
    return ZrAngle::unitFactor(angleSystem);
}

// Goes through the virtual assign, so an override in a derived class also takes part in plain
// assignment. The defaulted copy constructor does not take this path.
ZrOptionPlane5 &ZrOptionPlane5::operator=(const ZrOptionPlane5 &other)
{
    assign(other);
    return *this;
}

void ZrOptionPlane5::setDefaults(int planeKind, const QString &name)
{
    xAxis.setDefaults(axisGroup(name, "-x"));
    yAxis.setDefaults(axisGroup(name, "-y"));
    sAxis.setDefaults(axisGroup(name, "-s"));
    grid.setDefaults();
    showOriginStyle = OriginCircle;
    showOriginRadius = 5;
    showOriginPen = ZrPen();
    xScaleMeasurement = 1000.0;
    yScaleMeasurement = 1000.0;
    standardGap = 5;
    keyZoomRatio = 1.33;
    angleSystem = AngleSystemDegrees;
    scaleRestriction = ScaleFree;
    rectBias = false;
    fillBackground = false;
    backgroundColor = QColor(Qt::white);
    useSupplementaryAxis = false;
    triGraphA = QStringLiteral("A");
    triGraphB = QStringLiteral("B");
    triGraphC = QStringLiteral("C");
    sizeScale = 1.0;
    xAxis.axisType = ZrOptionAxes2::AxisHorizontal;
    // Must stay last: kind 5 turns on the supplementary axis that was switched off above, and kind
    // 3 replaces the axes' default ranges.
    applyKind(*this, planeKind, true);
}

void ZrOptionPlane5::resetDefaults(int planeKind, const QString &name)
{
    xAxis.resetDefaults(axisGroup(name, "-x"));
    yAxis.resetDefaults(axisGroup(name, "-y"));
    sAxis.resetDefaults(axisGroup(name, "-s"));
    grid.setDefaults();
    showOriginPen = ZrPen();
    xScaleMeasurement = 1000.0;
    yScaleMeasurement = 1000.0;
    standardGap = 5;
    sizeScale = 1.0;
    scaleRestriction = ScaleFree;
    xAxis.axisType = ZrOptionAxes2::AxisHorizontal;
    // Passing false keeps kind 3 free of the normal-curve ranges here. Kind 5 switches
    // useSupplementaryAxis on, but no kind switches it off, so a value of true survives a reset to
    // kind 0.
    applyKind(*this, planeKind, false);
}

void ZrOptionPlane5::setFreeAxes()
{
    resetDefaults(PlaneGraph, QStringLiteral("Plane"));
}

void ZrOptionPlane5::setSquareAxes()
{
    resetDefaults(PlaneGraph, QStringLiteral("Plane"));
    xAxis.max = QStringLiteral("10");
    xAxis.min = QStringLiteral("-10");
    yAxis.max = QStringLiteral("10");
    yAxis.min = QStringLiteral("-10");
    // Has to follow resetDefaults, which sets ScaleFree. Both axes now span 20 units, from -10 to
    // 10.
    scaleRestriction = ScaleEqual;
}

void ZrOptionPlane5::setTrigAxes()
{
    // Taken before the reset because resetDefaults is virtual and an override could change the
    // angle system; the version in this class leaves it alone.
    const int remembered = angleSystem;
    resetDefaults(PlaneGraph, QStringLiteral("Plane"));
    if (remembered == AngleSystemGrads)
        return;
    if (remembered == AngleSystemDegrees) {
        xAxis.max = QStringLiteral("360");
        xAxis.min = QStringLiteral("0");
    } else if (remembered == AngleSystemRadians) {
        // Range ends are kept as text, so one full turn can be stored as the expression "2pi"
        // rather than a rounded decimal.
        xAxis.max = QStringLiteral("2pi");
        xAxis.min = QStringLiteral("0");
    }
    xAxis.detectAngleCues = true;
    yAxis.max = QStringLiteral("1");
    yAxis.min = QStringLiteral("-1");
    angleSystem = remembered;
}

void ZrOptionPlane5::assign(const ZrOptionPlane5 &other)
{
    // Self-assignment has nothing to copy and returns early. A member added to the class must also
    // be added to the list below, or assignment and stream reading will lose it.
    if (this == &other)
        return;
    xAxis = other.xAxis;
    yAxis = other.yAxis;
    sAxis = other.sAxis;
    grid = other.grid;
    showOriginStyle = other.showOriginStyle;
    showOriginRadius = other.showOriginRadius;
    showOriginPen = other.showOriginPen;
    standardGap = other.standardGap;
    angleSystem = other.angleSystem;
    scaleRestriction = other.scaleRestriction;
    xScaleMeasurement = other.xScaleMeasurement;
    yScaleMeasurement = other.yScaleMeasurement;
    rectBias = other.rectBias;
    keyZoomRatio = other.keyZoomRatio;
    fillBackground = other.fillBackground;
    backgroundColor = other.backgroundColor;
    useSupplementaryAxis = other.useSupplementaryAxis;
    triGraphGridPen = other.triGraphGridPen;
    triGraphA = other.triGraphA;
    triGraphB = other.triGraphB;
    triGraphC = other.triGraphC;
    sizeScale = other.sizeScale;
}

void ZrOptionPlane5::loadSettings(const QString &group)
{
    xAxis.loadSettings(axisGroup(group, "-x"));
    yAxis.loadSettings(axisGroup(group, "-y"));
    sAxis.loadSettings(axisGroup(group, "-s"));
    grid.loadSettings(axisGroup(group, "-Grid"));

    // The fallback values below repeat those of setDefaults, such as 5 for the gap and 1.33 for
    // the zoom ratio, so change them in both places. sizeScale has no key and keeps its current
    // value.
    QSettings store;
    store.beginGroup(group);
    const QSettings &s = store;
    showOriginStyle = intValue(s, "ShowOriginStyle", OriginCircle, OriginNone, OriginOffset);
    showOriginRadius = intValue(s, "ShowOriginRadius", 5, 0, 50);
    readPen(s, "ShowOriginPen", showOriginPen, 0.5);
    standardGap = intValue(s, "StandardGap", 5, 0, 50);
    angleSystem
        = intValue(s, "AngleSystem", AngleSystemDegrees, AngleSystemDegrees, AngleSystemGrads);
    scaleRestriction = intValue(s, "ScaleRestriction", ScaleFree, ScaleFree, ScaleFixed);
    xScaleMeasurement = doubleValue(s, "xScaleMeasurement", 1000, 1e-12, 1e12);
    yScaleMeasurement = doubleValue(s, "yScaleMeasurement", 1000, 1e-12, 1e12);
    rectBias = boolValue(s, "RectBias", false);
    // The lower limit lies above 1 because a ratio of exactly 1 would leave the range ends where
    // they are on every zoom step.
    keyZoomRatio = doubleValue(s, "KeyZoomRatio", 1.33, 1.01, 10);
    fillBackground = boolValue(s, "FillBackground", false);
    backgroundColor = typedValue<QColor>(s, "BackgroundColor", QColor(Qt::white));
    useSupplementaryAxis = boolValue(s, "UseSupplementaryAxis", false);
    readPen(s, "TriGraph_GridPen", triGraphGridPen, 0.5);
    triGraphA = stringValue(s, "TriGraph_A", QStringLiteral("A"));
    triGraphB = stringValue(s, "TriGraph_B", QStringLiteral("B"));
    triGraphC = stringValue(s, "TriGraph_C", QStringLiteral("C"));
}

void ZrOptionPlane5::saveSettings(const QString &group) const
{
    xAxis.saveSettings(axisGroup(group, "-x"));
    yAxis.saveSettings(axisGroup(group, "-y"));
    sAxis.saveSettings(axisGroup(group, "-s"));
    grid.saveSettings(axisGroup(group, "-Grid"));

    ZrSettingsWriter writer;
    QSettings &settings = writer.settings();
    // Key names must match loadSettings letter for letter, including the small x and y of the
    // scale measurements, since QSettings can be case-sensitive depending on platform and format.
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("ShowOriginStyle"), showOriginStyle);
    settings.setValue(QStringLiteral("ShowOriginRadius"), showOriginRadius);
    writePen(settings, "ShowOriginPen", showOriginPen);
    settings.setValue(QStringLiteral("StandardGap"), standardGap);
    settings.setValue(QStringLiteral("AngleSystem"), angleSystem);
    settings.setValue(QStringLiteral("ScaleRestriction"), scaleRestriction);
    settings.setValue(QStringLiteral("xScaleMeasurement"), xScaleMeasurement);
    settings.setValue(QStringLiteral("yScaleMeasurement"), yScaleMeasurement);
    settings.setValue(QStringLiteral("RectBias"), rectBias);
    settings.setValue(QStringLiteral("KeyZoomRatio"), keyZoomRatio);
    settings.setValue(QStringLiteral("FillBackground"), fillBackground);
    settings.setValue(QStringLiteral("BackgroundColor"), backgroundColor);
    settings.setValue(QStringLiteral("UseSupplementaryAxis"), useSupplementaryAxis);
    writePen(settings, "TriGraph_GridPen", triGraphGridPen);
    settings.setValue(QStringLiteral("TriGraph_A"), triGraphA);
    settings.setValue(QStringLiteral("TriGraph_B"), triGraphB);
    settings.setValue(QStringLiteral("TriGraph_C"), triGraphC);
    settings.endGroup();
}

void ZrOptionPlane5::setAutoRanges(double xMin, double xMax, double yMin, double yMax)
{
    // A cleared flag protects the text already there. With autoMin set and autoMax clear, xMin
    // replaces the minimum while xMax is ignored.
    const auto update = [](bool flag, QString &text, double value) {
        if (flag)
            text = formatPlainNumber(value);
    };
    update(xAxis.autoMin, xAxis.min, xMin);
    update(xAxis.autoMax, xAxis.max, xMax);
    update(yAxis.autoMin, yAxis.min, yMin);
    update(yAxis.autoMax, yAxis.max, yMax);
}

void ZrOptionPlane5::setRanges(
    const QString &xMin, const QString &xMax, const QString &yMin, const QString &yMax)
{
    // The auto flags are not touched, so a later setAutoRanges still overwrites any of these texts
    // whose flag is set.
    xAxis.min = xMin;
    xAxis.max = xMax;
    yAxis.min = yMin;
    yAxis.max = yMax;
    xAxis.labels.clear();
    yAxis.labels.clear();
}
