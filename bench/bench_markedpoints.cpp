// Marked points on the page's paint path: with one-letter labels beside
// drawing the same dots and letters with QPainter directly (target: within
// 2x); with equation labels beside painting the same equations through the
// engine alone (target: within 1.5x); both linear in the number of points
// (2,000 within 12x of 200).
#include "GADFactory.h"
#include "ZrBenchMain.h"
#include "ZrEFonts.h"
#include "ZrEquationEngine.h"
#include "ZrFigAnnotatedPoint.h"
#include "ZrGlobals.h"
#include "ZrLabelEngine.h"
#include "ZrTextFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {
constexpr double pageScale = 2540.0 / 96;
constexpr int imageSide = 1200;
constexpr int labelAnchor = AnchorHCentre | AnchorVCentre;

ZrVector placeOf(int i)
{
    return ZrVector(1500.0 + (i * 7919) % 26000, 1500.0 + (i * 104729) % 26000);
}

QString labelOf(int i, bool equations)
{
    if (equations)
        return i % 2 ? QStringLiteral("x^2") : QStringLiteral("P_1");
    return QString(QChar(u'A' + i % 26));
}

struct BenchPoints
{
    BenchPoints(int count, bool equations)
    {
        for (int i = 0; i < count; ++i) {
            auto *point = static_cast<ZrFigAnnotatedPoint *>(registry.create(27, 0));
            point->points.editPoint(0)->position = placeOf(i);
            point->points.editPoint(1)->position = placeOf(i) + ZrVector(600, 600);
            ZrEditDataAnnotatedPoint *record = point->pointData();
            record->labelText = labelOf(i, equations);
            record->mode = equations ? EquationModeEquation : EquationModeText;
            point->setScale(pageScale);
            point->recompute();
            figures.push_back(point);
        }
    }
    GADFactory registry; ///< owns the figures
    std::vector<ZrFigAnnotatedPoint *> figures;
};

void paintFigures(benchmark::State &state, bool equations)
{
    BenchPoints bench(int(state.range(0)), equations);
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigure *figure : bench.figures)
            figure->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}

void BM_MarkedPointLetters(benchmark::State &state)
{
    paintFigures(state, false);
}
BENCHMARK(BM_MarkedPointLetters)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

// The peer: each point's dot as an ellipse and its letter by drawText,
// centred on the label point, in the figure's pen and font.
void BM_QPainterSameLetters(benchmark::State &state)
{
    BenchPoints bench(int(state.range(0)), false);
    struct Mark
    {
        QPointF point;
        QPointF label;
        QString text;
    };
    std::vector<Mark> marks;
    for (ZrFigAnnotatedPoint *figure : bench.figures)
        marks.push_back(
            {figure->points.point(0), figure->points.point(1), figure->pointData()->labelText});
    const ZrEditDataAnnotatedPoint *record = bench.figures.front()->pointData();
    const QPen pen = bench.figures.front()->drawingPen().pen;
    const QFont font = ZrEFonts::deviceFont(record->font);
    const double radius = record->size / 5;
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Mark &mark : marks) {
            painter.setPen(pen);
            painter.setBrush(pen.color());
            painter.drawEllipse(mark.point, radius, radius);
            painter.save();
            painter.setFont(font);
            painter.setPen(record->fontColor);
            painter.drawText(
                QRectF(mark.label - QPointF(50, 20), QSizeF(100, 40)), Qt::AlignCenter, mark.text);
            painter.restore();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QPainterSameLetters)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_MarkedPointEquations(benchmark::State &state)
{
    paintFigures(state, true);
}
BENCHMARK(BM_MarkedPointEquations)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

// The peer: the same equations, each in an engine of its own set up once,
// painted at the label points through the engine alone.
void BM_EngineSameEquations(benchmark::State &state)
{
    BenchPoints bench(int(state.range(0)), true);
    std::vector<std::unique_ptr<ZrLabelEngine>> labels;
    std::vector<ZrEquationEngine *> engines;
    std::vector<QPoint> places;
    for (ZrFigAnnotatedPoint *figure : bench.figures) {
        const ZrEditDataAnnotatedPoint *record = figure->pointData();
        labels.push_back(std::make_unique<ZrLabelEngine>());
        engines.push_back(&labels.back()->engineFor(
            record->labelText, record->mode, record->font, record->fontColor));
        places.push_back(figure->points.point(1).toPoint());
    }
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < engines.size(); ++i)
            ZrEquationEngine::paintRotated(&painter, places[i].x(), places[i].y(), labelAnchor,
                engines[i], labels[i]->options(), 0);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EngineSameEquations)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_markedpoints", registerTextFigures);
}
