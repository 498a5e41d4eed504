/*
 * Finds the centre as the solution of two linear equations, one per perpendicular bisector, and
 * takes the radius as its distance from p1. Up to three third points are tried in turn.
 */
#include "ZrCircleThroughPoints.h"

#include "GADMath.h"

#include <cmath>

namespace {
// Stand-in third points for collinear input: a large circle through p0
// and p1 rather than none.
const ZrVector firstOffset(200.0, 220.0);
const ZrVector secondOffset(220.0, -200.0);

bool solveBisectors(ZrVector p0, ZrVector p1, ZrVector p2, ZrVector *centre)
{
    const double a = 2 * p0.x - 2 * p1.x;
    const double u = 2 * p0.y - 2 * p1.y;
    const double w = p0.x * p0.x + p0.y * p0.y - p1.x * p1.x - p1.y * p1.y;
    const double m = 2 * p0.x - 2 * p2.x;
    const double v = 2 * p0.y - 2 * p2.y;
    const double w2 = p0.x * p0.x + p0.y * p0.y - p2.x * p2.x - p2.y * p2.y;
    // For (0, 0), (2, 0) and (0, 2), det is 16 and both numerators are 16, so the centre is (1,
    // 1).
    const double det = a * v - m * u;
    if (det == 0.0)
        return false;
    const ZrVector solved((w * v - u * w2) / det, (a * w2 - m * w) / det);
    // A tiny det can overflow the division; *centre is written only after this test.
    if (!std::isfinite(solved.x) || !std::isfinite(solved.y))
        return false;
    *centre = solved;
    return true;
}
} // namespace

ZrCircleFit circleThroughPoints(ZrVector p0, ZrVector p1, ZrVector p2)
{
    ZrCircleFit fit;
    fit.centre = p0;
    if (p0.x == p1.x && p0.y == p1.y)
        return fit;
    if (!solveBisectors(p0, p1, p2, &fit.centre)
        && !solveBisectors(p0, p1, p2 + firstOffset, &fit.centre)
        && !solveBisectors(p0, p1, p2 + secondOffset, &fit.centre))
        return fit;
    fit.radius = GADMath::norm(p1 - fit.centre);
    return fit;
}
