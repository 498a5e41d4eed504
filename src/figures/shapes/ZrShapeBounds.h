#pragma once

#include "ZrControlPointArray.h"

#include <QRect>

/// The bounds the point-based shapes give as their part rectangles.
namespace ZrShapeBounds {
/// The 1-by-1 rectangles at every control point united: part 0 at the page
/// positions, part 1 at the stored positions; an empty rectangle for other
/// parts or no points.
QRect controlPointsRect(ZrControlPointArray &points, int part);
} // namespace ZrShapeBounds
