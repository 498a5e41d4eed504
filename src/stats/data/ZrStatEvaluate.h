#pragma once

#include "ZrRandomGenerator.h"
#include "ZrStatColumn3.h"
#include "ZrStatTwoColumnData.h"
#include "ZrUniformSource.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>

class ZrStatData3;

/// Special values of the column formula language.
namespace ZrStatFormula {
/// An empty cell, a failed check, a value that cannot be computed.
inline constexpr double missing = zrStatEmptyValue;
/// A result that the data table does not store into the cell.
inline constexpr double notStored = 1000000000001.3;
/// The value of an omitted optional argument.
inline constexpr double notGiven = 1000000000001.4;
/// The undefined result of an operation (a division by about 0, a power
/// beyond e^20, ...).
inline constexpr double undefined = 1000000000001.5;
/// A logarithm or square root outside its domain.
inline constexpr double outsideDomain = -1000000000001.5;

/// Usable token and code entries (1 to 99).
inline constexpr int entryLimit = 99;
/// The most rows a formula fills.
inline constexpr int rowLimitMaximum = zrStatRowCount;
/// Trials, draws, degrees of freedom and Poisson means beyond this fail
/// their check: the draws loop that many times.
inline constexpr int drawLoopLimit = 10000;
} // namespace ZrStatFormula

/// Token kinds and code ops of the formula language (not stored).
enum ZrStatOp {
    StatOpEnd = 0,
    StatOpNumber,
    StatOpPi,
    /// Columns A to Z are StatOpColumnA + 0 .. 25.
    StatOpColumnA,
    StatOpColumnZ = StatOpColumnA + 25,
    StatOpRow,
    StatOpPlus,
    StatOpMinus,
    StatOpTimes,
    StatOpDivide,
    StatOpPower,
    StatOpOpen,
    StatOpClose,
    StatOpGreater,
    StatOpGreaterEqual,
    StatOpLess,
    StatOpLessEqual,
    StatOpEqual,
    StatOpSemicolon,
    StatOpSeparator,
    StatOpPlaceholder,
    // Functions of one value.
    StatOpSin,
    StatOpCos,
    StatOpTan,
    StatOpAsin,
    StatOpAcos,
    StatOpAtan,
    StatOpAbs,
    StatOpGint,
    StatOpExp,
    StatOpLn,
    StatOpLog,
    StatOpSqrt,
    StatOpCosh,
    StatOpSinh,
    StatOpTanh,
    StatOpSec,
    StatOpCosec,
    StatOpCot,
    StatOpNormP,
    StatOpNormQ,
    StatOpNormPdf,
    StatOpFisher,
    // Functions of one column.
    StatOpZscore,
    StatOpDeviation,
    StatOpPercentile,
    StatOpStanine,
    StatOpDecile,
    StatOpRankD,
    StatOpRankA,
    StatOpSortA,
    StatOpSortD,
    StatOpSortColA,
    StatOpSortColD,
    StatOpFreqTable,
    StatOpCumFreqTable,
    StatOpGroupE,
    // A column and numbers.
    StatOpStandardize,
    StatOpRound,
    StatOpMpa,
    StatOpGroupN,
    StatOpGroupW,
    StatOpSeasonalise,
    // Regressions: x column, y column, model.
    StatOpPredictX,
    StatOpPredictY,
    StatOpResidualX,
    StatOpResidualY,
    // Generators: the last argument is the row count.
    StatOpInc,
    StatOpRand,
    StatOpRandBetween,
    StatOpRandNormal,
    StatOpRandBinomial,
    StatOpRandBernoulli,
    StatOpRandHypergeometric,
    StatOpRandGeometric,
    StatOpRandNegBinomial,
    StatOpRandPoisson,
    StatOpRandExponential,
    StatOpRandLognormal,
    StatOpRandChiSquared,
    StatOpRandStudent,
    StatOpDiceRoll,
    StatOpFibonacci,
    StatOpTribonacci,
    StatOpTriangular,
    StatOpTsdGen,
    StatOpBiDataGen,
    StatOpCount
};

/// One token or code entry; value is read by numbers only.
struct ZrStatCode
{
    int op = StatOpEnd;
    double value = 0;
};

/// The column formula language: compiles a formula text to postfix code and
/// evaluates it row by row for one formula column of a statistics document.
///
/// Calling order: setFormula, compile, evaluate(document, 0, column) once;
/// the caller then reads rowLimit, clearTargetFirst and secondOutputColumn,
/// clears or refreshes those columns, and evaluates rows 0 .. rowLimit - 1
/// in increasing order, storing each value that is not
/// ZrStatFormula::notStored.
class ZrStatEvaluate : public QObject
{
    Q_OBJECT

public:
    ZrStatEvaluate();
    ~ZrStatEvaluate() override;

    /// Stores the text; rowLimit 10000, clearTargetFirst true,
    /// secondOutputColumn -1, rowsAsked 0, no count met.
    void setFormula(const QString &text);
    QString formula() const { return formulaText; }
    /// Tokenizes, fills in omitted optional arguments and converts to
    /// postfix code; always 0.
    int compile();
    /// The value of the formula in column (0..25) at row (0..9999).
    ZrStatValue evaluate(ZrStatData3 *document, int row, int column);

    static double normP(double z);
    static double normPdf(double z);

    /// The tokens and code of the last compile, entries 1 .. 99, ended by
    /// an entry whose op is 0.
    const ZrStatCode *tokenEntries() const { return tokens.data(); }
    const ZrStatCode *codeEntries() const { return code.data(); }
    /// The code as text ("2 A * 3 +"), for tests and traces.
    QString codeText() const;

    ZrRandomGenerator &randomGenerator() { return randomVariates; }
    /// The uniform source of the model-based generators.
    void setUniformSource(ZrUniformSource *source) { uniformSource = source; }

    int rowLimit = ZrStatFormula::rowLimitMaximum;
    bool clearTargetFirst = true;
    int secondOutputColumn = -1;
    /// The rows the last count argument asked for, truncated but not held
    /// to the table; 0 when none was met or the count was one of the
    /// language's special values.
    double rowsAsked = 0;
    /// Whether a count argument was met, and its last value as evaluated
    /// (before it is cut to a whole number).
    bool countMet = false;
    double countGiven = 0;

private:
    struct Entry;
    struct SortState;
    class Run;
    friend class Run;

    void tokenize();
    void fillOmittedArguments();
    void toPostfix();

    QString formulaText;
    std::array<ZrStatCode, ZrStatFormula::entryLimit + 1> code {};
    std::array<ZrStatCode, ZrStatFormula::entryLimit + 2> tokens {};

    // Kept from row 0 to the following rows.
    double sequence[3] = {0, 0, 0};
    ZrStatColumn3 workColumn1;
    ZrStatColumn3 workColumn2;
    ZrStatTwoColumnData bivariateData;
    ZrRandomGenerator randomVariates;
    ZrPortableRandom portableRandom;
    ZrUniformSource *uniformSource = &portableRandom;
    ZrStatCellList tally;
    int groupColumn = -1;
    int groupFrequencyColumn = -1;
    /// 0: the formula column is the group column; 1: a group column to the
    /// left; -1: none found (every row missing).
    int groupMode = -1;
    std::unique_ptr<SortState> sortState;
    /// Index hints of the last cell read per column (rows rise).
    int cellHints[zrStatColumnCount] = {};
    /// The value stack's entries, reused from call to call.
    std::unique_ptr<Entry[]> stackEntries;
};
