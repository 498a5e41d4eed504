/*
 * Checks our regression against GSL's, then times the two in alternation. regression builds the
 * document, the arrays and the GSL storage once and compares the coefficients of one run from each
 * side; a mismatch skips the timing loop. In the loop both sides read the same ZrStatData3, and
 * only our share is handed to the benchmark as the iteration's time. The summed seconds become
 * counters after the loop, and the GSL storage is freed on either path.
 */
#include "ZrStatData3.h"
#include "ZrStatTwoColumnData.h"

#include <benchmark/benchmark.h>
#include <gsl/gsl_fit.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_statistics_double.h>

#include <chrono>
#include <cmath>
#include <random>
#include <vector>

// The statistics table and the scatter graphs refit a data set's regression
// after every edit. Each case runs calculate on two columns side by side
// with GSL fitting the same cells' values (read into arrays, then
// gsl_fit_linear and gsl_stats_correlation; gsl_multifit_linear on 1, x, x^2
// for the quadratic); "ratio" is our time over GSL's. Targets: ratio <= 1.2;
// the linear fit of 10^6 cells within 120x of 10^4 ("scale").

namespace {
using Clock = std::chrono::steady_clock;

/// Columns A and B with count rows of y = 3 + 2x + noise; rows past 9999
/// only the table and the streams refuse.
void fillDocument(ZrStatData3 &document, int count)
{
    // The seed is fixed, so runs are repeatable, and a document of 10,000 rows holds the same
    // values as the first 10,000 rows of a larger one.
    std::mt19937 random(41);
    std::uniform_real_distribution<double> real(0.0, 100.0);
    std::normal_distribution<double> noise(0.0, 5.0);
    for (int column : {0, 1}) {
        document.columns[column].clear();
        document.columns[column].cells.reserve(count);
    }
    for (int row = 0; row < count; ++row) {
        const double x = real(random);
        // The square term bends the data, giving the quadratic model a third coefficient to find:
        // at x = 100 the line gives 203 and this term adds 100.
        const double y = 3 + 2 * x + 0.01 * x * x + noise(random);
        for (int column : {0, 1}) {
            ZrStatCell cell;
            cell.value = cell.upper = column == 0 ? x : y;
            // QString::number keeps six significant digits by default; value holds the full
            // double, which is what peerFit reads.
            cell.text = QString::number(cell.value);
            cell.frequency = 1;
            cell.row = row;
            document.columns[column].cells.append(cell);
        }
    }
    // The cells were appended directly, so this has to follow the last append.
    for (int column : {0, 1})
        document.columns[column].invalidateStatistics();
}

// cOrR is the correlation after a linear fit and the x^2 coefficient after a quadratic one, to
// match the field it is compared with in ZrRegressionResult.
struct PeerFit
{
    double a = 0;
    double b = 0;
    double cOrR = 0;
};

// The caller passes in all the storage, so allocating it stays out of the peer's time while
// copying the cells counts. design, observed and workspace must have as many rows as the columns
// have cells; the linear branch returns without using them.
PeerFit peerFit(const ZrStatData3 &document, int model, std::vector<double> &xs,
    std::vector<double> &ys, gsl_multifit_linear_workspace *workspace, gsl_matrix *design,
    gsl_vector *observed, gsl_vector *coefficients, gsl_matrix *covariance)
{
    // clear keeps the capacity reserved by regression, so the refill need not allocate.
    xs.clear();
    ys.clear();
    for (const ZrStatCell &cell : document.columns[0].cells)
        xs.push_back(cell.value);
    for (const ZrStatCell &cell : document.columns[1].cells)
        ys.push_back(cell.value);
    const size_t n = xs.size();
    PeerFit fit;
    if (model == RegressionLinear) {
        double cov00 = 0, cov01 = 0, cov11 = 0, sumsq = 0;
        gsl_fit_linear(
            xs.data(), 1, ys.data(), 1, n, &fit.a, &fit.b, &cov00, &cov01, &cov11, &sumsq);
        fit.cOrR = gsl_stats_correlation(xs.data(), 1, ys.data(), 1, n);
        return fit;
    }
    for (size_t i = 0; i < n; ++i) {
        gsl_matrix_set(design, i, 0, 1.0);
        gsl_matrix_set(design, i, 1, xs[i]);
        gsl_matrix_set(design, i, 2, xs[i] * xs[i]);
        gsl_vector_set(observed, i, ys[i]);
    }
    double chisq = 0;
    // The coefficients come back in the order of design's columns, 1, x and x^2.
    gsl_multifit_linear(design, observed, coefficients, covariance, &chisq, workspace);
    fit.a = gsl_vector_get(coefficients, 0);
    fit.b = gsl_vector_get(coefficients, 1);
    fit.cOrR = gsl_vector_get(coefficients, 2);
    return fit;
}

// The tolerance is relative for peers above 1 in size and absolute below: a peer of 200 allows
// 2e-4, one of 0.01 allows 1e-6. A NaN on either side compares false and so counts as a mismatch.
bool close(double ours, double peer)
{
    return std::fabs(ours - peer) <= 1e-6 * std::max(1.0, std::fabs(peer));
}

double linearSeconds(ZrStatTwoColumnData &fit)
{
    const auto start = Clock::now();
    benchmark::DoNotOptimize(fit.calculate(0, 1, RegressionLinear).b);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void regression(benchmark::State &state)
{
    const int count = int(state.range(0));
    const int model = int(state.range(1));
    ZrStatData3 document;
    fillDocument(document, count);
    ZrStatTwoColumnData fit;
    fit.setStatData(&document);
    std::vector<double> xs;
    std::vector<double> ys;
    xs.reserve(size_t(count));
    ys.reserve(size_t(count));
    gsl_multifit_linear_workspace *workspace = gsl_multifit_linear_alloc(size_t(count), 3);
    gsl_matrix *design = gsl_matrix_alloc(size_t(count), 3);
    gsl_vector *observed = gsl_vector_alloc(size_t(count));
    gsl_vector *coefficients = gsl_vector_alloc(3);
    gsl_matrix *covariance = gsl_matrix_alloc(3, 3);
    const auto peer = [&] {
        return peerFit(
            document, model, xs, ys, workspace, design, observed, coefficients, covariance);
    };

    // This untimed run of both sides also means that neither meets the data for the first time
    // inside the loop.
    const ZrRegressionResult check = fit.calculate(0, 1, model);
    const PeerFit expected = peer();
    if (!close(check.a, expected.a) || !close(check.b, expected.b)
        || !close(check.cOrR, expected.cOrR)) {
        state.SkipWithError("coefficients differ from GSL's");
    } else {
        // The same fit on a tenth of a hundredth of the cells, for the scale.
        ZrStatData3 small;
        fillDocument(small, 10000);
        ZrStatTwoColumnData smallFit;
        smallFit.setStatData(&small);
        double oursSeconds = 0.0;
        double peerSeconds = 0.0;
        double smallSeconds = 0.0;
        for (auto _ : state) {
            const auto start = Clock::now();
            benchmark::DoNotOptimize(fit.calculate(0, 1, model).b);
            const auto middle = Clock::now();
            benchmark::DoNotOptimize(peer().b);
            const auto end = Clock::now();
            const double ours = std::chrono::duration<double>(middle - start).count();
            oursSeconds += ours;
            peerSeconds += std::chrono::duration<double>(end - middle).count();
            // Only the linear case of 10^6 cells runs the small fit; elsewhere smallSeconds stays
            // 0 and no "scale" is reported.
            if (count > 10000 && model == RegressionLinear)
                smallSeconds += linearSeconds(smallFit);
            state.SetIterationTime(ours);
        }
        const double runs = double(state.iterations());
        state.counters["ours_ms"] = oursSeconds / runs * 1e3;
        state.counters["gsl_ms"] = peerSeconds / runs * 1e3;
        state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0.0;
        // Growth in proportion to the cells gives 10^6 / 10^4 = 100, which leaves a margin under
        // the target of 120.
        if (smallSeconds > 0)
            state.counters["scale"] = oursSeconds / smallSeconds;
    }
    gsl_matrix_free(covariance);
    gsl_vector_free(coefficients);
    gsl_vector_free(observed);
    gsl_matrix_free(design);
    gsl_multifit_linear_free(workspace);
}
} // namespace

// Manual time makes the value given to SetIterationTime the reported one; wall time would add the
// GSL fit and the small fit.
BENCHMARK(regression)
    ->ArgNames({"cells", "model"})
    ->Args({10000, RegressionLinear})
    ->Args({10000, RegressionQuadratic})
    ->Args({1000000, RegressionLinear})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
