#include "ZrSDataGenFormulas.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrStatValue.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double mostFaces = 1000;
constexpr int sliderScale = 100;
constexpr int sliderDecimals = 2;

/// The value without an exponent, to the digits a double holds.
QString fullDigits(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    const int decimals = std::clamp(15 - int(std::floor(std::log10(std::fabs(value)))), 0, 300);
    return formatPlainNumber(value, decimals);
}

/// [-] digits [point digits], or a point and digits: a number word of the
/// formula language.
bool isFormulaNumber(const QString &text)
{
    const QChar point = ZrLocaleSeparators().decimalPoint;
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    int digits = 0;
    bool pointSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            ++digits;
        else if (c == point && !pointSeen)
            pointSeen = true;
        else
            return false;
    }
    return digits > 0;
}
} // namespace

namespace ZrSDataGenFormulas {

QString call(const QString &function, const QStringList &arguments)
{
    return function + arguments.join(ZrLocaleSeparators().listSeparator) + QLatin1Char(')');
}

QString diceFaces(const QString &entryText)
{
    double faces = parseFractionText(entryText, true);
    if (faces > mostFaces)
        faces = 0;
    return formatPlainNumber(faces);
}

QString sliderFraction(int value)
{
    return formatPlainNumber(double(value) / sliderScale, sliderDecimals);
}

QString computedNumber(double value)
{
    return formatPlainNumber(value);
}

QString meanOfRate(double rate)
{
    // Enough decimals that the rate read back from the mean is the one typed.
    return fullDigits(1.0 / rate);
}

QString typedCount(const QString &text)
{
    if (isFormulaNumber(text))
        return text;
    const double value = readCellNumber(text);
    return value == zrStatEmptyValue ? text : fullDigits(value);
}

QString localDefault(const char *text)
{
    QString local = QString::fromLatin1(text);
    local.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    return local;
}

} // namespace ZrSDataGenFormulas
