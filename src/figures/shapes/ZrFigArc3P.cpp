/*
 * Builds a circular arc from three control points: 0 and 1 are its ends and 2 is a point it passes
 * through. Creation, dragging and setSpan work on the stored points, and recompute derives centre,
 * radius and ends from them again. A change made to those arcShape fields alone is therefore lost
 * at the next recompute.
 */
#include "ZrFigArc3P.h"

#include "GADMath.h"
#include "ZrCircleThroughPoints.h"
#include "ZrDrawTool.h"
#include "ZrUndoFigEdit.h"

#include <cmath>

namespace {
constexpr int pointTotal = 3;
constexpr int clicks = 3;
// The provisional third point sits this fraction of the chord off its
// middle.
constexpr double provisionalOffset = 0.3;
constexpr double degreesPerHalfRadian = 114.591559;
} // namespace

ZrFigArc3P::ZrFigArc3P()
{
    setUp(pointTotal, ToolArcThreePoint);
}

ZrFigArc3P &ZrFigArc3P::operator=(const ZrFigArc3P &other)
{
    return assign(other);
}

ZrFigArc3P &ZrFigArc3P::assign(const ZrFigArc3P &other)
{
    ZrFigArcBase::assign(other);
    return *this;
}

std::unique_ptr<ZrUndoRec> ZrFigArc3P::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigArc3P>>(this);
}

void ZrFigArc3P::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    dragWith(index, candidate, position, store, bySolver, nullptr);
}

void ZrFigArc3P::placeControlPoint(GADAttractedPoint *candidate)
{
    if (!placeAtStep(candidate) || points.count() < pointTotal)
        return;
    const ZrVector p = candidate->position;
    if (creationStep == 0) {
        setStored(1, p);
    } else if (creationStep == 1) {
        // Three points on one line have no finite circle, so the provisional point goes off the
        // chord at right angles. With ends (0,0) and (100,0) it lands at (50,-30).
        const ZrVector d = stored(1) - stored(0);
        setStored(2,
            stored(0) + GADMath::scaled(d, 0.5)
                + GADMath::scaled(ZrVector(d.y, -d.x), provisionalOffset));
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigArc3P::nextCreationStep()
{
    ++creationStep;
    if (creationStep < clicks)
        return false;
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigArc3P::recompute()
{
    if (points.count() < pointTotal) {
        needsUpdate = false;
        return;
    }
    const ZrVector p0 = points.mappedPoint(0);
    const ZrVector p1 = points.mappedPoint(1);
    const ZrVector p2 = points.mappedPoint(2);
    const ZrCircleFit circle = circleThroughPoints(p0, p1, p2);
    arcShape.centre = circle.centre;
    const double r = GADMath::norm(p1 - circle.centre);
    arcShape.semiAxisA = r;
    arcShape.semiAxisB = r;
    arcShape.axisDirection = ZrVector(1, 0);
    arcShape.startPoint = p0;
    arcShape.stopPoint = p1;
    arcShape.middlePoint = p2;
    finishShape();
}

void ZrFigArc3P::setSpan(double startDegrees, double sweepDegrees)
{
    if (!isUsableSpan(startDegrees, sweepDegrees) || points.count() < pointTotal)
        return;
    const ZrVector p0 = stored(0);
    const ZrVector d = stored(1) - p0;
    const double c = GADMath::norm(d);
    // Half the sweep in radians, because a chord c under a sweep s has radius c / (2 sin(s/2)). A
    // chord of 100 swept by 90 degrees gives radius 70.71 and sagitta 20.71; at 270 degrees the
    // cosine is negative and the sagitta grows to 120.71.
    const double half = sweepDegrees / degreesPerHalfRadian;
    const double sine = std::sin(half);
    if (sine == 0.0 || c == 0.0)
        return;
    const double radius = c / (2.0 * sine);
    const double sagitta = radius - radius * std::cos(half);
    const ZrVector n = GADMath::withLength(ZrVector(-d.y, d.x), sagitta);
    const ZrVector middle = p0 + GADMath::scaled(d, 0.5);
    const ZrVector a = middle + n;
    const ZrVector b = middle - n;
    const ZrVector p2 = stored(2);
    // Both candidates give the same sweep, one on each side of the chord; taking the nearer one
    // keeps the arc on its present side.
    const ZrVector chosen = GADMath::norm(p2 - a) < GADMath::norm(p2 - b) ? a : b;
    if (std::isfinite(chosen.x) && std::isfinite(chosen.y))
        setStored(2, chosen);
}
