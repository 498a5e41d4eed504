#include "GADLine.h"

#include "GADMath.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

int classifyAngleSector(double a1, double a2, double ap, double &size)
{
    const double lo = std::min(a1, a2);
    const double hi = std::max(a1, a2);
    const double d = hi - lo;
    size = 0.0;
    // A zero ray has the direction 1000.
    if (a1 > 10.0 || a2 > 10.0)
        return 2;
    if (ap == lo || ap == hi)
        return 2;
    const bool straight = std::fabs(d - pi) <= tolerance;
    if (lo < ap && ap < hi) {
        size = d;
        if (straight)
            return 3;
        if (d < pi)
            return 0;
        if (d > pi)
            return 1;
        return 2;
    }
    size = twoPi - d;
    if (straight)
        return 4;
    if (d > pi)
        return 0;
    if (d < pi)
        return 1;
    return 2;
}

int GADLine::angleSectorAt(const GADBase &first, const GADBase &second, ZrVector p, double &size)
{
    // Kind 1 is also reported by shapes that are not segments.
    const auto *a = first.kind == LineKind ? dynamic_cast<const GADLine *>(&first) : nullptr;
    const auto *b = second.kind == LineKind ? dynamic_cast<const GADLine *>(&second) : nullptr;
    if (!a || !b)
        return 0;
    const ZrVector crossing = a->segmentIntersection(*b);
    size = 7.0;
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
    struct Rule
    {
        int c13, c14, c23, c24; // -1: any value
        int result;
        const double *size;
    };
    const Rule rules[] = {
        {0, -1, -1, -1, 1, &s13},
        {-1, 0, -1, -1, 2, &s14},
        {-1, -1, 0, -1, 4, &s23},
        {-1, -1, -1, 0, 3, &s24},
        {1, 2, 2, 2, -1, &s13},
        {2, 1, 2, 2, -2, &s14},
        {2, 2, 1, 2, -4, &s23},
        {2, 2, 2, 1, -3, &s24},
        {3, -1, -1, -1, 1, &s13},
        {-1, 3, -1, -1, -2, &s14},
        {-1, -1, 3, -1, 4, &s23},
        {-1, -1, -1, 3, 3, &s24},
        {4, -1, -1, -1, -1, &s13},
        {-1, 4, -1, -1, 2, &s14},
        {-1, -1, 4, -1, -4, &s23},
        {-1, -1, -1, 4, -3, &s24},
    };
    auto matches = [](int wanted, int actual) { return wanted < 0 || wanted == actual; };
    for (const Rule &rule : rules) {
        if (matches(rule.c13, c13) && matches(rule.c14, c14) && matches(rule.c23, c23)
            && matches(rule.c24, c24)) {
            size = *rule.size;
            return rule.result;
        }
    }
    size = 7.0;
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
    if (length == 0.0)
        return ZrVector(0.0, 0.0);
    // Never more than 500: the two halves are 250 long.
    s.setLength(std::max(length, 500.0));
    return s;
}
