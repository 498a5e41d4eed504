#include "ZrNormalDistribution.h"
#include "ZrTestApp.h"

#include <cmath>

class TestZrNormalDistribution : public QObject
{
    Q_OBJECT

private slots:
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

    void beyondCutOffIsExact()
    {
        const ZrNormalTails tails = normalTailProbabilities(-13);
        QCOMPARE(tails.lower, 0.0);
        QCOMPARE(tails.upper, 1.0);
        QCOMPARE(tails.density, 0.0);
        QCOMPARE(normalTailProbabilities(20).upper, 0.0);
    }
};

ZR_TEST_MAIN(TestZrNormalDistribution)
#include "tst_zrnormaldistribution.moc"
