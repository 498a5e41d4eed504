// The layout of an axis between two pixel points: the scale steps with the
// geometry woven in (notation room, break shift, label sizes, thickness,
// part rectangles, grid extent), and the measuring of axes before a plane
// knows its final size.
#include "ZrAxis5.h"

#include "ZrAxisGeometry.h"
#include "ZrAxisSteps.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrUtilities.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace ZrAxisGeometry;

namespace {
/// Digits of the scale numbers measured for the label size.
constexpr int labelDigits = 8;
/// The scale numbers' height share of a horizontal axis's thickness.
constexpr double labelHeightShare = 1.3;
/// The break mark moves the value span this many break widths inwards.
constexpr int breakShiftWidths = 6;

// Width and height are chosen separately, so the result can match neither input: 30×8 and 12×10
// give 30×10.
QSize largerEach(QSize a, QSize b)
{
    return QSize(std::max(a.width(), b.width()), std::max(a.height(), b.height()));
}

/// The scratch axes of measureHorizontal and measureVertical, shared by
/// every plane and released before the application object goes.
std::unique_ptr<ZrAxis5> &measuringAxis()
{
    static std::unique_ptr<ZrAxis5> axis;
    if (!axis) {
        axis = std::make_unique<ZrAxis5>();
        // The routine goes through measuringAxis() because its function pointer cannot capture
        // anything. The pointer is still set at that moment, so the call only fetches and resets
        // it. Returning the unique_ptr by reference is what makes that reset reach the shared
        // axis.
        qAddPostRoutine([] { measuringAxis().reset(); });
    }
    return axis;
}
} // namespace

QFont scaledAxisFont(const QFont &font, double factor)
{
    QFont scaled = font;
    // A QFont is sized either in points or in pixels, and the unused measure reads as -1, so at
    // most one branch applies. Pixel sizes must stay above zero: 12 pixels at factor 0.05 gives
    // 0.6, which the lower bound turns into 1.
    if (font.pointSizeF() > 0)
        scaled.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, truncatedToInt(font.pixelSize() * factor)));
    return scaled;
}

ZrPlaneRegions &ZrAxis5::scratchRegions()
{
    // One object serves every call that passes no regions, so its rectangles last only until the
    // next such call.
    static ZrPlaneRegions regions;
    return regions;
}

int ZrAxis5::layout(ZrVector start, ZrVector end, QPainter *painter,
    const ZrOptionAxes2 *newOptions, ZrPlaneRegions *regions)
{
    if (!regions)
        regions = &scratchRegions();
    // 1: the options and the end points.
    options = *newOptions;
    // The swap has to come before the points are stored, so that direction, notation room and
    // break shift all see the same order.
    if (options.swapEnds)
        std::swap(start, end);
    // Both pairs start out equal. Later steps move only valueStart and valueEnd inwards; the drawn
    // line keeps its full length.
    lineStart = valueStart = start;
    lineEnd = valueEnd = end;

    // 2: scale steps 2 to 5.
    scaleFromOptions();

    // 3: the line's direction and normal.
    direction = lineEnd - lineStart;
    direction.normalize();
    // A quarter turn of the direction: a line running right, (1, 0), gets (0, 1), which points
    // down on the screen, and a line running up, (0, -1), gets (1, 0), which points right.
    normal = ZrVector(-direction.y, direction.x);
    if (options.runsBackward)
        normal = ZrVector(-normal.x, -normal.y);
    tickNormal = normal;

    // 4-5: scale steps 6 and 7, then the notations' room.
    correctRange();
    // Needs the direction from step 3 and the sign of the corrected rangeMax, and shortens the
    // value span before finishScale works on it.
    measureNotations(painter);

    // 6: the value span starts (or ends) where the break mark rejoins.
    if (broken) {
        // The direction has unit length, so the factor is in pixels: a break width of 4 at size
        // scale 1 shifts the span by 24. The shift applies to the end opposite the one that gave
        // up room for the end notation.
        const ZrVector shift
            = times(direction, double(breakShiftWidths) * options.breakWidth * options.sizeScale);
        if (rangeMax > 0)
            valueStart += shift;
        else
            valueEnd = valueEnd - shift;
    }

    // 7-12.
    finishScale();
    // The order matters from here: the labels need the final scale ends and major step, the zones
    // need the label size, and the notation rectangles need both.
    measureLabels(painter);
    placeZones(regions);
    placeNotations(regions);
    midNotationRect = regions->parts[options.vertical ? ZrPlaneRegions::PartVerticalMidNotation
                                                      : ZrPlaneRegions::PartHorizontalMidNotation];
    placeGridExtent();
    updateZeroInside();
    return thickness;
}

QSize ZrAxis5::textSize(QPainter *painter, const QString &text, bool equation, const QFont &font,
    const ZrEOptions &equationOptions)
{
    QSize size;
    if (!painter)
        return size;
    if (equation) {
        // The engine is shared, so when both notations are equations, measuring the middle one
        // replaces the end one's text.
        notationEngine.setText(text, equationOptions);
        const ZrEBox box = notationEngine.size(painter, equationOptions);
        size = QSize(box.width, box.height);
    } else {
        size = QFontMetrics(font, painter->device()).size(Qt::TextSingleLine, text);
    }
    // Font metrics can report a line's height even for an empty text. Clearing it keeps an absent
    // notation from adding to the thickness.
    if (size.width() == 0)
        size.setHeight(0);
    return size;
}

void ZrAxis5::measureNotations(QPainter *painter)
{
    endNotationSize = QSize(0, 0);
    midNotationSize = QSize(0, 0);
    endNotationOptions.Font = options.notateEndFont;
    midNotationOptions.Font = options.notateMidFont;
    const QString &endText = options.useAltNotation ? options.notateEndAlt : options.notateEnd;
    endNotationSize = textSize(
        painter, endText, options.notateEndEqn, options.notateEndFont, endNotationOptions);
    midNotationSize = textSize(painter, options.notateMid, options.notateMidEqn,
        options.notateMidFont, midNotationOptions);

    // The end notation sits past the end of a positive maximum, else past
    // the start.
    const double room = double(truncatedToInt(options.standardGap * options.sizeScale))
        + (options.vertical ? endNotationSize.height() : endNotationSize.width());
    // The room is measured along the line, hence height on a vertical axis and width on a
    // horizontal one. A gap of 10 at scale 1.5 and a notation 40 wide take 15 + 40 = 55 pixels; an
    // empty notation still leaves the gap.
    const ZrVector shift = times(direction, room);
    if (rangeMax > 0)
        valueEnd = valueEnd - shift;
    else
        valueStart += shift;
}

void ZrAxis5::measureLabels(QPainter *painter)
{
    labelSize = QSize();
    maxLabelWidth = 0;
    minLabelWidth = 0;
    // Set before the painter test, so the scaled font is in place even when nothing can be
    // measured.
    scaleOptions.Font = scaledAxisFont(options.scaleFont, options.sizeScale);
    if (!painter)
        return;
    const auto measure = [&](const QString &text) {
        scaleEngine.setText(text, scaleOptions);
        const ZrEBox box = scaleEngine.size(painter, scaleOptions);
        return QSize(box.width, box.height);
    };
    ZrNumberText maximum;
    maximum.text = formatPlainNumber(scaleMax, labelDigits);
    maximum.asTime = options.showAsTime;
    maximum.use24Hour = options.use24HourTime;
    maximum.showSeconds = options.showSeconds;
    labelSize = measure(maximum.displayText());
    maxLabelWidth = labelSize.width();
    minLabelWidth = measure(formatPlainNumber(scaleMin, labelDigits)).width();
    if (isLog) {
        const ZrAxisStepList &decades = ZrAxisSteps::decadeSteps();
        const auto inList
            = [](int index) { return index >= 0 && index <= ZrAxisSteps::lastDecade; };
        if (inList(posInnerDecade))
            minLabelWidth
                = std::max(minLabelWidth, measure(decades.texts.at(posInnerDecade)).width());
        // The decade list holds unsigned texts, so the minus sign is added to measure the number
        // at its full width.
        if (inList(negInnerDecade))
            minLabelWidth = std::max(minLabelWidth,
                measure(QLatin1Char('-') + decades.texts.at(negInnerDecade)).width());
    }
    // The step can be wider than the maximum, as 0.25 is beside 1. Only labelSize grows here;
    // maxLabelWidth keeps the maximum's own width.
    labelSize = largerEach(labelSize, measure(majorText));
}

void ZrAxis5::computeThickness()
{
    // Sums in double: stored option sizes are not bounded.
    if (!options.vertical) {
        // With a middle notation 14 high, a break height of 6, a pip size of 4 and labels 10 high,
        // this gives 14 + 6 + 13 = 33.
        thickness = truncatedToInt(double(midNotationSize.height())
            + std::max(options.breakHeight, options.axisPipSize)
            + labelHeightShare * labelSize.height());
        return;
    }
    // A plain middle notation is turned on its side, so its height counts across the line; an
    // equation stays upright and counts by width.
    thickness = truncatedToInt(double(std::max({labelSize.width(), minLabelWidth, maxLabelWidth}))
        + std::max(pipLength, options.breakHeight)
        + (options.notateMidEqn ? midNotationSize.width() : midNotationSize.height()));
    // The end notation is centred on the line, so half its width must fit on one side: a width of
    // 120 raises a thickness of 52 to 60.
    thickness = std::max(thickness, endNotationSize.width() / 2);
}

void ZrAxis5::placeZones(ZrPlaneRegions *regions)
{
    computeThickness();
    const double arrowExtent = truncatedToInt(double(arrowRatioWhole) * arrowLength);
    const double pip = pipLength;
    const double arrow = arrowLength;
    const double startX = truncatedToInt(lineStart.x);
    const double startY = truncatedToInt(lineStart.y);
    auto &parts = regions->parts;
    if (!options.vertical) {
        // Arrow and end notation are taken off the far end. For a line from x 10 to 200, a
        // notation 30 wide and an arrow extent of 18, the arrow starts at 152 and the line zone is
        // 142 wide.
        const double arrowX = truncatedToInt(lineEnd.x - endNotationSize.width() - arrowExtent);
        const double width = truncatedToInt(arrowX - lineStart.x);
        parts[ZrPlaneRegions::PartHorizontalLine]
            = heldRect(startX, truncatedToInt(lineStart.y - pip), width, 2 * pip);
        parts[ZrPlaneRegions::PartHorizontalScale]
            = heldRect(startX, truncatedToInt(lineStart.y + pip), width, labelSize.height() + pip);
        parts[ZrPlaneRegions::PartHorizontalArrow]
            = heldRect(arrowX, truncatedToInt(lineStart.y - arrow), arrowExtent, 2 * arrow);
        return;
    }
    // Screen y grows downwards, so an axis running up gives a negative height: from y 100 to 10,
    // with a notation 12 high and an extent of 18, arrowY is 40 and height is -60. The zones then
    // extend upwards from startY.
    const double arrowY = truncatedToInt(endNotationSize.height() + lineEnd.y + arrowExtent);
    const double height = truncatedToInt(arrowY - lineStart.y);
    parts[ZrPlaneRegions::PartVerticalLine]
        = heldRect(truncatedToInt(lineStart.x - pip), startY, 2 * pip, height);
    parts[ZrPlaneRegions::PartVerticalScale]
        = heldRect(truncatedToInt(lineStart.x - 2 * pip - labelSize.width()), startY,
            labelSize.width() + pip, height);
    parts[ZrPlaneRegions::PartVerticalArrow]
        = heldRect(truncatedToInt(lineStart.x - arrow), arrowY, 2 * arrow, -arrowExtent);
}

int ZrAxis5::placeNotations(ZrPlaneRegions *regions)
{
    if (!regions)
        regions = &scratchRegions();
    // Repeated so that a call outside layout also refreshes thickness; it relies on sizes and
    // points that are already set.
    computeThickness();
    const double arrowExtent = truncatedToInt(double(arrowRatioWhole) * arrowLength);
    auto &parts = regions->parts;
    const double endWidth = endNotationSize.width();
    const double endHeight = endNotationSize.height();
    const double midWidth = midNotationSize.width();
    const double midHeight = midNotationSize.height();
    if (!options.vertical) {
        const double beside = labelSize.height() + double(std::max(options.breakHeight, pipLength));
        // The extent is subtracted, truncated and added back so that the left edge meets the arrow
        // zone's right edge exactly, without a rounding gap.
        parts[ZrPlaneRegions::PartHorizontalEndNotation]
            = heldRect(arrowExtent + truncatedToInt(lineEnd.x - endWidth - arrowExtent),
                truncatedToInt(lineStart.y - 0.5 * endHeight), endWidth, endHeight);
        // Centred on the value span, not the drawn line, so room given to the break mark or end
        // notation moves the text along with the scale.
        const double middleX = truncatedToInt((valueEnd.x - valueStart.x) * 0.5 + valueStart.x);
        parts[ZrPlaneRegions::PartHorizontalMidNotation]
            = heldRect(truncatedToInt(middleX - 0.5 * midWidth),
                truncatedToInt(beside + lineStart.y), midWidth, midHeight);
        midNotationOffset = truncatedToInt(std::abs(lineStart.y - beside - valueStart.y));
        return midNotationOffset;
    }
    const double bottom = truncatedToInt(endHeight + lineEnd.y + arrowExtent) - arrowExtent;
    parts[ZrPlaneRegions::PartVerticalEndNotation]
        = heldRect(truncatedToInt(lineStart.x - endNotationSize.width() / 2), bottom - endHeight,
            endWidth, endHeight);
    const double middleY = truncatedToInt((valueEnd.y - valueStart.y) * 0.5 + valueStart.y);
    const double beside = lineStart.x - pipLength - labelSize.width();
    parts[ZrPlaneRegions::PartVerticalMidNotation] = options.notateMidEqn
        ? heldRect(truncatedToInt(beside - midWidth), truncatedToInt(middleY - 0.5 * midHeight),
            midWidth, midHeight)
        // The plain text is turned on its side.
        : heldRect(truncatedToInt(beside - midHeight), truncatedToInt(middleY - 0.5 * midWidth),
            midHeight, midWidth);
    // On an upright line this is the pip length plus the label width: 5 and 30 give 35.
    midNotationOffset = truncatedToInt(std::abs(beside - valueStart.x));
    return midNotationOffset;
}

void ZrAxis5::placeGridExtent()
{
    // Extents are kept relative to the point of 0, so they can be added to any point along the
    // other axis. The value span must be final by now.
    const ZrVector zero = valueToPoint(0);
    const double low = options.largeGrid ? rangeMin : m_roundedLow;
    const double high = options.largeGrid ? rangeMax : m_roundedHigh;
    gridLowOffset = valueToPoint(low) - zero;
    gridHighOffset = valueToPoint(high) - zero;
    // The fractions use the rounded range even with largeGrid, which affects only the offsets. A
    // rounded end beyond the span gives the nearer end, 0 or 1.
    gridLowFraction = valueToFraction(m_roundedLow);
    gridHighFraction = valueToFraction(m_roundedHigh);
}

int ZrAxis5::measureHorizontal(QPainter *painter, const ZrOptionAxes2 *newOptions, int)
{
    // The regions are thrown away and the layout runs on the scratch axis, so this axis keeps its
    // own state. Both points share one y, which makes the line horizontal where orientation is
    // taken from the points.
    ZrPlaneRegions regions;
    return measuringAxis()->layout(
        ZrVector(10, 10), ZrVector(100, 10), painter, newOptions, &regions);
}

int ZrAxis5::measureVertical(QPainter *painter, const ZrOptionAxes2 *newOptions, int)
{
    ZrPlaneRegions regions;
    // Runs from y 100 up to y 10, the upward direction on screen that the vertical zones are built
    // for.
    return measuringAxis()->layout(
        ZrVector(10, 100), ZrVector(10, 10), painter, newOptions, &regions);
}
