/*
 * Runs formula text over the rows of one lettered column of a statistics document, and answers
 * questions about a formula's row count and reach. The two run methods share one engine: each
 * loads the formula into it, evaluates row after row, stores results in the column and then
 * invalidates the column's statistics. The questions about counts evaluate row 0 with an evaluator
 * of their own on a copy, so they change neither the document nor the engine. The message methods
 * return an empty string when there is nothing to report.
 */
#include "ZrStatFormulaRunner.h"

#include "ZrNumberText.h"
#include "ZrStatData3.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {
/// The functions whose rows read the whole column or earlier rows: every
/// column, sorting, table, grouping, sequence, generated-data and regression
/// function (not ROUND and the random draws, which read one row).
const QSet<QString> &wholeColumnFunctions()
{
    // The entries are upper case because readsWholeColumn upper-cases the formula before it looks
    // words up; a lower-case name would never match.
    static const QSet<QString> names {
        QStringLiteral("ZSCORE"),
        QStringLiteral("DEVIATION"),
        QStringLiteral("STANDARDIZE"),
        QStringLiteral("STANDARDISE"),
        QStringLiteral("PERCENTILE"),
        QStringLiteral("DECILE"),
        QStringLiteral("STANINE"),
        QStringLiteral("MPA"),
        QStringLiteral("SORTCOL"),
        QStringLiteral("SORTCOLA"),
        QStringLiteral("SORTCOLD"),
        QStringLiteral("SORT"),
        QStringLiteral("SORTA"),
        QStringLiteral("SORTD"),
        QStringLiteral("RANKA"),
        QStringLiteral("RANK"),
        QStringLiteral("RANKD"),
        QStringLiteral("FREQTABLE"),
        QStringLiteral("CUMFREQTABLE"),
        QStringLiteral("GROUPN"),
        QStringLiteral("GROUP"),
        QStringLiteral("GROUPW"),
        QStringLiteral("GROUPE"),
        QStringLiteral("INC"),
        QStringLiteral("FIBONACCI"),
        QStringLiteral("TRIBONACCI"),
        QStringLiteral("TRIANGULAR"),
        QStringLiteral("TSDGEN"),
        QStringLiteral("BIDATAGEN"),
        QStringLiteral("PREDICTY"),
        QStringLiteral("PREDICT"),
        QStringLiteral("PREDICTX"),
        QStringLiteral("RESIDUALY"),
        QStringLiteral("RESIDUAL"),
        QStringLiteral("RESIDUALX"),
        QStringLiteral("SEASONALISE"),
    };
    return names;
}

bool isLetterColumn(int column)
{
    return column >= 0 && column < zrStatLetterColumns;
}
} // namespace

ZrStatFormulaRunner::ZrStatFormulaRunner(std::unique_ptr<ZrStatFormulaEvaluator> evaluator)
    : engine(std::move(evaluator))
{ }

bool ZrStatFormulaRunner::load(const QString &formula)
{
    // The constructor and setEvaluator take any pointer, so a null engine is refused here, before
    // either run method uses it.
    if (formula.isEmpty() || !engine)
        return false;
    engine->setFormula(formula);
    engine->compile();
    return engine->hasProgram();
}

ZrStatFormulaRunner::ColumnRun ZrStatFormulaRunner::runColumn(
    ZrStatData3 &document, int column, const QString &formula, StoreRule rule)
{
    ColumnRun run;
    if (!isLetterColumn(column) || !load(formula))
        return run;
    run.ran = true;
    // The result of this call is dropped: it is made for the limits and flags read below, and the
    // loop evaluates row 0 again after any clearing.
    engine->evaluate(&document, 0, column);
    // The limit is cut so that the loop stays inside the table, while rowsAsked stays uncut for
    // cutRowsMessage: for 10003 values asked, that message reports 3 left out.
    run.rowLimit = std::clamp(engine->rowLimit(), 0, zrStatRowCount);
    run.rowsAsked = engine->rowsAsked();
    run.cleared = engine->clearTargetFirst();
    run.secondColumn = engine->secondOutputColumn();
    ZrStatColumn3 &target = document.columns[column];
    if (run.cleared) {
        // Clearing resets the chosen kind; a formula column running its own
        // formula stays a formula column.
        const bool ownFormula = target.chosenKind == StatKindFormula && target.formula == formula;
        target.clear();
        if (ownFormula)
            target.setChosenKind(StatKindFormula);
    }
    for (int row = 0; row < run.rowLimit; ++row) {
        ZrStatValue result = engine->evaluate(&document, row, column);
        if (rule == RetryUnstored) {
            // The evaluation above is the first attempt, so with a limit of 10 at most nine more
            // follow. A row that still gives notStoredValue keeps what its cell held after any
            // clearing.
            for (int attempt = 1; attempt < maxRowAttempts && result.value == notStoredValue;
                 ++attempt)
                result = engine->evaluate(&document, row, column);
            if (result.value != notStoredValue)
                target.setCell(row, result);
        } else if (result.frequency > 0 && result.value != notStoredValue) {
            target.setCell(row, result);
        }
    }
    target.invalidateStatistics();
    return run;
}

// Unlike runColumn, this makes no preparing call for row 0, clears nothing and tries each row
// once, so a formula for which readsWholeColumn is true belongs in runColumn. True means that the
// formula loaded, even if no result was stored.
bool ZrStatFormulaRunner::runRows(
    ZrStatData3 &document, int column, const QString &formula, int first, int last)
{
    if (!isLetterColumn(column) || !load(formula))
        return false;
    ZrStatColumn3 &target = document.columns[column];
    for (int row = std::max(0, first); row <= std::min(zrStatRowCount - 1, last); ++row) {
        const ZrStatValue result = engine->evaluate(&document, row, column);
        if (result.value != notStoredValue)
            target.setCell(row, result);
    }
    target.invalidateStatistics();
    return true;
}

ZrStatFormulaRunner::CountAsked ZrStatFormulaRunner::countAsked(
    const ZrStatData3 &document, int column, const QString &formula)
{
    if (!isLetterColumn(column) || formula.isEmpty())
        return {};
    ZrStatData3 scratch;
    scratch = document;
    // An evaluator of its own: the runner's keeps its random draws and
    // prepared rows for the run itself.
    ZrStatEvaluate language;
    language.setFormula(formula);
    language.compile();
    language.evaluate(&scratch, 0, column);
    CountAsked asked {false, language.countMet, language.countGiven, language.rowsAsked};
    // The first entry is skipped, and the walk relies on StatOpEnd to close the list. Functions
    // that take a count are told by the range of their codes, so the order of the codes matters:
    // one placed between StatOpInc and StatOpBiDataGen counts as named.
    for (const ZrStatCode *token = language.tokenEntries() + 1; token->op != StatOpEnd; ++token)
        asked.named = asked.named || (token->op >= StatOpInc && token->op <= StatOpBiDataGen);
    return asked;
}

double ZrStatFormulaRunner::rowsAsked(
    const ZrStatData3 &document, int column, const QString &formula)
{
    return countAsked(document, column, formula).rows;
}

QString ZrStatFormulaRunner::refusalOfRows(double rows)
{
    // The negated comparison also lets a NaN through to the empty text; 10000 rows fit, 10001 are
    // refused.
    if (!(rows > zrStatRowCount))
        return QString();
    return QCoreApplication::translate("ZrStatFormulaRunner",
        "The table holds %1 rows: %2 values would not fit. Ask for at most %1.")
        .arg(zrStatRowCount)
        .arg(formatPlainNumber(rows));
}

QString ZrStatFormulaRunner::cutRowsMessage(int column, double rowsAsked)
{
    if (!isLetterColumn(column) || !(rowsAsked > zrStatRowCount))
        return QString();
    const double leftOut = rowsAsked - zrStatRowCount;
    const QString letter(QChar(u'A' + column));
    if (leftOut == 1) {
        return QCoreApplication::translate("ZrStatFormulaRunner",
            "Column %1's formula asks for %2 values: rows 1 to %3 were filled (the table holds "
            "%3 rows); the value below them was left out.")
            .arg(letter, formatPlainNumber(rowsAsked), QString::number(zrStatRowCount));
    }
    return QCoreApplication::translate("ZrStatFormulaRunner",
        "Column %1's formula asks for %2 values: rows 1 to %3 were filled (the table holds %3 "
        "rows); the %4 values below them were left out.")
        .arg(letter, formatPlainNumber(rowsAsked), QString::number(zrStatRowCount),
            formatPlainNumber(leftOut));
}

QString ZrStatFormulaRunner::refusalOfCount(
    const ZrStatData3 &document, int column, const QString &formula)
{
    const CountAsked count = countAsked(document, column, formula);
    if (!count.met && !count.named)
        return QString();
    using namespace ZrStatFormula;
    const double given = count.given;
    const auto tr
        = [](const char *text) { return QCoreApplication::translate("ZrStatFormulaRunner", text); };
    // An empty cell, a failed check and the other marks are no count.
    if (!count.met || !std::isfinite(given) || given == notStored || given == notGiven
        || given == undefined || given == outsideDomain) {
        // Both arguments go in through one arg call, which substitutes them in a single pass, so a
        // percent sign and digit inside the formula is not taken for a place marker.
        return tr("The count of values in %1 is no number. Ask for a whole number from 1 to %2.")
            .arg(formula, QString::number(zrStatRowCount));
    }
    // The count is cut to a whole number as the table runs it.
    const double rows = std::trunc(given);
    // The test uses the cut value but the message shows the given one: 0.9 is cut to 0 and
    // reported as 0.9, while 10000.7 is cut to 10000 and fits.
    if (rows < 1) {
        return tr("%1 asks for %2 values. Ask for a whole number from 1 to %3.")
            .arg(formula, formatPlainNumber(given), QString::number(zrStatRowCount));
    }
    return refusalOfRows(rows);
}

// Looks up whole runs of the letters A to Z without compiling: 2*rank(a) is found by its word
// RANK. Any other character ends a word, so SORT2 is looked up as SORT, while SORTED is looked up
// whole and does not match.
bool ZrStatFormulaRunner::readsWholeColumn(const QString &formula)
{
    const QString text = formula.toUpper();
    qsizetype i = 0;
    while (i < text.size()) {
        if (text.at(i) < QLatin1Char('A') || text.at(i) > QLatin1Char('Z')) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && text.at(i) >= QLatin1Char('A') && text.at(i) <= QLatin1Char('Z'))
            ++i;
        if (wholeColumnFunctions().contains(text.mid(start, i - start)))
            return true;
    }
    return false;
}
