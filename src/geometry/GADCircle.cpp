/*
 * Answers geometric questions about a circle held as a centre and a radius. The on and within
 * tests rest on the distance to the outline, while project and pointAt convert between outline
 * points and an attachment parameter. Tangent points and circle crossings share one scheme: a
 * vector from the centre is turned by a cosine and sine, given the radius as its length and added
 * back to the centre, the sign of the sine picking one of two mirrored results. Line crossings
 * instead solve a quadratic along the line.
 */
#include "GADCircle.h"

#include "GADLine.h"
#include "GADMath.h"

#include <cmath>

using namespace GADMath;

GADCircle::GADCircle() : GADBase(CircleKind)
{ }

GADCircle::GADCircle(ZrVector c, double r) : GADBase(CircleKind), centre(c), radius(r)
{ }

// Measured to the outline, not the disc: with radius 5, points 3 and 7 from the centre both give
// 2, and the centre itself gives 5.
double GADCircle::distance(ZrVector p) const
{
    return std::fabs(distanceBetween(p, centre) - radius);
}

// A closed outline has no ends to extend beyond, so the extended test equals the plain one.
bool GADCircle::isNearExtended(ZrVector p, double tol) const
{
    return isNear(p, tol);
}

ZrVector GADCircle::project(ZrVector p, ZrAttachmentTarget *target, bool) const
{
    ZrVector v = p - centre;
    v.normalize();
    v = scaled(v, radius);
    if (snapDirection)
        v.snapDirection(5);
    // Taken after any snapping, so the parameter describes the returned point rather than the
    // direction of p.
    if (target) {
        target->part = 0;
        target->parameter = (v.angle() + shortPi) / shortTwoPi;
    }
    return centre + v;
}

std::unique_ptr<GADBase> GADCircle::clone() const
{
    auto copy = std::make_unique<GADCircle>();
    copy->copyFrom(*this);
    return copy;
}

bool GADCircle::isNull() const
{
    return centre.x == 0.0 && centre.y == 0.0 && radius == 0.0;
}

bool GADCircle::isOn(ZrVector p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

bool GADCircle::isOnExtended(ZrVector p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

ZrVector GADCircle::pointAt(ZrAttachmentTarget target) const
{
    ZrVector v(radius, 0.0);
    // Parameter 0.5 gives angle 0, the rightmost point, and 0.25 gives a quarter turn.
    v.setAngle(-(target.parameter * shortTwoPi - shortPi));
    return centre + v;
}

void GADCircle::update()
{ }

bool GADCircle::isWithin(ZrVector p, double tol) const
{
    return std::fabs(distance(p)) <= tol;
}

void GADCircle::copyFrom(const GADCircle &other)
{
    centre = other.centre;
    radius = other.radius;
}

namespace {
ZrVector tangentPoint(const GADCircle &circle, ZrVector p, bool first)
{
    ZrVector v = p - circle.centre;
    const double d = norm(v);
    // Past this check d exceeds the radius, which keeps c below 1 and the square root below real.
    if (std::fabs(d - circle.radius) <= tolerance || d < circle.radius)
        return p;
    // Centre, touching point and p form a triangle with its right angle at the touching point, so
    // radius 3 and d 5 give cosine 0.6 and sine 0.8.
    const double c = circle.radius / d;
    const double s = std::sqrt(1.0 - c * c);
    v.rotate(c, first ? s : -s);
    v.setLength(circle.radius);
    return circle.centre + v;
}
} // namespace

const ZrVector &GADCircle::tangentPoint1(ZrVector p) const
{
    static ZrVector result;
    result = tangentPoint(*this, p, true);
    return result;
}

const ZrVector &GADCircle::tangentPoint2(ZrVector p) const
{
    static ZrVector result;
    result = tangentPoint(*this, p, false);
    return result;
}

ZrVector GADCircle::circleIntersection(
    const GADCircle &other, bool extended, bool nudge, bool first, bool exchanged) const
{
    ZrVector v = other.centre - centre;
    const double d = norm(v);
    const double r = radius;
    // Law of cosines for the angle at this centre between the centre line and the crossing. Two
    // radii of 5 with centres 6 apart give 36 / 60 = 0.6, a point 3 along the line and 4 aside.
    double m = (d * d + r * r - other.radius * other.radius) / (2.0 * r * d);
    // A cosine of 1 means the circles touch and both results coincide; enlarging the other radius
    // by a thousandth lowers m, so the sine is no longer zero.
    if (nudge && std::fabs(m - 1.0) <= tolerance) {
        const double r2 = 1.001 * other.radius;
        m = (d * d + r * r - r2 * r2) / (2.0 * r * d);
    }
    // Turning from the other centre yields the point on the other side of
    // the centre line. Exchanged once only: with negative radii both sides
    // could ask for the exchange and recurse without end.
    if (m < -tolerance && !exchanged)
        return other.circleIntersection(*this, extended, nudge, first, true);
    const double s = std::sqrt(1.0 - m * m);
    v.rotate(m, first ? s : -s);
    v.setLength(r);
    return centre + v;
}

ZrVector GADCircle::circleIntersection1(const GADCircle &other, bool extended, bool nudge) const
{
    return circleIntersection(other, extended, nudge, true, false);
}

ZrVector GADCircle::circleIntersection2(const GADCircle &other, bool extended, bool nudge) const
{
    return circleIntersection(other, extended, nudge, false, false);
}

// Solves for tau, the distance from p2 towards p1 at which the line meets the circle. With p2 (0,
// 0), p1 (10, 0), centre (5, 4) and radius 5, b is -10 and e is 36, so tau is 8 for first and 2
// otherwise.
ZrVector GADCircle::lineIntersection(
    const GADLine &line, bool extended, bool spread, bool first) const
{
    const ZrVector w = centre - line.p2;
    const double dC = norm(w);
    ZrVector g = line.p1 - line.p2;
    const double length = norm(g);
    // A centre lying on p2 would divide zero by zero; cosine 0 makes b zero, and tau becomes plus
    // or minus the radius.
    const double cosPhi = length * dC == 0.0 ? 0.0 : dot(g, w) / (length * dC);
    const double b = -2.0 * dC * cosPhi;
    double e = b * b - 4.0 * (dC * dC - radius * radius);
    if (std::fabs(e) <= 0.0001) {
        if (!spread) {
            g.setLength(-b / 2.0);
            return line.p2 + g;
        }
        // Puts the two candidates about 158 units either side of the touching point, since half
        // the root of e is added or subtracted.
        e = 100000.0;
    }
    if (e < -0.0001) {
        if (!extended)
            return missingPoint();
        // The line misses the circle, so both roots collapse to the foot of the perpendicular from
        // the centre, which lies off the outline.
        e = 0.0;
    }
    const double tau = first ? (std::sqrt(e) - b) / 2.0 : (-b - std::sqrt(e)) / 2.0;
    const ZrVector along = length == 0.0 ? ZrVector(0.0, 0.0) : scaled(g, 1.0 / length);
    const ZrVector crossing = line.p2 + scaled(along, tau);
    if (line.isOn(crossing))
        return crossing;
    if (extended && line.isOnExtended(crossing))
        return crossing;
    return missingPoint();
}

ZrVector GADCircle::lineIntersection1(const GADLine &line, bool extended, bool spread) const
{
    return lineIntersection(line, extended, spread, true);
}

ZrVector GADCircle::lineIntersection2(const GADLine &line, bool extended, bool spread) const
{
    return lineIntersection(line, extended, spread, false);
}

ZrVector GADCircle::nearestLineIntersection(const GADLine &line, ZrVector p) const
{
    const ZrVector first = lineIntersection1(line, false, false);
    const ZrVector second = lineIntersection2(line, false, false);
    return distanceBetween(second, p) > distanceBetween(first, p) ? first : second;
}

ZrVector GADCircle::commonTangentPoint(const GADCircle &other, bool inner, bool first) const
{
    ZrVector v = other.centre - centre;
    const double d = norm(v);
    v.setLength(radius);
    // The radius to a touching point is perpendicular to the tangent, which fixes its angle to the
    // centre line. Radii 5 and 2 with centres 10 apart give cosine 0.3 for outer tangents and 0.7
    // for inner ones. A ratio beyond 1 means no such tangent exists, and s is then not a number.
    const double c = (inner ? radius + other.radius : radius - other.radius) / d;
    const double s = std::sqrt(1.0 - c * c);
    v.rotate(c, first ? s : -s);
    return centre + v;
}

ZrVector GADCircle::outerTangentPoint1(const GADCircle &other) const
{
    return commonTangentPoint(other, false, true);
}

ZrVector GADCircle::outerTangentPoint2(const GADCircle &other) const
{
    return commonTangentPoint(other, false, false);
}

ZrVector GADCircle::innerTangentPoint1(const GADCircle &other) const
{
    return commonTangentPoint(other, true, true);
}

ZrVector GADCircle::innerTangentPoint2(const GADCircle &other) const
{
    return commonTangentPoint(other, true, false);
}

const GADLine &GADCircle::lineThroughCentre(ZrVector p) const
{
    static GADLine result;
    result.set(centre, p);
    return result;
}

const GADLine &GADCircle::tangentLineAt(ZrVector p) const
{
    static GADLine result;
    if (isWithin(p, tolerance)) {
        const GADLine radiusLine(centre, p);
        result.copyFrom(&radiusLine.perpendicularThrough(p));
    } else {
        result.set(ZrVector(0.0, 0.0), ZrVector(0.0, 0.0));
    }
    return result;
}
