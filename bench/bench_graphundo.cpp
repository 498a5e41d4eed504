#include "ZrBenchGraphWidget.h"
#include "ZrProcessClock.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

// The undo of a graph-properties edit exchanges the whole function vector
// and the graph options. The peer is the 16.7 ms frame at 60 Hz: one undo
// and one redo of the group's two exchanges on a graph of ten typical
// functions within a tenth of a frame ("tenths" at most 1), timed beside
// three copy assignments of the same vector (the exchange's own work,
// "copies" the ratio); the undo step with the recalculation and the page
// draw (1,000 x 1,000) that follow it within one frame ("frames" at most
// 1). Process processor time, as the machine is shared and loaded.

namespace {
constexpr double frameMs = 1000.0 / 60.0;

/// Ten typical functions, drawn once (compiled and sampled), with one
/// graph-properties edit recorded in the undo list.
struct BenchGraph
{
    BenchGraph()
    {
        draw();
        ZrUndoList *undo = graph.undoList();
        undo->beginGroup();
        undo->push(new ZrUndoEdit<std::vector<ZrFunction5>>(&graph.functions));
        undo->push(new ZrUndoEdit<ZrOptionGraph4>(&graph.options));
        undo->endGroup();
        graph.functions[0].options.text = QStringLiteral("y=x^2");
        graph.options.frAgree = !graph.options.frAgree;
        graph.SetAllChange();
        draw();
    }
    void draw() { widget.draw(); }

    ZrBenchGraphWidget widget {zrTypicalFunctions, true};
    ZrGraphWidget &graph = widget.graph;
};

void exchanges(benchmark::State &state)
{
    BenchGraph bench;
    ZrUndoEdit<std::vector<ZrFunction5>> functions(&bench.graph.functions);
    ZrUndoEdit<ZrOptionGraph4> options(&bench.graph.options);
    const double start = processMs();
    for (auto _ : state) {
        functions.undo();
        options.undo();
        functions.redo();
        options.redo();
    }
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["tenths"] = ms / (frameMs / 10);
}

void threeCopies(benchmark::State &state)
{
    BenchGraph bench;
    std::vector<ZrFunction5> copy;
    const double start = processMs();
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            copy = bench.graph.functions;
            benchmark::DoNotOptimize(copy.data());
        }
    }
    state.counters["ms"] = (processMs() - start) / double(state.iterations());
}

void undoAndDraw(benchmark::State &state)
{
    BenchGraph bench;
    const double start = processMs();
    for (auto _ : state) {
        bench.graph.undo();
        bench.draw();
        bench.graph.redo();
        bench.draw();
    }
    const double ms = (processMs() - start) / double(state.iterations()) / 2;
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / frameMs;
}
} // namespace

BENCHMARK(exchanges)->Unit(benchmark::kMillisecond);
BENCHMARK(threeCopies)->Unit(benchmark::kMillisecond);
BENCHMARK(undoAndDraw)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
