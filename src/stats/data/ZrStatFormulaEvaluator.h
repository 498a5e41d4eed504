#pragma once

#include "ZrStatValue.h"

#include <memory>

class ZrStatData3;

/// The column formula language as the data table drives it: set a formula,
/// compile it, then evaluate rows of one formula column in increasing order
/// from row 0, which prepares the whole-column functions and settles the
/// three values read after it.
class ZrStatFormulaEvaluator
{
public:
    virtual ~ZrStatFormulaEvaluator() = default;
    virtual void setFormula(const QString &text) = 0;
    virtual void compile() = 0;
    /// False when the formula compiled to no code.
    virtual bool hasProgram() const = 0;
    virtual ZrStatValue evaluate(ZrStatData3 *document, int row, int column) = 0;
    /// How many rows the formula fills (after row 0).
    virtual int rowLimit() const = 0;
    /// Whether the formula column is emptied before the rows are stored.
    virtual bool clearTargetFirst() const = 0;
    /// A column that receives a second variable, -1 for none.
    virtual int secondOutputColumn() const = 0;
    /// The rows the formula's count asks for, not held to the table; 0
    /// when it takes none.
    virtual double rowsAsked() const { return 0; }
};

/// The program's evaluator.
std::unique_ptr<ZrStatFormulaEvaluator> makeStatFormulaEvaluator();
