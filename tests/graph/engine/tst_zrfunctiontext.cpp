/*
 * Qt Test cases that compile typed function texts and compare the outcome with expected
 * components, postfix programs, domains, faults and values. Small formatters turn compiled objects
 * into one-line strings for the data tables, and a separate evaluator walks the preview's equation
 * tree, so graph and preview can be held against one reference. A text is compiled either directly
 * through the function's options or through a plane. The algebra bridge is one instance shared by
 * the whole class; its program is set again before each test, and tests that need the program skip
 * when none is found.
 */
#include "ZrAlgebraBridge.h"
#include "ZrConstantSet.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrEnginePlane.h"
#include "ZrEquationEngine.h"
#include "ZrFunction5.h"
#include "ZrLocaleScope.h"
#include "ZrProgramText.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>

namespace {
/// The components as "type:text" in order.
QString componentList(const ZrFunction5 &function)
{
    // The number before the colon is component.type() as stored. For "y=x^2;(0,5)" the list reads
    // "7:y=x^2 5:(0,5) 9:y=x^(2) 3:(0,5)", so both the types and the order in which compiling
    // appends components are fixed by the expected strings.
    QStringList parts;
    for (const ZrFunctionComponent &component : function.components.items)
        parts << QStringLiteral("%1:%2").arg(component.type()).arg(component.text());
    return parts.join(QLatin1Char(' '));
}

/// The pieces as their postfix words, a leading "~" marking lead false.
QString pieceList(const ZrFunction5 &function)
{
    // For "x=2t;y=t^2" this gives "2 x * | ~x 2 ^". An empty string can mean no pieces or one
    // wordless piece whose lead is true, as vectors have, so tests that expect "" check valid as
    // well.
    QStringList parts;
    for (const ZrExecArray &piece : function.piecePrograms)
        parts << (piece.lead ? QString() : QStringLiteral("~")) + programWords(piece);
    return parts.join(QStringLiteral(" | "));
}

/// "start..end low,high": the domain's texts and end kinds.
QString domainText(const ZrDomain &domain)
{
    // The two texts fill %1 and %2 in a single call; each later arg then fills the lowest marker
    // left, so the low end kind must be passed before the high one. "y=x^2;[-2,3]" gives "-2..3
    // 6,6".
    return QStringLiteral("%1..%2 %3,%4")
        .arg(domain.startText, domain.endText)
        .arg(domain.lowEndKind)
        .arg(domain.highEndKind);
}

// An empty path means no algebra program was found. Tests that depend on solved relations call
// this first and skip, so a machine without the program reports a skip and not a failure.
bool hasAlgebraProgram()
{
    return !ZrAlgebraBridge::systemProgram().isEmpty();
}

/// The value at x of an equation tree read as its drawing reads: a sum of
/// signed terms, each a product of factors (side by side or with a times
/// sign); a power takes the factor before it; a group is its content, a
/// fraction its quotient; the sign of a negative number, as of a term,
/// applies after its powers. Numbers, x (and θ as x), e and pi only; NaN
/// for any other token.
struct DrawnValue
{
    // The one number substituted for both x and θ. The struct is an aggregate, so a reader for x =
    // 2 is written DrawnValue {2.0}.
    double x;

    // Callers pass from = 2 to step over the relation's variable and its equals sign. Each round
    // folds a run of signs and then lets term() move i up to the next sign or the end, so the two
    // loops together walk the list once. An empty list gives 0.
    double of(const ZrETokenList &list, int from = 0) const
    {
        double sum = 0;
        int i = from;
        while (i < list.size()) {
            double sign = 1;
            // Each minus flips the sign and a plus leaves it: "--x" goes 1, -1, 1 and adds x,
            // while "-+x" ends at -1.
            for (; i < list.size() && isSign(list.kindAt(i)); ++i)
                sign = list.kindAt(i) == TK_MINUS ? -sign : sign;
            // A run of signs with no term after it has no value. Without this test, term() would
            // start at the end of the list and return its initial 1, which would be added as if it
            // were a term.
            if (i == list.size())
                return std::nan("");
            // term() takes i by reference and leaves it on the sign that ended the product, or at
            // the end of the list. The sign loop above has already passed the signs, so term()
            // starts on another token and the outer loop moves forward.
            sum += sign * term(list, i);
        }
        return sum;
    }

private:
    static bool isSign(int kind) { return kind == TK_PLUS || kind == TK_MINUS; }

    /// The product that starts at i; i ends on the sign after it.
    double term(const ZrETokenList &list, int &i) const
    {
        // Three values work together: the running product, the sign waiting for the next factor,
        // and whether a sign met now belongs to a factor. For "2*-x" at 3 the product goes 1, 2,
        // then the minus makes factorSign -1, and the result is -6.
        double product = 1;
        double factorSign = 1;
        // Starts true so that a sign met before the first factor, for instance after a space, is
        // taken as that factor's sign. If it were false the loop would break there and return 1
        // for a product that has no factor yet.
        bool afterTimes = true;
        for (; i < list.size(); ++i) {
            const int kind = list.kindAt(i);
            if (kind == TK_SPACE)
                continue;
            if (kind == TK_TIMES) {
                afterTimes = true;
                continue;
            }
            if (isSign(kind)) {
                // After a complete factor a plus or minus opens the next term, so the loop stops
                // without consuming it and of() reads it. After a times sign, or before the first
                // factor, it belongs to the coming factor instead.
                if (!afterTimes)
                    break;
                factorSign = kind == TK_MINUS ? -factorSign : factorSign;
                continue;
            }
            const ZrEToken *token = list.tokens.at(i);
            double factor = primary(*token);
            double numberSign = 1;
            // A number token can carry its own minus. It is taken off before the powers and put
            // back afterwards, so "-2" followed by a power of 2 gives -(2^2) = -4 and not (-2)^2 =
            // 4.
            if (kind == TK_NUMBER && token->text.startsWith(QLatin1Char('-'))) {
                factor = -factor;
                numberSign = -1;
            }
            // Consecutive power tokens apply from left to right, each exponent being read by of()
            // as a whole sum. On the last token i + 1 equals list.size(), so kindAt has to answer
            // for an index one past the end.
            for (; list.kindAt(i + 1) == TK_POWER; ++i)
                factor = std::pow(factor, of(list.tokens.at(i + 1)->children[0]));
            product *= factorSign * numberSign * factor;
            // The collected sign is used up by this factor. Keeping it would flip the next factor
            // as well, so "2*-x*x" would lose its minus.
            factorSign = 1;
            afterTimes = false;
        }
        return product;
    }

    // An unreadable token gives NaN, which carries through sums and products to the caller. The
    // comparison in near() is then false, so a tree with an unexpected token fails there instead
    // of passing with a wrong number.
    double primary(const ZrEToken &token) const
    {
        switch (token.kind) {
        case TK_NUMBER:
            return token.text.toDouble();
        case TK_LETTER:
            if (token.text == u"x")
                return x;
            return token.text == u"e" ? M_E : std::nan("");
        case TK_GREEK:
            // θ is the polar curve's variable, read as x here.
            if (token.text == QString(QChar(0x3B8)) || token.text == QString(QChar(0x398)))
                return x;
            return token.text == QString(QChar(0x3C0)) || token.text == QString(QChar(0x3A0))
                ? M_PI
                : std::nan("");
        // The content of a group is a full sum, so signs inside the bracket are settled before any
        // power or product outside applies.
        case TK_GROUP:
            return of(token.children[0]);
        case TK_FRACTION:
            // Both sides are evaluated as whole sums before dividing, which is what makes "1/2θ"
            // one over the product when the tree has put 2θ under the bar. A zero denominator
            // yields infinity or NaN, not an error.
            return of(token.children[0]) / of(token.children[1]);
        default:
            return std::nan("");
        }
    }
};
/// The text's value at x as arithmetic reads it, the right side of a
/// relation compiled on its own.
double graphedAt(const QString &text, double x, int *fault = nullptr)
{
    // A new plane and function for each call keep one text's result from reaching the next.
    ZrEnginePlane grid;
    ZrFunction5 function;
    grid.compiled(function, text);
    // The fault is written whether or not the text was accepted, so a caller can tell a refusal
    // from a value that is NaN for other reasons.
    if (fault)
        *fault = function.textFault;
    // evaluate() is called only on a valid function. A refused text gives NaN, which fails both
    // near() and a plain == in the callers.
    return function.valid ? function.evaluate(x, zrNotGivenValue).y : std::nan("");
}

// b is the reference. Above 1 the tolerance is relative, below it absolute: b = 1000 allows 1e-9,
// b = 0.001 allows 1e-12. If either value is NaN, or both are the same infinity, the difference is
// NaN and the result is false.
bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

/// The first fraction of the tree, depth first; null when it has none.
const ZrEToken *firstFraction(const ZrETokenList &list)
{
    // The kind is tested before the children are searched, so of two nested fractions the outer
    // one is returned. The pointer refers into the given tree and is good only while that tree
    // lives unchanged.
    for (const ZrEToken *token : list.tokens) {
        if (token->kind == TK_FRACTION)
            return token;
        for (const ZrETokenList &child : token->children)
            if (const ZrEToken *found = firstFraction(child))
                return found;
    }
    return nullptr;
}

/// A decimal literal of the given significant digits with the decimal point
/// places from the first digit (negative: zeros after the point first), in
/// plain digits: 12345 with 2 is "12.345", with -3 "0.00012345", with 7
/// "1234500".
QString plainLiteral(const QString &digits, int point)
{
    // A zero or negative point counts the zeros wanted after "0.": -3 gives "0." + "000" +
    // "12345", and 0 gives "0.12345" with none added.
    if (point <= 0)
        return QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    // When the point falls at or behind the last digit no point is written. For "12345", 7 appends
    // two zeros and 5 appends none.
    if (point >= digits.size())
        return digits + QString(point - digits.size(), QLatin1Char('0'));
    return digits.left(point) + QLatin1Char('.') + digits.mid(point);
}
} // namespace

/// The compile entry: components, flags, kind, pieces and domain of typed
/// function texts, and the function's text services.
class TestZrFunctionText : public QObject
{
    Q_OBJECT

    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();

    // Compiles without a plane, from the options alone, whereas tests that use
    // ZrEnginePlane::compiled pass the text through a plane. Options other than the text keep
    // their defaults, so tests needing constants or a point step build the function themselves.
    ZrFunction5 compiled(const QString &text)
    {
        ZrFunction5 function;
        function.options.text = text;
        function.compile();
        return function;
    }

private slots:
    // Qt Test runs init before each test function and each data row. withoutTheProgram points the
    // shared bridge at a path that does not exist; this call undoes that for whatever runs next.
    void init() { bridge.setProgram(ZrAlgebraBridge::systemProgram()); }
    void components_data()
    {
        // The column names are the keys that QFETCH and QTEST look up in the test below, so
        // renaming one means changing both places, and each row must stream its values in this
        // order and with these types.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("components");
        QTest::addColumn<bool>("vectors");
        QTest::addColumn<int>("kind");
        // The plus between two round groups is a component of its own, which is why three entries
        // are expected for one sum.
        QTest::newRow("vector sum") << "(1,2)+(3,4)"
                                    << "5:(1,2) 1:+ 5:(3,4)" << true << int(KindVectors);
        QTest::newRow("polar vectors") << "p(2,30)"
                                       << "11:p 5:(2,30)" << true << int(KindPolarVectors);
        QTest::newRow("angle vector") << "<1,2>"
                                      << "4:<1,2>" << true << int(KindVectors);
        // A comma outside brackets does not part a relation from its domain. The whole text stays
        // one component and its kind is KindNone; the next row shows the same text with a
        // semicolon being split.
        QTest::newRow("separator before any bracket") << "y=x^2,[-2,3]"
                                                      << "3:y=x^2,[-2,3]" << false << int(KindNone);
        // The typed components come first, then the ones derived from them: the relation again as
        // type 9 with its exponent in brackets, and the domain repeated behind it.
        QTest::newRow("relation and closed domain")
            << "y=x^2;[-2,3]"
            << "7:y=x^2 3:[-2,3] 9:y=x^(2) 3:[-2,3]" << false << int(KindExplicitY);
        // The round group is first listed as type 5, just as a vector is, and only beside a single
        // relation does it come back as type 3, the type an interval in square brackets has.
        QTest::newRow("round group restricts a single relation")
            << "y=x^2;(0,5)"
            << "7:y=x^2 5:(0,5) 9:y=x^(2) 3:(0,5)" << false << int(KindExplicitY);
        // An inequality in x is read as a relation, type 7, before it is recognised as a
        // restriction and repeated as type 3.
        QTest::newRow("inequality domain")
            << "y=x^2;-2<x\u22643"
            << "7:y=x^2 7:-2<x\u22643 9:y=x^(2) 3:-2<x\u22643" << false << int(KindExplicitY);
        QTest::newRow("parametric pair")
            << "x=2t;y=t^2"
            << "7:x=2t 7:y=t^2 9:x=2*t 10:y=t^(2)" << false << int(KindParametric);
        // The order typed does not decide the roles: the inequality in t becomes the domain
        // although it stands first, and the two relations after it still form the pair, as types 9
        // and 10.
        QTest::newRow("pair with the domain first")
            << "0<t<5;x=t;y=t"
            << "7:0<t<5 7:x=t 7:y=t 3:0<t<5 9:x=t 10:y=t" << false << int(KindParametric);
        // One relation takes one domain. With two, nothing is derived, so no type 9 entry follows
        // and the kind is KindOther.
        QTest::newRow("two domains") << "y=x;[0,1];[2,3]"
                                     << "7:y=x 3:[0,1] 3:[2,3]" << false << int(KindOther);
        QTest::newRow("other bracket group") << "y=x;{1,2}"
                                             << "7:y=x 6:{1,2}" << false << int(KindOther);
    }
    void components()
    {
        QFETCH(QString, text);
        const ZrFunction5 function = compiled(text);
        QTEST(componentList(function), "components");
        QTEST(function.components.vectors, "vectors");
        QTEST(function.components.kind(), "kind");
    }

    void compile_data()
    {
        // In the pieces the independent variable is written x for whichever letter the text uses:
        // y in "x=y^2", θ in "r=2θ", r in "θ=2r" and t in a pair. The expected program words
        // therefore do not echo the typed letters.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("pieces");
        QTest::addColumn<QString>("domain");
        QTest::addColumn<bool>("valid");
        QTest::newRow("explicit") << "y=x^2;[-2,3]" << int(KindExplicitY) << "x 2 ^"
                                  << "-2..3 6,6" << true;
        QTest::newRow("open domain") << "y=x^2;(0,5)" << int(KindExplicitY) << "x 2 ^"
                                     << "0..5 7,7" << true;
        // Each end has its own kind. The strict sign at -2 gives 7, as a round bracket does, and
        // the sign that includes 3 gives 6, as a square bracket does.
        QTest::newRow("mixed domain") << "y=x^2;-2<x\u22643" << int(KindExplicitY) << "x 2 ^"
                                      << "-2..3 7,6" << true;
        // Written downwards, the interval holds no x: the text is refused.
        QTest::newRow("reordered domain") << "y=x;[3,1]" << int(KindExplicitY) << "x"
                                          << "1..3 6,6" << false;
        // An end that is not typed keeps the default, here -100000 with kind 1, while the typed
        // end is set on its own.
        QTest::newRow("end only") << "y=x;x\u22643" << int(KindExplicitY) << "x"
                                  << "-100000..3 1,6" << true;
        QTest::newRow("x of y") << "x=y^2" << int(KindExplicitX) << "x 2 ^"
                                << "-100000..100000 1,1" << true;
        QTest::newRow("function notation") << "f(x)=x^2" << int(KindExplicitY) << "x 2 ^"
                                           << "-100000..100000 1,1" << true;
        // A plus-minus sign expands into two complete programs that differ in their leading
        // factor, 1 or -1.
        QTest::newRow("two branches")
            << "y=\u00B1sqrt(x)" << int(KindExplicitY) << "1 x sqrt * | -1 x sqrt *"
            << "-100000..100000 1,1" << true;
        // The pieces hold the right side alone and look the same as for an equals sign. The sign
        // itself is kept in the function's relation, which relationAndSides checks.
        QTest::newRow("inequality keeps its sign") << "y\u2265x^2" << int(KindExplicitY) << "x 2 ^"
                                                   << "-100000..100000 1,1" << true;
        QTest::newRow("polar") << "r=2\u03B8" << int(KindPolar) << "2 x *"
                               << "0..2pi 0,0" << true;
        QTest::newRow("polar inverse") << "\u03B8=2r" << int(KindPolarInverse) << "2 x *"
                                       << "0..10 0,0" << true;
        // Both halves of the pair become pieces, x(t) first with lead true and y(t) second with
        // lead false, hence the "~". The untyped range of t is 0 to 20.
        QTest::newRow("parametric") << "x=2t;y=t^2" << int(KindParametric) << "2 x * | ~x 2 ^"
                                    << "0..20 0,0" << true;
        // The same kind of pair gets 0 to 2pi as its default range once a sine appears in it.
        QTest::newRow("parametric with angles")
            << "x=2sin(t);y=t" << int(KindParametric) << "2 x sin * | ~x"
            << "0..2pi 0,0" << true;
        // A typed interval replaces the default range of t, but the end kinds stay 0,0, where the
        // same square brackets on y = f(x) give 6,6.
        QTest::newRow("parametric with a domain")
            << "x=2t;y=t;[0,5]" << int(KindParametric) << "2 x * | ~x"
            << "0..5 0,0" << true;
        QTest::newRow("slope field") << "y'=x" << int(KindSlopeField) << "x"
                                     << "-100000..100000 1,1" << true;
        // Vectors are valid without any program words or domain. The empty start and end texts
        // leave just "..", as they do for the refused texts in the next two rows.
        QTest::newRow("vectors") << "(1,2)+(3,4)" << int(KindVectors) << ""
                                 << ".. 1,1" << true;
        QTest::newRow("no relation") << "y=x^2,[-2,3]" << int(KindNone) << ""
                                     << ".. 1,1" << false;
        QTest::newRow("two domains") << "y=x;[0,1];[2,3]" << int(KindOther) << ""
                                     << ".. 1,1" << false;
    }
    void compile()
    {
        QFETCH(QString, text);
        // Kind, pieces and domain are compared for refused texts too, so the rows also fix what a
        // failed compile leaves behind.
        const ZrFunction5 function = compiled(text);
        QTEST(function.components.kind(), "kind");
        QTEST(pieceList(function), "pieces");
        QTEST(domainText(function.domain), "domain");
        QTEST(function.valid, "valid");
        // Vectors keep their one empty piece unselected.
        if (function.valid && function.components.kind() != KindVectors) {
            // The first piece is selected by compiling alone. currentProgram must point at this
            // object's own first piece, which also has to hold after compiled() has returned the
            // function by value.
            QCOMPARE(function.currentPiece, 0);
            QCOMPARE(function.currentProgram, &function.piecePrograms.at(0));
        }
    }

    void rootSigns_data()
    {
        // An empty pieces string stands for a refused text; the test derives the expected valid
        // flag from it, so no separate column is needed.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("term") << "y=\u221Ax"
                              << "x sqrt";
        QTest::newRow("bracket") << "y=\u221A(x)"
                                 << "x sqrt";
        QTest::newRow("multiplied bracket") << "y=2\u221A(x+5)"
                                            << "2 x 5 + sqrt *";
        QTest::newRow("branches") << "y=\u00B1\u221Ax"
                                  << "1 x sqrt * | -1 x sqrt *";
        QTest::newRow("root of a root") << "y=\u221A\u221Ax"
                                        << "x sqrt sqrt";
        QTest::newRow("after a variable") << "y=x\u221Ax"
                                          << "x x sqrt *";
        // The root covers only the number next to it, so the x is a factor outside: at x = 8 this
        // reads sqrt(2)*8, about 11.31, and not sqrt(16) = 4.
        QTest::newRow("number then variable") << "y=\u221A2x"
                                              << "2 sqrt x *";
        // A function name takes its bracket first and the root then covers the whole call, giving
        // sin before sqrt in the postfix words.
        QTest::newRow("function") << "y=\u221Asin(x)"
                                  << "x sin sqrt";
        QTest::newRow("no operand") << "y=\u221A"
                                    << "";
        QTest::newRow("operator after") << "y=\u221A+x"
                                        << "";
        QTest::newRow("at the end") << "y=x+\u221A"
                                    << "";
    }
    void rootSigns()
    {
        // A root sign is the square root of the bracket or term after it;
        // without an operand the text is refused, never read as another.
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        // Comparing the pieces as well as the flag means a refused text must also leave no program
        // words that could be drawn.
        QCOMPARE(pieceList(function), pieces);
        QCOMPARE(function.valid, !pieces.isEmpty());
    }

    void operatorsShortOfOperands_data()
    {
        // As with the root signs, "" means refused. The later rows are the counterpart: texts
        // where a sign or operator looks unusual but has all its operands and must still compile.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("power at the end") << "y=x^"
                                          << "";
        QTest::newRow("sum at the end") << "y=x^2+"
                                        << "";
        QTest::newRow("minus at the end") << "y=x-"
                                          << "";
        // The closing bracket ends the operand of the minus, so the 2 behind it must not be taken
        // as the missing right side.
        QTest::newRow("minus before a bracket") << "y=(x-)2"
                                                << "";
        QTest::newRow("quotient of nothing") << "y=2x/"
                                             << "";
        QTest::newRow("product first") << "y=*x"
                                       << "";
        QTest::newRow("power first") << "y=^2"
                                     << "";
        QTest::newRow("two powers") << "y=x^^2"
                                    << "";
        QTest::newRow("function of nothing") << "y=x+sin()"
                                             << "";
        QTest::newRow("inequality") << "y>x^"
                                    << "";
        // The first relation is complete, yet the pair as a whole is refused when its second
        // relation lacks an operand.
        QTest::newRow("parametric second") << "x=2t;y=t^"
                                           << "";
        // A plus that opens the side adds no token.
        QTest::newRow("leading plus") << "y=+x"
                                      << "x";
        // A minus that opens the side becomes a product with -1, while in "x^-2" and "x*-2" it is
        // folded into the number, giving "-2" as a single word.
        QTest::newRow("leading minus") << "y=-x"
                                       << "-1 x *";
        QTest::newRow("negative exponent") << "y=x^-2"
                                           << "x -2 ^";
        QTest::newRow("times a negative") << "y=x*-2"
                                          << "x -2 *";
        // Between two operands the minus is the binary operator and the 2 keeps its own sign, so
        // the words are "x 2 -" and not "x -2" with a product.
        QTest::newRow("difference") << "y=x-2"
                                    << "x 2 -";
        QTest::newRow("factorial") << "y=x!"
                                   << "x !";
        QTest::newRow("plus-minus") << "y=\u00B1\u221Ax"
                                    << "1 x sqrt * | -1 x sqrt *";
        QTest::newRow("parametric") << "x=2t;y=t^2"
                                    << "2 x * | ~x 2 ^";
    }
    void operatorsShortOfOperands()
    {
        // An operator short of an operand would read 0 for it: the text is
        // refused, never read as another.
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        QCOMPARE(function.valid, !pieces.isEmpty());
        // For refused texts only the flag is checked here; what their pieces hold is left open.
        if (function.valid)
            QCOMPARE(pieceList(function), pieces);
    }

    void typedTexts_data()
    {
        // Values at x = -2, 0.5 and 3 by exact arithmetic (python3
        // fractions), 2e^-x by python3 math.exp.
        QTest::addColumn<QString>("text");
        // A fault of 0 means the text is accepted. A refused row carries the empty list, so the
        // loop over values does not run for it.
        QTest::addColumn<int>("fault");
        QTest::addColumn<QList<double>>("values");
        const QList<double> none;
        QTest::newRow("power of a bare sign") << "y=x^-" << int(TextFaultOperand) << none;
        QTest::newRow("quotient of a bare sign") << "y=x/-" << int(TextFaultOperand) << none;
        QTest::newRow("bare sign in a bracket") << "y=(x^-)" << int(TextFaultOperand) << none;
        QTest::newRow("power at the end") << "y=x^" << int(TextFaultOperand) << none;
        QTest::newRow("power after a minus") << "y=x-^2" << int(TextFaultOperand) << none;
        QTest::newRow("product after a plus") << "y=x+*2" << int(TextFaultOperand) << none;
        QTest::newRow("two products") << "y=2**x" << int(TextFaultOperand) << none;
        QTest::newRow("function of nothing") << "y=sin()" << int(TextFaultOperand) << none;
        QTest::newRow("parametric second") << "x=2t;y=t^" << int(TextFaultOperand) << none;
        // This text has two relation signs as well as an empty side. The expected fault is the
        // empty side, so that reason takes precedence over the count of signs.
        QTest::newRow("empty right of a second =") << "y=2x+1=" << int(TextFaultEmptySide) << none;
        QTest::newRow("power then =") << "y=x^2=" << int(TextFaultEmptySide) << none;
        QTest::newRow("product then =") << "y=3x=" << int(TextFaultEmptySide) << none;
        QTest::newRow("empty left side") << "=x" << int(TextFaultEmptySide) << none;
        QTest::newRow("empty inequality side") << "y<" << int(TextFaultEmptySide) << none;
        QTest::newRow("open bracket") << "y=(x" << int(TextFaultBrackets) << none;
        QTest::newRow("close bracket first") << "y=)x" << int(TextFaultBrackets) << none;
        QTest::newRow("one close too many") << "y=(x+1))" << int(TextFaultBrackets) << none;
        // Signs combine as arithmetic does.
        QTest::newRow("plus then plus") << "y=x++1" << 0 << QList<double> {-1, 1.5, 4};
        // The two minus signs cancel: at x = -2 the value is 3 + (-2) = 1.
        QTest::newRow("minus then minus") << "y=3--x" << 0 << QList<double> {1, 3.5, 6};
        QTest::newRow("minus, space, minus") << "y=x - -2" << 0 << QList<double> {0, 2.5, 5};
        QTest::newRow("minus then plus") << "y=x-+2" << 0 << QList<double> {-4, -1.5, 1};
        QTest::newRow("plus after a power") << "y=x^+2" << 0 << QList<double> {4, 0.25, 9};
        QTest::newRow("plus after a quotient") << "y=x/+2" << 0 << QList<double> {-1, 0.25, 1.5};
        QTest::newRow("two minus after a power") << "y=x^--2" << 0 << QList<double> {4, 0.25, 9};
        // The run comes to a single minus, so this is x^(-2): 4 at 0.5 and 1/9 at 3.
        QTest::newRow("minus, plus after a power")
            << "y=x^-+2" << 0 << QList<double> {0.25, 4, 1.0 / 9};
        QTest::newRow("plus after a power in a bracket")
            << "y=(x^+2)" << 0 << QList<double> {4, 0.25, 9};
        QTest::newRow("product of a negative") << "y=2*-x" << 0 << QList<double> {4, -1, -6};
        // A plus opening a bracket is the identity.
        QTest::newRow("plus in a bracket after a product")
            << "y=3*(+x)" << 0 << QList<double> {-6, 1.5, 9};
        QTest::newRow("plus in a bracket after a power")
            << "y=x^(+2)" << 0 << QList<double> {4, 0.25, 9};
        QTest::newRow("plus in a bracket after a quotient")
            << "y=1/(+2)" << 0 << QList<double> {0.5, 0.5, 0.5};
        QTest::newRow("plus in a bracket of a product")
            << "y=2(+x)" << 0 << QList<double> {-4, 1, 6};
        QTest::newRow("bare plus in a bracket") << "y=(+)" << int(TextFaultOperand) << none;
        QTest::newRow("bare plus") << "y=x+(+)" << int(TextFaultOperand) << none;
        // A symbol after "/" is its denominator; pi/6 by python3 math.
        QTest::newRow("2 over pi")
            << QString::fromUtf16(u"y=2/\u03C0") << 0
            << QList<double> {0.6366197723675814, 0.6366197723675814, 0.6366197723675814};
        // On a polar curve the argument given to evaluate() is θ, so -2, 0.5 and 3 yield -0.5, 2
        // and 1/3.
        QTest::newRow("1 over theta")
            << QString::fromUtf16(u"r=1/\u03B8") << 0 << QList<double> {-0.5, 2, 1.0 / 3};
        QTest::newRow("2 over theta")
            << QString::fromUtf16(u"r=2/\u03B8") << 0 << QList<double> {-1, 4, 2.0 / 3};
        QTest::newRow("minus sign U+2212")
            << QString::fromUtf16(u"y=x\u22122") << 0 << QList<double> {-4, -1.5, 1};
        QTest::newRow("en dash U+2013")
            << QString::fromUtf16(u"y=x\u20132") << 0 << QList<double> {-4, -1.5, 1};
        // The typographic minus behaves as the hyphen does and applies after the power: at x = -2
        // the value is -(4) = -4.
        QTest::newRow("U+2212 leading")
            << QString::fromUtf16(u"y=\u2212x^2") << 0 << QList<double> {-4, -0.25, -9};
        // Right before: they stay so.
        QTest::newRow("negative exponent of e")
            << "y=2e^-x" << 0
            << QList<double> {14.7781121978613, 1.2130613194252668, 0.09957413673572789};
        // The power takes the whole bracket: at x = -2 this is 3^-2 = 1/9, at 0.5 it is 0.5^-2 = 4
        // and at 3 it is (-2)^-2 = 0.25.
        QTest::newRow("negative exponent of a bracket")
            << "y=(1-x)^-2" << 0 << QList<double> {1.0 / 9, 4, 0.25};
        QTest::newRow("minus of a minus") << "y=-(-x)" << 0 << QList<double> {-2, 0.5, 3};
        QTest::newRow("quadratic") << "y=x^2-2x-3" << 0 << QList<double> {5, -3.75, 0};
        QTest::newRow("absolute value bars") << "y=|x|-1" << 0 << QList<double> {1, -0.5, 2};
        // An exponent between the name and the bracket raises the function's value, so the sum is
        // 1 at any x.
        QTest::newRow("power of a function")
            << "y=sin^2(x)+cos^2(x)" << 0 << QList<double> {1, 1, 1};
        // A relation in both variables is accepted, but no values are listed, so this row checks
        // only the fault and the valid flag.
        QTest::newRow("ellipse") << "x^2/4+y^2/9=1" << 0 << none;
        // More than one relation sign: the split would keep the last one's
        // sides only.
        QTest::newRow("two relations run together")
            << "y=x^2/9+y^2/4=1x*y=1" << int(TextFaultRelations) << none;
        QTest::newRow("two equals signs") << "y=x=2" << int(TextFaultRelations) << none;
        // As the relation itself a double inequality is refused, although "-2<x≤3" after a
        // semicolon is accepted as a domain in the rows of compile_data.
        QTest::newRow("double inequality") << "0<y<x" << int(TextFaultRelations) << none;
        // Negative exponents, and a lower-case e after a number as the
        // constant with the digits after it its power, as the preview shows
        // them; by python3 math.exp.
        QTest::newRow("negative exponent") << "y=x^-1" << 0 << QList<double> {-0.5, 2, 1.0 / 3};
        // The exponent is -(x^2), not (-x)^2: at x = 3 the value is e^-9, about 0.000123, where
        // the other reading would give e^9.
        QTest::newRow("negative exponent of x squared")
            << "y=e^-x^2" << 0
            << QList<double> {0.01831563888873418, 0.7788007830714049, 0.00012340980408667956};
        const double twoECubed = 40.171073846375336;
        QTest::newRow("2e3 is 2e cubed")
            << "y=2e3" << 0 << QList<double> {twoECubed, twoECubed, twoECubed};
        QTest::newRow("2e^3") << "y=2e^3" << 0 << QList<double> {twoECubed, twoECubed, twoECubed};
        // Read as 2.5·e - 3x and not as 0.0025x: at x = -2 that is 6.7957 + 6 = 12.7957.
        QTest::newRow("2.5e-3x is a difference")
            << "y=2.5e-3x" << 0
            << QList<double> {12.795704571147613, 5.2957045711476125, -2.2042954288523875};
        QTest::newRow("2e-x is a difference")
            << "y=2e-x" << 0
            << QList<double> {7.43656365691809, 4.93656365691809, 2.43656365691809};
        // The whole of 2e3 stays under the division: at x = -2 the value is -2/40.171, about
        // -0.0498. Dividing by 2 and then multiplying by e cubed would give about -20.
        QTest::newRow("2e cubed as a denominator")
            << "y=x/2e3" << 0
            << QList<double> {-0.049787068367863944, 0.012446767091965986, 0.07468060255179591};
        // e^308 and e^309 are doubles above any plane: drawn, nothing to see.
        const double e308 = 5.790291477135095e+133;
        const double e309 = 1.5739644103777611e+134;
        // By the rule above, 1e308 is 1·e^308, about 5.79e133, which is far below the largest
        // double. Both rows therefore expect finite values and no fault.
        QTest::newRow("1e308") << "y=1e308" << 0 << QList<double> {e308, e308, e308};
        QTest::newRow("1e309") << "y=1e309" << 0 << QList<double> {e309, e309, e309};
    }
    void typedTexts()
    {
        // A text faulty as typed is refused with its reason; the others are
        // drawn as arithmetic reads them.
        QFETCH(QString, text);
        QFETCH(int, fault);
        QFETCH(QList<double>, values);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        // The fault comes before the flag so that a failing row names the wrong reason first;
        // valid must then be true exactly when the fault is TextFaultNone.
        QCOMPARE(function.textFault, fault);
        QCOMPARE(function.valid, fault == TextFaultNone);
        const double xs[] = {-2, 0.5, 3};
        // The loop is bounded by the list, so an empty one skips it. A list must not be longer
        // than xs, whose entries pair with the values by position.
        for (int i = 0; i < values.size(); ++i) {
            const double y = function.evaluate(xs[i], zrNotGivenValue).y;
            // The tolerance is relative above 1 and absolute below it, as in near(), with the
            // tabled value as the reference. NaN from evaluate() makes the comparison false and
            // fails the row.
            QVERIFY2(std::fabs(y - values[i]) <= 1e-12 * std::max(1.0, std::fabs(values[i])),
                qPrintable(QStringLiteral("x=%1: %2").arg(xs[i]).arg(y, 0, 'g', 17)));
        }
    }

    /// Every text draws what its preview shows: over a family of powers
    /// with signed exponents, products, quotients and numbers run into a
    /// lower-case e and digits (2e3 is 2e cubed, 1.5e-2 is 1.5e minus 2),
    /// with and without brackets, the graph's value at a few x is the value
    /// of the tree the preview lays out (the grapher's reading), read by
    /// DrawnValue as a reader of the drawn formula reads it.
    void previewedTextsAreGraphed()
    {
        // Six bases, twelve exponents and seven numbers make 504 combinations, each put into 11 to
        // 13 texts by the lambda below.
        const QStringList bases {"x", "(x+1)", "2", "e", "(x-3)", "pi"};
        const QStringList exponents {
            "2", "-1", "-2", "+2", "--2", "-+2", "-x", "-x^2", "(-1)", "-(x+1)", "3", "-2e-1"};
        const QStringList numbers {"3", "2.5", "2e3", "1.5e-2", "4e1", "e3", "-7"};
        // Puts one power and one number into each arrangement in which a sign, a fraction bar or a
        // neighbouring factor could change how far the power or the number reaches.
        const auto forms = [](const QString &power, const QString &number) {
            QStringList texts {power, number + "*" + power, power + "/" + number,
                number + "/" + power, "-" + power, "(" + power + ")", number + "-" + power,
                "x/-" + number, "x*-" + number, power + "*" + power,
                "(" + number + ")/(" + power + ")"};
            // "+-" is the plus-minus sign.
            if (!number.startsWith(QLatin1Char('-')))
                texts << power + "+" + number;
            // Side by side where the number cannot run into a digit.
            if (!power.at(0).isDigit())
                texts << number + power;
            return texts;
        };
        const double xs[] = {0.7, 1.3, 2.9, 5.5};
        ZrEOptions previewOptions(ProfileFunction);
        // Counts the comparisons actually made, since points without a finite shown value are
        // skipped. The bound after the loops keeps the test from passing on skips alone.
        int compared = 0;
        for (const QString &base : bases) {
            for (const QString &exponent : exponents) {
                for (const QString &number : numbers) {
                    for (const QString &body : forms(base + "^" + exponent, number)) {
                        const QString text = "y=" + body;
                        ZrFunction5 function;
                        function.options.text = text;
                        function.compile();
                        QVERIFY2(function.valid, qPrintable(text));
                        ZrEquationEngine preview;
                        // The flag is set before setText, which fills root, so the tree compared
                        // here is the one made with the grapher's reading.
                        preview.readsForEvaluation = true;
                        preview.setText(text, previewOptions);
                        const ZrETokenList &tree = preview.root;
                        // Token 0 is y and token 1 the equals sign, which is what lets DrawnValue
                        // start at index 2. Without this check a differently built tree would be
                        // read from the wrong place.
                        QVERIFY2(tree.kindAt(1) == TK_EQUALS, qPrintable(text));
                        for (const double x : xs) {
                            const double shown = DrawnValue {x}.of(tree, 2);
                            const double graphed = function.evaluate(x, zrNotGivenValue).y;
                            // A negative base's irrational power has no
                            // value; the evaluator's sentinel for it is
                            // another matter.
                            if (!std::isfinite(shown))
                                continue;
                            // The drawn value is the reference. The message prints 17 significant
                            // digits, enough to tell two neighbouring doubles apart.
                            QVERIFY2(std::fabs(graphed - shown)
                                    <= 1e-12 * std::max(1.0, std::fabs(shown)),
                                qPrintable(QStringLiteral("%1 at %2: graphed %3, shown %4")
                                               .arg(text)
                                               .arg(x)
                                               .arg(graphed, 0, 'g', 17)
                                               .arg(shown, 0, 'g', 17)));
                            ++compared;
                        }
                    }
                }
            }
        }
        // The combinations make 6396 texts, or 25584 comparisons at four x if no point is skipped.
        // The bound leaves room for powers of negative bases that have no real value.
        QVERIFY(compared > 10000);
    }

    /// Every literal is read to the double's precision, as strtod reads it,
    /// and the text the labels show keeps its digits.
    void literalsKeepTheirDigits_data()
    {
        // rightSide is the text kept for the labels: the implicit product gets its "*", while the
        // digits must come out as typed, without rounding or an exponent form.
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("slope");
        QTest::addColumn<QString>("rightSide");
        QTest::newRow("5e-9") << "y=0.000000005x" << 5e-9 << "0.000000005*x";
        QTest::newRow("nine decimals") << "y=0.123456789x" << 0.123456789 << "0.123456789*x";
        QTest::newRow("1e-10") << "y=0.0000000001x" << 1e-10 << "0.0000000001*x";
        QTest::newRow("seventeen digits")
            << "y=1.2345678901234567x" << 1.2345678901234567 << "1.2345678901234567*x";
    }
    void literalsKeepTheirDigits()
    {
        QFETCH(QString, text);
        QFETCH(double, slope);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        QVERIFY(function.valid);
        // QCOMPARE on doubles allows a relative difference of about 1e-12. Equality to the last
        // bit is the subject of literalsReadAsTheStandardLibraryReads, which compares with ==.
        QCOMPARE(function.evaluate(1, zrNotGivenValue).y, slope);
        QCOMPARE(function.evaluate(-3, zrNotGivenValue).y, -3 * slope);
        QTEST(function.options.rightHandSide, "rightSide");
    }

    /// Literals of 1 to 17 significant digits, the point anywhere from 25
    /// places before the first digit to 22 after it, read as the standard
    /// library reads them: y = c and y = c·x at 1 are c exactly.
    void literalsReadAsTheStandardLibraryReads()
    {
        // A fixed seed makes the sequence the same on each run, so a literal that fails can be
        // reproduced.
        std::mt19937_64 random(20261226);
        int compared = 0;
        for (int significant = 1; significant <= 17; ++significant) {
            for (int trial = 0; trial < 60; ++trial) {
                QString digits;
                for (int i = 0; i < significant; ++i)
                    digits += QChar(u'0' + char16_t(random() % 10));
                // The first digit is drawn again from 1 to 9, because a leading zero would leave
                // fewer significant digits than the loop intends.
                digits[0] = QChar(u'1' + char16_t(random() % 9));
                // The remainder runs from 0 to 47, so point runs from -25 to 22, covering all
                // three branches of plainLiteral.
                const int point = int(random() % 48) - 25;
                const QString literal = plainLiteral(digits, point);
                const double expected = std::strtod(literal.toLatin1().constData(), nullptr);
                // The second text multiplies the literal by x = 1, which is exact in floating
                // point, so both forms must give the same double.
                for (const QString &text : {"y=" + literal, "y=" + literal + "x"}) {
                    const double y = graphedAt(text, 1.0);
                    // No tolerance here: a reading that is off by one unit in the last place
                    // fails. A refused text gives NaN and fails as well.
                    QVERIFY2(y == expected,
                        qPrintable(QStringLiteral("%1: %2, not %3")
                                       .arg(text)
                                       .arg(y, 0, 'g', 17)
                                       .arg(expected, 0, 'g', 17)));
                    ++compared;
                }
            }
        }
        // Nothing in the loops skips a case, so the count must be exactly 2040.
        QCOMPARE(compared, 17 * 60 * 2);
    }

    /// A run of signs is read as arithmetic reads it wherever it stands:
    /// after each operator, opening a bracket after an operator or in an
    /// implicit product, opening the side, and after a unary minus. The
    /// reference is computed here from the run's sign and the operands.
    void signRunsReadAsArithmetic()
    {
        // Pairs a text with the function it stands for. The reference values come from this
        // function, so text and value must be changed together.
        struct Operand
        {
            QString text;
            double (*value)(double);
        };
        const Operand lefts[] = {{"x", [](double x) { return x; }},
            {"2", [](double) { return 2.0; }}, {"(x+2)", [](double x) { return x + 2; }}};
        const Operand rights[] = {{"x", [](double x) { return x; }},
            {"3", [](double) { return 3.0; }}, {"(x-1)", [](double x) { return x - 1; }}};
        const QStringList runs {"+", "-", "++", "+-", "-+", "--", "+++", "-+-"};
        // Only the number of minus signs matters: "--" has two and gives 1, "-+" has one and gives
        // -1.
        const auto signOf
            = [](const QString &run) { return run.count(QLatin1Char('-')) % 2 ? -1.0 : 1.0; };
        const auto apply = [](QChar op, double a, double b) {
            switch (op.unicode()) {
            case u'+':
                return a + b;
            case u'-':
                return a - b;
            case u'*':
                return a * b;
            case u'/':
                return a / b;
            default:
                return std::pow(a, b);
            }
        };
        // The points are positive, so each left operand is a positive base and a power with any
        // right operand is real. None of them is 1, where the right operand (x-1) would be a zero
        // divisor.
        const double xs[] = {0.5, 1.5, 2.25, 3.0};
        int compared = 0;
        // QVERIFY2 returns from the lambda only, so after a failure the remaining bodies are still
        // tried and reported by the same test function.
        const auto check
            = [&](const QString &body, const std::function<double(double)> &reference) {
                  // "+-" is the plus-minus sign, not a run.
                  if (body.contains(QLatin1String("+-")))
                      return;
                  for (const double x : xs) {
                      int fault = 0;
                      const double y = graphedAt("y=" + body, x, &fault);
                      const double expected = reference(x);
                      // The fault is part of the condition because a refusal and a wrong value
                      // need different follow-up; both are printed in the message.
                      QVERIFY2(fault == TextFaultNone && near(y, expected),
                          qPrintable(QStringLiteral("y=%1 at %2: %3, not %4 (fault %5)")
                                         .arg(body)
                                         .arg(x)
                                         .arg(y, 0, 'g', 17)
                                         .arg(expected, 0, 'g', 17)
                                         .arg(fault)));
                      ++compared;
                  }
              };
        for (const QString &run : runs) {
            const double sign = signOf(run);
            for (const Operand &b : rights) {
                // The run's sign is applied to the operand's value as a whole: "-" before "(x-1)"
                // at x = 3 is -(2) = -2. The lambda refers to sign and b, so it is used only
                // within this round of the loop.
                const auto signedB = [&](double x) { return sign * b.value(x); };
                // Opening the side, in a bracket, after a unary minus.
                check(run + b.text, signedB);
                check("(" + run + b.text + ")", signedB);
                // The unary minus stands outside the bracket and negates what the run has already
                // decided: "-(-x)" at 3 is 3.
                check("-(" + run + b.text + ")", [&](double x) { return -signedB(x); });
                check("sin(" + run + b.text + ")", [&](double x) { return std::sin(signedB(x)); });
                for (const Operand &a : lefts) {
                    // An implicit product with the bracket.
                    check(a.text + "(" + run + b.text + ")",
                        [&](double x) { return a.value(x) * signedB(x); });
                    // Three forms follow for each operator: the run directly after it, the run
                    // inside a bracket, and a bracketed run behind a further minus. With "^", a
                    // left operand 2 and a right operand 3, the run "-" gives 2^-3 = 0.125 in the
                    // first two and 2^3 = 8 in the third.
                    for (const QChar op : QStringLiteral("+-*/^")) {
                        const auto reference
                            = [&](double x) { return apply(op, a.value(x), signedB(x)); };
                        check(a.text + op + run + b.text, reference);
                        check(a.text + op + "(" + run + b.text + ")", reference);
                        check(a.text + op + "-(" + run + b.text + ")",
                            [&](double x) { return apply(op, a.value(x), -signedB(x)); });
                    }
                }
            }
        }
        // After the bodies containing "+-" are left out, 855 remain, and at four x each they make
        // 3420 checks. The bound shows that the filter has not removed most of the work.
        QVERIFY(compared > 3000);
    }

    /// A word that is no function, variable or constant of the text is
    /// refused by name; the functions, constants and the curve's own
    /// variables are read.
    void unknownWordsAreRefused_data()
    {
        // The expected word is the one reported back to the user, and an empty word marks a text
        // that must be accepted, so one column decides fault and valid flag too.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("word");
        QTest::newRow("sign") << "y=sign(x)"
                              << "sign";
        QTest::newRow("sign in a product") << "y=2sign(x-1)"
                                           << "sign";
        QTest::newRow("cosine") << "y=cosine(x)"
                                << "cosine";
        // The run of letters is reported whole, as "ix", not just the letter that has no meaning
        // here. Compare "pix" further down, which is accepted because it splits into pi and x.
        QTest::newRow("i outside a complex relation") << "y=ix"
                                                      << "ix";
        // Which letters count depends on the curve: t is refused here but accepted in the
        // parametric row, and x is refused in the two rows "r=x" and "z=x".
        QTest::newRow("t in y = f(x)") << "y=t*x"
                                       << "t";
        QTest::newRow("x on a polar curve") << "r=x"
                                            << "x";
        QTest::newRow("s") << "y=2x+s"
                           << "s";
        QTest::newRow("x in a complex relation") << "z=x"
                                                 << "x";
        QTest::newRow("a Greek letter") << QString::fromUtf16(u"y=1/α") << QString(QChar(0x3B1));
        QTest::newRow("infinity") << QString::fromUtf16(u"y=x/∞") << QString(QChar(0x221E));
        // The first relation of the pair is in order, so this row shows that the second one is
        // searched for unknown words as well.
        QTest::newRow("in the second relation") << "x=2t;y=floor(t)"
                                                << "floor";
        QTest::newRow("sgn") << "y=sgn(x)" << QString();
        QTest::newRow("sin e x") << "y=sine(x)" << QString();
        QTest::newRow("pi times x") << "y=pix" << QString();
        QTest::newRow("constants") << "y=ax^2+bx+c-d*m" << QString();
        QTest::newRow("function notation") << "f(x)=x^2" << QString();
        QTest::newRow("parametric") << "x=2t;y=t^2" << QString();
        QTest::newRow("polar") << "r=2theta" << QString();
        QTest::newRow("polar inverse") << QString::fromUtf16(u"θ=r") << QString();
        QTest::newRow("polar, its domain") << "r=th;[0,2pi]" << QString();
        QTest::newRow("complex") << "z=2i" << QString();
        QTest::newRow("cis") << "z=2cis(pi/2)" << QString();
        // A slope field may use both x and y on its right side.
        QTest::newRow("slope field") << "y'=x-y" << QString();
        QTest::newRow("implicit") << "x^2+y^2=4" << QString();
        QTest::newRow("e and p") << "y=e^x+p" << QString();
        QTest::newRow("a root") << "y=3root(x-1)" << QString();
    }
    void unknownWordsAreRefused()
    {
        QFETCH(QString, text);
        QFETCH(QString, word);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text);
        // The three results are checked together because they must agree: a word is reported
        // exactly when the fault is TextFaultWord and the function is not valid.
        QCOMPARE(function.unknownWord, word);
        QCOMPARE(function.textFault, word.isEmpty() ? int(TextFaultNone) : int(TextFaultWord));
        QCOMPARE(function.valid, word.isEmpty());
    }

    /// Over a word list: every function of the language is taken and
    /// evaluates as the standard library does; every other name of a
    /// function, in a call, in a product and after an operator, is refused
    /// by name. (A word made of the language's names and letters is their
    /// product: sinc is sin(c·x), as sine is sin(e·x).)
    void onlyTheLanguagesFunctionsAreTaken()
    {
        // Each entry ties a name of the language to the standard library expression it must match,
        // so adding a function means adding one line here.
        struct Function
        {
            const char *name;
            double (*value)(double);
        };
        // normal is the standard normal density, gint the greatest integer.
        const Function functions[] = {{"sin", [](double x) { return std::sin(x); }},
            {"cos", [](double x) { return std::cos(x); }},
            {"tan", [](double x) { return std::tan(x); }},
            {"asin", [](double x) { return std::asin(x); }},
            {"acos", [](double x) { return std::acos(x); }},
            {"atan", [](double x) { return std::atan(x); }},
            {"arcsin", [](double x) { return std::asin(x); }},
            {"arccos", [](double x) { return std::acos(x); }},
            {"arctan", [](double x) { return std::atan(x); }},
            {"sec", [](double x) { return 1 / std::cos(x); }},
            {"cosec", [](double x) { return 1 / std::sin(x); }},
            {"cot", [](double x) { return 1 / std::tan(x); }},
            {"sinh", [](double x) { return std::sinh(x); }},
            {"cosh", [](double x) { return std::cosh(x); }},
            {"tanh", [](double x) { return std::tanh(x); }},
            {"ln", [](double x) { return std::log(x); }},
            {"log", [](double x) { return std::log10(x); }},
            {"exp", [](double x) { return std::exp(x); }},
            {"abs", [](double x) { return std::fabs(x); }},
            {"sgn", [](double x) { return x > 0 ? 1.0
                                       : x < 0  ? -1.0
                                                : 0.0; }},
            {"sqrt", [](double x) { return std::sqrt(x); }},
            {"sr", [](double x) { return std::sqrt(x); }},
            {"gint", [](double x) { return std::floor(x); }},
            {"normal", [](double x) { return std::exp(-x * x / 2) / std::sqrt(2 * M_PI); }}};
        for (const Function &f : functions) {
            const QString name = QString::fromLatin1(f.name);
            // Both points lie strictly between 0 and 1, where asin and acos are defined, the
            // logarithms and roots are real, and the reciprocals of sin, cos and tan are finite.
            for (const double x : {0.3, 0.75}) {
                // The name is tried alone, after a digit and after x. The last two show that a
                // factor written directly in front neither hides the name nor becomes part of it.
                for (const QString &body : {name + "(x)", "2" + name + "(x)", "x" + name + "(x)"}) {
                    int fault = 0;
                    const double y = graphedAt("y=" + body, x, &fault);
                    // The factor is recovered from the body's first character. This works because
                    // no name in the table begins with "2" or "x"; a new name that does would need
                    // another way.
                    const double factor = body.startsWith(QLatin1Char('2')) ? 2
                        : body.startsWith(QLatin1Char('x'))                 ? x
                                                                            : 1;
                    QVERIFY2(fault == TextFaultNone && near(y, factor * f.value(x)),
                        qPrintable(QStringLiteral("y=%1 at %2: %3").arg(body).arg(x).arg(y)));
                }
            }
        }
        const QStringList others {"sign", "floor", "ceil", "round", "min", "mod", "arg", "erf",
            "gamma", "sech", "csc", "coth", "lg", "asinh", "acosh", "atanh", "cbrt", "hypot",
            "step", "rand", "frac", "trunc", "deg", "rad", "cosine", "tangent", "sqr", "power",
            "fact", "foo", "int", "phi", "tri", "inf", "sum", "lim", "nu", "sigma"};
        for (const QString &word : others) {
            // The word appears as a plain call, in two products and after a plus, so the name
            // reported must leave out the "2", "3*" or "x+" in front of it.
            for (const QString &body :
                {word + "(x)", "2" + word + "(x-1)", "x+" + word + "(x)", "3*" + word + "(2x)"}) {
                ZrEnginePlane grid;
                ZrFunction5 function;
                grid.compiled(function, "y=" + body);
                // Looking at the word as well as the fault catches a refusal that names a longer
                // or shorter piece of the text, such as the word with its factor.
                QVERIFY2(function.textFault == TextFaultWord && function.unknownWord == word
                        && !function.valid,
                    qPrintable(QStringLiteral("y=%1: fault %2, word %3")
                                   .arg(body)
                                   .arg(function.textFault)
                                   .arg(function.unknownWord)));
            }
        }
    }

    /// Every symbol the keys type (θ, π and the other Greek letters, ∞) is
    /// one token wherever it stands: after each operator, in a bracket and
    /// in a product, θ and π read as arithmetic reads them, and the
    /// preview's tree holds the same value. The other symbols are refused
    /// by name, each the denominator of its fraction in the preview.
    void symbolsAreOneToken()
    {
        const QString theta(QChar(0x3B8)), capitalTheta(QChar(0x398));
        const QString pi(QChar(0x3C0)), capitalPi(QChar(0x3A0));
        struct Symbol
        {
            // The relation prefix picks the kind of curve: θ needs "r=" to be the variable, while
            // π is a constant and goes with "y=". variable tells the loop which of the two the
            // symbol's value is.
            QString text;
            QString relation;
            bool variable;
        };
        const Symbol symbols[] = {{theta, "r=", true}, {capitalTheta, "r=", true},
            {pi, "y=", false}, {capitalPi, "y=", false}};
        const auto apply = [](QChar op, double a, double b) {
            switch (op.unicode()) {
            case u'+':
                return a + b;
            case u'-':
                return a - b;
            case u'*':
                return a * b;
            case u'/':
                return a / b;
            default:
                return std::pow(a, b);
            }
        };
        // All three points are positive, so powers with the symbol as base or exponent are real
        // and no quotient divides by zero.
        const double xs[] = {M_PI / 6, 0.8, 2.5};
        ZrEOptions previewOptions(ProfileFunction);
        int compared = 0;
        for (const Symbol &symbol : symbols) {
            const auto valueAt = [&](double x) { return symbol.variable ? x : M_PI; };
            struct Form
            {
                // value receives x and the symbol's value separately; for θ the two are the same
                // number.
                QString body;
                std::function<double(double, double)> value;
            };
            // An implicit product binds tighter than "/" in these forms: "1/2θ" is 1/(2θ), which
            // at 0.8 is 0.625 and not 0.4, and "θ/θθ" is 1/θ.
            QList<Form> forms {{symbol.text, [](double, double s) { return s; }},
                {"(" + symbol.text + ")", [](double, double s) { return s; }},
                {"2" + symbol.text, [](double, double s) { return 2 * s; }},
                {"1/2" + symbol.text, [](double, double s) { return 1 / (2 * s); }},
                {"3/" + symbol.text + "^2", [](double, double s) { return 3 / (s * s); }},
                {"1/" + symbol.text + "x", [](double x, double s) { return 1 / (s * x); }},
                {symbol.text + "/" + symbol.text + symbol.text,
                    [](double, double s) { return 1 / s; }}};
            for (const QChar op : QStringLiteral("+-*/^")) {
                // The lambdas copy op, because they are called after this loop has ended and its
                // variable is gone.
                forms.append({"2" + QString(op) + symbol.text,
                    [=](double, double s) { return apply(op, 2, s); }});
                forms.append({symbol.text + QString(op) + "3",
                    [=](double, double s) { return apply(op, s, 3); }});
                forms.append({"(1" + QString(op) + symbol.text + ")",
                    [=](double, double s) { return apply(op, 1, s); }});
                forms.append({"(x+1)" + QString(op) + symbol.text,
                    [=](double x, double s) { return apply(op, x + 1, s); }});
            }
            for (const Form &form : forms) {
                // On a polar curve x is no variable: θ stands for it there.
                QString body = form.body;
                // "(x+1)/θ" becomes "(θ+1)/θ". The reference needs no change, since valueAt
                // returns x itself for a variable symbol.
                if (symbol.variable)
                    body.replace(QLatin1Char('x'), symbol.text);
                const QString text = symbol.relation + body;
                for (const double x : xs) {
                    const double expected = form.value(x, valueAt(x));
                    int fault = 0;
                    const double graphed = graphedAt(text, x, &fault);
                    ZrEquationEngine preview;
                    preview.readsForEvaluation = true;
                    preview.setText(text, previewOptions);
                    // Index 2 skips the relation's letter and equals sign. DrawnValue reads θ as
                    // x, so the same number serves the graph and the tree.
                    const double shown = DrawnValue {x}.of(preview.root, 2);
                    // Graph and preview are each compared with the arithmetic reference, not just
                    // with each other, so an error common to both is still noticed.
                    QVERIFY2(
                        fault == TextFaultNone && near(graphed, expected) && near(shown, expected),
                        qPrintable(QStringLiteral("%1 at %2: graphed %3, shown %4, not %5")
                                       .arg(text)
                                       .arg(x)
                                       .arg(graphed, 0, 'g', 17)
                                       .arg(shown, 0, 'g', 17)
                                       .arg(expected, 0, 'g', 17)));
                    ++compared;
                }
            }
        }
        // Four symbols, 27 forms and three points make 324 comparisons.
        QVERIFY(compared > 250);

        // Every other symbol of the keys: one token under the fraction bar,
        // and refused by name.
        QString others;
        // These code points are the small Greek letters, final sigma among them.
        for (char16_t c = 0x3B1; c <= 0x3C9; ++c)
            others += QChar(c);
        // The capitals have a gap at U+03A2, which is an unassigned code point and so is left out.
        for (char16_t c = 0x391; c <= 0x3A9; ++c)
            if (c != 0x3A2)
                others += QChar(c);
        others += QChar(0x221E);
        for (const QChar c : others) {
            // The four symbols tested by value above are accepted by the compiler and would fail
            // the check for a refusal, so they are passed over.
            if (QString(c) == theta || QString(c) == capitalTheta || QString(c) == pi
                || QString(c) == capitalPi)
                continue;
            const QString text = "y=1/" + QString(c);
            ZrEnginePlane grid;
            ZrFunction5 function;
            grid.compiled(function, text);
            // The symbol is expected to be refused as a word of one character, without the "1/" in
            // front of it.
            QVERIFY2(function.textFault == TextFaultWord && function.unknownWord == QString(c),
                qPrintable(text));
            ZrEquationEngine preview;
            preview.readsForEvaluation = true;
            preview.setText(text, previewOptions);
            const ZrEToken *fraction = firstFraction(preview.root);
            QVERIFY2(fraction, qPrintable(text));
            // children[1] is the denominator. It may be wrapped in groups, so the loop below opens
            // them for as long as a group is the sole token.
            const ZrETokenList *inner = &fraction->children[1];
            while (inner->size() == 1 && inner->kindAt(0) == TK_GROUP)
                inner = &inner->tokens.at(0)->children[0];
            const ZrETokenList &denominator = *inner;
            // The symbol must be the only token left, with its own text. A symbol split in two, or
            // one left behind the fraction, fails on the size or on the missing fraction.
            QVERIFY2(denominator.size() == 1 && denominator.kindAt(0) == TK_GREEK
                    && denominator.textAt(0) == QString(c),
                qPrintable(text));
        }
    }

    void rootSignBranchesAtFour()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=\u00B1\u221Ax"));
        QVERIFY(function.branchesExpanded);
        QCOMPARE(function.piecePrograms.size(), 2);
        // evaluate() works on the selected piece, so each branch is selected before it is read: at
        // x = 4 piece 0 gives 1·2 and piece 1 gives -1·2.
        function.selectPiece(0, true);
        QCOMPARE(function.evaluate(4, zrNotGivenValue).y, 2.0);
        function.selectPiece(1, true);
        QCOMPARE(function.evaluate(4, zrNotGivenValue).y, -2.0);
    }

    void relationAndSides()
    {
        ZrFunction5 function = compiled(QStringLiteral("y\u2265x^2"));
        QCOMPARE(function.relation, int(OpGreaterEqual));
        // program holds the left side and program2 the right side, next to the pieces used for
        // drawing. The label text on the right side gets its exponent in brackets, "x^(2)".
        QCOMPARE(programWords(function.program), QStringLiteral("y"));
        QCOMPARE(programWords(function.program2), QStringLiteral("x 2 ^"));
        QCOMPARE(function.options.rightHandSide, QStringLiteral("x^(2)"));
        QVERIFY(function.branchesExpanded == false);

        // The same variable is assigned a second compiled function, so the flags and pieces read
        // from here on belong to the new text.
        function = compiled(QStringLiteral("y=\u00B1sqrt(x)"));
        QVERIFY(function.branchesExpanded);
        function.selectPiece(1, false);
        QCOMPARE(function.evaluate(4.0, zrNotGivenValue).y, -2.0);
    }

    void domainNotEqual()
    {
        const ZrFunction5 function = compiled(QStringLiteral("y=x;x\u22602"));
        // A not-equal sign removes one point and does not bound the interval, so the ends keep
        // their default texts and kinds while pointX holds the 2.
        QVERIFY(function.domain.hasPoint);
        QCOMPARE(function.domain.pointX, 2.0);
        QCOMPARE(domainText(function.domain), QStringLiteral("-100000..100000 1,1"));
    }

    void domainWithConstants()
    {
        // The set is declared before the function that keeps a pointer to it and is therefore
        // destroyed after it. The values are set before compile(), which turns the letters of the
        // domain into numbers.
        ZrConstantSet constants;
        constants.constantForLetter(QLatin1Char('a'))->setValue(-1.5);
        constants.constantForLetter(QLatin1Char('b'))->setValue(4.0);
        ZrFunction5 function;
        function.options.constants = &constants;
        function.options.text = QStringLiteral("y=x;[a,b]");
        function.compile();
        QCOMPARE(function.domain.start, -1.5);
        QCOMPARE(function.domain.end, 4.0);
        // Neither letter occurs in "y=x", so these flags can only come from the domain text.
        QVERIFY(function.usesA && function.usesB && function.usesConstants);
    }

    void commaLocale()
    {
        // The scope lasts until the end of the function. With the comma as decimal sign the
        // separators shift: a colon parts the components and a semicolon the ends of an interval.
        const ZrLocaleScope german("de_DE");
        ZrFunction5 pair = compiled(QStringLiteral("x=2t:y=t^2"));
        QCOMPARE(pair.components.kind(), int(KindParametric));
        QCOMPARE(pieceList(pair), QStringLiteral("2 x * | ~x 2 ^"));

        // "2,5x" is 2.5·x, which is 5 at x = 2. The numeric start is -1.5, while startText keeps
        // the comma as typed.
        const ZrFunction5 restricted = compiled(QStringLiteral("y=2,5x:[-1,5;3]"));
        QCOMPARE(restricted.components.kind(), int(KindExplicitY));
        QCOMPARE(restricted.domain.start, -1.5);
        QCOMPARE(restricted.domain.end, 3.0);
        QCOMPARE(restricted.domain.startText, QStringLiteral("-1,5"));
        QCOMPARE(restricted.evaluate(2.0, zrNotGivenValue).y, 5.0);
    }

    // Brackets deeper than the operator stack leave nothing to draw.
    void operatorStackOverflowIsUnsupported()
    {
        // The brackets are balanced, so the refusal comes from their depth and not from a bracket
        // fault.
        const QString deep = QStringLiteral("y=") + QString(230, QLatin1Char('('))
            + QStringLiteral("x") + QString(230, QLatin1Char(')'));
        const ZrFunction5 function = compiled(deep);
        QCOMPARE(function.components.kind(), int(KindOther));
        QVERIFY(!function.valid);
    }

    void solvedRelations()
    {
        if (!hasAlgebraProgram())
            QSKIP("the algebra program is not installed");
        ZrFunction5 circle = compiled(QStringLiteral("x^2+y^2=4"));
        QCOMPARE(circle.components.kind(), int(KindExplicitY));
        QVERIFY(circle.branchesExpanded);
        QCOMPARE(circle.piecePrograms.size(), 2);
        // No piece has been selected by the test yet, so this reads the one compiling selects, the
        // upper branch: sqrt(4 - 0) = 2. The lower one has to be selected first.
        QCOMPARE(circle.evaluate(0.0, zrNotGivenValue).y, 2.0);
        circle.selectPiece(1, false);
        QCOMPARE(circle.evaluate(0.0, zrNotGivenValue).y, -2.0);

        // Solved for no variable: drawn as an implicit relation.
        const ZrFunction5 unsolved = compiled(QStringLiteral("y^y+y=x^x+x"));
        QCOMPARE(unsolved.components.kind(), int(KindImplicit));
        QVERIFY(unsolved.valid);

        // The denominator of a rational right side.
        const ZrFunction5 rational = compiled(QStringLiteral("y=(x+1)/(x-2)+3"));
        // program3 holds the denominator alone, x - 2, without the added 3. It stays empty when
        // the right side has no quotient, as the next line checks.
        QCOMPARE(programWords(rational.program3), QStringLiteral("x 2 -"));
        QCOMPARE(compiled(QStringLiteral("y=x^2")).program3.size(), 0);
    }

    void modulusOfComplexExpression()
    {
        if (!hasAlgebraProgram())
            QSKIP("the algebra program is not installed");
        ZrFunction5 circle = compiled(QStringLiteral("|z-3-4i|=5"));
        // The modulus is turned into a relation in x and y, here (x-3)^2 + (y-4)^2 = 25, whose two
        // solutions for y are the pieces.
        QVERIFY(circle.modulusExpanded);
        QCOMPARE(circle.components.kind(), int(KindExplicitY));
        QCOMPARE(circle.piecePrograms.size(), 2);
        // About (3, 4) with radius 5.
        for (double x : {-2.0, 0.0, 3.0, 6.0, 8.0}) {
            // The selection from the previous round is still piece 1, so the upper branch must be
            // selected again each time.
            circle.selectPiece(0, false);
            const double upper = circle.evaluate(x, zrNotGivenValue).y;
            circle.selectPiece(1, false);
            const double lower = circle.evaluate(x, zrNotGivenValue).y;
            // At x = 0 the branches are 8 and 0: 9 + 16 - 25 = 0, and they add up to 8, twice the
            // centre's 4. At x = -2 and 8, the ends of the circle, both branches meet at 4.
            QVERIFY(qAbs((x - 3) * (x - 3) + (upper - 4) * (upper - 4) - 25) < 1e-9);
            QVERIFY(qAbs(upper + lower - 8) < 1e-9);
        }
    }

    void complexRoots()
    {
        if (!hasAlgebraProgram())
            QSKIP("the algebra program is not installed");
        ZrFunction5 roots = compiled(QStringLiteral("z^3=8"));
        QCOMPARE(roots.components.kind(), int(KindComplex));
        QVERIFY(roots.valid);
        QCOMPARE(roots.piecePrograms.size(), 5);
        // The pieces are constants, so any argument to evaluate() would do. The first two equal
        // the exponent and the right side of the text. QCOMPARE accepts nothing but an exact 0 for
        // the last three.
        const double expected[] = {3, 8, 0, 0, 0};
        for (int i = 0; i < 5; ++i) {
            // Only the first of the five pieces is the leading one, in the same way as the first
            // half of a parametric pair.
            QCOMPARE(roots.piecePrograms.at(i).lead, i == 0);
            roots.selectPiece(i, false);
            QCOMPARE(roots.evaluate(0.0, zrNotGivenValue).y, expected[i]);
        }

        // The cis form: 2 cis(pi/2) is 2i, in radians without a plane.
        ZrFunction5 cis = compiled(QStringLiteral("z=2cis(pi/2)"));
        QCOMPARE(cis.components.kind(), int(KindComplexPolar));
        QVERIFY(cis.valid);
        cis.selectPiece(1, false);
        // 2·cos(pi/2) is not exactly 0 in floating point, so an absolute tolerance is used. Piece
        // 1 holds the part that is 0 and piece 2 the part that is 2.
        QVERIFY(qAbs(cis.evaluate(0.0, zrNotGivenValue).y) < 1e-6);
        cis.selectPiece(2, false);
        QVERIFY(qAbs(cis.evaluate(0.0, zrNotGivenValue).y - 2.0) < 1e-6);
    }

    void withoutTheProgram()
    {
        // solvedRelations compiles the circle below with the real program and gets KindExplicitY.
        // Here the same text must come out as implicit, so an answer from the earlier program must
        // not be used again.
        bridge.setProgram(QStringLiteral("/nonexistent/mathomatic"));
        const ZrFunction5 implicit = compiled(QStringLiteral("x^2+y^2=4"));
        QCOMPARE(implicit.components.kind(), int(KindImplicit));
        QVERIFY(implicit.valid);
        // Without the program an implicit relation can still be drawn, but a complex equation
        // keeps its kind and is not valid, having no roots to show.
        const ZrFunction5 complex = compiled(QStringLiteral("z^3=8"));
        QCOMPARE(complex.components.kind(), int(KindComplex));
        QVERIFY(!complex.valid);
        const ZrFunction5 modulus = compiled(QStringLiteral("|z-3-4i|=5"));
        QVERIFY(!modulus.modulusExpanded);
        QCOMPARE(bridge.processStarts() > 0, true);
    }

    void cachedCompileStartsNoProcess()
    {
        if (!hasAlgebraProgram())
            QSKIP("the algebra program is not installed");
        // The first compile puts the answer in the cache. The count is taken after it, so only
        // starts caused by the second compile of the same text would show.
        compiled(QStringLiteral("x^2+y^2=9"));
        const int starts = bridge.processStarts();
        const ZrFunction5 again = compiled(QStringLiteral("x^2+y^2=9"));
        QCOMPARE(bridge.processStarts(), starts);
        QCOMPARE(again.piecePrograms.size(), 2);
    }

    void textWithConstants()
    {
        ZrFunction5 function;
        function.options.text = QStringLiteral("y=a*x+1");
        // Without a constant set the typed text comes back unchanged, and no compile is needed for
        // either call.
        QCOMPARE(function.textWithConstants(nullptr), function.options.text);
        ZrConstantSet constants;
        ZrConstant *a = constants.constantForLetter(QLatin1Char('a'));
        // With the value set and the constant reserved, its number replaces the letter. The German
        // locale, in force only from here on, makes 1.5 appear as "1,5", while x and the 1 stay as
        // typed.
        a->setValue(1.5);
        a->setReserved(true);
        const ZrLocaleScope german("de_DE");
        QCOMPARE(function.textWithConstants(&constants), QStringLiteral("y=1,5*x+1"));
    }

    void usesConstant_data()
    {
        // The question is put as an opcode: OpConstB asks about b, while the rows with OpX ask
        // whether any constant is used.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pointStep");
        QTest::addColumn<int>("opcode");
        QTest::addColumn<bool>("uses");
        QTest::newRow("in the text") << "y=b*x"
                                     << "" << int(OpConstB) << true;
        QTest::newRow("in the point step") << "y=x"
                                           << "b/2" << int(OpConstB) << true;
        // Both the text and the step use constants, a and m, but neither is the one asked about.
        QTest::newRow("another constant") << "y=a*x"
                                          << "m" << int(OpConstB) << false;
        QTest::newRow("any, from the text") << "y=d"
                                            << "" << int(OpX) << true;
        QTest::newRow("any, from the step") << "y=x"
                                            << "2c" << int(OpX) << true;
        // pi in the point step is a fixed number and does not count as a constant the user can
        // change.
        QTest::newRow("none") << "y=x"
                              << "pi/6" << int(OpX) << false;
    }
    void usesConstant()
    {
        QFETCH(QString, text);
        QFETCH(QString, pointStep);
        QFETCH(int, opcode);
        ZrFunction5 function;
        function.options.text = text;
        // The point step is an option of its own beside the text, and both are set before
        // compile(), so a constant found in either one counts.
        function.options.pointStepText = pointStep;
        function.compile();
        QTEST(function.usesConstant(opcode), "uses");
    }
};

// The test class is declared in this source file, so its moc output is included after it; Q_OBJECT
// needs that code for the test slots to be found and run.
ZR_TEST_MAIN(TestZrFunctionText)
#include "tst_zrfunctiontext.moc"
