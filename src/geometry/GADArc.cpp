/*
 * Turns the three points that fix a piece of an ellipse into eccentric angles and answers
 * distance, projection and sampling questions from them. updateAngles fills the three angles and
 * direct through angleAt, so it has to run after a change to the points or the ellipse and before
 * the span, fraction or polyline methods. direct says whether the arc is the plain interval
 * between the end angles or the rest of the turn across +-pi. project and pointAt are a pair: the
 * first stores a part and a parameter, the second turns them back into a point.
 */
#include "GADArc.h"

#include "GADFlattening.h"
#include "GADLine.h"
#include "GADMath.h"
#include "ZrGlobals.h"
#include "ZrNumberText.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
bool near(double a, double b)
{
    return std::fabs(a - b) <= tolerance;
}
} // namespace

GADArc::GADArc() : GADEllipse(ArcKind)
{
    axisDirection = ZrVector(1.0, 0.0);
}

// Delegating to the default constructor sets the arc kind, which the assignment does not carry
// over.
GADArc::GADArc(const GADArc &other) : GADArc()
{
    *this = other;
}

GADArc &GADArc::operator=(const GADArc &other)
{
    copyFrom(other);
    startPoint = other.startPoint;
    stopPoint = other.stopPoint;
    middlePoint = other.middlePoint;
    direct = other.direct;
    curveReversed = other.curveReversed;
    reflex = other.reflex;
    closure = other.closure;
    startAngle = other.startAngle;
    middleAngle = other.middleAngle;
    stopAngle = other.stopAngle;
    return *this;
}

double GADArc::distance(ZrVector p) const
{
    if (semiAxisA == 0.0 || semiAxisB == 0.0)
        return missing;
    const ZrVector w = p - centre;
    const double d = norm(w);
    const double rho = polarRadius(w);
    const double theta = angleAt(p);
    // containsAngle tests the interval that does not cross +-pi, so comparing its answer with
    // direct also serves the complementary arc: with ends at 1 and 2 and direct false, theta = 0
    // gives false == false and counts as on the arc. The near tests add the ends, which
    // containsAngle leaves out.
    if (containsAngle(theta) == direct || near(theta, startAngle) || near(theta, stopAngle))
        return std::fabs(d - rho);
    const ZrVector start = pointAtAngle(startAngle);
    const ZrVector stop = pointAtAngle(stopAngle);
    switch (closure) {
    case Sector: {
        const double first = GADLine(start, centre).distance(p);
        const double second = GADLine(stop, centre).distance(p);
        return second < first ? second : first;
    }
    case Segment:
        return GADLine(start, stop).distance(p);
    default:
        return 100000.0;
    }
}

ZrVector GADArc::project(ZrVector p, ZrAttachmentTarget *target, bool) const
{
    // Starting from a copy of the caller's target keeps the fields this method does not set when
    // the copy is written back at the end.
    ZrAttachmentTarget curveTarget;
    if (target)
        curveTarget = *target;
    curveTarget.part = 0;
    ZrVector onCurve;
    const double theta = angleAt(p);
    if (containsAngle(theta) == direct) {
        curveTarget.parameter = fractionAtAngle(theta);
        onCurve = radialProjection(p);
    } else if (near(theta, startAngle)) {
        curveTarget.parameter = 0.0;
        onCurve = pointAt(curveTarget);
    } else if (near(theta, stopAngle)) {
        curveTarget.parameter = 1.0;
        onCurve = pointAt(curveTarget);
    } else {
        onCurve = missingPoint();
    }

    // The straight pieces: the radii of a sector (only one near p counts),
    // the chord of a segment.
    qint32 piece = 0;
    GADLine straight;
    if (closure == Sector) {
        const GADLine first(pointAtAngle(startAngle), centre);
        const GADLine second(pointAtAngle(stopAngle), centre);
        const double nearness = selectTolerance;
        if (first.isNear(p, nearness)) {
            straight = first;
            piece = 1;
        } else if (second.isNear(p, nearness)) {
            straight = second;
            piece = 2;
        }
    } else if (closure == Segment) {
        straight = GADLine(pointAtAngle(startAngle), pointAtAngle(stopAngle));
        piece = 1;
    }
    if (piece != 0) {
        ZrAttachmentTarget lineTarget;
        const ZrVector onLine = straight.project(p, &lineTarget, false);
        // The straight piece must be strictly nearer, so a tie stays on the curve.
        if (distanceBetween(p, onCurve) > distanceBetween(p, onLine)) {
            if (target) {
                target->part = piece;
                target->parameter = lineTarget.parameter;
            }
            return onLine;
        }
    }
    if (target)
        *target = curveTarget;
    return onCurve;
}

std::unique_ptr<GADBase> GADArc::clone() const
{
    auto copy = std::make_unique<GADArc>();
    *copy = *this;
    return copy;
}

ZrVector GADArc::pointAt(ZrAttachmentTarget target) const
{
    if (target.part == 0)
        return pointAtAngle(angleAtFraction(target.parameter));
    // The lines run the same way as in project, rim to centre for a radius and start to stop for
    // the chord; reversing one would make stored parameters name other points.
    const ZrVector start = pointAtAngle(startAngle);
    const ZrVector stop = pointAtAngle(stopAngle);
    if (target.part == 1 && closure == Segment)
        return GADLine(start, stop).pointAt(target);
    if (target.part == 1 && closure == Sector)
        return GADLine(start, centre).pointAt(target);
    if (target.part == 2 && closure == Sector)
        return GADLine(stop, centre).pointAt(target);
    // A part that the current closure lacks, such as 2 on a segment, yields the origin.
    return ZrVector(0.0, 0.0);
}

ZrVector GADArc::pointAtFraction(double f, double divisor) const
{
    double angle;
    if (direct) {
        angle = startAngle + f * (stopAngle - startAngle);
    } else if (stopAngle > startAngle) {
        // The long way runs down through -pi. With start -3 and stop 3 the span is 2 pi - 6 =
        // 0.283, and f = 1 gives -3.283, which the wrap turns into 3.
        angle = startAngle - f * (twoPi - (stopAngle - startAngle));
        if (angle < -pi)
            angle += twoPi;
    } else {
        angle = startAngle + f * (twoPi - (startAngle - stopAngle));
        if (angle > pi)
            angle -= twoPi;
    }
    const ZrVector p = pointAtAngle(angle);
    return ZrVector(p.x / divisor, p.y / divisor);
}

ZrVector GADArc::radialProjection(ZrVector p) const
{
    const ZrVector w = p - centre;
    const double rho = semiAxisA * semiAxisA == 0.0 ? 0.0 : polarRadius(w);
    return centre + scaled(unit(w), rho);
}

ZrVector GADArc::projectOntoEllipse(ZrVector p) const
{
    ZrAttachmentTarget scratch;
    // The qualified call bypasses the override in this class, so the result may lie outside the
    // arc.
    return GADEllipse::project(p, &scratch, false);
}

bool GADArc::isWithin(ZrVector p, double tol) const
{
    return std::fabs(distance(p)) <= tol;
}

bool GADArc::isDegenerate() const
{
    return near(middleAngle, startAngle) && near(startAngle, stopAngle);
}

bool GADArc::updateAngles()
{
    // The end angles must be stored before containsAngle reads them to set direct.
    startAngle = angleAt(startPoint);
    middleAngle = angleAt(middlePoint);
    stopAngle = angleAt(stopPoint);
    direct = containsAngle(middleAngle);
    return direct;
}

double GADArc::angleAt(ZrVector p) const
{
    const ZrVector w = radialProjection(p) - centre;
    const ZrVector a = axisA();
    const ZrVector b = axisB();
    // Solves w = g * a + x * b by Cramer's rule, a and b being the axis vectors, so that g is the
    // cosine and x the sine of the eccentric angle. Replacing a zero determinant avoids a division
    // by zero when the axes are collapsed or parallel.
    double det = a.y * b.x - b.y * a.x;
    if (det == 0.0)
        det = 1e-7;
    double g = (b.x * w.y - b.y * w.x) / det;
    double x = (a.y * w.x - a.x * w.y) / det;
    // Rounding noise in the sine would otherwise choose the wrong branch below: the leftmost point
    // with x = -1e-12 would get -pi instead of pi.
    if (std::fabs(x) <= tolerance)
        x = 0.0;
    if (std::fabs(g) <= tolerance)
        g = 0.0;
    // Rounding may carry a component a hair beyond +-1; acos and asin would
    // then give no number.
    double cosineAngle;
    if (near(g, -1.0))
        cosineAngle = shortPi;
    else if (near(g, 1.0))
        cosineAngle = 0.0;
    else
        cosineAngle = std::acos(std::clamp(g, -1.0, 1.0));
    double sineAngle;
    if (near(x, -1.0))
        sineAngle = -shortHalfPi;
    else if (near(x, 1.0))
        sineAngle = shortHalfPi;
    else
        sineAngle = std::asin(std::clamp(x, -1.0, 1.0));
    // The sign of the sine picks the half turn, since acos covers only 0 to pi. With x = -0.866, g
    // = 0.5 gives the asin, about -1.047, while g = -0.5 gives minus the acos, about -2.094.
    double result;
    if (x >= 0.0)
        result = cosineAngle;
    else if (g >= 0.0)
        result = sineAngle;
    else
        result = -cosineAngle;
    // The short pi of the leftmost point lies just beyond full-precision pi:
    // clamp it. Zeroing it would move that point to angle 0, the opposite
    // side, and an arc whose middle lies there would be drawn the other way.
    return std::clamp(result, -pi, pi);
}

bool GADArc::containsAngle(double x) const
{
    // direct is not consulted, so a caller that wants membership of the arc compares the result
    // with it. The equality case matters only when start and stop coincide.
    const double lo = std::min(startAngle, stopAngle);
    const double hi = std::max(startAngle, stopAngle);
    return (lo < x && x < hi) || (x == lo && x == hi);
}

double GADArc::angleSpan() const
{
    const double g = std::fabs(stopAngle - startAngle);
    return direct ? g : shortTwoPi - g;
}

ZrVector GADArc::degreeSpan()
{
    const double toDegrees = zrShortDegreesPerRadian;
    double s = std::fabs(startAngle - stopAngle) * toDegrees;
    if (!direct)
        s = 360.0 - s;
    // Rounding comes before the comparison with 180, so a half turn computed as 179.998 counts as
    // exactly 180. For a half turn the start angle alone decides reflex.
    const double h = roundHalfUp(s * 100.0) / 100.0;
    const double g = roundHalfUp(startAngle * toDegrees * 100.0) / 100.0;
    reflex = h > 180.0;
    if (h == 180.0)
        reflex = g < -90.0 || g > 90.0;
    return ZrVector(g, h);
}

double GADArc::fractionAtAngle(double angle) const
{
    const double s = angleSpan();
    if (near(angle, startAngle))
        return 0.0;
    if (near(angle, stopAngle))
        return 1.0;
    const double g = std::fabs(angle - startAngle);
    // wraps marks an angle beyond the +-pi seam as seen from the start. With start 3, stop -3 and
    // angle -3.1 the plain difference is 6.1, so the travelled part is 6.283 - 6.1 = 0.183 out of
    // a span of 0.283, about 0.65.
    const bool wraps = (startAngle > angle && stopAngle > angle && stopAngle < startAngle)
        || (startAngle < angle && stopAngle < angle && stopAngle > startAngle);
    if (!direct && wraps)
        return (shortTwoPi - g) / s;
    return g / s;
}

double GADArc::angleAtFraction(double f) const
{
    const double g = std::fabs(stopAngle - startAngle);
    const double e = f * (direct ? g : shortTwoPi - g);
    // An arc that crosses the seam runs against the numeric order of its end angles: from 3 to -3
    // it climbs.
    const bool upward = (direct && startAngle < stopAngle) || (!direct && startAngle > stopAngle);
    double angle = upward ? startAngle + e : startAngle - e;
    if (angle > shortPi)
        angle -= shortTwoPi;
    return angle;
}

void GADArc::appendPolyline(QVector<QPointF> &out, double divisor, bool clearFirst) const
{
    if (clearFirst)
        out.clear();
    const double step = 0.005;
    auto append = [&](double theta) {
        const ZrVector p = pointAtAngle(theta);
        out.append(QPointF(p.x / divisor, p.y / divisor));
    };
    double theta = startAngle;
    const bool upward = !(stopAngle < startAngle);
    if (direct) {
        if (upward) {
            for (; theta < stopAngle; theta += step)
                append(theta);
        } else {
            for (; theta > stopAngle; theta -= step)
                append(theta);
        }
    } else if (upward) {
        for (; theta > -pi; theta -= step)
            append(theta);
        // Adding a full turn instead of restarting at pi keeps the spacing even across the seam.
        for (theta += twoPi; theta > stopAngle; theta -= step)
            append(theta);
    } else {
        for (; theta < pi; theta += step)
            append(theta);
        for (theta -= twoPi; theta < stopAngle; theta += step)
            append(theta);
    }
    append(stopAngle);
}

void GADArc::appendDevicePolyline(QVector<QPointF> &out, double divisor, double device) const
{
    out.clear();
    const bool upward = !(stopAngle < startAngle);
    // The signed turn from the start to the stop, the way appendPolyline walks.
    double sweep = stopAngle - startAngle;
    // From 3 to -3 across the seam the raw difference of -6 becomes 0.283, a short climb. The
    // angles sampled from it may pass pi without being wrapped back.
    if (!direct)
        sweep = upward ? sweep - twoPi : sweep + twoPi;
    // |P''(theta)| is at most the longer semi-axis.
    const double bound
        = std::max(std::fabs(semiAxisA), std::fabs(semiAxisB)) * device / std::fabs(divisor);
    // No turn draws the stop point alone, as appendPolyline does.
    const int n = sweep == 0.0 ? 0 : GADFlattening::pieces(bound, sweep);
    auto append = [&](double theta) {
        const ZrVector p = pointAtAngle(theta);
        out.append(QPointF(p.x / divisor, p.y / divisor));
    };
    for (int i = 0; i < n; ++i)
        append(startAngle + sweep * i / n);
    append(stopAngle);
}

ZrVector GADArc::bezierHandle(double theta) const
{
    // The handle points against growing angles: toBezierCurve subtracts it for the control point
    // ahead of a node and adds it for the one behind.
    const double k = 0.5522847498;
    return ZrVector(k * semiAxisA * std::sin(theta), k * semiAxisB * std::cos(theta));
}
