/*
 * Stands in for a screen or printer and turns what QPainter draws into a list of records that
 * tests can query. QPainter fetches the engine from the device, reports state changes to it and
 * then calls its draw methods; each recorded primitive takes a copy of the state held at that
 * moment. Integer overloads for lines, rectangles, ellipses and polygons convert and pass on to
 * the floating-point ones. Records pile up over successive painters until clear is called.
 */
#include "ZrRecordingPaintDevice.h"

#include <QPaintEngineState>
#include <QStringList>
#include <QTextItem>

class ZrRecordingPaintDevice::Engine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating what an engine lacks, so primitives
    // arrive as they were drawn, with the transform reported as state and not applied to the
    // coordinates.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) { }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        // Only values flagged as dirty are read; the others keep what an earlier update stored.
        const QPaintEngine::DirtyFlags flags = state.state();
        if (flags & DirtyPen)
            pen = state.pen();
        if (flags & DirtyBrush)
            brush = state.brush();
        if (flags & DirtyFont)
            font = state.font();
        if (flags & DirtyTransform)
            transform = state.transform();
        if (flags & DirtyOpacity)
            opacity = state.opacity();
    }

    void drawLines(const QLineF *lines, int lineCount) override
    {
        // One record for each line, so a call with three lines counts as three, unlike drawPoints,
        // which puts its whole batch into one record.
        for (int i = 0; i < lineCount; ++i) {
            ZrPaintRecord r = make(ZrPaintRecord::Line);
            r.points << lines[i].p1() << lines[i].p2();
            records.append(r);
        }
    }
    void drawLines(const QLine *lines, int lineCount) override
    {
        for (int i = 0; i < lineCount; ++i) {
            const QLineF line(lines[i]);
            drawLines(&line, 1);
        }
    }
    void drawRects(const QRectF *rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            ZrPaintRecord r = make(ZrPaintRecord::Rect);
            r.rect = rects[i];
            records.append(r);
        }
    }
    void drawRects(const QRect *rects, int rectCount) override
    {
        for (int i = 0; i < rectCount; ++i) {
            // QRectF keeps the integer rectangle's width and height, so both overloads record the
            // same geometry.
            const QRectF rect(rects[i]);
            drawRects(&rect, 1);
        }
    }
    void drawEllipse(const QRectF &rect) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Ellipse);
        r.rect = rect;
        records.append(r);
    }
    void drawEllipse(const QRect &rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath &path) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Path);
        r.path = path;
        records.append(r);
    }
    void drawPoints(const QPointF *points, int pointCount) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Points);
        for (int i = 0; i < pointCount; ++i)
            r.points << points[i];
        records.append(r);
    }
    void drawPoints(const QPoint *points, int pointCount) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Points);
        for (int i = 0; i < pointCount; ++i)
            r.points << QPointF(points[i]);
        records.append(r);
    }
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override
    {
        // An open polyline is told apart from closed shapes; the fill modes all end up as Polygon,
        // so the fill rule is not recorded.
        ZrPaintRecord r
            = make(mode == PolylineMode ? ZrPaintRecord::Polyline : ZrPaintRecord::Polygon);
        for (int i = 0; i < pointCount; ++i)
            r.points << points[i];
        records.append(r);
    }
    void drawPolygon(const QPoint *points, int pointCount, PolygonDrawMode mode) override
    {
        QPolygonF polygon;
        for (int i = 0; i < pointCount; ++i)
            polygon << QPointF(points[i]);
        drawPolygon(polygon.constData(), polygon.size(), mode);
    }
    void drawTextItem(const QPointF &p, const QTextItem &textItem) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Text);
        r.text = textItem.text();
        // The position is the start of the text's baseline, not a corner of its box, and is
        // untransformed; the record's transform is needed to place it on the device.
        r.position = p;
        // Replaces the font that make filled in, since the text item carries the one it is drawn
        // with.
        r.font = textItem.font();
        records.append(r);
    }
    void drawPixmap(const QRectF &target, const QPixmap &, const QRectF &) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Pixmap);
        // The target rectangle is kept, but neither the pixels nor the source rectangle, so tests
        // can check where a pixmap goes and not what it shows.
        r.rect = target;
        records.append(r);
    }
    void drawImage(
        const QRectF &target, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
    {
        ZrPaintRecord r = make(ZrPaintRecord::Image);
        r.rect = target;
        records.append(r);
    }

    // Copies the tracked state by value, so later pen or transform changes leave earlier records
    // as they were. Geometry is left for the caller to fill in.
    ZrPaintRecord make(ZrPaintRecord::Kind kind) const
    {
        ZrPaintRecord r;
        r.kind = kind;
        r.font = font;
        r.pen = pen;
        r.brush = brush;
        r.transform = transform;
        r.opacity = opacity;
        return r;
    }

    QVector<ZrPaintRecord> records;
    QPen pen;
    QBrush brush;
    QFont font;
    QTransform transform;
    qreal opacity = 1.0;
};

const char *ZrPaintRecord::kindName(Kind kind)
{
    // Indexed directly by the enum value: the names must stay in the order of Kind, and a new kind
    // needs its name here.
    static const char *const names[] = {"Line", "Rect", "Ellipse", "Polygon", "Polyline", "Path",
        "Points", "Text", "Pixmap", "Image"};
    return names[kind];
}

ZrRecordingPaintDevice::ZrRecordingPaintDevice(QSize size, int dpi)
    : engine(std::make_unique<Engine>()), deviceSize(size), deviceDpi(dpi)
{ }

// Defaulted here because destroying the engine needs the full type, which is defined in this file.
ZrRecordingPaintDevice::~ZrRecordingPaintDevice() = default;

// The device keeps ownership, and returns the same engine for its whole life.
QPaintEngine *ZrRecordingPaintDevice::paintEngine() const
{
    return engine.get();
}

const QVector<ZrPaintRecord> &ZrRecordingPaintDevice::records() const
{
    // A reference to the live list: further painting or clear changes what the caller sees, so
    // copy it to compare two paints.
    return engine->records;
}

QVector<ZrPaintRecord> ZrRecordingPaintDevice::recordsOf(ZrPaintRecord::Kind kind) const
{
    QVector<ZrPaintRecord> result;
    for (const ZrPaintRecord &r : engine->records) {
        if (r.kind == kind)
            result.append(r);
    }
    return result;
}

QString ZrRecordingPaintDevice::textDrawn() const
{
    QStringList texts;
    for (const ZrPaintRecord &r : engine->records) {
        if (r.kind == ZrPaintRecord::Text)
            texts << r.text;
    }
    return texts.join(QLatin1Char('|'));
}

void ZrRecordingPaintDevice::clear()
{
    // Drops the records but not the tracked pen, brush, font, transform and opacity.
    engine->records.clear();
}

int ZrRecordingPaintDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return deviceSize.width();
    case PdmHeight:
        return deviceSize.height();
    case PdmWidthMM:
        // Pixels to millimetres at 25.4 to the inch: 96 pixels at 96 dpi give 25.4, rounded to 25.
        // Size and resolution thus agree with each other.
        return qRound(deviceSize.width() * 25.4 / deviceDpi);
    case PdmHeightMM:
        return qRound(deviceSize.height() * 25.4 / deviceDpi);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return deviceDpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt reads this metric as a fixed-point number, so the bare scale factor means a ratio of
        // 1, matching the case above.
        return int(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}
