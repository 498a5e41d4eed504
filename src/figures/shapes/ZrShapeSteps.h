#pragma once

#include "GADAttractedPoint.h"
#include "ZrFigure.h"

/// Steps that several shape families take alike: the scale check, the drag
/// of a free point, and the figures laid out in a box of four corner
/// control points A, B, C, D (the circle and the ellipse by their box, the
/// rounded rectangle).
namespace ZrShapeSteps {
/// The figure's scale, reset to 1 first (positions refreshed, the shape
/// marked for rebuilding) when below 0.05.
double checkedScale(ZrFigure &figure);
/// Point index to the candidate, then `recompute`; the figure base may
/// refuse the move, and it records the attachment (both not by the solver).
void dragFreePoint(ZrFigure &figure, int index, const GADAttractedPoint &candidate,
    ZrVector position, bool store, bool bySolver);

/// Stored corner index of the box moved to p, the opposite corner and the
/// orientation kept (keepAspect: also the ratio of the sides).
void moveBoxCorner(ZrControlPointArray &points, int index, ZrVector p, bool keepAspect);
/// A corner drag: as `dragFreePoint`, with the box moved by `moveBoxCorner`.
void dragBoxCorner(ZrFigure &figure, int index, const GADAttractedPoint &candidate,
    ZrVector position, bool store, bool bySolver, bool keepAspect);
/// Box creation: at step 0 every corner goes to the click; at step 2 the
/// box spans from A to the click upright (square: to the nearer of the
/// click's coordinates, a square). Then `recompute`.
void placeBoxCorner(ZrFigure &figure, GADAttractedPoint *candidate, bool square);
/// After `recompute`: step 0 -> 2 (false), step 2 -> completeStep (true);
/// complete at any other step.
bool nextBoxStep(ZrFigure &figure, int completeStep);
/// The mapped corner opposite index (3 - index); the missing point
/// beyond the points.
ZrVector oppositeBoxCorner(const ZrControlPointArray &points, int index);
} // namespace ZrShapeSteps
