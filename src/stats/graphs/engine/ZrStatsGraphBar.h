#pragma once

#include "ZrStatsGraphPlane.h"

/// A bar graph: one category per row that some data set has a bar in, the
/// first table row at the top, the category labels on the y axis.
class ZrStatsGraphBar : public ZrStatsGraphPlane
{
public:
    ZrStatsGraphBar() : ZrStatsGraphBar(false, false) { }

    bool usesCategoryLabels() override { return true; }
    /// step counts the data sets that enter categories.
    void prepareExtents(ZrSGraphExtents &extents) override;
    /// The category bound becomes the number of categories, the categories
    /// are ordered by row, unset bounds become 0; stacked, the value bound
    /// is the largest total (at least 0) and the totals are reset.
    void finishExtents(ZrSGraphExtents &extents) override;
    /// The label of each category's row, "" without a label column.
    void applyCategoryLabels(ZrSGraphExtents &extents, ZrOptionStat3 &working) override;

protected:
    ZrStatsGraphBar(bool columns, bool stacked);

    const bool stacked;
};

class ZrStatsGraphBarStacked : public ZrStatsGraphBar
{
public:
    ZrStatsGraphBarStacked() : ZrStatsGraphBar(false, true) { }
};

/// The bar graph with its axes exchanged: the first table row at the left.
class ZrStatsGraphColumn : public ZrStatsGraphBar
{
public:
    ZrStatsGraphColumn() : ZrStatsGraphBar(true, false) { }
};

class ZrStatsGraphColumnStacked : public ZrStatsGraphBar
{
public:
    ZrStatsGraphColumnStacked() : ZrStatsGraphBar(true, true) { }
};
