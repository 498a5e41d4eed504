// Level-3 snapping over pages of mixed figures (lines, circles, arcs,
// ellipses, polygons and smoothed curves), the level-3 snap-cache rebuild,
// and the memory a line figure takes. Every ratio is measured inside one
// benchmark, both sides for the same move or page in the same iteration, so
// that a loaded machine slows both alike. Targets:
// - BM_SnapLevels: one snap at level 3 while a line is drawn (construction
//   lines through its start) within 5x of the level-2 snap of the same page
//   ("l3_vs_l2"), and the level-2 snap within 3x of the kernel's own scan of
//   the same shapes ("l2_vs_kernel"), at 100 and 1,000 figures;
// - BM_Level3RebuildScaling: the level-3 rebuild of 400 figures within 2.5x
//   of 200 figures at the same density ("ratio");
// - BM_CurvePairRebuild: the level-3 rebuild of a page of two crossing
//   smoothed curves within 5x of two polygons through the same vertices
//   ("ratio");
// - BM_LineFigureMemory: a line figure as made takes at most 3 KB of heap
//   (the benchmark fails above it).
#include "GADAttractedPoint.h"
#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrBenchMain.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrFigArcBase.h"
#include "ZrFigEllipse.h"
#include "ZrFigLine.h"
#include "ZrFigPolygon.h"
#include "ZrFigSmoothLine.h"
#include "ZrGlobals.h"
#include "ZrShapeFigures.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QSettings>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double pi = 3.14159265358979;
// The side of a square page holding 100 figures; pages of other counts
// keep that density.
constexpr double sideFor100 = 20000.0;
constexpr int polygonVertices = 6;
constexpr int curvePoints = 12;
constexpr double lineFigureBudget = 3072.0;

// The calling thread's processor time: on a loaded machine the two sides
// of a ratio are then slowed alike by what else runs.
struct Clock
{
    using time_point = double;
    static double now()
    {
        timespec at {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &at);
        return double(at.tv_sec) + double(at.tv_nsec) * 1e-9;
    }
};

double seconds(double from, double to)
{
    return to - from;
}

double sideFor(int count)
{
    return sideFor100 * std::sqrt(count / 100.0);
}

ZrVector around(ZrVector centre, double angle, double radius)
{
    return ZrVector(centre.x + radius * std::cos(angle), centre.y - radius * std::sin(angle));
}

void placeAll(ZrFigure *figure, const std::vector<ZrVector> &at)
{
    figure->points.resize(int(at.size()));
    for (size_t k = 0; k < at.size(); ++k)
        figure->points.editPoint(int(k))->position = at[k];
    figure->pointCount = int(at.size());
}

ZrFigure *newLine(ZrVector a, ZrVector b)
{
    ZrFigure *line = gFigureRegistry.create(ToolLine, 0);
    line->points.editPoint(0)->position = a;
    line->points.editPoint(1)->position = b;
    line->recompute();
    return line;
}

ZrFigure *newArc(ZrVector centre, double radius, double start)
{
    ZrFigure *arc = gFigureRegistry.create(ToolArcThreePoint, 0);
    for (const ZrVector &at : {around(centre, start, radius),
             around(centre, start + 2 * pi / 3, radius), around(centre, start + pi / 3, radius)}) {
        GADAttractedPoint click(at);
        arc->placeControlPoint(&click);
        arc->nextCreationStep();
    }
    arc->needsUpdate = true;
    arc->recompute();
    return arc;
}

ZrFigure *newEllipse(ZrVector corner, double width, double height)
{
    ZrFigure *ellipse = gFigureRegistry.create(ToolEllipseBoundingRect, 0);
    const ZrVector corners[] = {corner, corner + ZrVector(width, 0),
        corner + ZrVector(width, height), corner + ZrVector(0, height)};
    for (int k = 0; k < 4; ++k)
        ellipse->points.editPoint(k)->position = corners[k];
    ellipse->recompute();
    return ellipse;
}

ZrFigure *newPolygon(const std::vector<ZrVector> &vertices)
{
    auto *polygon = static_cast<ZrFigPolygon *>(gFigureRegistry.create(ToolPolygon, 0));
    std::vector<ZrVector> at = vertices;
    // The polygon keeps one point beyond its vertices.
    at.push_back(vertices.back());
    placeAll(polygon, at);
    polygon->pointCount = int(vertices.size());
    polygon->polygonData()->padEdges(int(vertices.size()));
    polygon->recompute();
    return polygon;
}

ZrFigure *newCurve(const std::vector<ZrVector> &through)
{
    ZrFigure *curve = gFigureRegistry.create(ToolSmoothedCurve, 0);
    placeAll(curve, through);
    curve->needsUpdate = true;
    curve->recompute();
    return curve;
}

// A wavy run of points from origin, `count` of them over `length` units.
std::vector<ZrVector> wave(ZrVector origin, int count, double length, double phase)
{
    std::vector<ZrVector> at;
    for (int k = 0; k < count; ++k)
        at.push_back(
            origin + ZrVector(length * k / (count - 1), 500.0 * std::sin(k * 0.9 + phase)));
    return at;
}

// Figure i of a mixed page with a side of `side` units.
ZrFigure *mixedFigure(QRandomGenerator &random, int i, double side)
{
    const double atX = 500.0 + random.bounded(side);
    const ZrVector at(atX, 500.0 + random.bounded(side));
    const double size = 600.0 + random.bounded(900.0);
    const double turn = random.bounded(2 * pi);
    switch (i % 6) {
    case 0:
        return newLine(at, around(at, turn, 2 * size));
    case 1: {
        ZrFigure *circle = gFigureRegistry.create(ToolCircleCentreRadius, 0);
        circle->points.editPoint(0)->position = at;
        circle->points.editPoint(1)->position = at + ZrVector(size, 0);
        circle->recompute();
        return circle;
    }
    case 2:
        return newArc(at, size, turn);
    case 3:
        return newEllipse(at, 2 * size, size);
    case 4: {
        std::vector<ZrVector> vertices;
        for (int k = 0; k < polygonVertices; ++k)
            vertices.push_back(
                around(at, turn + 2 * pi * k / polygonVertices, k % 2 ? size : size * 0.6));
        return newPolygon(vertices);
    }
    default:
        return newCurve(wave(at, curvePoints, 3 * size, turn));
    }
}

/// A page of mixed figures at the density of 100 on a 20,000-unit square,
/// its caches built at one GAD level.
struct MixedPage
{
    MixedPage(int count, int level, quint32 seed = 58)
    {
        QRandomGenerator random(seed);
        // Appended without addFigure, which would rebuild the caches after
        // every figure.
        for (int i = 0; i < count; ++i)
            page.figures.append(mixedFigure(random, i, sideFor(count)));
        page.setTool(ToolLine);
        gadLevel = level;
        page.rebuildSnapCaches();
    }
    ZrDrawWidget page;
};

// The kernel's own mouse-move scan of a page's shapes: a projection on every
// shape, then the best of the cached and the fresh candidates.
double kernelScan(ZrDrawWidget &page, ZrVector mouse, std::vector<GADAttractedPoint> &onFigure)
{
    onFigure.clear();
    for (int i = 0; i < page.intersections.size(); ++i) {
        GADAttractedPoint c;
        c.weight = 40;
        c.position = page.intersections.at(i).shape->project(mouse, &c.attachment.target, true);
        onFigure.push_back(c);
    }
    GADAttractedPoint best;
    double bestScore = 0;
    bestAttractedPointIndex(page.pointCandidates, mouse, &best, &bestScore, nullptr);
    bestAttractedPointIndex(onFigure, mouse, &best, &bestScore, nullptr);
    return bestScore;
}

void BM_SnapLevels(benchmark::State &state)
{
    const int count = int(state.range(0));
    const double side = sideFor(count);
    MixedPage level3(count, 3);
    MixedPage level2(count, 2);
    // The line being drawn starts in the middle of the page.
    ZrFigure *drawn = newLine(ZrVector(side / 2, side / 2), ZrVector(side / 2 + 1000, side / 2));
    QRandomGenerator random(7);
    std::vector<GADAttractedPoint> onFigure;
    double level3Time = 0;
    double level2Time = 0;
    double kernelTime = 0;
    GADAttractedPoint best;
    for (auto _ : state) {
        const double mouseX = 500.0 + random.bounded(side);
        const ZrVector mouse(mouseX, 500.0 + random.bounded(side));
        const Clock::time_point start = Clock::now();
        gadLevel = 3;
        level3.page.snap(&best, mouse, 3, drawn, ToolLine, 1);
        benchmark::DoNotOptimize(best.position);
        const Clock::time_point afterLevel3 = Clock::now();
        gadLevel = 2;
        level2.page.snap(&best, mouse, 2, drawn, ToolLine, 1);
        benchmark::DoNotOptimize(best.position);
        const Clock::time_point afterLevel2 = Clock::now();
        benchmark::DoNotOptimize(kernelScan(level2.page, mouse, onFigure));
        const Clock::time_point end = Clock::now();
        level3Time += seconds(start, afterLevel3);
        level2Time += seconds(afterLevel3, afterLevel2);
        kernelTime += seconds(afterLevel2, end);
        state.SetIterationTime(seconds(start, end));
    }
    const double moves = double(state.iterations());
    state.counters["l3_us"] = level3Time / moves * 1e6;
    state.counters["l2_us"] = level2Time / moves * 1e6;
    state.counters["kernel_us"] = kernelTime / moves * 1e6;
    state.counters["l3_vs_l2"] = level3Time / level2Time;
    state.counters["l2_vs_kernel"] = level2Time / kernelTime;
    state.counters["constructions"] = double(level3.page.constructionIntersections.size());
    gadLevel = 2;
}
BENCHMARK(BM_SnapLevels)->Arg(100)->Arg(1000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_Level3RebuildScaling(benchmark::State &state)
{
    MixedPage small(200, 3);
    MixedPage large(400, 3);
    double smallTime = 0;
    double largeTime = 0;
    gadLevel = 3;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        small.page.rebuildSnapCaches();
        const Clock::time_point middle = Clock::now();
        large.page.rebuildSnapCaches();
        const Clock::time_point end = Clock::now();
        smallTime += seconds(start, middle);
        largeTime += seconds(middle, end);
        state.SetIterationTime(seconds(start, end));
    }
    const double rebuilds = double(state.iterations());
    state.counters["200_ms"] = smallTime / rebuilds * 1e3;
    state.counters["400_ms"] = largeTime / rebuilds * 1e3;
    state.counters["ratio"] = largeTime / smallTime;
    state.counters["pairs_400"] = double(large.page.pairCandidates.size());
    state.counters["pairs_200"] = double(small.page.pairCandidates.size());
    gadLevel = 2;
}
BENCHMARK(BM_Level3RebuildScaling)->UseManualTime()->Unit(benchmark::kMillisecond);

// Two figures through the same two crossing waves of `vertices` points.
struct PairPage
{
    PairPage(int vertices, bool curves)
    {
        const std::vector<ZrVector> first = wave(ZrVector(1000, 3000), vertices, 8000, 0.0);
        std::vector<ZrVector> second = wave(ZrVector(1000, 3200), vertices, 8000, 2.0);
        for (ZrVector &p : second)
            p = ZrVector(p.x + 150, p.y);
        page.addFigure(curves ? newCurve(first) : newPolygon(first));
        page.addFigure(curves ? newCurve(second) : newPolygon(second));
        page.setTool(ToolLine);
    }
    ZrDrawWidget page;
};

void BM_CurvePairRebuild(benchmark::State &state)
{
    const int vertices = int(state.range(0));
    PairPage curves(vertices, true);
    PairPage polygons(vertices, false);
    double curveTime = 0;
    double polygonTime = 0;
    gadLevel = 3;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        curves.page.rebuildSnapCaches();
        const Clock::time_point middle = Clock::now();
        polygons.page.rebuildSnapCaches();
        const Clock::time_point end = Clock::now();
        curveTime += seconds(start, middle);
        polygonTime += seconds(middle, end);
        state.SetIterationTime(seconds(start, end));
    }
    const double rebuilds = double(state.iterations());
    state.counters["curves_us"] = curveTime / rebuilds * 1e6;
    state.counters["polygons_us"] = polygonTime / rebuilds * 1e6;
    state.counters["ratio"] = curveTime / polygonTime;
    state.counters["curve_meetings"] = double(curves.page.pairCandidates.size());
    state.counters["polygon_meetings"] = double(polygons.page.pairCandidates.size());
    gadLevel = 2;
}
// Polygons of 20 sides or more offer no snap shapes.
BENCHMARK(BM_CurvePairRebuild)->Arg(8)->Arg(16)->UseManualTime()->Unit(benchmark::kMicrosecond);

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_LineFigureMemory(benchmark::State &state)
{
    constexpr int figures = 2000;
    double perFigure = 0;
    for (auto _ : state) {
        std::vector<ZrFigure *> made;
        made.reserve(figures);
        const size_t before = heapInUse();
        for (int i = 0; i < figures; ++i)
            made.push_back(newLine(ZrVector(i, 10), ZrVector(i, 2000)));
        perFigure = double(heapInUse() - before) / figures;
        state.PauseTiming();
        gFigureRegistry.clear();
        state.ResumeTiming();
    }
    state.counters["bytes_per_figure"] = perFigure;
    if (perFigure > lineFigureBudget) {
        static const std::string message
            = "a line figure takes " + std::to_string(int(perFigure)) + " bytes, more than 3 KB";
        state.SkipWithError(message.c_str());
    }
}
BENCHMARK(BM_LineFigureMemory)->Iterations(3)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char **argv)
{
    return runPageBenchmarks(argc, argv, "bench_snaplevels", startShapeBenchmarks);
}
