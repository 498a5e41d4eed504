// The plane's model: its axes and their kinds, copying, option changes and
// the mapping between plane coordinates and pixels.
#include "ZrPlane5.h"

#include "ZrAxisGeometry.h"
#include "ZrLabelAxis2.h"
#include "ZrNumeric.h"
#include "ZrPlanePixels.h"

#include <cmath>

using namespace ZrAxisGeometry;

namespace {
// Kinds other than AxisLabels, AxisNotCreated included, give a plain axis, so the result is not
// null for any kind.
std::unique_ptr<ZrAxis5> makeAxis(qint32 kind)
{
    if (kind == ZrPlane5::AxisLabels)
        return std::make_unique<ZrLabelAxis2>();
    return std::make_unique<ZrAxis5>();
}

/// q rounded to the nearest whole number, halves up.
double roundedHalfUp(double q)
{
    // floor goes towards minus infinity, which makes halves go up for negative q too: -2.5 gives
    // whole = -3 and a fraction of 0.5, so the result is -2.
    const double whole = std::floor(q);
    return q - whole >= 0.5 ? whole + 1 : whole;
}
} // namespace

ZrPlane5::ZrPlane5() = default;

// The axes go in a fixed order, x first; plain member destruction would release them in reverse
// order of declaration.
ZrPlane5::~ZrPlane5()
{
    xAxis.reset();
    yAxis.reset();
    supplementaryAxis.reset();
}

void ZrPlane5::copyFrom(const ZrPlane5 &other)
{
    // Without this, each axis would be asked to copy from itself.
    if (this == &other)
        return;
    options = other.options;
    // The kind always follows the axis held: an axis is copied into one of
    // the other's kind, and kept with its own kind when the other has none.
    const auto copyAxis = [](std::unique_ptr<ZrAxis5> &axis, qint32 &kind,
                              const std::unique_ptr<ZrAxis5> &from, qint32 fromKind) {
        if (!from)
            return;
        // An axis of the right kind is kept and overwritten in place, so its address changes only
        // when the kind does.
        if (!axis || kind != fromKind)
            axis = makeAxis(fromKind);
        kind = fromKind;
        axis->copyFrom(*from);
    };
    // The supplementary axis has no such call although options.useSupplementaryAxis was copied; a
    // plane without one gets it from its next setOptions or layoutRect, and until then paintAxes
    // skips it.
    copyAxis(xAxis, xAxisKind, other.xAxis, other.xAxisKind);
    copyAxis(yAxis, yAxisKind, other.yAxis, other.yAxisKind);
    inset = other.inset;
    origin = other.origin;
    xVector = other.xVector;
    yVector = other.yVector;
    originPixel = other.originPixel;
    bounds = other.bounds;
    yThickness = other.yThickness;
    xThickness = other.xThickness;
    usesLabels = other.usesLabels;
}

bool ZrPlane5::matchAxis(
    std::unique_ptr<ZrAxis5> &axis, qint32 &kind, const ZrOptionAxes2 &axisOptions)
{
    const bool labels = !axisOptions.labels.isEmpty();
    const qint32 wanted = labels ? AxisLabels : AxisPlain;
    // The null test matters as well as the kind: on return the pointer is set, and setOptions,
    // applyGraphOptions and layoutRect use it unchecked.
    if (kind != wanted || !axis) {
        axis = makeAxis(wanted);
        kind = wanted;
    }
    return labels;
}

// Replaces the axis even when the kind is unchanged, unlike matchAxis, so pointers to the old one
// end here. It can only raise usesLabels; the caller clears the flag beforehand.
void ZrPlane5::recreateSupplementaryAxis()
{
    const bool labels = !options.sAxis.labels.isEmpty();
    supplementaryAxis = makeAxis(labels ? AxisLabels : AxisPlain);
    if (labels)
        usesLabels = true;
}

bool ZrPlane5::setOptions(const ZrOptionPlane5 &opts)
{
    usesLabels = false;
    options = opts;
    if (matchAxis(xAxis, xAxisKind, options.xAxis))
        usesLabels = true;
    if (matchAxis(yAxis, yAxisKind, options.yAxis))
        usesLabels = true;
    if (options.useSupplementaryAxis)
        recreateSupplementaryAxis();
    // Changes only the plane's own copy; the caller's opts keep their restriction. The test comes
    // last because any of the three axes can set the flag.
    if (usesLabels)
        options.scaleRestriction = ZrOptionPlane5::ScaleFree;
    return false;
}

void ZrPlane5::applyGraphOptions(const ZrOptionPlane5 &opts)
{
    setOptions(opts);
    // Both axes exist here because setOptions has just matched them. They get the plane's copies
    // of the options, not opts itself.
    xAxis->computeScale(&options.xAxis);
    yAxis->computeScale(&options.yAxis);
}

ZrPlanePixels::ZrPlanePixels(const ZrPlane5 &plane)
    : xAxis(plane.xAxis.get()), yAxis(plane.yAxis.get())
{
    if (!xAxis || !yAxis)
        return;
    xZero = xAxis->valueToPoint(0);
    yZero = yAxis->valueToPoint(0);
    // Offsets are measured from the points of 0, so one axis that cannot place 0 makes the whole
    // plane unplaceable.
    placeable = !isMissing(xZero) && !isMissing(yZero);
}

bool ZrLinearPixels::lineOf(const ZrAxis5 *axis, ZrVector origin, Line &line)
{
    // Equal range ends would make the division for inverseSpan one by zero, and a log axis does
    // not follow a straight line.
    if (!axis || axis->isLog || !(axis->rangeMax != axis->rangeMin))
        return false;
    line.low = axis->rangeMin;
    line.high = axis->rangeMax;
    line.inverseSpan = 1.0 / (axis->rangeMax - axis->rangeMin);
    // Pixel points are stored relative to origin, which lets the constructor choose which axis
    // carries the absolute position.
    line.start = axis->valueStart - origin;
    line.span = axis->valueEnd - axis->valueStart;
    line.below = axis->lineStart - origin;
    line.above = axis->lineEnd - origin;
    return true;
}

ZrLinearPixels::ZrLinearPixels(const ZrPlane5 &plane)
{
    // The x line stays absolute (zero origin) and the y line is relative to the y axis's own 0, so
    // adding a point from each gives the pixel without counting the crossing twice.
    const ZrAxis5 *yAxis = plane.yAxis.get();
    isLinear = yAxis && lineOf(plane.xAxis.get(), ZrVector(), xLine)
        && lineOf(yAxis, yAxis->valueToPoint(0), yLine);
}

ZrVector ZrPlane5::valueToPixel(double x, double y) const
{
    return ZrPlanePixels(*this).pixel(x, y);
}

ZrVector ZrPlane5::coordinateToPixel(double a, double b, bool polar, bool swapped) const
{
    if (!polar)
        return swapped ? valueToPixel(b, a) : valueToPixel(a, b);
    // factor is the number of angle units in a radian. In degrees, a = 2 and b = 90 give an angle
    // of pi/2 and so the point (0, 2); swapped, the same point is a = 90, b = 2.
    const double factor = angleUnitFactor(angleSystem());
    const double radius = swapped ? b : a;
    const double angle = (swapped ? a : b) / factor;
    return valueToPixel(radius * std::cos(angle), radius * std::sin(angle));
}

ZrVector ZrPlane5::pixelToValue(QPointF pixel, bool polar, bool swapped) const
{
    const double x = xAxis ? xAxis->valueAtPixel(pixel) : 0.0;
    const double y = yAxis ? yAxis->valueAtPixel(pixel) : 0.0;
    if (!polar)
        return ZrVector(x, y);
    const double factor = angleUnitFactor(angleSystem());
    const double radius = std::sqrt(x * x + y * y);
    // The angle stays 0 for y = 0 and x >= 0, the origin included. The negative x axis gives minus
    // half a turn, -180 in degrees.
    double angle = 0;
    if (y != 0)
        angle = factor * std::atan2(y, x);
    else if (x < 0)
        angle = -zrPi * factor;
    return swapped ? ZrVector(angle, radius) : ZrVector(radius, angle);
}

bool ZrPlane5::containsValue(double x, double y) const
{
    if (!xAxis || !yAxis)
        return false;
    return xAxis->rangeMin <= x && x <= xAxis->rangeMax && yAxis->rangeMin <= y
        && y <= yAxis->rangeMax;
}

int ZrPlane5::angleSystem() const
{
    if (options.angleSystem == AngleSystemRadians || options.angleSystem == AngleSystemGrads)
        return options.angleSystem;
    return AngleSystemDegrees;
}

double ZrPlane5::xMin() const
{
    return xAxis ? xAxis->rangeMin : 0.0;
}

ZrVector ZrPlane5::snapToGrid(double x, double y, int divisions) const
{
    if (divisions < 1)
        return ZrVector(x, y);
    const ZrVector step = gridStep(divisions);
    // A zero step, which a missing axis also gives, would divide by zero. With a minor step of 1
    // and 4 divisions s is 0.25, so 0.4 becomes 1.6, rounds to 2 and returns 0.5.
    const auto snap = [](double v, double s) { return s == 0 ? v : roundedHalfUp(v / s) * s; };
    return ZrVector(snap(x, step.x), snap(y, step.y));
}

// divisions must not be 0; snapToGrid checks this before it calls.
ZrVector ZrPlane5::gridStep(int divisions) const
{
    const double n = divisions;
    return ZrVector(xAxis ? xAxis->minorValue / n : 0.0, yAxis ? yAxis->minorValue / n : 0.0);
}

void ZrPlane5::includePoint(QRect &rect, double x, double y) const
{
    // Both corners belong to a QRect, so the point (10.4, 20) adds the pixels 10 to 11 across and
    // 20 to 21 down.
    const QRect pixel(QPoint(heldCoordinate(x), heldCoordinate(y)),
        QPoint(heldCoordinate(x + 1), heldCoordinate(y + 1)));
    rect = rect.normalized().united(pixel.normalized()).normalized();
}

// Measured on the line x = 0, where the x axis adds no offset; on a skewed plane the same y value
// has another pixel height at other x.
int ZrPlane5::topPixel() const
{
    return yAxis ? heldCoordinate(valueToPixel(0, yAxis->rangeMax).y) : 0;
}

int ZrPlane5::bottomPixel() const
{
    return yAxis ? heldCoordinate(valueToPixel(0, yAxis->rangeMin).y) : 0;
}

int ZrPlane5::leftPixel() const
{
    return xAxis ? heldCoordinate(valueToPixel(xAxis->rangeMin, 0).x) : 0;
}

int ZrPlane5::rightPixel() const
{
    return xAxis ? heldCoordinate(valueToPixel(xAxis->rangeMax, 0).x) : 0;
}
