// Marked points on the page's paint path: with one-letter labels beside
// drawing the same dots and letters with QPainter directly (target: within
// 2x); with equation labels beside painting the same dots with QPainter and
// the same equations through the engine alone (target: within 1.5x); both
// linear in the number of points
// (2,000 within 12x of 200). Each case paints an ARGB32 image and, as its
// Premultiplied twin, the format the program paints on.
#include "GADFactory.h"
#include "ZrBenchMain.h"
#include "ZrEFonts.h"
#include "ZrEquationEngine.h"
#include "ZrFigAnnotatedPoint.h"
#include "ZrGlobals.h"
#include "ZrLabelEngine.h"
#include "ZrNumeric.h"
#include "ZrPen.h"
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

void paintFigures(const BenchPoints &bench, QImage &image)
{
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (ZrFigure *figure : bench.figures)
        figure->paint(&painter, false, nullptr);
}

void paintFigures(benchmark::State &state, bool equations, QImage::Format format)
{
    BenchPoints bench(int(state.range(0)), equations);
    QImage image(imageSide, imageSide, format);
    for (auto _ : state)
        paintFigures(bench, image);
    state.SetComplexityN(state.range(0));
}

/// Each point's dot as the figures paint it, as QPainter primitives: a disc
/// of twice the mark unit in a one-pixel outline of the figure's colour.
struct DotReplay
{
    explicit DotReplay(const BenchPoints &bench)
    {
        const ZrEditDataAnnotatedPoint *record = bench.figures.front()->pointData();
        outline = bench.figures.front()->drawingPen().pen;
        outline.setStyle(Qt::SolidLine);
        outline.setWidthF(qPenWidth(0.75 / 72 * 96));
        QColor opaque = outline.color();
        opaque.setAlpha(255);
        fill = QBrush(opaque);
        radius = truncatedToInt(2 * record->size / 5);
    }
    void paint(QPainter &painter, QPointF point) const
    {
        painter.setPen(outline);
        painter.setBrush(fill);
        painter.drawEllipse(point, radius, radius);
    }

    QPen outline;
    QBrush fill;
    double radius = 0;
};

/// What the figures paint of one-letter labels, as QPainter primitives: each
/// point's dot and its letter, centred in its measured box on the label
/// point's whole pixel, in the label's font and colour.
struct LetterReplay
{
    explicit LetterReplay(const BenchPoints &bench) : dot(bench)
    {
        const ZrEditDataAnnotatedPoint *record = bench.figures.front()->pointData();
        font = ZrEFonts::deviceFont(record->font);
        fontColor = record->fontColor;
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        QPainter measuring(&probe);
        measuring.setFont(font);
        const QFontMetrics metrics = measuring.fontMetrics();
        for (ZrFigAnnotatedPoint *figure : bench.figures) {
            const QString text = figure->pointData()->labelText;
            const QSizeF size = metrics.size(0, text);
            const QPointF label(truncatedToInt(figure->points.point(1).x()),
                truncatedToInt(figure->points.point(1).y()));
            marks.push_back({figure->points.point(0),
                QRectF(label - QPointF(size.width() / 2, size.height() / 2), size), text});
        }
    }
    void paint(QImage &image) const
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Mark &mark : marks) {
            dot.paint(painter, mark.point);
            painter.save();
            painter.setFont(font);
            painter.setPen(fontColor);
            painter.drawText(mark.box, Qt::AlignCenter, mark.text);
            painter.restore();
        }
    }

    struct Mark
    {
        QPointF point;
        QRectF box;
        QString text;
    };
    DotReplay dot;
    std::vector<Mark> marks;
    QFont font;
    QColor fontColor;
};

void paintLetterReplay(benchmark::State &state, QImage::Format format)
{
    BenchPoints bench(int(state.range(0)), false);
    const LetterReplay replay(bench);
    QImage replayed(imageSide, imageSide, format);
    replayed.fill(Qt::white);
    QImage figures = replayed.copy();
    replay.paint(replayed);
    paintFigures(bench, figures);
    if (replayed != figures) {
        state.SkipWithError("the replay paints other pixels than the figures");
        return;
    }
    QImage image(imageSide, imageSide, format);
    for (auto _ : state)
        replay.paint(image);
    state.SetComplexityN(state.range(0));
}

void BM_MarkedPointLetters(benchmark::State &state)
{
    paintFigures(state, false, QImage::Format_ARGB32);
}
BENCHMARK(BM_MarkedPointLetters)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_QPainterSameLetters(benchmark::State &state)
{
    paintLetterReplay(state, QImage::Format_ARGB32);
}
BENCHMARK(BM_QPainterSameLetters)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_MarkedPointLettersPremultiplied(benchmark::State &state)
{
    paintFigures(state, false, QImage::Format_ARGB32_Premultiplied);
}
BENCHMARK(BM_MarkedPointLettersPremultiplied)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_QPainterSameLettersPremultiplied(benchmark::State &state)
{
    paintLetterReplay(state, QImage::Format_ARGB32_Premultiplied);
}
BENCHMARK(BM_QPainterSameLettersPremultiplied)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_MarkedPointEquations(benchmark::State &state)
{
    paintFigures(state, true, QImage::Format_ARGB32);
}
BENCHMARK(BM_MarkedPointEquations)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

// The peer: each point's dot as the figures paint it, with QPainter, and
// the same equations, each in an engine of its own set up once, painted at
// the label points through the engine alone. "differing" counts the pixels
// it paints otherwise than the figures.
void paintEngineEquations(benchmark::State &state, QImage::Format format)
{
    BenchPoints bench(int(state.range(0)), true);
    const DotReplay dot(bench);
    std::vector<std::unique_ptr<ZrLabelEngine>> labels;
    std::vector<ZrEquationEngine *> engines;
    std::vector<QPointF> points;
    std::vector<QPoint> places;
    for (ZrFigAnnotatedPoint *figure : bench.figures) {
        const ZrEditDataAnnotatedPoint *record = figure->pointData();
        labels.push_back(std::make_unique<ZrLabelEngine>());
        engines.push_back(&labels.back()->engineFor(
            record->labelText, record->mode, record->font, record->fontColor));
        points.push_back(figure->points.point(0));
        places.push_back(figure->points.point(1).toPoint());
    }
    const auto paint = [&](QImage &image) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (size_t i = 0; i < engines.size(); ++i) {
            dot.paint(painter, points[i]);
            ZrEquationEngine::paintRotated(&painter, places[i].x(), places[i].y(), labelAnchor,
                engines[i], labels[i]->options(), 0);
        }
    };
    QImage replayed(imageSide, imageSide, format);
    replayed.fill(Qt::white);
    QImage figures = replayed.copy();
    paint(replayed);
    paintFigures(bench, figures);
    int differing = 0;
    for (int y = 0; y < imageSide; ++y)
        for (int x = 0; x < imageSide; ++x)
            differing += replayed.pixel(x, y) != figures.pixel(x, y) ? 1 : 0;
    QImage image(imageSide, imageSide, format);
    for (auto _ : state)
        paint(image);
    state.counters["differing"] = differing;
    state.SetComplexityN(state.range(0));
}

void BM_EngineSameEquations(benchmark::State &state)
{
    paintEngineEquations(state, QImage::Format_ARGB32);
}
BENCHMARK(BM_EngineSameEquations)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_MarkedPointEquationsPremultiplied(benchmark::State &state)
{
    paintFigures(state, true, QImage::Format_ARGB32_Premultiplied);
}
BENCHMARK(BM_MarkedPointEquationsPremultiplied)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

void BM_EngineSameEquationsPremultiplied(benchmark::State &state)
{
    paintEngineEquations(state, QImage::Format_ARGB32_Premultiplied);
}
BENCHMARK(BM_EngineSameEquationsPremultiplied)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_markedpoints", registerTextFigures);
}
