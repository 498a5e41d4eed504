#pragma once

#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <QVector>

#include <memory>

/// One primitive that reached the paint engine, with the painter state in
/// force when it was drawn. Coordinates are as the painter passed them
/// (before the world transform, which is recorded beside them).
struct ZrPaintRecord
{
    enum Kind { Line, Rect, Ellipse, Polygon, Polyline, Path, Points, Text, Pixmap, Image };

    Kind kind = Line;
    QPolygonF points; ///< line ends, polygon or polyline vertices, points
    QRectF rect; ///< rectangle, ellipse or target rect of a picture
    QPainterPath path; ///< for Path
    QString text; ///< for Text
    QPointF position; ///< baseline origin for Text
    QFont font;
    QPen pen;
    QBrush brush;
    QTransform transform;
    qreal opacity = 1.0;

    static const char *kindName(Kind kind);
};

/// A paint device that draws nothing and logs every primitive, so painting
/// code is tested by what it draws rather than by pixels.
class ZrRecordingPaintDevice : public QPaintDevice
{
public:
    explicit ZrRecordingPaintDevice(QSize size = QSize(1000, 1000), int dpi = 96);
    ~ZrRecordingPaintDevice() override;

    QPaintEngine *paintEngine() const override;

    const QVector<ZrPaintRecord> &records() const;
    QVector<ZrPaintRecord> recordsOf(ZrPaintRecord::Kind kind) const;
    /// All text drawn, in order, joined by '|'.
    QString textDrawn() const;
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    std::unique_ptr<Engine> engine;
    QSize deviceSize;
    int deviceDpi;
};
