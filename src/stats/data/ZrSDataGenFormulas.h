#pragma once

#include <QString>
#include <QStringList>

/// The texts the random-data generator pages build their formulas from.
namespace ZrSDataGenFormulas {

/// The function with its opening parenthesis ("randnormal("), the arguments
/// joined by the locale's list separator, and ")".
QString call(const QString &function, const QStringList &arguments);
/// A die's faces from its combo text: "None" (any text above 1000 or no
/// number) gives "0".
QString diceFaces(const QString &entryText);
/// A slider value 0..99 as a fraction with two decimals ("0.5", "0.07").
QString sliderFraction(int value);
/// A number the page computes (an index or a model code).
QString computedNumber(double value);
/// The mean 1 / rate of an exponential rate, to the digits a double holds.
QString meanOfRate(double rate);
/// A typed count as the formula language reads numbers (digits and the
/// decimal point), with the value the page's check reads: "1e3" is "1000".
/// A text already of that form, or one that reads as no number, is kept as
/// typed.
QString typedCount(const QString &text);
/// A default field text with the locale's decimal point ("0.5" is "0,5"
/// where the decimal point is a comma), so that the formula compiles.
QString localDefault(const char *text);

} // namespace ZrSDataGenFormulas
