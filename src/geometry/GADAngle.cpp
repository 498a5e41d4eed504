/*
 * Treats an angle mark as bare points: distance and hit tests measure to the nearest one, and the
 * extended tests ignore any extension. Copying and snapping work on the same points.
 */
#include "GADAngle.h"

#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "GADSnapRows.h"

#include <algorithm>
#include <cmath>

GADAngle::GADAngle() : GADBase(AngleKind)
{ }

double GADAngle::distance(ZrVector p) const
{
    // Nothing between the points counts, so a position midway between two of them is not on the
    // mark.
    double best = distanceBetween(p, points[0]);
    for (size_t i = 1; i < points.size(); ++i)
        best = std::min(best, distanceBetween(p, points[i]));
    return best;
}

bool GADAngle::isNearExtended(ZrVector p, double tol) const
{
    return distance(p) <= tol;
}

ZrVector GADAngle::project(ZrVector, ZrAttachmentTarget *, bool) const
{
    // The answer is the third point wherever the given position lies.
    return points[2];
}

std::unique_ptr<GADBase> GADAngle::clone() const
{
    auto copy = std::make_unique<GADAngle>();
    copy->copyFrom(this);
    return copy;
}

bool GADAngle::isNull() const
{
    // A single real coordinate in any point is enough to make the mark non-null.
    return std::all_of(points.begin(), points.end(),
        [](ZrVector p) { return p.x == GADMath::missing && p.y == GADMath::missing; });
}

bool GADAngle::isOn(ZrVector p) const
{
    return std::fabs(distance(p)) <= GADMath::tolerance;
}

bool GADAngle::isOnExtended(ZrVector p) const
{
    return isOn(p);
}

void GADAngle::copyFrom(const GADAngle *other)
{
    points = other->points;
}

void GADAngle::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!out || !GADSnapRows::offered(GADSnapRows::AngleMark, shapeCount))
        return;
    GADAttractedPoint candidate;
    // The row's settings are taken once, before the loop, and shared by the three candidates; only
    // the position differs. They are appended, so entries already in out remain.
    GADSnapRows::takeRow(candidate, GADSnapRows::AngleMark);
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    for (int i = 0; i < 3; ++i) {
        candidate.position = points[size_t(i)];
        out->push_back(candidate);
    }
}
