// Painting a page of 1,000 mixed figures (lines, circles, arcs, ellipses,
// polygons and smoothed curves about 57 pixels across) at zoom 1, beside
// replaying the primitives the same figures send to a picture, where every
// curve keeps its fixed flattening, on the same image with QPainter. The
// counters: "ratio", our time over the replay's; "points", the points we
// send over the points of the fixed flattening.
// Targets: ratio <= 0.5 and points <= 0.25.
//
// The first paint of a page of 1,000 lines showing their lengths (each
// label an equation engine of its own) beside a repaint of the same page.
// The counter "ratio" is the first paint's time over the repaint's; target
// ratio <= 3.
//
// The background grid of each kind at zooms 1/4 to 16, seen through a
// 1200 x 900 view scrolled into the page, beside QPainter drawing the lines
// of the whole grid that cross the view. Counters: "lines", the lines
// handed to the painter over the lines that cross the view (target <= 1.5);
// "ratio", the time over the peer's.
#include "GADFactory.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrEditDataLine.h"
#include "ZrFigLine.h"
#include "ZrFigPolygon.h"
#include "ZrGlobals.h"
#include "ZrGrid.h"
#include "ZrShapeFigures.h"
#include "ZrThreadClock.h"

#include <QApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
using Clock = ZrThreadClock;
constexpr int imageSide = 1200;
constexpr int mixedCodes[] = {ToolLine, ToolCircleCentreRadius, ToolArcThreePoint, ToolEllipseAxis,
    ToolPolygon, ToolSmoothedCurve};

// Figure i of the page: within 750 units (28 pixels) of its centre.
ZrFigure *mixedFigure(int i)
{
    const int code = mixedCodes[i % std::size(mixedCodes)];
    ZrFigure *figure = gFigureRegistry.create(code, 0);
    const ZrVector centre(1000.0 + (i * 7919) % 29000, 1000.0 + (i * 104729) % 29000);
    const ZrVector around[] = {ZrVector(-750, 0), ZrVector(0, 700), ZrVector(750, 100),
        ZrVector(200, -750), ZrVector(-500, -500)};
    if (code == ToolCircleCentreRadius) {
        figure->points.editPoint(0)->position = centre;
        figure->points.editPoint(1)->position = centre + ZrVector(750, 0);
    } else if (code == ToolPolygon) {
        auto *polygon = static_cast<ZrFigPolygon *>(figure);
        for (int k = 0; k < 5; ++k)
            polygon->points.editPoint(k)->position = centre + around[k];
        polygon->points.resize(6);
        polygon->pointCount = 5;
        polygon->polygonData()->padEdges(5);
    } else {
        for (int k = 0; k < figure->points.count(); ++k)
            figure->points.editPoint(k)->position = centre + around[k % 5];
    }
    figure->needsUpdate = true;
    figure->recompute();
    return figure;
}

struct MixedPage
{
    explicit MixedPage(int count)
    {
        for (int i = 0; i < count; ++i)
            page.figures.append(mixedFigure(i));
        page.grid.visible = false;
        page.setScale(2540.0 / 96);
    }
    ~MixedPage() { gFigureRegistry.clear(); }
    void paint(QPaintDevice *device)
    {
        QPainter painter(device);
        painter.setRenderHint(QPainter::Antialiasing);
        page.drawPage(&painter, page.pageRect());
    }
    ZrDrawWidget page;
};

// Counts the points of every primitive; it says it is a raster engine, so
// the figures flatten for it as for an image.
class CountingEngine : public QPaintEngine
{
public:
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawPolygon(const QPointF *, int count, PolygonDrawMode) override { points += count; }
    void drawLines(const QLineF *, int count) override { points += 2 * count; }
    void drawPath(const QPainterPath &path) override { points += path.elementCount(); }
    void drawEllipse(const QRectF &) override { ++points; }
    void drawTextItem(const QPointF &, const QTextItem &) override { }
    Type type() const override { return Raster; }
    qint64 points = 0;
};

class CountingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &engine; }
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
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
    mutable CountingEngine engine;
};

void BM_MixedPagePaint(benchmark::State &state)
{
    MixedPage bench(int(state.range(0)));
    // The peer: the primitives of the fixed flattening, recorded once.
    QPicture picture;
    bench.paint(&picture);
    CountingDevice ours;
    bench.paint(&ours);
    CountingDevice fixed;
    {
        QPainter painter(&fixed);
        painter.drawPicture(0, 0, picture);
    }
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    double oursTime = 0;
    double peerTime = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        bench.paint(&image);
        oursTime += (Clock::now() - start);
        start = Clock::now();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.drawPicture(0, 0, picture);
        }
        peerTime += (Clock::now() - start);
    }
    state.counters["ratio"] = peerTime > 0 ? oursTime / peerTime : 0;
    state.counters["points"]
        = fixed.engine.points > 0 ? double(ours.engine.points) / double(fixed.engine.points) : 0;
    state.counters["sent"] = double(ours.engine.points);
    state.counters["fixed"] = double(fixed.engine.points);
}
BENCHMARK(BM_MixedPagePaint)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_LabelledLinesFirstPaint(benchmark::State &state)
{
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    double first = 0;
    double again = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto page = std::make_unique<ZrDrawWidget>();
        page->grid.visible = false;
        page->setScale(2540.0 / 96);
        for (int i = 0; i < state.range(0); ++i) {
            auto *line = static_cast<ZrFigLine *>(gFigureRegistry.create(ToolLine, 0));
            const ZrVector start(1000.0 + (i * 7919) % 29000, 1000.0 + (i * 104729) % 29000);
            line->points.editPoint(0)->position = start;
            line->points.editPoint(1)->position = start + ZrVector(800 + i % 700, 300);
            line->lineData()->showMeasurement = true;
            line->needsUpdate = true;
            line->recompute();
            page->addFigure(line);
        }
        state.ResumeTiming();
        auto start = Clock::now();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            page->drawPage(&painter, page->pageRect());
        }
        first += (Clock::now() - start);
        start = Clock::now();
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            page->drawPage(&painter, page->pageRect());
        }
        again += (Clock::now() - start);
        state.PauseTiming();
        page.reset();
        gFigureRegistry.clear();
        state.ResumeTiming();
    }
    state.counters["ratio"] = again > 0 ? first / again : 0;
}
BENCHMARK(BM_LabelledLinesFirstPaint)->Arg(1000)->Unit(benchmark::kMillisecond);
void BM_GridPaint(benchmark::State &state)
{
    const int type = int(state.range(0));
    const double zoom = state.range(1) / 4.0;
    const QSize view(1200, 900);
    // Scrolled to (2000, 1500) of the grid's square at zoom 1.
    QTransform transform;
    transform.translate(-2000 * zoom, -1500 * zoom);
    transform.scale(zoom, zoom);
    ZrGrid grid;
    grid.type = type;
    grid.setSize(500);
    // The peer's lines: those of the whole grid that cross the view.
    ZrGrid whole = grid;
    whole.buildLines(96, zoom);
    const QRectF shown = transform.inverted().mapRect(QRectF(QPointF(0, 0), QSizeF(view)));
    std::vector<QLineF> crossing;
    for (qsizetype i = 0; i + 1 < whole.lines.size(); i += 2) {
        const QLineF line(whole.lines.at(i), whole.lines.at(i + 1));
        bool meets = shown.contains(line.p1()) || shown.contains(line.p2());
        const QLineF sides[] = {QLineF(shown.topLeft(), shown.topRight()),
            QLineF(shown.topRight(), shown.bottomRight()),
            QLineF(shown.bottomRight(), shown.bottomLeft()),
            QLineF(shown.bottomLeft(), shown.topLeft())};
        for (const QLineF &side : sides)
            meets = meets || line.intersects(side, nullptr) == QLineF::BoundedIntersection;
        if (meets)
            crossing.push_back(line);
    }
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            QPainter painter(&image);
            painter.setWorldTransform(transform);
            grid.dirty = true; // a new view or zoom builds again
            grid.draw(&painter, zoom);
        }
        ours += (Clock::now() - start);
        start = Clock::now();
        {
            QPainter painter(&image);
            painter.setWorldTransform(transform);
            painter.setPen(grid.pen);
            painter.drawLines(crossing.data(), int(crossing.size()));
        }
        peer += (Clock::now() - start);
    }
    state.counters["lines"] = crossing.empty() ? 0 : grid.lines.size() / 2.0 / crossing.size();
    state.counters["handed"] = grid.lines.size() / 2.0;
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_GridPaint)->ArgsProduct({{ZrGrid::Square, ZrGrid::Isometric}, {1, 4, 16, 64}});
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_pagepaint", registerShapeFigures);
}
