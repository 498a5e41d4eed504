/*
 * Checks the lower tail, upper tail and density of the standard normal distribution for given z
 * values. One call returns all three in a ZrNormalTails, and three single-value functions must
 * agree with it. Table values cover the centre, both sides of the switch between two methods and
 * the cut-off; GSL, where it was found at build time, supplies the far tails.
 */
#include "ZrNormalDistribution.h"
#include "ZrTestApp.h"

#include <cmath>

#ifdef ZR_HAVE_GSL
#include <gsl/gsl_cdf.h>
#endif

class TestZrNormalDistribution : public QObject
{
    Q_OBJECT

private slots:
    // Going from z to -z swaps the two tails and leaves the density as it is. From 12.7 on the
    // small tail and the density are exactly 0 and the large tail is 1.
    void tails_data()
    {
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<double>("density");
        QTest::newRow("centre") << 0.0 << 0.5 << 0.5 << 0.398942280385;
        QTest::newRow("1.96") << 1.96 << 0.9750021 << 0.0249979 << 0.0584409;
        QTest::newRow("-1.96 mirrors") << -1.96 << 0.0249979 << 0.9750021 << 0.0584409;
        // Each side of the series switch agrees with the true tail.
        QTest::newRow("series side") << 1.28 << 0.8997274 << 0.1002726 << 0.1758474;
        QTest::newRow("fraction side") << 1.2801 << 0.8997450 << 0.1002550 << 0.1758249;
        QTest::newRow("far tail") << 5.0 << 0.9999997 << 2.8665e-7 << 1.4867e-6;
        QTest::newRow("at the cut-off") << 12.7 << 1.0 << 0.0 << 0.0;
        QTest::newRow("beyond the cut-off") << -13.0 << 0.0 << 1.0 << 0.0;
    }
    void tails()
    {
        QFETCH(double, z);
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(double, density);
        const ZrNormalTails tails = normalTailProbabilities(z);
        // The limit 1e-7 matches the seven decimals of the table values; it is too coarse to judge
        // a far tail, which the GSL test does.
        QVERIFY2(std::fabs(tails.lower - lower) < 1e-7,
            qPrintable(QString::number(tails.lower, 'g', 12)));
        QVERIFY2(std::fabs(tails.upper - upper) < 1e-7,
            qPrintable(QString::number(tails.upper, 'g', 12)));
        QVERIFY2(std::fabs(tails.density - density) < 1e-7,
            qPrintable(QString::number(tails.density, 'g', 12)));
        QCOMPARE(normP(z), tails.lower);
        QCOMPARE(normalUpperTail(z), tails.upper);
        QCOMPARE(normPdf(z), tails.density);
    }

    /// The far tail on either side against GSL: the lower tail of -z is
    /// as accurate as the upper tail of z, down to the cut-off.
    void farTailsAgreeWithGsl_data()
    {
        QTest::addColumn<double>("z");
        for (double z : {1.5, 3.0, 5.0, 7.0, 8.0, 10.0, 12.0, 12.6})
            QTest::newRow(qPrintable(QString::number(z))) << z;
    }
    void farTailsAgreeWithGsl()
    {
#ifdef ZR_HAVE_GSL
        QFETCH(double, z);
        const double expected = gsl_cdf_ugaussian_Q(z);
        const double upper = normalTailProbabilities(z).upper;
        const double lower = normalTailProbabilities(-z).lower;
        QCOMPARE(lower, upper);
        // The allowed error is a share of the expected value. At 12.6 the tail is about 1e-36, so
        // a fixed limit would accept even 0.
        QVERIFY2(std::fabs(lower - expected) <= 1e-9 * expected,
            qPrintable(
                QStringLiteral("%1, GSL %2").arg(lower, 0, 'g', 17).arg(expected, 0, 'g', 17)));
        QCOMPARE(normalTailProbabilities(-z).upper, 1 - lower);
#else
        QSKIP("GSL not found");
#endif
    }

    // At -10 the tail is near 7.6e-24, which a result formed as 1 minus the upper tail could not
    // hold: doubles near 1 are about 1e-16 apart.
    void beyondCutOffIsExact()
    {
        // Below the cut-off the lower tail is the far tail, not 1 - 1.
        QVERIFY(std::fabs(normP(-10) - 7.619853024160593e-24) < 1e-9 * 7.62e-24);
        const ZrNormalTails tails = normalTailProbabilities(-13);
        QCOMPARE(tails.lower, 0.0);
        QCOMPARE(tails.upper, 1.0);
        QCOMPARE(tails.density, 0.0);
        QCOMPARE(normalTailProbabilities(20).upper, 0.0);
    }
};

ZR_TEST_MAIN(TestZrNormalDistribution)
#include "tst_zrnormaldistribution.moc"
