/*
 * Links the two values of each row with a line and two markers on one shared value scale. The
 * extents take in both columns, so either end of a link fits the same axis. The vertical flag
 * swaps the roles of x and y in both passes, and the two must agree or the links would be drawn
 * against the wrong axis.
 */
#include "ZrSGCLinkGraph.h"

#include "ZrPlane5.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>

#include <algorithm>

namespace {
bool inColumns(int column)
{
    return column >= 0 && column < zrStatColumnCount;
}
} // namespace

bool ZrSGCLinkGraph::countsBothColumns(const ZrOptionDataSet &dataSet)
{
    return !dataSet.ignoreData && inColumns(dataSet.column1) && inColumns(dataSet.column2);
}

void ZrSGCLinkGraph::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    // The cross axis needs a top of 1 to hold both sides, 0.15 and 0.85. Returning early below
    // merges nothing.
    ZrSGraphExtents gathered;
    (vertical ? gathered.maxX : gathered.maxY) = 1;
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    if (!countsBothColumns(set))
        return;
    ZrStatColumn3 &first = document.columns[set.column1];
    ZrStatColumn3 &second = document.columns[set.column2];
    // Run before the minimum and maximum are read below.
    first.calculateWithoutMode(workList);
    second.calculateWithoutMode(workList);
    (vertical ? gathered.minY : gathered.minX) = std::min(first.minimum, second.minimum);
    (vertical ? gathered.maxY : gathered.maxX) = std::max(first.maximum, second.maximum);
    gathered.valid = true;
    extents.merge(gathered);
}

void ZrSGCLinkGraph::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    if (!countsBothColumns(set) || set.hideGraph)
        return;
    ZrPen linePen;
    set.getPen(linePen);
    ZrPen highlightPen;
    set.getEffectivePen(highlightPen);
    const double scale = document.options.renderScale;
    // Takes the value first and the cross position second: 7 on the first side is the point (7,
    // 0.15), or (0.15, 7) when vertical.
    const auto toPixel = [&](double v, double across) {
        return (vertical ? plane.valueToPixel(across, v) : plane.valueToPixel(v, across))
            .toQPointF();
    };
    const ZrStatColumn3 &first = document.columns[set.column1];
    const ZrStatColumn3 &second = document.columns[set.column2];
    const int rows = first.rowCount();
    for (int row = 0; row < rows; ++row) {
        const ZrStatCell from = first.cell(row);
        const ZrStatCell to = second.cell(row);
        const int fromState = document.cellState(row, set.column1);
        const int toState = document.cellState(row, set.column2);
        // A link needs both ends, so one empty or masked cell drops the line and both markers.
        if (from.value == zrStatEmptyValue || to.value == zrStatEmptyValue
            || fromState == StatStateMasked || toState == StatStateMasked)
            continue;
        const QPointF a = toPixel(from.value, firstSide);
        const QPointF b = toPixel(to.value, secondSide);
        // One highlighted end is enough to highlight the line and both markers.
        const bool highlighted
            = fromState == StatStateHighlighted || toState == StatStateHighlighted;
        painter->setPen(highlighted ? highlightPen.pen : linePen.pen);
        painter->drawLine(a, b);
        // Drawn after the line, so that the markers cover its ends.
        set.drawPoint(painter, a, highlighted, scale);
        set.drawPoint(painter, b, highlighted, scale);
    }
}
