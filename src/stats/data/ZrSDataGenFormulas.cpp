#include "ZrSDataGenFormulas.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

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

QString localDefault(const char *text)
{
    QString local = QString::fromLatin1(text);
    local.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    return local;
}

} // namespace ZrSDataGenFormulas
