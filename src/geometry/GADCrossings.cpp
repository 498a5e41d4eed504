#include "GADCrossings.h"

#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADLine.h"
#include "GADMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// Page units within which two crossings found are one.
constexpr double samePointDistance = 1e-3;
// Of a circle's radius (plus one unit), how far a point found for a line
// may lie from the circle and still be a crossing (a tangency).
constexpr double offCircleRoom = 1e-6;
constexpr double fullTurn = 6.28318530717958647692;

// The centre of a circle, or of an arc or ellipse whose two semi-axes
// agree; null otherwise.
const ZrVector *roundCentre(const GADBase *shape)
{
    if (const auto *circle = dynamic_cast<const GADCircle *>(shape))
        return &circle->centre;
    const auto *ellipse = dynamic_cast<const GADEllipse *>(shape);
    if (!ellipse || !(ellipse->semiAxisA > 0)
        || std::fabs(ellipse->semiAxisA - ellipse->semiAxisB) > 1e-9 * ellipse->semiAxisA)
        return nullptr;
    return &ellipse->centre;
}

// An ellipse (an arc as its whole ellipse) with both semi-axes and its axis
// set, or null.
const GADEllipse *properEllipse(const GADBase *shape)
{
    const auto *ellipse = dynamic_cast<const GADEllipse *>(shape);
    if (!ellipse || !(ellipse->semiAxisA > 0) || !(ellipse->semiAxisB > 0)
        || GADMath::norm(ellipse->axisDirection) == 0.0)
        return nullptr;
    return ellipse;
}

// The outward normal (not of unit length) of a circle or ellipse at p: the
// gradient of its equation.
std::optional<ZrVector> outwardNormal(const GADBase *shape, ZrVector p)
{
    if (const auto *circle = dynamic_cast<const GADCircle *>(shape))
        return p - circle->centre;
    const GADEllipse *ellipse = properEllipse(shape);
    if (!ellipse)
        return std::nullopt;
    const ZrVector a = GADMath::unit(ellipse->axisDirection);
    const ZrVector b(a.y, -a.x);
    const ZrVector d = p - ellipse->centre;
    const double aa = ellipse->semiAxisA * ellipse->semiAxisA;
    const double bb = ellipse->semiAxisB * ellipse->semiAxisB;
    return GADMath::scaled(a, GADMath::dot(d, a) / aa)
        + GADMath::scaled(b, GADMath::dot(d, b) / bb);
}

// The angle of p about the ellipse's centre, anticlockwise on screen from
// its A axis, in [0, 2pi).
double angleFromAxis(const GADEllipse &ellipse, ZrVector p)
{
    const ZrVector a = GADMath::unit(ellipse.axisDirection);
    const ZrVector d = p - ellipse.centre;
    const double angle = std::atan2(a.y * d.x - a.x * d.y, GADMath::dot(a, d));
    return angle < 0 ? angle + fullTurn : angle;
}

// Sorts the points by key, keeping the kernel's order on equal keys.
template<typename Key> void sortBy(std::vector<ZrVector> &points, Key key)
{
    std::stable_sort(
        points.begin(), points.end(), [&](ZrVector a, ZrVector b) { return key(a) < key(b); });
}

// Two circles or ellipses: first the crossings where the cross product
// n1.x n2.y - n1.y n2.x of the outward normals is negative (for two circles
// those left of the line from the first centre to the second), then the
// others; its sign changes only where the shapes touch. Crossings on the
// same side (ellipses meet up to four times) follow each other
// anticlockwise from the A axis of the first shape that is no circle.
// False where a crossing has no normal.
bool orderConics(const GADBase *first, const GADBase *second, std::vector<ZrVector> &points)
{
    const GADEllipse *reference = properEllipse(first);
    if (!reference || roundCentre(first))
        reference = properEllipse(second);
    struct Keyed
    {
        ZrVector point;
        bool later;
        double angle;
    };
    std::vector<Keyed> keyed;
    for (ZrVector p : points) {
        const std::optional<ZrVector> n1 = outwardNormal(first, p);
        const std::optional<ZrVector> n2 = outwardNormal(second, p);
        if (!n1 || !n2)
            return false;
        const double side = n1->x * n2->y - n1->y * n2->x;
        keyed.push_back({p, side > 0, reference ? angleFromAxis(*reference, p) : 0.0});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        return a.later != b.later ? b.later : a.angle < b.angle;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        points[i] = keyed[i].point;
    return true;
}
} // namespace

GADCrossings::Crossings GADCrossings::of(GADBase *first, GADBase *second, int shapeCount)
{
    Crossings out;
    if (!first || !second)
        return out;
    std::vector<GADAttractedPoint> found;
    first->addExtendedIntersections(second, &found, shapeCount);
    // A circle's search knows no ellipses and a curve has none of its own:
    // the other shape's finds the same crossings.
    if (found.empty()
        && (dynamic_cast<const GADCircle *>(first) || dynamic_cast<const GADBezierCurve *>(first)))
        second->addExtendedIntersections(first, &found, shapeCount);
    for (const GADAttractedPoint &crossing : found) {
        // Shapes that do not meet may still hand back the missing point;
        // the numeric searches may find one crossing twice.
        const ZrVector p = crossing.position;
        const bool known = std::any_of(out.points.begin(), out.points.end(),
            [p](ZrVector q) { return GADMath::norm(p - q) <= samePointDistance; });
        if (!GADMath::isMissing(p) && !known)
            out.points.push_back(p);
    }
    const auto *line = dynamic_cast<const GADLine *>(first);
    if (!line)
        line = dynamic_cast<const GADLine *>(second);
    // A circle's extended search gives a line that misses it the foot of
    // its centre, which is no crossing.
    const auto *circle = dynamic_cast<const GADCircle *>(line == first ? second : first);
    if (line && circle) {
        const double room = offCircleRoom * (1 + circle->radius);
        out.points.erase(
            std::remove_if(out.points.begin(), out.points.end(),
                [&](ZrVector p) {
                    return !(std::fabs(GADMath::norm(p - circle->centre) - circle->radius) <= room);
                }),
            out.points.end());
    }
    if (line) {
        const ZrVector along = line->p2 - line->p1;
        sortBy(out.points, [&](ZrVector p) { return GADMath::dot(p - line->p1, along); });
        out.ordered = true;
        return out;
    }
    const ZrVector *c1 = roundCentre(first);
    const ZrVector *c2 = roundCentre(second);
    if (c1 && c2) {
        // Two circles with one centre meet nowhere or everywhere.
        out.ordered = !(c1->x == c2->x && c1->y == c2->y) && orderConics(first, second, out.points);
        return out;
    }
    out.ordered = orderConics(first, second, out.points);
    return out;
}

int GADCrossings::nearest(const std::vector<ZrVector> &points, ZrVector p)
{
    int best = -1;
    double bestDistance = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const double distance = GADMath::norm(points[i] - p);
        if (best < 0 || distance < bestDistance) {
            best = int(i);
            bestDistance = distance;
        }
    }
    return best;
}
