/*
 * Draws one column as a box with whiskers, a centre line and markers, and reports the room this
 * takes. addExtents brings the statistics up to date, shapeOf turns them into positions along the
 * value axis, and drawAboveAxes draws from those, so the extents have to be gathered before
 * drawing. Both orientations run through the same code in terms of a value and a cross position;
 * the pixel helpers decide which of the two is x.
 */
#include "ZrSGCBoxPlot.h"

#include "ZrNumeric.h"
#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrStatColumn3.h"
#include "ZrStatData3.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {
/// Where the whisker search starts.
constexpr double searchStart = 1e12;

bool holdsValue(const ZrStatCell &cell)
{
    return cell.value != zrStatEmptyValue;
}
} // namespace

void ZrSGCBoxPlot::addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents)
{
    const ZrOptionDataSet set = document.options.dataSets[dataSet];
    if (!countsFirstColumn(set))
        return;
    const int c = set.column1;
    ZrStatColumn3 &column = document.columns[c];
    // The plot reads no mode: the statistics without the mode pass.
    column.calculateWithoutMode(workList);
    ZrSGraphExtents gathered;
    // The far end on the cross axis: with spare1 at 2 and spare2 at 1 the box ends at 2.5 and 3 is
    // reserved, leaving half a box free. With spareFlag set, drawing uses the placed position
    // instead and no room is asked for here.
    const double placed = set.spareFlag ? 0 : set.spare1 + set.spare2;
    (vertical ? gathered.minY : gathered.minX) = column.minimum;
    (vertical ? gathered.maxY : gathered.maxX) = column.maximum;
    (vertical ? gathered.maxX : gathered.maxY) = placed;
    gathered.valid = true;
    extents.merge(gathered);
}

ZrSGCBoxPlot::Shape ZrSGCBoxPlot::shapeOf(ZrStatData3 &document, int c)
{
    const ZrOptionStat3 &options = document.options;
    ZrStatColumn3 &column = document.columns[c];
    Shape shape;
    const double q1 = column.lowerQuartile;
    const double q3 = column.upperQuartile;
    const double iqr = column.iqr;
    // Type 1 centres the box on the mean and leaves hasInterval false, so no interval is drawn for
    // it. The whiskers and outlier limits below still come from the quartiles when outliers are
    // shown.
    if (options.boxPlotStatType == 1) {
        shape.centre = column.mean;
        shape.boxLow = column.mean - column.populationSD;
        shape.boxHigh = column.mean + column.populationSD;
    } else {
        shape.centre = column.median;
        shape.boxLow = q1;
        shape.boxHigh = q3;
        shape.hasInterval = true;
        // With an interquartile range of 4 and 16 values, half is 1.5 * 4 / 4 = 1.5, so a median
        // of 10 gives 8.5 to 11.5. The test on n avoids dividing by zero for an empty column.
        const double half = column.n > 0 ? 1.5 * iqr / std::sqrt(double(column.n)) : 0;
        shape.intervalLow = column.median - half;
        shape.intervalHigh = column.median + half;
    }
    // Without outliers the whiskers span all the data, and the outer limits equal the extremes so
    // that no value within them counts as extreme.
    if (!options.boxShowOutliers) {
        shape.whiskerLow = shape.outerLow = column.minimum;
        shape.whiskerHigh = shape.outerHigh = column.maximum;
        return shape;
    }
    // With quartiles 10 and 14 the fences are 4 and 20. If the values next to them are 5 and 19,
    // the whiskers end there, at real values rather than at the fences. The outer limits are then
    // -2 and 26, clipped to the data: for values from 3 to 27 they become 3 and 26, making 3 an
    // ordinary outlier and 27 an extreme one.
    const double innerLow = q1 - 1.5 * iqr;
    const double innerHigh = q3 + 1.5 * iqr;
    double high = -searchStart;
    double low = searchStart;
    bool foundHigh = false;
    bool foundLow = false;
    for (const ZrStatCell &cell : column.cellList()) {
        if (!holdsValue(cell) || cell.isMasked())
            continue;
        if (cell.value <= innerHigh && cell.value > high) {
            high = cell.value;
            foundHigh = true;
        }
        if (cell.value >= innerLow && cell.value < low) {
            low = cell.value;
            foundLow = true;
        }
    }
    // A whisker whose search finds nothing ends at its box end.
    shape.whiskerHigh = foundHigh ? std::min(high, column.maximum) : shape.boxHigh;
    shape.whiskerLow = foundLow ? std::max(low, column.minimum) : shape.boxLow;
    shape.outerHigh = std::min(q3 + 3 * iqr, column.maximum);
    shape.outerLow = std::max(q1 - 3 * iqr, column.minimum);
    // Moving the outer limits to the data's ends leaves nothing beyond them, so all outliers get
    // the ordinary marker.
    if (!options.boxDifferentiateOutliers) {
        shape.outerLow = column.minimum;
        shape.outerHigh = column.maximum;
    }
    return shape;
}

QPointF ZrSGCBoxPlot::pixel(const ZrPlanePixels &pixels, double v, double p) const
{
    return (vertical ? pixels.pixel(p, v) : pixels.pixel(v, p)).toQPointF();
}

ZrVector ZrSGCBoxPlot::crossPoint(const ZrPlanePixels &pixels, double p) const
{
    return vertical ? pixels.xPoint(p) : pixels.yPoint(p);
}

void ZrSGCBoxPlot::drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane,
    ZrStatData3 &document, ZrSGraphExtents &, ZrPlaneRegions &regions)
{
    ZrOptionDataSet set = document.options.dataSets[dataSet];
    const double p = set.spareFlag ? set.boxPlacedPosition : set.spare1;
    const double t = set.spareFlag ? set.boxPlacedSize : set.spare2;
    if (!drawsFirstColumn(set))
        return;
    const int c = set.column1;
    const ZrOptionStat3 &options = document.options;
    const double scale = options.renderScale;
    ZrStatColumn3 &column = document.columns[c];
    const QPen outlinePen = set.pen().pen;
    ZrPen intervalPen = set.pen();
    intervalPen.setWidthPt(2 * intervalPen.widthPt);
    const Shape shape = shapeOf(document, c);
    const ZrPlanePixels pixels(plane);
    // The markers all sit at cross position p, so its axis point is worked out once here rather
    // than for each cell.
    const ZrVector atP = crossPoint(pixels, p);
    const auto line = [&](double v1, double p1, double v2, double p2) {
        painter->drawLine(pixel(pixels, v1, p1), pixel(pixels, v2, p2));
    };

    painter->setPen(outlinePen);
    // With fewer than two values there are no quartiles to draw: the centre
    // line alone marks the value.
    const bool whole = column.valueCellCount >= 2;
    if (whole) {
        const QPolygonF box(
            {pixel(pixels, shape.boxLow, p - t / 2), pixel(pixels, shape.boxLow, p + t / 2),
                pixel(pixels, shape.boxHigh, p + t / 2), pixel(pixels, shape.boxHigh, p - t / 2)});
        painter->setBrush(set.fillBrush());
        painter->drawPolygon(box, Qt::OddEvenFill);
        // The whisker caps are half as wide as the box: for p = 5 and t = 2 the box covers 4 to 6
        // and a cap 4.5 to 5.5.
        line(shape.whiskerLow, p - t / 4, shape.whiskerLow, p + t / 4);
        line(shape.whiskerHigh, p - t / 4, shape.whiskerHigh, p + t / 4);
    }
    // Drawn after the box, whose fill could otherwise cover the centre line.
    line(shape.centre, p + t / 2, shape.centre, p - t / 2);
    if (whole) {
        line(shape.boxLow, p, shape.whiskerLow, p);
        line(shape.boxHigh, p, shape.whiskerHigh, p);
        if (options.boxShowConfidenceIntervalNZ && shape.hasInterval) {
            painter->setPen(intervalPen.pen);
            line(shape.intervalHigh, p, shape.intervalLow, p);
            painter->setPen(outlinePen);
        }
    }

    // Strict comparisons: a value exactly on an outer limit is still an ordinary outlier, so the
    // two marker tests below never both hold.
    const auto extreme = [&](double v) { return v > shape.outerHigh || v < shape.outerLow; };
    if (whole && options.boxShowOutliers) {
        for (const ZrStatCell &cell : column.cellList()) {
            if (!holdsValue(cell) || cell.isMasked())
                continue;
            const double v = cell.value;
            if ((v > shape.whiskerHigh && v <= shape.outerHigh)
                || (v < shape.whiskerLow && v >= shape.outerLow))
                set.drawPoint(painter, pixelAt(pixels, v, atP), false, scale);
            if (extreme(v))
                set.drawOpenPoint(painter, pixelAt(pixels, v, atP), false, scale);
        }
    }

    const double s = set.pointSize;
    // Cells in row order; the rows without a cell hold no value.
    for (const ZrStatCell &cell : column.cellList()) {
        // Masked cells are not skipped here, unlike in the outlier loop, so they get a hit region
        // as well.
        if (!holdsValue(cell))
            continue;
        const int row = cell.row;
        const QPointF at = pixelAt(pixels, cell.value, atP);
        regions.regions.push_back(pointRegion(dataSet, row, at, s));
        const int state = stateOf(document, cell, c);
        if (state != StatStateHighlighted)
            continue;
        // A highlighted extreme value keeps its open marker. With fewer than two values the limits
        // mean nothing, so the ordinary marker is used.
        if (whole && extreme(cell.value))
            set.drawOpenPoint(painter, at, true, scale);
        else
            set.drawPoint(painter, at, true, scale);
    }
}
