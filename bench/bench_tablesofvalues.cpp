#include "ZrBenchGraphWidget.h"
#include "ZrBenchReplay.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrProcessClock.h"
#include "ZrTableOfValues.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

// Tables of values painted on a 1,200 x 800 ARGB32 image. Peers, each run
// beside its case: a 21-row table's paint within 2x of painting its 42
// entry texts through the equation engine alone ("ratio" at most 2); and
// a table of 1,000 rows, recalculated and painted, within 60x of one of 20
// rows ("ratio" at most 60; linear is 50). Beside the paint, the replay of
// its own primitives recorded once ("replayMs"; "replayRatio" the paint
// over it, our code's share). Every case runs on ARGB32 and on the
// premultiplied format the program paints on. Process CPU time: the
// machine is shared.

namespace {

struct Scene
{
    explicit Scene(QImage::Format format) : bench({"y=sin(x)"}), image(1200, 800, format)
    {
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        bench.draw();
    }

    std::unique_ptr<ZrTableOfValues> table(int rows, int style)
    {
        auto t = std::make_unique<ZrTableOfValues>();
        t->functionIndex = 0;
        t->automatic = false;
        t->startText = QStringLiteral("0");
        t->stepText = QStringLiteral("pi/6");
        t->rowCount = rows;
        t->options.style = style;
        t->position = QPoint(100, 20);
        t->recalculate(&bench.graph, &bench.constants);
        return t;
    }

    void paint(ZrTableOfValues &t) { paintOn(&image, t); }
    void paintOn(QPaintDevice *device, ZrTableOfValues &t)
    {
        QPainter painter(device);
        t.draw(&painter, &bench.graph.plane, &bench.constants, 1.0, false, false);
    }

    ZrBenchGraphWidget bench;
    QImage image;
};

/// The table's entries painted by engines of their own at the table's
/// places, the engines set up once.
struct EnginePeer
{
    explicit EnginePeer(const ZrTableOfValues &t) : options(ProfileMinimal)
    {
        options.Font = t.options.font;
        for (const QStringList *line : {&t.entries1, &t.entries2}) {
            for (const QString &text : *line) {
                engines.push_back(std::make_unique<ZrEquationEngine>());
                engines.back()->hAnchor = AnchorRight;
                engines.back()->vAnchor = AnchorTop;
                engines.back()->setText(text, options);
            }
        }
    }

    void paint(QImage &image)
    {
        QPainter painter(&image);
        const int half = int(engines.size() / 2);
        for (int i = 0; i < int(engines.size()); ++i)
            engines[size_t(i)]->paint(
                &painter, 100 + 60 * (i / half), 20 + 15 * (i % half), options);
    }

    ZrEOptions options;
    std::vector<std::unique_ptr<ZrEquationEngine>> engines;
};

void tablePaint(benchmark::State &state, QImage::Format format)
{
    Scene scene(format);
    auto t = scene.table(21, int(state.range(0)));
    EnginePeer peer(*t);
    QPicture picture;
    scene.paintOn(&picture, *t);
    scene.paint(*t);
    peer.paint(scene.image);
    double tableMs = 0;
    double peerMs = 0;
    double replayMs = 0;
    for (auto _ : state) {
        double start = processMs();
        scene.paint(*t);
        tableMs += processMs() - start;
        start = processMs();
        peer.paint(scene.image);
        peerMs += processMs() - start;
        start = processMs();
        zrReplay(scene.image, picture);
        replayMs += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["texts"] = double(peer.engines.size());
    state.counters["tableMs"] = tableMs / n;
    state.counters["engineMs"] = peerMs / n;
    state.counters["ratio"] = tableMs / peerMs;
    state.counters["replayMs"] = replayMs / n;
    state.counters["replayRatio"] = tableMs / replayMs;
}

void tableRows(benchmark::State &state, QImage::Format format)
{
    Scene scene(format);
    auto small = scene.table(20, 7);
    auto large = scene.table(1000, 7);
    const auto frame = [&](ZrTableOfValues &t) {
        t.recalculate(&scene.bench.graph, &scene.bench.constants);
        scene.paint(t);
    };
    frame(*small);
    frame(*large);
    double smallMs = 0;
    double largeMs = 0;
    for (auto _ : state) {
        double start = processMs();
        frame(*small);
        smallMs += processMs() - start;
        start = processMs();
        frame(*large);
        largeMs += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["ms20"] = smallMs / n;
    state.counters["ms1000"] = largeMs / n;
    state.counters["ratio"] = largeMs / smallMs;
}
} // namespace

BENCHMARK_CAPTURE(tablePaint, ARGB32, QImage::Format_ARGB32)
    ->Arg(3)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tablePaint, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Arg(3)
    ->Arg(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableRows, ARGB32, QImage::Format_ARGB32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(tableRows, Premultiplied, QImage::Format_ARGB32_Premultiplied)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
