#include "ZrSDataGenFormulas.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double mostFaces = 1000;
constexpr int sliderScale = 100;
constexpr int sliderDecimals = 2;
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
    const double mean = 1.0 / rate;
    const int decimals = std::clamp(15 - int(std::floor(std::log10(mean))), 0, 300);
    return formatPlainNumber(mean, decimals);
}

QString localDefault(const char *text)
{
    QString local = QString::fromLatin1(text);
    local.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    return local;
}

} // namespace ZrSDataGenFormulas
