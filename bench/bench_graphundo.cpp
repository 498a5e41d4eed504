#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrGraphWidget.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <ctime>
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
double processMs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return 1e3 * double(t.tv_sec) + 1e-6 * double(t.tv_nsec);
}
constexpr double frameMs = 1000.0 / 60.0;

const char *const typical[]
    = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=gint(x)", "x=\u00B1sqrt(y+4)",
        "r=3sin(2\u03B8)", "x=3cos(t);y=2sin(t)", "y'=x-y", "y=x^2/4-2", "y=abs(x)-3"};

/// Ten typical functions, drawn once (compiled and sampled), with one
/// graph-properties edit recorded in the undo list.
struct BenchGraph
{
    BenchGraph()
    {
        ZrAlgebraBridge::instance().setProgram(QString());
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        graph.options.plane.angleSystem = AngleSystemRadians;
        graph.plane.setOptions(graph.options.plane);
        for (const char *text : typical) {
            ZrFunction5 function(&graph.plane);
            function.options = graph.options.functions[graph.functions.size() % 10];
            function.options.text = QString::fromUtf8(text);
            graph.functions.push_back(function);
        }
        graph.SetAllChange();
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
    void draw()
    {
        QPainter painter(&image);
        graph.drawPage(&painter, QRect(0, 0, 1000, 1000));
    }

    ZrConstantSet constants;
    ZrGraphWidget graph {&constants, true, false, 1.0};
    QImage image {1000, 1000, QImage::Format_ARGB32};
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
