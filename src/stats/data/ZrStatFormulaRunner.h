#pragma once

#include "ZrStatEvaluate.h"
#include "ZrStatFormulaEvaluator.h"

#include <QString>

#include <memory>

class ZrStatData3;

/// Runs formulas into the columns of a statistics document in the calling
/// order the formula language needs: compile, evaluate row 0 once (the
/// whole-column functions prepare there), clear the column when asked, then
/// store rows 0 .. rowLimit - 1 in increasing order.
class ZrStatFormulaRunner
{
public:
    /// A result the table never stores into a cell.
    static constexpr double notStoredValue = ZrStatFormula::notStored;
    /// Evaluations of one row that keeps giving notStoredValue.
    static constexpr int maxRowAttempts = 10;

    /// How rows are stored by runColumn.
    enum StoreRule {
        /// Every result but notStoredValue; such a row is evaluated again
        /// (at most maxRowAttempts times), then left unstored.
        RetryUnstored,
        /// Results whose frequency is above 0 and that are not notStoredValue.
        StoreCounted
    };

    /// What a whole-column run did.
    struct ColumnRun
    {
        bool ran = false;
        /// The document column was emptied before the rows were stored.
        bool cleared = false;
        int secondColumn = -1;
        int rowLimit = 0;
        /// The rows the count asked for at row 0; past the table's rows
        /// the run was cut to them.
        double rowsAsked = 0;
    };

    explicit ZrStatFormulaRunner(
        std::unique_ptr<ZrStatFormulaEvaluator> evaluator = makeStatFormulaEvaluator());

    ZrStatFormulaEvaluator &evaluator() { return *engine; }
    /// Replaces the evaluator (tests hand in scripted ones).
    void setEvaluator(std::unique_ptr<ZrStatFormulaEvaluator> evaluator)
    {
        engine = std::move(evaluator);
    }

    /// The whole column in the calling order; nothing for an empty formula,
    /// one without code or a column outside A-Z.
    ColumnRun runColumn(ZrStatData3 &document, int column, const QString &formula, StoreRule rule);
    /// Rows first..last (clipped to 0..9999) of a column, each result stored
    /// unless it is notStoredValue; false when nothing ran.
    bool runRows(ZrStatData3 &document, int column, const QString &formula, int first, int last);

    /// The rows the formula's count argument asks for in the column: row 0
    /// is run on a copy of the document, which whole-column functions write
    /// into; 0 when no count is met.
    static double rowsAsked(const ZrStatData3 &document, int column, const QString &formula);
    /// Why rows asked for are refused before anything runs: the table holds
    /// fewer; empty when they fit.
    static QString refusalOfRows(double rows);
    /// What a run of the column's formula left out when its count asked
    /// for more rows than the table holds; empty when nothing was.
    static QString cutRowsMessage(int column, double rowsAsked);
    /// Why the formula's count argument is refused before anything runs,
    /// as row 0 of it evaluates on a copy of the document: no number, fewer
    /// than one row once cut to a whole number, or more rows than the table
    /// holds; a function that takes a count but whose count the formula
    /// never gives (a word the language does not know ends the formula) is
    /// refused as no number. Empty when it asks for 1 to 10000 rows or takes
    /// no count.
    static QString refusalOfCount(const ZrStatData3 &document, int column, const QString &formula);

    /// Whether the formula uses a function whose rows depend on more than
    /// their own row (sorting, tallies, statistics, sequences, fits), so
    /// that it must be run over its whole column.
    static bool readsWholeColumn(const QString &formula);

private:
    /// The count argument row 0 of the formula meets, run on a copy.
    struct CountAsked
    {
        /// A function that takes a count is named in the formula.
        bool named = false;
        bool met = false;
        double given = 0;
        double rows = 0;
    };
    static CountAsked countAsked(const ZrStatData3 &document, int column, const QString &formula);

    bool load(const QString &formula);

    std::unique_ptr<ZrStatFormulaEvaluator> engine;
};
