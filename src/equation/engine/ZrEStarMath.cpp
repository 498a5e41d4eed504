/*
 * Turns the equation's token tree into StarMath text by supplying the StarMath half of a shared
 * exporter: one constant record of spellings, plus functions for numbers, lone signs, stacks,
 * matrices and permutations, whose form a fixed string cannot give. The entry points hand that
 * record to the textExport functions, which call back through its function pointers. Those
 * callbacks export their own child lists through the same record, so control passes back and forth
 * until the nested lists are written. Nothing is kept between calls: the result depends on the
 * tokens, the options and the locale's separators.
 */
#include "ZrEStarMath.h"

#include "ZrEExportWalk.h"
#include "ZrELimits.h"
#include "ZrEOptions.h"
#include "ZrETextExport.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"

namespace {

// Spaces around several names are part of the text. The therefore sign
// 8756 and the partial sign 8706 have no entry: they are written as they are.
const ZrESymbolSpelling starMathSymbols[] = {{8723, "-+"}, {8805, ">="}, {8804, "<="}, {8800, "<>"},
    {8773, " simeq "}, {8594, " toward "}, {8658, " drarrow "}, {8660, " dlrarrow "},
    {8733, " prop "}, {8801, " equiv "}, {8776, " approx "}, {8710, "%DELTA"}, {8736, "%angle"},
    {8734, "%infinite"}, {8869, " ortho "}, {8745, " intersection "}, {8746, " union "},
    {8712, " in "}, {8713, " notin "}, {8836, " nsubset "}, {8838, " subseteq "},
    {8834, " subset "}, {8711, " nabla "}, {8707, " exists "}, {8704, " forall "},
    {8709, " emptyset "}, {183, " cdot "}, {8450, "setC"}, {8484, "setZ"}, {8477, "setR"},
    {8474, "setQ"}, {8469, "setN"},
    // Greek letters of the Greek keyword list.
    {945, "%alpha"}, {946, "%beta"}, {947, "%gamma"}, {948, "%delta"}, {949, "%epsilon"},
    {950, "%zeta"}, {951, "%eta"}, {952, "%theta"}, {953, "%iota"}, {954, "%kappa"},
    {955, "%lambda"}, {956, "%mu"}, {957, "%nu"}, {958, "%xi"}, {960, "%pi"}, {961, "%rho"},
    {963, "%sigma"}, {964, "%tau"}, {965, "%upsilon"}, {966, "%phi"}, {967, "%chi"}, {968, "%psi"},
    {969, "%omega"}, {915, "%GAMMA"}, {916, "%DELTA"}, {920, "%THETA"}, {923, "%LAMBDA"},
    {926, "%XI"}, {928, "%PI"}, {931, "%SIGMA"}, {933, "%UPSILON"}, {934, "%PHI"}, {936, "%PSI"},
    {937, "%OMEGA"}};

// "#" and "," close a group with an invisible bracket.
const ZrEBracketSpelling starMathBrackets[] = {{"(", "{left("}, {")", " right)}"}, {"[", "{left["},
    {"]", " right]}"}, {"{", "{left lbrace "}, {"}", " right rbrace}"}, {"#", " right none}"},
    {",", " right none}"}};

// Exports child list n (0 to 2) with no text around it. It adds no braces, so a caller that needs
// a single operand depends on what the tokens write, as a letter does with {n}.
QString slot(const ZrEToken &t, int n, const ZrEOptions &options)
{
    return textExportList(starMathSpelling, t.children[n], QString(), QString(), options);
}

// StarMath wants a point as decimal sign whatever the locale, so with a decimal comma 3,5 becomes
// 3.5. The work is done on a copy because replace edits the string in place.
QString starMathNumber(const QString &text)
{
    QString number = text;
    return number.replace(ZrLocaleSeparators().decimalPoint, QLatin1Char('.'));
}

// Fills both the raw and the quoted text entries: a TK_TEXT keeps its quotes, which mark literal
// text in StarMath too.
QString unchanged(const QString &text)
{
    return text;
}

/// The kind of the sign that a script list holds alone (TK_PLUS, TK_MINUS),
/// also inside invisible groups; TK_NONE for any other list.
int loneSign(const ZrETokenList &script, int depth = 0)
{
    // A script such as "+1" has two tokens, so it is an ordinary expression and not a lone sign.
    const ZrEToken *only = script.size() == 1 ? script.tokenAt(0) : nullptr;
    if (!only)
        return TK_NONE;
    if (only->kind == TK_PLUS || only->kind == TK_MINUS)
        return only->kind;
    // Only a group with the text "," is looked through; a sign in visible brackets is left alone.
    // The depth test ends the recursion, and a sign nested deeper counts as none.
    if (only->kind == TK_GROUP && only->text == QLatin1String(",")
        && depth < ZrELimits::maxExportDepth)
        return loneSign(only->children[0], depth + 1);
    return TK_NONE;
}

/// A lone sign as a script (the "+" of a one-sided limit) is no operand in
/// StarMath, so it is written quoted.
QString quotedLoneSign(const ZrEToken &t, const QString &written)
{
    // Decides by the tokens, not by the written text. With the "^" that the caller puts in front,
    // a plus over x becomes {x}^"+"; unquoted, StarMath would read an operator and look for its
    // operand.
    switch (loneSign(t.children[0])) {
    case TK_PLUS:
        return QStringLiteral("\"+\"");
    case TK_MINUS:
        return QStringLiteral("\"-\"");
    default:
        return written;
    }
}

QString starMathStack(const ZrEToken &stack, const ZrEOptions &options)
{
    if (stack.children[0].isEmpty())
        return QString();
    QString out = QStringLiteral("stack {");
    const ZrEToken *line = &stack;
    // Goes from row to row through the first token of child list 1. The row limit cuts off a very
    // long chain, whose remaining rows are not written.
    for (int rows = 0; line && rows < ZrELimits::maxExportDepth; ++rows) {
        out += slot(*line, 0, options) + QStringLiteral(" # ");
        line = line->children[1].tokenAt(0);
    }
    // Rows A and B have given "stack {A # B # ". Dropping two characters removes the last
    // separator and leaves one space before the brace, so this count must follow any change to the
    // separator.
    out.chop(2);
    return out + QLatin1Char('}');
}

QString starMathMatrix(const ZrEToken &matrix, const ZrEOptions &options)
{
    const ZrETokenList &cells = matrix.children[0];
    int rowCount = 0;
    // The cells lie column after column in one list, so row r of a column is at its start plus r.
    // StarMath wants them row by row, hence rows in the outer loop. The call also fills rowCount.
    const QList<int> starts = ZrEExportWalk::matrixColumnStarts(cells, rowCount);
    QString out = QStringLiteral(" matrix {");
    for (int r = 0; r < rowCount; ++r) {
        for (int start : starts) {
            const ZrEToken *cell = cells.tokenAt(start + r);
            if (!cell || cell->kind == TK_SPACE)
                continue;
            // A cell is exported alone, with empty previous text, so there is nothing to consume
            // and the flag is not read afterwards.
            bool consumed = false;
            out += textExportToken(starMathSpelling, *cell, QString(), consumed, options)
                + QLatin1Char('#');
            if (cell->kind != TK_GROUP)
                out += QLatin1Char('#');
        }
        // After a group cell, which wrote one "#", this makes the "##" that ends a row. Group
        // cells A, B over C, D give A#B##C#D##.
        out += QLatin1Char('#');
    }
    // Removes the "##" after the last row, which would announce another one. Without rows there is
    // nothing to remove, and chopping would eat the opening brace.
    if (rowCount > 0)
        out.chop(2);
    return out + QLatin1Char('}');
}

// The style only chooses how child list 1 is attached to the letter; list 0 follows as a
// subscript. With n in list 1 and r in list 0, PermCombScriptsRight gives P^{n}_{r} and
// PermCombSubscriptLeft gives P lsub{n}_{r}.
QString starMathPermutation(const ZrEToken &t, const ZrEOptions &options)
{
    QString style;
    switch (options.PermCombStyle) {
    case PermCombScriptsRight:
        style = QStringLiteral("^");
        break;
    case PermCombSubscriptLeft:
        style = QStringLiteral(" lsub");
        break;
    case PermCombSuperscriptLeft:
        style = QStringLiteral(" lsup");
        break;
    // Any other style writes nothing, not even the letter.
    default:
        return QString();
    }
    const QChar letter = t.kind == TK_PERM ? QLatin1Char('P') : QLatin1Char('C');
    return letter + style + slot(t, 1, options) + QLatin1Char('_') + slot(t, 0, options);
}

} // namespace

// The values are positional and must keep the member order of ZrETextSpelling: many neighbours are
// plain strings, so two swapped entries still compile and only the output changes. The extern
// declaration in the header lets the functions above use the record before this definition and
// gives the constant external linkage.
const ZrETextSpelling starMathSpelling = {
    starMathNumber,
    starMathSymbol,
    starMathBracket,
    unchanged,
    unchanged,
    quotedLoneSign,
    starMathStack,
    starMathMatrix,
    starMathPermutation,
    {"", ""},
    {"", "^{-1}"},
    "sqrt",
    {"nroot", ""},
    nullptr,
    {" bar ", " hat ", " dot ", " ddot "},
    " div ",
    {" times ", ".", "*"},
    {{"", ""}, {" widevec{", "}"}, {" overline{", "}"}, {" widevec{", "}"}},
    {{" bold{", "}"}, {" underline{ bold{", "}}"}, {" bold{", "} csub{\"~\"}"},
        {" bold{ vec{", "}}"}},
    {"{", "}"},
    " over ",
    {{" widevec ", ""}, {" widevec ", ""}, {" widevec ", ""}},
    {" widehat {", "}"},
    // A quoted parenthesis: an unpaired "lline" is a parse error.
    " \")\" overline{",
    // "left" and "right" make the brackets stretch around their content.
    {"{left lline ", " right rline}"},
    {"{left ldbracket ", " right rdbracket}"},
    {"{left lline ", " right rline}"},
    "{left none ",
    " overline{",
    " sum ",
    " prod ",
    " int ",
    {"csub{", "csup{"},
    {{"_{", "^{"}, {"csub{", "csup{"}},
    " lim ",
    {" lim csub{", "}"},
};

QString starMathSymbol(const QString &text)
{
    return spelledSymbol(starMathSymbols, text);
}

QString starMathBracket(const QString &text)
{
    return spelledBracket(starMathBrackets, text);
}

QString ZrEquationEngine::toStarMath() const
{
    return renderStarMathList(root, QString(), QString(), options);
}

QString renderStarMathList(const ZrETokenList &list, const QString &opening, const QString &closing,
    const ZrEOptions &options)
{
    return textExportList(starMathSpelling, list, opening, closing, options);
}

// The last two arguments change places on the way to textExportToken. That function only ever
// raises consumedPrevious, so the caller must clear it before each token.
QString renderStarMathToken(
    const ZrEToken &t, const QString &previous, const ZrEOptions &options, bool &consumedPrevious)
{
    return textExportToken(starMathSpelling, t, previous, consumedPrevious, options);
}

// Takes child list 0 as lower bound, 1 as upper bound and 2 as body, without checking the token's
// kind or text. Bounds A and N with body B give " sum csub{A} csup{N} B".
QString ZrEToken::sumToStarMath(const ZrEOptions &options) const
{
    return textExportBounded(
        starMathSpelling, *this, starMathSpelling.sum, starMathSpelling.bounds, options);
}

// Differs from the sum in its sign alone; StarMath sets csub and csup below and above it.
QString ZrEToken::productToStarMath(const ZrEOptions &options) const
{
    return textExportBounded(
        starMathSpelling, *this, starMathSpelling.product, starMathSpelling.bounds, options);
}

// IntegralStyle 0 writes the bounds with "_{" and "^{", 1 with "csub{" and "csup{", and any other
// value leaves them out.
QString ZrEToken::integralToStarMath(const ZrEOptions &options) const
{
    return textExportIntegral(starMathSpelling, *this, options);
}

QString ZrEToken::limitToStarMath(const ZrEOptions &options) const
{
    return textExportLimit(starMathSpelling, *this, options);
}

// Uses the same function as the matrix entry of starMathSpelling, so a matrix reads alike from
// here and from textExportToken.
QString ZrEToken::matrixToStarMath(const ZrEOptions &options) const
{
    return starMathMatrix(*this, options);
}
