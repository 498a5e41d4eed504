#include "ZrStatFormulaFixture.h"
#include "ZrStatTwoColumnData.h"
#include "ZrTestApp.h"
#include "ZrUniformSource.h"

#include <cmath>

namespace {
constexpr int columnA = 0;
constexpr int columnB = 1;

bool near(double actual, double expected, double tolerance = 1e-9)
{
    return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

/// Hands out a fixed cycle of uniform numbers and counts the calls.
class FixedSource : public ZrUniformSource
{
public:
    explicit FixedSource(QList<double> cycle) : values(std::move(cycle)) { }
    double next() override { return values.at(calls++ % values.size()); }
    QList<double> values;
    int calls = 0;
};
} // namespace

class TestZrStatTwoColumnData : public QObject
{
    Q_OBJECT

private slots:
    void fitsModels_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("status");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("cOrR");
        QTest::addColumn<int>("n");
        QTest::newRow("linear") << "A:1,2,3 B:2,4,6" << 0 << 0 << 0.0 << 2.0 << 1.0 << 3;
        QTest::newRow("linear with frequencies")
            << "A:1,2,3 B:3,5*2,7" << 0 << 0 << 1.0 << 2.0 << 1.0 << 4;
        QTest::newRow("linear one pair") << "A:1 B:2" << 0 << 5 << 0.0 << 0.0 << 0.0 << 1;
        QTest::newRow("linear no pairs") << "A:1 B:,2" << 0 << 3 << 0.0 << 0.0 << 0.0 << 0;
        QTest::newRow("quadratic") << "A:0,1,2,3 B:1,6,17,34" << 1 << 0 << 1.0 << 2.0 << 3.0 << 4;
        QTest::newRow("quadratic two pairs") << "A:1,2 B:2,4" << 1 << 6 << 0.0 << 0.0 << 0.0 << 2;
        QTest::newRow("power") << "A:1,2,4 B:3,6,12" << 2 << 0 << 3.0 << 1.0 << 1.0 << 3;
        QTest::newRow("power leaves out y below 0")
            << "A:1,2,4,8 B:3,6,12,-1" << 2 << 0 << 3.0 << 1.0 << 1.0 << 4;
        QTest::newRow("exponential") << "A:0,1,2 B:2,3.2974425414002564,5.4365636569180902" << 3
                                     << 0 << 2.0 << 0.5 << 1.0 << 3;
        QTest::newRow("logarithmic") << "A:1,2.7182818284590451,7.3890560989306504 B:1,3,5" << 4
                                     << 0 << 1.0 << 2.0 << 1.0 << 3;
        QTest::newRow("median line")
            << "A:1,2,3,4,5,6,7,8,9 B:3,5,7,9,11,13,15,17,19" << 5 << 0 << 1.0 << 2.0 << 0.0 << 9;
        QTest::newRow("reciprocal") << "A:1,2,4 B:3,2,1.5" << 6 << 0 << 1.0 << 2.0 << 1.0 << 3;
        QTest::newRow("reciprocal with x 0")
            << "A:0,2,4 B:3,2,1.5" << 6 << 1 << 0.0 << 0.0 << 0.0 << 3;
    }
    void fitsModels()
    {
        QFETCH(QString, document);
        QFETCH(int, model);
        QFETCH(int, status);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, cOrR);
        QFETCH(int, n);
        auto statData = makeStatDocument(document);
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        const ZrRegressionResult result = fit.calculate(columnA, columnB, model);
        QCOMPARE(result.status, status);
        QCOMPARE(result.model, model);
        QCOMPARE(result.n, n);
        QVERIFY2(near(result.a, a, 1e-7), qPrintable(QString::number(result.a, 'g', 17)));
        QVERIFY2(near(result.b, b, 1e-7), qPrintable(QString::number(result.b, 'g', 17)));
        QVERIFY2(near(result.cOrR, cOrR, 1e-7), qPrintable(QString::number(result.cOrR, 'g', 17)));
        QCOMPARE(fit.lastResult.status, status);
    }

    void linesThroughLargeValues_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("covariance");
        // x = 1e9 + k/4 and y = 1e6 + 3k/4 (k = 0..3, twice): the spread is
        // far below the offsets, which the raw sums lose.
        QTest::newRow("linear") << int(RegressionLinear) << 1e6 - 3e9 << 3.0 << 3 * 0.078125;
        // ln x of 1, 2, 4, 8 against y = 1e9 + k/4: y = 1e9 + (0.25 / ln 2) ln x.
        QTest::newRow("logarithmic") << int(RegressionLogarithmic) << 1e9 << 0.25 / std::log(2.0)
                                     << 0.078125 * std::log(2.0) / 0.25;
    }
    void linesThroughLargeValues()
    {
        QFETCH(int, model);
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, covariance);
        QStringList xs;
        QStringList ys;
        for (int i = 0; i < 8; ++i) {
            const int k = i % 4;
            if (model == RegressionLinear) {
                xs << QString::number(1e9 + 0.25 * k, 'f', 2);
                ys << QString::number(1e6 + 0.75 * k, 'f', 2);
            } else {
                xs << QString::number(1 << k);
                ys << QString::number(1e9 + 0.25 * k, 'f', 2);
            }
        }
        auto statData = makeStatDocument(QStringLiteral("A:") + xs.join(QLatin1Char(','))
            + QStringLiteral(" B:") + ys.join(QLatin1Char(',')));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        const ZrRegressionResult result = fit.calculate(columnA, columnB, model);
        QCOMPARE(result.status, int(RegressionFitted));
        QVERIFY2(near(result.b, b, 1e-12), qPrintable(QString::number(result.b, 'g', 17)));
        QVERIFY2(near(result.cOrR, 1.0, 1e-12), qPrintable(QString::number(result.cOrR, 'g', 17)));
        QVERIFY2(std::fabs(result.covariance - covariance) < 1e-12 * covariance,
            qPrintable(QString::number(result.covariance, 'g', 17)));
        QVERIFY2(near(result.a, a, 1e-12), qPrintable(QString::number(result.a, 'g', 17)));
    }

    void linearDetails()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,3,4 B:2,3,5,4"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        const ZrRegressionResult result = fit.calculate(columnA, columnB, RegressionLinear);
        QVERIFY(near(result.a, 1.5));
        QVERIFY(near(result.b, 0.8));
        QVERIFY(near(result.cOrR, 0.8));
        QVERIFY(near(result.covariance, 1));
        QVERIFY(near(result.sumOfProducts, 39));

        const QStringList names = fit.statisticNames();
        const QStringList values = fit.statisticValues();
        QCOMPARE(names.mid(0, 9),
            QStringList(
                {"ZrS_REG_LINEAR", "n", "\"- Linear Regression\"", "r", "y \"intercept\"   a",
                    "\"slope\"   b", "y=a+bx", "\"Covariance\"", "\"Sum of Products\"   SIxy"}));
        QCOMPARE(names.at(9), QStringLiteral("\"- Summary Statistics\""));
        QCOMPARE(names.at(10), QStringLiteral("\"Column\""));
        QCOMPARE(names.size(), values.size() + 1);
        QCOMPARE(values.mid(0, 10),
            QStringList({"4", "", "0.8", "1.5", "0.8", "B = 1.5 + 0.8A", "1", "39", "", "A"}));
        QCOMPARE(values.at(10), QStringLiteral("2.5"));
    }

    void unpairedRows()
    {
        for (const char *document :
            {"A:1,2,3,4 B:2,4,6", "A:1,2,3,!4 B:2,4,6,8", "A:1,2,3,4 B:2,4,6,!8"}) {
            auto statData = makeStatDocument(QString::fromLatin1(document));
            ZrStatTwoColumnData fit;
            fit.setStatData(statData.get());
            const ZrRegressionResult result = fit.calculate(columnA, columnB, RegressionLinear);
            QVERIFY(result.unpaired);
            QCOMPARE(result.status, int(RegressionFitted));
            QCOMPARE(result.n, 3);
            QVERIFY(near(result.b, 2));
        }
    }

    void reciprocalKeepsCoefficientsOfTheLastFit()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,4 B:3,2,1.5"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, RegressionReciprocal);
        statData->columns[columnA].setText(0, QStringLiteral("0"));
        const ZrRegressionResult zero = fit.calculate(columnA, columnB, RegressionReciprocal);
        QCOMPARE(zero.status, int(RegressionZeroX));
        QVERIFY(near(zero.a, 1));
        statData->columns[columnA].setText(0, QStringLiteral("1"));
        QCOMPARE(
            fit.calculate(columnA, columnB, RegressionReciprocal).status, int(RegressionFitted));
    }

    void predictions()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,4 B:3,2,1.5"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, RegressionReciprocal);
        const ZrStatCell predicted = fit.predictY(2, RegressionReciprocal);
        QCOMPARE(predicted.value, 2.0);
        QCOMPARE(predicted.upper, 2.0);
        QCOMPARE(predicted.text, QStringLiteral("2"));
        QCOMPARE(predicted.frequency, 1.0);
        QVERIFY(fit.predictY(1e-8, RegressionReciprocal).isEmpty());
        QCOMPARE(fit.predictY(zrMissingValue, RegressionLinear).frequency, 0.0);
        QVERIFY(fit.predictY(1, 9).isEmpty());
    }

    void fittedAndResidualColumns()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,3,,5 B:2,5,6,8"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        ZrStatColumn3 out;
        fit.fittedColumn(columnA, columnB, RegressionLinear, out);
        // y = 2x + 1/3 from the three pairs; row 3 has no x.
        QCOMPARE(
            columnTexts(out, 5), QStringLiteral("2.33333333|4.33333333|6.33333333||10.33333333"));
        fit.residualColumn(columnA, columnB, RegressionLinear, out);
        QCOMPARE(columnTexts(out, 5), QStringLiteral("-0.33333333|0.66666667|-0.33333333||"));
        fit.inverseFittedColumn(columnA, columnB, RegressionLinear, out);
        QCOMPARE(
            columnTexts(out, 4), QStringLiteral("0.83333333|2.33333333|2.83333333|3.83333333"));
        fit.xResidualColumn(columnA, columnB, RegressionLinear, out);
        QCOMPARE(columnTexts(out, 4), QStringLiteral("0.16666667|-0.33333333|0.16666667|"));

        // A flat fit has no inverse.
        auto flat = makeStatDocument(QStringLiteral("A:1,2,3 B:5,5,5"));
        fit.setStatData(flat.get());
        fit.inverseFittedColumn(columnA, columnB, RegressionLinear, out);
        QVERIFY(out.cells.isEmpty());

        // A column outside the document gives an empty column.
        fit.setStatData(statData.get());
        fit.fittedColumn(-1, columnB, RegressionLinear, out);
        QVERIFY(out.cells.isEmpty());
        fit.residualColumn(columnA, 30, RegressionLinear, out);
        QVERIFY(out.cells.isEmpty());
    }

    void modelLabels()
    {
        auto statData = makeStatDocument(QStringLiteral("A:0,1,2 B:1,2,4"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, RegressionExponential);
        QCOMPARE(fit.statisticNames().at(6), QStringLiteral("y=a*e^(bx)"));
        QVERIFY(fit.statisticValues().at(5).startsWith(QStringLiteral("B = 1*e^(")));
        fit.calculate(columnA, columnB, RegressionMedianLine);
        const QStringList names = fit.statisticNames();
        QCOMPARE(names.size(), fit.statisticValues().size() + 1);
        QVERIFY(names.contains(QStringLiteral("\"Median\"")));
        fit.calculate(columnA, -1, RegressionQuadratic);
        // The y column's summary is left out.
        QCOMPARE(fit.statisticNames().size(), fit.statisticValues().size() + 1 + 8);
    }

    void deseasonalises()
    {
        auto statData = makeStatDocument(QStringLiteral("A:11,9,12,8,11,9,12,8,11,9,12,8"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        ZrStatColumn3 out;
        fit.deseasonalise(4, columnA, out);
        QCOMPARE(columnTexts(out, 12), QStringLiteral("10|10|10|10|10|10|10|10|10|10|10|10"));
        // Period 8: only rows 4..7 have moving averages; the other residues
        // have no seasonal offset.
        fit.deseasonalise(8, columnA, out);
        QCOMPARE(out.rowCount(), 12);
        fit.deseasonalise(0, columnA, out);
        QVERIFY(out.cells.isEmpty());
        fit.deseasonalise(20000, columnA, out);
        QVERIFY(out.cells.isEmpty());
    }

    void timeSeries()
    {
        ZrStatColumn3 series;
        FixedSource source({0.9, 0.1, 0.7, 0.3});
        series.generateTimeSeries(4, 10, 2, 0, RegressionLinear, 0, 0, 0, 6, source);
        QCOMPARE(columnTexts(series, 6), QStringLiteral("10|12|14|16|18|20"));

        // The seasonal offsets add up to 0.
        ZrStatColumn3 seasonal;
        seasonal.generateTimeSeries(4, 0, 1, 0, RegressionLinear, 0, 0.5, 0, 8, source);
        double offsets = 0;
        for (int row = 0; row < 4; ++row)
            offsets += seasonal.cell(row).value - row;
        QVERIFY2(std::fabs(offsets) <= 0.2, qPrintable(QString::number(offsets)));
        QVERIFY(near(seasonal.cell(4).value - seasonal.cell(0).value, 4.0));

        // Row 0 of the reciprocal and logarithmic models stays empty.
        ZrStatColumn3 reciprocal;
        reciprocal.generateTimeSeries(1, 1, 1, 0, RegressionLogarithmic, 0, 0, 0, 3, source);
        QVERIFY(reciprocal.cell(0).isEmpty());
        QCOMPARE(reciprocal.cell(1).value, 1.0);
    }

    void bivariateData()
    {
        auto statData = makeStatDocument(QString());
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        ZrStatColumn3 &x = statData->columns[columnA];
        ZrStatColumn3 &y = statData->columns[columnB];
        FixedSource exact({0.25, 0.5, 0.75});
        fit.generateBivariate(0, 10, 1, 2, 0, RegressionLinear, 1, 6, x, y, exact);
        QCOMPARE(columnTexts(x, 3), QStringLiteral("2.8|5.5|8.3"));
        QCOMPARE(columnTexts(y, 3), QStringLiteral("6.6|12|17.6"));

        ZrPortableRandom random(11);
        x.clear();
        y.clear();
        fit.generateBivariate(0, 50, 3, 0.5, 0, RegressionLinear, 0.7, 200, x, y, random);
        ZrStatTwoColumnData check;
        check.setStatData(statData.get());
        const ZrRegressionResult result = check.calculate(columnA, columnB, RegressionLinear);
        QCOMPARE(result.n, 200);
        QVERIFY2(std::fabs(result.cOrR - 0.7) <= 0.01, qPrintable(QString::number(result.cOrR)));

        // A quadratic target makes exactly one noise pass.
        FixedSource counted({0.2, 0.6, 0.4, 0.9});
        x.clear();
        y.clear();
        fit.generateBivariate(0, 10, 1, 1, 1, RegressionQuadratic, 0.5, 20, x, y, counted);
        QCOMPARE(counted.calls, 40);
    }
};

ZR_TEST_MAIN(TestZrStatTwoColumnData)
#include "tst_zrstattwocolumndata.moc"
