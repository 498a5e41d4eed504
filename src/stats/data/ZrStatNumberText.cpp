#include "ZrStatNumberText.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrStatColumn3.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int statisticDecimals = 8;
/// Significant digits a computed statistic keeps right: a double holds
/// about 16, and a few of its last bits go to rounding.
constexpr int heldDigits = 14;
constexpr int scientificDigits = 6;
} // namespace

QString formatScientificNumber(double value, int digits)
{
    QString text = QString::number(value, 'e', digits - 1);
    const qsizetype mark = text.indexOf(u'e');
    QString mantissa = text.left(mark);
    const int exponent = text.mid(mark + 1).toInt();
    if (mantissa.contains(u'.')) {
        stripTrailingChar(mantissa, u'0');
        stripTrailingChar(mantissa, u'.');
    }
    mantissa.replace(u'.', ZrNumberLocale::current().decimalPoint);
    return mantissa + QLatin1Char('e') + QString::number(exponent);
}

QString statisticText(double value)
{
    if (!std::isfinite(value))
        return ZrStatColumn3::tr("Not Available");
    if (value == 0)
        return QStringLiteral("0");
    const double magnitude = std::fabs(value);
    const int power = int(std::floor(std::log10(magnitude)));
    const int decimals = std::clamp(heldDigits - 1 - power, 0, statisticDecimals);
    const QString fixed = formatPlainNumber(value, decimals);
    if (fixed != QLatin1String("0"))
        return fixed;
    // Below the normal doubles the spacing of the smallest one limits the
    // digits; a value that holds none is past the double's range.
    int digits = scientificDigits;
    if (magnitude < std::numeric_limits<double>::min()) {
        const double steps = magnitude / std::numeric_limits<double>::denorm_min();
        digits = std::min(int(std::floor(std::log10(steps))), scientificDigits);
        if (digits < 1)
            return ZrStatColumn3::tr("Not Available");
    }
    return formatScientificNumber(value, digits);
}
