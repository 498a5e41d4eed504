/*
 * Reduces three ways of defining an ellipse to one form in `ellipseShape`: a centre, two semi-axes
 * and a unit direction for the first of them. The bounding-box ellipse leaves its corner handling
 * to `ZrShapeSteps`, while the axis and foci ellipses share the three-click creation and free drag
 * of the ellipse base. Each `recompute` clears `needsUpdate` first and, with too few points, keeps
 * the ellipse it had.
 */
#include "ZrFigEllipse.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int definingPoints = 3;
constexpr int completeStep = 3;
// The cosine of the eccentric angle of the axis-point ellipse's third
// point stays inside this bound, so a point beyond an axis end cannot
// flatten the ellipse completely.
constexpr double cosineBound = 0.99;
} // namespace

ZrFigEllipse4C::ZrFigEllipse4C()
{
    setUp(cornerCount, ToolEllipseBoundingRect);
}

ZrFigEllipse4C &ZrFigEllipse4C::operator=(const ZrFigEllipse4C &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigEllipse4C &ZrFigEllipse4C::assign(const ZrFigEllipse4C &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigEllipse4C::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigEllipse4C>>(this);
}

void ZrFigEllipse4C::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrShapeSteps::dragBoxCorner(*this, index, candidate, position, store, bySolver, false);
}

void ZrFigEllipse4C::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrShapeSteps::placeBoxCorner(*this, candidate, false);
}

bool ZrFigEllipse4C::nextCreationStep()
{
    return ZrShapeSteps::nextBoxStep(*this, completeStep);
}

void ZrFigEllipse4C::recompute()
{
    needsUpdate = false;
    if (points.count() < cornerCount)
        return;
    const ZrVector p0 = points.mappedPoint(0);
    // Half the two edges that meet at corner 0 are the semi-axes. Corners (0, 0), (8, 0), (8, 6),
    // (0, 6) give the centre (4, 3) and semi-axes 4 and 3. Corner 2 is not read, so whoever moves
    // corners must keep the four a rectangle.
    const ZrVector u1 = GADMath::scaled(points.mappedPoint(1) - p0, 0.5);
    const ZrVector u3 = GADMath::scaled(points.mappedPoint(3) - p0, 0.5);
    ellipseShape.centre = p0 + u1 + u3;
    ellipseShape.semiAxisA = GADMath::norm(u1);
    ellipseShape.semiAxisB = GADMath::norm(u3);
    // The direction follows the edge from corner 0 to corner 1 even when that edge is the shorter
    // one, so `semiAxisA` may be less than `semiAxisB`.
    ellipseShape.axisDirection = GADMath::unit(u1);
}

ZrVector ZrFigEllipse4C::pagePoint(int index)
{
    return ZrShapeSteps::oppositeBoxCorner(points, index);
}

ZrFigEllipseAP::ZrFigEllipseAP()
{
    setUp(definingPoints, ToolEllipseAxis);
}

ZrFigEllipseAP &ZrFigEllipseAP::operator=(const ZrFigEllipseAP &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigEllipseAP &ZrFigEllipseAP::assign(const ZrFigEllipseAP &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigEllipseAP::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigEllipseAP>>(this);
}

void ZrFigEllipseAP::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    dragFreePoint(index, candidate, position, store, bySolver);
}

void ZrFigEllipseAP::placeControlPoint(GADAttractedPoint *candidate)
{
    placeThreePoints(candidate);
}

bool ZrFigEllipseAP::nextCreationStep()
{
    return nextOfThreeClicks();
}

void ZrFigEllipseAP::recompute()
{
    needsUpdate = false;
    if (points.count() < definingPoints)
        return;
    const ZrVector p0 = points.mappedPoint(0);
    const ZrVector d = points.mappedPoint(1) - p0;
    const double a = GADMath::norm(d) / 2;
    // h runs from the centre to control point 1 and is a long, so `hh` below is a squared.
    const ZrVector h = GADMath::withLength(d, a);
    const ZrVector c = p0 + h;
    const ZrVector q = points.mappedPoint(2) - c;
    const double hh = GADMath::dot(h, h);
    // k is the point's position along the axis as a fraction of a. Ends (0, 0) and (10, 0) with
    // the point (8, 2) give h = (5, 0), q = (3, 2) and k = 15 / 25 = 0.6. Coinciding ends give k =
    // 0 instead of a division by zero.
    const double k
        = std::clamp(hh != 0.0 ? GADMath::dot(h, q) / hh : 0.0, -cosineBound, cosineBound);
    // The bound on k keeps s at about 0.141 or more, so the divisions by s below are defined. In
    // the example s = 0.8 and b = 2 * 5 / (0.8 * 5) = 2.5. When k was clamped, the ellipse no
    // longer passes through the third point.
    const double s = std::sqrt(1 - k * k);
    // Across the axis the point lies b * s from it; a vertical axis reads
    // that distance from x alone.
    const double b
        = s * h.x == 0.0 ? std::fabs(q.x) / s : std::fabs((q.y * a - a * k * h.y) / (s * h.x));
    ellipseShape.centre = c;
    ellipseShape.semiAxisA = a;
    ellipseShape.semiAxisB = b;
    ellipseShape.axisDirection = GADMath::unit(h);
}

// Replaces the base's mapping of indices 0 and 1 to control points, so callers must be ready for a
// missing point at every index.
ZrVector ZrFigEllipseAP::pagePoint(int)
{
    return GADMath::missingPoint();
}

ZrFigEllipseFP::ZrFigEllipseFP()
{
    setUp(definingPoints, ToolEllipseFoci);
}

ZrFigEllipseFP &ZrFigEllipseFP::operator=(const ZrFigEllipseFP &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigEllipseFP &ZrFigEllipseFP::assign(const ZrFigEllipseFP &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigEllipseFP::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigEllipseFP>>(this);
}

void ZrFigEllipseFP::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    dragFreePoint(index, candidate, position, store, bySolver);
}

void ZrFigEllipseFP::placeControlPoint(GADAttractedPoint *candidate)
{
    placeThreePoints(candidate);
}

bool ZrFigEllipseFP::nextCreationStep()
{
    return nextOfThreeClicks();
}

void ZrFigEllipseFP::recompute()
{
    needsUpdate = false;
    if (points.count() < definingPoints)
        return;
    const ZrVector p0 = points.mappedPoint(0);
    const ZrVector p1 = points.mappedPoint(1);
    const ZrVector p2 = points.mappedPoint(2);
    const ZrVector d = p1 - p0;
    const ZrVector c = p0 + GADMath::scaled(d, 0.5);
    // Foci (0, 0) and (6, 0) with the point (3, 4) give distances 5 and 5, so a = 5, f = 3 and b =
    // sqrt(2 * 8) = 4.
    const double a = (GADMath::norm(p2 - p0) + GADMath::norm(p2 - p1)) / 2;
    const ZrVector g = GADMath::withLength(d, a);
    // The sum of the distances to the foci is 2a for every point of the
    // ellipse, so b follows from the focal distance f alone, exactly also
    // for a point on the focal line (where solving from the point would
    // divide by a rounded zero).
    const double f = GADMath::norm(d) / 2;
    // By the triangle inequality a is at least f, but rounding can put it just below when the
    // point lies between the foci; the maximum with 0 keeps the root from becoming NaN.
    const double b = std::sqrt(std::max(0.0, (a - f) * (a + f)));
    ellipseShape.centre = c;
    ellipseShape.semiAxisA = a;
    ellipseShape.semiAxisB = b;
    ellipseShape.axisDirection = GADMath::unit(g);
}

ZrVector ZrFigEllipseFP::pagePoint(int)
{
    return GADMath::missingPoint();
}
