#include "ZrBenchGraphWidget.h"
#include "ZrG5UiInterface.h"
#include "ZrMarkedPoint.h"
#include "ZrProcessClock.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <vector>

// The graph editor's pointer work against the 16.7 ms frame at 60 Hz, on
// ten typical functions drawn on a 1,000 x 1,000 graph: a hover (a move
// without a button: the pointer annotation filled from the points of
// interest, the intersections and the functions under the pointer) within
// a quarter frame ("quarters" at most 1), half of the spots on a curve;
// one drag step of a selected marked point (its undo group, the change
// flags, then the page draw) within one frame ("frames" at most 1), and the
// step alone beside it.
// Process processor time, as the machine is shared and loaded.

namespace {
constexpr double frameMs = 1000.0 / 60.0;

struct BenchEditor
{
    BenchEditor()
    {
        auto *point = new ZrMarkedPoint;
        point->xText = QStringLiteral("1");
        point->yText = QStringLiteral("1");
        graph.addMarkedPoint(point);
        graph.SetAllChange();
        draw();
        // Spots on y = x^2/4 - 2, then empty ones.
        for (int i = 0; i < 32; ++i) {
            const double x = -8 + 0.5 * i;
            const ZrVector on = graph.plane.valueToPixel(x, x * x / 4 - 2);
            spots.push_back(QPointF(on.x, on.y));
            const ZrVector off = graph.plane.valueToPixel(x, 9.5);
            spots.push_back(QPointF(off.x, off.y));
        }
    }
    void draw() { widget.draw(); }
    /// A move to spot i at a screen position never used before.
    bool move(size_t i, Qt::MouseButtons buttons)
    {
        const QPointF at = spots[i % spots.size()];
        ++screen;
        QMouseEvent event(
            QEvent::MouseMove, at, QPointF(screen, 0), Qt::NoButton, buttons, Qt::NoModifier);
        return graph.ui->mouseMove(
            &event, &graph, graph.undoList(), &graph.pointerAnnotation, &graph.annotationOptions);
    }

    ZrBenchGraphWidget widget {zrTypicalFunctions, true, true};
    ZrGraphWidget &graph = widget.graph;
    std::vector<QPointF> spots;
    int screen = 0;
};

void hover(benchmark::State &state)
{
    BenchEditor bench;
    size_t i = 0;
    int shown = 0;
    const double start = processMs();
    for (auto _ : state) {
        bench.move(i++, Qt::NoButton);
        shown += bench.graph.pointerAnnotation.shown ? 1 : 0;
    }
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["quarters"] = ms / (frameMs / 4);
    state.counters["shown"] = double(shown) / double(state.iterations());
}

void dragMarkedPoint(benchmark::State &state)
{
    BenchEditor bench;
    ZrG5UiInterface &ui = *bench.graph.ui;
    ui.pressRec.pos = bench.spots[0].toPoint();
    ui.buttonDown = true;
    bench.graph.selectedMarkedPoint = 0;
    size_t i = 0;
    const double start = processMs();
    for (auto _ : state) {
        bench.move(i++, Qt::LeftButton);
        bench.draw();
    }
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / frameMs;
    state.counters["steps"] = bench.graph.undoList()->currentGroup();
}
/// The same drag step without the page draw: the interface's own share.
void dragStepAlone(benchmark::State &state)
{
    BenchEditor bench;
    ZrG5UiInterface &ui = *bench.graph.ui;
    ui.pressRec.pos = bench.spots[0].toPoint();
    ui.buttonDown = true;
    bench.graph.selectedMarkedPoint = 0;
    size_t i = 0;
    const double start = processMs();
    for (auto _ : state)
        bench.move(i++, Qt::LeftButton);
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / frameMs;
}
} // namespace

BENCHMARK(hover)->Unit(benchmark::kMillisecond);
BENCHMARK(dragMarkedPoint)->Unit(benchmark::kMillisecond);
BENCHMARK(dragStepAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
