// The plane's layout: axes placed in a rectangle (with room measured on
// scratch axes for the scale numbers, notations and arrows), in an inset
// rectangle, or on a parallelogram, and the plane's part rectangles.
#include "ZrPlane5.h"

#include "ZrAxisGeometry.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

using namespace ZrAxisGeometry;

namespace {
double parsedRangeText(const QString &text)
{
    return parseFractionText(text, true);
}

/// The minimum a plane lays an axis out with: 0 under labels.
double effectiveMinimum(const ZrOptionAxes2 &axis)
{
    // The minimum text is ignored under labels, so a label axis takes the ">= 0" branches of
    // layoutRect, which leave room for the other axis's numbers at the low end.
    return axis.labels.isEmpty() ? parsedRangeText(axis.min) : 0.0;
}
} // namespace

bool ZrPlane5::layout(QRect rect, const ZrOptionPlane5 &opts, QPainter *painter)
{
    ZrPlaneRegions scratch;
    return layoutWithOptions(rect, opts, painter, &scratch);
}

bool ZrPlane5::layoutWithOptions(
    QRect rect, const ZrOptionPlane5 &opts, QPainter *painter, ZrPlaneRegions *regions)
{
    // Assigned directly and not through setOptions, because layoutRect matches the axes to their
    // label lists itself.
    options = opts;
    return layoutRect(rect, painter, regions);
}

bool ZrPlane5::layoutInset(QRect rect, ZrVector newInset, const ZrOptionPlane5 &opts,
    QPainter *painter, ZrPlaneRegions *regions)
{
    inset = newInset;
    // The sign of the inset does not matter here, though the member keeps it. For a rect of x 0 to
    // 99 and y 0 to 49, an inset of (5, 3) gives x 5 to 94 and y -3 to 52.
    const int dx = heldCoordinate(std::abs(newInset.x));
    const int dy = heldCoordinate(std::abs(newInset.y));
    QRect inner = rect;
    inner.setLeft(rect.left() + dx);
    inner.setRight(rect.right() - dx);
    inner.setTop(rect.top() - dy);
    inner.setBottom(rect.bottom() + dy);
    const bool changed = layoutWithOptions(inner, opts, painter, regions);
    // This must follow the layout, which sets the frame to the inner rectangle. The axes and
    // plotBounds keep the inner layout; only the frame returns to rect, and it does so even with a
    // null painter.
    bounds = rect;
    origin = ZrVector(rect.left(), rect.bottom());
    xVector = ZrVector(rect.width(), 0);
    yVector = ZrVector(0, -rect.height());
    return changed;
}

// Each axis has to pass through the other's zero, so neither can be placed alone. The y axis is
// laid out provisionally to find the height of its 0, the x axis goes at that height, and the y
// axis is laid out again through the x axis's 0. Fitting the units and the part rectangles come
// after that.
bool ZrPlane5::layoutRect(QRect rect, QPainter *painter, ZrPlaneRegions *regions)
{
    // 1.
    if (!painter)
        return false;
    // Lives until the function returns, so that regions can be used below without a null test.
    std::optional<ZrPlaneRegions> scratch;
    if (!regions)
        regions = &scratch.emplace();

    // 2: axes matching their label lists; the size factor.
    usesLabels = false;
    if (matchAxis(xAxis, xAxisKind, options.xAxis))
        usesLabels = true;
    if (matchAxis(yAxis, yAxisKind, options.yAxis))
        usesLabels = true;
    // The factor has to reach all three option sets before the first measurement, as the measured
    // widths are taken with them.
    options.xAxis.sizeScale = options.sizeScale;
    options.yAxis.sizeScale = options.sizeScale;
    options.sAxis.sizeScale = options.sizeScale;

    // 3-6: the room left between the vertical axes.
    const double gap = options.standardGap;
    // This width only serves to work out available; the width used for placing is measured again
    // below with the rectangle's height.
    const int yWidth = yAxis->measureVertical(painter, &options.yAxis, 0);
    int sWidth = 0;
    const bool supplementary = options.useSupplementaryAxis;
    if (supplementary) {
        recreateSupplementaryAxis();
        sWidth = supplementaryAxis->measureVertical(painter, &options.sAxis, 0);
    }
    const int available = truncatedToInt(double(rect.width()) - yWidth - sWidth);
    // Tested after the supplementary axis was re-created, since its labels can set usesLabels too.
    if (usesLabels)
        options.scaleRestriction = ZrOptionPlane5::ScaleFree;

    // 7: the ranges.
    const double xMax = options.xAxis.effectiveMaximum();
    const double xMinimum = effectiveMinimum(options.xAxis);
    double yMax = options.yAxis.effectiveMaximum();
    const double yMinimum = effectiveMinimum(options.yAxis);
    const double sMax = options.sAxis.effectiveMaximum();
    const double sMin = effectiveMinimum(options.sAxis);
    // Affects only the choice of room at the top: a range of 0 to 0 counts as reaching above 0.
    // The options handed to the axis keep their texts.
    if (yMax == yMinimum)
        yMax += 1;

    // 8: the frame.
    bounds = rect;
    // Pixel y grows downwards, so the frame starts at the bottom left corner and its y side is
    // negative.
    origin = ZrVector(rect.left(), rect.bottom());
    xVector = ZrVector(rect.width(), 0);
    yVector = ZrVector(0, -rect.height());

    // 9-10: a first y axis fixes the height of the x axis.
    const auto xAxisHeight = [&](const ZrOptionAxes2 &axisOptions) -> double {
        return xAxis->measureHorizontal(painter, &axisOptions, available);
    };
    // With no negative values the x axis stands at the low end and its numbers need room below it;
    // otherwise it crosses higher up and the gap is enough. For a bottom of 299, a height of 20
    // and a gap of 5, yBottom is 279 for a minimum of 0 and 294 for -5.
    const double yBottom
        = yMinimum >= 0 ? rect.bottom() - xAxisHeight(options.xAxis) : rect.bottom() - gap;
    const double yTop = yMax > 0 ? rect.top() + gap : rect.top() - xAxisHeight(options.yAxis);
    const double yLeftWidth = yAxis->measureVertical(painter, &options.yAxis, rect.height());
    const double yX = rect.left() + gap + yLeftWidth;
    yAxis->layout(ZrVector(yX, yBottom), ZrVector(yX, yTop), painter, &options.yAxis, regions);

    // 11: a first supplementary axis, both ends outside the rectangle.
    double sBottom = 0;
    double sTop = 0;
    double sFullWidth = 0;
    if (supplementary) {
        sFullWidth = supplementaryAxis->measureVertical(painter, &options.sAxis, rect.height());
        sBottom = sMin >= 0 ? rect.bottom() + xAxisHeight(options.xAxis) : rect.bottom() + gap;
        sTop = sMax > 0 ? rect.top() - gap : rect.top() - xAxisHeight(options.yAxis);
        // A provisional position: step 18 lays this axis out again at scaleEnd, with the same two
        // end heights.
        const double sX = rect.right() - gap + sFullWidth;
        supplementaryAxis->layout(
            ZrVector(sX, sBottom), ZrVector(sX, sTop), painter, &options.sAxis, regions);
    }

    // 12-14: the x axis at the height of the y axis's zero.
    originPixel = yAxis->valueToPoint(0);
    double xLeft = rect.left() + gap;
    double xRight = rect.right() - gap;
    // With no negative x the y axis stands at the left end, so its numbers need their width there:
    // left 0, gap 5 and width 30 start the x axis at 35. Otherwise it starts at 5.
    if (xMinimum >= 0) {
        xLeft = rect.left() + gap + yLeftWidth;
        if (supplementary)
            xRight = rect.right() - gap - sFullWidth;
    }
    if (xMax <= 0)
        xRight = rect.right()
            - double(std::max(options.xAxis.breakHeight, options.xAxis.axisPipSize)) - gap;
    int thickness = xAxis->layout(ZrVector(xLeft, originPixel.y), ZrVector(xRight, originPixel.y),
        painter, &options.xAxis, regions);
    // Compared with the thickness of the previous layout, 0 before the first, and stored
    // afterwards; the two comparisons make up the return value.
    const bool xChanged = thickness != xThickness;
    xThickness = thickness;

    // 15-16: the y axis through the x axis's zero.
    const double xUnit = xAxis->unitLength(painter);
    originPixel.x = xAxis->valueToPoint(0).x;
    const double scaleEnd = xAxis->valueToPoint(xMax).x;
    thickness = yAxis->layout(ZrVector(originPixel.x, yBottom), ZrVector(originPixel.x, yTop),
        painter, &options.yAxis, regions);
    const bool yChanged = thickness != yThickness;
    yThickness = thickness;
    originPixel.y = yAxis->valueToPoint(0).y;
    const double yUnit = yAxis->unitLength(painter);

    // 17: the scale restriction brings the axes' units together.
    int shift = 0;
    int zeroShift = 0;
    // The axis with the longer unit is shortened to the other's, so neither outgrows its room:
    // units of 40 and 25 both become 25. Fitting can move that axis's 0, and applyShift takes the
    // other axis along.
    if (options.scaleRestriction == ZrOptionPlane5::ScaleEqual) {
        if (xUnit > yUnit) {
            xAxis->fitUnitLength(painter, yUnit, options.rectBias, shift, zeroShift);
            applyShift(zeroShift, true);
        } else {
            yAxis->fitUnitLength(painter, xUnit, options.rectBias, shift, zeroShift);
            applyShift(zeroShift, false);
        }
    } else if (options.scaleRestriction == ZrOptionPlane5::ScaleFixed) {
        int xShift = 0;
        int yShift = 0;
        // Both axes are fitted before either is shifted. The wanted unit grows with the size
        // factor: a measurement of 20 at a factor of 1.5 asks for 30.
        xAxis->fitUnitLength(painter, options.xScaleMeasurement * options.sizeScale,
            options.rectBias, shift, xShift);
        yAxis->fitUnitLength(painter, options.yScaleMeasurement * options.sizeScale,
            options.rectBias, shift, yShift);
        applyShift(xShift, true);
        applyShift(yShift, false);
    }

    // 18: the supplementary axis at the right end of the x scale.
    if (supplementary)
        supplementaryAxis->layout(ZrVector(scaleEnd, sBottom), ZrVector(scaleEnd, sTop), painter,
            &options.sAxis, regions);

    // 19: the data rectangle, and everything drawn around it.
    const ZrVector c1 = valueToPixel(xAxis->rangeMin, yAxis->rangeMax);
    const ZrVector c2 = valueToPixel(xAxis->rangeMax, yAxis->rangeMin);
    // Starts as the pixel at c1 and grows from there; an empty starting rectangle at 0, 0 would
    // say nothing about where the data lies.
    plotBounds = QRect(QPoint(heldCoordinate(c1.x), heldCoordinate(c1.y)),
        QPoint(heldCoordinate(c1.x + 1), heldCoordinate(c1.y + 1)));
    includePoint(plotBounds, c2.x, c2.y);
    regions->unitePartsInto(plotBounds);
    regions->parts[ZrPlaneRegions::PartData] = heldRect(truncatedToInt(c1.x), truncatedToInt(c1.y),
        truncatedToInt(c2.x - c1.x), truncatedToInt(c2.y - c1.y));

    // 20: the origin mark's square.
    const ZrVector o = valueToPixel(0, 0);
    const double radius = options.showOriginRadius;
    // The square is centred on the plane's 0, 0: a radius of 4 about (100, 50) gives left 96, top
    // 46 and sides of 8.
    regions->parts[ZrPlaneRegions::PartOrigin] = heldRect(
        truncatedToInt(o.x - radius), truncatedToInt(o.y - radius), 2 * radius, 2 * radius);
    return xChanged || yChanged;
}

void ZrPlane5::applyShift(int shift, bool horizontal)
{
    if (horizontal) {
        // All four points move by the same amount, which keeps the axis's length, direction and
        // scale. Moving only some would bend the value mapping away from the drawn line.
        for (ZrVector *point :
            {&yAxis->lineStart, &yAxis->lineEnd, &yAxis->valueStart, &yAxis->valueEnd})
            point->x += shift;
        xAxis->breakPoint.x += shift;
        // Set from the moved valueEnd and not shifted, which puts the break back on the axis line.
        // originPixel has to follow as well, as paintAxes centres the origin circle on it.
        yAxis->breakPoint.x = yAxis->valueEnd.x;
        originPixel.x += shift;
        return;
    }
    for (ZrVector *point :
        {&xAxis->lineStart, &xAxis->lineEnd, &xAxis->valueStart, &xAxis->valueEnd})
        point->y += shift;
    yAxis->breakPoint.y += shift;
    xAxis->breakPoint.y = xAxis->valueEnd.y;
    originPixel.y += shift;
}

bool ZrPlane5::layoutParallelogram(ZrVector o, ZrVector x, ZrVector y, QPainter *painter,
    const ZrOptionPlane5 *opts, ZrPlaneRegions *regions)
{
    // 1: the frame and its bounding box.
    origin = o;
    xVector = x;
    yVector = y;
    // Begins with the pixel at o and takes in the other three corners. With o = (0, 100), x = (50,
    // 0) and y = (20, -80) the box covers 0 to 71 across and 20 to 101 down.
    bounds = QRect(QPoint(heldCoordinate(o.x), heldCoordinate(o.y)),
        QPoint(heldCoordinate(o.x + 1), heldCoordinate(o.y + 1)));
    includePoint(bounds, o.x + x.x, o.y + x.y);
    includePoint(bounds, o.x + y.x, o.y + y.y);
    includePoint(bounds, o.x + x.x + y.x, o.y + x.y + y.y);

    // 2-3: plain axes only, with the size factor held so far.
    for (auto [axis, kind] : {std::pair(&xAxis, &xAxisKind), std::pair(&yAxis, &yAxisKind)}) {
        // Runs before the painter is tested, so both axes exist and are plain even when the call
        // then returns false. A label axis is replaced and its state goes with it.
        if (*kind != AxisPlain || !*axis) {
            *axis = std::make_unique<ZrAxis5>();
            *kind = AxisPlain;
        }
        (*axis)->options.sizeScale = options.sizeScale;
    }

    // 4-6.
    if (!painter || !opts)
        return false;
    std::optional<ZrPlaneRegions> scratch;
    if (!regions)
        regions = &scratch.emplace();
    options = *opts;
    const double xMax = parsedRangeText(options.xAxis.max);
    const double xMinimum = parsedRangeText(options.xAxis.min);
    const double yMax = parsedRangeText(options.yAxis.max);
    const double yMinimum = parsedRangeText(options.yAxis.min);
    const double gap = options.standardGap;

    // 7-8: a first y axis fixes where 0 lies.
    const ZrVector xUnit = scaledTo(x, 1);
    const ZrVector yUnit = scaledTo(y, 1);
    const double xAxisHeight = xAxis->measureHorizontal(painter, &options.xAxis, 0);
    ZrVector a = o + times(yUnit, yMinimum >= 0 ? xAxisHeight : gap);
    ZrVector b = o + y - times(yUnit, yMax > 0 ? gap : xAxisHeight);
    yAxis->layout(a, b, painter, &options.yAxis, regions);
    // Kept relative to o, so it can be added to o again for both ends of the x axis and compared
    // with the final zero below.
    const ZrVector firstZero = yAxis->valueToPoint(0) - o;

    // 9-10: the x axis on the line through that zero.
    const double yAxisWidth = yAxis->measureVertical(painter, &options.yAxis, 0);
    const double xEndRoom = std::max(options.xAxis.breakHeight, options.xAxis.axisPipSize);
    // Both ends are moved inwards along x from the line through the first zero. The start leaves
    // the y axis's width when no x is negative, because the y axis then stands there.
    const ZrVector c = o + firstZero + times(xUnit, xMinimum >= 0 ? yAxisWidth + gap : gap);
    const ZrVector d = o + firstZero + x - times(xUnit, xMax >= 0 ? xEndRoom + gap : gap);
    int thickness = xAxis->layout(c, d, painter, &options.xAxis, regions);
    const bool xChanged = thickness != xThickness;
    xThickness = thickness;

    // 11: the y axis through the x axis's zero.
    const ZrVector move = (xAxis->valueToPoint(0) - o) - firstZero;
    a += move;
    b += move;
    thickness = yAxis->layout(a, b, painter, &options.yAxis, regions);
    const bool yChanged = thickness != yThickness;
    yThickness = thickness;

    // 12-13: ticks along the other axis.
    yAxis->tickNormal = negated(xAxis->direction);
    xAxis->tickNormal = yAxis->direction;
    // Changes the axis's own options only; the plane's options.yAxis keeps its setting.
    yAxis->options.rotateNotations = false;
    originPixel = yAxis->valueToPoint(0);
    return xChanged || yChanged;
}
