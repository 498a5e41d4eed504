/*
 * Converts lengths between typed text, units and hundredths of a millimetre. setText splits off
 * the unit, has the number parsed and multiplies it by unitFactor; text goes the other way and
 * divides by the same factor. The figures' unit is separate from any one length: it is kept for
 * the whole program, loaded from QSettings on first request and again by reloadMeasurementUnit.
 */
#include "ZrLength.h"

#include "ZrNumberText.h"

#include <QLatin1String>
#include <QSettings>

namespace {
/// The kept "Measurement"/"Length".
int gMeasurementUnit = ZrLength::Centimetre;
// A separate flag, since the initial Centimetre is also a valid stored unit.
bool gMeasurementUnitRead = false;

/// The characters that make up the number part of a length text.
bool isNumberChar(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
        || c == QLatin1Char(',') || c == QLatin1Char('-');
}

// Removes each listed character wherever it occurs, not the word as a whole, so one list serves
// every spelling of inch.
void removeChars(QString &text, QLatin1String chars)
{
    text.removeIf([chars](QChar c) { return chars.contains(c); });
}
} // namespace

double ZrLength::unitFactor(int unit)
{
    switch (unit) {
    case Millimetre:
        return 100;
    case Centimetre:
        return 1000;
    case Point:
        return 35.2777777777;
    case Inch:
        return zrPageUnitsPerInch;
    default:
        return 0;
    }
}

double ZrLength::toPoints() const
{
    // The same rounded factor as in unitFactor, so a length typed in points returns the number
    // typed.
    return hundredths / 35.2777777777;
}

double ZrLength::valueInUnit() const
{
    const double factor = unitFactor(unit);
    return factor != 0 ? hundredths / factor : 0;
}

QString ZrLength::unitSuffix() const
{
    switch (unit) {
    case Millimetre:
        return QStringLiteral("mm");
    case Centimetre:
        return QStringLiteral("cm");
    case Point:
        return QStringLiteral("pt");
    case Inch:
        return QStringLiteral("\"");
    default:
        return QString();
    }
}

void ZrLength::setText(QString text)
{
    text = text.trimmed();
    QString suffix = text;
    // What is left after the number characters is the unit: "2.5cm" leaves "cm".
    suffix.removeIf(isNumberChar);
    suffix = suffix.toLower();
    // The suffix test ignores case but the removals do not, so an upper-case
    // unit is recognised while its letters stay in the number text.
    if (suffix == QLatin1String("mm")) {
        unit = Millimetre;
        stripTrailingChar(text, QLatin1Char('m'));
    } else if (suffix == QLatin1String("cm")) {
        unit = Centimetre;
        removeChars(text, QLatin1String("cm"));
    } else if (suffix == QLatin1String("pt")) {
        unit = Point;
        removeChars(text, QLatin1String("pt"));
    } else if (suffix == QLatin1String("'") || suffix == QLatin1String("\"")
        || suffix == QLatin1String("inch") || suffix == QLatin1String("in")) {
        unit = Inch;
        removeChars(text, QLatin1String("inch\"'"));
    } else {
        unit = defaultUnit;
    }
    // "2.5cm" stores 2.5 * 1000 = 2500. A defaultUnit without a factor stores 0.
    hundredths = parseFractionText(text, true) * unitFactor(unit);
}

double ZrLength::parseValue(const QString &text)
{
    setText(text);
    // Only after setText, which needs the typed unit for its factor: "2cm" with a default of mm
    // stores 2000 and then shows as 20.
    unit = defaultUnit;
    return hundredths;
}

QString ZrLength::text(bool withUnit, int precision) const
{
    if (precision == -1) {
        if (unit == Millimetre || unit == Point)
            precision = 2;
        else if (unit == Centimetre || unit == Inch)
            precision = 3;
    }
    QString result = formatPlainNumber(valueInUnit(), precision);
    if (withUnit)
        result += unitSuffix();
    return result;
}

QString ZrLength::textFor(double value, bool withUnit, int precision)
{
    // Only the length changes; it is shown in the unit already set.
    hundredths = value;
    return text(withUnit, precision);
}

double ZrLength::reciprocalUnit()
{
    // With centimetres this is 1 / 1000 = 0.001. defaultUnit must be one of the four units, as its
    // factor is the divisor.
    return 1 / parseValue(QStringLiteral("1"));
}

int ZrLength::measurementUnit()
{
    if (!gMeasurementUnitRead)
        reloadMeasurementUnit();
    return gMeasurementUnit;
}

void ZrLength::reloadMeasurementUnit()
{
    // A stored text that is not a number converts to 0, which is below Millimetre and so gives
    // centimetres.
    const int stored = QSettings().value(QStringLiteral("Measurement/Length"), Centimetre).toInt();
    // A unit outside the four has no factor: every length would read as 0.
    gMeasurementUnit = stored >= Millimetre && stored <= Inch ? stored : Centimetre;
    gMeasurementUnitRead = true;
}
