// Parse time per equation text: labels are parsed again whenever their
// text or options change, so a typical label should take microseconds.
#include "ZrEquationEngine.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

const char *const labels[]
    = {"A", "AB", "x", "2.5 cm", "y = 2x + 3", "x^2", "(3, 4)", "pi/4", "45`", "f(x)"};
const char *const functions[]
    = {"y = x^2 - 3x + 2", "y = sin(2x) + cos x", "y = 1/(x^2+1)", "y = sr(x) + 3root(x)",
        "y = 2E-3x^3", "y = a sin(b(x - c)) + d", "int(0,1) x^2 dx", "y = |x - 2| + ln x"};

// Parses the same texts under one profile in every iteration. A single engine takes them in turn,
// so constructing it is not timed.
void parseAll(benchmark::State &state, const char *const *texts, int count, int profile)
{
    // Decoded up front to keep the UTF-8 conversion out of the measured time.
    QList<QString> prepared;
    for (int i = 0; i < count; ++i)
        prepared << QString::fromUtf8(texts[i]);
    const ZrEOptions options(profile);
    ZrEquationEngine engine;
    for (auto _ : state) {
        for (const QString &text : prepared) {
            // Raised before every setText(), as each text comes round again unchanged in the next
            // iteration.
            engine.forceRebuild = true;
            benchmark::DoNotOptimize(engine.setText(text, options));
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    // The flags turn the count into seconds per text: 10 texts in 20 microseconds give 500,000 per
    // second, inverted 0.000002 s, which the console prints with a micro suffix.
    state.counters["us_per_text"] = benchmark::Counter(double(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
}

void BM_LabelsStandard(benchmark::State &state)
{
    parseAll(state, labels, int(std::size(labels)), ProfileStandard);
}

void BM_LabelsMinimal(benchmark::State &state)
{
    parseAll(state, labels, int(std::size(labels)), ProfileMinimal);
}

void BM_FunctionTexts(benchmark::State &state)
{
    parseAll(state, functions, int(std::size(functions)), ProfileFunction);
}

// The same texts as BM_FunctionTexts, so the gap between the two is due to the profile.
void BM_FunctionTextsStandard(benchmark::State &state)
{
    parseAll(state, functions, int(std::size(functions)), ProfileStandard);
}

} // namespace

BENCHMARK(BM_LabelsStandard);
BENCHMARK(BM_LabelsMinimal);
BENCHMARK(BM_FunctionTexts);
BENCHMARK(BM_FunctionTextsStandard);

int main(int argc, char **argv)
{
    // Replaces any platform set in the environment, and must precede the application object.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
