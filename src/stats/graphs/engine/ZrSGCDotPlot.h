#pragma once

#include "ZrSGraphComponent.h"

/// A dot per occurrence of each value of one data set's column, stacked
/// upwards above the value; the stacks of several dot plots continue each
/// other in data set order (through the plane's categories). A hit region
/// per dot.
class ZrSGCDotPlot : public ZrSGraphComponent
{
public:
    /// The most dots one data set draws in a paint; the stacks still rise
    /// by the whole frequencies beyond it.
    static constexpr int maximumDots = 100000;

    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;
};
