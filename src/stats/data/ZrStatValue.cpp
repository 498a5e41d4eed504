#include "ZrStatValue.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
/// The longest text read as a decimal or scientific number.
constexpr qsizetype decimalTextLimit = 128;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

/// [+-] digits [point digits] [e|E [+-] digits], with at least one digit
/// before the exponent; the point is '.' or the locale's decimal comma. A
/// value beyond the double range is no number.
bool readDecimal(const QString &text, double &value)
{
    const qsizetype size = text.size();
    if (size == 0 || size > decimalTextLimit)
        return false;
    const QChar localePoint = ZrNumberLocale::current().decimalPoint == u',' ? u',' : u'.';
    std::array<char, decimalTextLimit> buffer;
    int length = 0;
    qsizetype i = 0;
    if (text.at(0) == u'+' || text.at(0) == u'-') {
        if (text.at(0) == u'-')
            buffer[size_t(length++)] = '-';
        ++i;
    }
    int digits = 0;
    const auto copyDigits = [&] {
        int copied = 0;
        for (; i < size && isDigit(text.at(i)); ++i, ++copied)
            buffer[size_t(length++)] = char(text.at(i).unicode());
        return copied;
    };
    digits += copyDigits();
    if (i < size && (text.at(i) == u'.' || text.at(i) == localePoint)) {
        buffer[size_t(length++)] = '.';
        ++i;
        digits += copyDigits();
    }
    if (digits == 0)
        return false;
    if (i < size && (text.at(i) == u'e' || text.at(i) == u'E')) {
        buffer[size_t(length++)] = 'e';
        ++i;
        if (i < size && (text.at(i) == u'+' || text.at(i) == u'-')) {
            if (text.at(i) == u'-')
                buffer[size_t(length++)] = '-';
            ++i;
        }
        if (copyDigits() == 0)
            return false;
    }
    if (i != size)
        return false;
    const char *begin = buffer.data();
    const char *end = begin + length;
    const auto result = std::from_chars(begin, end, value, std::chars_format::general);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

/// A digit or point before e or E, then a digit or a signed digit: an
/// exponent that readDecimal refused ("1e3.5"), which the fraction reader
/// would take as a multiple of the constant e.
bool holdsExponent(const QString &text)
{
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'e' && c != u'E')
            continue;
        const QChar before = text.at(i - 1);
        if (!isDigit(before) && before != u'.' && before != u',')
            continue;
        QChar after = text.at(i + 1);
        if ((after == u'+' || after == u'-') && i + 2 < text.size())
            after = text.at(i + 2);
        if (isDigit(after))
            return true;
    }
    return false;
}

/// 1-3 digits, then groups of the separator and three digits, then an
/// optional fraction after the decimal point: "1,500" or "12,345.5" with
/// ',' as the separator, "1.500" or "12.345,5" with '.'.
bool isGrouped(const QString &text, QChar separator, QChar point)
{
    qsizetype i = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    const qsizetype lead = i;
    while (i < text.size() && isDigit(text.at(i)))
        ++i;
    if (i == lead || i - lead > 3)
        return false;
    int groups = 0;
    while (i + 3 < text.size() && text.at(i) == separator && isDigit(text.at(i + 1))
        && isDigit(text.at(i + 2)) && isDigit(text.at(i + 3))) {
        i += 4;
        ++groups;
        if (i < text.size() && isDigit(text.at(i)))
            return false;
    }
    if (groups == 0)
        return false;
    if (i < text.size() && text.at(i) == point) {
        ++i;
        while (i < text.size() && isDigit(text.at(i)))
            ++i;
    }
    return i == text.size();
}

/// "-" and "--" stand for a missing value, as statistics packages write it.
bool isMissingMark(const QString &trimmed)
{
    return trimmed == QLatin1String("-") || trimmed == QLatin1String("--");
}

/// One number of a trimmed cell text; the sentinel when it reads as none.
double readNumber(const QString &trimmed)
{
    if (trimmed.isEmpty() || isMissingMark(trimmed))
        return zrStatEmptyValue;
    // A thousands separator would read as a decimal point: the comma of a
    // point locale, and the point of a comma locale ("1.500", which the
    // decimal reader takes as 1.5). Such a text is refused rather than read
    // as another number.
    const bool commaLocale = ZrNumberLocale::current().decimalPoint == u',';
    if (commaLocale && isGrouped(trimmed, u'.', u','))
        return zrStatEmptyValue;
    double value = 0;
    // A number typed or pasted is a value, also one equal to a mark of the
    // formula language; formula columns, which stored those, run again
    // when their document is read.
    if (readDecimal(trimmed, value))
        return value;
    if (holdsExponent(trimmed) || (!commaLocale && isGrouped(trimmed, u',', u'.')))
        return zrStatEmptyValue;
    // Fractions and the factors pi and e ("3/4", "2e", "pi"); that reader's
    // own mark is no value.
    const double fraction = parseFractionText(trimmed, true);
    return fraction == zrMissingValue || !std::isfinite(fraction) ? zrStatEmptyValue : fraction;
}

struct CellReading
{
    double value = zrStatEmptyValue;
    double upper = zrStatEmptyValue;
    int kind = StatClassEmpty;
};

/// A number, or an interval at the first "-" after the first character
/// whose both sides read ("1e-3-2e-3"), or a label.
CellReading readCell(const QString &trimmed)
{
    CellReading reading;
    if (trimmed.isEmpty() || isMissingMark(trimmed))
        return reading;
    const double number = readNumber(trimmed);
    if (number != zrStatEmptyValue) {
        reading.value = reading.upper = number;
        reading.kind = StatClassNumber;
        return reading;
    }
    for (qsizetype dash = trimmed.indexOf(u'-', 1); dash > 0;
         dash = trimmed.indexOf(u'-', dash + 1)) {
        const double lower = readNumber(trimmed.left(dash));
        const double upper
            = lower == zrStatEmptyValue ? zrStatEmptyValue : readNumber(trimmed.mid(dash + 1));
        if (lower != zrStatEmptyValue && upper != zrStatEmptyValue) {
            reading.value = lower;
            reading.upper = upper;
            reading.kind = StatClassInterval;
            return reading;
        }
    }
    reading.kind = StatClassLabel;
    return reading;
}
} // namespace

double readCellNumber(const QString &text)
{
    return readNumber(text.trimmed());
}

void ZrStatValue::setFromText(const QString &source)
{
    value = upper = zrStatEmptyValue;
    frequency = 1;
    if (source.isEmpty())
        return;
    const CellReading reading = readCell(source.trimmed());
    value = reading.value;
    upper = reading.upper;
}

void ZrStatValue::updateText()
{
    if (isEmpty()) {
        text.clear();
        return;
    }
    text = formatPlainNumber(value, 8);
    if (upper != zrStatEmptyValue && upper != value)
        text += QLatin1Char('-') + formatPlainNumber(upper, 8);
}

void ZrStatValue::setFrequencyText(const QString &source)
{
    text = source;
    const double number = readCellNumber(source);
    const bool maskedWithoutFlag = state() == StatStateMasked && (stateByte & flagMask) == 0;
    frequency = number == zrStatEmptyValue || maskedWithoutFlag ? 0 : number;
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
    const CellReading reading = readCell(text.trimmed());
    if (reading.kind == StatClassNumber && reading.value != value)
        return StatClassChangedNumber;
    return reading.kind;
}
