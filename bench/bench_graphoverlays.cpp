#include "ZrBenchGraphWidget.h"
#include "ZrBenchReplay.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrProcessClock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>

#include <benchmark/benchmark.h>

// Integral and marked-point recalculation and painting. Peers, each run
// beside its case: the exact integral of a cubic within 1.5x of evaluating
// the cubic at the same points in a plain loop ("ratio" at most 1.5, the
// two timed in alternating rounds), also with bounds far off the plane (at the capped sample
// count); left sums linear in their divisions ("perDivision" equal within noise across 10, 100 and
// 1,000); and one graph of ten functions, each with an exact integral and a 50-division midpoint
// sum, and 20 marked points, recalculated and drawn on a 1,000 x 1,000 ARGB32 image within a
// quarter of the 16.7 ms frame ("frames" at most 1), beside the raw-QPainter replay of its drawn
// primitives ("replayMs"; "ratio" the frame over it), on ARGB32 and on the premultiplied format the
// program paints on. Process CPU time: the machine is shared.

namespace {
constexpr double quarterFrameMs = 1000.0 / 60.0 / 4;

const char *const typical[] = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=x^2/4-2",
    "y=abs(x)-3", "y=cos(x)", "y=sqrt(x+5)", "y=0.1x^3", "y=exp(-x^2)", "y=-x+2"};

ZrIntegralFunction *integralOf(
    int function, int type, const char *lower, const char *upper, const char *divisions = "10")
{
    auto *integral = new ZrIntegralFunction;
    integral->functionIndex = function;
    integral->renderType = type;
    integral->lowerText = QString::fromLatin1(lower);
    integral->upperText = QString::fromLatin1(upper);
    integral->divisionsText = QString::fromLatin1(divisions);
    return integral;
}

/// The exact integral's evaluations (two a step) in a plain loop.
double plainLoop(const ZrFunction5 &f, double lower, double upper, int samples)
{
    const double h = (upper - lower) / (samples - 1);
    double x = lower;
    double sink = f.evaluate(x, zrNotGivenValue).y;
    for (int k = 1; k < samples; ++k) {
        x += h;
        sink += f.evaluate(x, zrNotGivenValue).y;
        sink += f.evaluate(x - h / 2, zrNotGivenValue).y;
    }
    return sink;
}

void exactAgainstLoop(benchmark::State &state, const char *lower, const char *upper)
{
    ZrBenchGraphWidget bench({"y=x^3-x"});
    bench.draw();
    ZrIntegralList list;
    list.append(integralOf(0, IntegralExact, lower, upper));
    ZrIntegralFunction &integral = *list.item(0);
    integral.recalculate(&bench.graph, &bench.constants);
    const double start = processMs();
    for (auto _ : state)
        integral.recalculate(&bench.graph, &bench.constants);
    const double ms = (processMs() - start) / double(state.iterations());
    const int samples = int(integral.polygons.first().size()) / 2;
    // The ratio from the two in alternating rounds of equal counts, so a
    // change of the machine's load meets both alike.
    const ZrFunction5 &f = bench.graph.functions[0];
    const int rounds = 20;
    const int perRound = int(std::max<benchmark::IterationCount>(state.iterations() / rounds, 10));
    double ours = 0;
    double loop = 0;
    double sink = 0;
    for (int r = 0; r < rounds; ++r) {
        const double t0 = processMs();
        for (int i = 0; i < perRound; ++i)
            integral.recalculate(&bench.graph, &bench.constants);
        const double t1 = processMs();
        for (int i = 0; i < perRound; ++i)
            sink += plainLoop(f, integral.lowerValue, integral.upperValue, samples);
        ours += t1 - t0;
        loop += processMs() - t1;
    }
    benchmark::DoNotOptimize(sink);
    state.counters["samples"] = samples;
    state.counters["ms"] = ms;
    state.counters["ratio"] = ours / loop;
}

/// -10..10 spans the 1,000-pixel plane.
void exactIntegral(benchmark::State &state)
{
    exactAgainstLoop(state, "-10", "10");
}

void exactFarBounds(benchmark::State &state)
{
    exactAgainstLoop(state, "-1e9", "1e9");
}

void leftSum(benchmark::State &state)
{
    ZrBenchGraphWidget bench({"y=x^3-x"});
    bench.draw();
    const QByteArray divisions = QByteArray::number(qlonglong(state.range(0)));
    std::unique_ptr<ZrIntegralFunction> integral(
        integralOf(0, IntegralLeft, "-2", "2", divisions.constData()));
    const double start = processMs();
    for (auto _ : state)
        integral->recalculate(&bench.graph, &bench.constants);
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["perDivision"] = 1e3 * ms / double(state.range(0));
}

void overlayFrame(benchmark::State &state, QImage::Format format)
{
    ZrBenchGraphWidget bench({typical[0], typical[1], typical[2], typical[3], typical[4],
                                 typical[5], typical[6], typical[7], typical[8], typical[9]},
        false, false, format);
    bench.draw();
    ZrIntegralList integrals;
    ZrMarkedPointList points;
    for (int i = 0; i < 10; ++i) {
        integrals.append(integralOf(i, IntegralExact, "-3", "2"));
        integrals.append(integralOf(i, IntegralMidpoint, "-5", "5", "50"));
        for (int k = 0; k < 2; ++k) {
            auto *point = new ZrMarkedPoint;
            point->functionIndex = i;
            point->xText = QString::number(k - 0.5);
            point->yText = QStringLiteral("0");
            point->options.showConstruction = k == 0;
            points.append(point);
        }
    }
    ZrGraphWidget &graph = bench.graph;
    const auto drawBoth = [&](QPainter *painter) {
        integrals.drawAll(painter, &graph.plane, &bench.constants, 1.0, false);
        points.drawAll(painter, &graph.plane, &bench.constants, 1.0, false);
    };
    const auto frame = [&] {
        integrals.recalculateAll(&graph, &bench.constants);
        points.recalculateAll(&graph, &bench.constants);
        QPainter painter(&bench.image);
        drawBoth(&painter);
    };
    frame();
    // The peer: the drawn primitives recorded once and played back on the
    // same image through QPainter, beside each frame.
    const QPicture picture = zrRecorded(drawBoth);
    double recalculateMs = 0;
    double drawMs = 0;
    double replayMs = 0;
    for (auto _ : state) {
        double start = processMs();
        integrals.recalculateAll(&graph, &bench.constants);
        points.recalculateAll(&graph, &bench.constants);
        double end = processMs();
        recalculateMs += end - start;
        {
            QPainter painter(&bench.image);
            drawBoth(&painter);
        }
        start = processMs();
        drawMs += start - end;
        zrReplay(bench.image, picture);
        replayMs += processMs() - start;
    }
    const double n = double(state.iterations());
    const double frameMs = recalculateMs + drawMs;
    state.counters["recalculateMs"] = recalculateMs / n;
    state.counters["drawMs"] = drawMs / n;
    state.counters["ms"] = frameMs / n;
    state.counters["frames"] = frameMs / n / quarterFrameMs;
    state.counters["replayMs"] = replayMs / n;
    state.counters["ratio"] = frameMs / replayMs;
}
} // namespace

BENCHMARK(exactIntegral)->Unit(benchmark::kMicrosecond);
BENCHMARK(exactFarBounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(leftSum)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(overlayFrame, ARGB32, QImage::Format_ARGB32)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(overlayFrame, Premultiplied, QImage::Format_ARGB32_Premultiplied)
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
