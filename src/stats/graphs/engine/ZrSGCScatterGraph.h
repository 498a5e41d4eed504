#pragma once

#include "ZrSGraphComponent.h"

/// The paired values of a data set's two columns as markers, with the
/// fitted curve of its regression model, joins in row order and a dotted
/// residual line from each point to the curve.
class ZrSGCScatterGraph : public ZrSGraphComponent
{
public:
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The samples of the fitted curve across the x axis.
    static constexpr int curveSamples = 200;
};

/// One column's values in row order at x = 1, 2, 3 (0.5, 1.5 on category
/// labels), joined, with an optional dotted smoothing line.
class ZrSGCLineGraph : public ZrSGraphComponent
{
public:
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

private:
    void drawSmoothing(QPainter *painter, const ZrOptionDataSet &set, const ZrPlane5 &plane,
        ZrStatData3 &document, double offset);
};

/// A column index that the graphs read: 0 to 25 or the row-number column.
bool isStatGraphColumn(int column);
/// The row's cell holds a value and is not masked.
bool holdsStatValue(const ZrStatData3 &document, int column, int row);
