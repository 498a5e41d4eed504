#include "ZrBenchGraphWidget.h"
#include "ZrBenchReplay.h"
#include "ZrProcessClock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <memory>

// Every repaint of a graph lays it out, recalculates it fully and paints
// it. The peer is the 16.7 ms frame at 60 Hz on a 1,000 x 1,000 ARGB32
// image: a page draw of ten typical functions, of two functions with three
// inequalities shaded as a solid feasible region, and of a half plane
// dotted at the densest grid each within one frame ("frames" counter at
// most 1); the intersections of the ten functions within a quarter frame.
// The empty graph's draw, the plane alone, is timed beside them.
// Each draw runs side by side with the raw-QPainter replay of its own
// primitives (one draw recorded in a QPicture, played back on the same
// image): "replayMs", and "ratio" the draw over its replay, our code's
// share ("differing" counts the pixels the replay paints otherwise). Every
// draw case runs on ARGB32 and on the premultiplied format the program
// paints on.
// The machine is shared and loaded: the counters take the process's
// processor time (the raster engine's helper threads included), not the
// wall time, which counts the other processes too.

namespace {
const QRect page(0, 0, 1000, 1000);

void reportFrames(benchmark::State &state, double startMs, double peerMs)
{
    const double ms = (processMs() - startMs) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / peerMs;
}

/// The pixels of two images of one size that differ.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += p[x] != q[x] ? 1 : 0;
    }
    return count;
}

/// The draw beside the replay of one draw's recording, alternating.
void drawGraph(benchmark::State &state, ZrBenchGraphWidget &bench)
{
    bench.draw();
    const QPicture picture
        = zrRecorded([&](QPainter *painter) { bench.graph.drawPage(painter, page); });
    bench.image.fill(Qt::white);
    bench.draw();
    const QImage drawn = bench.image;
    bench.image.fill(Qt::white);
    zrReplay(bench.image, picture);
    state.counters["differing"] = differingPixels(drawn, bench.image);

    double drawMs = 0;
    double replayMs = 0;
    for (auto _ : state) {
        double start = processMs();
        bench.draw();
        drawMs += processMs() - start;
        start = processMs();
        zrReplay(bench.image, picture);
        replayMs += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["ms"] = drawMs / n;
    state.counters["frames"] = drawMs / n / zrBenchFrameMs;
    state.counters["replayMs"] = replayMs / n;
    state.counters["ratio"] = drawMs / replayMs;
}

/// The plane alone (layout, background, grid, axes): the share of a draw
/// that is not the graph's own.
void emptyGraph(benchmark::State &state, QImage::Format format)
{
    ZrBenchGraphWidget bench({}, false, false, format);
    drawGraph(state, bench);
}

void tenFunctions(benchmark::State &state, QImage::Format format)
{
    ZrBenchGraphWidget bench(zrTypicalFunctions, false, false, format);
    drawGraph(state, bench);
}

void feasibleRegion(benchmark::State &state, QImage::Format format)
{
    ZrBenchGraphWidget bench(
        {"y=x^2/4-2", "y=sin(x)", "y>x-3", "y<6-x", "x>-4"}, false, false, format);
    bench.draw();
    if (bench.graph.regionOutlines.empty()
        || bench.graph.regionOutlines.front().kind != ZrRegionOutline::Polygon) {
        state.SkipWithError("the feasible region is not solid");
        return;
    }
    drawGraph(state, bench);
}

void dottedHalfPlane(benchmark::State &state, QImage::Format format)
{
    ZrBenchGraphWidget bench({"y>x-3"}, false, false, format);
    bench.graph.options.frDivisions = ZrOptionGraph4::maxDivisions;
    bench.graph.options.frSolid = false;
    drawGraph(state, bench);
}

void intersections(benchmark::State &state)
{
    ZrBenchGraphWidget bench(zrTypicalFunctions);
    bench.draw();
    bench.graph.SetAllChange();
    bench.graph.recalculate();
    const double start = processMs();
    for (auto _ : state)
        bench.graph.computeIntersections();
    state.counters["crossings"] = double(bench.graph.intersections.size());
    reportFrames(state, start, zrBenchFrameMs / 4);
}
} // namespace

#define ZR_GRAPH_DRAW_CASE(name)                                                                   \
    BENCHMARK_CAPTURE(name, ARGB32, QImage::Format_ARGB32)->Unit(benchmark::kMillisecond);         \
    BENCHMARK_CAPTURE(name, Premultiplied, QImage::Format_ARGB32_Premultiplied)                    \
        ->Unit(benchmark::kMillisecond)

ZR_GRAPH_DRAW_CASE(emptyGraph);
ZR_GRAPH_DRAW_CASE(tenFunctions);
ZR_GRAPH_DRAW_CASE(feasibleRegion);
ZR_GRAPH_DRAW_CASE(dottedHalfPlane);
BENCHMARK(intersections)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
