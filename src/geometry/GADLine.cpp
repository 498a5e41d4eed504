/*
 * Implements the segment geometry: distances and hit tests, projection, intersections, and the
 * construction lines derived from a line. Most tests work on the infinite line first and then
 * limit the result to the segment by its distance from both ends. Intersections build on `slope`
 * and `intercept`, whose special values for vertical lines have to be handled before any
 * arithmetic. Construction results live in static lines, so these operations are not reentrant.
 */
#include "GADLine.h"

#include "GADMath.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
// The vertical construction line through p.
void setVerticalThrough(GADLine &line, ZrVector p)
{
    line.set(ZrVector(p.x, p.y - constructionReach), ZrVector(p.x, p.y + constructionReach));
}

// The construction line of slope m through p, reaching 60000 in x.
void setSlopeThrough(GADLine &line, ZrVector p, double m)
{
    line.set(ZrVector(p.x - constructionReach, p.y - constructionReach * m),
        ZrVector(p.x + constructionReach, p.y + constructionReach * m));
}

// Both directions are brought to length 100, so their sum halves the angle and their difference is
// perpendicular to it. Directions (1, 0) and (0, 1) give w = (50, 50), slope 1, for the first and
// (50, -50), slope -1, for the second. Reversing the ends of one line swaps the two bisectors.
const GADLine &bisector(
    const GADLine &self, const GADLine &other, bool extended, bool first, GADLine &result)
{
    const ZrVector crossing
        = extended ? self.lineIntersection(other) : self.segmentIntersection(other);
    if (crossing.x == missing && crossing.y == missing) {
        result.set(ZrVector(0.0, 0.0), ZrVector(0.0, 0.0));
        return result;
    }
    ZrVector u = self.p2 - self.p1;
    ZrVector v = other.p2 - other.p1;
    u.setLength(100.0);
    v.setLength(100.0);
    const ZrVector w = first ? scaled(u + v, 0.5) : scaled(u - v, 0.5);
    const ZrVector towards = crossing + w;
    const double s = GADLine(crossing, towards).slope();
    if (std::fabs(towards.x - crossing.x) <= tolerance || s == verticalSlope)
        setVerticalThrough(result, crossing);
    else
        setSlopeThrough(result, crossing, s);
    return result;
}
} // namespace

GADLine::GADLine() : GADBase(LineKind)
{ }

GADLine::GADLine(ZrVector a, ZrVector b) : GADBase(LineKind), p1(a), p2(b)
{ }

// The cached length is not taken over; it stays 0 until `update` runs on the copy.
GADLine::GADLine(const GADLine &other) : GADBase(other.kind), p1(other.p1), p2(other.p2)
{ }

double GADLine::distance(ZrVector q) const
{
    const ZrVector d = p2 - p1;
    const double length = norm(d);
    if (!(length > 0.0))
        return missing;
    // The cross product of the direction and the offset from p1, divided by the length, is the
    // height over the line. For (0, 0) to (4, 0) and q = (1, 3) it is 12 / 4 = 3.
    return std::fabs(d.x * (p1.y - q.y) + (q.x - p1.x) * d.y) / length;
}

double GADLine::boundedDistance(ZrVector q) const
{
    const double e = distance(q);
    const double length = norm(p2 - p1);
    // The allowance past an end grows with the distance itself. On (0, 0) to (10, 0), q = (12, 3)
    // is 12.4 from p1, within 13, and yields 3; q = (14, 3) is 14.3 away and yields missing.
    if (distanceBetween(q, p1) <= length + e && distanceBetween(q, p2) <= length + e)
        return e;
    return missing;
}

bool GADLine::isNear(ZrVector q, double tol) const
{
    const double length = norm(p2 - p1);
    return isNearExtended(q, tol) && distanceBetween(q, p1) <= length + tol
        && distanceBetween(q, p2) <= length + tol;
}

bool GADLine::isNearExtended(ZrVector q, double tol) const
{
    return distance(q) <= tol;
}

ZrVector GADLine::project(ZrVector q, ZrAttachmentTarget *target, bool) const
{
    const ZrVector d = p2 - p1;
    const double lengthSquared = d.x * d.x + d.y * d.y;
    if (lengthSquared == 0.0) {
        // A zero-length line: its only point, at parameter 0.
        if (target) {
            target->parameter = 0.0;
            target->part = 0;
        }
        return p1;
    }
    // The foot is not clamped, unlike the parameter: on (0, 0) to (10, 0), q = (12, 5) returns
    // (12, 0) with parameter 1, for which `pointAt` gives (10, 0).
    ZrVector foot;
    foot.x = (q.x * d.x * d.x + (q.y - p1.y) * d.x * d.y + p1.x * d.y * d.y) / lengthSquared;
    // A vertical line has no slope to divide by; its foot keeps the height of q.
    foot.y = d.x == 0.0 ? q.y : p1.y + (d.y / d.x) * foot.x - d.y * p1.x / d.x;
    if (target) {
        target->parameter = std::clamp(dot(q - p1, d) / lengthSquared, 0.0, 1.0);
        target->part = 0;
    }
    return foot;
}

std::unique_ptr<GADBase> GADLine::clone() const
{
    auto copy = std::make_unique<GADLine>();
    copy->copyFrom(this);
    return copy;
}

bool GADLine::isNull() const
{
    return p1.x == 0.0 && p1.y == 0.0 && p2.x == 0.0 && p2.y == 0.0;
}

bool GADLine::isOn(ZrVector q) const
{
    return isNear(q, 0.1);
}

bool GADLine::isOnExtended(ZrVector q) const
{
    return isNearExtended(q, 0.01);
}

ZrVector GADLine::pointAt(ZrAttachmentTarget target) const
{
    return p1 + scaled(p2 - p1, target.parameter);
}

void GADLine::update()
{
    // Has to run again after the ends change if `cachedLength` is to be current; `length` computes
    // afresh.
    cachedLength = norm(p2 - p1);
}

void GADLine::set(ZrVector a, ZrVector b)
{
    p1 = a;
    p2 = b;
    kind = LineKind;
}

bool GADLine::isCollinearWith(GADLine other) const
{
    // Slopes ignore the order of the ends, so lines running in opposite directions can still be
    // collinear.
    return std::fabs(slope() - other.slope()) <= tolerance && isOnExtended(other.p1);
}

void GADLine::copyFrom(const GADLine *other)
{
    p1 = other->p1;
    p2 = other->p2;
    kind = other->kind;
}

double GADLine::length() const
{
    return norm(p2 - p1);
}

double GADLine::slope() const
{
    if (std::fabs(p2.x - p1.x) <= tolerance)
        return verticalSlope;
    return (p2.y - p1.y) / (p2.x - p1.x);
}

double GADLine::intercept() const
{
    const double m = slope();
    if (std::fabs(p2.x - p1.x) <= tolerance || m == verticalSlope)
        return missing;
    return p1.y - m * p1.x;
}

ZrVector GADLine::lineIntersection(const GADLine &other) const
{
    const double mA = slope();
    const double mB = other.slope();
    const double cA = intercept();
    const double cB = other.intercept();
    // Without this test, identical segments would reach the shared-end case below and report p1 as
    // their crossing.
    if (p1 == other.p1 && p2 == other.p2)
        return missingPoint();
    if (std::fabs(mA - mB) <= tolerance) {
        // Parallel segments meet only at a shared end point.
        if (p1 == other.p1 || p1 == other.p2)
            return p1;
        if (p2 == other.p1 || p2 == other.p2)
            return p2;
        return missingPoint();
    }
    double x;
    double y;
    // A vertical line has no usable intercept, so its x is put into the other line's equation. Two
    // vertical lines never get here, as their equal slopes end in the parallel case.
    if (mA == verticalSlope) {
        x = p1.x;
        y = cB + mB * x;
    } else if (mB == verticalSlope) {
        x = other.p1.x;
        y = cA + mA * x;
    } else {
        // Lines y = x and y = -x + 4 give x = -(0 - 4) / (1 + 1) = 2 and y = 2.
        x = -(cA - cB) / (mA - mB);
        y = cA + mA * x;
    }
    return ZrVector(x, y);
}

ZrVector GADLine::segmentIntersection(const GADLine &other) const
{
    const double limit = 300000.0;
    for (double c : {p1.x, p1.y, p2.x, p2.y}) {
        // Written as a negated range so that NaN coordinates are refused too.
        if (!(c > -limit && c < limit))
            return missingPoint();
    }
    const ZrVector crossing = lineIntersection(other);
    // The infinite lines may cross beyond an end, so the point must lie on both segments.
    if (isOn(crossing) && other.isOn(crossing))
        return crossing;
    return missingPoint();
}

const GADLine &GADLine::perpendicularThrough(ZrVector p) const
{
    static GADLine result;
    const double m = slope();
    // A horizontal line is taken out first, since -1 / m would divide by zero. Slope 2 gives -0.5.
    if (m == 0.0) {
        setVerticalThrough(result, p);
        return result;
    }
    const double mp = -1.0 / m;
    if (mp == verticalSlope)
        setVerticalThrough(result, p);
    else
        setSlopeThrough(result, p, mp);
    return result;
}

const GADLine &GADLine::parallelThrough(ZrVector p) const
{
    static GADLine result;
    const ZrVector d = p2 - p1;
    if (std::fabs(d.x) <= tolerance) {
        setVerticalThrough(result, p);
        return result;
    }
    const double m = d.y / d.x;
    // Steep lines take their full reach in y instead of x, which keeps the end points from running
    // far out: slope 2 with a reach of 60000 ends 30000 away in x and 60000 in y.
    if (m == verticalSlope)
        setVerticalThrough(result, p);
    else if (std::fabs(m) <= 1.0)
        setSlopeThrough(result, p, m);
    else
        result.set(ZrVector(p.x - constructionReach / m, p.y - constructionReach),
            ZrVector(p.x + constructionReach / m, p.y + constructionReach));
    return result;
}

const GADLine &GADLine::firstBisector(GADLine other, bool extended) const
{
    // Kept apart from the result of `secondBisector`, so both bisectors of a pair can be held at
    // once.
    static GADLine result;
    return bisector(*this, other, extended, true, result);
}

const GADLine &GADLine::secondBisector(GADLine other, bool extended) const
{
    static GADLine result;
    return bisector(*this, other, extended, false, result);
}
