/*
 * Lays out and paints an axis that carries text labels, each owning a slot one unit wide, so that
 * n labels span 0 to n. layout() copies the options, sets ends and range, measures the labels,
 * chooses how they are turned, fills the plane's regions and returns the thickness. paint() and
 * paintGrid() work from the state it leaves, so it has to run first. labelDepth() serves both
 * layout and painting, which keeps the reserved zone and the drawn texts in agreement. The two
 * measuring functions run the same layout on a scratch axis.
 */
#include "ZrLabelAxis2.h"

#include "ZrAxisGeometry.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrUtilities.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace ZrAxisGeometry;

namespace {
/// Ticks and texts stop after this many slots; grid loops after this many
/// lines.
constexpr int slotLimit = 200;
constexpr int gridLineLimit = 2000;
constexpr double gridBoundWidening = 1e-6;
/// A slanted text's depth across the axis per unit of its width.
constexpr double slantedDepth = 0.94;
// Degrees for QPainter::rotate(), where a negative angle turns counter-clockwise: -60 makes a text
// climb to the right, and 270, the same as -90, makes it read straight upwards.
constexpr double slantedAngle = -60;
constexpr double uprightAngle = 270;
/// Measuring length when the caller gives none.
constexpr int defaultMeasureLength = 90;

} // namespace

double ZrAxis5::pixelsPerUnit() const
{
    const ZrVector span = valueToPoint(1) - valueToPoint(0);
    return std::hypot(span.x, span.y);
}

ZrLabelAxis2::~ZrLabelAxis2() = default;

// Width and height are maximized separately and may come from different labels: 30 x 12 and 20 x
// 15 give 30 x 15. The painter's current font is measured, so the caller sets it first. Without a
// painter the size is 0 x 0.
QSize ZrLabelAxis2::maxLabelSize(QPainter *painter) const
{
    QSize largest(0, 0);
    if (!painter)
        return largest;
    const QFontMetrics metrics(painter->font(), painter->device());
    for (const QString &label : labelList) {
        const QSize size = metrics.size(Qt::TextSingleLine, label);
        largest = QSize(
            std::max(largest.width(), size.width()), std::max(largest.height(), size.height()));
    }
    return largest;
}

// The room the texts take across the axis. For labels at most 60 wide, slanted texts take 56 (60 *
// 0.94, truncated) and upright ones 60, while level texts take their height. A vertical axis takes
// the label width.
int ZrLabelAxis2::labelDepth() const
{
    if (options.vertical)
        return labelSize.width();
    switch (labelArrangement) {
    case LabelsSlanted:
        return truncatedToInt(labelSize.width() * slantedDepth);
    case LabelsUpright:
        return labelSize.width();
    default:
        return labelSize.height();
    }
}

ZrVector ZrLabelAxis2::textSide() const
{
    if (options.vertical && !options.scaleSide)
        return ZrVector(-tickNormal.x, -tickNormal.y);
    return tickNormal;
}

// newOptions must not be null, since it is copied at once; a null regions is replaced by scratch
// regions. The steps build on each other: the slot width needs ends and range, the arrangement
// needs slot and label width, and the zones need the arrangement's depth.
int ZrLabelAxis2::layout(ZrVector start, ZrVector end, QPainter *painter,
    const ZrOptionAxes2 *newOptions, ZrPlaneRegions *regions)
{
    if (!regions)
        regions = &scratchRegions();
    // 1-2: the options (the ends are not swapped), orientation and sizes.
    options = *newOptions;
    lineStart = valueStart = start;
    lineEnd = valueEnd = end;
    updateOrientation();
    pipLength = truncatedToInt(options.axisPipSize * options.sizeScale);
    arrowLength = truncatedToInt(options.arrowSize * options.sizeScale);
    arrowRatioWhole = truncatedToInt(options.arrowRatio);
    standardGapLength = truncatedToInt(options.standardGap * options.sizeScale);
    scaleGapLength = truncatedToInt(options.scaleGap * options.sizeScale);
    options.runsBackward = false;

    // 3-6: one unit per label; no labels span 0..1.1.
    labelList = options.labels;
    isLog = false;
    rangeMin = parsedMin = 0;
    rangeMax = parsedMax = labelList.size();
    direction = lineEnd - lineStart;
    direction.normalize();
    // A quarter turn of the direction: left to right, (1, 0), gives (0, 1), which points down on
    // the device; bottom to top, (0, -1), gives (1, 0), which points right.
    normal = ZrVector(-direction.y, direction.x);
    tickNormal = normal;
    // Keeps the scale from having zero width when the list is empty: (0 + 1) * 1.1 makes the range
    // 0 to 1.1.
    if (rangeMin == rangeMax)
        rangeMax = parsedMax = (rangeMax + 1) * 1.1;
    broken = false;
    measureNotations(painter);
    scaleMin = rangeMin;
    scaleMax = rangeMax;

    // 7-9: label sizes, arrangement, thickness and the two zones.
    if (painter)
        painter->setFont(options.scaleFont);
    labelSize = maxLabelSize(painter);
    const double slot = pixelsPerUnit();
    labelArrangement = LabelsLevel;
    // With slots 40 wide, labels 30 wide stay level, labels 50 wide are slanted because 120 > 50,
    // and labels 130 wide stand upright. Vertical axes keep level texts.
    if (!options.vertical && !(slot > labelSize.width()))
        labelArrangement = slot * 3 > labelSize.width() ? LabelsSlanted : LabelsUpright;
    const int depth = labelDepth();
    // The unscaled tick size, as the thickness and the line zone take it.
    const double tick = options.axisPipSize;
    int labelThickness
        = truncatedToInt(double(midNotationSize.height()) + depth + standardGapLength + tick);
    if (options.vertical)
        labelThickness = std::max(labelThickness, endNotationSize.width() / 2);

    const double nearEdge = double(pipLength) + scaleGapLength;
    const double left = std::min(lineStart.x, lineEnd.x);
    const double top = std::min(lineStart.y, lineEnd.y);
    auto &parts = regions->parts;
    if (options.vertical) {
        const double height = std::abs(lineEnd.y - lineStart.y);
        parts[ZrPlaneRegions::PartVerticalLine]
            = heldRect(lineStart.x - tick, top, 2 * tick, height);
        // Finds the zone's left edge: with the line at 100, nearEdge 10 and depth 40, the zone
        // starts at 110 on the right side or at 50 on the left, where it ends at 90.
        const double textLeft
            = options.scaleSide ? lineStart.x + nearEdge : lineStart.x - nearEdge - depth;
        parts[ZrPlaneRegions::PartVerticalScale] = heldRect(textLeft, top, depth, height);
    } else {
        const double width = std::abs(lineEnd.x - lineStart.x);
        parts[ZrPlaneRegions::PartHorizontalLine]
            = heldRect(left, lineStart.y - tick, width, 2 * tick);
        parts[ZrPlaneRegions::PartHorizontalScale]
            = heldRect(left, lineStart.y + nearEdge, width, depth);
    }

    // 10-12: notations and grid extent; the thickness is the label axis's.
    placeNotations(regions);
    thickness = labelThickness;
    gridLowFraction = valueToFraction(scaleMin);
    gridHighFraction = valueToFraction(scaleMax);
    const ZrVector zero = valueToPoint(0);
    gridLowOffset = valueToPoint(rangeMin) - zero;
    gridHighOffset = valueToPoint(rangeMax) - zero;
    return thickness;
}

// Returns the thickness a vertical axis would have, running from bottom to top. The scratch axis
// and local regions leave this object and the plane untouched.
int ZrLabelAxis2::measureVertical(QPainter *painter, const ZrOptionAxes2 *newOptions, int length)
{
    if (length < 1)
        length = defaultMeasureLength;
    ZrLabelAxis2 scratch;
    ZrPlaneRegions regions;
    return scratch.layout(
        ZrVector(10, length + 10.0), ZrVector(10, 10), painter, newOptions, &regions);
}

// The length affects the result: it sets the slot width and so whether the labels lie level,
// slanted or upright. A length below 1 is replaced by the default.
int ZrLabelAxis2::measureHorizontal(QPainter *painter, const ZrOptionAxes2 *newOptions, int length)
{
    if (length < 1)
        length = defaultMeasureLength;
    ZrLabelAxis2 scratch;
    ZrPlaneRegions regions;
    return scratch.layout(
        ZrVector(10, 10), ZrVector(length + 10.0, 10), painter, newOptions, &regions);
}

void ZrLabelAxis2::paintGrid(
    QPainter *painter, const ZrPen &minorPen, const ZrPen &majorPen, ZrVector from, ZrVector to)
{
    breakStyle = options.breakType;
    if (isLog)
        return;
    // Lines through the label centres instead of the slot boundaries.
    const double shift = options.labelTickLocation ? -0.5 : 0;
    // The steps the axis holds; a new label axis has none and draws no grid
    // (an empty text would read as 1).
    const double minorStep = minorText.isEmpty() ? 0 : parseLocaleNumber(minorText, nullptr);
    const double majorStep = majorText.isEmpty() ? 0 : parseLocaleNumber(majorText, nullptr);
    const double typedMajor = parseFractionText(options.major, true);
    const double typedMinor = parseFractionText(options.minor, true);
    int perMajor = roundHalfUp(majorStep / minorStep);
    if (perMajor == 0)
        perMajor = 1;
    const auto gridLine = [&](double v, const ZrPen &pen) {
        const ZrVector at = valueToPoint(v);
        painter->setPen(pen.pen);
        painter->drawLine((at + from).toQPointF(), (at + to).toQPointF());
    };
    if (minorStep > 0) {
        int count = 0;
        for (qint64 i = firstMinorIndex; i <= lastMinorIndex && count < gridLineLimit;
             ++i, ++count) {
            // With a shift of -0.5, index 3 falls on 2.5, the centre of the third label. The test
            // for major multiples below uses the unshifted index.
            const double v = double(i) * minorStep + shift;
            if (!inRange(v, gridBoundWidening) || i % perMajor == 0)
                continue;
            if (i != 0 && typedMinor != 0)
                gridLine(v, minorPen);
        }
    }
    if (majorStep > 0) {
        qint64 j = truncatedToInt(std::ceil(scaleMin / majorStep));
        for (int count = 0; count < gridLineLimit && double(j) * majorStep <= scaleMax;
             ++count, ++j) {
            const double v = double(j) * majorStep + shift;
            if (inRange(v, gridBoundWidening) && j != 0 && typedMajor != 0)
                gridLine(v, majorPen);
        }
    }
}

void ZrLabelAxis2::paint(QPainter *painter, bool, bool ghost)
{
    // 1-2: tick vectors, pens and the line.
    ZrVector scaleHalf = scaledTo(tickNormal, pipLength);
    ZrVector farHalf = scaledTo(ZrVector(-tickNormal.x, -tickNormal.y), pipLength);
    if (options.tickStyle == ZrOptionAxes2::TicksBelowOrLeft)
        farHalf = ZrVector();
    if (options.tickStyle == ZrOptionAxes2::TicksAboveOrRight)
        scaleHalf = ZrVector();
    const auto segment
        = [&](ZrVector from, ZrVector to) { painter->drawLine(from.toQPointF(), to.toQPointF()); };
    painter->setPen(options.axisPen.pen);
    if (options.showAxis) {
        paintBreak(painter, options.axisPen);
        painter->setPen(options.axisPen.pen);
        segment(valueStart, valueEnd);
    }

    // 3-4: the texts' font, alignment and turn.
    painter->setFont(options.scaleFont);
    scaleOptions.FontColor = options.scaleColor;
    const QPen textPen = ZrPen(options.scaleColor).pen;
    int flags = Qt::AlignHCenter | Qt::AlignTop;
    double angle = 0;
    if (options.vertical) {
        flags = options.scaleSide ? Qt::AlignLeft | Qt::AlignTop : Qt::AlignRight | Qt::AlignTop;
    } else if (options.scaleSide && labelArrangement != LabelsLevel) {
        // The box is turned counter-clockwise, so on an axis running left to right its right edge
        // becomes the upper one; right alignment therefore puts each text's end next to the line.
        flags = Qt::AlignRight | Qt::AlignTop;
        angle = labelArrangement == LabelsSlanted ? slantedAngle : uprightAngle;
    }
    // Each text's near edge lies pipLength + scaleGapLength from the line.
    const double depth = labelDepth();
    const ZrVector side = textSide();
    // Leads from the line to the middle of the text: pipLength 5, gap 3 and depth 40 give 5 + 3 +
    // 20 = 28.
    const ZrVector centreOffset = scaledTo(side, double(pipLength) + scaleGapLength + 0.5 * depth);

    // 5: ticks at the slot boundaries (or centres) and texts at the centres.
    if (options.showTicks) {
        const double first = options.labelTickLocation ? 0.5 : 1.0;
        // With 3 labels and ticks at the boundaries, the passes reach 1, 2 and 3. The last one
        // still draws the third text, but the stricter test below leaves out its tick, since the
        // end tick has its own code further down.
        for (int i = 0; i < slotLimit && first + i <= scaleMax; ++i) {
            if (first + i < scaleMax && !ghost) {
                painter->setPen(options.minorTickPen.pen);
                const ZrVector at = valueToPoint(first + i);
                segment(at + times(scaleHalf, 0.5), at + times(farHalf, 0.5));
            }
            // The index test matters for an empty list, whose range of 1.1 still allows a pass.
            if (options.showScale && !ghost && i < labelList.size()) {
                const ZrVector centre = valueToPoint(i + 0.5) + centreOffset;
                // The box is centred on the origin, so after the translation the text turns about
                // its own centre.
                const QRectF box(-0.5 * labelSize.width(), -0.5 * labelSize.height(),
                    labelSize.width(), labelSize.height());
                painter->save();
                painter->setPen(textPen);
                painter->translate(centre.toQPointF());
                painter->rotate(angle);
                painter->drawText(box, flags, labelList.at(i));
                painter->restore();
            }
        }
    }

    // 6-7: the end tick and the tick at zero; no arrow heads.
    painter->setPen(options.majorTickPen.pen);
    if (rangeMax > 0 && options.showPositiveArrow && options.showAxis && !ghost) {
        const ZrVector at = valueToPoint(rangeMax);
        segment(at + scaleHalf, at + farHalf);
    }
    if (options.showNegativeArrow && options.showAxis && options.expandScaleForArrows
        && options.showTickAtZero && !ghost) {
        const ZrVector at = valueToPoint(0);
        segment(at + scaleHalf, at + farHalf);
    }

    // 8.
    paintNotations(painter);
}
