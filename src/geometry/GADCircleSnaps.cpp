/*
 * Finds what a drawing can snap to on a circle: its centre, its crossings with another shape, and
 * the tangents and centre line belonging to a given point. Results are added to the caller's list,
 * which is not cleared, and only where offered accepts the snap kind for shapeCount. The two
 * intersection searches treat lines on their own and hand circles, curves and arcs to one shared
 * helper; only the plain search deals with ellipses. Crossings and tangent points go out as point
 * candidates, while addConstructionsFromPoint appends whole lines as records.
 */
#include "GADCircle.h"

#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADBezierCurve.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrGlobals.h"
#include "ZrIntersectionList.h"

#include <cmath>

using namespace GADMath;
using namespace GADSnapRows;

namespace {
constexpr int maxCurvePoints = 20;

// Where a curve meets the circle, through the closed four-node curve that
// stands in for it.
void addCurveCrossings(const GADCircle &circle, const GADBezierCurve &curve,
    const GADAttractedPoint &working, std::vector<GADAttractedPoint> *out)
{
    GADBezierCurve round;
    round.appendNode(circle.centre + ZrVector(circle.radius, 0.0));
    round.appendNode(circle.centre + ZrVector(0.0, circle.radius));
    round.appendNode(circle.centre - ZrVector(circle.radius, 0.0));
    round.appendNode(circle.centre - ZrVector(0.0, circle.radius));
    round.smoothControlPoints(true, 0.5522847498);
    ZrVector points[maxCurvePoints];
    const int count = curve.intersectCurve(round, points, maxCurvePoints);
    for (int i = 0; i < count; ++i) {
        GADAttractedPoint candidate = working;
        candidate.position = points[i];
        out->push_back(candidate);
    }
}

// Circles, curves and (as whole ellipses) arcs, met the same way whether or
// not lines are extended.
bool addSharedIntersections(const GADCircle &circle, GADBase *other, GADAttractedPoint &working,
    std::vector<GADAttractedPoint> *out)
{
    // The result tells whether the kind is handled here, not whether a crossing was found: circles
    // that do not meet still give true.
    switch (other->kind) {
    case GADBase::CircleKind:
        if (const auto *otherCircle = dynamic_cast<const GADCircle *>(other)) {
            for (const ZrVector x : {otherCircle->circleIntersection1(circle, false, false),
                     otherCircle->circleIntersection2(circle, false, false)}) {
                // Circles that do not meet give no number, which this rejects.
                if (circle.isWithin(x, tolerance)) {
                    working.position = x;
                    out->push_back(working);
                }
            }
        }
        return true;
    case GADBase::BezierCurveKind:
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(other))
            addCurveCrossings(circle, *curve, working, out);
        return true;
    case GADBase::ArcKind:
        // The GADEllipse copy drops the arc's range, so crossings on the undrawn part of the
        // ellipse are appended too. That search starts from its own candidate and does not use
        // working.
        if (const auto *arc = dynamic_cast<const GADArc *>(other))
            GADEllipse(*arc).addCircleIntersections(circle, out);
        return true;
    default:
        return false;
    }
}

GADIntersection &appendRecord(
    ZrIntersectionList *list, const GADLine &line, qint32 shapeId, int snapKind, int selector)
{
    // The record owns a copy of the line, and part holds the circle's id. selector tells the lines
    // apart: 0 for the tangent at a point on the circle, 1 and 2 for the two tangents otherwise,
    // -1 for the line through the centre.
    GADIntersection record;
    record.shape = std::make_unique<GADLine>(line);
    record.part = shapeId;
    record.constructionKind = snapKind;
    record.value = row(snapKind).weight;
    record.label = row(snapKind).name;
    record.attachment.selector = selector;
    return list->append(std::move(record));
}
} // namespace

void GADCircle::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!out || !offered(Centre, shapeCount))
        return;
    GADAttractedPoint candidate(centre);
    takeRow(candidate, Centre);
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    out->push_back(candidate);
}

void GADCircle::addIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !offered(Intersection, shapeCount))
        return;
    GADAttractedPoint candidate = intersectionCandidate();
    if (other->kind == LineKind) {
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            for (const ZrVector x :
                {lineIntersection1(*line, false, false), lineIntersection2(*line, false, false)}) {
                // Each result is tested by itself, since a line that is not extended may cross the
                // circle just once.
                if (x.x != missing) {
                    candidate.position = x;
                    out->push_back(candidate);
                }
            }
        }
        return;
    }
    if (other->kind == EllipseKind) {
        // The ellipse's search does not test the snap-kind limit, so the check at the top must
        // come first. Its candidates are projected onto the ellipse, not onto the circle.
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            ellipse->addCircleIntersections(*this, out);
        return;
    }
    addSharedIntersections(*this, other, candidate, out);
}

void GADCircle::addExtendedIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !offered(Intersection, shapeCount))
        return;
    GADAttractedPoint candidate = intersectionCandidate();
    if (other->kind == LineKind) {
        // Appended even as the missing point, which lies far from any mouse.
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            candidate.position = lineIntersection1(*line, true, false);
            out->push_back(candidate);
            candidate.position = lineIntersection2(*line, true, false);
            out->push_back(candidate);
        }
        return;
    }
    // An ellipse reaches the helper's default case and adds nothing. GADCrossings::of relies on
    // that empty list to ask the ellipse's own search instead.
    addSharedIntersections(*this, other, candidate, out);
}

void GADCircle::addConstructionsWith(
    const ZrVector *point, std::vector<GADAttractedPoint> *out, int otherKind, int shapeCount)
{
    // As the point nears the circle, both tangent points close in on it, so near points are left
    // out. With radius 3 and a point 5 from the centre, each tangent point is 4 away from the
    // point.
    if (!point || !out || !offered(Tangent, shapeCount) || otherKind != LineKind
        || isNear(*point, selectTolerance))
        return;
    GADAttractedPoint candidate;
    takeRow(candidate, Tangent);
    candidate.attachment.kind = ZrAttachmentKind::TangentPoint;
    // The tangent points are shared results: copied at once. From a point
    // inside the circle they are the point itself, which is not on it.
    const ZrVector first = tangentPoint1(*point);
    if (isWithin(first, tolerance)) {
        candidate.position = first;
        // The numbers 1 and 2 match those that addConstructionsFromPoint gives the tangent lines
        // through the same two points.
        candidate.attachment.selector = 1;
        out->push_back(candidate);
    }
    const ZrVector second = tangentPoint2(*point);
    if (isWithin(second, tolerance)) {
        candidate.position = second;
        candidate.attachment.selector = 2;
        out->push_back(candidate);
    }
}

void GADCircle::addConstructionsFromPoint(
    const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount)
{
    if (!point || !out)
        return;
    if (offered(Tangent, shapeCount) && other && other->kind == LineKind) {
        // A point on the circle has a single tangent, so one record is enough; otherwise there is
        // one for each tangent point.
        if (isWithin(*point, tolerance)) {
            appendRecord(out, tangentLineAt(*point), id, Tangent, 0);
        } else {
            const ZrVector first = tangentPoint1(*point);
            const ZrVector second = tangentPoint2(*point);
            appendRecord(out, tangentLineAt(first), id, Tangent, 1);
            appendRecord(out, tangentLineAt(second), id, Tangent, 2);
        }
    }
    // A point at the centre gives the line through the centre no direction. Unlike the tangents,
    // that line needs no second shape.
    const bool atCentre = std::fabs(point->x - centre.x) <= tolerance
        && std::fabs(point->y - centre.y) <= tolerance;
    if (offered(LineThroughCentre, shapeCount) && !isNear(*point, selectTolerance) && !atCentre)
        appendRecord(out, lineThroughCentre(*point), id, LineThroughCentre, -1);
}
