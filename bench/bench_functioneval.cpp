#include "ZrAllocationCounter.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

// Every curve, table and shaded region goes through the evaluator, tens of
// thousands of times per repaint. Each case runs the same expression
// through our byte code and through muparser's (after its first Eval, which
// builds its byte code) over the same 1,000 x values, side by side; the
// counter "ratio" is our time over muparser's. Target: ratio <= 1.0 for
// every expression, equal values, and no allocation while we evaluate.

using ZrAllocationCounter::allocations;

namespace {
struct Case
{
    const char *name;
    const char *ours;
    const char *peer;
};

const Case cases[] = {
    {"quadratic", "x^2-3*x+2", "x^2-3*x+2"},
    {"sine", "2*sin(x)+1", "2*sin(x)+1"},
    {"rational", "(x^2+1)/(x-3)", "(x^2+1)/(x-3)"},
    {"sqrt", "sqrt(x^2+1)", "sqrt(x^2+1)"},
    {"gaussian", "exp(-x^2/2)", "exp(-(x^2)/2)"},
    {"abs", "abs(x)-abs(x-1)", "abs(x)-abs(x-1)"},
    {"constants", "a*x^2+b", "a*x^2+b"},
    {"product", "x^3/(1+x^2)*cos(x)", "x^3/(1+x^2)*cos(x)"},
};

constexpr int valueCount = 1000;

std::vector<double> xValues()
{
    std::vector<double> xs(valueCount);
    for (int i = 0; i < valueCount; ++i)
        xs[size_t(i)] = -10.0 + 20.0 * (i + 0.5) / valueCount;
    return xs;
}

void evaluateSideBySide(benchmark::State &state, const Case &c)
{
    const std::vector<double> xs = xValues();
    ZrConstantSet constants;
    constants.constant(0)->setValue(2.0);
    constants.constant(1)->setValue(3.0);

    ZrFunction5 function;
    function.options.constants = &constants;
    ZrExecArray program;
    function.tokenize(QString::fromLatin1(c.ours), program);
    ZrFunction5::toPostfix(program, false);
    function.currentProgram = &program;

    double x = 0.0, a = 2.0, b = 3.0;
    mu::Parser parser;
    parser.DefineVar("x", &x);
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.SetExpr(c.peer);
    parser.Eval();

    for (double value : xs) {
        x = value;
        const double peer = parser.Eval();
        const double ours = function.evaluate(value, zrNotGivenValue).y;
        if (std::fabs(ours - peer) > 1e-9 * std::max(1.0, std::fabs(peer))) {
            state.SkipWithError("values differ from muparser's");
            return;
        }
    }

    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0, peerSeconds = 0.0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        const auto start = Clock::now();
        double sum = 0.0;
        for (double value : xs)
            sum += function.evaluate(value, zrNotGivenValue).y;
        const auto middle = Clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        for (double value : xs) {
            x = value;
            sum += parser.Eval();
        }
        const auto end = Clock::now();
        benchmark::DoNotOptimize(sum);
        const double ours = std::chrono::duration<double>(middle - start).count();
        oursSeconds += ours;
        peerSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(ours);
    }
    if (allocated != 0) {
        state.SkipWithError("evaluation allocated memory");
        return;
    }
    const double evaluations = double(state.iterations()) * valueCount;
    state.counters["ours_ns"] = oursSeconds / evaluations * 1e9;
    state.counters["muparser_ns"] = peerSeconds / evaluations * 1e9;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0.0;
    state.SetItemsProcessed(int64_t(evaluations));
}

const bool registered = [] {
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark((std::string("evaluate/") + c.name).c_str(),
            [&c](benchmark::State &state) { evaluateSideBySide(state, c); })
            ->UseManualTime();
    }
    return true;
}();
} // namespace

BENCHMARK_MAIN();
