/*
 * Evaluates a column formula for one cell on a small stack machine. evaluate creates a Run, whose
 * execute feeds the code entries to step one by one; operands are pushed, functions pop them and
 * push their result, and the last top entry is the answer. Stack and cell hints belong to the
 * evaluator and are reused from call to call, so two evaluations must not run on one evaluator at
 * once. Missing and undefined values travel as special numbers, which each operation has to test
 * before computing.
 */
#include "ZrStatEvaluate.h"

#include "ZrNormalDistribution.h"
#include "ZrStatEvaluateRun.h"

#include <algorithm>
#include <cmath>

namespace {
using namespace ZrStatFormula;

/// A divisor at or below this magnitude gives the undefined result.
constexpr double divisorLimit = 1e-9;
// Beyond this magnitude cosh, sinh and tanh count as undefined. exp overflows a double only near
// 709, so the terms stay finite within the limit.
constexpr double hyperbolicLimit = 200;

/// The undefined results, and numbers beyond the double range.
bool isUndefinedNumber(double x)
{
    // The missing mark is left to the callers, which compare with it first so that a missing value
    // is not reported as undefined.
    return x == undefined || x == outsideDomain || !std::isfinite(x);
}

/// Fractional exponents that a negative base may take: odd denominators.
struct RootExponent
{
    // Rounded decimal of the fraction, compared with a tolerance of 1e-9. An exponent typed as
    // 0.333333 is therefore not taken for one third, while 1/3 computed by the formula is.
    double value;
    // An even numerator makes the result positive: -8 to the power 2/3 is 4, to the power 1/3 it
    // is -2.
    bool evenNumerator;
};
// Proper fractions with the denominators 3, 5, 7 and 9; three and six ninths are already there as
// thirds.
constexpr RootExponent rootExponents[] = {
    {0.3333333333333, false},
    {0.6666666666667, true},
    {0.2, false},
    {0.4, true},
    {0.6, false},
    {0.8, true},
    {0.14285714285714, false},
    {0.28571428571428, true},
    {0.42857142857142, false},
    {0.57142857142857, true},
    {0.71428571428571, false},
    {0.85714285714285, true},
    {0.11111111111111, false},
    {0.22222222222222, true},
    {0.44444444444444, true},
    {0.55555555555555, false},
    {0.77777777777777, false},
    {0.88888888888888, true},
};
} // namespace

// The stack is allocated once here and not per cell, since a formula is evaluated for many rows.
ZrStatEvaluate::ZrStatEvaluate()
    : QObject(nullptr),
      sortState(std::make_unique<SortState>()),
      stackEntries(new Entry[size_t(Run::stackCapacity)])
{
    // -1 is no position in the document, so the work columns cannot be mistaken for one of its
    // columns.
    workColumn1.index = workColumn2.index = -1;
}

// Defined here, where SortState is a complete type, as its unique_ptr needs that to delete it.
ZrStatEvaluate::~ZrStatEvaluate() = default;

double ZrStatEvaluate::normP(double z)
{
    // The leading :: selects the free function; without it the method would call itself without
    // end.
    return ::normP(z);
}

double ZrStatEvaluate::normPdf(double z)
{
    return ::normPdf(z);
}

ZrStatValue ZrStatEvaluate::evaluate(ZrStatData3 *document, int row, int column)
{
    // Formulas belong to the lettered columns, so the row-number column is refused too, and the
    // caller gets a default value.
    if (!document || column < 0 || column >= zrStatLetterColumns) {
        ZrStatValue result;
        return result;
    }
    Run run(*this, *document, row, column);
    return run.execute();
}

ZrStatEvaluate::Run::Run(
    ZrStatEvaluate &evaluator, ZrStatData3 &statData, int rowIndex, int columnIndex)
    : owner(evaluator), document(statData), row(rowIndex), column(columnIndex)
{ }

ZrStatValue ZrStatEvaluate::Run::execute()
{
    // Code entries count from 1. The limit ends the loop even if no end mark is found.
    for (int i = 1; i <= entryLimit && owner.code[size_t(i)].op != StatOpEnd; ++i)
        step(owner.code[size_t(i)]);
    ZrStatValue result;
    // count is the index of the top entry, with 0 for an empty stack. Entries left below the top
    // are ignored, and code that pushes nothing gives 0.
    if (count > 0) {
        Entry &top = owner.stackEntries[size_t(count--)];
        result.value = top.value;
        result.upper = top.upper;
        result.stateByte = top.stateByte;
        if (top.textValid)
            result.text = top.text;
        else
            result.updateText();
    } else {
        result.value = result.upper = 0;
        result.updateText();
    }
    // An undefined result (beyond the double range too) is a cell that the
    // statistics leave out, not a number.
    if ((result.value != missing && isUndefinedNumber(result.value))
        || (result.upper != missing && isUndefinedNumber(result.upper))) {
        result.value = result.upper = missing;
        result.text = ZrStatEvaluate::tr("Undefined");
    }
    result.frequency = result.value == missing ? 0 : 1;
    // Comes last so that it overrides the rest: if A is empty in this row, a formula dividing by A
    // is missing, not "Undefined".
    if (inputMissing) {
        result.value = result.upper = missing;
        result.updateText();
        result.frequency = 0;
    }
    return result;
}

// Several groups are recognised by ranges of op, so the enumerators within each range must stay
// together and in order. Column D, for example, has to be StatOpColumnA + 3 to reach index 3.
void ZrStatEvaluate::Run::step(const ZrStatCode &entry)
{
    const int op = entry.op;
    if (op == StatOpNumber) {
        pushNumber(entry.value);
    } else if (op == StatOpPi) {
        pushNumber(zrPi);
    } else if (op >= StatOpColumnA && op <= StatOpColumnZ) {
        pushColumn(op - StatOpColumnA);
    } else if (op == StatOpRow) {
        pushColumn(zrStatRowColumn);
    } else if (op == StatOpPlaceholder) {
        pushPlaceholder();
    } else if (op >= StatOpPlus && op <= StatOpPower) {
        arithmetic(op);
    } else if (op >= StatOpSin && op <= StatOpFisher) {
        elementary(op);
    } else {
        switch (op) {
        case StatOpZscore:
        case StatOpDeviation:
        case StatOpPercentile:
        case StatOpStanine:
        case StatOpDecile:
            columnStatistic(op);
            break;
        case StatOpStandardize:
            standardize();
            break;
        case StatOpRound:
            round();
            break;
        case StatOpMpa:
            movingAverage();
            break;
        case StatOpSortColA:
        case StatOpSortColD:
            sortedEntry(op);
            break;
        case StatOpSortA:
        case StatOpSortD:
            sortTable(op);
            break;
        case StatOpRankA:
        case StatOpRankD:
            rank(op);
            break;
        case StatOpFreqTable:
        case StatOpCumFreqTable:
            frequencyTableFunction(op);
            break;
        case StatOpGroupN:
        case StatOpGroupW:
            groupFunction(op);
            break;
        case StatOpGroupE:
            groupExisting();
            break;
        case StatOpInc:
        case StatOpFibonacci:
        case StatOpTribonacci:
        case StatOpTriangular:
            series(op);
            break;
        case StatOpTsdGen:
            timeSeries();
            break;
        case StatOpBiDataGen:
            bivariate();
            break;
        case StatOpPredictX:
        case StatOpPredictY:
        case StatOpResidualX:
        case StatOpResidualY:
            regression(op);
            break;
        case StatOpSeasonalise:
            seasonalise();
            break;
        default:
            if (op >= StatOpRand && op <= StatOpDiceRoll)
                randomDraw(op);
            // Brackets, comparison words and unknown ops do nothing.
            break;
        }
    }
}

ZrStatEvaluate::Entry &ZrStatEvaluate::Run::pushEntry()
{
    // The code holds at most 99 entries, so the stack cannot fill.
    if (count + 1 >= stackCapacity)
        count = stackCapacity - 2;
    // Incremented before use, so the first entry lands in slot 1 and slot 0 stays unused.
    ++count;
    Entry &entry = owner.stackEntries[size_t(count)];
    if (count > highWater) {
        // First use in this call: no frequency, normal state. The pushes set
        // everything else.
        highWater = count;
        entry.frequency = 0;
        entry.stateByte = StatStateNormal;
    }
    return entry;
}

void ZrStatEvaluate::Run::pushNumber(double number)
{
    // Frequency and state keep what the entry held before.
    Entry &entry = pushEntry();
    entry.value = entry.upper = number;
    // Whatever text the slot still holds is stale now; execute builds a new one from the number if
    // this entry becomes the result.
    entry.textValid = false;
    entry.source = -1;
}

// Keeps the given text along with the value, so a result pushed this way is shown with that text
// and not reformatted from the number.
void ZrStatEvaluate::Run::pushCell(const ZrStatValue &cell)
{
    Entry &entry = pushEntry();
    entry.value = cell.value;
    entry.upper = cell.upper;
    entry.text = cell.text;
    entry.textValid = true;
    entry.frequency = cell.frequency;
    entry.stateByte = cell.stateByte;
    entry.source = -1;
}

// A row without a cell counts as missing, just like a cell holding the missing mark, and either
// sets inputMissing for the whole formula.
void ZrStatEvaluate::Run::pushColumn(int columnIndex)
{
    const ZrStatCell *cell = cellAt(columnIndex, row);
    const double number = cell ? cell->value : missing;
    if (number == missing)
        inputMissing = true;
    pushNumber(number);
    // Has to follow pushNumber, which resets source to -1. Through it popArgument can tell a
    // function which column the number came from, not merely its value in this row.
    owner.stackEntries[size_t(count)].source = columnIndex;
}

void ZrStatEvaluate::Run::pushPlaceholder()
{
    // The value and the source both mark an argument that was not given, so it can be told from a
    // number.
    pushNumber(notGiven);
    owner.stackEntries[size_t(count)].source = placeholderSource;
}

double ZrStatEvaluate::Run::popValue()
{
    // An empty stack yields 0 and leaves count at 0, so the index cannot become negative.
    if (count < 1)
        return 0;
    return owner.stackEntries[size_t(count--)].value;
}

// Like popValue, but also reports the source, for functions that work on a whole column. An empty
// stack gives a default Argument.
ZrStatEvaluate::Run::Argument ZrStatEvaluate::Run::popArgument()
{
    Argument argument;
    if (count < 1)
        return argument;
    const Entry &entry = owner.stackEntries[size_t(count--)];
    argument.value = entry.value;
    argument.source = entry.source;
    return argument;
}

void ZrStatEvaluate::Run::popValues(double *values, int valueCount)
{
    // Filled from the back, as the last argument is on top: after pushing 3, 5 and 7, values holds
    // 3, 5, 7. If entries run short, the front of the array gets zeros.
    for (int i = valueCount - 1; i >= 0; --i)
        values[i] = popValue();
}

// Relies on the cells being sorted by row. The pointer leads into the document's own list, so it
// must not be kept across a change of that list. Null means that the row has no cell or the column
// is out of range.
const ZrStatCell *ZrStatEvaluate::Run::cellAt(int columnIndex, int atRow)
{
    if (columnIndex < 0 || columnIndex >= zrStatColumnCount)
        return nullptr;
    const ZrStatCellList &cells = document.columns[columnIndex].cells;
    const qsizetype size = cells.size();
    // Rows are evaluated upwards: try the last cell read and the one after.
    int &hint = owner.cellHints[columnIndex];
    // The hint outlives a single evaluation and the list may have become shorter since, hence the
    // test against the present size.
    if (hint >= 0 && hint < size) {
        const ZrStatCell *near = cells.constData() + hint;
        if (near->row == atRow)
            return near;
        // With cells in rows 0, 2 and 3 and the hint on row 2, asking for row 3 succeeds here
        // without a search.
        if (hint + 1 < size && near[1].row == atRow) {
            ++hint;
            return near + 1;
        }
    }
    // Any other jump takes a binary search. The hint moves only when the row is found.
    const auto found = std::lower_bound(cells.cbegin(), cells.cend(), atRow,
        [](const ZrStatCell &entry, int wanted) { return entry.row < wanted; });
    if (found == cells.cend() || found->row != atRow)
        return nullptr;
    hint = int(found - cells.cbegin());
    return &*found;
}

void ZrStatEvaluate::Run::arithmetic(int op)
{
    // The right operand was pushed last and comes off first: 7 - 2 pops 2, then 7. Swapping the
    // two lines would reverse differences, quotients and powers.
    const double right = popValue();
    const double left = popValue();
    // Tested before the undefined case, so a missing operand wins when the other one is undefined.
    if (left == missing || right == missing) {
        pushNumber(missing);
        return;
    }
    // An undefined operand is no number to compute with.
    if (isUndefinedNumber(left) || isUndefinedNumber(right)) {
        pushNumber(undefined);
        return;
    }
    // Sums and products may overflow to infinity here; the next operation or execute then treats
    // that as undefined.
    switch (op) {
    case StatOpPlus:
        pushNumber(left + right);
        break;
    case StatOpMinus:
        pushNumber(left - right);
        break;
    case StatOpTimes:
        pushNumber(left * right);
        break;
    case StatOpDivide:
        // A divisor close to zero counts as zero: 1 divided by 1e-10 is undefined instead of a
        // huge number.
        pushNumber(std::fabs(right) > divisorLimit ? left / right : undefined);
        break;
    default:
        pushNumber(power(left, right));
        break;
    }
}

double ZrStatEvaluate::Run::power(double base, double exponent)
{
    // Handled apart because a negative power of 0 would divide by zero; the other exponents, 0
    // included, give 0.
    if (base == 0)
        return exponent < 0 ? undefined : 0;
    const double magnitudeOfExponent = std::fabs(exponent);
    // A negative base with a whole exponent is fine for std::pow, so -2 to the power 3 gives -8. A
    // fractional one would give NaN and goes through the table below.
    if (base > 0 || magnitudeOfExponent == std::floor(magnitudeOfExponent)) {
        // std::pow is exact for integer powers the double holds (2^30,
        // 700^3), where exp(n·ln x) is not.
        const double result = std::pow(base, exponent);
        return std::isfinite(result) ? result : undefined;
    }
    const RootExponent *root = nullptr;
    for (const RootExponent &candidate : rootExponents) {
        if (std::fabs(magnitudeOfExponent - candidate.value) < divisorLimit)
            root = &candidate;
    }
    if (!root && magnitudeOfExponent >= divisorLimit)
        return undefined;
    // Computed from both magnitudes, with sign and reciprocal applied afterwards: for -8 to the
    // power -1/3 that is 2, then -2, then -0.5.
    double result = std::pow(std::fabs(base), magnitudeOfExponent);
    if (!root || !root->evenNumerator)
        result = -result;
    result = exponent < 0 ? 1 / result : result;
    return std::isfinite(result) ? result : undefined;
}

// Takes one operand, and angles are in radians as no conversion is made. Missing stays missing and
// an undefined operand stays undefined, so neither reaches the mathematical functions as a number.
void ZrStatEvaluate::Run::elementary(int op)
{
    const double x = popValue();
    if (x == missing) {
        pushNumber(missing);
        return;
    }
    if (isUndefinedNumber(x)) {
        pushNumber(undefined);
        return;
    }
    double result = 0;
    switch (op) {
    case StatOpSin:
        result = std::sin(x);
        break;
    case StatOpCos:
        result = std::cos(x);
        break;
    case StatOpTan:
        result = std::sin(x) / std::cos(x);
        break;
    case StatOpSec:
        result = std::cos(x) == 0 ? undefined : 1 / std::cos(x);
        break;
    case StatOpCosec:
        result = std::sin(x) == 0 ? undefined : 1 / std::sin(x);
        break;
    case StatOpCot:
        result = std::sin(x) == 0 ? undefined : std::cos(x) / std::sin(x);
        break;
    case StatOpAsin:
        // Arguments at or beyond 1 are clamped, which also keeps the root in the last branch above
        // zero. For 0.6 that branch takes the arctangent of 0.6 / 0.8, about 0.6435.
        if (x >= 1)
            result = zrShortHalfPi;
        else if (x <= -1)
            result = -zrShortHalfPi;
        else
            result = std::atan(x / std::sqrt(1 - x * x));
        break;
    case StatOpAcos:
        // Clamped as for the arcsine, so an argument that rounding has pushed slightly past 1
        // gives 0 and not NaN.
        if (x >= 1)
            result = 0;
        else if (x <= -1)
            result = zrPi;
        else
            result = x == 0 ? zrShortHalfPi : std::acos(x);
        break;
    case StatOpAtan:
        result = std::atan(x);
        break;
    case StatOpAbs:
        result = std::fabs(x);
        break;
    case StatOpGint:
        // Rounds towards minus infinity, so -2.5 becomes -3.
        result = std::floor(x);
        break;
    case StatOpExp:
        result = std::exp(x);
        break;
    case StatOpLn:
        // Zero and negative arguments get their own mark, which isUndefinedNumber recognises in
        // the operations that follow.
        result = x > 0 ? std::log(x) : outsideDomain;
        break;
    case StatOpLog:
        result = x > 0 ? std::log(x) / std::log(10.0) : outsideDomain;
        break;
    case StatOpSqrt:
        result = x >= 0 ? std::sqrt(x) : outsideDomain;
        break;
    case StatOpCosh:
        result = std::fabs(x) <= hyperbolicLimit ? (std::exp(x) + std::exp(-x)) / 2 : undefined;
        break;
    case StatOpSinh:
        result = std::fabs(x) <= hyperbolicLimit ? (std::exp(x) - std::exp(-x)) / 2 : undefined;
        break;
    case StatOpTanh:
        result = std::fabs(x) <= hyperbolicLimit
            ? (std::exp(x) - std::exp(-x)) / (std::exp(x) + std::exp(-x))
            : undefined;
        break;
    case StatOpNormP:
        result = ::normP(x);
        break;
    case StatOpNormQ:
        result = normalUpperTail(x);
        break;
    case StatOpNormPdf:
        result = ::normPdf(x);
        break;
    case StatOpFisher:
        // The ends are excluded, since 1 would divide by zero and -1 would take the logarithm of
        // 0. An argument of 0.5 gives half of ln 3, about 0.549.
        result = x > -1 && x < 1 ? 0.5 * std::log((1 + x) / (1 - x)) : undefined;
        break;
    default:
        break;
    }
    // Catches overflow from any branch, such as exp of 1000.
    pushNumber(std::isfinite(result) ? result : undefined);
}
