/*
 * Fills columns with the values of a regression model and blurs them with random noise. The time
 * series part runs the model over the row numbers, then adds an offset that repeats with the cycle
 * and a random term, both in proportion to the range of the values. The pair part draws x, takes y
 * from the model and, except for the quadratic model, adjusts the width of the noise pass by pass
 * until the fitted correlation is near the target. Both depend on the order in which they draw
 * from the source.
 */
#include "ZrStatColumn3.h"
#include "ZrStatTwoColumnData.h"
#include "ZrUniformSource.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
constexpr int noisePasses = 100;
/// The achieved correlation counts as the target within this.
constexpr double correlationTolerance = 0.01;
constexpr double smallestVolatility = 0.4;

/// Data are rounded to this many steps per unit, from the range they span.
double roundingStep(double range)
{
    if (range > 1000)
        return 0.1;
    if (range > 100)
        return 1;
    if (range > 1)
        return 10;
    return 100;
}

// Halves go up, for negative values too: -2.5 at step 1 gives -2. At step 0.1 the result is a
// multiple of 10, so 1234 becomes 1230.
double roundedToStep(double value, double step)
{
    return std::floor(step * value + 0.5) / step;
}
} // namespace

void ZrStatColumn3::generateTimeSeries(int cycle, double a, double b, double c, int model,
    double noise, double volatility, int, int count, ZrUniformSource &source)
{
    count = std::clamp(count, 0, zrStatRowCount);
    for (int i = 0; i < count; ++i) {
        setValue(i, regressionModelValue(model, a, b, c, i));
        setFrequency(i, 1);
    }
    double maximumValue = -1e14;
    double minimumValue = 1e15;
    for (const ZrStatCell &entry : std::as_const(cells)) {
        if (entry.isEmpty())
            continue;
        maximumValue = std::max(maximumValue, entry.value);
        minimumValue = std::min(minimumValue, entry.value);
    }
    const double range = maximumValue - minimumValue;
    const double step = roundingStep(range);
    // A cycle outside the table's row count leaves the plain model values; a cycle of 0 would also
    // break the remainder taken below.
    if (cycle < 1 || cycle > zrStatRowCount)
        return;
    std::vector<double> offsets(size_t(cycle), 0.0);
    double offsetSum = 0;
    // One offset fewer than the cycle is drawn, as the last balances the others. With range 10 and
    // volatility 0.5, a draw of 0.75 gives 0.5 * 10 * 2 * 0.5 = 5.
    for (int k = 0; k + 1 < cycle; ++k) {
        offsets[size_t(k)] = (2 * source.next() - 1) * range * 2 * volatility;
        offsetSum += offsets[size_t(k)];
    }
    // The offsets add up to 0.
    offsets[size_t(cycle - 1)] = -offsetSum;
    const double spread = std::max(volatility, smallestVolatility);
    for (ZrStatCell &entry : cells) {
        if (entry.isEmpty())
            continue;
        // The cell's own row picks the offset, so empty rows do not shift the cycle: with a cycle
        // of 4, row 7 takes offset 3.
        const double v = entry.value + offsets[size_t(entry.row % cycle)]
            + range * (2 * source.next() - 1) * spread * noise;
        entry.value = entry.upper = roundedToStep(v, step);
        entry.updateText();
    }
    invalidateStatistics();
}

void ZrStatTwoColumnData::generateBivariate(double lowX, double highX, double a, double b, double c,
    int model, double targetR, int count, ZrStatColumn3 &xColumn, ZrStatColumn3 &yColumn,
    ZrUniformSource &source)
{
    count = std::clamp(count, 0, zrStatRowCount);
    const double range = highX - lowX;
    const double step = roundingStep(range);
    pairedX.clear();
    pairedY.clear();
    for (int i = 0; i < count; ++i) {
        const double x = std::floor(step * (source.next() * (range + 1) + lowX) + 0.5) / step;
        xColumn.setValue(i, x);
        xColumn.setFrequency(i, 1);
    }
    // Kept apart from pairedY so that each pass adds its noise to the model value and not to the
    // noise of the pass before.
    std::vector<double> modelValues(size_t(count), zrStatEmptyValue);
    for (int i = 0; i < count; ++i) {
        const ZrStatCell xCell = xColumn.cell(i);
        const double y = regressionModelValue(model, a, b, c, xCell.value);
        modelValues[size_t(i)] = y;
        // A row without a model value is no pair.
        if (y == zrStatEmptyValue)
            continue;
        pairedX.cells.append(xCell);
        yColumn.setValue(i, y);
        yColumn.setFrequency(i, 1);
        pairedY.setValue(i, y);
        pairedY.setFrequency(i, 1);
    }
    pairedX.invalidateStatistics();
    const double g = std::fabs(targetR);
    double amplitude = 1;
    if (model == RegressionQuadratic) {
        ZrStatCellList list;
        yColumn.calculate(list);
        // The full width of the noise: a y spread of 30 and a target of 0.5 give 20, so y moves by
        // up to 10 either way.
        amplitude = (yColumn.maximum - yColumn.minimum) / 3 / g;
    }
    if (std::fabs(g - 1) <= correlationTolerance)
        return;
    int selected = count;
    for (int pass = 0; pass < noisePasses; ++pass) {
        for (int j = 0; j < selected; ++j) {
            const double y = modelValues[size_t(j)];
            if (y == zrStatEmptyValue)
                continue;
            pairedY.setValue(j, roundedToStep(y + (source.next() - 0.5) * amplitude, step));
        }
        // The quadratic model gets no fit here: the target itself stands as achieved, so the loop
        // ends after one pass.
        double achieved = g;
        if (model != RegressionQuadratic) {
            currentX = &pairedX;
            currentY = &pairedY;
            currentResult.status = RegressionFitted;
            if (model == RegressionLinear || model == RegressionMedianLine)
                leastSquaresLine();
            else
                transformingFit(model);
            achieved = std::fabs(currentResult.cOrR);
        }
        const double over = achieved - g;
        const double under = g - achieved;
        // The factors multiply: 0.2 too high widens the noise by 1.01 * 1.1 * 1.8, about 2, and
        // redraws every row, while 0.03 too high widens it by 1.01 and redraws only the first
        // third. The tests for a correlation that is too low narrow it in the same way.
        if (over > correlationTolerance) {
            amplitude *= 1.01;
            selected = count / 3;
        }
        if (over > 0.05) {
            amplitude *= 1.1;
            selected = count;
        }
        if (over > 0.1)
            amplitude *= 1.8;
        if (under > correlationTolerance) {
            amplitude *= 0.99;
            selected = count / 3;
        }
        if (under > 0.05) {
            amplitude *= 0.9;
            selected = count;
        }
        if (under > 0.1)
            amplitude *= 0.6;
        if (std::fabs(g - achieved) <= correlationTolerance)
            break;
    }
    // Until here yColumn holds the plain model values. If no pass came near enough, the noise of
    // the last pass is stored.
    for (int i = 0; i < count; ++i) {
        const ZrStatCell noisy = pairedY.cell(i);
        if (!noisy.isEmpty())
            yColumn.setCell(i, noisy);
    }
}
