#pragma once

#include "ZrStatData3.h"
#include "ZrStatEvaluate.h"

#include <QStringList>

#include <memory>

/// Builds a statistics document from "A:1,2,3 B:x,y": cell texts at rows
/// 0, 1, ... of each lettered column; an empty text leaves the row empty,
/// "v*f" gives frequency f and a leading "!" masks the cell.
inline std::unique_ptr<ZrStatData3> makeStatDocument(const QString &columnsText)
{
    auto document = std::make_unique<ZrStatData3>();
    const QStringList columnTexts = columnsText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString &columnText : columnTexts) {
        const int column = columnText.at(0).unicode() - 'A';
        ZrStatColumn3 &target = document->columns[column];
        const QStringList texts = columnText.mid(2).split(QLatin1Char(','));
        for (int row = 0; row < texts.size(); ++row) {
            QString text = texts.at(row);
            if (text.isEmpty())
                continue;
            const bool masked = text.startsWith(QLatin1Char('!'));
            if (masked)
                text.remove(0, 1);
            const QStringList parts = text.split(QLatin1Char('*'));
            target.setText(row, parts.at(0));
            if (parts.size() > 1)
                target.cellFor(row, true).frequency = parts.at(1).toDouble();
            if (masked)
                target.setState(row, StatStateMasked);
        }
    }
    document->refreshKinds();
    return document;
}

/// The texts of rows 0 .. rows - 1 of a column, joined by "|".
inline QString columnTexts(const ZrStatColumn3 &column, int rows)
{
    QStringList texts;
    for (int row = 0; row < rows; ++row)
        texts.append(column.cell(row).text);
    return texts.join(QLatin1Char('|'));
}

/// Runs a formula column as the data table does: row 0 first, then the
/// clearing and rows 0 .. rowLimit - 1, each result stored unless it is
/// the not-stored value. The column's kind becomes formula unless kept
/// (a group column is its own GROUPE classes).
inline void runFormulaColumn(ZrStatEvaluate &evaluator, ZrStatData3 &document, int column,
    const QString &formula, bool keepKind = false)
{
    ZrStatColumn3 &target = document.columns[column];
    target.formula = formula;
    const int kind = keepKind ? target.chosenKind : int(StatKindFormula);
    target.setChosenKind(kind);
    evaluator.setFormula(formula);
    evaluator.compile();
    evaluator.evaluate(&document, 0, column);
    if (evaluator.clearTargetFirst)
        target.clear();
    target.setChosenKind(kind);
    // Read once after row 0: a count computed from a column may change it.
    const int rows = evaluator.rowLimit;
    for (int row = 0; row < rows; ++row) {
        const ZrStatValue value = evaluator.evaluate(&document, row, column);
        if (value.value != ZrStatFormula::notStored)
            target.setCell(row, value);
    }
}
