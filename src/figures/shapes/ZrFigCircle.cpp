#include "ZrFigCircle.h"

#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrDrawTool.h"
#include "ZrFigRectBase.h"
#include "ZrUndoEdit.h"

#include <cmath>

namespace {
constexpr int cornerCount = 4;
constexpr int firstCornerStep = 0;
constexpr int oppositeCornerStep = 2;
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
    return std::make_unique<ZrUndoEdit<ZrFigCircle>>(this);
}

void ZrFigCircle::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= cornerCount || points.count() < cornerCount)
        return;
    if (!bySolver && !moveControlPoint(index, candidate, position, store, bySolver))
        return;
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = stored(i);
    GADRectangle square;
    ZrFigRectBase::setFrameExactly(square, corners);
    square.moveCornerKeepingAspect(index, candidate.position.x, candidate.position.y);
    const ZrVector after[cornerCount]
        = {square.corner0, square.corner1, square.corner2, square.corner3};
    for (int i = 0; i < cornerCount; ++i)
        points.editPoint(i)->position = after[i];
    needsUpdate = true;
    recompute();
    if (!bySolver)
        attachControlPoint(index, candidate, store, bySolver);
}

void ZrFigCircle::placeControlPoint(GADAttractedPoint *candidate)
{
    ZrFigure::placeControlPoint(candidate);
    if (!candidate || points.count() < cornerCount)
        return;
    const ZrVector click = candidate->position;
    if (creationStep == firstCornerStep) {
        for (int i = 0; i < cornerCount; ++i)
            points.editPoint(i)->position = click;
    } else if (creationStep == oppositeCornerStep) {
        const ZrVector p0 = stored(0);
        const ZrVector d = click - p0;
        const double m = std::fabs(d.x) > std::fabs(d.y) ? std::fabs(d.y) : std::fabs(d.x);
        const double dx = d.x < 0 ? -m : m;
        const double dy = d.y < 0 ? -m : m;
        points.editPoint(2)->position = p0 + ZrVector(dx, dy);
        points.editPoint(1)->position.x = p0.x + dx;
        points.editPoint(3)->position.y = p0.y + dy;
    }
    needsUpdate = true;
    recompute();
}

bool ZrFigCircle::nextCreationStep()
{
    recompute();
    if (creationStep == firstCornerStep) {
        creationStep = oppositeCornerStep;
        return false;
    }
    if (creationStep == oppositeCornerStep)
        creationStep = completeStep;
    return true;
}

void ZrFigCircle::recompute()
{
    needsUpdate = false;
    if (points.count() < cornerCount)
        return;
    const ZrVector p0 = points.mappedPoint(0);
    const ZrVector u = GADMath::scaled(points.mappedPoint(1) - p0, 0.5);
    const ZrVector w = GADMath::scaled(points.mappedPoint(3) - p0, 0.5);
    circleShape.centre = p0 + u + w;
    circleShape.radius = GADMath::norm(w);
}

ZrVector ZrFigCircle::pagePoint(int index)
{
    const int mapped = 3 - index;
    if (mapped < 0 || mapped >= points.count())
        return GADMath::missingPoint();
    return points.mappedPoint(mapped);
}

void ZrFigCircle::outlinePoints(ZrVector (&outline)[4])
{
    if (points.count() < cornerCount)
        return ZrFigCircleBase::outlinePoints(outline);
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
