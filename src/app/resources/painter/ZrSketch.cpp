/*
 * Draws basic figures, outlined text and small composite pictures through a borrowed QPainter, in
 * the caller's units. Plain primitives such as line, shape and ellipse use the current pen and
 * leave their brush behind, so a caller sets the pen first and passes a fill each time. Marks and
 * composites such as dot, arrow, text and compass wrap their work in save and restore, so the
 * caller's pen and brush survive them. The free functions supply points on a circle for building
 * polygons.
 */
#include "ZrSketch.h"

#include <QFont>
#include <QPainterPath>

#include <cmath>

namespace ZrSketch {

void Sketch::pen(const QColor &colour, double width, Qt::PenStyle style)
{
    QPen pen(colour, width, style, Qt::RoundCap, Qt::RoundJoin);
    // Qt measures dash patterns in pen widths: at width 1.1 a dash is 2.2 units and a gap 1.76.
    if (style == Qt::DashLine)
        pen.setDashPattern({2.0, 1.6});
    p.setPen(pen);
}

void Sketch::line(double x1, double y1, double x2, double y2)
{
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

// Ends on the default ink pen (1.5, solid), not on the pen that was set before; a caller using
// another pen must set it again.
void Sketch::given(QPointF a, QPointF b)
{
    pen(red, 2.2);
    line(a, b);
    pen(ink);
}

void Sketch::dashed(QPointF a, QPointF b, const QColor &colour)
{
    pen(colour, 1.1, Qt::DashLine);
    line(a, b);
    pen(ink);
}

void Sketch::polyline(std::initializer_list<QPointF> points)
{
    p.setBrush(Qt::NoBrush);
    const QPolygonF polygon(points);
    p.drawPolyline(polygon);
}

void Sketch::shape(const QPolygonF &points, const QColor &fill)
{
    p.setBrush(fill);
    p.drawPolygon(points);
}

void Sketch::rect(double x, double y, double w, double h, const QColor &fill)
{
    p.setBrush(fill);
    p.drawRect(QRectF(x, y, w, h));
}

void Sketch::circle(QPointF centre, double r, const QColor &fill)
{
    ellipse(centre, r, r, fill);
}

void Sketch::ellipse(QPointF centre, double rx, double ry, const QColor &fill)
{
    p.setBrush(fill);
    p.drawEllipse(centre, rx, ry);
}

void Sketch::arc(QPointF centre, double rx, double ry, double from, double span)
{
    p.setBrush(Qt::NoBrush);
    // Qt takes sixteenths of a degree, so a span of 90 becomes 1440.
    p.drawArc(
        QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry), int(from * 16), int(span * 16));
}

void Sketch::dot(QPointF at, const QColor &colour, double r)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, r, r);
    p.restore();
}

void Sketch::tick(QPointF a, QPointF b, int count)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF along = d / length;
    const QPointF across(-along.y() * 2.0, along.x() * 2.0);
    const QPointF middle = (a + b) / 2;
    for (int i = 0; i < count; ++i) {
        const QPointF at = middle + along * (1.6 * (i - (count - 1) / 2.0));
        line(at - across, at + across);
    }
}

void Sketch::rightAngle(QPointF corner, QPointF a, QPointF b, double side)
{
    const auto toward = [&](QPointF to) {
        const QPointF d = to - corner;
        return d / std::hypot(d.x(), d.y()) * side;
    };
    const QPointF u = toward(a);
    const QPointF v = toward(b);
    p.save();
    pen(ink, 1.0);
    polyline({corner + u, corner + u + v, corner + v});
    p.restore();
}

void Sketch::arrowHead(QPointF from, QPointF tip, const QColor &colour, double size)
{
    const QPointF d = tip - from;
    const QPointF along = d / std::hypot(d.x(), d.y());
    const QPointF across(-along.y(), along.x());
    const QPointF base = tip - along * size;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // With size 4 the head is 4 long and 4.4 wide at its base.
    p.drawPolygon(QPolygonF({tip, base + across * size * 0.55, base - across * size * 0.55}));
    p.restore();
}

void Sketch::arrow(QPointF from, QPointF tip, const QColor &colour)
{
    const QPointF d = tip - from;
    const QPointF along = d / std::hypot(d.x(), d.y());
    p.save();
    pen(colour, 1.6);
    // The shaft stops short of the tip so that its round cap stays hidden under the head, which is
    // 4 long.
    line(from, tip - along * 2.5);
    arrowHead(from, tip, colour);
    p.restore();
}

void Sketch::text(const QRectF &box, const QString &text, double height, const QColor &colour,
    bool serif, bool italic, bool bold)
{
    QFont font(serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    font.setPixelSize(100);
    font.setItalic(italic);
    font.setBold(bold);
    // Glyphs as outlines, scaled to the height asked for: crisp at any size.
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF bounds = path.boundingRect();
    // Text without visible outlines, such as spaces, has nothing to centre.
    if (bounds.isEmpty())
        return;
    const double scale = height / 100.0;
    QTransform place;
    // QTransform applies the last call first: the glyphs move to the origin, are scaled, then move
    // to the box centre.
    place.translate(box.center().x(), box.center().y());
    place.scale(scale, scale);
    place.translate(-bounds.center().x(), -bounds.center().y());
    QPainterPath placed = place.map(path);
    // Never wider than the box.
    const QRectF shown = placed.boundingRect();
    if (shown.width() > box.width()) {
        QTransform fit;
        fit.translate(box.center().x(), box.center().y());
        // One factor for both directions keeps the proportions: 12 units of text in a box of 9
        // shrink to 0.75. The box height is not checked.
        fit.scale(box.width() / shown.width(), box.width() / shown.width());
        fit.translate(-box.center().x(), -box.center().y());
        placed = fit.map(placed);
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(placed);
    p.restore();
}

void Sketch::page(double x, double y, double w, double h, const QColor &fill)
{
    const double fold = w * 0.3;
    p.save();
    pen(ink, 1.2);
    shape({QPointF(x, y), QPointF(x + w - fold, y), QPointF(x + w, y + fold), QPointF(x + w, y + h),
              QPointF(x, y + h)},
        fill);
    polyline({QPointF(x + w - fold, y), QPointF(x + w - fold, y + fold), QPointF(x + w, y + fold)});
    p.restore();
}

void Sketch::compass(QPointF needle, QPointF pencil, QPointF hinge)
{
    p.save();
    pen(ink, 1.6);
    line(hinge, needle);
    pen(orange, 1.9);
    line(hinge, pencil);
    pen(ink, 1.6);
    line(hinge, hinge - QPointF(0, 2.5));
    // Drawn after the legs, so the filled circle covers the point where they meet.
    circle(hinge, 1.4, paper);
    dot(needle, ink, 1.0);
    p.restore();
}

// Corners run counter-clockwise on screen; a start of 90 puts the first at the top. No sides give
// an empty polygon.
QPolygonF regular(QPointF centre, double r, int sides, double startDegrees)
{
    QPolygonF polygon;
    for (int i = 0; i < sides; ++i)
        polygon << onCircle(centre, r, startDegrees + i * 360.0 / sides);
    return polygon;
}

QPointF onCircle(QPointF centre, double r, double degrees)
{
    const double a = degrees * M_PI / 180.0;
    // The sine is negated because y grows downwards: 90 degrees lies r above the centre.
    return centre + QPointF(std::cos(a) * r, -std::sin(a) * r);
}

} // namespace ZrSketch
