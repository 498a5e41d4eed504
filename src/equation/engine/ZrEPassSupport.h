#pragma once

#include "ZrELimits.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrETokenList.h"

#include <initializer_list>

// Small helpers shared by the grouping and collapse passes.
namespace ZrEPass {

/// Child lists deeper than this are not visited by the recursive passes.
constexpr int maxDepth = ZrELimits::maxPassDepth;

inline bool isOneOf(int kind, std::initializer_list<int> kinds)
{
    for (int k : kinds)
        if (k == kind)
            return true;
    return false;
}

/// Inserts an invisible bracket (empty text) of the kind at i.
inline ZrEToken *insertInvisible(ZrETokenList &list, int i, int kind, ZrETokenFactory &factory)
{
    return list.insertNew(i, kind, factory);
}

/// Last index of the group at i: the balancing close of a TK_OPEN (the last
/// token when unmatched) or i itself; -1 when i is outside the list.
inline int groupEnd(const ZrETokenList &list, int i)
{
    if (i < 0 || i >= list.size())
        return -1;
    const int close = list.matchingClose(i);
    return close < 0 ? list.size() - 1 : close;
}

/// Empties the texts of the first and last token of a range when they are
/// an opening and a closing bracket.
inline void makeRangeInvisible(ZrETokenList &list, int first, int last)
{
    if (first < 0 || last < first)
        return;
    if (list.kindAt(first) == TK_OPEN)
        list.tokens.at(first)->text.clear();
    if (list.kindAt(last) == TK_CLOSE)
        list.tokens.at(last)->text.clear();
}

/// Takes tokens first..last out of the list (nothing when last < first).
inline QList<ZrEToken *> takeRange(ZrETokenList &list, int first, int last)
{
    QList<ZrEToken *> taken;
    if (first < 0 || last < first || first >= list.size())
        return taken;
    last = qMin(last, list.size() - 1);
    taken = list.tokens.mid(first, last - first + 1);
    list.tokens.remove(first, last - first + 1);
    return taken;
}

/// A new token of the kind with the given text (and the old token's
/// source text) in place of the token at i; the old one leaves the tree.
inline ZrEToken *replaceAt(
    ZrETokenList &list, int i, int kind, const QString &text, ZrETokenFactory &factory)
{
    ZrEToken *fresh = factory.create(kind);
    fresh->text = text;
    fresh->sourceText = list.tokens.at(i)->sourceText;
    list.tokens[i] = fresh;
    return fresh;
}

} // namespace ZrEPass
