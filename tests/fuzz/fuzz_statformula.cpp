// Compiles and evaluates arbitrary formula texts on a small statistics
// document, as a stored document's formula columns are when it is shown.
// The first byte picks the locale (decimal point or comma).
#include "ZrFuzzSettings.h"
#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {
// Filled once at start-up and copied over `document` for each input, so cells written by one
// formula do not reach the next.
ZrStatData3 *templateDocument = nullptr;
ZrStatData3 *document = nullptr;
ZrStatEvaluate *evaluator = nullptr;
constexpr int rowsEvaluated = 200;
// The first column left without texts at start-up, since 0 to 4 are filled; results are stored
// here.
constexpr int formulaColumn = 5;

// Texts go to rows 0, 1, 2 and on. An empty text still takes its row: in column 4 the "3" after ""
// lands in row 3.
void fill(ZrStatColumn3 &column, std::initializer_list<const char *> texts)
{
    int row = 0;
    for (const char *text : texts)
        column.setText(row++, QString::fromLatin1(text));
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    keepSettingsApart("fuzz_statformula");
    templateDocument = new ZrStatData3;
    ZrStatData3 &base = *templateDocument;
    fill(base.columns[0], {"3", "1", "4", "1", "5", "9", "2", "6", "5", "3", "5", "0", "-2"});
    fill(base.columns[1], {"2", "7", "1", "8", "2", "8", "1", "8", "2", "8", "4", "5", "9"});
    fill(base.columns[2], {"0-10", "10-20", "20-30", "", "30-40"});
    base.columns[2].setChosenKind(StatKindGroup);
    fill(base.columns[3], {"a", "b", "c", "a"});
    fill(base.columns[4], {"1", "2", "", "3", "0.5"});
    // Row 1 holds the "2", so formulas that read this column also meet a masked cell.
    base.columns[4].setState(1, StatStateMasked);
    base.options.dataSets[0].column1 = 0;
    base.options.dataSets[0].column2 = 1;
    base.refreshKinds();
    document = new ZrStatData3;
    evaluator = new ZrStatEvaluate;
    evaluator->randomGenerator().plantSeeds(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    // Set before compiling. An even byte gives the decimal point, an odd one the comma.
    QLocale::setDefault(QLocale(data[0] % 2 == 0 ? QLocale::C : QLocale::German));
    const QString formula
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    *document = *templateDocument;
    evaluator->setFormula(formula);
    evaluator->compile();
    // This first result is dropped; `clearTargetFirst` and `rowLimit` are read only after it.
    evaluator->evaluate(document, 0, formulaColumn);
    ZrStatColumn3 &target = document->columns[formulaColumn];
    if (evaluator->clearTargetFirst)
        target.clear();
    // A limit of 10000 runs 200 rows, a limit of 3 runs 3, and zero or less runs none.
    const int rows = std::min(evaluator->rowLimit, rowsEvaluated);
    for (int row = 0; row < rows; ++row) {
        const ZrStatValue value = evaluator->evaluate(document, row, formulaColumn);
        // A row whose result is the `notStored` mark keeps the cell it had.
        if (value.value != ZrStatFormula::notStored)
            target.setCell(row, value);
    }
    ZrStatCellList scratch;
    target.calculate(scratch);
    return 0;
}
