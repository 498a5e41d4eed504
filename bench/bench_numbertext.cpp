#include "ZrExactNumber.h"
#include "ZrNumberText.h"
#include "ZrThreadClock.h"

#include <QLocale>
#include <QString>

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>

// Axis labels, tables of values and measurements format and read thousands
// of numbers per repaint; our number text is timed against Qt's own.
// formatPlainNumberBesideToChars times formatPlainNumber(v, 8), the text of
// a formula column's cell, beside std::to_chars of the same values in the
// same run. Target: ratio <= 3 (the texts themselves are checked against
// the locale's by tst_zrnumbertext).

namespace {
// Typical values: ticks, table cells, measurements, a few awkward ones.
const std::array<double, 12> values = {0.5, 1.0, -2.25, 10.0, 1234.5, 0.001, 3.14159265358979,
    -0.1 + 0.3, 250000.0, 1e-7, 99.999999, 42.125};

const std::array<const char *, 10> texts
    = {"2.5", "-0.25", "10", "1234.5", "0.001", "3,5", "-17.75", "100000", "0.333333", "42"};

void formatPlainNumber(benchmark::State &state)
{
    for (auto _ : state) {
        for (double x : values)
            benchmark::DoNotOptimize(::formatPlainNumber(x, -1));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(formatPlainNumber);

void qlocaleToString(benchmark::State &state)
{
    for (auto _ : state) {
        for (double x : values)
            benchmark::DoNotOptimize(QLocale().toString(x, 'f', 6));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(qlocaleToString);

void formatPlainNumberCommaLocale(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (auto _ : state) {
        for (double x : values)
            benchmark::DoNotOptimize(::formatPlainNumber(x, -1));
    }
    QLocale::setDefault(QLocale::c());
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(formatPlainNumberCommaLocale);

void qlocaleToStringCommaLocale(benchmark::State &state)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    for (auto _ : state) {
        for (double x : values)
            benchmark::DoNotOptimize(QLocale().toString(x, 'f', 6));
    }
    QLocale::setDefault(QLocale::c());
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(qlocaleToStringCommaLocale);

/// formatPlainNumber(v, 8), as a formula column writes its cells, beside
/// std::to_chars of the same values in fixed notation with 8 decimals,
/// each side over a block of 1,200 values (the typical values 100 times)
/// timed by the thread's processor time; "ratio" is our time over
/// to_chars's.
void formatPlainNumberBesideToChars(benchmark::State &state)
{
    constexpr int rounds = 100;
    double oursSeconds = 0.0, peerSeconds = 0.0;
    for (auto _ : state) {
        const double start = ZrThreadClock::now();
        for (int round = 0; round < rounds; ++round) {
            for (double x : values)
                benchmark::DoNotOptimize(::formatPlainNumber(x, 8));
        }
        const double middle = ZrThreadClock::now();
        for (int round = 0; round < rounds; ++round) {
            for (double x : values) {
                char buffer[400];
                const auto result
                    = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 8);
                benchmark::DoNotOptimize(result.ptr);
                benchmark::ClobberMemory();
            }
        }
        const double end = ZrThreadClock::now();
        oursSeconds += middle - start;
        peerSeconds += end - middle;
    }
    const double count = double(state.iterations()) * rounds * values.size();
    state.counters["ours_ns"] = oursSeconds / count * 1e9;
    state.counters["to_chars_ns"] = peerSeconds / count * 1e9;
    state.counters["ratio"] = peerSeconds > 0 ? oursSeconds / peerSeconds : 0.0;
    state.SetItemsProcessed(int64_t(count));
}
BENCHMARK(formatPlainNumberBesideToChars);

void formatExactNumber(benchmark::State &state)
{
    for (auto _ : state) {
        for (double x : values)
            benchmark::DoNotOptimize(::formatExactNumber(x, -1, true));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(formatExactNumber);

void parseLocaleNumber(benchmark::State &state)
{
    std::array<QString, texts.size()> strings;
    for (size_t i = 0; i < texts.size(); ++i)
        strings[i] = QString::fromLatin1(texts[i]);
    for (auto _ : state) {
        for (const QString &text : strings)
            benchmark::DoNotOptimize(::parseLocaleNumber(text, nullptr));
    }
    state.SetItemsProcessed(state.iterations() * strings.size());
}
BENCHMARK(parseLocaleNumber);

void parseFractionText(benchmark::State &state)
{
    std::array<QString, texts.size()> strings;
    for (size_t i = 0; i < texts.size(); ++i)
        strings[i] = QString::fromLatin1(texts[i]);
    for (auto _ : state) {
        for (const QString &text : strings)
            benchmark::DoNotOptimize(::parseFractionText(text, true));
    }
    state.SetItemsProcessed(state.iterations() * strings.size());
}
BENCHMARK(parseFractionText);

void qlocaleToDouble(benchmark::State &state)
{
    std::array<QString, texts.size()> strings;
    for (size_t i = 0; i < texts.size(); ++i)
        strings[i] = QString::fromLatin1(texts[i]).replace(',', '.');
    const QLocale c = QLocale::c();
    for (auto _ : state) {
        for (const QString &text : strings)
            benchmark::DoNotOptimize(c.toDouble(text));
    }
    state.SetItemsProcessed(state.iterations() * strings.size());
}
BENCHMARK(qlocaleToDouble);
} // namespace

BENCHMARK_MAIN();
