/*
 * Keeps a circle inscribed in a square given by four corner points. Clicks and drags are passed to
 * the box helpers, which work on the corners, while recompute derives the centre and radius from
 * them. The outline for painting is taken from the side midpoints, so it follows the corners
 * directly.
 */
#include "ZrFigCircle.h"

#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrShapeSteps.h"
#include "ZrUndoFigEdit.h"

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int completeStep = 3;

ZrVector halfway(ZrVector from, ZrVector to)
{
    return from + GADMath::scaled(to - from, 0.5);
}
} // namespace

ZrFigCircle::ZrFigCircle()
{
    setUp(cornerCount, ToolCircleBoundingRect);
}

ZrFigCircle &ZrFigCircle::operator=(const ZrFigCircle &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigCircle &ZrFigCircle::assign(const ZrFigCircle &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigCircle::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCircle>>(this);
}

void ZrFigCircle::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    ZrShapeSteps::dragBoxCorner(*this, index, candidate, position, store, bySolver, true);
}

void ZrFigCircle::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrShapeSteps::placeBoxCorner(*this, candidate, true);
}

bool ZrFigCircle::nextCreationStep()
{
    return ZrShapeSteps::nextBoxStep(*this, completeStep);
}

void ZrFigCircle::recompute()
{
    needsUpdate = false;
    if (points.count() < cornerCount)
        return;
    const ZrVector p0 = points.mappedPoint(0);
    // Half of each side from corner 0 leads to the centre. Corners (0, 0), (10, 0), (10, 10) and
    // (0, 10) give u = (5, 0), w = (0, 5), centre (5, 5) and radius 5. The radius comes from w
    // alone, so it relies on the sides being equal.
    const ZrVector u = GADMath::scaled(points.mappedPoint(1) - p0, 0.5);
    const ZrVector w = GADMath::scaled(points.mappedPoint(3) - p0, 0.5);
    circleShape.centre = p0 + u + w;
    circleShape.radius = GADMath::norm(w);
}

ZrVector ZrFigCircle::pagePoint(int index)
{
    return ZrShapeSteps::oppositeBoxCorner(points, index);
}

void ZrFigCircle::outlinePoints(ZrVector (&outline)[4])
{
    if (points.count() < cornerCount)
        return ZrFigCircleBase::outlinePoints(outline);
    // The circle touches the square at its side midpoints, a quarter turn apart, as the smoothing
    // in outlineCurve needs. The modulo joins the last corner back to the first.
    for (int k = 0; k < cornerCount; ++k)
        outline[k] = halfway(points.mappedPoint(k), points.mappedPoint((k + 1) % cornerCount));
}

QString ZrFigCircle::statusTemplate()
{
    return radiusStatusTemplate();
}

QString ZrFigCircle::labelTemplate()
{
    return radiusLabelTemplate();
}
