// Document load and save: document blocks of one page with 1,000 and with
// 10,000 attached lines, and of 100 pages with 100 lines each, written and
// read back. Reading includes the id remapping and the registration of
// every attachment as a dependent, so a remap table that scanned would show
// up as quadratic. Targets: each direction linear (10,000 lines within 12x
// of 1,000), and 100 pages of 100 within 2x of one page of 10,000.
#include "ZrBenchDocument.h"
#include "ZrGlobals.h"
#include "ZrShapeFigures.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
using namespace ZrBenchDocument;

void writeDocument(benchmark::State &state)
{
    const std::unique_ptr<Document> document
        = makeDocument(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        const QByteArray bytes = written(document.get());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    state.counters["lines"] = double(state.range(0) * state.range(1));
}

void readDocument(benchmark::State &state)
{
    QByteArray bytes;
    {
        const std::unique_ptr<Document> document
            = makeDocument(int(state.range(0)), int(state.range(1)));
        bytes = written(document.get());
    }
    gFigureRegistry.clear();
    timeReads(state, bytes, true);
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
    state.counters["lines"] = double(state.range(0) * state.range(1));
}

BENCHMARK(writeDocument)
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Args({100, 100})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readDocument)
    ->Args({1, 1000})
    ->Args({1, 10000})
    ->Args({100, 100})
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerShapeFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gFigureRegistry.clear();
    return 0;
}
