/*
 * Checks the conversion between numbers and the texts a user types or sees: plain decimals,
 * fractions with pi, e and constant letters, exact sums and products of such texts, and times of
 * day. Most tests are tables run under a point locale and a comma locale, each set for the length
 * of a ZrLocaleScope. Two fast paths, the decimal writer and the fraction reader, are also
 * compared on thousands of random inputs with a slower reference built on Qt or the C library. The
 * random generators have fixed seeds, so a failing text comes up again on the next run.
 */
#include "ZrConstantSet.h"
#include "ZrLocaleScope.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <QRandomGenerator>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale.h>
#include <vector>

namespace {
// The first writes a decimal point, the second a decimal comma. Tables that loop over both have to
// hold in each.
const char *const locales[] = {"C", "de_DE"};

/// An expected text written with '.' as it reads under the default locale.
QString localised(QString text)
{
    // Must be called while the wanted ZrLocaleScope is alive, since the separator is looked up on
    // each call.
    return text.replace(u'.', ZrLocaleSeparators().decimalPoint);
}
/// The fraction reader written plainly with QString::toDouble: the reference
/// that the quick reader of common texts must match bit for bit.
double referenceFraction(QString text)
{
    // Shortens "pi" to one letter so that the loop below can go character by character. A lone "p"
    // therefore counts as pi too, and "pii" leaves an i behind that makes the text unreadable.
    text.replace(QLatin1String("pi"), QLatin1String("p"));
    if (text.isEmpty())
        return zrMissingValue;
    // Collects the numerator without its constants. The letters p and e set a flag wherever they
    // stand, so "e3" reads as 3 times e and "epi" as e times pi.
    QString coefficientText;
    bool pi = false;
    bool e = false;
    qsizetype i = 0;
    // Out-of-range positions answer false, so the callers may ask for i - 1 or i - 2 at the start
    // of the text.
    const auto digitAt = [&](qsizetype k) {
        return k >= 0 && k < text.size() && text.at(k) >= u'0' && text.at(k) <= u'9';
    };
    for (; i < text.size() && text.at(i) != u'/'; ++i) {
        const QChar c = text.at(i);
        // Digits (or digits and a point), e, an optional sign and digits: an exponent.
        const bool afterNumber = digitAt(i - 1)
            || (i >= 2 && (text.at(i - 1) == u'.' || text.at(i - 1) == u',') && digitAt(i - 2));
        // The place where the digits of an exponent would begin, one further on if a sign follows
        // the e. In "2e-3" that is the 3; in "2e-" it lies past the end, so the e is the constant.
        const qsizetype exponentStart
            = i + 1 < text.size() && (text.at(i + 1) == u'+' || text.at(i + 1) == u'-') ? i + 2
                                                                                        : i + 1;
        // The comma is changed in the numerator only, so "2,5/0,5" fails at its denominator.
        if (c == u',')
            coefficientText.append(u'.');
        else if (c == u'e' && afterNumber && digitAt(exponentStart))
            coefficientText.append(c);
        else if (c == u'e')
            e = true;
        else if (c == u'p')
            pi = true;
        else
            coefficientText.append(c);
    }
    // A missing coefficient counts as 1 and a lone minus as -1, which makes "pi/2" and "-pi"
    // readable.
    bool ok = true;
    double value = coefficientText == QLatin1String("-") ? -1.0
        : coefficientText.isEmpty()                      ? 1.0
                                                         : coefficientText.toDouble(&ok);
    if (!ok)
        return zrMissingValue;
    // Takes all that follows the first slash. An empty rest, as in "3/", divides by 1, while
    // "1/2/3" leaves "2/3", which is no number.
    const QString denominatorText = i < text.size() ? text.mid(i + 1) : QString();
    const double denominator = denominatorText.isEmpty() ? 1.0 : denominatorText.toDouble(&ok);
    if (!ok)
        return zrMissingValue;
    // Results are compared bit for bit, so the order counts: pi first, then e, then the division.
    // Another order could round differently in the last bit.
    if (pi)
        value *= zrPi;
    if (e)
        value *= zrE;
    value /= denominator;
    return std::isfinite(value) ? value : zrMissingValue;
}

// Stricter than ==: it tells 0.0 from -0.0 and allows no rounding difference.
bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
} // namespace

/// Number text under a point locale and a comma locale.
class TestZrNumberText : public QObject
{
    Q_OBJECT

private slots:
    // When the comma is the decimal sign, lists are separated by a semicolon, so that "1,5" stays
    // one number.
    void localeSeparatorsFollowDefaultLocale()
    {
        QCOMPARE(ZrLocaleSeparators().decimalPoint, QChar('.'));
        QCOMPARE(ZrLocaleSeparators().listSeparator, QChar(','));
        {
            ZrLocaleScope scope("de_DE");
            QCOMPARE(ZrLocaleSeparators().decimalPoint, QChar(','));
            QCOMPARE(ZrLocaleSeparators().listSeparator, QChar(';'));
        }
        // The inner scope has ended, so the earlier default locale must be back.
        QCOMPARE(ZrLocaleSeparators().decimalPoint, QChar('.'));
    }

    // A count of -1 means six decimals. Trailing zeros after the point are cut, which is why 0.1 +
    // 0.2, written as 0.300000, gives 0.3.
    void formatPlainNumber_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected"); // with '.', localised per run
        QTest::newRow("half") << 2.5 << -1 << "2.5";
        QTest::newRow("no group separator") << 1234567.0 << -1 << "1234567";
        QTest::newRow("million") << 1e6 << -1 << "1000000";
        QTest::newRow("sum rounds") << 0.1 + 0.2 << -1 << "0.3";
        // Rounds to minus zero at six decimals; the sign has to go, as it must for a true -0.0.
        QTest::newRow("tiny negative is 0") << -0.0000001 << -1 << "0";
        QTest::newRow("negative zero") << -0.0 << 2 << "0";
        QTest::newRow("zeros before point stay") << 100.0 << -1 << "100";
        QTest::newRow("trailing zeros") << 2.50 << 3 << "2.5";
        QTest::newRow("no decimals") << 1234.0 << 0 << "1234";
        QTest::newRow("negative") << -1234.5678 << 2 << "-1234.57";
        QTest::newRow("ten decimals") << 0.0000001 << 10 << "0.0000001";
        QTest::newRow("six decimals cut") << 0.12345678 << -1 << "0.123457";
        QTest::newRow("large") << 123456789012.25 << 2 << "123456789012.25";
    }
    void formatPlainNumber()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        for (const char *name : locales) {
            ZrLocaleScope scope(name);
            // The leading :: reaches the free function that this slot's name hides; the same is
            // done in the other tests named after what they test.
            QCOMPARE(::formatPlainNumber(x, decimals), localised(expected));
        }
    }

    // A count from a damaged file: the locale could not size its buffer for
    // it (an assertion inside number formatting); past the 1074 decimals a
    // double can need, every count writes the same text.
    void formatPlainNumberTakesAnyCount_data()
    {
        QTest::addColumn<double>("x");
        QTest::newRow("tenth") << 0.1;
        QTest::newRow("smallest subnormal") << 5e-324;
        QTest::newRow("largest") << -1.7976931348623157e308;
        QTest::newRow("length") << 1234.5;
    }
    void formatPlainNumberTakesAnyCount()
    {
        QFETCH(double, x);
        for (const char *name : {"C", "de_DE", "ar_EG"}) {
            ZrLocaleScope scope(name);
            const QString exact = ::formatPlainNumber(x, 1074);
            // Even the smallest subnormal needs just 1074 decimals and the two characters before
            // them, and the largest double has 309 digits. The text thus stays short however many
            // decimals are asked for.
            QVERIFY(exact.size() < 1500);
            for (int decimals : {1075, 100000, INT_MAX - 400, INT_MAX})
                QCOMPARE(::formatPlainNumber(x, decimals), exact);
        }
        // The double next to 0.1 has exactly 55 decimals; one zero and the point come before them.
        QCOMPARE(::formatPlainNumber(0.1, INT_MAX).size(), 1 + 1 + 55);
    }

    /// The direct writer against the locale's own text, as formatting
    /// worked before it: 10,000 values (integers, fractions, tiny and huge
    /// values, negative zero, the sentinels, random doubles) at several
    /// precisions in locales of every kind of separators and digits.
    void formatPlainNumberMatchesTheLocale()
    {
        std::vector<double> values = {0.0, -0.0, zrMissingValue, zrNotGivenValue, 1000000000001.1,
            -zrMissingValue, 1e-300, -1e-300, 5e-324, 1e300, -1e300, 1.7976931348623157e308, 1e21,
            1e22, 123456789012345678.0, 0.5, 0.05, 0.005, 2.5, 0.125, 1e-7, -1e-7, 0.1 + 0.2,
            1.0 / 3.0, 2.0 / 3.0, 999999.9999995, 0.0000005, -0.0000005};
        // Exact ties at each precision's last decimal, and one bit beside.
        for (int decimals : {0, 2, 3, 6, 8, 15}) {
            // The value 2 to the power -(decimals + 1) ends in a 5 one place past the last
            // decimal: for two decimals it is 0.125, halfway between 0.12 and 0.13. nextafter then
            // gives the neighbours just below and above the tie.
            const double half = std::ldexp(1.0, -(decimals + 1));
            for (double whole : {0.0, 1.0, 2.0, 17.0, 999.0}) {
                for (double x : {whole + half, std::nextafter(whole + half, 0.0),
                         std::nextafter(whole + half, 1e9)})
                    values.insert(values.end(), {x, -x});
            }
        }
        QRandomGenerator random(20261217);
        while (values.size() < 10000) {
            // Each round adds one value, so the size moves through the five kinds in turn.
            switch (values.size() % 5) {
            case 0: // integers
                values.push_back(double(random.bounded(-2000000, 2000000)));
                break;
            case 1: // fractions of small denominators
            {
                const double numerator = random.bounded(-100000, 100000);
                // The upper bound is exclusive, so the denominator lies between 1 and 63 and is
                // never zero.
                values.push_back(numerator / double(random.bounded(1, 64)));
                break;
            }
            case 2: // any magnitude
            {
                const double mantissa = random.generateDouble() - 0.5;
                // The exponent runs from -320 to 308, which takes in subnormal numbers; the
                // mantissa is at most one half in size, so the product stays finite.
                values.push_back(mantissa * std::pow(10.0, random.bounded(-320, 309)));
                break;
            }
            case 3: // halves at the last decimal
                // Half a millionth past a multiple of a millionth, so these values lie at or
                // beside a tie when written with six decimals.
                values.push_back((random.bounded(0, 2000000) + 0.5) / 1000000.0);
                break;
            default: { // any bit pattern that is a number
                double x;
                const quint64 bits = random.generate64();
                std::memcpy(&x, &bits, sizeof x);
                // Random bits can also form an infinity or a NaN, for which there is no number
                // text to compare; such patterns are replaced by 1.0.
                values.push_back(std::isfinite(x) ? x : 1.0);
            }
            }
        }
        for (const char *name :
            {"C", "en_US", "de_DE", "fr_FR", "de_CH", "sv_SE", "hi_IN", "ar_EG"}) {
            const ZrLocaleScope scope(name);
            // Built without a name, it takes the default locale that the scope above has just set,
            // so the scope has to come first.
            const QLocale locale;
            for (int decimals : {-1, 0, 2, 3, 8, 15}) {
                for (double x : values) {
                    QString old = locale.toString(x, 'f', decimals == -1 ? 6 : decimals);
                    old.remove(locale.groupSeparator());
                    // Zeros may be stripped only if there is a decimal point; without this test
                    // 100 would become 1.
                    if (old.contains(locale.decimalPoint()))
                        ::stripTrailingChar(old, u'0');
                    ::stripTrailingChar(old, locale.decimalPoint().at(0));
                    // Minus zero can be written with a hyphen and the digit 0 or with the locale's
                    // own sign and digit. Both are expected as a plain 0.
                    if (old == QLatin1String("-0")
                        || old == locale.negativeSign() + locale.zeroDigit())
                        old = QStringLiteral("0");
                    const QString text = ::formatPlainNumber(x, decimals);
                    if (text != old)
                        QFAIL(qPrintable(QStringLiteral("%1 at %2 in %3: %4, locale %5")
                                             .arg(x, 0, 'g', 17)
                                             .arg(decimals)
                                             .arg(QLatin1String(name), text, old)));
                }
            }
        }
    }

    // Removes the character as often as it occurs at the end, until the text is empty if need be.
    // A caller that wants to keep the zeros of 100 has to check for a decimal point itself.
    void stripTrailingChar()
    {
        QString text = "1.5000";
        ::stripTrailingChar(text, '0');
        QCOMPARE(text, QString("1.5"));
        text = "000";
        ::stripTrailingChar(text, '0');
        QCOMPARE(text, QString());
    }

    // A half goes up, towards plus infinity: 2.5 gives 3 but -2.5 gives -2. Values beyond the
    // range of int end at its limits, and NaN gives 0.
    void rounding_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("halfUp");
        QTest::newRow("2.5") << 2.5 << 3;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("2.4999") << 2.4999 << 2;
        QTest::newRow("-0.6") << -0.6 << -1;
        QTest::newRow("too large saturates") << 1e20 << std::numeric_limits<int>::max();
        QTest::newRow("too small saturates") << -1e20 << std::numeric_limits<int>::min();
        QTest::newRow("nan") << std::nan("") << 0;
    }
    void rounding()
    {
        QFETCH(double, x);
        QFETCH(int, halfUp);
        QCOMPARE(roundHalfUp(x), halfUp);
    }

    // A negative count rounds to the left of the point: with -2 the 1234 becomes 1200. Halves go
    // up here as well, so -2.5 becomes -2.
    void roundToDecimals_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<double>("expected");
        QTest::newRow("two places") << 3.14159 << 2 << 3.14;
        QTest::newRow("hundreds") << 1234.0 << -2 << 1200.0;
        QTest::newRow("half up") << 2.5 << 0 << 3.0;
        QTest::newRow("negative half up") << -2.5 << 0 << -2.0;
        QTest::newRow("seven places") << 1.23456789 << 7 << 1.2345679;
    }
    void roundToDecimals()
    {
        QFETCH(double, x);
        QFETCH(int, n);
        QFETCH(double, expected);
        QCOMPARE(::roundToDecimals(x, n), expected);
    }

    // The position is a power of ten: 0 for units, 2 for hundreds, -1 for tenths. The sign is
    // ignored, and places beyond the number read 0.
    void digitAt_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("n");
        QTest::addColumn<QChar>("digit");
        QTest::newRow("units") << 1234.5 << 0 << QChar('4');
        QTest::newRow("hundreds") << 1234.5 << 2 << QChar('2');
        QTest::newRow("tenths") << 1234.5 << -1 << QChar('5');
        QTest::newRow("negative tens") << -1234.5 << 1 << QChar('3');
        // The double next to 0.3 lies slightly below it, so plain cutting could yield 2; the digit
        // has to come out as 3.
        QTest::newRow("nudged tenth") << 0.3 << -1 << QChar('3');
        QTest::newRow("beyond") << 1234.5 << 5 << QChar('0');
    }
    void digitAt()
    {
        QFETCH(double, x);
        QFETCH(int, n);
        QFETCH(QChar, digit);
        QCOMPARE(::digitAt(x, n), digit);
    }

    // This reader is lenient: it uses the number at the start, ignores what it cannot read after
    // it and gives 0 if there is nothing to use. Upper and lower case count alike, and comma and
    // point both work in either locale.
    void parseLocaleNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withSet"); // a = 2.5, b = 3, m = -2
        QTest::addColumn<double>("expected");
        QTest::newRow("upper pi") << "2PI/3" << false << 2.0943951023931953;
        QTest::newRow("comma") << "3,5" << false << 3.5;
        QTest::newRow("point") << "3.5" << false << 3.5;
        QTest::newRow("minus a") << "-a" << true << -2.5;
        // Without a constant set a letter counts as 1, so "-a" is -1; with the set above it is
        // -2.5.
        QTest::newRow("a without set") << "-a" << false << -1.0;
        QTest::newRow("letters multiply") << "ab/3" << true << 2.5;
        QTest::newRow("m") << "3m" << true << -6.0;
        // In the numerator e is always the constant here, and the digits around it join up: "1e5"
        // is 15 times e, about 40.77. parseFractionText below reads the same text as 100000.
        QTest::newRow("e is a factor") << "1e5" << false << 40.77422742688567;
        QTest::newRow("empty is 1") << "" << false << 1.0;
        QTest::newRow("minus") << "-" << false << -1.0;
        QTest::newRow("e") << "e" << false << 2.718281828459045;
        QTest::newRow("leading number") << "2x" << false << 2.0;
        QTest::newRow("no digits") << "x" << false << 0.0;
        QTest::newRow("blank and plus") << " +4" << false << 4.0;
        QTest::newRow("bare fractions") << ".5/4." << false << 0.125;
        // In the denominator E does start an exponent: 1 / 2000 is 0.0005.
        QTest::newRow("exponent in denominator") << "1/2E3" << false << 0.0005;
        QTest::newRow("only decimal forms") << "0x10" << false << 0.0;
        QTest::newRow("no infinity word") << "inf" << false << 0.0;
        // Returns a true infinity, where parseFractionText reports an error.
        QTest::newRow("division by zero") << "1/0" << false << qInf();
        QTest::newRow("overflow") << "1/1E999" << false << 0.0;
        QTest::newRow("non-ascii ends number") << "3\u00b75" << false << 3.0;
    }
    void parseLocaleNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, withSet);
        QFETCH(double, expected);
        ZrConstantSet set;
        set.constantForLetter('a')->setValue(2.5);
        set.constantForLetter('b')->setValue(3);
        set.constantForLetter('m')->setValue(-2);
        for (const char *name : locales) {
            ZrLocaleScope scope(name);
            // A null set is a valid argument and is what the rows without constants test.
            QCOMPARE(::parseLocaleNumber(text, withSet ? &set : nullptr), expected);
        }
    }

    void evaluateIsCaseSensitive()
    {
        // The reader behind parseLocaleNumber sees only lower case.
        QCOMPARE(evaluateNumberText("2pi", nullptr), 2 * zrPi);
        // Upper-case letters are not known at this level: reading stops after the 2 and pi is
        // lost.
        QCOMPARE(evaluateNumberText("2PI", nullptr), 2.0);
        const QString text = "3,5";
        QCOMPARE(numberFromText(&text), 3.5);
        QCOMPARE(numberFromText(nullptr), 0.0);
    }

    // This reader is strict: leftover text, a bad denominator or a result that is not finite makes
    // the whole text an error.
    void parseFractionText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected"); // zrMissingValue marks an error
        QTest::newRow("pi/2") << "pi/2" << 1.5707963267948966;
        QTest::newRow("p") << "p" << zrPi;
        QTest::newRow("minus pi") << "-pi" << -zrPi;
        QTest::newRow("fraction") << "-3/4" << -0.75;
        QTest::newRow("comma") << "2,5" << 2.5;
        QTest::newRow("2e") << "2e" << 2 * zrE;
        QTest::newRow("division by zero") << "3/0" << zrMissingValue;
        QTest::newRow("zero by zero") << "0/0" << zrMissingValue;
        QTest::newRow("nan") << "nan" << zrMissingValue;
        QTest::newRow("inf") << "inf" << zrMissingValue;
        QTest::newRow("minus inf") << "-inf" << zrMissingValue;
        QTest::newRow("letter") << "x" << zrMissingValue;
        QTest::newRow("empty") << "" << zrMissingValue;
        QTest::newRow("bad denominator") << "1/x" << zrMissingValue;
        QTest::newRow("upper PI") << "PI" << zrMissingValue;
        QTest::newRow("trailing text") << "2x" << zrMissingValue;
        // Digits, e and digits are scientific notation; any other e is the constant.
        QTest::newRow("1e300") << "1e300" << 1e300;
        QTest::newRow("1e-300") << "1e-300" << 1e-300;
        QTest::newRow("2e3") << "2e3" << 2000.0;
        QTest::newRow("2e+3") << "2e+3" << 2000.0;
        QTest::newRow("-2.5e-1") << "-2.5e-1" << -0.25;
        QTest::newRow("decimal comma exponent") << "1,5e3" << 1500.0;
        QTest::newRow("point then exponent") << "5.e2" << 500.0;
        QTest::newRow("exponent then constant") << "1e5e" << 1e5 * zrE;
        QTest::newRow("e before digits") << "e3" << 3 * zrE;
        QTest::newRow("e over 2") << "e/2" << zrE / 2;
        QTest::newRow("minus e") << "-e" << -zrE;
        // No digit follows the sign, so the e is the constant; what then remains is "2-", which is
        // no number.
        QTest::newRow("e then sign only") << "2e-" << zrMissingValue;
        QTest::newRow("overflow") << "1e309" << zrMissingValue;
        // Both letters stand between digits and count as exponents, and a number cannot have two.
        QTest::newRow("two exponents") << "1e5e3" << zrMissingValue;
        QTest::newRow("3pi") << "3pi" << 3 * zrPi;
        // The pi key's character reads as "pi" does.
        QTest::newRow("pi key") << QString::fromUtf16(u"\u03c0") << zrPi;
        QTest::newRow("2 pi key /3") << QString::fromUtf16(u"2\u03c0/3") << 2 * zrPi / 3;
        QTest::newRow("-2 pi key") << QString::fromUtf16(u"-2\u03c0") << -2 * zrPi;
        QTest::newRow("pi key /6") << QString::fromUtf16(u"\u03c0/6") << zrPi / 6;
        QTest::newRow("-pi key /2") << QString::fromUtf16(u"-\u03c0/2") << -zrPi / 2;
        QTest::newRow("1,5 pi key") << QString::fromUtf16(u"1,5\u03c0") << 1.5 * zrPi;
        QTest::newRow("infinity sign") << QString::fromUtf16(u"\u221e") << zrMissingValue;
    }
    void parseFractionText()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        for (const char *name : locales) {
            ZrLocaleScope scope(name);
            QCOMPARE(::parseFractionText(text, true), expected);
            // The second argument chooses what an error returns: the value zrMissingValue if true,
            // 0 if false. Readable texts give the same number either way.
            QCOMPARE(::parseFractionText(text, false), expected == zrMissingValue ? 0.0 : expected);
        }
    }

    void parseFractionTextMatchesTheGeneralReader()
    {
        // Borderline texts: signs and slashes standing alone, pi and e in odd places, signed
        // zeros, numbers with more digits than a double holds, and long texts of 64 and 65 digits.
        QStringList texts = {"0", "-0", "007", "-.5", ".5", "5.", "1.2.3", "--1", "-", "/", "3/",
            "/4", "1/-0", "-1/-3", "0.1", "1,5", "2,5/0,5", "1e5", "1E5", "+1", " 1", "1 ", "pii",
            "ppi", "pip", "epi", "-pi/6", "2pi/3", "1/2pi", "1/2/3", "1-", "0.30000000000000004",
            "123456789012345678901234567890", "-0.000001", "-1000000000000", "9007199254740993",
            "0." + QString(60, u'0') + "1", QString(64, u'9'), QString(65, u'9'),
            "1." + QString(62, u'1'), QString::fromUtf16(u"\u0661")};
        // Random texts over the quick reader's letters and a few others.
        const QString letters = QStringLiteral("0123456789.,-/epi+E x");
        QRandomGenerator random(26);
        for (int n = 0; n < 20000; ++n) {
            QString text;
            const int length = int(random.bounded(14));
            // Odd rounds draw from the first 14 characters only, digits and . , - /, so that more
            // texts are readable numbers; even rounds use all the letters and produce many errors.
            for (int k = 0; k < length; ++k)
                text.append(letters.at(int(random.bounded(n % 2 ? 14 : letters.size()))));
            texts.append(text);
        }
        for (const QString &text : texts) {
            const double expected = referenceFraction(text);
            const double actual = ::parseFractionText(text, true);
            // QCOMPARE would accept a small difference and take -0.0 for 0.0; the fast reader has
            // to match the last bit and the sign of zero.
            if (!sameBits(actual, expected))
                QFAIL(qPrintable(QStringLiteral("\"%1\": %2, expected %3")
                                     .arg(text)
                                     .arg(actual, 0, 'g', 17)
                                     .arg(expected, 0, 'g', 17)));
        }
    }

    /// Digits, e and digits read as the C library's strtod reads them, to
    /// every bit, over mantissas and exponents of every size.
    void scientificNotationMatchesStrtod()
    {
        // strtod follows the decimal sign of the process locale. A separate C locale passed to
        // strtod_l keeps the expected value independent of it.
        locale_t cLocale = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
        QVERIFY(cLocale != locale_t(nullptr));
        QRandomGenerator random(109);
        for (int n = 0; n < 20000; ++n) {
            QString text;
            // One of three outcomes adds a minus, so about a third of the texts are negative.
            const int sign = int(random.bounded(3));
            if (sign == 1)
                text += u'-';
            // Every third text may have up to 20 digits before the point, more than the 17 that
            // settle a double, so correct rounding is put to the test; the others stay at three or
            // fewer.
            const int whole = 1 + int(random.bounded(n % 3 ? 3 : 20));
            for (int k = 0; k < whole; ++k)
                text += QChar(char16_t(u'0' + random.bounded(10)));
            if (random.bounded(2)) {
                text += u'.';
                // May be 0, which gives forms such as "5.e2" with a point and no decimals.
                const int decimals = int(random.bounded(n % 3 ? 4 : 20));
                for (int k = 0; k < decimals; ++k)
                    text += QChar(char16_t(u'0' + random.bounded(10)));
            }
            text += u'e';
            const int exponentSign = int(random.bounded(3));
            if (exponentSign == 1)
                text += u'-';
            else if (exponentSign == 2)
                text += u'+';
            // Every fifth exponent may reach 339, past both ends of the double range; the others
            // stay below 40.
            text += QString::number(random.bounded(n % 5 ? 40 : 340));
            const QByteArray bytes = text.toLatin1();
            double expected = strtod_l(bytes.constData(), nullptr, cLocale);
            // strtod returns infinity on overflow, whereas the reader reports an error. A result
            // too small for a double stays 0 on both sides.
            if (!std::isfinite(expected))
                expected = zrMissingValue;
            for (const char *name : locales) {
                ZrLocaleScope scope(name);
                const double actual = ::parseFractionText(text, true);
                if (!sameBits(actual, expected))
                    QFAIL(qPrintable(QStringLiteral("\"%1\": %2, expected %3")
                                         .arg(text)
                                         .arg(actual, 0, 'g', 17)
                                         .arg(expected, 0, 'g', 17)));
            }
        }
        freelocale(cLocale);
    }

    // The result is an optional, so an error cannot be confused with a number: typing
    // 1000000000001.2, which equals the error value, still counts as read. In rows that do not
    // read, the last column is not compared.
    void readTypedNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mayBeInfinite");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("blanks") << " 2,5 " << false << true << 2.5;
        QTest::newRow("empty") << "" << false << false << 0.0;
        QTest::newRow("words") << "abc" << false << false << 0.0;
        QTest::newRow("nan") << "nan" << false << false << 0.0;
        // The word is refused even where an infinite end is allowed; only the infinity sign, with
        // or without a plus or minus, stands for it.
        QTest::newRow("inf word") << "inf" << true << false << 0.0;
        QTest::newRow("the error value itself")
            << "1000000000001.2" << false << true << zrMissingValue;
        QTest::newRow("infinity where none may be")
            << QString::fromUtf16(u"\u221e") << false << false << 0.0;
        QTest::newRow("infinity") << QString::fromUtf16(u"\u221e") << true << true << inf;
        QTest::newRow("plus infinity") << QString::fromUtf16(u"+\u221e") << true << true << inf;
        QTest::newRow("minus infinity") << QString::fromUtf16(u"-\u221e") << true << true << -inf;
        QTest::newRow("2 pi key /3 at an end")
            << QString::fromUtf16(u"2\u03c0/3") << true << true << 2 * zrPi / 3;
    }
    void readTypedNumber()
    {
        QFETCH(QString, text);
        QFETCH(bool, mayBeInfinite);
        QFETCH(bool, reads);
        const std::optional<double> value = ::readTypedNumber(text, mayBeInfinite);
        QCOMPARE(value.has_value(), reads);
        // An empty optional must not be dereferenced, hence the condition.
        if (reads)
            QTEST(*value, "expected");
    }

    // The result is 2 for an exact text of integers, pi, e and constant letters, 1 for one with a
    // decimal part and 0 for no number. The columns differ only for "1,5": under a point locale
    // the comma is not accepted, while the point is accepted under both.
    void classifyNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pointLocale");
        QTest::addColumn<int>("commaLocale");
        QTest::newRow("3pi/4") << "3pi/4" << 2 << 2;
        QTest::newRow("-e") << "-e" << 2 << 2;
        QTest::newRow("a") << "a" << 2 << 2;
        QTest::newRow("0") << "0" << 2 << 2;
        QTest::newRow("empty") << "" << 2 << 2;
        QTest::newRow("pi") << "pi" << 2 << 2;
        QTest::newRow("1.5") << "1.5" << 1 << 1;
        QTest::newRow("pi/2.5") << "pi/2.5" << 1 << 1;
        QTest::newRow("1,5") << "1,5" << 0 << 1;
        QTest::newRow("2x") << "2x" << 0 << 0;
        QTest::newRow("1/2/3") << "1/2/3" << 0 << 0;
        QTest::newRow("sqrt2") << "sqrt2" << 0 << 0;
        // A lone p is refused here, though parseFractionText takes it for pi.
        QTest::newRow("p") << "p" << 0 << 0;
        QTest::newRow("bad then point") << "x.5" << 0 << 0;
    }
    void classifyNumberText()
    {
        QFETCH(QString, text);
        QFETCH(int, pointLocale);
        QFETCH(int, commaLocale);
        QCOMPARE(::classifyNumberText(text), pointLocale);
        ZrLocaleScope scope("de_DE");
        QCOMPARE(::classifyNumberText(text), commaLocale);
    }

    // The pair is reduced in place, but not always to lowest terms: a common factor of 13 or 997
    // stays, while 2 is divided out as often as it goes. Zero over a number becomes 0/1, and 0/0
    // must come back unchanged instead of looping for ever.
    void reduceFraction_data()
    {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("reducedNumerator");
        QTest::addColumn<int>("reducedDenominator");
        QTest::newRow("0/4") << 0 << 4 << 0 << 1;
        QTest::newRow("-6/8") << -6 << 8 << -3 << 4;
        QTest::newRow("13/26 stays") << 13 << 26 << 13 << 26;
        QTest::newRow("large common prime") << 997 * 3 << 997 * 5 << 997 * 3 << 997 * 5;
        QTest::newRow("powers") << 1024 << 4096 << 1 << 4;
        QTest::newRow("0/0 ends") << 0 << 0 << 0 << 0;
    }
    void reduceFraction()
    {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        int pair[2] = {numerator, denominator};
        ::reduceFraction(pair);
        QTEST(pair[0], "reducedNumerator");
        QTEST(pair[1], "reducedDenominator");
    }

    // A denominator of 1 is left out. A numerator of 1 is left out before pi and e but written
    // before a constant letter, so "1a" stands beside "pi" and "e". A zero keeps its factor, as in
    // "0pi".
    void buildNumberText_data()
    {
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<QString>("factors"); // letters of the flagged factors
        QTest::addColumn<QString>("expected");
        QTest::newRow("3pi/4") << 3 << 4 << "pi"
                               << "3pi/4";
        QTest::newRow("-pi/2") << -1 << 2 << "pi"
                               << "-pi/2";
        QTest::newRow("1a") << 1 << 1 << "a"
                            << "1a";
        QTest::newRow("-1a/3") << -1 << 3 << "a"
                               << "-1a/3";
        QTest::newRow("0pi") << 0 << 1 << "pi"
                             << "0pi";
        QTest::newRow("5") << 5 << 1 << ""
                           << "5";
        QTest::newRow("-1") << -1 << 1 << ""
                            << "-1";
        // The factors come out in one order, pi e a b c d m, whatever order the flags were thought
        // of.
        QTest::newRow("fixed order") << 2 << 7 << "pieabcdm"
                                     << "2pieabcdm/7";
        QTest::newRow("e") << 1 << 1 << "e"
                           << "e";
    }
    void buildNumberText()
    {
        QFETCH(int, numerator);
        QFETCH(int, denominator);
        QFETCH(QString, factors);
        QFETCH(QString, expected);
        const bool pi = factors.contains("pi");
        factors.remove("pi");
        QCOMPARE(::buildNumberText(numerator, denominator, pi, factors.contains('e'),
                     factors.contains('a'), factors.contains('b'), factors.contains('c'),
                     factors.contains('d'), factors.contains('m')),
            expected);
    }

    // Two texts with the same factors are added as fractions: pi/2 + pi/3 is 5pi/6. If the factors
    // differ or one text has decimals, the sum is computed as a number with at most six decimals,
    // so pi + e reads 5.859874. A text that is no number makes the call return false and leaves
    // the result empty.
    void addNumberTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("addend");
        QTest::addColumn<QString>("expected"); // with '.', localised per run
        QTest::addColumn<bool>("ok");
        QTest::newRow("pi/2+pi/3") << "pi/2"
                                   << "pi/3"
                                   << "5pi/6" << true;
        // Zero has no factors of its own and takes those of the other text, which keeps the sum
        // exact in either order.
        QTest::newRow("0+pi/4") << "0"
                                << "pi/4"
                                << "pi/4" << true;
        QTest::newRow("pi/4+0") << "pi/4"
                                << "0"
                                << "pi/4" << true;
        QTest::newRow("-pi/2+pi/2") << "-pi/2"
                                    << "pi/2"
                                    << "0pi" << true;
        QTest::newRow("pi+e numeric") << "pi"
                                      << "e"
                                      << "5.859874" << true;
        QTest::newRow("exact+decimal") << "1/2"
                                       << "0.25"
                                       << "0.75" << true;
        QTest::newRow("addend comma") << "1/2"
                                      << "0,25"
                                      << "0.75" << true;
        QTest::newRow("not a number") << "2"
                                      << "x"
                                      << "" << false;
        QTest::newRow("text not a number") << "x"
                                           << "2"
                                           << "" << false;
        QTest::newRow("a+a") << "a"
                             << "a"
                             << "2a" << true;
        QTest::newRow("pi/6+pi/3") << "pi/6"
                                   << "pi/3"
                                   << "pi/2" << true;
        QTest::newRow("1/2+1/3") << "1/2"
                                 << "1/3"
                                 << "5/6" << true;
        QTest::newRow("-2e/3+e") << "-2e/3"
                                 << "e"
                                 << "e/3" << true;
        QTest::newRow("0+a keeps letter") << "0"
                                          << "a"
                                          << "1a" << true;
        // Different letters cannot share one fraction. No constant set is given, so each counts as
        // 1 and the sum is 2.
        QTest::newRow("a+b numeric") << "a"
                                     << "b"
                                     << "2" << true;
        // The sum 4000000000 exceeds the int maximum 2147483647, so it is written through the
        // decimal path. In the row after it each cross product is 2 to the power 62, and the two
        // together are one more than a 64-bit integer can hold.
        QTest::newRow("too large for exact") << "2000000000"
                                             << "2000000000"
                                             << "4000000000" << true;
        // The 64-bit sum of the cross products overflows: added numerically.
        QTest::newRow("int minimum over itself twice") << "-2147483648/-2147483648"
                                                       << "-2147483648/-2147483648"
                                                       << "2" << true;
        // The sign moves to the numerator: -2/-1 counts as 2. In the next row -1/6 - 2/6 makes
        // -3/6, reduced to -1/2.
        QTest::newRow("negative denominator") << "-2/-1"
                                              << "0"
                                              << "2" << true;
        QTest::newRow("negative denominator reduced") << "1/-6"
                                                      << "1/-3"
                                                      << "-1/2" << true;
    }
    void addNumberTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, addend);
        QFETCH(QString, expected);
        QFETCH(bool, ok);
        for (const char *name : locales) {
            ZrLocaleScope scope(name);
            // The first argument is both input and result, so each locale needs a fresh copy of
            // the row's text.
            QString sum = text;
            QCOMPARE(::addNumberTexts(sum, addend), ok);
            QCOMPARE(sum, localised(expected));
        }
    }

    // Only the numerator is multiplied, and the fraction is reduced again: pi/4 times 2 is pi/2,
    // 2a/3 times 3 is 2a. Decimal texts and products beyond int, such as 6000000000, are computed
    // as numbers.
    void multiplyNumberText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("expected"); // with '.', localised per run
        QTest::addColumn<bool>("ok");
        QTest::newRow("pi/4*2") << "pi/4" << 2 << "pi/2" << true;
        QTest::newRow("pi/4*-1") << "pi/4" << -1 << "-pi/4" << true;
        QTest::newRow("2a/3*3") << "2a/3" << 3 << "2a" << true;
        QTest::newRow("0*5") << "0" << 5 << "0" << true;
        QTest::newRow("decimal") << "1.25" << 3 << "3.75" << true;
        QTest::newRow("not a number") << "x" << 2 << "" << false;
        QTest::newRow("too large for exact") << "2000000000" << 3 << "6000000000" << true;
        QTest::newRow("negative denominator") << "1/-2" << 3 << "-3/2" << true;
    }
    void multiplyNumberText()
    {
        QFETCH(QString, text);
        QFETCH(int, factor);
        QFETCH(QString, expected);
        QFETCH(bool, ok);
        for (const char *name : locales) {
            ZrLocaleScope scope(name);
            // Here the input is also written the locale's way, so "1.25" is handed over as "1,25"
            // under the comma locale.
            QString product = localised(text);
            QCOMPARE(::multiplyNumberText(product, factor), ok);
            QCOMPARE(product, localised(expected));
        }
    }

    // The number is a count of hours. It is taken modulo 24 and shown on a 24-hour or a 12-hour
    // clock, with or without seconds. With asTime off, the text comes back unchanged, its point
    // included, under both locales.
    void displayText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asTime");
        QTest::addColumn<bool>("use24Hour");
        QTest::addColumn<bool>("showSeconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("not time") << "1.5" << false << true << true << "1.5";
        // Not finite: the time of the error value 1000000000001.2 hours.
        QTest::newRow("division by zero") << "1/0" << true << true << false << "17:11";
        // 1000000000000 hours leave 16 after whole days, so the error value falls at 17.2 hours.
        // Its double is slightly smaller, and the minutes are cut off rather than rounded: 11, not
        // 12.
        QTest::newRow("zero by zero") << "0/0" << true << false << false << "5:11 pm";
        QTest::newRow("24h modulo") << "25.5" << true << true << true << "01:30:00";
        // 1.125 hours are one hour and 7.5 minutes, that is 7 minutes and 30 seconds.
        QTest::newRow("24h seconds") << "1.125" << true << true << true << "01:07:30";
        QTest::newRow("24h comma") << "1,125" << true << true << true << "01:07:30";
        QTest::newRow("24h no seconds") << "21.75" << true << true << false << "21:45";
        // The 12-hour clock counts from 0 to 11, so half past noon is 0:30 pm and midnight is 0:00
        // am.
        QTest::newRow("12h noon") << "12.5" << true << false << false << "0:30 pm";
        QTest::newRow("12h afternoon") << "13.25" << true << false << false << "1:15 pm";
        QTest::newRow("12h night") << "0.5" << true << false << false << "0:30 am";
        QTest::newRow("12h midnight") << "0" << true << false << false << "0:00 am";
        QTest::newRow("12h seconds") << "1.125" << true << false << true << "1:07:30 am";
        // Negative hours count back from midnight: -1.5 + 24 = 22.5, which is 22:30.
        QTest::newRow("negative wraps") << "-1.5" << true << true << false << "22:30";
    }
    void displayText()
    {
        ZrNumberText number;
        QFETCH(QString, text);
        number.text = text;
        QFETCH(bool, asTime);
        number.asTime = asTime;
        QFETCH(bool, use24Hour);
        number.use24Hour = use24Hour;
        QFETCH(bool, showSeconds);
        number.showSeconds = showSeconds;
        for (const char *name : locales) {
            ZrLocaleScope scope(name);
            QTEST(number.displayText(), "expected");
        }
    }
};

ZR_TEST_MAIN(TestZrNumberText)
#include "tst_zrnumbertext.moc"
