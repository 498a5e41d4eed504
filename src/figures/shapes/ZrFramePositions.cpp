/*
 * Writes a page position into a control point array, making every check before the first change,
 * so a refused call leaves the array as it was.
 */
#include "ZrFramePositions.h"

#include <cmath>

namespace ZrFramePositions {
bool storePagePosition(ZrControlPointArray &points, int index, ZrVector p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || index < 0 || index >= points.count())
        return false;
    ZrVector stored = p;
    const GADRectangle &frame = points.frame;
    if (!frame.isNull())
        stored = frame.toPermille(p);
    points.editPoint(index)->position = stored;
    return true;
}
} // namespace ZrFramePositions
