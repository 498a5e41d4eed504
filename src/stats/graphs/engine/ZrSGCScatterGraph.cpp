/*
 * Draws two graphs: paired columns as a scatter with a fitted curve, and one column as a line in
 * row order with optional smoothing. For both, addExtents reports the data range and drawAboveAxes
 * paints from back to front, so that markers cover the lines that meet at them. Points are drawn
 * only from cells that hold a value and are not masked, and each leaves a hit region with its row.
 */
#include "ZrSGCScatterGraph.h"

#include "ZrAxis5.h"
#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrSGraphFormulas.h"
#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"
#include "ZrStatTwoColumnData.h"

#include <QPainter>
#include <QPolygonF>

// Tested before document.columns is indexed, so that an unset or too large index is turned away
// first.
bool isStatGraphColumn(int column)
{
    return column >= 0 && column < zrStatColumnCount;
}

// Does not check the column itself; callers must have passed it through isStatGraphColumn.
bool holdsStatValue(const ZrStatData3 &document, int column, int row)
{
    return !document.columns[column].cell(row).isEmpty()
        && document.cellState(row, column) != StatStateMasked;
}

namespace {
// Any other status means no curve and no residual lines, though the points are still drawn.
bool fitDrawn(int status)
{
    return status == RegressionFitted || status == RegressionUnpairedRows;
}

QPointF pixelOf(const ZrPlane5 &plane, double x, double y)
{
    return plane.valueToPixel(x, y).toQPointF();
}
} // namespace

void ZrSGCScatterGraph::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents own;
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int xc = set.column1;
    const int yc = set.column2;
    if (set.ignoreData || !isStatGraphColumn(xc) || !isStatGraphColumn(yc))
        return;
    ZrStatColumn3 &x = document.columns[xc];
    ZrStatColumn3 &y = document.columns[yc];
    x.calculate(workList);
    y.calculate(workList);
    own.minX = x.minimum;
    own.maxX = x.maximum;
    own.minY = y.minimum;
    own.maxY = y.maximum;
    // Row numbers end at the last value of the other column, not at their own maximum: a last
    // value at index 9 gives 10.
    if (xc == zrStatRowColumn)
        own.maxX = y.lastValueIndex + 1;
    if (yc == zrStatRowColumn)
        own.maxY = x.lastValueIndex + 1;
    // Without values in both columns there is no pair to show, and merge then ignores these
    // bounds.
    own.valid = x.n > 0 && y.n > 0;
    extents.merge(own);
}

void ZrSGCScatterGraph::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &regions)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int xc = set.column1;
    const int yc = set.column2;
    if (set.ignoreData || set.hideGraph || !isStatGraphColumn(xc) || !isStatGraphColumn(yc))
        return;
    // A fit of its own: a data set without one never borrows another's line.
    ZrStatTwoColumnData fit;
    fit.setStatData(&document);
    const int model = set.regressionModel;
    const bool fitted = fitDrawn(fit.calculate(xc, yc, model).status);
    const ZrStatColumn3 &xColumn = document.columns[xc];
    const ZrStatColumn3 &yColumn = document.columns[yc];
    const int rows = xColumn.rowCount();
    ZrPen pen;
    set.getPen(pen);
    ZrPen dotted;
    set.getDottedPen(dotted);
    const double scale = document.options.renderScale;

    if (set.showLine && fitted) {
        const double lo = plane.xMin();
        // Without an x axis the range has no width, so the step is 0 and the samples share one x.
        const double hi = plane.xAxis ? plane.xAxis->rangeMax : lo;
        const double step = (hi - lo) / curveSamples;
        // Starts just right of 0, where a model that takes a logarithm or a reciprocal of x would
        // have no value.
        const double first = lo == 0 ? 0.0001 : lo;
        painter->setPen(pen.pen);
        // A curve that leaves the ranges (past a pole, above the top) is
        // drawn in runs: no chord joins the samples on either side.
        QPolygonF curve;
        curve.reserve(curveSamples);
        // Ends the current run. A single sample makes no line and is dropped; clearing keeps the
        // next run from joining this one.
        const auto drawRun = [&] {
            if (curve.size() > 1)
                painter->drawPolyline(curve);
            curve.clear();
        };
        for (int k = 0; k < curveSamples; ++k) {
            const double x = first + k * step;
            const double y = fit.predictY(x, model).value;
            if (plane.containsValue(x, y))
                curve << pixelOf(plane, x, y);
            else
                drawRun();
        }
        // A curve still inside the ranges at the last sample has its run open, and it would be
        // lost without this call.
        drawRun();
    }
    const auto validRow = [&](int row) {
        return holdsStatValue(document, xc, row) && holdsStatValue(document, yc, row);
    };
    if (document.options.scatterJoinDots) {
        painter->setPen(pen.pen);
        // Set from the first valid row on and not reset at a gap, so the join bridges missing
        // rows: with rows 1, 2 and 4 valid, 2 is joined to 4.
        bool pending = false;
        QPointF previous;
        for (int row = 0; row < rows; ++row) {
            if (!validRow(row))
                continue;
            const QPointF p = pixelOf(plane, xColumn.cell(row).value, yColumn.cell(row).value);
            if (pending)
                painter->drawLine(previous, p);
            previous = p;
            pending = true;
        }
    }
    // A second walk over the rows, so that the markers lie on top of all the joins.
    for (int row = 0; row < rows; ++row) {
        if (!validRow(row))
            continue;
        const double x = xColumn.cell(row).value;
        const QPointF p = pixelOf(plane, x, yColumn.cell(row).value);
        if (set.showResiduals && fitted) {
            const ZrStatCell predicted = fit.predictY(x, model);
            // A point without a prediction loses only its residual line; its region and marker
            // still follow.
            if (!predicted.isEmpty()) {
                painter->setPen(dotted.pen);
                painter->drawLine(p, pixelOf(plane, x, predicted.value));
            }
        }
        regions.regions.push_back(pointRegion(dataSet, row, p, set.pointSize));
        const bool highlighted = document.cellState(row, xc) == StatStateHighlighted
            || document.cellState(row, yc) == StatStateHighlighted;
        set.drawPoint(painter, p, highlighted, scale);
    }
}

void ZrSGCLineGraph::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    ZrSGraphExtents own;
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int c = set.column1;
    if (set.ignoreData || !isStatGraphColumn(c))
        return;
    ZrStatColumn3 &column = document.columns[c];
    const int rows = column.rowCount();
    column.calculate(workList);
    int last = 0;
    for (int row = 0; row <= rows; ++row) {
        if (holdsStatValue(document, c, row))
            last = row;
    }
    // Wide enough for the last value at either offset: index 4 is drawn at 5 or at 4.5, and the
    // axis reaches 5.
    own.maxX = last + 1;
    // A column without values still holds the unset marks, which would ruin the scale; 0 and 1
    // stand in for them.
    own.minY = column.minimum == zrStatEmptyValue ? 0 : column.minimum;
    own.maxY = column.maximum == -zrStatEmptyValue ? 1 : column.maximum;
    own.valid = column.n > 0;
    extents.merge(own);
}

void ZrSGCLineGraph::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &regions)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int c = set.column1;
    if (set.ignoreData || set.hideGraph || !isStatGraphColumn(c))
        return;
    // Row index 2 is drawn at x = 3, or at 2.5 with the flag set.
    const double offset = document.options.renderFlag ? 0.5 : 1.0;
    const ZrStatColumn3 &column = document.columns[c];
    const int rows = column.rowCount();
    ZrPen pen;
    set.getPen(pen);
    const double scale = document.options.renderScale;
    // A point is held back until the line leaving it has been drawn, so that its marker lies above
    // the lines on both sides. p and pendingRow describe the held point while pending is true.
    bool pending = false;
    QPointF p;
    int pendingRow = 0;
    // Uses pendingRow because the loop has already moved on to a later row. The hit region is
    // recorded even when the markers are switched off.
    const auto flush = [&] {
        regions.regions.push_back(pointRegion(dataSet, pendingRow, p, set.pointSize));
        if (set.showPoints)
            set.drawPoint(
                painter, p, document.cellState(pendingRow, c) == StatStateHighlighted, scale);
        pending = false;
    };
    for (int row = 0; row <= rows; ++row) {
        // At a gap the held point is released and the next value starts a new line. With fillGaps
        // it stays held, so the next value is joined to it across the gap.
        if (!holdsStatValue(document, c, row)) {
            if (!set.fillGaps && pending)
                flush();
            continue;
        }
        const QPointF q = pixelOf(plane, row + offset, column.cell(row).value);
        if (pending) {
            painter->setPen(pen.pen);
            if (set.showLine)
                painter->drawLine(p, q);
            flush();
        }
        // Overwritten only after the flush, which reads p and pendingRow by reference.
        p = q;
        pendingRow = row;
        pending = true;
    }
    // The last point has no successor to release it.
    if (pending)
        flush();
    drawSmoothing(painter, set, plane, document, offset);
}

void ZrSGCLineGraph::drawSmoothing(QPainter *painter, const ZrOptionDataSet &set,
    const ZrPlane5 &plane, ZrStatData3 &document, double offset)
{
    const int c = set.column1;
    const QString formula = ZrSGraphFormula::smoothing(
        set.smoothingType, document.columns[c].name, set.cycleLen, set.regressionModel);
    // No formula means no smoothing line for this data set.
    if (formula.isEmpty())
        return;
    ZrStatEvaluate evaluator;
    evaluator.setFormula(formula);
    evaluator.compile();
    const int rows = document.columns[c].rowCount();
    // The evaluator's own column: the data column, or A for the row numbers.
    const int formulaColumn = c < zrStatLetterColumns ? c : 0;
    // The smoothed values are gathered in a column of their own, so the document's data stays as
    // it is; rows that store nothing stay empty.
    ZrStatColumn3 smoothed;
    for (int row = 0; row <= rows && row < zrStatRowCount; ++row) {
        const ZrStatValue v = evaluator.evaluate(&document, row, formulaColumn);
        if (v.value != ZrStatFormula::notStored)
            smoothed.setCell(row, v);
    }
    painter->setPen(set.dottedPen().pen);
    bool pending = false;
    QPointF previous;
    for (int row = 0; row < rows; ++row) {
        const ZrStatCell cell = smoothed.cell(row);
        // A masked row interrupts the line even where a smoothed value exists, unless gaps are
        // filled.
        if (cell.isEmpty() || document.cellState(row, c) == StatStateMasked) {
            if (!set.fillGaps)
                pending = false;
            continue;
        }
        const QPointF p = pixelOf(plane, row + offset, cell.value);
        if (pending)
            painter->drawLine(previous, p);
        previous = p;
        pending = true;
    }
}
