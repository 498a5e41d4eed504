/*
 * Draws one stored mark on a painter, choosing by kind between a circle from ZrArrowMark1 and a
 * plain dotted line.
 */
#include "ZrPlotMark.h"

#include "ZrArrowMark1.h"
#include "ZrNumeric.h"

#include <QLineF>
#include <QPainter>

void ZrPlotMark::paint(QPainter *painter, double scale) const
{
    if (!painter)
        return;
    switch (kind) {
    case OpenCircle:
    case ClosedCircle: {
        ZrArrowMark1 circle;
        circle.setPen(pen);
        circle.setFillColor(pen.pen.color(), pen.pen.color().alpha());
        const int symbol = kind == OpenCircle ? ZrArrowMark1::WhiteCircle : ZrArrowMark1::Disc;
        // The scaled size is cut, not rounded: size 5 at scale 1.5 gives 7.
        circle.paint(painter, a, a, symbol, truncatedToInt(size * scale), false);
        break;
    }
    case DottedLine: {
        QPen dotted = pen.pen;
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
        painter->drawLine(QLineF(a, b));
        break;
    }
    default:
        break;
    }
}
