#include "ZrBenchGraphWidget.h"
#include "ZrProcessClock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

// Every repaint of a graph lays it out, recalculates it fully and paints
// it. The peer is the 16.7 ms frame at 60 Hz on a 1,000 x 1,000 ARGB32
// image: a page draw of ten typical functions, of two functions with three
// inequalities shaded as a solid feasible region, and of a half plane
// dotted at the densest grid each within one frame ("frames" counter at
// most 1); the intersections of the ten functions within a quarter frame.
// The empty graph's draw, the plane alone, is timed beside them.
// The machine is shared and loaded: the counters take the process's
// processor time (the raster engine's helper threads included), not the
// wall time, which counts the other processes too.

namespace {
constexpr double frameMs = 1000.0 / 60.0;

void reportFrames(benchmark::State &state, double startMs, double peerMs)
{
    const double ms = (processMs() - startMs) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / peerMs;
}

void drawGraph(benchmark::State &state, ZrBenchGraphWidget &bench)
{
    bench.draw();
    const double start = processMs();
    for (auto _ : state)
        bench.draw();
    reportFrames(state, start, frameMs);
}

/// The plane alone (layout, background, grid, axes): the share of a draw
/// that is not the graph's own.
void emptyGraph(benchmark::State &state)
{
    ZrBenchGraphWidget bench({});
    drawGraph(state, bench);
}

void tenFunctions(benchmark::State &state)
{
    ZrBenchGraphWidget bench(zrTypicalFunctions);
    drawGraph(state, bench);
}

void feasibleRegion(benchmark::State &state)
{
    ZrBenchGraphWidget bench({"y=x^2/4-2", "y=sin(x)", "y>x-3", "y<6-x", "x>-4"});
    bench.draw();
    if (bench.graph.regionOutlines.empty()
        || bench.graph.regionOutlines.front().kind != ZrRegionOutline::Polygon) {
        state.SkipWithError("the feasible region is not solid");
        return;
    }
    drawGraph(state, bench);
}

void dottedHalfPlane(benchmark::State &state)
{
    ZrBenchGraphWidget bench({"y>x-3"});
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
    reportFrames(state, start, frameMs / 4);
}
} // namespace

BENCHMARK(emptyGraph)->Unit(benchmark::kMillisecond);
BENCHMARK(tenFunctions)->Unit(benchmark::kMillisecond);
BENCHMARK(feasibleRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(dottedHalfPlane)->Unit(benchmark::kMillisecond);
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
