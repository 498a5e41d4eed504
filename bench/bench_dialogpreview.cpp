// A slider dragged in the line dialog repaints its preview at every value:
// one step (value set, the dialog rendered with its preview) against the
// 16.7 ms frame of a drag, and the preview's own paint (a temporary line,
// the values copied, its points placed, drawn, destroyed) against raw
// QPainter drawing the same segment, arrow and label.
#include "ZrAOptionArray.h"
#include "ZrArrowHeadGroup.h"
#include "ZrLineEndCombo.h"
#include "ZrLineProperties.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSettings>
#include <QSlider>

#include <benchmark/benchmark.h>

namespace {
struct Dialog
{
    Dialog()
    {
        dialog.resize(464, 566);
        dialog.arrows.endArrow->setCurrentIndex(2);
        dialog.text->setText(QStringLiteral("a = 3 cm"));
        dialog.ensurePolished();
        image = QImage(dialog.size(), QImage::Format_ARGB32_Premultiplied);
    }
    ZrLineProperties dialog;
    QImage image;
};

void BM_LineDialogSliderStep(benchmark::State &state)
{
    Dialog d;
    int step = 0;
    for (auto _ : state) {
        d.dialog.arrows.position->setValue(step++ % 51);
        d.dialog.render(&d.image);
        benchmark::DoNotOptimize(d.image.constBits());
    }
}
BENCHMARK(BM_LineDialogSliderStep)->Unit(benchmark::kMillisecond);

void BM_LinePreviewPaint(benchmark::State &state)
{
    Dialog d;
    const QRect strip(0, 0, 464, 90);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        d.dialog.paintPreview(&painter, strip);
    }
}
BENCHMARK(BM_LinePreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_QPainterSameLine(benchmark::State &state)
{
    const QRect strip(0, 0, 464, 90);
    QImage image(strip.size(), QImage::Format_ARGB32_Premultiplied);
    const QPolygonF arrow({QPointF(417.6, 45), QPointF(407, 40), QPointF(407, 50)});
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(Qt::black, 1.33));
        painter.drawLine(QPointF(46.4, 45), QPointF(417.6, 45));
        painter.setBrush(Qt::black);
        painter.drawPolygon(arrow);
        painter.setFont(QFont(QStringLiteral("Times New Roman"), 12));
        painter.drawText(QPointF(210, 38), QStringLiteral("a = 3 cm"));
    }
}
BENCHMARK(BM_QPainterSameLine)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZrBench"));
    QCoreApplication::setApplicationName(QStringLiteral("bench_dialogpreview"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    registerShapeFigures();
    gSnapKinds.fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
