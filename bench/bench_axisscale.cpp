#include "ZrAllocationCounter.h"
#include "ZrAxis5.h"
#include "ZrNumeric.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

// Every tick, grid line, plotted sample and hit test goes through an axis.
// Scaling rules (release build):
// - computeScale costs the same whatever the range: every case within 2x of
//   the 0..10 case, as the step and decade searches are bounded by their
//   lists.
// - valueToPoint and valueToFraction cost the same per value: 1,000,000
//   values within 110x of 10,000, linear and logarithmic, and they allocate
//   nothing (counted below; a count other than 0 fails the run).

using ZrAllocationCounter::allocations;
using ZrAllocationCounter::counting;

namespace {
struct RangeCase
{
    const char *min;
    const char *max;
    bool log;
};

const RangeCase rangeCases[] = {
    {"0", "10", false},
    {"-0.000001", "0.000001", false},
    {"-1000000000000", "1000000000000", false},
    {"0", "10000000000", true},
    {"0", "360`", false},
    {"0", "2pi", false},
    {"500", "510", false},
};

ZrOptionAxes2 optionsFor(const RangeCase &range)
{
    ZrOptionAxes2 options;
    options.setDefaults(QStringLiteral("Plane-x"));
    options.min = QString::fromLatin1(range.min);
    options.max = QString::fromLatin1(range.max);
    options.logScale = range.log;
    options.autoMax = true;
    return options;
}

void placeAxis(ZrAxis5 &axis)
{
    axis.lineStart = axis.valueStart = ZrVector(10, 400);
    axis.lineEnd = axis.valueEnd = ZrVector(1010, 400);
}

void computeScale(benchmark::State &state)
{
    const RangeCase &range = rangeCases[state.range(0)];
    const ZrOptionAxes2 options = optionsFor(range);
    ZrAxis5 axis;
    placeAxis(axis);
    for (auto _ : state)
        benchmark::DoNotOptimize(axis.computeScale(&options));
    state.SetLabel(std::string(range.min) + ".." + range.max + (range.log ? " log" : ""));
}
BENCHMARK(computeScale)->DenseRange(0, int(std::size(rangeCases)) - 1);

/// Maps count values spread over the axis (and a little beyond) per
/// iteration; arg 1 picks the logarithmic axis.
template<bool toPoint> void mapValues(benchmark::State &state)
{
    const int count = int(state.range(0));
    const bool log = state.range(1) != 0;
    const ZrOptionAxes2 options = optionsFor({"-100", "1000", log});
    ZrAxis5 axis;
    placeAxis(axis);
    axis.computeScale(&options);
    std::vector<double> values(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values[std::size_t(i)] = -150 + 1300.0 * i / count;
    values[0] = zrMissingValue;

    allocations = 0;
    counting = true;
    for (auto _ : state) {
        for (double v : values) {
            if constexpr (toPoint)
                benchmark::DoNotOptimize(axis.valueToPoint(v));
            else
                benchmark::DoNotOptimize(axis.valueToFraction(v));
        }
    }
    counting = false;
    state.counters["allocations"] = double(allocations.load());
    if (allocations.load() != 0)
        state.SkipWithError("the mapping allocated");
    state.SetItemsProcessed(state.iterations() * count);
}

void valueToPoint(benchmark::State &state)
{
    mapValues<true>(state);
}
BENCHMARK(valueToPoint)->ArgsProduct({{10000, 1000000}, {0, 1}});

void valueToFraction(benchmark::State &state)
{
    mapValues<false>(state);
}
BENCHMARK(valueToFraction)->ArgsProduct({{10000, 1000000}, {0, 1}});
} // namespace

BENCHMARK_MAIN();
