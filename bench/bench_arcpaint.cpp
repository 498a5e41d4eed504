// Arcs, smooth curves and angle marks on the page's hot paths. Targets:
// - the page's snap at level 2 while a line is drawn over pages of arcs and
//   curves is linear (1,000 figures within 12x of 100);
// - painting 500 arcs and 500 smooth curves of 200 points through `paint`
//   within 2x of drawing their cached polylines and paths directly, linear
//   in the number of figures;
// - painting 200 angle marks with radian labels within 3x of drawing the
//   same arcs and equation labels directly (an engine held per mark), linear
//   in the number of marks;
// - one pointer move while a freehand curve is drawn (`nextCreationStep`,
//   `placeControlPoint`, paint) grows linearly with the points kept (2,000
//   within 12x of 200).
#include "GADArcPainting.h"
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrAngle.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrEquationEngine.h"
#include "ZrFigAngleMark.h"
#include "ZrFigArcBase.h"
#include "ZrFigLine.h"
#include "ZrFigSmoothLine.h"
#include "ZrGlobals.h"
#include "ZrLabelEngine.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {
constexpr double pageScale = 2540.0 / 96;
constexpr int imageSide = 1200;
constexpr double pi = 3.14159265358979;
constexpr int curvePoints = 200;
// Qt's horizontal and vertical centring.
constexpr int centred = 0x84;

ZrVector placeOf(int i)
{
    return ZrVector(2000.0 + (i * 7919) % 25000, 2000.0 + (i * 104729) % 25000);
}

ZrVector around(ZrVector centre, double angle, double radius)
{
    return ZrVector(centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle));
}

// A three-point arc over a third of a turn, without centre mark or arrows.
ZrFigArcBase *newArc(GADFactory &registry, int i)
{
    auto *arc = static_cast<ZrFigArcBase *>(registry.create(ToolArcThreePoint, 0));
    const ZrVector c = placeOf(i);
    const double radius = 600 + (i % 7) * 100;
    const double start = (i % 12) * pi / 6;
    const ZrVector clicks[] = {around(c, start, radius), around(c, start + 2 * pi / 3, radius),
        around(c, start + pi / 3, radius)};
    for (const ZrVector &at : clicks) {
        GADAttractedPoint candidate(at);
        arc->placeControlPoint(&candidate);
        arc->nextCreationStep();
    }
    ZrEditDataArc *record = arc->arcData();
    record->centreStyle = 0;
    record->startArrow = record->stopArrow = record->midArrow = 0;
    arc->needsUpdate = true;
    arc->recompute();
    return arc;
}

// A smooth open curve of `count` points winding across a 3,000-unit box.
ZrFigSmoothLine *newCurve(GADFactory &registry, int i, int count)
{
    auto *curve = static_cast<ZrFigSmoothLine *>(registry.create(ToolSmoothedCurve, 0));
    const ZrVector origin = placeOf(i + 5000);
    curve->points.resize(count);
    for (int k = 0; k < count; ++k) {
        const double x = 3000.0 * k / count;
        curve->points.editPoint(k)->position = origin + ZrVector(x, 400 * std::sin(k * 0.3 + i));
    }
    curve->pointCount = count;
    curve->needsUpdate = true;
    curve->recompute();
    return curve;
}

struct BenchArcsAndCurves
{
    BenchArcsAndCurves(int count, int pointsPerCurve)
    {
        for (int i = 0; i < count; ++i) {
            figures.push_back(newArc(registry, i));
            figures.push_back(newCurve(registry, i, pointsPerCurve));
        }
        for (ZrFigure *figure : figures)
            figure->setScale(pageScale);
    }
    GADFactory registry; ///< owns the figures
    std::vector<ZrFigure *> figures;
};

void BM_ArcAndCurvePaint(benchmark::State &state)
{
    BenchArcsAndCurves bench(int(state.range(0)), curvePoints);
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigure *figure : bench.figures)
            figure->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ArcAndCurvePaint)->Arg(100)->Arg(500)->Complexity(benchmark::oN);

// The arcs' cached polylines and the curves' cached paths, drawn directly.
void BM_QPainterArcPolylinesAndCurvePaths(benchmark::State &state)
{
    BenchArcsAndCurves bench(int(state.range(0)), curvePoints);
    struct Outline
    {
        QPen pen;
        QPolygonF polyline;
        QPainterPath path;
    };
    std::vector<Outline> outlines;
    for (ZrFigure *figure : bench.figures) {
        Outline outline;
        outline.pen = figure->drawingPen().pen;
        if (auto *arc = dynamic_cast<ZrFigArcBase *>(figure))
            outline.polyline = QPolygonF(arc->fixedPolyline());
        else
            outline.path = static_cast<ZrFigSmoothLine *>(figure)->path;
        outlines.push_back(outline);
    }
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Outline &outline : outlines) {
            painter.setPen(outline.pen);
            painter.setBrush(Qt::NoBrush);
            if (outline.path.isEmpty())
                painter.drawPolyline(outline.polyline);
            else
                painter.drawPath(outline.path);
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QPainterArcPolylinesAndCurvePaths)->Arg(100)->Arg(500)->Complexity(benchmark::oN);

ZrFigLine *newLine(GADFactory &registry, ZrVector a, ZrVector b)
{
    auto *line = static_cast<ZrFigLine *>(registry.create(ToolLine, 0));
    line->points.editPoint(0)->position = a;
    line->points.editPoint(1)->position = b;
    line->needsUpdate = true;
    line->recompute();
    return line;
}

// Marks with the measure in radians and the arc (style 6), each on its own
// pair of crossing lines.
struct BenchMarks
{
    explicit BenchMarks(int count)
    {
        for (int i = 0; i < count; ++i) {
            const ZrVector v = placeOf(i);
            const double turn = (i % 8) * pi / 8;
            const double opening = pi / 6 + (i % 5) * pi / 10;
            ZrFigLine *first = newLine(registry, around(v, turn + pi, 1500), around(v, turn, 1500));
            ZrFigLine *second = newLine(
                registry, around(v, turn + opening + pi, 1500), around(v, turn + opening, 1500));
            auto *mark = static_cast<ZrFigAngleMark *>(registry.create(ToolAngleOneClick, 0));
            ZrEditDataAngle *record = mark->angleData();
            record->markStyle = 6;
            record->angleUnit = 1;
            record->arcArrows = 0;
            GADAttractedPoint candidate(v);
            ZrAttachment &a = candidate.attachment;
            a.kind = ZrAttachmentKind::Intersection;
            a.firstFigureId = first->id;
            a.secondFigureId = second->id;
            double size = 0.0;
            a.spare = GADLine::angleSectorAt(
                first->segment, second->segment, around(v, turn + opening / 2, 400), size);
            a.target.parameter = 400;
            mark->placeControlPoint(&candidate);
            mark->nextCreationStep();
            mark->setScale(pageScale);
            marks.push_back(mark);
        }
    }
    GADFactory registry; ///< owns the lines and marks
    std::vector<ZrFigAngleMark *> marks;
};

void BM_AngleMarkPaint(benchmark::State &state)
{
    BenchMarks bench(int(state.range(0)));
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    // The first paint sets each mark's engine up; the repaints are timed.
    {
        QPainter painter(&image);
        for (ZrFigAngleMark *mark : bench.marks)
            mark->paint(&painter, false, nullptr);
    }
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (ZrFigAngleMark *mark : bench.marks)
            mark->paint(&painter, false, nullptr);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AngleMarkPaint)->Arg(50)->Arg(200)->Complexity(benchmark::oN);

// The marks' arcs as polylines and their labels through engines set up
// beforehand, one per mark.
void BM_QPainterArcsAndEquationLabels(benchmark::State &state)
{
    BenchMarks bench(int(state.range(0)));
    struct Mark
    {
        QPen pen;
        QPolygonF arc;
        ZrLabelEngine label;
        ZrEquationEngine *engine = nullptr;
        QPoint labelAt;
    };
    std::vector<Mark> marks(bench.marks.size());
    for (size_t i = 0; i < marks.size(); ++i) {
        ZrFigAngleMark *figure = bench.marks[i];
        const ZrEditDataAngle *record = figure->angleData();
        Mark &mark = marks[i];
        mark.pen = figure->drawingPen().pen;
        const ZrVector v(figure->points.point(0));
        const auto onPage = [&](ZrVector arm) {
            return ZrVector(v.x + arm.x / pageScale, v.y + arm.y / pageScale);
        };
        for (const ZrVector &p : GADArcPainting::sampleArc(v, onPage(figure->firstArm),
                 onPage(figure->secondArm), ZrVector(figure->points.point(1))))
            mark.arc << p.toQPointF();
        mark.engine = &mark.label.engineFor(angleToText(figure->angleSize, 1, 0),
            EquationModeEquation, record->font, record->fontColor);
        mark.labelAt = figure->points.point(2).toPoint();
    }
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (Mark &mark : marks) {
            ZrEquationEngine::paintRotated(&painter, mark.labelAt.x(), mark.labelAt.y(), centred,
                mark.engine, mark.label.options(), 0.0);
            painter.setPen(mark.pen);
            painter.drawPolyline(mark.arc);
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_QPainterArcsAndEquationLabels)->Arg(50)->Arg(200)->Complexity(benchmark::oN);

// A page of arcs and smooth curves of 20 points, half of each.
struct BenchPage
{
    explicit BenchPage(int count)
    {
        gadLevel = 2;
        for (int i = 0; i < count; ++i) {
            ZrFigure *figure = i % 2 ? static_cast<ZrFigure *>(newCurve(gFigureRegistry, i, 20))
                                     : newArc(gFigureRegistry, i);
            page.addFigure(figure);
        }
        page.setTool(ToolLine);
        page.rebuildSnapCaches();
    }
    ~BenchPage() { gFigureRegistry.clear(); }
    ZrDrawWidget page;
};

ZrVector mouseAt(int move)
{
    return ZrVector(3000.0 + (move * 37) % 20000, 4000.0 + (move * 53) % 20000);
}

void BM_PageSnapOverArcsAndCurves(benchmark::State &state)
{
    BenchPage bench(int(state.range(0)));
    ZrFigLine *drawn = newLine(gFigureRegistry, ZrVector(5000, 5000), ZrVector(6000, 6000));
    int move = 0;
    GADAttractedPoint best;
    for (auto _ : state) {
        bench.page.snap(&best, mouseAt(move++), 2, drawn, ToolLine, 1);
        benchmark::DoNotOptimize(best.position);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PageSnapOverArcsAndCurves)->Arg(100)->Arg(1000)->Complexity(benchmark::oN);

// One pointer move of the freehand tool that keeps a point, on a curve of
// n points; the curve is put back to n points between moves.
void BM_FreehandPointerMove(benchmark::State &state)
{
    const int kept = int(state.range(0));
    GADFactory registry;
    auto *curve = static_cast<ZrFigSmoothLine *>(registry.create(ToolFreehand, 0));
    curve->setScale(pageScale);
    const double spacing = curve->curveData()->minSpacing + 10.0;
    const auto pointer = [&](int k) {
        return ZrVector(2000 + spacing * k * 0.05, 5000 + 300 * std::sin(k * 0.2));
    };
    GADAttractedPoint first(pointer(0));
    curve->placeControlPoint(&first);
    for (int k = 1; k < kept; ++k) {
        curve->nextCreationStep();
        GADAttractedPoint move(pointer(k * 20));
        curve->placeControlPoint(&move);
    }
    const int step = curve->creationStep;
    QImage image(imageSide, imageSide, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto _ : state) {
        curve->nextCreationStep();
        GADAttractedPoint move(pointer((step + 1) * 20));
        curve->placeControlPoint(&move);
        curve->paint(&painter, false, nullptr);
        state.PauseTiming();
        curve->points.resize(step + 1);
        curve->creationStep = step;
        curve->pointCount = step + 1;
        state.ResumeTiming();
    }
    state.counters["points"] = double(curve->points.count());
    state.SetComplexityN(kept);
}
BENCHMARK(BM_FreehandPointerMove)->Arg(200)->Arg(2000)->Complexity(benchmark::oN);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_arcpaint", startShapeBenchmarks);
}
