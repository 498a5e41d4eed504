#include "ZrETokenisePasses.h"

#include "ZrELimits.h"
#include "ZrEToken.h"
#include "ZrETokenFactory.h"
#include "ZrLocaleSeparators.h"
#include "ZrTextTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr char16_t tabMark = 0x00BB;

/// One piece taken out of a raw text. Pieces are never scanned again by
/// the pass that made them, so a TK_RAW keyword value is expanded once.
struct Piece
{
    int first = -1; ///< -1: none
    int last = -1;
    int kind = TK_RAW;
    QString text; ///< empty: the characters first..last
    QString sourceText;
};

/// The characters first..first + length - 1 of text. A one-character
/// Latin-1 text shares static data, so the many one-character tokens (each
/// letter, digit, sign and bracket) allocate nothing; writing to such a
/// text detaches it as usual.
QString pieceText(const QString &text, int first, int length)
{
    if (length == 1 && text.at(first).unicode() < 256) {
        static const std::array<QChar, 256> latin1 = [] {
            std::array<QChar, 256> characters;
            for (int c = 0; c < 256; ++c)
                characters[c] = QChar(c);
            return characters;
        }();
        return QString::fromRawData(&latin1[text.at(first).unicode()], 1);
    }
    return text.mid(first, length);
}

void appendRaw(QList<ZrEToken *> &out, ZrETokenFactory &factory, const QString &text, int first)
{
    // Empty raw texts are removed at the end of every pass anyway.
    if (first >= text.size())
        return;
    ZrEToken *raw = factory.create(TK_RAW);
    raw->text = pieceText(text, first, int(text.size()) - first);
    out.append(raw);
}

/// Cuts every raw token into the pieces that scan finds. scan(text, from)
/// returns the next piece of the text at or after from.
template<typename Scanner>
void runSplitPass(ZrETokenList &list, ZrETokenFactory &factory, const Scanner &scan)
{
    // The output list is built only once a raw token is cut or dropped, so a
    // pass that finds nothing costs no allocation.
    QList<ZrEToken *> out;
    bool building = false;
    for (int t = 0; t < list.size(); ++t) {
        ZrEToken *token = list.tokens.at(t);
        Piece piece;
        if (token->kind == TK_RAW && !token->text.isEmpty())
            piece = scan(token->text, 0);
        const bool drop = token->kind == TK_RAW && token->text.isEmpty();
        if (!building) {
            if (piece.first < 0 && !drop)
                continue;
            building = true;
            out.reserve(list.size() + 8);
            out.append(list.tokens.mid(0, t));
        }
        if (drop)
            continue;
        if (piece.first < 0) {
            out.append(token);
            continue;
        }
        const QString text = token->text;
        int pos = 0;
        bool first = true;
        while (piece.first >= 0) {
            if (piece.first > pos) {
                if (first) {
                    // The raw token keeps the text before the first piece.
                    token->text = pieceText(text, pos, piece.first - pos);
                    out.append(token);
                } else {
                    ZrEToken *raw = factory.create(TK_RAW);
                    raw->text = pieceText(text, pos, piece.first - pos);
                    out.append(raw);
                }
            }
            first = false;
            ZrEToken *made = factory.create(piece.kind);
            made->text = piece.text.isEmpty()
                ? pieceText(text, piece.first, piece.last - piece.first + 1)
                : piece.text;
            made->sourceText = piece.sourceText;
            out.append(made);
            pos = piece.last + 1;
            piece = pos < text.size() ? scan(text, pos) : Piece();
        }
        appendRaw(out, factory, text, pos);
    }
    if (building)
        list.tokens = out;
}

Piece tablePiece(const ZrTextTable &table, const QString &text, int from, bool wholeWord)
{
    for (int j = from; j < text.size(); ++j) {
        const int i = table.matchAt(text, j);
        if (i < 0)
            continue;
        const ZrTextEntry &e = table.entry(i);
        const int last = j + int(e.key.size()) - 1;
        if (wholeWord) {
            const bool spaceBefore
                = j == 0 || text.at(j - 1) == QLatin1Char(' ') || text.at(j - 1) == QChar(tabMark);
            const bool spaceAfter = last + 1 >= text.size() || text.at(last + 1) == QLatin1Char(' ')
                || text.at(last + 1) == QChar(tabMark);
            if (!spaceBefore || !spaceAfter)
                continue;
        }
        Piece p;
        p.first = j;
        p.last = last;
        p.kind = e.kind;
        p.text = e.value;
        // Readers take only the longest key that starts the source text, so
        // the rest is kept up to a bound: whole rests would make the texts of
        // n keywords in one raw piece grow as n squared.
        p.sourceText
            = text.mid(j, std::max<qsizetype>(ZrELimits::keywordSourceLimit, e.key.size()));
        return p;
    }
    return Piece();
}

} // namespace

void splitQuotedText(ZrETokenList &list, ZrETokenFactory &factory)
{
    runSplitPass(list, factory, [](const QString &text, int from) {
        Piece p;
        const int open = text.indexOf(QLatin1Char('"'), from);
        if (open < 0)
            return p;
        const int close = text.indexOf(QLatin1Char('"'), open + 1);
        p.first = open;
        p.last = close < 0 ? int(text.size()) - 1 : close;
        p.kind = TK_TEXT;
        return p;
    });
}

void splitTableKeywords(ZrETokenList &list, ZrETokenFactory &factory, const ZrTextTable &table)
{
    if (table.count() == 0) {
        runSplitPass(list, factory, [](const QString &, int) { return Piece(); });
        return;
    }
    runSplitPass(list, factory,
        [&table](const QString &text, int from) { return tablePiece(table, text, from, false); });
}

void splitWholeWordKeywords(ZrETokenList &list, ZrETokenFactory &factory, const ZrTextTable &table)
{
    runSplitPass(list, factory,
        [&table](const QString &text, int from) { return tablePiece(table, text, from, true); });
}

void splitNumbers(ZrETokenList &list, ZrETokenFactory &factory)
{
    // The system locale's decimal point, not the options' DecimalPoint.
    const QChar point = ZrLocaleSeparators().decimalPoint;
    runSplitPass(list, factory, [point](const QString &text, int from) {
        Piece p;
        auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
        int start = from;
        while (start < text.size() && !isDigit(text.at(start)) && text.at(start) != point)
            ++start;
        if (start >= text.size())
            return p;
        int end = start;
        bool pointTaken = false;
        while (end < text.size()) {
            const QChar c = text.at(end);
            if (isDigit(c)) {
                ++end;
            } else if (c == point && !pointTaken) {
                pointTaken = true;
                ++end;
            } else {
                break;
            }
        }
        if (end - start > 1 && text.at(end - 1) == QLatin1Char('.'))
            --end;
        p.first = start;
        p.last = end - 1;
        p.kind = (end - start == 1 && text.at(start) == QLatin1Char('.')) ? TK_TEXT : TK_NUMBER;
        return p;
    });
}

void splitAtCharacters(
    ZrETokenList &list, ZrETokenFactory &factory, const QString &characters, int kind)
{
    splitAtCharacterKinds(list, factory, {{characters, kind}});
}

ZrECharacterKinds::ZrECharacterKinds(const QList<QPair<QString, int>> &sets)
{
    for (const QPair<QString, int> &set : sets) {
        for (QChar c : set.first) {
            if (c.unicode() < 256) {
                if (!m_latin1[c.unicode()])
                    m_latin1[c.unicode()] = set.second;
            } else if (!m_others.contains(c.unicode())) {
                m_others.insert(c.unicode(), set.second);
            }
        }
    }
}

void splitAtCharacterKinds(
    ZrETokenList &list, ZrETokenFactory &factory, const QList<QPair<QString, int>> &sets)
{
    splitAtCharacterKinds(list, factory, ZrECharacterKinds(sets));
}

void splitAtCharacterKinds(
    ZrETokenList &list, ZrETokenFactory &factory, const ZrECharacterKinds &kinds)
{
    runSplitPass(list, factory, [&kinds](const QString &text, int from) {
        Piece p;
        for (int j = from; j < text.size(); ++j) {
            if (const int kind = kinds.kindOf(text.at(j))) {
                p.first = p.last = j;
                p.kind = kind;
                break;
            }
        }
        return p;
    });
}

void pairBars(ZrETokenList &list)
{
    int depth = 0;
    bool lastClosed = true;
    for (int i = 0; i < list.size(); ++i) {
        ZrEToken *token = list.tokens.at(i);
        if (token->kind != TK_BAR)
            continue;
        const int before = list.kindAt(i - 1);
        // A bar directly after another bar token (already paired or not).
        const bool afterBar = i > 0
            && (before == TK_BAR || list.textAt(i - 1) == QLatin1String("|"))
            && (before == TK_BAR || before == TK_OPEN || before == TK_CLOSE);
        bool opens;
        if (afterBar)
            opens = depth == 0 || !lastClosed;
        else
            opens = depth == 0;
        if (opens) {
            ++depth;
            lastClosed = false;
        } else {
            --depth;
            lastClosed = true;
        }
        token->kind = opens ? TK_OPEN : TK_CLOSE;
        token->text = QStringLiteral("|");
    }
}
