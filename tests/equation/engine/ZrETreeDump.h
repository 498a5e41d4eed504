#pragma once

#include "ZrEToken.h"
#include "ZrETokenList.h"

#include <QString>

/// A compact text form of a token tree for tests: each token as
/// KIND"text", then @level and #stackDepth when not 0, then its child
/// lists in braces up to the last non-empty one. Invisible brackets show
/// as OPEN"" and CLOSE"", invisible groups as GROUP",".
namespace ZrETreeDump {

inline QString kindName(int kind)
{
    static const char *const names[] = {"NONE", "NUMBER", "POWER", "FUNCTION", "INVFUNCTION",
        "SQRT", "ROOT", "ROOTBASE", "BIGOP", "LISTSEP", "UNIT", "SYMBOL", "COMPARISON", "GREEK",
        "MODIFIER", "PLUS", "MINUS", "SLASH", "TIMES", "RAW", "TEXT", "SPACE", "JOIN", "OPEN",
        "CLOSE", "K25", "K26", "LETTER", "SUBSCRIPT", "SEGMENT", "EQUALS", "VECTOR", "GROUP",
        "FRACTION", "STACK", "K35", "ARROWRIGHT", "ARROWLEFT", "ARROWBOTH", "GREATER", "LESS",
        "DEGREE", "TAB", "MATRIX", "BAR", "ARC", "DIV", "PERM", "COMB", "WHOLE", "CHECK", "ALIGN",
        "SMALLFRACTION", "SPECIAL", "HASH", "NUMBERSET", "MISC", "AMP", "RATIO", "CIRCLED"};
    return kind >= 0 && kind <= 59 ? QString::fromLatin1(names[kind])
                                   : QStringLiteral("K%1").arg(kind);
}

inline QString dumpList(const ZrETokenList &list, int depth = 0);

inline QString dumpToken(const ZrEToken *token, int depth)
{
    QString out = kindName(token->kind) + QLatin1Char('"') + token->text + QLatin1Char('"');
    if (token->level != 0.0)
        out += QLatin1Char('@') + QString::number(token->level);
    if (token->stackDepth != 0)
        out += QLatin1Char('#') + QString::number(token->stackDepth);
    if (token->style != 0)
        out += QLatin1Char('%') + QString::number(token->style);
    int last = 2;
    while (last >= 0 && token->children[last].isEmpty())
        --last;
    if (depth > 100)
        return out + QStringLiteral("{...}");
    for (int l = 0; l <= last; ++l)
        out += QLatin1Char('{') + dumpList(token->children[l], depth + 1) + QLatin1Char('}');
    return out;
}

inline QString dumpList(const ZrETokenList &list, int depth)
{
    QStringList parts;
    for (const ZrEToken *token : list.tokens)
        parts << dumpToken(token, depth);
    return parts.join(QLatin1Char(' '));
}

} // namespace ZrETreeDump
