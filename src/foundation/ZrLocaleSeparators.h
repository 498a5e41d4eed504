#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

/// The decimal point of the default locale and the list separator that
/// follows from it. Cheap to construct: the locale is looked at again only
/// when the default locale has changed.
struct ZrLocaleSeparators
{
    ZrLocaleSeparators();

    QChar decimalPoint;
    /// ',' when the decimal point is '.', otherwise ';'.
    QChar listSeparator;
};

namespace ZrNumberLocale {
/// What number text needs of the default locale, rebuilt when QLocale()
/// changes (tests and the user switch it). GUI thread only.
struct Data
{
    QLocale locale;
    QString decimalPointText;
    QChar decimalPoint;
    QString groupSeparator;
    QString negativeZero;
    /// Digits 0-9, '-' and no group separator in fixed notation: the fast
    /// formatter may write the text itself.
    bool plainDigits = false;
};
/// The data of the current default locale.
const Data &current();
} // namespace ZrNumberLocale
