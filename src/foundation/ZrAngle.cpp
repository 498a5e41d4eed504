/*
 * Converts between stored radians and text in degrees, radians or grads. setText filters and
 * parses its input and hands the number to setValue, which divides by the unit's factor; text
 * multiplies by the same factor. Changing the unit leaves the radians alone and affects only how
 * the angle is shown and the next input read. angleToText needs no ZrAngle object.
 */
#include "ZrAngle.h"

#include "ZrNumberText.h"

#include <cmath>

namespace {
const QChar degreeSign(0x00B0);
} // namespace

double ZrAngle::unitFactor(int unit)
{
    switch (unit) {
    case Degrees:
        return 57.29577951;
    case Radians:
        return 1;
    case Grads:
        return 63.66197724;
    default:
        return 0;
    }
}

void ZrAngle::setValue(double x)
{
    const double factor = unitFactor(unit);
    // The zero factor of an unknown unit must not reach the division.
    radians = factor != 0 ? x / factor : 0;
}

void ZrAngle::setText(QString text)
{
    text = text.trimmed();
    // The range ',' to '9': ",", "-", ".", "/" and the digits.
    text.removeIf([](QChar c) { return c < QLatin1Char(',') || c > QLatin1Char('9'); });
    // The filter also removes "+" and exponent letters, so "1e3" is read as 13.
    setValue(parseFractionText(text, true));
}

QString ZrAngle::text(int precision) const
{
    return formatPlainNumber(radians * unitFactor(unit), precision) + unitSuffix();
}

QString ZrAngle::unitSuffix() const
{
    switch (unit) {
    case Degrees:
        return QString(degreeSign);
    case Radians:
        return QStringLiteral("r");
    case Grads:
        return QStringLiteral("g");
    default:
        return QString();
    }
}

QString angleToText(double radians, int unit, int precision)
{
    switch (unit) {
    case ZrAngle::Degrees: {
        QString text = formatPlainNumber(radians * 57.29577951, precision);
        // Without a point the zeros are significant, so 100 stays as it is. The point is stripped
        // after the zeros because it is last only once they are gone.
        if (text.contains(QLatin1Char('.'))) {
            stripTrailingChar(text, QLatin1Char('0'));
            stripTrailingChar(text, QLatin1Char('.'));
        }
        return text + degreeSign;
    }
    case ZrAngle::Radians: {
        const double degrees = roundToDecimals(radians * 57.29577951, precision);
        const double quarters = degrees * 4;
        if (std::fabs(quarters - roundHalfUp(quarters)) <= 0.00001) {
            // A whole number of quarter degrees: an exact multiple of pi,
            // brought to lowest terms by adding 0 exactly.
            ZrNumberText number;
            // degrees * 8 / 1440 equals degrees / 180, so 45 degrees gives 360pi/1440, which is
            // pi/4. A quarter degree times 8 is 2, so formatting without decimals loses nothing.
            number.text = formatPlainNumber(degrees * 8, 0) + QStringLiteral("pi/1440");
            number.asTime = false;
            addNumberTexts(number.text, QStringLiteral("0"));
            return number.displayText();
        }
        return formatPlainNumber(roundToDecimals(radians, precision), -1)
            + QStringLiteral("^(rad)");
    }
    case ZrAngle::Grads:
        return formatPlainNumber(radians * 63.66197724, precision) + QStringLiteral("^g");
    default:
        return QString();
    }
}
