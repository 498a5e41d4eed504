/*
 * Checks that ZrStatEvaluate turns formula text into postfix code and then into a value for one
 * row of a document. Each test follows the same order: setFormula(), compile(), then either
 * codeText() or evaluate(). Two tests are driven by tables, one comparing code text and one
 * comparing values and frequencies. The other two cover the entry limit and the text that goes
 * with a value. Evaluators and documents are locals of the test functions, so no state passes from
 * one table row to the next.
 */
#include "ZrLocaleScope.h"
#include "ZrStatFormulaFixture.h"
#include "ZrTestApp.h"

#include <cmath>

namespace {
/// Within 1e-7 of expected, or equal to it (the missing value is infinite).
bool near(double actual, double expected)
{
    // The tolerance is absolute up to magnitude 1 and relative above it: an expected 0.5 allows
    // 1e-7, while 512 allows 5.12e-5. The equality test is needed because subtracting two equal
    // infinities gives NaN, which fails the second comparison.
    return actual == expected
        || std::fabs(actual - expected) <= 1e-7 * std::max(1.0, std::fabs(expected));
}
} // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows for the
// slot it is named after. Column names and types there must match the QFETCH lines.
class TestZrStatEvaluate : public QObject
{
    Q_OBJECT

private slots:
    void compilesToPostfix_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("code");
        // The shared rows run once per locale with the same expected code, so the compiled form
        // must not depend on the separator.
        for (const char *locale : {"C", "de_DE"}) {
            // Under a decimal comma the argument separator is ";".
            const bool comma = QByteArray(locale) != "C";
            // Swaps each comma in the formula, so "group(B,5)" becomes "group(B;5)" under de_DE.
            // Formulas given to it may therefore use commas just between arguments; numbers with
            // decimals get their own rows below.
            const auto row
                = [locale, comma](const char *name, const char *formula, const char *code) {
                      QString text = QString::fromLatin1(formula);
                      if (comma)
                          text.replace(QLatin1Char(','), QLatin1Char(';'));
                      QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(locale, name)))
                          << QString::fromLatin1(locale) << text << QString::fromLatin1(code);
                  };
            row("number times column", "2A+3", "2 A * 3 +");
            // A minus before a column has no number to join, so it becomes a product with -1.
            row("unary minus column", "-A", "-1 A *");
            row("binary minus", "A-2", "A 2 -");
            row("minus joins number", "A*-2", "A -2 *");
            // The pending product is emitted before the second one starts. With A = 2 and B = 3
            // the stack goes 2, -2, -6.
            row("minus before column after operator", "A*-B", "A -1 * B *");
            row("p is pi", "p*A", "P A *");
            row("lower case", "rand(20)", "20 RAND");
            row("upper case", "RAND(20)", "20 RAND");
            // An argument left out shows up as "_", so the function still finds its full number of
            // operands.
            row("width filled in", "group(B)", "B _ GROUP");
            row("width given", "group(B,5)", "B 5 GROUP");
            row("middle argument filled in", "predicty(A,,2)", "A _ 2 PREDICTY");
            row("all arguments filled in", "predicty()", "_ _ _ PREDICTY");
            row("negative argument", "round(A,-B)", "A -1 B * ROUND");
            // Dropping the rest is not reported as an error: compile() is still expected to return
            // 0, and what came before stays usable.
            row("minus after name drops the rest", "sin-A", "SIN");
            row("unknown name drops the rest", "A+FOO(B)", "A +");
            row("spaces make unknown words", "A + B", "");
            row("precedence", "A+B*C", "A B C * +");
            row("power binds tighter", "sin(A)^2", "A SIN 2 ^");
            // Grouping from the right means 2^(3^2) = 512; from the left it would be 64.
            row("power groups right", "2^3^2", "2 3 2 ^ ^");
            row("bracket times bracket", "(A)(B)", "A B *");
            row("number before bracket", "2(A+B)", "2 A B + *");
            row("numbers have no exponent", "2e1", "2 E 1 *");
        }
        // Under C the semicolon is no separator, so compiling stops there and keeps A.
        QTest::newRow("C semicolon ends") << "C"
                                          << "A;B"
                                          << "A";
        QTest::newRow("C two operators unknown") << "C"
                                                 << "A<=B"
                                                 << "A";
        QTest::newRow("C decimal point") << "C"
                                         << "inc(1.5,0.5,10)"
                                         << "1.5 0.5 10 INC";
        // The comma belongs to the number here and the semicolon separates, yet the code text
        // still prints decimal points.
        QTest::newRow("de decimal comma") << "de_DE"
                                          << "inc(1,5;0,5;10)"
                                          << "1.5 0.5 10 INC";
        QTest::newRow("C pi sign") << "C" << QString::fromUtf8("2\u03C0") << "2 P *";
    }
    void compilesToPostfix()
    {
        QFETCH(QString, locale);
        QFETCH(QString, formula);
        QFETCH(QString, code);
        // Must come before compile(), because the same text can compile differently per locale:
        // "group(B;5)" is complete under de_DE, but a semicolon ends the formula under C.
        ZrLocaleScope scope(locale.toLatin1().constData());
        ZrStatEvaluate evaluator;
        evaluator.setFormula(formula);
        QCOMPARE(evaluator.compile(), 0);
        QCOMPARE(evaluator.codeText(), code);
    }

    void longFormulasStopAtTheLastEntry()
    {
        // 300 tokens: the first 99 are kept.
        QString formula = QStringLiteral("1");
        for (int i = 0; i < 150; ++i)
            formula += QStringLiteral("+1");
        auto document = makeStatDocument(QString());
        ZrStatEvaluate evaluator;
        evaluator.setFormula(formula);
        evaluator.compile();
        // Token entries stay in source order after compile(), with numbers at odd positions and
        // pluses at even ones. The last one kept, 99, is therefore a number and the end mark
        // follows it.
        QCOMPARE(evaluator.tokenEntries()[ZrStatFormula::entryLimit].op, int(StatOpNumber));
        QCOMPARE(evaluator.tokenEntries()[ZrStatFormula::entryLimit + 1].op, int(StatOpEnd));
        // The kept 99 tokens are 50 ones and 49 pluses, hence 50.
        QCOMPARE(evaluator.evaluate(document.get(), 0, 2).value, 50.0);

        // Filling in arguments near the end never writes past entry 99.
        QString fills;
        // Each call needs three placeholders and the function itself, so 40 calls ask for 160
        // entries, well beyond the limit.
        for (int i = 0; i < 40; ++i)
            fills += QStringLiteral("predicty()");
        // The same evaluator is used again, so the new formula has to replace the tokens and code
        // of the long sum.
        evaluator.setFormula(fills);
        evaluator.compile();
        QCOMPARE(evaluator.tokenEntries()[ZrStatFormula::entryLimit + 1].op, int(StatOpEnd));
        QVERIFY(evaluator.codeText().startsWith(QStringLiteral("_ _ _ PREDICTY")));
    }

    // Document text lists columns as name:cells, with spaces between columns and commas between
    // rows. Frequency is 0 where the value is missing and 1 in the other rows.
    void evaluatesRows_data()
    {
        QTest::addColumn<QString>("formula");
        QTest::addColumn<QString>("document");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("frequency");
        const double missing = ZrStatFormula::missing;
        QTest::newRow("empty column operand") << "A*2"
                                              << "B:1" << missing << 0.0;
        QTest::newRow("divide by 0") << "1/0"
                                     << "" << missing << 0.0;
        // The quotient would be a finite 1e10, but a divisor this close to 0 counts as 0.
        QTest::newRow("divide by about 0") << "A/B"
                                           << "A:1 B:0.0000000001" << missing << 0.0;
        // std::pow gives NaN for a negative base with a fractional exponent, so odd roots need
        // separate handling. The rows below add the numerator: (-8)^(2/3) is (-2)^2 = 4.
        QTest::newRow("cube root of negative") << "(-8)^(1/3)"
                                               << "" << -2.0 << 1.0;
        QTest::newRow("even root of negative") << "(-8)^(2/3)"
                                               << "" << 4.0 << 1.0;
        QTest::newRow("reciprocal root") << "(-8)^(-1/3)"
                                         << "" << -0.5 << 1.0;
        QTest::newRow("fourth root of negative") << "(-8)^0.25"
                                                 << "" << missing << 0.0;
        QTest::newRow("odd power of negative") << "(-2)^3"
                                               << "" << -8.0 << 1.0;
        // 0.4 is 2/5: the fifth root of -32 is -2, and its square is 4.
        QTest::newRow("even fifth root") << "(-32)^0.4"
                                         << "" << 4.0 << 1.0;
        QTest::newRow("odd fifth root") << "(-32)^(3/5)"
                                        << "" << -8.0 << 1.0;
        // Powers past e^20 are ordinary numbers.
        QTest::newRow("past e^20") << "10^9"
                                   << "" << 1e9 << 1.0;
        QTest::newRow("past e^20, negative exponent") << "10^-9"
                                                      << "" << 1e-9 << 1.0;
        QTest::newRow("past e^20, negative base") << "(-10)^21"
                                                  << "" << -1e21 << 1.0;
        QTest::newRow("beyond the double range") << "10^400"
                                                 << "" << missing << 0.0;
        QTest::newRow("undefined operand") << "1/0+1"
                                           << "" << missing << 0.0;
        // Differs from std::pow, which returns 1 here.
        QTest::newRow("0^0") << "0^0"
                             << "" << 0.0 << 1.0;
        QTest::newRow("0^-1") << "0^-1"
                              << "" << missing << 0.0;
        QTest::newRow("power groups right") << "2^3^2"
                                            << "" << 512.0 << 1.0;
        // The minus becomes part of the number before the power applies, giving (-2)^2 = 4 and not
        // -4.
        QTest::newRow("minus joins the base") << "-2^2"
                                              << "" << 4.0 << 1.0;
        QTest::newRow("left to right") << "A-B-C"
                                       << "A:10 B:3 C:2" << 5.0 << 1.0;
        // The power binds before the implied product: 2 * 3^2 = 18, not 6^2 = 36.
        QTest::newRow("implicit product") << "2(A+B)^2"
                                          << "A:1 B:2" << 18.0 << 1.0;
        QTest::newRow("unary minus") << "-A"
                                     << "A:5" << -5.0 << 1.0;
        // Rounds towards minus infinity; cutting off the decimals would give -2.
        QTest::newRow("gint negative") << "gint(-2.5)"
                                       << "" << -3.0 << 1.0;
        QTest::newRow("gint positive") << "gint(2.5)"
                                       << "" << 2.0 << 1.0;
        QTest::newRow("acos") << "acos(-0.5)"
                              << "" << 2.0943951 << 1.0;
        // An argument beyond 1 gives pi/2, unlike ln and sqrt below, which give the missing value
        // outside their range.
        QTest::newRow("asin beyond 1") << "asin(2)"
                                       << "" << 1.570796327 << 1.0;
        QTest::newRow("ln 0") << "ln(0)"
                              << "" << missing << 0.0;
        QTest::newRow("sqrt negative") << "sqrt(-1)"
                                       << "" << missing << 0.0;
        QTest::newRow("log") << "log(1000)"
                             << "" << 3.0 << 1.0;
        QTest::newRow("cot at 0") << "cot(0)"
                                  << "" << missing << 0.0;
        // cosh(201) would still fit in a double, so this limit is the evaluator's own.
        QTest::newRow("cosh beyond 200") << "cosh(201)"
                                         << "" << missing << 0.0;
        QTest::newRow("fisher outside") << "fisher(1)"
                                        << "" << missing << 0.0;
        // A formula that compiles to nothing gives 0 with frequency 1, which is distinct from a
        // missing value.
        QTest::newRow("empty program") << "A + B"
                                       << "A:1 B:2" << 0.0 << 1.0;
        // The code is "A +", one operand short, and the result is A unchanged.
        QTest::newRow("missing left operand") << "A+FOO(B)"
                                              << "A:7" << 7.0 << 1.0;
        QTest::newRow("operator on empty stack") << "+"
                                                 << "" << 0.0 << 1.0;
        QTest::newRow("masked cell still reads") << "A+1"
                                                 << "A:!4" << 5.0 << 1.0;
        // Rows are passed from 0 but @ counts from 1, so row 0 gives 1 * 10.
        QTest::newRow("row number column") << "@*10"
                                           << "" << 10.0 << 1.0;
        QTest::newRow("normp 0") << "normp(0)"
                                 << "" << 0.5 << 1.0;
        QTest::newRow("normp 1.96") << "normp(1.96)"
                                    << "" << 0.9750021 << 1.0;
        QTest::newRow("normal is normp") << "normal(1.96)"
                                         << "" << 0.9750021 << 1.0;
        // The upper tail, so it and normp(1.96) add up to 1.
        QTest::newRow("normq 1.96") << "normq(1.96)"
                                    << "" << 0.0249979 << 1.0;
        QTest::newRow("normpdf 0") << "normpdf(0)"
                                   << "" << 0.398942280385 << 1.0;
        QTest::newRow("normp -13") << "normp(-13)"
                                   << "" << 0.0 << 1.0;
        QTest::newRow("normq -13") << "normq(-13)"
                                   << "" << 1.0 << 1.0;
        QTest::newRow("normpdf -13") << "normpdf(-13)"
                                     << "" << 0.0 << 1.0;
    }
    void evaluatesRows()
    {
        QFETCH(QString, formula);
        QFETCH(QString, document);
        QFETCH(double, value);
        QFETCH(double, frequency);
        auto statData = makeStatDocument(document);
        ZrStatEvaluate evaluator;
        evaluator.setFormula(formula);
        evaluator.compile();
        const ZrStatValue result = evaluator.evaluate(statData.get(), 0, 25);
        // Seventeen significant digits identify a double exactly, so a failure message shows even
        // tiny differences.
        QVERIFY2(near(result.value, value), qPrintable(QString::number(result.value, 'g', 17)));
        QCOMPARE(result.frequency, frequency);
        // Compiling and evaluating must leave the row limit at this value.
        QCOMPARE(evaluator.rowLimit, 10000);
    }

    void resultTextFollowsValue()
    {
        auto document = makeStatDocument(QStringLiteral("A:1,2"));
        ZrStatEvaluate evaluator;
        evaluator.setFormula(QStringLiteral("A/3"));
        evaluator.compile();
        // The text carries eight decimals and is rounded, not cut: 2/3 in the next row ends in 7.
        QCOMPARE(evaluator.evaluate(document.get(), 0, 1).text, QStringLiteral("0.33333333"));
        const ZrStatValue second = evaluator.evaluate(document.get(), 1, 1);
        QCOMPARE(second.text, QStringLiteral("0.66666667"));
        QCOMPARE(second.upper, second.value);
        // Column A has cells in rows 0 and 1, so row 2 must give an empty result with empty text.
        const ZrStatValue past = evaluator.evaluate(document.get(), 2, 1);
        QVERIFY(past.isEmpty());
        QVERIFY(past.text.isEmpty());
        // normP can be called with or without an evaluator object, and both must agree.
        QCOMPARE(ZrStatEvaluate::normP(1.96), evaluator.normP(1.96));
        QVERIFY(near(ZrStatEvaluate::normPdf(0), 0.398942280385));
    }
};

// The moc include has to follow the class, since a Q_OBJECT class defined in a .cpp file needs its
// generated code in the same translation unit.
ZR_TEST_MAIN(TestZrStatEvaluate)
#include "tst_zrstatevaluate.moc"
