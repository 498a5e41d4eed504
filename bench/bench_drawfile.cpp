// Document files: saving and opening a drawing of one page with 1,000 and
// with 10,000 attached lines through the window's saveFile and readFile,
// side by side with writing and reading the same document block alone.
// Targets: each direction linear (10,000 lines within 12x of 1,000), and
// the file within 1.5x of its block (the header, the save file and the
// window state add little). openOverSave opens and saves the same file in
// turn; its counter "ratio" (opening's time over saving's) is at most 2:
// a figure made while reading takes its family's defaults without opening
// the settings store. openOverOpenWithStates opens the file, and side by
// side opens it and takes every figure's settled state at once (what an
// open did before the states waited for the first edit): its counters are
// "ratio" (the open's time over the other's), and the heap the open page
// holds per figure without the states and with them.
#include "ZrBenchDocument.h"
#include "ZrDraw5.h"
#include "ZrGlobals.h"
#include "ZrProgram.h"
#include "ZrThreadClock.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <utility>

namespace {
using namespace ZrBenchDocument;
using Clock = ZrThreadClock;

ZrDraw5 *window = nullptr;
QTemporaryDir *folder = nullptr;

/// The window's page holding the lines alone.
void fillWindow(int lines)
{
    ZrDrawWidget *page = window->drawCollection()->currentPage();
    page->figures.clear();
    gFigureRegistry.clear();
    fillPage(page, lines);
}

void saveFile(benchmark::State &state)
{
    fillWindow(int(state.range(0)));
    const QString path = folder->filePath(QStringLiteral("save.zrd"));
    for (auto _ : state)
        if (!window->saveFile(path))
            state.SkipWithError("save failed");
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

/// Saves after every figure moved: each save reads every record back.
void saveFileAllChanged(benchmark::State &state)
{
    fillWindow(int(state.range(0)));
    const QString path = folder->filePath(QStringLiteral("changed.zrd"));
    ZrDrawWidget *page = window->drawCollection()->currentPage();
    double offset = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new place each time: no record is one an earlier save wrote.
        offset += 1;
        for (ZrFigure *figure : std::as_const(page->figures.items))
            figure->points.offsetAll(offset, 0);
        state.ResumeTiming();
        if (!window->saveFile(path))
            state.SkipWithError("save failed");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void writeBlock(benchmark::State &state)
{
    fillWindow(int(state.range(0)));
    for (auto _ : state) {
        const QByteArray bytes = written(window->drawCollection());
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void readFile(benchmark::State &state)
{
    fillWindow(int(state.range(0)));
    const QString path = folder->filePath(QStringLiteral("read.zrd"));
    if (!window->saveFile(path))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        auto document = std::make_unique<Document>();
        QByteArray geometry;
        if (!window->readFile(path, document.get(), geometry))
            state.SkipWithError("read failed");
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void readBlock(benchmark::State &state)
{
    fillWindow(int(state.range(0)));
    QByteArray bytes = written(window->drawCollection());
    timeReads(state, bytes, false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void openOverOpenWithStates(benchmark::State &state)
{
    const int lines = int(state.range(0));
    fillWindow(lines);
    const QString path = folder->filePath(QStringLiteral("states.zrd"));
    if (!window->saveFile(path))
        state.SkipWithError("save failed");
    double open = 0;
    double withStates = 0;
    double openBytes = 0;
    double statesBytes = 0;
    const auto read = [&](bool takeStates) {
        auto document = std::make_unique<Document>();
        QByteArray geometry;
        const size_t heapBefore = heapInUse();
        const auto start = Clock::now();
        if (!window->readFile(path, document.get(), geometry))
            state.SkipWithError("read failed");
        if (takeStates)
            for (ZrGraphicBase *graphic : document->graphics())
                if (auto *page = qobject_cast<ZrDrawWidget *>(graphic))
                    page->holdSettledStates();
        const double elapsed = Clock::now() - start;
        const double bytes = double(heapInUse() - heapBefore) / lines;
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
        return std::pair {elapsed, bytes};
    };
    for (auto _ : state) {
        const auto [openTime, openHeap] = read(false);
        const auto [statesTime, statesHeap] = read(true);
        open += openTime;
        withStates += statesTime;
        openBytes = openHeap;
        statesBytes = statesHeap;
    }
    state.counters["ratio"] = withStates > 0 ? open / withStates : 0;
    state.counters["open_bytes_per_figure"] = openBytes;
    state.counters["states_bytes_per_figure"] = statesBytes;
}

void openOverSave(benchmark::State &state)
{
    fillWindow(int(state.range(0)));
    const QString path = folder->filePath(QStringLiteral("both.zrd"));
    double open = 0;
    double save = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        if (!window->saveFile(path))
            state.SkipWithError("save failed");
        save += (Clock::now() - start);
        auto document = std::make_unique<Document>();
        QByteArray geometry;
        start = Clock::now();
        if (!window->readFile(path, document.get(), geometry))
            state.SkipWithError("read failed");
        open += (Clock::now() - start);
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["ratio"] = save > 0 ? open / save : 0;
}

BENCHMARK(openOverSave)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(openOverOpenWithStates)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(saveFileAllChanged)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(readBlock)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(readFile)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The window reads and writes its settings in a folder of its own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    QTemporaryDir files;
    folder = &files;
    {
        std::unique_ptr<ZrDraw5> started = ZrProgram::start({QStringLiteral("zrdraw")});
        window = started.get();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        window->drawCollection()->setModified(false);
    }
    ZrProgram::finish();
    return 0;
}
