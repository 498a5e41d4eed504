// Painting line figures through the figure base, beside QPainter drawing
// the same segments (and, with measurement labels, the same texts).
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrBenchMain.h"
#include "ZrEFonts.h"
#include "ZrEditDataLine.h"
#include "ZrFigLine.h"
#include "ZrGlobals.h"
#include "ZrLength.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <vector>

namespace {
// Page units per pixel at 96 dpi, about 26.46, so the 1200 pixel image spans about 31750 units.
// The lines below stay between 0 and 30299 on both axes and so fall inside it.
constexpr double pageScale = 2540.0 / 96;
constexpr int imageSide = 1200;

// Scatters the starts repeatably, so both sides of a comparison get the same lines: i = 4 gives x
// = 500 + 31676 % 28000 = 4176 and y = 500 + 418916 % 28000 = 27416. The int product with 104729
// overflows from i = 20506 on, which limits the line count.
ZrVector lineStart(int i)
{
    return ZrVector(500.0 + (i * 7919) % 28000, 500.0 + (i * 104729) % 28000);
}

struct BenchLines
{
    BenchLines(int count, bool measured)
    {
        for (int i = 0; i < count; ++i) {
            // The cast is unchecked, so code 1 must create a ZrFigLine.
            auto *line = static_cast<ZrFigLine *>(registry.create(1, 0));
            line->points.editPoint(0)->position = lineStart(i);
            // The y offset cycles through 700, 400, 100, -200 and -500, giving five slopes.
            line->points.editPoint(1)->position
                = lineStart(i) + ZrVector(1800, 700 - (i % 5) * 300);
            line->needsUpdate = true;
            line->recompute();
            line->lineData()->showMeasurement = measured;
            line->setScale(pageScale);
            lines.push_back(line);
        }
    }
    GADFactory registry; ///< owns the lines
    // Plain pointers into the registry, valid only while this object lives.
    std::vector<ZrFigLine *> lines;
};

// The label the figure shows for its length, built as the figure does.
QString lengthLabel(ZrFigLine &line)
{
    const ZrEditDataLine *record = line.lineData();
    ZrLength length;
    length.unit = length.defaultUnit = ZrLength::Centimetre;
    length.hundredths = GADMath::norm(line.points.mappedPoint(1) - line.points.mappedPoint(0));
    return length.text(record->withUnits, record->decimalPlaces);
}

void paintFigures(benchmark::State &state, bool measured)
{
    // Built ahead of the loop, so creating the figures is not timed.
    BenchLines bench(int(state.range(0)), measured);
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is not cleared between passes; each paints over the last, here and in the
        // peer.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigLine *line : bench.lines)
            line->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}

void paintDirectly(benchmark::State &state, bool measured)
{
    BenchLines bench(int(state.range(0)), measured);
    struct Segment
    {
        QLineF line;
        QPen pen;
        QString label;
        QPointF labelAt;
    };
    // Geometry, pens and label texts are gathered before the loop, leaving only QPainter work in
    // the timing.
    std::vector<Segment> segments;
    for (ZrFigLine *line : bench.lines) {
        const QPointF a = line->points.point(0);
        const QPointF b = line->points.point(1);
        // An empty label marks an unmeasured line, and the loop then skips its text.
        segments.push_back({QLineF(a, b), line->drawingPen().pen,
            measured ? lengthLabel(*line) : QString(), (a + b) / 2});
    }
    // The first line's font serves all labels; front() needs at least one line.
    const QFont font = ZrEFonts::deviceFont(bench.lines.front()->lineData()->font);
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(font);
        for (const Segment &segment : segments) {
            painter.setPen(segment.pen);
            painter.drawLine(segment.line);
            // The midpoint is where the text's baseline starts, so the label isn't centred on it.
            if (!segment.label.isEmpty())
                painter.drawText(segment.labelAt, segment.label);
        }
    }
    state.SetComplexityN(state.range(0));
}

void BM_LineFigurePaint(benchmark::State &state)
{
    paintFigures(state, false);
}
// The line counts passed to SetComplexityN let the two sizes be fitted to linear growth.
BENCHMARK(BM_LineFigurePaint)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

void BM_QPainterSameSegments(benchmark::State &state)
{
    paintDirectly(state, false);
}
BENCHMARK(BM_QPainterSameSegments)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

void BM_LineFigurePaintMeasured(benchmark::State &state)
{
    paintFigures(state, true);
}
BENCHMARK(BM_LineFigurePaintMeasured)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

void BM_QPainterSameSegmentsAndTexts(benchmark::State &state)
{
    paintDirectly(state, true);
}
BENCHMARK(BM_QPainterSameSegmentsAndTexts)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_linepaint", startShapeBenchmarks);
}
