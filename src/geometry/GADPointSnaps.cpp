/*
 * Offers a point shape as a snap candidate, either for itself or as an intersection when it lies
 * on another shape.
 */
#include "GADAttractedPoint.h"
#include "GADPoint.h"
#include "GADSnapRows.h"

using namespace GADSnapRows;

void GADPoint::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!out || !offered(Point, shapeCount))
        return;
    GADAttractedPoint candidate(point);
    takeRow(candidate, Point);
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    out->push_back(candidate);
}

void GADPoint::addIntersections(GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    // The order matters: other is tested for null before `isOn` is called on it.
    if (!other || !out || !offered(Intersection, shapeCount) || !other->isOn(point))
        return;
    GADAttractedPoint candidate(point);
    setWeightAndLabel(candidate, Intersection);
    out->push_back(candidate);
}
