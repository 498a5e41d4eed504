#include "ZrStatValue.h"

#include "ZrNumberText.h"

namespace {
/// Position of the interval "-", searched from the second character so that a
/// leading minus belongs to the number; -1 when there is none.
int intervalDash(const QString &trimmed)
{
    return trimmed.size() > 1 ? trimmed.indexOf(QLatin1Char('-'), 1) : -1;
}
} // namespace

void ZrStatValue::setFromText(const QString &source)
{
    value = upper = zrMissingValue;
    frequency = 1;
    if (source.isEmpty())
        return;
    const QString trimmed = source.trimmed();
    const int dash = intervalDash(trimmed);
    if (dash < 0) {
        value = upper = parseFractionText(trimmed, true);
        return;
    }
    value = parseFractionText(trimmed.left(dash), true);
    upper = parseFractionText(trimmed.mid(dash + 1), true);
}

void ZrStatValue::updateText()
{
    if (isEmpty()) {
        text.clear();
        return;
    }
    text = formatPlainNumber(value, 8);
    if (upper != zrMissingValue && upper != value)
        text += QLatin1Char('-') + formatPlainNumber(upper, 8);
}

void ZrStatValue::setFrequencyText(const QString &source)
{
    text = source;
    const double number = parseFractionText(source, true);
    const bool maskedWithoutFlag = state() == StatStateMasked && (stateByte & flagMask) == 0;
    frequency = number == zrMissingValue || maskedWithoutFlag ? 0 : number;
}

void ZrStatValue::assign(const ZrStatValue &source)
{
    value = source.value;
    upper = source.upper;
    text = source.text;
    frequency = source.frequency;
    setState(source.state());
}

int ZrStatCell::classify() const
{
    const QString trimmed = text.trimmed();
    const int dash = intervalDash(trimmed);
    if (dash < 0) {
        if (trimmed.isEmpty())
            return StatClassEmpty;
        const double number = parseFractionText(trimmed, true);
        if (number == zrMissingValue)
            return StatClassLabel;
        return number == value ? StatClassNumber : StatClassChangedNumber;
    }
    const bool lowerIsNumber = parseFractionText(trimmed.left(dash), true) != zrMissingValue;
    const bool upperIsNumber = parseFractionText(trimmed.mid(dash + 1), true) != zrMissingValue;
    return lowerIsNumber && upperIsNumber ? StatClassInterval : StatClassLabel;
}
