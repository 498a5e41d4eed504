#include "ZrNumberText.h"

#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrLocaleSeparators.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
using CharBuffer = QVarLengthArray<char, 48>;

bool isCSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// Number text works on ASCII; any other character only ends a number.
char narrow(QChar c)
{
    return c.unicode() < 0x80 ? char(c.unicode()) : '\x7f';
}

/// Moves i past leading blanks and one sign, as strtod and strtol do;
/// true for a minus.
bool skipBlanksAndSign(const char *s, qsizetype n, qsizetype &i)
{
    while (i < n && isCSpace(s[i]))
        ++i;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        return s[i++] == '-';
    return false;
}

/// The longest leading decimal number in the C locale (what strtod reads of
/// decimal forms: blanks, sign, digits with an optional '.', exponent);
/// 0 when there is none. Independent of the process locale.
double leadingDecimal(const CharBuffer &text)
{
    const char *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = skipBlanksAndSign(s, n, i);
    const qsizetype start = i;
    int digits = 0;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < n && isDigit(s[j])) {
            while (j < n && isDigit(s[j]))
                ++j;
            i = j;
        }
    }
    double value = 0.0;
    const auto result = std::from_chars(s + start, s + i, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Overflow gives infinity, underflow zero, as strtod does.
        value = QLocale::c().toDouble(QLatin1String(s + start, int(i - start)));
    }
    return negative ? -value : value;
}

/// What strtol in base 10 reads: blanks, sign, digits; 0 when none.
/// Saturates at the 32-bit range.
qint64 leadingInteger(const CharBuffer &text)
{
    const char *s = text.constData();
    const qsizetype n = text.size();
    qsizetype i = 0;
    const bool negative = skipBlanksAndSign(s, n, i);
    qint64 value = 0;
    while (i < n && isDigit(s[i])) {
        value = std::min<qint64>(value * 10 + (s[i] - '0'), qint64(INT_MAX) + 1);
        ++i;
    }
    value = negative ? -value : value;
    return std::clamp<qint64>(value, INT_MIN, INT_MAX);
}

bool isEmptyOrMinus(const CharBuffer &text)
{
    return text.isEmpty() || (text.size() == 1 && text[0] == '-');
}

/// Factor flags in their fixed order pi, e, a, b, c, d, m.
struct Factors
{
    bool pi = false;
    bool e = false;
    std::array<bool, ZrConstantSet::constantCount> constant {};
};

/// Splits a number text into coefficient and denominator texts and factor
/// flags. lowerCase applies the lower-casing and ',' to '.' of the locale
/// reader character by character (the text must then be ASCII).
void splitNumberText(QStringView text, bool lowerCase, CharBuffer &coefficient,
    CharBuffer &denominator, Factors &factors)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    for (; i < n; ++i) {
        char c = narrow(text[i]);
        if (lowerCase) {
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
            else if (c == ',')
                c = '.';
        }
        if (c == '/')
            break;
        switch (c) {
        case 'p':
            factors.pi = true;
            ++i; // the 'i' of "pi"
            break;
        case 'e':
            factors.e = true;
            break;
        case 'a':
        case 'b':
        case 'c':
        case 'd':
        case 'm':
            factors.constant[ZrConstantSet::indexOfLetter(QChar(c))] = true;
            break;
        default:
            coefficient.append(c);
            break;
        }
    }
    for (++i; i < n; ++i) {
        char c = narrow(text[i]);
        if (lowerCase && c == ',')
            c = '.';
        denominator.append(c);
    }
}

double evaluateSplit(QStringView text, bool lowerCase, const ZrConstantSet *constants)
{
    CharBuffer coefficientText;
    CharBuffer denominatorText;
    Factors factors;
    splitNumberText(text, lowerCase, coefficientText, denominatorText, factors);
    double coefficient = 1.0;
    if (!coefficientText.isEmpty())
        coefficient = isEmptyOrMinus(coefficientText) ? -1.0 : leadingDecimal(coefficientText);
    const double denominator = denominatorText.isEmpty() ? 1.0 : leadingDecimal(denominatorText);
    double value = (factors.pi ? zrPi : 1.0);
    if (factors.e)
        value *= zrE;
    value = value * coefficient / denominator;
    if (constants) {
        for (int i = 0; i < ZrConstantSet::constantCount; ++i) {
            if (factors.constant[i])
                value *= constants->constant(i)->value();
        }
    }
    return value;
}

bool isAscii(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

/// An exact number text read with its factors kept as flags.
struct ExactText
{
    qint64 numerator = 1;
    qint64 denominator = 1;
    Factors factors;
};

ExactText readExactText(const QString &text)
{
    CharBuffer coefficientText;
    CharBuffer denominatorText;
    ExactText exact;
    splitNumberText(text, false, coefficientText, denominatorText, exact.factors);
    if (!coefficientText.isEmpty())
        exact.numerator = isEmptyOrMinus(coefficientText) ? -1 : leadingInteger(coefficientText);
    exact.denominator = denominatorText.isEmpty() ? 1 : leadingInteger(denominatorText);
    return exact;
}

/// reduceFraction on 64-bit values, so that sums of exact texts cannot
/// overflow before they are reduced. A zero denominator is left alone
/// (0/0 would divide forever).
void reduceFraction64(qint64 &numerator, qint64 &denominator)
{
    const bool negative = numerator < 0;
    qint64 n = negative ? -numerator : numerator;
    qint64 d = denominator;
    for (int q : primesBelow1000()) {
        if (d == 1 || (q >= 10 && qint64(q) * q > n && qint64(q) * q > d))
            break;
        while (d != 0 && n % q == 0 && d % q == 0) {
            n /= q;
            d /= q;
        }
    }
    numerator = negative ? -n : n;
    denominator = d;
}

/// The sign on the numerator: a denominator below zero negates both (the
/// values come from int texts, so negating cannot overflow).
void moveSignToNumerator(qint64 &numerator, qint64 &denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
}

bool fitsInt(qint64 value)
{
    return value >= INT_MIN && value <= INT_MAX;
}

QString buildExact(qint64 numerator, qint64 denominator, const Factors &f)
{
    return buildNumberText(int(numerator), int(denominator), f.pi, f.e, f.constant[0],
        f.constant[1], f.constant[2], f.constant[3], f.constant[4]);
}

/// Powers of ten by repeated squaring over the bits of |n|, inverted for negative n.
double powerOfTen(int n)
{
    unsigned bits = n < 0 ? 0u - unsigned(n) : unsigned(n);
    double result = 1.0;
    double square = 10.0;
    while (bits) {
        if (bits & 1u)
            result *= square;
        square *= square;
        bits >>= 1;
    }
    return n < 0 ? 1.0 / result : result;
}

/// Two characters wide with a leading "0".
QString twoDigits(QString text)
{
    return text.size() == 1 ? QLatin1Char('0') + text : text;
}
} // namespace

namespace {
/// Decimals the direct writer takes; more go through the locale.
constexpr int directDecimals = 40;
/// A double's exact decimal expansion ends within 1074 decimals (the
/// smallest subnormal is 2^-1074), so more decimals write the same text;
/// the locale could not size its buffer for a count near INT_MAX.
constexpr int mostDecimals = 1074;

/// Adds one unit of the last digit to the decimal text [buffer, end), which
/// may begin with a sign; a carry out of the first digit writes a new
/// leading 1 and moves end on by one.
void roundUpDigits(char *buffer, char *&end)
{
    char *p = end;
    while (p > buffer) {
        --p;
        if (*p == '.')
            continue;
        if (*p == '-')
            break;
        if (*p != '9') {
            ++*p;
            return;
        }
        *p = '0';
    }
    char *first = buffer[0] == '-' ? buffer + 1 : buffer;
    std::memmove(first + 1, first, size_t(end - first));
    *first = '1';
    ++end;
}

/// The exponent of the lowest set bit of a finite x: x is an odd multiple
/// of 2 to that power. Zero gives INT_MAX.
int lowestBitExponent(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    const int biased = int((bits >> 52) & 0x7ff);
    if (biased != 0)
        mantissa |= std::uint64_t(1) << 52;
    else if (mantissa == 0)
        return INT_MAX;
    return (biased != 0 ? biased - 1075 : -1074) + __builtin_ctzll(mantissa);
}

/// formatPlainNumber written from the exact decimal expansion that
/// std::to_chars gives (the digits QLocale writes, without grouping), for
/// a locale of plain digits and sign; false where it cannot (no number, or
/// too many decimals), and the locale then writes the text.
bool writePlainNumber(double x, int decimals, QChar decimalPoint, QString &text)
{
    if (!std::isfinite(x) || decimals < 0 || decimals > directDecimals)
        return false;
    // 309 digits before the point at most, a sign and a point.
    char buffer[320 + directDecimals];
    const auto [end, error]
        = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return false;
    char *last = end;
    // An exact tie at the last decimal (0.5, 0.125 at 2) is rounded away
    // from zero, as the locale writes it; to_chars rounds it to even.
    if (lowestBitExponent(x) == -(decimals + 1)) {
        const auto [tieEnd, tieError] = std::to_chars(
            buffer, buffer + sizeof buffer - 1, x, std::chars_format::fixed, decimals + 1);
        if (tieError != std::errc())
            return false;
        last = tieEnd - 1; // the final 5 goes
        if (decimals == 0)
            --last; // and so does the point before it
        roundUpDigits(buffer, last);
    }
    if (decimals > 0) {
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
    }
    const qsizetype size = last - buffer;
    if (size == 2 && buffer[0] == '-' && buffer[1] == '0') {
        text = QStringLiteral("0");
        return true;
    }
    text = QString(size, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < size; ++i)
        out[i] = char16_t(buffer[i]);
    if (decimals > 0 && decimalPoint != u'.') {
        if (const void *point = std::memchr(buffer, '.', size_t(size)))
            out[static_cast<const char *>(point) - buffer] = decimalPoint.unicode();
    }
    return true;
}
} // namespace

QString formatPlainNumber(double x, int decimals)
{
    if (decimals == -1)
        decimals = 6;
    decimals = std::min(decimals, mostDecimals);
    const ZrNumberLocale::Data &locale = ZrNumberLocale::current();
    QString text;
    if (locale.plainDigits && writePlainNumber(x, decimals, locale.decimalPoint, text))
        return text;
    text = locale.locale.toString(x, 'f', decimals);
    if (!locale.groupSeparator.isEmpty())
        text.remove(locale.groupSeparator);
    if (text.contains(locale.decimalPointText))
        stripTrailingChar(text, u'0');
    stripTrailingChar(text, locale.decimalPoint);
    if (text == QLatin1String("-0") || text == locale.negativeZero)
        text = QStringLiteral("0");
    return text;
}

void stripTrailingChar(QString &text, QChar c)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == c)
        --end;
    text.truncate(end);
}

const std::array<int, 168> &primesBelow1000()
{
    static const std::array<int, 168> primes = [] {
        std::array<int, 168> list {};
        int count = 0;
        for (int candidate = 2; candidate < 1000; ++candidate) {
            bool prime = true;
            for (int k = 0; k < count && list[k] * list[k] <= candidate; ++k) {
                if (candidate % list[k] == 0) {
                    prime = false;
                    break;
                }
            }
            if (prime)
                list[count++] = candidate;
        }
        return list;
    }();
    return primes;
}

double roundToDecimals(double x, int n)
{
    const double scale = powerOfTen(n);
    return std::floor(x * scale + 0.5) / scale;
}

QChar digitAt(double x, int n)
{
    const double q = x / powerOfTen(n);
    double r = std::fmod(q, 10.0);
    r += x >= 0 ? 1e-9 : -1e-9;
    r = std::fabs(r);
    if (!(r < 10.0))
        return QChar(u'0');
    return QChar(char16_t(u'0' + int(r)));
}

double parseLocaleNumber(QString text, const ZrConstantSet *constants)
{
    if (isAscii(text))
        return evaluateSplit(text, true, constants);
    text = text.toLower();
    text.replace(u',', u'.');
    return evaluateSplit(text, false, constants);
}

double numberFromText(const QString *text)
{
    return text ? parseLocaleNumber(*text, nullptr) : 0.0;
}

double evaluateNumberText(const QString &text, const ZrConstantSet *constants)
{
    return evaluateSplit(text, false, constants);
}

namespace {
/// The pieces of a fraction text: coefficient × pi × e / denominator.
struct FractionParts
{
    double coefficient = 1.0;
    double denominator = 1.0;
    bool pi = false;
    bool e = false;
};

/// The longest text the quick reader takes.
constexpr qsizetype quickFractionLimit = 64;

/// -?d+(.d+)? read as QString::toDouble reads it: both round correctly, and
/// without an exponent a text this short can neither overflow nor underflow.
/// False for any other form.
bool readPlainDecimal(const char *begin, const char *end, double &value)
{
    const char *p = begin;
    if (p != end && *p == '-')
        ++p;
    const auto skipDigits = [&] {
        const char *first = p;
        while (p != end && *p >= '0' && *p <= '9')
            ++p;
        return p != first;
    };
    if (!skipDigits())
        return false;
    if (p != end && *p == '.') {
        ++p;
        if (!skipDigits())
            return false;
    }
    if (p != end)
        return false;
    const auto result = std::from_chars(begin, end, value, std::chars_format::fixed);
    return result.ec == std::errc() && result.ptr == end;
}

/// The common texts (digits, a sign, a point or comma, pi, e and one slash)
/// without building strings. False sends the text to the general reader, which
/// gives the same parts for every text read here.
bool readFractionPartsQuickly(const QString &text, FractionParts &parts)
{
    const qsizetype size = text.size();
    if (size == 0 || size > quickFractionLimit)
        return false;
    std::array<char, quickFractionLimit> coefficient;
    std::array<char, quickFractionLimit> denominator;
    int coefficientLength = 0;
    int denominatorLength = 0;
    bool inDenominator = false;
    const auto plainChar
        = [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u'-'; };
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text.at(i).unicode();
        if (inDenominator) {
            if (!plainChar(c))
                return false;
            denominator[std::size_t(denominatorLength++)] = char(c);
        } else if (c == u'/') {
            inDenominator = true;
        } else if (c == u'p') {
            // "pi" and "p" both mean pi.
            parts.pi = true;
            if (i + 1 < size && text.at(i + 1) == u'i')
                ++i;
        } else if (c == u'e') {
            // An exponent ("1e5", "2e-3") goes to the general reader.
            const char16_t before = i > 0 ? text.at(i - 1).unicode() : u' ';
            if (((before >= u'0' && before <= u'9') || before == u'.' || before == u',')
                && i + 1 < size) {
                const char16_t next = text.at(i + 1).unicode();
                if ((next >= u'0' && next <= u'9') || next == u'-' || next == u'+')
                    return false;
            }
            parts.e = true;
        } else if (c == u',') {
            coefficient[std::size_t(coefficientLength++)] = '.';
        } else if (plainChar(c)) {
            coefficient[std::size_t(coefficientLength++)] = char(c);
        } else {
            return false;
        }
    }
    const char *const c = coefficient.data();
    if (coefficientLength == 1 && c[0] == '-')
        parts.coefficient = -1.0;
    else if (coefficientLength > 0
        && !readPlainDecimal(c, c + coefficientLength, parts.coefficient))
        return false;
    const char *const d = denominator.data();
    return denominatorLength == 0 || readPlainDecimal(d, d + denominatorLength, parts.denominator);
}

bool isAsciiDigit(const QString &text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

/// True for the 'e' at i that marks an exponent: digits (or digits and a
/// point) before it, digits with an optional sign after it.
bool isExponentMark(const QString &text, qsizetype i)
{
    const bool numberBefore = isAsciiDigit(text, i - 1)
        || (i >= 2 && (text.at(i - 1) == u'.' || text.at(i - 1) == u',')
            && isAsciiDigit(text, i - 2));
    if (!numberBefore)
        return false;
    qsizetype j = i + 1;
    if (j < text.size() && (text.at(j) == u'+' || text.at(j) == u'-'))
        ++j;
    return isAsciiDigit(text, j);
}

/// A decimal text with an exponent so far below zero that it underflows
/// (which QString::toDouble refuses) reads as a zero of its sign, as strtod
/// reads it; false for any other text.
bool readUnderflow(const QString &text, double &value)
{
    const qsizetype mark = text.indexOf(u'e');
    if (mark < 0 || mark + 1 >= text.size() || text.at(mark + 1) != u'-' || !isAscii(text))
        return false;
    const QByteArray bytes = text.toLatin1();
    const char *begin = bytes.constData();
    const char *const end = begin + bytes.size();
    const bool negative = *begin == '-';
    if (*begin == '-' || *begin == '+')
        ++begin;
    double read = 0.0;
    const auto result = std::from_chars(begin, end, read, std::chars_format::general);
    if (result.ptr != end || result.ec != std::errc::result_out_of_range)
        return false;
    value = negative ? -0.0 : 0.0;
    return true;
}

/// Every text: false for one that does not read.
bool readFractionParts(QString text, FractionParts &parts)
{
    text.replace(QLatin1String("pi"), QLatin1String("p"));
    text.replace(QChar(u'\u03c0'), QLatin1Char('p'));
    if (text.isEmpty())
        return false;
    QString coefficientText;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'/')
            break;
        if (c == u',')
            coefficientText.append(u'.');
        else if (c == u'e' && isExponentMark(text, i))
            coefficientText.append(c);
        else if (c == u'e')
            parts.e = true;
        else if (c == u'p')
            parts.pi = true;
        else
            coefficientText.append(c);
    }
    if (coefficientText == QLatin1String("-")) {
        parts.coefficient = -1.0;
    } else if (!coefficientText.isEmpty()) {
        bool ok = false;
        parts.coefficient = coefficientText.toDouble(&ok);
        if (!ok && !readUnderflow(coefficientText, parts.coefficient))
            return false;
    }
    const QString denominatorText = i < text.size() ? text.mid(i + 1) : QString();
    if (!denominatorText.isEmpty()) {
        bool ok = false;
        parts.denominator = denominatorText.toDouble(&ok);
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

namespace {
/// The fraction text's value; false for a text that does not read or whose
/// value is not finite ("nan", "inf", "1/0", "1e999").
bool readFractionValue(const QString &text, double &value)
{
    FractionParts parts;
    if (!readFractionPartsQuickly(text, parts)) {
        parts = FractionParts();
        if (!readFractionParts(text, parts))
            return false;
    }
    value = parts.coefficient;
    if (parts.pi)
        value *= zrPi;
    if (parts.e)
        value *= zrE;
    value /= parts.denominator;
    return std::isfinite(value);
}
} // namespace

double parseFractionText(QString text, bool errorAsSentinel)
{
    double value = 0.0;
    // "nan", "inf", "1/0" and "0/0" are no numbers a length or time can hold.
    if (!readFractionValue(text, value))
        return errorAsSentinel ? zrMissingValue : 0.0;
    return value;
}

std::optional<double> readTypedNumber(const QString &text, bool mayBeInfinite)
{
    const QString typed = text.trimmed();
    if (mayBeInfinite) {
        if (typed == QStringLiteral("\u221e") || typed == QStringLiteral("+\u221e"))
            return std::numeric_limits<double>::infinity();
        if (typed == QStringLiteral("-\u221e"))
            return -std::numeric_limits<double>::infinity();
    }
    double value = 0.0;
    if (!readFractionValue(typed, value))
        return std::nullopt;
    return value;
}

int classifyNumberText(const QString &text)
{
    const QChar decimalPoint = ZrNumberLocale::current().decimalPoint;
    int result = ExactNumberText;
    int slashes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool piStarts = c == u'p' && i + 1 < text.size() && text.at(i + 1) == u'i';
        const bool acceptable = (c >= u'0' && c <= u'9') || c == u'.' || c == u'/' || piStarts
            || c == u'e' || c == u'a' || c == u'b' || c == u'c' || c == u'd' || c == u'm'
            || c == u'-' || c == u'\u07de' || c == u'\u00af' || c == decimalPoint;
        if (!acceptable)
            result = NotNumberText;
        if (piStarts) {
            ++i;
            continue;
        }
        if (c == u'/')
            ++slashes;
        if ((c == u',' || c == u'.' || c == u'\u00b7') && result == ExactNumberText)
            result = DecimalNumberText;
    }
    return slashes > 1 ? NotNumberText : result;
}

void reduceFraction(int pair[2])
{
    qint64 numerator = pair[0];
    qint64 denominator = pair[1];
    reduceFraction64(numerator, denominator);
    pair[0] = int(numerator);
    pair[1] = int(denominator);
}

QString buildNumberText(
    int numerator, int denominator, bool pi, bool e, bool a, bool b, bool c, bool d, bool m)
{
    QString text;
    if (numerator != 1 && numerator != -1)
        text = QString::number(numerator);
    else if (!pi && !e)
        text = numerator == 1 ? QStringLiteral("1") : QStringLiteral("-1");
    else if (numerator == -1)
        text = QStringLiteral("-");
    if (pi)
        text += QLatin1String("pi");
    if (e)
        text += QLatin1Char('e');
    if (a)
        text += QLatin1Char('a');
    if (b)
        text += QLatin1Char('b');
    if (c)
        text += QLatin1Char('c');
    if (d)
        text += QLatin1Char('d');
    if (m)
        text += QLatin1Char('m');
    if (denominator != 1) {
        text += QLatin1Char('/');
        text += QString::number(denominator);
    }
    return text;
}

bool addNumberTexts(QString &text, QString addend)
{
    const QChar decimalPoint = ZrNumberLocale::current().decimalPoint;
    for (QChar &c : addend) {
        if (c == u',' || c == u'.')
            c = decimalPoint;
    }
    const int textKind = classifyNumberText(text);
    const int addendKind = classifyNumberText(addend);
    if (textKind == NotNumberText || addendKind == NotNumberText) {
        text.clear();
        return false;
    }
    if (textKind == ExactNumberText && addendKind == ExactNumberText) {
        const ExactText first = readExactText(text);
        const ExactText second = readExactText(addend);
        // Different slider-constant letters cannot be summed exactly either.
        if ((first.factors.pi == second.factors.pi && first.factors.e == second.factors.e
                && first.factors.constant == second.factors.constant)
            || text == QLatin1String("0") || addend == QLatin1String("0")) {
            // Each part fits in 32 bits, so each product fits in 64; the sum
            // of two may not.
            qint64 numerator = 0;
            qint64 denominator = first.denominator * second.denominator;
            if (!__builtin_add_overflow(first.numerator * second.denominator,
                    first.denominator * second.numerator, &numerator)) {
                moveSignToNumerator(numerator, denominator);
                Factors factors;
                factors.pi = first.factors.pi || second.factors.pi;
                factors.e = first.factors.e || second.factors.e;
                for (int i = 0; i < ZrConstantSet::constantCount; ++i)
                    factors.constant[i] = first.factors.constant[i] || second.factors.constant[i];
                reduceFraction64(numerator, denominator);
                // A sum too large for the 32-bit exact form is added numerically.
                if (fitsInt(numerator) && fitsInt(denominator)) {
                    text = buildExact(numerator, denominator, factors);
                    return true;
                }
            }
        }
    }
    text = formatPlainNumber(parseLocaleNumber(addend, nullptr) + parseLocaleNumber(text, nullptr));
    return true;
}

bool multiplyNumberText(QString &text, int factor)
{
    // Either separator reads as the decimal point, as in addNumberTexts: a
    // typed step "0,5" is a number here too.
    const QChar decimalPoint = ZrNumberLocale::current().decimalPoint;
    for (QChar &c : text) {
        if (c == u',' || c == u'.')
            c = decimalPoint;
    }
    switch (classifyNumberText(text)) {
    case ExactNumberText: {
        ExactText exact = readExactText(text);
        qint64 numerator = exact.numerator * factor;
        qint64 denominator = exact.denominator;
        moveSignToNumerator(numerator, denominator);
        reduceFraction64(numerator, denominator);
        if (fitsInt(numerator) && fitsInt(denominator)) {
            text = buildExact(numerator, denominator, exact.factors);
            return true;
        }
        break;
    }
    case DecimalNumberText:
        break;
    default:
        text.clear();
        return false;
    }
    text = formatPlainNumber(parseLocaleNumber(text, nullptr) * factor);
    return true;
}

QString ZrNumberText::displayText() const
{
    if (!asTime)
        return text;
    // A text whose value is not finite ("1/0") shows the error value's time,
    // as parseFractionText gives it, instead of "nan:nan".
    double h = parseLocaleNumber(text, nullptr);
    if (!std::isfinite(h))
        h = zrMissingValue;
    double hours = std::floor(h);
    const double minutes = std::floor((h - hours) * 60.0);
    const double seconds = std::floor(((h - hours) * 60.0 - minutes) * 60.0);
    hours = std::fmod(hours, 24.0);
    if (hours < 0)
        hours += 24.0;
    const QString minutesText = twoDigits(formatPlainNumber(minutes));
    const QString secondsText = twoDigits(formatPlainNumber(seconds));
    QString result;
    if (use24Hour) {
        result = twoDigits(formatPlainNumber(hours)) + QLatin1Char(':') + minutesText;
        if (showSeconds)
            result += QLatin1Char(':') + secondsText;
    } else {
        result = formatPlainNumber(std::fmod(hours, 12.0)) + QLatin1Char(':') + minutesText;
        if (showSeconds)
            result += QLatin1Char(':') + secondsText;
        result += hours >= 12.0 ? QLatin1String(" pm") : QLatin1String(" am");
    }
    return result;
}
