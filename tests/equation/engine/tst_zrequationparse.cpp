/*
 * Gives typed texts to the equation engine and compares the token trees it builds, written out as
 * strings, with the expected ones. The table tests share a set of helpers that declare the
 * columns, add the rows and compare a parse, and every row is parsed by a new engine, so rows
 * cannot influence one another. The later tests drive an engine directly, often through several
 * texts, to check when it rebuilds, what it keeps between parses and what it frees. For very deep
 * or repetitive texts the tree's memory and depth are measured instead of its content.
 */
#include "ZrEToken.h"
#include "ZrETreeDump.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleScope.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Has to run before the first row of a table. The order of the columns must match the order in
// which row streams its values, and their names must match those fetched in check.
void header()
{
    QTest::addColumn<int>("profile");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tree");
}

// The profile is part of the row name because one text can appear under several profiles: "30`" is
// tested under 0, 3 and 4 with three different results.
void row(int profile, const char *text, const char *tree)
{
    QTest::addRow("%d: %s", profile, text)
        << profile << QString::fromUtf8(text) << QString::fromUtf8(tree);
}

// A new engine for each call, so nothing kept from an earlier parse can affect the result.
QString parse(int profile, const QString &text)
{
    ZrEquationEngine engine;
    engine.setText(text, ZrEOptions(profile));
    return ZrETreeDump::dumpList(engine.root);
}

/// What a parsed tree holds: the room of every token list (pointer slots)
/// and of every token text, and the deepest list (the root is 0). Walked
/// with a stack of its own, so that a deep tree cannot exhaust the test's.
struct TreeCost
{
    qint64 listSlots = 0;
    qint64 textCharacters = 0;
    int depth = 0;
};

// Walks the tree depth first with an explicit stack. For "a(1)" the root list has depth 0 and the
// content of the bracket depth 1.
TreeCost treeCost(const ZrETokenList &root)
{
    TreeCost cost;
    std::vector<std::pair<const ZrETokenList *, int>> pending {{&root, 0}};
    while (!pending.empty()) {
        // The pair is copied out before pop_back, which destroys the element on the stack.
        const auto [list, depth] = pending.back();
        pending.pop_back();
        cost.depth = std::max(cost.depth, depth);
        // Capacity and not size: room that was reserved and never filled is just what this measure
        // has to catch.
        cost.listSlots += list->tokens.capacity();
        for (const ZrEToken *token : list->tokens) {
            cost.textCharacters += token->text.capacity() + token->sourceText.capacity();
            // Empty child lists are not visited, so they add neither depth nor slots.
            for (const ZrETokenList &child : token->children)
                if (!child.isEmpty())
                    pending.push_back({&child, depth + 1});
        }
    }
    return cost;
}

// Fetches the current row and compares the dumps. A failing QCOMPARE returns from this helper
// only, so a test that calls it should have nothing after the call.
void check()
{
    QFETCH(int, profile);
    QFETCH(QString, text);
    QFETCH(QString, tree);
    QCOMPARE(parse(profile, text), tree);
}

} // namespace

/// The parse of typed texts into token trees, one table per pass family,
/// for the standard profile and the profiles whose switches change the
/// result. Trees are written as ZrETreeDump gives them.
class TestZrEquationParse : public QObject
{
    Q_OBJECT

private slots:
    void tokenising_data()
    {
        // In the expected strings a token is its kind, its text in quotes, and then each child
        // list in braces. Tokens in an exponent carry @1, those in an exponent inside a limit @2,
        // and those in a subscript @1.5.
        header();
        // A function without an argument still gets an argument group, holding one space. The same
        // placeholder stands for other missing operands, such as the numerator of "/b".
        row(0, "sin", "GROUP\",\"{FUNCTION\"sin\" GROUP\",\"{SPACE\" \"}}");
        row(0, "sinx", "GROUP\",\"{FUNCTION\"sin\" GROUP\",\"{LETTER\"x\"}}");
        // The name is matched at the start of the run and the rest becomes the argument, so
        // "cosine" is cos applied to i, n and e.
        row(0, "cosine",
            "GROUP\",\"{FUNCTION\"cos\" GROUP\",\"{VECTOR\"i\" VECTOR\"n\" VECTOR\"e\"}}");
        // "qf" is a macro for the quadratic formula and is replaced before the parse. The letters
        // round it join the result: a stands before x, and b ends up in the denominator as 2ab.
        row(0, "aqfb",
            "LETTER\"a\" LETTER\"x\" EQUALS\"=\" GROUP\",\"{FRACTION\"/\"{GROUP\",\"{MINUS\"-\" "
            "LETTER\"b\" RAW\"±\" GROUP\",\"{SQRT\"sr\"{GROUP\",\"{LETTER\"b\" "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}} MINUS\"-\" NUMBER\"4\" LETTER\"a\" "
            "LETTER\"c\"}}}}}{GROUP\",\"{NUMBER\"2\" LETTER\"a\" LETTER\"b\"}}}");
        // A doubled x is a shorthand for the square.
        row(0, "xx", "LETTER\"x\" POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}");
        // A number takes one decimal point, and a second one begins the next number. A point with
        // no digit after it is not part of the number but a text of its own.
        row(0, "1.2.3", "NUMBER\"1.2\" NUMBER\".3\"");
        row(0, "3.", "NUMBER\"3\" TEXT\".\"");
        row(0, ".", "TEXT\".\"");
        // A bar opens or closes depending on what is already open: the first pair encloses a, b
        // stands outside, and the next pair encloses c.
        row(0, "|a|b|c|", "GROUP\"|,|\"{LETTER\"a\"} LETTER\"b\" GROUP\"|,|\"{LETTER\"c\"}");
        // Two bars open and one closes. The inner group gets the closing bar, and the outer one
        // stays open, which shows as "|," with nothing after the comma.
        row(0, "||a|", "GROUP\"|,\"{GROUP\"|,|\"{LETTER\"a\"}}");
        row(0, "\"hi x\" y", "TEXT\"\"hi x\"\" SPACE\" \" LETTER\"y\"");
        // A quote that is never closed runs to the end of the text.
        row(0, "\"open", "TEXT\"\"open\"");
        // A bracketed digit is a circled number at the start of the text or after a space.
        // Directly after a letter, as in the next row, it is an ordinary bracket.
        row(0, "(1) a (2)", "CIRCLED\"①\" SPACE\" \" LETTER\"a\" SPACE\" \" CIRCLED\"②\"");
        row(0, "a(1)", "LETTER\"a\" GROUP\"(,)\"{NUMBER\"1\"}");
        row(0, ">=1", "COMPARISON\"≥\" NUMBER\"1\"");
        row(0, "a!!b", "LETTER\"a\" JOIN\"!!\" LETTER\"b\"");
        row(0, "a :b", "LETTER\"a\" RATIO\" :\" LETTER\"b\"");
        row(0, "|[a]|", "GROUP\"|[,]|\"{LETTER\"a\"}");
        // The backquote depends on the profile: a special character giving the degree sign here, a
        // raw character in profile 3, and a degree token in profile 4.
        row(0, "30`", "NUMBER\"30\" SPECIAL\"°\"");
        row(0, "2+-3", "NUMBER\"2\" RAW\"±\" NUMBER\"3\"");
        // The -1 directly after the function name marks the inverse function and is not a
        // subtraction.
        row(0, "sin-1x", "GROUP\",\"{INVFUNCTION\"sin-1\" GROUP\",\"{LETTER\"x\"}}");
        row(0, "a#b", "LETTER\"a\" CLOSE\"#\" LETTER\"b\"");
        row(0, "x»y", "LETTER\"x\" TAB\"»\" LETTER\"y\"");
        row(3, "30`", "NUMBER\"30\" RAW\"`\"");
        row(3, "x\\1", "LETTER\"x\" RAW\"\\\" NUMBER\"1\"");
        // In this profile the caret is no power operator; it stays in one raw token with the
        // letter before it.
        row(4, "x^2", "RAW\"x^\" NUMBER\"2\"");
        row(4, "a-2", "RAW\"a-\" NUMBER\"2\"");
        // The minus is part of the number only at the very start of the text. After a space, as in
        // the next row, it stays a separate raw token.
        row(4, "-2", "NUMBER\"-2\"");
        row(4, " -2", "SPACE\" \" RAW\"-\" NUMBER\"2\"");
        row(4, "2pi r", "NUMBER\"2\" GREEK\"π\" SPACE\" \" RAW\"r\"");
        row(4, "1/2",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{NUMBER\"2\"}}}");
        row(4, "30`", "NUMBER\"30\" DEGREE\"`\"");
        // This profile has no quadratic formula macro and no circled numbers, and a comma is a
        // list separator instead of stacking its neighbours as in profile 0.
        row(5, "qf", "LETTER\"q\" LETTER\"f\"");
        row(5, "(1)", "GROUP\"(,)\"{NUMBER\"1\"}");
        row(5, "a,b", "LETTER\"a\" LISTSEP\",\" LETTER\"b\"");
        // Neither the arrow nor quoted text is recognised in this profile: the characters come
        // through one by one.
        row(6, "x->y", "LETTER\"x\" MINUS\"-\" GREATER\">\" LETTER\"y\"");
        row(6, "\"q\"", "RAW\"\"\" LETTER\"q\" RAW\"\"\"");
    }
    void tokenising() { check(); }
    void grouping_data()
    {
        header();
        // The brackets round the exponent are used up, and the minus becomes part of the number.
        // Without brackets, as in the next row, the minus ends the exponent at once: the power
        // holds only a space and the 1 is subtracted.
        row(0, "x^(-1)", "LETTER\"x\" POWER\"\"{GROUP\",\"@1{NUMBER\"-1\"@1}}");
        row(0, "x^-1", "LETTER\"x\" POWER\"\"{GROUP\",\"@1{SPACE\" \"@1}} MINUS\"-\" NUMBER\"1\"");
        // A digit after a letter is its exponent, and the letter after it is not drawn in. After a
        // typed caret the exponent takes the whole run instead: x^2n raises both 2 and n.
        row(0, "x2y", "LETTER\"x\" POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}} LETTER\"y\"");
        // A capital E is scientific notation and is written out as times ten to a power; the
        // lower-case e of the next row stays a letter and the minus an operator.
        row(0, "2E-3",
            "NUMBER\"2\" TIMES\"*\" NUMBER\"10\" POWER\"\"{GROUP\",\"@1{NUMBER\"-3\"@1}}");
        row(0, "2e-3", "NUMBER\"2\" LETTER\"e\" MINUS\"-\" NUMBER\"3\"");
        // The underscore takes the number after it if there is one, as in 0.3_3. With nothing
        // after it, it takes the number before it and leaves an empty number in its place.
        row(0, "5_", "NUMBER\"\" MODIFIER\"_\"{NUMBER\"5\"}");
        row(0, "0.3_3", "NUMBER\"0.3\" MODIFIER\"_\"{NUMBER\"3\"}");
        row(0, "x^^", "MODIFIER\"^^\"{LETTER\"x\"}");
        // The first modifier has already taken the x, so the second finds no operand and gets a
        // space.
        row(0, "x^^::", "MODIFIER\"^^\"{LETTER\"x\"} MODIFIER\"::\"{SPACE\" \"}");
        // The row written after the letter is child 0 and the one before it child 1. With spaces
        // between the letters, as in the next row, no combination is formed.
        row(0, "nCr",
            "GROUP\",\"{COMB\"C\"{GROUP\",\"@1{LETTER\"r\"@1}}{GROUP\",\"@1{LETTER\"n\"@1}}}");
        row(0, "N C R", "LETTER\"N\" SPACE\" \" LETTER\"C\" SPACE\" \" LETTER\"R\"");
        row(0, "5P2",
            "GROUP\",\"{PERM\"P\"{GROUP\",\"@1{NUMBER\"2\"@1}}{GROUP\",\"@1{NUMBER\"5\"@1}}}");
        row(0, "-x", "MINUS\"-\" LETTER\"x\"");
        // After an equals sign a minus belongs to the number; after a greater-than sign it stays
        // an operator.
        row(0, "a=-2", "LETTER\"a\" EQUALS\"=\" NUMBER\"-2\"");
        row(0, "a>-2", "LETTER\"a\" GREATER\">\" MINUS\"-\" NUMBER\"2\"");
        row(0, "x^2n", "LETTER\"x\" POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1 LETTER\"n\"@1}}");
        row(0, "a^bc", "LETTER\"a\" POWER\"\"{GROUP\",\"@1{LETTER\"b\"@1 LETTER\"c\"@1}}");
        // A number directly after log is its base, set as a subscript; directly after sin it is a
        // power, so sin2x reads as sin squared of x.
        row(0, "log2x",
            "GROUP\",\"{FUNCTION\"log\" SUBSCRIPT\"\"{GROUP\",\"@1.5{NUMBER\"2\"@1.5}} "
            "GROUP\",\"{LETTER\"x\"}}");
        row(0, "sin2x",
            "GROUP\",\"{FUNCTION\"sin\" POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}} "
            "GROUP\",\"{LETTER\"x\"}}");
        row(0, "sin^2 x",
            "GROUP\",\"{FUNCTION\"sin\" POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}} SPACE\" \" "
            "GROUP\",\"{LETTER\"x\"}}");
        // The argument ends before the plus, so the 1 is added to the sine.
        row(0, "sin x+1",
            "GROUP\",\"{FUNCTION\"sin\" SPACE\" \" GROUP\",\"{LETTER\"x\"}} PLUS\"+\" NUMBER\"1\"");
        row(0, "sin(x)", "GROUP\",\"{FUNCTION\"sin\" GROUP\"(,)\"{LETTER\"x\"}}");
        // Exactly two capitals in a row make a segment, also after a lower-case letter; three stay
        // single letters.
        row(0, "AB", "SEGMENT\"AB\"");
        row(0, "ABC", "LETTER\"A\" LETTER\"B\" LETTER\"C\"");
        row(0, "xAB", "LETTER\"x\" SEGMENT\"AB\"");
        // The unit vectors i and j turn the a on the left into a vector as well. In x = 3i, the
        // next row, both letters stay plain.
        row(0, "a = 3i + 2j",
            "VECTOR\"a\" SPACE\" \" EQUALS\"=\" SPACE\" \" NUMBER\"3\" VECTOR\"i\" SPACE\" \" "
            "PLUS\"+\" SPACE\" \" NUMBER\"2\" VECTOR\"j\"");
        row(0, "x = 3i", "LETTER\"x\" SPACE\" \" EQUALS\"=\" SPACE\" \" NUMBER\"3\" LETTER\"i\"");
        // Best-guess vectors: a lone i enables them, a lone e does not; the
        // root list decides before the power takes its exponent away.
        row(0, "i", "VECTOR\"i\"");
        row(0, "e", "LETTER\"e\"");
        row(0, "e^(i pi)",
            "VECTOR\"e\" POWER\"\"{GROUP\",\"@1{VECTOR\"i\"@1 SPACE\" \"@1 GREEK\"\u03c0\"@1}}");
        // A power binds tighter than the slash: its base and exponent go into the fraction
        // together, in either part and also when the base is a bracket.
        row(0, "1/x^2",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{LETTER\"x\" "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}}}}");
        row(0, "x^2/2",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{LETTER\"x\" "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}}}{GROUP\",\"{NUMBER\"2\"}}}");
        row(0, "(a+b)^2/2",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{GROUP\"(,)\"{LETTER\"a\" PLUS\"+\" LETTER\"b\"} "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}}}{GROUP\",\"{NUMBER\"2\"}}}");
        row(0, "2/(a+b)^2",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"2\"}}{GROUP\",\"{GROUP\"(,)\"{LETTER\"a\" "
            "PLUS\"+\" LETTER\"b\"} POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}}}}");
        row(0, "/b", "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{SPACE\" \"}}{GROUP\",\"{LETTER\"b\"}}}");
        row(0, "a/", "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{LETTER\"a\"}}{GROUP\",\"{SPACE\" \"}}}");
        // A chain of slashes nests to the right, so a/b/c has b/c as its denominator. Brackets
        // force the other order, as the next row shows, and are not kept as visible brackets.
        row(0, "a/b/c",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{LETTER\"a\"}}{GROUP\",\"{FRACTION\"/"
            "\"{GROUP\",\"{LETTER\"b\"}}{GROUP\",\"{LETTER\"c\"}}}}}");
        row(0, "(a/b)/c",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{GROUP\",\"{FRACTION\"/"
            "\"{GROUP\",\"{LETTER\"a\"}}{GROUP\",\"{LETTER\"b\"}}}}}{GROUP\",\"{LETTER\"c\"}}}");
        // This profile does no vector guessing, so the text that gave three vectors in profile 0
        // gives plain letters.
        row(3, "a = 3i", "LETTER\"a\" SPACE\" \" EQUALS\"=\" SPACE\" \" NUMBER\"3\" LETTER\"i\"");
        row(3, "sin x", "GROUP\",\"{FUNCTION\"sin\" SPACE\" \" GROUP\",\"{LETTER\"x\"}}");
        row(5, "2E3", "NUMBER\"2\" TIMES\"*\" NUMBER\"10\" POWER\"\"{GROUP\",\"@1{NUMBER\"3\"@1}}");
        row(5, "AB", "LETTER\"A\" LETTER\"B\"");
        row(5, "nCr", "LETTER\"n\" LETTER\"C\" LETTER\"r\"");
    }
    void grouping() { check(); }
    void collapse_data()
    {
        header();
        row(0, "x^(2)", "LETTER\"x\" POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}");
        row(0, "-->v", "ARROWRIGHT\"-->\"{LETTER\"v\"}");
        // Brackets hand the arrow a whole group as its operand, which is the way to put a segment
        // under it. Without them the arrow takes at most a single letter, as in the row for ABC.
        row(0, "-->(AB)", "ARROWRIGHT\"-->\"{GROUP\",\"{SEGMENT\"AB\"}}");
        // A segment is no arrow operand: the arrow stays empty.
        row(0, "-->AB", "ARROWRIGHT\"-->\" SEGMENT\"AB\"");
        row(0, "-->ABC", "ARROWRIGHT\"-->\"{LETTER\"A\"} LETTER\"B\" LETTER\"C\"");
        row(0, "x\\1", "LETTER\"x\" SUBSCRIPT\"\"{GROUP\",\"@1.5{NUMBER\"1\"@1.5}}");
        row(0, "sr(x)", "GROUP\",\"{SQRT\"sr\"{GROUP\",\"{LETTER\"x\"}}}");
        // The radicand is child 0 and the index child 1, although the index is typed first.
        row(0, "3root8",
            "GROUP\",\"{ROOT\"root\"{GROUP\",\"{NUMBER\"8\"}}{GROUP\",\"@1{NUMBER\"3\"@1}}}");
        // A root typed first has an empty index (a group holding one space).
        row(0, "root(3)x",
            "GROUP\",\"{ROOT\"root\"{GROUP\",\"{NUMBER\"3\"}}{GROUP\",\"@1{SPACE\" \"@1}}} "
            "LETTER\"x\"");
        // The children are the lower limit, the upper limit and the body. The body ends at the
        // first space outside brackets, so " dx" follows as ordinary tokens.
        row(0, "int(0,1) x^2 dx",
            "BIGOP\"int\"{GROUP\",\"@1{NUMBER\"0\"@1}}{GROUP\",\"@1{NUMBER\"1\"@1}}{LETTER\"x\" "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}} SPACE\" \" LETTER\"d\" LETTER\"x\"");
        // With nothing after the limits there is no third child at all, in contrast to a missing
        // lower limit, which leaves an empty list in its place.
        row(0, "int(0,1)",
            "BIGOP\"int\"{GROUP\",\"@1{NUMBER\"0\"@1}}{GROUP\",\"@1{NUMBER\"1\"@1}}");
        row(0, "sum(i=1,n)i",
            "BIGOP\"sum\"{LETTER\"i\"@1 EQUALS\"=\"@1 GROUP\",\"@1{NUMBER\"1\"@1}}"
            "{GROUP\",\"@1{LETTER\"n\"@1}}{LETTER\"i\"}");
        row(0, "int x dx", "BIGOP\"int\"{}{}{LETTER\"x\"} SPACE\" \" LETTER\"d\" LETTER\"x\"");
        // A space inside a bracket of the body does not end the body.
        row(0, "int sin x dx",
            "BIGOP\"int\"{}{}{GROUP\",\"{FUNCTION\"sin\" SPACE\" \" GROUP\",\"{LETTER\"x\"}}} "
            "SPACE\" \" "
            "LETTER\"d\" LETTER\"x\"");
        row(0, "int(0,1)(a + b) dx",
            "BIGOP\"int\"{GROUP\",\"@1{NUMBER\"0\"@1}}{GROUP\",\"@1{NUMBER\"1\"@1}}{GROUP\"(,)\"{"
            "LETTER\"a\" SPACE\" \" PLUS\"+\" SPACE\" \" LETTER\"b\"}} SPACE\" \" LETTER\"d\" "
            "LETTER\"x\"");
        // An operator in another's body keeps its own body.
        row(0, "int(0,1)int(0,2)x",
            "BIGOP\"int\"{GROUP\",\"@1{NUMBER\"0\"@1}}{GROUP\",\"@1{NUMBER\"1\"@1}}{BIGOP\"int\"{"
            "GROUP\",\"@1{NUMBER\"0\"@1}}{GROUP\",\"@1{NUMBER\"2\"@1}}{LETTER\"x\"}}");
        // The last comma separates the upper limit, and earlier ones stack within the lower one: 1
        // and 2 stand on top of each other below, and 3 stands above.
        row(0, "sum(i=1,2,3) i",
            "BIGOP\"sum\"{VECTOR\"i\"@1 EQUALS\"=\"@1 STACK\"\"@1{GROUP\",\"@1{NUMBER\"1\"@1}}"
            "{GROUP\",\"@1{NUMBER\"2\"@1}}}{GROUP\",\"@1{NUMBER\"3\"@1}}{VECTOR\"i\"}");
        // A sign at the end of the limit's target becomes a raised sign, so 0+ is written as a
        // power of 0.
        row(0, "lim(x->0+) f",
            "BIGOP\"lim\"{LETTER\"x\"@1 COMPARISON\"→\"@1 NUMBER\"0\"@1 POWER\"\"@1{PLUS\"+\"@2}} "
            "SPACE\" \" LETTER\"f\"");
        row(0, "lim(x->0-)",
            "BIGOP\"lim\"{LETTER\"x\"@1 COMPARISON\"→\"@1 NUMBER\"0\"@1 POWER\"\"@1{MINUS\"\"@2}}");
        row(0, "box", "BIGOP\"box\"{SPACE\" \"}");
        // The evaluation bar takes its content from a typed bracket only.
        row(0, "x@(x=2)",
            "LETTER\"x\" BIGOP\"@\"{LETTER\"x\"@1.25 EQUALS\"=\"@1.25 NUMBER\"2\"@1.25}");
        row(0, "(x+1)@2", "GROUP\"(,)\"{LETTER\"x\" PLUS\"+\" NUMBER\"1\"} BIGOP\"@\" NUMBER\"2\"");
        // The number to be divided is child 0, although it is typed after the divisor.
        row(0, "12div144",
            "GROUP\",\"{DIV\"div\"{GROUP\",\"{NUMBER\"144\"}}{GROUP\",\"{NUMBER\"12\"}}}");
        row(0, "arc(AB)", "GROUP\",\"{ARC\"\"{GROUP\",\"{SEGMENT\"AB\"}}}");
        row(0, "()", "GROUP\"(,)\"{SPACE\" \"}");
        // An unclosed bracket is a group with no closing character and runs to the end. A closing
        // bracket with no opening one is a token of its own.
        row(0, "(a", "GROUP\"(,\"{LETTER\"a\"}");
        row(0, "a)", "LETTER\"a\" CLOSE\")\"");
        row(0, "(0.3)_", "GROUP\"\"%4{NUMBER\"0.3\"}");
        row(0, "(x\\1)", "GROUP\"\"{LETTER\"x\" SUBSCRIPT\"\"{GROUP\",\"@1.5{NUMBER\"1\"@1.5}}}");
        // A space after a pair starts a matrix: the cells follow one another and the space tokens
        // separate the rows. Without a space, "1&0" is a plain stack of two rows; a trailing space
        // alone is enough to make it a matrix again.
        row(0, "1&0 0&1",
            "MATRIX\"\"{GROUP\",\"{NUMBER\"1\"} GROUP\",\"{NUMBER\"0\"} SPACE\" \" "
            "GROUP\",\"{NUMBER\"0\"} GROUP\",\"{NUMBER\"1\"}}");
        row(0, "1&0", "STACK\"\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{NUMBER\"0\"}}");
        row(0, "1&0 ", "MATRIX\"\"{GROUP\",\"{NUMBER\"1\"} GROUP\",\"{NUMBER\"0\"} SPACE\" \"}");
        // Operand runs stop at spaces: "&" between spaces stacks two empty rows.
        row(0, "b & c",
            "LETTER\"b\" SPACE\" \" MATRIX\"\"{GROUP\",\"{SPACE\" \"} GROUP\",\"{SPACE\" \"} "
            "SPACE\" \"} LETTER\"c\"");
        row(0, "a&b&c",
            "STACK\"\"{GROUP\",\"{LETTER\"a\"}}{STACK\"\"{GROUP\",\"{LETTER\"b\"}}{GROUP\",\"{"
            "LETTER\"c\"}}}");
        // An integer, one space and a fraction of numbers form a mixed number: the space is
        // blanked out and the fraction is set small. The next two rows miss a condition each, a
        // decimal before the fraction and a letter in it, and keep both the space and the
        // full-size fraction.
        row(0, "2 1/2",
            "NUMBER\"2\" NONE\"\" "
            "GROUP\",\"{SMALLFRACTION\"/"
            "\"{GROUP\",\"#1{NUMBER\"1\"#1}}{GROUP\",\"#1{NUMBER\"2\"#1}}}");
        row(0, "2.5 1/2",
            "NUMBER\"2.5\" SPACE\" \" "
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{NUMBER\"2\"}}}");
        row(0, "2 x/2",
            "NUMBER\"2\" SPACE\" \" "
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{LETTER\"x\"}}{GROUP\",\"{NUMBER\"2\"}}}");
        // Typed directly after a closing bracket, the pair becomes a second child of the bracket,
        // with the part after the ampersand first. Profile 6 keeps it as a separate stack.
        row(0, "(x)b&a",
            "GROUP\"(,)\"{LETTER\"x\"}{GROUP\",\"@1{LETTER\"a\"@1} GROUP\",\"@1{LETTER\"b\"@1}}");
        row(0, "a,b", "STACK\"\"{GROUP\",\"{LETTER\"a\"}}{GROUP\",\"{LETTER\"b\"}}");
        row(0, "(a+b)^2",
            "GROUP\",\"{GROUP\"(,)\"{LETTER\"a\" PLUS\"+\" LETTER\"b\"} "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"2\"@1}}}");
        row(5, "x\\1", "LETTER\"x\" SUBSCRIPT\"\"{GROUP\",\"@1.5{NUMBER\"1\"@1.5}}");
        // This profile makes no matrix: each pair is a stack and the space between them stays in
        // the list. It also forms no mixed number.
        row(5, "1&0 0&1",
            "STACK\"\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{NUMBER\"0\"}} SPACE\" \" "
            "STACK\"\"{GROUP\",\"{NUMBER\"0\"}}{GROUP\",\"{NUMBER\"1\"}}");
        row(5, "2 1/2",
            "NUMBER\"2\" SPACE\" \" "
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{NUMBER\"2\"}}}");
        row(5, "int x", "BIGOP\"int\"{}{}{LETTER\"x\"}");
        // The limits are held directly here, without the group that profile 0 wraps round them.
        row(5, "int(0,1)x", "BIGOP\"int\"{NUMBER\"0\"@1}{NUMBER\"1\"@1}{LETTER\"x\"}");
        row(6, "(x)b&a",
            "GROUP\"(,)\"{LETTER\"x\"} "
            "STACK\"\"{GROUP\",\"{LETTER\"b\"}}{GROUP\",\"{LETTER\"a\"}}");
        row(6, "1&0 0&1",
            "STACK\"\"{GROUP\",\"{NUMBER\"1\"}}{GROUP\",\"{NUMBER\"0\"}} SPACE\" \" "
            "STACK\"\"{GROUP\",\"{NUMBER\"0\"}}{GROUP\",\"{NUMBER\"1\"}}");
    }
    void collapse() { check(); }

    /// Every Greek name typed whole is one Greek letter, in the standard
    /// profile and in a Symbol-font profile (whose letters are the font's
    /// characters); the two-letter codes stay. "sigma" stays the summation
    /// operator: Σ as a letter is "Sigma" or "SI", σ is "si".
    // A one-row matrix ends every column with its row separator, inside
    // brackets: the separator adds no row. Texts without it draw as they
    // always did. A unit is an operand as a letter is.
    void gridsAndUnits_data()
    {
        header();
        // Each column ends with an ampersand and two spaces. No empty cell follows the last
        // separator, so the matrix has three cells in one row and the brackets hold nothing else.
        row(0, "[(1)&  (2)&  (3)&  ]",
            "GROUP\"[,]\"{MATRIX\"\"{GROUP\",\"{NUMBER\"1\"} SPACE\" \" SPACE\" \" "
            "GROUP\",\"{NUMBER\"2\"} SPACE\" \" SPACE\" \" GROUP\",\"{NUMBER\"3\"} SPACE\" \" "
            "SPACE\" \"}}");
        // Commas pair up what touches them. The second comma has spaces before it, so its left
        // cell is empty, and the third has spaces after it, so its right cell is empty.
        row(0, "[(1),(a)  ,(b+c)  (3),  ]",
            "GROUP\"[,]\"{MATRIX\"\"{GROUP\",\"{NUMBER\"1\"} GROUP\",\"{LETTER\"a\"} SPACE\" \" "
            "SPACE\" \" GROUP\",\"{SPACE\" \"} GROUP\",\"{LETTER\"b\" PLUS\"+\" LETTER\"c\"} "
            "SPACE\" \" SPACE\" \" GROUP\",\"{NUMBER\"3\"} GROUP\",\"{SPACE\" \"} SPACE\" \" "
            "SPACE\" \"}}");
        row(0, "((5),  )",
            "GROUP\"(,)\"{MATRIX\"\"{GROUP\",\"{NUMBER\"5\"} SPACE\" \" SPACE\" \"}}");
        // As before: the old one-row text, a trailing separator outside
        // brackets, and a bracket holding more than the matrix.
        row(0, "[(1)  (2)  (3)  ]",
            "GROUP\"[,]\"{GROUP\"(,)\"{NUMBER\"1\"} SPACE\" \" SPACE\" \" CIRCLED\"\u2461\" "
            "SPACE\" \" SPACE\" \" CIRCLED\"\u2462\" SPACE\" \" SPACE\" \"}");
        // Outside brackets the trailing separator still has a second, empty cell.
        row(0, "x=(1), y=2",
            "LETTER\"x\" EQUALS\"=\" MATRIX\"\"{GROUP\",\"{NUMBER\"1\"} GROUP\",\"{SPACE\" \"} "
            "SPACE\" \"} LETTER\"y\" EQUALS\"=\" NUMBER\"2\"");
        row(0, "[a&  b&  c]",
            "GROUP\"[,]\"{MATRIX\"\"{GROUP\",\"{LETTER\"a\"} GROUP\",\"{SPACE\" \"} SPACE\" \" "
            "SPACE\" \" GROUP\",\"{LETTER\"b\"} GROUP\",\"{SPACE\" \"} SPACE\" \" SPACE\" \"} "
            "LETTER\"c\"}");
        // The space keeps the 5 out of the fraction. In the next row number and unit touch, so
        // both go into the numerator.
        row(0, "v=5 km/h",
            "LETTER\"v\" EQUALS\"=\" NUMBER\"5\" SPACE\" \" GROUP\",\"{FRACTION\"/\"{"
            "GROUP\",\"{UNIT\"km\"}}{GROUP\",\"{LETTER\"h\"}}}");
        row(0, "5kg/m^3",
            "GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"5\" UNIT\"kg\"}}{GROUP\",\"{LETTER\"m\" "
            "POWER\"\"{GROUP\",\"@1{NUMBER\"3\"@1}}}}}");
        row(0, "2cm,3cm",
            "STACK\"\"{GROUP\",\"{NUMBER\"2\" UNIT\"cm\"}}{GROUP\",\"{NUMBER\"3\" UNIT\"cm\"}}");
    }
    void gridsAndUnits() { check(); }

    // With h in the units list both parts of km/h are units.
    void aUnitOverAUnitIsTheirFraction()
    {
        ZrEOptions o(ProfileStandard);
        // The list is comma-separated. With h added, the denominator becomes a unit, where the row
        // in gridsAndUnits has a letter.
        o.UnitsList += QStringLiteral(",h");
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("v=5 km/h"), o);
        QCOMPARE(ZrETreeDump::dumpList(engine.root),
            QStringLiteral(
                "LETTER\"v\" EQUALS\"=\" NUMBER\"5\" SPACE\" \" GROUP\",\"{FRACTION\"/\"{"
                "GROUP\",\"{UNIT\"km\"}}{GROUP\",\"{UNIT\"h\"}}}"));
    }

    void greekNamesGiveTheirLetters_data()
    {
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("letter");
        // The letters from the Unicode charts; the Symbol font's from its
        // code page (the profile's Greek list).
        const std::pair<const char *, const char *> names[]
            = {{"alpha", "α"}, {"beta", "β"}, {"gamma", "γ"}, {"delta", "δ"}, {"epsilon", "ε"},
                {"zeta", "ζ"}, {"eta", "η"}, {"theta", "θ"}, {"iota", "ι"}, {"kappa", "κ"},
                {"lambda", "λ"}, {"mu", "μ"}, {"nu", "ν"}, {"xi", "ξ"}, {"pi", "π"}, {"rho", "ρ"},
                {"tau", "τ"}, {"upsilon", "υ"}, {"phi", "φ"}, {"chi", "χ"}, {"psi", "ψ"},
                {"omega", "ω"}, {"Gamma", "Γ"}, {"Delta", "Δ"}, {"Theta", "Θ"}, {"Lambda", "Λ"},
                {"Xi", "Ξ"}, {"Pi", "Π"}, {"Sigma", "Σ"}, {"Upsilon", "Υ"}, {"Phi", "Φ"},
                {"Psi", "Ψ"}, {"Omega", "Ω"}, {"th", "θ"}, {"al", "α"}, {"be", "β"}, {"DE", "Δ"}};
        // The row name is the typed name, so a failure shows which name was not recognised.
        for (const auto &[typed, letter] : names)
            QTest::addRow("%s", typed)
                << int(ProfileStandard) << QString::fromLatin1(typed) << QString::fromUtf8(letter);
        // In profile 1 the expected text is the character code that the Symbol font shows as the
        // Greek letter: q for theta and D for Delta.
        QTest::newRow("Symbol font: theta") << 1 << QStringLiteral("theta") << QStringLiteral("q");
        QTest::newRow("Symbol font: Delta") << 1 << QStringLiteral("Delta") << QStringLiteral("D");
    }
    void greekNamesGiveTheirLetters()
    {
        QFETCH(int, profile);
        QFETCH(QString, typed);
        QFETCH(QString, letter);
        QCOMPARE(parse(profile, typed), QStringLiteral("GREEK\"%1\"").arg(letter));
        // Within an equation too.
        QCOMPARE(parse(profile, QStringLiteral("2") + typed + QStringLiteral("=1")),
            QStringLiteral("NUMBER\"2\" GREEK\"%1\" EQUALS\"=\" NUMBER\"1\"").arg(letter));
    }
    // Looks only for the operator token; the limits and the body are checked in full for "sum" in
    // the collapse table.
    void sigmaStaysTheSummationOperator()
    {
        QVERIFY(parse(ProfileStandard, QStringLiteral("sigma(i=1,n)i"))
                    .contains(QLatin1String("BIGOP\"sigma\"")));
    }

    void mixedNumberSpacingEnlargesTheWholeNumber()
    {
        ZrEOptions options;
        // With this option the number before the fraction becomes a WHOLE token and the fraction
        // keeps its full size, while the collapse table expects a plain number and a small
        // fraction for the same text.
        options.MixedNumberSpacing = true;
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("2 1/2"), options);
        QCOMPARE(ZrETreeDump::dumpList(engine.root),
            QStringLiteral("WHOLE\"2\" NONE\"\" GROUP\",\"{FRACTION\"/\"{GROUP\",\"{NUMBER\"1\"}}"
                           "{GROUP\",\"{NUMBER\"2\"}}}"));
    }

    void switchesAreReadFromTheGivenRecord()
    {
        // The engine's copy keeps its own DegreeBackquote (assignment does
        // not copy it); parsing must follow the caller's record.
        ZrEquationEngine engine;
        ZrEOptions without(ProfileStandard);
        without.DegreeBackquote = false;
        // The special list also turns a backquote into a degree sign. It is emptied so that the
        // result depends on DegreeBackquote alone.
        without.SpecialList.clear();
        engine.setText(QStringLiteral("30`"), without);
        QCOMPARE(ZrETreeDump::dumpList(engine.root), QStringLiteral("NUMBER\"30\" RAW\"`\""));
        ZrEOptions with(ProfileStandard);
        with.SpecialList.clear();
        // The text is the same as in the first call, and a change of this toggle is among the
        // things that make setText rebuild. Without a rebuild the old tree would be compared.
        with.RefreshToggle = true;
        engine.setText(QStringLiteral("30`"), with);
        QCOMPARE(ZrETreeDump::dumpList(engine.root), QStringLiteral("NUMBER\"30\" DEGREE\"`\""));
    }

    void lettersFlaggedAsVectors()
    {
        ZrEOptions options;
        options.LowerCase = 2;
        // Letters is indexed from a = 0. With LowerCase at 2 the flags decide, so b becomes a
        // vector and the unflagged a stays a letter.
        options.Letters[1] = true; // b
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("a+b"), options);
        QCOMPARE(ZrETreeDump::dumpList(engine.root),
            QStringLiteral("LETTER\"a\" PLUS\"+\" VECTOR\"b\""));
    }

    void commaLocaleSplitsNumbersAtTheComma()
    {
        // The scope has to be opened before the options are built, because they take their list
        // separator from the locale at that moment.
        ZrLocaleScope scope("de_DE");
        const ZrEOptions options(ProfileFunction);
        QCOMPARE(options.ListSeparator, QLatin1Char(';'));
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("1,5;2.5"), options);
        // The comma is now the decimal sign, so 1,5 is one number. The point has lost that role,
        // and 2.5 falls apart into a number, a raw point and another number.
        QCOMPARE(ZrETreeDump::dumpList(engine.root),
            QStringLiteral("NUMBER\"1,5\" LISTSEP\";\" NUMBER\"2\" RAW\".\" NUMBER\"5\""));
    }

    void rebuildOnlyWhenTextOrComparedOptionsChange()
    {
        ZrEquationEngine engine;
        ZrEOptions options;
        QVERIFY(engine.setText(QStringLiteral("x^2"), options));
        QVERIFY(engine.sizeDirty);
        // Cleared by hand, so that the calls that must not rebuild can be seen to leave it alone.
        engine.sizeDirty = false;
        QVERIFY(!engine.setText(QStringLiteral("x^2"), options));
        options.GreekColor = Qt::red; // not compared
        QVERIFY(!engine.setText(QStringLiteral("x^2"), options));
        QVERIFY(!engine.sizeDirty);
        // It is the change that counts, not the value: flipping the toggle in either direction
        // asks for a rebuild.
        options.RefreshToggle = !options.RefreshToggle;
        QVERIFY(engine.setText(QStringLiteral("x^2"), options));
        // Forces one rebuild even though text and options are the same; setText resets the flag,
        // so it does not carry over to the next call.
        engine.forceRebuild = true;
        QVERIFY(engine.setText(QStringLiteral("x^2"), options));
        QVERIFY(!engine.forceRebuild);
        QVERIFY(engine.setText(QStringLiteral("x^3"), options));
        QCOMPARE(engine.text, QStringLiteral("x^3"));
    }

    void rebuildFreesTheOldTree()
    {
        // Every token of the tree is owned by the factory, and a rebuild
        // leaves exactly the tokens of the new parse (checked for leaks and
        // use after free by the sanitizers).
        ZrEquationEngine fresh;
        fresh.setText(QStringLiteral("sin(x)/2"), ZrEOptions());
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("int(0,1) x^2 dx + 1&0 0&1"), ZrEOptions());
        // Shows that the first tree is larger than the final one. Otherwise the equal counts below
        // could not prove that the old tokens were released.
        QVERIFY(engine.factory.count() > fresh.factory.count());
        engine.setText(QStringLiteral("sin(x)/2"), ZrEOptions());
        QCOMPARE(engine.factory.count(), fresh.factory.count());
        QCOMPARE(ZrETreeDump::dumpList(engine.root), ZrETreeDump::dumpList(fresh.root));
    }

    void keptEngineParsesAsAFreshOne()
    {
        // An engine keeps its token storage and the character kinds of its
        // last options between parses: after any change of text or of a
        // switch that the splits read, it must build the tree a fresh
        // engine builds.
        struct Change
        {
            const char *name;
            std::function<void(ZrEOptions &)> apply;
            const char *text;
        };
        // Twelve characters repeated 40 times: enough tokens to leave the kept engine with far
        // more storage than the short texts need.
        const QString longText = QStringLiteral("(a+b)^2/2 + ").repeated(40);
        const Change changes[] = {
            {"list separator", [](ZrEOptions &o) { o.ListSeparator = QLatin1Char(';'); },
                "(1;2) (1,2)"},
            {"degree letter o", [](ZrEOptions &o) { o.DegreeLetterO = true; }, "30o + go"},
            {"backquote", [](ZrEOptions &o) { o.DegreeBackquote = false; }, "30`"},
            {"tab", [](ZrEOptions &o) { o.TabCharacter = false; }, "a\u00bbb"},
            {"hash", [](ZrEOptions &o) { o.HashToken = true; }, "a#b"},
            {"backslash", [](ZrEOptions &o) { o.BackslashSubscripts = true; }, "x\\1 + y\u00a72"},
            {"minimal", [](ZrEOptions &o) { o.MinimalSyntax = true; }, "x^2 + |y| - a/b"},
            {"column vectors", [](ZrEOptions &o) { o.DetectColumnVectors = true; }, "(1,2) + a/b"},
            {"greek list", [](ZrEOptions &o) { o.GreekList = QStringLiteral("alpha,a"); },
                "alpha + beta"},
        };
        ZrEquationEngine kept;
        // Every round first parses the long text with standard options and then the short one with
        // the changed switch. Character kinds left over from the first parse would split the
        // second text wrongly, which the fresh engine's tree brings to light.
        for (const Change &change : changes) {
            ZrEOptions options(ProfileStandard);
            kept.setText(longText, options);
            change.apply(options);
            const QString text = QString::fromUtf8(change.text);
            kept.setText(text, options);
            ZrEquationEngine fresh;
            fresh.setText(text, options);
            QVERIFY2(
                ZrETreeDump::dumpList(kept.root) == ZrETreeDump::dumpList(fresh.root), change.name);
            // The dump covers only tokens in the tree; the count also finds tokens that the kept
            // engine still holds without using them.
            QCOMPARE(kept.factory.count(), fresh.factory.count());
        }
    }

    void treeIsMarkedDirty()
    {
        ZrEquationEngine engine;
        engine.setText(QStringLiteral("x^2/3"), ZrEOptions());
        // A std::function, because the lambda calls itself and captures its own variable by
        // reference. Lists are checked as well as tokens, down to empty child lists.
        std::function<bool(const ZrETokenList &)> allDirty = [&](const ZrETokenList &list) {
            if (!list.dirty)
                return false;
            for (const ZrEToken *token : list.tokens) {
                if (!token->dirty)
                    return false;
                for (const ZrETokenList &child : token->children)
                    if (!allDirty(child))
                        return false;
            }
            return true;
        };
        QVERIFY(allDirty(engine.root));
    }

    void emptyAndHostileTextsParse()
    {
        // Deep nesting and long runs must neither crash nor hang.
        const QStringList texts = {QString(), QString(3000, QLatin1Char('(')),
            QString(3000, QLatin1Char(')')), QStringLiteral("x^").repeated(1000),
            QStringLiteral("a/").repeated(800), QStringLiteral("sin ").repeated(500),
            QStringLiteral("(1&").repeated(300), QStringLiteral("|").repeated(999)};
        // Goes through profiles 0 to 6, so each text also meets the passes that some profiles
        // switch off.
        for (int profile = 0; profile < 7; ++profile) {
            for (const QString &text : texts) {
                ZrEquationEngine engine;
                // A new engine already has an empty text, so setText may report no change for it.
                // For the other texts a rebuild is required.
                QVERIFY(engine.setText(text, ZrEOptions(profile)) || text.isEmpty());
            }
        }
        ZrEquationEngine engine;
        engine.setText(QString(), ZrEOptions());
        QVERIFY(engine.root.isEmpty());
    }

    void hostileNestingCostsInProportionToTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxDepth"); // -1: not bounded by the bracket nesting
        // Nested groups each kept room for the whole list; keyword tokens kept
        // the whole rest of the text as their source text.
        QTest::newRow("20000 (") << QString(20000, QLatin1Char('(')) << 2 * 200 + 1;
        QTest::newRow("deep closed groups")
            << QString(5000, QLatin1Char('(')) + 'x' + QString(5000, QLatin1Char(')'))
            << 2 * 200 + 1;
        // Keyword nesting is left without a depth limit; these rows are about the room the tokens
        // take.
        QTest::newRow("2000 sqrt(") << QStringLiteral("sqrt(").repeated(2000) << -1;
        QTest::newRow("3000 sin") << QStringLiteral("sin").repeated(3000) << -1;
    }
    void hostileNestingCostsInProportionToTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, maxDepth);
        ZrEquationEngine engine;
        engine.setText(text, ZrEOptions(0));
        const TreeCost cost = treeCost(engine.root);
        // Before the bounds: 400 million slots for 20000 "(", 10 million
        // characters for 2000 "sqrt(".
        QVERIFY2(cost.listSlots <= 8 * text.size(), qPrintable(QString::number(cost.listSlots)));
        QVERIFY2(cost.textCharacters <= 32 * text.size(),
            qPrintable(QString::number(cost.textCharacters)));
        if (maxDepth >= 0)
            QVERIFY2(cost.depth <= maxDepth, qPrintable(QString::number(cost.depth)));
    }

    void runTextsKeepQuotesAndLoseProtectionMarks()
    {
        ZrEquationEngine engine;
        const ZrEOptions options;
        // The context adds a second text to the engine's own, and runTexts then has one entry for
        // each, the own text first.
        engine.setTextWithContext(
            QStringLiteral("\"sin\" sin qf"), {QStringLiteral("pi")}, {}, options);
        QVERIFY(engine.runsMapped);
        QCOMPARE(engine.text, QStringLiteral("\"sin\" sin qf"));
        // Keys shown as typed (functions) come back unchanged once the
        // protection marks are gone; quoted text is not replaced; macros
        // and Greek letters become their values.
        QCOMPARE(engine.runTexts,
            QStringList({QStringLiteral("\"sin\" sin x=(-b\u00b1sr(b2-4ac))/2a"),
                QStringLiteral("\u03c0")}));
        // Text and context are both unchanged, so nothing is rebuilt. The next call changes both,
        // and the tree then holds only the new text.
        QVERIFY(!engine.setTextWithContext(
            QStringLiteral("\"sin\" sin qf"), {QStringLiteral("pi")}, {}, options));
        QVERIFY(engine.setTextWithContext(QStringLiteral("y"), {}, {}, options));
        QCOMPARE(ZrETreeDump::dumpList(engine.root), QStringLiteral("LETTER\"y\""));
    }
};

ZR_TEST_MAIN(TestZrEquationParse)
#include "tst_zrequationparse.moc"
