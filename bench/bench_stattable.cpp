/*
 * Times pasting, filling and refreshing on a real ZrSDataTable attached to a minimal host. The
 * paste and fill helpers build a new table for each measurement, prepare its input and read the
 * clock only around the operation itself. Their cases sum a small and a large run per iteration
 * and report the quotient as a counter, so the benchmark's own time covers setup too and the
 * counter is the figure to compare with the limits. main must create the QApplication first, since
 * the widgets and the clipboard need it.
 */
#include "ZrSDataTable.h"
#include "ZrSDataTableHost.h"
#include "ZrStatData3.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QClipboard>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// The data table is where pasted and filled data enter a statistics
// document. Scaling rules (release build, offscreen): pasting a block of
// 10,000 rows takes within 12x of 1,000 rows (commits and the one undo
// group included), 26 columns within 30x of one; filling 10,000 rows within
// 12x of 1,000. refreshAll of a full 10,000 x 26 document is timed alone.

namespace {

using Clock = std::chrono::steady_clock;

class BenchHost : public ZrSDataTableHost
{
public:
    ZrStatData3 *hostDocument() override { return &document; }
    ZrUndoList *hostUndoList() override { return &undoList; }
    void markHostModified() override { }

    ZrStatData3 document;
    ZrUndoList undoList;
};

// host is declared before table, so it is built first and destroyed last, and the table's pointer
// to it stays valid throughout.
struct AttachedTable
{
    AttachedTable() { table.setStatWidget(&host); }
    BenchHost host;
    ZrSDataTable table;
};

// Tabs stand between cells and CR LF ends every row, the last included. Values run from 0.5 to
// 996.5: row 1, column 2 gives 33.5.
QString block(int rows, int columns)
{
    QString text;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column > 0)
                text += QLatin1Char('\t');
            text += QString::number((row * 31 + column) % 997 + 0.5);
        }
        text += QStringLiteral("\r\n");
    }
    return text;
}

double pasteSeconds(int rows, int columns)
{
    AttachedTable attached;
    QGuiApplication::clipboard()->setText(block(rows, columns));
    attached.table.selectRange(0, 0, 0, 0, 0, true);
    // The clipboard text and the selection are ready by now, so building the block is not timed.
    const Clock::time_point start = Clock::now();
    attached.table.paste();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double fillSeconds(int rows)
{
    AttachedTable attached;
    attached.table.ensureItem(0, 0)->setText(QStringLiteral("1"));
    attached.table.ensureItem(1, 0)->setText(QStringLiteral("3"));
    const Clock::time_point start = Clock::now();
    // The target range includes the two seed rows: for 1,000 rows it spans rows 0 to 999, with
    // rows 0 and 1 as the source.
    attached.table.FillColumn(
        QTableWidgetSelectionRange(0, 0, rows - 1, 0), QTableWidgetSelectionRange(0, 0, 1, 0));
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_PasteRows(benchmark::State &state)
{
    const int columns = int(state.range(0));
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += pasteSeconds(1000, columns);
        large += pasteSeconds(10000, columns);
    }
    state.counters["ratio10000to1000"] = small > 0 ? large / small : 0;
}

void BM_PasteColumns(benchmark::State &state)
{
    double one = 0;
    double all = 0;
    for (auto _ : state) {
        one += pasteSeconds(1000, 1);
        all += pasteSeconds(1000, 26);
    }
    // Cost in proportion to the cells would give 26.
    state.counters["ratio26to1"] = one > 0 ? all / one : 0;
}

void BM_RefreshAll(benchmark::State &state)
{
    AttachedTable attached;
    for (int column = 0; column < zrStatLetterColumns; ++column) {
        for (int row = 0; row < zrStatRowCount; ++row)
            attached.host.document.columns[column].setText(
                row, QString::number((row * 37 + column) % 1000 + 0.25));
    }
    // This first refresh runs before the loop, which keeps the grid's initial fill out of the
    // timing.
    attached.table.refreshAll(false);
    for (auto _ : state) {
        // Every text differs from the grid's, so every item is written.
        for (int column = 0; column < zrStatLetterColumns; ++column)
            attached.host.document.columns[column].setText(
                int(state.iterations() % zrStatRowCount), QStringLiteral("7"));
        attached.table.refreshAll(false);
    }
}

void BM_FillColumn(benchmark::State &state)
{
    double small = 0;
    double large = 0;
    for (auto _ : state) {
        small += fillSeconds(1000);
        large += fillSeconds(10000);
    }
    state.counters["ratio10000to1000"] = small > 0 ? large / small : 0;
}

} // namespace

// The count is fixed at two iterations, each with one small and one large paste, in place of the
// library's own choice.
BENCHMARK(BM_PasteRows)->Arg(1)->Arg(26)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PasteColumns)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_RefreshAll)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FillColumn)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char **argv)
{
    // Qt picks its platform when the application is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication removes the arguments it recognises from argv; built later, it would leave them
    // to be reported as unrecognised below.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
