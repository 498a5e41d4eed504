#include "ZrEEvalText.h"

#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEExportWalk.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <cmath>

namespace {

/// Nesting of the recursive list walks below, so that no tree exhausts the
/// stack (GUI thread only).
int walkDepth = 0;

struct DepthGuard
{
    DepthGuard() { ++walkDepth; }
    ~DepthGuard() { --walkDepth; }
    bool tooDeep() const { return walkDepth > ZrEExportWalk::maxListDepth; }
};

/// The engine whose tree is being written: its keyword tables tell how long
/// the typed keyword at the start of a token's source text is.
const ZrEquationEngine *keywordSource = nullptr;

struct KeywordSourceScope
{
    explicit KeywordSourceScope(const ZrEquationEngine *engine) : previous(keywordSource)
    {
        keywordSource = engine;
    }
    ~KeywordSourceScope() { keywordSource = previous; }
    const ZrEquationEngine *previous;
};

/// The keyword as typed. A keyword token's source text runs from the keyword
/// to the end of the raw piece it was found in, and the tokens after it
/// write that rest again; the engine's table gives the keyword's length
/// (its longest key that starts the source text, the one the tokeniser
/// matched). Without an engine the whole source text is written.
QString typedKeyword(const ZrEToken &t)
{
    if (!keywordSource || t.sourceText.isEmpty())
        return t.sourceText;
    const ZrTextTable &table
        = t.kind == TK_CIRCLED ? keywordSource->circledTable : keywordSource->keywordTable;
    const int last = table.matchLength(t.sourceText);
    return last >= 0 ? t.sourceText.left(last + 1) : t.sourceText;
}

bool isImplicitProduct(int previous, int next)
{
    const bool nextFactor
        = next == TK_NUMBER || next == TK_LETTER || next == TK_GROUP || next == TK_GREEK;
    switch (previous) {
    case TK_NUMBER:
    case TK_LETTER:
    case TK_GROUP:
    case TK_GREEK:
    case TK_POWER:
        return nextFactor;
    case TK_FRACTION:
        return next == TK_LETTER || next == TK_GREEK;
    default:
        return false;
    }
}

/// The text of a quoted-text token between double quotes. The token's text
/// keeps the quotes it was typed with (until layout strips them); they are
/// not doubled.
QString quoted(const QString &text)
{
    QString inner = text;
    if (inner.startsWith(QLatin1Char('"')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char('"')))
        inner.chop(1);
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

/// The form-independent rows; null when the kind's text differs by form.
bool commonText(const ZrEToken &t, bool textFlag, QString &out)
{
    switch (t.kind) {
    case TK_FUNCTION:
    case TK_UNIT:
    case TK_RAW:
    case TK_LETTER:
    case TK_SEGMENT:
    case TK_VECTOR:
    case TK_ARROWRIGHT:
    case TK_ARROWLEFT:
    case TK_ARROWBOTH:
    case TK_WHOLE:
        out = t.text;
        return true;
    case TK_INVFUNCTION:
        out = QStringLiteral("arc") + t.text.left(3);
        return true;
    case TK_ROOTBASE:
        out = QStringLiteral("TK_ROOTBASE");
        return true;
    case TK_LISTSEP:
        out = QString(ZrLocaleSeparators().listSeparator);
        return true;
    case TK_SYMBOL:
    case TK_DEGREE:
    case TK_CHECK:
    case TK_SPECIAL:
    case TK_NUMBERSET:
    case TK_MISC:
    case TK_CIRCLED:
        out = typedKeyword(t);
        return true;
    case TK_COMPARISON:
        out = textFlag ? t.text : typedKeyword(t);
        return true;
    case TK_MODIFIER:
        out = QStringLiteral("TK_MODIFIER");
        return true;
    case TK_PLUS:
        out = QStringLiteral("+");
        return true;
    case TK_MINUS:
        out = QStringLiteral("-");
        return true;
    case TK_SLASH:
        out = QStringLiteral("/");
        return true;
    case TK_TIMES:
        out = QStringLiteral("*");
        return true;
    case TK_EQUALS:
        out = QStringLiteral("=");
        return true;
    case TK_GREATER:
        out = QStringLiteral(">");
        return true;
    case TK_LESS:
        out = QStringLiteral("<");
        return true;
    case TK_BAR:
        out = QStringLiteral("|");
        return true;
    case TK_OPEN:
        out = QStringLiteral("(");
        return true;
    case TK_CLOSE:
        out = QStringLiteral(")");
        return true;
    case TK_AMP:
        out = QStringLiteral("TK_CONFUSED");
        return true;
    default:
        if (t.kind > TK_LAST) {
            out = QStringLiteral("TK_CONFUSED");
            return true;
        }
        return false;
    }
}

/// list 0 + "^((1)/" + index + ")", the index "(2)" when list 1 gives
/// nothing or "()".
QString rootAsPower(const QString &radicand, QString index)
{
    // A root typed first gets an empty index group, which holds one space
    // and re-emits as " ".
    if (index.trimmed().isEmpty() || index == QLatin1String("()"))
        index = QStringLiteral("(2)");
    return radicand + QStringLiteral("^((1)/") + index + QLatin1Char(')');
}

QString permComb(const ZrEToken &t, const QString &l0, const QString &l1, QChar separator)
{
    QString out = t.kind == TK_PERM ? QStringLiteral("permutation") : QStringLiteral("combination");
    if (!t.children[1].isEmpty()) {
        out += QLatin1Char('(') + l1;
        if (!t.children[0].isEmpty())
            out += separator + l0;
        out += QLatin1Char(')');
    }
    return out;
}

QString bigOperatorArguments(
    const ZrEToken &t, const QString &l0, const QString &l1, QChar separator)
{
    QString out = t.text;
    if (!t.children[0].isEmpty()) {
        out += QLatin1Char('(') + l0;
        if (!t.children[1].isEmpty() && t.text != QLatin1String("lim"))
            out += separator + l1;
        out += QLatin1Char(')');
    }
    return out;
}

/// Moves the power of a trigonometric function behind its argument:
/// (sin^(2)*(x)) becomes ((sin(x))^(2)).
void rewriteFunctionPowers(QString &text)
{
    static const char *const shortNames[] = {"(sin^(", "(cos^(", "(tan^(", "(cot^(", "(sec^("};
    for (int i = 0; i < text.size(); ++i) {
        int sign = -1;
        for (const char *name : shortNames)
            if (QStringView(text).mid(i, 6) == QLatin1String(name))
                sign = i + 4;
        if (QStringView(text).mid(i, 8) == QLatin1String("(cosec^("))
            sign = i + 6;
        if (sign < 0 || matchingParenIndex(text, i) < 0)
            continue;
        const int e = matchingParenIndex(text, sign + 1);
        // Only a bracketed argument group after the "*" is moved; without
        // one the text stays as it is (a bare match would cut brackets).
        if (e < 0 || text.mid(e + 1, 2) != QLatin1String("*("))
            continue;
        const int f = matchingParenIndex(text, e + 2);
        if (f < 0)
            continue;
        text = text.left(i) + QLatin1Char('(') + text.mid(i, sign - i) + text.mid(e + 2, f - e - 2)
            + QStringLiteral("))") + text.mid(sign, e - sign) + text.mid(f);
    }
}

/// Logarithms to a base: (log\(b)(x)) becomes (log(x))/(log(b)).
void rewriteLogarithms(QString &text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (QStringView(text).mid(i, 6) != QLatin1String("(log\\(")
            || matchingParenIndex(text, i) < 0)
            continue;
        const int v = matchingParenIndex(text, i + 5);
        // The argument must be a bracket group right after the base.
        if (v < 0 || text.mid(v + 1, 1) != QLatin1String("("))
            continue;
        const int w = matchingParenIndex(text, v + 1);
        if (w < 0)
            continue;
        text = text.left(i) + QStringLiteral("(log") + text.mid(v + 1, w - v - 1)
            + QStringLiteral("))/(log(") + text.mid(i + 6, v - i - 6) + text.mid(w);
    }
}

} // namespace

int matchingParenIndex(const QString &text, int i)
{
    if (i < 0 || i >= text.size())
        return -1;
    if (text.at(i) != QLatin1Char('('))
        return i;
    int depth = 0;
    for (int j = i; j < text.size(); ++j) {
        if (text.at(j) == QLatin1Char('('))
            ++depth;
        else if (text.at(j) == QLatin1Char(')') && --depth == 0)
            return j;
    }
    return -1;
}

QString evaluableTokenText(const ZrEToken &t, bool textFlag)
{
    QString out;
    if (commonText(t, textFlag, out))
        return out;
    auto l = [&](int n) { return evaluableListText(t.children[n], textFlag); };
    switch (t.kind) {
    case TK_NUMBER:
        return t.text;
    case TK_POWER:
        return QLatin1Char('^') + l(0);
    case TK_SQRT:
        return QStringLiteral("sqrt") + l(0);
    case TK_ROOT:
        return rootAsPower(l(0), l(1));
    case TK_BIGOP:
        return bigOperatorArguments(t, l(0), l(1), QLatin1Char(','));
    case TK_GREEK:
        return t.text == QLatin1String("p") ? QString(QChar(0x03C0)) : t.text;
    case TK_TEXT:
    case TK_RATIO:
        return textFlag ? QString() : quoted(t.text);
    case 25:
        return QStringLiteral("(");
    case 26:
        return QStringLiteral(")");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + l(0);
    case TK_GROUP:
        if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
            return QStringLiteral("(abs(") + l(0) + QStringLiteral("))");
        if (t.text == QLatin1String("[|,|]"))
            return QStringLiteral("(gint(") + l(0) + QStringLiteral("))");
        return QLatin1Char('(') + l(0) + QLatin1Char(')');
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (t.children[0].isEmpty())
            return QString();
        return QLatin1Char('(') + l(0) + QLatin1Char('/') + l(1) + QLatin1Char(')');
    case TK_STACK:
        return QLatin1Char('(') + l(0) + QLatin1Char(')');
    case 35:
        return l(0);
    case TK_ARC:
        return QStringLiteral("arc") + l(0);
    case TK_DIV:
        return l(0) + QLatin1Char('/') + l(1);
    case TK_PERM:
    case TK_COMB:
        return permComb(t, l(0), l(1), QLatin1Char(','));
    default:
        return QString();
    }
}

QString reemittedTokenText(const ZrEToken &t, bool textFlag, bool skipTimes)
{
    QString out;
    if (commonText(t, textFlag, out))
        return out;
    auto l = [&](int n) { return reemitListText(t.children[n], textFlag, skipTimes); };
    const QChar listSeparator = ZrLocaleSeparators().listSeparator;
    switch (t.kind) {
    case TK_NUMBER: {
        QString number = t.text;
        return number.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    }
    case TK_POWER:
        return QStringLiteral("^(") + l(0) + QLatin1Char(')');
    case TK_SQRT:
        return QStringLiteral("sqrt(") + l(0) + QLatin1Char(')');
    case TK_ROOT:
        return rootAsPower(l(0), l(1));
    case TK_BIGOP: {
        out = bigOperatorArguments(t, l(0), l(1), listSeparator);
        if (!t.children[2].isEmpty())
            out += l(2);
        return out;
    }
    case TK_GREEK:
        if (t.text == QLatin1String("p"))
            return QStringLiteral("pi");
        if (t.text == QLatin1String("q"))
            return QStringLiteral("th");
        return t.text;
    case TK_TEXT:
    case TK_RATIO:
        return quoted(t.text);
    case TK_SPACE:
        return QStringLiteral(" ");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + l(0);
    case TK_GROUP:
        if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
            return QStringLiteral("|[") + l(0) + QStringLiteral("]|");
        if (t.text == QLatin1String("[|,|]"))
            return QStringLiteral("[|") + l(0) + QStringLiteral("|]");
        if (t.text == QLatin1String(","))
            return l(0);
        // An unclosed group's text ends in the comma: it has no closing
        // bracket, and the comma must not come back as a list separator.
        return t.text.left(1) + l(0)
            + (t.text.endsWith(QLatin1Char(',')) ? QString() : t.text.right(1));
    case TK_FRACTION:
    case TK_SMALLFRACTION:
        if (t.children[0].isEmpty())
            return QString();
        return QLatin1Char('(') + l(0) + QStringLiteral(")/(") + l(1) + QLatin1Char(')');
    case TK_STACK:
        return QLatin1Char('(') + l(0) + QLatin1Char(')');
    case 35:
        return l(0);
    case TK_ARC:
        return QStringLiteral("arc") + l(0);
    case TK_DIV:
        return l(0) + QLatin1Char('/') + l(1);
    case TK_PERM:
    case TK_COMB:
        return permComb(t, l(0), l(1), listSeparator);
    default:
        return QString();
    }
}

QString evaluableListText(const ZrETokenList &list, bool textFlag)
{
    const DepthGuard guard;
    if (guard.tooDeep())
        return QString();
    QString out;
    int previous = TK_NONE;
    for (const ZrEToken *token : list.tokens) {
        if (token->kind == TK_SPACE || token->kind == TK_JOIN)
            continue;
        if (isImplicitProduct(previous, token->kind))
            out += QLatin1Char('*');
        out += evaluableTokenText(*token, textFlag);
        previous = token->kind;
    }
    return out;
}

QString reemitListText(const ZrETokenList &list, bool textFlag, bool skipTimes)
{
    const DepthGuard guard;
    if (guard.tooDeep())
        return QString();
    QString out;
    int previous = TK_NONE;
    for (const ZrEToken *token : list.tokens) {
        if (token->kind == TK_JOIN)
            continue;
        if (previous == TK_NUMBER && token->kind == TK_NUMBER)
            out += QLatin1Char('*');
        if (!(skipTimes && token->kind == TK_TIMES))
            out += reemittedTokenText(*token, textFlag, skipTimes);
        previous = token->kind;
    }
    return out;
}

bool substituteConstantsInTree(
    ZrETokenList &list, ZrConstantSet *constants, ZrETokenFactory &factory)
{
    const DepthGuard guard;
    if (guard.tooDeep())
        return false;
    bool replaced = false;
    for (int i = 0; i < list.size(); ++i) {
        ZrEToken *token = list.tokens.at(i);
        ZrConstant *constant = nullptr;
        if (token->kind == TK_LETTER && constants && !token->text.isEmpty())
            constant = constants->constantForLetter(token->text.at(0));
        if (constant) {
            const bool seen = constant->isReserved();
            constant->setReserved(true);
            if (seen) {
                double value = constant->value();
                // The sign goes into a "+" before the letter; spaces between
                // them are passed over ("3 + a" with a = -2 gives "3 - 2").
                int before = i - 1;
                while (list.kindAt(before) == TK_SPACE || list.kindAt(before) == TK_JOIN)
                    --before;
                if (value < 0 && list.kindAt(before) == TK_PLUS) {
                    ZrEToken *plus = list.tokens.at(before);
                    plus->set(TK_MINUS, QString(), plus->sourceText, plus->style);
                    value = std::fabs(value);
                }
                ZrEToken *number = factory.create(TK_NUMBER);
                number->text = formatPlainNumber(value);
                number->sourceText = token->sourceText;
                list.tokens[i] = number;
                replaced = true;
            }
        }
        for (ZrETokenList &child : list.tokens.at(i)->children)
            replaced = substituteConstantsInTree(child, constants, factory) || replaced;
    }
    return replaced;
}

QString ZrEquationEngine::rewriteForEvaluation(bool negate) const
{
    const KeywordSourceScope scope(this);
    QString text = evaluableListText(root, true);
    rewriteFunctionPowers(text);
    rewriteLogarithms(text);
    if (negate)
        text.replace(QLatin1Char('-'), QStringLiteral("-1*"));
    return text;
}

QString ZrEquationEngine::reemitText(bool textFlag, bool skipTimes) const
{
    const KeywordSourceScope scope(this);
    QString text = reemitListText(root, textFlag, skipTimes);
    if (options.GroupSubscripts)
        text.remove(QLatin1Char('\\'));
    return text;
}

QString ZrEquationEngine::substituteConstants(
    const QString &text, ZrConstantSet *constants, int profile)
{
    if (!constants)
        return text;
    ZrEOptions options(profile);
    options.QuotedText = true;
    ZrEquationEngine engine;
    engine.setText(text, options);
    const bool replaced = substituteConstantsInTree(engine.root, constants, engine.factory);
    return engine.reemitText(false, !replaced);
}
