/*
 * Compares the LaTeX, StarMath and MathML that an equation exports with exact expected strings.
 * Typed texts are parsed by an engine, while shapes outside the parser's reach are built as token
 * trees and passed to the list or token renderers directly. Many slots also run the MathML through
 * an XML reader, so that a fragment must be well formed as well as equal to its expected text.
 * Others vary the locale, the style options and the nesting depth, or look up single symbols and
 * brackets in the tables behind the exports.
 */
#include "ZrEExportWalk.h"
#include "ZrELatex.h"
#include "ZrEMathML.h"
#include "ZrEStarMath.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QXmlStreamReader>

#include <initializer_list>

namespace {

/// The MathML fragment inside a root element that binds the "mml" prefix,
/// read to the end.
QString xmlError(const QString &mathML)
{
    // The exports use the mml prefix without declaring it. The added root element supplies the
    // declaration and also lets a fragment with several top-level elements parse as one document.
    QXmlStreamReader reader(
        QStringLiteral("<math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">") + mathML
        + QStringLiteral("</math>"));
    // atEnd() also turns true at the first error, so the loop ends on malformed input too.
    while (!reader.atEnd())
        reader.readNext();
    // An empty result means well formed. Callers compare with QString(), so that a failing test
    // prints the reader's message.
    return reader.hasError() ? reader.errorString() : QString();
}

/// Hand-built trees for shapes the parser does not produce on its own.
struct Tree
{
    // Creates every token of the tree. Tests keep the Tree in scope for as long as they use its
    // tokens.
    ZrETokenFactory factory;

    // Builds one token with up to three child lists. What a list means depends on the kind: lower
    // bound, upper bound and body for a big operator, but dividend and divisor for a long
    // division.
    ZrEToken *token(int kind, const QString &text = QString(),
        std::initializer_list<ZrEToken *> c0 = {}, std::initializer_list<ZrEToken *> c1 = {},
        std::initializer_list<ZrEToken *> c2 = {})
    {
        ZrEToken *t = factory.create(kind);
        t->text = text;
        // An empty list never touches its entry in children, so callers name only the lists they
        // need.
        for (ZrEToken *child : c0)
            t->children[0].tokens.append(child);
        for (ZrEToken *child : c1)
            t->children[1].tokens.append(child);
        for (ZrEToken *child : c2)
            t->children[2].tokens.append(child);
        return t;
    }
    ZrEToken *letter(const char *l) { return token(TK_LETTER, QString::fromLatin1(l)); }
    /// An invisible group around a letter.
    ZrEToken *cell(const char *l) { return token(TK_GROUP, QStringLiteral(","), {letter(l)}); }
};

// The three exports of one token list, taken together so that a test can compare them side by
// side.
struct Exports
{
    QString latex;
    QString starMath;
    QString mathML;
};

Exports exportsOf(const ZrETokenList &list, const ZrEOptions &options)
{
    // The wrapper texts are empty for LaTeX and StarMath. MathML gets an mrow, which is why the
    // expected MathML of hand-built lists begins and ends with one.
    return {list.toLaTeX(QString(), QString(), options),
        renderStarMathList(list, QString(), QString(), options),
        mathMLList(list, QStringLiteral("<mml:mrow>"), QStringLiteral("</mml:mrow>"), options)};
}

// Puts existing tokens into a list in the given order. Order matters, because a power or subscript
// token takes the token before it as its base.
ZrETokenList listOf(std::initializer_list<ZrEToken *> tokens)
{
    ZrETokenList list;
    for (ZrEToken *t : tokens)
        list.tokens.append(t);
    return list;
}

} // namespace

/// The LaTeX, StarMath and MathML exports over the shared list walk.
class TestZrEExports : public QObject
{
    Q_OBJECT

private slots:
    void typedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        QTest::addColumn<QString>("mathML");
        // The fenced MathML has a carriage return and line feed after the opening and the closing
        // mfenced tag. They are part of the exact comparison.
        const QString crlf = QStringLiteral("\r\n");
        const QString fenceOpen
            = QStringLiteral("<mml:mfenced open=\"(\" close=\")\" separators=\"|\">") + crlf
            + QStringLiteral("<mml:mrow>");
        const QString fenceClose = QStringLiteral("</mml:mrow></mml:mfenced>") + crlf;
        // The rows give only the inner MathML; the lambda adds the outer mrow that the engine
        // writes around each equation.
        auto row = [](const char *name, const QString &text, int profile, const QString &latex,
                       const QString &starMath, const QString &body) {
            QTest::newRow(name) << text << profile << latex << starMath
                                << QStringLiteral("<mml:mrow>") + body
                    + QStringLiteral("</mml:mrow>");
        };
        // The base is written before the power is known, so MathML has to move the x that is
        // already out into the msup element. LaTeX and StarMath simply append the exponent.
        row("power takes its base", "x^2", 0, "{x}^{2}", "{x}^{2}",
            "<mml:msup><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow><mml:mn>2</mml:mn>"
            "</mml:mrow></mml:msup>");
        // Unlike the base of a power, the base of a subscript gets no mrow of its own here.
        row("subscript takes its base", "x\\1", 0, "{x}_{1}", "{x}_{1}",
            "<mml:msub><mml:mi>x</mml:mi><mml:mrow><mml:mrow><mml:mn>1</mml:mn></mml:mrow>"
            "</mml:mrow></mml:msub>");
        // A no-break space typed between numbers is read as a join and exported as a star. An
        // ordinary space, in the next row, stays a visible gap: "~" in LaTeX and a no-break space
        // in MathML.
        row("join between numbers", QStringLiteral("2") + QChar(0xA0) + QStringLiteral("3"), 0,
            "2*3", "2*3", "<mml:mn>2</mml:mn>*<mml:mn>3</mml:mn>");
        row("space between numbers", "2 3", 0, "2~3", "2~3",
            QStringLiteral("<mml:mn>2</mml:mn><mml:mi>") + QChar(0xA0)
                + QStringLiteral("</mml:mi><mml:mn>3</mml:mn>"));
        // MathML writes no sign for this product and just sets the two letters side by side.
        row("product", "a*b", 0, "{a}\\times{b}", "{a} times {b}",
            "<mml:mi>a</mml:mi><mml:mi>b</mml:mi>");
        row("bracket group", "(a)", 0, "{\\left({a} \\right)}", "{left({a} right)}",
            fenceOpen + "<mml:mi>a</mml:mi>" + fenceClose);
        row("absolute value", "|x|", 0, "{\\left | {x} \\right |}", "{left lline {x} right rline}",
            QStringLiteral("<mml:mfenced open=\"|\" close=\"|\" separators=\"|\">") + crlf
                + "<mml:mrow><mml:mi>x</mml:mi>" + fenceClose);
        row("integer part", "[|x|]", 0, "{\\lbrack\\!\\lbrack {x} \\rbrack\\!\\rbrack}",
            "{left ldbracket {x} right rdbracket}",
            QStringLiteral("<mml:mfenced open=\"") + QChar(0x27E6) + "\" close=\"" + QChar(0x27E7)
                + "\" separators=\"|\">" + crlf + "<mml:mrow><mml:mi>x</mml:mi>" + fenceClose);
        // An underscore typed after a letter puts a bar over it.
        row("bar modifier", "x_", 0, "\\bar{x}", " bar {x}",
            "<mml:mover accent=\"true\"><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mo>-</mml:mo>"
            "</mml:mover>");
        row("fraction", "3/4", 0, "{\\frac{3}{4}}", "{{{3} over {4}}}",
            "<mml:mrow><mml:mfrac><mml:mrow><mml:mrow><mml:mn>3</mml:mn></mml:mrow></mml:mrow>"
            "<mml:mrow><mml:mrow><mml:mn>4</mml:mn></mml:mrow></mml:mrow></mml:mfrac></mml:mrow>");
        // The space after the 1 ends the whole number, so only the 2 becomes the numerator, and no
        // gap is written between the 1 and the fraction.
        row("mixed numeral", "1 2/3", 0, "1{\\frac{2}{3}}", "1{{{2} over {3}}}",
            "<mml:mn>1</mml:mn><mml:mrow><mml:mfrac><mml:mrow><mml:mrow><mml:mn>2</mml:mn>"
            "</mml:mrow></mml:mrow><mml:mrow><mml:mrow><mml:mn>3</mml:mn></mml:mrow></mml:mrow>"
            "</mml:mfrac></mml:mrow>");
        // The ampersand sets a over b, one row each.
        row("stack", "a&b", 0, "\\begin{matrix}{{a}}\\\\\n{b}\n\\end{matrix}",
            "stack {{{a}} # {b} }",
            "<mml:mtable><mml:mtr><mml:mtd><mml:mrow><mml:mi>a</mml:mi></mml:mrow></mml:mtd>"
            "</mml:mtr><mml:mtr><mml:mtd><mml:mi>b</mml:mi></mml:mtd></mml:mtr></mml:mtable>");
        // The bound in brackets goes below the operator and loses its brackets, while the x after
        // it follows as an ordinary letter.
        row("limit", "lim(x)x", 0, "\\lim_{{x}}{x}", " lim csub{{x}}{x}",
            "<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">lim</mml:mi></mml:mrow><mml:mrow>"
            "<mml:mi>x</mml:mi></mml:mrow></mml:munder><mml:mi>x</mml:mi>");
        // Two capitals form one segment token, drawn with an arrow under these options. The
        // styleSwitches rows show the plain and the overlined form.
        row("segment as vector", "AB", 0, "\\vec{AB}", " widevec{AB}",
            QStringLiteral(
                "<mml:mover accent=\"true\"><mml:mrow><mml:mi>A</mml:mi><mml:mi>B</mml:mi>"
                "</mml:mrow><mml:mo>")
                + QChar(0x2192) + "</mml:mo></mml:mover>");
        row("greek and comparison", "pi>=1", 0, "\\pi\\geq1", "%pi>=1",
            QStringLiteral("<mml:mi>") + QChar(0x3C0) + "</mml:mi><mml:mi>" + QChar(0x2265)
                + "</mml:mi><mml:mn>1</mml:mn>");
        // The comparison sign would open a tag if written raw, so MathML has it as an entity.
        row("less than", "x<y", 0, "{x}<{y}", "{x}<{y}",
            "<mml:mi>x</mml:mi><mml:mo>&lt;</mml:mo><mml:mi>y</mml:mi>");
        // LaTeX replaces the quotes by \text and escapes the content. StarMath keeps the quotes as
        // its own text marks, and MathML keeps them as entities inside mtext.
        row("quoted markup is escaped", "a\"<&>\"", 0, "{a}\\text{\\textless{}\\&\\textgreater{}}",
            "{a}\"<&>\"", "<mml:mi>a</mml:mi><mml:mtext>&quot;&lt;&amp;&gt;&quot;</mml:mtext>");
        // Profile 4 does not parse the text, so the whole label lands in one mtext. LaTeX escapes
        // only the ampersand here and leaves "<" alone.
        row("raw label is escaped", "a<b&c", 4, "a<b\\&c", "a<b&c",
            "<mml:mtext>a&lt;b&amp;c</mml:mtext>");
        // The exponent attaches to the function name, not to the argument, and the typed space
        // survives as a gap between the two.
        row("function power", "sin^2 x", 5, "{\\operatorname{sin}^{2}~{{x}}}", "{sin^{2}~{{x}}}",
            QStringLiteral(
                "<mml:mrow><mml:msup><mml:mrow><mml:mi mathvariant=\"normal\">sin</mml:mi>"
                "</mml:mrow><mml:mrow><mml:mn>2</mml:mn></mml:mrow></mml:msup><mml:mi>")
                + QChar(0xA0) + "</mml:mi><mml:mrow><mml:mi>x</mml:mi></mml:mrow></mml:mrow>");
    }
    void typedText()
    {
        QFETCH(QString, text);
        QFETCH(int, profile);
        // None of these texts holds a separator: both locales agree.
        for (const char *locale : {"C", "de_DE"}) {
            // The scope lies inside the loop and covers both parsing and export, so each row runs
            // completely under one locale before the next begins.
            const ZrLocaleScope scope(locale);
            ZrEquationEngine engine;
            engine.setText(text, ZrEOptions(profile));
            QTEST(engine.toLaTeX(), "latex");
            QTEST(engine.toStarMath(), "starMath");
            QTEST(engine.toMathML(), "mathML");
            // The exact comparison alone would accept an expected string that is itself malformed,
            // so the output is also parsed.
            QCOMPARE(xmlError(engine.toMathML()), QString());
        }
    }

    // Typed equations whose exports must open in the programs that read them.
    void openableExports_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        // Names, inputs and results are narrow literals, and the inputs and results are decoded as
        // UTF-8 because some hold signs such as the plus-minus.
        auto row = [](const char *name, const char *text, int profile, const char *latex,
                       const char *starMath) {
            QTest::newRow(name) << QString::fromUtf8(text) << profile << QString::fromUtf8(latex)
                                << QString::fromUtf8(starMath);
        };
        // The divisor 12 comes first and the dividend 144 goes under the overline, next to the
        // bracket that draws the division sign.
        row("long division keeps its divisor", "12div144", 0, "{{12}\\overline{){144}}}",
            "{{12} \")\" overline{{144}}}");
        row("plus-minus", "x=a+-b", 0, "{x}={a}\\pm{b}", "{x}={a}\u00B1{b}");
        // LaTeX needs the space after \pm and \mp, or the following letter would become part of
        // the command name. StarMath takes the characters as they are.
        row("signs in raw text", "x\u00B1y\u2213z", 4, "x\\pm y\\mp z", "x\u00B1y\u2213z");
        // The digit typed straight after r is read as its power, so r2 is exported as r squared.
        row("quoted text", "\"Area of circle\"=pi r2", 0, "\\text{Area of circle}=\\pi~{r}^{2}",
            "\"Area of circle\"=%pi~{r}^{2}");
        // Signs such as "%" and "&" only need a backslash. The tilde, caret and backslash become
        // named commands, whose empty braces stop the command name from running into the next
        // letter.
        row("quoted special characters", "\"50% & #1_$ {a} ~b^ \\c\"", 0,
            "\\text{50\\% \\& \\#1\\_\\$ \\{a\\} \\textasciitilde{}b\\textasciicircum{} "
            "\\textbackslash{}c}",
            "\"50% & #1_$ {a} ~b^ \\c\"");
        // The LaTeX group is closed even though the typed quote is not.
        row("unclosed quote", "\"ab", 0, "\\text{ab}", "\"ab");
        // StarMath expects an operand after a plus sign. Quoting the sign makes it plain text, so
        // it can stand alone as a superscript; the subscript in the next row is treated the same
        // way.
        row("sign as a power", "lim(x->0+)1/x", 0, "\\lim_{{x}\\to0^+}{\\frac{1}{{x}}}",
            " lim csub{{x} toward 0^\"+\"}{{{1} over {{x}}}}");
        row("sign as a subscript", "x\\(-)", 0, "{x}_{-}", "{x}_\"-\"");
        // Each typed pair is a column: a over c, then b over d. The exports list the cells by row,
        // a b and then c d.
        row("determinant", "|a&c b&d|", 0,
            "{\\left | \\begin{matrix}{{a}}&{{b}}\\\\\n{{c}}&{{d}}\n\\end{matrix} \\right |}",
            "{left lline  matrix {{{a}}#{{b}}##{{c}}#{{d}}} right rline}");
        // The fraction bar already groups the numerator, so its typed brackets are not written.
        row("brackets hidden around subscripts", "m=(y\\2-y\\1)/4", 0,
            "{m}={\\frac{{y}_{2}-{y}_{1}}{4}}", "{m}={{{{y}_{2}-{y}_{1}} over {4}}}");
        // The bar has no partner. LaTeX demands a \right for each \left and StarMath a right for
        // each left, so an invisible closing bracket completes the pair.
        row("evaluation bar", "d/dx|(x=2)", 0,
            "{\\frac{{d}}{{d}{x}}}{\\left|{\\left({x}=2 \\right)}\\right.}",
            "{{{{d}} over {{d}{x}}}}{left lline {left({x}=2 right)} right none}");
        row("arrow over a letter", "-->v", 0, "\\overset{\\rightarrow}{{v}}", " widevec {v}");
        row("check mark and circled digit", "ck (1)", 0, "\\checkmark~\\text{\\textcircled{1}}",
            "\u2713~\u2460");
    }
    void openableExports()
    {
        QFETCH(QString, text);
        QFETCH(int, profile);
        ZrEquationEngine engine;
        engine.setText(text, ZrEOptions(profile));
        QTEST(engine.toLaTeX(), "latex");
        QTEST(engine.toStarMath(), "starMath");
    }

    void decimalPointFollowsLocale()
    {
        // Parsed with "." as the decimal point, exported under a comma locale.
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("3.5"), ZrEOptions(0));
        // Opened only now, so the number was read with a point and the comma comes from the export
        // alone.
        const ZrLocaleScope german("de_DE");
        QCOMPARE(engine.toLaTeX(), QStringLiteral("3,5"));
        QCOMPARE(engine.toMathML(), QStringLiteral("<mml:mrow><mml:mn>3,5</mml:mn></mml:mrow>"));
        // StarMath always writes "."; the number typed with the locale's comma.
        ZrEquationEngine typed;
        // This text is read while the German scope is still open, so its comma is a decimal sign
        // and not a list separator.
        typed.setText(QStringLiteral("3,5+x"), ZrEOptions(0));
        QCOMPARE(typed.toStarMath(), QStringLiteral("3.5+{x}"));
    }

    void listSeparatorFollowsLocale()
    {
        // The tree is built once and exported under both locales. The token's text stays a comma;
        // the separator is chosen at export, a semicolon where the comma is the decimal sign.
        Tree tree;
        const ZrETokenList list = listOf({tree.token(TK_LISTSEP, QStringLiteral(","))});
        const ZrEOptions options;
        QCOMPARE(exportsOf(list, options).latex, QStringLiteral(","));
        const ZrLocaleScope german("de_DE");
        const Exports e = exportsOf(list, options);
        QCOMPARE(e.latex, QStringLiteral(";"));
        QCOMPARE(e.starMath, QStringLiteral(";"));
        QCOMPARE(e.mathML, QStringLiteral("<mml:mrow><mml:mo>;</mml:mo></mml:mrow>"));
    }

    void pendingBase_data()
    {
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        QTest::addColumn<QString>("mathML");
        // A power first in its list, then a power after a token without an
        // element (a join): both get an empty base.
        QTest::newRow("power without base")
            << "^2"
            << "^2"
            << "<mml:mrow><mml:msup><mml:mrow></mml:mrow><mml:mn>2</mml:mn></mml:msup></mml:mrow>";
    }
    void pendingBase()
    {
        Tree tree;
        // The power is the first token, so no base precedes it. MathML's msup requires exactly two
        // children and gets an empty mrow in place of the base, whereas LaTeX and StarMath start
        // with the caret.
        const ZrETokenList list = listOf({tree.token(
            TK_POWER, QStringLiteral("^"), {tree.token(TK_NUMBER, QStringLiteral("2"))})});
        const Exports e = exportsOf(list, ZrEOptions());
        QTEST(e.latex, "latex");
        QTEST(e.starMath, "starMath");
        QTEST(e.mathML, "mathML");
    }

    void powerAfterProductKeepsItsBase()
    {
        // x^2 + y^2: each power takes only its own base.
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("x^2+y^2"), ZrEOptions(0));
        // If the base were cut from the output at the wrong position, the second msup would also
        // swallow the plus sign or the first power. The plus must stand between two separate msup
        // elements.
        QCOMPARE(engine.toMathML(),
            QStringLiteral("<mml:mrow><mml:msup><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow>"
                           "<mml:mn>2</mml:mn></mml:mrow></mml:msup><mml:mo>+</mml:mo><mml:msup>"
                           "<mml:mrow><mml:mi>y</mml:mi></mml:mrow><mml:mrow><mml:mn>2</mml:mn>"
                           "</mml:mrow></mml:msup></mml:mrow>"));
        QCOMPARE(engine.toLaTeX(), QStringLiteral("{x}^{2}+{y}^{2}"));
    }

    void handBuiltShapes_data()
    {
        // The number selects a case of the switch in handBuiltShapes(), so a new row needs a case
        // with the same number. Without one the list stays empty and the row would be compared
        // with an empty export.
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        QTest::addColumn<QString>("mathML");
        // With no numerator nothing of the fraction is written, not even its denominator b.
        QTest::newRow("empty numerator") << 0 << ""
                                         << ""
                                         << "<mml:mrow></mml:mrow>";
        // LaTeX and StarMath write the missing index as 2. MathML keeps mroot with an empty second
        // child, since that element needs both.
        QTest::newRow("root without index")
            << 1 << "\\sqrt[{2}]{x}"
            << "nroot{2}{x}"
            << "<mml:mrow><mml:mroot><mml:mrow><mml:mi>x</mml:mi></mml:mrow><mml:mrow></mml:mrow>"
               "</mml:mroot></mml:mrow>";
        // The comma text means a group without visible brackets, so only the overline and the
        // braces around the letter appear.
        QTest::newRow("overlined invisible group")
            << 2 << "\\overline{{{a}}}"
            << " overline{{{a}}}"
            << "<mml:mrow><mml:mover accent=\"true\"><mml:mrow><mml:mi>a</mml:mi></mml:mrow>"
               "<mml:mo>-</mml:mo></mml:mover></mml:mrow>";
        QTest::newRow("stack over a group")
            << 3 << "\\begin{matrix}{a}\\\\\n{b}\n\\end{matrix}"
            << "stack {{a} # {b} }"
            << "<mml:mrow><mml:mtable><mml:mtr><mml:mtd><mml:mi>a</mml:mi></mml:mtd></mml:mtr>"
               "<mml:mtr><mml:mtd><mml:mi>b</mml:mi></mml:mtd></mml:mtr></mml:mtable></mml:mrow>";
        // The lower entry is a bare letter instead of a group and is not written. LaTeX and MathML
        // end up with a single row, and StarMath leaves the second place blank.
        QTest::newRow("stack over a bare letter")
            << 4 << "\\begin{matrix}{a}\n\\end{matrix}"
            << "stack {{a} #  }"
            << "<mml:mrow><mml:mtable><mml:mtr><mml:mtd><mml:mi>a</mml:mi></mml:mtd></mml:mtr>"
               "</mml:mtable></mml:mrow>";
        // The space token separates the columns: a over b, then c over d. The output goes by row,
        // so c comes directly after a.
        QTest::newRow("two by two matrix")
            << 5 << "\\begin{matrix}{{a}}&{{c}}\\\\\n{{b}}&{{d}}\n\\end{matrix}"
            << " matrix {{{a}}#{{c}}##{{b}}#{{d}}}"
            << "<mml:mrow><mml:mrow><mml:mtable><mml:mtr><mml:mtd><mml:mrow><mml:mi>a</mml:mi>"
               "</mml:mrow></mml:mtd><mml:mtd><mml:mrow><mml:mi>c</mml:mi></mml:mrow></mml:mtd>"
               "</mml:mtr><mml:mtr><mml:mtd><mml:mrow><mml:mi>b</mml:mi></mml:mrow></mml:mtd>"
               "<mml:mtd><mml:mrow><mml:mi>d</mml:mi></mml:mrow></mml:mtd></mml:mtr></mml:mtable>"
               "</mml:mrow></mml:mrow>";
        // An ampersand that no stack or matrix has taken up and a kind the exports do not know
        // both produce a visible word instead of vanishing.
        QTest::newRow("leftover ampersand and unknown kind")
            << 6 << "ConfusedConfused"
            << "ConfusedConfused"
            << "<mml:mrow><mml:mtext>Confused</mml:mtext><mml:mtext>Confused</mml:mtext></"
               "mml:mrow>";
        // The first child x is the dividend and goes under the bar; the second child y is the
        // divisor and is written before it.
        QTest::newRow("long division") << 7 << "{y}\\overline{){x}}"
                                       << "{y} \")\" overline{{x}}"
                                       << "<mml:mrow><mml:mrow><mml:mi>y</mml:mi></"
                                          "mml:mrow><mml:menclose notation=\"longdiv\">"
                                          "<mml:mi>x</mml:mi></mml:menclose></mml:mrow>";
        // Only MathML has an element for a boxed expression here. The other two exports write
        // nothing, not even the content.
        QTest::newRow("box operator")
            << 8 << ""
            << ""
            << "<mml:mrow><mml:menclose notation=\"box\"><mml:mi>x</mml:mi></mml:menclose>"
               "</mml:mrow>";
        // "(a" and "{b#": the comma and the "#" of the texts are no brackets.
        QTest::newRow("unclosed groups")
            << 9 << "{\\left({a}\\right.}{\\left \\{ {b}\\right.}"
            << "{left({a} right none}{left lbrace {b} right none}"
            << "<mml:mrow><mml:mfenced open=\"(\" close=\"\" separators=\"|\">\r\n<mml:mrow>"
               "<mml:mi>a</mml:mi></mml:mrow></mml:mfenced>\r\n<mml:mfenced open=\"{\" close=\"\" "
               "separators=\"|\">\r\n<mml:mrow><mml:mi>b</mml:mi></mml:mrow></mml:mfenced>\r\n"
               "</mml:mrow>";
        // MathML drops the "*" but keeps the numbers apart.
        QTest::newRow("numbers around a times")
            << 10 << "2\\times3"
            << "2 times 3"
            << "<mml:mrow><mml:mn>2</mml:mn>*<mml:mn>3</mml:mn></mml:mrow>";
    }
    void handBuiltShapes()
    {
        QFETCH(int, shape);
        Tree t;
        ZrETokenList list;
        switch (shape) {
        case 0:
            list = listOf({t.token(TK_FRACTION, "/", {}, {t.letter("b")})});
            break;
        case 1:
            list = listOf({t.token(TK_ROOT, "root", {t.letter("x")})});
            break;
        case 2: {
            // The group needs a style besides its text, so it is created first and changed before
            // it goes into the list. Style 4 gives the overline.
            ZrEToken *group = t.cell("a");
            group->style = 4;
            list = listOf({group});
            break;
        }
        // The upper entry is a bare letter and the lower one a group, which is the form that fills
        // both rows.
        case 3:
            list = listOf({t.token(TK_STACK, "", {t.letter("a")}, {t.cell("b")})});
            break;
        case 4:
            list = listOf({t.token(TK_STACK, "", {t.letter("a")}, {t.letter("b")})});
            break;
        case 5:
            list = listOf({t.token(TK_MATRIX, "",
                {t.cell("a"), t.cell("b"), t.token(TK_SPACE, " "), t.cell("c"), t.cell("d")})});
            break;
        case 6:
            list = listOf({t.token(TK_AMP, "&"), t.token(60, "?")});
            break;
        case 7:
            list = listOf({t.token(TK_DIV, "div", {t.letter("x")}, {t.letter("y")})});
            break;
        case 8:
            list = listOf({t.token(TK_BIGOP, "box", {t.letter("x")})});
            break;
        case 10:
            list = listOf(
                {t.token(TK_NUMBER, "2"), t.token(TK_TIMES, "*"), t.token(TK_NUMBER, "3")});
            break;
        case 9:
            list = listOf({t.token(TK_GROUP, "(,", {t.letter("a")}),
                t.token(TK_GROUP, "{,#", {t.letter("b")})});
            break;
        }
        const Exports e = exportsOf(list, ZrEOptions());
        QTEST(e.latex, "latex");
        QTEST(e.starMath, "starMath");
        QTEST(e.mathML, "mathML");
        QCOMPARE(xmlError(e.mathML), QString());
    }

    void bigOperators_data()
    {
        QTest::addColumn<QString>("name");
        // Says whether the operator gets the lower bound a; the next column does the same for the
        // upper bound b. The body x is set in each row.
        QTest::addColumn<bool>("lower");
        QTest::addColumn<bool>("upper");
        QTest::addColumn<int>("integralStyle");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        QTest::addColumn<QString>("mathML");
        const QString sum = QString(QChar(0x2211));
        const QString integral = QString(QChar(0x222B));
        // Both bounds in the order that munderover and msubsup expect after the sign: lower, then
        // upper.
        const QString bounds
            = "<mml:mrow><mml:mi>a</mml:mi></mml:mrow><mml:mrow><mml:mi>b</mml:mi></mml:mrow>";
        const QString body = "<mml:mrow><mml:mi>x</mml:mi></mml:mrow>";
        auto sign
            = [](const QString &s) { return "<mml:mo stretchy=\"false\">" + s + "</mml:mo>"; };
        QTest::newRow("sum with bounds") << "sum" << true << true << 0 << "\\sum_{{a}} ^{{b}} {x}"
                                         << " sum csub{{a}} csup{{b}} {x}"
                                         << "<mml:mrow><mml:munderover>" + sign(sum) + bounds
                + "</mml:munderover>" + body + "</mml:mrow>";
        // Without bounds the sign is written alone, and in MathML the body follows after the
        // closing mrow instead of inside it.
        QTest::newRow("sigma without bounds") << "sigma" << false << false << 0 << "\\sum{x}"
                                              << " sum {x}"
                                              << "<mml:mrow>" + sign(sum) + "</mml:mrow>" + body;
        // Style 0 sets the bounds beside the integral sign, msubsup in MathML. Style 1 in the next
        // row sets them below and above, munderover in MathML and csub in StarMath.
        QTest::newRow("integral style 0") << "int" << true << true << 0 << "\\int_{{a}} ^{{b}} {x}"
                                          << " int _{{a}} ^{{b}} {x}"
                                          << "<mml:mrow><mml:msubsup>" + sign(integral) + bounds
                + "</mml:msubsup>" + body + "</mml:mrow>";
        // The upper bound is missing, but munderover needs three children, so an empty mrow takes
        // its place. The product row below does the same for a missing lower bound.
        QTest::newRow("integral style 1, lower bound only")
            << "int" << true << false << 1 << "\\int_{{a}} {x}"
            << " int csub{{a}} {x}"
            << "<mml:mrow><mml:munderover>" + sign(integral)
                + "<mml:mrow><mml:mi>a</mml:mi></mml:mrow><mml:mrow></mml:mrow></mml:munderover>"
                + body + "</mml:mrow>";
        // Under style 2 the bounds are not written although both are set, and MathML writes
        // nothing at all.
        QTest::newRow("integral style 2") << "int" << true << true << 2 << "\\int{x}"
                                          << " int {x}"
                                          << "";
        QTest::newRow("product") << "product" << false << true << 0 << "\\prod^{{b}} {x}"
                                 << " prod csup{{b}} {x}"
                                 << "<mml:mrow><mml:munderover>" + sign(QString(QChar(0x220F)))
                + "<mml:mrow></mml:mrow><mml:mrow><mml:mi>b</mml:mi></mml:mrow>"
                  "</mml:munderover>"
                + body + "</mml:mrow>";
        // The body is set here as well, but the limit does not write it. MathML fills the place of
        // the missing bound with an empty mrow.
        QTest::newRow("limit without bound")
            << "lim" << false << false << 0 << "\\lim"
            << " lim "
            << "<mml:munder><mml:mrow><mml:mi mathvariant=\"normal\">"
               "lim</mml:mi></mml:mrow><mml:mrow></mml:mrow></mml:munder>";
    }
    void bigOperators()
    {
        QFETCH(QString, name);
        QFETCH(bool, lower);
        QFETCH(bool, upper);
        QFETCH(int, integralStyle);
        Tree t;
        // The token is rendered on its own and not through a list, so the expected MathML has no
        // additional outer mrow.
        ZrEToken *op = t.token(TK_BIGOP, name);
        if (lower)
            op->children[0].tokens.append(t.letter("a"));
        if (upper)
            op->children[1].tokens.append(t.letter("b"));
        op->children[2].tokens.append(t.letter("x"));
        ZrEOptions options;
        options.IntegralStyle = integralStyle;
        QTEST(op->toLaTeX(QString(), lower, options), "latex");
        bool consumed = false;
        QTEST(renderStarMathToken(*op, QString(), options, consumed), "starMath");
        QTEST(mathMLToken(*op, QString(), consumed, options), "mathML");
        // The flag reports that a token has used up the one before it as its base. A big operator
        // stands alone, so it must still be false after both calls.
        QVERIFY(!consumed);
    }

    void styleSwitches_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        QTest::newRow("times 1") << int(TK_TIMES) << 1 << "."
                                 << ".";
        QTest::newRow("times 2") << int(TK_TIMES) << 2 << "\\ast"
                                 << "*";
        // An empty export is the expected result here, as it is for style 3 of the combination in
        // the last row.
        QTest::newRow("times 3 writes nothing") << int(TK_TIMES) << 3 << ""
                                                << "";
        QTest::newRow("segment 0") << int(TK_SEGMENT) << 0 << "AB"
                                   << "AB";
        QTest::newRow("segment 2") << int(TK_SEGMENT) << 2 << "\\overline{AB}"
                                   << " overline{AB}";
        QTest::newRow("vector 0") << int(TK_VECTOR) << 0 << "\\mathbf{v}"
                                  << " bold{v}";
        QTest::newRow("vector 1") << int(TK_VECTOR) << 1 << "\\underline{\\mathbf{v}}"
                                  << " underline{ bold{v}}";
        // The tilde goes below the letter. In StarMath it is quoted, because a bare tilde is a
        // blank there.
        QTest::newRow("vector 2") << int(TK_VECTOR) << 2 << "\\underset{\\sim}{\\mathbf{v}}"
                                  << " bold{v} csub{\"~\"}";
        QTest::newRow("vector 3") << int(TK_VECTOR) << 3 << "\\mathbf{\\vec{v}}"
                                  << " bold{ vec{v}}";
        QTest::newRow("permutation 0") << int(TK_PERM) << 0 << "\\textrm{P}^{n}_{r}"
                                       << "P^{n}_{r}";
        // Style 0 sets n above and r below on the right of the P. Style 1 moves n to the lower
        // left, which StarMath writes after the P as lsub.
        QTest::newRow("permutation 1") << int(TK_PERM) << 1 << "_{n}\\textrm{P}_{r}"
                                       << "P lsub{n}_{r}";
        QTest::newRow("combination 2") << int(TK_COMB) << 2 << "^{n}\\textrm{C}_{r}"
                                       << "C lsup{n}_{r}";
        QTest::newRow("combination 3") << int(TK_COMB) << 3 << ""
                                       << "";
    }
    void styleSwitches()
    {
        QFETCH(int, kind);
        QFETCH(int, style);
        Tree t;
        // Only the segment and vector rows show this text in their output. Permutations and
        // combinations write their own letter and take r and n from the child lists.
        const QString text = kind == TK_SEGMENT ? QStringLiteral("AB")
            : kind == TK_VECTOR                 ? QStringLiteral("v")
                                                : QStringLiteral("*");
        ZrEToken *token = t.token(kind, text, {t.letter("r")}, {t.letter("n")});
        ZrEOptions options;
        // One number sets all four options, because each row's kind shows the effect of its own
        // option only.
        options.MultiplyStyle = options.DoubleCaps = options.DisplayVect = options.PermCombStyle
            = style;
        bool absorbed = false;
        QTEST(token->toLaTeX(QString(), absorbed, options), "latex");
        QTEST(renderStarMathToken(*token, QString(), options, absorbed), "starMath");
        // The rows hold no expected MathML, so this output is checked only for being well formed.
        QCOMPARE(xmlError(mathMLToken(*token, QString(), absorbed, options)), QString());
    }

    void symbolTables_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("latex");
        QTest::addColumn<QString>("starMath");
        QTest::newRow("degree") << 176 << "^{\\circ}" << QString(QChar(176));
        QTest::newRow("plus-minus") << 177 << "\\pm" << QString(QChar(177));
        QTest::newRow("therefore") << 8756 << "\\therefore" << QString(QChar(8756));
        QTest::newRow("not equal") << 8800 << "\\neq"
                                   << "<>";
        // The spaces around the StarMath word keep it from merging with the names next to it.
        QTest::newRow("element") << 8712 << "\\in"
                                 << " in ";
        QTest::newRow("reals") << 8477 << "\\mathbb{R}"
                               << "setR";
        // The increment sign and the capital Greek letter are different characters, but both
        // export as the same Delta.
        QTest::newRow("increment") << 8710 << "\\Delta"
                                   << "%DELTA";
        QTest::newRow("capital delta") << 916 << "\\Delta"
                                       << "%DELTA";
        QTest::newRow("omega") << 969 << "\\omega"
                               << "%omega";
        QTest::newRow("check mark") << 10003 << "\\checkmark" << QString(QChar(10003));
        QTest::newRow("cross") << 10007 << "\\times" << QString(QChar(10007));
        QTest::newRow("circled one") << 9312 << "\\text{\\textcircled{1}}" << QString(QChar(9312));
        // A character without an entry in a table comes back unchanged.
        QTest::newRow("omicron unchanged") << 959 << QString(QChar(959)) << QString(QChar(959));
    }
    void symbolTables()
    {
        QFETCH(int, code);
        // The codes in the table all fit into 16 bits, so one QChar holds each of them.
        const QString text = QString(QChar(ushort(code)));
        QTEST(latexSymbol(text), "latex");
        QTEST(starMathSymbol(text), "starMath");
        // The lookup works on characters and not on names, so the spelled-out word passes through
        // as it is.
        QCOMPARE(latexSymbol(QStringLiteral("pi")), QStringLiteral("pi"));
    }

    void bracketTables()
    {
        // The opening text starts with an additional brace and the closing texts end with its
        // partner, so a whole bracket pair forms one group. Changing one side alone would
        // unbalance the export.
        QCOMPARE(latexBracket("{"), QStringLiteral("{\\left \\{ "));
        // Both "#" and "," stand for a missing closing bracket, which LaTeX still has to close
        // with an invisible one.
        QCOMPARE(latexBracket("#"), QStringLiteral("\\right.}"));
        QCOMPARE(latexBracket(","), QStringLiteral("\\right.}"));
        QCOMPARE(latexBracket("|"), QStringLiteral("|"));
        QCOMPARE(starMathBracket("}"), QStringLiteral(" right rbrace}"));
        QCOMPARE(starMathBracket("#"), QStringLiteral(" right none}"));
    }

    void mathMLEscapesEverything()
    {
        // Texts reach the export unparsed in the minimal profile; characters
        // XML forbids are replaced.
        const QString nasty = QStringLiteral("a<b>&\"'") + QChar(0x01) + QChar(0xD800)
            + QChar(0xFFFF) + QStringLiteral("]]>");
        // The string mixes markup characters, a control character, half of a surrogate pair,
        // U+FFFF and the sequence "]]>", none of which may appear raw in XML text. Profile 4
        // passes them on without parsing.
        ZrEquationEngine engine;
        engine.setText(nasty, ZrEOptions(4));
        QCOMPARE(xmlError(engine.toMathML()), QString());
        Tree t;
        // The quote is the opening bracket and the ampersand the closing one. Both end up in
        // attribute values, where a raw quote would end the value early.
        ZrEToken *group = t.token(TK_GROUP, QStringLiteral("\",&"), {t.letter("x")});
        bool consumed = false;
        const QString fence = mathMLToken(*group, QString(), consumed, ZrEOptions());
        QVERIFY(fence.startsWith(QStringLiteral("<mml:mfenced open=\"&quot;\" close=\"&amp;\"")));
        QCOMPARE(xmlError(fence), QString());
        // Two matching surrogates form one valid character and must survive, in contrast to the
        // lone half above.
        QCOMPARE(mathMLEscaped(QStringLiteral("x") + QChar(0xD83D) + QChar(0xDE00)),
            QStringLiteral("x") + QChar(0xD83D) + QChar(0xDE00));
    }

    void deepTreesStayBounded()
    {
        // Puts the letter inside the given number of bracket pairs: a depth of 2 gives ((x)).
        auto nested = [](int depth) {
            return QString(depth, QLatin1Char('(')) + QStringLiteral("x")
                + QString(depth, QLatin1Char(')'));
        };
        ZrEquationEngine engine;
        // At 100 levels the export must still reach the innermost letter, so the depth limit may
        // not cut in this early.
        engine.setText(nested(100), ZrEOptions(0));
        QVERIFY(engine.toLaTeX().contains(QStringLiteral("{x}")));
        QVERIFY(engine.toMathML().contains(QStringLiteral("<mml:mi>x</mml:mi>")));
        // Far deeper than any equation: the walk stops descending instead of
        // exhausting the stack, and the MathML stays balanced.
        engine.setText(nested(5000), ZrEOptions(0));
        // At 5000 levels the x may be missing, so the checks ask only for some output and for
        // MathML whose opened elements are all closed again.
        QVERIFY(!engine.toLaTeX().isEmpty());
        QVERIFY(!engine.toStarMath().isEmpty());
        QCOMPARE(xmlError(engine.toMathML()), QString());
    }
};

// The moc code generated for the class above is included last, because it needs the full class
// declaration.
ZR_TEST_MAIN(TestZrEExports)
#include "tst_zreexports.moc"
