#pragma once

#include "ZrStatData3.h"
#include "ZrStatFormulaEvaluator.h"
#include "ZrStatFormulaRunner.h"

#include <QMap>
#include <QRegularExpression>

/// A scripted formula language for the table's calling order:
///   fill(n,v)     n rows of v + row, the column cleared first;
///   keep(n,v)     the same without clearing;
///   pair(n,c)     fill(n,10) with column c as second output (row 0 writes
///                 100 + row into c);
///   skip(n)       n rows that never give a storable result;
///   uncounted(n)  n rows of row + 1 with frequency 0;
/// anything else compiles to no code. Rows evaluated are counted.
class ZrFakeFormulaEvaluator : public ZrStatFormulaEvaluator
{
public:
    void setFormula(const QString &text) override
    {
        formula = text;
        limit = zrStatRowCount;
        clear = true;
        second = -1;
    }
    void compile() override
    {
        static const QRegularExpression call(
            QStringLiteral("^(fill|keep|pair|skip|uncounted)\\((\\d+)(?:,(\\d+))?\\)$"));
        const QRegularExpressionMatch match = call.match(formula);
        name = match.hasMatch() ? match.captured(1) : QString();
        count = match.captured(2).toInt();
        argument = match.captured(3).toInt();
    }
    bool hasProgram() const override { return !name.isEmpty(); }
    ZrStatValue evaluate(ZrStatData3 *document, int row, int column) override
    {
        ++evaluations[row];
        order.append(row);
        limit = count;
        clear = name != QLatin1String("keep");
        ZrStatValue result;
        if (name == QLatin1String("skip")) {
            result.value = result.upper = ZrStatFormulaRunner::notStoredValue;
            result.frequency = 1;
            return result;
        }
        if (name == QLatin1String("pair")) {
            second = argument;
            if (row == 0) {
                for (int r = 0; r < count; ++r)
                    document->columns[argument].setValue(r, 100 + r);
            }
        }
        const double base = name == QLatin1String("pair") ? 10
            : name == QLatin1String("uncounted")          ? 1
                                                          : argument;
        result.value = result.upper = base + row;
        result.updateText();
        result.frequency = name == QLatin1String("uncounted") ? 0 : 1;
        Q_UNUSED(column);
        return result;
    }
    int rowLimit() const override { return limit; }
    bool clearTargetFirst() const override { return clear; }
    int secondOutputColumn() const override { return second; }

    QString formula;
    QString name;
    int count = 0;
    int argument = 0;
    int limit = zrStatRowCount;
    bool clear = true;
    int second = -1;
    QMap<int, int> evaluations;
    QList<int> order;
};
