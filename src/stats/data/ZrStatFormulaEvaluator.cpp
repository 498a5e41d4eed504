/*
 * Adapts the formula language to the abstract evaluator by forwarding each call to one held
 * language object, so callers of the factory need only the interface.
 */
#include "ZrStatFormulaEvaluator.h"

#include "ZrStatEvaluate.h"

namespace {
/// The column formula language behind the table's seam.
class ZrStatLanguageEvaluator : public ZrStatFormulaEvaluator
{
public:
    void setFormula(const QString &text) override { language.setFormula(text); }
    void compile() override { language.compile(); }
    // Entry 1, not entry 0, decides: an end op there means there is nothing to run.
    bool hasProgram() const override { return language.codeEntries()[1].op != StatOpEnd; }
    ZrStatValue evaluate(ZrStatData3 *document, int row, int column) override
    {
        return language.evaluate(document, row, column);
    }
    int rowLimit() const override { return language.rowLimit; }
    bool clearTargetFirst() const override { return language.clearTargetFirst; }
    int secondOutputColumn() const override { return language.secondOutputColumn; }
    double rowsAsked() const override { return language.rowsAsked; }

private:
    // Keeps the compiled code and row 0's results between calls, so interleaving two formulas
    // needs two evaluators.
    ZrStatEvaluate language;
};
} // namespace

std::unique_ptr<ZrStatFormulaEvaluator> makeStatFormulaEvaluator()
{
    return std::make_unique<ZrStatLanguageEvaluator>();
}
