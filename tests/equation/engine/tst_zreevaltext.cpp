/*
 * Checks the texts an equation engine writes back from parsed input: one for evaluation, with
 * products and brackets spelled out, and one close to what was typed. The table-driven slots feed
 * a text and an option profile through an engine and compare the result with an expected column.
 * Another slot builds token trees by hand and calls the free text functions on them directly,
 * changing the same tokens between checks. The remaining slots cover bracket matching and the
 * replacement of constant letters by their values.
 */
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEEvalText.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>

/// The evaluable and re-emitted equation texts and the substitution of the
/// slider constants.
class TestZrEEvalText : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("evaluable");
        QTest::addColumn<QString>("reemitted");
        // Streams the cells in the order of the addColumn calls above. QtTest matches cells to
        // columns by position and type, so a new column needs a change in both places.
        auto row = [](const char *name, const QString &text, int profile, const QString &e,
                       const QString &r) { QTest::newRow(name) << text << profile << e << r; };
        row("power", "x^2", 0, "x^(2)", "x^(2)");
        row("implicit product", "2x-y", 5, "2*x-y", "2x-y");
        // A space between two numbers counts as a product for evaluation, giving 2*3, but is
        // written back as the space that was typed.
        row("space keeps the product", "2 3", 0, "2*3", "2 3");
        row("greek factor", "pi r^2", 0, QString(QChar(0x3C0)) + "*r^(2)",
            QString(QChar(0x3C0)) + " r^(2)");
        // The re-emitted bars get square brackets inside them, |[x]|, which keeps an absolute
        // value distinct from the integer part [|x|] in the next row.
        row("absolute value", "|x|", 0, "(abs(x))", "|[x]|");
        row("integer part", "[|x|]", 0, "(gint(x))", "[|x|]");
        row("fraction", "3/4", 0, "(((3)/(4)))", "(3)/(4)");
        row("square root", "sqrt(x+1)", 0, "(sqrt(x+1))", "sqrt(x+1)");
        // No number stands before root, so the 3 is the radicand and not the index: the text means
        // the square root of 3, times x. An index is typed in front, as in "3root x" further down.
        row("root without an index", "root(3)x", 0, "((3)^((1)/(2)))*x", "sqrt(3)x");
        // Only the bounds reach the evaluable text. The integrand x is left out there, while the
        // re-emitted text keeps it.
        row("integral bounds", "int(0,1)x", 0, "int((0),(1))", "int(0,1)x");
        row("square of the sine", "sin^2 x", 5, "((sin(x))^(2))", "sin^(2) x");
        row("cosec", "cosec^2(x)", 5, "((cosec(x))^(2))", "cosec^(2)(x)");
        row("inverse power", "tan^(-1)(x)", 5, "((tan(x))^(-1))", "tan^(-1)(x)");
        // A base is evaluated by a quotient of logarithms, log(8)/log(2) = 3. Profile 0 keeps the
        // backslash that marks the subscript and profile 5, in the next row, drops it.
        row("logarithm to a base", "log\\2(8)", 0, "(log(8))/(log(2))", "log\\2(8)");
        row("subscript marks dropped", "log\\2(8)", 5, "(log(8))/(log(2))", "log2(8)");
        row("comparison as typed", "y>=ax", 0, QString("y") + QChar(0x2265) + "a*x", "y>=ax");
        row("keyword inside brackets", "lim(x->0)x", 0, QString("lim(x") + QChar(0x2192) + "0)x",
            "lim(x->0)x");
        // Quoted text is a label without a value, so evaluation sees only the x.
        row("quoted text", "x\"a\"", 0, "x", "x\"a\"");
        // Under profile 1 "th" evaluates as the letter q, whereas the re-emitted text still has
        // the typed name.
        row("symbol-font greek", "pi th", 1, QString(QChar(0x3C0)) + "*q", "pi th");
    }
    void typedText()
    {
        QFETCH(QString, text);
        QFETCH(int, profile);
        ZrEquationEngine engine;
        engine.setText(text, ZrEOptions(profile));
        QTEST(engine.rewriteForEvaluation(false), "evaluable");
        QTEST(engine.reemitText(false, false), "reemitted");
    }

    /// The grapher's reading where it differs from the drawn tree: a
    /// function applied to its argument is one operand of "/" on either
    /// side, bars stay bars, exponents, arguments and radicands that begin
    /// with a function or a minus keep it, quotients divide from the left
    /// and a minus before a number's power applies after it. The drawn tree
    /// is unchanged but for the bars.
    void evaluationReading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("evaluable");
        // The typed text doubles as the row name, so a failing row shows its input directly.
        auto row = [](const char *text, const char *evaluable) {
            QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(evaluable);
        };
        // The function call sqrt(2) stays whole as the denominator. Compare "x/2sin(x)" below,
        // where the 2 alone is the denominator and the sine multiplies the quotient.
        row("x/sqrt(2)", "(((x)/((sqrt(2)))))");
        row("sqrt(x)/2", "((((sqrt(x)))/(2)))");
        row("sin(x)/cos(x)", "((((sin(x)))/((cos(x)))))");
        row("sin(x)^2/2", "((((sin(x))^(2))/(2)))");
        row("sin^2(x)/2", "(((((sin(x))^(2)))/(2)))");
        row("x/sin(x)^2", "(((x)/((sin(x))^(2))))");
        row("x/-sqrt(x)", "(((x)/(-(sqrt(x)))))");
        row("log\\2(x)/2", "((((log(x))/(log(2)))/(2)))");
        row("|x|/x", "(((abs(x))/(x)))");
        row("x/[|x|]", "(((x)/(gint(x))))");
        row("2^sin(x)", "2^((sin(x)))");
        row("e^-x^2", "e^(-x^(2))");
        row("e^-(x+1)", "e^(-(x+1))");
        row("sin -x", "(sin(-x))");
        row("ln sin x", "(ln((sin(x))))");
        row("3root x", "((x)^((1)/(3)))");
        row("3root(x)/2", "(((((x)^((1)/(3))))/(2)))");
        // Division groups from the left: (x/2)/2, which is x/4 and not x.
        row("x/2/2", "(((((x)/(2)))/(2)))");
        // The minus becomes a factor of -1 outside the power, so the value is -4 and not 4.
        row("-2^2", "-1*2^(2)");
        // A lower-case e is the constant, the digits after it its power.
        row("2e3", "2*e^(3)");
        // This is no scientific notation: the text reads as 1.5 times e, minus 4x. A digit
        // directly after the e would be its power, as in "2e3".
        row("1.5e-4x", "1.5*e-4*x");
        row("x/2e3", "(((x)/(2*e^(3))))");
        row("e3", "e^(3)");
        row("2e^3", "2*e^(3)");
        row("x/-2^2", "(((x)/(-1*2^(2))))");
        // Unchanged: the drawn reading is the reader's.
        row("x^2/3", "(((x^(2))/(3)))");
        // An implied product of a number and a letter stays together below the bar, so this is
        // x/(2x).
        row("x/2x", "(((x)/(2*x)))");
        row("x/2sin(x)", "(((x)/(2)))*(sin(x))");
        row("sin x/2", "(sin(((x)/(2))))");
    }
    void evaluationReading()
    {
        QFETCH(QString, text);
        ZrEquationEngine reader;
        // The flag is set before the text, so that it already holds when setText builds the tree.
        reader.readsForEvaluation = true;
        reader.setText(text, ZrEOptions(5));
        QTEST(reader.rewriteForEvaluation(false), "evaluable");
        // An engine that draws the text gives the same evaluation text.
        ZrEquationEngine drawing;
        drawing.setText(text, ZrEOptions(5));
        QTEST(drawing.rewriteForEvaluation(false), "evaluable");
    }

    void barsStayInQuotients()
    {
        // The bars of an operand of "/" are its meaning, drawn and evaluated.
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("|x|/[|x|]"), ZrEOptions(5));
        QCOMPARE(engine.reemitText(false, false), QStringLiteral("(|[x]|)/([|x|])"));
    }

    void numbersFollowTheLocale()
    {
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("3.5x"), ZrEOptions(0));
        // The scope opens after the text is set, so "3.5" is read with a point and only the output
        // follows the German locale. Re-emission then writes a comma, but the evaluable text must
        // keep the point.
        const ZrLocaleScope german("de_DE");
        QCOMPARE(engine.reemitText(false, false), QStringLiteral("3,5x"));
        QCOMPARE(engine.rewriteForEvaluation(false), QStringLiteral("3.5*x"));
    }

    void handBuiltTokens()
    {
        ZrETokenFactory factory;
        auto make = [&](int kind, const QString &text = QString()) {
            ZrEToken *t = factory.create(kind);
            t->text = text;
            return t;
        };
        // A group's text holds its opening bracket, a comma and its closing bracket. The content
        // goes into the first child list.
        auto group = [&](const QString &content) {
            ZrEToken *g = make(TK_GROUP, QStringLiteral("(,)"));
            g->children[0].tokens.append(make(TK_LETTER, content));
            return g;
        };
        // The first child list of a root is the radicand and the second its index. An empty index
        // gives the exponent 1/2; adding n to the same token changes it to 1/n.
        ZrEToken *root = make(TK_ROOT);
        root->children[0].tokens.append(group("x"));
        QCOMPARE(evaluableTokenText(*root, true), QStringLiteral("(x)^((1)/(2))"));
        root->children[1].tokens.append(group("n"));
        QCOMPARE(evaluableTokenText(*root, true), QStringLiteral("(x)^((1)/(n))"));
        QCOMPARE(reemittedTokenText(*root, false, false), QStringLiteral("(x)^((1)/(n))"));

        ZrEToken *perm = make(TK_PERM);
        // With both child lists empty the bare name is written, without brackets or a separator.
        QCOMPARE(evaluableTokenText(*perm, true), QStringLiteral("permutation"));
        // The first child is r and the second n, but the text puts n first: permutation(n,r).
        perm->children[0].tokens.append(make(TK_LETTER, "r"));
        perm->children[1].tokens.append(make(TK_LETTER, "n"));
        // A big operator holds its lower bound, upper bound and body in this order. The evaluable
        // text omits the body x, and once the name is changed to lim it omits the second bound as
        // well.
        ZrEToken *sum = make(TK_BIGOP, QStringLiteral("sum"));
        sum->children[0].tokens.append(make(TK_LETTER, "a"));
        sum->children[1].tokens.append(make(TK_LETTER, "b"));
        sum->children[2].tokens.append(make(TK_LETTER, "x"));
        QCOMPARE(evaluableTokenText(*perm, true), QStringLiteral("permutation(n,r)"));
        QCOMPARE(evaluableTokenText(*sum, true), QStringLiteral("sum(a,b)"));
        sum->text = QStringLiteral("lim");
        QCOMPARE(evaluableTokenText(*sum, true), QStringLiteral("lim(a)"));
        sum->text = QStringLiteral("sum");
        {
            // Under the German locale a semicolon separates the arguments, as the comma is the
            // decimal sign there. The re-emitted sum also includes its body x.
            const ZrLocaleScope german("de_DE");
            QCOMPARE(reemittedTokenText(*perm, false, false), QStringLiteral("permutation(n;r)"));
            QCOMPARE(reemittedTokenText(*sum, false, false), QStringLiteral("sum(a;b)x"));
        }

        // Groups without a closing bracket keep their texts' brackets only.
        ZrEToken *unclosed = group("x");
        unclosed->text = QStringLiteral("(,");
        QCOMPARE(reemittedTokenText(*unclosed, false, false), QStringLiteral("(x"));
        unclosed->text = QStringLiteral("{,#");
        QCOMPARE(reemittedTokenText(*unclosed, false, false), QStringLiteral("{x#"));
        // For evaluation the brackets are round and always paired here, although the token's text
        // has a brace and no closing bracket.
        QCOMPARE(evaluableTokenText(*unclosed, true), QStringLiteral("(x)"));

        ZrEToken *amp = make(TK_AMP, QStringLiteral("&"));
        QCOMPARE(evaluableTokenText(*amp, true), QStringLiteral("TK_CONFUSED"));
        QCOMPARE(reemittedTokenText(*make(70), false, false), QStringLiteral("TK_CONFUSED"));
        ZrEToken *fraction = make(TK_FRACTION);
        // Only the denominator is filled. A fraction without a numerator evaluates to an empty
        // text, and the 2 is not written either.
        fraction->children[1].tokens.append(make(TK_NUMBER, "2"));
        QCOMPARE(evaluableTokenText(*fraction, true), QString());

        // Two numbers in a row are separated; a dropped "*" still counts as
        // the previous token.
        ZrETokenList list;
        list.tokens = {make(TK_NUMBER, "2"), make(TK_JOIN), make(TK_NUMBER, "3"),
            make(TK_TIMES, "*"), make(TK_LETTER, "x")};
        // The join token has no text of its own but becomes a star between the two numbers. With
        // the last argument true the star before x goes, yet the one between 2 and 3 stays, or
        // they would merge into 23.
        QCOMPARE(reemitListText(list, false, false), QStringLiteral("2*3*x"));
        QCOMPARE(reemitListText(list, false, true), QStringLiteral("2*3x"));
    }

    void matchingParen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("match");
        // The bracket at 1 skips the inner pair at 3 and 5 and matches the one at 6. A position
        // that holds no bracket returns itself, and one outside the text or without a partner
        // returns -1.
        QTest::newRow("nested") << "f(a(b))c" << 1 << 6;
        QTest::newRow("not a bracket") << "f(a(b))c" << 0 << 0;
        QTest::newRow("past the end") << "f(a(b))c" << 8 << -1;
        QTest::newRow("negative") << "f(a(b))c" << -1 << -1;
        QTest::newRow("unclosed") << "(a" << 0 << -1;
    }
    void matchingParen()
    {
        QFETCH(QString, text);
        QFETCH(int, index);
        QTEST(matchingParenIndex(text, index), "match");
    }

    void rewriteKeepsUnmatchedShapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("negate");
        QTest::addColumn<QString>("evaluable");
        // The power still moves outside the function when no argument follows, which leaves an
        // empty pair of brackets after sin.
        QTest::newRow("power of sine without argument") << "sin^2+1" << false << "((sin())^(2))+1";
        // With negate set, a minus between terms is written as -1 times the next term. Texts
        // without a minus come out unchanged.
        QTest::newRow("negate") << "x-y" << true << "x-1*y";
        QTest::newRow("negate a leading minus") << "-x^2" << true << "-1*x^(2)";
        QTest::newRow("negate without minus") << "x+y" << true << "x+y";
    }
    void rewriteKeepsUnmatchedShapes()
    {
        QFETCH(QString, text);
        QFETCH(bool, negate);
        ZrEquationEngine engine;
        engine.setText(text, ZrEOptions(5));
        QTEST(engine.rewriteForEvaluation(negate), "evaluable");
    }

    void substitution_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("seenBefore");
        QTest::addColumn<QString>("result");
        // The sign of the value merges with the plus before it, giving "3 - 2" instead of "3 +
        // -2".
        QTest::newRow("negative after plus") << "3 + a" << -2.0 << true << "3 - 2";
        // Once a letter becomes a number the implied product needs a star, since "3" and "-2" side
        // by side would read as a subtraction.
        QTest::newRow("adjacent numbers") << "3a" << -2.0 << true << "3*-2";
        QTest::newRow("inside a power") << "x^a" << 4.0 << true << "x^(4)";
        // An unreserved constant keeps its letter at the first occurrence, which reserves it. The
        // second occurrence already gets the value, hence a+5.
        QTest::newRow("first sight keeps the letter") << "a+a" << 5.0 << false << "a+5";
        QTest::newRow("other letters stay") << "x*y" << 5.0 << true << "xy";
        QTest::newRow("comparison as typed") << "y>=ax" << 0.5 << true << "y>=0.5x";
    }
    void substitution()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(bool, seenBefore);
        ZrConstantSet constants;
        ZrConstant *a = constants.constantForLetter(QLatin1Char('a'));
        a->setValue(value);
        a->setReserved(seenBefore);
        QTEST(ZrEquationEngine::substituteConstants(text, &constants, 0), "result");
        // Whatever its state before the call, a constant whose letter occurs in the text must be
        // reserved afterwards.
        QVERIFY(a->isReserved() || !text.contains(QLatin1Char('a')));
    }

    void substitutionWithoutConstants()
    {
        // Without a constant set the text comes back untouched, star included. With a set it is
        // re-emitted, which turns "x*y" into "xy" in the rows above.
        QCOMPARE(ZrEquationEngine::substituteConstants(QStringLiteral("3a*b"), nullptr, 0),
            QStringLiteral("3a*b"));
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("2+b"), ZrEOptions(0));
        QVERIFY(!substituteConstantsInTree(engine.root, nullptr, engine.factory));
    }
};

// The test class is declared in a .cpp file, so the generated moc code has to be included after
// it.
ZR_TEST_MAIN(TestZrEEvalText)
#include "tst_zreevaltext.moc"
