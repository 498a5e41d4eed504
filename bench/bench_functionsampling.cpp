#include "ZrAlgebraBridge.h"
#include "ZrBenchGraphPlane.h"
#include "ZrFunction5.h"
#include "ZrImplicitGrid.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

// Every recalculation of a graph, and every tick of an animated constant,
// resamples its functions. The peer is the 16.7 ms frame at 60 Hz on a
// plane laid out 1,000 x 1,000 pixels: each typical function recalculates
// in under 2 ms ("ms" counter), the ten a graph can hold within a quarter
// frame (4.2 ms). Implicit relations follow a scaling rule: sampleImplicit
// costs at most 1.3x its own evaluations of the relation difference (each
// grid corner once, six per crossing) timed alone in the same run ("ratio").
// The points of a y = f(x) curve follow one too ("sweeps"): recalculate
// costs at most the count of sweeps named with each case, a sweep being
// the function's own evaluation at the 501 sample positions timed alone in
// the same run (the sweep, its differences and the refinement of every
// point included).

namespace {
using Clock = std::chrono::steady_clock;

const char *const typical[] = {"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=gint(x)",
    "x=\u00B1sqrt(y+4)", "r=3sin(2\u03B8)", "x=3cos(t);y=2sin(t)", "y'=x-y"};

/// The graph defaults in degrees on -360..360 by -4..4, laid out as the
/// shared plane is.
ZrPlane5 &degreePlane()
{
    static ZrPlane5 plane;
    static const bool laidOut = [] {
        ZrOptionPlane5 options;
        options.setDefaults(ZrOptionPlane5::PlaneGraph, QStringLiteral("Plane"));
        options.angleSystem = AngleSystemDegrees;
        options.xAxis.min = QStringLiteral("-360");
        options.xAxis.max = QStringLiteral("360");
        options.yAxis.min = QStringLiteral("-4");
        options.yAxis.max = QStringLiteral("4");
        plane.layoutWithOptions(
            QRect(0, 0, 1000, 1000), options, &sharedGraphPlane().painter, nullptr);
        return true;
    }();
    (void)laidOut;
    return plane;
}

std::unique_ptr<ZrFunction5> compiledOn(const char *text, ZrPlane5 *plane = nullptr)
{
    ZrAlgebraBridge::instance().setProgram(QString());
    auto function = std::make_unique<ZrFunction5>(plane ? plane : &sharedGraphPlane().plane);
    function->options.text = QString::fromUtf8(text);
    function->compile();
    return function;
}

/// Recalculations of text compiled on plane (none: the default plane).
void recalculateOn(benchmark::State &state, const char *text, ZrPlane5 *plane)
{
    auto function = compiledOn(text, plane);
    if (!function->valid) {
        state.SkipWithError("the function did not compile");
        return;
    }
    const auto start = Clock::now();
    for (auto _ : state)
        function->recalculate();
    state.counters["ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count()
        / double(state.iterations());
}

void recalculateOne(benchmark::State &state, const char *text)
{
    recalculateOn(state, text, nullptr);
}

void recalculateGraph(benchmark::State &state)
{
    std::vector<std::unique_ptr<ZrFunction5>> graph;
    for (const char *text : typical)
        graph.push_back(compiledOn(text));
    graph.push_back(compiledOn("y=x^2/4-2"));
    graph.push_back(compiledOn("y=abs(x)-3"));
    const auto start = Clock::now();
    for (auto _ : state)
        for (auto &function : graph)
            function->recalculate();
    state.counters["ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count()
        / double(state.iterations());
}

/// One y = f(x) case of the sweeps rule: its text, plane and budget.
struct SweepCase
{
    const char *name;
    const char *text;
    bool degrees;
    double sweeps;
};

/// recalculate against the function's evaluation at the sweep's 501
/// positions, timed alone in the same run.
void recalculateInSweeps(benchmark::State &state, SweepCase sweep)
{
    ZrPlane5 &plane = sweep.degrees ? degreePlane() : sharedGraphPlane().plane;
    auto function = compiledOn(sweep.text, &plane);
    if (!function->valid || function->components.kind() != KindExplicitY) {
        state.SkipWithError("the function is no y = f(x)");
        return;
    }
    const double low = plane.xMin(), high = plane.xAxis->rangeMax;
    constexpr int positions = 501;
    double oursSeconds = 0.0, peerSeconds = 0.0;
    for (auto _ : state) {
        auto start = Clock::now();
        function->recalculate();
        const double ours = std::chrono::duration<double>(Clock::now() - start).count();

        start = Clock::now();
        double sum = 0.0;
        for (int i = 0; i < positions; ++i)
            sum += function->evaluate(low + (high - low) * i / (positions - 1), zrNotGivenValue).y;
        benchmark::DoNotOptimize(sum);
        peerSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        oursSeconds += ours;
        state.SetIterationTime(ours);
    }
    state.counters["us"] = oursSeconds / double(state.iterations()) * 1e6;
    state.counters["sweeps"] = oursSeconds / peerSeconds;
    state.counters["budget"] = sweep.sweeps;
}

// Budgets: 1.2x the sweeps each case cost before its points were refined
// to their last bits (6.3, 5.6, 9.8, 5.4 and 6.9 sweeps then). The floor
// cost about 9 sweeps then, when it listed false zeros and inflections at
// its steps; each of its 20 steps is now also told from a pole on both
// sides (about 130 evaluations a step), so its budget is 26.
const SweepCase sweepCases[] = {
    {"2sin(x)+1", "y=2sin(x)+1", false, 7.5},
    {"floor", "y=gint(x)", false, 26.0},
    {"polynomial", "y=0.05*(x+3)*(x-1)^2*(x-4)", false, 6.7},
    {"rational with poles", "y=(x-1)/((x+2)*(x-3))", false, 11.7},
    {"natural domain ends", "y=sqrt(4-x^2)", false, 6.5},
    {"tangent in degrees", "y=tan(x)", true, 8.2},
};

/// The functions whose recalculation is compared with earlier builds side
/// by side ("recalculate/" cases of the same texts, the tangent on the
/// degree plane).
struct CostCase
{
    const char *text;
    bool degrees;
};
const CostCase costCases[] = {
    {"y=x^2", false},
    {"y=sqrt(4-x^2)", false},
    {"y=tan(x)", true},
};

void recalculateOnPlane(benchmark::State &state, CostCase cost)
{
    recalculateOn(state, cost.text, cost.degrees ? &degreePlane() : nullptr);
}

/// sampleImplicit against the relation difference at each grid corner once
/// and six times per crossing found.
void implicitScaling(benchmark::State &state, const char *text)
{
    auto function = compiledOn(text);
    if (function->components.kind() != KindImplicit) {
        state.SkipWithError("the relation is not implicit");
        return;
    }
    const ZrPlane5 &plane = sharedGraphPlane().plane;
    const double xLow = plane.xMin(), xHigh = plane.xAxis->rangeMax;
    const double yLow = plane.yAxis->rangeMin, yHigh = plane.yAxis->rangeMax;
    constexpr int n = ZrImplicitGrid::cellsPerSide;
    double oursSeconds = 0.0, peerSeconds = 0.0;
    for (auto _ : state) {
        function->sampleLists.clear();
        function->currentPiece = 0;
        function->currentProgram = &function->piecePrograms.at(0);
        auto start = Clock::now();
        function->sampleImplicit(xLow, xHigh, yLow, yHigh);
        const double ours = std::chrono::duration<double>(Clock::now() - start).count();
        const size_t crossings = function->sampleLists.back().samples.size();

        start = Clock::now();
        double sum = 0.0;
        auto difference = [&function](double x, double y) {
            return ZrFunction5::evaluateProgram(function->program, x, y, 1.0, nullptr)
                - ZrFunction5::evaluateProgram(function->program2, x, y, 1.0, nullptr);
        };
        const double w = (xHigh - xLow) / n, h = (yHigh - yLow) / n;
        for (int i = 0; i <= n; ++i)
            for (int j = 0; j <= n; ++j)
                sum += difference(xLow + i * w, yLow + j * h);
        for (size_t k = 0; k < 6 * crossings; ++k)
            sum += difference(xLow + double(k % n) * w, yLow);
        benchmark::DoNotOptimize(sum);
        peerSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        oursSeconds += ours;
        state.SetIterationTime(ours);
    }
    state.counters["ms"] = oursSeconds / double(state.iterations()) * 1e3;
    state.counters["ratio"] = oursSeconds / peerSeconds;
}

const bool registered = [] {
    for (const char *text : typical)
        benchmark::RegisterBenchmark(
            (std::string("recalculate/") + text).c_str(), recalculateOne, text);
    for (const CostCase &cost : costCases)
        benchmark::RegisterBenchmark(
            (std::string("recalculate/") + cost.text + (cost.degrees ? " in degrees" : "")).c_str(),
            recalculateOnPlane, cost);
    benchmark::RegisterBenchmark("recalculate/ten functions", recalculateGraph);
    for (const SweepCase &sweep : sweepCases)
        benchmark::RegisterBenchmark(
            (std::string("sweeps/") + sweep.name).c_str(), recalculateInSweeps, sweep)
            ->UseManualTime();
    benchmark::RegisterBenchmark("implicit/circle", implicitScaling, "x^2+y^2=4")->UseManualTime();
    benchmark::RegisterBenchmark("implicit/ten times as long", implicitScaling,
        "(x^2+y^2)*(1+0*(x*y+x^3+y^3+x^2*y+x*y^2+x^4+y^4+x^3*y+x*y^3+x^2*y^2))=4")
        ->UseManualTime();
    return true;
}();
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
