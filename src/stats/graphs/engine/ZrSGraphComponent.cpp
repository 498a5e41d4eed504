/*
 * Supplies what the graph components share: empty default passes, so that a subclass overrides
 * just those it needs, tests of a data set's first column, and the stacking of bars on categories.
 * Stacking has a fixed order: findCategory selects the category, stackBase gives the bar's foot,
 * and addToStack then raises the total. Heights 3 and 4 in one category thus span 0 to 3 and 3 to
 * 7.
 */
#include "ZrSGraphComponent.h"

#include "ZrOptionDataSet.h"
#include "ZrStatData3.h"
#include "ZrStatValue.h"

#include <QPointF>

void ZrSGraphComponent::drawBelowAxes(
    QPainter *, int, ZrPlane5 &, ZrStatData3 &, ZrSGraphExtents &, ZrPlaneRegions &)
{ }

void ZrSGraphComponent::drawAboveAxes(
    QPainter *, int, ZrPlane5 &, ZrStatData3 &, ZrSGraphExtents &, ZrPlaneRegions &)
{ }

void ZrSGraphComponent::addExtents(int, ZrStatData3 &, ZrSGraphExtents &)
{ }

void ZrSGraphComponent::findCategory(const ZrStatValue &value, const ZrSGraphExtents &extents)
{
    findCategory(value.value, value.upper, extents);
}

void ZrSGraphComponent::findCategory(double value, double upper, const ZrSGraphExtents &extents)
{
    // This is a position in the list, so it must be looked up again once the categories have been
    // sorted.
    categoryIndex = extents.categoryIndex(value, upper);
}

double ZrSGraphComponent::stackBase(const ZrSGraphExtents &extents) const
{
    if (categoryIndex < 0 || categoryIndex >= extents.categories.size())
        return 0;
    return extents.categories.at(categoryIndex).frequency;
}

void ZrSGraphComponent::addToStack(double amount, ZrSGraphExtents &extents) const
{
    if (categoryIndex < 0 || categoryIndex >= extents.categories.size())
        return;
    extents.categories[categoryIndex].frequency += amount;
}

bool ZrSGraphComponent::drawsFirstColumn(const ZrOptionDataSet &dataSet)
{
    return !dataSet.ignoreData && !dataSet.hideGraph && dataSet.column1 >= 0
        && dataSet.column1 < zrStatColumnCount;
}

bool ZrSGraphComponent::countsFirstColumn(const ZrOptionDataSet &dataSet)
{
    return !dataSet.ignoreData && dataSet.column1 >= 0 && dataSet.column1 < zrStatColumnCount;
}

int ZrSGraphComponent::stateOf(const ZrStatData3 &document, const ZrStatCell &cell, int column)
{
    return document.dataTable() ? document.cellState(cell.row, column) : cell.state();
}
