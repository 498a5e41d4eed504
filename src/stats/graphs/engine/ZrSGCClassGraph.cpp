/*
 * Turns a column into classes and bars with heights for the graphs built on classes. A grouped
 * table brings its own class limits row by row; other columns are divided into classes of one
 * requested width, which end up in workList. gatherClasses sets classWidth, grouped and workList,
 * and collectBars, weighted and heightExtent rely on them, so it has to run first for the same
 * data set. ZrClassHeights holds the arithmetic that converts frequencies to the chosen height
 * mode.
 */
#include "ZrSGCClassGraph.h"

#include "ZrOptionStat3.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <algorithm>

namespace {
/// The start of the search for the narrowest row of a grouped table.
constexpr double widestClass = 1e17;
/// Margin of raw-value classes on either side, in class widths.
constexpr double rangeMargin = 1.5;

/// A raw-value class is highlighted only for a data column followed by its
/// frequency column.
bool classHighlightsCount(ZrStatData3 &document, int column)
{
    // The bound is tested first because the next column is indexed afterwards.
    return column + 1 < zrStatLetterColumns && document.columns[column].kind() == StatKindData
        && document.columns[column + 1].kind() == StatKindFrequency;
}
} // namespace

// The number to divide a frequency by: for 50 values in percentage mode it is 0.5, so a frequency
// of 10 becomes 20. A zero divisor, as for an empty column, is replaced by 1.
double ZrClassHeights::divisor(int mode, int n, double classWidth)
{
    double d = 1;
    if (mode == HistogramPercentage)
        d = n / 100.0;
    else if (mode == HistogramRelative)
        d = n;
    else if (mode == HistogramDensity)
        d = classWidth;
    return d == 0 ? 1 : d;
}

// The number to multiply a frequency by, using the class's own limits for density: a class from 10
// to 15 gives 0.2. Density does not depend on n and is handled before the test for an empty
// column; its limits must differ.
double ZrClassHeights::factor(int mode, int n, double lower, double upper)
{
    if (mode == HistogramDensity)
        return 1 / (upper - lower);
    if (n == 0)
        return 0;
    if (mode == HistogramPercentage)
        return 100.0 / n;
    if (mode == HistogramRelative)
        return 1.0 / n;
    return 1;
}

// Scales a class to the reference width so that wide classes are not drawn too tall: with a
// reference of 5, a class from 10 to 20 gets 0.5 and a frequency of 8 counts as 4.
double ZrClassHeights::widthFactor(double classWidth, double lower, double upper)
{
    return classWidth / (upper - lower);
}

double ZrClassHeights::extent(int mode, double largest, double largestShare, double classWidth)
{
    if (mode == HistogramPercentage)
        return 100 * largestShare;
    if (mode == HistogramRelative)
        return largestShare;
    if (mode == HistogramDensity)
        return largest / classWidth;
    return largest;
}

bool ZrSGCClassGraph::isGroupedTable(ZrStatColumn3 &column)
{
    return column.kind() == StatKindFrequency && column.pairedKind == StatKindGroup;
}

bool ZrSGCClassGraph::isGroupedBar(const ZrStatCell &cell, int state)
{
    // The width has to be above 0 because widthFactor and the density factor divide by it.
    return cell.value != zrStatEmptyValue && state != StatStateMasked
        && cell.upper - cell.value > 0;
}

double ZrSGCClassGraph::classWidthOption(
    double width, double minimum, double maximum, double groups)
{
    // Any width not above 0 is automatic, as -1 is: grouping by it would
    // walk down to the class limit.
    return width > 0 ? width : autoClassWidth(minimum, maximum, groups);
}

double ZrSGCClassGraph::rawClassWidth(
    ZrStatColumn3 &column, const ZrOptionStat3 &options, WidthChoice choice)
{
    if (choice == PlainWidth) {
        // A frequency column is divided by its valueSpan, and the user's width setting is not
        // consulted.
        if (column.kind() == StatKindFrequency)
            return autoClassWidth(column.minimum, column.maximum, column.valueSpan);
        return classWidthOption(
            options.histogramWidth, column.minimum, column.maximum, automaticClassCount);
    }
    if (column.kind() == StatKindFrequency && column.pairedKind == StatKindData)
        return autoClassWidth(column.minimum, column.maximum, column.valueSpan);
    // No more groups than used cells: 12 cells with a setting of 20 ask for 12 groups. The count
    // matters only while the width is automatic.
    const int groups = std::min(column.usedCellCount, options.histogramNumberGroups);
    return classWidthOption(options.histogramWidth, column.minimum, column.maximum, groups);
}

bool ZrSGCClassGraph::gatherClasses(
    int dataSet, ZrStatData3 &document, WidthChoice choice, bool margin, ZrSGraphExtents &gathered)
{
    const ZrOptionStat3 &options = document.options;
    const int c = options.dataSets[dataSet].column1;
    ZrStatColumn3 &column = document.columns[c];
    column.calculate(workList);
    gathered.minX = column.minimum;
    gathered.maxX = column.maximum;
    gathered.valid = column.n > 0;
    grouped = isGroupedTable(column);
    if (grouped) {
        // The narrowest usable row becomes the reference width; if no row qualifies, the start
        // value stays.
        classWidth = widestClass;
        const int rows = column.rowCount();
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column.cell(row);
            if (isGroupedBar(cell, document.cellState(row, c)))
                classWidth = std::min(classWidth, cell.upper - cell.value);
        }
        return true;
    }
    // Fills workList with the classes, which collectBars reads later; anything that reuses
    // workList in between would change the bars.
    column.groupedFrequencies(rawClassWidth(column, options, choice), workList,
        options.histogramAutoStartGroups, options.histogramStartGroups);
    if (workList.isEmpty())
        return false;
    // The first class's width stands for all of them, read back from the result rather than from
    // the width requested.
    classWidth = workList.first().upper - workList.first().value;
    if (margin) {
        // Classes can reach past the smallest and largest value: with a width of 2, data from 10
        // to 20 gets the range 7 to 23. Grouped tables returned above and get no margin.
        gathered.minX -= rangeMargin * classWidth;
        gathered.maxX += rangeMargin * classWidth;
    }
    return true;
}

bool ZrSGCClassGraph::gatherBars(int dataSet, ZrStatData3 &document, WidthChoice choice,
    bool margin, ZrSGraphExtents &gathered, QList<Bar> &bars)
{
    // gatherClasses indexes the columns by column1 without a test of its own, so this check has to
    // come first.
    if (!countsFirstColumn(document.options.dataSets[dataSet])
        || !gatherClasses(dataSet, document, choice, margin, gathered))
        return false;
    collectBars(dataSet, document, true, bars);
    return true;
}

void ZrSGCClassGraph::collectBars(
    int dataSet, ZrStatData3 &document, bool withEmpty, QList<Bar> &bars) const
{
    const int c = document.options.dataSets[dataSet].column1;
    ZrStatColumn3 &column = document.columns[c];
    // Grouped rows are read afresh from the column, with withEmpty having no effect on them; other
    // columns use the classes left in workList.
    if (isGroupedTable(column)) {
        const int rows = column.rowCount();
        for (int row = 0; row < rows; ++row) {
            const ZrStatCell cell = column.cell(row);
            const int state = document.cellState(row, c);
            if (isGroupedBar(cell, state))
                bars.append(
                    {cell.value, cell.upper, cell.frequency, state == StatStateHighlighted});
        }
        return;
    }
    const bool highlights = classHighlightsCount(document, c);
    for (const ZrStatCell &cell : workList) {
        if (withEmpty || cell.frequency != 0)
            bars.append({cell.value, cell.upper, cell.frequency,
                highlights && cell.state() == StatStateHighlighted});
    }
}

double ZrSGCClassGraph::weighted(const Bar &bar, bool grouped, int mode, bool always) const
{
    // In density mode, extent later divides by classWidth, which cancels the one here: a frequency
    // of 8 over 10 to 20 with a reference of 5 gives 4, then 0.8, the same as 8 / 10.
    if (grouped && (always || mode == HistogramDensity))
        return bar.frequency * ZrClassHeights::widthFactor(classWidth, bar.lower, bar.upper);
    return bar.frequency;
}

double ZrSGCClassGraph::heightExtent(
    const QList<Bar> &bars, bool grouped, int mode, int n, bool always) const
{
    double largest = 0;
    double largestShare = 0;
    for (const Bar &bar : bars) {
        const double height = weighted(bar, grouped, mode, always);
        largest = std::max(largest, height);
        // Shares are gathered only for a positive n, so an empty column yields 0 instead of a
        // division by zero.
        if (n > 0)
            largestShare = std::max(largestShare, height / n);
    }
    return ZrClassHeights::extent(mode, largest, largestShare, classWidth);
}

void ZrSGCClassGraph::enterCategories(
    const QList<Bar> &bars, int mode, int n, bool cumulative, ZrSGraphExtents &extents)
{
    double total = 0;
    for (const Bar &bar : bars) {
        ZrStatValue entry;
        entry.value = bar.lower;
        entry.upper = bar.upper;
        const double height = bar.frequency * ZrClassHeights::factor(mode, n, bar.lower, bar.upper);
        // The total follows the order of the list, so cumulative bars have to arrive in ascending
        // order: frequencies 2, 3 and 5 with n = 10 enter as 20, 50 and 100 in percentage mode.
        total += height;
        entry.frequency = cumulative ? total : height;
        extents.addCategory(entry);
    }
}
