/*
 * Draws a running-total curve for the first column of a data set, with an optional arrow at its
 * right end, dots and retraced highlighted classes. The extents pass must come first on the same
 * object: it leaves the cumulative table in workList, the spacing in gap and the arrow's x in
 * rightEnd, and the draw pass builds the curve from these. The table holds raw running totals,
 * which become percentages or shares only when divided by heightDivisor. Rows are then matched
 * back to table entries by value to place their marks.
 */
#include "ZrSGCCummulativeFrequency.h"

#include "ZrArrowMark1.h"
#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {
/// CFPlot_ShowFreq.
enum { Absolute = 0, Percentage = 1, Relative = 2 };
/// Size of the arrow head in pixels.
constexpr int arrowSize = 10;

/// A curve point is left out when a pixel coordinate is exactly -1.
bool keepsPixel(const QPointF &pixel)
{
    return pixel.x() != -1 && pixel.y() != -1;
}
} // namespace

// An n of 0 would give a divisor of 0, so 1 replaces it and callers divide without a check. With n
// = 40, a running total of 10 is drawn at 10, at 10 / 0.4 = 25 or at 10 / 40 = 0.25, by mode.
double ZrSGCCummulativeFrequency::heightDivisor(int mode, int n)
{
    double divisor = 1;
    if (mode == Percentage)
        divisor = n / 100.0;
    else if (mode == Relative)
        divisor = n;
    return divisor == 0 ? 1 : divisor;
}

void ZrSGCCummulativeFrequency::addExtents(
    int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents gathered;
    // The empty value means no gap found yet. It is set before the early return, so an older gap
    // does not linger.
    gap = zrStatEmptyValue;
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    if (!countsFirstColumn(set))
        return;
    const int c = set.column1;
    const ZrOptionStat3 &options = document.options;
    ZrStatColumn3 &column = document.columns[c];
    column.calculate(workList);
    gathered.minX = column.minimum;
    gathered.maxX = column.maximum;
    // This has to follow calculate, which is given the same workList: the loop below and the draw
    // pass need the cumulative table in it.
    column.cumulativeFrequencies(0, workList);

    double largest = 0;
    double previous = 0;
    bool first = true;
    for (const ZrStatCell &entry : std::as_const(workList)) {
        if (entry.value == zrStatEmptyValue) {
            first = false;
            continue;
        }
        if (!first)
            gap = std::min(gap, entry.value - previous);
        largest = first ? entry.frequency : std::max(largest, entry.frequency);
        previous = entry.value;
        first = false;
        gathered.valid = true;
    }
    // A table with a single entry has no difference to measure; with 0 the curve then starts
    // straight below that value.
    if (gap == zrStatEmptyValue)
        gap = 0;
    // Leaves room for the curve's start, which lies one gap left of a single first value. Values
    // 5, 7 and 10 have gap 2, so the range begins at 5 - 4 = 1 and the curve at 3.
    if (gathered.minX > gap)
        gathered.minX = column.minimum - 2 * gap;
    // The arrow runs on by two gaps or a sixteenth of the maximum, whichever is more: a maximum of
    // 80 with gap 2 gives 80 + max(4, 5) = 85.
    if (options.cfShowArrow)
        gathered.maxX
            = std::max(gathered.maxX, column.maximum + std::max(2 * gap, 0.0625 * column.maximum));
    if (options.cfShowFreq == Percentage)
        gathered.maxY = 100;
    else if (options.cfShowFreq == Relative)
        gathered.maxY = 1;
    else
        gathered.maxY = largest;
    gathered.minY = 0;
    // Taken before the merge, so the arrow ends at this data set's own extent and not at one
    // shared with others.
    rightEnd = gathered.maxX;
    extents.merge(gathered);
}

// A binary search, so workList must be in ascending order of value. The match is exact, without
// tolerance; an empty table gives -1.
int ZrSGCCummulativeFrequency::entryOf(double value) const
{
    const auto found = std::lower_bound(workList.cbegin(), workList.cend(), value,
        [](const ZrStatCell &entry, double v) { return entry.value < v; });
    if (found == workList.cend() || found->value != value)
        return -1;
    return int(found - workList.cbegin());
}

void ZrSGCCummulativeFrequency::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &regions)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    if (!drawsFirstColumn(set))
        return;
    const int c = set.column1;
    const ZrOptionStat3 &options = document.options;
    ZrStatColumn3 &column = document.columns[c];
    const double d = heightDivisor(options.cfShowFreq, column.n);
    const auto toPixel = [&](double x, double y) { return plane.valueToPixel(x, y).toQPointF(); };

    // The curve: the start always, then each entry, then the arrow's end.
    QPolygonF curve;
    curve.reserve(workList.size() + 2);
    const bool hasFirst = !workList.isEmpty() && workList.first().value != zrStatEmptyValue;
    double startX = 0;
    if (hasFirst) {
        const ZrStatCell &firstEntry = workList.first();
        // A class rises from its own lower bound, while a single value has no width and borrows
        // one gap to its left.
        startX = firstEntry.isInterval() ? firstEntry.value : firstEntry.value - gap;
    }
    // Added without the pixel check, so the curve has at least one point and curve.last() is valid
    // for the arrow below.
    curve << toPixel(startX, 0);
    double lastTotal = 0;
    for (const ZrStatCell &entry : std::as_const(workList)) {
        if (entry.value == zrStatEmptyValue)
            continue;
        // A class reaches its running total only at its upper bound, so that is where its point
        // goes.
        const double x = entry.isInterval() ? entry.upper : entry.value;
        const QPointF point = toPixel(x, entry.frequency / d);
        if (keepsPixel(point))
            curve << point;
        // Updated even when the point was left out, so the arrow's stretch stays at the true final
        // total.
        lastTotal = entry.frequency;
    }
    if (options.cfShowArrow && !workList.isEmpty()) {
        const QPointF end = toPixel(rightEnd, lastTotal / d);
        if (keepsPixel(end))
            curve << end;
    }
    ZrPen pen;
    set.getPen(pen);
    painter->setPen(pen.pen);
    painter->drawPolyline(curve);

    if (options.cfShowArrow) {
        ZrArrowMark1 arrow;
        arrow.setPen(set.pen());
        arrow.setFillColor(set.pen().pen.color(), 255);
        const QPointF tip = curve.last();
        arrow.paint(painter, ZrVector(tip.x(), tip.y()), ZrVector(tip.x() - arrowSize, tip.y()),
            ZrArrowMark1::NotchedHead, arrowSize, false);
    }

    // Each row is drawn at its own value's table entry, so data typed in any
    // order, with repeats, marks the curve's vertices.
    ZrPen highlightPen;
    set.getEffectivePen(highlightPen);
    const double s = set.pointSize;
    const int rows = column.rowCount();
    for (int i = 0; i < rows; ++i) {
        const ZrStatCell cell = column.cell(i);
        if (cell.value == zrStatEmptyValue || cell.isMasked())
            continue;
        const int entry = entryOf(cell.value);
        if (entry < 0)
            continue;
        const double total = workList.at(entry).frequency / d;
        // A class is retraced from the total before it to its own. With frequencies 3 and 5 in the
        // absolute mode, the second class runs from height 3 to height 8.
        const double before = entry > 0 ? workList.at(entry - 1).frequency / d : 0;
        const bool highlighted = document.cellState(i, c) == StatStateHighlighted;
        if (cell.isInterval()) {
            if (highlighted) {
                painter->setPen(highlightPen.pen);
                painter->drawLine(toPixel(cell.value, before), toPixel(cell.upper, total));
            }
            if (options.cfShowDots)
                set.drawPoint(painter, toPixel(cell.upper, total), highlighted, 1);
            // Classes leave here, so only single values get a hit region. A highlighted single
            // value also shows its dot when dots are off, which a class does not.
            continue;
        }
        const QPointF at = toPixel(cell.value, total);
        regions.regions.push_back(pointRegion(dataSet, i, at, s));
        if (options.cfShowDots || highlighted)
            set.drawPoint(painter, at, highlighted, 1);
    }
}
