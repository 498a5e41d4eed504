// Nested groups as a user makes them: a line, then again and again a new
// line beside the page's figures, select all, Group, to the depth given.
// "group" times that last Group command (the page holding the groups below
// it and the new line), "paint" a paint of the page, "open" reading the
// page's document block back. Each counts the figures of the page, groups
// included; its items per second are figures per second.
// Target, a scaling rule: the time per figure flat in the depth (depth 20
// within 2x of depth 4, each benchmark).
#include "ZrBenchDocument.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrGlobals.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {
using namespace ZrBenchDocument;
constexpr int imageSide = 1200;
constexpr int lineSpacing = 400;

/// A document of one page holding the nested groups.
struct NestedPage
{
    /// depth groups, each holding the one before it and a line.
    explicit NestedPage(int depth)
    {
        page = new ZrDrawWidget(&document);
        document.addGraphic(page);
        page->grid.visible = false;
        page->setScale(2540.0 / 96);
        addLine();
        for (int level = 0; level < depth; ++level) {
            addLine();
            groupAll();
        }
    }
    ~NestedPage() { gFigureRegistry.clear(); }

    void addLine()
    {
        ZrFigure *line = gFigureRegistry.create(ToolLine, 0);
        const double x = 1000.0 + lineSpacing * lines++;
        line->points.editPoint(0)->position = ZrVector(x, 1000.0);
        line->points.editPoint(1)->position = ZrVector(x + 300.0, 9000.0);
        line->needsUpdate = true;
        line->recompute();
        page->figures.append(line);
    }
    void groupAll()
    {
        page->selectAll();
        page->group();
    }
    void paint(QImage &image)
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        page->drawPage(&painter, page->pageRect());
    }
    /// Every line and group on the page.
    int figureCount() const { return 2 * (lines - 1) + 1; }

    Document document;
    ZrDrawWidget *page = nullptr;
    int lines = 0;
};

void count(benchmark::State &state, int figures)
{
    state.SetItemsProcessed(state.iterations() * figures);
    state.counters["figures"] = figures;
}

void group(benchmark::State &state)
{
    const int depth = int(state.range(0));
    NestedPage nested(depth - 1);
    nested.addLine();
    for (auto _ : state) {
        nested.groupAll();
        state.PauseTiming();
        nested.page->unGroup();
        state.ResumeTiming();
    }
    count(state, nested.figureCount());
}

void paint(benchmark::State &state)
{
    NestedPage nested(int(state.range(0)));
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    nested.paint(image);
    for (auto _ : state) {
        nested.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    count(state, nested.figureCount());
}

void open(benchmark::State &state)
{
    QByteArray bytes;
    int figures = 0;
    {
        NestedPage nested(int(state.range(0)));
        bytes = written(&nested.document);
        figures = nested.figureCount();
    }
    timeReads(state, bytes, true);
    count(state, figures);
}

BENCHMARK(group)->DenseRange(4, 20, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(paint)->DenseRange(4, 20, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(open)->DenseRange(4, 20, 4)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_groupdepth", startShapeBenchmarks);
}
