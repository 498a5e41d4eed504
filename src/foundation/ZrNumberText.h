#pragma once

#include "ZrNumeric.h"

#include <QChar>
#include <QString>

#include <array>
#include <optional>

class ZrConstantSet;

// Number text: numbers shown to and typed by the user. Two kinds exist:
// an exact number text ('2pi/3', "-e", 'a/2': optional sign, optional integer
// coefficient, factor letters in the order pi, e, a, b, c, d, m, optional "/"
// and integer denominator) and a decimal number text ("1.5"). Formatting uses
// the default locale; reading never depends on the process locale.

/// The double in fixed notation with decimals places (-1 means 6) in the
/// default locale, without group separators, trailing zeros or a trailing
/// decimal point; "-0" becomes "0". Any count past the 1074 decimals a
/// double's exact expansion can need writes the text of 1074.
QString formatPlainNumber(double x, int decimals = -1);
/// Removes every trailing occurrence of c.
void stripTrailingChar(QString &text, QChar c);
/// The 168 primes below 1000, ascending; the first 100 run from 2 to 541.
const std::array<int, 168> &primesBelow1000();
/// floor(x * 10^n + 0.5) / 10^n; n may be negative (-2 rounds to hundreds).
double roundToDecimals(double x, int n);
/// The decimal digit of |x| at the power-of-ten position n (0 units, 1 tens,
/// -1 tenths), '0'..'9'.
QChar digitAt(double x, int n);

/// Lower-cases the text, reads ',' as '.', then evaluateNumberText.
/// "1e5" is 15 times e: e is always the constant.
double parseLocaleNumber(QString text, const ZrConstantSet *constants);
/// parseLocaleNumber (*text, null); 0 for a null pointer.
double numberFromText(const QString *text);
/// A number typed by the user: "pi" (case-sensitive), "p" or the character
/// pi and "e" are factors, ',' is the decimal point, an optional "/" brings a
/// denominator. Digits, 'e' and digits with an optional sign are scientific
/// notation ("1e300", "2e-3"); any other 'e' is the constant ("2e", "e/2").
/// Empty, unreadable or infinite text gives zrMissingValue when
/// errorAsSentinel, else 0.
double parseFractionText(QString text, bool errorAsSentinel);
/// The number a field holds, read as parseFractionText reads it (blanks
/// around it ignored); none for text that is no finite number. With
/// mayBeInfinite, "\u221e", "+\u221e" and "-\u221e" read as the infinities.
std::optional<double> readTypedNumber(const QString &text, bool mayBeInfinite = false);
/// What classifyNumberText finds.
enum ZrNumberTextKind { NotNumberText = 0, DecimalNumberText = 1, ExactNumberText = 2 };
/// A ZrNumberTextKind.
int classifyNumberText(const QString &text);
/// Reads a lower-case number text: 'p' is pi (the next character is skipped),
/// 'e' is e, a b c d m the constants of the set (factor 1 with a null set);
/// other characters before the first '/' form the coefficient, those after it
/// the denominator, each read as the longest leading C-locale decimal number.
double evaluateNumberText(const QString &text, const ZrConstantSet *constants);

/// Reduces numerator/denominator in place by the primes below 1000, stopping
/// early once a prime's square exceeds both; 0/4 becomes 0/1.
void reduceFraction(int pair[2]);
/// Writes an exact number text: (3, 4, pi) gives '3pi/4', (-1, 2, pi)
/// '-pi/2', (1, 1, a) "1a".
QString buildNumberText(
    int numerator, int denominator, bool pi, bool e, bool a, bool b, bool c, bool d, bool m);
/// text += addend, exactly when both are exact texts with the same pi and e
/// factors (or one is "0"), else numerically. False (and text empty) when
/// either is not a number text.
bool addNumberTexts(QString &text, QString addend);
/// text *= factor, exactly for an exact text. False (and text empty) when the
/// text is not a number text.
bool multiplyNumberText(QString &text, int factor);

/// A number text and how to show it; displayText gives the shown text.
struct ZrNumberText
{
    /// The number text; for time display a number of hours.
    QString text;
    /// Show the value as a clock time.
    bool asTime = false;
    /// 24-hour clock; false gives the 12-hour clock with " am" / " pm".
    bool use24Hour = false;
    bool showSeconds = false;

    QString displayText() const;
};
