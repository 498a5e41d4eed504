#pragma once

#include "ZrStatGraphNoAxes.h"

#include <QString>

class ZrOptionStat3;

/// The shares of one column's values in a whole: the items of data set 0,
/// the rows whose cells hold a value and are not masked.
struct ZrPieItems
{
    /// Gathers rows 0 .. rows - 1 of the column (0 to 26).
    ZrPieItems(ZrStatData3 &document, int column);

    bool isItem(int row) const;
    bool isHighlighted(int row) const;
    /// The share of a row: its frequency in a frequency column (whose value
    /// is the lower bound of its class), else its value.
    double value(int row) const;
    /// "label", "label - value" or "label - 12.5%" by the sector show option.
    QString labelText(int row, const ZrOptionStat3 &options) const;

    ZrStatData3 &document;
    int column;
    bool frequencyColumn = false;
    int rows = 0;
    double total = 0;
    int count = 0;
    int highlighted = 0;
};

/// The pie graph: one sector per item, clockwise from 12 o'clock; a
/// highlighted sector is pulled out.
class ZrStatsGraphPie : public ZrStatGraphNoAxes
{
public:
    void paintGraph(
        QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly) override;
    void drawPie(QPainter *painter, QRect rect, int dataSet, int column, ZrPlaneRegions *regions);
};

/// The divided bar graph: one segment per item from left to right; a
/// highlighted segment stands apart by a gap on each side.
class ZrStatsGraphDividedBar : public ZrStatGraphNoAxes
{
public:
    void paintGraph(
        QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly) override;
    void drawBar(QPainter *painter, QRect rect, int dataSet, int column, ZrPlaneRegions *regions);

    /// The gap around a highlighted segment, in pixels.
    static constexpr int highlightGap = 6;
};
