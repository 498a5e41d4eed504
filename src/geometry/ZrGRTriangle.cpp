/*
 * Answers picking, projection and snapping for a triangle by handing the work to its three edges,
 * built as temporary lines from the current vertices. A distance query remembers the edge it
 * found, and a following projection uses that edge, so the two belong together and in that order.
 * The edge number then travels in the target's part, from which a stored position is turned back
 * into a point. Setting the vertices also solves the triangle and computes its four centres.
 */
#include "ZrGRTriangle.h"

#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrGlobals.h"

#include <cmath>

using namespace GADMath;

namespace {
// Candidate label offsets point away from the centroid, labelOffset long.
ZrVector outwards(ZrVector from, ZrVector to)
{
    return withLength(to - from, labelOffset);
}

ZrVector perpendicular(ZrVector v)
{
    // A quarter turn that keeps the length: (4, 0) becomes (0, 4).
    return ZrVector(-v.y, v.x);
}

} // namespace

ZrGRTriangle::ZrGRTriangle() : GADBase(LineKind)
{ }

ZrGRTriangle::~ZrGRTriangle() = default;

GADLine ZrGRTriangle::edgeLine(int index, qint32 lineId) const
{
    // The modulo closes the outline: edge 2 runs from V2 back to V0.
    GADLine line(vertices[index], vertices[(index + 1) % 3]);
    line.id = lineId;
    return line;
}

double ZrGRTriangle::distance(ZrVector p) const
{
    double best = 100000000.0;
    nearestEdge = -1;
    for (int k = 0; k < 3; ++k) {
        const GADLine line = edgeLine(k, -1);
        const double d = line.distance(p);
        // An edge must pass the tolerance test before its distance competes. The strict comparison
        // keeps the lower-numbered edge on a tie, for instance at a corner.
        if (line.isNear(p, selectTolerance) && d < best) {
            best = d;
            nearestEdge = k;
        }
    }
    return best;
}

ZrVector ZrGRTriangle::project(ZrVector p, ZrAttachmentTarget *target, bool) const
{
    // This is the edge of the last distance query, whatever point that query was for; a caller
    // that wants the edge under p must ask for the distance of p first.
    int edge = nearestEdge;
    if (edge < 0 || edge > 2) {
        // No near edge was found by the last distance query: the edge whose
        // segment lies nearest, the earliest on a tie.
        edge = 0;
        double best = 0.0;
        for (int k = 0; k < 3; ++k) {
            const double d = edgeLine(k, -1).boundedDistance(p);
            if (k == 0 || d < best) {
                best = d;
                edge = k;
            }
        }
    }
    const ZrVector foot = edgeLine(edge, -1).project(p, target, true);
    // Set after the line's own projection so that the edge number is the value that stays; pointAt
    // needs it to find the edge again.
    if (target)
        target->part = edge;
    return foot;
}

std::unique_ptr<GADBase> ZrGRTriangle::clone() const
{
    auto copy = std::make_unique<ZrGRTriangle>();
    copy->copyFrom(*this);
    return copy;
}

void ZrGRTriangle::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    GADAttractedPoint candidate;
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    for (int k = 0; k < 3; ++k) {
        const ZrVector vertex = vertices[k];
        if (GADSnapRows::offered(GADSnapRows::PolygonVertex, shapeCount)) {
            GADSnapRows::takeRow(candidate, GADSnapRows::PolygonVertex);
            candidate.position = vertex;
            candidate.labelOffset = outwards(centroid, vertex);
            out->push_back(candidate);
        }
        if (GADSnapRows::offered(GADSnapRows::PolygonMidPoint, shapeCount)) {
            GADSnapRows::takeRow(candidate, GADSnapRows::PolygonMidPoint);
            candidate.position = vertex + scaled(vertices[(k + 1) % 3] - vertex, 0.5);
            out->push_back(candidate);
        }
    }
    const ZrVector centres[] = {centroid, circumcentre, incentre, orthocentre};
    for (int k = 0; k < 4; ++k) {
        // The array above has to follow the order of the snap rows that start at Centroid: k = 2
        // pairs the incentre with row Centroid + 2.
        if (!GADSnapRows::offered(GADSnapRows::Centroid + k, shapeCount))
            continue;
        GADSnapRows::takeRow(candidate, GADSnapRows::Centroid + k);
        candidate.position = centres[k];
        out->push_back(candidate);
    }
}

void ZrGRTriangle::addIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    for (int k = 0; k < 3; ++k) {
        // The line lives for one pass only and carries the edge number as its id.
        GADLine line = edgeLine(k, k);
        line.addIntersections(other, out, shapeCount);
    }
}

void ZrGRTriangle::addExtendedIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    for (int k = 0; k < 3; ++k) {
        GADLine line = edgeLine(k, k);
        line.addExtendedIntersections(other, out, shapeCount);
    }
}

void ZrGRTriangle::addConstructionsWith(
    const ZrVector *point, std::vector<GADAttractedPoint> *out, int otherKind, int shapeCount)
{
    for (int k = 0; k < 3; ++k) {
        GADLine line = edgeLine(k, k);
        line.addConstructionsWith(point, out, otherKind, shapeCount);
    }
}

void ZrGRTriangle::addConstructionsFromPoint(
    const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount)
{
    for (int k = 0; k < 3; ++k) {
        GADLine line = edgeLine(k, k);
        line.addConstructionsFromPoint(point, out, other, shapeCount);
    }
}

GADBase *ZrGRTriangle::subShape(int index)
{
    if (index < 0 || index > 2)
        return this;
    // The ends are refreshed on each request, so a moved vertex needs no other update of the
    // edges. The returned pointer refers to a member: the triangle keeps ownership, and a later
    // request for the same index rewrites the line behind it.
    edges[index].set(vertices[index], vertices[(index + 1) % 3]);
    return &edges[index];
}

ZrVector ZrGRTriangle::pointAt(ZrAttachmentTarget target) const
{
    if (target.part < 0 || target.part > 2)
        return ZrVector(0.0, 0.0);
    const GADLine line = edgeLine(target.part, -1);
    // The part has served to choose the edge and is cleared in the local copy, so the line sees a
    // target for a single piece.
    target.part = 0;
    return line.pointAt(target);
}

void ZrGRTriangle::rotateLabels()
{
    for (std::array<double, MeasureCount> *values : {&given, &solved}) {
        // The groups start at 0, 3 and 6: angles, sides, heights. Angles 50, 60, 70 become 60, 70,
        // 50. Area and perimeter belong to no corner and stay.
        for (int group = AngleA; group <= HeightA; group += 3) {
            const double first = (*values)[group];
            (*values)[group] = (*values)[group + 1];
            (*values)[group + 1] = (*values)[group + 2];
            (*values)[group + 2] = first;
        }
    }
}

void ZrGRTriangle::copyFrom(const ZrGRTriangle &other)
{
    // Centres, flags and pattern are not taken over, so a clone has to run solve and
    // computeSpecialPoints before these are read from it.
    given = other.given;
    solved = other.solved;
    remeasure = other.remeasure;
    vertices = other.vertices;
}

void ZrGRTriangle::computeSpecialPoints()
{
    const ZrVector v0 = vertices[0];
    const ZrVector v1 = vertices[1];
    const ZrVector v2 = vertices[2];
    centroid = ZrVector((v0.x + v1.x + v2.x) / 3.0, (v0.y + v1.y + v2.y) / 3.0);

    const ZrVector m01 = v0 + scaled(v1 - v0, 0.5);
    const ZrVector m02 = v0 + scaled(v2 - v0, 0.5);
    // The perpendicular bisectors of V0V1 and V0V2 meet here. For the vertices (0, 0), (4, 0), (0,
    // 3) they are x = 2 and y = 1.5, giving (2, 1.5).
    circumcentre = GADLine(m01, m01 + perpendicular(v1 - v0))
                       .lineIntersection(GADLine(m02, m02 + perpendicular(v2 - v0)));

    const ZrVector u01 = withLength(v1 - v0, 10.0);
    const ZrVector u02 = withLength(v2 - v0, 10.0);
    const ZrVector u12 = withLength(v2 - v1, 10.0);
    // The sum of two vectors of equal length halves the angle between them, hence the common
    // length of 10; its size has no other effect on the directions. At V1 the edges leave along
    // u12 and against u01. The vertices (0, 0), (4, 0), (0, 3) give directions (10, 10) and (-18,
    // 6), which meet at (1, 1).
    incentre = GADLine(v0, v0 + u01 + u02).lineIntersection(GADLine(v1, v1 + u12 - u01));

    // Two altitudes are enough: the one through V2 across V0V1 and the one through V1 across V0V2.
    // In a right triangle they meet at the right-angled corner.
    orthocentre = GADLine(v2, v2 + perpendicular(v1 - v0))
                      .lineIntersection(GADLine(v1, v1 + perpendicular(v2 - v0)));
}

void ZrGRTriangle::setVertices(ZrVector v0, ZrVector v1, ZrVector v2)
{
    vertices = {v0, v1, v2};
    // Side c joins V0 and V1, b joins V0 and V2, a joins V1 and V2. Other entries of given are
    // left alone, so solve takes its three-sides path when none of those is above 0.
    given[SideC] = norm(v1 - v0);
    given[SideB] = norm(v2 - v0);
    given[SideA] = norm(v2 - v1);
    remeasure = false;
    solve();
    computeSpecialPoints();
}
