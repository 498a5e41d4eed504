/*
 * Computes the column functions, table sorts, generators and regressions of the formula language,
 * one row per call. Each method pops its arguments, the last one first, and pushes the value for
 * the current row; some also write neighbouring columns of the document directly. Work on a whole
 * column is done at row 0 and kept in the owner's work columns, tally, sequence or sort state,
 * from which later rows read, so rows must come in rising order from 0. The caller evaluates row 0
 * once more after reading the row limit and the clearing flags, so what is done at row 0 must bear
 * repeating.
 */
#include "ZrNumberText.h"
#include "ZrStatEvaluateRun.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace {
using namespace ZrStatFormula;

/// Sequence terms at or beyond this show as missing.
constexpr double sequenceLimit = 1000000000;
// Functions that write companion columns to the right compare with this to be sure there is room.
constexpr int lastLetterColumn = zrStatLetterColumns - 1;
// Used when GROUPN is given no number of groups.
constexpr int defaultGroupCount = 10;
// Used when GROUP is given no width: the width is chosen from the column's range for this many
// groups.
constexpr int autoWidthGroups = 12;
constexpr int defaultSeasonalPeriod = 4;
constexpr int percentilePoints = 100;
constexpr int stanineBoundsCounted = 9;

// Only these columns receive companion values or take part in row exchanges.
bool isLetterColumn(int columnIndex)
{
    return columnIndex >= 0 && columnIndex < zrStatLetterColumns;
}

bool isDocumentColumn(int columnIndex)
{
    return columnIndex >= 0 && columnIndex < zrStatColumnCount;
}

/// Rounds a draw to two decimals.
double roundedDraw(double x)
{
    // Halves go up for negative draws as well: 0.125 becomes 0.13 and -0.125 becomes -0.12.
    return std::floor(100 * x + 0.5) / 100;
}

/// Statistics, sorted list and counts computed afresh from the cells.
void refreshColumn(ZrStatColumn3 &target)
{
    target.invalidateStatistics();
    target.calculateBasic();
    target.buildSortedList();
}

// Category 0 holds numbers, 1 empty cells and 2 masked cells, whatever their content. In a
// frequency column paired with groups an empty cell ranks as a number. nextSettledRow relies on
// the empty cells following directly behind the numbers.
ZrStatSortKey sortKeyOf(const ZrStatColumn3 &source, const ZrStatCell &cell)
{
    const bool grouped
        = source.chosenKind == StatKindFrequency && source.pairedKind == StatKindGroup;
    ZrStatSortKey key;
    key.row = cell.row;
    if (cell.isMasked())
        key.category = 2;
    else if (grouped || !cell.isEmpty())
        key.category = 0;
    else
        key.category = 1;
    key.value = cell.value;
    return key;
}

/// The rows of the column's cells in table-sort order.
std::vector<int> tableSortOrder(const ZrStatColumn3 &source, bool descending)
{
    std::vector<ZrStatSortKey> keys;
    keys.reserve(size_t(source.cells.size()));
    for (const ZrStatCell &cell : source.cells)
        keys.push_back(sortKeyOf(source, cell));
    std::sort(keys.begin(), keys.end(), ZrStatSortKeyLess {descending});
    std::vector<int> rows;
    rows.reserve(keys.size());
    for (const ZrStatSortKey &key : keys)
        rows.push_back(key.row);
    return rows;
}

/// Index of the row's cell in the column, or -1.
int cellIndex(const ZrStatColumn3 &source, int row)
{
    // The binary search needs the cells in rising row order, which exchangeCells takes care to
    // keep.
    const auto found = std::lower_bound(source.cells.cbegin(), source.cells.cend(), row,
        [](const ZrStatCell &entry, int wanted) { return entry.row < wanted; });
    if (found == source.cells.cend() || found->row != row)
        return -1;
    return int(found - source.cells.cbegin());
}

/// Exchanges the cells of two rows of a column (an absent cell moves too).
void exchangeCells(ZrStatColumn3 &target, int first, int second)
{
    const int i = cellIndex(target, first);
    const int j = cellIndex(target, second);
    if (i < 0 && j < 0)
        return;
    if (i >= 0 && j >= 0) {
        // Swapping through the base type exchanges only the contents; each cell keeps its row
        // number, so the list stays in row order.
        ZrStatValue &a = target.cells[i];
        ZrStatValue &b = target.cells[j];
        std::swap(a, b);
    } else {
        // Only one of the rows has a cell, so it is taken out, renumbered and put in at its new
        // place. With cells in rows 0 and 2, exchanging rows 0 and 5 leaves cells in rows 2 and 5.
        const int from = i >= 0 ? i : j;
        ZrStatCell moved = target.cells.takeAt(from);
        moved.row = i >= 0 ? second : first;
        const auto at = std::lower_bound(target.cells.cbegin(), target.cells.cend(), moved.row,
            [](const ZrStatCell &entry, int wanted) { return entry.row < wanted; });
        target.cells.insert(at - target.cells.cbegin(), moved);
    }
    target.invalidateStatistics();
}
} // namespace

// Returns whether the current row lies within the count. A count of 12000.7 gives rowsAsked 12000
// and countGiven 12000.7, while rowLimit is held to 10000; a count of -3 gives 0 for both
// rowsAsked and rowLimit.
bool ZrStatEvaluate::Run::takeCount(double countValue)
{
    // The special values all lie beyond this; an empty cell is infinite.
    constexpr double specialMagnitude = 1000000000001.0;
    owner.rowsAsked
        = std::abs(countValue) < specialMagnitude ? std::max(0.0, std::trunc(countValue)) : 0.0;
    owner.countMet = true;
    owner.countGiven = countValue;
    owner.rowLimit = std::clamp(truncatedToInt(countValue), 0, rowLimitMaximum);
    return row < owner.rowLimit;
}

// Past the end of the tally a default cell comes back. Callers set the row limit to the tally size
// plus 1, so the row behind the last entry is evaluated with it.
ZrStatCell ZrStatEvaluate::Run::tallyEntry(int index) const
{
    if (index >= 0 && index < owner.tally.size())
        return owner.tally.at(index);
    return ZrStatCell();
}

// Writes the current row straight into the document, outside the value the formula returns. A
// column beyond the letters is ignored, so callers may pass the neighbour of the last one.
void ZrStatEvaluate::Run::writeCompanion(int columnIndex, double frequency)
{
    if (!isLetterColumn(columnIndex))
        return;
    ZrStatColumn3 &companion = documentColumn(columnIndex);
    companion.setValue(row, frequency);
    companion.setChosenKind(StatKindFrequency);
}

// Places one value within its whole column, so the argument must come from a column; a computed
// value has no column to be compared with and gives missing.
void ZrStatEvaluate::Run::columnStatistic(int op)
{
    const Argument argument = popArgument();
    const bool refusesRowColumn
        = op == StatOpPercentile || op == StatOpStanine || op == StatOpDecile;
    if (!isDocumentColumn(argument.source) || argument.value == missing
        || (refusesRowColumn && argument.source == zrStatRowColumn)) {
        pushNumber(missing);
        return;
    }
    const double x = argument.value;
    ZrStatColumn3 &source = documentColumn(argument.source);
    switch (op) {
    case StatOpZscore: {
        const double mean = source.cachedMean(scratch);
        const double sd = source.cachedPopulationSD(scratch);
        // A column of equal values has no spread, and the division is avoided by giving missing.
        pushNumber(sd == 0 ? missing : (x - mean) / sd);
        return;
    }
    case StatOpDeviation:
        pushNumber(x - source.cachedMean(scratch));
        return;
    default:
        break;
    }
    if (row == 0) {
        source.calculate(scratch);
        source.calculatePercentiles(scratch);
    }
    // Counts the bounds strictly below the value: five bounds below it give stanine 5. A value
    // with none below it still gets 1, the lowest stanine.
    if (op == StatOpStanine) {
        int below = 0;
        for (int i = 0; i < stanineBoundsCounted; ++i)
            below += source.stanineBounds[i] < x ? 1 : 0;
        pushNumber(std::max(below, 1));
        return;
    }
    // The percentile is the number of points strictly below the value; the decile is the same
    // count on a scale of ten, so 73 points below give 73 or 7.3.
    int below = 0;
    for (int i = 0; i < percentilePoints; ++i)
        below += source.percentiles[i] < x ? 1 : 0;
    pushNumber(op == StatOpDecile ? below / 10.0 : below);
}

// Moves the column to a wanted mean and standard deviation. With a column mean of 50 and deviation
// of 10, the value 65 becomes 100 + 15 * 15 / 10 = 122.5 for a wanted mean of 100 and deviation of
// 15.
void ZrStatEvaluate::Run::standardize()
{
    const double sdWanted = popValue();
    const double meanWanted = popValue();
    const Argument argument = popArgument();
    if (!isDocumentColumn(argument.source) || argument.value == missing || sdWanted == missing
        || meanWanted == missing) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &source = documentColumn(argument.source);
    const double mean = source.cachedMean(scratch);
    const double sd = source.cachedPopulationSD(scratch);
    pushNumber(sd == 0 ? missing : meanWanted + sdWanted * (argument.value - mean) / sd);
}

// Needs only a value, not a column, so computed arguments are accepted here. The number of digits
// is cut to a whole number, and a result that is not finite becomes missing.
void ZrStatEvaluate::Run::round()
{
    const double digits = popValue();
    const Argument argument = popArgument();
    if (argument.value == missing || digits == missing) {
        pushNumber(missing);
        return;
    }
    const double result = roundToDecimals(argument.value, truncatedToInt(digits));
    pushNumber(std::isfinite(result) ? result : missing);
}

// Averages a window centred on the row and reaching half the period to each side. The first and
// last rows have no full window: the first ones give missing, and the last ones are cut off by the
// row limit.
void ZrStatEvaluate::Run::movingAverage()
{
    const double period = popValue();
    const Argument argument = popArgument();
    const int n = truncatedToInt(period);
    const int half = n / 2;
    owner.rowLimit = std::clamp(rowLimitMaximum - half, 0, rowLimitMaximum);
    if (!isDocumentColumn(argument.source) || n < 2 || row < half
        || row >= rowLimitMaximum - half) {
        pushNumber(missing);
        return;
    }
    const ZrStatColumn3 &source = documentColumn(argument.source);
    const int first = row - half;
    const int last = row + half;
    // The cells are in row order, so the iterator can advance together with r; a row without a
    // cell shows up as a mismatch of the two.
    auto it = std::lower_bound(source.cells.cbegin(), source.cells.cend(), first,
        [](const ZrStatCell &entry, int wanted) { return entry.row < wanted; });
    double sum = 0;
    for (int r = first; r <= last; ++r, ++it) {
        if (it == source.cells.cend() || it->row != r || it->isEmpty() || it->isMasked()) {
            // One gap, empty cell or masked cell spoils the whole window, as the average is not
            // rescaled to fewer cells.
            inputMissing = true;
            pushNumber(missing);
            return;
        }
        // With an even period the two end cells count half.
        const double weight = n % 2 == 0 && (r == first || r == last) ? 0.5 : 1.0;
        sum += weight * it->value;
    }
    // The weights add up to n in both cases: a period of 4 spans five cells weighted 0.5, 1, 1, 1,
    // 0.5, and a period of 5 spans five whole ones.
    pushNumber(sum / n);
}

// Gives the source column's cells in sorted order, leaving the source and the other rows of the
// table where they are.
void ZrStatEvaluate::Run::sortedEntry(int op)
{
    const Argument argument = popArgument();
    const int lastAllowed = op == StatOpSortColD ? lastLetterColumn - 1 : lastLetterColumn;
    if (argument.source < 0 || argument.source > lastAllowed) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &source = documentColumn(argument.source);
    // Later rows reuse the list built at row 0, unless it has been invalidated or no longer covers
    // the column's cells.
    if (row == 0 || !source.sortedValid || source.sortedCount() != source.cells.size())
        refreshColumn(source);
    int index = row;
    // Descending order reads the number cells backwards: with 5 of them, row 0 takes index 4 and
    // row 4 takes index 0. From row 5 on the index is -1 and the entry stays blank.
    if (op == StatOpSortColD)
        index = row < source.valueCellCount ? source.valueCellCount - 1 - row : -1;
    ZrStatCell entry;
    if (index >= 0 && index < source.sortedCount())
        entry = source.cells.at(source.sortedOrder[size_t(index)]);
    pushCell(entry);
    // If the column right of the source holds frequencies, each one travels with its value into
    // the column right of the formula.
    if (column != lastLetterColumn && argument.source != lastLetterColumn
        && documentColumn(argument.source + 1).kind() == StatKindFrequency)
        writeCompanion(column + 1, entry.isEmpty() ? missing : entry.frequency);
    // The entry comes from elsewhere in the column, so a missing source cell in this row must not
    // count against it.
    inputMissing = false;
}

// Sorts the rows of the table in place, one exchange per call: after row r has been evaluated,
// rows 0 to r are settled. Row 0 chooses how the next row is found. Either the column's own sorted
// list is followed literally, or a set of unsettled rows is kept while the sort column moves
// along, or a fixed order is used when it does not move.
void ZrStatEvaluate::Run::sortTable(int op)
{
    const Argument argument = popArgument();
    if (!isDocumentColumn(argument.source)) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &source = documentColumn(argument.source);
    const bool descending = op == StatOpSortD;
    SortState &state = *owner.sortState;
    if (row == 0) {
        refreshColumn(source);
        owner.rowLimit = std::min(source.rowCount(), rowLimitMaximum);
        // The formula column takes part in the exchanges, so clearing it beforehand would lose its
        // contents.
        owner.clearTargetFirst = false;
        state = SortState();
        state.descending = descending;
        state.valueCount = source.valueCellCount;
        state.sortColumn = argument.source;
        // Must match the columns that exchangeRows moves: letter columns that hold neither groups
        // nor frequencies.
        state.sortColumnMoves = isLetterColumn(argument.source) && source.kind() != StatKindGroup
            && source.kind() != StatKindFrequency;
        if (source.usedCellCount < 1) {
            // Nothing to sort by: the column's sorted list is empty.
        } else if (!source.sortedOrderIsPlain()) {
            state.literal = true;
            for (int index : source.sortedOrder)
                state.order.push_back(source.cells.at(index).row);
        } else if (state.sortColumnMoves) {
            // Rows settle from the top: only the unsettled rows are kept.
            state.unsettled
                = std::set<ZrStatSortKey, ZrStatSortKeyLess>(ZrStatSortKeyLess {descending});
            for (const ZrStatCell &cell : std::as_const(source.cells))
                state.unsettled.insert(sortKeyOf(source, cell));
        } else {
            state.order = tableSortOrder(source, descending);
        }
    }
    const int n = state.valueCount;
    int other = row;
    if (state.sortColumnMoves && !state.literal) {
        other = nextSettledRow(state);
    } else if (!descending) {
        // Rows beyond the order keep their place, because other starts out as the row itself.
        if (row < int(state.order.size()))
            other = state.order[size_t(row)];
    } else if (row < n && n - 1 - row < int(state.order.size())) {
        other = state.order[size_t(n - 1 - row)];
    }
    if (other != row)
        exchangeRows(row, other, argument.source);
    // The formula column returns its own cell as it stands after the exchange, so storing the
    // result changes nothing in it.
    const ZrStatCell *own = cellAt(column, row);
    pushCell(own ? *own : ZrStatCell());
    inputMissing = false;
}

// Finds the row whose cell belongs at the current row and updates the set as if the exchange were
// already made. It must therefore run before exchangeRows. With 5, 3, 4 ascending, row 0 picks the
// 3 from row 1 and files the 5 under row 1; row 1 then picks the 4 from row 2, leaving the 5 for
// row 2.
int ZrStatEvaluate::Run::nextSettledRow(SortState &state)
{
    std::set<ZrStatSortKey, ZrStatSortKeyLess> &unsettled = state.unsettled;
    auto chosen = unsettled.end();
    if (!state.descending) {
        chosen = unsettled.begin();
    } else if (row < state.valueCount) {
        // The largest number: the last key before the empty values.
        const auto firstEmpty = unsettled.lower_bound(ZrStatSortKey {1, 0, INT_MIN});
        // With no number left nothing is chosen, and the row stays where it is.
        if (firstEmpty != unsettled.begin() && std::prev(firstEmpty)->category == 0)
            chosen = std::prev(firstEmpty);
    }
    if (chosen == unsettled.end())
        return row;
    // The row is copied first, since erasing ends the life of the chosen entry.
    const int other = chosen->row;
    unsettled.erase(chosen);
    if (other == row)
        return row;
    // The cell now at this row moves down to the other row.
    ZrStatColumn3 &source = documentColumn(state.sortColumn);
    const int i = cellIndex(source, row);
    // A row without a cell has no key in the set, so there is nothing to file anew.
    if (i >= 0) {
        ZrStatSortKey moved = sortKeyOf(source, source.cells.at(i));
        // A key in the set cannot be changed in place, so the old one is erased and a copy with
        // the new row inserted.
        unsettled.erase(moved);
        moved.row = other;
        unsettled.insert(moved);
    }
    return other;
}

// Moves whole rows across the letter columns. Group and frequency columns stay, since their rows
// belong to classes and not to the records being sorted.
void ZrStatEvaluate::Run::exchangeRows(int first, int second, int sortColumn)
{
    for (int i = 0; i < zrStatLetterColumns; ++i) {
        ZrStatColumn3 &target = documentColumn(i);
        const int targetKind = target.kind();
        if (targetKind != StatKindGroup && targetKind != StatKindFrequency)
            exchangeCells(target, first, second);
    }
    // An exchange can shift cell positions in the formula column, and the caller reads that column
    // next, so its search hint starts over.
    owner.cellHints[column] = 0;
    SortState &state = *owner.sortState;
    // The other two ways need no rebuilding: the set is already up to date, and the fixed order
    // belongs to a column that did not move.
    if (!state.literal || !state.sortColumnMoves)
        return;
    // The insertion rule has no key: the column's sorted list is rebuilt.
    ZrStatColumn3 &source = documentColumn(sortColumn);
    refreshColumn(source);
    state.order.clear();
    for (int index : source.sortedOrder)
        state.order.push_back(source.cells.at(index).row);
}

// Ranks the whole column at row 0 into a work column, then reads one rank per row.
void ZrStatEvaluate::Run::rank(int op)
{
    const Argument argument = popArgument();
    if (!isDocumentColumn(argument.source)) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &source = documentColumn(argument.source);
    ZrStatColumn3 &ranks = owner.workColumn1;
    if (row == 0) {
        ranks.clear();
        refreshColumn(source);
        const int n = std::min(source.usedCellCount, source.sortedCount());
        double previous = 0;
        int previousRank = 0;
        for (int step = 0; step < n; ++step) {
            const int index = op == StatOpRankA ? step : n - 1 - step;
            const ZrStatCell &entry = source.cells.at(source.sortedOrder[size_t(index)]);
            // Equal values share the rank of the first of them, and the next value skips ahead: 9,
            // 7, 7, 4 rank 1, 2, 2, 4 from the top.
            const int rankValue = step > 0 && entry.value == previous ? previousRank : step + 1;
            ranks.setValue(entry.row, rankValue);
            ranks.setFrequency(entry.row, 1);
            previous = entry.value;
            previousRank = rankValue;
        }
        owner.rowLimit = std::min(source.rowCount(), rowLimitMaximum);
    }
    pushNumber(ranks.cell(row).value);
}

// Lists the distinct values of a column row by row, with their frequencies in the next column and,
// for the cumulative form, the running total in the one after that.
void ZrStatEvaluate::Run::frequencyTableFunction(int op)
{
    const Argument argument = popArgument();
    if (!isLetterColumn(argument.source)) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &source = documentColumn(argument.source);
    if (row == 0) {
        refreshColumn(source);
        source.frequencyTable(0, owner.tally);
        owner.rowLimit = std::min(int(owner.tally.size()) + 1, rowLimitMaximum);
        // The running total lives in the owner between calls and must start from 0 each time row 0
        // is evaluated.
        owner.sequence[2] = 0;
    }
    const ZrStatCell entry = tallyEntry(row);
    const double frequency = entry.isEmpty() ? missing : entry.frequency;
    if (op == StatOpFreqTable) {
        pushCell(entry);
        if (column != lastLetterColumn && argument.source != lastLetterColumn)
            writeCompanion(column + 1, frequency);
        return;
    }
    pushNumber(entry.value);
    const int totalColumn = column + 2;
    // The cumulative form fills two columns to the right, so neither the formula nor its source
    // may stand in the last two letter columns; the values alone are given then.
    if (column >= lastLetterColumn - 1 || argument.source >= lastLetterColumn - 1)
        return;
    writeCompanion(column + 1, frequency);
    ZrStatColumn3 &totals = documentColumn(totalColumn);
    if (entry.isEmpty()) {
        totals.setValue(row, missing);
        return;
    }
    // Adds the current class only, so skipping or repeating a later row would spoil the totals.
    // Frequencies 2, 3, 1 give 2, 5, 6.
    owner.sequence[2] += entry.frequency;
    totals.setValue(row, owner.sequence[2]);
    totals.setFrequency(row, 1);
}

// Builds classes over the source column, either by their number or by their width, and puts their
// frequencies in the next column.
void ZrStatEvaluate::Run::groupFunction(int op)
{
    const Argument parameter = popArgument();
    const Argument argument = popArgument();
    if (!isLetterColumn(argument.source)) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &source = documentColumn(argument.source);
    if (row == 0) {
        refreshColumn(source);
        if (op == StatOpGroupN) {
            const int groups
                = parameter.notGiven() ? defaultGroupCount : truncatedToInt(parameter.value);
            source.autoGroupedFrequencies(groups, owner.tally);
        } else {
            double width = parameter.value;
            if (parameter.notGiven()) {
                // The range of the column must be known before a width can be derived from it.
                source.calculate(scratch);
                width = autoClassWidth(source.minimum, source.maximum, autoWidthGroups);
            }
            // An unusable width leaves the tally empty, so only row 0 is evaluated, without a
            // class.
            if (width > 0 && std::isfinite(width) && width != missing) {
                const ZrOptionStat3 &options = document.options;
                source.groupedFrequencies(width, owner.tally, options.histogramAutoStartGroups,
                    options.histogramStartGroups);
            } else {
                owner.tally.clear();
            }
        }
        // Marks the pair as groups and frequencies, so that other functions recognise the classes
        // by the column's kind.
        documentColumn(column).setChosenKind(StatKindGroup);
        if (column != lastLetterColumn)
            documentColumn(column + 1).setChosenKind(StatKindFrequency);
        owner.rowLimit = std::min(int(owner.tally.size()) + 1, rowLimitMaximum);
    }
    const ZrStatCell entry = tallyEntry(row);
    pushCell(entry);
    if (column != lastLetterColumn && argument.source != lastLetterColumn)
        writeCompanion(column + 1, entry.isEmpty() ? missing : entry.frequency);
}

// Counts a column into classes that already exist. The nearest group column is looked for from the
// formula column leftwards: a formula in D with groups in B fills D with frequencies, while groups
// in D itself are written back with their frequencies in E.
void ZrStatEvaluate::Run::groupExisting()
{
    const Argument argument = popArgument();
    if (!isLetterColumn(argument.source)) {
        pushNumber(missing);
        return;
    }
    if (row == 0) {
        owner.groupMode = -1;
        owner.tally.clear();
        for (int i = column; i >= 0; --i) {
            if (documentColumn(i).kind() == StatKindGroup) {
                owner.groupColumn = i;
                owner.groupMode = i == column ? 0 : 1;
                // The formula column's own classes must survive the clearing.
                if (i == column)
                    owner.clearTargetFirst = false;
                break;
            }
        }
        owner.groupFrequencyColumn = column + 1;
        if (owner.groupMode >= 0) {
            ZrStatColumn3 &groups = documentColumn(owner.groupColumn);
            refreshColumn(groups);
            ZrStatCellList classes;
            // The classes are handed over in sorted order rather than in row order.
            for (int index : groups.sortedOrder)
                classes.append(groups.cells.at(index));
            documentColumn(argument.source).frequenciesForClasses(classes, owner.tally);
        }
        owner.rowLimit = std::min(int(owner.tally.size()) + 1, rowLimitMaximum);
    }
    // Without a group column the tally is empty and the row limit 1, so a single missing value
    // results.
    if (owner.groupMode < 0) {
        pushNumber(missing);
        return;
    }
    const ZrStatCell entry = tallyEntry(row);
    if (owner.groupMode == 0) {
        pushCell(entry);
        writeCompanion(owner.groupFrequencyColumn, entry.isEmpty() ? missing : entry.frequency);
        return;
    }
    ZrStatColumn3 &groups = documentColumn(owner.groupColumn);
    if (groups.cell(row).isEmpty()) {
        pushNumber(missing);
        return;
    }
    pushNumber(entry.frequency);
    groups.setText(row, entry.text);
}

// Arithmetic, triangular, Fibonacci and Tribonacci sequences; the last argument is the number of
// rows.
void ZrStatEvaluate::Run::series(int op)
{
    double arguments[4] = {0, 0, 0, 0};
    const int argumentCount = op == StatOpTriangular ? 1 : op == StatOpTribonacci ? 4 : 3;
    popValues(arguments, argumentCount);
    if (!takeCount(arguments[argumentCount - 1])) {
        pushNumber(missing);
        return;
    }
    double *memory = owner.sequence;
    double term = 0;
    switch (op) {
    case StatOpInc:
        // Computed from the row alone: start 5 and step 2 give 11 at row 3.
        pushNumber(arguments[0] + row * arguments[1]);
        return;
    case StatOpTriangular:
        // Rows 0, 1, 2 give 1, 3, 6.
        term = (row + 1.0) * (row + 2.0) / 2;
        pushNumber(term < sequenceLimit ? term : missing);
        return;
    case StatOpFibonacci:
        // The first two rows take the given terms and push old contents out of the memory, so no
        // reset is needed. From row 2 on the two last terms are added: 1 and 1 continue with 2, 3,
        // 5. A skipped row would break the chain.
        term = row < 2 ? arguments[row] : memory[0] + memory[1];
        memory[0] = memory[1];
        memory[1] = term;
        break;
    default:
        // Works like the Fibonacci case with three given terms and a memory of three.
        term = row < 3 ? arguments[row] : memory[0] + memory[1] + memory[2];
        memory[0] = memory[1];
        memory[1] = memory[2];
        memory[2] = term;
        break;
    }
    // A term too large to show is still kept in memory, so the following sums build on its real
    // size.
    pushNumber(term < sequenceLimit ? term : missing);
}

// Draws one independent variate per row. The argument counts below include the trailing row count.
void ZrStatEvaluate::Run::randomDraw(int op)
{
    int argumentCount = 2;
    switch (op) {
    case StatOpRand:
        argumentCount = 1;
        break;
    case StatOpRandBetween:
    case StatOpRandNormal:
    case StatOpRandBinomial:
    case StatOpRandNegBinomial:
    case StatOpRandLognormal:
        argumentCount = 3;
        break;
    case StatOpRandHypergeometric:
        argumentCount = 4;
        break;
    case StatOpRandBernoulli:
    case StatOpRandGeometric:
    case StatOpRandPoisson:
    case StatOpRandExponential:
    case StatOpRandChiSquared:
    case StatOpRandStudent:
        argumentCount = 2;
        break;
    case StatOpDiceRoll:
        argumentCount = 7;
        break;
    default:
        break;
    }
    double a[7] = {0, 0, 0, 0, 0, 0, 0};
    popValues(a, argumentCount);
    // Rows beyond the count return before anything is drawn, so they do not advance the generator.
    if (!takeCount(a[argumentCount - 1])) {
        pushNumber(missing);
        return;
    }
    ZrRandomGenerator &random = owner.randomVariates;
    const auto probability = [](double p) { return p >= 0 && p <= 1; };
    const auto loopCount = [](double x) { return truncatedToInt(x) <= drawLoopLimit; };
    // Parameters that fail their check below leave this value in place, so the row becomes
    // missing.
    double draw = missing;
    switch (op) {
    case StatOpRand:
        draw = random.random();
        break;
    case StatOpRandBetween: {
        int low = truncatedToInt(a[0]);
        int high = truncatedToInt(a[1]);
        // The bounds may be given in either order.
        if (low > high)
            std::swap(low, high);
        draw = random.equilikely(low, high);
        break;
    }
    case StatOpRandBernoulli:
        if (probability(a[0]))
            draw = random.bernoulli(a[0]);
        break;
    case StatOpRandBinomial:
        if (probability(a[1]) && loopCount(a[0]))
            draw = random.binomial(truncatedToInt(a[0]), a[1]);
        break;
    case StatOpRandGeometric:
        // The generator is passed the complement: a given 0.25 goes in as 0.75. Zero is refused
        // here, although the other probability checks allow it.
        if (a[0] > 0 && a[0] <= 1)
            draw = 1 + random.geometric(1 - a[0]);
        break;
    case StatOpRandNegBinomial:
        if (a[1] >= 0.01 && a[1] <= 1 && a[0] >= 4 && a[0] <= 100) {
            const int r = truncatedToInt(a[0]);
            draw = r + random.pascal(r, 1 - a[1]);
        }
        break;
    case StatOpRandHypergeometric:
        // The second argument must be at least as large as the other two, and it moves to the end
        // for the generator.
        if (a[1] >= a[2] && a[1] >= a[0] && loopCount(a[0]))
            draw = random.hypergeometric(
                truncatedToInt(a[0]), truncatedToInt(a[2]), truncatedToInt(a[1]));
        break;
    case StatOpRandPoisson:
        // A mean of 0 is answered directly, without drawing.
        if (a[0] >= 0 && a[0] <= drawLoopLimit)
            draw = a[0] == 0 ? 0 : random.poisson(a[0]);
        break;
    case StatOpRandNormal:
        draw = roundedDraw(random.normal(a[0], a[1]));
        break;
    case StatOpRandExponential:
        if (a[0] > 0)
            draw = roundedDraw(random.exponential(a[0]));
        break;
    case StatOpRandLognormal:
        if (a[1] > 0)
            draw = roundedDraw(random.lognormal(a[0], a[1]));
        break;
    case StatOpRandChiSquared:
        if (truncatedToInt(a[0]) >= 1 && loopCount(a[0]))
            draw = roundedDraw(random.chisquare(truncatedToInt(a[0])));
        break;
    case StatOpRandStudent:
        if (truncatedToInt(a[0]) >= 1 && loopCount(a[0]))
            draw = roundedDraw(random.student(truncatedToInt(a[0])));
        break;
    case StatOpDiceRoll:
        draw = random.diceSum(truncatedToInt(a[0]), truncatedToInt(a[1]), truncatedToInt(a[2]),
            truncatedToInt(a[3]), truncatedToInt(a[4]), truncatedToInt(a[5]));
        break;
    default:
        break;
    }
    // A draw that happened to equal the special value would not be stored in the table, so it is
    // turned into missing.
    if (draw == notStored || !std::isfinite(draw))
        draw = missing;
    pushNumber(draw);
}

// Generates the whole series at row 0 into a work column; later rows only read it back.
void ZrStatEvaluate::Run::timeSeries()
{
    double a[9] = {};
    popValues(a, 9);
    ZrStatColumn3 &series = owner.workColumn1;
    // Taken before the other checks, so the row limit follows the count even if another argument
    // is refused.
    const bool counted = takeCount(a[8]);
    const int cycle = truncatedToInt(a[0]);
    if (!counted || truncatedToInt(a[8]) < 1 || (a[1] == 0 && a[2] == 0 && a[3] == 0) || cycle < 1
        || cycle > rowLimitMaximum) {
        pushNumber(missing);
        return;
    }
    if (row == 0) {
        series.clear();
        series.generateTimeSeries(cycle, a[1], a[2], a[3], truncatedToInt(a[4]), a[5], a[6],
            truncatedToInt(a[7]), owner.rowLimit, *owner.uniformSource);
    }
    pushCell(series.cell(row));
    inputMissing = false;
}

// Generates two related columns at once: the formula column gets the first, and the column
// numbered by the first argument gets the second.
void ZrStatEvaluate::Run::bivariate()
{
    double a[9] = {};
    popValues(a, 9);
    const bool counted = takeCount(a[8]);
    const int target = truncatedToInt(a[0]);
    // Set before the arguments are checked, because the caller reads it after the first evaluation
    // to clear or refresh that column.
    owner.secondOutputColumn = isLetterColumn(target) ? target : -1;
    if (!counted || truncatedToInt(a[8]) < 1 || (a[3] == 0 && a[4] == 0 && a[5] == 0)
        || a[2] <= a[1] || a[7] <= 0 || a[7] > 1 || !isLetterColumn(target)) {
        pushNumber(missing);
        return;
    }
    if (row == 0) {
        owner.workColumn1.clear();
        owner.workColumn2.clear();
        owner.bivariateData.setStatData(&document);
        owner.bivariateData.generateBivariate(a[1], a[2], a[3], a[4], a[5], truncatedToInt(a[6]),
            a[7], owner.rowLimit, owner.workColumn1, owner.workColumn2, *owner.uniformSource);
    }
    pushCell(owner.workColumn1.cell(row));
    // The second value bypasses the formula result and goes into the document here, row by row.
    documentColumn(target).setCell(row, owner.workColumn2.cell(row));
    inputMissing = false;
}

// Fits the model at row 0 and keeps the predictions or residuals in a work column for the later
// rows. A fit needs whole columns, so a computed argument such as A+1 is refused.
void ZrStatEvaluate::Run::regression(int op)
{
    const Argument model = popArgument();
    const Argument yArgument = popArgument();
    const Argument xArgument = popArgument();
    const ZrOptionDataSet &firstSet = document.options.dataSets[0];
    if (xArgument.computed() || yArgument.computed()) {
        pushNumber(missing);
        return;
    }
    ZrStatColumn3 &fitted = owner.workColumn1;
    if (row == 0) {
        fitted.clear();
        // Omitted columns and model come from the settings of the document's first data set.
        const int xColumn = xArgument.notGiven() ? firstSet.column1 : xArgument.source;
        const int yColumn = yArgument.notGiven() ? firstSet.column2 : yArgument.source;
        const int modelCode
            = model.notGiven() ? firstSet.regressionModel : truncatedToInt(model.value);
        // Without both columns every row stays empty.
        if (isDocumentColumn(xColumn) && isDocumentColumn(yColumn)) {
            ZrStatTwoColumnData fit;
            fit.setStatData(&document);
            switch (op) {
            case StatOpPredictY:
                fit.fittedColumn(xColumn, yColumn, modelCode, fitted);
                break;
            case StatOpPredictX:
                fit.inverseFittedColumn(xColumn, yColumn, modelCode, fitted);
                break;
            case StatOpResidualY:
                fit.residualColumn(xColumn, yColumn, modelCode, fitted);
                break;
            default:
                fit.xResidualColumn(xColumn, yColumn, modelCode, fitted);
                break;
            }
        }
    }
    pushCell(fitted.cell(row));
}

// Adjusts the whole column at row 0 and reads it back row by row. An omitted column comes from the
// first data set, and an omitted period is 4.
void ZrStatEvaluate::Run::seasonalise()
{
    const Argument periodArgument = popArgument();
    const Argument argument = popArgument();
    ZrStatColumn3 &adjusted = owner.workColumn2;
    if (argument.computed()) {
        pushNumber(missing);
        return;
    }
    if (row == 0) {
        adjusted.clear();
        const int period = periodArgument.notGiven() ? defaultSeasonalPeriod
                                                     : truncatedToInt(periodArgument.value);
        const int source
            = argument.notGiven() ? document.options.dataSets[0].column1 : argument.source;
        // With an unusable column or period the work column stays cleared, so the rows read back
        // empty cells.
        if (isLetterColumn(source) && period >= 1 && period <= rowLimitMaximum) {
            ZrStatTwoColumnData seasonal;
            seasonal.setStatData(&document);
            seasonal.deseasonalise(period, source, adjusted);
        }
    }
    pushCell(adjusted.cell(row));
}
