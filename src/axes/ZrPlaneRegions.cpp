/*
 * Answers point and rectangle queries on a laid-out plane from two stores: a fixed array of part
 * rectangles and a growing list of data regions. Both are filled from outside and emptied together
 * by clear, and the queries scan them in index order, so the earliest match wins where areas
 * overlap.
 */
#include "ZrPlaneRegions.h"

#include "ZrNumeric.h"
#include "ZrVector.h"

#include <algorithm>
#include <cmath>

ZrPlaneRegions::ZrPlaneRegions()
{
    regions.reserve(reservedRegions);
}

void ZrPlaneRegions::clear()
{
    // Only the contents go: clearing a vector keeps its capacity, so the next painting fills the
    // room reserved by the constructor.
    parts.fill(QRect());
    regions.clear();
}

int ZrPlaneRegions::partAt(QPoint p) const
{
    for (int i = 0; i < PartCount; ++i)
        if (parts[std::size_t(i)].contains(p))
            return i;
    return PartCount;
}

bool ZrPlaneRegions::hitTest(QPoint p, std::vector<ZrSRegionRec> &selection) const
{
    const QPointF point(p);
    for (const ZrSRegionRec &region : regions) {
        const bool hit = region.kind == ZrSRegionRec::KindRectangle
            ? region.rect.contains(point)
            : region.kind > 0 && sectorContains(point, region);
        if (hit) {
            selection.clear();
            selection.push_back(region);
            return true;
        }
    }
    return false;
}

void ZrPlaneRegions::selectInRect(const QRect &r, std::vector<ZrSRegionRec> &selection) const
{
    const QRectF area(r.normalized());
    bool first = true;
    for (const ZrSRegionRec &region : regions) {
        if (!area.contains(region.rect.topLeft()) || !area.contains(region.rect.bottomRight()))
            continue;
        // Clearing waits for the first match, so a rectangle that catches nothing keeps the old
        // selection.
        if (first)
            selection.clear();
        first = false;
        selection.push_back(region);
    }
}

bool ZrPlaneRegions::sectorContains(QPointF p, const ZrSRegionRec &rec) const
{
    const ZrVector centre(truncatedToInt(rec.rect.left()), truncatedToInt(rec.rect.top()));
    const double low = std::min(rec.rect.width(), rec.rect.height());
    const double high = std::max(rec.rect.width(), rec.rect.height());
    const ZrVector d = ZrVector(p) - centre;
    // Counterclockwise on the screen, as the pie records its sectors; a zero
    // vector's angle (1000 radians) falls outside every sector.
    double angle = zrShortDegreesPerRadian * d.angle();
    // Brings the angle into the range the sectors are recorded in: 135 becomes -225, while 90
    // stays.
    if (angle > 90)
        angle -= 360;
    const double distance = std::hypot(d.x, d.y);
    return low <= angle && angle <= high && distance <= rec.kind;
}

void ZrPlaneRegions::unitePartsInto(QRect &r) const
{
    // A null part adds nothing, because QRect::united returns the other rectangle.
    for (const QRect &part : parts)
        r = part.normalized().united(r.normalized()).normalized();
}
