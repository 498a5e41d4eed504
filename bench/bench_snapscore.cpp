/*
 * Measures three costs of snapping on synthetic pages of geometric shapes: one mouse move scored
 * over projections and ready-made candidates, one full candidate rebuild followed by a
 * best-candidate search, and the pairwise intersection search by itself. Two builders lay out the
 * shapes by fixed arithmetic on the index, so a given count gives the same page in every run. The
 * shapes are built before the timed loop and reused by each iteration, while the candidate vectors
 * are cleared and refilled inside it. The global snap-kind table must be filled before candidates
 * are made, so each path checks it first.
 */
#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADPoint.h"
#include "ZrAOptionArray.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {
// A page of shapes of the common kinds spread over an A4-sized page (page
// units), with the characteristic candidates that the snap-cache rebuild
// keeps for them.
struct Page
{
    // Owns the shapes, which makes a Page movable but not copyable.
    std::vector<std::unique_ptr<GADBase>> shapes;
    std::vector<GADAttractedPoint> characteristic;
};

// Takes weight and label from the snap-kind table at index kind, so the table must be filled
// before the first call.
GADAttractedPoint cached(ZrVector at, int kind)
{
    GADAttractedPoint c(at);
    c.snapKind = kind;
    c.weight = gSnapKinds[kind].weight;
    c.label = gSnapKinds[kind].name;
    c.attachment.kind = 8;
    return c;
}

// Averages two candidates per shape: each run of four shapes adds 3 for the line, 1 for the
// circle, 1 for the ellipse and 3 for the arc, so 100 shapes give 200.
Page makePage(int shapeCount)
{
    if (gSnapKinds.size() == 0)
        gSnapKinds.fill();
    Page page;
    for (int i = 0; i < shapeCount; ++i) {
        // The remainders scatter the origins without a random generator: i = 3 gives x = 1000 +
        // 23757 % 19000 = 5757 and y = 1000 + 314187 % 27000 = 18187. With a 32-bit int the larger
        // product fits up to i = 20505.
        const ZrVector origin(1000.0 + (i * 7919) % 19000, 1000.0 + (i * 104729) % 27000);
        switch (i % 4) {
        case 0: {
            auto line = std::make_unique<GADLine>(origin, origin + ZrVector(800, 300));
            // The end points are read before the shape is moved into the page, because the move
            // leaves line null.
            page.characteristic.push_back(cached(line->p1, 2));
            page.characteristic.push_back(cached(line->p2, 2));
            // Half of the (800, 300) offset, so this is the line's midpoint; it must change along
            // with that offset.
            page.characteristic.push_back(cached(origin + ZrVector(400, 150), 3));
            page.shapes.push_back(std::move(line));
            break;
        }
        case 1: {
            auto circle = std::make_unique<GADCircle>(origin, 500);
            page.characteristic.push_back(cached(origin, 15));
            page.shapes.push_back(std::move(circle));
            break;
        }
        case 2: {
            auto ellipse = std::make_unique<GADEllipse>();
            ellipse->centre = origin;
            ellipse->semiAxisA = 600;
            ellipse->semiAxisB = 300;
            ellipse->axisDirection = ZrVector(1, 1);
            page.characteristic.push_back(cached(origin, 24));
            page.shapes.push_back(std::move(ellipse));
            break;
        }
        default: {
            auto arc = std::make_unique<GADArc>();
            arc->centre = origin;
            arc->semiAxisA = arc->semiAxisB = 400;
            // All three points lie 400 units from the centre, matching both semi-axes. A new
            // radius has to be changed in the points too, before updateAngles runs.
            arc->startPoint = origin + ZrVector(400, 0);
            arc->middlePoint = origin + ZrVector(0, -400);
            arc->stopPoint = origin + ZrVector(-400, 0);
            arc->updateAngles();
            page.characteristic.push_back(cached(arc->startPoint, 28));
            page.characteristic.push_back(cached(arc->stopPoint, 28));
            page.characteristic.push_back(cached(origin, 27));
            page.shapes.push_back(std::move(arc));
            break;
        }
        }
    }
    return page;
}

// One mouse move: a "Point on figure" candidate on every shape, then the
// best of the cached and the fresh candidates.
void BM_SnapScore(benchmark::State &state)
{
    // Must come before the call to cached below, since makePage is what fills the snap-kind table
    // here.
    const Page page = makePage(int(state.range(0)));
    std::vector<GADAttractedPoint> onFigure;
    // One slot per shape is the most a move can need, so the vector never reallocates during the
    // timed loop.
    onFigure.reserve(page.shapes.size());
    // Looked up once and copied for each shape, which keeps the table access out of the loop.
    const GADAttractedPoint pointOnFigure = cached(ZrVector(0, 0), 8);
    int move = 0;
    for (auto _ : state) {
        // Steps along a repeatable path, (3000, 4000), then (3037, 4053), and wraps within x 3000
        // to 17999 and y 4000 to 23999, inside the area where the origins lie.
        const ZrVector mouse(3000.0 + (move * 37) % 15000, 4000.0 + (move * 53) % 20000);
        ++move;
        onFigure.clear();
        for (const auto &shape : page.shapes) {
            GADAttractedPoint c = pointOnFigure;
            c.position = shape->project(mouse, &c.attachment.target, true);
            // An exact comparison: a projection that leaves this very value in the target's
            // parameter adds no candidate for its shape.
            if (c.attachment.target.parameter != 1000000000001.2)
                onFigure.push_back(c);
        }
        GADAttractedPoint best;
        double bestScore = 0;
        // Both searches share best and bestScore, so the second competes with the winner of the
        // first; resetting them in between would drop the cached candidates from the result.
        bestAttractedPointIndex(page.characteristic, mouse, &best, &bestScore, nullptr);
        bestAttractedPointIndex(onFigure, mouse, &best, &bestScore, nullptr);
        benchmark::DoNotOptimize(best.position);
        benchmark::DoNotOptimize(bestScore);
    }
    // Gives the linear fit requested at registration its N, the number of shapes.
    state.SetComplexityN(state.range(0));
}
// A page of mixed shapes as their figures would hold them: lines, circles,
// ellipses, arcs, smooth curves and points, overlapping enough to cross.
std::vector<std::unique_ptr<GADBase>> mixedShapes(int count)
{
    std::vector<std::unique_ptr<GADBase>> shapes;
    for (int i = 0; i < count; ++i) {
        // Origins fall in a 6000-unit square, while the lines and curves span 1500 units in x,
        // hence the crossings.
        const ZrVector origin(1000.0 + (i * 7919) % 6000, 1000.0 + (i * 104729) % 6000);
        switch (i % 6) {
        case 0:
            shapes.push_back(std::make_unique<GADLine>(origin, origin + ZrVector(1500, 700)));
            break;
        case 1:
            shapes.push_back(std::make_unique<GADCircle>(origin, 600));
            break;
        case 2: {
            auto ellipse = std::make_unique<GADEllipse>();
            ellipse->centre = origin;
            ellipse->semiAxisA = 700;
            ellipse->semiAxisB = 300;
            ellipse->axisDirection = ZrVector(1, 1);
            shapes.push_back(std::move(ellipse));
            break;
        }
        case 3: {
            auto arc = std::make_unique<GADArc>();
            arc->centre = origin;
            arc->semiAxisA = arc->semiAxisB = 500;
            arc->startPoint = origin + ZrVector(500, 0);
            arc->middlePoint = origin + ZrVector(0, -500);
            arc->stopPoint = origin + ZrVector(-500, 0);
            arc->closure = i % 2 == 0 ? GADArc::Segment : GADArc::OpenArc;
            arc->updateAngles();
            shapes.push_back(std::move(arc));
            break;
        }
        case 4: {
            auto curve = std::make_unique<GADBezierCurve>();
            curve->appendNode(origin);
            curve->appendNode(origin + ZrVector(500, -400));
            curve->appendNode(origin + ZrVector(1000, 300));
            curve->appendNode(origin + ZrVector(1500, 0));
            // Runs after the last node is appended, so that the smoothing covers all four.
            curve->smoothControlPoints(false, 0.35);
            shapes.push_back(std::move(curve));
            break;
        }
        default:
            shapes.push_back(std::make_unique<GADPoint>(origin + ZrVector(300, 300)));
            break;
        }
    }
    return shapes;
}

// One snap-cache rebuild of a crowded page, then the best candidate for one
// mouse position: every shape's characteristic points and every pair's
// intersections, which the snap-kind limits switch off on such a page.
void BM_SnapCandidates(benchmark::State &state)
{
    if (gSnapKinds.size() == 0)
        gSnapKinds.fill();
    const std::vector<std::unique_ptr<GADBase>> shapes = mixedShapes(int(state.range(0)));
    // The number of other shapes on the page, 299 for a page of 300; it is passed to both
    // candidate calls below.
    const int shapeCount = int(shapes.size()) - 1;
    std::vector<GADAttractedPoint> candidates;
    int move = 0;
    for (auto _ : state) {
        // Clearing keeps the capacity, so later passes seldom pay for growing the vector.
        candidates.clear();
        for (const auto &shape : shapes)
            shape->addSnapPoints(&candidates, shapeCount);
        for (size_t i = 0; i < shapes.size(); ++i) {
            // Starting at i + 1 visits each pair once and never pairs a shape with itself: 300
            // shapes make 300 * 299 / 2 = 44,850 calls.
            for (size_t j = i + 1; j < shapes.size(); ++j)
                shapes[i]->addIntersections(shapes[j].get(), &candidates, shapeCount);
        }
        const ZrVector mouse(2000.0 + (move * 37) % 5000, 2000.0 + (move * 53) % 5000);
        ++move;
        GADAttractedPoint best;
        double bestScore = 0;
        bestAttractedPointIndex(candidates, mouse, &best, &bestScore, nullptr);
        benchmark::DoNotOptimize(best.position);
    }
    // The size left by the last pass, not a sum over the passes.
    state.counters["candidates"] = double(candidates.size());
    state.SetComplexityN(state.range(0));
}

// The numeric searches: every pair of a page small enough (at most 61 snap
// shapes) for intersections to be offered.
void BM_PairIntersections(benchmark::State &state)
{
    if (gSnapKinds.size() == 0)
        gSnapKinds.fill();
    const std::vector<std::unique_ptr<GADBase>> shapes = mixedShapes(int(state.range(0)));
    const int shapeCount = int(shapes.size()) - 1;
    std::vector<GADAttractedPoint> candidates;
    for (auto _ : state) {
        candidates.clear();
        for (size_t i = 0; i < shapes.size(); ++i) {
            for (size_t j = i + 1; j < shapes.size(); ++j)
                shapes[i]->addIntersections(shapes[j].get(), &candidates, shapeCount);
        }
        benchmark::DoNotOptimize(candidates.data());
    }
    state.counters["candidates"] = double(candidates.size());
}
} // namespace

BENCHMARK(BM_SnapCandidates)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
// 12 shapes make 66 pairs and 60 make 1,770, with a shapeCount of 11 and 59.
BENCHMARK(BM_PairIntersections)->Arg(12)->Arg(60)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SnapScore)
    ->Arg(100)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
