/*
 * Builds the text of column formulas for the statistics graphs. Each builder passes a function
 * name and its arguments to one helper, which joins them with the list separator and wraps the
 * call in outer parentheses, so column N with cycle 4 gives (mpa(N,4)) where the separator is a
 * comma.
 */
#include "ZrSGraphFormulas.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <QStringList>

namespace {
QString call(const char *function, const QStringList &arguments)
{
    const ZrLocaleSeparators separators;
    // Both placeholders are filled in one pass, so a percent sign with a digit inside a column
    // text is not taken for a placeholder.
    return QStringLiteral("(%1(%2))")
        .arg(QLatin1String(function), arguments.join(separators.listSeparator));
}

QString whole(int number)
{
    return formatPlainNumber(number, 0);
}
} // namespace

QString ZrSGraphFormula::movingAverage(const QString &column, int cycle)
{
    return call("mpa", {column, whole(cycle)});
}

QString ZrSGraphFormula::seasonalised(const QString &column, int cycle)
{
    return call("seasonalise", {column, whole(cycle)});
}

QString ZrSGraphFormula::regression(const QString &column, int model)
{
    return call("predicty", {QStringLiteral("@"), column, whole(model)});
}

QString ZrSGraphFormula::residuals(const QString &xColumn, const QString &yColumn, int model)
{
    return call("residualy", {xColumn, yColumn, whole(model)});
}

QString ZrSGraphFormula::smoothing(int type, const QString &column, int cycle, int model)
{
    switch (type) {
    case 1:
        return movingAverage(column, cycle);
    case 2:
        return seasonalised(column, cycle);
    case 3:
        return regression(column, model);
    default:
        return QString();
    }
}
