/*
 * Builds a circle on the line between two control points, with the centre halfway and half the
 * line as radius. Creation and dragging use the same two-point helpers of the circle base as the
 * centre-radius circle. The outline combines the centre stored by `recompute` with the current
 * control points, so `recompute` has to run after a point moves and before the outline is asked
 * for.
 */
#include "ZrFigCircleD.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int pointTotal = 2;
} // namespace

ZrFigCircleD::ZrFigCircleD()
{
    setUp(pointTotal, ToolCircleDiameter);
}

ZrFigCircleD &ZrFigCircleD::operator=(const ZrFigCircleD &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigCircleD &ZrFigCircleD::assign(const ZrFigCircleD &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigCircleD::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCircleD>>(this);
}

void ZrFigCircleD::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    dragFreePoint(index, candidate, position, store, bySolver);
}

void ZrFigCircleD::placeControlPoint(GADAttractedPoint *candidate)
{
    placeEitherPoint(candidate);
}

bool ZrFigCircleD::nextCreationStep()
{
    return nextOfTwoClicks();
}

void ZrFigCircleD::recompute()
{
    needsUpdate = false;
    if (points.count() < pointTotal)
        return;
    const ZrVector p0 = points.mappedPoint(0);
    // The half vector serves as both offset and radius: points (0, 0) and (6, 8) give (3, 4),
    // hence centre (3, 4) and radius 5.
    const ZrVector half = GADMath::scaled(points.mappedPoint(1) - p0, 0.5);
    circleShape.centre = p0 + half;
    circleShape.radius = GADMath::norm(half);
}

void ZrFigCircleD::outlinePoints(ZrVector (&outline)[4])
{
    if (points.count() < pointTotal)
        return ZrFigCircleBase::outlinePoints(outline);
    const ZrVector c = circleShape.centre;
    const ZrVector v = GADMath::scaled(points.mappedPoint(1) - points.mappedPoint(0), 0.5);
    const ZrVector turned(-v.y, v.x);
    // Points 0 and 2 of the outline are the diameter's ends, control points 1 and 0.
    outline[0] = c + v;
    outline[1] = c + turned;
    outline[2] = c - v;
    outline[3] = c - turned;
}

QString ZrFigCircleD::statusTemplate()
{
    return diameterStatusTemplate();
}

QString ZrFigCircleD::labelTemplate()
{
    return diameterLabelTemplate();
}
