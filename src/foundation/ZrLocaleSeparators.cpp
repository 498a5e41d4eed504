/*
 * Derives the number separators and signs from the default locale and caches them until that
 * locale changes.
 */
#include "ZrLocaleSeparators.h"

namespace {
ZrNumberLocale::Data build(const QLocale &locale)
{
    ZrNumberLocale::Data data;
    data.locale = locale;
    data.decimalPointText = locale.decimalPoint();
    data.decimalPoint = data.decimalPointText.isEmpty() ? QChar(u'.') : data.decimalPointText.at(0);
    data.groupSeparator = locale.groupSeparator();
    data.negativeZero = locale.negativeSign() + locale.zeroDigit();
    // The digit test comes first in meaning: a locale with its own digits or minus sign rules out
    // plain text.
    data.plainDigits = locale.zeroDigit() == QLatin1String("0")
        && locale.negativeSign() == QLatin1String("-") && data.decimalPointText.size() == 1
        && !data.decimalPoint.isDigit() && data.decimalPoint != u'-';
    return data;
}
} // namespace

const ZrNumberLocale::Data &ZrNumberLocale::current()
{
    static Data cache = build(QLocale());
    const QLocale locale;
    if (locale != cache.locale)
        cache = build(locale);
    // The reference is to the single cache, so a later call may change its contents.
    return cache;
}

ZrLocaleSeparators::ZrLocaleSeparators()
{
    decimalPoint = ZrNumberLocale::current().decimalPoint;
    listSeparator = decimalPoint == u'.' ? QChar(u',') : QChar(u';');
}
