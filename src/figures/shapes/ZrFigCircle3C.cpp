/*
 * Defines a circle by three points lying on it. Clicks store the points one by one, with
 * provisional places for later ones, and recompute fits the circle through all three. The outline
 * starts at control point 0 and goes round the fitted centre in quarter turns.
 */
#include "ZrFigCircle3C.h"

#include "GADMath.h"
#include "ZrCircleThroughPoints.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

namespace {
constexpr int pointTotal = 3;
// sin 60 degrees as the apex of the provisional third point uses it.
constexpr double apexHeight = 0.866025;
} // namespace

ZrFigCircle3C::ZrFigCircle3C()
{
    setUp(pointTotal, ToolCircleThreePoint);
}

ZrFigCircle3C &ZrFigCircle3C::operator=(const ZrFigCircle3C &other)
{
    ZrFigure::operator=(other);
    return *this;
}

ZrFigCircle3C &ZrFigCircle3C::assign(const ZrFigCircle3C &other)
{
    copyFrom(&other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigCircle3C::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigCircle3C>>(this);
}

void ZrFigCircle3C::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    dragFreePoint(index, candidate, position, store, bySolver);
}

void ZrFigCircle3C::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate) || points.count() < pointTotal)
        return;
    if (creationStep == 0) {
        // Point 1 follows the first click, so it starts out on top of point 0.
        points.editPoint(1)->position = candidate->position;
    } else if (creationStep == 1) {
        const ZrVector d = stored(1) - stored(0);
        // From the middle of the first two points this goes sideways by 0.866025 of their
        // distance. Points (0, 0) and (10, 0) give about (5, -8.66), which is 10 away from both,
        // so the three are never in line unless the first two coincide.
        points.editPoint(2)->position = stored(0) + GADMath::scaled(d, 0.5)
            + GADMath::scaled(ZrVector(d.y, -d.x), apexHeight);
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigCircle3C::nextCreationStep()
{
    // The test comes before the increment: steps 0 and 1 return false, and step 2 returns true and
    // leaves the step at 3.
    const bool last = creationStep == 2;
    ++creationStep;
    recompute();
    return last;
}

void ZrFigCircle3C::recompute()
{
    // The flag is cleared even when there are too few points, and the circle then keeps its old
    // values.
    needsUpdate = false;
    if (points.count() < pointTotal)
        return;
    const ZrCircleFit fit
        = circleThroughPoints(points.mappedPoint(0), points.mappedPoint(1), points.mappedPoint(2));
    circleShape.centre = fit.centre;
    circleShape.radius = fit.radius;
}

ZrVector ZrFigCircle3C::pagePoint(int)
{
    return GADMath::missingPoint();
}

void ZrFigCircle3C::outlinePoints(ZrVector (&outline)[4])
{
    const ZrVector c = circleShape.centre;
    // Without points the vector is zero and all four outline points fall on the centre.
    const ZrVector v = points.count() > 0 ? points.mappedPoint(0) - c : ZrVector();
    // Swapping the components and negating one turns the vector by a quarter turn without changing
    // its length, so the four points stay evenly spaced.
    const ZrVector turned(-v.y, v.x);
    outline[0] = c + v;
    outline[1] = c + turned;
    outline[2] = c - v;
    outline[3] = c - turned;
}

QString ZrFigCircle3C::statusTemplate()
{
    return radiusStatusTemplate();
}

QString ZrFigCircle3C::labelTemplate()
{
    return radiusLabelTemplate();
}
