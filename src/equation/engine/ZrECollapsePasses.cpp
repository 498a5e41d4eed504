/*
 * Turns a flat list of equation tokens into a tree, pass by pass: operators take their operands
 * out of the list into their child lists, and bracket pairs become TK_GROUP tokens. Passes that
 * take bracketed operands look for TK_OPEN and TK_CLOSE, so they must run before groupBrackets;
 * those for overlines, two-row groups and hidden subscript brackets look for TK_GROUP and must run
 * after it. Scans that shorten the list often run from the right, so the indexes still to be
 * visited stay valid. The recursive passes stop at a depth bound and leave deeper tokens
 * unchanged.
 */
#include "ZrECollapsePasses.h"

#include "ZrELimits.h"

#include "ZrEOptions.h"
#include "ZrEPassSupport.h"
#include "ZrNumberText.h"

#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

using namespace ZrEPass;

namespace {

// Runs a pass on the listed child lists of each token, one level deeper. The pass must not change
// the list itself, because the loop is walking over it.
template<typename Pass>
void forChildLists(ZrETokenList &list, int depth, Pass &&pass, std::initializer_list<int> lists)
{
    if (depth >= maxDepth)
        return;
    // A pass changes nothing in an empty list.
    for (ZrEToken *token : std::as_const(list.tokens))
        for (int l : lists)
            if (!token->children[l].isEmpty())
                pass(token->children[l], depth + 1);
}

/// Moves the group at i into child list 0 of the operator (brackets made
/// invisible when asked); returns the number of tokens taken.
int takeGroupInto(ZrETokenList &list, int i, ZrETokenList &target, bool invisible)
{
    // A negative end means there is no operand: the target is left alone and 0 is returned.
    const int end = groupEnd(list, i);
    if (end < 0)
        return 0;
    // Has to happen before the move, as i and end are positions in the source list.
    if (invisible)
        makeRangeInvisible(list, i, end);
    target.tokens = takeRange(list, i, end);
    return end - i + 1;
}

/// Moves the bracket group that ends at the token before i into the
/// target; returns the number of tokens taken (0 when there is none).
int takeLeftGroupInto(ZrETokenList &list, int i, ZrETokenList &target)
{
    if (i <= 0 || list.kindAt(i - 1) != TK_CLOSE)
        return 0;
    // With the operator at 6 and the matching bracket at 2, tokens 2 to 5 move and 4 is returned.
    // The operator then stands at 2, which is why callers subtract the result from their index.
    const int open = list.matchingOpen(i - 1);
    if (open < 0)
        return 0;
    makeRangeInvisible(list, open, i - 1);
    target.tokens = takeRange(list, open, i - 1);
    return i - open;
}

void collapsePrefixAt(ZrETokenList &list, int kind, ZrETokenFactory &factory, int depth)
{
    forChildLists(list, depth,
        [&](ZrETokenList &child, int d) { collapsePrefixAt(child, kind, factory, d); }, {0, 1, 2});
    // From the right, nested operators resolve from the inside out: in "sqrt(sqrt(x))" the inner
    // root takes its group first, and the outer one then takes a group that already holds the
    // finished inner root.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.kindAt(i) != kind)
            continue;
        // Subscripts and arcs get an empty text; roots keep "sqrt" or "sr".
        const QString text = kind == TK_SQRT ? list.textAt(i) : QString();
        ZrEToken *fresh = replaceAt(list, i, kind, text, factory);
        // Subscripts keep their brackets as typed; the other prefix operators have them made
        // invisible.
        takeGroupInto(list, i + 1, fresh->children[0], kind != TK_SUBSCRIPT);
    }
}

void collapseRootsAt(ZrETokenList &list, ZrETokenFactory &factory, int depth)
{
    forChildLists(list, depth,
        [&](ZrETokenList &child, int d) { collapseRootsAt(child, factory, d); }, {0, 1, 2});
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.kindAt(i) != TK_ROOT)
            continue;
        ZrEToken *fresh = replaceAt(list, i, TK_ROOT, list.textAt(i), factory);
        takeGroupInto(list, i + 1, fresh->children[0], true);
        // The left group becomes child list 1, and the index follows the operator to its new
        // place. Without that the scan would meet the finished root again and replace it.
        i -= takeLeftGroupInto(list, i, fresh->children[1]);
    }
}

// The right operand goes to child list 0 and the left one to child list 1, each from a bracket
// group and with its brackets made invisible.
void collapseBinaryAt(ZrETokenList &list, int kind, ZrETokenFactory &factory, int depth)
{
    forChildLists(list, depth,
        [&](ZrETokenList &child, int d) { collapseBinaryAt(child, kind, factory, d); }, {0, 1, 2});
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.kindAt(i) != kind)
            continue;
        ZrEToken *fresh = replaceAt(list, i, kind, list.textAt(i), factory);
        takeGroupInto(list, i + 1, fresh->children[0], true);
        i -= takeLeftGroupInto(list, i, fresh->children[1]);
        ZrETokenList &right = fresh->children[0];
        auto space = [&factory]() {
            ZrEToken *s = factory.create(TK_SPACE);
            s->text = QStringLiteral(" ");
            return s;
        };
        // The brackets move along with the operand, so two tokens mean an empty pair; a space is
        // put between them to give it content. A missing left operand becomes a space as well.
        if (right.size() == 2 && right.kindAt(0) == TK_OPEN && right.kindAt(1) == TK_CLOSE)
            right.tokens.insert(1, space());
        if (fresh->children[1].isEmpty())
            fresh->children[1].tokens.append(space());
    }
}

/// With DetectColumnVectors the operand grouping has already wrapped the
/// separator that splits a big operator's bounds: the invisible pairs that
/// straddle it would leave an unclosed group in the lower bound and a stray
/// close in the upper one, so they are dropped. Typed brackets stay.
void dropStraddlingPairs(QList<ZrEToken *> &tokens, int separator)
{
    std::vector<int> opens;
    std::vector<int> dropped;
    for (int j = 0; j < tokens.size(); ++j) {
        const int kind = tokens.at(j)->kind;
        if (kind == TK_OPEN) {
            opens.push_back(j);
        } else if (kind == TK_CLOSE && !opens.empty()) {
            const int open = opens.back();
            opens.pop_back();
            // Both brackets must be without text and lie on opposite sides of the separator; pairs
            // wholly on one side stay.
            if (open < separator && j > separator && tokens.at(open)->text.isEmpty()
                && tokens.at(j)->text.isEmpty()) {
                dropped.push_back(open);
                dropped.push_back(j);
            }
        }
    }
    // Removal runs from the highest index down so that the others stay valid. For a pair at 2 and
    // 8 around a separator at 5, token 8 goes first and then 2, and the separator ends up at 4.
    std::sort(dropped.begin(), dropped.end());
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        tokens.removeAt(*it);
}

// These operators take the run that follows them as a body in child list 2. Others, such as "lim",
// leave it in the list.
bool isBodyOperator(const QString &text)
{
    return text == QLatin1String("int") || text == QLatin1String("sigma")
        || text == QLatin1String("sum") || text == QLatin1String("product");
}

/// End (exclusive) of a big operator's body that starts at first: the next
/// space or a close that balances no bracket opened in the body. A space
/// inside such a bracket (the invisible pairs around "sin x", or typed
/// "(a + b)") does not end it, or the pair would be split between the body
/// and the list.
int bodyEnd(const ZrETokenList &list, int first)
{
    // If the body is empty the result equals first, and the callers then ask for a range that ends
    // one before its start.
    int end = first;
    int open = 0;
    for (; end < list.size(); ++end) {
        const int kind = list.kindAt(end);
        if (kind == TK_SPACE && open == 0)
            break;
        if (kind == TK_OPEN) {
            ++open;
        } else if (kind == TK_CLOSE) {
            if (open == 0)
                break;
            --open;
        }
    }
    return end;
}

/// done holds the operators already collapsed: the operator's child lists
/// are processed again, and a second pass over a finished operator would
/// replace its body by the (empty) run after it.
void collapseBigOperatorsAt(
    ZrETokenList &list, ZrETokenFactory &factory, int depth, QSet<const ZrEToken *> &done)
{
    forChildLists(list, depth,
        [&](ZrETokenList &child, int d) { collapseBigOperatorsAt(child, factory, d, done); },
        {0, 1, 2});
    for (int k = list.size() - 1; k >= 0; --k) {
        ZrEToken *op = list.tokenAt(k);
        if (op->kind != TK_BIGOP || done.contains(op))
            continue;
        done.insert(op);
        // Only an opening bracket with a text of its own starts the bounds. An invisible one comes
        // from operand grouping and belongs to the body.
        const bool bounded = list.kindAt(k + 1) == TK_OPEN && !list.textAt(k + 1).isEmpty();
        if (bounded) {
            const int close = list.matchingClose(k + 1);
            if (isBodyOperator(op->text) && close >= 0) {
                // The space that separates the bracket from the body goes:
                // the body is drawn in the operator's child list.
                if (list.kindAt(close + 1) == TK_SPACE)
                    list.tokens.removeAt(close + 1);
                const int first = close + 1;
                // The body is taken before the bounds: it lies to the right of the closing
                // bracket, so k + 1 and close still point to the same tokens afterwards.
                op->children[2].tokens = takeRange(list, first, bodyEnd(list, first) - 1);
            }
            // For a bracket that is never closed, the bounds reach to the end of the list, and
            // there is no closing token to drop below.
            const int groupLast = close < 0 ? list.size() - 1 : close;
            QList<ZrEToken *> inner = takeRange(list, k + 1, groupLast);
            inner.removeFirst();
            if (close >= 0)
                inner.removeLast();
            // Searched from the end, so with several separators the last one divides the bounds.
            // What stands before it goes to child list 0, the rest to child list 1.
            int separator = -1;
            for (int j = int(inner.size()) - 1; j >= 0 && separator < 0; --j)
                if (inner.at(j)->kind == TK_LISTSEP)
                    separator = j;
            if (separator < 0) {
                op->children[0].tokens = inner;
            } else {
                const int before = int(inner.size());
                dropStraddlingPairs(inner, separator);
                // Half of the dropped brackets stood before the separator.
                separator -= (before - int(inner.size())) / 2;
                op->children[0].tokens = inner.mid(0, separator);
                op->children[1].tokens = inner.mid(separator + 1);
            }
            ZrETokenList &lower = op->children[0];
            const int lastKind = lower.kindAt(lower.size() - 1);
            if (op->text == QLatin1String("lim") && (lastKind == TK_PLUS || lastKind == TK_MINUS)) {
                // A one-sided limit: the sign is drawn raised.
                ZrEToken *power = factory.create(TK_POWER);
                ZrEToken *sign = factory.create(lastKind);
                if (lastKind == TK_PLUS)
                    sign->text = QStringLiteral("+");
                power->children[0].tokens.append(sign);
                lower.tokens.last() = power;
            }
            for (int l = 0; l < 3; ++l)
                if (depth < maxDepth)
                    collapseBigOperatorsAt(op->children[l], factory, depth + 1, done);
        }
        // Gives these two operators a blank when nothing was put into them, so that child list 0
        // is not left empty.
        if ((op->text == QLatin1String("box") || op->text == QLatin1String("so"))
            && op->children[0].isEmpty()) {
            ZrEToken *space = factory.create(TK_SPACE);
            space->text = QStringLiteral(" ");
            op->children[0].tokens.append(space);
        }
        if (!bounded && isBodyOperator(op->text)) {
            // Drops one space between operator and body; bodyEnd would otherwise stop at it at
            // once and return an empty body.
            if (list.kindAt(k + 1) == TK_SPACE)
                list.tokens.removeAt(k + 1);
            const int first = k + 1;
            op->children[2].tokens = takeRange(list, first, bodyEnd(list, first) - 1);
        }
    }
}

void collapseFractionsAt(ZrETokenList &list, int op, ZrETokenFactory &factory, int depth)
{
    for (int d = list.size() - 1; d >= 0; --d) {
        ZrEToken *token = list.tokens.at(d);
        // Other tokens are searched for operators inside their child lists; the operands of a
        // match are searched after it is built.
        if (token->kind != op) {
            if (depth < maxDepth)
                for (ZrETokenList &child : token->children)
                    if (!child.isEmpty())
                        collapseFractionsAt(child, op, factory, depth + 1);
            continue;
        }
        int leftStart = d;
        if (d > 0) {
            // The left operand is a whole bracket group, or else the single token before the
            // operator. An operator at index 0 has none, and leftStart stays at d, which gives an
            // empty list.
            const int open = list.kindAt(d - 1) == TK_CLOSE ? list.matchingOpen(d - 1) : -1;
            leftStart = open >= 0 ? open : d - 1;
        }
        const int rightEnd = groupEnd(list, d + 1);
        const int rightLast = rightEnd < 0 ? d : rightEnd;
        // For "( a / b )" with an invisible pair, d is 2 and the operands are at 1 and 3. The
        // range to remove widens from 1 to 3 into 0 to 4, so the old pair does not stay around the
        // new one.
        int removeFirst = leftStart;
        int removeLast = rightLast;
        // The enclosing invisible pair of the operand grouping goes too.
        if (list.kindAt(leftStart - 1) == TK_OPEN
            && list.matchingClose(leftStart - 1) == rightLast + 1) {
            --removeFirst;
            ++removeLast;
        }
        const bool fraction = op == TK_SLASH;
        ZrEToken *fresh = factory.create(fraction ? TK_FRACTION : TK_STACK);
        if (fraction)
            fresh->text = QStringLiteral("/");
        // Both operands are copied out before the range is removed, while their indexes still
        // hold.
        fresh->children[0].tokens = list.tokens.mid(leftStart, d - leftStart);
        fresh->children[1].tokens = list.tokens.mid(d + 1, rightLast - d);
        list.tokens.remove(removeFirst, removeLast - removeFirst + 1);
        list.tokens.insert(removeFirst, fresh);
        if (fraction) {
            // The new invisible pair lets later passes take the fraction as one bracketed operand.
            // The closing bracket goes in first, because inserting the opening one moves the
            // fraction to the right.
            insertInvisible(list, removeFirst + 1, TK_CLOSE, factory);
            insertInvisible(list, removeFirst, TK_OPEN, factory);
        }
        if (depth < maxDepth)
            for (ZrETokenList &child : fresh->children)
                if (!child.isEmpty())
                    collapseFractionsAt(child, op, factory, depth + 1);
        // The scan goes on to the left of everything that was replaced.
        d = removeFirst;
    }
}

// The text holds the opening bracket, a comma and the closing bracket, such as "(,)", and just ","
// for an invisible pair. Matrix detection, mixed numerals and the source mapping test for exactly
// this form, and isEmptyCell also relies on the single space put into an empty group.
ZrEToken *makeGroup(ZrETokenFactory &factory, const QString &open, const QString &close,
    const QList<ZrEToken *> &content)
{
    ZrEToken *group = factory.create(TK_GROUP);
    // Most groups are invisible pairs: their text needs no allocation.
    group->text
        = open.isEmpty() && close.isEmpty() ? QStringLiteral(",") : open + QLatin1Char(',') + close;
    if (content.isEmpty()) {
        ZrEToken *space = factory.create(TK_SPACE);
        space->text = QStringLiteral(" ");
        group->children[0].tokens.append(space);
    } else {
        group->children[0].tokens = content;
    }
    return group;
}

void groupBracketsAt(ZrETokenList &list, ZrETokenFactory &factory, int depth)
{
    forChildLists(list, depth,
        [&](ZrETokenList &child, int d) { groupBracketsAt(child, factory, d); }, {0, 1, 2});
    bool anyOpen = false;
    for (const ZrEToken *token : std::as_const(list.tokens))
        anyOpen = anyOpen || token->kind == TK_OPEN;
    // Without an opening bracket no group can arise; stray closing brackets stay in the list as
    // plain tokens.
    if (!anyOpen)
        return;
    // Left to right with a stack of open brackets: the same groups as
    // taking the first innermost pair again and again, in linear time. The
    // content of an open group is the tail of out after its position.
    struct Open
    {
        int position;
        const ZrEToken *bracket;
    };
    QVarLengthArray<Open, 16> opens;
    QList<ZrEToken *> out;
    out.reserve(list.size());
    // Bracket tokens never enter out; their texts survive in the group. For "(a(b))" the outer
    // bracket notes position 0 and the inner one 1: the first close cuts b off into a group, the
    // second takes a and that group together.
    auto closeGroup = [&](const QString &closeText) {
        const Open open = opens.last();
        opens.removeLast();
        // A fresh list of its own size: mid () of the whole list would share
        // out's buffer, and every detach of a reserved buffer keeps its
        // capacity, so nested groups would each hold room for the whole list.
        const QList<ZrEToken *> content(out.cbegin() + open.position, out.cend());
        out.resize(open.position);
        out.append(makeGroup(factory, open.bracket->text, closeText, content));
    };
    for (ZrEToken *token : std::as_const(list.tokens)) {
        // Past the nesting bound an opening bracket stays a plain token.
        if (token->kind == TK_OPEN && opens.size() < ZrELimits::maxGroupNesting)
            opens.append({int(out.size()), token});
        else if (token->kind == TK_CLOSE && !opens.isEmpty())
            closeGroup(token->text);
        else
            out.append(token);
    }
    // Brackets still open at the end are closed from the inside out with an empty closing text, so
    // "(a" becomes a group with the text "(,".
    while (!opens.isEmpty())
        closeGroup(QString());
    list.tokens = out;
}

void hideSubscriptBracketsAt(ZrETokenList &list, int depth)
{
    for (ZrEToken *token : std::as_const(list.tokens)) {
        // A group that begins with a letter and a subscript, like "(a_1)", loses its bracket text.
        // The text is then empty and not ",", so tests for an invisible pair do not match it.
        if (token->kind == TK_GROUP && token->children[0].kindAt(0) == TK_LETTER
            && token->children[0].kindAt(1) == TK_SUBSCRIPT)
            token->text.clear();
        if (depth < maxDepth && !token->children[0].isEmpty())
            hideSubscriptBracketsAt(token->children[0], depth + 1);
    }
}

void buildTwoRowGroupsAt(ZrETokenList &list, int depth)
{
    forChildLists(list, depth, buildTwoRowGroupsAt, {0});
    // Joins a group with a two-row stack directly after it: the stack leaves the list and its
    // cells go to the group's child list 1, the lower one first. The upper cell is moved only if
    // it is a group or a fraction.
    for (int i = 0; i + 1 < list.size(); ++i) {
        ZrEToken *group = list.tokens.at(i);
        ZrEToken *stack = list.tokens.at(i + 1);
        if (group->kind != TK_GROUP || stack->kind != TK_STACK || stackRows(stack) != 2)
            continue;
        ZrEToken *upper = stack->children[0].tokenAt(0);
        const bool useUpper = upper && (upper->kind == TK_GROUP || upper->kind == TK_FRACTION);
        if (useUpper) {
            // Peels off up to two layers, a power and then a group, and puts the first token found
            // inside in place of the upper cell's first token.
            ZrEToken *found = upper->children[0].tokenAt(0);
            if (found && found->kind == TK_POWER)
                found = found->children[0].tokenAt(0);
            if (found && found->kind == TK_GROUP)
                found = found->children[0].tokenAt(0);
            if (found)
                upper->children[0].tokens[0] = found;
        }
        ZrEToken *lower = stack->children[1].tokenAt(0);
        // Fractions in these cells become small ones, which assignStackDepths counts as a level,
        // so that pass has to come later.
        retagKind(lower, TK_FRACTION, TK_SMALLFRACTION);
        if (useUpper)
            retagKind(upper, TK_FRACTION, TK_SMALLFRACTION);
        if (lower)
            group->children[1].tokens.append(lower);
        if (useUpper)
            group->children[1].tokens.append(upper);
        list.tokens.removeAt(i + 1);
    }
}

/// An empty cell: the invisible pair the grouping makes round nothing, as
/// between two row separators or after a last one.
bool isEmptyCell(const ZrEToken *cell)
{
    // Matches what makeGroup builds from no content: the text "," and a single space.
    return cell && cell->kind == TK_GROUP && cell->text == QLatin1String(",")
        && cell->children[0].size() == 1 && cell->children[0].kindAt(0) == TK_SPACE;
}

/// Whether the run of stacks from first to end (exclusive), the whole of a
/// bracket group's content but for spaces, ends every column with a row
/// separator: "[(1)&  (2)&  ]" is a matrix of one row.
bool endsEveryColumnWithASeparator(const ZrETokenList &list, int first, int end, bool inBrackets)
{
    if (!inBrackets)
        return false;
    // Any token outside the run other than a space or join means that the stacks are not the whole
    // content of the bracket.
    for (int j = 0; j < list.size(); ++j)
        if ((j < first || j >= end) && !isOneOf(list.kindAt(j), {TK_SPACE, TK_JOIN}))
            return false;
    int rows = -1;
    for (int j = first; j < end; ++j) {
        const ZrEToken *token = list.tokens.at(j);
        if (token->kind != TK_STACK)
            continue;
        // All stacks must have the same number of rows, at least 2, and an empty last cell. Two
        // stacks of two rows with empty lower cells qualify, and the matrix then gets one row.
        const int own = stackRows(token);
        if (own < 2 || (rows >= 0 && own != rows) || !isEmptyCell(stackCell(token, own - 1)))
            return false;
        rows = own;
    }
    return rows >= 2;
}

// Works from the innermost lists outwards. inBrackets is true just for the content of a group with
// visible brackets, since the text "," marks an invisible pair.
void detectMatricesAt(ZrETokenList &list, ZrETokenFactory &factory, int depth, bool inBrackets)
{
    if (depth < maxDepth)
        for (ZrEToken *token : std::as_const(list.tokens))
            for (int l : {0, 1})
                if (!token->children[l].isEmpty())
                    detectMatricesAt(token->children[l], factory, depth + 1,
                        l == 0 && token->kind == TK_GROUP && token->text != QLatin1String(","));
    for (int i = 0; i < list.size(); ++i) {
        if (list.kindAt(i) != TK_STACK)
            continue;
        int end = i + 1;
        while (isOneOf(list.kindAt(end), {TK_STACK, TK_SPACE, TK_JOIN}))
            ++end;
        // A stack with nothing suitable after it stays a stack. A following space or join is part
        // of the run and already makes it a matrix.
        if (end - i < 2)
            continue;
        int rows = 0;
        for (int j = i; j < end; ++j)
            if (list.kindAt(j) == TK_STACK)
                rows = qMax(rows, stackRows(list.tokens.at(j)));
        // The separator that ends every column adds no row.
        const int dropped = endsEveryColumnWithASeparator(list, i, end, inBrackets) ? 1 : 0;
        rows -= dropped;
        // Cells are stored column by column, with the spaces and joins between the stacks kept in
        // their places.
        ZrEToken *matrix = factory.create(TK_MATRIX);
        QList<ZrEToken *> &cells = matrix->children[0].tokens;
        for (int j = i; j < end; ++j) {
            ZrEToken *token = list.tokens.at(j);
            if (token->kind != TK_STACK) {
                cells.append(token);
                continue;
            }
            const int own = stackRows(token) - dropped;
            for (int r = 0; r < own; ++r)
                if (ZrEToken *cell = stackCell(token, r))
                    cells.append(cell);
            // Fills short columns with empty groups so that all have the same height: stacks of 3
            // and 2 rows give 6 cells, the last of them a filler.
            for (int r = own; r < rows; ++r)
                cells.append(factory.create(TK_GROUP));
        }
        list.tokens.remove(i, end - i);
        list.tokens.insert(i, matrix);
    }
}

/// The fraction of a mixed numeral: the token itself, or the fraction an
/// invisible group holds alone (fractions are wrapped in invisible pairs).
ZrEToken *mixedFraction(ZrEToken *token)
{
    if (token->kind == TK_FRACTION)
        return token;
    if (token->kind == TK_GROUP && token->text == QLatin1String(",")
        && token->children[0].size() == 1 && token->children[0].kindAt(0) == TK_FRACTION)
        return token->children[0].tokenAt(0);
    return nullptr;
}

void shrinkMixedNumeralsAt(ZrETokenList &list, const ZrEOptions &options, int depth)
{
    for (int i = list.size() - 1; i >= 0; --i) {
        ZrEToken *token = list.tokens.at(i);
        if (depth < maxDepth)
            for (ZrETokenList &child : token->children)
                if (!child.isEmpty())
                    shrinkMixedNumeralsAt(child, options, depth + 1);
        // A mixed numeral is a number, one space or join, and a fraction, as in "2 3/4"; i stands
        // on the fraction.
        if (i < 2 || list.kindAt(i - 2) != TK_NUMBER
            || !isOneOf(list.kindAt(i - 1), {TK_SPACE, TK_JOIN}))
            continue;
        ZrEToken *fraction = mixedFraction(token);
        if (!fraction)
            continue;
        ZrEToken *whole = list.tokens.at(i - 2);
        const double value = parseFractionText(whole->text, true);
        // The leading number must be whole, so "2.5 3/4" is left alone, and both parts of the
        // fraction must be numeric. The small tolerance absorbs rounding from parsing.
        if (std::fabs(value - std::round(value)) > 1e-8 || !isNumericList(fraction->children[0])
            || !isNumericList(fraction->children[1]))
            continue;
        // With MixedNumberSpacing the number is retagged and the fraction keeps its kind; without
        // it the fraction becomes a small one.
        if (options.MixedNumberSpacing)
            whole->kind = TK_WHOLE;
        else
            retagKind(fraction, TK_FRACTION, TK_SMALLFRACTION);
        // The separator is blanked but stays in the list, so no index moves during the scan.
        ZrEToken *separator = list.tokens.at(i - 1);
        separator->kind = TK_NONE;
        separator->text.clear();
    }
}

void assignStackDepthsAt(ZrETokenList &list, int stackDepth, int depth)
{
    for (ZrEToken *token : std::as_const(list.tokens)) {
        token->stackDepth = stackDepth;
        if (depth >= maxDepth)
            continue;
        // Counts the small fractions around a token. In a small fraction inside another one, the
        // outer has depth 0, the inner 1 and the content of the inner 2.
        const int inner = stackDepth + (token->kind == TK_SMALLFRACTION ? 1 : 0);
        for (int l = 0; l < 2; ++l)
            if (!token->children[l].isEmpty())
                assignStackDepthsAt(token->children[l], inner, depth + 1);
    }
}

// Reaches empty child lists too, so their own dirty flag is set as well.
void markTreeDirtyAt(ZrETokenList &list, int depth)
{
    list.dirty = true;
    for (ZrEToken *token : std::as_const(list.tokens)) {
        token->dirty = true;
        if (depth < maxDepth)
            for (ZrETokenList &child : token->children)
                markTreeDirtyAt(child, depth + 1);
    }
}

void collapseArrowsAt(ZrETokenList &list, int depth)
{
    for (int i = 0; i < list.size(); ++i) {
        ZrEToken *arrow = list.tokens.at(i);
        if (isOneOf(arrow->kind, {TK_ARROWRIGHT, TK_ARROWLEFT, TK_ARROWBOTH})) {
            // An arrow takes a single number, Greek letter or letter, or else a bracket group, as
            // its label; before anything else it stays bare. Tokens are removed to the right of i,
            // so this scan can run forwards, and the label just taken is searched through the
            // child lists below.
            const int next = list.kindAt(i + 1);
            if (isOneOf(next, {TK_NUMBER, TK_GREEK, TK_LETTER}))
                arrow->children[0].tokens = takeRange(list, i + 1, i + 1);
            else if (next == TK_OPEN)
                takeGroupInto(list, i + 1, arrow->children[0], true);
        }
        if (depth < maxDepth)
            for (ZrETokenList &child : arrow->children)
                if (!child.isEmpty())
                    collapseArrowsAt(child, depth + 1);
    }
}

bool collectKinds(const ZrETokenList &list, std::uint64_t &kinds, int depth)
{
    if (depth > maxDepth)
        return false;
    for (const ZrEToken *token : list.tokens) {
        // Each kind from 0 to 63 has its own bit, so kind 3 adds the value 8. A kind outside that
        // range sets all bits, as it cannot be recorded.
        kinds |= token->kind >= 0 && token->kind < 64 ? std::uint64_t(1) << token->kind : ~0ULL;
        for (const ZrETokenList &child : token->children)
            if (!child.isEmpty() && !collectKinds(child, kinds, depth + 1))
                return false;
    }
    return true;
}

} // namespace

std::uint64_t treeKinds(const ZrETokenList &list)
{
    std::uint64_t kinds = 0;
    // A tree nested too deeply also reports all kinds. A clear bit therefore proves that a kind is
    // absent, while a set bit only means that it may occur.
    return collectKinds(list, kinds, 0) ? kinds : ~0ULL;
}

void collapsePowers(ZrETokenList &list, ZrETokenFactory &factory)
{
    // Works on the given list alone: powers already moved into a child list are not reached. Their
    // brackets are not hidden.
    for (int i = list.size() - 1; i >= 0; --i) {
        if (list.kindAt(i) != TK_POWER)
            continue;
        ZrEToken *fresh = replaceAt(list, i, TK_POWER, QString(), factory);
        takeGroupInto(list, i + 1, fresh->children[0], false);
    }
}

void collapseArrows(ZrETokenList &list)
{
    collapseArrowsAt(list, 0);
}

void collapsePrefixOperator(ZrETokenList &list, int kind, ZrETokenFactory &factory)
{
    collapsePrefixAt(list, kind, factory, 0);
}

void collapseRoots(ZrETokenList &list, ZrETokenFactory &factory)
{
    collapseRootsAt(list, factory, 0);
}

void collapseBigOperators(ZrETokenList &list, ZrETokenFactory &factory)
{
    // Lives for one call, so finished operators are remembered across all levels of this tree but
    // not between calls.
    QSet<const ZrEToken *> done;
    collapseBigOperatorsAt(list, factory, 0, done);
}

void collapseBinaryOperator(ZrETokenList &list, int kind, ZrETokenFactory &factory)
{
    collapseBinaryAt(list, kind, factory, 0);
}

void collapseFractions(ZrETokenList &list, int operatorKind, ZrETokenFactory &factory)
{
    collapseFractionsAt(list, operatorKind, factory, 0);
}

void groupBrackets(ZrETokenList &list, ZrETokenFactory &factory)
{
    groupBracketsAt(list, factory, 0);
}

void wrapGroupPowers(ZrETokenList &list, ZrETokenFactory &factory)
{
    for (int i = 0; i + 1 < list.size(); ++i) {
        if (list.kindAt(i) != TK_GROUP || list.kindAt(i + 1) != TK_POWER)
            continue;
        // Puts an invisible pair around a group and its power; these stay bracket tokens until
        // groupBrackets runs again. The closing one is inserted first, while i still points to the
        // group.
        insertInvisible(list, i + 2, TK_CLOSE, factory);
        insertInvisible(list, i, TK_OPEN, factory);
        // Moves on to the closing bracket just inserted. Otherwise the same group, now at i + 1,
        // would be found and wrapped again without end.
        i += 3;
    }
}

void overlineGroups(ZrETokenList &list)
{
    for (int i = 0; i + 1 < list.size(); ++i) {
        ZrEToken *group = list.tokens.at(i);
        if (group->kind == TK_GROUP && list.kindAt(i + 1) == TK_MODIFIER
            && list.textAt(i + 1) == QLatin1String("_")) {
            // The modifier is used up, the brackets lose their text and the style carries the line
            // instead. Groups inside child lists are not looked at.
            list.tokens.removeAt(i + 1);
            group->text.clear();
            group->style = GroupOverlined;
        }
    }
}

void hideSubscriptBrackets(ZrETokenList &list)
{
    hideSubscriptBracketsAt(list, 0);
}

void buildTwoRowGroups(ZrETokenList &list)
{
    buildTwoRowGroupsAt(list, 0);
}

void detectMatrices(ZrETokenList &list, ZrETokenFactory &factory)
{
    // The outermost list is not the content of a bracket group, so the rule for a closing row
    // separator does not apply to it.
    detectMatricesAt(list, factory, 0, false);
}

void shrinkMixedNumerals(ZrETokenList &list, const ZrEOptions &options)
{
    shrinkMixedNumeralsAt(list, options, 0);
}

void assignStackDepths(ZrETokenList &list)
{
    assignStackDepthsAt(list, 0, 0);
}

void markTreeDirty(ZrETokenList &list)
{
    markTreeDirtyAt(list, 0);
}
