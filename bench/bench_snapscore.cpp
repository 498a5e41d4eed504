#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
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
    std::vector<std::unique_ptr<GADBase>> shapes;
    std::vector<GADAttractedPoint> characteristic;
};

GADAttractedPoint cached(ZrVector at, int kind)
{
    GADAttractedPoint c(at);
    c.snapKind = kind;
    c.weight = gSnapKinds[kind].weight;
    c.label = gSnapKinds[kind].name;
    c.attachment.kind = 8;
    return c;
}

Page makePage(int shapeCount)
{
    if (gSnapKinds.size() == 0)
        gSnapKinds.fill();
    Page page;
    for (int i = 0; i < shapeCount; ++i) {
        const ZrVector origin(1000.0 + (i * 7919) % 19000, 1000.0 + (i * 104729) % 27000);
        switch (i % 4) {
        case 0: {
            auto line = std::make_unique<GADLine>(origin, origin + ZrVector(800, 300));
            page.characteristic.push_back(cached(line->p1, 2));
            page.characteristic.push_back(cached(line->p2, 2));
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
    const Page page = makePage(int(state.range(0)));
    std::vector<GADAttractedPoint> onFigure;
    onFigure.reserve(page.shapes.size());
    const GADAttractedPoint pointOnFigure = cached(ZrVector(0, 0), 8);
    int move = 0;
    for (auto _ : state) {
        const ZrVector mouse(3000.0 + (move * 37) % 15000, 4000.0 + (move * 53) % 20000);
        ++move;
        onFigure.clear();
        for (const auto &shape : page.shapes) {
            GADAttractedPoint c = pointOnFigure;
            c.position = shape->project(mouse, &c.attachment.target, true);
            if (c.attachment.target.parameter != 1000000000001.2)
                onFigure.push_back(c);
        }
        GADAttractedPoint best;
        double bestScore = 0;
        bestAttractedPointIndex(page.characteristic, mouse, &best, &bestScore, nullptr);
        bestAttractedPointIndex(onFigure, mouse, &best, &bestScore, nullptr);
        benchmark::DoNotOptimize(best.position);
        benchmark::DoNotOptimize(bestScore);
    }
    state.SetComplexityN(state.range(0));
}
} // namespace

BENCHMARK(BM_SnapScore)
    ->Arg(100)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
