/*
 * Checks a set of small free functions and a fixed-size integer stack by calling them with literal
 * input and comparing the result. Much of it concerns property strings of the form
 * "key:value;key:value": how a value is found, replaced or appended, and how numbers are read and
 * written under different locales. The table tests share one pattern, a data function that lists
 * rows and a test function that fetches one row, and the setters and text filters change their
 * string argument in place. The other tests pin down edge cases such as empty stacks, reversed
 * limits and impossible triangles.
 */
#include "ZrIntStack.h"
#include "ZrLocaleScope.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"
#include "ZrUtilities.h"

#include <cmath>

class TestZrUtilities : public QObject
{
    Q_OBJECT

private slots:
    // The lists carry no length; the first zero ends them. Values placed after it must not be
    // found, and zero itself can never be a member, even when the list holds nothing else.
    void terminatedLists()
    {
        const double doubles[] = {1.5, -2, 0.0, 7};
        QVERIFY(isInDoubleList(-2, doubles));
        QVERIFY(!isInDoubleList(7, doubles)); // after the terminator
        QVERIFY(!isInDoubleList(0.0, doubles));
        const double onlyEnd[] = {0.0};
        QVERIFY(!isInDoubleList(0.0, onlyEnd));

        const int ints[] = {3, 9, 0, 4};
        QVERIFY(isInIntList(9, ints));
        QVERIFY(!isInIntList(4, ints));
        QVERIFY(!isInIntList(0, ints));

        const QChar chars[] = {'a', 'z', QChar(0), 'q'};
        QVERIFY(isCharInList('z', chars));
        QVERIFY(!isCharInList('q', chars));
        QVERIFY(!isCharInList(QChar(0), chars));
    }

    void intStack()
    {
        ZrIntStack stack;
        // Popping an empty stack gives 0 rather than failing, so a caller cannot tell it from a
        // stored 0 by the result alone.
        QCOMPARE(stack.pop(), 0);
        QVERIFY(stack.push(4));
        QVERIFY(stack.push(-7));
        QCOMPARE(stack.pop(), -7);
        QCOMPARE(stack.pop(), 4);
        QCOMPARE(stack.pop(), 0);
        QCOMPARE(stack.size(), 0);

        // Values start at 1 so that none of them looks like the 0 of an empty stack, and the top
        // one equals the capacity.
        for (int i = 1; i <= ZrIntStack::capacity; ++i)
            QVERIFY(stack.push(i));
        QVERIFY(!stack.push(1000)); // full: refused, nothing overwritten
        // The top is still the last accepted value, so the refused push neither replaced it nor
        // moved the stack.
        QCOMPARE(stack.pop(), ZrIntStack::capacity);
        stack.clear();
        QCOMPARE(stack.pop(), 0);
    }

    // The filter column picks the function: 0 keeps listed characters anywhere, 1 keeps the
    // leading run of them, 2 cuts the text at the first of them.
    void stringFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("result");
        const QString letters = "abcdefghijklmnopqrstuvwxyz";
        QTest::newRow("keep only digits") << 0 << "a1b2"
                                          << "0123456789"
                                          << "12";
        QTest::newRow("keep only is case-sensitive") << 0 << "aAbB"
                                                     << "ab"
                                                     << "ab";
        // The run ends at the digit, so "def" is dropped although its letters are in the set;
        // filter 0 would have kept them.
        QTest::newRow("leading letters") << 1 << "abc1def" << letters << "abc";
        QTest::newRow("leading none") << 1 << "1abc" << letters << "";
        QTest::newRow("truncate at =") << 2 << "key=value"
                                       << "="
                                       << "key";
        // The earliest position in the text counts, not the order of the stop characters: ";"
        // comes first in "a;b,c" although "," is listed first.
        QTest::newRow("truncate at first of several") << 2 << "a;b,c"
                                                      << ",;"
                                                      << "a";
        QTest::newRow("truncate without stop") << 2 << "abc"
                                               << "="
                                               << "abc";
    }
    void stringFilters()
    {
        QFETCH(int, filter);
        QFETCH(QString, text);
        QFETCH(QString, chars);
        QFETCH(QString, result);
        if (filter == 0)
            keepOnlyChars(text, chars);
        else if (filter == 1)
            keepLeadingChars(text, chars);
        else
            truncateAtChars(text, chars);
        QCOMPARE(text, result);
    }

    void lowercaseWord()
    {
        QVERIFY(isLowercaseWord("sin"));
        // The empty string passes because it holds no character that breaks the rule; callers that
        // need a real word must check for that themselves.
        QVERIFY(isLowercaseWord(""));
        QVERIFY(!isLowercaseWord("Sin"));
        QVERIFY(!isLowercaseWord("x2"));
        // Accented letters are refused although they are lowercase, so the accepted range is
        // narrower than QChar::isLower.
        QVERIFY(!isLowercaseWord(QString::fromUtf8("\u00e9t\u00e9")));
    }

    void clampsAndArea()
    {
        QCOMPARE(clampInt(5, 0, 10), 5);
        QCOMPARE(clampInt(-5, 0, 10), 0);
        // With reversed limits the result is the lower-limit argument, here 10, even though 5 lies
        // between the two. The double version follows the same rule.
        QCOMPARE(clampInt(5, 10, 0), 10); // min wins
        QCOMPARE(clampDouble(2.5, 0, 1), 1.0);
        QCOMPARE(clampDouble(0.5, 1, 0), 1.0);
        // By Heron's formula the half perimeter is 6 and the area is the root of 6 * 3 * 2 * 1 =
        // 36, that is 6.
        QCOMPARE(triangleAreaFromSides(3, 4, 5), 6.0);
        QVERIFY(qFuzzyCompare(triangleAreaFromSides(2, 2, 2), std::sqrt(3.0)));
        // Sides 1, 1 and 5 cannot close: the half perimeter is 3.5 and 3.5 - 5 is negative, so the
        // root is taken of a negative number. NaN must be tested with isnan because it does not
        // equal itself.
        QVERIFY(std::isnan(triangleAreaFromSides(1, 1, 5)));
    }

    void propertyValue_data()
    {
        QTest::addColumn<QString>("props");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("second pair") << "a:1;b:2"
                                     << "b"
                                     << "2";
        QTest::newRow("missing") << "a:1"
                                 << "c"
                                 << "";
        // With a duplicate key the first pair wins and the later one is ignored.
        QTest::newRow("first of two") << "a:1;a:2"
                                      << "a"
                                      << "1";
        QTest::newRow("case-sensitive") << "A:1"
                                        << "a"
                                        << "";
        // A piece without a colon has no value, so the result is empty, the same as for a missing
        // key.
        QTest::newRow("pair without colon") << "a;b:2"
                                            << "a"
                                            << "";
        QTest::newRow("value cut at the next colon") << "url:http://x"
                                                     << "url"
                                                     << "http";
        QTest::newRow("empty pieces kept") << "a:1;;b:2"
                                           << "b"
                                           << "2";
    }
    void propertyValue()
    {
        QFETCH(QString, props);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(propertyStringValue(props, key), value);
    }

    void setPropertyValue_data()
    {
        QTest::addColumn<QString>("props");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("result");
        QTest::newRow("replace") << "colour:red;width:2"
                                 << "width"
                                 << "3"
                                 << "colour:red;width:3";
        QTest::newRow("append") << "colour:red;width:2"
                                << "style"
                                << "3"
                                << "colour:red;width:2;style:3";
        // Writing rebuilds the string without empty pieces, so the doubled and the trailing
        // semicolon vanish as well. Reading leaves the string as it is.
        QTest::newRow("empty pieces dropped") << "a:1;;b:2;"
                                              << "b"
                                              << "5"
                                              << "a:1;b:5";
        QTest::newRow("piece without colon gains one") << "a;b:2"
                                                       << "a"
                                                       << "7"
                                                       << "a:7;b:2";
        // Just the second field is replaced; "w" survives behind it although the reader does not
        // return it.
        QTest::newRow("later fields kept") << "k:v:w"
                                           << "k"
                                           << "x"
                                           << "k:x:w";
        QTest::newRow("into empty") << ""
                                    << "k"
                                    << "v"
                                    << "k:v";
    }
    void setPropertyValue()
    {
        QFETCH(QString, props);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, result);
        setPropertyStringValue(props, key, value);
        QCOMPARE(props, result);
    }

    // Every row reads the key "w". A number may be a fraction with pi and may use a comma even
    // under the C locale; a missing, empty or unreadable value gives zrMissingValue.
    void propertyNumbers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("props");
        QTest::addColumn<double>("number");
        QTest::newRow("decimal") << "C"
                                 << "a:x;w:2.5" << 2.5;
        QTest::newRow("fraction with pi") << "C"
                                          << "w:pi/2" << 1.5707963267948966;
        QTest::newRow("comma") << "C"
                               << "w:2,5" << 2.5;
        QTest::newRow("missing key") << "C"
                                     << "a:1" << zrMissingValue;
        QTest::newRow("empty value") << "C"
                                     << "w:" << zrMissingValue;
        QTest::newRow("unreadable") << "C"
                                    << "w:x" << zrMissingValue;
        QTest::newRow("comma locale") << "de_DE"
                                      << "w:0,25" << 0.25;
    }
    void propertyNumbers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, props);
        QFETCH(double, number);
        // The scope object needs a name so that it lives until the end of the function; an unnamed
        // temporary would be gone before the number is read.
        ZrLocaleScope scope(locale.toLatin1().constData());
        QCOMPARE(propertyStringNumber(props, "w"), number);
    }

    void setPropertyNumberRoundTrips()
    {
        QString props = "a:1";
        setPropertyStringNumber(props, "w", 0.1 + 0.2);
        // The sum is really 0.30000000000000004 as a double, so the writer rounds to fewer digits
        // than an exact round trip needs.
        QCOMPARE(props, QString("a:1;w:0.3"));
        ZrLocaleScope scope("de_DE");
        setPropertyStringNumber(props, "w", 1234.5);
        // The existing w pair is replaced in place, and its decimal sign now follows the locale.
        // Reading under the same locale gives the number back.
        QCOMPARE(props, QString("a:1;w:1234,5"));
        QCOMPARE(propertyStringNumber(props, "w"), 1234.5);
    }

    void propertyType()
    {
        QCOMPARE(propertyStringType(QString()), QString());
        QString props = "a:1";
        setPropertyStringType(props, "Circle");
        // The type is an ordinary pair under the reserved key "*PST*", appended here because the
        // string had none. A normal key must not use that name.
        QCOMPARE(props, QString("a:1;*PST*:Circle"));
        QCOMPARE(propertyStringType(props), QString("Circle"));
    }
};

ZR_TEST_MAIN(TestZrUtilities)
#include "tst_zrutilities.moc"
