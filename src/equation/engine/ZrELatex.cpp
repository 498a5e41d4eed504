#include "ZrELatex.h"

#include "ZrEExportWalk.h"
#include "ZrEOptions.h"
#include "ZrEToken.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"

namespace {

struct SymbolName
{
    ushort code;
    const char *text;
};

const SymbolName latexSymbols[]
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

class LatexWalk : public ZrEExportWalk
{
public:
    explicit LatexWalk(const ZrEOptions &options) : options(options) { }

protected:
    QString writeToken(const ZrEToken &token, const QString &pending, bool &consumed) override
    {
        return token.toLaTeX(pending, consumed, options);
    }

private:
    const ZrEOptions &options;
};

QString list(const ZrETokenList &l, const ZrEOptions &options)
{
    return l.toLaTeX(QString(), QString(), options);
}

/// A group's brackets: the tables, except that a bar stretches as "\left|"
/// and "\right|" and an open side without a bracket (an unclosed group, an
/// evaluation bar) is the invisible "\left." that a "\right" needs.
QString groupBracket(const QString &bracket, bool opening)
{
    if (bracket == QLatin1String("|"))
        return opening ? QStringLiteral("{\\left|") : QStringLiteral(" \\right|}");
    if (opening && bracket == QLatin1String(","))
        return QStringLiteral("{\\left.");
    return latexBracket(bracket);
}

QString groupToLaTeX(const ZrEToken &t, const ZrEOptions &options)
{
    const QString content = list(t.children[0], options);
    QString out;
    if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
        out = QStringLiteral("{\\left | ") + content + QStringLiteral(" \\right |}");
    else if (t.text == QLatin1String("[|,|]"))
        out = QStringLiteral("{\\lbrack\\!\\lbrack ") + content
            + QStringLiteral(" \\rbrack\\!\\rbrack}");
    else if (t.text == QLatin1String(",") || t.text.isEmpty())
        out = QLatin1Char('{') + content + QLatin1Char('}');
    else
        out = groupBracket(t.text.left(1), true) + content + groupBracket(t.text.right(1), false);
    if (t.style == GroupOverlined)
        out = QStringLiteral("\\overline{") + out + QLatin1Char('}');
    return out;
}

/// Text in maths mode with LaTeX's special characters escaped and the
/// signs of the symbol table written as their commands.
QString latexMathText(const QString &text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const QString symbol = latexSymbol(QString(c));
        QString piece;
        switch (c.unicode()) {
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            piece = QLatin1Char('\\') + c;
            break;
        case '~':
            piece = QStringLiteral("\\sim");
            break;
        case '^':
            piece = QStringLiteral("\\hat{}");
            break;
        case '\\':
            piece = QStringLiteral("\\backslash");
            break;
        default:
            piece = symbol;
        }
        // A command name must not run into a following letter.
        if (piece.size() > 1 && piece.back().isLetter() && i + 1 < text.size()
            && text.at(i + 1).isLetter())
            piece += QLatin1Char(' ');
        out += piece;
    }
    return out;
}

/// Quoted text as amsmath's \text{...}: without its quotes, LaTeX's
/// special characters escaped for text mode.
QString latexQuotedText(const QString &quoted)
{
    QString text = quoted;
    if (text.startsWith(QLatin1Char('"')))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char('"')))
        text.chop(1);
    QString out = QStringLiteral("\\text{");
    for (const QChar c : std::as_const(text)) {
        switch (c.unicode()) {
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
        case '{':
        case '}':
            out += QLatin1Char('\\') + c;
            break;
        case '~':
            out += QStringLiteral("\\textasciitilde{}");
            break;
        case '^':
            out += QStringLiteral("\\textasciicircum{}");
            break;
        case '\\':
            out += QStringLiteral("\\textbackslash{}");
            break;
        case '<':
            out += QStringLiteral("\\textless{}");
            break;
        case '>':
            out += QStringLiteral("\\textgreater{}");
            break;
        case '|':
            out += QStringLiteral("\\textbar{}");
            break;
        default:
            out += c;
        }
    }
    return out + QLatin1Char('}');
}

QString stackToLaTeX(const ZrEToken &stack, const ZrEOptions &options)
{
    if (stack.children[0].isEmpty())
        return QString();
    const QString rowBreak = QStringLiteral("\\\\\n");
    QString out = QStringLiteral("\\begin{matrix}");
    const ZrEToken *t = &stack;
    // A chain of stacks is never circular, but a damaged tree must not hang.
    for (int rows = 0; t && !t->children[0].isEmpty() && rows < ZrEExportWalk::maxListDepth;
         ++rows) {
        out += list(t->children[0], options) + rowBreak;
        t = t->children[1].tokenAt(0);
    }
    out.chop(rowBreak.size());
    return out + QStringLiteral("\n\\end{matrix}");
}

QString boundedOperator(const ZrEToken &t, const char *sign, const ZrEOptions &options)
{
    QString out = QString::fromLatin1(sign);
    if (!t.children[0].isEmpty())
        out += QStringLiteral("_{") + list(t.children[0], options) + QStringLiteral("} ");
    if (!t.children[1].isEmpty())
        out += QStringLiteral("^{") + list(t.children[1], options) + QStringLiteral("} ");
    return out + list(t.children[2], options);
}

} // namespace

QString latexSymbol(const QString &text)
{
    if (text.size() == 1)
        for (const SymbolName &entry : latexSymbols)
            if (text.at(0).unicode() == entry.code)
                return QString::fromLatin1(entry.text);
    return text;
}

QString latexBracket(const QString &text)
{
    if (text == QLatin1String("("))
        return QStringLiteral("{\\left(");
    if (text == QLatin1String(")"))
        return QStringLiteral(" \\right)}");
    if (text == QLatin1String("["))
        return QStringLiteral("{\\left[");
    if (text == QLatin1String("]"))
        return QStringLiteral(" \\right]}");
    if (text == QLatin1String("{"))
        return QStringLiteral("{\\left \\{ ");
    if (text == QLatin1String("}"))
        return QStringLiteral(" \\right \\}}");
    if (text == QLatin1String("#") || text == QLatin1String(","))
        return QStringLiteral("\\right.}");
    return text;
}

QString ZrEquationEngine::toLaTeX() const
{
    return root.toLaTeX(QString(), QString(), options);
}

QString ZrETokenList::toLaTeX(
    const QString &prefix, const QString &suffix, const ZrEOptions &options) const
{
    LatexWalk walk(options);
    return walk.writeList(*this, prefix, suffix);
}

QString ZrEToken::toLaTeX(const QString &previous, bool &absorbed, const ZrEOptions &options) const
{
    const ZrEToken &t = *this;
    auto c = [&](int n) { return list(t.children[n], options); };
    switch (kind) {
    case TK_NUMBER: {
        QString number = text;
        return number.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    }
    case TK_POWER:
        absorbed = true;
        return previous + QLatin1Char('^') + c(0);
    case TK_FUNCTION:
        return QStringLiteral("\\operatorname{") + text + QLatin1Char('}');
    case TK_INVFUNCTION:
        return QStringLiteral("\\operatorname{") + text.left(3) + QStringLiteral("}^{-1}");
    case TK_SQRT:
        return QStringLiteral("\\sqrt") + c(0);
    case TK_ROOT: {
        QString index = c(1);
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return QStringLiteral("\\sqrt[") + index + QLatin1Char(']') + c(0);
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        if (text == QLatin1String("lim"))
            return limitToLaTeX(options);
        if (text == QLatin1String("int"))
            return integralToLaTeX(options);
        if (text == QLatin1String("sigma") || text == QLatin1String("sum"))
            return sumToLaTeX(options);
        if (text == QLatin1String("product"))
            return productToLaTeX(options);
        return QString();
    case TK_LISTSEP:
        return QString(ZrLocaleSeparators().listSeparator);
    case TK_RAW:
        return latexMathText(text);
    case TK_TEXT:
        return latexQuotedText(text);
    case TK_UNIT:
    case TK_WHOLE:
    case TK_RATIO:
        return text;
    case TK_SYMBOL:
    case TK_COMPARISON:
    case TK_GREEK:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_CIRCLED:
        return latexSymbol(text);
    case TK_MODIFIER:
        if (text == QLatin1String("_"))
            return QStringLiteral("\\bar") + c(0);
        if (text == QLatin1String("^^"))
            return QStringLiteral("\\hat") + c(0);
        if (text == QLatin1String(":"))
            return QStringLiteral("\\dot") + c(0);
        if (text == QLatin1String("::"))
            return QStringLiteral("\\ddot") + c(0);
        return QString();
    case TK_PLUS:
        return QStringLiteral("+");
    case TK_MINUS:
        return QStringLiteral("-");
    case TK_EQUALS:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_SLASH:
        return QStringLiteral("\\div");
    case TK_TIMES:
        switch (options.MultiplyStyle) {
        case MultiplyCross:
            return QStringLiteral("\\times");
        case MultiplyDot:
            return QStringLiteral(".");
        case MultiplyAsterisk:
            return QStringLiteral("\\ast");
        default:
            return QString();
        }
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_LETTER:
        return QLatin1Char('{') + text + QLatin1Char('}');
    case TK_SUBSCRIPT:
        absorbed = true;
        return previous + QLatin1Char('_') + c(0);
    case TK_SEGMENT: {
        const QString ab = text.left(1) + text.right(1);
        switch (options.DoubleCaps) {
        case DoubleCapsIgnored:
            return ab;
        case DoubleCapsVector:
        case DoubleCapsLine:
            return QStringLiteral("\\vec{") + ab + QLatin1Char('}');
        case DoubleCapsSegment:
            return QStringLiteral("\\overline{") + ab + QLatin1Char('}');
        default:
            return QString();
        }
    }
    case TK_VECTOR:
        switch (options.DisplayVect) {
        case VectorBold:
            return QStringLiteral("\\mathbf{") + text + QLatin1Char('}');
        case VectorLineBelow:
            return QStringLiteral("\\underline{\\mathbf{") + text + QStringLiteral("}}");
        case VectorTildeBelow:
            return QStringLiteral("\\underset{\\sim}{\\mathbf{") + text + QStringLiteral("}}");
        case VectorArrow:
            return QStringLiteral("\\mathbf{\\vec{") + text + QStringLiteral("}}");
        default:
            return QString();
        }
    case TK_GROUP:
        return groupToLaTeX(t, options);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (children[0].isEmpty())
            return QString();
        return QStringLiteral("\\frac") + c(0) + c(1);
    case TK_STACK:
        return stackToLaTeX(t, options);
    // \overset takes the operand as its second argument: braced, since the
    // operand's own text need not be.
    case TK_ARROWRIGHT:
        return QStringLiteral("\\overset{\\rightarrow}{") + c(0) + QLatin1Char('}');
    case TK_ARROWLEFT:
        return QStringLiteral("\\overset{\\leftarrow}{") + c(0) + QLatin1Char('}');
    case TK_ARROWBOTH:
        return QStringLiteral("\\overset{\\leftrightarrow} {") + c(0) + QLatin1Char('}');
    case TK_DEGREE:
        return QStringLiteral("^{\\circ}");
    case TK_MATRIX:
        return matrixToLaTeX(options);
    case TK_ARC:
        return QStringLiteral("\\widehat {") + c(0) + QLatin1Char('}');
    case TK_DIV:
        // Divisor, then the dividend under the long-division bracket.
        return c(1) + QStringLiteral("\\overline{)") + c(0) + QLatin1Char('}');
    case TK_PERM:
    case TK_COMB: {
        const QString letter
            = kind == TK_PERM ? QStringLiteral("\\textrm{P}") : QStringLiteral("\\textrm{C}");
        switch (options.PermCombStyle) {
        case PermCombScriptsRight:
            return letter + QLatin1Char('^') + c(1) + QLatin1Char('_') + c(0);
        case PermCombSubscriptLeft:
            return QLatin1Char('_') + c(1) + letter + QLatin1Char('_') + c(0);
        case PermCombSuperscriptLeft:
            return QLatin1Char('^') + c(1) + letter + QLatin1Char('_') + c(0);
        default:
            return QString();
        }
    }
    case TK_AMP:
        return QStringLiteral("Confused");
    default:
        return kind > TK_LAST ? QStringLiteral("Confused") : QString();
    }
}

QString ZrEToken::matrixToLaTeX(const ZrEOptions &options) const
{
    const ZrETokenList &cells = children[0];
    int rowCount = 0;
    const QList<int> starts = ZrEExportWalk::matrixColumnStarts(cells, rowCount);
    const QString rowBreak = QStringLiteral("\\\\\n");
    QString out = QStringLiteral("\\begin{matrix}");
    for (int r = 0; r < rowCount; ++r) {
        bool wrote = false;
        for (int start : starts) {
            const ZrEToken *cell = cells.tokenAt(start + r);
            if (!cell || cell->kind == TK_SPACE)
                continue;
            bool absorbed = false;
            out += cell->toLaTeX(QString(), absorbed, options) + QLatin1Char('&');
            if (cell->kind != TK_GROUP)
                out += QLatin1Char('&');
            wrote = true;
        }
        // The last "&" of the row gives way to the row break.
        if (wrote)
            out.chop(1);
        out += rowBreak;
    }
    if (rowCount > 0)
        out.chop(rowBreak.size());
    return out + QStringLiteral("\n\\end{matrix}");
}

QString ZrEToken::sumToLaTeX(const ZrEOptions &options) const
{
    return boundedOperator(*this, "\\sum", options);
}

QString ZrEToken::productToLaTeX(const ZrEOptions &options) const
{
    return boundedOperator(*this, "\\prod", options);
}

QString ZrEToken::integralToLaTeX(const ZrEOptions &options) const
{
    if (options.IntegralStyle == IntegralBoundsBeside
        || options.IntegralStyle == IntegralBoundsBelowAbove)
        return boundedOperator(*this, "\\int", options);
    return QStringLiteral("\\int") + list(children[2], options);
}

QString ZrEToken::limitToLaTeX(const ZrEOptions &options) const
{
    if (children[0].isEmpty())
        return QStringLiteral("\\lim");
    return QStringLiteral("\\lim_{") + list(children[0], options) + QLatin1Char('}');
}
