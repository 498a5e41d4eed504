#pragma once

#include "ZrSGraphComponent.h"

#include <QPointF>

/// One data set of a bar graph: a bar per row that holds a value (its
/// frequency in a frequency column), in that row's category. The rows of
/// all data sets are the categories; side by side each data set has its
/// own slice of a category's group. Each bar drawn is a hit region.
class ZrSGCBarGraph : public ZrSGraphComponent
{
public:
    ZrSGCBarGraph() : ZrSGCBarGraph(false, false) { }

    void drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// 1-based place among the data sets that entered a category in this
    /// paint; -1 until one did.
    int ordinal = -1;
    /// The bar being drawn, in category units.
    double barStart = 0;
    double barEnd = 0;

protected:
    ZrSGCBarGraph(bool columns, bool stacked) : columns(columns), stacked(stacked) { }

    /// Vertical bars (the value on y).
    const bool columns;
    /// End to end on the bars of the data sets before.
    const bool stacked;

private:
    /// Corners (value, category position) P0..P3 of the bar of the row,
    /// already in pixels; sets barStart, barEnd and categoryIndex.
    void barCorners(int row, double length, const ZrStatData3 &document, const ZrPlane5 &plane,
        const ZrSGraphExtents &extents, QPointF (&corners)[4]);
    /// Fills (below) or outlines and records (above) every bar.
    void drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions *regions);
};

/// Stacked bars: every data set uses the whole group, its bar starting
/// where the previous data set's bar of the row ended.
class ZrSGCBarGraphStacked : public ZrSGCBarGraph
{
public:
    ZrSGCBarGraphStacked() : ZrSGCBarGraph(false, true) { }

protected:
    ZrSGCBarGraphStacked(bool columns) : ZrSGCBarGraph(columns, true) { }
};

/// The bar graph with its axes exchanged.
class ZrSGCColumnGraph : public ZrSGCBarGraph
{
public:
    ZrSGCColumnGraph() : ZrSGCBarGraph(true, false) { }
};

class ZrSGCColumnGraphStacked : public ZrSGCBarGraphStacked
{
public:
    ZrSGCColumnGraphStacked() : ZrSGCBarGraphStacked(true) { }
};
