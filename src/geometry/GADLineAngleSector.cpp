/*
 * Finds which angle between two crossing segments holds a point, and computes bisector directions.
 * `angleSectorAt` takes the directions from the crossing to the four ends and to the point, has
 * `classifyAngleSector` judge each of the four ray pairs, and picks the answer from a table of
 * rules.
 */
#include "GADLine.h"

#include "GADMath.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
/// The size reported when the lines do not cross or no rule holds.
constexpr double noSectorSize = 7.0;
} // namespace

// The three angles must share one range of a full turn. With rays at 0.5 and 1.5, ap = 1 lies
// between them in the convex angle of size 1, while ap = 3 lies in the reflex one of size 2 pi -
// 1. Rays at 0.2 and 6.0 are 5.8 apart, so there the convex angle is the one around them, about
// 0.48.
int classifyAngleSector(double a1, double a2, double ap, double &size)
{
    const double lo = std::min(a1, a2);
    const double hi = std::max(a1, a2);
    const double d = hi - lo;
    size = 0.0;
    // A zero ray has the direction 1000.
    if (a1 > 10.0 || a2 > 10.0)
        return InNoAngle;
    if (ap == lo || ap == hi)
        return InNoAngle;
    // Tested before comparing d with pi, since rounding would otherwise make a straight angle
    // convex or reflex.
    const bool straight = std::fabs(d - pi) <= tolerance;
    if (lo < ap && ap < hi) {
        size = d;
        if (straight)
            return StraightBetween;
        if (d < pi)
            return InConvexAngle;
        if (d > pi)
            return InReflexAngle;
        return InNoAngle;
    }
    size = twoPi - d;
    if (straight)
        return StraightAround;
    if (d > pi)
        return InConvexAngle;
    if (d < pi)
        return InReflexAngle;
    return InNoAngle;
}

int GADLine::angleSectorAt(const GADBase &first, const GADBase &second, ZrVector p, double &size)
{
    // Kind 1 is also reported by shapes that are not segments.
    const auto *a = first.kind == LineKind ? dynamic_cast<const GADLine *>(&first) : nullptr;
    const auto *b = second.kind == LineKind ? dynamic_cast<const GADLine *>(&second) : nullptr;
    if (!a || !b)
        return 0;
    const ZrVector crossing = a->segmentIntersection(*b);
    // Set only once both shapes are known to be lines, so other shapes leave the caller's value
    // alone.
    size = noSectorSize;
    if (isMissing(crossing) || p.x == missing)
        return 0;
    const double a1 = (a->p1 - crossing).angle();
    const double a2 = (a->p2 - crossing).angle();
    const double a3 = (b->p1 - crossing).angle();
    const double a4 = (b->p2 - crossing).angle();
    const double ap = (p - crossing).angle();
    double s13 = 0.0;
    double s14 = 0.0;
    double s23 = 0.0;
    double s24 = 0.0;
    const int c13 = classifyAngleSector(a1, a3, ap, s13);
    const int c14 = classifyAngleSector(a1, a4, ap, s14);
    const int c23 = classifyAngleSector(a2, a3, ap, s23);
    const int c24 = classifyAngleSector(a2, a4, ap, s24);

    // The rules in their order of precedence.
    constexpr int Any = -1;
    struct Rule
    {
        int c13, c14, c23, c24; // sides of the four ray pairs, or Any
        int result;
        const double *size;
    };
    // Convex matches win. A reflex row needs the other three pairs to give no angle, as when the
    // segments share an end and the rays towards it have zero length. If two pairs see p in their
    // reflex angles, as on the far side of a T, no row matches. Both sides of a straight angle
    // measure pi, so only the sign separates them; pair (1, 4) has its signs opposite to the other
    // pairs.
    const Rule rules[] = {
        {InConvexAngle, Any, Any, Any, 1, &s13},
        {Any, InConvexAngle, Any, Any, 2, &s14},
        {Any, Any, InConvexAngle, Any, 4, &s23},
        {Any, Any, Any, InConvexAngle, 3, &s24},
        {InReflexAngle, InNoAngle, InNoAngle, InNoAngle, -1, &s13},
        {InNoAngle, InReflexAngle, InNoAngle, InNoAngle, -2, &s14},
        {InNoAngle, InNoAngle, InReflexAngle, InNoAngle, -4, &s23},
        {InNoAngle, InNoAngle, InNoAngle, InReflexAngle, -3, &s24},
        {StraightBetween, Any, Any, Any, 1, &s13},
        {Any, StraightBetween, Any, Any, -2, &s14},
        {Any, Any, StraightBetween, Any, 4, &s23},
        {Any, Any, Any, StraightBetween, 3, &s24},
        {StraightAround, Any, Any, Any, -1, &s13},
        {Any, StraightAround, Any, Any, 2, &s14},
        {Any, Any, StraightAround, Any, -4, &s23},
        {Any, Any, Any, StraightAround, -3, &s24},
    };
    auto matches = [](int wanted, int actual) { return wanted == Any || wanted == actual; };
    for (const Rule &rule : rules) {
        if (matches(rule.c13, c13) && matches(rule.c14, c14) && matches(rule.c23, c23)
            && matches(rule.c24, c24)) {
            size = *rule.size;
            return rule.result;
        }
    }
    size = noSectorSize;
    return 0;
}

ZrVector GADLine::bisectorDirection(const GADLine &other) const
{
    ZrVector u = p2 - p1;
    ZrVector w = other.p2 - other.p1;
    u.setLength(250.0);
    w.setLength(250.0);
    ZrVector s = u + w;
    const double length = norm(s);
    // Opposite directions cancel out and leave nothing to stretch.
    if (length == 0.0)
        return ZrVector(0.0, 0.0);
    // Never more than 500: the two halves are 250 long.
    s.setLength(std::max(length, 500.0));
    return s;
}
