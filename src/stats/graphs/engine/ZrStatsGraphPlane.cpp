/*
 * Paints a statistics graph on axes in a fixed sequence that subclasses adjust through virtual
 * steps. Components made for each data set add to the shared extents, finishExtents settles them,
 * and the resulting ranges go into a working copy of the options that drives the layout. The
 * components then draw in two passes, below and above the axes. The coordinate conversions at the
 * end go through the same axes, so they depend on the layout made while painting.
 */
#include "ZrStatsGraphPlane.h"

#include "ZrNumberText.h"
#include "ZrPlaneRegions.h"
#include "ZrStatData3.h"
#include "ZrStatGraphTypes.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {
/// The first slot and the step of automatically placed boxes beyond a
/// maximum; one unset or not above 0 counts as 0, so that the step is
/// never 0 (or negative) and the slot no sentinel.
struct BoxSlots
{
    explicit BoxSlots(double maximum)
    {
        if (!(maximum > 0))
            return;
        // The step is about a tenth of the maximum and the slot leaves room beyond it: 47 gives a
        // step of 5 and a first slot of 55, the upper edge of the first box's strip.
        step = std::floor(maximum / 10) + 1;
        slot = (std::floor(maximum / step) + 2) * step;
    }
    double step = 1;
    double slot = 1;
};

bool isSingleAxisType(int graphType)
{
    return graphType == StatGraphBoxWhisker || graphType == StatGraphBoxWhiskerVertical
        || graphType == StatGraphLinkHorizontal || graphType == StatGraphLinkVertical;
}

void switchOffAxis(ZrOptionAxes2 &axis)
{
    axis.showAxis = false;
    axis.showTicks = false;
    axis.showScale = false;
    axis.notateEnd.clear();
}
} // namespace

QString ZrStatsGraphPlane::rangeText(bool automatic, double value, const QString &typed)
{
    return automatic ? formatPlainNumber(value, -1) : typed;
}

ZrStatsGraphPlane::ZrStatsGraphPlane()
{
    // Only a default: a subclass constructor runs later and may exchange the axes.
    categoriesOnX = true;
}

ZrStatsGraphPlane::~ZrStatsGraphPlane() = default;

bool ZrStatsGraphPlane::isDrawable(const ZrOptionDataSet &dataSet)
{
    return dataSet.isComplete() && !dataSet.ignoreData && !dataSet.hideGraph;
}

void ZrStatsGraphPlane::paintGraph(
    QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
{
    // 1-2. Regions, title and legend.
    regions->clear();
    regions->parts[ZrPlaneRegions::PartTitle] = drawTitle(painter, rect).normalized();
    regions->parts[ZrPlaneRegions::PartLegend] = drawLegend(painter, rect).normalized();

    // 3-5. Extents from a fresh component per data set.
    extents.reset();
    prepareExtents(extents);
    ZrOptionStat3 &options = document->options;
    for (int k = 0; k < zrStatDataSetCount; ++k) {
        // Components are rebuilt on each paint, and a null one is skipped here and in both passes.
        // Hidden and ignored data sets still reach addExtents; isDrawable is applied only when
        // drawing.
        components[k] = makeComponent(options.dataSets[k].graphType);
        if (components[k])
            components[k]->addExtents(k, *document, extents);
    }
    finishExtents(extents);

    // 6-8. The ranges: automatic bounds from the extents, the others as typed.
    const ZrOptionAxes2 &x = options.plane.xAxis;
    const ZrOptionAxes2 &y = options.plane.yAxis;
    const QString xMax = rangeText(x.autoMax, extents.maxX, x.max);
    const QString yMax = rangeText(y.autoMax, extents.maxY, y.max);
    const QString xMin = rangeText(x.autoMin, extents.minX, x.min);
    const QString yMin = rangeText(y.autoMin, extents.minY, y.min);
    // Copied after finishExtents, which may have placed boxes in the document's data sets, so the
    // copy includes them. The computed ranges go into the copy alone and leave the typed ones in
    // the document as they were.
    workingOptions = options;
    adjustSingleAxis(workingOptions);
    workingOptions.plane.setRanges(xMin, xMax, yMin, yMax);

    // 9. Category labels.
    workingOptions.renderFlag = false;
    if (usesCategoryLabels()) {
        applyCategoryLabels(extents, workingOptions);
        // The flag is the one result of labelling that is written back to the document, and only
        // when category labels are in use.
        options.renderFlag = workingOptions.renderFlag;
    }

    // 10-15. Layout and the passes around the axes.
    axes.layoutWithOptions(rect, workingOptions.plane, painter, regions);
    if (!layoutOnly) {
        axes.paintBackground(painter);
        for (int k = 0; k < zrStatDataSetCount; ++k) {
            if (components[k] && isDrawable(options.dataSets[k]))
                components[k]->drawBelowAxes(painter, k, axes, *document, extents, *regions);
        }
    }
    axes.paintAxes(painter, false, false);
    // Both passes are handed the same extents, so the totals are reset between them and nothing
    // left by the pass below carries over.
    extents.resetCategoryTotals();
    if (!layoutOnly) {
        for (int k = 0; k < zrStatDataSetCount; ++k) {
            if (components[k] && isDrawable(options.dataSets[k]))
                components[k]->drawAboveAxes(painter, k, axes, *document, extents, *regions);
        }
    }
}

std::unique_ptr<ZrSGraphComponent> ZrStatsGraphPlane::makeComponent(int graphType) const
{
    return createStatGraphComponent(graphType);
}

void ZrStatsGraphPlane::adjustSingleAxis(ZrOptionStat3 &working) const
{
    // The complete data sets decide: a file keeps no type of the others, so
    // a reopened graph draws as it was saved.
    const bool anyComplete = std::any_of(std::begin(working.dataSets), std::end(working.dataSets),
        [](const ZrOptionDataSet &set) { return set.isComplete(); });
    // One data set of another type that counts here keeps both axes. If none is complete, all of
    // them count.
    for (const ZrOptionDataSet &dataSet : working.dataSets) {
        if ((dataSet.isComplete() || !anyComplete) && !isSingleAxisType(dataSet.graphType))
            return;
    }
    // With horizontal and vertical types mixed, the first complete data set decides which axis
    // goes.
    const int type = working.firstCompleteDataSet().graphType;
    if (type == StatGraphBoxWhisker || type == StatGraphLinkHorizontal) {
        switchOffAxis(working.plane.yAxis);
        working.plane.showOriginStyle = ZrOptionPlane5::OriginOnXAxis;
    } else {
        switchOffAxis(working.plane.xAxis);
        working.plane.showOriginStyle = ZrOptionPlane5::OriginOnYAxis;
    }
}

void ZrStatsGraphPlane::prepareExtents(ZrSGraphExtents &)
{ }

void ZrStatsGraphPlane::finishExtents(ZrSGraphExtents &ext)
{
    // Has to come before the slots are made, because BoxSlots works from the maximum it is given
    // and would miss a later change.
    ext.foldCategoryTotals();
    BoxSlots ySlots(ext.maxY);
    BoxSlots xSlots(ext.maxX);
    // Boxes are placed in data set order, each taking the next strip along the axis across its
    // values: y for horizontal boxes, x for vertical ones.
    for (ZrOptionDataSet &dataSet : document->options.dataSets) {
        if (!dataSet.isComplete() || !dataSet.spareFlag)
            continue;
        BoxSlots *placing = nullptr;
        double *maximum = nullptr;
        if (dataSet.graphType == StatGraphBoxWhisker) {
            placing = &ySlots;
            maximum = &ext.maxY;
        } else if (dataSet.graphType == StatGraphBoxWhiskerVertical) {
            placing = &xSlots;
            maximum = &ext.maxX;
        } else {
            continue;
        }
        *maximum = placing->slot;
        // From a maximum of 47 the first box is centred at 52.5 with size 4 and the bound becomes
        // 55; a second one is centred at 57.5 and moves the bound to 60.
        dataSet.boxPlacedPosition = placing->slot - placing->step * 0.5;
        dataSet.boxPlacedSize = placing->step * 0.8;
        placing->slot += placing->step;
    }
    // Comes last so that a bound raised by a placed box is kept and only those still unset become
    // 0.
    ext.zeroUnset();
}

void ZrStatsGraphPlane::applyCategoryLabels(ZrSGraphExtents &ext, ZrOptionStat3 &working)
{
    // A value extent under a category axis (a bar type mixed into a line
    // graph) may be any number: at most as many texts as the table has rows.
    const double wanted = categoriesOnX ? ext.maxX : ext.maxY;
    const int minimumCount = std::clamp(truncatedToInt(wanted), 0, zrStatRowCount);
    QStringList labels;
    document->appendCategoryLabels(labels, minimumCount, 1);
    // Keeps the list from being empty when there is neither a text nor a category to count.
    if (labels.isEmpty())
        labels << QString();
    (categoriesOnX ? working.plane.xAxis : working.plane.yAxis).setLabels(labels);
    working.renderFlag = true;
}

bool ZrStatsGraphPlane::usesCategoryLabels()
{
    const ZrOptionStat3 &options = document->options;
    // Incomplete data sets have no say; when none is complete, the label column alone decides.
    for (const ZrOptionDataSet &dataSet : options.dataSets) {
        if (dataSet.isComplete() && !dataSet.usesCategoryLabels(options))
            return false;
    }
    return document->labelColumnCount() > 0;
}

bool ZrStatsGraphPlane::containsValue(ZrVector point) const
{
    return axes.containsValue(point.x, point.y);
}

ZrPointOfInterest ZrStatsGraphPlane::mapPointOfInterest(const ZrPointOfInterest &poi) const
{
    ZrPointOfInterest mapped = poi;
    // Points of other types are returned with the pixel they came with.
    if (poi.type == PoiPlottedPoint)
        mapped.pixel = valueToPixel(poi.point).toQPointF();
    return mapped;
}

ZrVector ZrStatsGraphPlane::snapToGrid(ZrVector point, int divisions) const
{
    return axes.snapToGrid(point.x, point.y, divisions);
}

ZrVector ZrStatsGraphPlane::valueToPixel(ZrVector point) const
{
    return axes.valueToPixel(point);
}

ZrVector ZrStatsGraphPlane::pixelToValue(QPointF pixel) const
{
    return axes.pixelToValue(pixel, false);
}
