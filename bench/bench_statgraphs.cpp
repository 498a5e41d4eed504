#include "ZrPlaneRegions.h"
#include "ZrSUiManager.h"
#include "ZrStatData3.h"
#include "ZrStatGraphTypes.h"
#include "ZrStatWidget.h"
#include "ZrStatsGraphBar.h"
#include "ZrStatsGraphPlane.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSettings>

#include <chrono>
#include <cmath>
#include <memory>

// A statistics graph is painted whole on every repaint: extents, layout,
// the pass below the axes, the axes and the pass above. Peer: one frame at
// 60 Hz (16.7 ms). Targets (release build, offscreen, 1200 x 800 ARGB32,
// medians):
// - a histogram of 10,000 values in 12 and in 1,000 classes and a column
//   graph of 24 data sets x 400 rows each paint under a quarter of a frame
//   (4.2 ms; the "frame" counter is the share of a frame taken), and within
//   3x of BM_StatGraphReplay, the same primitives played back from a
//   QPicture through QPainter on the same image, in the same run;
// - so do, each against its own replay, a scatter graph of 10,000 points
//   with its fitted curve, joins and residuals, a line graph of 10,000 rows
//   with its moving point average, a pie of 1,000 labelled sectors and a
//   stem-and-leaf plot of 10,000 values;
// - a drag step on the column graph (mouseMove, moveData into a receiver
//   that writes the cell, repaint) stays within one frame;
// - box plots of 24 data sets over 24 columns of 10,000 values paint within
//   one frame; a stacked frequency polygon of 24 data sets x 1,000 classes,
//   a cumulative frequency graph of 10,000 distinct values with dots and a
//   dot plot of 10,000 values each under a quarter of a frame and within 3x
//   of their replay.
// Each case has a twin (name suffix Premultiplied) on the premultiplied
// format the program itself paints on (backing store, page cache, exports),
// with its replay on that format.
// A recording (QPicture) is no raster device: it holds each filled band as
// one polygon, which the replay then fills whole. The paint fills long
// polygons in strips (fillPolygonInStrips), so for the polygons the replay
// is the raw-QPainter peer of the same pixels.

namespace {
constexpr double frameSeconds = 1.0 / 60.0;
const QRect frame(0, 0, 1200, 800);

enum Case {
    Histogram12,
    Histogram1000,
    Columns24x400,
    BoxPlots24,
    StackedPolygon24,
    CumulativeFrequency,
    DotPlot,
    Scatter10000,
    Line10000,
    Pie1000,
    StemLeaf10000,
    CaseEnd
};

const char *caseName(int c)
{
    switch (c) {
    case Histogram12:
        return "histogram, 10000 values, 12 classes";
    case Histogram1000:
        return "histogram, 10000 values, 1000 classes";
    case Columns24x400:
        return "column graph, 24 sets x 400 rows";
    case BoxPlots24:
        return "box plots, 24 sets x 10000 values";
    case StackedPolygon24:
        return "stacked frequency polygon, 24 sets x 1000 classes";
    case CumulativeFrequency:
        return "cumulative frequency, 10000 distinct values, dots";
    case DotPlot:
        return "dot plot, 10000 values";
    case Scatter10000:
        return "scatter graph, 10000 points, curve, joins, residuals";
    case Line10000:
        return "line graph, 10000 rows, moving point average";
    case Pie1000:
        return "pie, 1000 labelled sectors";
    default:
        return "stem-and-leaf plot, 10000 values";
    }
}

/// Uniform values in 0..100 from a fixed linear congruential stream.
double nextValue(quint32 &seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) * (100.0 / 16777216.0);
}

/// A scatter, line, pie or stem-and-leaf graph of data set 0 on column A
/// (B the scatter's y, the pie's labels).
void fillShares(ZrStatData3 &doc, int c)
{
    quint32 seed = 12345;
    for (ZrOptionDataSet &dataSet : doc.options.dataSets)
        dataSet.column1 = dataSet.column2 = dataSet.column3 = -1;
    const int types[] = {StatGraphScatter, StatGraphLine, StatGraphPie, StatGraphStemLeaf};
    ZrOptionDataSet &set = doc.options.dataSets[0];
    set.graphType = types[c - Scatter10000];
    set.column1 = 0;
    set.column2 = c == Scatter10000 ? 1 : -1;
    set.showLine = set.showResiduals = set.showPoints = true;
    set.smoothingType = 1;
    set.cycleLen = 4;
    doc.options.scatterJoinDots = true;
    doc.options.pieSectorShow = 2;
    const int rows = c == Pie1000 ? 1000 : 10000;
    for (int row = 0; row < rows; ++row) {
        const double x = nextValue(seed);
        doc.columns[0].setValue(row, x);
        doc.columns[0].cellFor(row, true).frequency = 1;
        if (c == Scatter10000) {
            doc.columns[1].setValue(row, 2 * x + nextValue(seed) / 10);
            doc.columns[1].cellFor(row, true).frequency = 1;
        } else if (c == Pie1000) {
            doc.columns[1].setText(row, QStringLiteral("Item %1").arg(row + 1));
        }
    }
    doc.columns[0].setChosenKind(StatKindData);
    doc.columns[1].setChosenKind(c == Pie1000 ? StatKindLabel : StatKindData);
}

int graphTypeOf(int c)
{
    switch (c) {
    case Columns24x400:
        return StatGraphColumn;
    case BoxPlots24:
        return StatGraphBoxWhisker;
    case StackedPolygon24:
        return StatGraphFrequencyPolygonStacked;
    case CumulativeFrequency:
        return StatGraphCumulativeFrequency;
    case DotPlot:
        return StatGraphDot;
    default:
        return StatGraphHistogram;
    }
}

void fillDocument(ZrStatData3 &doc, int c)
{
    if (c >= Scatter10000) {
        fillShares(doc, c);
        return;
    }
    quint32 seed = 12345;
    for (ZrOptionDataSet &dataSet : doc.options.dataSets) {
        dataSet.graphType = graphTypeOf(c);
        dataSet.column1 = dataSet.column2 = dataSet.column3 = -1;
    }
    const int columns = c == Columns24x400 || c == BoxPlots24 || c == StackedPolygon24 ? 24 : 1;
    const int rows = c == Columns24x400 ? 400 : c == StackedPolygon24 ? 2000 : 10000;
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            // The dot plot stacks whole numbers; the others take every value.
            const double value = nextValue(seed);
            doc.columns[column].setValue(row, c == DotPlot ? std::floor(value) : value);
            doc.columns[column].cellFor(row, true).frequency = 1;
        }
        doc.columns[column].setChosenKind(StatKindData);
        doc.options.dataSets[column].column1 = column;
    }
    doc.options.histogramWidth = c == Histogram1000 || c == StackedPolygon24 ? 0.1 : -1;
    doc.options.cfShowDots = true;
}

struct PaintCase
{
    explicit PaintCase(int c)
    {
        fillDocument(doc, c);
        graph = createStatGraph(doc.options.dataSets[0].graphType);
        graph->setStatData(&doc);
    }
    void paint(QPainter &painter) { graph->paintGraph(&painter, frame, &regions, false); }

    ZrStatData3 doc;
    std::unique_ptr<ZrStatGraphBase> graph;
    ZrPlaneRegions regions;
};

void countFrames(benchmark::State &state)
{
    state.counters["frame"] = benchmark::Counter(double(state.iterations()) * frameSeconds,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void paintCase(benchmark::State &state, QImage::Format format)
{
    PaintCase paintCase(int(state.range(0)));
    QImage image(frame.size(), format);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        image.fill(Qt::white);
        paintCase.paint(painter);
    }
    countFrames(state);
    state.SetLabel(caseName(int(state.range(0))));
}

void replayCase(benchmark::State &state, QImage::Format format)
{
    PaintCase paintCase(int(state.range(0)));
    QPicture picture;
    {
        QPainter recorder(&picture);
        recorder.setRenderHint(QPainter::Antialiasing);
        paintCase.paint(recorder);
    }
    QImage image(frame.size(), format);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        image.fill(Qt::white);
        painter.drawPicture(0, 0, picture);
    }
    countFrames(state);
    state.SetLabel(caseName(int(state.range(0))));
}

void BM_StatGraphPaint(benchmark::State &state)
{
    paintCase(state, QImage::Format_ARGB32);
}
void BM_StatGraphReplay(benchmark::State &state)
{
    replayCase(state, QImage::Format_ARGB32);
}
void BM_StatGraphPaintPremultiplied(benchmark::State &state)
{
    paintCase(state, QImage::Format_ARGB32_Premultiplied);
}
void BM_StatGraphReplayPremultiplied(benchmark::State &state)
{
    replayCase(state, QImage::Format_ARGB32_Premultiplied);
}
// Each paint beside its replay.
BENCHMARK(BM_StatGraphPaint)
    ->DenseRange(Histogram12, CaseEnd - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StatGraphReplay)
    ->DenseRange(Histogram12, CaseEnd - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StatGraphPaintPremultiplied)
    ->DenseRange(Histogram12, CaseEnd - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StatGraphReplayPremultiplied)
    ->DenseRange(Histogram12, CaseEnd - 1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

/// One drag step on the column graph: the move, the receiver writing the
/// dragged value into the cell, the repaint.
void dragStep(benchmark::State &state, QImage::Format format)
{
    ZrStatWidget widget(true, true);
    ZrStatData3 &doc = *widget.statData();
    fillDocument(doc, Columns24x400);
    QImage image(frame.size(), format);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    widget.drawGraph(&painter, frame);
    ZrSUiManager *manager = widget.uiManager();
    QObject::connect(
        manager, &ZrSUiManager::moveData, [&doc](const ZrSRegionRec &region, const ZrPoint &point) {
            const int column = doc.options.dataSets[region.dataSet].column1;
            doc.columns[column].setValue(region.row, point.y);
            doc.columns[column].invalidateStatistics();
        });
    const ZrSRegionRec bar = widget.regions.regions.at(widget.regions.regions.size() / 2);
    const QPointF press = bar.rect.center() * widget.zoom();
    manager->mousePress(press);
    int step = 0;
    for (auto _ : state) {
        manager->mouseMove(press + QPointF(0, (step++ % 40) - 20));
        image.fill(Qt::white);
        widget.drawGraph(&painter, frame);
    }
    manager->mouseRelease(press);
    countFrames(state);
}

void BM_ColumnDragStep(benchmark::State &state)
{
    dragStep(state, QImage::Format_ARGB32);
}
void BM_ColumnDragStepPremultiplied(benchmark::State &state)
{
    dragStep(state, QImage::Format_ARGB32_Premultiplied);
}
BENCHMARK(BM_ColumnDragStep)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ColumnDragStepPremultiplied)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
        QDir::tempPath() + QStringLiteral("/bench_statgraphs"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
