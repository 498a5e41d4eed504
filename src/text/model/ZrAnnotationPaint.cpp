/*
 * Draws an annotation: its text box, the line between box and anchor point, and a circle or arrow
 * as the anchor mark. The rich text is laid out first because its measured size gives the box
 * rectangle. The line is then cut off at that rectangle, and the arrow takes its direction from
 * the points found for the line. These results pass from step to step in members, so the order of
 * the calls in paint matters.
 */
#include "ZrAnnotation.h"

#include "ZrArrowMark1.h"
#include "ZrPointMark1.h"

#include <QPainter>

#include <cmath>

namespace {

/// The anchor styles whose line is drawn also when not selected.
bool lineAlwaysShown(int type)
{
    // Relies on the order of the enumerators: a style inserted between these two also counts as
    // always shown.
    return type >= ZrOptionsAnnotation::AnchorLine && type <= ZrOptionsAnnotation::AnchorGapArrow;
}

bool startsAtGap(int type)
{
    return type >= ZrOptionsAnnotation::AnchorGapLine
        && type <= ZrOptionsAnnotation::AnchorGapArrow;
}

double lengthOf(ZrVector v)
{
    return std::hypot(v.x, v.y);
}

/// Units between the anchor point and a line that starts at the gap.
constexpr double anchorGap = 10.0;
constexpr double selectedOutlinePt = 4.0;
constexpr int markStyleCircle = 3;
constexpr int markSize = 5;
constexpr int arrowSymbol = 3;

} // namespace

// Returns true also when the annotation is hidden or not placed and nothing is drawn.
bool ZrAnnotation::paint(QPainter *painter, double atScale)
{
    scale = atScale;
    ZrEOptions working = options.equationOptions;
    // Copies start with the marker clear: a flip must reach the rich text.
    working.RefreshToggle = options.equationOptions.RefreshToggle;
    // These switches are forced on the working copy only; the annotation's stored options keep
    // their values.
    working.useStandardFont = false;
    working.DetectColumnVectors = false;
    working.AlignEquals = false;
    working.UseAutomaticVectors = false;
    working.HashToken = true;
    if (!shown || !placed)
        return true;

    // Placeholders are replaced in a copy, so text keeps them for the next paint with other
    // values.
    QString html = text;
    substituteParameters(html);
    richText.setHtml(html, &working, equationMode != EquationModeText, false, false);
    textSize = richText.measure(painter);

    double left = labelPosition.x * scale;
    double top = labelPosition.y * scale;
    // The label position is an offset from the anchor in this case, otherwise a place of its own.
    // Position (3, 2) at scale 20 gives (60, 40); with the scaled anchor at (100, 50) the box
    // starts at (160, 90).
    if (options.moveWithPoint) {
        const ZrVector anchor = scaledAnchor();
        left += anchor.x;
        top += anchor.y;
    }
    // The margin is added once to each dimension and the text is moved in by half of it: a margin
    // of 6 leaves 3 on each side.
    boxRect = QRectF(left, top, margin + textSize.width, margin + textSize.height);

    if (shown)
        paintBox(painter);
    paintAnchorLine(painter);
    paintAnchorMark(painter);
    richText.paint(painter, int(boxRect.left() + margin / 2), int(boxRect.top() + margin / 2),
        ZrAERichText::AnchorLeft | ZrAERichText::AnchorTop, 0.0, false);
    return true;
}

void ZrAnnotation::paintBox(QPainter *painter)
{
    if (options.rectBrush.style() != Qt::NoBrush)
        painter->fillRect(boxRect, QBrush(options.rectBrush));
    // drawRect fills with the painter's current brush, which would cover the background just
    // painted.
    painter->setBrush(Qt::NoBrush);
    if (options.rectPen.widthPt > 0 && !selected) {
        painter->setPen(options.rectPen.pen);
        painter->drawRect(boxRect);
    }
    // Replaces the normal frame and appears even if that has no width.
    if (selected) {
        ZrPen outline = options.rectPen;
        outline.setWidthPt(selectedOutlinePt);
        const QColor colour = outline.pen.color();
        // Near-white would hardly show as a selection: (210, 220, 230) turns light grey, while
        // (255, 255, 200) stays, as each channel must exceed 200.
        if (colour.red() > 200 && colour.green() > 200 && colour.blue() > 200)
            outline.pen.setColor(QColor(QStringLiteral("lightgrey")));
        painter->setPen(outline.pen);
        painter->drawRect(boxRect);
    }
}

void ZrAnnotation::paintAnchorLine(QPainter *painter)
{
    const int type = options.anchorType;
    if (type == ZrOptionsAnnotation::NoAnchor)
        return;
    if (!lineAlwaysShown(type) && !selected)
        return;
    const ZrVector anchor(anchorPoint.x() * scale, anchorPoint.y() * scale);
    lineEdgePoint = ZrVector(boxRect.center());
    ZrVector toEdge = lineEdgePoint - anchor;
    // Walk from the box centre towards the anchor until the box is left.
    while (boxRect.contains(lineEdgePoint.toQPointF())) {
        // With the anchor inside the box the walk would never leave it, so it ends within one unit
        // of the anchor.
        if (!(lengthOf(toEdge) > 1))
            break;
        // Each step keeps 95% of the distance to the anchor: 100, 95, 90.25 and so on.
        toEdge = ZrVector(toEdge.x * 0.95, toEdge.y * 0.95);
        lineEdgePoint = anchor + toEdge;
    }
    // Rounded down to a whole multiple of the scale: scale 4 gives 2 * 4 = 8, and a scale above 10
    // gives no gap.
    const double gap = std::trunc(anchorGap / scale) * scale;
    const double length = lengthOf(toEdge);
    // A zero length, with the box centre on the anchor, must not be divided by.
    anchorGapPoint
        = length > 0 ? anchor + ZrVector(toEdge.x * gap / length, toEdge.y * gap / length) : anchor;
    const ZrVector end = anchor + toEdge;
    const ZrVector start = startsAtGap(type) ? anchorGapPoint : anchor;
    painter->setPen(options.anchorPen.pen);
    painter->drawLine(start.toQPointF(), end.toQPointF());
    anchorLineStart = start;
    anchorLineEnd = end;
}

// Runs after paintAnchorLine, whose edge and gap points place and turn the arrow. Selection is not
// tested here as it is for the line.
void ZrAnnotation::paintAnchorMark(QPainter *painter)
{
    if (!showAnchorMark)
        return;
    const int type = options.anchorType;
    const QColor colour = options.anchorPen.pen.color();
    if (type == ZrOptionsAnnotation::AnchorCircleLineWhenSelected
        || type == ZrOptionsAnnotation::AnchorCircleLine
        || type == ZrOptionsAnnotation::AnchorGapCircle) {
        ZrPointMark1 mark;
        mark.pen = ZrPen(colour);
        mark.pen.pen.setStyle(Qt::SolidLine);
        mark.pen.setWidthPt(0.25);
        QColor fill = colour;
        // Partly transparent, so what lies under the circle still shows through.
        fill.setAlpha(180);
        mark.brush = QBrush(fill, Qt::SolidPattern);
        mark.paint(painter, scaledAnchor(), markStyleCircle, markSize);
    } else if (type == ZrOptionsAnnotation::AnchorArrow
        || type == ZrOptionsAnnotation::AnchorGapArrow) {
        ZrArrowMark1 arrow;
        arrow.pen = options.anchorPen;
        arrow.setFillColor(colour, 255);
        const ZrVector tip
            = type == ZrOptionsAnnotation::AnchorArrow ? scaledAnchor() : anchorGapPoint;
        arrow.paint(painter, tip, lineEdgePoint, arrowSymbol, markSize, false);
    }
}
