#include "ZrStatColumn3.h"

#include "ZrStatCompatibility.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {
/// The geometric mean's running product gives up above this.
constexpr double productLimit = 1e100;
/// Data whose largest magnitude has a binary exponent within this of 0 is
/// summed as it is; beyond, its squares could leave the double range.
constexpr int unscaledExponentLimit = 500;
/// Spread points of grouped data per step of the step size.
constexpr double spreadPointsPerStep = 10000.0;
/// Discrete percentiles at a whole position average two ranks.
constexpr double wholePositionTolerance = 1e-7;
constexpr int stanineRanks[10] = {0, 4, 11, 23, 40, 60, 77, 89, 96, 100};
/// Below this many values std::sort beats the radix passes.
constexpr size_t radixSortMinimum = 2048;
constexpr int radixDigitBits = 16;
constexpr quint64 radixDigitMask = (quint64(1) << radixDigitBits) - 1;

/// Table entries ahead of the copy whose cell and text header are fetched:
/// in value order the cells are met at random.
constexpr int prefetchDistance = 16;

/// Asks for the shared header whose reference count the next copy or release touches.
void prefetchText(const QString &text)
{
    if (const auto *header = const_cast<QString &>(text).data_ptr().d_ptr())
        __builtin_prefetch(header, 1);
}

/// Neumaier's compensated sum: the total of decimal data keeps every digit
/// the double holds, whatever the order and count of the terms.
struct CompensatedSum
{
    void add(double term)
    {
        const double total = sum + term;
        compensation
            += std::fabs(sum) >= std::fabs(term) ? (sum - total) + term : (term - total) + sum;
        sum = total;
    }
    /// f·x·y with the rounding error of each product taken in too.
    void addProduct(double f, double x, double y)
    {
        const double xy = x * y;
        const double xyError = std::fma(x, y, -xy);
        const double product = f * xy;
        add(product);
        add(std::fma(f, xy, -product) + f * xyError);
    }
    double value() const { return sum + compensation; }

    double sum = 0;
    double compensation = 0;
};

/// (a + b) / 2, also where a + b leaves the double range.
double midpoint(double a, double b)
{
    const double middle = (a + b) / 2;
    return std::isfinite(middle) ? middle : a / 2 + b / 2;
}

/// Bits of a number (not NaN) that order as unsigned integers like the numbers.
quint64 orderedBits(double x)
{
    // -0 and 0 are equal values: one key.
    const double normal = x == 0 ? 0.0 : x;
    quint64 bits = 0;
    std::memcpy(&bits, &normal, sizeof bits);
    constexpr quint64 signBit = quint64(1) << 63;
    return bits & signBit ? ~bits : bits | signBit;
}

/// Stable LSD radix sort by key; digits where every key agrees are skipped.
void radixSortByKey(std::vector<std::pair<quint64, int>> &items)
{
    std::vector<std::pair<quint64, int>> buffer(items.size());
    std::vector<size_t> starts(size_t(radixDigitMask) + 1);
    for (int shift = 0; shift < 64; shift += radixDigitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const auto &item : items)
            ++starts[(item.first >> shift) & radixDigitMask];
        if (starts[(items.front().first >> shift) & radixDigitMask] == items.size())
            continue;
        size_t total = 0;
        for (size_t &start : starts)
            total += std::exchange(start, total);
        for (const auto &item : items)
            buffer[starts[(item.first >> shift) & radixDigitMask]++] = item;
        items.swap(buffer);
    }
}
} // namespace

bool ZrStatColumn3::holdsGroupedData()
{
    return kind() == StatKindFrequency && pairedKind == StatKindGroup;
}

double ZrCentredSums::moment(double n) const
{
    // With a = centreA + da (likewise b), Σ f·a·b and the two means expand
    // into the deviation sums; the terms in the centres vanish when the
    // weights equal n, which leaves the corrected two-pass form.
    const double shareA = weightA / n;
    const double shareB = weightB / n;
    const double meanDeviationA = deviationsA / n;
    const double meanDeviationB = deviationsB / n;
    return products / n - meanDeviationA * meanDeviationB
        + centreB * (pairedA / n - shareB * meanDeviationA)
        + centreA * (pairedB / n - shareA * meanDeviationB)
        + centreA * centreB * (pairedWeight / n - shareA * shareB);
}

bool ZrStatColumn3::restoreCalculated(bool withMode, ZrStatCellList &list)
{
    // kind() first, as the calculation's own test for grouped data runs it.
    const bool grouped = holdsGroupedData();
    Calculated &kept = calculated;
    if (!kept.valid || kept.grouped != grouped || (withMode && !kept.withMode && !grouped)
        || kept.kind != kindValue || kept.pairedKind != pairedKind || kept.chosenKind != chosenKind
        || kept.calcQuartile != gStatCompatibility.calcQuartile
        || kept.calcPercentile != gStatCompatibility.calcPercentile
        || kept.cells.size() != cells.size() || kept.cells.constData() != cells.constData())
        return false;
    // The results the calculation writes come back; the others stay, as it
    // would leave them.
    ZrStatColumnResults &results = *this;
    const ZrStatColumnResults before = results;
    results = kept.results;
    if (grouped) {
        firstValueIndex = before.firstValueIndex;
        lastValueIndex = before.lastValueIndex;
        valueSpan = before.valueSpan;
        // Without positive frequencies the range runs from the minimum as found.
        if (noPositiveFrequency) {
            minimum = before.minimum;
            range = maximum - minimum;
        }
    } else {
        noPositiveFrequency = before.noPositiveFrequency;
        classGaps = before.classGaps;
        classOverlaps = before.classOverlaps;
        unequalClassWidths = before.unequalClassWidths;
        if (!withMode) {
            modeCount = before.modeCount;
            mode1 = before.mode1;
            mode2 = before.mode2;
        }
    }
    if (sortBuilds != kept.sortBuild) {
        sortedOrder = kept.sortedOrder;
        rankTotals = kept.rankTotals;
        kept.sortBuild = ++sortBuilds;
    }
    sortedCellCount = kept.sortedCellCount;
    rankTotalsMonotonic = kept.rankTotalsMonotonic;
    sortedValid = kept.sortedValid;
    basicValid = kept.basicValid;
    groupedValid = kept.groupedValid;
    const bool table = grouped || withMode || kept.quartilesTable;
    frequencyTableValid = !grouped && table;
    if (table)
        list = kept.list;
    return true;
}

void ZrStatColumn3::keepCalculated(bool withMode, bool quartilesTable, const ZrStatCellList &list)
{
    Calculated &kept = calculated;
    kept.cells = cells;
    kept.grouped = holdsGroupedData();
    kept.withMode = withMode;
    kept.quartilesTable = quartilesTable;
    const bool table = kept.grouped || withMode || quartilesTable;
    kept.list = table ? list : ZrStatCellList();
    kept.results = *this;
    kept.sortedOrder = sortedOrder;
    kept.rankTotals = rankTotals;
    kept.sortBuild = sortBuilds;
    kept.sortedCellCount = sortedCellCount;
    kept.rankTotalsMonotonic = rankTotalsMonotonic;
    kept.sortedValid = sortedValid;
    kept.basicValid = basicValid;
    kept.groupedValid = groupedValid;
    kept.kind = kindValue;
    kept.pairedKind = pairedKind;
    kept.chosenKind = chosenKind;
    kept.calcQuartile = gStatCompatibility.calcQuartile;
    kept.calcPercentile = gStatCompatibility.calcPercentile;
    kept.valid = true;
}

void ZrStatColumn3::dropCalculated()
{
    calculated.valid = false;
    // Released, so that the next write need not copy the cells.
    calculated.cells = ZrStatCellList();
    calculated.list = ZrStatCellList();
}

void ZrStatColumn3::calculate(ZrStatCellList &list)
{
    if (restoreCalculated(true, list))
        return;
    markChanged();
    if (holdsGroupedData()) {
        calculateGrouped(list);
        keepCalculated(true, true, list);
        return;
    }
    calculateBasic();
    calculateQuartiles(list);
    // The percentiles left the exact frequency table in the list.
    const bool quartilesTable = frequencyTableValid;
    if (quartilesTable)
        modeFromTable(list);
    else
        calculateMode(list);
    keepCalculated(true, quartilesTable, list);
}

void ZrStatColumn3::calculateWithoutMode(ZrStatCellList &list)
{
    if (restoreCalculated(false, list))
        return;
    markChanged();
    if (holdsGroupedData()) {
        calculateGrouped(list);
        keepCalculated(false, true, list);
        return;
    }
    calculateBasic();
    calculateQuartiles(list);
    keepCalculated(false, frequencyTableValid, list);
}

void ZrStatColumn3::calculateBasic()
{
    sum = sumOfSquares = 0;
    n = 0;
    product = 1;
    // The geometric mean as exp(mean of ln x): the running product leaves the
    // double range for ordinary data of a few hundred values.
    CompensatedSum logSum;
    CompensatedSum total;
    CompensatedSum squares;
    bool logDefined = true;
    usedCellCount = valueCellCount = 0;
    firstValueIndex = lastValueIndex = -1;
    bool valueFound = false;
    double largest = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const ZrStatCell &entry = cells.at(i);
        const bool holdsValue = !entry.isEmpty();
        if (holdsValue && !valueFound) {
            valueFound = true;
            firstValueIndex = i - 1;
        }
        if (!holdsValue && entry.frequency != 0)
            cells[i].frequency = 0;
        // An empty cell (its frequency now 0) adds nothing.
        if (entry.isMasked() || !holdsValue)
            continue;
        const double x = entry.value;
        const double f = cells.at(i).frequency;
        total.addProduct(f, x, 1);
        squares.addProduct(f, x, x);
        if (product != 0) {
            product *= f == 1 ? x : std::pow(x, f);
            if (product > productLimit)
                product = 0;
        }
        if (f > 0) {
            if (x > 0) {
                // Compensated, which keeps the mean's digits for 10000 rows.
                logSum.add(f * std::log(x));
            } else {
                logDefined = false;
            }
        }
        n = truncatedToInt(double(n) + f);
        if (holdsValue && f != 0)
            largest = std::max(largest, std::fabs(x));
        if (f > 0)
            ++usedCellCount;
        if (holdsValue) {
            ++valueCellCount;
            lastValueIndex = i;
        }
    }
    valueSpan = lastValueIndex - firstValueIndex;
    basicValid = true;
    sum = total.value();
    sumOfSquares = squares.value();
    if (n < 1) {
        mean = variance = geometricMean = populationSD = sampleSD = meanAbsDeviation = 0;
        return;
    }
    mean = sum / n;
    // Values whose squares or sums leave the double range (or fall below
    // its normal numbers) are taken times 2^-exponent, near 1/largest;
    // other data is taken as it is. The power itself may lie beyond the
    // double range (subnormal data), so values are scaled by their exponent.
    int exponent = 0;
    std::frexp(largest, &exponent);
    const bool scaled = largest > 0 && std::abs(exponent) > unscaledExponentLimit;
    const int shift = scaled ? -exponent : 0;
    const auto unscaled = [&](double v, int times) { return std::ldexp(v, -shift * times); };
    // A result past the double's range is undefined, never 0.
    const auto inRange = [](double result, double scaledResult) {
        return result == 0 && scaledResult != 0 ? std::numeric_limits<double>::quiet_NaN() : result;
    };
    if (scaled) {
        CompensatedSum scaledSum;
        CompensatedSum scaledSquares;
        for (const ZrStatCell &entry : std::as_const(cells)) {
            if (!entry.isMasked() && !entry.isEmpty()) {
                const double x = std::ldexp(entry.value, shift);
                scaledSum.addProduct(entry.frequency, x, 1);
                scaledSquares.addProduct(entry.frequency, x, x);
            }
        }
        mean = unscaled(scaledSum.value() / n, 1);
        sumOfSquares = inRange(unscaled(scaledSquares.value(), 2), scaledSquares.value());
    }
    // sum of squares / n - mean², taken over the deviations from the mean
    // (the raw sums lose every digit of the spread of large values).
    const double scaledMean = std::ldexp(mean, shift);
    ZrCentredSums centred(scaledMean, scaledMean);
    double deviations = 0;
    for (const ZrStatCell &entry : std::as_const(cells)) {
        if (entry.isMasked() || entry.isEmpty())
            continue;
        const double f = entry.frequency;
        const double x = std::ldexp(entry.value, shift);
        deviations += f * std::fabs(x - scaledMean);
        centred.addPair(x, x, f);
    }
    centred.weightA = centred.weightB = centred.pairedWeight;
    centred.deviationsA = centred.deviationsB = centred.pairedA;
    meanAbsDeviation = unscaled(deviations / n, 1);
    // Rounding can leave equal values slightly below 0.
    const double scaledVariance = std::max(0.0, centred.moment(n));
    // Beyond the double range the variance is undefined; the SDs are not.
    variance = inRange(unscaled(scaledVariance, 2), scaledVariance);
    // Undefined for data holding 0 or a negative value.
    geometricMean
        = logDefined ? std::exp(logSum.value() / n) : std::numeric_limits<double>::quiet_NaN();
    populationSD = unscaled(std::sqrt(scaledVariance), 1);
    // Undefined for one value.
    sampleSD = n > 1 ? unscaled(std::sqrt(n * scaledVariance / (n - 1)), 1)
                     : std::numeric_limits<double>::quiet_NaN();
}

bool ZrStatColumn3::sortedOrderIsPlain() const
{
    const bool grouped = chosenKind == StatKindFrequency && pairedKind == StatKindGroup;
    for (const ZrStatCell &entry : cells) {
        if (entry.isMasked())
            continue;
        if (std::isnan(entry.value))
            return false;
        if (grouped)
            continue;
        const bool number = !entry.isEmpty() && !entry.text.isEmpty();
        if (entry.value != entry.upper || !(number || entry.isEmpty()))
            return false;
    }
    return true;
}

void ZrStatColumn3::buildSortedList()
{
    ++sortBuilds;
    sortedOrder.clear();
    sortedCellCount = cells.size();
    rankTotals.clear();
    if (usedCellCount < 1)
        return;
    if (!sortedOrderIsPlain()) {
        buildSortedListByInsertion();
        return;
    }
    // The insertion rule places a value before every equal one, and an empty
    // value before every earlier empty one: a sort by value with ties in
    // reverse list order, empty values after the numbers in reverse order.
    const bool grouped = chosenKind == StatKindFrequency && pairedKind == StatKindGroup;
    // Keys (value, -index): ascending values, ties in reverse list order.
    std::vector<std::pair<double, int>> ordered;
    std::vector<int> emptyValues;
    std::vector<int> masked;
    ordered.reserve(size_t(cells.size()));
    for (int i = 0; i < cells.size(); ++i) {
        const ZrStatCell &entry = cells.at(i);
        if (entry.isMasked())
            masked.push_back(i);
        else if (grouped || !entry.isEmpty())
            ordered.emplace_back(entry.value, -i);
        else
            emptyValues.push_back(i);
    }
    sortedOrder.reserve(size_t(cells.size()));
    if (ordered.size() < radixSortMinimum) {
        std::sort(ordered.begin(), ordered.end());
        for (const auto &key : ordered)
            sortedOrder.push_back(-key.second);
    } else {
        // The stable sort keeps equal values in the order fed: reverse list order.
        std::vector<std::pair<quint64, int>> keyed;
        keyed.reserve(ordered.size());
        for (auto it = ordered.rbegin(); it != ordered.rend(); ++it)
            keyed.emplace_back(orderedBits(it->first), -it->second);
        radixSortByKey(keyed);
        for (const auto &key : keyed)
            sortedOrder.push_back(key.second);
    }
    sortedOrder.insert(sortedOrder.end(), emptyValues.rbegin(), emptyValues.rend());
    sortedOrder.insert(sortedOrder.end(), masked.begin(), masked.end());
    buildRankTotals();
    sortedValid = true;
}

void ZrStatColumn3::buildSortedListByInsertion()
{
    ++sortBuilds;
    sortedOrder.clear();
    sortedCellCount = cells.size();
    rankTotals.clear();
    if (usedCellCount < 1)
        return;
    const bool grouped = chosenKind == StatKindFrequency && pairedKind == StatKindGroup;
    int unmaskedCount = 0;
    for (int i = 0; i < cells.size(); ++i) {
        const ZrStatCell &entry = cells.at(i);
        if (entry.isMasked()) {
            sortedOrder.push_back(i);
            continue;
        }
        // An empty value is above every number, however large.
        const double v = entry.value;
        const double u = entry.upper;
        int j = 0;
        while (j < unmaskedCount) {
            const ZrStatCell &placed = sortedCell(j);
            const bool passes = grouped
                ? placed.value < v
                : (placed.value < v || placed.upper < u) && !placed.text.isEmpty();
            if (!passes)
                break;
            ++j;
        }
        sortedOrder.insert(sortedOrder.begin() + j, i);
        ++unmaskedCount;
    }
    buildRankTotals();
    sortedValid = true;
}

void ZrStatColumn3::buildRankTotals()
{
    rankTotals.resize(sortedOrder.size());
    rankTotalsMonotonic = true;
    int total = 0;
    for (size_t i = 0; i < sortedOrder.size(); ++i) {
        const int next = truncatedToInt(double(total) + cells.at(sortedOrder[i]).frequency);
        if (next < total)
            rankTotalsMonotonic = false;
        total = next;
        rankTotals[i] = total;
    }
}

void ZrStatColumn3::sortIfNeeded()
{
    if (!sortedValid || !sortedOrderFits())
        buildSortedList();
}

double ZrStatColumn3::valueAtRank(int k) const
{
    if (k < 0 || k > n || sortedOrder.empty() || !sortedOrderFits())
        return zrStatEmptyValue;
    const int last = int(sortedOrder.size()) - 1;
    if (rankTotalsMonotonic && rankTotals.size() == sortedOrder.size()) {
        const auto found = std::upper_bound(rankTotals.begin(), rankTotals.end(), k);
        if (found == rankTotals.end())
            return sortedCell(last).value;
        return sortedCell(int(found - rankTotals.begin())).value;
    }
    int total = 0;
    for (int i = 0; i <= last; ++i) {
        const ZrStatCell &entry = sortedCell(i);
        total = truncatedToInt(double(total) + entry.frequency);
        if (total > k)
            return entry.value;
    }
    return sortedCell(last).value;
}

int ZrStatColumn3::frequencyTable(double tolerance, ZrStatCellList &out)
{
    // Within one calculation the first pass is still current.
    if (!basicValid)
        calculateBasic();
    sortIfNeeded();
    if (out.isDetached()) {
        // Releasing the old texts with their headers fetched ahead.
        const int size = int(out.size());
        for (int i = 0; i < size; ++i) {
            if (i + prefetchDistance < size)
                prefetchText(std::as_const(out).at(i + prefetchDistance).text);
            out[i].text = QString();
        }
    }
    out.clear();
    out.reserve(qsizetype(sortedOrder.size()));
    if (usedCellCount > 0 && !sortedOrder.empty()) {
        out.append(sortedCell(0));
        double anchor = out.constLast().value;
        const int size = int(sortedOrder.size());
        for (int i = 1; i < size; ++i) {
            if (i + prefetchDistance < size)
                __builtin_prefetch(&sortedCell(i + prefetchDistance));
            if (i + prefetchDistance / 2 < size)
                prefetchText(sortedCell(i + prefetchDistance / 2).text);
            const ZrStatCell &entry = sortedCell(i);
            // Masked entries sit behind the others; the table leaves them out.
            if (!entry.isEmpty() && !entry.isMasked()) {
                if (std::fabs(anchor - entry.value) <= tolerance) {
                    out.last().frequency += entry.frequency;
                } else {
                    out.append(entry);
                    anchor = entry.value;
                }
            }
            if (entry.state() == StatStateHighlighted)
                out.last().setState(StatStateHighlighted);
        }
    }
    frequencyTableValid = true;
    return int(out.size());
}

void ZrStatColumn3::calculateMode(ZrStatCellList &list)
{
    frequencyTable(0, list);
    modeFromTable(list);
}

void ZrStatColumn3::modeFromTable(const ZrStatCellList &list)
{
    modeCount = 0;
    mode1 = mode2 = 0;
    if (n < 1 || list.isEmpty())
        return;
    int top = truncatedToInt(list.constFirst().frequency);
    int count = 1;
    double m1 = list.constFirst().value;
    double m2 = 0;
    for (int i = 1; i < list.size(); ++i) {
        const ZrStatCell &entry = list.at(i);
        if (top < entry.frequency) {
            top = truncatedToInt(entry.frequency);
            count = 1;
            m1 = entry.value;
            m2 = 0;
        } else if (top == entry.frequency) {
            ++count;
            m2 = entry.value;
        }
    }
    // Every value once, or three or more values sharing the top: no mode.
    if (top != 1 && count < 3) {
        modeCount = count;
        mode1 = m1;
        mode2 = m2;
    }
}

void ZrStatColumn3::calculatePercentiles(ZrStatCellList &list)
{
    if (holdsGroupedData()) {
        // Grouped percentiles are those of the points spread over the
        // classes; the cells themselves hold only the lower limits.
        if (!groupedValid)
            calculateGrouped(list);
        return;
    }
    if (!frequencyTableValid)
        frequencyTable(0, list);
    if (n < 1)
        return;
    if (gStatCompatibility.calcPercentile == ZrStatCompatibility::PercentilesInterpolated) {
        for (int i = 0; i <= 100; ++i) {
            const double position = i * (double(n) - 1) / 100.0;
            const double below = std::floor(position);
            const double low = valueAtRank(int(below));
            const double high = valueAtRank(int(std::ceil(position)));
            percentiles[i] = low + (high - low) * (position - below);
        }
    } else {
        for (int i = 0; i <= 100; ++i) {
            const double position = i * double(n) / 100.0;
            const int d = int(std::floor(position));
            if (position - d <= wholePositionTolerance)
                percentiles[i] = (valueAtRank(d - 1) + valueAtRank(d)) / 2;
            else
                percentiles[i] = valueAtRank(d);
        }
        percentiles[0] = valueAtRank(0);
        percentiles[100] = valueAtRank(n - 1);
    }
    for (int i = 0; i < 10; ++i)
        stanineBounds[i] = percentiles[stanineRanks[i]];
}

void ZrStatColumn3::calculateQuartiles(ZrStatCellList &list)
{
    sortIfNeeded();
    median = lowerQuartile = upperQuartile = iqr = 0;
    lowerThirdMedian = upperThirdMedian = 0;
    maximum = minimum = range = 0;
    std::fill(std::begin(percentiles), std::end(percentiles), 0.0);
    std::fill(std::begin(stanineBounds), std::end(stanineBounds), 0.0);
    if (usedCellCount < 1 || sortedOrder.empty())
        return;
    int top = std::min(valueCellCount - 1, int(sortedOrder.size()) - 1);
    while (top > 0 && sortedCell(top).frequency == 0)
        --top;
    maximum = sortedCell(std::max(top, 0)).value;
    minimum = sortedCell(0).value;
    range = maximum - minimum;
    if (usedCellCount < 2) {
        // Every rank holds the one value: so does every quantile.
        const double only = valueAtRank(0);
        median = lowerQuartile = upperQuartile = only;
        lowerThirdMedian = upperThirdMedian = only;
        std::fill(std::begin(percentiles), std::end(percentiles), only);
        std::fill(std::begin(stanineBounds), std::end(stanineBounds), only);
        return;
    }
    calculatePercentiles(list);
    if (gStatCompatibility.calcQuartile == ZrStatCompatibility::QuartilesPercentile) {
        median = percentiles[50];
        upperQuartile = percentiles[75];
        lowerQuartile = percentiles[25];
    } else {
        const int h = n / 2;
        int lowerEnd = h - 1;
        int upperStart = h;
        if (n % 2 == 1) {
            median = valueAtRank(h);
            if (gStatCompatibility.calcQuartile == ZrStatCompatibility::QuartilesExclusive)
                upperStart = h + 1;
            else
                lowerEnd = h;
        } else {
            median = midpoint(valueAtRank(h - 1), valueAtRank(h));
        }
        const int m = (lowerEnd + 1) / 2;
        lowerQuartile = (lowerEnd + 1) % 2 == 1 ? valueAtRank(m)
                                                : midpoint(valueAtRank(m - 1), valueAtRank(m));
        if (2 * m == n - upperStart)
            upperQuartile = midpoint(valueAtRank(upperStart + m - 1), valueAtRank(upperStart + m));
        else
            upperQuartile = valueAtRank(upperStart + m);
    }
    iqr = upperQuartile - lowerQuartile;
    const int t = n / 3;
    if (t % 2 == 1) {
        lowerThirdMedian = valueAtRank(t / 2);
        upperThirdMedian = valueAtRank(n - t / 2 - 1);
    } else {
        lowerThirdMedian = (valueAtRank(t / 2 - 1) + valueAtRank(t / 2)) / 2;
        upperThirdMedian = (valueAtRank(n - t / 2 - 1) + valueAtRank(n - t / 2)) / 2;
    }
}

void ZrStatColumn3::calculateGrouped(ZrStatCellList &list)
{
    // The grouped results replace the first pass's counts.
    basicValid = false;
    usedCellCount = 1;
    buildSortedList();
    ZrStatCellList classes;
    noPositiveFrequency = true;
    classGaps = classOverlaps = unequalClassWidths = false;
    for (int i : sortedOrder) {
        const ZrStatCell &entry = cells.at(i);
        if (entry.isEmpty() || entry.isMasked())
            continue;
        classes.append(entry);
        if (entry.frequency > 0)
            noPositiveFrequency = false;
    }
    usedCellCount = int(classes.size());
    if (noPositiveFrequency || classes.isEmpty()) {
        maximum = 10;
        range = 10 - minimum;
    } else {
        ZrStatCell &first = classes.first();
        minimum = first.value;
        const double firstWidth = first.upper - first.value;
        double previousUpper = first.upper;
        first.value = first.upper = (first.value + previousUpper) / 2;
        first.updateText();
        for (int i = 1; i < classes.size(); ++i) {
            ZrStatCell &entry = classes[i];
            const double lo = entry.value;
            if (previousUpper < lo)
                classGaps = true;
            if (previousUpper > lo)
                classOverlaps = true;
            double up = entry.upper;
            if (up == zrStatEmptyValue)
                up = i + 1 < classes.size() ? classes.at(i + 1).value : lo + firstWidth;
            entry.value = entry.upper = (up + lo) / 2;
            if (up - lo != firstWidth)
                unequalClassWidths = true;
            previousUpper = up;
        }
        maximum = previousUpper;
        range = maximum - minimum;
    }

    ZrStatColumn3 midpoints;
    midpoints.setChosenKind(StatKindData);
    midpoints.setKind(StatKindData);
    midpoints.cells = classes;
    midpoints.calculate(list);
    geometricMean = midpoints.geometricMean;
    product = midpoints.product;
    modeCount = midpoints.modeCount;
    mode1 = midpoints.mode1;
    mode2 = midpoints.mode2;
    mean = midpoints.mean;
    usedCellCount = midpoints.usedCellCount;
    sampleSD = midpoints.sampleSD;
    populationSD = midpoints.populationSD;
    valueCellCount = midpoints.valueCellCount;
    variance = midpoints.variance;
    meanAbsDeviation = midpoints.meanAbsDeviation;
    sum = midpoints.sum;
    sumOfSquares = midpoints.sumOfSquares;
    n = midpoints.n;

    buildSortedList();
    ZrStatColumn3 spread;
    spread.setChosenKind(StatKindData);
    spread.setKind(StatKindData);
    spreadGroupedPoints(spread);
    spread.calculate(list);
    spread.calculatePercentiles(list);
    lowerThirdMedian = spread.lowerThirdMedian;
    upperThirdMedian = spread.upperThirdMedian;
    std::copy(std::begin(spread.percentiles), std::end(spread.percentiles), percentiles);
    std::copy(std::begin(spread.stanineBounds), std::end(spread.stanineBounds), stanineBounds);
    median = spread.median;
    iqr = spread.iqr;
    lowerQuartile = spread.lowerQuartile;
    upperQuartile = spread.upperQuartile;
    groupedValid = true;
}

double ZrStatColumn3::spreadGroupedPoints(ZrStatColumn3 &spread) const
{
    // The step comes from the classes' total in double, so that typed
    // frequencies beyond the int range still give about 10000 points.
    double total = 0;
    for (int i : sortedOrder) {
        const ZrStatCell &entry = cells.at(i);
        if (!entry.isEmpty() && !entry.isMasked())
            total = std::trunc(total + entry.frequency);
    }
    const double step = std::floor(total / spreadPointsPerStep) + 1;
    int row = 0;
    for (int i : sortedOrder) {
        const ZrStatCell &entry = cells.at(i);
        if (entry.isEmpty() || entry.isMasked())
            continue;
        const double lo = entry.value;
        const double up = entry.upper;
        const double f = entry.frequency;
        for (double j = 0; j < f; j += step) {
            ZrStatCell point;
            point.value = point.upper = lo + (up - lo) / f * (j + 0.5);
            point.updateText();
            point.frequency = j + step > f ? std::trunc(step - (j + step - f)) : step;
            point.row = row++;
            spread.cells.append(point);
        }
    }
    return step;
}

void ZrStatColumn3::cumulativeFrequencies(double tolerance, ZrStatCellList &out)
{
    frequencyTable(tolerance, out);
    int total = 0;
    for (ZrStatCell &entry : out) {
        if (entry.isEmpty())
            continue;
        total = truncatedToInt(double(total) + entry.frequency);
        entry.frequency = total;
    }
}

double ZrStatColumn3::cachedMean(ZrStatCellList &list)
{
    if (statsDirty) {
        calculate(list);
        statsDirty = false;
    }
    return mean;
}

double ZrStatColumn3::cachedPopulationSD(ZrStatCellList &list)
{
    if (statsDirty) {
        calculate(list);
        statsDirty = false;
    }
    return populationSD;
}

void ZrStatColumn3::appendLabelTexts(QStringList &list, int minimumCount) const
{
    if (chosenKind != StatKindAuto && chosenKind != StatKindLabel)
        return;
    int withText = 0;
    for (int i = int(cells.size()) - 1; i >= 0; --i) {
        if (!cells.at(i).text.isEmpty()) {
            withText = i + 1;
            break;
        }
    }
    const int count = std::max(minimumCount, withText);
    for (int i = 0; i < count; ++i)
        list.append(i < cells.size() ? cells.at(i).text : QString());
}
