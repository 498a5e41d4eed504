/*
 * Builds the tables of candidate steps for axis scales: decimal, degree, radian and decade steps.
 * Each table holds numbers and texts in parallel, and append() adds to both so that one index
 * serves the two. An accessor builds its table on the first call and afterwards returns a
 * reference to the same static list.
 */
#include "ZrAxisSteps.h"

#include "ZrNumeric.h"

namespace {
constexpr double endMarkerNumber = 1e19;

/// The plain decimal text of mantissa × 10^exponent: "0.0005", "2000".
QString decimalText(int mantissa, int exponent)
{
    // Mantissa 5 with exponent -4 gives "0." + "000" + "5"; exponent -1 puts no zeros between.
    if (exponent >= 0)
        return QString::number(mantissa) + QString(exponent, QLatin1Char('0'));
    return QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0'))
        + QString::number(mantissa);
}

void append(ZrAxisStepList &list, const QString &text, double number)
{
    list.texts.append(text);
    list.numbers.push_back(number);
}

/// Numbers read from their texts, so that each is the double nearest to
/// its decimal text.
void appendDecimal(ZrAxisStepList &list, int mantissa, int exponent)
{
    const QString text = decimalText(mantissa, exponent);
    append(list, text, text.toDouble());
}

// Must come last. The marker's text does not spell its number: whatever markerZeros is, the number
// is 1e19, far above the largest real step of 10^10.
void close(ZrAxisStepList &list, int markerZeros)
{
    append(list, QLatin1Char('1') + QString(markerZeros, QLatin1Char('0')), endMarkerNumber);
}

ZrAxisStepList buildDecimalSteps()
{
    ZrAxisStepList list;
    // Exponents outside and mantissas inside keep the list ascending; 20 exponents times 3
    // mantissas give 60 steps, and 10^10 makes 61.
    for (int exponent = -10; exponent <= 9; ++exponent)
        for (int mantissa : {1, 2, 5})
            appendDecimal(list, mantissa, exponent);
    appendDecimal(list, 1, 10);
    close(list, 43);
    return list;
}

ZrAxisStepList buildDegreeSteps()
{
    ZrAxisStepList list;
    for (int degrees : {10, 15, 30, 45, 60, 90, 180, 360, 720})
        append(list, QString::number(degrees), degrees);
    close(list, 41);
    return list;
}

ZrAxisStepList buildRadianSteps()
{
    ZrAxisStepList list;
    append(list, QStringLiteral("pi/18"), zrPi / 18);
    append(list, QStringLiteral("pi/12"), zrPi / 12);
    append(list, QStringLiteral("pi/6"), zrPi / 6);
    append(list, QStringLiteral("pi/4"), zrPi / 4);
    append(list, QStringLiteral("pi/3"), zrPi / 3);
    append(list, QStringLiteral("pi/2"), zrPi / 2);
    append(list, QStringLiteral("pi"), zrPi);
    append(list, QStringLiteral("2pi"), 2 * zrPi);
    append(list, QStringLiteral("4pi"), 4 * zrPi);
    close(list, 41);
    return list;
}

ZrAxisStepList buildDecadeSteps()
{
    ZrAxisStepList list;
    for (int index = 0; index <= ZrAxisSteps::lastDecade; ++index)
        appendDecimal(list, 1, index - ZrAxisSteps::decadeOfOne);
    close(list, 41);
    return list;
}
} // namespace

namespace ZrAxisSteps {
const ZrAxisStepList &decimalSteps()
{
    static const ZrAxisStepList list = buildDecimalSteps();
    return list;
}

const ZrAxisStepList &degreeSteps()
{
    static const ZrAxisStepList list = buildDegreeSteps();
    return list;
}

const ZrAxisStepList &radianSteps()
{
    static const ZrAxisStepList list = buildRadianSteps();
    return list;
}

const ZrAxisStepList &decadeSteps()
{
    static const ZrAxisStepList list = buildDecadeSteps();
    return list;
}

QString angleCueList()
{
    // The blank and comma let a whole number be searched for: " 80," is not found, although 180
    // contains 80.
    return QStringLiteral(" 90, 135, 180, 270, 360, 450, 540, 720, 1080,");
}
} // namespace ZrAxisSteps
