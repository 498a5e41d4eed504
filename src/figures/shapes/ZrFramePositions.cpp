#include "ZrFramePositions.h"

#include <cmath>

namespace ZrFramePositions {
bool storePagePosition(ZrControlPointArray &points, int index, ZrVector p)
{
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || index < 0 || index >= points.count())
        return false;
    ZrVector stored = p;
    const GADRectangle &frame = points.frame;
    if (!frame.isNull()) {
        stored = frame.toPermille(p);
        // A side of zero length has no per-mille coordinate along it.
        if (!std::isfinite(stored.x))
            stored.x = 0.0;
        if (!std::isfinite(stored.y))
            stored.y = 0.0;
    }
    points.editPoint(index)->position = stored;
    return true;
}
} // namespace ZrFramePositions
