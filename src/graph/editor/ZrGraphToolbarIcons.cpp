/*
 * Draws the tool pictures as vector shapes and finds them by name. paint() looks the name up in
 * the table of pictures, makes a transparent square image, scales the painter so that 24 drawing
 * units fill its side, and calls the function stored beside the name. The drawing functions build
 * on a few shared helpers that change the painter's pen and brush and leave them changed, so the
 * order of calls within a picture matters. Registering the resources is separate from painting.
 */
#include "ZrGraphToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerGraphEditorResources()
{
    Q_INIT_RESOURCE(ZrGraphEditor);
}

void initGraphEditorResources()
{
    // The comma expression runs the registration while the local static is initialised, which
    // happens on the first call alone; later calls skip it.
    static const bool registered = (registerGraphEditorResources(), true);
    Q_UNUSED(registered);
}

namespace {
// Pictures are drawn on a square of 24 units.
constexpr double units = 24.0;
const QColor ink(0x2e, 0x34, 0x36);
const QColor paper(0xff, 0xff, 0xff);
const QColor tint(0xd3, 0xe2, 0xf4);
const QColor blue(0x34, 0x65, 0xa4);
const QColor red(0xcc, 0x00, 0x00);
const QColor wood(0xfc, 0xaf, 0x3e);
const QColor pale(0xee, 0xee, 0xec);

void pen(QPainter &p, const QColor &colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void shape(QPainter &p, const QPolygonF &points, const QColor &fill)
{
    p.setBrush(fill);
    p.drawPolygon(points);
}

// Leaves the painter without a pen, so an outline drawn afterwards has to set one again.
void dot(QPainter &p, QPointF at, const QColor &colour, double r)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(at, r, r);
}

/// Two axes and a rising curve: the graph every picture but the table shows.
void graphCurve(QPainter &p)
{
    pen(p, ink, 1.0);
    p.drawLine(QPointF(2, 21), QPointF(22, 21));
    p.drawLine(QPointF(3, 22), QPointF(3, 2));
    QPainterPath curve(QPointF(3, 21));
    curve.cubicTo(QPointF(10, 18), QPointF(14, 4), QPointF(22, 3));
    pen(p, blue, 1.7);
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
}

void drawEdit(QPainter &p)
{
    graphCurve(p);
    p.save();
    // The pencil is described lying along the x axis with its tip at (0, 0). The shift puts the
    // tip at (9, 15) and the turn lifts the body up to the right: its far end (18, 0) lands near
    // (21.7, 2.3).
    p.translate(9, 15);
    p.rotate(-45);
    pen(p, ink, 1.0);
    shape(p, QPolygonF({{0, 0}, {4, -2}, {18, -2}, {18, 2}, {4, 2}}), wood);
    shape(p, QPolygonF({{0, 0}, {4, -2}, {4, 2}}), pale);
    p.restore();
}

void drawSelect(QPainter &p)
{
    graphCurve(p);
    pen(p, ink, 1.1);
    shape(p,
        QPolygonF(
            {{12, 8}, {12, 20}, {14.8, 17.2}, {17, 22}, {18.8, 21.2}, {16.7, 16.6}, {20.5, 16.6}}),
        paper);
}

void drawTable(QPainter &p)
{
    pen(p, ink, 1.2);
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 3.5, 19, 17));
    p.setBrush(tint);
    p.drawRect(QRectF(2.5, 3.5, 19, 4.5));
    p.drawLine(QPointF(12, 3.5), QPointF(12, 20.5));
    for (double y : {12.0, 16.0})
        p.drawLine(QPointF(2.5, y), QPointF(21.5, y));
}

void drawPoints(QPainter &p)
{
    graphCurve(p);
    for (QPointF at : {QPointF(7.3, 19.4), QPointF(12, 13.2), QPointF(16.5, 6.2)})
        dot(p, at, red, 2.1);
}

void drawIntegral(QPainter &p)
{
    QPainterPath area(QPointF(8, 21));
    area.lineTo(8, 19.2);
    area.cubicTo(QPointF(11, 16), QPointF(13, 10), QPointF(17, 6.5));
    area.lineTo(17, 21);
    area.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x34, 0x65, 0xa4, 0x70));
    p.drawPath(area);
    // Drawn after the area, so that the axis and the curve cover its edges.
    graphCurve(p);
}

void drawTangent(QPainter &p)
{
    graphCurve(p);
    pen(p, red, 1.6);
    p.drawLine(QPointF(5, 21), QPointF(19, 5));
    dot(p, QPointF(12.2, 12.8), red, 1.8);
}

void drawZoom(QPainter &p)
{
    graphCurve(p);
    pen(p, ink, 2.6);
    p.drawLine(QPointF(16.5, 16.5), QPointF(21.5, 21.5));
    pen(p, ink, 1.4);
    // The lens is partly transparent, so the curve stays visible through it.
    p.setBrush(QColor(0xff, 0xff, 0xff, 0xb0));
    p.drawEllipse(QPointF(12.5, 12.5), 5.5, 5.5);
    pen(p, ink, 1.2);
    p.drawLine(QPointF(10, 12.5), QPointF(15, 12.5));
    p.drawLine(QPointF(12.5, 10), QPointF(12.5, 15));
}

struct Picture
{
    const char *name;
    void (*draw)(QPainter &);
};
constexpr Picture pictures[] = {{"ToolbarEdit", drawEdit}, {"ToolbarSelect", drawSelect},
    {"ToolbarTable", drawTable}, {"ToolbarPoints", drawPoints}, {"ToolbarIntegral", drawIntegral},
    {"ToolbarTangent", drawTangent}, {"ToolbarZoom", drawZoom}};
} // namespace

QStringList ZrGraphToolbarIcons::names()
{
    QStringList out;
    for (const Picture &picture : pictures)
        out << QLatin1String(picture.name);
    return out;
}

QImage ZrGraphToolbarIcons::paint(const QString &name, int side)
{
    const Picture *found = nullptr;
    for (const Picture &picture : pictures)
        if (name == QLatin1String(picture.name))
            found = &picture;
    if (!found)
        return QImage();
    if (side < 1)
        return QImage();
    QImage image(side, side, QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined pixels, so it must be cleared before
    // painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // units is a double, which keeps the ratio fractional: a side of 32 gives 1.333, and the unit
    // point (21, 21) lands on pixel (28, 28).
    painter.scale(side / units, side / units);
    found->draw(painter);
    return image;
}

QString ZrGraphToolbarIcons::resourcePath(const QString &name)
{
    return QStringLiteral(":/Toolbar/Resources/%1.png").arg(name);
}
