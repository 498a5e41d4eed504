/*
 * Puts an upright box around a shape, so that pairs which cannot meet are told apart by comparing
 * a few numbers. of() collects the shape's extent through add() and addRound() and returns it
 * through widened(). The three questions asked of a box lean towards contact: an unbounded box is
 * not apart from anything, is not missed by a line and lies at distance 0. A positive answer of
 * separation is therefore firm, while a negative one only means that the shapes may meet.
 */
#include "ZrSnapBox.h"

#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADPoint.h"
#include "GADPolygon.h"
#include "GADRectangle.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
// Room around a shape's box for the tolerances of the intersection
// searches (points count as on a line within 0.1; touching circles give two
// close points).
constexpr double boxMargin = 10.0;
} // namespace

void ZrSnapBox::add(ZrVector p)
{
    // The first point sets all four sides. Growing from the default zeros instead would pull the
    // page origin into the box.
    if (!bounded) {
        left = right = p.x;
        top = bottom = p.y;
        bounded = true;
        return;
    }
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
}

void ZrSnapBox::addRound(ZrVector centre, double radius)
{
    // Two opposite corners of the square around the centre are enough, since add() sorts out the
    // sides.
    add(ZrVector(centre.x - radius, centre.y - radius));
    add(ZrVector(centre.x + radius, centre.y + radius));
}

ZrSnapBox ZrSnapBox::widened() const
{
    ZrSnapBox box = *this;
    box.left -= boxMargin;
    box.top -= boxMargin;
    box.right += boxMargin;
    box.bottom += boxMargin;
    // Widening an unbounded box moves its sides but leaves it unbounded; an infinite side makes a
    // bounded one unbounded.
    box.bounded = bounded && std::isfinite(box.left) && std::isfinite(box.top)
        && std::isfinite(box.right) && std::isfinite(box.bottom);
    return box;
}

bool ZrSnapBox::apartFrom(const ZrSnapBox &other) const
{
    // The comparisons are strict, so boxes that share just an edge (right 10, left 10) are not
    // apart.
    return bounded && other.bounded
        && (right < other.left || other.right < left || bottom < other.top || other.bottom < top);
}

double ZrSnapBox::distanceTo(ZrVector p) const
{
    if (!bounded)
        return 0.0;
    // On each axis at most one of the outer terms is positive. For a box from 0 to 10 both ways
    // and p (13, -4), dx is 3 and dy is 4, which gives 5.
    const double dx = std::max({left - p.x, 0.0, p.x - right});
    const double dy = std::max({top - p.y, 0.0, p.y - bottom});
    return std::sqrt(dx * dx + dy * dy);
}

bool ZrSnapBox::missedBy(const GADLine &line) const
{
    if (!bounded)
        return false;
    ZrSnapBox segment;
    segment.add(line.p1);
    segment.add(line.p2);
    if (apartFrom(segment))
        return true;
    const ZrVector d = line.p2 - line.p1;
    int above = 0;
    int below = 0;
    for (const ZrVector corner : {ZrVector(left, top), ZrVector(right, top),
             ZrVector(right, bottom), ZrVector(left, bottom)}) {
        // The cross product's sign tells the corner's side of the line. A box from 0 to 10 and a
        // segment from (0, 30) to (30, 0) have overlapping boxes, yet the corners give -900, -600,
        // -300 and -600: all on one side, so it misses.
        const double side = d.x * (corner.y - line.p1.y) - d.y * (corner.x - line.p1.x);
        above += side > 0.0;
        below += side < 0.0;
    }
    // A corner exactly on the line counts for neither side, so a line that touches the box does
    // not miss it.
    return above == 4 || below == 4;
}

ZrSnapBox ZrSnapBox::of(const GADBase *shape)
{
    ZrSnapBox box;
    if (!shape)
        return box;
    switch (shape->kind) {
    case GADBase::LineKind:
        // Kind 1 also marks triangles of the solver, which are no lines.
        if (const auto *line = dynamic_cast<const GADLine *>(shape)) {
            box.add(line->p1);
            box.add(line->p2);
        }
        break;
    case GADBase::CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(shape))
            box.addRound(circle->centre, std::fabs(circle->radius));
        break;
    // A circle of the longer semi-axis holds the ellipse however it is turned: semi-axes 30 and 10
    // give the centre plus and minus 30.
    case GADBase::EllipseKind:
    case GADBase::ArcKind:
        // An arc lies on its ellipse.
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(shape))
            box.addRound(ellipse->centre,
                std::max(std::fabs(ellipse->semiAxisA), std::fabs(ellipse->semiAxisB)));
        break;
    case GADBase::PointKind:
        if (const auto *point = dynamic_cast<const GADPoint *>(shape))
            box.add(point->point);
        break;
    case GADBase::PolygonKind:
        if (const auto *polygon = dynamic_cast<const GADPolygon *>(shape))
            for (const ZrVector &vertex : polygon->vertices)
                box.add(vertex);
        break;
    case GADBase::RectangleKind:
        if (const auto *rectangle = dynamic_cast<const GADRectangle *>(shape))
            for (const ZrVector &corner :
                {rectangle->corner0, rectangle->corner1, rectangle->corner2, rectangle->corner3})
                box.add(corner);
        break;
    case GADBase::BezierCurveKind:
        // The curve lies within the hull of the nodes its segments use.
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(shape))
            for (int i = 0; i < curve->segmentNodeCount(); ++i)
                box.add(curve->nodes.at(i));
        break;
    default:
        break;
    }
    // A failed cast, a kind not listed or a polygon without vertices has added no point, so the
    // box returned stays unbounded and the shape is not ruled out.
    return box.widened();
}
