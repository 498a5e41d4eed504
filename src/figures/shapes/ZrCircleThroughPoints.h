#pragma once

#include "ZrVector.h"

/// Centre and radius of a circle defined by points.
struct ZrCircleFit
{
    ZrVector centre;
    double radius = 0.0;
};

/// The circle through p0, p1 and p2 from the perpendicular bisectors of
/// p0p1 and p0p2 (Cramer's rule). Collinear points give the circle through
/// p0, p1 and p2 + (200, 220), or p2 + (220, -200) when that is collinear
/// too; p0 = p1 gives centre p0 and radius 0. The result is always finite
/// for finite points.
ZrCircleFit circleThroughPoints(ZrVector p0, ZrVector p1, ZrVector p2);
