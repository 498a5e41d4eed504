#pragma once

#include <QString>

/// The column formulas that the graphs evaluate for their smoothing and
/// residuals: arguments separated by the default locale's list separator,
/// whole numbers without a decimal point.
namespace ZrSGraphFormula {
/// "(mpa(N,cycle))".
QString movingAverage(const QString &column, int cycle);
/// "(seasonalise(N,cycle))".
QString seasonalised(const QString &column, int cycle);
/// "(predicty(@,N,model))": the model's prediction at each row number.
QString regression(const QString &column, int model);
/// "(residualy(X,Y,model))".
QString residuals(const QString &xColumn, const QString &yColumn, int model);
/// The line graph's smoothing: 1 moving point average, 2 seasonalised,
/// 3 regression; an empty text for any other type.
QString smoothing(int type, const QString &column, int cycle, int model);
} // namespace ZrSGraphFormula
