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
    // A unit is an operand as a letter is: km/h is km over h.
    return isOneOf(kind, {TK_NUMBER, TK_POWER, TK_TEXT, TK_GREEK, TK_LETTER, TK_UNIT})
        || (kind == TK_FRACTION && op == TK_LISTSEP);
}

bool isFunctionKind(int kind)
{
    return isOneOf(kind, {TK_FUNCTION, TK_INVFUNCTION, TK_SQRT, TK_ARC});
}

int skipSpaces(const ZrETokenList &list, int i)
{
    while (isOneOf(list.kindAt(i), {TK_SPACE, TK_JOIN}))
        ++i;
    return i;
}

/// Last index of the bracket group at i, or of the run of a function's
/// argument that starts there, as the function-argument pass takes it:
/// numbers, powers, units, Greek letters and letters, and inside brackets
/// opened in the run everything until the depth returns to 0. i - 1 when
/// the run is empty.
int argumentRunEnd(const ZrETokenList &list, int i)
{
    if (list.kindAt(i) == TK_OPEN)
        return groupEnd(list, i);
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
    return j - 1;
}

int applicationEnd(const ZrETokenList &list, int f);

/// The last index of a function's argument that starts at i and is no
/// bracket group, as the evaluation reading takes it: a minus or another
/// function may begin it (sin -x, ln sin x). i - 1 when it is empty; a
/// lone minus is no argument.
int evaluatedArgumentEnd(const ZrETokenList &list, int i)
{
    const int start = list.kindAt(i) == TK_MINUS ? i + 1 : i;
    const int inner = applicationEnd(list, start);
    const int end = inner >= 0 ? inner : argumentRunEnd(list, start);
    return end < start ? i - 1 : end;
}

/// The last index of the function applied at f (its name, the script of a
/// TK_FUNCTION and the argument), -1 when no function starts at f.
int applicationEnd(const ZrETokenList &list, int f)
{
    const int kind = list.kindAt(f);
    if (!isFunctionKind(kind))
        return -1;
    int i = skipSpaces(list, f + 1);
    if (kind == TK_FUNCTION && isOneOf(list.kindAt(i), {TK_POWER, TK_SUBSCRIPT}))
        i = skipSpaces(list,
            list.kindAt(i + 1) == TK_OPEN ? groupEnd(list, i + 1) + 1 : qMin(i + 1, list.size()));
    if (i >= list.size())
        return list.size() - 1;
    return evaluatedArgumentEnd(list, i);
}

/// The last index of the powers (with their bracketed exponents) that
/// follow the token at end.
int withPowers(const ZrETokenList &list, int end)
{
    while (list.kindAt(end + 1) == TK_POWER)
        end = list.kindAt(end + 2) == TK_OPEN ? groupEnd(list, end + 2) : end + 1;
    return end;
}

/// In the evaluation reading: the last index of the term that starts at r
/// when it is a function applied to its argument, or a minus followed by
/// one or by a bracket group, each with the powers after it; -1 otherwise.
int rootApplicationEnd(const ZrETokenList &list, int r);

int leadingTermEnd(const ZrETokenList &list, int r, ZrEReading reading)
{
    if (reading != ZrEReading::Evaluation)
        return -1;
    const bool minus = list.kindAt(r) == TK_MINUS;
    const int start = minus ? r + 1 : r;
    int end = applicationEnd(list, start);
    if (end < 0)
        end = rootApplicationEnd(list, start);
    if (end < 0 && minus && list.kindAt(start) == TK_OPEN)
        end = groupEnd(list, start);
    return end < 0 ? -1 : withPowers(list, end);
}

bool isRootIndexKind(int kind)
{
    return isOneOf(kind, {TK_NUMBER, TK_UNIT, TK_GREEK, TK_LETTER});
}

/// In the evaluation reading: the last index of a root typed with the root
/// keyword that starts at r (the keyword, or the one-token index before
/// it) and its radicand, -1 when none starts there.
int rootApplicationEnd(const ZrETokenList &list, int r)
{
    int g = r;
    if (isRootIndexKind(list.kindAt(r)))
        ++g;
    if (list.kindAt(g) != TK_ROOT)
        return -1;
    const int i = skipSpaces(list, g + 1);
    const int after = list.kindAt(i);
    if (after == TK_POWER)
        return g;
    if (after == TK_OPEN)
        return groupEnd(list, i);
    const int term = leadingTermEnd(list, i, ZrEReading::Evaluation);
    if (term >= 0)
        return term;
    int j = after == TK_MINUS ? i + 1 : i;
    while (isRootIndexKind(list.kindAt(j)))
        ++j;
    return j == i + 1 && after == TK_MINUS ? g : j - 1;
}

/// In the evaluation reading: the index of the function whose argument is
/// the bracket group opened at open (sin(x), sin^2(x), log\2(x)), -1 when
/// the group is no function's argument.
int applicationStart(const ZrETokenList &list, int open, ZrEReading reading)
{
    if (reading != ZrEReading::Evaluation)
        return -1;
    int f = open - 1;
    while (isOneOf(list.kindAt(f), {TK_SPACE, TK_JOIN}))
        --f;
    if (list.kindAt(f) == TK_CLOSE) {
        // The script group between a function and its argument.
        const int scriptOpen = list.matchingOpen(f);
        if (scriptOpen < 1 || !isOneOf(list.kindAt(scriptOpen - 1), {TK_POWER, TK_SUBSCRIPT}))
            return -1;
        f = scriptOpen - 2;
        while (isOneOf(list.kindAt(f), {TK_SPACE, TK_JOIN}))
            --f;
        return list.kindAt(f) == TK_FUNCTION ? f : -1;
    }
    if (list.kindAt(f) == TK_ROOT && f == open - 1)
        return isRootIndexKind(list.kindAt(f - 1)) ? f - 1 : f;
    return isFunctionKind(list.kindAt(f)) ? f : -1;
}

/// Brackets typed around an operand are not drawn, except the bars of an
/// absolute value or of an integer part, which are what the group means.
void hideOperandBrackets(ZrETokenList &list, int open, int close)
{
    for (int i : {open, close})
        if (i >= 0 && !list.textAt(i).contains(QLatin1Char('|')))
            list.tokens.at(i)->text.clear();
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
int leftRunStart(const ZrETokenList &list, int l, int op, ZrEReading reading)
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
                // A bracket group that carries the power: (a+b)^2/2, and in
                // the evaluation reading the function it belongs to:
                // sin(x)^2/2.
                const int function = applicationStart(list, open, reading);
                j = (function >= 0 ? function : open) - 1;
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

void bracketScriptArguments(ZrETokenList &list, ZrETokenFactory &factory, ZrEReading reading)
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
        // An exponent that begins with a function or a minus sign is that
        // whole term when the text is evaluated: 2^sin(x), e^-x, e^-(x+1).
        int end = i + 1;
        if (list.kindAt(i) == TK_POWER && reading == ZrEReading::Evaluation) {
            const bool minus = list.kindAt(end) == TK_MINUS;
            const int start = minus ? end + 1 : end;
            int term = applicationEnd(list, start);
            if (term < 0 && minus && list.kindAt(start) == TK_OPEN)
                term = groupEnd(list, start);
            if (term >= 0) {
                insertInvisible(list, term + 1, TK_CLOSE, factory);
                insertInvisible(list, i + 1, TK_OPEN, factory);
                continue;
            }
            if (minus)
                ++end;
        }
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

void groupOperatorOperands(
    ZrETokenList &list, int kind, ZrETokenFactory &factory, ZrEReading reading)
{
    // Only a quotient is evaluated; stacks are read as drawn. Drawn, a chain
    // a/b/c nests to the right; evaluated it divides from the left, as
    // (a/b)/c, taking the quotient built before as the next left operand.
    if (kind != TK_SLASH)
        reading = ZrEReading::Typeset;
    const bool forward = reading == ZrEReading::Evaluation;
    for (int d = forward ? 0 : list.size() - 1; forward ? d < list.size() : d >= 0;
         forward ? ++d : --d) {
        if (list.kindAt(d) != kind)
            continue;
        // Right operand.
        const int r = d + 1;
        const int term = leadingTermEnd(list, r, reading);
        if (term >= 0) {
            insertInvisible(list, term + 1, TK_CLOSE, factory);
            insertInvisible(list, term + 1, TK_CLOSE, factory);
            insertInvisible(list, r, TK_OPEN, factory);
        } else if (list.kindAt(r) == TK_OPEN) {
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
                hideOperandBrackets(list, r, close);
                if (close < 0) {
                    insertInvisible(list, list.size(), TK_CLOSE, factory);
                    insertInvisible(list, list.size(), TK_CLOSE, factory);
                } else {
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
        const int open = list.kindAt(d - 1) == TK_CLOSE ? list.matchingOpen(d - 1) : -1;
        const int function = applicationStart(list, open, reading);
        if (d == 0) {
            insertInvisible(list, 0, TK_CLOSE, factory);
            insertInvisible(list, 0, TK_OPEN, factory);
            insertInvisible(list, 0, TK_OPEN, factory);
            inserted = 3;
        } else if (function >= 0) {
            // A function's bracketed argument: the operand is the function
            // applied to it (sqrt(x)/2 is half the root).
            insertInvisible(list, d, TK_CLOSE, factory);
            insertInvisible(list, function, TK_OPEN, factory);
            insertInvisible(list, function, TK_OPEN, factory);
            inserted = 3;
        } else if (list.kindAt(d - 1) == TK_CLOSE && !closesExponent(list, d - 1)) {
            if (open >= 0) {
                hideOperandBrackets(list, open, d - 1);
                insertInvisible(list, open, TK_OPEN, factory);
                inserted = 1;
            } else {
                // A stray closing bracket: the operand runs from the start.
                insertInvisible(list, 0, TK_OPEN, factory);
                insertInvisible(list, 0, TK_OPEN, factory);
                inserted = 2;
            }
        } else {
            const int start = leftRunStart(list, d - 1, kind, reading);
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

void bracketFunctionArguments(ZrETokenList &list, ZrETokenFactory &factory, ZrEReading reading)
{
    for (int f = 0; f < list.size(); ++f) {
        const int kind = list.kindAt(f);
        if (!isFunctionKind(kind))
            continue;
        const int i = skipSpaces(list, f + 1);
        const int a = list.kindAt(i);
        if (!isOneOf(a, {TK_POWER, TK_OPEN, TK_SUBSCRIPT})) {
            // The run of the argument; inside brackets opened in it every
            // kind is taken until the depth returns to 0. Evaluated, an
            // argument may begin with a minus or with another function.
            const int j = (reading == ZrEReading::Evaluation ? evaluatedArgumentEnd(list, i)
                                                             : argumentRunEnd(list, i))
                + 1;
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
                if (reading == ZrEReading::Evaluation)
                    j = evaluatedArgumentEnd(list, s) + 1;
                else
                    while (isOneOf(list.kindAt(j),
                        {TK_NUMBER, TK_POWER, TK_LETTER, TK_UNIT, TK_GREEK, TK_OPEN}))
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

void bracketOperatorOperands(ZrETokenList &list, ZrETokenFactory &factory, ZrEReading reading)
{
    for (int g = list.size() - 1; g >= 0; --g) {
        if (!isOneOf(list.kindAt(g), {TK_ROOT, TK_DIV, TK_COMB, TK_PERM}))
            continue;
        // Evaluated, spaces do not separate an operand from its operator
        // (3root x).
        if (reading == ZrEReading::Evaluation)
            while (isOneOf(list.kindAt(g + 1), {TK_SPACE, TK_JOIN}))
                list.tokens.removeAt(g + 1);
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
            // Evaluated, the operand may begin with a minus or be a function
            // applied to its argument (3root -8, 3root sqrt(x)).
            int j = g + 1;
            const int term = leadingTermEnd(list, j, reading);
            if (term >= 0)
                j = term + 1;
            else if (reading == ZrEReading::Evaluation && after == TK_MINUS)
                ++j;
            while (term < 0 && isOneOf(list.kindAt(j), {TK_NUMBER, TK_UNIT, TK_GREEK, TK_LETTER}))
                ++j;
            if (term < 0 && j == g + 2 && after == TK_MINUS)
                j = g + 1; // a lone minus is no operand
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

void foldSignRuns(ZrETokenList &list)
{
    for (int i = 0; i + 1 < list.size(); ++i) {
        if (!isOneOf(list.kindAt(i), {TK_POWER, TK_SLASH, TK_TIMES}))
            continue;
        int end = i + 1;
        bool negative = false;
        while (isOneOf(list.kindAt(end), {TK_PLUS, TK_MINUS})) {
            negative = negative != (list.kindAt(end) == TK_MINUS);
            ++end;
        }
        if (end == i + 1 || (end == i + 2 && list.kindAt(i + 1) == TK_MINUS))
            continue;
        // The first minus of the run stands for the run's sign.
        int keep = -1;
        if (negative)
            for (int j = i + 1; j < end && keep < 0; ++j)
                if (list.kindAt(j) == TK_MINUS)
                    keep = j;
        for (int j = end - 1; j > i; --j)
            if (j != keep)
                list.tokens.removeAt(j);
        list.dirty = true;
    }
}
