#include "ZrBenchGraphWidget.h"
#include "ZrGFunctionsPage.h"
#include "ZrProcessClock.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <memory>

// A keystroke in the functions page's editor rebuilds every function of
// the graph and redraws it. The peer is the 16.7 ms frame at 60 Hz: one
// keystroke in a ten-line graph (the text change with its rebuild, then
// the graph's page draw on 1,000 x 1,000 pixels) within one frame
// ("frames" at most 1), and the rebuild alone within a tenth of a frame
// ("tenths" at most 1). The counters take the process's processor time.

namespace {
constexpr double frameMs = 1000.0 / 60.0;

/// Ten lines of a typical lesson on the functions page.
struct TypingBench
{
    TypingBench()
        : bench({"y=x^3-3x", "y=(x^2+1)/(x-3)", "y=2sin(x)+1", "y=gint(x)", "x=\u00B1sqrt(y+4)",
            "r=3sin(2\u03B8)", "y=x^2/4-2", "y=abs(x)-3", "y=e^x", "y=ln(x)"})
    {
        page = std::make_unique<ZrGFunctionsPage>(&bench.graph);
        bench.draw();
    }
    /// A digit typed at the end of line 0, or taken back.
    void keystroke(bool typing)
    {
        QTextCursor cursor(page->functionEntry->document()->findBlockByNumber(0));
        cursor.movePosition(QTextCursor::EndOfBlock);
        if (typing)
            cursor.insertText(QStringLiteral("1"));
        else
            cursor.deletePreviousChar();
    }

    ZrBenchGraphWidget bench;
    std::unique_ptr<ZrGFunctionsPage> page;
};

void keystrokeAndDraw(benchmark::State &state)
{
    TypingBench typing;
    bool type = true;
    const double start = processMs();
    for (auto _ : state) {
        typing.keystroke(type);
        type = !type;
        typing.bench.draw();
    }
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frames"] = ms / frameMs;
}

void rebuildAlone(benchmark::State &state)
{
    TypingBench typing;
    const double start = processMs();
    for (auto _ : state)
        typing.page->applyFunctionText();
    const double ms = (processMs() - start) / double(state.iterations());
    state.counters["ms"] = ms;
    state.counters["tenths"] = ms / (frameMs / 10);
}

} // namespace

BENCHMARK(keystrokeAndDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(rebuildAlone)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
