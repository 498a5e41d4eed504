#pragma once

#include "ZrStatGraphNoAxes.h"
#include "ZrStatValue.h"

/// Rows of three columns as points on triangular axes: the values are the
/// shares of a whole, one marker per row for every data set of the type.
class ZrTriangleGraph : public ZrStatGraphNoAxes
{
public:
    /// Nothing at all in layout-only mode.
    void paintGraph(
        QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly) override;

    ZrStatCellList workList;
};
