#pragma once

#include "ZrEBox.h"

#include <QList>
#include <QPair>
#include <QString>

class ZrEOptions;
class ZrEToken;
class ZrETokenFactory;

/// An ordered list of equation tokens. It never owns its tokens: the
/// engine's factory does. Indexes are 0-based; the queries never change
/// the list and answer a neutral value outside it.
class ZrETokenList
{
public:
    ZrEBox extent; ///< the list's layout result
    QList<ZrEToken *> tokens;
    bool dirty = true;

    int size() const { return int(tokens.size()); }
    bool isEmpty() const { return tokens.isEmpty(); }
    /// Kind at i; 0 (TK_NONE) outside the list.
    inline int kindAt(int i) const;
    /// Text at i; empty outside the list.
    inline const QString &textAt(int i) const;
    /// Token at i; null outside the list.
    ZrEToken *tokenAt(int i) const { return i >= 0 && i < size() ? tokens.at(i) : nullptr; }
    /// For a TK_OPEN at i the balancing TK_CLOSE, or -1 when the list ends
    /// first; for any other token i itself; -1 outside the list.
    int matchingClose(int i) const;
    /// For a TK_CLOSE at i the balancing TK_OPEN counting backwards; -1
    /// when none or when the token at i is no TK_CLOSE.
    int matchingOpen(int i) const;
    /// From index from: the latest TK_OPEN before the first TK_CLOSE that
    /// follows one, as (open, close); open -1 when there is no TK_OPEN at
    /// or after from, close -1 when none follows the last opening bracket.
    QPair<int, int> innermostPair(int from) const;
    /// Creates a token of the kind (text "^" for TK_POWER) and inserts it.
    ZrEToken *insertNew(int i, int kind, ZrETokenFactory &factory);

    // ---- Text exports (ZrELatex.cpp).
    /// prefix, the LaTeX text of the tokens, suffix.
    QString toLaTeX(const QString &prefix, const QString &suffix, const ZrEOptions &options) const;
};
