#include "GADCrossings.h"

#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADCircle.h"
#include "GADLine.h"
#include "GADMath.h"

#include <algorithm>
#include <cmath>

namespace {
// Page units within which two crossings found are one.
constexpr double samePointDistance = 1e-3;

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

// Sorts the points by key, keeping the kernel's order on equal keys.
template<typename Key> void sortBy(std::vector<ZrVector> &points, Key key)
{
    std::stable_sort(
        points.begin(), points.end(), [&](ZrVector a, ZrVector b) { return key(a) < key(b); });
}
} // namespace

GADCrossings::Crossings GADCrossings::of(GADBase *first, GADBase *second, int shapeCount)
{
    Crossings out;
    if (!first || !second)
        return out;
    std::vector<GADAttractedPoint> found;
    first->addExtendedIntersections(second, &found, shapeCount);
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
    if (line) {
        const ZrVector along = line->p2 - line->p1;
        sortBy(out.points, [&](ZrVector p) { return GADMath::dot(p - line->p1, along); });
        out.ordered = true;
        return out;
    }
    const ZrVector *c1 = roundCentre(first);
    const ZrVector *c2 = roundCentre(second);
    if (c1 && c2 && !(c1->x == c2->x && c1->y == c2->y)) {
        const ZrVector between = *c2 - *c1;
        sortBy(out.points, [&](ZrVector p) {
            const ZrVector d = p - *c1;
            return between.x * d.y - between.y * d.x;
        });
        out.ordered = true;
    }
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
