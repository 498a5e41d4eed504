/*
 * Turns text typed on the statistics option pages into numbers, with zrMissingValue standing for
 * whatever does not read as finite.
 */
#include "ZrSPageTexts.h"

#include "ZrNumberText.h"

#include <cmath>

namespace {
/// parseFractionText with every result that is no number as the sentinel.
double readNumber(const QString &text)
{
    const double value = parseFractionText(text, true);
    return std::isfinite(value) ? value : zrMissingValue;
}
} // namespace

namespace ZrSPageTexts {
double groupWidth(const QString &text)
{
    const double value = readNumber(text);
    return value > 0 && value != zrMissingValue ? value : -1.0;
}

double groupStart(const QString &text)
{
    return readNumber(text);
}

bool readCount(const QString &text, int minimum, int maximum, int *value)
{
    const double number = readNumber(text);
    if (number == zrMissingValue)
        return false;
    // The range test runs on the double, before the cast, because converting a double outside
    // int's range is undefined. With minimum 1, "0.9" truncates to 0 and fails.
    const double whole = std::trunc(number);
    if (whole < minimum || whole > maximum)
        return false;
    *value = int(whole);
    return true;
}
} // namespace ZrSPageTexts
