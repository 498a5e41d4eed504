/*
 * Draws two horizontal histograms on one pair of axes, the first mirrored so that its bars run
 * into negative x. Each half measures its data set into its own extents, which are merged into the
 * inherited ones and become the ranges of the working options. The layout made from those options
 * then serves both halves, so the merging has to be finished before it runs.
 */
#include "ZrStatsGraphBackToBack.h"

#include "ZrPlaneRegions.h"
#include "ZrSGCHorizontalHistogram.h"
#include "ZrStatData3.h"

#include <algorithm>

void ZrStatsGraphBackToBack::paintGraph(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    paintBackToBack(painter, rect, regions, layoutOnly);
}

void ZrStatsGraphBackToBack::paintBackToBack(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    regions->clear();
    regions->parts[ZrPlaneRegions::PartLegend] = drawLegend(painter, rect).normalized();
    regions->parts[ZrPlaneRegions::PartTitle] = drawTitle(painter, rect).normalized();

    ZrSGraphExtents left;
    extents.reset();
    ZrSGCHorizontalHistogram leftHalf;
    leftHalf.mirrored = true;
    ZrSGCHorizontalHistogram rightHalf;
    leftHalf.addExtents(0, *document, left);
    rightHalf.addExtents(1, *document, extents);
    // The left half is measured into its own variable because its largest x turns into the shared
    // lower bound: 12 on the left and 9 on the right give bounds of -12 and 9.
    extents.minX = -left.maxX;
    extents.minY = std::min(left.minY, extents.minY);
    extents.maxY = std::max(left.maxY, extents.maxY);
    extents.valid = extents.valid || left.valid;
    finishExtents(extents);

    const ZrOptionStat3 &options = document->options;
    const ZrOptionAxes2 &x = options.plane.xAxis;
    const ZrOptionAxes2 &y = options.plane.yAxis;
    workingOptions = options;
    workingOptions.plane.setRanges(rangeText(x.autoMin, extents.minX, x.min),
        rangeText(x.autoMax, extents.maxX, x.max), rangeText(y.autoMin, extents.minY, y.min),
        rangeText(y.autoMax, extents.maxY, y.max));
    // Without this the mirrored half would be labelled with the negative numbers it is placed at.
    workingOptions.plane.xAxis.unsignedLabels = true;

    axes.layoutWithOptions(rect, workingOptions.plane, painter, regions);
    // The outline mode shows the frame of the graph only, as on the plane.
    if (!layoutOnly) {
        axes.paintBackground(painter);
        leftHalf.drawBelowAxes(painter, 0, axes, *document, extents, *regions);
        rightHalf.drawBelowAxes(painter, 1, axes, *document, extents, *regions);
    }
    axes.paintAxes(painter, false, false);
    if (!layoutOnly) {
        leftHalf.drawAboveAxes(painter, 0, axes, *document, extents, *regions);
        rightHalf.drawAboveAxes(painter, 1, axes, *document, extents, *regions);
    }
}
