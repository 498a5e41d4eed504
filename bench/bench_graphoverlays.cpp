#include "ZrBenchGraphWidget.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrProcessClock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

// Integral and marked-point recalculation and painting. Peers, each run
// beside its case: the exact integral of a cubic within 1.5x of evaluating
// the cubic at the same points in a plain loop ("ratio" at most 1.5), also
// with bounds far off the plane (at the capped sample count); left sums
// linear in their divisions ("perDivision" equal within noise across 10,
// 100 and 1,000); and one graph of ten functions, each with an exact
// integral and a 50-division midpoint sum, and 20 marked points,
// recalculated and drawn on a 1,000 x 1,000 ARGB32 image within a quarter
// of the 16.7 ms frame ("frames" at most 1). Process CPU time: the machine
// is shared.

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
double plainLoopMs(const ZrFunction5 &f, double lower, double upper, int samples, int rounds)
{
    const double h = (upper - lower) / (samples - 1);
    double sink = 0;
    const double start = processMs();
    for (int r = 0; r < rounds; ++r) {
        double x = lower;
        sink += f.evaluate(x, zrNotGivenValue).y;
        for (int k = 1; k < samples; ++k) {
            x += h;
            sink += f.evaluate(x, zrNotGivenValue).y;
            sink += f.evaluate(x - h / 2, zrNotGivenValue).y;
        }
    }
    benchmark::DoNotOptimize(sink);
    return (processMs() - start) / rounds;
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
    const double loop
        = plainLoopMs(bench.graph.functions[0], integral.lowerValue, integral.upperValue, samples,
            int(std::max<benchmark::IterationCount>(state.iterations(), 10)));
    state.counters["samples"] = samples;
    state.counters["ms"] = ms;
    state.counters["ratio"] = ms / loop;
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

void overlayFrame(benchmark::State &state)
{
    ZrBenchGraphWidget bench({typical[0], typical[1], typical[2], typical[3], typical[4],
        typical[5], typical[6], typical[7], typical[8], typical[9]});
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
    const auto frame = [&] {
        integrals.recalculateAll(&graph, &bench.constants);
        points.recalculateAll(&graph, &bench.constants);
        QPainter painter(&bench.image);
        integrals.drawAll(&painter, &graph.plane, &bench.constants, 1.0, false);
        points.drawAll(&painter, &graph.plane, &bench.constants, 1.0, false);
    };
    frame();
    const double start = processMs();
    for (auto _ : state)
        frame();
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / quarterFrameMs;
}
} // namespace

BENCHMARK(exactIntegral)->Unit(benchmark::kMicrosecond);
BENCHMARK(exactFarBounds)->Unit(benchmark::kMicrosecond);
BENCHMARK(leftSum)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(overlayFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
