// The statistics editor redoes its summary table at every change, and a page
// paints and reads its statistics figures. Side by side in one run
// (release build, offscreen, process processor time as the machine is
// shared):
// - BM_StatTableUpdate: the summary table's own work after a change (24
//   one-column data sets and two quick columns: 26 table columns of 141
//   rows), the columns' statistic texts timed apart ("values_ms") and taken
//   out, within 2x of filling a QTableWidget of that size with the same
//   texts ("ratio" at most 2). "recalc_ms" is the columns' statistics
//   recalculated from their data, for scale.
// - BM_HistogramFigurePaint: a histogram figure painted on a page within
//   1.2x of the widget's drawGraph of the same graph ("ratio" at most 1.2).
// - BM_StatPageRead: reading a page of ten statistics figures, each over 26
//   full columns, within 12x of a page of one (the "per_figure" counter of
//   ten over one's, at most 1.2).
#include "GADFactory.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrDrawingFigures.h"
#include "ZrFigStat.h"
#include "ZrProcessClock.h"
#include "ZrSStatTable.h"
#include "ZrStatData3.h"
#include "ZrStatFigures.h"
#include "ZrStatWidget.h"

#include <QDataStream>
#include <QIODevice>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
constexpr double pageScale = 2540.0 / 96;

/// Typed values down the first rows of every letter column.
void fillColumns(ZrStatData3 &document, int rows)
{
    for (int column = 0; column < zrStatLetterColumns; ++column) {
        ZrStatColumn3 &c = document.columns[column];
        for (int row = 0; row < rows; ++row)
            c.setText(row, QString::number((row * 37 + column * 11) % 1000 + 0.25));
        c.setChosenKind(StatKindData);
    }
}

/// Histograms of columns A to X, Y and Z as quick columns.
void twentySixColumns(ZrStatData3 &document)
{
    fillColumns(document, 1000);
    document.setAllGraphTypes(StatGraphHistogram);
    for (int i = 0; i < zrStatDataSetCount; ++i)
        document.options.dataSets[i].column1 = i;
    document.options.columnFlags[24] = true;
    document.options.columnFlags[25] = true;
}

void BM_StatTableUpdate(benchmark::State &state)
{
    ZrStatWidget widget(true, true);
    ZrStatData3 &document = *widget.statData();
    twentySixColumns(document);
    ZrSStatTable table;
    table.setStatWidget(&widget);
    table.update();
    // The peer's texts: what the table shows.
    QStringList headers;
    for (int c = 0; c < table.columnCount(); ++c)
        headers << table.horizontalHeaderItem(c)->text();
    const QStringList rowLabels = table.rowLabels();
    std::vector<QStringList> cells(std::size_t(table.columnCount()));
    for (int c = 0; c < table.columnCount(); ++c)
        for (int r = 0; r < table.rowCount(); ++r)
            cells[std::size_t(c)] << (table.item(r, c) ? table.item(r, c)->text() : QString());
    QTableWidget peer(table.rowCount(), table.columnCount());

    double oursMs = 0;
    double valuesMs = 0;
    double peerMs = 0;
    double recalcMs = 0;
    for (auto _ : state) {
        double start = processMs();
        table.update();
        oursMs += processMs() - start;
        start = processMs();
        for (int c = 0; c < zrStatLetterColumns; ++c)
            benchmark::DoNotOptimize(document.columns[c].statisticValues(ZrStatColumn3::FullList));
        valuesMs += processMs() - start;
        start = processMs();
        peer.clearContents();
        peer.setHorizontalHeaderLabels(headers);
        peer.setVerticalHeaderLabels(rowLabels);
        for (int c = 0; c < peer.columnCount(); ++c) {
            const QStringList &texts = cells[std::size_t(c)];
            for (int r = 0; r < texts.size(); ++r)
                peer.setItem(r, c, new QTableWidgetItem(texts.at(r)));
        }
        peerMs += processMs() - start;
        for (int c = 0; c < zrStatLetterColumns; ++c)
            document.columns[c].statsDirty = true;
        start = processMs();
        for (int c = 0; c < zrStatLetterColumns; ++c)
            benchmark::DoNotOptimize(document.columns[c].statisticValues(ZrStatColumn3::FullList));
        recalcMs += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["values_ms"] = valuesMs / n;
    state.counters["peer_ms"] = peerMs / n;
    state.counters["recalc_ms"] = recalcMs / n;
    state.counters["ratio"] = peerMs > 0 ? (oursMs - valuesMs) / peerMs : 0;
    state.counters["columns"] = table.columnCount();
    state.counters["rows"] = table.rowCount();
}
BENCHMARK(BM_StatTableUpdate)->Unit(benchmark::kMillisecond);

/// A statistics figure framed at (x, y), w x h in stored units.
ZrFigStat *framedFigure(ZrDrawWidget &page, double x, double y, double w, double h)
{
    auto *figure = static_cast<ZrFigStat *>(page.createFigure(ToolStatGraph));
    const ZrVector corners[]
        = {ZrVector(x, y), ZrVector(x + w, y), ZrVector(x + w, y + h), ZrVector(x, y + h)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->creationStep = 3;
    figure->needsUpdate = true;
    figure->recompute();
    figure->setRenderMode(0);
    page.addFigure(figure);
    return figure;
}

void BM_HistogramFigurePaint(benchmark::State &state)
{
    ZrDrawWidget page;
    // 160 x 100 mm on the page.
    ZrFigStat *figure = framedFigure(page, 1000, 1000, 16000, 10000);
    figure->setScale(pageScale);
    ZrStatData3 &document = figure->document();
    ZrStatColumn3 &a = document.columns[0];
    for (int row = 0; row < 1000; ++row)
        a.setText(row, QString::number(row % 37 + 0.5));
    a.setChosenKind(StatKindData);
    document.setAllGraphTypes(StatGraphHistogram);
    document.options.dataSets[0].column1 = 0;
    QImage image(800, 500, QImage::Format_ARGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        figure->paint(&painter, false, nullptr);
    }
    const QRect frame = QRectF(figure->points.point(0), figure->points.point(2)).toRect();
    double oursMs = 0;
    double peerMs = 0;
    for (auto _ : state) {
        double start = processMs();
        {
            QPainter painter(&image);
            figure->paint(&painter, false, nullptr);
        }
        oursMs += processMs() - start;
        start = processMs();
        {
            QPainter painter(&image);
            figure->statWidget()->drawGraph(&painter, frame);
        }
        peerMs += processMs() - start;
    }
    const double n = double(state.iterations());
    state.counters["ours_ms"] = oursMs / n;
    state.counters["widget_ms"] = peerMs / n;
    state.counters["ratio"] = peerMs > 0 ? oursMs / peerMs : 0;
}
BENCHMARK(BM_HistogramFigurePaint)->Unit(benchmark::kMillisecond);

/// The page block of a page of `count` statistics figures, each over 26
/// full columns.
QByteArray statPage(int count)
{
    ZrDrawWidget page;
    for (int i = 0; i < count; ++i) {
        ZrFigStat *figure = framedFigure(page, 1000, 1000 + 11000.0 * i, 16000, 10000);
        fillColumns(figure->document(), zrStatRowCount);
        figure->document().setAllGraphTypes(StatGraphHistogram);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    ZrDrawWidget::write(out, &page);
    return bytes;
}

double readMs(const QByteArray &bytes)
{
    const double start = processMs();
    {
        ZrDrawWidget page;
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        if (!ZrDrawWidget::read(in, &page))
            qFatal("the statistics page did not read back");
    }
    return processMs() - start;
}

void BM_StatPageRead(benchmark::State &state)
{
    const QByteArray one = statPage(1);
    const QByteArray ten = statPage(10);
    double oneMs = 0;
    double tenMs = 0;
    for (auto _ : state) {
        oneMs += readMs(one);
        tenMs += readMs(ten);
    }
    const double n = double(state.iterations());
    state.counters["one_ms"] = oneMs / n;
    state.counters["ten_ms"] = tenMs / n;
    state.counters["ten_over_one"] = oneMs > 0 ? tenMs / oneMs : 0;
    state.counters["per_figure"] = oneMs > 0 ? tenMs / oneMs / 10 : 0;
}
BENCHMARK(BM_StatPageRead)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_stateditor", [] {
        registerDrawingFigures();
        registerStatisticsFigures();
    });
}
