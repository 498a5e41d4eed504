/*
 * Checks the evaluator that runs compiled formula programs, and the values, derivatives and
 * inequality verdicts built on it. Most tests turn a formula text into a postfix program, then
 * either run it directly through the static evaluateProgram or point a function's currentProgram
 * at it and call a member such as evaluate or valueAt. Inequality tests instead split a relation
 * into two sides held by the function itself. Qt Test runs the private slots, feeding a slot one
 * row at a time where a partner named with _data exists. Two marker values recur: zrMissingValue
 * for a failed calculation and zrNotGivenValue for an argument that was not supplied.
 * currentProgram is a plain pointer, so a program has to stay alive while a function uses it.
 */
#include "ZrConstantSet.h"
#include "ZrEnginePlane.h"
#include "ZrFunction5.h"
#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>
#include <cstring>
#include <limits>

namespace {
// Tokenizes the text and reorders the same array into postfix in place. The array comes back
// already in its prepared form, which editsDropThePreparedForm relies on; a test that needs the
// plain form has to call unprepare on a copy.
ZrExecArray compiled(const QString &text)
{
    ZrFunction5 function;
    ZrExecArray program;
    function.tokenize(text, program);
    ZrFunction5::toPostfix(program, false);
    return program;
}

/// A relation split into its two sides, with the relation set as compiling
/// sets it.
void setRelation(ZrFunction5 &function, const QString &text)
{
    // The order matters: the variables are classified on the infix tokens before the split. The
    // texts of the two sides are thrown away, because the tests use only what the split leaves in
    // the function, such as components.polar and the relation.
    ZrExecArray infix;
    function.tokenize(text, infix);
    function.classifyVariables(infix);
    QString left, right;
    function.splitRelation(infix, left, right);
    function.relation = function.savedRelation;
}
} // namespace

/// The byte-code evaluator and the numeric members built on it.
class TestZrFunctionEvaluate : public QObject
{
    Q_OBJECT

private slots:
    void opcodes_data()
    {
        // Each row must stream its values in this column order and with exactly these types, since
        // Qt Test checks the type of every value. That is why the row helper wraps its text in a
        // QString.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<double>("tolerance"); // 0: exact
        // Despite its name, nan is the marker for an argument not supplied, not necessarily a
        // floating-point NaN. A bare Y hands it through as an ordinary result, whereas miss is
        // expected together with the failure flag.
        const double nan = zrNotGivenValue;
        const double miss = zrMissingValue;
        const int rad = AngleSystemRadians, deg = AngleSystemDegrees, grad = AngleSystemGrads;
        auto row = [&](const char *name, const char *text, double x, double y, int angles,
                       double value, bool failed, double tolerance = 0) {
            QTest::newRow(name) << QString(text) << x << y << angles << value << failed
                                << tolerance;
        };
        row("empty program", "", 1, nan, rad, 0, false);
        // The result is 0 and not 1, so the addition after H has no effect, and this is no
        // failure. Compare the last row, where A without a constant set counts as 0 and A+1 still
        // gives 1.
        row("opcode 0 first", "H+1", 1, nan, rad, 0, false);
        row("x", "X", 2.5, nan, rad, 2.5, false);
        row("t and theta read x", "T*Q", 3, nan, rad, 9, false);
        row("y as given", "X+Y", 1, 2, rad, 3, false);
        row("y not given", "Y", 1, nan, rad, nan, false);
        row("no stack effect", "X;", 4, nan, rad, 4, false);
        row("precedence", "2+3*X^2", 2, nan, rad, 14, false);
        row("divide", "1/(-5)", 0, nan, rad, -0.2, false);
        row("divide by zero", "1/0", 0, nan, rad, miss, true);
        // A divisor that is itself a marker has to fail. Dividing by it as a number would give a
        // tiny, plausible quotient and hide the earlier failure. The divisor 1000000000001 in the
        // row after next shows that an ordinary large number still divides.
        row("divide by missing", "1/X", miss, nan, rad, miss, true);
        row("divide by the limit", "1/X", zrDivisorLimit, nan, rad, miss, true);
        row("divide below the limit", "1/X", 1000000000001.0, nan, rad, 1 / 1000000000001.0, false);
        row("sin degrees", "SIN(90)", 0, nan, deg, 1, false, 1e-12);
        row("sin radians", "SIN(P/2)", 0, nan, rad, 1, false);
        row("cos grads", "COS(200)", 0, nan, grad, -1, false, 1e-12);
        // With y not supplied, the sine must fail rather than take the marker as an angle,
        // although a bare Y passes the marker on without failing.
        row("sin not given", "SIN(Y)", 0, nan, rad, miss, true);
        row("cos not given", "COS(Y)", 0, nan, rad, miss, true);
        row("tan", "TAN(45)", 0, nan, deg, 1, false, 1e-8);
        row("tan 90 degrees", "TAN(90)", 0, nan, deg, miss, true);
        row("asin degrees", "ASIN(0.5)", 0, nan, deg, 30, false, 1e-7);
        // The end points count as outside the domain: ASIN(1) and ACOS(-1) fail here, although
        // mathematically they are a quarter turn and a half turn.
        row("asin 1", "ASIN(1)", 0, nan, rad, miss, true);
        row("acos -1", "ACOS(-1)", 0, nan, rad, miss, true);
        row("acos", "ACOS(0)", 0, nan, deg, 90, false, 1e-7);
        row("atan degrees", "ATAN(1)", 0, nan, deg, 45, false, 1e-7);
        row("abs", "ABS(X)", -3, nan, rad, 3, false);
        // Rounds towards minus infinity, so -1.5 gives -2; cutting off the fraction would give -1.
        row("gint", "GINT(X)", -1.5, nan, rad, -2, false);
        row("exp", "EXP(1)", 0, nan, rad, std::exp(1.0), false);
        row("ln 0", "LN(0)", 0, nan, rad, miss, true);
        row("ln", "LN(E)", 0, nan, rad, 1, false);
        row("log -1", "LOG(-1)", 0, nan, rad, miss, true);
        row("log", "LOG(1000)", 0, nan, rad, 3, false, 1e-12);
        // A failure in the middle decides the whole result: the multiplication by X = 8 that
        // follows must not turn the marker into another number.
        row("log base fails", "LOG\\(2)*X", 8, nan, rad, miss, true);
        row("sqrt negative", "SQRT(-0.0001)", 0, nan, rad, miss, true);
        row("sqrt 0", "SQRT(0)", 0, nan, rad, 0, false);
        // The hyperbolic functions accept arguments up to and including 200 in size. cosh(200) is
        // about 3.6e86, so the tolerance of 1e75 is a relative error of roughly 3e-12.
        row("cosh 200", "COSH(200)", 0, nan, rad, std::cosh(200.0), false, 1e75);
        row("cosh above 200", "COSH(200.0001)", 0, nan, rad, miss, true);
        row("sinh", "SINH(1)", 0, nan, rad, std::sinh(1.0), false, 1e-12);
        row("sinh above 200", "SINH(-201)", 0, nan, rad, miss, true);
        row("tanh", "TANH(0.5)", 0, nan, rad, std::tanh(0.5), false, 1e-12);
        row("tanh above 200", "TANH(201)", 0, nan, rad, miss, true);
        row("sec", "SEC(0)", 0, nan, rad, 1, false);
        row("cosec 0", "COSEC(0)", 0, nan, rad, miss, true);
        row("cosec", "COSEC(30)", 0, nan, deg, 2, false, 1e-8);
        row("cot 0", "COT(0)", 0, nan, rad, miss, true);
        row("cot", "COT(45)", 0, nan, deg, 1, false, 1e-8);
        row("pi and e", "P+E", 0, nan, rad, zrPi + zrE, false);
        row("normal", "NORMAL(0)", 0, nan, rad, 1 / std::sqrt(2 * zrPi), false, 1e-15);
        row("sgn negative", "SGN(X)", -3, nan, rad, -1, false);
        row("sgn zero", "SGN(X)", 0, nan, rad, 0, false);
        row("sgn positive", "SGN(X)", 0.1, nan, rad, 1, false);
        // Powers of zero have their own rules: a negative exponent fails, and 0^0 is 0 here, where
        // std::pow would return 1.
        row("zero to minus one", "0^(-1)", 0, nan, rad, miss, true);
        row("zero to zero", "0^0", 0, nan, rad, 0, false);
        row("two to minus one", "2^(-1)", 0, nan, rad, 0.5, false, 1e-15);
        row("exact square", "X^2", 3, nan, rad, 9, false);
        row("exact square negative", "X^2", -1.1, nan, rad, 1.1 * 1.1, false);
        // Integer exponents multiply: exact where the product is.
        row("integer power", "X^5", 3, nan, rad, 243, false);
        row("negative integer power", "X^(-3)", -2, nan, rad, -0.125, false);
        row("integer power of a fraction", "X^3", -1.5, nan, rad, -3.375, false);
        row("negative cube", "(-2)^3", 0, nan, rad, -8, false, 1e-12);
        row("negative even", "(-2)^4", 0, nan, rad, 16, false, 1e-12);
        row("negative base inverse", "(-2)^(-1)", 0, nan, rad, -0.5, false, 1e-15);
        row("cube root", "(-8)^(1/3)", 0, nan, rad, -2, false, 1e-12);
        // A negative base takes the power of its absolute value, and the numerator of the exponent
        // decides the sign. For 2/3 the numerator is even, so 8^(2/3) = 4 stays positive; for 1/3
        // it is odd, so the cube root of -8 is -2.
        row("two thirds", "(-8)^(2/3)", 0, nan, rad, 4, false, 1e-12);
        row("odd denominator 31", "X^(1/31)", -1, nan, rad, -1, false, 1e-12);
        row("inverse cube root", "(-8)^(-1/3)", 0, nan, rad, -0.5, false, 1e-12);
        // A negative base without a real power fails, so arithmetic after
        // it never reads the sentinel as a number.
        row("even root", "(-1)^0.5", 0, nan, rad, miss, true);
        // 33 is odd, but the fraction is recognised only for denominators up to 31, so -1 has no
        // value here while the exponent 1/31 gives -1.
        row("no odd denominator", "X^(1/33)", -1, nan, rad, miss, true);
        // An odd denominator is not enough when the exponent is large: 61/3 fails, while 25/3
        // further down still gives -(3^(25/3)), about -9463.
        row("large fraction", "(-3)^(61/3)", 0, nan, rad, miss, true);
        row("irrational power of a negative base", "3*(X-3)^(-X)", 0.7, nan, rad, miss, true);
        row("scaled after it", "1E-12*X^0.5+1", -2, nan, rad, miss, true);
        row("below the large limit", "(-3)^(25/3)", 0, nan, rad, -std::pow(3, 25.0 / 3), false,
            1e-6);
        row("exponent not given", "X^Y", 2, nan, rad, miss, true);
        row("factorial 0", "0!", 0, nan, rad, 1, false);
        // The argument is cut towards zero first, so 3.7 becomes 3 and gives 3! = 6. A negative
        // whole part is returned as it is, without failing: -2.5 becomes -2.
        row("factorial 3.7", "X!", 3.7, nan, rad, 6, false);
        row("factorial negative", "X!", -2.5, nan, rad, -2, false);
        row("factorial 12", "12!", 0, nan, rad, 479001600, false);
        // 13! is 6227020800, more than a 32-bit int can hold. The evaluator therefore has to
        // multiply in double and must not share the saturation of integerFactorial.
        row("factorial 13", "13!", 0, nan, rad, 6227020800.0, false);
        // 170! is the last factorial a double can hold, which makes 171 the first argument to
        // fail. The tolerance of 1e294 allows a relative error of about 1e-13.
        row("factorial 170", "170!", 0, nan, rad, 7.257415615307994e306, false, 1e294);
        row("factorial 171", "171!", 0, nan, rad, miss, true);
        row("factorial huge", "X!", 1e300, nan, rad, miss, true);
        row("factorial not given", "Y!", 0, nan, rad, miss, true);
        row("constant without a set", "A+1", 0, nan, rad, 1, false);
    }
    void opcodes()
    {
        QFETCH(QString, text);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, angleSystem);
        QFETCH(double, value);
        QFETCH(bool, failed);
        QFETCH(double, tolerance);
        const ZrExecArray program = compiled(text);
        // Starts as the opposite of the expected flag, so the row passes only if the evaluator
        // writes the flag on success as well as on failure.
        bool didFail = !failed;
        // The fourth argument is radians per angle unit, hence the reciprocal of the factor: for
        // degrees it is pi/180, and an angle of 90 becomes pi/2.
        const double result = ZrFunction5::evaluateProgram(
            program, x, y, 1.0 / angleUnitFactor(angleSystem), nullptr, &didFail);
        QCOMPARE(didFail, failed);
        // QCOMPARE on doubles accepts a relative difference of about 1e-12, so rows with tolerance
        // 0 still allow the last digits to vary. Where the expected value is 0, a relative margin
        // gives no room, so the result must be 0 too. The markers are compared here as well.
        if (tolerance == 0)
            QCOMPARE(result, value);
        else
            QVERIFY2(std::fabs(result - value) <= tolerance, qPrintable(QString::number(result)));
    }

    void preparedMatchesAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        const char *const texts[] = {"", "H+1", "X^2-3*X+2", "2*SIN(X)+1", "(X^2+1)/(X-3)",
            "SQRT(X^2+1)", "EXP(-X^2/2)", "ABS(X)-ABS(X-1)", "A*X^2+B", "X^3/(1+X^2)*COS(X)", "3-X",
            "3/X", "X/0", "2^X", "X^Y", "Y-X*Y/2", "(X-1)^2", "X^(-2)", "(-8)^(X/3)", "A-X", "X/A",
            "M^2*X-C", "1/SIN(X)-LN(X)", "TAN(X)*COT(X)", "SEC(X)+COSEC(X)", "X!+Y!",
            "SQRT(X)*SQRT(Y)", "SINH(X)/TANH(X)", "ASIN(X)+ACOS(X)", "GINT(X)-SGN(X)",
            "NORMAL(X)*P-E", "LOG(X)^0.5", "0^(-1)", "T*Q+R",
            // literals of the angle unit, also failing in one unit only
            "SIN(7)", "COS(2.5)^4*X", "P*10*SIN(0.5)-X", "TAN(90)+X", "X/COT(0)", "ASIN(0.5)^X",
            // chains without the stack; literal bases; exponents of no odd root
            "(10+1.5)*(7-M)*(2.5*1*(7*3))", "2.5-(5^2+(X-1.5))", "A+1-3*1", "C^4-X", "2^X",
            "E^(-X^2)", "0.5^(X-1)", "3^(P*D)", "X^1.5", "(X-1)^0.5", "X^(1/3)", "SIN(LN(X))",
            // one-value operators and powers without the stack
            "A*SIN(X)-C", "SIN(X)^X", "2^COS(X)", "(X-1)^Y", "SQRT(LN(X))*3", "X^A/B",
            "((X*2+1)*3-A)/4+Y", "(X/0+1)*2-3"};
        // The text doubles as the row's name, so a failure shows the formula directly. The empty
        // text gets a name of its own.
        for (const char *text : texts)
            QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
    }
    void preparedMatchesAsWritten()
    {
        QFETCH(QString, text);
        const ZrExecArray prepared = compiled(text);
        ZrExecArray asWritten = prepared;
        // Only the copy loses its prepared form, so both arrays hold the same formula and any
        // difference in results comes from the preparation. The size check makes sure that
        // preparing neither removes nor adds code entries.
        asWritten.unprepare();
        QCOMPARE(asWritten.code.size(), prepared.code.size());
        ZrConstantSet constants;
        constants.constant(0)->setValue(2.0);
        constants.constant(1)->setValue(-0.5);
        // This constant is M, as constantsOfTheSet shows. With 1e300, the M^2 in one of the texts
        // overflows to infinity, so the two forms are also compared on a value that is not finite.
        constants.constant(4)->setValue(1e300);
        const double inf = std::numeric_limits<double>::infinity();
        // The list mixes ordinary numbers with both zeros, both infinities, a NaN and the
        // evaluator's own markers. 171 is the first factorial to fail, and 1e300 overflows when
        // squared.
        const double xs[] = {-1e300, -10, -2.5, -1, -0.0, 0, 1e-9, 0.5, 1, 3, 7.25, 171, 1e300, inf,
            -inf, std::nan(""), zrNotGivenValue, zrMissingValue, zrDivisorLimit};
        const double ys[] = {zrNotGivenValue, 0, -2, 13};
        // Equal bits; any two NaNs are alike (compilers keep no NaN's sign).
        auto same = [](double a, double b) {
            // Comparing bytes is stricter than ==: it tells -0.0 from 0, which == treats as equal.
            // A NaN never equals itself under ==, so that case needs the second test.
            return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
        };
        ZrFunction5 function;
        function.currentProgram = &prepared;
        for (const ZrConstantSet *set : {static_cast<const ZrConstantSet *>(&constants),
                 static_cast<const ZrConstantSet *>(nullptr)}) {
            // The options hold a pointer to a non-const set, hence the cast. The second round
            // passes null, so formulas with constants are also compared without a set.
            function.options.constants = const_cast<ZrConstantSet *>(set);
            for (double u : {1.0, zrPi / 180}) {
                for (double x : xs) {
                    for (double y : ys) {
                        // The two flags start out different. If either evaluation left its flag
                        // unwritten, a stale value could not pass for agreement in both outcomes,
                        // and if neither wrote one the comparison would fail.
                        bool failedPrepared = false, failedAsWritten = true;
                        const double a
                            = ZrFunction5::evaluateProgram(prepared, x, y, u, set, &failedPrepared);
                        const double b = ZrFunction5::evaluateProgram(
                            asWritten, x, y, u, set, &failedAsWritten);
                        const QString where = QStringLiteral("x=%1 y=%2 u=%3 constants=%4: %5 %6")
                                                  .arg(x)
                                                  .arg(y)
                                                  .arg(u)
                                                  .arg(set != nullptr)
                                                  .arg(a)
                                                  .arg(b);
                        QVERIFY2(same(a, b), qPrintable(where));
                        QVERIFY2(failedPrepared == failedAsWritten, qPrintable(where));
                        // The function's own entry (short forms) on no plane.
                        if (u == 1.0)
                            QVERIFY2(same(function.evaluate(x, y).y, b), qPrintable(where));
                    }
                }
            }
        }
    }

    void editsDropThePreparedForm()
    {
        // x + 1 edited into y + 1 (or something else) by each mutator.
        bool dropped = true;
        // Compiles X+1, edits it and evaluates it at x = 5, y = 10. The flag gathers two
        // conditions over all the calls: the program was prepared before the edit and is no longer
        // so afterwards. A prepared form that survived an edit could still compute the old formula
        // and return 6.
        auto evaluated = [&dropped](void (*edit)(ZrExecArray &)) {
            ZrExecArray program = compiled("X+1");
            dropped = dropped && program.isPrepared();
            edit(program);
            dropped = dropped && !program.isPrepared();
            return ZrFunction5::evaluateProgram(program, 5, 10, 1, nullptr);
        };
        QCOMPARE(evaluated([](ZrExecArray &p) { p.replaceOpcode(OpX, OpY); }), 11.0);
        // The extra subtraction finds only the 6 from 5 + 1 on the stack. The missing left operand
        // counts as 0, giving 0 - 6 = -6.
        QCOMPARE(evaluated([](ZrExecArray &p) { p.append(OpSubtract); }), -6.0);
        // Y is pushed below the operands of the sum, so the top of the stack is still 5 + 1 = 6.
        // The result is the top value; the 10 left beneath it is ignored and is no failure.
        QCOMPARE(evaluated([](ZrExecArray &p) { p.insertAt(OpY, 0); }), 6.0);
        // Both ends of the range are included: 0 to 0 replaces exactly one entry, the X, and gives
        // 10 + 1 = 11.
        QCOMPARE(evaluated([](ZrExecArray &p) { p.replaceRange(0, 0, compiled("Y")); }), 11.0);
        QCOMPARE(evaluated([](ZrExecArray &p) {
            // The opcode is marked directly in the code array and removeDeleted then takes the
            // entry out. What remains is the literal 1 and the addition, which again fills the gap
            // with 0 and gives 1.
            p.code[0].opcode = OpDeleted;
            p.removeDeleted();
        }),
            1.0);
        QCOMPARE(evaluated([](ZrExecArray &p) { p.assign(makeProgram({{OpY}})); }), 10.0);
        QCOMPARE(evaluated([](ZrExecArray &p) { p.clear(); }), 0.0);
        QVERIFY(dropped);
    }

    void integerFactorialSaturates()
    {
        // Negative arguments come back unchanged. 12! = 479001600 is the last factorial that fits
        // a 32-bit int; from 13 on the result stays at INT_MAX instead of wrapping round.
        QCOMPARE(ZrFunction5::integerFactorial(-3), -3);
        QCOMPARE(ZrFunction5::integerFactorial(0), 1);
        QCOMPARE(ZrFunction5::integerFactorial(1), 1);
        QCOMPARE(ZrFunction5::integerFactorial(12), 479001600);
        QCOMPARE(ZrFunction5::integerFactorial(13), INT_MAX);
        QCOMPARE(ZrFunction5::integerFactorial(INT_MAX), INT_MAX);
    }

    void constantsOfTheSet()
    {
        ZrConstantSet constants;
        constants.constant(0)->setValue(2.0);
        constants.constant(4)->setValue(-3.0);
        // Constant 0 is A and constant 4 is M, so at x = 3 the value is 2 * 9 - 3 = 15. The same
        // program then runs through a function, which has to find the set in its options.
        const ZrExecArray program = compiled("A*X^2+M");
        QCOMPARE(ZrFunction5::evaluateProgram(program, 3, zrNotGivenValue, 1, &constants), 15.0);

        ZrFunction5 function;
        function.options.constants = &constants;
        function.currentProgram = &program;
        QCOMPARE(function.evaluate(3, zrNotGivenValue), ZrVector(3, 15));
        // Without a program, evaluate still returns a point: x is kept and y is 0, with no marker
        // value.
        function.currentProgram = nullptr;
        const ZrVector none = function.evaluate(7, 1);
        QCOMPARE(none.x, 7.0);
        QCOMPARE(none.y, 0.0);
    }

    void stackDepth()
    {
        // Pushes all the values first and adds them up afterwards, so the deepest stack equals the
        // number of values. The program is built by hand and is not prepared until prepare is
        // called.
        auto sumOf = [](int values) {
            ZrExecArray program;
            for (int i = 0; i < values; ++i)
                program.append(OpLiteral, 1.0);
            for (int i = 1; i < values; ++i)
                program.append(OpAdd);
            return program;
        };
        bool failed = true;
        for (bool prepared : {false, true}) {
            // 199 values fit and 200 do not. The overflow must end in the missing value with the
            // failure flag set, and the limit has to be the same for both forms of the program.
            ZrExecArray fits = sumOf(199), overflows = sumOf(200);
            if (prepared) {
                fits.prepare();
                overflows.prepare();
            }
            QCOMPARE(ZrFunction5::evaluateProgram(fits, 0, 0, 1, nullptr, &failed), 199.0);
            QVERIFY(!failed);
            QCOMPARE(
                ZrFunction5::evaluateProgram(overflows, 0, 0, 1, nullptr, &failed), zrMissingValue);
            QVERIFY(failed);
        }
        // A short stack computes with zeros.
        QCOMPARE(ZrFunction5::evaluateProgram(makeProgram({{OpAdd}}), 0, 0, 1, nullptr), 0.0);
    }

    void derivatives()
    {
        ZrFunction5 function;
        const ZrExecArray cube = compiled("X^3");
        function.currentProgram = &cube;
        // The derivative of x^3 at 2 is 3 * 4 = 12, and the second derivative 6 * 2 is 12 as well.
        // The margins are wide because both are numerical approximations.
        QVERIFY(std::fabs(function.derivativeAt(2) - 12) < 1e-3);
        // The step, its double and its square are separate fields that must agree. Anyone changing
        // the step here has to change all three: h = 1e-4, 2h = 2e-4, h^2 = 1e-8.
        function.derivStep = 1e-4;
        function.derivStepTwice = 2e-4;
        function.derivStepSquared = 1e-8;
        QVERIFY(std::fabs(function.secondDerivativeAt(2) - 12) < 1e-2);
    }

    void valueAt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("flags"); // E explicit, X x dependent
        QTest::addColumn<bool>("valid");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("value");
        QTest::newRow("explicit y") << "X^2"
                                    << "E" << true << 3.0 << 9.0;
        // With the X flag the program gives x in terms of y, so valueAt has to solve for the
        // unknown: X+1 = 3 leads to 2. The next row asks for X^2 = -1, which has no real solution,
        // and expects zrDivisorLimit as the sign for no value.
        QTest::newRow("explicit x by Newton") << "X+1"
                                              << "EX" << true << 3.0 << 2.0;
        QTest::newRow("Newton without a root") << "X^2"
                                               << "EX" << true << -1.0 << zrDivisorLimit;
        QTest::newRow("other kind") << "X"
                                    << "" << true << 1.0 << zrDivisorLimit;
        QTest::newRow("not valid") << "X"
                                   << "E" << false << 1.0 << zrDivisorLimit;
    }
    void valueAt()
    {
        QFETCH(QString, text);
        QFETCH(QString, flags);
        QFETCH(bool, valid);
        QFETCH(double, x);
        QFETCH(double, value);
        ZrFunction5 function;
        const ZrExecArray program = compiled(text);
        function.currentProgram = &program;
        function.valid = valid;
        // These fields are filled in by hand because compiled only builds a program and never
        // touches the function's own classification.
        function.components.recognised = true;
        function.components.explicitForm = flags.contains('E');
        function.components.xDependent = flags.contains('X');
        const double result = function.valueAt(x);
        if (value == zrDivisorLimit)
            QCOMPARE(result, value);
        else
            QVERIFY(std::fabs(result - value) < 1e-6);
    }

    void satisfiesInequality_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("polar");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("asWritten");
        QTest::addColumn<bool>("satisfied");
        const QString ge = QString::fromUtf16(u"Y\u2265X^2");
        QTest::newRow("above") << "Y>X^2" << false << 1.0 << 2.0 << true << true;
        QTest::newRow("below") << "Y>X^2" << false << 2.0 << 1.0 << true << false;
        QTest::newRow("equal greater") << "Y>X^2" << false << 1.0 << 1.0 << true << true;
        QTest::newRow("equal less") << "Y<X^2" << false << 1.0 << 1.0 << true << true;
        // The point lies 0.00005 above the parabola and still satisfies the less-than relation,
        // because a small margin round the boundary counts as inside. The rows before it show that
        // the boundary itself satisfies both > and <.
        QTest::newRow("within tolerance") << "Y<X^2" << false << 1.0 << 1.00005 << true << true;
        // With asWritten false the sense of the relation is turned round: at (2, 1) the statement
        // 1 > 4 is false, so the exchanged one holds.
        QTest::newRow("sense exchanged") << "Y>X^2" << false << 2.0 << 1.0 << false << true;
        QTest::newRow("less exchanged") << "Y<X^2" << false << 2.0 << 1.0 << false << false;
        QTest::newRow("not strict") << ge << false << 0.0 << 1.0 << true << true;
        // An equation is not an inequality, so even a point exactly on its line does not satisfy
        // it.
        QTest::newRow("equation") << "Y=X" << false << 1.0 << 1.0 << true << false;
        // LN(-1) has no value, so there is nothing to compare with y = 5 and the point is
        // rejected.
        QTest::newRow("missing side") << "Y>LN(X)" << false << -1.0 << 5.0 << true << false;
        // No plane is involved, so theta is in radians. At (-1, 0) r is 1 and theta is -pi, and 1
        // < 2 - 3.14 is false. At (0, 3) theta is pi/2, and 3 < 3.57 holds.
        QTest::newRow("polar left of origin") << "R<2+Q" << true << -1.0 << 0.0 << true << false;
        QTest::newRow("polar right") << "R<2+Q" << true << 1.0 << 0.0 << true << true;
        QTest::newRow("polar above") << "R<2+Q" << true << 0.0 << 3.0 << true << true;
        QTest::newRow("polar exchanged") << "R<2+Q" << true << -1.0 << 0.0 << false << true;
    }
    void satisfiesInequality()
    {
        QFETCH(QString, text);
        QFETCH(bool, polar);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, asWritten);
        QFETCH(bool, satisfied);
        ZrFunction5 function;
        setRelation(function, text);
        QCOMPARE(function.components.polar, polar);
        function.components.recognised = true;
        QCOMPARE(function.satisfiesInequality(ZrVector(x, y), asWritten), satisfied);
        // The check has a side effect callers need to know: it leaves currentProgram pointing at
        // the function's second program, whatever it pointed at before.
        QCOMPARE(function.currentProgram, &function.program2);
    }

    /// c (x - a)^p + d typed as a function: where x - a < 0 and p is no
    /// fraction with an odd denominator up to 31 there is no value, however
    /// the power is scaled and shifted after it; elsewhere the value is the
    /// real power's, computed here.
    void aNegativeBaseWithoutARealPowerHasNoValue()
    {
        // The odd denominator q of p and its numerator, or q = 0.
        const auto oddFraction = [](double p, long &numerator) {
            // Tries the odd denominators in rising order and takes the first that makes p * q
            // whole within 1e-9. For 0.2 that is q = 5 with numerator 1; for 2.5 no odd q works
            // and the result is 0. The numerator is left untouched in that case.
            for (int q = 1; q <= 31; q += 2) {
                const double n = std::round(p * q);
                if (std::fabs(p * q - n) < 1e-9) {
                    numerator = long(n);
                    return q;
                }
            }
            return 0;
        };
        ZrEnginePlane grid;
        for (const char *power : {"0.5", "-0.7", "1.41", "2.5", "1/3", "-2/3", "0.2", "-x"}) {
            for (const double a : {-1.0, 2.5}) {
                for (const double c : {1e-6, 3.0}) {
                    for (const double d : {0.0, 1.0}) {
                        // Function texts have no E notation: c in digits.
                        const QString text = QStringLiteral("y=%1*(x-(%2))^(%3)+%4")
                                                 .arg(c, 0, 'f', 6)
                                                 .arg(a)
                                                 .arg(QLatin1String(power))
                                                 .arg(d);
                        ZrFunction5 function;
                        grid.compiled(function, text);
                        QVERIFY2(function.valid, qPrintable(text));
                        for (int k = 0; k <= 22; ++k) {
                            // Runs from -4 to 3.7, so the base takes both signs for either a. No
                            // step lands on a itself, since neither 3 / 0.35 nor 6.5 / 0.35 is
                            // whole, which keeps zero raised to a negative power out of this test.
                            const double x = -4 + 0.35 * k;
                            const QString typed = QLatin1String(power);
                            // The exponent is worked out again from its text, independently of the
                            // evaluator. For -x it changes with every step: at k = 4, x is -2.6
                            // and p is 2.6 = 13/5, so even a negative base has a real power there.
                            const double p = typed == QLatin1String("-x") ? -x
                                : typed.contains(QLatin1Char('/'))
                                ? typed.section(QLatin1Char('/'), 0, 0).toDouble()
                                    / typed.section(QLatin1Char('/'), 1).toDouble()
                                : typed.toDouble();
                            const double base = x - a;
                            long numerator = 0;
                            // The fraction is looked up only for a negative base. Otherwise the
                            // numerator stays 0, which does no harm because the sign rule below
                            // also asks for a negative base.
                            const bool real = base >= 0 || oddFraction(p, numerator) != 0;
                            const double y = function.evaluate(x, zrNotGivenValue).y;
                            const bool none = y == zrMissingValue || y == zrNotGivenValue;
                            const QString where
                                = text + QStringLiteral(" at %1: %2").arg(x).arg(y, 0, 'g', 17);
                            if (!real) {
                                QVERIFY2(none, qPrintable(where));
                                continue;
                            }
                            // Rebuilds the real power from the absolute value and negates it for
                            // an odd numerator. With a = -1 and x = -2.6 the base is -1.6 and p is
                            // 13/5, so the power is -(1.6^2.6) before c and d are applied.
                            double expected = std::pow(std::fabs(base), p);
                            if (base < 0 && numerator % 2 != 0)
                                expected = -expected;
                            expected = c * expected + d;
                            QVERIFY2(!none
                                    && std::fabs(y - expected)
                                        <= 1e-12 * std::max(1.0, std::fabs(expected)),
                                qPrintable(where));
                        }
                    }
                }
            }
        }
    }

    void angleUnitFromThePlane_data()
    {
        QTest::addColumn<bool>("withPlane");
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<double>("quarterTurn");
        // The plane is set to degrees here but is not handed to the function, so a quarter turn
        // must be pi/2: without a plane, angles are in radians.
        QTest::newRow("no plane") << false << int(AngleSystemDegrees) << zrPi / 2;
        QTest::newRow("degrees") << true << int(AngleSystemDegrees) << 90.0;
        QTest::newRow("radians") << true << int(AngleSystemRadians) << zrPi / 2;
        QTest::newRow("grads") << true << int(AngleSystemGrads) << 100.0;
        // 9 is none of the three angle systems, and such a value has to be read as degrees.
        QTest::newRow("unknown stored value") << true << 9 << 90.0;
    }
    void angleUnitFromThePlane()
    {
        QFETCH(bool, withPlane);
        QFETCH(int, angleSystem);
        QFETCH(double, quarterTurn);
        ZrPlane5 plane;
        plane.options.angleSystem = angleSystem;
        ZrFunction5 function(withPlane ? &plane : nullptr);
        // The evaluator reads its angles in the plane's unit.
        ZrExecArray program = compiled("SIN(X)");
        function.currentProgram = &program;
        QVERIFY(std::fabs(function.evaluate(quarterTurn, zrNotGivenValue).y - 1) < 1e-9);
        // The program is declared after the function and so is destroyed first. Clearing the
        // pointer keeps the function from holding a dead program when its own destructor runs.
        function.currentProgram = nullptr;
    }

    void unitLiteralsFollowThePlane_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isShort");
        QTest::newRow("sine literal") << QStringLiteral("SIN(90)*X+1") << true;
        QTest::newRow("power of a cosine") << QStringLiteral("COS(2.5)^4*X") << true;
        // TAN(90) fails in degrees but has a value in radians, so a failure found in one unit must
        // not stick to the program when the unit changes.
        QTest::newRow("failing in degrees") << QStringLiteral("TAN(90)+X") << true;
        QTest::newRow("angle of x") << QStringLiteral("SIN(X)*2+ATAN(X)") << false;
        QTest::newRow("alone angle of x") << QStringLiteral("ACOS(X/4)") << true;
        QTest::newRow("short angle of x") << QStringLiteral("COT(X)*2") << true;
        QTest::newRow("literal and angle of x") << QStringLiteral("COS(60)*TAN(X)") << true;
    }
    void unitLiteralsFollowThePlane()
    {
        // A program with angles gives, unit after unit on one function, what
        // the program as written gives in that unit, also when the same
        // program ran at another unit in between.
        QFETCH(QString, text);
        QFETCH(bool, isShort);
        ZrPlane5 plane;
        ZrFunction5 function(&plane);
        ZrExecArray program = compiled(text);
        // preparedShortSize is not 0 when the program has a short form. The check pins which path
        // each row takes, so that both kinds stay covered.
        QCOMPARE(program.preparedShortSize != 0, isShort);
        function.currentProgram = &program;
        // The order is part of the test: it returns to degrees after other units, passes through
        // an unknown value and ends with radians twice, so both a changed and an unchanged unit
        // are met.
        const int systems[] = {AngleSystemDegrees, AngleSystemRadians, AngleSystemGrads,
            AngleSystemDegrees, 9, AngleSystemRadians, AngleSystemRadians};
        for (int system : systems) {
            plane.options.angleSystem = system;
            // Radians per unit to the double's precision; any other stored
            // system reads as degrees.
            const double radiansPerUnit = system == AngleSystemRadians ? 1.0
                : system == AngleSystemGrads                           ? M_PI / 200
                                                                       : M_PI / 180;
            const double expected = ZrFunction5::evaluateProgram(
                program, 2.0, zrNotGivenValue, radiansPerUnit, nullptr);
            QCOMPARE(function.evaluate(2.0, zrNotGivenValue).y, expected);
            // The unit 1/63 belongs to none of the angle systems. If the program kept a literal's
            // value from this run, the next evaluate would return a result that fits no system,
            // and the comparison would fail.
            ZrFunction5::evaluateProgram(program, 2.0, zrNotGivenValue, 1.0 / 63.0, nullptr);
            QCOMPARE(function.evaluate(2.0, zrNotGivenValue).y, expected);
        }
        function.currentProgram = nullptr;
    }

    void polarInequalityInDegrees_data()
    {
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("satisfied");
        // r < 2 + theta: on the positive y axis theta is 90 in degrees but
        // 1.57 in radians; on the negative x axis it is -180.
        QTest::newRow("degrees, above") << int(AngleSystemDegrees) << 0.0 << 5.0 << true;
        QTest::newRow("radians, above") << int(AngleSystemRadians) << 0.0 << 5.0 << false;
        QTest::newRow("degrees, left") << int(AngleSystemDegrees) << -1.0 << 0.0 << false;
        QTest::newRow("degrees, below") << int(AngleSystemDegrees) << 0.0 << -5.0 << false;
        // At (30, 30) r is about 42.4 and theta is 50 grads, so 42.4 < 52 holds; in radians the
        // right side would be only about 2.8.
        QTest::newRow("grads, up-right") << int(AngleSystemGrads) << 30.0 << 30.0 << true;
    }
    void polarInequalityInDegrees()
    {
        QFETCH(int, angleSystem);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, satisfied);
        ZrPlane5 plane;
        plane.options.angleSystem = angleSystem;
        // The plane goes in through the constructor, so theta, worked out from the point, comes in
        // the plane's unit. The function keeps using that plane, which therefore has to outlive
        // it.
        ZrFunction5 function(&plane);
        setRelation(function, "R<2+Q");
        QVERIFY(function.components.polar);
        function.components.recognised = true;
        QCOMPARE(function.satisfiesInequality(ZrVector(x, y), true), satisfied);
    }
};

// The class with Q_OBJECT is defined in a source file, so the code moc generates for it has to be
// included here, after the class is complete.
ZR_TEST_MAIN(TestZrFunctionEvaluate)
#include "tst_zrfunctionevaluate.moc"
