/*
 * Turns two control points into a circle: `recompute` reads their mapped positions and leaves the
 * centre and radius in `circleShape`. Clicks, creation steps and drags go to the two-point helpers
 * of the circle base. The outline is taken from the control points again and not from
 * `circleShape`, so its first point is control point 1 itself.
 */
#include "ZrFigCircleCR.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int pointTotal = 2;
} // namespace

ZrFigCircleCR::ZrFigCircleCR()
{
    setUp(pointTotal, ToolCircleCentreRadius);
}

ZrFigCircleCR &ZrFigCircleCR::operator=(const ZrFigCircleCR &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigCircleCR &ZrFigCircleCR::assign(const ZrFigCircleCR &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigCircleCR::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCircleCR>>(this);
}

void ZrFigCircleCR::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    dragFreePoint(index, candidate, position, store, bySolver);
}

void ZrFigCircleCR::placeControlPoint(GADAttractedPoint *candidate)
{
    placeEitherPoint(candidate);
}

bool ZrFigCircleCR::nextCreationStep()
{
    return nextOfTwoClicks();
}

void ZrFigCircleCR::recompute()
{
    needsUpdate = false;
    // With fewer than two points the previous circle stays, although `needsUpdate` is already
    // cleared.
    if (points.count() < pointTotal)
        return;
    circleShape.centre = points.mappedPoint(0);
    circleShape.radius = GADMath::norm(points.mappedPoint(1) - circleShape.centre);
}

void ZrFigCircleCR::outlinePoints(ZrVector (&outline)[4])
{
    if (points.count() < pointTotal)
        return ZrFigCircleBase::outlinePoints(outline);
    const ZrVector p0 = points.mappedPoint(0);
    const ZrVector v = points.mappedPoint(1) - p0;
    // A quarter turn keeps the length, so the four points are equally far from the centre: v = (3,
    // 4) gives (-4, 3), both 5 long.
    const ZrVector turned(-v.y, v.x);
    outline[0] = p0 + v;
    outline[1] = p0 + turned;
    outline[2] = p0 - v;
    outline[3] = p0 - turned;
}

ZrVector ZrFigCircleCR::centreMarkPosition()
{
    // Called for its effect only: a scale below 0.05 goes back to 1 before the point is read.
    checkedScale();
    if (points.count() < 1)
        return ZrFigCircleBase::centreMarkPosition();
    const QPointF centre = points.point(0);
    return ZrVector(centre.x(), centre.y());
}

QString ZrFigCircleCR::statusTemplate()
{
    return radiusStatusTemplate();
}

QString ZrFigCircleCR::labelTemplate()
{
    return radiusLabelTemplate();
}
