#pragma once

#include "ZrNumeric.h"
#include "ZrSGraphExtents.h"
#include "ZrSRegionRec.h"
#include "ZrStatValue.h"

#include <QPointF>
#include <QRectF>

class QPainter;
class ZrOptionDataSet;
class ZrPlane5;
class ZrPlaneRegions;
class ZrStatData3;

/// Draws one data set of a statistics graph on axes, for one paint: the
/// plane makes a component afresh for each data set at every paint and
/// calls addExtents, then drawBelowAxes (areas, before the axes) and
/// drawAboveAxes (outlines, markers and hit regions, after them).
class ZrSGraphComponent
{
public:
    ZrSGraphComponent() = default;
    virtual ~ZrSGraphComponent() = default;
    ZrSGraphComponent(const ZrSGraphComponent &) = delete;
    ZrSGraphComponent &operator=(const ZrSGraphComponent &) = delete;

    virtual void drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
        ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &regions);
    virtual void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
        ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &regions);
    virtual void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents);

    /// categoryIndex = the first category of the same value and upper
    /// bound, or -1.
    void findCategory(const ZrStatValue &value, const ZrSGraphExtents &extents);
    void findCategory(double value, double upper, const ZrSGraphExtents &extents);
    /// The running total of the current category; 0 without one.
    double stackBase(const ZrSGraphExtents &extents) const;
    /// Adds to the current category's total; nothing without one.
    void addToStack(double amount, ZrSGraphExtents &extents) const;

    /// The data set's first column is set and it is neither ignored nor
    /// hidden: the passes of the one-column graphs draw it.
    static bool drawsFirstColumn(const ZrOptionDataSet &dataSet);
    /// The data set's first column is set and it is not ignored: its
    /// extents count (hidden or not).
    static bool countsFirstColumn(const ZrOptionDataSet &dataSet);
    /// ZrStatData3::cellState of a cell of the column's own list, without
    /// looking the cell up again when no data table selects cells.
    static int stateOf(const ZrStatData3 &document, const ZrStatCell &cell, int column);
    /// The hit region of a data point: the square of half side s about the
    /// pixel, its corner truncated to whole pixels.
    static ZrSRegionRec pointRegion(int dataSet, int row, QPointF pixel, double s)
    {
        ZrSRegionRec region;
        const double side = 2 * s;
        const QRectF square(
            truncatedToInt(pixel.x() - s), truncatedToInt(pixel.y() - s), side, side);
        // Only a negative side needs normalizing (the usual size has none).
        region.rect = side < 0 ? square.normalized() : square;
        region.dataSet = dataSet;
        region.row = row;
        region.kind = ZrSRegionRec::KindRectangle;
        return region;
    }

    int categoryIndex = -1;
    ZrStatCellList workList;
};
