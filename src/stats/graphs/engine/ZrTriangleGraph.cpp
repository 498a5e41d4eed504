/*
 * Plots rows of three columns as markers on triangular axes. One pass sets up and paints the axes,
 * then walks the data sets, calculates their columns and turns each usable row into a pixel. That
 * pixel gives both the row's region and its marker, so the two stay in step.
 */
#include "ZrTriangleGraph.h"

#include "ZrAxis5.h"
#include "ZrPlaneRegions.h"
#include "ZrSGraphComponent.h"
#include "ZrStatData3.h"
#include "ZrTriAxes2.h"

#include <QPainter>

#include <algorithm>

void ZrTriangleGraph::paintGraph(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    if (layoutOnly)
        return;
    regions->clear();
    regions->parts[ZrPlaneRegions::PartTitle] = drawTitle(painter, rect).normalized();
    ZrOptionStat3 &options = document->options;
    ZrTriAxes2 axes;
    axes.layout(rect, &options.plane, painter);
    axes.paint(painter);
    const double scale = options.renderScale;
    for (int k = 0; k < zrStatDataSetCount; ++k) {
        ZrOptionDataSet set = options.dataSets[k];
        const int columns[3] = {set.column1, set.column2, set.column3};
        // Tested before the indices reach document->columns; a single column outside
        // 0..zrStatColumnCount-1 drops the whole data set.
        const bool allColumns = std::all_of(std::begin(columns), std::end(columns),
            [](int c) { return c >= 0 && c < zrStatColumnCount; });
        if (set.hideGraph || set.ignoreData || !allColumns)
            continue;
        int rows = 0;
        for (int c : columns) {
            document->columns[c].calculate(workList);
            // The longest column sets the count: 5, 3 and 4 rows give 5 passes.
            rows = std::max(rows, document->columns[c].rowCount());
        }
        for (int row = 0; row < rows; ++row) {
            double values[3];
            bool usable = true;
            bool highlighted = false;
            for (int i = 0; i < 3; ++i) {
                // The cells' own states: a table selection does not count.
                const ZrStatCell cell = document->columns[columns[i]].cell(row);
                // One empty or masked cell rules out the row, while one highlighted cell is enough
                // to highlight its marker.
                usable = usable && !cell.isEmpty() && !cell.isMasked();
                highlighted = highlighted || cell.state() == StatStateHighlighted;
                values[i] = cell.value;
            }
            if (!usable)
                continue;
            const ZrVector pixel = axes.valueToPixel(values[0], values[1], values[2]);
            // A zero or unbounded sum has no position.
            if (pixel == ZrAxis5::missingPoint())
                continue;
            regions->regions.push_back(
                ZrSGraphComponent::pointRegion(k, row, pixel.toQPointF(), set.pointSize));
            set.drawPoint(painter, pixel.toQPointF(), highlighted, scale);
        }
    }
}
