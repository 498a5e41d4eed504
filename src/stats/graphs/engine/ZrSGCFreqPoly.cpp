/*
 * Draws frequency polygons through class midpoints, either each from the axis or stacked as bands.
 * The extents pass gathers the classes and sets classWidth and grouped, which the drawing passes
 * rely on. The pass below the axes turns the classes into pixel points, fills the shape and keeps
 * the points; the pass above the axes only strokes them, so it must follow with the same plane. In
 * the stacked form the heights also go through the shared categories, where each data set reads
 * its base and then adds its own height.
 */
#include "ZrSGCFreqPoly.h"

#include "ZrPaintUtilities.h"
#include "ZrPlane5.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>

#include <algorithm>

namespace {
/// Margin on either side of the class range, in class widths.
constexpr double rangeMargin = 1.5;

/// A point is left out when a pixel coordinate is exactly -1.
bool keepsPixel(const QPointF &pixel)
{
    return pixel.x() != -1 && pixel.y() != -1;
}
} // namespace

bool ZrSGCFreqPoly::mergeClasses(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents gathered;
    QList<Bar> bars;
    // The margin is off because the range is widened below, for grouped tables as well; asking for
    // it here would widen raw values twice.
    if (!gatherBars(dataSet, document, PlainWidth, false, gathered, bars))
        return false;
    if (bars.isEmpty())
        return false;
    ZrStatColumn3 &column = document.columns[document.options.dataSets[dataSet].column1];
    // Classes from 0 to 50 of width 10 give a range of -15 to 65, while the end points lie at -5
    // and 55, so a full class width stays free beyond them.
    gathered.minX -= rangeMargin * classWidth;
    gathered.maxX += rangeMargin * classWidth;
    gathered.maxY
        = heightExtent(bars, grouped, document.options.histogramShowFreq, column.n, false);
    gathered.step = classWidth;
    extents.merge(gathered);
    return true;
}

void ZrSGCFreqPoly::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    mergeClasses(dataSet, document, extents);
}

bool ZrSGCFreqPoly::passClasses(
    int dataSet, ZrStatData3 &document, QList<Bar> &bars, double &low, double &high)
{
    if (!drawsFirstColumn(document.options.dataSets[dataSet]))
        return false;
    // Classes of frequency 0 are kept, so the line comes down to the axis there instead of
    // bridging the hole.
    collectBars(dataSet, document, true, bars);
    if (bars.isEmpty())
        return false;
    low = bars.first().lower;
    high = bars.last().upper;
    // The rows of a grouped table are taken as they stand and need not be sorted, so the first and
    // last bars alone do not settle the bounds.
    for (const Bar &bar : std::as_const(bars)) {
        low = std::min(low, bar.lower);
        high = std::max(high, bar.upper);
    }
    return true;
}

void ZrSGCFreqPoly::drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &)
{
    // Cleared before the early return, so the stroke pass finds nothing to draw when this data set
    // has no classes.
    points.clear();
    QList<Bar> bars;
    double low = 0;
    double high = 0;
    if (!passClasses(dataSet, document, bars, low, high))
        return;
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    const int mode = document.options.histogramShowFreq;
    const double divisor
        = ZrClassHeights::divisor(mode, document.columns[set.column1].n, classWidth);
    const double half = classWidth / 2;
    const bool ends = document.options.freqPolyShowEnds;
    points.reserve(bars.size() + 2);
    if (ends)
        points << plane.valueToPixel(low - half, 0).toQPointF();
    for (const Bar &bar : std::as_const(bars)) {
        // In the density mode a grouped row ends up divided by its own width. With classWidth 10,
        // a row from 10 to 30 with frequency 8 has width factor 0.5, so its height is 8 x 0.5 / 10
        // = 0.4, the same as 8 / 20.
        const QPointF point = plane
                                  .valueToPixel((bar.lower + bar.upper) / 2,
                                      weighted(bar, grouped, mode, false) / divisor)
                                  .toQPointF();
        if (keepsPixel(point))
            points << point;
    }
    if (ends) {
        const QPointF end = plane.valueToPixel(high + half, 0).toQPointF();
        if (keepsPixel(end))
            points << end;
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(set.fillBrush());
    fillPolygonInStrips(painter, points.constData(), int(points.size()), Qt::OddEvenFill);
}

void ZrSGCFreqPoly::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &, ZrStatData3 &document,
    ZrSGraphExtents &, ZrPlaneRegions &)
{
    // The points test covers a first pass that left early.
    if (!drawsFirstColumn(document.options.dataSets[dataSet]) || points.isEmpty())
        return;
    painter->setPen(document.options.dataSets[dataSet].pen().pen);
    painter->drawPolyline(points);
}

void ZrSGCFreqPolyStacked::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    if (!mergeClasses(dataSet, document, extents))
        return;
    QList<Bar> bars;
    collectBars(dataSet, document, true, bars);
    enterCategories(bars, document.options.histogramShowFreq,
        document.columns[document.options.dataSets[dataSet].column1].n, false, extents);
    // One empty class beyond each end of the shared list gives every band
    // room for its end points.
    const auto enterEmpty = [&](double lower, double upper) {
        ZrStatValue empty;
        empty.value = lower;
        empty.upper = upper;
        empty.updateText();
        empty.frequency = 0;
        extents.addCategory(empty);
    };
    // Each end looks at the class on its edge: the one starting at the
    // lowest bound, the one ending at the highest. Once the empty class
    // stands there (total 0), no later data set adds another.
    const double lowest = extents.categoryMin;
    // With classes from 0 to 30 of width 10 and both end classes in use, the first data set adds
    // -10 to 0 and 30 to 40. A second one with the same classes then meets total 0 at both edges
    // and adds nothing.
    if (extents.categoryTotal(lowest) != 0)
        enterEmpty(lowest - classWidth, lowest);
    const double highest = extents.categoryMax;
    // Stays -1 when no category ends at the highest bound; that differs from 0, so the empty class
    // is still entered.
    int highestTotal = -1;
    for (const ZrStatValue &category : std::as_const(extents.categories)) {
        if (category.upper == highest) {
            highestTotal = truncatedToInt(category.frequency);
            break;
        }
    }
    if (highestTotal != 0)
        enterEmpty(highest, highest + classWidth);
}

void ZrSGCFreqPolyStacked::drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &)
{
    tops.clear();
    band.clear();
    QList<Bar> bars;
    double low = 0;
    double high = 0;
    if (!passClasses(dataSet, document, bars, low, high))
        return;
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    const int n = document.columns[set.column1].n;
    const int mode = document.options.histogramShowFreq;
    const double half = classWidth / 2;
    const auto toPixel = [&](double x, double y) { return plane.valueToPixel(x, y).toQPointF(); };
    tops.reserve(bars.size() + 2);
    // Room for the start, one base per class, and the tops with their two end points.
    band.reserve(2 * bars.size() + 3);

    // The same bounds that addExtents used for its empty class, so the lookup meets that category.
    // Another data set reaching further left may have put height there, and the band then starts
    // on top of it.
    findCategory(low - classWidth, low, extents);
    const QPointF start = toPixel(low - half, stackBase(extents));
    tops << start;
    band << start;
    for (const Bar &bar : std::as_const(bars)) {
        findCategory(bar.lower, bar.upper, extents);
        const double base = stackBase(extents);
        // The factor multiplies where the plain polygon divides: frequency 10 of n = 40 in the
        // percentage mode gives 10 x 2.5 = 25.
        const double height = bar.frequency * ZrClassHeights::factor(mode, n, bar.lower, bar.upper);
        const double middle = (bar.lower + bar.upper) / 2;
        const QPointF top = toPixel(middle, base + height);
        // Top and base are kept or dropped together, so the band's two edges stay paired.
        if (keepsPixel(top)) {
            tops << top;
            band << toPixel(middle, base);
        }
        // Runs even when the point was dropped, because later data sets stand on this total. It
        // must come after the base has been read.
        addToStack(height, extents);
    }
    findCategory(high, high + classWidth, extents);
    const QPointF end = toPixel(high + half, stackBase(extents));
    if (keepsPixel(end))
        tops << end;
    // Start, the bases left to right, then the tops back from the end; the
    // repeated start is left to the polygon's closing edge.
    for (auto it = tops.crbegin(); it != tops.crend(); ++it)
        band << *it;
    painter->setPen(Qt::NoPen);
    painter->setBrush(set.fillBrush());
    // With three classes and every point kept, tops has 5 points and band 1 + 3 + 5 = 9; the count
    // 2 x 5 - 2 = 8 leaves out the repeated start.
    fillPolygonInStrips(
        painter, band.constData(), std::max(int(2 * tops.size() - 2), 0), Qt::OddEvenFill);
}

void ZrSGCFreqPolyStacked::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &)
{
    if (!drawsFirstColumn(document.options.dataSets[dataSet]) || tops.isEmpty())
        return;
    painter->setPen(document.options.dataSets[dataSet].pen().pen);
    painter->drawPolyline(tops);
}
