// A slider dragged in the line dialog repaints its preview at every value:
// one step (value set, the dialog rendered with its preview) against the
// 16.7 ms frame of a drag, and the preview's own paint (a temporary line,
// the values copied, its points placed, drawn, destroyed) against raw
// QPainter drawing the same segment, arrow and label. The angle-mark
// dialog repaints with its ten style icons drawn anew from fresh marks
// (against the same frame; the icons alone below 4 ms); the ruler, clock
// and bearing previews each against drawing a figure built once with the
// same record on the same image (within 3x, below 2 ms).
#include "ZrAOptionArray.h"
#include "ZrAngleMarkProperties.h"
#include "ZrArrowHeadGroup.h"
#include "ZrBearingsProperties.h"
#include "ZrClockProperties.h"
#include "ZrFigBearing.h"
#include "ZrFigClock.h"
#include "ZrFigRuler.h"
#include "ZrFigureProperties.h"
#include "ZrInstrumentFigures.h"
#include "ZrLineEndCombo.h"
#include "ZrLineProperties.h"
#include "ZrRulerProperties.h"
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
/// Each step types another label, so all ten icons are drawn anew.
void BM_AngleMarkDialogRepaint(benchmark::State &state)
{
    ZrAngleMarkProperties dialog;
    dialog.resize(505, 355);
    dialog.ensurePolished();
    QImage image(dialog.size(), QImage::Format_ARGB32_Premultiplied);
    int step = 0;
    for (auto _ : state) {
        dialog.text->setText(QString::number(step++));
        dialog.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_AngleMarkDialogRepaint)->Unit(benchmark::kMillisecond);

void BM_AngleMarkIcons(benchmark::State &state)
{
    ZrAngleMarkProperties dialog;
    int step = 0;
    for (auto _ : state) {
        dialog.text->setText(QString::number(step++));
        benchmark::DoNotOptimize(dialog.refreshIcons());
    }
}
BENCHMARK(BM_AngleMarkIcons)->Unit(benchmark::kMillisecond);

const QRect instrumentArea(0, 0, 380, 160);

template<typename Run> void paintLoop(benchmark::State &state, Run run)
{
    QImage image(instrumentArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        run(painter);
    }
}

/// Units per pixel of the benchmarks' images (96 dpi).
double imageScale()
{
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    return ZrFigureProperties::pageUnitsPerPixel(&painter);
}

void BM_RulerPreviewPaint(benchmark::State &state)
{
    ZrFigRuler ruler;
    ZrRulerProperties dialog;
    dialog.loadFigure(&ruler);
    paintLoop(state, [&](QPainter &painter) { dialog.paintPreview(&painter, instrumentArea); });
}
BENCHMARK(BM_RulerPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_RulerFigurePeer(benchmark::State &state)
{
    ZrFigRuler ruler;
    ZrRulerProperties dialog;
    dialog.loadFigure(&ruler);
    ZrFigRuler built;
    dialog.storeInto(*built.rulerData());
    ZrRulerProperties::placePreview(built, instrumentArea, imageScale());
    paintLoop(state, [&](QPainter &painter) {
        built.draw(&painter, built.drawingPen(), built.style->brush, nullptr);
    });
}
BENCHMARK(BM_RulerFigurePeer)->Unit(benchmark::kMicrosecond);

void BM_ClockPreviewPaint(benchmark::State &state)
{
    ZrFigClock clock;
    ZrClockProperties dialog;
    dialog.loadFigure(&clock);
    const QRect square(0, 0, 160, 160);
    paintLoop(state, [&](QPainter &painter) { dialog.paintPreview(&painter, square); });
}
BENCHMARK(BM_ClockPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_ClockFigurePeer(benchmark::State &state)
{
    ZrFigClock clock;
    ZrClockProperties dialog;
    dialog.loadFigure(&clock);
    ZrFigClock built;
    dialog.storeInto(*built.clockData());
    ZrClockProperties::placePreview(built, QRect(0, 0, 160, 160));
    paintLoop(state, [&](QPainter &painter) {
        built.draw(&painter, built.drawingPen(), built.style->brush, nullptr);
    });
}
BENCHMARK(BM_ClockFigurePeer)->Unit(benchmark::kMicrosecond);

void BM_BearingPreviewPaint(benchmark::State &state)
{
    ZrFigBearing bearing;
    ZrBearingsProperties dialog;
    dialog.loadFigure(&bearing);
    paintLoop(state, [&](QPainter &painter) { dialog.paintPreview(&painter, instrumentArea); });
}
BENCHMARK(BM_BearingPreviewPaint)->Unit(benchmark::kMicrosecond);

void BM_BearingFigurePeer(benchmark::State &state)
{
    ZrFigBearing bearing;
    ZrBearingsProperties dialog;
    dialog.loadFigure(&bearing);
    ZrFigBearing built;
    dialog.storeInto(*built.bearingData());
    ZrBearingsProperties::placePreview(built, instrumentArea, imageScale());
    paintLoop(state, [&](QPainter &painter) {
        built.draw(&painter, built.drawingPen(), built.style->brush, nullptr);
    });
}
BENCHMARK(BM_BearingFigurePeer)->Unit(benchmark::kMicrosecond);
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
    registerInstrumentFigures();
    gSnapKinds.fill();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
