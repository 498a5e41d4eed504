/*
 * Fits bars into the plane's paint sequence, with table rows as categories on one axis and values
 * on the other. The constructor's two flags fix which axis is which and whether values stack. The
 * labels are read from the categories in the order finishExtents leaves them, so it has to run
 * first.
 */
#include "ZrStatsGraphBar.h"

#include "ZrStatData3.h"

#include <QStringList>

#include <algorithm>

ZrStatsGraphBar::ZrStatsGraphBar(bool columns, bool stacked) : stacked(stacked)
{
    categoriesOnX = columns;
}

void ZrStatsGraphBar::prepareExtents(ZrSGraphExtents &ext)
{
    ext.step = 0;
}

void ZrStatsGraphBar::finishExtents(ZrSGraphExtents &ext)
{
    const double count = ext.categories.size();
    double &categoryBound = categoriesOnX ? ext.maxX : ext.maxY;
    double &valueBound = categoriesOnX ? ext.maxY : ext.maxX;
    categoryBound = count;
    if (stacked) {
        // With totals of -3 and -8 alone the bound is 0, not -3.
        valueBound = std::max(0.0, ext.largestCategoryTotal());
        ext.resetCategoryTotals();
    }
    // The bar graphs count positions from the bottom: the highest row
    // first puts the table's first row at the top.
    if (categoriesOnX)
        ext.sortCategoriesAscending();
    else
        ext.sortCategoriesDescending();
    ext.zeroUnset();
}

void ZrStatsGraphBar::applyCategoryLabels(ZrSGraphExtents &ext, ZrOptionStat3 &working)
{
    QStringList labels;
    for (const ZrStatValue &category : std::as_const(ext.categories))
        labels << document->rowLabel(truncatedToInt(category.value));
    if (labels.isEmpty())
        labels << QString();
    (categoriesOnX ? working.plane.xAxis : working.plane.yAxis).setLabels(labels);
    working.renderFlag = true;
}
