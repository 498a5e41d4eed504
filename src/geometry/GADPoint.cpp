/*
 * Implements a shape that is a single position: the distance and nearness tests measure from it,
 * and projecting any point gives it back.
 */
#include "GADPoint.h"

#include "GADMath.h"

#include <cmath>

GADPoint::GADPoint() : GADBase(PointKind)
{ }

GADPoint::GADPoint(ZrVector p) : GADBase(PointKind), point(p)
{ }

double GADPoint::distance(ZrVector p) const
{
    return distanceBetween(p, point);
}

bool GADPoint::isNearExtended(ZrVector p, double tol) const
{
    return distance(p) <= tol;
}

ZrVector GADPoint::project(ZrVector, ZrAttachmentTarget *, bool) const
{
    return point;
}

std::unique_ptr<GADBase> GADPoint::clone() const
{
    auto copy = std::make_unique<GADPoint>();
    copy->copyFrom(this);
    return copy;
}

bool GADPoint::isNull() const
{
    // Exact, unlike `isOn` with its tolerance: a point at (1e-12, 0) is not null.
    return point.x == 0.0 && point.y == 0.0;
}

bool GADPoint::isOn(ZrVector p) const
{
    return std::fabs(distance(p)) <= GADMath::tolerance;
}

bool GADPoint::isOnExtended(ZrVector p) const
{
    return isOn(p);
}

void GADPoint::copyFrom(const GADPoint *other)
{
    // Takes over the position alone.
    point = other->point;
}
