/*
 * Draws each value of a data set's first column as a pile of dots, one for each whole unit of its
 * frequency. The extents pass enters the cells as categories, and the draw pass finds those
 * categories again, so both filter cells through takesPart. The categories carry the stack heights
 * from one data set to the next, which makes the drawing order matter.
 */
#include "ZrSGCDotPlot.h"

#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

namespace {
/// The cell is drawn: a value, not masked.
bool takesPart(const ZrStatCell &cell)
{
    return cell.value != zrStatEmptyValue && !cell.isMasked();
}
} // namespace

void ZrSGCDotPlot::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    const ZrOptionDataSet &set = document.options.dataSets[dataSet];
    if (!countsFirstColumn(set))
        return;
    const ZrStatColumn3 &column = document.columns[set.column1];
    for (const ZrStatCell &cell : column.cellList()) {
        if (takesPart(cell))
            extents.addCategory(cell);
    }
}

void ZrSGCDotPlot::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &extents, ZrPlaneRegions &regions)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    if (!drawsFirstColumn(set))
        return;
    const int c = set.column1;
    const ZrStatColumn3 &column = document.columns[c];
    const double s = set.pointSize;
    const double scale = document.options.renderScale;
    int dots = 0;
    for (const ZrStatCell &cell : column.cellList()) {
        if (!takesPart(cell))
            continue;
        // The first entry of the value, whatever its upper bound.
        categoryIndex = extents.firstCategoryOf(cell.value);
        // stackBase and addToStack work on the category chosen by categoryIndex, so it must be
        // valid before either is called.
        if (categoryIndex < 0)
            continue;
        const double total = stackBase(extents);
        const bool highlighted = stateOf(document, cell, c) == StatStateHighlighted;
        // Dots sit at whole steps above the base: a frequency of 3 on a base of 2 gives heights 3,
        // 4 and 5. The dots count runs over all cells of the data set.
        for (double k = 1; k <= cell.frequency && dots < maximumDots; ++k, ++dots) {
            const QPointF at = plane.valueToPixel(cell.value, total + k).toQPointF();
            ZrSRegionRec region;
            region.rect = QRectF(at.x() - s, at.y() - s, 2 * s, 2 * s).normalized();
            region.dataSet = dataSet;
            region.row = cell.row;
            region.kind = ZrSRegionRec::KindRectangle;
            regions.regions.push_back(region);
            set.drawPoint(painter, at, highlighted, scale);
        }
        // Done after the dots, since the base must exclude this cell's own frequency.
        addToStack(cell.frequency, extents);
    }
}
