#include "ZrAlgebraBridge.h"
#include "ZrAllocationCounter.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrFunctionCorpus.h"
#include "ZrFunctionPeer.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <new>
#include <vector>

// Every curve, table and shaded region goes through the evaluator, tens of
// thousands of times per repaint. Each case takes the path the program
// takes (the typed text through compile(), then evaluate) and runs the same
// function through muparser's byte code (after its first Eval, which builds
// it) over the same 1,000 x values, side by side; the counter "ratio" is
// our time over muparser's. "bare/" cases run the tokeniser's and postfix
// compiler's program directly, as before the compile entry. "corpus" runs
// every text of the differential test's corpus the same way and reports
// the largest and the median ratio. Target: ratio <= 1.0 for every
// expression, equal values, and no allocation while we evaluate.

using ZrAllocationCounter::allocations;

namespace {
struct Case
{
    const char *name;
    const char *ours;
    const char *peer;
    bool bare; ///< also run as the bare tokeniser reads it
};

const Case cases[] = {
    {"quadratic", "x^2-3*x+2", "x^2-3*x+2", true},
    {"square", "x^2", "x^2", true},
    {"sine", "2*sin(x)+1", "2*sin(x)+1", true},
    {"rational", "(x^2+1)/(x-3)", "(x^2+1)/(x-3)", true},
    {"cubic over quadratic", "(x^3-2x+1)/(x^2+1)", "(x^3-2*x+1)/(x^2+1)", true},
    {"sqrt", "sqrt(x^2+1)", "sqrt(x^2+1)", true},
    {"gaussian", "exp(-x^2/2)", "exp(-(x^2)/2)", true},
    {"normal density", "exp(-x^2/2)/sqrt(2pi)", "exp(-(x^2)/2)/sqrt(2*pi)", false},
    {"abs", "abs(x)-abs(x-1)", "abs(x)-abs(x-1)", true},
    {"constants", "a*x^2+b", "a*x^2+b", true},
    {"constants abc", "a x^2+b x+c", "a*x^2+b*x+c", false},
    {"product", "x^3/(1+x^2)*cos(x)", "x^3/(1+x^2)*cos(x)", true},
};

constexpr int valueCount = 1000;

/// The differential test's fifty points, twenty times over.
std::vector<double> xValues()
{
    std::vector<double> xs;
    const std::vector<double> points = ZrFunctionCorpus::points();
    while (int(xs.size()) < valueCount)
        xs.insert(xs.end(), points.begin(), points.end());
    xs.resize(valueCount);
    return xs;
}

/// One expression compiled both ways.
struct Pair
{
    ZrConstantSet constants;
    ZrFunction5 function;
    ZrExecArray bareProgram;
    ZrFunctionPeer peer;

    Pair(const QString &ours, const std::string &peerText, bool bare)
    {
        for (int i = 0; i < 5; ++i)
            constants.constant(i)->setValue(ZrFunctionCorpus::constantValues[i]);
        function.options.constants = &constants;
        if (bare) {
            function.tokenize(ours, bareProgram);
            ZrFunction5::toPostfix(bareProgram, false);
            function.currentProgram = &bareProgram;
        } else {
            function.options.text
                = ours.startsWith(QLatin1String("y=")) ? ours : QStringLiteral("y=") + ours;
            function.compile();
        }
        peer.parser.SetExpr(peerText);
        peer.parser.Eval();
    }

    /// False when a value differs from muparser's (both undefined agree).
    bool agrees(const std::vector<double> &xs)
    {
        for (double value : xs) {
            peer.x = value;
            const double expected = peer.parser.Eval();
            const double ours = function.evaluate(value, zrNotGivenValue).y;
            const bool undefined
                = !std::isfinite(ours) || ours == zrMissingValue || ours == zrNotGivenValue;
            if (undefined ? std::isfinite(expected)
                          : std::fabs(ours - expected) > 1e-9 * std::max(std::fabs(expected), 1e-6))
                return false;
        }
        return true;
    }

    double oursOnce(const std::vector<double> &xs) const
    {
        double sum = 0.0;
        for (double value : xs)
            sum += function.evaluate(value, zrNotGivenValue).y;
        return sum;
    }

    double peerOnce(const std::vector<double> &xs)
    {
        double sum = 0.0;
        for (double value : xs) {
            peer.x = value;
            sum += peer.parser.Eval();
        }
        return sum;
    }
};

/// The time this thread has run: on a loaded machine wall time counts
/// the other processes too.
struct Clock
{
    using time_point = double;
    static double now()
    {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
    }
};
double seconds(double from, double to)
{
    return to - from;
}

void evaluateSideBySide(benchmark::State &state, const Case &c, bool bare)
{
    const std::vector<double> xs = xValues();
    Pair pair(QString::fromLatin1(c.ours), c.peer, bare);
    if (!pair.agrees(xs)) {
        state.SkipWithError("values differ from muparser's");
        return;
    }

    double oursSeconds = 0.0, peerSeconds = 0.0;
    long allocated = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        const auto start = Clock::now();
        double sum = pair.oursOnce(xs);
        const auto middle = Clock::now();
        allocated += allocations.load(std::memory_order_relaxed) - before;
        sum += pair.peerOnce(xs);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(sum);
        const double ours = seconds(start, middle);
        oursSeconds += ours;
        peerSeconds += seconds(middle, end);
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

/// Every corpus text, ours and muparser's in turn within each iteration;
/// the ratio of each text is its total time over muparser's.
void evaluateCorpus(benchmark::State &state)
{
    const std::vector<double> xs = xValues();
    std::vector<std::unique_ptr<Pair>> pairs;
    std::vector<QString> names;
    for (const ZrFunctionCorpus::Text &t : ZrFunctionCorpus::texts()) {
        auto pair = std::make_unique<Pair>(t.ours, t.peer, false);
        if (!pair->agrees(xs)) {
            state.SkipWithError(("values differ from muparser's: " + t.ours.toStdString()).c_str());
            return;
        }
        pairs.push_back(std::move(pair));
        names.push_back(t.ours);
    }
    std::vector<double> ours(pairs.size()), peer(pairs.size());
    for (auto _ : state) {
        double sum = 0.0;
        double total = 0.0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto start = Clock::now();
            sum += pairs[i]->oursOnce(xs);
            const auto middle = Clock::now();
            sum += pairs[i]->peerOnce(xs);
            const auto end = Clock::now();
            const double o = seconds(start, middle);
            ours[i] += o;
            total += o;
            peer[i] += seconds(middle, end);
        }
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(total);
    }
    std::vector<double> ratios(pairs.size());
    size_t worst = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        ratios[i] = ours[i] / peer[i];
        if (ratios[i] > ratios[worst])
            worst = i;
    }
    const double worstRatio = ratios[worst];
    std::sort(ratios.begin(), ratios.end());
    state.counters["texts"] = double(pairs.size());
    state.counters["max_ratio"] = worstRatio;
    state.counters["median_ratio"] = ratios[ratios.size() / 2];
    state.counters["over_1"]
        = double(ratios.end() - std::upper_bound(ratios.begin(), ratios.end(), 1.0));
    state.SetLabel("worst: " + names[worst].toStdString());
}

const bool registered = [] {
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark((std::string("evaluate/") + c.name).c_str(),
            [&c](benchmark::State &state) { evaluateSideBySide(state, c, false); })
            ->UseManualTime();
        if (c.bare)
            benchmark::RegisterBenchmark((std::string("bare/") + c.name).c_str(),
                [&c](benchmark::State &state) { evaluateSideBySide(state, c, true); })
                ->UseManualTime();
    }
    benchmark::RegisterBenchmark("corpus", evaluateCorpus)->UseManualTime()->Iterations(20);
    return true;
}();
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ZrAlgebraBridge::instance().setProgram(QString());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
