/*
 * Fits regression models to the pairs of two document columns and derives fitted, inverse,
 * residual and deseasonalised columns. calculate() resets currentResult, merges the two columns
 * row by row into weighted pairs and hands them to the fit for the model, which leaves
 * coefficients or a status telling why there are none. The transforming models turn their pairs
 * into a straight-line problem in a second pair of work columns and reuse the line fit there, so
 * currentX and currentY say which pair is being read. The derived columns run calculate() first
 * and then work from lastResult, while the name and value lists describe currentResult. Refusals
 * travel as NaN coefficients plus a status and become text at the very end.
 */
#include "ZrStatTwoColumnData.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"
#include "ZrStatNumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace {
/// Coefficients and arguments within this of 0 count as 0.
constexpr double nearZero = 1e-7;
constexpr int movingAverageDecimals = 8;
/// Coefficients keep this many significant digits.
constexpr int coefficientDigits = 6;
/// Six decimals hold six significant digits of a coefficient at least this large.
constexpr double smallestSixDecimalCoefficient = 0.1;

// Guards the indexing of document->columns; -1, the index that stands in for an unusable column,
// is refused here.
bool isColumnIndex(int index)
{
    return index >= 0 && index < zrStatColumnCount;
}

/// A cell of value (and upper) with its text, frequency 1.
ZrStatCell numberCell(double value, int row)
{
    // Frequency 1 makes the cell count as one observation. The text is made after the value is
    // set, because it has to show that value.
    ZrStatCell cell;
    cell.value = cell.upper = value;
    cell.updateText();
    cell.frequency = 1;
    cell.row = row;
    return cell;
}

/// Calls visit(row, x cell, y cell) for every row below limit where either
/// column has a cell; a missing cell is null.
template<typename Visit>
void forEachRow(const ZrStatColumn3 &x, const ZrStatColumn3 &y, int limit, Visit visit)
{
    // A merge of two lists that must both be in ascending row order. With x cells in rows 0 and 2
    // and y cells in rows 0 and 1, the visits are row 0 with both cells, row 1 with y alone and
    // row 2 with x alone.
    const ZrStatCellList &xs = x.cells;
    const ZrStatCellList &ys = y.cells;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < xs.size() || j < ys.size()) {
        // A list that has run out reports INT_MAX, so the other list's row wins the minimum until
        // it ends too.
        const int xRow = i < xs.size() ? xs.at(i).row : INT_MAX;
        const int yRow = j < ys.size() ? ys.at(j).row : INT_MAX;
        const int row = std::min(xRow, yRow);
        if (row >= limit)
            return;
        // The index moves on just for a list that has a cell in this row. The pointers lead into
        // the lists, so a visitor must not change those lists.
        const ZrStatCell *xCell = xRow == row ? &xs.at(i++) : nullptr;
        const ZrStatCell *yCell = yRow == row ? &ys.at(j++) : nullptr;
        visit(row, xCell, yCell);
    }
}

/// The least-squares line from the pairs' means, population variances,
/// covariance and sum of products.
void fitLine(ZrRegressionResult &result, double meanX, double meanY, double varianceX,
    double varianceY, double covariance, double sumXY)
{
    // For the pairs (1,2), (2,4), (3,6) the means are 2 and 4, the variances 2/3 and 8/3 and the
    // covariance 4/3, which gives b = 2, a = 4 - 2·2 = 0 and r = 1.
    result.covariance = covariance;
    // Dividing by the two roots in turn avoids the product of the variances, which could overflow
    // or vanish. When every y is equal, the division by 0 leaves r without a finite value, and it
    // is shown as not available.
    result.cOrR = covariance / std::sqrt(varianceX) / std::sqrt(varianceY);
    result.b = covariance / varianceX;
    result.a = meanY - result.b * meanX;
    result.sumOfProducts = sumXY;
}

/// A value and its weight (a whole frequency).
struct WeightedValue
{
    double value;
    double weight;
};

/// The median of values with whole positive weights, as a column of those
/// values and frequencies has it; NaN without any. Sorts the values.
double weightedMedian(std::vector<WeightedValue> &values)
{
    // Value 1 with weight 2 and values 5 and 9 with weight 1 stand for 1, 1, 5, 9: the total is 4,
    // ranks 1 and 2 give 1 and 5, and the median is 3.
    std::sort(values.begin(), values.end(),
        [](const WeightedValue &p, const WeightedValue &q) { return p.value < q.value; });
    double total = 0;
    for (const WeightedValue &entry : values)
        total += entry.weight;
    // This also keeps an empty vector away from values.back() below.
    if (total < 1)
        return std::numeric_limits<double>::quiet_NaN();
    // The value at 0-based rank k of the values laid out by weight.
    const auto atRank = [&](double k) {
        double passed = 0;
        for (const WeightedValue &entry : values) {
            passed += entry.weight;
            if (passed > k)
                return entry.value;
        }
        // A fallback for a rank at or above the total weight; with whole weights the ranks asked
        // for below stay under it.
        return values.back().value;
    };
    const double half = std::floor(total / 2);
    if (std::fmod(total, 2) == 1)
        return atRank(half);
    const double low = atRank(half - 1);
    const double high = atRank(half);
    const double middle = (low + high) / 2;
    // Two finite values near the top of the double range can add up to infinity, so in that case
    // each is halved before the addition.
    return std::isfinite(middle) ? middle : low / 2 + high / 2;
}

/// A coefficient with at least six significant digits: six decimals as
/// plain numbers have them from 0.1 up, scientific notation below; fewer
/// where the coefficient's rounding error reaches the last of them.
QString coefficientText(double value, double error = 0)
{
    // A refused or undefined coefficient arrives as NaN and ends here, before the logarithm and
    // the rounding below.
    if (!std::isfinite(value))
        return ZrStatColumn3::tr("Not Available");
    // A digit is kept while the error stays below a tenth of half its unit.
    const auto keeps = [&](int place) { return error <= 0.05 * std::pow(10.0, place); };
    // Of the form the six significant digits round to: 0.09999999 is 0.1.
    const bool plain = value == 0 || std::fabs(value) >= smallestSixDecimalCoefficient
        || formatScientificNumber(std::fabs(value), coefficientDigits) == QLatin1String("1e-1");
    if (plain) {
        // Decimals are dropped until the error no longer reaches the last one. For 12.5 with an
        // error of 0.0004, three decimals allow 0.00005 and two allow 0.0005, so two stay. An
        // error of 0 keeps all six.
        int decimals = coefficientDigits;
        while (decimals > 0 && !keeps(-decimals))
            --decimals;
        return formatPlainNumber(value, decimals);
    }
    // The exponent of the leading digit, from which the place of the last kept digit follows.
    // 0.0123 has power -2, so its sixth digit stands at place -7; an error of 2e-7 is first
    // tolerated at place -5, which leaves four digits. One digit is kept whatever the error.
    const int power = int(std::floor(std::log10(std::fabs(value))));
    int digits = coefficientDigits;
    while (digits > 1 && !keeps(power - digits + 1))
        --digits;
    return formatScientificNumber(value, digits);
}

/// Replaces the cells of rows below limit by the given ones (in row order).
void replaceRows(ZrStatColumn3 &out, ZrStatCellList &&rows, int limit)
{
    // The kept cells go behind the new ones, so the list stays in row order provided that the new
    // rows all lie below limit. forEachRow() and the loops that stop at the first row past their
    // limit depend on that order.
    for (const ZrStatCell &kept : std::as_const(out.cells)) {
        if (kept.row >= limit)
            rows.append(kept);
    }
    out.cells = std::move(rows);
    // The cells were exchanged directly, so figures computed from the old ones must not be used
    // again.
    out.invalidateStatistics();
}
} // namespace

// The last coefficient matters to the quadratic alone. For the other models callers pass the
// correlation in its place, and it is ignored.
double regressionModelValue(int model, double a, double b, double c, double x)
{
    // Starting from the empty value covers an unknown model and a reciprocal at x = 0, where no
    // formula is applied.
    double y = zrStatEmptyValue;
    switch (model) {
    case RegressionLinear:
    case RegressionMedianLine:
        y = a + b * x;
        break;
    case RegressionQuadratic:
        y = a + b * x + c * x * x;
        break;
    case RegressionPower:
        y = a * std::pow(x, b);
        break;
    case RegressionExponential:
        y = a * std::exp(b * x);
        break;
    case RegressionLogarithmic:
        y = a + b * std::log(x);
        break;
    case RegressionReciprocal:
        if (std::fabs(x) > nearZero)
            y = a + b / x;
        break;
    default:
        break;
    }
    // Catches what the formulas cannot deliver: the logarithm of a negative x is NaN, that of 0 is
    // infinite, and a large exponent overflows. NaN coefficients of a refused fit end as an empty
    // value here too.
    return std::isfinite(y) ? y : zrStatEmptyValue;
}

ZrStatTwoColumnData::ZrStatTwoColumnData() : QObject(nullptr)
{
    // The work columns belong to no column of the document, hence index -1, and they hold plain
    // data whatever kinds the source columns have.
    for (ZrStatColumn3 *work : {&pairedY, &pairedX, &transformedY, &transformedX}) {
        work->index = -1;
        work->setChosenKind(StatKindData);
        work->setKind(StatKindData);
    }
}

// Null stands for no document as well as for an index out of range, so one test by the caller
// covers both.
const ZrStatColumn3 *ZrStatTwoColumnData::documentColumn(int column) const
{
    return document && isColumnIndex(column) ? &document->columns[column] : nullptr;
}

double ZrStatTwoColumnData::documentValue(int column, int row) const
{
    const ZrStatColumn3 *source = documentColumn(column);
    return source ? source->cell(row).value : zrStatEmptyValue;
}

// With columns of 5 and 8 rows the result is 8, and the last three rows then turn up with one cell
// missing. The row column does not count toward the length when it is paired with another column;
// that other column sets the limit.
int ZrStatTwoColumnData::rowsOf(int xColumn, int yColumn) const
{
    const ZrStatColumn3 *x = documentColumn(xColumn);
    const ZrStatColumn3 *y = documentColumn(yColumn);
    if (!x || !y)
        return 0;
    if (xColumn == zrStatRowColumn)
        return y->rowCount();
    if (yColumn == zrStatRowColumn)
        return x->rowCount();
    return std::max(x->rowCount(), y->rowCount());
}

ZrRegressionResult ZrStatTwoColumnData::calculate(int xColumn, int yColumn, int model)
{
    // Everything a fit may leave behind is reset before the first return, since the fits below set
    // only the fields their model has. The quadratic, for instance, sets no covariance, which
    // stays NaN.
    currentResult.model = model;
    currentResult.status = RegressionFitted;
    currentResult.unpaired = false;
    // A refused fit keeps no numbers of an earlier one.
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    currentResult.a = currentResult.b = currentResult.cOrR = none;
    currentResult.covariance = currentResult.sumOfProducts = none;
    currentResult.aError = currentResult.bError = currentResult.cError = 0;
    currentResult.leftOut = 0;
    xColumnIndex = xColumn;
    yColumnIndex = yColumn;
    // An earlier transforming fit has left these on the transformed columns, so they must point
    // back to the gathered pairs before each fit.
    currentX = &pairedX;
    currentY = &pairedY;
    if (!documentColumn(xColumn) || !documentColumn(yColumn))
        return currentResult;
    // The line and the quadratic read only sums of the pairs.
    const bool fromSums = model == RegressionLinear || model == RegressionQuadratic;
    // The work columns are filled just for the transforming fits and the median line, which take
    // their cells or totals from them. The sums and the points are gathered for every model.
    gatherPairs(rowsOf(xColumn, yColumn), !fromSums);
    switch (model) {
    case RegressionLinear:
        lineFromSums();
        break;
    case RegressionQuadratic:
        quadraticFromSums();
        break;
    case RegressionPower:
    case RegressionExponential:
    case RegressionLogarithmic:
    case RegressionReciprocal:
        transformingFit(model);
        break;
    case RegressionMedianLine:
        medianLine();
        break;
    default:
        break;
    }
    // Both columns exist at this point. A call that returned early for a missing column has reset
    // currentResult but left lastResult as it was.
    lastResult = currentResult;
    return currentResult;
}

// Walks the rows of both source columns below the given limit and turns each usable row into one
// weighted pair. It depends on xColumnIndex and yColumnIndex being set and both columns existing,
// which calculate() checks first.
void ZrStatTwoColumnData::gatherPairs(int rows, bool intoWorkColumns)
{
    pairedX.clear();
    pairedY.clear();
    if (intoWorkColumns) {
        pairedX.cells.reserve(rows);
        pairedY.cells.reserve(rows);
    }
    PairSums total;
    pairPoints.clear();
    bool unpaired = false;
    forEachRow(*documentColumn(xColumnIndex), *documentColumn(yColumnIndex), rows,
        [&](int, const ZrStatCell *x, const ZrStatCell *y) {
            // A missing cell counts as frequency 0. The test below checks the frequencies first,
            // so the pointers are followed just where both cells exist.
            const double xFrequency = x ? x->frequency : 0;
            const double yFrequency = y ? y->frequency : 0;
            const bool valid = xFrequency != 0 && yFrequency != 0 && !x->isEmpty() && !y->isEmpty()
                && !x->isMasked() && !y->isMasked();
            if (!valid) {
                // A row where both frequencies are 0 is passed over silently. Any other unusable
                // row, be it half filled, masked or with an empty cell, marks the result as
                // unpaired.
                if (xFrequency != 0 || yFrequency != 0)
                    unpaired = true;
                return;
            }
            // Differing frequencies are settled by the larger one without its fraction: 2 and 3.7
            // give 3. Equal ones are taken as they are, so 2.5 and 2.5 stay 2.5.
            const double f = xFrequency != yFrequency ? std::trunc(std::max(xFrequency, yFrequency))
                                                      : xFrequency;
            if (intoWorkColumns) {
                pairedX.cells.append(*x);
                pairedY.cells.append(*y);
                // Both copies get the common frequency, so that the two work columns have equal
                // totals; the later fits refuse columns whose totals differ.
                pairedX.cells.last().frequency = f;
                pairedY.cells.last().frequency = f;
            }
            const double xv = x->value;
            const double yv = y->value;
            pairPoints.push_back({xv, yv, f});
            total.n = truncatedToInt(double(total.n) + f);
            total.sumX += f * xv;
            total.sumY += f * yv;
            total.sumXY += xv * yv * f;
        });
    // The cells were appended to the lists directly, so the columns have to be told that their
    // figures are out of date.
    pairedX.invalidateStatistics();
    pairedY.invalidateStatistics();
    sums = total;
    currentResult.n = total.n;
    currentResult.unpaired = unpaired;
}

// Fits the line in two passes: the sums already gathered give the means, and the points are then
// walked again to add up deviations from those means.
void ZrStatTwoColumnData::lineFromSums()
{
    if (sums.n < 2) {
        currentResult.status = sums.n == 1 ? RegressionOnePair : RegressionNoPairs;
        return;
    }
    // The status has already been set by the call, and the coefficients keep the NaN from
    // calculate().
    if (refusesModel(pairPoints, 1))
        return;
    const double n = sums.n;
    const double meanX = sums.sumX / n;
    const double meanY = sums.sumY / n;
    // The moments of Σx², Σy² and Σxy over the deviations from the means.
    ZrCentredSums xx(meanX, meanX);
    ZrCentredSums yy(meanY, meanY);
    ZrCentredSums xy(meanX, meanY);
    ZrLineRounding rounding(meanX, meanY);
    for (const ZrWeightedPair &pair : pairPoints) {
        xx.addPair(pair.x, pair.x, pair.weight);
        yy.addPair(pair.y, pair.y, pair.weight);
        xy.addPair(pair.x, pair.y, pair.weight);
        rounding.add(pair.x, pair.y, pair.weight);
    }
    // Every point here is a complete pair, so the totals for each side are simply those of the
    // pairs. leastSquaresLine() adds the sides separately instead, because its columns may hold
    // cells without a partner.
    for (ZrCentredSums *centred : {&xx, &yy, &xy}) {
        centred->weightA = centred->weightB = centred->pairedWeight;
        centred->deviationsA = centred->pairedA;
        centred->deviationsB = centred->pairedB;
    }
    // A variance cannot be negative, but rounding could leave it a little below 0, and its root in
    // fitLine() would then be NaN.
    fitLine(currentResult, meanX, meanY, std::max(0.0, xx.moment(n)), std::max(0.0, yy.moment(n)),
        xy.moment(n), sums.sumXY);
    boundLine(rounding);
}

// A polynomial of a given degree needs one more distinct x than its degree. For the quadratic, x
// values 1, 1, 2 give too few distinct ones, while 1, 1, 1 are reported as equal; for a line,
// falling short means equal x.
bool ZrStatTwoColumnData::refusesModel(const std::vector<ZrWeightedPair> &pairs, int degree)
{
    const int distinct = zrDistinctX(pairs, degree + 1);
    if (distinct >= degree + 1)
        return false;
    currentResult.status = distinct < 2 ? RegressionEqualX : RegressionTooFewDistinctX;
    return true;
}

void ZrStatTwoColumnData::boundLine(const ZrLineRounding &rounding)
{
    // The bounds are taken from the coefficients as fitted, so this has to come before either is
    // set to 0. An intercept of 3e-17 with a bound of 1e-16, for example, becomes exactly 0.
    const std::array<double, 2> errors = rounding.errors(currentResult.a, currentResult.b);
    currentResult.aError = errors[0];
    currentResult.bError = errors[1];
    // Within its rounding of 0 a coefficient is 0.
    if (std::fabs(currentResult.a) <= errors[0])
        currentResult.a = 0;
    if (std::fabs(currentResult.b) <= errors[1])
        currentResult.b = 0;
}

void ZrStatTwoColumnData::quadraticFromSums()
{
    // Three pairs are needed by frequency, so a single point of frequency 3 passes here and is
    // refused by the check on distinct x below.
    if (sums.n < 3) {
        currentResult.status = sums.n > 0 ? RegressionTooFewForQuadratic : RegressionNoPairs;
        return;
    }
    if (refusesModel(pairPoints, 2))
        return;
    const ZrPolynomialFit fit = zrFitPolynomial(pairPoints, 2);
    currentResult.a = fit.coefficients[0];
    currentResult.b = fit.coefficients[1];
    // cOrR carries the x² coefficient for this model and the correlation for those that have one;
    // readers must look at the model before using it.
    currentResult.cOrR = fit.coefficients[2];
    currentResult.aError = fit.errors[0];
    currentResult.bError = fit.errors[1];
    currentResult.cError = fit.errors[2];
    currentResult.sumOfProducts = sums.sumXY;
}

// Fits the line to whatever currentX and currentY point to, so a caller with transformed data must
// redirect them first. The columns supply n, means and variances, and the walk over the rows adds
// the covariance and the rounding bounds.
void ZrStatTwoColumnData::leastSquaresLine()
{
    ZrStatColumn3 &x = *currentX;
    ZrStatColumn3 &y = *currentY;
    x.calculateBasic();
    y.calculateBasic();
    currentResult.status = RegressionFitted;
    if (x.n != y.n) {
        currentResult.status = RegressionUnequalTotals;
        return;
    }
    if (x.n < 2) {
        currentResult.status = x.n == 1 ? RegressionOnePair : RegressionNoPairs;
        return;
    }
    double sumXY = 0;
    bool unpairedRows = false;
    bool oneX = true;
    double firstX = 0;
    ZrLineRounding rounding(x.mean, y.mean);
    // Σxy / n - mean_y·mean_x over the deviations from the columns' means,
    // each mean counted over its own column's unmasked cells.
    ZrCentredSums xy(x.mean, y.mean);
    forEachRow(x, y, INT_MAX, [&](int, const ZrStatCell *xCell, const ZrStatCell *yCell) {
        const double xFrequency = xCell ? xCell->frequency : 0;
        const double yFrequency = yCell ? yCell->frequency : 0;
        if (xCell && !xCell->isMasked())
            xy.addA(xCell->value, xFrequency);
        if (yCell && !yCell->isMasked())
            xy.addB(yCell->value, yFrequency);
        // A frequency other than 0 implies that the cell exists, so both pointers may be followed
        // here.
        if (xFrequency != 0 && yFrequency != 0) {
            sumXY += xCell->value * yCell->value * xFrequency;
            xy.addPair(xCell->value, yCell->value, xFrequency);
            rounding.add(xCell->value, yCell->value, xFrequency);
            // The first pair sets the x that later ones are compared with. The count is read after
            // add(), which has just taken in this pair.
            if (rounding.count == 1)
                firstX = xCell->value;
            oneX = oneX && xCell->value == firstX;
        } else if (xFrequency != 0 || yFrequency != 0) {
            unpairedRows = true;
        }
    });
    // oneX is still true when no row formed a pair, so that case is refused here as well.
    if (oneX) {
        currentResult.status = RegressionEqualX;
        return;
    }
    // This status is a remark and no refusal: the line is still fitted, and statisticValues()
    // shows its coefficients.
    if (unpairedRows)
        currentResult.status = RegressionUnpairedRows;
    fitLine(currentResult, x.mean, y.mean, x.variance, y.variance, xy.moment(x.n), sumXY);
    boundLine(rounding);
}

// Each model becomes a line: ln y = ln a + b·ln x for the power, ln y = ln a + b·x for the
// exponential, y = a + b·ln x for the logarithmic and y = a + b·(1/x) for the reciprocal. The
// points (0, 2) and (1, 2e³), for example, turn into (0, 0.693) and (1, 3.693), so b = 3 and a =
// e^0.693 = 2.
void ZrStatTwoColumnData::transformingFit(int model)
{
    transformedX.clear();
    transformedY.clear();
    bool zeroX = false;
    // The frequency of the pairs outside the model's domain.
    double leftOut = 0;
    forEachRow(*currentX, *currentY, INT_MAX,
        [&](int row, const ZrStatCell *xCell, const ZrStatCell *yCell) {
            if (!xCell || !yCell)
                return;
            const double xv = xCell->value;
            const double yv = yCell->value;
            const bool inDomain = model == RegressionPower ? xv > 0 && yv > 0
                : model == RegressionExponential           ? yv > 0
                : model == RegressionLogarithmic           ? xv > 0
                                                           : xv != 0;
            if (!inDomain) {
                // For the reciprocal one x of 0 refuses the whole fit below. The other models
                // merely go on without the pairs outside their domain.
                zeroX = zeroX || model == RegressionReciprocal;
                leftOut += std::trunc(xCell->frequency);
                return;
            }
            double tx = xv;
            double ty = yv;
            switch (model) {
            case RegressionPower:
                tx = std::log(xv);
                ty = std::log(yv);
                break;
            case RegressionExponential:
                ty = std::log(yv);
                break;
            case RegressionLogarithmic:
                tx = std::log(xv);
                break;
            default:
                tx = 1 / xv;
                break;
            }
            // Only the line reads these columns: no texts needed.
            ZrStatCell xOut;
            xOut.value = xOut.upper = tx;
            // Both sides drop the fraction in the same way, 2.5 becoming 2, so the totals of the
            // two columns still agree.
            xOut.frequency = std::trunc(xCell->frequency);
            xOut.row = row;
            ZrStatCell yOut;
            yOut.value = yOut.upper = ty;
            yOut.frequency = std::trunc(yCell->frequency);
            yOut.row = row;
            transformedX.cells.append(xOut);
            transformedY.cells.append(yOut);
        });
    transformedX.invalidateStatistics();
    transformedY.invalidateStatistics();
    // leastSquaresLine() and the reading of n below must see the transformed columns, not the
    // gathered pairs.
    currentX = &transformedX;
    currentY = &transformedY;
    currentResult.leftOut = truncatedToInt(leftOut);
    // Returning before n is replaced keeps it at the count of all gathered pairs, which
    // refusalText() sets against the number left out.
    if (model == RegressionReciprocal && zeroX) {
        currentResult.status = RegressionZeroX;
        return;
    }
    leastSquaresLine();
    // From here on n counts the pairs that the model kept.
    currentResult.n = currentX->n;
    if (currentResult.status != RegressionFitted && currentResult.status != RegressionUnpairedRows)
        return;
    if (model == RegressionPower || model == RegressionExponential) {
        // The line's intercept is ln a for these two models, so it is raised back; the slope b
        // needs no change. An intercept that boundLine() set to 0 gives a = 1.
        currentResult.a = std::exp(currentResult.a);
        // An error e in ln a stretches a by a factor of up to e^e, which is an absolute error of
        // a·(e^e - 1). With a = 2 and e = 0.001 that is about 0.002. The line uses the a already
        // raised back, so it must follow it.
        currentResult.aError = currentResult.a * std::expm1(currentResult.aError);
    }
}

// Takes the slope from the medians of the two outer thirds and the intercept from the median of y
// - b·x over all points. For (1,1), (2,2), (3,9) each third is one point, b = (9 - 1) / (3 - 1) =
// 4, the remainders are -3, -6, -3, and a = -3.
void ZrStatTwoColumnData::medianLine()
{
    ZrStatColumn3 &x = *currentX;
    ZrStatColumn3 &y = *currentY;
    x.calculateBasic();
    y.calculateBasic();
    if (x.n != y.n) {
        currentResult.status = RegressionUnequalTotals;
        return;
    }
    if (x.n < 3) {
        currentResult.status = x.n == 2 ? RegressionTooFewForMedianLine
            : x.n == 1                  ? RegressionOnePair
                                        : RegressionNoPairs;
        return;
    }
    // The thirds follow the pairs in order of x, then y, so that the row
    // order never matters: each outer third takes floor(n/3) of them by
    // frequency, and pairs of one x that a third's end falls among are
    // split there, those of smaller y in the lower third.
    std::vector<WeightedValue> ordered;
    ordered.reserve(pairPoints.size());
    std::vector<ZrWeightedPair> points;
    points.reserve(pairPoints.size());
    for (const ZrWeightedPair &pair : pairPoints) {
        // weightedMedian() needs whole positive weights, so fractions are cut off and a pair with
        // a frequency below 1 drops out.
        const double f = std::trunc(pair.weight);
        if (f > 0)
            points.push_back({pair.x, pair.y, f});
    }
    if (zrDistinctX(points, 2) < 2) {
        currentResult.status = RegressionEqualX;
        return;
    }
    std::sort(points.begin(), points.end(), [](const ZrWeightedPair &p, const ZrWeightedPair &q) {
        return p.x < q.x || (p.x == q.x && p.y < q.y);
    });
    const double third = std::floor(double(x.n) / 3);
    const auto outerThird = [&](auto first, auto last, double &xMedian, double &yMedian) {
        std::vector<WeightedValue> xs;
        std::vector<WeightedValue> ys;
        double left = third;
        // Takes points from the given end until the third is full, splitting the last one if
        // needed: with a third of 3 and weights 2 and 2, the first point counts twice and the
        // second once.
        for (auto it = first; it != last && left > 0; ++it) {
            const double taken = std::min(it->weight, left);
            xs.push_back({it->x, taken});
            ys.push_back({it->y, taken});
            left -= taken;
        }
        xMedian = weightedMedian(xs);
        yMedian = weightedMedian(ys);
    };
    double xLow = 0;
    double yLow = 0;
    double xHigh = 0;
    double yHigh = 0;
    outerThird(points.cbegin(), points.cend(), xLow, yLow);
    // The reverse iterators let the same walk fill the upper third from the largest x downwards.
    outerThird(points.crbegin(), points.crend(), xHigh, yHigh);
    // Thirds of one x value give no finite slope, and so no intercept.
    if (xHigh == xLow) {
        currentResult.status = RegressionEqualThirdMedians;
        return;
    }
    const double b = (yHigh - yLow) / (xHigh - xLow);
    currentResult.b = b;
    // If the slope overflowed, the intercept stays NaN, and both are shown as not available.
    if (!std::isfinite(b))
        return;
    for (const ZrWeightedPair &pair : points)
        ordered.push_back({pair.y - b * pair.x, pair.weight});
    currentResult.a = weightedMedian(ordered);
}

// Evaluates the last completed fit at x, so model has to be the one given to that calculate(). The
// empty cell returned early tells the caller that there is no prediction; a filled one carries row
// -1 until the caller places it.
ZrStatCell ZrStatTwoColumnData::predictY(double x, int model) const
{
    ZrStatCell cell;
    if (x == zrStatEmptyValue || model < RegressionLinear || model > RegressionReciprocal)
        return cell;
    if (model == RegressionReciprocal && std::fabs(x) <= nearZero)
        return cell;
    const double y = regressionModelValue(model, lastResult.a, lastResult.b, lastResult.cOrR, x);
    if (y == zrStatEmptyValue)
        return cell;
    cell = numberCell(y, -1);
    cell.setState(StatStateNormal);
    return cell;
}

void ZrStatTwoColumnData::fittedColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out)
{
    if (!documentColumn(xColumn) || !documentColumn(yColumn)) {
        out.clear();
        return;
    }
    // predictY() reads lastResult, so the fit must be brought up to date before the loop.
    calculate(xColumn, yColumn, model);
    const int rows = rowsOf(xColumn, yColumn);
    ZrStatCellList fitted;
    if (const ZrStatColumn3 *x = documentColumn(xColumn)) {
        for (const ZrStatCell &xCell : x->cells) {
            if (xCell.row >= rows)
                break;
            if (xCell.isEmpty())
                continue;
            // Only x decides whether a row gets a value: a row whose y is missing took no part in
            // the fit but is still given its prediction.
            ZrStatCell prediction = predictY(xCell.value, model);
            if (prediction.isEmpty())
                continue;
            prediction.row = xCell.row;
            fitted.append(prediction);
        }
    }
    // Cells of out at or beyond rows survive; those below it are replaced even where no prediction
    // was possible.
    replaceRows(out, std::move(fitted), rows);
}

void ZrStatTwoColumnData::inverseFittedColumn(
    int xColumn, int yColumn, int model, ZrStatColumn3 &out)
{
    if (!documentColumn(xColumn) || !documentColumn(yColumn)) {
        out.clear();
        return;
    }
    // Refreshes lastResult for these two columns; the coefficients below are read from it.
    calculate(xColumn, yColumn, model);
    const double a = lastResult.a;
    const double b = lastResult.b;
    const double c = lastResult.cOrR;
    ZrStatCellList fitted;
    const ZrStatColumn3 *yColumnCells = documentColumn(yColumn);
    for (const ZrStatCell &yCell : yColumnCells ? yColumnCells->cells : ZrStatCellList()) {
        if (yCell.row >= zrStatRowCount)
            break;
        if (yCell.isEmpty() || !documentColumn(xColumn))
            continue;
        const double y = yCell.value;
        double x = zrStatEmptyValue;
        switch (model) {
        case RegressionLinear:
        case RegressionMedianLine:
            // A slope this close to 0 gives nearly the same y for every x, so there is no usable
            // inverse and x stays empty.
            if (std::fabs(b) > nearZero)
                x = (y - a) / b;
            break;
        case RegressionQuadratic: {
            // Solves c·x² + b·x + (a - y) = 0. With a = 0, b = 0, c = 1 and y = 4 the discriminant
            // is 16 and the roots are 2 and -2; a negative one means that the curve does not reach
            // y, and x stays empty.
            const double discriminant = b * b - 4 * c * (a - y);
            if (std::fabs(c) > nearZero && discriminant >= 0) {
                const double r1 = (std::sqrt(discriminant) - b) / (2 * c);
                const double r2 = (-std::sqrt(discriminant) - b) / (2 * c);
                x = std::fabs(y - r2) > std::fabs(y - r1) ? r1 : r2;
            }
            break;
        }
        case RegressionPower:
            // From y = a·x^b follows x = (y/a)^(1/b): a = 2, b = 3 and y = 16 give the cube root
            // of 8, which is 2.
            if (std::fabs(a) > nearZero && std::fabs(b) > nearZero)
                x = std::pow(y / a, 1 / b);
            break;
        case RegressionExponential:
            if (std::fabs(b) > nearZero)
                x = (std::log(y) - std::log(a)) / b;
            break;
        case RegressionLogarithmic:
            if (std::fabs(b) > nearZero)
                x = std::exp((y - a) / b);
            break;
        case RegressionReciprocal:
            // From y = a + b/x follows x = b / (y - a). The curve approaches y = a without
            // reaching it, so such a y has no x.
            if (std::fabs(y - a) > nearZero)
                x = b / (y - a);
            break;
        default:
            break;
        }
        // Logarithms and powers outside their domain, such as an exponential model with a negative
        // y, give NaN and are dropped here, as are overflows.
        if (x != zrStatEmptyValue && std::isfinite(x))
            fitted.append(numberCell(x, yCell.row));
    }
    replaceRows(out, std::move(fitted), zrStatRowCount);
}

void ZrStatTwoColumnData::residualColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out)
{
    if (!documentColumn(xColumn) || !documentColumn(yColumn)) {
        out.clear();
        return;
    }
    // out first serves as the store for the fitted values, which the loop below reads and the last
    // step replaces by the differences.
    fittedColumn(xColumn, yColumn, model, out);
    const ZrStatColumn3 *y = documentColumn(yColumn);
    if (!y)
        return;
    const int rows = std::max(documentColumn(xColumn)->rowCount(), y->rowCount());
    ZrStatCellList residuals;
    for (const ZrStatCell &fitted : std::as_const(out.cells)) {
        if (fitted.row >= rows)
            break;
        if (fitted.isEmpty())
            continue;
        const double yValue = y->cell(fitted.row).value;
        // A row without a y value gets no residual, although it may have a fitted value. A y of 7
        // against a fitted 5 gives 2.
        if (yValue != zrStatEmptyValue)
            residuals.append(numberCell(yValue - fitted.value, fitted.row));
    }
    // The residuals are collected in a list of their own, because out's cells are still being read
    // until the loop ends.
    replaceRows(out, std::move(residuals), rows);
}

// The counterpart of residualColumn() along x: out receives the x values the model gives for each
// y, and then the actual x minus those.
void ZrStatTwoColumnData::xResidualColumn(int xColumn, int yColumn, int model, ZrStatColumn3 &out)
{
    if (!documentColumn(xColumn) || !documentColumn(yColumn)) {
        out.clear();
        return;
    }
    inverseFittedColumn(xColumn, yColumn, model, out);
    const ZrStatColumn3 *x = documentColumn(xColumn);
    if (!x)
        return;
    ZrStatCellList residuals;
    for (const ZrStatCell &fitted : std::as_const(out.cells)) {
        if (fitted.row >= zrStatRowCount)
            break;
        if (fitted.frequency == 0)
            continue;
        const double xValue = x->cell(fitted.row).value;
        if (xValue != zrStatEmptyValue)
            residuals.append(numberCell(xValue - fitted.value, fitted.row));
    }
    replaceRows(out, std::move(residuals), zrStatRowCount);
}

// The labels run in step with statisticValues(), shifted by one: the first name is the model's
// key, and the name at i + 1 belongs to the value at i. A line added to one list has to be added
// to the other at the same place.
QStringList ZrStatTwoColumnData::statisticNames() const
{
    static const char *const keys[] = {"ZrS_REG_LINEAR", "ZrS_REG_QUAD", "ZrS_REG_POWER",
        "ZrS_REG_EXP", "ZrS_REG_LN", "ZrS_REG_MEDMED", "ZrS_REG_RECIP"};
    const int model = currentResult.model;
    // The model indexes keys below, so the order of that table must follow the model numbers, and
    // anything outside them must be turned away first.
    if (model < RegressionLinear || model > RegressionReciprocal)
        return {};
    QStringList names = {QString::fromLatin1(keys[model]), tr("n")};
    const QString r = tr("r");
    const QString a = tr("a");
    const QString b = tr("b");
    switch (model) {
    case RegressionLinear:
        names << tr("\"- Linear Regression\"") << r << tr("y \"intercept\"   a")
              << tr("\"slope\"   b") << tr("y=a+bx") << tr("\"Covariance\"")
              << tr("\"Sum of Products\"   SIxy");
        break;
    case RegressionQuadratic:
        names << tr("\"- Quadratic Regression\"") << a << b << tr("c") << tr("y=a+bx+cx2");
        break;
    case RegressionPower:
        names << tr("\"- Power Regression\"") << r << a << b << tr("y=a*x^b");
        break;
    case RegressionExponential:
        names << tr("\"- Exponential Regression\"") << r << a << b << tr("y=a*e^(bx)");
        break;
    case RegressionLogarithmic:
        names << tr("\"- Logarithmic Regression\"") << r << a << b << tr("y=a+b*ln(x)");
        break;
    case RegressionMedianLine:
        names << tr("\"- Median Line\"") << tr("y \"intercept\"   a") << tr("\"slope\"   b")
              << tr("y=a+bx");
        break;
    default:
        names << tr("\"- Reciprocal Regression\"") << r << a << b << tr("a+b/x");
        break;
    }
    const int summary = model == RegressionMedianLine ? ZrStatColumn3::MedianSummary
                                                      : ZrStatColumn3::ShortSummary;
    const ZrStatColumn3 labels;
    QStringList columnLabels = labels.statisticNames(summary);
    // The column's own first label gives way to the summary heading added in the loop, which runs
    // once for x and once for y.
    columnLabels.removeFirst();
    for (int i = 0; i < 2; ++i)
        names << tr("\"- Summary Statistics\"") << columnLabels;
    return names;
}

QStringList ZrStatTwoColumnData::statisticValues()
{
    const ZrRegressionResult &result = currentResult;
    const int model = result.model;
    if (model < RegressionLinear || model > RegressionReciprocal)
        return {};
    // Unpaired rows do not prevent a fit, so with that status the numbers are still shown.
    const bool refused
        = result.status != RegressionFitted && result.status != RegressionUnpairedRows;
    const auto number = [refused](double value, double error = 0) {
        return refused ? ZrStatColumn3::tr("Not Available") : coefficientText(value, error);
    };
    const ZrStatColumn3 *xSource = documentColumn(xColumnIndex);
    const ZrStatColumn3 *ySource = documentColumn(yColumnIndex);
    const QString xTitle = xSource ? xSource->title(false) : QString();
    const QString yTitle = ySource ? ySource->title(false) : QString();
    const QString a = number(result.a, result.aError);
    const QString b = number(result.b, result.bError);
    // For the quadratic this is the coefficient c with its error bound; otherwise it is the
    // correlation, for which no bound is kept.
    const QString r = number(result.cOrR, model == RegressionQuadratic ? result.cError : 0);
    const QString equals = QStringLiteral(" = ");
    const QString plus = QStringLiteral(" + ");
    // The empty text is the value beside the model's heading.
    QStringList values = {formatPlainNumber(result.n), QString()};
    switch (model) {
    case RegressionLinear:
        values << r << a << b << yTitle + equals + a + plus + b + xTitle
               << number(result.covariance) << number(result.sumOfProducts);
        break;
    case RegressionQuadratic:
        values << a << b << r
               << yTitle + equals + a + plus + b + xTitle + plus + r + xTitle
                + QStringLiteral("^2");
        break;
    case RegressionPower:
        values << r << a << b
               << yTitle + equals + a + QStringLiteral("*") + xTitle + QStringLiteral("^") + b;
        break;
    case RegressionExponential:
        values << r << a << b
               << yTitle + equals + a + QStringLiteral("*e^(") + b + xTitle + QStringLiteral(")");
        break;
    case RegressionLogarithmic:
        values << r << a << b
               << yTitle + equals + a + plus + b + QStringLiteral(" ln(") + xTitle
                + QStringLiteral(")");
        break;
    case RegressionMedianLine:
        values << a << b << yTitle + equals + a + plus + b + xTitle;
        break;
    default:
        values << r << a << b
               << yTitle + equals + a + plus + b + QStringLiteral("/(") + xTitle
                + QStringLiteral(")");
        break;
    }
    if (refused) {
        // The equation's place, after n, the heading and the coefficients,
        // says why.
        const int equation = model == RegressionMedianLine ? 4 : 5;
        // In the linear list n, heading, r, a and b fill places 0 to 4, so the equation is at 5;
        // the median line has no r and has it at 4. A new value ahead of the equation would move
        // this index.
        values[equation] = refusalText();
    }
    const int summary = model == RegressionMedianLine ? ZrStatColumn3::MedianSummary
                                                      : ZrStatColumn3::ShortSummary;
    // x comes before y, and the summaries describe the whole document columns, including cells
    // that formed no pair.
    for (int index : {xColumnIndex, yColumnIndex}) {
        if (document && isColumnIndex(index))
            values << document->columns[index].statisticValues(summary);
    }
    return values;
}

QString ZrStatTwoColumnData::refusalText() const
{
    const ZrRegressionResult &result = currentResult;
    // The pairs a transforming model keeps.
    const auto domain = [&]() -> QString {
        switch (result.model) {
        case RegressionPower:
            return tr("x > 0 and y > 0");
        case RegressionExponential:
            return tr("y > 0");
        case RegressionLogarithmic:
            return tr("x > 0");
        default:
            return QString();
        }
    };
    const QString unavailable = ZrStatColumn3::tr("Not Available");
    switch (result.status) {
    case RegressionZeroX:
        return tr("%1: x = 0 in %2 of %3 pairs")
            .arg(unavailable, formatPlainNumber(result.leftOut), formatPlainNumber(result.n));
    case RegressionNoPairs:
        // Pairs may have existed and all been left out by the model, so the text then names the
        // condition, such as "no pairs with x > 0". leftOut stays 0 for models that transform
        // nothing.
        return result.leftOut > 0 ? tr("%1: no pairs with %2").arg(unavailable, domain())
                                  : tr("%1: no pairs").arg(unavailable);
    case RegressionOnePair:
        return result.leftOut > 0 ? tr("%1: one pair with %2").arg(unavailable, domain())
                                  : tr("%1: one pair").arg(unavailable);
    case RegressionUnequalTotals:
        return tr("%1: the two columns' totals differ").arg(unavailable);
    case RegressionTooFewForQuadratic:
    case RegressionTooFewForMedianLine:
        return tr("%1: fewer than three pairs").arg(unavailable);
    case RegressionEqualX:
        return tr("%1: every x is equal").arg(unavailable);
    case RegressionTooFewDistinctX:
        return tr("%1: fewer than three distinct x").arg(unavailable);
    case RegressionEqualThirdMedians:
        return tr("%1: the outer thirds' x medians are equal").arg(unavailable);
    default:
        return QString();
    }
}

// Subtracts from each value the mean gap between the data and their moving average at the same
// position within the period. If one position holds 12 and 14 where the averages are 10 and 11,
// the gaps 2 and 3 average 2.5, giving 9.5 and 11.5.
void ZrStatTwoColumnData::deseasonalise(int period, int column, ZrStatColumn3 &out)
{
    // Borrows a work column of the transforming fits, whose cells are overwritten; the
    // coefficients of the last fit are not touched.
    ZrStatColumn3 &movingAverages = transformedX;
    movingAverages.clear();
    const ZrStatColumn3 *source = documentColumn(column);
    // The formula below names the column by a letter, so only letter columns can be used. A
    // refusal empties out's table rows.
    if (!source || column >= zrStatLetterColumns || period < 1 || period > zrStatRowCount) {
        replaceRows(out, ZrStatCellList(), zrStatRowCount);
        return;
    }
    ZrStatEvaluate evaluator;
    // Column 2 with period 4 gives MPA(C,4) where the list separator is a comma; the separator
    // follows the locale.
    evaluator.setFormula(QStringLiteral("MPA(") + QChar(u'A' + column)
        + ZrLocaleSeparators().listSeparator + formatPlainNumber(period, movingAverageDecimals)
        + QStringLiteral(")"));
    evaluator.compile();
    // Rows for which the average is empty get no cell and so add nothing to the offsets.
    for (int row = 0; row < zrStatRowCount; ++row) {
        const ZrStatValue average = evaluator.evaluate(document, row, column);
        if (!average.isEmpty())
            movingAverages.cellFor(row, true).assign(average);
    }
    std::vector<double> offsets(size_t(period), 0.0);
    std::vector<int> counts(size_t(period), 0);
    for (const ZrStatCell &average : std::as_const(movingAverages.cells)) {
        const double y = source->cell(average.row).value;
        if (y == zrStatEmptyValue)
            continue;
        // Rows with the same remainder share a slot: with period 4, rows 1, 5 and 9 all add to
        // slot 1.
        offsets[size_t(average.row % period)] += y - average.value;
        ++counts[size_t(average.row % period)];
    }
    // A position without any average gets offset 0, which leaves its values as they are and avoids
    // dividing by 0.
    for (int i = 0; i < period; ++i)
        offsets[size_t(i)] = counts[size_t(i)] > 0 ? offsets[size_t(i)] / counts[size_t(i)] : 0;
    ZrStatCellList adjusted;
    for (const ZrStatCell &cell : source->cells) {
        if (cell.row >= zrStatRowCount)
            break;
        if (cell.isEmpty() || cell.isMasked())
            continue;
        ZrStatCell value = numberCell(cell.value - offsets[size_t(cell.row % period)], cell.row);
        // numberCell() has set the frequency to 1, so the source's own whole frequency is put
        // back.
        value.frequency = std::trunc(cell.frequency);
        adjusted.append(value);
    }
    replaceRows(out, std::move(adjusted), zrStatRowCount);
}
