#include "ZrAlgebraBridge.h"
#include "ZrAllocationCounter.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrFunctionCorpus.h"
#include "ZrFunctionPeer.h"
#include "ZrThreadClock.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <utility>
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
/// Passes over the values per timed side of a corpus text.
constexpr int corpusRounds = 5;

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

using Clock = ZrThreadClock;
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

/// Every corpus text, ours and muparser's in turn within each iteration.
/// A text's ratio is the median over the iterations of its time over
/// muparser's in that iteration: one interrupted run does not decide it.
/// With ZR_CORPUS_RATIOS set to a file name, every text's ratio and both
/// times are written there, worst first.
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
    // Per text, one (ours, muparser's) pair of times per iteration. Each
    // side runs the values corpusRounds times between two clock readings,
    // so that the readings' own cost stays small, and the side that runs
    // first alternates between iterations.
    std::vector<std::vector<std::pair<double, double>>> times(pairs.size());
    bool oursFirst = true;
    for (auto _ : state) {
        double sum = 0.0;
        double total = 0.0;
        for (size_t i = 0; i < pairs.size(); ++i) {
            Pair &pair = *pairs[i];
            auto ours = [&] {
                for (int round = 0; round < corpusRounds; ++round)
                    sum += pair.oursOnce(xs);
            };
            auto peer = [&] {
                for (int round = 0; round < corpusRounds; ++round)
                    sum += pair.peerOnce(xs);
            };
            const auto start = Clock::now();
            oursFirst ? ours() : peer();
            const auto middle = Clock::now();
            oursFirst ? peer() : ours();
            const auto end = Clock::now();
            const double first = seconds(start, middle), second = seconds(middle, end);
            times[i].emplace_back(oursFirst ? first : second, oursFirst ? second : first);
            total += times[i].back().first;
        }
        oursFirst = !oursFirst;
        benchmark::DoNotOptimize(sum);
        state.SetIterationTime(total);
    }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    struct Result
    {
        double ratio, oursNs, peerNs;
        size_t text;
    };
    std::vector<Result> results;
    for (size_t i = 0; i < pairs.size(); ++i) {
        std::vector<double> ratios, ours, peer;
        for (const auto &[o, p] : times[i]) {
            ratios.push_back(p > 0 ? o / p : 0.0);
            ours.push_back(o / (valueCount * corpusRounds) * 1e9);
            peer.push_back(p / (valueCount * corpusRounds) * 1e9);
        }
        results.push_back({median(ratios), median(ours), median(peer), i});
    }
    std::sort(results.begin(), results.end(),
        [](const Result &a, const Result &b) { return a.ratio > b.ratio; });
    if (const char *path = std::getenv("ZR_CORPUS_RATIOS")) {
        if (FILE *file = std::fopen(path, "w")) {
            for (const Result &r : results)
                std::fprintf(file, "%.3f %.2f %.2f %s\n", r.ratio, r.oursNs, r.peerNs,
                    names[r.text].toStdString().c_str());
            std::fclose(file);
        }
    }
    state.counters["texts"] = double(pairs.size());
    state.counters["max_ratio"] = results.front().ratio;
    state.counters["median_ratio"] = results[results.size() / 2].ratio;
    state.counters["over_1"] = double(std::count_if(
        results.begin(), results.end(), [](const Result &r) { return r.ratio > 1.0; }));
    std::string worst = "worst:";
    for (size_t k = 0; k < 3 && k < results.size(); ++k)
        worst += " " + names[results[k].text].toStdString() + " "
            + QString::number(results[k].ratio, 'f', 2).toStdString();
    state.SetLabel(worst);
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
    benchmark::RegisterBenchmark("corpus", evaluateCorpus)->UseManualTime()->Iterations(21);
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
