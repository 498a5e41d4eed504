/*
 * Checks the steps that turn typed function text into a runnable program, each one called
 * directly. Text is tokenized into an infix ZrExecArray, one static or member step of ZrFunction5
 * rewrites that array in place, and the result is compared as a string of words or as text. The
 * _data slots feed their rows to the slot of the same name. Apart from the angle unit tests, the
 * functions have no plane. Splitting and restoring a relation share state inside one function
 * object, so those calls must go to the same object and in that order.
 */
#include "ZrFunction5.h"
#include "ZrPlane5.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

namespace {
// The function object is used only for tokenizing and is gone on return, so a caller that needs
// its state, such as the saved relation, has to run the later steps on an object of its own.
ZrExecArray infixOf(const QString &text)
{
    ZrFunction5 function;
    ZrExecArray program;
    function.tokenize(text, program);
    return program;
}
} // namespace

/// Infix to postfix, relation split and the rewriting steps of compiling.
class TestZrFunctionCompile : public QObject
{
    Q_OBJECT

private slots:
    // Theta always reads as x in postfix form, while y does so only when yAsX is set: Y^2+1 gives
    // "y 2 ^ 1 +" or "x 2 ^ 1 +". Missing multiplication signs are filled in during tokenizing, so
    // 2Q arrives as three instructions.
    void postfix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("yAsX");
        QTest::addColumn<QString>("words");
        QTest::newRow("precedence") << "X+2*3" << false << "x 2 3 * +";
        QTest::newRow("bracket") << "(X+2)*3" << false << "x 2 + 3 *";
        QTest::newRow("left associative") << "X-2-3" << false << "x 2 - 3 -";
        QTest::newRow("division chain") << "X/2/3" << false << "x 2 / 3 /";
        QTest::newRow("power right associative") << "2^3^2" << false << "2 3 2 ^ ^";
        QTest::newRow("power over product") << "2*X^2" << false << "2 x 2 ^ *";
        QTest::newRow("factorial binds tightest") << "X^2!" << false << "x 2 ! ^";
        QTest::newRow("function power") << "SIN(X)^2" << false << "x sin 2 ^";
        QTest::newRow("function of sum") << "SIN(X+1)" << false << "x 1 + sin";
        QTest::newRow("nested functions") << "SQRT(ABS(X))" << false << "x abs sqrt";
        // The sign becomes a factor of -1 that is multiplied in after the power. For x = 3 the
        // program computes -1 * 9 = -9, not (-3)^2 = 9.
        QTest::newRow("unary minus") << "-X^2" << false << "-1 x 2 ^ *";
        QTest::newRow("y kept") << "Y^2+1" << false << "y 2 ^ 1 +";
        QTest::newRow("y as x") << "Y^2+1" << true << "x 2 ^ 1 +";
        QTest::newRow("theta as x") << "2Q" << false << "2 x *";
        QTest::newRow("constants") << "A*X^2+B" << false << "a x 2 ^ * b +";
        QTest::newRow("bracketed factors") << "(X+1)(X-1)" << false << "x 1 + x 1 - *";
        // H ends the tokenizing, and the plus before it is still emitted with a single operand.
        // The conversion returns true all the same, so its result alone does not show that a
        // program is complete.
        QTest::newRow("stops at unknown") << "X+H+2" << false << "x +";
        // The open bracket hides the plus beneath it on the operator stack, so the plus never
        // reaches the output and only the two operands remain. This too counts as a successful
        // conversion.
        QTest::newRow("unclosed bracket") << "2+(X" << false << "2 x";
    }
    void postfix()
    {
        QFETCH(QString, text);
        QFETCH(bool, yAsX);
        QFETCH(QString, words);
        ZrExecArray program = infixOf(text);
        QVERIFY(ZrFunction5::toPostfix(program, yAsX));
        QCOMPARE(programWords(program), words);
    }

    // The programs are built from opcodes, without the tokenizer, so that only the conversion is
    // tested. Each open bracket waits on the operator stack until its partner arrives: 250 of them
    // must fail and leave the program empty, 199 must fit and reduce to the bare x. The exact
    // limit between the two is not pinned down here.
    void deepBracketsOverflowTheOperatorStack()
    {
        ZrExecArray program;
        for (int i = 0; i < 250; ++i)
            program.append(OpOpen);
        program.append(OpX);
        for (int i = 0; i < 250; ++i)
            program.append(OpClose);
        QVERIFY(!ZrFunction5::toPostfix(program, false));
        QVERIFY(program.isEmpty());

        ZrExecArray fits;
        for (int i = 0; i < 199; ++i)
            fits.append(OpOpen);
        fits.append(OpX);
        for (int i = 0; i < 199; ++i)
            fits.append(OpClose);
        QVERIFY(ZrFunction5::toPostfix(fits, false));
        QCOMPARE(programWords(fits), QString("x"));
    }

    // The left and right columns are postfix words, the text columns the infix text of the same
    // sides. Without a relation everything lands on the right side, the left stays empty, and the
    // saved value is 43, the same as in the "=" rows.
    void splitRelation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("leftText");
        QTest::addColumn<QString>("rightText");
        QTest::addColumn<int>("saved");
        QTest::newRow("inequality") << "Y>X^2"
                                    << "y"
                                    << "x 2 ^"
                                    << "y"
                                    << "x^2" << 49;
        QTest::newRow("circle") << "X^2+Y^2=4"
                                << "x 2 ^ y 2 ^ +"
                                << "4"
                                << "x^2+y^2"
                                << "4" << 43;
        QTest::newRow("less equal") << QString::fromUtf16(u"Y\u2264X") << "y"
                                    << "x"
                                    << "y"
                                    << "x" << 52;
        // The split is made at the last relation. The earlier "=" stays in the left program as an
        // ordinary operator, giving "y x =", and the saved value belongs to the "<".
        QTest::newRow("last symbol wins") << "Y=X<2"
                                          << "y x ="
                                          << "2"
                                          << "y=x"
                                          << "2" << 51;
        QTest::newRow("no relation") << "X+1"
                                     << ""
                                     << "x 1 +"
                                     << ""
                                     << "x+1" << 43;
        QTest::newRow("symbol first") << "=X"
                                      << ""
                                      << "x"
                                      << ""
                                      << "x" << 43;
    }
    void splitRelation()
    {
        QFETCH(QString, text);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, leftText);
        QFETCH(QString, rightText);
        QFETCH(int, saved);
        ZrFunction5 function;
        ZrExecArray infix;
        function.tokenize(text, infix);
        // Counted before the split, because the split rewrites the symbols in this same array. The
        // final check replaces OpEquals by itself, which changes nothing but returns how many
        // there are, so the two counts must agree.
        const int relations = infix.relationCount();
        QString leftOut, rightOut;
        function.splitRelation(infix, leftOut, rightOut);
        QCOMPARE(programWords(function.program), left);
        QCOMPARE(programWords(function.program2), right);
        QCOMPARE(leftOut, leftText);
        QCOMPARE(rightOut, rightText);
        QCOMPARE(function.savedRelation, saved);
        // Every relation symbol is "=" in the infix program now.
        QCOMPARE(infix.replaceOpcode(OpEquals, OpEquals), relations);
    }

    // The variable put in front depends on which one the text uses: x or none gives "y =", y gives
    // "x =", theta "r =", r "q =", i or cis "z =", and t alone "y =". Mixed variables, as in X+Y
    // or X+I, are left as they are. The return value is the number of relations found, so 0 comes
    // back both when something was added and when nothing was.
    void addDependentVariable_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::addColumn<int>("relations");
        QTest::newRow("constant") << "2"
                                  << "y = 2" << 0;
        QTest::newRow("x") << "SIN(X)"
                           << "y = sin ( x )" << 0;
        QTest::newRow("y") << "Y^2+1"
                           << "x = y ^ 2 + 1" << 0;
        QTest::newRow("theta") << "2Q"
                               << "r = 2 * q" << 0;
        QTest::newRow("r") << "R+1"
                           << "q = r + 1" << 0;
        QTest::newRow("i") << "2+3I"
                           << "z = 2 + 3 * i" << 0;
        QTest::newRow("cis") << "CIS(30)"
                             << "z = cis ( 30 )" << 0;
        QTest::newRow("t alone") << "T^2"
                                 << "y = t ^ 2" << 0;
        QTest::newRow("x and y") << "X+Y"
                                 << "x + y" << 0;
        QTest::newRow("x and i") << "X+I"
                                 << "x + i" << 0;
        QTest::newRow("has relation") << "Y>X"
                                      << "y > x" << 1;
    }
    void addDependentVariable()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        QFETCH(int, relations);
        ZrFunction5 function;
        ZrExecArray infix = infixOf(text);
        QCOMPARE(function.addDependentVariable(infix), relations);
        QCOMPARE(programWords(infix), words);
    }

    // F*(X) is how f(x) looks once tokenized, with a multiplication between f and the bracket. All
    // five instructions shrink to one variable, chosen by the argument: y for x, r for theta, x
    // for y. Without a relation, or with an argument such as t, the product stays a product.
    void rewriteFunctionNotation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("f of x") << "F*(X)=X^2"
                                << "y = x ^ 2";
        QTest::newRow("f of theta") << "F*(Q)=2Q"
                                    << "r = 2 * q";
        QTest::newRow("f of y") << "F*(Y)=Y+1"
                                << "x = y + 1";
        QTest::newRow("twice") << "F*(X)+F*(X)=1"
                               << "y + y = 1";
        QTest::newRow("alone") << "F*(X)"
                               << "f * ( x )";
        QTest::newRow("other argument") << "F*(T)=1"
                                        << "f * ( t ) = 1";
    }
    void rewriteFunctionNotation()
    {
        QFETCH(QString, text);
        QFETCH(QString, words);
        ZrFunction5 function;
        ZrExecArray infix = infixOf(text);
        function.rewriteFunctionNotation(infix);
        QCOMPARE(programWords(infix), words);
    }

    // A term c*cis(v) becomes (c*cos v+c*sin v*i) with the cosine and sine already computed: for c
    // = 2 and v = pi/6 that is 2*0.8660254 and 2*0.5. A missing coefficient counts as 1, and a
    // bracket directly around the cis is absorbed.
    void expandCis_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("coefficient") << "Z=2*(CIS(P/6))"
                                     << "z=(2*0.8660254+2*0.5*i)";
        QTest::newRow("constant coefficient") << "Z=2*A*(CIS(0))"
                                              << "z=(2*a*1+2*a*0*i)";
        QTest::newRow("enclosing bracket") << "Z=(CIS(P))"
                                           << "z=(1*-1+1*0*i)";
        // With no bracket around the cis, the instruction before it is the "=", which must
        // survive. The next row has nothing at all before the cis. The cosine of pi/2 is expected
        // as a plain 0, although in double arithmetic it is about 6e-17.
        QTest::newRow("bare term keeps its relation") << "Z=CIS(P/2)"
                                                      << "z=(1*0+1*1*i)";
        QTest::newRow("first instruction") << "CIS(0)"
                                           << "(1*1+1*0*i)";
        QTest::newRow("two terms") << "Z=CIS(0)+CIS(P)"
                                   << "z=(1*1+1*0*i)+(1*-1+1*0*i)";
        QTest::newRow("unclosed argument") << "Z=CIS(P"
                                           << "z=cis(pi";
    }
    void expandCis()
    {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        ZrFunction5 function;
        ZrExecArray infix = infixOf(text);
        function.expandCis(infix);
        QCOMPARE(infix.toString(), expanded);
        // The member must be unset again after every row, including the one whose argument is
        // never closed and whose program stays unexpanded.
        QVERIFY(!function.currentProgram);
    }

    void expandCisInThePlanesAngleUnit_data()
    {
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("degrees") << int(AngleSystemDegrees) << "Z=2*(CIS(30))"
                                 << "z=(2*0.8660254+2*0.5*i)";
        QTest::newRow("grads") << int(AngleSystemGrads) << "Z=CIS(100)"
                               << "z=(1*0+1*1*i)";
        QTest::newRow("radians") << int(AngleSystemRadians) << "Z=CIS(P)"
                                 << "z=(1*-1+1*0*i)";
    }
    void expandCisInThePlanesAngleUnit()
    {
        QFETCH(int, angleSystem);
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        // Declared before the function that holds its address, so that it is destroyed after it.
        // Without a plane, as in expandCis, the argument is taken in radians.
        ZrPlane5 plane;
        plane.options.angleSystem = angleSystem;
        ZrFunction5 function(&plane);
        ZrExecArray infix = infixOf(text);
        function.expandCis(infix);
        QCOMPARE(infix.toString(), expanded);
    }

    // The relation sits at index 1, right after the single y. The split turns it into "=" and
    // keeps the original in the function, from where restoreRelation puts it back, so a different
    // function object could not undo the split.
    void restoreRelation()
    {
        ZrFunction5 function;
        ZrExecArray infix = infixOf(QString::fromUtf16(u"Y\u2265X^2"));
        QString left, right;
        function.splitRelation(infix, left, right);
        QCOMPARE(infix.opcodeAt(1), int(OpEquals));
        function.restoreRelation(infix);
        QCOMPARE(infix.opcodeAt(1), int(OpGreaterEqual));
        QCOMPARE(infix.operandAt(1), 0.0);
    }
};

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included below it, where the full class is visible.
ZR_TEST_MAIN(TestZrFunctionCompile)
#include "tst_zrfunctioncompile.moc"
