// The drawing page's hot paths: snapping on a mouse move while a line is
// drawn, one drag step of a selected line, and painting the page; each
// beside the kernel scan or plain QPainter calls that do the same work.
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "GADLine.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingFigures.h"
#include "ZrEditData.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {
// A line figure as the line family will hold it: its shape rebuilt from
// the two points, hit within the tolerance.
class BenchLine : public ZrFigure
{
public:
    BenchLine()
    {
        typeCode = 1;
        pointCount = 2;
        points.resize(2);
        style = std::make_unique<ZrEditData>();
        shape = &line;
    }
    void recompute() override
    {
        if (!needsUpdate)
            return;
        line = GADLine(points.mappedPoint(0), points.mappedPoint(1));
        needsUpdate = false;
    }
    std::unique_ptr<GADBase> newGadShape() override { return line.clone(); }
    bool distanceTest(ZrVector pos, double tolerance) override
    {
        return line.boundedDistance(pos) <= tolerance;
    }
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *) override
    {
        painter->setPen(pen.pen);
        painter->drawLine(points.point(0), points.point(1));
    }
    void place(ZrVector a, ZrVector b)
    {
        points.editPoint(0)->position = a;
        points.editPoint(1)->position = b;
        needsUpdate = true;
        recompute();
    }
    GADLine line;
};

ZrVector lineStart(int i)
{
    return ZrVector(1000.0 + (i * 7919) % 19000, 1000.0 + (i * 104729) % 27000);
}

BenchLine *newLine(int i)
{
    auto *figure = new BenchLine;
    gFigureRegistry.registerFigure(figure);
    figure->place(lineStart(i), lineStart(i) + ZrVector(800, 300));
    return figure;
}

struct BenchPage
{
    explicit BenchPage(int lines)
    {
        gadLevel = 2;
        for (int i = 0; i < lines; ++i)
            page.addFigure(newLine(i));
        page.setTool(1);
        page.rebuildSnapCaches();
    }
    ~BenchPage() { gFigureRegistry.clear(); }
    ZrDrawWidget page;
};

ZrVector mouseAt(int move)
{
    return ZrVector(3000.0 + (move * 37) % 15000, 4000.0 + (move * 53) % 20000);
}

// One snap while a new line is drawn (its second point follows the mouse).
void BM_PageSnapWhileDrawing(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    BenchLine *drawn = new BenchLine;
    gFigureRegistry.registerFigure(drawn);
    drawn->place(ZrVector(5000, 5000), ZrVector(6000, 6000));
    int move = 0;
    GADAttractedPoint best;
    for (auto _ : state) {
        bench.page.snap(&best, mouseAt(move++), 2, drawn, 1, 1);
        benchmark::DoNotOptimize(best.position);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PageSnapWhileDrawing)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// The kernel's own mouse-move scan of the same shapes: a projection on
// every shape, then the best of the cached and the fresh candidates.
void BM_KernelScanSameShapes(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    std::vector<GADAttractedPoint> onFigure;
    int move = 0;
    for (auto _ : state) {
        const ZrVector mouse = mouseAt(move++);
        onFigure.clear();
        for (int i = 0; i < bench.page.intersections.size(); ++i) {
            GADAttractedPoint c;
            c.weight = 40;
            c.position
                = bench.page.intersections.at(i).shape->project(mouse, &c.attachment.target, true);
            onFigure.push_back(c);
        }
        GADAttractedPoint best;
        double bestScore = 0;
        bestAttractedPointIndex(bench.page.pointCandidates, mouse, &best, &bestScore, nullptr);
        bestAttractedPointIndex(onFigure, mouse, &best, &bestScore, nullptr);
        benchmark::DoNotOptimize(best.position);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_KernelScanSameShapes)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// One drag step of a selected line: translate, rebuild the caches, snap.
void BM_PageDragStep(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    ZrFigure *dragged = bench.page.figures.items.first();
    int move = 0;
    GADAttractedPoint best;
    for (auto _ : state) {
        const double step = (move++ % 2) ? 50.0 : -50.0;
        dragged->translate(ZrVector(step, step));
        bench.page.rebuildSnapCaches();
        bench.page.snap(&best, dragged->pagePoint(0), 2, dragged, 70, 0);
        benchmark::DoNotOptimize(best.position);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PageDragStep)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// Painting the page's figures with the grid hidden.
void BM_DrawPage(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    bench.page.grid.visible = false;
    bench.page.setScale(2540.0 / 96);
    QImage image(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        bench.page.drawPage(&painter, bench.page.pageRect());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawPage)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// The same lines drawn with QPainter directly, with the same pen.
void BM_QPainterSameLines(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    bench.page.setScale(2540.0 / 96);
    std::vector<QLineF> lines;
    for (ZrFigure *figure : std::as_const(bench.page.figures.items)) {
        figure->setScale(bench.page.scale());
        lines.emplace_back(figure->points.point(0), figure->points.point(1));
    }
    const QPen pen = bench.page.figures.items.first()->style->pen.pen;
    QImage image(1200, 1200, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const QLineF &line : lines) {
            painter.setPen(pen);
            painter.drawLine(line);
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QPainterSameLines)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerDrawingFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFigureRegistry.clear();
    return 0;
}
