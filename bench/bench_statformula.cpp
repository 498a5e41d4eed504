/*
 * Times formula evaluation by ZrStatEvaluate against a C++ lambda and muparser, and times sorting
 * a table at two sizes. The benchmarks are registered during static initialization, one per entry
 * of the case table plus the sort, and BENCHMARK_MAIN then runs them. A formula case first checks
 * the results row by row and gives up on a mismatch, so that only matching work is timed. All
 * cases report manual time, which leaves table filling and checking out of the result.
 */
#include "ZrNumberText.h"
#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"

#include <benchmark/benchmark.h>
#include <muParser.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

// A formula column is evaluated for every row whenever its table is
// refreshed (a stored document is evaluated when it is shown). Each case
// runs setFormula, compile and evaluate of rows 0..9999 (values with their
// texts) beside a plain C++ loop computing the same results from the same
// column values and formatting each with formatPlainNumber(v, 8), and beside
// muparser evaluating the same expression per row with its variables bound
// to the same values and the same formatting. Targets: "plain_ratio" <= 2
// and "muparser_ratio" <= 1. sort(A) of 1,000 and 10,000 rows: "scale" of
// 10,000 over 1,000 <= 20.

namespace {
using Clock = std::chrono::steady_clock;
constexpr int rows = 10000;

// One expression in three notations: column letters for ZrStatEvaluate, lower-case variables for
// muparser, and a lambda taking a, b, c. They must stay equivalent, or evaluateColumn skips the
// case with an error.
struct Case
{
    const char *name;
    const char *ours;
    const char *peer;
    std::function<double(double, double, double)> plain;
};

// With A = 4, B = 3 and C = 1 the cases give 11, 2 + 9 = 11 and 1 / 2 = 0.5.
const Case cases[] = {
    {"linear", "2*A+B", "2*a+b", [](double a, double b, double) { return 2 * a + b; }},
    {"root and square", "sqrt(A)+B^2", "sqrt(a)+b^2",
        [](double a, double b, double) { return std::sqrt(a) + b * b; }},
    {"quotient", "(A-B)/(C+1)", "(a-b)/(c+1)",
        [](double a, double b, double c) { return (a - b) / (c + 1); }},
};

void fillColumns(ZrStatData3 &document, int count)
{
    // The fixed seed gives the same table at each call with the same count. Values start at 1,
    // which keeps sqrt(A) real and C + 1 away from zero.
    std::mt19937 random(53);
    std::uniform_real_distribution<double> real(1.0, 100.0);
    for (int column = 0; column < 3; ++column) {
        ZrStatColumn3 &target = document.columns[column];
        target.clear();
        for (int row = 0; row < count; ++row) {
            // Cuts to two decimals: 57.468 becomes 5746 / 100 = 57.46.
            target.setValue(row, std::floor(real(random) * 100) / 100);
            target.setFrequency(row, 1);
        }
    }
}

double cellValue(const ZrStatData3 &document, int column, int row)
{
    // Looks up by position in cells, which relies on fillColumns having set the rows from 0
    // without gaps.
    return document.columns[column].cells.at(row).value;
}

void evaluateColumn(benchmark::State &state, const Case &c)
{
    ZrStatData3 document;
    fillColumns(document, rows);
    ZrStatEvaluate evaluator;
    const QString formula = QString::fromLatin1(c.ours);
    // Lies outside columns 0 to 2, so the result column is not one of the inputs.
    constexpr int formulaColumn = 5;

    // The parser keeps the addresses of these variables: assigning to them before Eval is how a
    // row's values reach it.
    double a = 0, b = 0, cv = 0;
    mu::Parser parser;
    parser.DefineVar("a", &a);
    parser.DefineVar("b", &b);
    parser.DefineVar("c", &cv);
    parser.SetExpr(c.peer);
    // The first Eval parses the expression, which keeps that cost out of muparser's timed loop;
    // the evaluator compiles again in each iteration.
    parser.Eval();

    evaluator.setFormula(formula);
    evaluator.compile();
    for (int row = 0; row < rows; ++row) {
        a = cellValue(document, 0, row);
        b = cellValue(document, 1, row);
        cv = cellValue(document, 2, row);
        const ZrStatValue ours = evaluator.evaluate(&document, row, formulaColumn);
        const double peer = parser.Eval();
        // The tolerance is relative above 1 and absolute below: 1e-5 for a result of 10000, 1e-9
        // for 0.5. The text must equal the plain loop's exactly.
        if (std::fabs(ours.value - peer) > 1e-9 * std::max(1.0, std::fabs(peer))
            || ours.text != formatPlainNumber(c.plain(a, b, cv), 8)) {
            state.SkipWithError("values differ from muparser's or the plain loop's");
            return;
        }
    }

    double oursSeconds = 0.0, plainSeconds = 0.0, peerSeconds = 0.0;
    std::vector<QString> texts(rows);
    for (auto _ : state) {
        const auto start = Clock::now();
        evaluator.setFormula(formula);
        evaluator.compile();
        // Row 0 is evaluated once before rowLimit is read as the loop bound, and again inside the
        // loop. The limit must not exceed rows, the size of texts.
        evaluator.evaluate(&document, 0, formulaColumn);
        for (int row = 0; row < evaluator.rowLimit; ++row)
            texts[size_t(row)] = evaluator.evaluate(&document, row, formulaColumn).text;
        // Each time stamp closes one section and opens the next, so the three loops are timed back
        // to back.
        const auto plainStart = Clock::now();
        for (int row = 0; row < rows; ++row) {
            const double x = c.plain(cellValue(document, 0, row), cellValue(document, 1, row),
                cellValue(document, 2, row));
            texts[size_t(row)] = formatPlainNumber(x, 8);
        }
        const auto peerStart = Clock::now();
        for (int row = 0; row < rows; ++row) {
            a = cellValue(document, 0, row);
            b = cellValue(document, 1, row);
            cv = cellValue(document, 2, row);
            texts[size_t(row)] = formatPlainNumber(parser.Eval(), 8);
        }
        const auto end = Clock::now();
        benchmark::DoNotOptimize(texts.data());
        const double ours = std::chrono::duration<double>(plainStart - start).count();
        oursSeconds += ours;
        plainSeconds += std::chrono::duration<double>(peerStart - plainStart).count();
        peerSeconds += std::chrono::duration<double>(end - peerStart).count();
        state.SetIterationTime(ours);
    }
    state.counters["ours_ms"] = oursSeconds / double(state.iterations()) * 1e3;
    state.counters["plain_ratio"] = plainSeconds > 0 ? oursSeconds / plainSeconds : 0.0;
    state.counters["muparser_ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0.0;
}

/// One sort(A) of a table of count rows with a second column moving along.
double sortSeconds(int count)
{
    // A new table for each run, because the sort reorders column A itself and a second run would
    // start from sorted data.
    ZrStatData3 document;
    fillColumns(document, count);
    ZrStatEvaluate evaluator;
    const auto start = Clock::now();
    evaluator.setFormula(QStringLiteral("sort(A)"));
    evaluator.compile();
    evaluator.evaluate(&document, 0, 5);
    for (int row = 0; row < evaluator.rowLimit; ++row)
        document.columns[5].setCell(row, evaluator.evaluate(&document, row, 5));
    // The clock stops here, so the check below is not timed.
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const ZrStatColumn3 &sorted = document.columns[0];
    for (int row = 1; row < count; ++row) {
        // Only a drop counts as unsorted. Equal neighbours are bound to occur at 10,000 rows, as
        // two decimals up to 100 give fewer distinct values than that.
        if (sorted.cells.at(row - 1).value > sorted.cells.at(row).value)
            return -1;
    }
    return seconds;
}

void sortTable(benchmark::State &state)
{
    double small = 0.0, large = 0.0;
    for (auto _ : state) {
        const double smallSeconds = sortSeconds(1000);
        const double largeSeconds = sortSeconds(10000);
        // A negative time is sortSeconds' sign for an unsorted table, so it is caught before it
        // enters the sums.
        if (smallSeconds < 0 || largeSeconds < 0) {
            state.SkipWithError("the table is not sorted");
            return;
        }
        small += smallSeconds;
        large += largeSeconds;
        state.SetIterationTime(largeSeconds);
    }
    state.counters["rows1000_ms"] = small / double(state.iterations()) * 1e3;
    state.counters["rows10000_ms"] = large / double(state.iterations()) * 1e3;
    // Ten times the rows cost about 13.3 times as much at n log n (10 * 4 / 3) and 100 times at
    // quadratic growth.
    state.counters["scale"] = small > 0 ? large / small : 0.0;
}

// Must stay below cases, since initialization follows the order of definition. The lambdas hold
// references into that array, which lives as long as the program.
const bool registered = [] {
    for (const Case &c : cases) {
        benchmark::RegisterBenchmark((std::string("evaluate/") + c.name).c_str(),
            [&c](benchmark::State &state) { evaluateColumn(state, c); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("sort", sortTable)->UseManualTime()->Unit(benchmark::kMillisecond);
    return true;
}();
} // namespace

BENCHMARK_MAIN();
