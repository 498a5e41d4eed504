/*
 * Implements the nodes of the equation tree and the helpers that work on them: filling and
 * appending tokens, passing script levels down, changing kinds, and reading stacks and numeric
 * lists. The recursive helpers count their depth and stop at maxTokenWalkDepth, which bounds the
 * call stack on deeply nested input.
 */
#include "ZrEToken.h"

#include "ZrELimits.h"
#include "ZrETokenFactory.h"

#include <utility>

namespace {

using ZrELimits::maxTokenWalkDepth;

// The kind is changed before the depth test, so tokens at the limit still change while those below
// keep their kind. A match does not end the descent.
void retagSubtree(ZrEToken *token, int from, int to, int depth)
{
    if (token->kind == from)
        token->kind = to;
    if (depth >= maxTokenWalkDepth)
        return;
    for (ZrETokenList &list : token->children)
        for (ZrEToken *child : std::as_const(list.tokens))
            retagSubtree(child, from, to, depth + 1);
}

bool isNumericAt(const ZrETokenList &list, int depth)
{
    for (const ZrEToken *token : list.tokens) {
        if (token->kind != TK_NUMBER && token->kind != TK_GROUP)
            return false;
        // Lists below the limit are not looked at and count as numeric. A group is judged by its
        // content: (3) passes, (3+1) fails because of the plus.
        if (depth < maxTokenWalkDepth)
            for (const ZrETokenList &child : token->children)
                if (!isNumericAt(child, depth + 1))
                    return false;
    }
    return true;
}

void assignLevelAt(ZrEToken *token, double level, const ZrEOptions &options, int depth)
{
    token->level = level;
    if (depth >= maxTokenWalkDepth)
        return;
    // Children inherit the level unless their kind's case raises it. For a subscript inside a
    // power at level 0, the subscript gets 1 and its own script 1 + 1.5 = 2.5.
    double levels[3] = {level, level, level};
    bool visitThird = false;
    switch (token->kind) {
    case TK_POWER:
        levels[0] = levels[1] = level + 1;
        break;
    case TK_ROOT:
        levels[1] = level + 1;
        break;
    case TK_BIGOP:
        if (token->text == QLatin1String("@"))
            levels[0] = level + 1.25;
        else if (token->text != QLatin1String("box") && token->text != QLatin1String("so"))
            levels[0] = level + 1;
        levels[1] = level + 1;
        // List 2 of a big operator is its body and keeps the operator's level. For other kinds
        // that list is not visited.
        visitThird = true;
        break;
    case TK_SUBSCRIPT:
        levels[0] = levels[1] = level + 1.5;
        break;
    case TK_GROUP:
        levels[1] = level + 1;
        break;
    case TK_PERM:
    case TK_COMB:
        levels[0] = levels[1] = level + 1;
        break;
    default:
        break;
    }
    for (int l = 0; l < (visitThird ? 3 : 2); ++l)
        for (ZrEToken *child : std::as_const(token->children[l].tokens))
            assignLevelAt(child, levels[l], options, depth + 1);
}

} // namespace

ZrEToken::ZrEToken() = default;

// Child lists, level and box are untouched, so a reused token keeps its old children.
void ZrEToken::set(int newKind, const QString &newText, const QString &newSourceText, int newStyle)
{
    kind = newKind;
    text = newText;
    sourceText = newSourceText;
    style = newStyle;
    dirty = true;
}

ZrEToken *ZrEToken::appendNew(int newKind, ZrETokenFactory &factory)
{
    ZrEToken *token = factory.create(newKind);
    if (newKind == TK_POWER)
        token->text = QStringLiteral("^");
    else if (newKind == TK_PLUS)
        token->text = QStringLiteral("+");
    children[0].tokens.append(token);
    return token;
}

void ZrEToken::assignLevel(double newLevel, const ZrEOptions &options)
{
    assignLevelAt(this, newLevel, options, 0);
}

void ZrEToken::setBox(const ZrEBox &b)
{
    width = b.width;
    height = b.height;
    descent = b.descent;
    shift = b.shift;
    raise = b.raise;
}

void retagKind(ZrEToken *token, int from, int to)
{
    if (!token)
        return;
    // Here 0 means "whatever the kind" and changes this token alone, so kind 0 cannot be searched
    // for in a subtree.
    if (from == 0)
        token->kind = to;
    else
        retagSubtree(token, from, to, 0);
}

bool isNumericList(const ZrETokenList &list)
{
    return isNumericAt(list, 0);
}

int stackRows(const ZrEToken *token)
{
    int rows = 0;
    // Iterative down the chain; a chain is bounded by the token count.
    while (token && token->kind == TK_STACK && !token->children[1].isEmpty()) {
        const ZrEToken *next = token->children[1].tokens.first();
        // The last stack counts its own row and the plain row below it. With three rows the first
        // stack adds 1 and the second returns 1 + 2 = 3.
        if (next->kind != TK_STACK)
            return rows + 2;
        ++rows;
        token = next;
    }
    return rows;
}

ZrEToken *stackCell(const ZrEToken *token, int row)
{
    if (!token || token->kind != TK_STACK || row < 0)
        return nullptr;
    const ZrEToken *stack = token;
    for (int r = 0;; ++r) {
        if (r == row)
            return stack->children[0].tokenAt(0);
        ZrEToken *next = stack->children[1].tokenAt(0);
        if (!next)
            return nullptr;
        // A token that is not a stack ends the chain and is itself the last row, so it answers for
        // row r + 1 only.
        if (next->kind != TK_STACK)
            return r + 1 == row ? next : nullptr;
        stack = next;
    }
}

QString unquotedText(const QString &text)
{
    QString inner = text;
    // At most one quote goes from each end. The second test sees the shortened text, so a lone
    // quote gives an empty string.
    if (inner.startsWith(QLatin1Char('"')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char('"')))
        inner.chop(1);
    return inner;
}
