#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <array>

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
/// The token kind of each character for the single-character splits of
/// several sets: a character of more than one set gets the kind of the
/// first, as when the splits run one after another in the order of the sets.
class ZrECharacterKinds
{
public:
    ZrECharacterKinds() = default;
    explicit ZrECharacterKinds(const QList<QPair<QString, int>> &sets);
    /// 0 (TK_NONE) for a character of no set.
    int kindOf(QChar c) const
    {
        return c.unicode() < 256 ? m_latin1[c.unicode()] : m_others.value(c.unicode(), 0);
    }

private:
    std::array<int, 256> m_latin1 {};
    QHash<char16_t, int> m_others;
};

/// Every character of the set becomes its own token of the kind.
void splitAtCharacters(
    ZrETokenList &list, ZrETokenFactory &factory, const QString &characters, int kind);
/// The character splits of several sets in one pass, with the result of
/// running them one after another in the given order.
void splitAtCharacterKinds(
    ZrETokenList &list, ZrETokenFactory &factory, const QList<QPair<QString, int>> &sets);
/// The same with the kinds made from the sets beforehand.
void splitAtCharacterKinds(
    ZrETokenList &list, ZrETokenFactory &factory, const ZrECharacterKinds &kinds);
/// TK_BAR tokens become opening or closing "|" brackets, paired left to right.
void pairBars(ZrETokenList &list);
