#include "ZrStatFormulaEvaluator.h"

namespace {
/// Stands in until the formula language is linked: every formula compiles
/// to no code, so nothing is stored.
class ZrNoFormulaEvaluator : public ZrStatFormulaEvaluator
{
public:
    void setFormula(const QString &) override { }
    void compile() override { }
    bool hasProgram() const override { return false; }
    ZrStatValue evaluate(ZrStatData3 *, int, int) override { return ZrStatValue(); }
    int rowLimit() const override { return 0; }
    bool clearTargetFirst() const override { return false; }
    int secondOutputColumn() const override { return -1; }
};
} // namespace

std::unique_ptr<ZrStatFormulaEvaluator> makeStatFormulaEvaluator()
{
    return std::make_unique<ZrNoFormulaEvaluator>();
}
