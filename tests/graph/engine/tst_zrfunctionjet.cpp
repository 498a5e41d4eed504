/*
 * Checks ZrFunction5's jet, a value with its first and second derivatives, against tabulated
 * references and against plain evaluation. Rows hold postfix programs as opcode and operand pairs;
 * programOf turns a row into a ZrExecArray, which jetOfProgram and evaluateProgram then both run
 * with the same x, y, angle unit and constants. One test compares derivative numbers, one requires
 * a failing value to take both derivatives with it, and the last goes through a compiled text on a
 * plane in degrees. Values must agree bit for bit between the two paths, while references are met
 * within a rounding tolerance.
 */
#include "ZrConstantSet.h"
#include "ZrEnginePlane.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {
using Program = std::vector<std::pair<int, double>>;

// Appends the pairs in their given order, which matters because the program is postfix: an
// operator works on the values pushed before it.
ZrExecArray programOf(const Program &instructions)
{
    ZrExecArray program;
    for (const auto &[opcode, operand] : instructions)
        program.append(opcode, operand);
    return program;
}

// Joins two postfix pieces, operands first and then the opcode that consumes them. The left side
// is taken by value and extended, so a shared operand such as quadratic stays intact and can serve
// row after row.
Program operator+(Program a, const Program &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

/// a x^2 + b x + c.
Program quadraticOf(double a, double b, double c)
{
    // Postfix for a·(x·x) + b·x + c. With 0.3, 0.5 and 0.2 at x = 0.4 the first five entries leave
    // 0.3·0.16 = 0.048, adding 0.5·0.4 gives 0.248 and adding 0.2 gives 0.448. Only the literals
    // use their operand; the other entries carry 0.
    return {{OpLiteral, a}, {OpX, 0}, {OpX, 0}, {OpMultiply, 0}, {OpMultiply, 0}, {OpLiteral, b},
        {OpX, 0}, {OpMultiply, 0}, {OpAdd, 0}, {OpLiteral, c}, {OpAdd, 0}};
}

bool sameBits(double a, double b)
{
    // Compares representations, not numbers: two NaNs with the same bits match, which == would
    // deny, and 0.0 differs from -0.0. That lets a failed value be compared whatever number stands
    // for the failure.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

/// Within the double's rounding of a value of the given size.
bool near(double value, double expected)
{
    // The tolerance is 1e-12 absolute up to magnitude 1 and relative above it, so 68.2 is allowed
    // about 6.8e-11. A NaN makes the comparison false, so a lost derivative cannot pass.
    return std::fabs(value - expected) <= 1e-12 * std::max(1.0, std::fabs(expected));
}
} // namespace

// Lets a test data column and QFETCH carry a Program. The macro specialises a Qt template and so
// has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Program)

/// The jet evaluation of a program: the value as evaluation gives it and
/// its exact first and second derivatives, failing where the value fails.
class TestZrFunctionJet : public QObject
{
    Q_OBJECT

private slots:
    // Every one-value and two-value opcode on a quadratic inner part
    // (0.3x^2+0.5x+0.2 unless named otherwise, so that each chain rule
    // term counts), in radians and degrees. The references are sympy's
    // derivatives of the same closed forms evaluated to 30 digits (sympy
    // 1.14), with the literals' exact double values.
    void jetOfEveryOpcode_data()
    {
        // The rows stream their cells in this column order, and QFETCH looks them up by these
        // names and types, so a change here has to reach the rows and the fetches together.
        QTest::addColumn<Program>("instructions");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        // At x = 0.4 this is 0.448 with slope 0.74 and second derivative 0.6. As none of them is
        // 0, a missing chain rule term shows: squaring gives 2·0.74² + 2·0.448·0.6 = 1.0952 +
        // 0.5376 = 1.6328, the last number of the square row.
        const Program quadratic = quadraticOf(0.3, 0.5, 0.2);
        // Gives -0.752 at x = 0.4, again with slope 0.74 and second derivative 0.6. The negative
        // value makes abs turn both signs round, to -0.74 and -0.6, and makes sgn return -1.
        const Program negativeQuadratic = quadraticOf(0.3, 0.5, -1.0);
        // Gives 1.508 at x = 0.4, with slope -0.06 and second derivative -0.4. In the multiply row
        // the second derivative is 0.6·1.508 + 2·0.74·(-0.06) + 0.448·(-0.4) = 0.6368, so the
        // cross term counts too.
        const Program otherQuadratic = quadraticOf(-0.2, 0.1, 1.5);
        QTest::newRow("sin") << (quadratic + Program {{OpSin, 0}}) << false << 0.4
                             << 0.4331637711763425 << 0.6669732716410324 << 0.30358865807223945;
        QTest::newRow("cos") << (quadratic + Program {{OpCos, 0}}) << false << 0.4
                             << 0.9013152319473411 << -0.32054119067049347 << -0.7534584837201694;
        QTest::newRow("tan") << (quadratic + Program {{OpTan, 0}}) << false << 0.4
                             << 0.4805907587298491 << 0.9109159332586337 << 1.3864916000916547;
        QTest::newRow("sec") << (quadratic + Program {{OpSec, 0}}) << false << 0.4
                             << 1.1094897373912622 << 0.3945757808749273 << 1.2081345103954777;
        QTest::newRow("cosec") << (quadratic + Program {{OpCosec, 0}}) << false << 0.4
                               << 2.3085956549050737 << -3.5547100180302524 << 9.328872710299843;
        QTest::newRow("cot") << (quadratic + Program {{OpCot, 0}}) << false << 0.4
                             << 2.08077242817339 << -3.943914284406474 << 8.947686052358872;
        QTest::newRow("asin") << (quadratic + Program {{OpArcSin, 0}}) << false << 0.4
                              << 0.464527029419169 << 0.8277094239790184 << 1.0144206427754532;
        QTest::newRow("acos") << (quadratic + Program {{OpArcCos, 0}}) << false << 0.4
                              << 1.1062692973757275 << -0.8277094239790184 << -1.0144206427754532;
        QTest::newRow("atan") << (quadratic + Program {{OpArcTan, 0}}) << false << 0.4
                              << 0.4211894802665296 << 0.616305101007409 << 0.15937738678978958;
        // At x = 7 the inner part is 18.4 degrees with slope 4.7. Each differentiation of the sine
        // brings a factor pi/180, so the slope is 4.7·pi/180·cos(18.4°) = 0.0778.
        QTest::newRow("sin deg") << (quadratic + Program {{OpSin, 0}}) << true << 7.0
                                 << 0.31564903694710245 << 0.07783674980302603
                                 << 0.007812604366020055;
        QTest::newRow("cos deg") << (quadratic + Program {{OpCos, 0}}) << true << 7.0
                                 << 0.9488760116444965 << -0.025892840384737992
                                 << -0.009690454531920805;
        QTest::newRow("tan deg") << (quadratic + Program {{OpTan, 0}}) << true << 7.0
                                 << 0.3326557243238253 << 0.09110795332067204
                                 << 0.016603093270620446;
        QTest::newRow("sec deg") << (quadratic + Program {{OpSec, 0}}) << true << 7.0
                                 << 1.0538784706622528 << 0.028758137723891693
                                 << 0.012332297368901185;
        QTest::newRow("cosec deg") << (quadratic + Program {{OpCosec, 0}}) << true << 7.0
                                   << 3.16807556161682 << -0.7812243218976602 << 0.306875649422107;
        QTest::newRow("cot deg") << (quadratic + Program {{OpCot, 0}}) << true << 7.0
                                 << 3.0061109034953666 << -0.8233154936056617
                                 << 0.30094308345406895;
        // For the inverse functions the unit acts on the result: value and both derivatives are
        // those of the radian row times 180/pi, as 0.464527 becomes 26.6154. These rows use x =
        // 0.4 because the 18.4 reached at x = 7 lies outside the domain of arcsine and arccosine.
        QTest::newRow("asin deg") << (quadratic + Program {{OpArcSin, 0}}) << true << 0.4
                                  << 26.615438255467815 << 47.424256657202214 << 58.12202148198161;
        QTest::newRow("acos deg") << (quadratic + Program {{OpArcCos, 0}}) << true << 0.4
                                  << 63.384561744532185 << -47.424256657202214
                                  << -58.12202148198161;
        QTest::newRow("atan deg") << (quadratic + Program {{OpArcTan, 0}}) << true << 0.4
                                  << 24.132379594580815 << 35.31168118010844 << 9.131651612879022;
        QTest::newRow("abs") << (negativeQuadratic + Program {{OpAbs, 0}}) << false << 0.4 << 0.752
                             << -0.74 << -0.6;
        QTest::newRow("exp") << (quadratic + Program {{OpExp, 0}}) << false << 0.4
                             << 1.5651786956535216 << 1.158232234783606 << 1.7961990711319815;
        QTest::newRow("ln") << (quadratic + Program {{OpLn, 0}}) << false << 0.4
                            << -0.8029620465671519 << 1.6517857142857142 << -1.389110331632653;
        QTest::newRow("log") << (quadratic + Program {{OpLog, 0}}) << false << 0.4
                             << -0.348721986001856 << 0.717361421000907 << -0.6032829517828573;
        QTest::newRow("sqrt") << (quadratic + Program {{OpSqrt, 0}}) << false << 0.4
                              << 0.6693280212272604 << 0.552793231817157 << -0.008337253134307988;
        QTest::newRow("cosh") << (quadratic + Program {{OpCosh, 0}}) << false << 0.4
                              << 1.102041689842719 << 0.34272138429999405 << 0.8813602328443545;
        QTest::newRow("sinh") << (quadratic + Program {{OpSinh, 0}}) << false << 0.4
                              << 0.46313700581080275 << 0.815510850483612 << 0.9148388382876269;
        QTest::newRow("tanh") << (quadratic + Program {{OpTanh, 0}}) << false << 0.4
                              << 0.42025361660945937 << 0.6093063043177355 << 0.11505863517754286;
        QTest::newRow("normal") << (quadratic + Program {{OpNormal, 0}}) << false << 0.4
                                << 0.36085086108265324 << -0.1196292774661212
                                << -0.2549391449223096;
        // At x = 2.5 the inner part is 3.325, away from a jump, so the result is 3 and both
        // derivatives are 0.
        QTest::newRow("gint") << (quadratic + Program {{OpGint, 0}}) << false << 2.5 << 3.0 << 0.0
                              << 0.0;
        QTest::newRow("sgn") << (negativeQuadratic + Program {{OpSgn, 0}}) << false << 0.4 << -1.0
                             << 0.0 << 0.0;
        // The result 6 = 3! for 3.7 shows that the fraction is dropped. Multiplying by x then
        // gives slope 6, which also requires the derivatives of the factorial of a literal to be
        // 0.
        QTest::newRow("factorial")
            << Program {{OpLiteral, 3.7}, {OpFactorial, 0}, {OpX, 0}, {OpMultiply, 0}} << false
            << 0.4 << 2.4000000000000004 << 6.0 << 0.0;
        QTest::newRow("multiply") << (quadratic + otherQuadratic + Program {{OpMultiply, 0}})
                                  << false << 0.4 << 0.6755840000000001 << 1.08904
                                  << 0.6367999999999999;
        QTest::newRow("divide") << (quadratic + otherQuadratic + Program {{OpDivide, 0}}) << false
                                << 0.4 << 0.29708222811671087 << 0.5025364281744049
                                << 0.5166692722994781;
        QTest::newRow("add") << (quadratic + otherQuadratic + Program {{OpAdd, 0}}) << false << 0.4
                             << 1.956 << 0.6799999999999999 << 0.19999999999999996;
        QTest::newRow("subtract") << (quadratic + otherQuadratic + Program {{OpSubtract, 0}})
                                  << false << 0.4 << -1.06 << 0.8 << 1.0;
        QTest::newRow("square") << (quadratic + Program {{OpLiteral, 2.0}, {OpPower, 0}}) << false
                                << 0.4 << 0.20070400000000002 << 0.6630400000000001 << 1.6328;
        QTest::newRow("cube") << (quadratic + Program {{OpLiteral, 3.0}, {OpPower, 0}}) << false
                              << 0.4 << 0.08991539200000001 << 0.44556288000000005
                              << 1.8332160000000002;
        QTest::newRow("negative power")
            << (quadratic + Program {{OpLiteral, -2.0}, {OpPower, 0}}) << false << 0.4
            << 4.982461734693877 << -16.45991823068513 << 68.21889372876859;
        QTest::newRow("fractional power")
            << (quadratic + Program {{OpLiteral, 2.5}, {OpPower, 0}}) << false << 0.4
            << 0.1343368111723961 << 0.5547390639931535 << 1.8242535218548983;
        // With the exponent written as the quotient 1 / 3, a negative base has a real root: that
        // of -0.752 is about -0.9094. An exponent of 0.5 on a negative base is a failure instead,
        // as the next test's rows show.
        QTest::newRow("cube root of a negative base")
            << (negativeQuadratic
                   + Program {{OpLiteral, 1.0}, {OpLiteral, 3.0}, {OpDivide, 0}, {OpPower, 0}})
            << false << 0.4 << -0.9093671887552688 << 0.29828533673710056 << 0.43753661862769067;
        QTest::newRow("power of a literal")
            << (Program {{OpLiteral, 2.0}} + quadratic + Program {{OpPower, 0}}) << false << 0.4
            << 1.3641478348793545 << 0.699710866954048 << 0.9262350701990485;
        // Expects the same three numbers as the exp row, so the power and the exponential opcode
        // have to agree.
        QTest::newRow("power of e")
            << (Program {{OpE, 0}} + quadratic + Program {{OpPower, 0}}) << false << 0.4
            << 1.5651786956535216 << 1.158232234783606 << 1.7961990711319815;
        // Base and exponent both vary, as 0.448^1.508. The slope is the value times v'·ln(u) +
        // v·u'/u, here 0.29794·(0.04818 + 2.49089) = 0.75649, so neither the power rule nor the
        // exponential rule alone would do.
        QTest::newRow("changing base and exponent")
            << (quadratic + otherQuadratic + Program {{OpPower, 0}}) << false << 0.4
            << 0.2979389240832269 << 0.7564879567577709 << 1.3332980065897302;
        // y is the 1.25 that the test passes in and counts as a constant: the value is pi·0.4 +
        // 1.25 = 2.5066, but the slope is pi alone.
        QTest::newRow("pi and y") << Program {{OpPi, 0}, {OpX, 0}, {OpMultiply, 0}, {OpY, 0},
            {OpAdd, 0}} << false << 0.4
                                  << 2.5066370614359172 << 3.141592653589793 << 0.0;
        QTest::newRow("constant a")
            << Program {{OpConstA, 0}, {OpX, 0}, {OpX, 0}, {OpMultiply, 0}, {OpMultiply, 0}}
            << false << 0.4 << 0.24000000000000002 << 1.2000000000000002 << 3.0;
    }
    void jetOfEveryOpcode()
    {
        QFETCH(Program, instructions);
        QFETCH(bool, degrees);
        QFETCH(double, x);
        QFETCH(double, value);
        QFETCH(double, first);
        QFETCH(double, second);
        ZrConstantSet constants;
        // Read by the row with OpConstA: 1.5·0.4² = 0.24, slope 2·1.5·0.4 = 1.2 and second
        // derivative 3.
        constants.constantForLetter(QLatin1Char('a'))->setValue(1.5);
        const ZrExecArray program = programOf(instructions);
        // Radians per angle unit, so degrees are converted by pi/180 and radians are left alone.
        const double u = degrees ? M_PI / 180 : 1.0;
        const ZrJet jet = ZrFunction5::jetOfProgram(program, x, 1.25, u, &constants);
        // Seventeen significant digits identify a double exactly, so the failure message shows the
        // very number that was computed.
        QVERIFY2(near(jet.value, value), qPrintable(QString::number(jet.value, 'g', 17)));
        QVERIFY2(near(jet.first, first), qPrintable(QString::number(jet.first, 'g', 17)));
        QVERIFY2(near(jet.second, second), qPrintable(QString::number(jet.second, 'g', 17)));
        // The value is the evaluation's own, bit for bit.
        QVERIFY(sameBits(jet.value, ZrFunction5::evaluateProgram(program, x, 1.25, u, &constants)));
    }

    // Where the value fails, the jet fails: no value and no derivatives.
    void jetFailsWhereTheValueFails_data()
    {
        QTest::addColumn<Program>("instructions");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<double>("x");
        QTest::newRow("ln of a negative") << Program {{OpX, 0}, {OpLn, 0}} << false << -1.0;
        QTest::newRow("ln of 0") << Program {{OpX, 0}, {OpLn, 0}} << false << 0.0;
        QTest::newRow("sqrt of a negative") << Program {{OpX, 0}, {OpSqrt, 0}} << false << -0.5;
        QTest::newRow("division by 0")
            << Program {{OpLiteral, 1}, {OpX, 0}, {OpDivide, 0}} << false << 0.0;
        // 90·pi/180 in doubles is not exactly pi/2, and a plain tan would return a huge finite
        // number there. The row therefore needs the evaluation itself to treat the pole as a
        // failure.
        QTest::newRow("tan of 90 degrees") << Program {{OpX, 0}, {OpTan, 0}} << true << 90.0;
        // The slope of arcsine grows without bound towards 1, and the evaluation counts the end
        // point itself as a failure.
        QTest::newRow("asin of 1") << Program {{OpX, 0}, {OpArcSin, 0}} << false << 1.0;
        // cosh(300) is about 1e130, well inside the range of a double, so this failure comes from
        // a limit in the evaluation and not from overflow.
        QTest::newRow("cosh past its range") << Program {{OpX, 0}, {OpCosh, 0}} << false << 300.0;
        QTest::newRow("cot of 0") << Program {{OpX, 0}, {OpCot, 0}} << false << 0.0;
        // 170! is the largest factorial a double can hold; 171! would overflow.
        QTest::newRow("factorial past 170")
            << Program {{OpX, 0}, {OpFactorial, 0}} << false << 171.0;
        QTest::newRow("root of a negative base")
            << Program {{OpX, 0}, {OpLiteral, 0.5}, {OpPower, 0}} << false << -2.0;
        // This row and the next fail early and then run further opcodes, whose results must not
        // hide the failure.
        QTest::newRow("a failure before a sine")
            << Program {{OpX, 0}, {OpLn, 0}, {OpSin, 0}} << false << -2.0;
        QTest::newRow("a failure under a sum")
            << Program {{OpX, 0}, {OpSqrt, 0}, {OpLiteral, 3}, {OpAdd, 0}} << false << -2.0;
    }
    void jetFailsWhereTheValueFails()
    {
        QFETCH(Program, instructions);
        QFETCH(bool, degrees);
        QFETCH(double, x);
        const ZrExecArray program = programOf(instructions);
        const double u = degrees ? M_PI / 180 : 1.0;
        bool failed = false;
        // These programs contain no constant letters, so no constant set is passed. The flag
        // reports the failure apart from the returned number, which is kept for the comparison
        // with the jet.
        const double v = ZrFunction5::evaluateProgram(program, x, 0.0, u, nullptr, &failed);
        QVERIFY(failed);
        const ZrJet jet = ZrFunction5::jetOfProgram(program, x, 0.0, u, nullptr);
        QVERIFY(sameBits(jet.value, v));
        // The jet repeats the value that evaluation returned but marks both derivatives with NaN,
        // so callers have to test them with isnan and not with ==.
        QVERIFY(std::isnan(jet.first) && std::isnan(jet.second));
    }

    // Through a compiled text on a plane: the function's own jet in its
    // plane's unit, and derivativeAt and secondDerivativeAt read from it.
    // References by hand: d/dx sin(x deg) = pi/180 cos(x deg); at 60 degrees
    // pi/360 and -(pi/180)^2 sqrt(3)/2.
    void compiledFunctionTakesItsPlanesUnit()
    {
        // jetAt receives no unit, so the degree setting has to come from this plane. In radians
        // the slope at 60 would be cos(60) = -0.95 in place of pi/360 = 0.0087.
        ZrEnginePlane grid(QStringLiteral("-360"), QStringLiteral("360"), QStringLiteral("-4"),
            QStringLiteral("4"), AngleSystemDegrees);
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=sin(x)"));
        QVERIFY(function.valid);
        const ZrJet jet = function.jetAt(60);
        QVERIFY(near(jet.value, std::sqrt(3.0) / 2));
        QVERIFY(near(jet.first, M_PI / 360));
        QVERIFY(near(jet.second, -(M_PI / 180) * (M_PI / 180) * std::sqrt(3.0) / 2));
        QVERIFY(sameBits(function.derivativeAt(60), jet.first));
        QVERIFY(sameBits(function.secondDerivativeAt(60), jet.second));
        // Compiling again replaces the sine in the same object. ln fails at -1, and the two
        // derivative calls then return zrMissingValue where the jet of a failing program holds
        // NaN.
        grid.compiled(function, QStringLiteral("y=ln(x)"));
        QCOMPARE(function.derivativeAt(-1), zrMissingValue);
        QCOMPARE(function.secondDerivativeAt(-1), zrMissingValue);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after the
// class, as the next line does.
ZR_TEST_MAIN(TestZrFunctionJet)
#include "tst_zrfunctionjet.moc"
