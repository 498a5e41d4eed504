#include "ZrEEvalText.h"

#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrELimits.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrETokenList.h"
#include "ZrEquationEngine.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

/// The two plain-text forms of the tree.
enum TextForm {
    EvaluableForm, ///< what the expression compiler reads
    ReemittedForm ///< the input syntax again
};

/// One writing of a tree as text: the form and its switches, the engine
/// whose keyword tables tell how long a typed keyword is (none: the whole
/// source text), and the nesting of the walk.
struct TextWriter
{
    TextForm form;
    bool textFlag;
    bool skipTimes;
    const ZrEquationEngine *keywordSource;
    int depth = 0;

    QString list(const ZrETokenList &tokens);
    QString token(const ZrEToken &t);
    /// The rows that both forms share; false when the kind's text differs.
    bool commonText(const ZrEToken &t, QString &out) const;
    /// The keyword as typed. A keyword token's source text runs from the
    /// keyword to the end of the raw piece it was found in, and the tokens
    /// after it write that rest again; the engine's table gives the
    /// keyword's length (its longest key that starts the source text, the
    /// one the tokeniser matched).
    QString typedKeyword(const ZrEToken &t) const;
};

QString TextWriter::typedKeyword(const ZrEToken &t) const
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
    return QLatin1Char('"') + unquotedText(text) + QLatin1Char('"');
}

bool TextWriter::commonText(const ZrEToken &t, QString &out) const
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

/// The text in brackets unless brackets already hold all of it.
QString bracketed(const QString &text)
{
    if (text.startsWith(QLatin1Char('(')) && matchingParenIndex(text, 0) == text.size() - 1)
        return text;
    return QLatin1Char('(') + text + QLatin1Char(')');
}

/// A root in the input syntax, its radicand bracketed: "sqrt(x-1)",
/// "3root(x-1)", or the power "(x-1)^((1)/(n+1))" for an index that is no
/// whole number or single letter, which "root" would not take whole.
QString typedRoot(const QString &radicand, const QString &index)
{
    if (index.trimmed().isEmpty() || index == QLatin1String("()"))
        return QStringLiteral("sqrt") + bracketed(radicand);
    const bool whole
        = std::all_of(index.cbegin(), index.cend(), [](QChar c) { return c.isDigit(); });
    if (whole || (index.size() == 1 && index.at(0).isLetter()))
        return index + QStringLiteral("root") + bracketed(radicand);
    return bracketed(radicand) + QStringLiteral("^((1)/") + bracketed(index) + QLatin1Char(')');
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

namespace {

QString TextWriter::token(const ZrEToken &t)
{
    QString out;
    if (commonText(t, out))
        return out;
    const bool evaluable = form == EvaluableForm;
    auto l = [&](int n) { return list(t.children[n]); };
    // The evaluable form separates arguments with ",", the input syntax with
    // the locale's list separator.
    auto separator
        = [&] { return evaluable ? QChar(QLatin1Char(',')) : ZrLocaleSeparators().listSeparator; };
    switch (t.kind) {
    case TK_NUMBER: {
        if (evaluable)
            return t.text;
        QString number = t.text;
        return number.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    }
    case TK_POWER:
        return evaluable ? QLatin1Char('^') + l(0) : QStringLiteral("^(") + l(0) + QLatin1Char(')');
    case TK_SQRT:
        return evaluable ? QStringLiteral("sqrt") + l(0)
                         : QStringLiteral("sqrt(") + l(0) + QLatin1Char(')');
    case TK_ROOT:
        return evaluable ? rootAsPower(l(0), l(1)) : typedRoot(l(0), l(1));
    case TK_BIGOP:
        out = bigOperatorArguments(t, l(0), l(1), separator());
        if (!evaluable && !t.children[2].isEmpty())
            out += l(2);
        return out;
    case TK_GREEK:
        if (t.text == QLatin1String("p"))
            return evaluable ? QString(QChar(0x03C0)) : QStringLiteral("pi");
        if (!evaluable && t.text == QLatin1String("q"))
            return QStringLiteral("th");
        return t.text;
    case TK_TEXT:
    case TK_RATIO:
        return evaluable && textFlag ? QString() : quoted(t.text);
    case 25:
        return evaluable ? QStringLiteral("(") : QString();
    case 26:
        return evaluable ? QStringLiteral(")") : QString();
    case TK_SPACE:
        return evaluable ? QString() : QStringLiteral(" ");
    case TK_SUBSCRIPT:
        return QLatin1Char('\\') + l(0);
    case TK_GROUP:
        if (t.text == QLatin1String("|,|") || t.text == QLatin1String("|[,]|"))
            return evaluable ? QStringLiteral("(abs(") + l(0) + QStringLiteral("))")
                             : QStringLiteral("|[") + l(0) + QStringLiteral("]|");
        if (t.text == QLatin1String("[|,|]"))
            return evaluable ? QStringLiteral("(gint(") + l(0) + QStringLiteral("))")
                             : QStringLiteral("[|") + l(0) + QStringLiteral("|]");
        if (evaluable)
            return QLatin1Char('(') + l(0) + QLatin1Char(')');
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
        return QLatin1Char('(') + l(0) + (evaluable ? QStringLiteral("/") : QStringLiteral(")/("))
            + l(1) + QLatin1Char(')');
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
        return permComb(t, l(0), l(1), separator());
    default:
        return QString();
    }
}

/// A minus before a number that carries a power ("-2^2", "x/-2^2"), or
/// such a number with the minus fused into it: the compiler would read the
/// minus as the number's sign and raise the negative number, so the
/// evaluable text writes "-1*" for it: -2^2 is -(2^2).
bool carriesNegatedPower(const ZrETokenList &tokens, int i)
{
    auto nextKind = [&tokens](int from) {
        while (tokens.kindAt(from) == TK_SPACE || tokens.kindAt(from) == TK_JOIN)
            ++from;
        return std::pair<int, int>(tokens.kindAt(from), from);
    };
    const ZrEToken *t = tokens.tokens.at(i);
    if (t->kind == TK_NUMBER)
        return t->text.startsWith(QLatin1Char('-')) && nextKind(i + 1).first == TK_POWER;
    if (t->kind != TK_MINUS)
        return false;
    const auto [kind, at] = nextKind(i + 1);
    return kind == TK_NUMBER && !tokens.textAt(at).startsWith(QLatin1Char('-'))
        && nextKind(at + 1).first == TK_POWER;
}

QString TextWriter::list(const ZrETokenList &tokens)
{
    ++depth;
    struct Leave
    {
        int &depth;
        ~Leave() { --depth; }
    } leave {depth};
    if (depth > ZrELimits::maxExportDepth)
        return QString();
    const bool evaluable = form == EvaluableForm;
    QString out;
    int previous = TK_NONE;
    for (int i = 0; i < tokens.size(); ++i) {
        const ZrEToken *t = tokens.tokens.at(i);
        if (t->kind == TK_JOIN || (evaluable && t->kind == TK_SPACE))
            continue;
        // The evaluable form makes every implicit product explicit; the
        // input syntax needs "*" only where two numbers would run together.
        if (evaluable ? isImplicitProduct(previous, t->kind)
                      : previous == TK_NUMBER && t->kind == TK_NUMBER)
            out += QLatin1Char('*');
        if (evaluable && carriesNegatedPower(tokens, i))
            out += QStringLiteral("-1*") + token(*t).mid(1);
        else if (evaluable || !(skipTimes && t->kind == TK_TIMES))
            out += token(*t);
        previous = t->kind;
    }
    return out;
}

bool substituteConstantsAt(
    ZrETokenList &list, ZrConstantSet *constants, ZrETokenFactory &factory, int depth)
{
    if (depth > ZrELimits::maxExportDepth)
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
            replaced = substituteConstantsAt(child, constants, factory, depth + 1) || replaced;
    }
    return replaced;
}

} // namespace

QString evaluableTokenText(const ZrEToken &token, bool textFlag)
{
    return TextWriter {EvaluableForm, textFlag, false, nullptr}.token(token);
}

QString reemittedTokenText(const ZrEToken &token, bool textFlag, bool skipTimes)
{
    return TextWriter {ReemittedForm, textFlag, skipTimes, nullptr}.token(token);
}

QString evaluableListText(const ZrETokenList &list, bool textFlag)
{
    return TextWriter {EvaluableForm, textFlag, false, nullptr}.list(list);
}

QString reemitListText(const ZrETokenList &list, bool textFlag, bool skipTimes)
{
    return TextWriter {ReemittedForm, textFlag, skipTimes, nullptr}.list(list);
}

bool substituteConstantsInTree(
    ZrETokenList &list, ZrConstantSet *constants, ZrETokenFactory &factory)
{
    return substituteConstantsAt(list, constants, factory, 1);
}

QString ZrEquationEngine::rewriteForEvaluation(bool negate) const
{
    if (!readsForEvaluation) {
        ZrEquationEngine reader;
        reader.readsForEvaluation = true;
        reader.setText(text, options);
        return reader.rewriteForEvaluation(negate);
    }
    QString text = TextWriter {EvaluableForm, true, false, this}.list(root);
    rewriteFunctionPowers(text);
    rewriteLogarithms(text);
    if (negate)
        text.replace(QLatin1Char('-'), QStringLiteral("-1*"));
    return text;
}

QString ZrEquationEngine::reemitText(bool textFlag, bool skipTimes) const
{
    QString text = TextWriter {ReemittedForm, textFlag, skipTimes, this}.list(root);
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

QString ZrEquationEngine::graphedText(const QString &text, ZrConstantSet *constants, int profile)
{
    ZrEOptions options(profile);
    options.QuotedText = true;
    ZrEquationEngine engine;
    engine.readsForEvaluation = true;
    engine.setText(text, options);
    const bool replaced
        = constants && substituteConstantsInTree(engine.root, constants, engine.factory);
    return engine.reemitText(false, !replaced);
}
