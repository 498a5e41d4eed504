/*
 * Turns doubles into exact text and checks the result, both through formatExactNumber and through
 * the steps below it. recogniseExactNumber fills a ZrExactNumber with a numerator, a denominator,
 * a radicand and flags for pi and e, and exactNumberText writes it out. findFraction, simplifySurd
 * and surdFactorsText are also called directly, since the order in which candidates are tried
 * shows in the text.
 */
#include "ZrExactNumber.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>

/// Recognising doubles as fractions, surds and multiples of pi and e.
class TestZrExactNumber : public QObject
{
    Q_OBJECT

private slots:
    void formatExactNumber_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QString>("expected");
        QTest::newRow("near zero") << 0.0005 << -1 << true << "0";
        QTest::newRow("3/4") << 0.75 << -1 << true << "(3)/4";
        // Without the exact flag the fraction is not looked for, and the number is written with
        // the given count of decimals.
        QTest::newRow("3/4 not exact") << 0.75 << 2 << false << "0.75";
        QTest::newRow("half") << 0.5 << -1 << true << "(1)/2";
        QTest::newRow("integer") << 7.0 << -1 << true << "7";
        // Denominators are not tried in plain ascending order and the first hit is kept unreduced,
        // so 1/11 comes out as 3/33.
        QTest::newRow("1/11 as 3/33") << 1.0 / 11 << -1 << true << "(3)/33";
        QTest::newRow("sqrt 2") << 1.4142135623730951 << -1 << true << "sr(2)";
        // A coefficient of 1 is left out before a root, but -1 is written in full to carry the
        // sign.
        QTest::newRow("-sqrt 3 / 2") << -0.8660254037844386 << -1 << true << "(-1sr(3))/2";
        QTest::newRow("sqrt 2 / 2") << std::sqrt(2.0) / 2 << -1 << true << "(sr(2))/2";
        QTest::newRow("3 sqrt 2") << 3 * std::sqrt(2.0) << -1 << true << "3sr(2)";
        QTest::newRow("sqrt 6") << std::sqrt(6.0) << -1 << true << "sr(2)sr(3)";
        QTest::newRow("pi/2") << M_PI / 2 << -1 << true << "(pi)/2";
        QTest::newRow("-pi/2") << -M_PI / 2 << -1 << true << "(-1pi)/2";
        QTest::newRow("sqrt 2 pi") << std::sqrt(2.0) * M_PI << -1 << true << "sr(2)pi";
        QTest::newRow("2e") << 2 * M_E << -1 << true << "2e";
        // When nothing exact fits, -1 decimals gives six places: 0.4321987 is rounded to 0.432199.
        QTest::newRow("plain fallback") << 0.4321987 << -1 << true << "0.432199";
        // Prime factors above the prime list are written whole.
        QTest::newRow("large prime") << std::sqrt(547.0) << -1 << true << "sr(547)";
        // 1094 is 2 * 547, so the small factor is split off and the rest is written as one root.
        QTest::newRow("large cofactor") << std::sqrt(1094.0) << -1 << true << "sr(2)sr(547)";
        // A radicand beyond 16 bits is not recognised.
        // A square that rounds to 0 decides the surd step: nothing exact.
        QTest::newRow("tiny square, pi/1000") << M_PI / 1000 << -1 << true << "0.003142";
        // e/500 divided by pi is about 0.00173, and its square is about 0.000003, which rounds to
        // 0. The search ends there, and the number is written with six decimals.
        QTest::newRow("tiny square over pi, e/500") << M_E / 500 << -1 << true << "0.005437";
        // The root is about 264.57702. Four decimals give 264.5770, and the closing zero is
        // dropped.
        QTest::newRow("radicand too large") << std::sqrt(70001.0) << 4 << true << "264.577";
    }
    void formatExactNumber()
    {
        QFETCH(double, x);
        QFETCH(int, decimals);
        QFETCH(bool, exact);
        QFETCH(QString, expected);
        // The leading :: is needed because this method has the same name as the function under
        // test and would hide it.
        QCOMPARE(::formatExactNumber(x, decimals, exact), expected);
    }

    void commaLocaleFallback()
    {
        ZrLocaleScope scope("de_DE");
        QCOMPARE(::formatExactNumber(0.75, 2, false), QString("0,75"));
        // The locale only affects decimal text; an exact form has no decimal point to translate.
        QCOMPARE(::formatExactNumber(0.75, 2, true), QString("(3)/4"));
    }

    void simplifySurd_data()
    {
        QTest::addColumn<int>("p");
        QTest::addColumn<int>("q");
        QTest::addColumn<int>("numerator");
        QTest::addColumn<int>("denominator");
        QTest::addColumn<int>("radicand");
        QTest::newRow("sqrt 8") << 8 << 1 << 2 << 1 << 2;
        QTest::newRow("sqrt 3/4") << 3 << 4 << 1 << 2 << 3;
        // The root is taken out of the denominator: sqrt(2/3) = sqrt(2 * 3) / 3, hence the
        // radicand 6 over 3.
        QTest::newRow("sqrt 2/3") << 2 << 3 << 1 << 3 << 6;
        // 72 is 36 * 2, so the full square comes out and 6 sqrt(2) remains.
        QTest::newRow("sqrt 72") << 72 << 1 << 6 << 1 << 2;
        QTest::newRow("sqrt 50") << 50 << 1 << 5 << 1 << 2;
        QTest::newRow("zero") << 0 << 1 << 0 << 1 << 0;
    }
    void simplifySurd()
    {
        QFETCH(int, p);
        QFETCH(int, q);
        ZrExactNumber value;
        value.numerator = p;
        value.denominator = q;
        // The flag is raised beforehand to show that the call clears it.
        value.hasPi = true;
        ::simplifySurd(value);
        // QTEST needs the same type as the data column, so the members are converted to int.
        QTEST(int(value.numerator), "numerator");
        QTEST(int(value.denominator), "denominator");
        QTEST(int(value.radicand), "radicand");
        QVERIFY(!value.hasPi);
    }

    void findFractionTakesFirstCandidate()
    {
        ZrExactNumber value;
        QVERIFY(findFraction(1.0 / 11, 1e-5, value));
        QCOMPARE(value.numerator, 3);
        QCOMPARE(value.denominator, 33);
        QVERIFY(findFraction(-2.5, 1e-5, value));
        // The sign is carried by the numerator; the denominator stays positive.
        QCOMPARE(value.numerator, -5);
        QCOMPARE(value.denominator, 2);
        QVERIFY(!findFraction(M_PI, 1e-5, value));
        QVERIFY(!findFraction(1e30, 1e-5, value)); // saturated, never "fits"
    }

    void recogniseSetsFlagsAndSign()
    {
        ZrExactNumber value;
        QVERIFY(recogniseExactNumber(-3 * M_E / 4, value));
        QCOMPARE(value.numerator, -3);
        QCOMPARE(value.denominator, 4);
        QVERIFY(value.hasE);
        QVERIFY(!value.hasPi);
        QCOMPARE(int(value.radicand), 1);
        QVERIFY(recogniseExactNumber(std::sqrt(3.0) * M_E, value));
        QVERIFY(value.hasE);
        QCOMPARE(int(value.radicand), 3);
        QVERIFY(!recogniseExactNumber(0.4321987, value));
        // A failed search clears the earlier result, so its text is empty and not that of the
        // number before.
        QCOMPARE(value.numerator, 0);
        QCOMPARE(exactNumberText(value), QString());
    }

    void surdFactorsText()
    {
        QCOMPARE(::surdFactorsText(6), QString("sr(2)sr(3)"));
        QCOMPARE(::surdFactorsText(2), QString("sr(2)"));
        QCOMPARE(::surdFactorsText(30), QString("sr(2)sr(3)sr(5)"));
        // A radicand of 1 adds no text, which is why 2e is written without a root.
        QCOMPARE(::surdFactorsText(1), QString());
    }
};

ZR_TEST_MAIN(TestZrExactNumber)
#include "tst_zrexactnumber.moc"
