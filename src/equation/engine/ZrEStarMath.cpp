#include "ZrEStarMath.h"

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

// Spaces around several names are part of the text. The therefore sign
// 8756 and the partial sign 8706 have no entry: they are written as they are.
const SymbolName starMathSymbols[] = {{8723, "-+"}, {8805, ">="}, {8804, "<="}, {8800, "<>"},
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

class StarMathWalk : public ZrEExportWalk
{
public:
    explicit StarMathWalk(const ZrEOptions &options) : options(options) { }

protected:
    QString writeToken(const ZrEToken &token, const QString &pending, bool &consumed) override
    {
        return renderStarMathToken(token, pending, options, consumed);
    }

private:
    const ZrEOptions &options;
};

QString slot(const ZrEToken &t, int n, const ZrEOptions &options)
{
    return renderStarMathList(t.children[n], QString(), QString(), options);
}

/// A group's brackets: the tables, except that a bar stretches as "left
/// lline" and "right rline" and an open side without a bracket is the
/// invisible "left none" that a "right" needs.
QString groupBracket(const QString &bracket, bool opening)
{
    if (bracket == QLatin1String("|"))
        return opening ? QStringLiteral("{left lline ") : QStringLiteral(" right rline}");
    if (opening && bracket == QLatin1String(","))
        return QStringLiteral("{left none ");
    return starMathBracket(bracket);
}

QString bracketedToStarMath(const ZrEToken &t, const ZrEOptions &options)
{
    const QString content = slot(t, 0, options);
    QString out;
    // "left" and "right" make the brackets stretch around their content.
    if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
        out = QStringLiteral("{left lline ") + content + QStringLiteral(" right rline}");
    else if (t.text == QLatin1String("[|,|]"))
        out = QStringLiteral("{left ldbracket ") + content + QStringLiteral(" right rdbracket}");
    else if (t.text == QLatin1String(",") || t.text.isEmpty())
        out = QLatin1Char('{') + content + QLatin1Char('}');
    else
        out = groupBracket(t.text.left(1), true) + content + groupBracket(t.text.right(1), false);
    if (t.style == GroupOverlined)
        out = QStringLiteral(" overline{") + out + QLatin1Char('}');
    return out;
}

/// The kind of the sign that a script list holds alone (TK_PLUS, TK_MINUS),
/// also inside invisible groups; TK_NONE for any other list.
int loneSign(const ZrETokenList &script, int depth = 0)
{
    const ZrEToken *only = script.size() == 1 ? script.tokenAt(0) : nullptr;
    if (!only)
        return TK_NONE;
    if (only->kind == TK_PLUS || only->kind == TK_MINUS)
        return only->kind;
    if (only->kind == TK_GROUP && only->text == QLatin1String(",")
        && depth < ZrEExportWalk::maxListDepth)
        return loneSign(only->children[0], depth + 1);
    return TK_NONE;
}

/// The text of a power's or subscript's script. A lone sign (the "+" of a
/// one-sided limit) is no operand in StarMath, so it is written quoted.
QString scriptToStarMath(const ZrEToken &t, const ZrEOptions &options)
{
    switch (loneSign(t.children[0])) {
    case TK_PLUS:
        return QStringLiteral("\"+\"");
    case TK_MINUS:
        return QStringLiteral("\"-\"");
    default:
        return slot(t, 0, options);
    }
}

QString stackToStarMath(const ZrEToken &stack, const ZrEOptions &options)
{
    if (stack.children[0].isEmpty())
        return QString();
    QString out = QStringLiteral("stack {");
    const ZrEToken *line = &stack;
    for (int rows = 0; line && rows < ZrEExportWalk::maxListDepth; ++rows) {
        out += slot(*line, 0, options) + QStringLiteral(" # ");
        line = line->children[1].tokenAt(0);
    }
    out.chop(2);
    return out + QLatin1Char('}');
}

QString boundedBelowAbove(const ZrEToken &t, const char *sign, const ZrEOptions &options)
{
    QString out = QString::fromLatin1(sign);
    if (!t.children[0].isEmpty())
        out += QStringLiteral("csub{") + slot(t, 0, options) + QStringLiteral("} ");
    if (!t.children[1].isEmpty())
        out += QStringLiteral("csup{") + slot(t, 1, options) + QStringLiteral("} ");
    return out + slot(t, 2, options);
}

} // namespace

QString starMathSymbol(const QString &text)
{
    if (text.size() == 1)
        for (const SymbolName &entry : starMathSymbols)
            if (text.at(0).unicode() == entry.code)
                return QString::fromLatin1(entry.text);
    return text;
}

QString starMathBracket(const QString &text)
{
    if (text == QLatin1String("("))
        return QStringLiteral("{left(");
    if (text == QLatin1String(")"))
        return QStringLiteral(" right)}");
    if (text == QLatin1String("["))
        return QStringLiteral("{left[");
    if (text == QLatin1String("]"))
        return QStringLiteral(" right]}");
    if (text == QLatin1String("{"))
        return QStringLiteral("{left lbrace ");
    if (text == QLatin1String("}"))
        return QStringLiteral(" right rbrace}");
    if (text == QLatin1String("#") || text == QLatin1String(","))
        return QStringLiteral(" right none}");
    return text;
}

QString ZrEquationEngine::toStarMath() const
{
    return renderStarMathList(root, QString(), QString(), options);
}

QString renderStarMathList(const ZrETokenList &list, const QString &opening, const QString &closing,
    const ZrEOptions &options)
{
    StarMathWalk walk(options);
    return walk.writeList(list, opening, closing);
}

QString renderStarMathToken(
    const ZrEToken &t, const QString &previous, const ZrEOptions &options, bool &consumedPrevious)
{
    auto s = [&](int n) { return slot(t, n, options); };
    const QString &text = t.text;
    switch (t.kind) {
    case TK_NUMBER: {
        QString number = text;
        return number.replace(ZrLocaleSeparators().decimalPoint, QLatin1Char('.'));
    }
    case TK_POWER:
        consumedPrevious = true;
        return previous + QLatin1Char('^') + scriptToStarMath(t, options);
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_RAW:
    case TK_TEXT:
    case TK_DEGREE:
    case TK_WHOLE:
    case TK_RATIO:
        return text;
    case TK_INVFUNCTION:
        return text.left(3) + QStringLiteral("^{-1}");
    case TK_SQRT:
        return QStringLiteral("sqrt") + s(0);
    case TK_ROOT: {
        QString index = s(1);
        if (index.isEmpty() || index == QLatin1String("()"))
            index = QStringLiteral("{2}");
        return QStringLiteral("nroot") + index + s(0);
    }
    case TK_ROOTBASE:
        return QStringLiteral("TK_ROOTBASE");
    case TK_BIGOP:
        if (text == QLatin1String("lim"))
            return t.limitToStarMath(options);
        if (text == QLatin1String("int"))
            return t.integralToStarMath(options);
        if (text == QLatin1String("sigma") || text == QLatin1String("sum"))
            return t.sumToStarMath(options);
        if (text == QLatin1String("product"))
            return t.productToStarMath(options);
        return QString();
    case TK_LISTSEP:
        return QString(ZrLocaleSeparators().listSeparator);
    case TK_SYMBOL:
    case TK_COMPARISON:
    case TK_GREEK:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_CIRCLED:
        return starMathSymbol(text);
    case TK_MODIFIER:
        if (text == QLatin1String("_"))
            return QStringLiteral(" bar ") + s(0);
        if (text == QLatin1String("^^"))
            return QStringLiteral(" hat ") + s(0);
        if (text == QLatin1String(":"))
            return QStringLiteral(" dot ") + s(0);
        if (text == QLatin1String("::"))
            return QStringLiteral(" ddot ") + s(0);
        return QString();
    case TK_PLUS:
        return QStringLiteral("+");
    case TK_MINUS:
        return QStringLiteral("-");
    case TK_SLASH:
        return QStringLiteral(" div ");
    case TK_TIMES:
        switch (options.MultiplyStyle) {
        case MultiplyCross:
            return QStringLiteral(" times ");
        case MultiplyDot:
            return QStringLiteral(".");
        case MultiplyAsterisk:
            return QStringLiteral("*");
        default:
            return QString();
        }
    case TK_SPACE:
        return QStringLiteral("~");
    case TK_LETTER:
        return QLatin1Char('{') + text + QLatin1Char('}');
    case TK_SUBSCRIPT:
        consumedPrevious = true;
        return previous + QLatin1Char('_') + scriptToStarMath(t, options);
    case TK_SEGMENT: {
        const QString ab = text.left(1) + text.right(1);
        switch (options.DoubleCaps) {
        case DoubleCapsIgnored:
            return ab;
        case DoubleCapsVector:
        case DoubleCapsLine:
            return QStringLiteral(" widevec{") + ab + QLatin1Char('}');
        case DoubleCapsSegment:
            return QStringLiteral(" overline{") + ab + QLatin1Char('}');
        default:
            return QString();
        }
    }
    case TK_EQUALS:
        return QStringLiteral("=");
    case TK_GREATER:
        return QStringLiteral(">");
    case TK_LESS:
        return QStringLiteral("<");
    case TK_VECTOR:
        switch (options.DisplayVect) {
        case VectorBold:
            return QStringLiteral(" bold{") + text + QLatin1Char('}');
        case VectorLineBelow:
            return QStringLiteral(" underline{ bold{") + text + QStringLiteral("}}");
        case VectorTildeBelow:
            return QStringLiteral(" bold{") + text + QStringLiteral("} csub{\"~\"}");
        case VectorArrow:
            return QStringLiteral(" bold{ vec{") + text + QStringLiteral("}}");
        default:
            return QString();
        }
    case TK_GROUP:
        return bracketedToStarMath(t, options);
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (t.children[0].isEmpty())
            return QString();
        return QLatin1Char('{') + s(0) + QStringLiteral(" over ") + s(1) + QLatin1Char('}');
    case TK_STACK:
        return stackToStarMath(t, options);
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH:
        return QStringLiteral(" widevec ") + s(0);
    case TK_MATRIX:
        return t.matrixToStarMath(options);
    case TK_ARC:
        return QStringLiteral(" widehat {") + s(0) + QLatin1Char('}');
    case TK_DIV:
        // Divisor, then the dividend under the long-division bracket.
        return s(1) + QStringLiteral(" \")\" overline{") + s(0) + QLatin1Char('}');
    case TK_PERM:
    case TK_COMB: {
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
        default:
            return QString();
        }
        const QChar letter = t.kind == TK_PERM ? QLatin1Char('P') : QLatin1Char('C');
        return letter + style + s(1) + QLatin1Char('_') + s(0);
    }
    case TK_AMP:
        return QStringLiteral("Confused");
    default:
        return t.kind > TK_LAST ? QStringLiteral("Confused") : QString();
    }
}

QString ZrEToken::sumToStarMath(const ZrEOptions &options) const
{
    return boundedBelowAbove(*this, " sum ", options);
}

QString ZrEToken::productToStarMath(const ZrEOptions &options) const
{
    return boundedBelowAbove(*this, " prod ", options);
}

QString ZrEToken::integralToStarMath(const ZrEOptions &options) const
{
    if (options.IntegralStyle == IntegralBoundsBelowAbove)
        return boundedBelowAbove(*this, " int ", options);
    QString out = QStringLiteral(" int ");
    if (options.IntegralStyle == IntegralBoundsBeside) {
        if (!children[0].isEmpty())
            out += QStringLiteral("_{") + slot(*this, 0, options) + QStringLiteral("} ");
        if (!children[1].isEmpty())
            out += QStringLiteral("^{") + slot(*this, 1, options) + QStringLiteral("} ");
    }
    return out + slot(*this, 2, options);
}

QString ZrEToken::limitToStarMath(const ZrEOptions &options) const
{
    if (children[0].isEmpty())
        return QStringLiteral(" lim ");
    return QStringLiteral(" lim csub{") + slot(*this, 0, options) + QLatin1Char('}');
}

QString ZrEToken::matrixToStarMath(const ZrEOptions &options) const
{
    const ZrETokenList &cells = children[0];
    int rowCount = 0;
    const QList<int> starts = ZrEExportWalk::matrixColumnStarts(cells, rowCount);
    QString out = QStringLiteral(" matrix {");
    for (int r = 0; r < rowCount; ++r) {
        for (int start : starts) {
            const ZrEToken *cell = cells.tokenAt(start + r);
            if (!cell || cell->kind == TK_SPACE)
                continue;
            bool consumed = false;
            out += renderStarMathToken(*cell, QString(), options, consumed) + QLatin1Char('#');
            if (cell->kind != TK_GROUP)
                out += QLatin1Char('#');
        }
        out += QLatin1Char('#');
    }
    if (rowCount > 0)
        out.chop(2);
    return out + QLatin1Char('}');
}
