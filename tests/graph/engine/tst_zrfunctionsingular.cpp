/*
 * Checks where a compiled function becomes singular and why, without sampling it. Each row gives a
 * formula, an angle system, a search interval and the expected places with their kinds; the test
 * compiles the formula, selects its piece and compares what singularPlaces() returns, one by one
 * and in ascending order. The rows cover zeros that are crossed, merely touched, close together or
 * absent, and places with more than one cause.
 */
#include "ZrEnginePlane.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>

// Lets Qt Test store the vectors in its data table. The declarations must come before addColumn
// and QFETCH use the types, and outside any namespace.
Q_DECLARE_METATYPE(std::vector<double>)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {
/// Whether two doubles lie within a few units of their last place.
bool nearBits(double a, double b)
{
    // The allowance grows with b but never falls below that for 1: about 9e-16 when 0 is expected,
    // about 2.7e-13 at 300. A NaN fails, since the comparison is then false.
    return std::fabs(a - b)
        <= 4 * std::numeric_limits<double>::epsilon() * std::max(1.0, std::fabs(b));
}

QString placesText(const std::vector<ZrSingularPlace> &places)
{
    // Seventeen significant digits identify a double exactly, so a failure message shows even a
    // difference in the last bit.
    QStringList texts;
    for (const ZrSingularPlace &place : places)
        texts << QStringLiteral("%1:%2").arg(place.x, 0, 'g', 17).arg(place.kind);
    return texts.join(QLatin1Char(' '));
}
} // namespace

/// The singular places of a function, found from its compiled program.
class TestZrFunctionSingular : public QObject
{
    Q_OBJECT

private slots:
    // Places by hand (multiples of pi to the double's precision, and the
    // roots of the rows' factors); the kinds are the parts that reach
    // their critical value there.
    void singularPlaces_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        // Places and kinds are parallel lists: entry i of one belongs to entry i of the other.
        QTest::addColumn<std::vector<double>>("places");
        QTest::addColumn<std::vector<int>>("kinds");
        const double pi = 3.141592653589793;
        // Held as int because the column is declared int, and a table value has to match its
        // column's type; the degree and grad rows convert for the same reason.
        const int radians = AngleSystemRadians;
        QTest::newRow("divisor") << "y=1/x" << radians << -10.0 << 10.0 << std::vector<double> {0.0}
                                 << std::vector<int> {SingularDivisor};
        // The result is sorted by x, so -3 comes before 1 although its factor is written second.
        QTest::newRow("divisor pair")
            << "y=1/((x-1)(x+3))" << radians << -10.0 << 10.0 << std::vector<double> {-3.0, 1.0}
            << std::vector<int> {SingularDivisor, SingularDivisor};
        // The divisor is (x-1)^2, which touches 0 without changing sign, so looking for sign
        // changes alone would miss it.
        QTest::newRow("touching divisor")
            << "y=1/(x^2-2x+1)" << radians << -10.0 << 10.0 << std::vector<double> {1.0}
            << std::vector<int> {SingularDivisor};
        // The zeros are only 0.002 apart, because 0.001^2 = 0.000001. A coarse step over both
        // would see the same sign at each end.
        QTest::newRow("close divisor zeros") << "y=1/(x^2-0.000001)" << radians << -10.0 << 10.0
                                             << std::vector<double> {-0.001, 0.001}
                                             << std::vector<int> {SingularDivisor, SingularDivisor};
        QTest::newRow("no divisor zero") << "y=1/(x^2+1)" << radians << -10.0 << 10.0
                                         << std::vector<double> {} << std::vector<int> {};
        // The factor cancels and the curve tends to 1 - 3 = -2, but the program still divides by 0
        // at x = 1, so the place is reported.
        QTest::newRow("hole") << "y=(x^3-3x)(x-1)/(x-1)" << radians << -10.0 << 10.0
                              << std::vector<double> {1.0} << std::vector<int> {SingularDivisor};
        // Odd multiples of pi/2 within 10: 2.5 pi = 7.85 is inside and 3.5 pi = 11.0 is not, which
        // leaves six. The divisor is at least 1 and adds none.
        QTest::newRow("tangent over a square")
            << "y=tan(x)/(x^2+1)" << radians << -10.0 << 10.0
            << std::vector<double> {-2.5 * pi, -1.5 * pi, -0.5 * pi, 0.5 * pi, 1.5 * pi, 2.5 * pi}
            << std::vector<int>(6, SingularAnglePole);
        QTest::newRow("cotangent") << "y=cot(x)" << radians << -7.0 << 7.0
                                   << std::vector<double> {-2 * pi, -pi, 0.0, pi, 2 * pi}
                                   << std::vector<int>(5, SingularAnglePole);
        // In degrees the poles are 90 + 180k, so 270 is inside the interval and 450 outside; in
        // grads, below, they are 100 + 200k.
        QTest::newRow("tangent in degrees")
            << "y=tan(x)" << int(AngleSystemDegrees) << -400.0 << 400.0
            << std::vector<double> {-270.0, -90.0, 90.0, 270.0}
            << std::vector<int>(4, SingularAnglePole);
        QTest::newRow("secant in grads") << "y=sec(x)" << int(AngleSystemGrads) << -400.0 << 400.0
                                         << std::vector<double> {-300.0, -100.0, 100.0, 300.0}
                                         << std::vector<int>(4, SingularAnglePole);
        // The argument touches 0 where sin(x) = -1 and is never negative, another case without a
        // sign change.
        QTest::newRow("touching logarithm") << "y=ln(1+sin(x))" << radians << -10.0 << 10.0
                                            << std::vector<double> {-2.5 * pi, -0.5 * pi, 1.5 * pi}
                                            << std::vector<int>(3, SingularLogarithm);
        QTest::newRow("logarithm of a square")
            << "y=ln(x^2)" << radians << -10.0 << 10.0 << std::vector<double> {0.0}
            << std::vector<int> {SingularLogarithm};
        // Two causes at different places: the logarithm's argument is 0 at x = 0, and the
        // logarithm itself, as divisor, is 0 at x = 1.
        QTest::newRow("logarithm and divisor")
            << "y=1/ln(x)" << radians << -10.0 << 10.0 << std::vector<double> {0.0, 1.0}
            << std::vector<int> {SingularLogarithm, SingularDivisor};
        QTest::newRow("square root")
            << "y=sqrt(4-x^2)" << radians << -10.0 << 10.0 << std::vector<double> {-2.0, 2.0}
            << std::vector<int> {SingularEvenRoot, SingularEvenRoot};
        QTest::newRow("half power")
            << "y=(x-3)^0.5" << radians << -10.0 << 10.0 << std::vector<double> {3.0}
            << std::vector<int> {SingularEvenRoot};
        // A cube root is real on both sides of 0, so no place is expected, unlike the half power
        // above.
        QTest::newRow("cube root") << "y=x^(1/3)" << radians << -10.0 << 10.0
                                   << std::vector<double> {} << std::vector<int> {};
        QTest::newRow("negative power")
            << "y=(x+2)^(-3)" << radians << -10.0 << 10.0 << std::vector<double> {-2.0}
            << std::vector<int> {SingularNegativePower};
        // One place with two causes: the divisor reaches 0 and the exponent grows without bound
        // there, so the kinds are combined into one value and not listed twice.
        QTest::newRow("exponent") << "y=e^(1/x)" << radians << -3.0 << 3.0
                                  << std::vector<double> {0.0}
                                  << std::vector<int> {SingularDivisor | SingularExponent};
        QTest::newRow("exp") << "y=exp(-1/(x-2))" << radians << -3.0 << 3.0
                             << std::vector<double> {2.0}
                             << std::vector<int> {SingularDivisor | SingularExponent};
        QTest::newRow("constant divisor")
            << "y=x/2" << radians << -3.0 << 3.0 << std::vector<double> {} << std::vector<int> {};
    }
    void singularPlaces()
    {
        QFETCH(QString, text);
        QFETCH(int, angleSystem);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(std::vector<double>, places);
        QFETCH(std::vector<int>, kinds);
        // The angle system is given to the plane before the formula is compiled. The plane stays
        // at -10 to 10 even for rows that search from -400 to 400, so the interval passed to
        // singularPlaces() sets the limits.
        ZrEnginePlane grid(QStringLiteral("-10"), QStringLiteral("10"), QStringLiteral("-10"),
            QStringLiteral("10"), angleSystem);
        ZrFunction5 function;
        grid.compiled(function, text);
        function.selectPiece(0, false);
        const std::vector<ZrSingularPlace> found = function.singularPlaces(from, to);
        const QString shown = placesText(found);
        // (x-1)^2 as written is rounding noise within 1.5e-8 of 1: a place
        // where it touches 0 is known only to about half the double's bits.
        const bool noisy = QByteArray(QTest::currentDataTag()) == "touching divisor";
        // The counts are compared first because a failure returns from the test, which keeps
        // found[i] within bounds in the loop.
        QVERIFY2(found.size() == places.size(), qPrintable(shown));
        for (size_t i = 0; i < places.size(); ++i) {
            QVERIFY2(
                noisy ? std::fabs(found[i].x - places[i]) <= 1e-8 : nearBits(found[i].x, places[i]),
                qPrintable(shown));
            // The kind must match exactly, so a missing or an additional cause fails even when the
            // place is right.
            QVERIFY2(found[i].kind == kinds[i], qPrintable(shown));
        }
    }
};

ZR_TEST_MAIN(TestZrFunctionSingular)
#include "tst_zrfunctionsingular.moc"
