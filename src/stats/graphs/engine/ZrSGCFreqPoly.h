#pragma once

#include "ZrSGCClassGraph.h"

#include <QPolygonF>

/// The frequency polygon of one data set: through the midpoints of its
/// classes at their heights, optionally down to the axis half a class
/// beyond both ends; filled below the axes, stroked above them. No hit
/// regions.
class ZrSGCFreqPoly : public ZrSGCClassGraph
{
public:
    void drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The pixel points of the polygon, built by the first pass.
    QPolygonF points;

protected:
    /// Classes, extents (the class range widened by 1.5 class widths) of
    /// the data set; false when it has no class.
    bool mergeClasses(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents);
    /// The classes in order with the lowest lower and highest upper bound;
    /// false without a class (or when the data set draws nothing).
    bool passClasses(
        int dataSet, ZrStatData3 &document, QList<Bar> &bars, double &low, double &high);
};

/// Frequency polygons stacked as bands: each on the running totals of the
/// lower-numbered data sets' classes of the same bounds.
class ZrSGCFreqPolyStacked : public ZrSGCFreqPoly
{
public:
    void drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The band's upper edge (start, tops, end) and the closed band.
    QPolygonF tops;
    QPolygonF band;
};
