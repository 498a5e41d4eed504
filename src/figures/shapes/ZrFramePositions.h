#pragma once

#include "ZrControlPointArray.h"

/// Control points written from page positions.
namespace ZrFramePositions {
/// Stores the page position p as point index, through the frame's per
/// mille when the array has a frame (0 along a side of zero length). A
/// position that is not finite, or an index outside the array, is refused
/// (false).
bool storePagePosition(ZrControlPointArray &points, int index, ZrVector p);
} // namespace ZrFramePositions
