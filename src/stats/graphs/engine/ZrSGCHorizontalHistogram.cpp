/*
 * Places the bars of three histogram variants: sideways bars, bars at a running total, and running
 * totals stacked across data sets. In each, addExtents sizes the axes and barCorners turns one
 * bar's weight into four corners. The cumulative variants carry their sum in the pass from bar to
 * bar, so a pass must visit the classes in order and each just once.
 */
#include "ZrSGCHorizontalHistogram.h"

#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

void ZrSGCHorizontalHistogram::addExtents(
    int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    mergeLargestBar(dataSet, document, extents, true, true);
}

void ZrSGCHorizontalHistogram::barCorners(
    const Bar &bar, Pass &pass, ZrSGraphExtents &, QPointF (&p)[4])
{
    // Negating the divisor flips the length alone: a weight of 6 over a divisor of 2 gives 3, or
    // -3 when mirrored.
    const double divisor = mirrored ? -pass.divisor : pass.divisor;
    const double length = weighted(bar, pass.grouped, pass.mode, true) / divisor;
    p[0] = QPointF(0, bar.lower);
    p[1] = QPointF(length, bar.lower);
    p[2] = QPointF(length, bar.upper);
    p[3] = QPointF(0, bar.upper);
}

void ZrSGCCumulativeHistogram::addExtents(
    int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents gathered;
    QList<Bar> bars;
    if (!gatherBars(dataSet, document, PlainWidth, true, gathered, bars))
        return;
    const int mode = document.options.histogramShowFreq;
    double total = 0;
    for (const Bar &bar : std::as_const(bars))
        total += weighted(bar, grouped, mode, true);
    // The share modes have a fixed top, so the sum is used only in the others; a total of 20 with
    // class width 5 gives a density top of 4.
    if (mode == HistogramPercentage)
        gathered.maxY = bars.isEmpty() ? 0 : 100;
    else if (mode == HistogramRelative)
        gathered.maxY = bars.isEmpty() ? 0 : 1;
    else if (mode == HistogramDensity)
        gathered.maxY = total / classWidth;
    else
        gathered.maxY = total;
    gathered.step = classWidth;
    extents.merge(gathered);
}

void ZrSGCCumulativeHistogram::barCorners(
    const Bar &bar, Pass &pass, ZrSGraphExtents &, QPointF (&p)[4])
{
    // Added before the corners are set, so a bar includes its own class: weights 2, 3, 5 over
    // divisor 1 reach 2, 5, 10.
    pass.total += weighted(bar, pass.grouped, pass.mode, true) / pass.divisor;
    columnCorners(bar, 0, pass.total, p);
}

void ZrSGCCumulativeHistogramStacked::addExtents(
    int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    // Hidden data sets count here, unlike the plain stacks.
    if (countsFirstColumn(document.options.dataSets[dataSet]))
        enterStackedBars(dataSet, document, extents, true);
}

void ZrSGCCumulativeHistogramStacked::barCorners(
    const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&p)[4])
{
    pass.total += bar.frequency * ZrClassHeights::factor(pass.mode, pass.n, bar.lower, bar.upper);
    // The whole running total goes on the stack, not the class's share: on a lower bar of 5, a
    // total of 4 spans 5 to 9.
    stackCorners(bar, pass.total, extents, p);
}
