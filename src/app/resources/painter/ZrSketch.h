#pragma once

// Drawing helpers of the resource painter: a pictogram is drawn on a square
// of 24 units, whatever the size of the picture it becomes.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>
#include <QString>

#include <initializer_list>

namespace ZrSketch {

constexpr double unit = 24.0;

const QColor ink(0x2e, 0x34, 0x36);
const QColor paper(0xff, 0xff, 0xff);
const QColor tint(0xd3, 0xe2, 0xf4);
const QColor blue(0x34, 0x65, 0xa4);
const QColor red(0xcc, 0x00, 0x00);
const QColor green(0x4e, 0x9a, 0x06);
const QColor orange(0xf5, 0x79, 0x00);
const QColor purple(0x75, 0x50, 0x7b);
const QColor grey(0x88, 0x8a, 0x85);
const QColor pale(0xee, 0xee, 0xec);

/// A painter on the 24-unit square with a few figure primitives.
class Sketch
{
public:
    explicit Sketch(QPainter &painter) : p(painter) { }

    QPainter &p;

    void pen(const QColor &colour, double width = 1.5, Qt::PenStyle style = Qt::SolidLine);
    void line(double x1, double y1, double x2, double y2);
    void line(QPointF a, QPointF b) { line(a.x(), a.y(), b.x(), b.y()); }
    /// The segment drawn as the given part of a figure (red, heavier).
    void given(QPointF a, QPointF b);
    void dashed(QPointF a, QPointF b, const QColor &colour = ink);
    void polyline(std::initializer_list<QPointF> points);
    void shape(const QPolygonF &points, const QColor &fill = tint);
    void shape(std::initializer_list<QPointF> points, const QColor &fill = tint)
    {
        shape(QPolygonF(points), fill);
    }
    void rect(double x, double y, double w, double h, const QColor &fill = tint);
    void circle(QPointF centre, double r, const QColor &fill = tint);
    void ellipse(QPointF centre, double rx, double ry, const QColor &fill = tint);
    /// An arc of the circle or ellipse, angles in degrees counter-clockwise from east.
    void arc(QPointF centre, double rx, double ry, double from, double span);
    void dot(QPointF at, const QColor &colour = blue, double r = 1.7);
    /// A short stroke across the middle of a b, the equal-length mark.
    void tick(QPointF a, QPointF b, int count = 1);
    /// The square mark of a right angle at corner between the directions to a and b.
    void rightAngle(QPointF corner, QPointF a, QPointF b, double side = 3.5);
    void arrowHead(QPointF from, QPointF tip, const QColor &colour = ink, double size = 4);
    void arrow(QPointF from, QPointF tip, const QColor &colour = ink);
    /// Text centred in the box, its height in units.
    void text(const QRectF &box, const QString &text, double height, const QColor &colour = ink,
        bool serif = false, bool italic = false, bool bold = false);
    void page(double x, double y, double w, double h, const QColor &fill = paper);
    void compass(QPointF needle, QPointF pencil, QPointF hinge);
};

QPolygonF regular(QPointF centre, double r, int sides, double startDegrees = 90);
QPointF onCircle(QPointF centre, double r, double degrees);

} // namespace ZrSketch
