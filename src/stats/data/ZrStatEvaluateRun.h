#pragma once

#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"

#include <set>
#include <vector>

/// One value-stack entry. Texts are formatted only for the entry returned.
struct ZrStatEvaluate::Entry
{
    double value = zrStatEmptyValue;
    double upper = zrStatEmptyValue;
    double frequency = 0;
    quint8 stateByte = StatStateNormal;
    /// 0..25 columns A-Z, 26 the row-number column, -1 computed,
    /// placeholderSource for an omitted argument.
    int source = -1;
    QString text;
    /// False while text still has to be formatted from value and upper.
    bool textValid = true;
};

/// Where a row's cell sorts when the table is sorted by a plain column:
/// numbers ascending, then empty values, masked cells last, each group in
/// row order (equal numbers in falling row order for a descending sort,
/// which reads the numbers from the end). The column's own sorted list puts
/// ties in reverse row order, which would pull settled rows back down.
struct ZrStatSortKey
{
    /// 0 a number, 1 an empty value, 2 a masked cell.
    int category = 0;
    double value = 0;
    int row = 0;
};

struct ZrStatSortKeyLess
{
    bool descending = false;
    bool operator()(const ZrStatSortKey &a, const ZrStatSortKey &b) const
    {
        if (a.category != b.category)
            return a.category < b.category;
        if (a.category == 0 && a.value != b.value)
            return a.value < b.value;
        return descending && a.category == 0 ? a.row > b.row : a.row < b.row;
    }
};

/// SORT and SORTD from row 0 to the following rows. Sorting by a plain
/// column that moves is a selection sort: rows settle from the top and
/// only the unsettled rows' keys are kept. Otherwise the order of the
/// sort column's rows is kept (rebuilt after each exchange for a column
/// that the insertion rule sorts).
struct ZrStatEvaluate::SortState
{
    bool descending = false;
    bool literal = false;
    bool sortColumnMoves = false;
    int sortColumn = 0;
    /// Cells of the sort column that hold values (SORTD reads that many).
    int valueCount = 0;
    std::set<ZrStatSortKey, ZrStatSortKeyLess> unsettled;
    std::vector<int> order;
};

/// One call of evaluate: the value stack, the input-missing flag and the
/// ops, the column functions among them.
class ZrStatEvaluate::Run
{
public:
    static constexpr int placeholderSource = -2;
    static constexpr int stackCapacity = 200;

    /// A popped argument: its value and the column it was read from.
    struct Argument
    {
        double value = 0;
        int source = 0;
        bool notGiven() const
        {
            return source == placeholderSource || value == ZrStatFormula::notGiven;
        }
        bool computed() const { return source < 0 && !notGiven(); }
    };

    Run(ZrStatEvaluate &evaluator, ZrStatData3 &statData, int rowIndex, int columnIndex);
    ZrStatValue execute();

private:
    void step(const ZrStatCode &entry);

    // The stack.
    Entry &pushEntry();
    void pushNumber(double number);
    void pushCell(const ZrStatValue &cell);
    void pushColumn(int columnIndex);
    void pushPlaceholder();
    double popValue();
    Argument popArgument();
    /// Pops count values into values[0 .. count - 1] in written order.
    void popValues(double *values, int count);

    // Cells.
    const ZrStatCell *cellAt(int columnIndex, int atRow);
    ZrStatColumn3 &documentColumn(int columnIndex) { return document.columns[columnIndex]; }

    void arithmetic(int op);
    void elementary(int op);
    static double power(double base, double exponent);

    // Column functions.
    void columnStatistic(int op);
    void standardize();
    void round();
    void movingAverage();
    void sortedEntry(int op);
    void sortTable(int op);
    void rank(int op);
    void frequencyTableFunction(int op);
    void groupFunction(int op);
    void groupExisting();
    void series(int op);
    void randomDraw(int op);
    void timeSeries();
    void bivariate();
    void regression(int op);
    void seasonalise();

    /// Sets rowLimit from a row-count argument; true when the row is below it.
    bool takeCount(double count);
    /// The tally entry or an empty cell past its end.
    ZrStatCell tallyEntry(int index) const;
    /// Writes a frequency into the companion column and marks its kind.
    void writeCompanion(int columnIndex, double frequency);
    void exchangeRows(int first, int second, int sortColumn);
    /// The row whose cell settles at this row; its key leaves the unsettled set.
    int nextSettledRow(SortState &state);

    ZrStatEvaluate &owner;
    ZrStatData3 &document;
    const int row;
    const int column;
    int count = 0;
    int highWater = 0;
    bool inputMissing = false;
    ZrStatCellList scratch;
};
