// Painting a fully shaded and labelled three-set Venn diagram at the page
// scale beside QPainter drawing the same polygons, ellipses, arcs and
// texts directly (recorded once in a QPicture and replayed). The counter "ratio" is ours over the
// peer's; target: ratio <= 3.
#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigVenn.h"
#include "ZrPaperFigures.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {
using Clock = std::chrono::steady_clock;
constexpr double pageScale = 2540.0 / 96;

void BM_VennThreePaint(benchmark::State &state)
{
    GADFactory registry;
    auto *venn = static_cast<ZrFigVenn3 *>(registry.create(ToolVenn3, 0));
    const ZrVector corners[]
        = {ZrVector(0, 0), ZrVector(15000, 0), ZrVector(15000, 15000), ZrVector(0, 15000)};
    for (int i = 0; i < 4; ++i)
        venn->points.editPoint(i)->position = corners[i];
    venn->needsUpdate = true;
    venn->recompute();
    venn->setScale(pageScale);
    ZrVennRecord *record = venn->vennData();
    for (int i = 0; i < record->flagCount(); ++i)
        *record->flagAt(i) = true;
    for (int i = 0; i < record->textCount(); ++i)
        *record->textAt(i) = QStringLiteral("Label %1").arg(i);
    // The peer: the same primitives recorded once and replayed.
    QPicture picture;
    {
        QPainter painter(&picture);
        venn->paint(&painter, false, nullptr);
    }
    QImage image(700, 700, QImage::Format_ARGB32_Premultiplied);
    double ours = 0;
    double peer = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            QPainter painter(&image);
            venn->paint(&painter, false, nullptr);
        }
        ours += std::chrono::duration<double>(Clock::now() - start).count();
        start = Clock::now();
        {
            QPainter painter(&image);
            painter.drawPicture(0, 0, picture);
        }
        peer += std::chrono::duration<double>(Clock::now() - start).count();
    }
    state.counters["ratio"] = peer > 0 ? ours / peer : 0;
}
BENCHMARK(BM_VennThreePaint);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZrBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_vennpaint"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    registerShapeFigures();
    registerPaperFigures();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
