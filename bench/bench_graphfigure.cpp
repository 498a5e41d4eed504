#include "ZrBenchGraphWidget.h"
#include "ZrBenchMain.h"
#include "ZrProcessClock.h"

#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrFigGraph.h"
#include "ZrGraphFigures.h"
#include "ZrProcessClock.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

// A function graph on a page, 1,200 x 800 on an ARGB32 image (the paint
// cases also on the premultiplied format the program paints on): the peer
// is the 16.7 ms frame at 60 Hz. A paint after a constant tick (the constants
// panel's refresh, then the layout, the recalculation and the painting) of
// ten typical functions within one frame ("frames" at most 1); one drag step
// (a move of the frame, then the recalculation and the repaint) within one
// frame; one snap query of a pointer moving across the graph (the page asks
// every figure under the pointer for candidates on each move) within one
// frame. Process processor time, as the machine is shared.

namespace {
/// The figure framed at (0, 0) with the ten functions, using a on the
/// third, on the page's constants.
struct BenchFigure
{
    explicit BenchFigure(QImage::Format format = QImage::Format_ARGB32) : image(1200, 800, format)
    {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        figure.setConstantSet(&constants);
        const ZrVector corners[]
            = {ZrVector(0, 0), ZrVector(1200, 0), ZrVector(1200, 800), ZrVector(0, 800)};
        for (int i = 0; i < 4; ++i)
            figure.points.editPoint(i)->position = corners[i];
        figure.creationStep = 3;
        figure.needsUpdate = true;
        figure.recompute();
        ZrGraphWidget &graph = figure.graph();
        graph.options.plane.angleSystem = AngleSystemRadians;
        int slot = 0;
        for (const char *text : zrTypicalFunctions) {
            ZrFunction5 function(&graph.plane);
            function.options = graph.options.functions[size_t(slot++)];
            function.options.text = QString::fromUtf8(text);
            if (slot == 3)
                function.options.text = QStringLiteral("y=2sin(a*x)+1");
            graph.functions.push_back(function);
        }
        graph.SetAllChange();
        paint();
    }
    void paint()
    {
        QPainter painter(&image);
        figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    }

    ZrConstantSet constants;
    ZrFigGraph figure;
    QImage image;
};

void report(benchmark::State &state, double startMs)
{
    const double ms = (processMs() - startMs) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / zrBenchFrameMs;
}

void paintAfterConstantTick(benchmark::State &state, QImage::Format format)
{
    BenchFigure bench(format);
    ZrConstant *a = bench.constants.constant(0);
    const double start = processMs();
    double value = 1.0;
    for (auto _ : state) {
        value = value > 3 ? 1.0 : value + 0.1;
        a->setValue(value);
        bench.figure.refresh();
        bench.paint();
    }
    report(state, start);
}

void dragStep(benchmark::State &state, QImage::Format format)
{
    BenchFigure bench(format);
    const double start = processMs();
    double step = 1.0;
    for (auto _ : state) {
        bench.figure.translate(ZrVector(step, 0));
        step = -step;
        bench.paint();
    }
    report(state, start);
}

void snapWhileHovering(benchmark::State &state)
{
    BenchFigure bench;
    std::vector<GADAttractedPoint> candidates;
    double x = 10;
    const double start = processMs();
    for (auto _ : state) {
        candidates.clear();
        bench.figure.attractPoint(ZrVector(x, 400), &candidates, 0);
        benchmark::DoNotOptimize(candidates.data());
        x = x > 1190 ? 10 : x + 7;
    }
    report(state, start);
}
} // namespace

BENCHMARK_CAPTURE(paintAfterConstantTick, ARGB32, QImage::Format_ARGB32)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(paintAfterConstantTick, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(dragStep, ARGB32, QImage::Format_ARGB32)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(dragStep, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK(snapWhileHovering)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_graphfigure", [] { registerGraphFigures(); });
}
