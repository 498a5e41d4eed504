/*
 * Checks the seeded random generator from the bottom up: the raw sequence and its streams, the
 * choice of seed, the portable source, and then the variates built on them. Exact values are
 * compared where a fixed seed determines them, and ranges or long-run means elsewhere. Each draw
 * advances the seed of the current stream, so a test that expects an exact value must seed first
 * and keep the order of its calls.
 */
#include "ZrRandomGenerator.h"
#include "ZrTestApp.h"
#include "ZrUniformSource.h"

#include <climits>
#include <cmath>
#include <functional>

class TestZrRandomGenerator : public QObject
{
    Q_OBJECT

private slots:
    // Each step multiplies the seed by 48271 and keeps the remainder by the modulus; random
    // returns the new seed divided by the modulus. From 1 the seed becomes 48271, then 48271 *
    // 48271 - 2147483647 = 182605794. The 10000-step check catches overflow that a few steps might
    // not show.
    void lehmerSequence()
    {
        ZrRandomGenerator generator;
        generator.putSeed(1);
        QCOMPARE(generator.random(), 48271.0 / ZrRandomGenerator::modulus);
        QCOMPARE(generator.seed(0), 48271);
        QCOMPARE(generator.random(), 182605794.0 / ZrRandomGenerator::modulus);
        generator.putSeed(1);
        for (int i = 0; i < 10000; ++i)
            generator.random();
        QCOMPARE(generator.seed(0), 399268537);
    }

    // Stream 0 gets the planted seed itself and each next stream a multiple of the one before: 1,
    // 22925, then 22925 * 22925 = 525555625. Planting leaves stream 0 selected.
    void plantedStreams()
    {
        ZrRandomGenerator generator;
        generator.plantSeeds(1);
        QCOMPARE(generator.stream(), 0);
        QCOMPARE(generator.seed(0), 1);
        QCOMPARE(generator.seed(1), 22925);
        QCOMPARE(generator.seed(2), 525555625);
        QCOMPARE(generator.seed(3), 979443455);
        QCOMPARE(generator.seed(255), 1966035842);
    }

    void seedsFromTheClock()
    {
        ZrRandomGenerator generator;
        QVERIFY(generator.seed(0) >= 1);
        // A seed of 0 would stay 0 under multiplication, and the modulus leaves the same
        // remainder. These and negative values are therefore replaced by a seed between 1 and
        // 86400.
        for (int x : {0, -5, ZrRandomGenerator::modulus}) {
            generator.putSeed(x);
            QVERIFY(generator.seed(0) >= 1 && generator.seed(0) <= 86400);
        }
        generator.putSeed(INT_MAX);
        QVERIFY(generator.seed(0) >= 1);
    }

    void portableSource()
    {
        ZrPortableRandom source(1);
        QCOMPARE(source.nextInt(), 16838);
        QCOMPARE(source.nextInt(), 5758);
        ZrPortableRandom top(1);
        for (int i = 0; i < 100000; ++i) {
            const double u = top.next();
            // Both ends are allowed, so code using next must cope with exactly 1.
            QVERIFY(u >= 0 && u <= 1);
        }
    }

    void variateEdges()
    {
        ZrRandomGenerator generator;
        generator.putSeed(1);
        // The first number after seed 1 is 48271 / 2147483647, about 0.0000225, which lies far in
        // the lower tail of the normal curve. A draw placed before this line would change the
        // result.
        QVERIFY(std::fabs(generator.normal(0, 1) - -4.0804124) < 1e-7);
        QCOMPARE(generator.poisson(0), -1);
        QCOMPARE(generator.pascal(0, 0.5), 0);
        QCOMPARE(generator.chisquare(0), 0.0);
        QCOMPARE(generator.binomial(0, 0.5), 0);
        QCOMPARE(generator.diceSum(1, 1, 1, 1, 1, 1), 0.0);
        // Six dice of the most faces: the sum is exact, beyond the int range.
        const double huge = generator.diceSum(INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
        QVERIFY(huge >= 6 && huge <= 6.0 * INT_MAX);
        for (int i = 0; i < 200; ++i) {
            // A face count of 0 means no die, so this is the sum of two six-sided dice.
            const double dice = generator.diceSum(6, 6, 0, 0, 0, 0);
            QVERIFY(dice >= 2 && dice <= 12);
            QCOMPARE(generator.equilikely(3, 3), 3);
            // The width of the whole int range is formed in 64 bits.
            const int wide = generator.equilikely(INT_MIN, INT_MAX);
            // Every int is a valid result, so there is nothing to compare; the call itself is what
            // is exercised.
            Q_UNUSED(wide);
            const int geometric = generator.geometric(0.3);
            QVERIFY(geometric >= 0);
        }
        // ln 1 = 0: no count.
        QCOMPARE(generator.geometric(1), 0);
        QCOMPARE(generator.geometric(-0.5), 0);
        // Drawing 0 items must not consume a random number, which an unchanged seed shows.
        const int before = generator.seed(0);
        generator.hypergeometric(0, 5, 10);
        QCOMPARE(generator.seed(0), before);
    }

    // Expected means come from the parameters: 10 * 0.3 = 3 for the binomial, 10 * 20 / 50 = 4 for
    // the hypergeometric. Tolerances are several standard errors wide: the binomial's spread of
    // 1.45 over 100000 draws gives about 0.005, against 0.03 allowed.
    void meansOfManyDraws_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("tolerance");
        QTest::newRow("binomial 10 0.3") << "binomial" << 3.0 << 0.03;
        QTest::newRow("poisson 4") << "poisson" << 4.0 << 0.03;
        QTest::newRow("geometric 0.5") << "geometric" << 1.0 << 0.02;
        // The pascal part averages 5 * 0.75 / 0.25 = 15 failures, and the 5 successes added to it
        // make 20.
        QTest::newRow("negative binomial 5 0.25") << "negbinomial" << 20.0 << 0.2;
        QTest::newRow("normal 3 2") << "normal" << 3.0 << 0.02;
        QTest::newRow("exponential 2") << "exponential" << 2.0 << 0.03;
        QTest::newRow("hypergeometric 10 of 50 with 20") << "hypergeometric" << 4.0 << 0.03;
        QTest::newRow("chi-square 3") << "chisquare" << 3.0 << 0.04;
    }
    void meansOfManyDraws()
    {
        QFETCH(QString, name);
        QFETCH(double, mean);
        QFETCH(double, tolerance);
        ZrRandomGenerator generator;
        // A fixed seed makes every run repeat the same draws, so a row cannot fail now and then by
        // chance.
        generator.plantSeeds(12345);
        const std::map<QString, std::function<double()>> draws = {
            {QStringLiteral("binomial"), [&] { return generator.binomial(10, 0.3); }},
            {QStringLiteral("poisson"), [&] { return generator.poisson(4); }},
            {QStringLiteral("geometric"), [&] { return generator.geometric(0.5); }},
            // The formula language's negative binomial: trials up to the r-th success.
            {QStringLiteral("negbinomial"), [&] { return 5 + generator.pascal(5, 1 - 0.25); }},
            {QStringLiteral("normal"), [&] { return generator.normal(3, 2); }},
            {QStringLiteral("exponential"), [&] { return generator.exponential(2); }},
            {QStringLiteral("hypergeometric"),
                [&] { return generator.hypergeometric(10, 20, 50); }},
            {QStringLiteral("chisquare"), [&] { return generator.chisquare(3); }},
        };
        // at throws for an unknown name, so each name in the data rows needs an entry in the map.
        const auto &draw = draws.at(name);
        constexpr int drawCount = 100000;
        double sum = 0;
        for (int i = 0; i < drawCount; ++i)
            sum += draw();
        QVERIFY2(std::fabs(sum / drawCount - mean) < tolerance,
            qPrintable(QString::number(sum / drawCount)));
    }
};

ZR_TEST_MAIN(TestZrRandomGenerator)
#include "tst_zrrandomgenerator.moc"
