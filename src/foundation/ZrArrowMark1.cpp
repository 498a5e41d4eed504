/*
 * Draws line-end symbols from a vector along the line and its perpendicular. paint works out the
 * anchor and bounds, sets pen and brush, then picks the head, sector, bar, slash or ellipse helper
 * by style; compound styles call a helper several times at offsets along the line. The helpers
 * draw with whatever pen and brush the painter holds, so they must run after that setup. paint
 * does not restore the painter's pen and brush, so a caller that needs its own has to set them
 * again.
 */
#include "ZrArrowMark1.h"

#include "ZrNumberText.h"
#include "ZrPaintUtilities.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>

void ZrArrowMark1::setPen(const ZrPen &newPen)
{
    pen = newPen;
}

void ZrArrowMark1::setFillColor(QColor colour, int alpha)
{
    // Replaces any alpha the colour already carried.
    colour.setAlpha(alpha);
    brush.setStyle(Qt::SolidPattern);
    brush.setColor(colour);
}

namespace {

enum class Head { Open, Filled, Notched };

ZrVector scaled(ZrVector v, double factor)
{
    return ZrVector(v.x * factor, v.y * factor);
}

// Unit vector from the from point towards the anchor; (0, 0) when they meet.
ZrVector directionTo(ZrVector anchor, ZrVector from)
{
    ZrVector e = anchor - from;
    e.normalize();
    return e;
}

// A head r long and r wide with its tip at q; a negative r points it back.
void drawHead(QPainter *painter, Head kind, ZrVector q, ZrVector from, double r)
{
    // The base is centred at q - a, with its corners r / 2 to either side. For a tip at (10, 0), a
    // line from (0, 0) and r = 4, the corners are (6, 2) and (6, -2). With r = -4 the base moves
    // to x = 14, beyond the tip, so the head points back.
    const ZrVector a = scaled(directionTo(q, from), r);
    ZrVector w(-a.y, a.x);
    w.setLength(r / 2);
    const QPointF left = (q - a + w).toQPointF();
    const QPointF right = (q - a - w).toQPointF();
    const QPointF tip = q.toQPointF();
    switch (kind) {
    case Head::Open:
        painter->drawLine(QLineF(left, tip));
        painter->drawLine(QLineF(tip, right));
        break;
    case Head::Filled:
        painter->drawPolygon(QPolygonF({left, tip, right}));
        break;
    case Head::Notched:
        // The fourth corner lies halfway between base and tip, (8, 0) in the same example, and
        // cuts the notch.
        painter->drawPolygon(QPolygonF({left, tip, right, (q - scaled(a, 0.5)).toQPointF()}));
        break;
    }
}

// A pie of radius r at q opening back along the line over 2·atan(1/2).
void drawSectorHead(QPainter *painter, ZrVector q, ZrVector from, double r)
{
    // Coinciding points give no direction, hence no angle at which to open the pie.
    if (q.equals(from))
        return;
    const ZrVector a = scaled(directionTo(q, from), r);
    ZrVector w(-a.y, a.x);
    w.setLength(r / 2);
    // Both vectors are relative to q and lead back to the corners a plain head would have; their
    // angles are the two edges of the pie.
    const ZrVector first = ZrVector(0, 0) - a - w;
    const ZrVector second = ZrVector(0, 0) - a + w;
    const double degreesPerRadian = 180.0 / zrPi;
    const double start = first.angle() * degreesPerRadian;
    double span = (second.angle() - first.angle()) * degreesPerRadian;
    // The two angles may lie on either side of the wrap-around. A difference of -306.87 becomes
    // 53.13, so the narrow pie is drawn and not its complement.
    if (span > 180)
        span -= 360;
    else if (span <= -180)
        span += 360;
    // Whole-pixel bounds, held as doubles so that far-off anchors cannot
    // overflow the corner arithmetic of QRect.
    const QRectF bounds(truncatedToInt(q.x - r), truncatedToInt(q.y - r), truncatedToInt(2 * r),
        truncatedToInt(2 * r));
    // QPainter takes pie angles in sixteenths of a degree, so 53.13 degrees is passed as 850.
    painter->drawPie(bounds, int(start * 16), int(span * 16));
}

// A stroke r long across the line at q.
void drawBar(QPainter *painter, ZrVector q, ZrVector from, double r)
{
    const ZrVector e = directionTo(q, from);
    ZrVector w(-e.y, e.x);
    w.setLength(r / 2);
    painter->drawLine(QLineF((q + w).toQPointF(), (q - w).toQPointF()));
}

// A slanted stroke through q, r/2 long across the line and r/2 along it.
void drawSlash(QPainter *painter, ZrVector q, ZrVector from, double r)
{
    // The ends lie r / 4 along and r / 2 across the line on opposite sides of q: a size of 8
    // covers 4 along and 8 across.
    const ZrVector a = scaled(directionTo(q, from), r / 4);
    ZrVector w(a.y, -a.x);
    w.setLength(r / 2);
    painter->drawLine(QLineF((q - a + w).toQPointF(), (q + a - w).toQPointF()));
}

} // namespace

QRect ZrArrowMark1::paint(
    QPainter *painter, ZrVector point, ZrVector from, int style, int size, bool advance) const
{
    const ZrVector e = directionTo(point, from);
    // The unit for the offsets of the compound styles below. A size of 5 gives a length of 2, not
    // 2.5.
    const ZrVector v = scaled(e, size / 2); // integer halving
    // Only styles drawn at t follow advance. Plain bars, slashes and round symbols are drawn at
    // the point itself, although the returned bounds are always centred on t.
    const ZrVector t = advance ? point + v : point;
    // Both corners belong to the rectangle, so size 5 about 100 covers 95 to 105, a width of 11.
    const QRect bounds(QPoint(truncatedToInt(t.x - size), truncatedToInt(t.y - size)),
        QPoint(truncatedToInt(t.x + size), truncatedToInt(t.y + size)));
    // A null painter is a way to ask for the bounds alone.
    if (!painter)
        return bounds;

    // Works on a copy, so the stored pen keeps its dash style while the symbol gets unbroken
    // strokes.
    ZrPen outline = pen;
    outline.pen.setStyle(Qt::SolidLine);
    outline.pen.setCapStyle(Qt::RoundCap);
    QBrush fill = brush;
    // A default brush has no pattern and would leave the filled symbols empty if setFillColor had
    // not been called.
    fill.setStyle(Qt::SolidPattern);
    painter->setPen(outline.pen);
    painter->setBrush(fill);

    const double s = size;
    const ZrVector p = point;
    const QPointF centre = point.toQPointF();
    switch (style) {
    case OpenHead:
        drawHead(painter, Head::Open, t, from, s);
        break;
    case FilledHead:
        drawHead(painter, Head::Filled, t, from, s);
        break;
    case NotchedHead:
        drawHead(painter, Head::Notched, t, from, s);
        break;
    case SectorHead:
        drawSectorHead(painter, t, from, s);
        break;
    case Bar:
        drawBar(painter, p, from, s);
        break;
    case Disc:
        safeDrawEllipseCentred(painter, centre, size, size);
        break;
    case WhiteCircle:
        // Overrides the fill colour, so the line underneath is covered in white.
        painter->setBrush(QBrush(Qt::white, Qt::SolidPattern));
        safeDrawEllipseCentred(painter, centre, size, size);
        break;
    case Circle:
        painter->setBrush(Qt::NoBrush);
        safeDrawEllipseCentred(painter, centre, size, size);
        break;
    case TwoOpenHeads:
        // The rear tip is half a size behind the front one, so the two heads overlap.
        drawHead(painter, Head::Open, t - v, from, s);
        drawHead(painter, Head::Open, t, from, s);
        break;
    case Slash:
        drawSlash(painter, p, from, s);
        break;
    case TwoSlashes:
        // At size 10 the slashes sit 2 pixels either side of the point; the three-slash style uses
        // 4.
        drawSlash(painter, p - scaled(v, 0.4), from, s);
        drawSlash(painter, p + scaled(v, 0.4), from, s);
        break;
    case ThreeSlashes:
        drawSlash(painter, p - scaled(v, 0.8), from, s);
        drawSlash(painter, p, from, s);
        drawSlash(painter, p + scaled(v, 0.8), from, s);
        break;
    case TwoFilledHeads:
        drawHead(painter, Head::Filled, t - v, from, s);
        drawHead(painter, Head::Filled, t, from, s);
        break;
    case TwoNotchedHeads:
        drawHead(painter, Head::Notched, t - v, from, s);
        drawHead(painter, Head::Notched, t, from, s);
        break;
    case OpenHeadsApart:
    case FilledHeadsApart:
    case NotchedHeadsApart: {
        const Head kind = style == OpenHeadsApart ? Head::Open
            : style == FilledHeadsApart           ? Head::Filled
                                                  : Head::Notched;
        // The negative size turns the rear head round. At size 10 its tip is 15 behind t and its
        // base 5 behind, while the front head runs from t to 10 ahead, leaving a gap of 5.
        drawHead(painter, kind, t - scaled(v, 3), from, -s);
        drawHead(painter, kind, t + scaled(v, 2), from, s);
        break;
    }
    case OpenHeadAndBar:
        drawHead(painter, Head::Open, t, from, s);
        drawBar(painter, t, from, s);
        break;
    case TwoBars:
        // At size 10 the bars are 2.5 pixels apart, the same spacing the three-bar style uses.
        drawBar(painter, p - scaled(v, 0.25), from, s);
        drawBar(painter, p + scaled(v, 0.25), from, s);
        break;
    case ThreeBars:
        drawBar(painter, p, from, s);
        drawBar(painter, p - scaled(v, 0.5), from, s);
        drawBar(painter, p + scaled(v, 0.5), from, s);
        break;
    case FilledHeadsSpaced:
        // At size 10 the rear tip is 10 behind t, exactly where the front head's base begins.
        drawHead(painter, Head::Filled, t - scaled(v, 2), from, s);
        drawHead(painter, Head::Filled, t, from, s);
        break;
    default:
        break;
    }
    return bounds;
}
