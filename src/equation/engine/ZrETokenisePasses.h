#pragma once

#include <QList>
#include <QPair>
#include <QString>

class ZrETokenList;
class ZrETokenFactory;
class ZrTextTable;

// The passes that cut the TK_RAW tokens of the root list into tokens. Each
// works only on TK_RAW tokens, leaves the raw text between the pieces it
// takes out as TK_RAW, and removes raw tokens left empty.

/// Text between double quotes, quotes included, becomes TK_TEXT; an
/// unclosed quote runs to the end of its raw token.
void splitQuotedText(ZrETokenList &list, ZrETokenFactory &factory);
/// At the leftmost position where a key of the table starts, the first
/// entry in table order is split out. A TK_RAW entry's value is not
/// searched again by this pass.
void splitTableKeywords(ZrETokenList &list, ZrETokenFactory &factory, const ZrTextTable &table);
/// As splitTableKeywords, counting a match only between spaces or U+00BB
/// (the ends of the raw text count as spaces).
void splitWholeWordKeywords(ZrETokenList &list, ZrETokenFactory &factory, const ZrTextTable &table);
/// Runs of digits with at most one decimal point (the system locale's)
/// become TK_NUMBER; a trailing full stop is left out; a lone "." is TK_TEXT.
void splitNumbers(ZrETokenList &list, ZrETokenFactory &factory);
/// Every character of the set becomes its own token of the kind.
void splitAtCharacters(
    ZrETokenList &list, ZrETokenFactory &factory, const QString &characters, int kind);
/// The character splits of several sets in one pass, with the result of
/// running them one after another in the given order.
void splitAtCharacterKinds(
    ZrETokenList &list, ZrETokenFactory &factory, const QList<QPair<QString, int>> &sets);
/// TK_BAR tokens become opening or closing "|" brackets, paired left to right.
void pairBars(ZrETokenList &list);
