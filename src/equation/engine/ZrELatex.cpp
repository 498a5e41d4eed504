/*
 * Turns an equation's token tree into LaTeX source. The toLaTeX methods of the engine, the token
 * list and the token hand the work to shared text-export functions and pass them latexSpelling, a
 * table of LaTeX strings and callbacks. Those functions take from the table what is special to
 * LaTeX; the stack, matrix and permutation callbacks in it call the exporters again for their
 * child lists, so the export recurses down the tree through both. No state is kept between calls:
 * the output depends on the tokens, the options and the locale's decimal separator.
 */
#include "ZrELatex.h"

#include "ZrEExportWalk.h"
#include "ZrELimits.h"
#include "ZrEOptions.h"
#include "ZrETextExport.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"

namespace {

// Pairs of a decimal Unicode code point and its LaTeX command, for example 8804 (U+2264) and \leq.
// The table only works in this direction: 8710 and 916 both give \Delta, and 10007 and 215's usual
// command \times coincide, so a command does not identify its character.
const ZrESymbolSpelling latexSymbols[]
    = {{176, "^{\\circ}"}, {8728, "\\circ"}, {177, "\\pm"}, {247, "\\div"}, {8467, "\\ell"},
        {8723, "\\mp"}, {8805, "\\geq"}, {8804, "\\leq"}, {8800, "\\neq"}, {8773, "\\cong"},
        {8594, "\\to"}, {8658, "\\Rightarrow"}, {8660, "\\Leftrightarrow"}, {8733, "\\propto"},
        {8801, "\\equiv"}, {8776, "\\approx"}, {8710, "\\Delta"}, {8736, "\\angle"},
        {8734, "\\infty"}, {8869, "\\perp"}, {8745, "\\cap"}, {8746, "\\cup"}, {8712, "\\in"},
        {8713, "\\notin"}, {8836, "\\nsubseteq"}, {8838, "\\subseteq"}, {8834, "\\subset"},
        {8756, "\\therefore"}, {8706, "\\partial"}, {8711, "\\nabla"}, {8707, "\\exists"},
        {8704, "\\forall"}, {8709, "\\varnothing"}, {183, "\\cdot"}, {8450, "\\mathbb{C}"},
        {8484, "\\mathbb{Z}"}, {8477, "\\mathbb{R}"}, {8474, "\\mathbb{Q}"}, {8469, "\\mathbb{N}"},
        // Check marks and circled digits, which pdfLaTeX has no glyph for.
        {10003, "\\checkmark"}, {10007, "\\times"}, {9450, "\\text{\\textcircled{0}}"},
        {9312, "\\text{\\textcircled{1}}"}, {9313, "\\text{\\textcircled{2}}"},
        {9314, "\\text{\\textcircled{3}}"}, {9315, "\\text{\\textcircled{4}}"},
        {9316, "\\text{\\textcircled{5}}"}, {9317, "\\text{\\textcircled{6}}"},
        {9318, "\\text{\\textcircled{7}}"}, {9319, "\\text{\\textcircled{8}}"},
        {9320, "\\text{\\textcircled{9}}"},
        // Greek letters of the Greek keyword list.
        {945, "\\alpha"}, {946, "\\beta"}, {947, "\\gamma"}, {948, "\\delta"}, {949, "\\epsilon"},
        {950, "\\zeta"}, {951, "\\eta"}, {952, "\\theta"}, {953, "\\iota"}, {954, "\\kappa"},
        {955, "\\lambda"}, {956, "\\mu"}, {957, "\\nu"}, {958, "\\xi"}, {960, "\\pi"},
        {961, "\\rho"}, {963, "\\sigma"}, {964, "\\tau"}, {965, "\\upsilon"}, {966, "\\phi"},
        {967, "\\chi"}, {968, "\\psi"}, {969, "\\omega"}, {915, "\\Gamma"}, {916, "\\Delta"},
        {920, "\\Theta"}, {923, "\\Lambda"}, {926, "\\Xi"}, {928, "\\Pi"}, {931, "\\Sigma"},
        {933, "\\Upsilon"}, {934, "\\Phi"}, {936, "\\Psi"}, {937, "\\Omega"}};

// "#" and "," close a group with an invisible bracket.
const ZrEBracketSpelling latexBrackets[]
    = {{"(", "{\\left("}, {")", " \\right)}"}, {"[", "{\\left["}, {"]", " \\right]}"},
        {"{", "{\\left \\{ "}, {"}", " \\right \\}}"}, {"#", "\\right.}"}, {",", "\\right.}"}};

// Exports a child list with nothing around it. This is the way back from the callbacks below into
// the shared exporter, which in turn reaches the callbacks through latexSpelling.
QString list(const ZrETokenList &l, const ZrEOptions &options)
{
    return textExportList(latexSpelling, l, QString(), QString(), options);
}

// Stored numbers use "." whatever the locale, so the separator is swapped on output: "3.14"
// becomes "3,14" where the decimal point is a comma. The copy is needed because QString::replace
// changes the string in place.
QString latexNumber(const QString &text)
{
    QString number = text;
    return number.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
}

// LaTeX needs no rewriting of a finished script, so the text passes through and the token is
// ignored. The function is there to fill its slot in latexSpelling.
QString writtenScript(const ZrEToken &, const QString &written)
{
    return written;
}

/// One character in LaTeX source, in text or in maths mode: LaTeX's special
/// characters escaped, in maths mode the symbol table's commands.
QString latexCharacter(QChar c, bool textMode)
{
    // The characters in this first group take the same backslash escape in both modes. The cases
    // after it differ by mode, because a maths command such as \sim is not valid inside
    // \text{...}, and the \text... commands belong to text.
    switch (c.unicode()) {
    case '#':
    case '$':
    case '%':
    case '&':
    case '_':
    case '{':
    case '}':
        return QLatin1Char('\\') + c;
    case '~':
        return textMode ? QStringLiteral("\\textasciitilde{}") : QStringLiteral("\\sim");
    case '^':
        return textMode ? QStringLiteral("\\textasciicircum{}") : QStringLiteral("\\hat{}");
    case '\\':
        return textMode ? QStringLiteral("\\textbackslash{}") : QStringLiteral("\\backslash");
    // Text fonts print these three as other glyphs.
    case '<':
        return textMode ? QStringLiteral("\\textless{}") : QString(c);
    case '>':
        return textMode ? QStringLiteral("\\textgreater{}") : QString(c);
    case '|':
        return textMode ? QStringLiteral("\\textbar{}") : QString(c);
    default:
        // Only maths mode consults the symbol table, whose commands are mostly maths-only. In text
        // mode an unlisted character is written as it is.
        return textMode ? QString(c) : latexSymbol(QString(c));
    }
}

/// Raw text in maths mode.
QString latexMathText(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // "α" followed by "x" gives "\alpha x", since "\alphax" would be read as one unknown
        // command. "α2" needs no space, because a digit ends a command name, and neither does a
        // piece ending in "}" such as \mathbb{R}. The size test below keeps plain letters, which
        // are pieces of one character, from being spaced apart.
        QString piece = latexCharacter(text.at(i), false);
        // A command name must not run into a following letter.
        if (piece.size() > 1 && piece.back().isLetter() && i + 1 < text.size()
            && text.at(i + 1).isLetter())
            piece += QLatin1Char(' ');
        out += piece;
    }
    return out;
}

/// Quoted text as amsmath's \text{...}, without its quotes.
QString latexQuotedText(const QString &quoted)
{
    // The quotes go first, then each character is escaped in text mode, because the result stands
    // inside \text{...}.
    const QString text = unquotedText(quoted);
    QString out = QStringLiteral("\\text{");
    for (const QChar c : text)
        out += latexCharacter(c, true);
    return out + QLatin1Char('}');
}

// Writes a chain of stacks as a one-column matrix. Each stack holds one row in children[0], and
// the first token of children[1] is the next link. The chain ends at a missing token or an empty
// row, so rows a and b give "\begin{matrix}a\\", "b" and "\end{matrix}" on three lines.
QString latexStack(const ZrEToken &stack, const ZrEOptions &options)
{
    if (stack.children[0].isEmpty())
        return QString();
    const QString rowBreak = QStringLiteral("\\\\\n");
    QString out = QStringLiteral("\\begin{matrix}");
    const ZrEToken *t = &stack;
    // A chain of stacks is never circular, but a damaged tree must not hang.
    for (int rows = 0; t && !t->children[0].isEmpty() && rows < ZrELimits::maxExportDepth; ++rows) {
        out += list(t->children[0], options) + rowBreak;
        t = t->children[1].tokenAt(0);
    }
    // Drops the break after the last row. The early return for an empty first row keeps this from
    // cutting into "\begin{matrix}" instead.
    out.chop(rowBreak.size());
    return out + QStringLiteral("\n\\end{matrix}");
}

// The cells are stored column by column but LaTeX wants rows, so row r is gathered by taking the
// cell at start + r for the start index of each column.
QString latexMatrix(const ZrEToken &matrix, const ZrEOptions &options)
{
    const ZrETokenList &cells = matrix.children[0];
    int rowCount = 0;
    const QList<int> starts = ZrEExportWalk::matrixColumnStarts(cells, rowCount);
    const QString rowBreak = QStringLiteral("\\\\\n");
    QString out = QStringLiteral("\\begin{matrix}");
    for (int r = 0; r < rowCount; ++r) {
        // Tracks whether this row has any cell. Without it, chopping the "&" of an empty row would
        // eat a character of the text before it.
        bool wrote = false;
        for (int start : starts) {
            const ZrEToken *cell = cells.tokenAt(start + r);
            if (!cell || cell->kind == TK_SPACE)
                continue;
            // Each cell is exported on its own: the previous text is empty and the flag starts
            // afresh, so a cell cannot merge with its neighbour in the list.
            bool absorbed = false;
            out += textExportToken(latexSpelling, *cell, QString(), absorbed, options)
                + QLatin1Char('&');
            if (cell->kind != TK_GROUP)
                out += QLatin1Char('&');
            wrote = true;
        }
        // The last "&" of the row gives way to the row break.
        if (wrote)
            out.chop(1);
        out += rowBreak;
    }
    // With no rows there is no trailing break, and the chop would damage the opening
    // \begin{matrix}.
    if (rowCount > 0)
        out.chop(rowBreak.size());
    return out + QStringLiteral("\n\\end{matrix}");
}

// children[0] holds the chosen count, written as the subscript after the letter, and children[1]
// the number of items, whose place depends on PermCombStyle. A style outside the three listed
// yields an empty string, so the letter disappears along with both numbers.
QString latexPermutation(const ZrEToken &t, const ZrEOptions &options)
{
    const QString letter
        = t.kind == TK_PERM ? QStringLiteral("\\textrm{P}") : QStringLiteral("\\textrm{C}");
    const QString chosen = list(t.children[0], options);
    const QString items = list(t.children[1], options);
    switch (options.PermCombStyle) {
    case PermCombScriptsRight:
        return letter + QLatin1Char('^') + items + QLatin1Char('_') + chosen;
    case PermCombSubscriptLeft:
        return QLatin1Char('_') + items + letter + QLatin1Char('_') + chosen;
    case PermCombSuperscriptLeft:
        return QLatin1Char('^') + items + letter + QLatin1Char('_') + chosen;
    default:
        return QString();
    }
}

} // namespace

// The entries are matched to the fields of ZrETextSpelling by position alone, so the order must
// follow that struct, and a new field there needs its entry at the same place here. Some strings
// open a brace they do not close, such as "_{" and "\overline{", so braces balance over the
// finished text and not within each entry.
const ZrETextSpelling latexSpelling = {
    latexNumber,
    latexSymbol,
    latexBracket,
    latexMathText,
    latexQuotedText,
    writtenScript,
    latexStack,
    latexMatrix,
    latexPermutation,
    {"\\operatorname{", "}"},
    {"\\operatorname{", "}^{-1}"},
    "\\sqrt",
    {"\\sqrt[", "]"},
    "^{\\circ}",
    {"\\bar", "\\hat", "\\dot", "\\ddot"},
    "\\div",
    {"\\times", ".", "\\ast"},
    {{"", ""}, {"\\vec{", "}"}, {"\\overline{", "}"}, {"\\vec{", "}"}},
    // Bold maths of standard LaTeX; the four forms of DisplayVect.
    {{"\\mathbf{", "}"}, {"\\underline{\\mathbf{", "}}"}, {"\\underset{\\sim}{\\mathbf{", "}}"},
        {"\\mathbf{\\vec{", "}}"}},
    {"\\frac", ""},
    "",
    // \overset takes the operand as its second argument: braced, since the
    // operand's own text need not be.
    {{"\\overset{\\rightarrow}{", "}"}, {"\\overset{\\leftarrow}{", "}"},
        {"\\overset{\\leftrightarrow} {", "}"}},
    {"\\widehat {", "}"},
    "\\overline{)",
    {"{\\left | ", " \\right |}"},
    {"{\\lbrack\\!\\lbrack ", " \\rbrack\\!\\rbrack}"},
    {"{\\left|", " \\right|}"},
    "{\\left.",
    "\\overline{",
    "\\sum",
    "\\prod",
    "\\int",
    {"_{", "^{"},
    {{"_{", "^{"}, {"_{", "^{"}},
    "\\lim",
    {"\\lim_{", "}"},
};

QString latexSymbol(const QString &text)
{
    return spelledSymbol(latexSymbols, text);
}

// An opening bracket brings an extra "{" before \left and a closing one an extra "}" after \right,
// so the braces match only when both ends of a group are written. That is why an invisible end
// still has the entry "\right.}": LaTeX rejects a \left without its \right.
QString latexBracket(const QString &text)
{
    return spelledBracket(latexBrackets, text);
}

QString ZrEquationEngine::toLaTeX() const
{
    return root.toLaTeX(QString(), QString(), options);
}

QString ZrETokenList::toLaTeX(
    const QString &prefix, const QString &suffix, const ZrEOptions &options) const
{
    return textExportList(latexSpelling, *this, prefix, suffix, options);
}

QString ZrEToken::toLaTeX(const QString &previous, bool &absorbed, const ZrEOptions &options) const
{
    return textExportToken(latexSpelling, *this, previous, absorbed, options);
}

// Goes straight to latexMatrix without looking at the token's kind, so it must be called on a
// token that keeps its cells in children[0], column by column.
QString ZrEToken::matrixToLaTeX(const ZrEOptions &options) const
{
    return latexMatrix(*this, options);
}

// Sums and products use the same exporter and the same bound strings; only the sign handed over
// differs.
QString ZrEToken::sumToLaTeX(const ZrEOptions &options) const
{
    return textExportBounded(
        latexSpelling, *this, latexSpelling.sum, latexSpelling.bounds, options);
}

QString ZrEToken::productToLaTeX(const ZrEOptions &options) const
{
    return textExportBounded(
        latexSpelling, *this, latexSpelling.product, latexSpelling.bounds, options);
}

QString ZrEToken::integralToLaTeX(const ZrEOptions &options) const
{
    return textExportIntegral(latexSpelling, *this, options);
}

QString ZrEToken::limitToLaTeX(const ZrEOptions &options) const
{
    return textExportLimit(latexSpelling, *this, options);
}
