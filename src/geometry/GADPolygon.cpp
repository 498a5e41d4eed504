/*
 * Keeps a closed run of vertices and answers measuring, nearest-side and snapping questions about
 * it. Sides are built from the vertices when needed, and the geometry on them is left to GADLine.
 * `distance` and `isNear` remember the closest side in `nearestSide`, and a following `project`
 * with option true works on that side, so the order of these calls matters. Area and centroid
 * change only in `updateMeasurements`, which has to run after the vertices change and before
 * `addSnapPoints` uses the centroid.
 */
#include "GADPolygon.h"

#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrNumeric.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

GADPolygon::GADPolygon() : GADBase(PolygonKind)
{ }

GADLine GADPolygon::side(int i) const
{
    // The modulo closes the outline: with 4 vertices, side 3 runs from vertex 3 to vertex 0. The
    // index itself must already be in 0..n-1.
    return GADLine(vertices.at(i), vertices.at((i + 1) % vertices.size()));
}

void GADPolygon::appendVertex(ZrVector p)
{
    vertices.append(p);
}

void GADPolygon::clearVertices()
{
    vertices.clear();
}

void GADPolygon::updateMeasurements()
{
    perimeter = 0.0;
    const int n = vertices.size();
    if (n <= 2)
        return;
    double twiceSignedArea = 0.0;
    double sumX = 0.0;
    double sumY = 0.0;
    for (int i = 0; i < n; ++i) {
        const ZrVector a = vertices.at(i);
        const ZrVector b = vertices.at((i + 1) % n);
        perimeter += norm(b - a);
        // Shoelace sum: each term is twice the signed area of the triangle formed by the origin, a
        // and b. For (0, 0), (4, 0), (4, 3), (0, 3) the terms are 0, 12, 12 and 0, so the area is
        // 12; sumX is 144 and sumY 108, which gives the centroid (144 / 72, 108 / 72) = (2, 1.5).
        const double cross = a.x * b.y - b.x * a.y;
        twiceSignedArea += cross;
        sumX += cross * (a.x + b.x);
        sumY += cross * (a.y + b.y);
    }
    area = std::fabs(twiceSignedArea) * 0.5;
    angleSum = n * 180.0 - 360.0;
    // Keeps the division below from seeing zero. The sum can also vanish when the loops of a
    // self-crossing outline cancel each other.
    if (twiceSignedArea != 0.0) {
        // The signed form: the orientation cancels, so the centroid keeps
        // its side of the axes at any position.
        centroid = ZrVector(sumX / (3.0 * twiceSignedArea), sumY / (3.0 * twiceSignedArea));
    } else {
        // Collinear vertices enclose nothing: their mean.
        ZrVector sum;
        for (const ZrVector &v : vertices)
            sum += v;
        centroid = scaled(sum, 1.0 / n);
    }
}

QRect GADPolygon::boundingRect(double scale) const
{
    if (vertices.size() < 3)
        return QRect();
    // The union of the rectangles from the running top-left to each vertex
    // is the span of the truncated vertices. Built from the span directly:
    // Qt 6 takes a rectangle whose corners come the wrong way round as one
    // unit smaller on each side, so uniting such rectangles loses a unit.
    QPoint topLeft = truncatedPoint(scaled(vertices.at(0), scale));
    QPoint bottomRight = topLeft;
    for (const ZrVector &vertex : vertices) {
        const QPoint p = truncatedPoint(scaled(vertex, scale));
        topLeft = QPoint(std::min(topLeft.x(), p.x()), std::min(topLeft.y(), p.y()));
        bottomRight = QPoint(std::max(bottomRight.x(), p.x()), std::max(bottomRight.y(), p.y()));
    }
    // QRect counts both corner points as inside, so vertices at x 0 and x 10 give a width of 11.
    return QRect(topLeft, bottomRight);
}

double GADPolygon::distance(ZrVector p) const
{
    double best = 100000000.0;
    nearestSide = -1;
    for (int i = 0; i < vertices.size(); ++i) {
        const double d = side(i).boundedDistance(p);
        // Strictly smaller, so on a tie, as at a shared vertex, the side with the lower index
        // wins. A NaN distance is never chosen.
        if (d < best) {
            best = d;
            nearestSide = i;
        }
    }
    return best;
}

bool GADPolygon::isNear(ZrVector p, double tol) const
{
    return distance(p) <= tol;
}

ZrVector GADPolygon::project(ZrVector p, ZrAttachmentTarget *target, bool option) const
{
    if (!option && target)
        nearestSide = target->part;
    // The remembered index can be out of date: `clearVertices` does not reset it, and a new vertex
    // list may be shorter.
    if (nearestSide < 0 || nearestSide >= vertices.size())
        return missingPoint();
    const ZrVector foot = side(nearestSide).project(p, target, false);
    // The line was handed the same target but knows nothing of polygon sides, so the part is set
    // to the side index afterwards.
    if (target)
        target->part = nearestSide;
    return foot;
}

std::unique_ptr<GADBase> GADPolygon::clone() const
{
    auto copy = std::make_unique<GADPolygon>();
    copy->copyFrom(*this);
    return copy;
}

bool GADPolygon::isNull() const
{
    return vertices.isEmpty();
}

// out is used without a null test, so the caller must supply one. A single candidate is altered
// and appended repeatedly; for each i the vertex comes first, then the midpoint of the side
// starting there.
void GADPolygon::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    GADAttractedPoint candidate;
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    const int n = vertices.size();
    for (int i = 0; i < n; ++i) {
        const ZrVector vertex = vertices.at(i);
        if (GADSnapRows::offered(GADSnapRows::PolygonVertex, shapeCount)) {
            GADSnapRows::takeRow(candidate, GADSnapRows::PolygonVertex);
            candidate.position = vertex;
            // Points from the centroid through the vertex, which puts the label on the far side
            // from the middle. A vertex exactly on the centroid gets (0, 0).
            candidate.labelOffset = withLength(vertex - centroid, labelOffset);
            out->push_back(candidate);
        }
        if (GADSnapRows::offered(GADSnapRows::PolygonMidPoint, shapeCount)) {
            GADSnapRows::takeRow(candidate, GADSnapRows::PolygonMidPoint);
            candidate.position = vertex + scaled(vertices.at((i + 1) % n) - vertex, 0.5);
            out->push_back(candidate);
        }
    }
    if (GADSnapRows::offered(GADSnapRows::Centroid, shapeCount)) {
        GADSnapRows::takeRow(candidate, GADSnapRows::Centroid);
        candidate.position = centroid;
        out->push_back(candidate);
    }
}

void GADPolygon::addIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    for (int i = 0; i < vertices.size(); ++i) {
        GADLine line = side(i);
        line.id = i;
        line.addIntersections(other, out, shapeCount);
    }
}

void GADPolygon::addExtendedIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    for (int i = 0; i < vertices.size(); ++i) {
        GADLine line = side(i);
        line.id = i;
        line.addExtendedIntersections(other, out, shapeCount);
    }
}

void GADPolygon::addConstructionsWith(
    const ZrVector *point, std::vector<GADAttractedPoint> *out, int otherKind, int shapeCount)
{
    for (int i = 0; i < vertices.size(); ++i) {
        GADLine line = side(i);
        line.id = i;
        line.addConstructionsWith(point, out, otherKind, shapeCount);
    }
}

void GADPolygon::addConstructionsFromPoint(
    const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount)
{
    for (int i = 0; i < vertices.size(); ++i) {
        GADLine line = side(i);
        // GADLine copies this id into the part of each construction record, so the record names
        // the side by the index that `pointAt` and `subShape` take.
        line.id = i;
        line.addConstructionsFromPoint(point, out, other, shapeCount);
    }
}

GADBase *GADPolygon::subShape(int index)
{
    const int n = vertices.size();
    if (index < 0 || index >= n)
        return this;
    // The returned pointer refers to this member array. It lives as long as the polygon, but a
    // later call for the same entry overwrites the line behind it.
    GADLine &line = sideLines[std::min(index, 19)];
    if (index < n - 1)
        line.set(vertices.at(index), vertices.at(index + 1));
    else
        line.set(vertices.at(0), vertices.at(n - 1));
    return &line;
}

double GADPolygon::edgeLength(int index) const
{
    if (index < 0 || index >= vertices.size())
        return 0.0;
    return norm(side(index).p2 - side(index).p1);
}

double GADPolygon::turnAngle(int index) const
{
    const int n = int(vertices.size());
    if (index < 0 || index >= n)
        return 0.0;
    const GADLine from = side(index);
    const GADLine to = side((index + 1) % n);
    const ZrVector a = from.p2 - from.p1;
    const ZrVector b = to.p2 - to.p1;
    // Two equal neighbouring vertices make a side without a direction, and no angle can be taken
    // from it.
    if (a.isZero() || b.isZero())
        return 0.0;
    const double turn = a.angleTo(b);
    // Equal directions come back as a full turn.
    return turn >= zrShortTwoPi ? turn - zrShortTwoPi : turn;
}

ZrVector GADPolygon::pointAt(ZrAttachmentTarget target) const
{
    if (target.part < 0 || target.part >= vertices.size())
        return ZrVector(0.0, 0.0);
    return side(target.part).pointAt(target);
}

// Nothing to do: the measurements are refreshed by `updateMeasurements` alone.
void GADPolygon::update()
{ }

void GADPolygon::copyFrom(const GADPolygon &other)
{
    vertices = other.vertices;
    // The old index referred to the replaced vertex list.
    nearestSide = -1;
}

bool GADPolygon::matches(GADPolygon) const
{
    return false;
}
