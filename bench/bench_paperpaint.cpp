// Painting grid paper at the page scale beside QPainter::drawLines drawing
// the same lines with the same pens. The counter "ratio" is ours over the
// peer's; target: ratio <= 2 for an A4 sheet of 1 mm minor and 5 mm major
// lines, and time linear in the number of lines (Complexity oN over the
// minor spacings 4, 2 and 1 mm).
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigGridDot.h"
#include "ZrGridDotLattice.h"
#include "ZrPaperFigures.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
// Stored units are hundredths of a millimetre, 2540 to the inch, so at 96 dots an inch one drawing
// unit is about 26.46 stored units. A4 comes to about 794 by 1123 drawing units, which fits the
// image painted on below.
constexpr double pageScale = 2540.0 / 96;
constexpr double a4Width = 21000;
constexpr double a4Height = 29700;

ZrFigGridDot *a4Paper(GADFactory &registry, int minorMillimetres)
{
    auto *figure = static_cast<ZrFigGridDot *>(registry.create(ToolGridPapers, 0));
    const ZrVector corners[] = {
        ZrVector(0, 0), ZrVector(a4Width, 0), ZrVector(a4Width, a4Height), ZrVector(0, a4Height)};
    for (int i = 0; i < 4; ++i)
        figure->points.editPoint(i)->position = corners[i];
    figure->gridData()->minorSize = QString::number(minorMillimetres) + QStringLiteral("mm");
    figure->gridData()->majorSize = QStringLiteral("5mm");
    // The corners and spacings were written straight into the figure, so the flag is raised by
    // hand before recompute().
    figure->needsUpdate = true;
    figure->recompute();
    figure->setScale(pageScale);
    return figure;
}

void BM_GridPaperPaint(benchmark::State &state)
{
    GADFactory registry;
    ZrFigGridDot *figure = a4Paper(registry, int(state.range(0)));
    // The peer's lines: the same families, drawn straight with their pens.
    ZrVector corners[4];
    for (int i = 0; i < 4; ++i)
        corners[i] = ZrVector(figure->points.point(i));
    const ZrEditDataGridDot &record = *figure->gridData();
    // The corners read back from the scaled figure are in drawing units, so the spacings are
    // divided by pageScale to match: 1 mm, 100 stored units, becomes about 3.78.
    const std::vector<ZrGridDotLattice::Family> families
        = ZrGridDotLattice::build(record, ZrGridDotLattice::orderedFrame(corners),
            ZrFigGridDot::spacingOf(record.majorSize) / pageScale,
            ZrFigGridDot::spacingOf(record.minorSize) / pageScale);
    // Indexed by family.pen below, so this order must match the values of that enumeration.
    const QPen pens[] = {record.xGridMajorPen.pen, record.xGridMinorPen.pen,
        record.yGridMajorPen.pen, record.yGridMinorPen.pen};
    // The fit's N is this count and not the argument, which runs the other way: a smaller spacing
    // gives more lines.
    qint64 lines = 0;
    for (const ZrGridDotLattice::Family &family : families)
        lines += family.lines.size();
    QImage image(1000, 1300, QImage::Format_ARGB32_Premultiplied);
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        // Each painter lives inside its timed block, so starting and ending it counts for both
        // sides. The library's own time, and the fit made from it, covers both blocks together.
        auto start = Clock::now();
        {
            QPainter painter(&image);
            figure->paint(&painter, false, nullptr);
        }
        ours += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        {
            QPainter painter(&image);
            for (const ZrGridDotLattice::Family &family : families) {
                painter.setPen(pens[int(family.pen)]);
                painter.drawLines(family.lines);
            }
        }
        peer += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Both sums run over the same iterations, so they divide without averaging; the test avoids
    // dividing by zero.
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
    state.counters["lines"] = double(lines);
    state.SetComplexityN(lines);
}
BENCHMARK(BM_GridPaperPaint)->Arg(4)->Arg(2)->Arg(1)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    // The platform is picked when QApplication is constructed, so this must come first. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZrBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_paperpaint"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // a4Paper() creates its figure through the factory, so registration has to come before the
    // benchmarks run.
    registerShapeFigures();
    registerPaperFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
