/*
 * Holds a rectangle at any angle as four corners in order around the outline, with side vectors
 * and unit axes derived from them: side1 runs from corner0 to corner1, side2 from corner0 to
 * corner3. Setting, copying or inflating ends in `rebuildAndSquare`, which derives sides and axes
 * and corrects corners that do not form a rectangle. Dragging a corner refreshes the sides but
 * keeps the axes, and one table lets the same formula serve all four corners. Edges are numbered
 * from 1 to 4, and any other number means no edge.
 */
#include "GADRectangle.h"

#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "GADSnapRows.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
// A value that is exactly 0 would flatten the rectangle.
double nonZero(double value)
{
    // Replaces exact zero alone; tiny values of either sign pass unchanged.
    return value == 0.0 ? 0.00001 : value;
}

// Per corner i of `moveCorner`: the signs of the axes giving u and w, the
// opposite corner and the corners set along u and along w.
struct CornerMove
{
    double uSign;
    double wSign;
    int opposite;
    int alongU;
    int alongW;
};

// Corner 2, for example, is measured from corner 0: corner 1 lies along axis1 from there and
// corner 3 along axis2. A sign cancels out when an offset is measured along u and then laid off
// along u again; it matters only for the direction in which a zero offset is replaced.
const CornerMove cornerMoves[4]
    = {{-1, -1, 2, 3, 1}, {-1, 1, 3, 2, 0}, {1, 1, 0, 1, 3}, {1, -1, 1, 0, 2}};
} // namespace

GADRectangle::GADRectangle() : GADBase(RectangleKind)
{ }

GADRectangle::GADRectangle(const GADRectangle &other) : GADBase(RectangleKind)
{
    // The base part is built anew as a rectangle; the corners are what is taken from other.
    copyGeometry(other);
}

GADRectangle::GADRectangle(ZrVector c0, ZrVector c1, ZrVector c2, ZrVector c3)
    : GADBase(RectangleKind)
{
    setCorners(c0, c1, c2, c3);
}

GADRectangle::GADRectangle(ZrVector p0, ZrVector p1, ZrVector p2) : GADBase(RectangleKind)
{
    const ZrVector v = p1 - p0;
    // The side from p0 to p1 is kept and p2 sets only the height. For (0, 0), (10, 0) and (3, -4),
    // n becomes (0, 4); p2 is nearer to p0 - n, so n turns to (0, -4) and the other corners are
    // (10, -4) and (0, -4).
    ZrVector n(-v.y, v.x);
    n.setLength(GADLine(p0, p1).distance(p2));
    if (v.isZero())
        n = ZrVector(0.0, 0.0);
    if (distanceBetween(p2, p0 + n) > distanceBetween(p2, p0 - n))
        n = ZrVector(-n.x, -n.y);
    setCorners(p0, p1, p1 + n, p0 + n);
}

GADRectangle &GADRectangle::operator=(const GADRectangle &other)
{
    if (this != &other)
        copyGeometry(other);
    return *this;
}

ZrVector &GADRectangle::corner(int i)
{
    switch (i) {
    case 0:
        return corner0;
    case 1:
        return corner1;
    case 2:
        return corner2;
    default:
        // Every index other than 0 to 2 ends here, so callers have to check the range first.
        return corner3;
    }
}

GADLine *GADRectangle::edge(int number)
{
    switch (number) {
    case 1:
        return &edge1;
    case 2:
        return &edge2;
    case 3:
        return &edge3;
    case 4:
        return &edge4;
    default:
        return nullptr;
    }
}

const GADLine *GADRectangle::edge(int number) const
{
    // The non-const overload merely picks an address, so the cast changes nothing in the object.
    return const_cast<GADRectangle *>(this)->edge(number);
}

void GADRectangle::recomputeSides()
{
    side1 = corner1 - corner0;
    side2 = corner3 - corner0;
}

void GADRectangle::rebuild()
{
    recomputeSides();
    axis1 = unit(side1);
    axis2 = unit(side2);
    // A flat rectangle still needs two axes, or a drag could not open it again. The lost axis is
    // the other one turned a quarter: axis1 (1, 0) gives axis2 (0, 1). If both sides are zero,
    // both axes stay (0, 0).
    if (axis1.isZero() && !axis2.isZero())
        axis1 = ZrVector(-axis2.y, axis2.x);
    if (axis2.isZero() && !axis1.isZero())
        axis2 = ZrVector(-axis1.y, axis1.x);
}

void GADRectangle::square()
{
    // Corners that already fit are left untouched. The right angle at corner0 is not enough,
    // because corner2 could still be out of place; the other two tests compare the opposite sides.
    if (std::fabs(dot(side1, side2)) <= 0.0001 && (corner2 - corner3).equals(side1)
        && (corner2 - corner1).equals(side2))
        return;
    const double length = norm(side2);
    // corner0 and corner1 stay put, and side2 keeps its length but is laid along (-side1.y,
    // side1.x). With side1 (10, 0) and side2 (1, 5) the length is about 5.1, so side2 becomes (0,
    // 5.1).
    side2 = scaled(unit(ZrVector(-side1.y, side1.x)), length);
    corner2 = corner1 + side2;
    corner3 = corner0 + side2;
}

void GADRectangle::rebuildAndSquare()
{
    rebuild();
    square();
}

void GADRectangle::copyGeometry(const GADRectangle &other)
{
    corner0 = other.corner0;
    corner1 = other.corner1;
    corner2 = other.corner2;
    corner3 = other.corner3;
    // Sides and axes are derived from the copied corners instead of being copied.
    rebuildAndSquare();
}

void GADRectangle::setCorners(ZrVector c0, ZrVector c1, ZrVector c2, ZrVector c3)
{
    corner0 = c0;
    corner1 = c1;
    corner2 = c2;
    corner3 = c3;
    rebuildAndSquare();
}

void GADRectangle::setRect(const QRect &r)
{
    corner0 = ZrVector(r.topLeft());
    // QRect's bottom right is the last point inside, not left + width: a QRect(0, 0, 10, 5) gives
    // corner2 (9, 4).
    corner2 = ZrVector(r.bottomRight());
    corner1 = ZrVector(corner2.x, corner0.y);
    corner3 = ZrVector(corner0.x, corner2.y);
    rebuildAndSquare();
}

void GADRectangle::extendToInclude(ZrVector p)
{
    const double xs[] = {corner0.x, corner1.x, corner2.x, corner3.x, p.x};
    const double ys[] = {corner0.y, corner1.y, corner2.y, corner3.y, p.y};
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [top, bottom] = std::minmax_element(std::begin(ys), std::end(ys));
    // Passing through a QRect drops any rotation and truncates the values to whole units.
    setRect(truncatedRect(*left, *top, *right - *left, *bottom - *top));
}

void GADRectangle::inflate(double dx, double dy)
{
    ZrVector s1 = corner1 - corner0;
    ZrVector s2 = corner3 - corner0;
    // A side of zero length borrows the perpendicular of the other, so a flat rectangle can grow
    // in both directions. With both sides zero there is no direction, and the corners do not move.
    if (norm(s1) == 0.0)
        s1 = ZrVector(-s2.y, s2.x);
    if (norm(s2) == 0.0)
        s2 = ZrVector(-s1.y, s1.x);
    const ZrVector a = scaled(unit(s1), dx);
    const ZrVector b = scaled(unit(s2), dy);
    // Each side moves outwards, so the size grows by twice dx and twice dy. Inflating (0, 0), (10,
    // 0), (10, 5), (0, 5) by 1 and 2 gives (-1, -2), (11, -2), (11, 7), (-1, 7).
    corner0 = corner0 - (a + b);
    corner1 = corner1 + (a - b);
    corner2 = corner2 + (a + b);
    corner3 = corner3 + (b - a);
    rebuildAndSquare();
}

void GADRectangle::deflate(double dx, double dy)
{
    // There is no lower limit: taking 6 from each end of a side of 10 makes its corners change
    // places.
    inflate(-dx, -dy);
}

void GADRectangle::moveCorner(int i, double x, double y)
{
    if (i < 0 || i > 3)
        return;
    const CornerMove &move = cornerMoves[i];
    const ZrVector u = scaled(axis1, move.uSign);
    const ZrVector w = scaled(axis2, move.wSign);
    const ZrVector o = corner(move.opposite);
    corner(i) = ZrVector(x, y);
    // The opposite corner stays fixed and the diagonal d is split along the two axes. Moving
    // corner 2 of a 10 by 5 rectangle at the origin to (20, 8) gives 20 and 8, so corner 1 goes to
    // (20, 0) and corner 3 to (0, 8).
    const ZrVector d = corner(i) - o;
    const double alongU = dot(d, u);
    const double alongW = dot(d, w);
    const double j = nonZero(alongU);
    const double k = nonZero(alongW);
    corner(move.alongU) = o + scaled(u, j);
    corner(move.alongW) = o + scaled(w, k);
    // A corner dropped onto a side line through the opposite corner keeps
    // the replaced 0.00001, so that the corners stay a rectangle.
    if (j != alongU || k != alongW)
        corner(i) = o + scaled(u, j) + scaled(w, k);
    // The axes are left alone, so a corner dragged past the opposite one gives a side that runs
    // against its axis, and the next drag still measures along the same directions.
    recomputeSides();
    square();
}

void GADRectangle::moveCornerKeepingAspect(int i, double x, double y)
{
    if (i < 0 || i > 3)
        return;
    const CornerMove &move = cornerMoves[i];
    const ZrVector u = scaled(axis1, move.uSign);
    const ZrVector w = scaled(axis2, move.wSign);
    const ZrVector o = corner(move.opposite);
    // Has to be read before any corner moves. A zero side makes it 0, infinite or NaN, and the
    // test below catches all three.
    const double ratio = norm(corner(move.alongU) - o) / norm(corner(move.alongW) - o);
    if (!(ratio > 0.0 && std::isfinite(ratio))) {
        // A zero side has no ratio to keep.
        moveCorner(i, x, y);
        return;
    }
    corner(i) = ZrVector(x, y);
    const ZrVector d = corner(i) - o;
    const double a = nonZero(dot(d, u));
    const double b = nonZero(dot(d, w));
    // The shorter side takes the smaller offset and the longer one follows from the ratio. For a
    // 10 by 5 rectangle the ratio is 2; dragging corner 2 from the origin to (20, 8) gives m = 8,
    // sides of 16 and 8, and the corner lands on (16, 8) instead of under the given point.
    const double m = std::min(std::fabs(a), std::fabs(b));
    double alongU = ratio < 1.0 ? m : m * ratio;
    double alongW = ratio < 1.0 ? m / ratio : m;
    // The lengths were worked out without sign; this puts the corner back on the side of o it was
    // dragged to.
    alongU = std::copysign(alongU, a);
    alongW = std::copysign(alongW, b);
    corner(move.alongU) = o + scaled(u, alongU);
    corner(move.alongW) = o + scaled(w, alongW);
    corner(i) = o + scaled(u, alongU) + scaled(w, alongW);
    recomputeSides();
    square();
}

void GADRectangle::makeAxisAligned()
{
    const double length1 = norm(side1);
    const double length2 = norm(side2);
    // The centre is fixed first because the rectangle turns about it, keeping both side lengths.
    const ZrVector c = corner0 + scaled(side1, 0.5) + scaled(side2, 0.5);
    const ZrVector a(length1 / 2.0, 0.0);
    const ZrVector b(0.0, length2 / 2.0);
    // y runs downwards, so corner0 is the bottom left corner and side2 points up, the same order
    // that `normalizeCornerOrder` produces.
    corner0 = c - a + b;
    corner1 = corner0 + scaled(a, 2.0);
    corner2 = corner0 + scaled(a, 2.0) - scaled(b, 2.0);
    corner3 = corner0 - scaled(b, 2.0);
    rebuild();
}

void GADRectangle::normalizeCornerOrder()
{
    const auto parallel = [](ZrVector v, ZrVector direction) {
        return std::fabs(std::fabs(v.cosAngleTo(direction)) - 1.0) <= tolerance;
    };
    // A rectangle at any other angle is left as it is.
    if (!parallel(side1, ZrVector(1.0, 0.0)) || !parallel(side2, ZrVector(0.0, 1.0)))
        return;
    const ZrVector s1 = side1;
    const ZrVector s2 = side2;
    // Swapping both pairs reverses side1 and leaves side2 as it was, so the second test still
    // holds afterwards. Corners (0, 0), (9, 0), (9, 4), (0, 4) need just the second swap and
    // become (0, 4), (9, 4), (9, 0), (0, 0).
    if (s1.x < 0.0) {
        std::swap(corner0, corner1);
        std::swap(corner3, corner2);
    }
    if (s2.y > 0.0) {
        std::swap(corner0, corner3);
        std::swap(corner1, corner2);
    }
    rebuild();
}

ZrVector GADRectangle::centre() const
{
    return corner0 + scaled(side1, 0.5) + scaled(side2, 0.5);
}

// Solves p - corner0 = a * side1 + b * side2 by Cramer's rule. With sides (10, 0) and (0, 5) and p
// at (5, 1) from corner0, det is -50, a is 0.5 and b is 0.2. For a flat rectangle it returns false
// and leaves both outputs unwritten.
bool GADRectangle::sideFractions(ZrVector p, double *a, double *b) const
{
    const ZrVector s1 = corner1 - corner0;
    const ZrVector s2 = corner3 - corner0;
    const ZrVector d = p - corner0;
    const double det = s2.x * s1.y - s2.y * s1.x;
    if (det == 0.0)
        return false;
    *a = (s2.x * d.y - s2.y * d.x) / det;
    *b = (d.x * s1.y - d.y * s1.x) / det;
    return true;
}

bool GADRectangle::containsPoint(ZrVector p) const
{
    double a = 0.0;
    double b = 0.0;
    if (!sideFractions(p, &a, &b))
        return false;
    // The slack is a fraction of the side, not a length: on a side of 10000 units it admits 1 unit
    // beyond either end.
    return a >= -0.0001 && a <= 1.0001 && b >= -0.0001 && b <= 1.0001;
}

QRect GADRectangle::boundingRect(double scale) const
{
    const double xs[] = {corner0.x, corner1.x, corner2.x, corner3.x};
    const double ys[] = {corner0.y, corner1.y, corner2.y, corner3.y};
    const auto [left, right] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [top, bottom] = std::minmax_element(std::begin(ys), std::end(ys));
    // The corners are divided by scale, whereas GADPolygon multiplies by it.
    return truncatedRect(
        *left / scale, *top / scale, (*right - *left) / scale, (*bottom - *top) / scale);
}

double GADRectangle::distance(ZrVector p) const
{
    // Measures to the outline, so a point inside gets its distance to a side and not 0. The
    // starting value is returned when no side gives less.
    double best = 100000000.0;
    const GADLine sides[] = {GADLine(corner0, corner1), GADLine(corner1, corner2),
        GADLine(corner2, corner3), GADLine(corner3, corner0)};
    for (const GADLine &side : sides)
        best = std::min(best, side.boundedDistance(p));
    return best;
}

ZrVector GADRectangle::project(ZrVector p, ZrAttachmentTarget *target, bool option) const
{
    const GADLine *chosen = nullptr;
    if (option) {
        // Takes the edge nearest to p and reports its number in the target; on a tie the lower
        // number stays.
        double best = 1000000000.0;
        for (int number = 1; number <= 4; ++number) {
            const double d = edge(number)->distance(p);
            if (d < best) {
                best = d;
                chosen = edge(number);
                if (target)
                    target->part = number;
            }
        }
    } else if (target) {
        chosen = edge(target->part);
    }
    if (!chosen)
        return missingPoint();
    ZrAttachmentTarget copy;
    if (target)
        copy = *target;
    // The line works on a copy with part 0, so the caller's target keeps the edge number and
    // receives just the parameter.
    copy.part = 0;
    const ZrVector foot = chosen->project(p, &copy, false);
    if (target)
        target->parameter = copy.parameter;
    return foot;
}

std::unique_ptr<GADBase> GADRectangle::clone() const
{
    auto copy = std::make_unique<GADRectangle>();
    copy->copyGeometry(*this);
    return copy;
}

bool GADRectangle::isNull() const
{
    // A rectangle shrunk to a point anywhere but at the origin does not count as null.
    return side1.isZero() && side2.isZero() && std::fabs(corner0.x) <= tolerance
        && std::fabs(corner0.y) <= tolerance;
}

void GADRectangle::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    const ZrVector h1 = withLength(corner2 - corner0, labelOffset);
    const ZrVector h2 = withLength(corner3 - corner1, labelOffset);
    GADAttractedPoint candidate;
    if (GADSnapRows::offered(GADSnapRows::RectangleVertex, shapeCount)) {
        GADSnapRows::takeRow(candidate, GADSnapRows::RectangleVertex);
        candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
        const ZrVector corners[] = {corner0, corner1, corner2, corner3};
        // The offsets follow the diagonals outwards: h1 runs from corner0 to corner2 and h2 from
        // corner1 to corner3, so the first two corners take them reversed.
        const ZrVector offsets[] = {scaled(h1, -1.0), scaled(h2, -1.0), h1, h2};
        for (int k = 0; k < 4; ++k) {
            candidate.position = corners[k];
            candidate.labelOffset = offsets[k];
            out->push_back(candidate);
        }
    }
    if (GADSnapRows::offered(GADSnapRows::RectangleMidPoint, shapeCount)) {
        GADSnapRows::takeRow(candidate, GADSnapRows::RectangleMidPoint);
        candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
        const ZrVector midpoints[] = {corner0 + scaled(side1, 0.5), corner1 + scaled(side2, 0.5),
            corner3 + scaled(side1, 0.5), corner0 + scaled(side2, 0.5)};
        for (const ZrVector &midpoint : midpoints) {
            candidate.position = midpoint;
            out->push_back(candidate);
        }
    }
}

void GADRectangle::addIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    for (int number = 1; number <= 4; ++number)
        edge(number)->id = -1;
    for (int number = 1; number <= 4; ++number)
        edge(number)->addIntersections(other, out, shapeCount);
}

void GADRectangle::addExtendedIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    for (int number = 1; number <= 4; ++number)
        edge(number)->id = -1;
    for (int number = 1; number <= 4; ++number)
        edge(number)->addExtendedIntersections(other, out, shapeCount);
}

void GADRectangle::addConstructionsWith(
    const ZrVector *point, std::vector<GADAttractedPoint> *out, int otherKind, int shapeCount)
{
    for (int number = 1; number <= 4; ++number)
        edge(number)->id = number;
    for (int number = 1; number <= 4; ++number)
        edge(number)->addConstructionsWith(point, out, otherKind, shapeCount);
}

void GADRectangle::addConstructionsFromPoint(
    const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount)
{
    // GADLine stores its id as the part of a construction record, so the record carries the edge
    // number that `subShape` and `pointAt` accept.
    for (int number = 1; number <= 4; ++number)
        edge(number)->id = number;
    for (int number = 1; number <= 4; ++number)
        edge(number)->addConstructionsFromPoint(point, out, other, shapeCount);
}

GADBase *GADRectangle::subShape(int index)
{
    GADLine *line = edge(index);
    if (!line)
        return this;
    // Points to a member, so it is valid no longer than the rectangle itself.
    return line;
}

ZrVector GADRectangle::pointAt(ZrAttachmentTarget target) const
{
    const GADLine *line = edge(target.part);
    if (!line)
        return ZrVector(0.0, 0.0);
    // The edge number has done its work; the line gets part 0, as in `project`.
    target.part = 0;
    return line->pointAt(target);
}

void GADRectangle::update()
{ }
