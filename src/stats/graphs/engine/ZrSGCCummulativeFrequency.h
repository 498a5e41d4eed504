#pragma once

#include "ZrSGraphComponent.h"

/// The cumulative frequency curve of one data set's column: from height 0
/// left of the data through the running total of each distinct value or
/// class, optionally on to the right with an arrow head; dots and hit
/// regions for the rows, highlighted classes retraced.
class ZrSGCCummulativeFrequency : public ZrSGraphComponent
{
public:
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The divisor of the heights under CFPlot_ShowFreq (1, n / 100, n).
    static double heightDivisor(int mode, int n);

    /// The smallest difference of consecutive table entries; 0 without one.
    double gap = zrStatEmptyValue;
    /// The x of the arrow's end: the data set's largest x extent.
    double rightEnd = 0;

private:
    /// The table entry holding exactly `value`; -1 when none does.
    int entryOf(double value) const;
};
