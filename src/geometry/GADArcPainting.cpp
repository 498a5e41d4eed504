/*
 * Samples circular arcs into points and draws them as an outline, a filled sector or a line with
 * arrow heads. The painters get their points from sampleArc, which sets up a temporary GADArc and
 * steps along it from start to stop. drawPolyline does the line drawing and also hands back the
 * end samples that paintArcArrowHeads needs to aim its heads. The pen and brush set here stay on
 * the painter after the calls.
 */
#include "GADArcPainting.h"

#include "GADArc.h"
#include "GADMath.h"
#include "ZrArrowMark1.h"
#include "ZrPen.h"

#include <QBrush>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>

using namespace GADMath;

QVector<ZrVector> GADArcPainting::sampleArc(
    ZrVector centre, ZrVector start, ZrVector stop, ZrVector middle)
{
    GADArc arc;
    const double radius = distanceBetween(start, centre);
    arc.centre = centre;
    arc.semiAxisA = radius;
    arc.semiAxisB = radius;
    arc.axisDirection = ZrVector(1.0, 0.0);
    arc.startPoint = start;
    arc.stopPoint = stop;
    arc.middlePoint = middle;
    arc.closure = GADArc::OpenArc;
    // Needs the circle and all three points set first; it decides which of the two arcs
    // pointAtFraction follows.
    arc.updateAngles();
    // The diameter written as r * 10 / 5, as the step has always been
    // computed. A zero radius gives an infinite step and a NaN radius a NaN
    // one: both end the walk after the first point.
    const double step = 1.0 / std::min(radius * 10.0 / 5.0, 1990.0);
    QVector<ZrVector> points;
    // A radius of 50 gives a step of 0.01 and so about 100 samples; at 0.4 the step of 1.25 ends
    // the loop after the start point.
    for (double f = 0.0; f < 1.0; f += step)
        points.append(arc.pointAtFraction(f, 1.0));
    // The loop stops short of 1 by an uneven remainder, so the stop point is added on its own.
    points.append(arc.pointAtFraction(1.0, 1.0));
    return points;
}

namespace {
QPolygonF toPolygon(const QVector<ZrVector> &points)
{
    QPolygonF polygon;
    // The spare place is for the centre that paintArcSector appends.
    polygon.reserve(points.size() + 1);
    for (const ZrVector &p : points)
        polygon.append(p.toQPointF());
    return polygon;
}

// Draws the samples and reports the end pieces; returns the sample count.
int drawPolyline(QPainter *painter, const ZrPen &pen, const QVector<ZrVector> &points,
    ZrVector *first, ZrVector *second, ZrVector *beforeLast, ZrVector *last)
{
    if (painter) {
        painter->setPen(pen.pen);
        painter->drawPolyline(toPolygon(points));
    }
    const int count = points.size();
    if (first && count > 0)
        *first = points.at(0);
    if (second && count > 1)
        *second = points.at(1);
    // The last step can be very short, so the second-last sample may nearly coincide with the
    // last; the third-last still gives a usable direction.
    if (count > 4) {
        if (beforeLast)
            *beforeLast = points.at(count - 3);
        if (last)
            *last = points.at(count - 1);
    }
    return count;
}
} // namespace

void paintArcPolyline(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start,
    ZrVector stop, ZrVector middle, ZrVector *first, ZrVector *second, ZrVector *beforeLast,
    ZrVector *last)
{
    drawPolyline(painter, pen, GADArcPainting::sampleArc(centre, start, stop, middle), first,
        second, beforeLast, last);
}

void paintArc(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start, ZrVector stop,
    ZrVector middle)
{
    paintArcPolyline(painter, pen, centre, start, stop, middle, nullptr, nullptr, nullptr, nullptr);
}

void paintArcSector(QPainter *painter, const ZrPen &pen, const QBrush &brush, ZrVector centre,
    ZrVector start, ZrVector stop, ZrVector middle)
{
    if (!painter)
        return;
    QPolygonF polygon = toPolygon(GADArcPainting::sampleArc(centre, start, stop, middle));
    polygon.append(centre.toQPointF());
    QBrush fill = brush;
    if (fill.style() == Qt::NoBrush) {
        QColor colour = pen.pen.color();
        colour.setAlpha(128);
        fill = QBrush(colour, Qt::SolidPattern);
    }
    painter->setBrush(fill);
    painter->setPen(pen.pen);
    // drawPolygon joins the centre back to the first sample, which completes the second radius.
    painter->drawPolygon(polygon, Qt::OddEvenFill);
}

void paintArcArrowHeads(QPainter *painter, const ZrPen &pen, ZrVector centre, ZrVector start,
    ZrVector stop, ZrVector middle, int ends, int size, int style)
{
    ZrVector first;
    ZrVector second;
    ZrVector beforeLast;
    ZrVector last;
    const int count
        = drawPolyline(painter, pen, GADArcPainting::sampleArc(centre, start, stop, middle), &first,
            &second, &beforeLast, &last);
    if (!painter || ends < 1)
        return;
    // Below pi the figure's points run anticlockwise from start to stop.
    const bool anticlockwise = (start - centre).angleTo(middle - centre) < pi;
    // ends is counted along the anticlockwise sweep, not from start to stop: with ends 1 and a
    // clockwise figure the head goes to the stop point.
    const bool atStart = ends == 3 || (ends == 1 && anticlockwise) || (ends == 2 && !anticlockwise);
    const bool atEnd = ends == 3 || (ends == 2 && anticlockwise) || (ends == 1 && !anticlockwise);
    ZrArrowMark1 mark;
    mark.setPen(pen);
    mark.setFillColor(pen.pen.color(), 255);
    if (atStart)
        mark.paint(painter, first, second, style, size, false);
    // With four samples or fewer, last and beforeLast were not filled in.
    if (atEnd && count > 4)
        mark.paint(painter, last, beforeLast, style, size, false);
}
