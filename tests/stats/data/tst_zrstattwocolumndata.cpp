/*
 * Checks the fits between two columns: coefficients, shown texts, predictions, derived columns and
 * generated data. A case usually turns a short text into a document, hands it to
 * ZrStatTwoColumnData, calls calculate() and then reads the result or the statistic texts, which
 * reflect the latest fit. Expected numbers come from small data worked by hand, from stated
 * references, or from two independent computations kept here: least squares in exact rationals and
 * a median line by its definition. Seeded engines and a fixed source of numbers keep the random
 * cases repeatable.
 */
#include "ZrStatFormulaFixture.h"
#include "ZrStatTwoColumnData.h"
#include "ZrTestApp.h"
#include "ZrUniformSource.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {
constexpr int columnA = 0;
constexpr int columnB = 1;

/// Within the tolerance of expected; NaN only where NaN is expected.
bool near(double actual, double expected, double tolerance = 1e-9)
{
    // A finite tolerance makes no sense for these values: NaN must meet NaN, and an infinity must
    // match in sign.
    if (!std::isfinite(expected))
        return std::isnan(expected) ? std::isnan(actual) : actual == expected;
    // The tolerance is relative above 1 and absolute below it: 1e-9 allows 0.001 around 1e6, but
    // still 1e-9 around 0. A NaN result fails here, since comparing it gives false.
    return std::fabs(actual - expected) <= tolerance * std::max(1.0, std::fabs(expected));
}

// Expected value for a number that a refused fit, or a model without it, must not supply.
constexpr double none = std::numeric_limits<double>::quiet_NaN();

using Rational = boost::multiprecision::cpp_rational;
using Integer = boost::multiprecision::cpp_int;

/// The double's exact value.
Rational exactOf(double v)
{
    // The value must be finite. frexp splits it into a mantissa of size 0.5 to 1 and a power of
    // two; scaling the mantissa by 2^53 makes it whole without loss, and the exponent drops by 53
    // to match. For 6 that is 0.75 and 3, giving 0.75·2^53 divided by 2^50.
    int exponent = 0;
    const double mantissa = std::frexp(v, &exponent);
    Rational r(Integer(static_cast<long long>(std::ldexp(mantissa, 53))));
    exponent -= 53;
    // A shift count cannot be negative, so the size is shifted and the sign decides below between
    // multiplying and dividing.
    const Integer power = Integer(1) << std::abs(exponent);
    // Both branches are wrapped in Rational because Boost's arithmetic yields expression types
    // that differ between a product and a quotient, and the conditional needs one type.
    return exponent >= 0 ? Rational(r * power) : Rational(r / power);
}

// Exact for negative k too: -3 gives the fraction 1/1000, which no double can hold.
Rational powerOfTen(int k)
{
    Integer p = 1;
    for (int i = 0; i < std::abs(k); ++i)
        p *= 10;
    return k >= 0 ? Rational(p) : Rational(Rational(1) / p);
}

/// A shown number ("-2.0841e-3", "25.561108") read exactly, with the unit
/// of its last digit.
std::pair<Rational, Rational> readShown(const QString &text)
{
    // For "-2.0841e-3" the mantissa is -2.0841 with four decimals and the exponent is -3. Without
    // the point the digits are -20841 and the unit is 10^(-3-4) = 10^-7, so the value is
    // -20841·10^-7.
    const qsizetype mark = text.indexOf(u'e');
    QString mantissa = mark < 0 ? text : text.left(mark);
    const int exponent = mark < 0 ? 0 : text.mid(mark + 1).toInt();
    const qsizetype point = mantissa.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(mantissa.size() - point - 1);
    mantissa.remove(u'.');
    bool number = false;
    mantissa.toLongLong(&number);
    // A text that is no number, such as "Not Available", returns the unit -1. Real units are
    // positive, so callers test unit > 0 before using the value.
    if (!number)
        return {Rational(0), Rational(-1)};
    // Without leading zeros, which would read as octal.
    const bool negative = mantissa.startsWith(u'-');
    // The sign is set aside first so that the zeros behind it can be removed: "0.971329" has
    // become "0971329" by now. At least one character is kept, so "0" stays readable.
    std::string plain = mantissa.mid(negative ? 1 : 0).toStdString();
    plain.erase(0, std::min(plain.find_first_not_of('0'), plain.size() - 1));
    const Rational digits = negative ? Rational(-Integer(plain)) : Rational(Integer(plain));
    const Rational unit = powerOfTen(exponent - decimals);
    return {digits * unit, unit};
}

/// The exact weighted least-squares polynomial of the degree, from the
/// normal equations solved by Gaussian elimination in rationals.
std::vector<Rational> exactLeastSquares(
    const std::vector<double> &xs, const std::vector<double> &ys, int degree)
{
    const int size = degree + 1;
    // One row per coefficient, with the right-hand side as an extra last column. Entry (i, j) sums
    // x^(i+j) and the last column sums x^i·y, so row 0 belongs to the constant term.
    std::vector<std::vector<Rational>> m(size_t(size), std::vector<Rational>(size_t(size + 1)));
    for (size_t k = 0; k < xs.size(); ++k) {
        const Rational x = exactOf(xs[k]);
        const Rational y = exactOf(ys[k]);
        std::vector<Rational> powers(size_t(2 * size), Rational(1));
        for (size_t p = 1; p < powers.size(); ++p)
            powers[p] = powers[p - 1] * x;
        for (int i = 0; i < size; ++i) {
            for (int j = 0; j < size; ++j)
                m[size_t(i)][size_t(j)] += powers[size_t(i + j)];
            m[size_t(i)][size_t(size)] += powers[size_t(i)] * y;
        }
    }
    // Each step clears column c from every other row, above as well as below, which leaves a
    // diagonal system. There is no row exchange: the pivots are non-zero as long as there are at
    // least degree + 1 distinct x, which callers must ensure.
    for (int c = 0; c < size; ++c) {
        for (int r = 0; r < size; ++r) {
            if (r == c)
                continue;
            const Rational f = m[size_t(r)][size_t(c)] / m[size_t(c)][size_t(c)];
            for (int k = c; k <= size; ++k)
                m[size_t(r)][size_t(k)] -= f * m[size_t(c)][size_t(k)];
        }
    }
    // Constant term first. For the points (1,3) and (2,5) the rows 2 3 | 8 and 3 5 | 13 reduce to
    // 2 0 | 2 and 0 0.5 | 1, so the solution is 1 and 2, the line y = 1 + 2x.
    std::vector<Rational> solution;
    for (int i = 0; i < size; ++i)
        solution.push_back(m[size_t(i)][size_t(size)] / m[size_t(i)][size_t(i)]);
    return solution;
}

// Builds one column of a document text, such as "A:1.00,1.25". The decimals must be enough to
// write the values exactly, or the fit would see other numbers than the oracle.
QString columnText(const char *letter, const std::vector<double> &values, int decimals)
{
    QStringList texts;
    for (double v : values)
        texts << QString::number(v, 'f', decimals);
    return QLatin1String(letter) + QLatin1Char(':') + texts.join(QLatin1Char(','));
}

/// The 31 rows of R's data set `trees`: height (ft) and volume (cu ft).
const QStringList treeHeights = QStringLiteral(
    "70,65,63,72,81,83,66,75,80,75,79,76,76,69,75,74,85,86,71,64,78,80,74,72,77,81,82,80,80,80,87")
                                    .split(QLatin1Char(','));
// Entry i belongs to entry i of the heights. Cases that reorder the rows must move both together.
const QStringList treeVolumes
    = QStringLiteral("10.3,10.3,10.2,16.4,18.8,19.7,15.6,18.2,22.6,19.9,24.2,21.0,21.4,21.3,19.1,"
                     "22.2,33.8,27.4,25.7,24.9,34.5,31.7,36.3,38.3,42.6,55.4,55.7,58.3,51.5,51.0,"
                     "77.0")
          .split(QLatin1Char(','));

/// A Mersenne twister's raw outputs, which the standard fixes, drive a
/// Fisher-Yates shuffle: the same order from every compiler.
template<typename T> void shuffled(QList<T> &items, std::mt19937 &engine)
{
    // Position i is swapped with one of 0..i, so each item is settled once. The standard's
    // distributions and std::shuffle may differ between libraries, which is why the raw output is
    // reduced by a plain remainder. A list of one item or none is left as it is.
    for (qsizetype i = items.size() - 1; i > 0; --i)
        items.swapItemsAt(i, qsizetype(engine() % quint32(i + 1)));
}

/// The median line by its definition, written apart from the program:
/// the pairs repeated by frequency and sorted by x, then y; the outer
/// thirds the first and last floor(n/3) of them; b from the thirds'
/// medians, a the median of y - b·x over every pair (neither without a
/// finite b: the fit is refused).
std::pair<double, double> medianLineOracle(QList<std::pair<double, double>> pairs)
{
    std::sort(pairs.begin(), pairs.end());
    const qsizetype n = pairs.size();
    // At least three pairs are required, because with k = 0 the medians below would index into
    // empty lists. For n = 31 each outer third has 10 pairs and the middle keeps 11.
    const qsizetype k = n / 3;
    // Takes its list by value, so sorting it does not disturb the caller's. An even count averages
    // the two middle values.
    const auto median = [](QList<double> values) {
        std::sort(values.begin(), values.end());
        const qsizetype m = values.size();
        return m % 2 == 1 ? values[m / 2] : (values[m / 2 - 1] + values[m / 2]) / 2;
    };
    QList<double> xLow;
    QList<double> yLow;
    QList<double> xHigh;
    QList<double> yHigh;
    // The medians of x and y are taken separately within a third, so the point they form need not
    // be one of the pairs.
    for (qsizetype i = 0; i < k; ++i) {
        xLow << pairs[i].first;
        yLow << pairs[i].second;
        xHigh << pairs[n - 1 - i].first;
        yHigh << pairs[n - 1 - i].second;
    }
    // For x = 1..9 and y = 2x + 1 the outer medians are (2, 5) and (8, 17), so b = 12 / 6 = 2.
    // Equal x medians divide by 0, giving an infinity or NaN, which the next test turns into a
    // pair of NaN.
    const double b = (median(yHigh) - median(yLow)) / (median(xHigh) - median(xLow));
    if (!std::isfinite(b))
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    QList<double> residuals;
    for (const auto &pair : pairs)
        residuals << pair.second - b * pair.first;
    // The constant comes first and the slope second, the order in which callers unpack the pair.
    return {median(residuals), b};
}

/// Hands out a fixed cycle of uniform numbers and counts the calls.
class FixedSource : public ZrUniformSource
{
public:
    explicit FixedSource(QList<double> cycle) : values(std::move(cycle)) { }
    // The cycle must not be empty. The counter runs on between generators that share a source, so
    // a second one continues where the first stopped.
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
        // A text such as 5*2 is a value with frequency 2. It counts as two pairs, so three rows
        // give n = 4.
        QTest::newRow("linear with frequencies")
            << "A:1,2,3 B:3,5*2,7" << 0 << 0 << 1.0 << 2.0 << 1.0 << 4;
        QTest::newRow("linear one pair") << "A:1 B:2" << 0 << 5 << none << none << none << 1;
        // Column A has a value only in row 0 and column B only in row 1, so no row holds both and
        // there is no pair at all.
        QTest::newRow("linear no pairs") << "A:1 B:,2" << 0 << 3 << none << none << none << 0;
        // The data follow 1 + 2x + 3x², for example 1 + 6 + 27 = 34 at x = 3. The cOrR column
        // means the third coefficient here and the correlation in the other models; the median
        // line has neither.
        QTest::newRow("quadratic") << "A:0,1,2,3 B:1,6,17,34" << 1 << 0 << 1.0 << 2.0 << 3.0 << 4;
        QTest::newRow("quadratic two pairs")
            << "A:1,2 B:2,4" << 1 << 6 << none << none << none << 2;
        QTest::newRow("power") << "A:1,2,4 B:3,6,12" << 2 << 0 << 3.0 << 1.0 << 1.0 << 3;
        // n counts the pairs the fit used.
        QTest::newRow("power leaves out y below 0")
            << "A:1,2,4,8 B:3,6,12,-1" << 2 << 0 << 3.0 << 1.0 << 1.0 << 3;
        // The y values are 2·e^(x/2), so the last one is 2e.
        QTest::newRow("exponential") << "A:0,1,2 B:2,3.2974425414002564,5.4365636569180902" << 3
                                     << 0 << 2.0 << 0.5 << 1.0 << 3;
        QTest::newRow("logarithmic") << "A:1,2.7182818284590451,7.3890560989306504 B:1,3,5" << 4
                                     << 0 << 1.0 << 2.0 << 1.0 << 3;
        // A median line has no correlation, so a fitted result still reports NaN for it.
        QTest::newRow("median line")
            << "A:1,2,3,4,5,6,7,8,9 B:3,5,7,9,11,13,15,17,19" << 5 << 0 << 1.0 << 2.0 << none << 9;
        QTest::newRow("median line two pairs")
            << "A:1,2 B:3,5" << 5 << 7 << none << none << none << 2;
        QTest::newRow("reciprocal") << "A:1,2,4 B:3,2,1.5" << 6 << 0 << 1.0 << 2.0 << 1.0 << 3;
        // A zero x refuses the whole reciprocal fit, whereas the power model drops the pairs
        // outside its domain and carries on. The refused fit reports all three pairs in n.
        QTest::newRow("reciprocal with x 0")
            << "A:0,2,4 B:3,2,1.5" << 6 << 1 << none << none << none << 3;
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
        // The fit works on the document through a bare pointer, so statData is declared first and
        // outlives it.
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        const ZrRegressionResult result = fit.calculate(columnA, columnB, model);
        QCOMPARE(result.status, status);
        QCOMPARE(result.model, model);
        QCOMPARE(result.n, n);
        QVERIFY2(near(result.a, a, 1e-7), qPrintable(QString::number(result.a, 'g', 17)));
        QVERIFY2(near(result.b, b, 1e-7), qPrintable(QString::number(result.b, 'g', 17)));
        QVERIFY2(near(result.cOrR, cOrR, 1e-7), qPrintable(QString::number(result.cOrR, 'g', 17)));
        // The returned result is also kept in the object, which is what the predictions and texts
        // are read from.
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
                // Fixed notation with two decimals keeps the quarters. The default of six
                // significant digits would write 1000000000.25 as 1e+09 and flatten the data.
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
        // A purely relative bound, unlike near(), which would be absolute here because the
        // covariance is below 1.
        QVERIFY2(std::fabs(result.covariance - covariance) < 1e-12 * covariance,
            qPrintable(QString::number(result.covariance, 'g', 17)));
        QVERIFY2(near(result.a, a, 1e-12), qPrintable(QString::number(result.a, 'g', 17)));
    }

    void linearDetails()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,3,4 B:2,3,5,4"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        // The means are 2.5 and 3.5 and the products add up to 39, leaving 39 - 4·2.5·3.5 = 4.
        // Divided by the x spread of 5 that is the slope 0.8, and divided by n = 4 it is the
        // covariance 1.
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
        // The first name is a heading without a value of its own, so value i belongs to name i +
        // 1. Index 10 of the values, the mean 2.5 of column A, thus belongs to name 11.
        QCOMPARE(names.size(), values.size() + 1);
        QCOMPARE(values.mid(0, 10),
            QStringList({"4", "", "0.8", "1.5", "0.8", "B = 1.5 + 0.8A", "1", "39", "", "A"}));
        QCOMPARE(values.at(10), QStringLiteral("2.5"));
    }

    void unpairedRows()
    {
        // Three ways for row 3 to lose its pair: y missing, x masked, y masked. The other three
        // rows lie on y = 2x, and the fit must use them and still report the unpaired row.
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

    /// A refused fit keeps no coefficients, neither zeros nor those of the
    /// fit before it, so its predictions are empty.
    void aRefusedFitKeepsNoCoefficients()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,4 B:3,2,1.5"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, RegressionReciprocal);
        // The document is changed under the same fit object. The valid fit made before it leaves
        // coefficients behind that must not survive the refusal.
        statData->columns[columnA].setText(0, QStringLiteral("0"));
        const ZrRegressionResult zero = fit.calculate(columnA, columnB, RegressionReciprocal);
        QCOMPARE(zero.status, int(RegressionZeroX));
        QVERIFY(std::isnan(zero.a) && std::isnan(zero.b) && std::isnan(zero.cOrR));
        QVERIFY(fit.predictY(2, RegressionReciprocal).isEmpty());
        ZrStatColumn3 out;
        fit.fittedColumn(columnA, columnB, RegressionReciprocal, out);
        QVERIFY(out.cells.isEmpty());
        // Putting the 1 back shows that a refusal does not block later fits.
        statData->columns[columnA].setText(0, QStringLiteral("1"));
        QCOMPARE(
            fit.calculate(columnA, columnB, RegressionReciprocal).status, int(RegressionFitted));
    }

    /// The median line of R's `trees` (volume against height) in three row
    /// orders: one line, B = -176.1 + 2.7A, with the pairs taken in order of
    /// x, then y (tied heights split between thirds by volume). The least
    /// squares line is the control that held before.
    /// References: python3 fractions (the median line by its definition)
    /// and statistics.linear_regression.
    void medianLineIsOneLineWhateverTheRowOrder_data()
    {
        QTest::addColumn<int>("order");
        QTest::newRow("as R lists them") << 0;
        QTest::newRow("reversed") << 1;
        QTest::newRow("shuffled") << 2;
    }
    void medianLineIsOneLineWhateverTheRowOrder()
    {
        QFETCH(int, order);
        QList<int> rows;
        for (int i = 0; i < treeHeights.size(); ++i)
            rows << i;
        if (order == 1)
            std::reverse(rows.begin(), rows.end());
        std::mt19937 engine(7);
        // The engine is built anew from the same seed for each data row, so the shuffled order is
        // the same in every run.
        if (order == 2)
            shuffled(rows, engine);
        QStringList heights;
        QStringList volumes;
        for (int row : rows) {
            heights << treeHeights.at(row);
            volumes << treeVolumes.at(row);
        }
        auto statData = makeStatDocument(QStringLiteral("A:") + heights.join(QLatin1Char(','))
            + QStringLiteral(" B:") + volumes.join(QLatin1Char(',')));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        const ZrRegressionResult median = fit.calculate(columnA, columnB, RegressionMedianLine);
        QCOMPARE(median.status, int(RegressionFitted));
        QVERIFY2(near(median.a, -176.1, 1e-13), qPrintable(QString::number(median.a, 'g', 17)));
        QVERIFY2(near(median.b, 2.7, 1e-13), qPrintable(QString::number(median.b, 'g', 17)));
        // The slice skips n and the section heading. Since a median line has no correlation text,
        // its coefficients start one place earlier than those of the straight line.
        QCOMPARE(
            fit.statisticValues().mid(2, 3), QStringList({"-176.1", "2.7", "B = -176.1 + 2.7A"}));
        const ZrRegressionResult line = fit.calculate(columnA, columnB, RegressionLinear);
        QVERIFY(near(line.a, -87.1236135388527, 1e-12));
        QVERIFY(near(line.b, 1.5433497536945813, 1e-12));
    }

    /// A generated family of data sets with many tied x values, some pairs
    /// counted twice or three times: each shuffled five times gives one
    /// line, the oracle's.
    void medianLineOverShuffledRows()
    {
        std::mt19937 engine(98);
        for (int set = 0; set < 150; ++set) {
            // Sizes run from 3, the fewest pairs a median line accepts, to 30. With only 1 to 7
            // distinct x the sort is full of ties, and a set with a single x has no slope, so
            // refusals are covered too.
            const int size = 3 + int(engine() % 28);
            const int xValues = 1 + int(engine() % 7);
            QList<std::pair<QString, QString>> cells;
            QList<std::pair<double, double>> expanded;
            for (int i = 0; i < size; ++i) {
                const int x = int(engine() % quint32(xValues));
                // Quarter steps from -3 to 7, which six significant digits write exactly. The text
                // in the document and the number given to the oracle are therefore the same value.
                const double y = int(engine() % 41) / 4.0 - 3;
                const int frequency = set % 3 == 0 ? 1 + int(engine() % 3) : 1;
                cells << std::pair(QString::number(x), QString::number(y));
                if (frequency > 1)
                    cells.last().second += QStringLiteral("*%1").arg(frequency);
                // The oracle knows no frequencies, so a pair of frequency 3 is listed three times
                // for it while the document gets one row marked *3.
                for (int f = 0; f < frequency; ++f)
                    expanded << std::pair(double(x), y);
            }
            const auto [a, b] = medianLineOracle(expanded);
            double firstA = 0;
            double firstB = 0;
            for (int pass = 0; pass < 5; ++pass) {
                // Pass 0 keeps the generated order and supplies the reference. The passes after it
                // shuffle the already shuffled list further.
                if (pass > 0)
                    shuffled(cells, engine);
                QStringList xs;
                QStringList ys;
                for (const auto &cell : std::as_const(cells)) {
                    xs << cell.first;
                    // Both cells carry the frequency, as a pair's do.
                    const QString frequency = cell.second.section(QLatin1Char('*'), 1);
                    if (!frequency.isEmpty())
                        xs.last() += QLatin1Char('*') + frequency;
                    ys << cell.second;
                }
                auto statData = makeStatDocument(QStringLiteral("A:") + xs.join(QLatin1Char(','))
                    + QStringLiteral(" B:") + ys.join(QLatin1Char(',')));
                ZrStatTwoColumnData fit;
                fit.setStatData(statData.get());
                const ZrRegressionResult result
                    = fit.calculate(columnA, columnB, RegressionMedianLine);
                const QString where
                    = QStringLiteral("set %1 pass %2: A:%3 B:%4")
                          .arg(set)
                          .arg(pass)
                          .arg(xs.join(QLatin1Char(',')), ys.join(QLatin1Char(',')));
                QVERIFY2(near(result.a, a, 1e-12) && near(result.b, b, 1e-12),
                    qPrintable(where
                        + QStringLiteral(" gives %1 + %2x, not %3 + %4x")
                              .arg(result.a)
                              .arg(result.b)
                              .arg(a)
                              .arg(b)));
                if (pass == 0) {
                    firstA = result.a;
                    firstB = result.b;
                } else {
                    // The passes must agree to the last bit, not merely within the tolerance used
                    // against the oracle. NaN is let through because it never equals itself; that
                    // both are NaN was checked above.
                    QVERIFY2((std::isnan(a) || result.a == firstA)
                            && (std::isnan(b) || result.b == firstB),
                        qPrintable(where));
                }
            }
        }
    }

    /// The regression section's texts: the n each fit used, "Not
    /// Available" for every number of a refused fit with the reason in the
    /// equation's place, and coefficients with six significant digits.
    /// References: python3 fractions (the quadratic's normal equations
    /// solved exactly, x 0..600 and 680), math.log.
    void fitTextsShowWhatTheFitUsed_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("values");
        const QString unavailable = QStringLiteral("Not Available");
        // Five rows but n = 3, because the two pairs with x = 0 have no logarithm and are left out
        // of the fit. The kept pairs lie on y = 3x.
        QTest::newRow("power leaves out x = 0")
            << "A:0,0,1,2,4 B:5,7,3,6,12" << int(RegressionPower)
            << QStringList {"3", "", "1", "3", "1", "B = 3*A^1"};
        QTest::newRow("logarithmic leaves out x = 0")
            << "A:0,1,2.7182818284590451,7.3890560989306504 B:9,1,3,5" << int(RegressionLogarithmic)
            << QStringList {"3", "", "1", "1", "2", "B = 1 + 2 ln(A)"};
        // Here n counts the pairs looked at, and the message names how many of them have x = 0.
        // The refused power fit below reports n = 0 instead, as none of its pairs is in the
        // domain.
        QTest::newRow("reciprocal refused for x = 0")
            << "A:0,2,4 B:3,2,1.5" << int(RegressionReciprocal)
            << QStringList {"3", "", unavailable, unavailable, unavailable,
                   "Not Available: x = 0 in 1 of 3 pairs"};
        QTest::newRow("power without a pair in its domain")
            << "A:0,-1,-2 B:1,2,3" << int(RegressionPower)
            << QStringList {"0", "", unavailable, unavailable, unavailable,
                   "Not Available: no pairs with x > 0 and y > 0"};
        QTest::newRow("quadratic of two pairs")
            << "A:1,2 B:2,4" << int(RegressionQuadratic)
            << QStringList {"2", "", unavailable, unavailable, unavailable,
                   "Not Available: fewer than three pairs"};
        QTest::newRow("median line of two pairs") << "A:1,2 B:2,4" << int(RegressionMedianLine)
                                                  << QStringList {"2", "", unavailable, unavailable,
                                                         "Not Available: fewer than three pairs"};
        // Sizes from 0.1 up show up to six decimals and smaller ones up to six significant digits
        // with an exponent. Trailing zeros are dropped, so -2.08410e-3 appears as -2.0841e-3.
        QTest::newRow("quadratic with small coefficients")
            << "A:0,100,200,300,400,500,600,680 B:4.9,4.7,4.6,4.5,4.45,4.5,4.55,4.65"
            << int(RegressionQuadratic)
            << QStringList {"8", "", "4.897171", "-2.0841e-3", "2.52583e-6",
                   "B = 4.897171 + -2.0841e-3A + 2.52583e-6A^2"};
        // Controls that held before.
        QTest::newRow("linear") << "A:1,2,3,4 B:2,3,5,4" << int(RegressionLinear)
                                << QStringList {"4", "", "0.8", "1.5", "0.8", "B = 1.5 + 0.8A"};
        QTest::newRow("power") << "A:1,2,4 B:3,6,12" << int(RegressionPower)
                               << QStringList {"3", "", "1", "3", "1", "B = 3*A^1"};
    }
    void fitTextsShowWhatTheFitUsed()
    {
        QFETCH(QString, document);
        QFETCH(int, model);
        QFETCH(QStringList, values);
        auto statData = makeStatDocument(document);
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        // Another model first: none of its numbers may show.
        fit.calculate(
            columnA, columnB, model == RegressionLinear ? RegressionPower : RegressionLinear);
        fit.calculate(columnA, columnB, model);
        // Only the regression section is compared. The summary statistics of the columns follow it
        // in the same list.
        QCOMPARE(fit.statisticValues().mid(0, values.size()), values);
    }

    /// Fits of data far from x = 0, right to every place shown.
    /// References: R's lm for longley (Employed against Year, as in the
    /// issue); python3 fractions (the normal equations solved exactly) for
    /// longley's line and the Nile's flow against its years 1871..1970.
    void fitsOverCalendarYears_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("values");
        const QString longleyYears = QStringLiteral("A:1947,1948,1949,1950,1951,1952,1953,1954,"
                                                    "1955,1956,1957,1958,1959,1960,1961,1962");
        const QString employed = QStringLiteral(" B:60.323,61.122,60.171,61.187,63.221,63.639,"
                                                "64.989,63.761,66.019,67.857,68.169,66.513,68.655,"
                                                "69.564,69.331,70.551");
        // The 100 years pair by position with the 100 flows below, which the expected n of 100
        // confirms.
        QStringList nileYears;
        for (int year = 1871; year <= 1970; ++year)
            nileYears << QString::number(year);
        const QString nile = QStringLiteral("A:") + nileYears.join(QLatin1Char(','))
            + QStringLiteral(
                " B:1120,1160,963,1210,1160,1160,813,1230,1370,1140,995,935,1110,994,1020,960,"
                "1180,799,958,1140,1100,1210,1150,1250,1260,1220,1030,1100,774,840,874,694,940,"
                "833,701,916,692,1020,1050,969,831,726,456,824,702,1120,1100,832,764,821,768,845,"
                "864,862,698,845,744,796,1040,759,781,865,845,944,984,897,822,1010,771,676,649,"
                "846,812,742,801,1040,860,874,848,890,744,749,838,1050,918,986,797,923,975,815,"
                "1020,906,901,1170,912,746,919,718,714,740");
        // Near x = 1950 each x^4 is about 1.4·10^13 while neighbouring years differ by 1, so sums
        // of raw powers in doubles would spoil the shown decimals. The three large terms also
        // cancel almost entirely, to values near 65.
        QTest::newRow("longley quadratic")
            << longleyYears + employed << int(RegressionQuadratic)
            << QStringList {"16", "", "-25614.35225", "25.561108", "-6.35574e-3",
                   "B = -25614.35225 + 25.561108A + -6.35574e-3A^2"};
        QTest::newRow("longley line") << longleyYears + employed << int(RegressionLinear)
                                      << QStringList {"16", "", "0.971329", "-1335.105244",
                                             "0.716512", "B = -1335.105244 + 0.716512A"};
        QTest::newRow("Nile quadratic")
            << nile << int(RegressionQuadratic)
            << QStringList {"100", "", "281394.061455", "-289.435563", "7.46476e-2",
                   "B = 281394.061455 + -289.435563A + 7.46476e-2A^2"};
        QTest::newRow("Nile line") << nile << int(RegressionLinear)
                                   << QStringList {"100", "", "-0.465327", "6132.173579",
                                          "-2.714305", "B = 6132.173579 + -2.714305A"};
    }
    void fitsOverCalendarYears()
    {
        QFETCH(QString, document);
        QFETCH(int, model);
        QFETCH(QStringList, values);
        auto statData = makeStatDocument(document);
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, model);
        QCOMPARE(fit.statisticValues().mid(0, values.size()), values);
    }

    /// A coefficient within the fit's rounding of 0 shows 0; a model that
    /// cannot be fitted is refused with its reason.
    /// References: python3 fractions (exact least squares of the data as
    /// typed).
    void zerosAndRefusals_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<int>("model");
        QTest::addColumn<QStringList>("values");
        const QString unavailable = QStringLiteral("Not Available");
        // This list includes the correlation or third coefficient. The median line shows one
        // number fewer, which is why its case with equal x stands apart from the loop below.
        const QStringList equalX = {"4", "", unavailable, unavailable, unavailable,
            QStringLiteral("Not Available: every x is equal")};
        QTest::newRow("quadratic of a line")
            << "A:1,2,3,4,5,6 B:0.3,0.5,0.7,0.9,1.1,1.3" << int(RegressionQuadratic)
            << QStringList {"6", "", "0.1", "0.2", "0", "B = 0.1 + 0.2A + 0A^2"};
        QTest::newRow("quadratic of y = 0")
            << "A:1,2,3,4,5,6 B:0,0,0,0,0,0" << int(RegressionQuadratic)
            << QStringList {"6", "", "0", "0", "0", "B = 0 + 0A + 0A^2"};
        // The slope times the mean x and the mean y are both rounded, so their difference can be a
        // tiny number where the true intercept is 0. It must show as 0, not as a small power of
        // ten.
        QTest::newRow("line through 0")
            << "A:1,2,3,4,5,6 B:0.3,0.6,0.9,1.2,1.5,1.8" << int(RegressionLinear)
            << QStringList {"6", "", "1", "0", "0.3", "B = 0 + 0.3A"};
        QTest::newRow("quadratic of a line over years")
            << "A:2001,2002,2003,2004,2005,2006 B:6005,6008,6011,6014,6017,6020"
            << int(RegressionQuadratic)
            << QStringList {"6", "", "2", "3", "0", "B = 2 + 3A + 0A^2"};
        for (const int model : {RegressionLinear, RegressionQuadratic, RegressionPower,
                 RegressionExponential, RegressionLogarithmic, RegressionReciprocal}) {
            QTest::addRow("every x equal, model %d", model)
                << "A:3,3,3,3 B:1,2,3,5" << model << equalX;
        }
        QTest::newRow("every x equal, median line")
            << "A:3,3,3,3 B:1,2,3,5" << int(RegressionMedianLine)
            << QStringList {"4", "", unavailable, unavailable, "Not Available: every x is equal"};
        // Six pairs by frequency, yet only the x values 1 and 2. A quadratic needs three distinct
        // x, so the number of pairs alone does not decide.
        QTest::newRow("quadratic of two x values")
            << "A:1,1,2,2*3 B:1,2,3,4" << int(RegressionQuadratic)
            << QStringList {"6", "", unavailable, unavailable, unavailable,
                   "Not Available: fewer than three distinct x"};
        // The x are not all equal, but the outer thirds are 1, 5, 5 and 5, 5, 9 with median 5 in
        // both, so the slope would divide by 0. This gets its own reason.
        QTest::newRow("median line of equal third medians")
            << "A:1,5,5,5,5,5,5,5,9 B:1,2,3,4,5,6,7,8,9" << int(RegressionMedianLine)
            << QStringList {"9", "", unavailable, unavailable,
                   "Not Available: the outer thirds' x medians are equal"};
    }
    void zerosAndRefusals()
    {
        QFETCH(QString, document);
        QFETCH(int, model);
        QFETCH(QStringList, values);
        auto statData = makeStatDocument(document);
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, model);
        QCOMPARE(fit.statisticValues().mid(0, values.size()), values);
    }

    /// Lines and quadratics of data generated from exact polynomials with
    /// small whole noise, x from 0 to 10^4 + 20, against the exact least
    /// squares of the doubles computed here in rationals: every shown
    /// digit is right, a coefficient that is exactly 0 shows 0, and the
    /// error bound holds. Coefficients below 10^6 of offsets up to 2000
    /// (calendar years) show every place.
    void fitsAgainstExactLeastSquares()
    {
        std::mt19937 engine(20271);
        // Both ends are included. Each draw stands in its own statement, which fixes the order of
        // the draws and so the data of every trial.
        const auto pick = [&](int lo, int hi) { return lo + int(engine() % quint32(hi - lo + 1)); };
        const double offsets[] = {0, 1, 10, 100, 1947, 2000, 5000, 10000};
        const double steps[] = {1, 0.5, 0.25, 2};
        int checked = 0;
        for (int trial = 0; trial < 400; ++trial) {
            const int degree = 1 + trial % 2;
            const double offset = offsets[pick(0, 7)];
            const double step = steps[pick(0, 3)];
            // At least one point more than the degree needs, and all x distinct since the steps
            // are positive, so the exact elimination always has non-zero pivots.
            const int count = pick(degree + 2, 24);
            const bool noisy = trial % 5 != 0;
            const double p0 = pick(-50, 50);
            // Coefficients in quarters and sixteenths are exact in binary, as are the x values, so
            // the noise-free trials lie exactly on their polynomial and p2 = 0 gives a true zero
            // to test.
            const double p1 = pick(-20, 20) / 4.0;
            const double p2 = degree == 2 ? pick(-8, 8) / 16.0 : 0.0;
            std::vector<double> xs;
            std::vector<double> ys;
            for (int i = 0; i < count; ++i) {
                const double x = offset + step * i;
                const double noise = noisy ? pick(-3, 3) : 0;
                xs.push_back(x);
                ys.push_back(p0 + p1 * x + p2 * x * x + noise);
            }
            // With x in quarters and p2 in sixteenths, y is a multiple of 1/256, which eight
            // decimals write exactly. The document therefore holds the same doubles that the
            // oracle gets.
            auto statData = makeStatDocument(
                columnText("A", xs, 2) + QLatin1Char(' ') + columnText("B", ys, 8));
            ZrStatTwoColumnData fit;
            fit.setStatData(statData.get());
            const int model = degree == 2 ? RegressionQuadratic : RegressionLinear;
            const ZrRegressionResult result = fit.calculate(columnA, columnB, model);
            const QStringList shown = fit.statisticValues();
            const std::vector<Rational> exact = exactLeastSquares(xs, ys, degree);
            // The texts start with n and a heading. A line shows its correlation next, which moves
            // its coefficients from index 2 to index 3.
            const int first = degree == 2 ? 2 : 3;
            // For a line the third entry is the correlation, but the loop ends at the degree and
            // does not read it.
            const double computed[] = {result.a, result.b, result.cOrR};
            const double errors[] = {result.aError, result.bError, result.cError};
            for (int i = 0; i <= degree; ++i) {
                const QString text = shown.at(first + i);
                const Rational &e = exact[size_t(i)];
                const QString where
                    = QStringLiteral("trial %1, coefficient %2: %3, exact %4, computed %5 ± %6")
                          .arg(trial)
                          .arg(i)
                          .arg(text)
                          .arg(e.convert_to<double>(), 0, 'g', 17)
                          .arg(computed[i], 0, 'g', 17)
                          .arg(errors[i], 0, 'g', 3);
                // Zero is decided exactly in rationals, and the test works both ways: a true zero
                // must show as 0 and any other coefficient must not.
                if (e == 0) {
                    QVERIFY2(text == QLatin1String("0"), qPrintable(where));
                    continue;
                }
                QVERIFY2(text != QLatin1String("0"), qPrintable(where));
                const auto [value, unit] = readShown(text);
                QVERIFY2(unit > 0, qPrintable(where));
                const Rational off = abs(value - e);
                // The shown text may be off by at most 11/20 of its last digit's unit: half a unit
                // for rounding and a twentieth as slack. Whole factors keep the comparison exact.
                QVERIFY2(off * 20 <= unit * 11, qPrintable(where));
                QVERIFY2(abs(exactOf(computed[i]) - e) <= exactOf(errors[i]), qPrintable(where));
                if (offset <= 2000 && abs(e) < 1000000) {
                    // Six decimals, or six significant digits below 0.1.
                    const qsizetype mark = text.indexOf(u'e');
                    // A stricter unit than the one read from the text, which grows when trailing
                    // zeros are dropped. "-2.0841e-3" reads as 10^-7, but six significant digits
                    // mean 10^(-3-5) = 10^-8.
                    const Rational full
                        = powerOfTen(mark < 0 ? -6 : text.mid(mark + 1).toInt() - 5);
                    QVERIFY2(off * 20 <= full * 11, qPrintable(where));
                }
                ++checked;
            }
        }
        // 200 lines and 200 quadratics have 1000 coefficients, less the exact zeros. The floor
        // makes sure the loop did not skip its way to a pass.
        QVERIFY(checked > 600);
    }

    void predictions()
    {
        auto statData = makeStatDocument(QStringLiteral("A:1,2,4 B:3,2,1.5"));
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        fit.calculate(columnA, columnB, RegressionReciprocal);
        // The fit is y = 1 + 2/x, so x = 2 predicts 2. The cell is a single value and not a range,
        // so its upper limit equals its value.
        const ZrStatCell predicted = fit.predictY(2, RegressionReciprocal);
        QCOMPARE(predicted.value, 2.0);
        QCOMPARE(predicted.upper, 2.0);
        QCOMPARE(predicted.text, QStringLiteral("2"));
        QCOMPARE(predicted.frequency, 1.0);
        // An x this close to 0 is treated as 0 for the reciprocal model, so the cell is empty
        // rather than huge.
        QVERIFY(fit.predictY(1e-8, RegressionReciprocal).isEmpty());
        QCOMPARE(fit.predictY(zrStatEmptyValue, RegressionLinear).frequency, 0.0);
        // No model has the number 9, and an unknown model also predicts an empty cell.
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
        // Residuals are y minus the fit, 2 - 2.33333333 in row 0. Row 3 lacks x and row 4 lacks y,
        // so both stay empty, although row 4 did get a fitted value.
        fit.residualColumn(columnA, columnB, RegressionLinear, out);
        QCOMPARE(columnTexts(out, 5), QStringLiteral("-0.33333333|0.66666667|-0.33333333||"));
        // Solves the line for x: (8 - 1/3) / 2 = 3.83333333 in row 3, which has y but no x. The x
        // residuals below are x minus these values and need both.
        fit.inverseFittedColumn(columnA, columnB, RegressionLinear, out);
        QCOMPARE(
            columnTexts(out, 4), QStringLiteral("0.83333333|2.33333333|2.83333333|3.83333333"));
        fit.xResidualColumn(columnA, columnB, RegressionLinear, out);
        QCOMPARE(columnTexts(out, 4), QStringLiteral("0.16666667|-0.33333333|0.16666667|"));

        // A flat fit has no inverse.
        auto flat = makeStatDocument(QStringLiteral("A:1,2,3 B:5,5,5"));
        fit.setStatData(flat.get());
        // A slope of 0 would be the divisor here. out still holds the column of the call before,
        // so the check also shows that it is emptied.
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
        // The y values double with each step of x, so the fit is 1·e^(x ln 2). The equation is
        // value 5 and name 6, one apart because the first name has no value.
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
        // The pattern 11, 9, 12, 8 has the mean 10 and seasonal offsets 1, -1, 2 and -2. Taking
        // them off leaves 10 in every row, the first and last included, where no centred average
        // exists.
        fit.deseasonalise(4, columnA, out);
        QCOMPARE(columnTexts(out, 12), QStringLiteral("10|10|10|10|10|10|10|10|10|10|10|10"));
        // Period 8: only rows 4..7 have moving averages; the other residues
        // have no seasonal offset.
        fit.deseasonalise(8, columnA, out);
        QCOMPARE(out.rowCount(), 12);
        // A period of 0 and one longer than the table both give an empty column, even though out
        // was filled by the call before.
        fit.deseasonalise(0, columnA, out);
        QVERIFY(out.cells.isEmpty());
        fit.deseasonalise(20000, columnA, out);
        QVERIFY(out.cells.isEmpty());
    }

    void timeSeries()
    {
        ZrStatColumn3 series;
        FixedSource source({0.9, 0.1, 0.7, 0.3});
        // With no seasonal part and no noise the series is just 10 + 2·row, whatever the source
        // hands out.
        series.generateTimeSeries(4, 10, 2, 0, RegressionLinear, 0, 0, 0, 6, source);
        QCOMPARE(columnTexts(series, 6), QStringLiteral("10|12|14|16|18|20"));

        // The seasonal offsets add up to 0.
        ZrStatColumn3 seasonal;
        seasonal.generateTimeSeries(4, 0, 1, 0, RegressionLinear, 0, 0.5, 0, 8, source);
        double offsets = 0;
        for (int row = 0; row < 4; ++row)
            offsets += seasonal.cell(row).value - row;
        // Subtracting the trend, which here equals the row, leaves the offsets of one period. The
        // allowance of 0.2 covers rounding in the four cells.
        QVERIFY2(std::fabs(offsets) <= 0.2, qPrintable(QString::number(offsets)));
        // Rows one period apart share their offset, so their difference is the trend alone, four
        // steps of 1.
        QVERIFY(near(seasonal.cell(4).value - seasonal.cell(0).value, 4.0));

        // Row 0 of the reciprocal and logarithmic models stays empty.
        ZrStatColumn3 reciprocal;
        // The logarithmic model is used here, despite the variable's name. Row 0 has no logarithm,
        // and row 1 gives 1 + ln 1 = 1.
        reciprocal.generateTimeSeries(1, 1, 1, 0, RegressionLogarithmic, 0, 0, 0, 3, source);
        QVERIFY(reciprocal.cell(0).isEmpty());
        QCOMPARE(reciprocal.cell(1).value, 1.0);
    }

    void bivariateData()
    {
        auto statData = makeStatDocument(QString());
        ZrStatTwoColumnData fit;
        fit.setStatData(statData.get());
        // References into the document, so whatever the generator writes is what a later fit of
        // the same document reads.
        ZrStatColumn3 &x = statData->columns[columnA];
        ZrStatColumn3 &y = statData->columns[columnB];
        FixedSource exact({0.25, 0.5, 0.75});
        // The expected x match 11 times the drawn number, rounded to one decimal: 0.25 gives 2.75
        // and so 2.8. With a correlation of 1 no noise is added and y follows the rounded x, 1 +
        // 2·2.8 = 6.6.
        fit.generateBivariate(0, 10, 1, 2, 0, RegressionLinear, 1, 6, x, y, exact);
        QCOMPARE(columnTexts(x, 3), QStringLiteral("2.8|5.5|8.3"));
        QCOMPARE(columnTexts(y, 3), QStringLiteral("6.6|12|17.6"));

        ZrPortableRandom random(11);
        x.clear();
        y.clear();
        fit.generateBivariate(0, 50, 3, 0.5, 0, RegressionLinear, 0.7, 200, x, y, random);
        // A separate object fits the generated columns, so the correlation is measured from the
        // data and does not come from the generator's own state.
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
        // 20 rows take one draw each for x and one each for the noise. Further passes to approach
        // the wanted correlation would raise the count above 40.
        QCOMPARE(counted.calls, 40);
    }
};

ZR_TEST_MAIN(TestZrStatTwoColumnData)
#include "tst_zrstattwocolumndata.moc"
