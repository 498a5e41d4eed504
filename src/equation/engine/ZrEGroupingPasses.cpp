#include "ZrEGroupingPasses.h"

#include "ZrEOptions.h"
#include "ZrEPassSupport.h"
#include "ZrUtilities.h"

#include <utility>

using namespace ZrEPass;

namespace {

void attachModifiersAt(ZrETokenList &list, ZrETokenFactory &factory, int depth)
{
    for (int a = list.size() - 1; a >= 1; --a) {
        ZrEToken *modifier = list.tokens.at(a);
        if (modifier->kind != TK_MODIFIER)
            continue;
        ZrEToken *before = list.tokens.at(a - 1);
        ZrEToken *after = list.tokenAt(a + 1);
        if (before->kind == TK_LETTER || before->kind == TK_GREEK) {
            list.tokens.removeAt(a - 1);
            modifier->children[0].tokens = {before};
            // The modifier moved to a - 1; it is not looked at again.
            --a;
        } else if (modifier->text == QLatin1String("_") && after && after->kind == TK_NUMBER
            && (before->kind == TK_NUMBER
                || (before->kind == TK_TEXT && before->text == QLatin1String(".")))) {
            // A bar over the repeating digits of a recurring decimal.
            list.tokens.removeAt(a + 1);
            modifier->children[0].tokens = {after};
        } else if (before->kind == TK_NUMBER) {
            // A mark over the last digit.
            ZrEToken *digit = factory.create(TK_NUMBER);
            digit->text = before->text.right(1);
            before->text.chop(1);
            modifier->children[0].tokens = {digit};
        } else if (before->kind == TK_MODIFIER) {
            ZrEToken *space = factory.create(TK_SPACE);
            space->text = QStringLiteral(" ");
            modifier->children[0].tokens = {space};
        }
    }
    if (depth < maxDepth)
        for (ZrEToken *token : std::as_const(list.tokens))
            for (ZrETokenList &child : token->children)
                if (!child.isEmpty())
                    attachModifiersAt(child, factory, depth + 1);
}

void groupENotationAt(ZrETokenList &list, ZrETokenFactory &factory, int depth)
{
    for (int e = list.size() - 2; e >= 1; --e) {
        ZrEToken *letter = list.tokens.at(e);
        if (letter->kind != TK_LETTER || letter->text != QLatin1String("E")
            || list.kindAt(e - 1) != TK_NUMBER)
            continue;
        int exponent = -1;
        if (list.kindAt(e + 1) == TK_NUMBER)
            exponent = e + 1;
        else if (list.kindAt(e + 1) == TK_MINUS && list.kindAt(e + 2) == TK_NUMBER)
            exponent = e + 2;
        if (exponent < 0)
            continue;
        insertInvisible(list, exponent + 1, TK_CLOSE, factory);
        list.insertNew(e + 1, TK_NUMBER, factory)->text = QStringLiteral("10");
        list.insertNew(e + 2, TK_POWER, factory);
        insertInvisible(list, e + 3, TK_OPEN, factory);
        letter->kind = TK_TIMES;
        letter->text = QStringLiteral("*");
    }
    if (depth < maxDepth)
        for (ZrEToken *token : std::as_const(list.tokens))
            for (ZrETokenList &child : token->children)
                if (!child.isEmpty())
                    groupENotationAt(child, factory, depth + 1);
}

bool isLowercaseLetter(const ZrETokenList &list, int i)
{
    return list.kindAt(i) == TK_LETTER && isLowercaseWord(list.textAt(i));
}

void markCombinationsAt(ZrETokenList &list, int depth)
{
    for (int e = list.size() - 2; e >= 1; --e) {
        ZrEToken *letter = list.tokens.at(e);
        if (letter->kind != TK_LETTER
            || (letter->text != QLatin1String("C") && letter->text != QLatin1String("P")))
            continue;
        const int after = list.kindAt(e + 1);
        const int before = list.kindAt(e - 1);
        const bool afterOk
            = after == TK_NUMBER || after == TK_OPEN || isLowercaseLetter(list, e + 1);
        const bool beforeOk
            = before == TK_NUMBER || before == TK_CLOSE || isLowercaseLetter(list, e - 1);
        if (afterOk && beforeOk)
            letter->kind = letter->text == QLatin1String("C") ? TK_COMB : TK_PERM;
    }
    if (depth < maxDepth)
        for (ZrEToken *token : std::as_const(list.tokens))
            for (ZrETokenList &child : token->children)
                if (!child.isEmpty())
                    markCombinationsAt(child, depth + 1);
}

bool isRunKind(int kind, int op)
{
    return isOneOf(kind, {TK_NUMBER, TK_POWER, TK_TEXT, TK_GREEK, TK_LETTER})
        || (kind == TK_FRACTION && op == TK_LISTSEP);
}

/// Last index of the operand run that starts at r (r - 1 when empty). A
/// power takes its bracketed exponent with it.
int rightRunEnd(const ZrETokenList &list, int r, int op)
{
    int j = r;
    while (j < list.size()) {
        const int kind = list.kindAt(j);
        if (kind == TK_MINUS && j == r) {
            ++j;
        } else if (isRunKind(kind, op)) {
            if (kind == TK_POWER && list.kindAt(j + 1) == TK_OPEN)
                j = groupEnd(list, j + 1) + 1;
            else
                ++j;
        } else {
            break;
        }
    }
    return j - 1;
}

/// First index of the operand run that ends at l (l + 1 when empty). A
/// bracketed exponent takes its power and the power's base with it.
int leftRunStart(const ZrETokenList &list, int l, int op)
{
    int j = l;
    bool powerBase = false;
    while (j >= 0) {
        const int kind = list.kindAt(j);
        if (kind == TK_CLOSE) {
            const int open = list.matchingOpen(j);
            if (open > 0 && list.kindAt(open - 1) == TK_POWER) {
                j = open - 2;
                powerBase = true;
                continue;
            }
            if (powerBase && open >= 0) {
                // A bracket group that carries the power: (a+b)^2/2.
                j = open - 1;
                powerBase = false;
                continue;
            }
            break;
        }
        powerBase = false;
        if (isRunKind(kind, op) || (kind == TK_MINUS && op == TK_LISTSEP))
            --j;
        else
            break;
    }
    return j + 1;
}

bool closesExponent(const ZrETokenList &list, int close)
{
    const int open = list.matchingOpen(close);
    return open > 0 && list.kindAt(open - 1) == TK_POWER;
}

void detectVectorLettersAt(ZrETokenList &list, const ZrEOptions &options, int depth)
{
    if (options.LowerCase == 1) {
        bool afterEquals = false;
        bool enabled = false;
        bool forbidden = false;
        for (ZrEToken *token : std::as_const(list.tokens)) {
            if (token->kind == TK_EQUALS) {
                afterEquals = true;
            } else if (token->kind == TK_LETTER && token->text.size() == 1) {
                const QChar c = token->text.at(0);
                if (QStringLiteral("xyzZ").contains(c))
                    forbidden = true;
                else if (QStringLiteral("ijk").contains(c))
                    enabled = true;
                else if (afterEquals)
                    forbidden = true;
            }
            if (depth < maxDepth)
                for (ZrETokenList &child : token->children)
                    if (!child.isEmpty())
                        detectVectorLettersAt(child, options, depth + 1);
        }
        if (enabled && !forbidden)
            for (ZrEToken *token : std::as_const(list.tokens))
                if (token->kind == TK_LETTER && token->text.size() == 1
                    && isLowercaseWord(token->text))
                    token->kind = TK_VECTOR;
    } else if (options.LowerCase == 2) {
        for (ZrEToken *token : std::as_const(list.tokens)) {
            if (token->kind == TK_LETTER && token->text.size() == 1 && isLowercaseWord(token->text)
                && options.Letters[token->text.at(0).unicode() - 'a'])
                token->kind = TK_VECTOR;
            if (depth < maxDepth)
                for (ZrETokenList &child : token->children)
                    if (!child.isEmpty())
                        detectVectorLettersAt(child, options, depth + 1);
        }
    }
}

void joinNegativeNumbersAt(ZrETokenList &list, int depth)
{
    auto fuse = [&list](int minus) {
        ZrEToken *number = list.tokens.at(minus + 1);
        number->text.prepend(QLatin1Char('-'));
        list.tokens.removeAt(minus);
    };
    if (list.size() >= 2 && list.kindAt(1) == TK_NUMBER
        && (list.kindAt(0) == TK_MINUS
            || (list.kindAt(0) == TK_RAW && list.textAt(0) == QLatin1String("-"))))
        fuse(0);
    for (int m = list.size() - 2; m >= 1; --m) {
        if (list.kindAt(m) != TK_MINUS || list.kindAt(m + 1) != TK_NUMBER
            || list.textAt(m + 1).startsWith(QLatin1Char('-')))
            continue;
        int p = m - 1;
        while (p >= 0 && isOneOf(list.kindAt(p), {TK_SPACE, TK_JOIN}))
            --p;
        if (p >= 0
            && isOneOf(list.kindAt(p),
                {TK_LISTSEP, TK_PLUS, TK_MINUS, TK_SLASH, TK_TIMES, TK_RAW, TK_OPEN, TK_EQUALS}))
            fuse(m);
    }
    if (depth < maxDepth)
        for (ZrEToken *token : std::as_const(list.tokens))
            for (ZrETokenList &child : token->children)
                if (!child.isEmpty())
                    joinNegativeNumbersAt(child, depth + 1);
}

} // namespace

void attachModifiers(ZrETokenList &list, ZrETokenFactory &factory)
{
    attachModifiersAt(list, factory, 0);
}

void groupENotation(ZrETokenList &list, ZrETokenFactory &factory)
{
    groupENotationAt(list, factory, 0);
}

void markCombinations(ZrETokenList &list)
{
    markCombinationsAt(list, 0);
}

void bracketScriptArguments(ZrETokenList &list, ZrETokenFactory &factory)
{
    for (int i = 0; i < list.size() - 1; ++i) {
        if (!isOneOf(list.kindAt(i), {TK_POWER, TK_SUBSCRIPT}))
            continue;
        if (list.kindAt(i + 1) == TK_OPEN) {
            // Brackets typed right after "^" or "\" group the argument, not drawn.
            const int close = list.matchingClose(i + 1);
            list.tokens.at(i + 1)->text.clear();
            if (close >= 0)
                list.tokens.at(close)->text.clear();
            continue;
        }
        int end = i + 1;
        while (end < list.size()) {
            const int kind = list.kindAt(end);
            if (isOneOf(kind, {TK_NUMBER, TK_UNIT, TK_GREEK, TK_LETTER})
                || (kind == TK_POWER && end > i + 1))
                ++end;
            else
                break;
        }
        insertInvisible(list, end, TK_CLOSE, factory);
        insertInvisible(list, i + 1, TK_OPEN, factory);
    }
}

void groupOperatorOperands(ZrETokenList &list, int kind, ZrETokenFactory &factory)
{
    for (int d = list.size() - 1; d >= 0; --d) {
        if (list.kindAt(d) != kind)
            continue;
        // Right operand.
        const int r = d + 1;
        if (list.kindAt(r) == TK_OPEN) {
            const int close = list.matchingClose(r);
            if (close >= 0 && list.kindAt(close + 1) == TK_POWER) {
                // Brackets that carry a power stay drawn; the operand is the
                // group, the power and its exponent.
                const int end
                    = list.kindAt(close + 2) == TK_OPEN ? groupEnd(list, close + 2) : close + 1;
                insertInvisible(list, end + 1, TK_CLOSE, factory);
                insertInvisible(list, end + 1, TK_CLOSE, factory);
                insertInvisible(list, r, TK_OPEN, factory);
            } else {
                list.tokens.at(r)->text.clear();
                if (close < 0) {
                    insertInvisible(list, list.size(), TK_CLOSE, factory);
                    insertInvisible(list, list.size(), TK_CLOSE, factory);
                } else {
                    list.tokens.at(close)->text.clear();
                    insertInvisible(list, close + 1, TK_CLOSE, factory);
                }
            }
        } else {
            const int end = rightRunEnd(list, r, kind);
            insertInvisible(list, end + 1, TK_CLOSE, factory);
            insertInvisible(list, end + 1, TK_CLOSE, factory);
            insertInvisible(list, r, TK_OPEN, factory);
        }
        // Left operand.
        int inserted = 0;
        if (d == 0) {
            insertInvisible(list, 0, TK_CLOSE, factory);
            insertInvisible(list, 0, TK_OPEN, factory);
            insertInvisible(list, 0, TK_OPEN, factory);
            inserted = 3;
        } else if (list.kindAt(d - 1) == TK_CLOSE && !closesExponent(list, d - 1)) {
            const int open = list.matchingOpen(d - 1);
            if (open >= 0) {
                list.tokens.at(d - 1)->text.clear();
                list.tokens.at(open)->text.clear();
                insertInvisible(list, open, TK_OPEN, factory);
                inserted = 1;
            } else {
                // A stray closing bracket: the operand runs from the start.
                insertInvisible(list, 0, TK_OPEN, factory);
                insertInvisible(list, 0, TK_OPEN, factory);
                inserted = 2;
            }
        } else {
            const int start = leftRunStart(list, d - 1, kind);
            insertInvisible(list, d, TK_CLOSE, factory);
            insertInvisible(list, start, TK_OPEN, factory);
            insertInvisible(list, start, TK_OPEN, factory);
            inserted = 3;
        }
        d += inserted;
    }
}

void joinNegativeNumbers(ZrETokenList &list)
{
    joinNegativeNumbersAt(list, 0);
}

void insertImplicitPowers(ZrETokenList &list, ZrETokenFactory &factory)
{
    for (int i = 1; i < list.size(); ++i) {
        if (list.kindAt(i) != TK_NUMBER)
            continue;
        const ZrEToken *before = list.tokens.at(i - 1);
        const bool isLog = before->kind == TK_FUNCTION && before->text == QLatin1String("log");
        const bool power = isOneOf(before->kind, {TK_LETTER, TK_CLOSE, TK_GREEK, TK_UNIT})
            || (before->kind == TK_FUNCTION && !isLog);
        if (!power && !isLog)
            continue;
        insertInvisible(list, i + 1, TK_CLOSE, factory);
        insertInvisible(list, i, TK_OPEN, factory);
        list.insertNew(i, power ? TK_POWER : TK_SUBSCRIPT, factory);
        i += 3;
    }
}

void bracketFunctionArguments(ZrETokenList &list, ZrETokenFactory &factory)
{
    for (int f = 0; f < list.size(); ++f) {
        const int kind = list.kindAt(f);
        if (!isOneOf(kind, {TK_FUNCTION, TK_INVFUNCTION, TK_SQRT, TK_ARC}))
            continue;
        int i = f + 1;
        while (isOneOf(list.kindAt(i), {TK_SPACE, TK_JOIN}))
            ++i;
        const int a = list.kindAt(i);
        if (!isOneOf(a, {TK_POWER, TK_OPEN, TK_SUBSCRIPT})) {
            // The run of the argument; inside brackets opened in it every
            // kind is taken until the depth returns to 0.
            int j = i;
            int depth = 0;
            while (j < list.size()) {
                const int k = list.kindAt(j);
                if (depth > 0) {
                    if (k == TK_OPEN)
                        ++depth;
                    else if (k == TK_CLOSE)
                        --depth;
                    ++j;
                } else if (k == TK_OPEN) {
                    depth = 1;
                    ++j;
                } else if (isOneOf(k, {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_LETTER})) {
                    ++j;
                } else {
                    break;
                }
            }
            insertInvisible(list, j, TK_CLOSE, factory);
            insertInvisible(list, j, TK_CLOSE, factory);
            insertInvisible(list, i, TK_OPEN, factory);
            insertInvisible(list, f, TK_OPEN, factory);
            ++f;
        } else if (a == TK_OPEN) {
            const int close = list.matchingClose(i);
            if (close >= 0)
                insertInvisible(list, close + 1, TK_CLOSE, factory);
            insertInvisible(list, f, TK_OPEN, factory);
            ++f;
        } else if (kind == TK_FUNCTION) {
            // sin^2 x, log\b x: the argument follows the script's group.
            int s = i + 1;
            if (list.kindAt(i + 1) == TK_OPEN) {
                const int close = list.matchingClose(i + 1);
                s = close < 0 ? list.size() : close + 1;
            }
            while (isOneOf(list.kindAt(s), {TK_SPACE, TK_JOIN}))
                ++s;
            int argumentEnd;
            if (list.kindAt(s) == TK_OPEN) {
                argumentEnd = groupEnd(list, s);
            } else {
                int j = s;
                while (isOneOf(
                    list.kindAt(j), {TK_NUMBER, TK_POWER, TK_LETTER, TK_UNIT, TK_GREEK, TK_OPEN}))
                    ++j;
                s = qMin(s, list.size());
                j = qMax(j, s);
                insertInvisible(list, j, TK_CLOSE, factory);
                insertInvisible(list, s, TK_OPEN, factory);
                argumentEnd = j + 1;
            }
            insertInvisible(list, argumentEnd + 1, TK_CLOSE, factory);
            insertInvisible(list, f, TK_OPEN, factory);
            ++f;
        }
    }
}

void bracketOperatorOperands(ZrETokenList &list, ZrETokenFactory &factory)
{
    for (int g = list.size() - 1; g >= 0; --g) {
        if (!isOneOf(list.kindAt(g), {TK_ROOT, TK_DIV, TK_COMB, TK_PERM}))
            continue;
        int leftStart = g;
        const int before = list.kindAt(g - 1);
        if (g == 0) {
            insertInvisible(list, 0, TK_CLOSE, factory);
            insertInvisible(list, 0, TK_OPEN, factory);
            g += 2;
            leftStart = 0;
        } else if (isOneOf(before, {TK_NUMBER, TK_UNIT, TK_GREEK, TK_LETTER})) {
            insertInvisible(list, g, TK_CLOSE, factory);
            insertInvisible(list, g - 1, TK_OPEN, factory);
            leftStart = g - 1;
            g += 2;
        } else if (before == TK_SLASH) {
            insertInvisible(list, g, TK_CLOSE, factory);
            insertInvisible(list, g, TK_OPEN, factory);
            leftStart = g;
            g += 2;
        } else if (before == TK_CLOSE) {
            leftStart = qMax(list.matchingOpen(g - 1), 0);
        }
        const int after = list.kindAt(g + 1);
        if (after == TK_OPEN) {
            const int close = list.matchingClose(g + 1);
            if (close >= 0)
                insertInvisible(list, close + 1, TK_CLOSE, factory);
            insertInvisible(list, leftStart, TK_OPEN, factory);
            ++g;
        } else if (after != TK_POWER) {
            int j = g + 1;
            while (isOneOf(list.kindAt(j), {TK_NUMBER, TK_UNIT, TK_GREEK, TK_LETTER}))
                ++j;
            j = qMin(j, list.size());
            insertInvisible(list, j, TK_CLOSE, factory);
            insertInvisible(list, j, TK_CLOSE, factory);
            insertInvisible(list, g + 1, TK_OPEN, factory);
            insertInvisible(list, leftStart, TK_OPEN, factory);
            ++g;
        }
    }
}

void detectDoubleCapitals(ZrETokenList &list)
{
    auto isCapital = [&list](int i) {
        if (list.kindAt(i) != TK_LETTER || list.textAt(i).size() != 1)
            return false;
        const QChar c = list.tokens.at(i)->text.at(0);
        return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
    };
    for (int i = 0; i + 1 < list.size(); ++i) {
        if (isCapital(i) && isCapital(i + 1) && !isCapital(i - 1) && !isCapital(i + 2)) {
            ZrEToken *segment = list.tokens.at(i);
            segment->kind = TK_SEGMENT;
            segment->text += list.tokens.at(i + 1)->text;
            list.tokens.removeAt(i + 1);
        }
    }
}

void detectVectorLetters(ZrETokenList &list, const ZrEOptions &options)
{
    detectVectorLettersAt(list, options, 0);
}
