/*
 * Draws histogram bars, plain or stacked, in two passes over the same classes: fills below the
 * axes and outlines above them. The extents pass sets classWidth and either merges the largest bar
 * or enters the bars as stack categories. drawBars is the common loop; it asks the virtual
 * barCorners for four corners in plane coordinates and converts them to pixels, so a variant
 * changes only the geometry of a bar.
 */
#include "ZrSGCHistogram.h"

#include "ZrPlane5.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

void ZrSGCHistogram::mergeLargestBar(
    int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents, bool always, bool horizontal)
{
    ZrSGraphExtents gathered;
    QList<Bar> bars;
    if (!gatherBars(dataSet, document, PlainWidth, true, gathered, bars))
        return;
    ZrStatColumn3 &column = document.columns[document.options.dataSets[dataSet].column1];
    const double length
        = heightExtent(bars, grouped, document.options.histogramShowFreq, column.n, always);
    // Lying bars swap the axes: the class range moves to y first, and only then is x overwritten
    // with the bar length. The empty value in minX keeps the class range's lower bound off the
    // length axis.
    if (horizontal) {
        gathered.minY = gathered.minX;
        gathered.maxY = gathered.maxX;
        gathered.minX = zrStatEmptyValue;
        gathered.maxX = length;
    } else {
        gathered.maxY = length;
    }
    gathered.step = classWidth;
    extents.merge(gathered);
}

void ZrSGCHistogram::enterStackedBars(
    int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents, bool cumulative)
{
    // Only the bars are wanted here; the stacked forms reach the extents through the categories.
    // gatherBars still matters for setting classWidth.
    ZrSGraphExtents unused;
    QList<Bar> bars;
    if (!gatherBars(dataSet, document, StackedWidth, false, unused, bars))
        return;
    enterCategories(bars, document.options.histogramShowFreq,
        document.columns[document.options.dataSets[dataSet].column1].n, cumulative, extents);
}

void ZrSGCHistogram::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    mergeLargestBar(dataSet, document, extents, false, false);
}

void ZrSGCHistogram::drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &)
{
    drawBars(painter, dataSet, plane, document, extents, true);
}

void ZrSGCHistogram::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &)
{
    drawBars(painter, dataSet, plane, document, extents, false);
}

// The order runs up the left side, across the top and down the right. The outline pass depends on
// it, because its open polyline then leaves out the base edge.
void ZrSGCHistogram::columnCorners(const Bar &bar, double base, double top, QPointF (&p)[4])
{
    p[0] = QPointF(bar.lower, base);
    p[1] = QPointF(bar.lower, top);
    p[2] = QPointF(bar.upper, top);
    p[3] = QPointF(bar.upper, base);
}

// Reads the base before adding the height, so the bar starts where the previous data set's bar of
// the same bounds ended. Each call raises the stack, so a bar may be passed only once per pass,
// and the stacks must start from 0 again for the second pass.
void ZrSGCHistogram::stackCorners(
    const Bar &bar, double height, ZrSGraphExtents &extents, QPointF (&p)[4])
{
    findCategory(bar.lower, bar.upper, extents);
    const double base = stackBase(extents);
    columnCorners(bar, base, base + height, p);
    addToStack(height, extents);
}

void ZrSGCHistogram::barCorners(const Bar &bar, Pass &pass, ZrSGraphExtents &, QPointF (&p)[4])
{
    columnCorners(bar, 0, weighted(bar, pass.grouped, pass.mode, false) / pass.divisor, p);
}

void ZrSGCHistogram::drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, bool fill)
{
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    if (!drawsFirstColumn(set))
        return;
    QList<Bar> bars;
    collectBars(dataSet, document, drawsEmptyClasses(), bars);
    ZrStatColumn3 &column = document.columns[set.column1];
    const int mode = document.options.histogramShowFreq;
    // The divisor and the table kind are the same for all bars, so they are worked out once per
    // pass. With n = 50 in the percentage mode the divisor is 0.5, and a frequency of 10 is drawn
    // at 20.
    Pass pass {mode, column.n, ZrClassHeights::divisor(mode, column.n, classWidth),
        isGroupedTable(column)};
    const QBrush fillBrush = set.fillBrush();
    const QBrush highlightBrush = set.effectiveBrush();
    // The fills draw without a pen, the outlines in the data set's pen.
    painter->setPen(fill ? QPen(Qt::NoPen) : set.pen().pen);
    for (const Bar &bar : std::as_const(bars)) {
        QPointF corners[4];
        // Called exactly once per bar, in drawing order, since the stacked version also moves the
        // stacks on.
        barCorners(bar, pass, extents, corners);
        QPolygonF polygon;
        for (const QPointF &corner : corners)
            polygon << plane.valueToPixel(corner.x(), corner.y()).toQPointF();
        if (fill) {
            painter->setBrush(bar.highlighted ? highlightBrush : fillBrush);
            painter->drawPolygon(polygon, Qt::OddEvenFill);
        } else {
            painter->drawPolyline(polygon);
        }
    }
}

void ZrSGCHistogramStacked::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    // A hidden data set is out of the stacks' extents too.
    if (drawsFirstColumn(document.options.dataSets[dataSet]))
        enterStackedBars(dataSet, document, extents, false);
}

// The factor uses the bar's own bounds, so no width factor is needed: in the density mode,
// frequency 10 from 0 to 5 adds 10 / 5 = 2 to its stack.
void ZrSGCHistogramStacked::barCorners(
    const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&p)[4])
{
    stackCorners(bar,
        bar.frequency * ZrClassHeights::factor(pass.mode, pass.n, bar.lower, bar.upper), extents,
        p);
}
