/*
 * Reads typed numbers, tests them against ranges and words the refusal of the first one that
 * fails. number() turns text into a value, asks ZrFieldRange::holds() and, on failure, hands a
 * message built from description() to refuse(). wholeNumber() and axis() go through number() and
 * so share that path. Check the fields in the order in which they should be reported and call
 * report() last; nothing clears a kept refusal, so each attempt needs a new object.
 */
#include "ZrFieldCheck.h"

#include "ZrInteraction.h"
#include "ZrNumberText.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <climits>
#include <cmath>

namespace {
// Supplies the translation context by hand, for the range's texts as well as the check's;
// translations are looked up under this exact name.
QString tr(const char *text)
{
    return QCoreApplication::translate("ZrFieldCheck", text);
}

QString boundText(double bound)
{
    if (std::isinf(bound))
        return bound > 0 ? QStringLiteral("\u221e") : QStringLiteral("-\u221e");
    return formatPlainNumber(bound, -1);
}
} // namespace

ZrFieldRange ZrFieldRange::anyNumber()
{
    return ZrFieldRange();
}

ZrFieldRange ZrFieldRange::above(double low)
{
    ZrFieldRange range;
    range.low = low;
    range.lowIncluded = false;
    return range;
}

ZrFieldRange ZrFieldRange::from(double low, double high)
{
    ZrFieldRange range;
    range.low = low;
    range.high = high;
    return range;
}

ZrFieldRange ZrFieldRange::wholeFrom(int low, int high)
{
    ZrFieldRange range = from(low, high);
    range.whole = true;
    return range;
}

bool ZrFieldRange::holds(double value) const
{
    // NaN is refused before the comparisons. An infinity that is allowed must still lie within the
    // ends: it passes an included infinite end but not a finite one.
    if (std::isnan(value) || (std::isinf(value) && !mayBeInfinite))
        return false;
    if (whole && std::isfinite(value) && value != std::trunc(value))
        return false;
    const bool aboveLow = lowIncluded ? value >= low : value > low;
    const bool belowHigh = highIncluded ? value <= high : value < high;
    return aboveLow && belowHigh;
}

QString ZrFieldRange::description() const
{
    if (!allowed.isEmpty())
        return allowed;
    const QString kind = whole ? tr("a whole number") : tr("a number");
    const bool lowBound = std::isfinite(low);
    const bool highBound = std::isfinite(high);
    if (lowBound && highBound) {
        if (lowIncluded && highIncluded)
            return tr("%1 from %2 to %3").arg(kind, boundText(low), boundText(high));
        // With 0 left out and 1 included this reads "a number above 0 and below 1 or equal".
        return tr("%1 above %2%3 and below %4%5")
            .arg(kind, boundText(low), lowIncluded ? tr(" or equal") : QString(), boundText(high),
                highIncluded ? tr(" or equal") : QString());
    }
    if (lowBound)
        return (lowIncluded ? tr("%1 of %2 or more") : tr("%1 above %2")).arg(kind, boundText(low));
    if (highBound)
        return (highIncluded ? tr("%1 of %2 or less") : tr("%1 below %2"))
            .arg(kind, boundText(high));
    return kind;
}

std::optional<double> ZrFieldCheck::number(
    const QLineEdit *field, const QString &name, const ZrFieldRange &range)
{
    // The field is only read here; the cast is needed because report() may later focus it and
    // select its text.
    return number(field->text(), const_cast<QLineEdit *>(field), name, range);
}

std::optional<double> ZrFieldCheck::number(
    const QString &text, QWidget *focus, const QString &name, const ZrFieldRange &range)
{
    const std::optional<double> value = readTypedNumber(text, range.mayBeInfinite);
    if (value && range.holds(*value))
        return value;
    refuse(focus, refusal(name, text, range.description()));
    return std::nullopt;
}

std::optional<int> ZrFieldCheck::wholeNumber(
    const QLineEdit *field, const QString &name, int low, int high)
{
    const std::optional<double> value = number(field, name, ZrFieldRange::wholeFrom(low, high));
    if (!value)
        return std::nullopt;
    // The conversion is exact: the range admitted only whole values between two int bounds.
    return int(*value);
}

void ZrFieldCheck::axis(const QLineEdit *min, const QLineEdit *max, const QLineEdit *minor,
    const QLineEdit *major, const QString (&names)[4], int mostTicks)
{
    const std::optional<double> low = number(min, names[0], ZrFieldRange::anyNumber());
    const std::optional<double> high = number(max, names[1], ZrFieldRange::anyNumber());
    if (!low || !high)
        return;
    // The Maximum is checked again with a range it cannot meet, so that number() words the refusal
    // and ties it to that field. Minimum 5 and Maximum 3 give "a number above 5 (the Minimum)"
    // when names[0] is "Minimum".
    if (!(*high > *low)) {
        ZrFieldRange above = ZrFieldRange::above(*low);
        above.allowed = tr("a number above %1 (the %2)").arg(boundText(*low), names[0]);
        number(max, names[1], above);
        return;
    }
    // The smallest step that keeps to the tick limit: from 0 to 10 with at most 1000 ticks it is
    // 0.01.
    const double finest = (*high - *low) / mostTicks;
    const QLineEdit *steps[2] = {minor, major};
    for (int k = 0; k < 2; ++k) {
        if (!steps[k])
            continue;
        ZrFieldRange range = ZrFieldRange::from(finest, std::numeric_limits<double>::infinity());
        range.allowed = tr("a number of %1 or more (at most %2 ticks from %3 to %4)")
                            .arg(formatPlainNumber(finest, 6), QString::number(mostTicks),
                                boundText(*low), boundText(*high));
        // The difference of two huge numbers of opposite sign can overflow to infinity; then any
        // finite step above 0 is accepted.
        if (!std::isfinite(finest))
            range = ZrFieldRange::above(0);
        number(steps[k], names[k + 2], range);
    }
}

void ZrFieldCheck::refuse(QWidget *focus, const QString &message)
{
    // An empty message stands for "passed", so a refusal needs a text that is not empty.
    if (!m_message.isEmpty())
        return;
    m_message = message;
    m_focus = focus;
}

bool ZrFieldCheck::report(QWidget *dialog)
{
    if (passed())
        return true;
    ZrInteraction::warning(dialog, dialog ? dialog->window()->windowTitle() : QString(), m_message);
    // The pointer is not owned: the widget must still exist when report() runs.
    if (m_focus) {
        m_focus->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(m_focus))
            edit->selectAll();
    }
    return false;
}

QString ZrFieldCheck::refusal(const QString &name, const QString &typed, const QString &allowed)
{
    // One arg() call fills all three places at once, so a typed "%3" stays as typed; chained calls
    // would substitute into it.
    return tr("%1: \"%2\" cannot be used; type %3.").arg(name, typed, allowed);
}
