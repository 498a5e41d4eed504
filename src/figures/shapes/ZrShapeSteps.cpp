/*
 * Carries out creation clicks and drags on a figure's stored control points. A drag has a fixed
 * order: ask the figure whether it may move, write the points, `recompute`, then record the
 * attachment; for a drag by the solver the first and last steps are left out. Creation alternates
 * `placeBoxCorner`, which writes the corners for the current `creationStep`, with `nextBoxStep`,
 * which moves that step on.
 */
#include "ZrShapeSteps.h"

#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrFigRectBase.h"

#include <cmath>

namespace {
constexpr double smallestScale = 0.05;
constexpr int cornerCount = 4;
constexpr int firstCornerStep = 0;
constexpr int oppositeCornerStep = 2;
} // namespace

namespace ZrShapeSteps {
double checkedScale(ZrFigure &figure)
{
    ZrControlPointArray &points = figure.points;
    // The limit itself is kept: 0.05 stays, 0.04 becomes 1.0.
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        figure.needsUpdate = true;
        points.updatePositions();
    }
    return points.scale;
}

void dragFreePoint(ZrFigure &figure, int index, const GADAttractedPoint &candidate,
    ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= figure.points.count())
        return;
    if (!bySolver && !figure.moveControlPoint(index, candidate, position, store, bySolver))
        return;
    // The point goes to the candidate's position; `position` is only passed on to
    // `moveControlPoint`.
    figure.points.editPoint(index)->position = candidate.position;
    figure.needsUpdate = true;
    figure.recompute();
    if (!bySolver)
        figure.attachControlPoint(index, candidate, store, bySolver);
}

void moveBoxCorner(ZrControlPointArray &points, int index, ZrVector p, bool keepAspect)
{
    if (index < 0 || index >= cornerCount || points.count() < cornerCount)
        return;
    // All four corners are read before any is written, as the new box is worked out from the old
    // one.
    ZrVector corners[cornerCount];
    for (int i = 0; i < cornerCount; ++i)
        corners[i] = points.at(i)->position;
    GADRectangle box;
    ZrFigRectBase::setFrameExactly(box, corners);
    if (keepAspect)
        box.moveCornerKeepingAspect(index, p.x, p.y);
    else
        box.moveCorner(index, p.x, p.y);
    const ZrVector after[cornerCount] = {box.corner0, box.corner1, box.corner2, box.corner3};
    for (int i = 0; i < cornerCount; ++i)
        points.editPoint(i)->position = after[i];
}

void dragBoxCorner(ZrFigure &figure, int index, const GADAttractedPoint &candidate,
    ZrVector position, bool store, bool bySolver, bool keepAspect)
{
    if (index < 0 || index >= cornerCount || figure.points.count() < cornerCount)
        return;
    if (!bySolver && !figure.moveControlPoint(index, candidate, position, store, bySolver))
        return;
    moveBoxCorner(figure.points, index, candidate.position, keepAspect);
    // The solver puts the corner on its position next: a box that keeps its
    // aspect goes there whole, or that write would bend it out of shape.
    if (bySolver && keepAspect) {
        // If the moved corner ended at (10, 5) and the candidate is at (10, 8), all four corners
        // shift by (0, 3), so the sides keep their lengths.
        const ZrVector shift = candidate.position - figure.points.at(index)->position;
        for (int i = 0; i < cornerCount; ++i)
            figure.points.editPoint(i)->position += shift;
    }
    figure.needsUpdate = true;
    figure.recompute();
    if (!bySolver)
        figure.attachControlPoint(index, candidate, store, bySolver);
}

void placeBoxCorner(ZrFigure &figure, GADAttractedPoint *candidate, bool square)
{
    // Named with its class, so that an override calling this function is not entered again. The
    // base gets a null candidate too, but then nothing more happens, not even `recompute`.
    figure.ZrFigure::placeControlPoint(candidate);
    ZrControlPointArray &points = figure.points;
    if (!candidate || points.count() < cornerCount)
        return;
    const ZrVector click = candidate->position;
    if (figure.creationStep == firstCornerStep) {
        for (int i = 0; i < cornerCount; ++i)
            points.editPoint(i)->position = click;
    } else if (figure.creationStep == oppositeCornerStep) {
        ZrVector c = click;
        if (square) {
            const ZrVector a = points.at(0)->position;
            const ZrVector d = click - a;
            // The shorter extent becomes the side and each direction is kept: with A at (10, 10),
            // a click at (40, -10) gives d = (30, -20), m = 20 and C = (30, -10).
            const double m = std::fabs(d.x) > std::fabs(d.y) ? std::fabs(d.y) : std::fabs(d.x);
            c = a + ZrVector(d.x < 0 ? -m : m, d.y < 0 ? -m : m);
        }
        points.editPoint(2)->position = c;
        // B takes only C's x and D only C's y. Their other coordinates are still A's from step 0,
        // which is what keeps the box upright, so step 0 has to come first.
        points.editPoint(1)->position.x = c.x;
        points.editPoint(3)->position.y = c.y;
    }
    figure.needsUpdate = true;
    figure.recompute();
}

bool nextBoxStep(ZrFigure &figure, int completeStep)
{
    figure.recompute();
    if (figure.creationStep == firstCornerStep) {
        // Step 1 is passed over, because the second click sets B, C and D together.
        figure.creationStep = oppositeCornerStep;
        return false;
    }
    if (figure.creationStep == oppositeCornerStep)
        figure.creationStep = completeStep;
    return true;
}

ZrVector oppositeBoxCorner(const ZrControlPointArray &points, int index)
{
    const int mapped = cornerCount - 1 - index;
    // Index 4 maps to -1 and is refused; index -1 maps to 4, which is beyond an array of four
    // points.
    if (mapped < 0 || mapped >= points.count())
        return GADMath::missingPoint();
    return points.mappedPoint(mapped);
}
} // namespace ZrShapeSteps
