#pragma once

#include <QString>

/// value with digits significant digits in scientific notation, without
/// trailing zeros, in the default locale: "-2.09938e-3".
QString formatScientificNumber(double value, int digits);

/// A column statistic: eight decimals, but no more than the 14 significant
/// digits a computed double keeps right, and where eight decimals would
/// show no digit of a value other than 0, its significant digits in
/// scientific notation (six, fewer where a value below the normal doubles
/// holds fewer); "Not Available" for a value that is not finite or holds
/// no digit.
QString statisticText(double value);
