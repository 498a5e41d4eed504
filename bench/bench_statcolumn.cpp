#include "ZrStatColumn3.h"
#include "ZrStatCompatibility.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_sort.h>
#include <gsl/gsl_statistics_double.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

// The statistics table, the box plots and the formula language recompute a
// column's statistics after every edit. Each case changes one cell (as the
// table does, outside the timing), then runs calculate and
// calculatePercentiles over the column side by side with GSL computing the
// same quantities from the same values (read into an array, sorted, mean,
// variance, SD, minimum and maximum, P0..P100 and the quartiles, a
// run-length pass for the modes); the counter "ratio" is our time over
// GSL's. Target: ratio <= 1.2 at 10,000 and at 1,000,000 cells, equal
// medians, standard deviations within 1e-9 relative (also of values
// 1e9 + U(0,1), whose spread the raw sums of squares lose).

namespace {
enum Shape { Distinct = 0, Ties = 1, LargeOffset = 2 };

struct Entry
{
    double value;
    double frequency;
};

/// Values and frequencies of one shape.
class EntrySource
{
public:
    explicit EntrySource(int shape) : shape(shape) { }

    Entry next()
    {
        if (shape == LargeOffset)
            return {1e9 + unit(random), 1.0};
        if (shape == Distinct)
            return {real(random), 1.0};
        const double value = small(random);
        return {value, double(weight(random))};
    }

private:
    int shape;
    std::mt19937 random {29};
    std::uniform_real_distribution<double> real {0.0, 1000.0};
    std::uniform_int_distribution<int> small {0, 99};
    std::uniform_int_distribution<int> weight {1, 5};
    std::uniform_real_distribution<double> unit {0.0, 1.0};
};

std::vector<Entry> makeEntries(int count, EntrySource &source)
{
    std::vector<Entry> entries(static_cast<size_t>(count));
    for (Entry &entry : entries)
        entry = source.next();
    return entries;
}

/// A stand-alone column: rows past 9999 only the table and the streams refuse.
void fillColumn(ZrStatColumn3 &column, const std::vector<Entry> &entries)
{
    column.setChosenKind(StatKindData);
    column.setKind(StatKindData);
    column.cells.reserve(qsizetype(entries.size()));
    int row = 0;
    for (const Entry &entry : entries) {
        ZrStatCell cell;
        cell.value = cell.upper = entry.value;
        cell.text = QString::number(entry.value);
        cell.frequency = entry.frequency;
        cell.row = row++;
        column.cells.append(cell);
    }
}

struct PeerResults
{
    double mean = 0;
    double sd = 0;
    double median = 0;
    double percentiles[101] = {};
    int modeCount = 0;
};

/// The same quantities through GSL (interpolated percentiles).
PeerResults peerStatistics(const std::vector<Entry> &entries, std::vector<double> &data)
{
    data.clear();
    for (const Entry &entry : entries) {
        for (int k = 0; k < int(entry.frequency); ++k)
            data.push_back(entry.value);
    }
    const size_t n = data.size();
    gsl_sort(data.data(), 1, n);
    PeerResults results;
    results.mean = gsl_stats_mean(data.data(), 1, n);
    benchmark::DoNotOptimize(gsl_stats_variance(data.data(), 1, n));
    results.sd = gsl_stats_sd(data.data(), 1, n);
    double minimum = 0;
    double maximum = 0;
    gsl_stats_minmax(&minimum, &maximum, data.data(), 1, n);
    benchmark::DoNotOptimize(minimum + maximum);
    for (int i = 0; i <= 100; ++i)
        results.percentiles[i] = gsl_stats_quantile_from_sorted_data(data.data(), 1, n, i / 100.0);
    results.median = gsl_stats_quantile_from_sorted_data(data.data(), 1, n, 0.5);
    benchmark::DoNotOptimize(gsl_stats_quantile_from_sorted_data(data.data(), 1, n, 0.25));
    benchmark::DoNotOptimize(gsl_stats_quantile_from_sorted_data(data.data(), 1, n, 0.75));
    size_t top = 0;
    size_t run = 0;
    for (size_t i = 0; i < n; ++i) {
        run = i > 0 && data[i] == data[i - 1] ? run + 1 : 1;
        if (run > top) {
            top = run;
            results.modeCount = 1;
        } else if (run == top) {
            ++results.modeCount;
        }
    }
    return results;
}

void columnStatistics(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int shape = int(state.range(1));
    gStatCompatibility.calcQuartile = ZrStatCompatibility::QuartilesPercentile;
    gStatCompatibility.calcPercentile = ZrStatCompatibility::PercentilesInterpolated;
    EntrySource source(shape);
    std::vector<Entry> entries = makeEntries(count, source);
    ZrStatColumn3 column;
    fillColumn(column, entries);
    ZrStatCellList list;
    std::vector<double> data;
    data.reserve(entries.size() * 5);

    column.calculate(list);
    column.calculatePercentiles(list);
    const PeerResults check = peerStatistics(entries, data);
    const double peerPopulationSD = check.sd * std::sqrt((data.size() - 1.0) / data.size());
    state.counters["sd_relative_to_gsl"]
        = std::fabs(column.populationSD - peerPopulationSD) / peerPopulationSD;
    const auto differs = [](double ours, double peer) {
        return std::fabs(ours - peer) > 1e-9 * std::max(1.0, std::fabs(peer));
    };
    if (differs(column.median, check.median)
        || differs(column.percentiles[37], check.percentiles[37])
        || std::fabs(column.populationSD - peerPopulationSD) > 1e-9 * peerPopulationSD) {
        state.SkipWithError("results differ from GSL's");
        return;
    }

    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0.0;
    double peerSeconds = 0.0;
    int edited = 0;
    for (auto _ : state) {
        // An edit of one cell: its value, through the path the table takes.
        const Entry replacement = source.next();
        entries[size_t(edited)].value = replacement.value;
        column.setValue(edited, replacement.value);
        edited = (edited + 1) % count;
        const auto start = Clock::now();
        column.calculate(list);
        column.calculatePercentiles(list);
        benchmark::DoNotOptimize(column.median);
        const auto middle = Clock::now();
        const PeerResults peer = peerStatistics(entries, data);
        benchmark::DoNotOptimize(peer.median);
        const auto end = Clock::now();
        const double ours = std::chrono::duration<double>(middle - start).count();
        oursSeconds += ours;
        peerSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(ours);
    }
    const double runs = double(state.iterations());
    state.counters["ours_ms"] = oursSeconds / runs * 1e3;
    state.counters["gsl_ms"] = peerSeconds / runs * 1e3;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0.0;
}
} // namespace

BENCHMARK(columnStatistics)
    ->ArgNames({"cells", "shape"})
    ->Args({10000, Distinct})
    ->Args({10000, Ties})
    ->Args({1000000, Distinct})
    ->Args({1000000, Ties})
    ->Args({100000, LargeOffset})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
