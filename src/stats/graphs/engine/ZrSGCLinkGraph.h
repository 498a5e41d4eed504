#pragma once

#include "ZrSGraphComponent.h"

/// Paired values of a data set's two columns linked across one value
/// scale: a line from each row's first value (at 0.15 of the cross axis) to
/// its second value (at 0.85), with a marker at each end. The horizontal
/// form has the values on x; the vertical one on y. No hit regions.
class ZrSGCLinkGraph : public ZrSGraphComponent
{
public:
    /// Where the first and second columns' values sit across the values.
    static constexpr double firstSide = 0.15;
    static constexpr double secondSide = 0.85;

    ZrSGCLinkGraph() = default;

    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

protected:
    explicit ZrSGCLinkGraph(bool vertical) : vertical(vertical) { }

private:
    /// Both columns are set and the data set is not ignored.
    static bool countsBothColumns(const ZrOptionDataSet &dataSet);

    const bool vertical = false;
};

class ZrSGCLinkVGraph : public ZrSGCLinkGraph
{
public:
    ZrSGCLinkVGraph() : ZrSGCLinkGraph(true) { }
};
