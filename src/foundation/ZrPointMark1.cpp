/*
 * Draws a point marker at a position from a style code, a size and the mark's own pen and brush.
 * The paint method turns away unusable input, puts a solid outline and fill on the painter, then
 * picks the shape; plus and cross share the spoke helper and can be drawn together. Shapes scale
 * with a unit of one fifth of the size, and several lengths are cut to whole pixels. The painter's
 * earlier pen and brush are not restored afterwards.
 */
#include "ZrPointMark1.h"

#include "ZrNumberText.h"
#include "ZrPaintUtilities.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

// The outline keeps the pen's alpha while the fill is forced opaque, so a half-transparent red pen
// gives a half-transparent edge round solid red. The brush takes the colour now: changing the pen
// member later leaves it as it was.
void ZrPointMark1::setPenWithSolidBrush(const ZrPen &newPen)
{
    pen = newPen;
    QColor colour = newPen.pen.color();
    colour.setAlpha(255);
    brush = QBrush(colour, Qt::SolidPattern);
}

namespace {

// Lines from the centre to four ends, each end truncated to whole pixels.
void drawSpokes(
    QPainter *painter, ZrVector centre, const ZrVector (&offsets)[4], bool truncateCentre)
{
    const QPointF from = truncateCentre
        ? QPointF(truncatedToInt(centre.x), truncatedToInt(centre.y))
        : centre.toQPointF();
    for (const ZrVector &offset : offsets) {
        const ZrVector end = centre + offset;
        painter->drawLine(QLineF(from, QPointF(truncatedToInt(end.x), truncatedToInt(end.y))));
    }
}

void drawPlus(QPainter *painter, ZrVector centre, double unit)
{
    const double arm = 3.5 * unit;
    const ZrVector offsets[4] = {{-arm, 0}, {0, -arm}, {arm, 0}, {0, arm}};
    drawSpokes(painter, centre, offsets, false);
}

void drawCross(QPainter *painter, ZrVector centre, double unit)
{
    // The arm is cut before it is added and the centre is cut too, so the four arms come out
    // equally long: size 7 gives unit 1.4, and 4.2 becomes 4.
    const double d = truncatedToInt(3 * unit);
    const ZrVector offsets[4] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
    drawSpokes(painter, centre, offsets, true);
}

} // namespace

void ZrPointMark1::paint(QPainter *painter, ZrVector position, int style, double markSize) const
{
    if (!painter)
        return;
    // Written as a negated range test so that a NaN coordinate, which fails every comparison, is
    // turned away as well.
    if (!(position.x > 0 && position.x < 50000 && position.y > 0 && position.y < 50000))
        return;
    const double unit = markSize / 5;

    // 0.75 pt at 96 dpi, whatever the pen's own resolution: a width of 1.
    const double outlineWidth = qPenWidth(0.75 / 72 * 96);
    QPen outline = pen.pen;
    outline.setStyle(Qt::SolidLine);
    outline.setWidthF(outlineWidth);
    QBrush fill = brush;
    fill.setStyle(Qt::SolidPattern);
    painter->setPen(outline);
    painter->setBrush(fill);

    const QPointF centre = position.toQPointF();
    // Size 5 gives radius 4, size 2 gives 1.6 and so 1, and a size below 1.25 gives 0.
    const int circleRadius = truncatedToInt(4 * unit);
    switch (style) {
    case NoMark:
        break;
    case Plus:
        drawPlus(painter, position, unit);
        break;
    case Circle:
        safeDrawEllipseCentred(painter, centre, circleRadius, circleRadius);
        break;
    case Cross:
        drawCross(painter, position, unit);
        break;
    case Square:
        painter->drawRect(QRectF(position.x - 2 * unit, position.y - 2 * unit, 4 * unit, 4 * unit));
        break;
    case Diamond: {
        const double d = 3 * unit;
        const QPolygonF diamond(
            {QPointF(position.x - d, position.y), QPointF(position.x, position.y - d),
                QPointF(position.x + d, position.y), QPointF(position.x, position.y + d)});
        painter->drawPolygon(diamond);
        break;
    }
    case PlusAndCross:
        drawPlus(painter, position, unit);
        drawCross(painter, position, unit);
        break;
    case WhiteCircle:
        fill.setColor(Qt::white);
        painter->setBrush(fill);
        painter->setPen(outline);
        safeDrawEllipseCentred(painter, centre, circleRadius, circleRadius);
        break;
    case Ring:
        fill.setColor(Qt::transparent);
        painter->setBrush(fill);
        safeDrawEllipseCentred(painter, centre, circleRadius, circleRadius);
        break;
    default: // Dot, SecondDot and every unknown style
        safeDrawEllipseCentred(painter, centre, truncatedToInt(2 * unit), truncatedToInt(2 * unit));
        break;
    }
}
