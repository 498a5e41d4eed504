/*
 * Bracket searches over a token list, done as linear scans that look at token kinds alone, and the
 * insertion of tokens made by the factory.
 */
#include "ZrETokenList.h"

#include "ZrEToken.h"
#include "ZrETokenFactory.h"

int ZrETokenList::matchingClose(int i) const
{
    if (i < 0 || i >= size())
        return -1;
    if (tokens.at(i)->kind != TK_OPEN)
        return i;
    // The bracket at i counts too, so depth returns to 0 at its partner: from 0 in "(())" it runs
    // 1, 2, 1, 0 and gives 3.
    int depth = 0;
    for (int j = i; j < size(); ++j) {
        const int k = tokens.at(j)->kind;
        if (k == TK_OPEN)
            ++depth;
        else if (k == TK_CLOSE && --depth == 0)
            return j;
    }
    return -1;
}

int ZrETokenList::matchingOpen(int i) const
{
    if (i < 0 || i >= size() || tokens.at(i)->kind != TK_CLOSE)
        return -1;
    int depth = 0;
    for (int j = i; j >= 0; --j) {
        const int k = tokens.at(j)->kind;
        if (k == TK_CLOSE)
            ++depth;
        else if (k == TK_OPEN && --depth == 0)
            return j;
    }
    return -1;
}

QPair<int, int> ZrETokenList::innermostPair(int from) const
{
    int open = -1;
    for (int j = qMax(from, 0); j < size(); ++j) {
        const int k = tokens.at(j)->kind;
        // A later opening bracket replaces the earlier one, so "(())" gives (1, 2).
        if (k == TK_OPEN)
            open = j;
        else if (k == TK_CLOSE && open >= 0)
            return {open, j};
    }
    return {open, -1};
}

ZrEToken *ZrETokenList::insertNew(int i, int kind, ZrETokenFactory &factory)
{
    ZrEToken *token = factory.create(kind);
    if (kind == TK_POWER)
        token->text = QStringLiteral("^");
    // An index outside the list is clamped to the front or the end.
    tokens.insert(qBound(0, i, size()), token);
    return token;
}
