// The instruments' paints beside QPainter drawing the same primitives: a
// 1 m ruler with millimetre ticks against its lines and texts, and
// full-circle protractors against their polylines, lines and turned texts.
// The peer's primitives are taken from one paint of the figures (a paint
// device that keeps what reaches its engine) and drawn directly.
#include "GADFactory.h"
#include "ZrBenchMain.h"
#include "ZrFigProtractor360.h"
#include "ZrFigRuler.h"
#include "ZrInstrumentFigures.h"

#include <QApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr double pageScale = 2540.0 / 96;
constexpr int imageSide = 1200;
// A metre in stored units; the ruler's millimetre ticks.
constexpr double metre = 100000;

// One primitive as the engine received it, with the state it was drawn in.
struct Primitive
{
    enum Kind { Line, Polygon, Polyline, Text } kind = Line;
    QPolygonF points;
    QString text;
    QPointF position;
    QFont font;
    QPen pen;
    QBrush brush;
    QTransform transform;
};

// Stores what QPainter passes down and draws nothing. AllFeatures declares that the engine handles
// every feature itself, so QPainter need not emulate them first. updateState can stay empty
// because keep reads the current state at each primitive; pixmaps are dropped.
class KeepingEngine : public QPaintEngine
{
public:
    KeepingEngine() : QPaintEngine(QPaintEngine::AllFeatures) { }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    Type type() const override { return QPaintEngine::User; }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawLines(const QLineF *lines, int count) override
    {
        // Lines that arrive in one call are kept one by one, so three lines become three
        // primitives with the same pen, brush and transform.
        for (int i = 0; i < count; ++i)
            keep(Primitive::Line, QPolygonF({lines[i].p1(), lines[i].p2()}));
    }
    void drawPolygon(const QPointF *points, int count, PolygonDrawMode mode) override
    {
        // The points are copied because the array belongs to the caller. PolylineMode marks the
        // open shape; the other modes are kept as Polygon.
        keep(mode == PolylineMode ? Primitive::Polyline : Primitive::Polygon,
            QPolygonF(QList<QPointF>(points, points + count)));
    }
    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        // The reference points into primitives and is good only until the next keep, which may
        // move the vector's storage, so the text fields are filled at once.
        Primitive &kept = keep(Primitive::Text, QPolygonF());
        kept.text = item.text();
        kept.position = p;
        kept.font = item.font();
    }

    std::vector<Primitive> primitives;

private:
    Primitive &keep(Primitive::Kind kind, const QPolygonF &points)
    {
        Primitive primitive;
        primitive.kind = kind;
        primitive.points = points;
        primitive.pen = state->pen();
        primitive.brush = state->brush();
        primitive.transform = state->transform();
        primitives.push_back(primitive);
        return primitives.back();
    }
};

class KeepingDevice : public QPaintDevice
{
public:
    // The function is const in QPaintDevice but hands out a modifiable engine, hence the mutable
    // member.
    QPaintEngine *paintEngine() const override { return &engine; }
    mutable KeepingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return imageSide;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt takes this metric as the ratio times a fixed scale, so a ratio of 1 is the scale
            // itself.
            return int(QPaintDevice::devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

struct BenchFigures
{
    BenchFigures(int code, int count)
    {
        // The remainders keep each start between 2,000 and 27,999 in both directions and give the
        // same places on every run: figure 1 starts at (9919, 2729).
        for (int i = 0; i < count; ++i) {
            ZrFigure *figure = registry.create(code, 0);
            // Spread over the picture, so that every figure is drawn.
            const ZrVector start(2000.0 + (i * 7919) % 26000, 2000.0 + (i * 104729) % 26000);
            const ZrVector end
                = code == 7 ? start + ZrVector(metre, 800) : start + ZrVector(1200, 300);
            figure->points.editPoint(0)->position = start;
            figure->points.editPoint(1)->position = end;
            figure->creationStep = 2;
            // static_cast does not check the type, so the cast relies on the registry making a
            // ruler for code 7.
            if (code == 7)
                static_cast<ZrFigRuler *>(figure)->rulerData()->scaleType = 1;
            figure->setScale(pageScale);
            figures.push_back(figure);
        }
    }
    GADFactory registry; ///< owns the figures
    std::vector<ZrFigure *> figures;
};

// The painter is made anew in each iteration, so its set-up and end are part of the time, here as
// in paintPrimitives.
void paintFigures(benchmark::State &state, int code)
{
    BenchFigures bench(code, int(state.range(0)));
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigure *figure : bench.figures)
            figure->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}

void paintPrimitives(benchmark::State &state, int code)
{
    BenchFigures bench(code, int(state.range(0)));
    // Has to live as long as the timed loop, because primitives below is a reference into its
    // engine.
    KeepingDevice device;
    {
        // The figures are recorded once, outside the timed loop, and the enclosing block ends this
        // painter before the replay starts.
        QPainter painter(&device);
        for (ZrFigure *figure : bench.figures)
            figure->paint(&painter, false, nullptr);
    }
    const std::vector<Primitive> &primitives = device.engine.primitives;
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Primitive &primitive : primitives) {
            // setTransform replaces the current transform instead of adding to it, so each
            // primitive is placed by its own recorded state, whatever was drawn before.
            painter.setTransform(primitive.transform);
            painter.setPen(primitive.pen);
            painter.setBrush(primitive.brush);
            switch (primitive.kind) {
            case Primitive::Line:
                painter.drawLine(primitive.points[0], primitive.points[1]);
                break;
            case Primitive::Polygon:
                painter.drawPolygon(primitive.points, Qt::OddEvenFill);
                break;
            case Primitive::Polyline:
                painter.drawPolyline(primitive.points);
                break;
            case Primitive::Text:
                painter.setFont(primitive.font);
                painter.drawText(primitive.position, primitive.text);
                break;
            }
        }
    }
    state.SetComplexityN(state.range(0));
}

void BM_RulerPaint(benchmark::State &state)
{
    paintFigures(state, 7);
}
// Complexity fits the measured times to a straight line in N, the number of figures passed to
// SetComplexityN.
BENCHMARK(BM_RulerPaint)->Arg(1)->Arg(4)->Complexity(benchmark::oN);

void BM_QPainterRulerLinesAndTexts(benchmark::State &state)
{
    paintPrimitives(state, 7);
}
BENCHMARK(BM_QPainterRulerLinesAndTexts)->Arg(1)->Arg(4)->Complexity(benchmark::oN);

void BM_ProtractorPaint(benchmark::State &state)
{
    paintFigures(state, 51);
}
BENCHMARK(BM_ProtractorPaint)->Arg(20)->Arg(80)->Complexity(benchmark::oN);

void BM_QPainterProtractorLinesAndTexts(benchmark::State &state)
{
    paintPrimitives(state, 51);
}
BENCHMARK(BM_QPainterProtractorLinesAndTexts)->Arg(20)->Arg(80)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_instrumentpaint", registerInstrumentFigures);
}
