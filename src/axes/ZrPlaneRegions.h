#pragma once

#include "ZrSRegionRec.h"

#include <QPoint>
#include <QPointF>
#include <QRect>

#include <array>
#include <vector>

/// What lies where on a laid-out plane: 17 part rectangles, written by the
/// plane, its axes and the statistics graph, and the data regions that the
/// statistics graph components add while they paint.
class ZrPlaneRegions
{
public:
    /// Indices of the part rectangles.
    enum Part {
        PartTitle = 0,
        PartLegend = 1,
        /// The square around the origin mark.
        PartOrigin = 2,
        PartHorizontalLine = 5,
        PartHorizontalArrow = 6,
        PartHorizontalScale = 7,
        PartHorizontalMidNotation = 8,
        PartHorizontalEndNotation = 9,
        PartVerticalLine = 10,
        PartVerticalArrow = 11,
        PartVerticalScale = 12,
        PartVerticalMidNotation = 13,
        PartVerticalEndNotation = 14,
        /// From the pixel of (x min, y max) to that of (x max, y min).
        PartData = 15,
        /// The count of parts, and partAt's answer when none contains a point.
        PartCount = 17
    };
    /// The room reserved for data regions, so that painting a full
    /// statistics graph does not reallocate.
    static constexpr std::size_t reservedRegions = 3000;

    ZrPlaneRegions();

    /// 17 null rectangles and no regions; the reserved room stays.
    void clear();
    /// The lowest part index whose rectangle contains p (edges included);
    /// PartCount when none does.
    int partAt(QPoint p) const;
    ZrSRegionRec regionAt(int i) const { return regions[std::size_t(i)]; }
    /// The first region containing p becomes the whole selection; without a
    /// hit the selection is left as it was.
    bool hitTest(QPoint p, std::vector<ZrSRegionRec> &selection) const;
    /// Every region whose rect has both corners inside the normalized r, in
    /// region order; the selection is cleared only when one qualifies.
    void selectInRect(const QRect &r, std::vector<ZrSRegionRec> &selection) const;
    /// The point lies in the sector's angle range and within its radius;
    /// the exact centre never does.
    bool sectorContains(QPointF p, const ZrSRegionRec &rec) const;
    /// r united with every part rectangle, each normalized first.
    void unitePartsInto(QRect &r) const;

    std::array<QRect, PartCount> parts;
    std::vector<ZrSRegionRec> regions;
};
