#pragma once

#include "ZrSGraphComponent.h"
#include "ZrStatColumn3.h"

/// Each row's residual under the data set's regression model plotted
/// against x, with optional stems to the zero line.
class ZrSGCResidualsGraph : public ZrSGraphComponent
{
public:
    ~ZrSGCResidualsGraph() override;

    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    /// Computes the residuals and widens the extents by them.
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    int xColumn = -1;
    int yColumn = -1;
    /// The residual at each row's index; empty where there is none.
    ZrStatColumn3 residuals;
};
