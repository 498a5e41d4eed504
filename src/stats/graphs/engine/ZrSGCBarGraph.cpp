/*
 * Enters the rows of a data set as categories and draws a bar for each row that holds one.
 * addExtents has to run for the data sets before drawing, because barCorners looks rows up among
 * the entered categories and divides by the step count gathered there. Drawing takes two passes
 * through drawBars, fills below the axes and outlines with hit regions above. Row and column
 * graphs share the geometry and differ only in a final exchange of coordinates.
 */
#include "ZrSGCBarGraph.h"

#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>

namespace {
/// The row holds a bar: a value, not masked.
bool holdsBar(const ZrStatCell &cell, int state)
{
    return cell.value != zrStatEmptyValue && state != StatStateMasked;
}

double barLength(const ZrStatCell &cell, bool frequencyColumn)
{
    return frequencyColumn ? cell.frequency : cell.value;
}

} // namespace

void ZrSGCBarGraph::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    const int c = set.column1;
    if (set.ignoreData || c < 0 || c >= zrStatColumnCount)
        return;
    ZrStatColumn3 &column = document.columns[c];
    column.calculate(workList);
    const int rows = column.rowCount();
    const bool frequencyColumn = column.kind() == StatKindFrequency;
    if (!stacked) {
        double largestFrequency = 0;
        for (int row = 0; row < rows; ++row)
            largestFrequency = std::max(largestFrequency, column.cell(row).frequency);
        const double largest = frequencyColumn ? largestFrequency : column.maximum;
        double &valueMax = columns ? extents.maxY : extents.maxX;
        // Side by side, only the longest single bar matters to the value axis, so it is widened
        // here at once; the search starts at 0 for frequencies.
        valueMax = std::max(valueMax, largest);
    }
    bool entered = false;
    for (int row = rows - 1; row >= 0; --row) {
        const ZrStatCell cell = column.cell(row);
        if (!holdsBar(cell, document.cellState(row, c)))
            continue;
        ZrStatValue category;
        category.value = row;
        category.upper = row;
        category.updateText();
        // A stacked bar hands its length over with the category, since its end depends on the
        // other data sets; side by side the axis was already widened above, so 0 is passed.
        category.frequency = stacked ? barLength(cell, frequencyColumn) : 0;
        category.setState(StatStateNormal);
        extents.addCategory(category);
        entered = true;
    }
    if (entered) {
        // Counted once per data set, and only if it entered a row, so a data set without bars
        // takes no slice. ordinal keeps the count reached so far while step goes on growing with
        // later data sets; the slice width is therefore final only after all of them were added.
        extents.step += 1;
        ordinal = truncatedToInt(extents.step);
    }
}

void ZrSGCBarGraph::barCorners(int row, double length, const ZrStatData3 &document,
    const ZrPlane5 &plane, const ZrSGraphExtents &extents, QPointF (&corners)[4])
{
    const ZrOptionStat3 &options = document.options;
    // Half of the group's share of a category, which is 1 unit wide: 0.5 fills the category, so
    // neighbouring groups touch.
    const double halfGroup = options.barDeleteGap ? 0.5 : options.barWidthRatio;
    ZrStatValue key;
    key.value = row;
    key.upper = row;
    // Leaves the row's place in categoryIndex, which the lines below read.
    findCategory(key, extents);
    const double position = categoryIndex;
    double base = 0;
    if (stacked) {
        barStart = position + 0.5 - halfGroup;
        barEnd = barStart + 2 * halfGroup;
        base = stackBase(extents);
    } else {
        // With a ratio of 0.4 and two data sets, a slice is 0.4 wide; at position 3 the first bar
        // runs from 3.1 to 3.5 and the second from 3.5 to 3.9.
        const double slice = 2 * halfGroup / extents.step;
        barStart = position + 0.5 - halfGroup + (ordinal - 1) * slice;
        barEnd = barStart + slice;
    }
    const QPointF valueCorners[4] = {QPointF(base, barStart), QPointF(base + length, barStart),
        QPointF(base + length, barEnd), QPointF(base, barEnd)};
    for (int i = 0; i < 4; ++i) {
        const QPointF &v = valueCorners[i];
        // The corners are built as value first, category second; vertical bars swap them here, so
        // the order P0 to P3 means the same for both directions.
        corners[i] = (columns ? plane.valueToPixel(v.y(), v.x()) : plane.valueToPixel(v.x(), v.y()))
                         .toQPointF();
    }
}

void ZrSGCBarGraph::drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
    ZrSGraphExtents &extents, ZrPlaneRegions *regions)
{
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    if (!drawsFirstColumn(set))
        return;
    const int c = set.column1;
    ZrStatColumn3 &column = document.columns[c];
    const bool frequencyColumn = column.kind() == StatKindFrequency;
    const int rows = column.rowCount();
    const QBrush fillBrush = set.fillBrush();
    const QBrush highlightBrush = set.effectiveBrush();
    const QPen outlinePen = set.pen().pen;
    const QPen highlightPen = set.effectivePen().pen;
    for (int row = 0; row < rows; ++row) {
        const ZrStatCell cell = column.cell(row);
        const int state = document.cellState(row, c);
        if (!holdsBar(cell, state))
            continue;
        const double length = barLength(cell, frequencyColumn);
        QPointF p[4];
        barCorners(row, length, document, plane, extents, p);
        const bool highlighted = state == StatStateHighlighted;
        // The presence of regions selects the pass: with them the bar is outlined and recorded,
        // without them it is filled.
        if (regions) {
            ZrSRegionRec region;
            // P0 and P2 are opposite corners, but which one is left or top depends on the axis
            // direction and the sign of the value; normalizing turns negative widths and heights
            // round.
            region.rect = QRectF(truncatedToInt(p[0].x()), truncatedToInt(p[0].y()),
                truncatedToInt(p[2].x() - p[0].x()), truncatedToInt(p[2].y() - p[0].y()))
                              .normalized();
            region.dataSet = dataSet;
            region.row = row;
            region.kind = ZrSRegionRec::KindRectangle;
            regions->regions.push_back(region);
            painter->setPen(highlighted ? highlightPen : outlinePen);
            // A polyline does not close itself: the side from P3 back to P0, along the bar's base,
            // is left without an outline.
            painter->drawPolyline(p, 4);
        } else {
            // The pen is left as it is: the axes and the outlines draw over.
            painter->setBrush(highlighted ? highlightBrush : fillBrush);
            painter->drawPolygon(p, 4, Qt::OddEvenFill);
        }
        // Must follow barCorners, which reads the stack's height as this bar's base; adding first
        // would shift the bar by its own length.
        if (stacked)
            addToStack(length, extents);
    }
}

void ZrSGCBarGraph::drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &)
{
    drawBars(painter, dataSet, plane, document, extents, nullptr);
}

void ZrSGCBarGraph::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &regions)
{
    drawBars(painter, dataSet, plane, document, extents, &regions);
}
