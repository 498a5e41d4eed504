/*
 * Solves, simplifies and splits expressions through short dialogues with the Mathomatic program,
 * and does the text work before and after them. An operation that needs the program hands
 * request() its inputs and a lambda; request() checks the inputs, looks in the cache and otherwise
 * opens a session for the lambda, which fills a list of strings. That list is what gets cached,
 * and on a hit the lambda does not run, so whatever the caller needs must travel through it. The
 * static helpers cut relations, brackets, powers and fractions out of plain text and need no
 * process.
 */
#include "ZrAlgebraBridge.h"

#include "ZrAlgebraProcess.h"

#include <QStandardPaths>

namespace {
// Added to one copy of a solution to make it complex without changing the
// part that is taken from it.
const QString complexOffset = QStringLiteral("+1.23456789554157785447845");
// Purely imaginary, for use when the real part is wanted, while complexOffset is real and goes
// with the imaginary part. It must stay below complexOffset, because statics of one file are
// initialised in order.
const QString imaginaryOffset = complexOffset + QStringLiteral("*i#");

// "#" counts as part of a word, so replaceIdentifier() sees "i#" as one word and a search for "i"
// passes it by.
bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// The session is cleared first so that "solve" works on this equation alone. When the program
// refuses, result may hold its message, so callers must test the return value before using it.
bool solveIn(
    ZrAlgebraProcess &session, const QString &equation, const QString &variable, QString &result)
{
    session.clearAll();
    QString entered;
    return session.process(equation, entered, false)
        && session.process(QStringLiteral("solve ") + variable, result, true);
}

bool simplifyIn(ZrAlgebraProcess &session, const QString &expression, QString &result)
{
    session.clearAll();
    // A numeric expression is calculated on entry with no result line, yet
    // "simplify" answers for it; an expression the program refused leaves
    // the equation space empty, and "simplify" fails.
    QString entered;
    session.process(expression, entered, false);
    return session.process(QStringLiteral("simplify"), result, true);
}

/// The reply of `command` ("real" or "imaginary") for the entered text, or
/// empty when either fails.
bool partIn(ZrAlgebraProcess &session, const QString &text, const QString &command, QString &part)
{
    session.clearAll();
    QString entered;
    return session.process(text, entered, false) && session.process(command, part, true);
}

// Each part is asked for in a cleared session, so the solution is entered twice, with a different
// offset each time. In the imaginary part the unit is set to 1 to leave the coefficient:
// "y_imag=2*i#" becomes "y=2*1". A part the program does not give becomes a bare "0".
void splitParts(
    ZrAlgebraProcess &session, const QString &solution, QString &realPart, QString &imaginaryPart)
{
    if (partIn(session, solution + complexOffset, QStringLiteral("imaginary"), imaginaryPart)) {
        imaginaryPart.replace(QStringLiteral("i#"), QStringLiteral("1"));
        imaginaryPart.replace(QStringLiteral("y_imag"), QStringLiteral("y"));
        imaginaryPart = ZrAlgebraBridge::replaceIdentifier(
            imaginaryPart, QStringLiteral("i"), QStringLiteral("1"));
    } else {
        imaginaryPart = QStringLiteral("0");
    }
    if (partIn(session, solution + imaginaryOffset, QStringLiteral("real"), realPart))
        realPart.replace(QStringLiteral("y_real"), QStringLiteral("y"));
    else
        realPart = QStringLiteral("0");
}
} // namespace

ZrAlgebraBridge::ZrAlgebraBridge() : programPath(systemProgram())
{ }

ZrAlgebraBridge &ZrAlgebraBridge::instance()
{
    static ZrAlgebraBridge bridge;
    return bridge;
}

QString ZrAlgebraBridge::systemProgram()
{
    // The system's program folders only, not the environment's search path.
    static const QString found = QStandardPaths::findExecutable(QStringLiteral("mathomatic"),
        {QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    return found;
}

// Failures are cached too, so without the clearing a request that failed under the old program
// would go on failing under the new one.
void ZrAlgebraBridge::setProgram(const QString &path)
{
    programPath = path;
    clearCache();
}

void ZrAlgebraBridge::clearCache()
{
    cache.clear();
    cacheOrder.clear();
}

bool ZrAlgebraBridge::isAcceptedInput(const QString &text)
{
    qsizetype bytes = 0;
    for (const QChar c : text) {
        // The command is cut at this character, so what follows is not checked. Text that starts
        // with such a character counts no bytes and is refused, as is empty text, which also keeps
        // text.at(0) valid below.
        if (c.unicode() > 0xFF)
            break;
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace())
            return false;
        ++bytes;
    }
    return bytes > 0 && text.at(0) != QLatin1Char('!')
        && bytes <= ZrAlgebraProcess::maxCommandBytes;
}

bool ZrAlgebraBridge::request(
    const QString &key, const QStringList &inputs, QStringList &values, const Dialogue &dialogue)
{
    for (const QString &input : inputs)
        if (!isAcceptedInput(input))
            return false;
    // The separator keeps inputs such as {"ab", "c"} and {"a", "bc"} from sharing a key.
    const QString cacheKey = key + QChar(0x1F) + inputs.join(QChar(0x1F));
    if (const auto hit = cache.constFind(cacheKey); hit != cache.constEnd()) {
        // Values are handed out for a cached failure as well, since solveForY() can use part of
        // them.
        values = hit->values;
        return hit->ok;
    }
    ++startCount;
    ++requestCount;
    bool ok = false;
    {
        // The inner block ends the session, and with it the process, before the result is stored.
        ZrAlgebraProcess session(programPath, "@@zr-request-" + QByteArray::number(requestCount));
        ok = dialogue(session, values);
    }
    // The oldest entry goes first, and a hit does not renew an entry. Keys are added on a miss
    // only, to both containers together, so the two hold the same keys: at 512 entries one is
    // dropped before the next is added.
    if (cacheOrder.size() >= std::size_t(cacheSize)) {
        cache.remove(cacheOrder.front());
        cacheOrder.pop_front();
    }
    cache.insert(cacheKey, CacheEntry {ok, values});
    cacheOrder.push_back(cacheKey);
    return ok;
}

bool ZrAlgebraBridge::simplify(const QString &expression, QString &result)
{
    QStringList values;
    const bool ok = request(QStringLiteral("simplify"), {expression}, values,
        [&](ZrAlgebraProcess &session, QStringList &out) {
            QString reply;
            const bool solved = simplifyIn(session, expression, reply);
            out = {reply};
            return solved;
        });
    // The caller's text changes only on success, though the cached list may hold the program's
    // message after a failure.
    if (ok)
        result = values.value(0);
    return ok;
}

bool ZrAlgebraBridge::solveFor(const QString &equation, const QString &variable, QString &result)
{
    QStringList values;
    const bool ok = request(QStringLiteral("solveFor"), {equation, variable}, values,
        [&](ZrAlgebraProcess &session, QStringList &out) {
            QString reply;
            const bool solved = solveIn(session, equation, variable, reply);
            out = {reply};
            return solved;
        });
    if (ok)
        result = values.value(0);
    return ok;
}

bool ZrAlgebraBridge::toFraction(const QString &expression, QString &denominator)
{
    if (expression.isEmpty())
        return false;
    QString outer;
    // Text that already has the form (a)/(b) needs no process. A local string is used because
    // outerFraction() changes its output even when it returns false.
    if (outerFraction(expression, outer)) {
        denominator = outer;
        return true;
    }
    QStringList values;
    const bool ok = request(QStringLiteral("toFraction"), {expression}, values,
        [&](ZrAlgebraProcess &session, QStringList &out) {
            QString entered;
            QString reply;
            if (!session.process(expression, entered, false)
                || !session.process(QStringLiteral("fraction"), reply, true))
                return false;
            // outerFraction() wants the text to open with a bracket, so a left side such as "y="
            // has to go first.
            if (relationIndex(reply) >= 0)
                reply = rightOfRelation(reply);
            QString found;
            if (!outerFraction(reply, found)
                || !(found.contains(QLatin1Char('x')) || found.contains(QLatin1Char('y'))))
                return false;
            out = {found};
            return true;
        });
    if (ok)
        denominator = values.value(0);
    return ok;
}

// The left side is split into base and exponent, then "base=0" and "y=right side" are each solved
// for y and split into parts. For "(y-x)^2=4*x" the exponent is "2" and the equations are "y-x=0"
// and "y=4*x". The exponent is set even when the call returns false.
bool ZrAlgebraBridge::solveForY(const QString &relation, QString &realPart, QString &imaginaryPart,
    QString &baseRealPart, QString &baseImaginaryPart, QString &exponent)
{
    QString text = relation;
    sqrtToPower(text);
    const QString rightSide = rightOfRelation(text);
    QString base;
    splitPower(leftOfRelation(text), exponent, base);
    enum Value { Real, Imaginary, BaseReal, BaseImaginary, BaseSolved };
    QStringList values;
    const bool ok = request(QStringLiteral("solveForY"), {relation}, values,
        [&](ZrAlgebraProcess &session, QStringList &out) {
            // All five slots exist from the start, so indexing by Value is valid and a failed step
            // leaves its slots empty.
            out = {QString(), QString(), QString(), QString(), QString()};
            QString solution;
            // "simplify" takes no argument: it works on the solution that "solve" left in the
            // session, so nothing may clear the session in between.
            if (solveIn(session, base + QStringLiteral("=0"), QStringLiteral("y"), solution)
                && session.process(QStringLiteral("simplify"), solution, true)) {
                splitParts(session, solution, out[BaseReal], out[BaseImaginary]);
                out[BaseSolved] = QStringLiteral("1");
            }
            if (!solveIn(session, QStringLiteral("y=") + rightSide, QStringLiteral("y"), solution)
                || !session.process(QStringLiteral("simplify"), solution, true))
                return false;
            splitParts(session, solution, out[Real], out[Imaginary]);
            return true;
        });
    // A refused relation never reaches the lambda and leaves the list empty.
    if (values.size() <= BaseSolved)
        return false;
    // The base parts count on their own: they are handed over even if the right side failed and
    // the call returns false.
    if (!values[BaseSolved].isEmpty()) {
        baseRealPart = values[BaseReal];
        baseImaginaryPart = values[BaseImaginary];
    }
    if (ok) {
        realPart = values[Real];
        imaginaryPart = values[Imaginary];
    }
    return ok;
}

// Solves the argument of abs() for z to get the centre, writes the circle in x and y, and squares
// the other side. With centre parts 2 and 0, "abs(z-2)=3" becomes "(x-(2))^(2)+(y-(0))^(2)=3", and
// the right side "(3)*(3)" simplifies to 9.
bool ZrAlgebraBridge::expandModulus(const QString &text, QString &result)
{
    const int start = int(text.indexOf(QStringLiteral("abs(")));
    if (start < 0)
        return false;
    const int open = start + 3;
    const int close = matchingBracket(text, open);
    if (close < 0)
        return false;
    const bool modulusOnLeft = relationIndex(text) > start;
    const QString argument = bracketedOperand(text, open, true);
    if (!argument.contains(QLatin1Char('z')))
        return false;
    QStringList values;
    const bool ok = request(QStringLiteral("expandModulus"), {text}, values,
        [&](ZrAlgebraProcess &session, QStringList &out) {
            QString centre;
            if (!solveIn(session, argument + QStringLiteral("=0"), QStringLiteral("z"), centre)
                || !session.process(QStringLiteral("simplify"), centre, true))
                return false;
            QString imaginary;
            if (partIn(session, centre + complexOffset, QStringLiteral("imaginary"), imaginary)) {
                imaginary.replace(QStringLiteral("i#"), QStringLiteral("1"));
                imaginary = rightOfRelation(
                    replaceIdentifier(imaginary, QStringLiteral("i"), QStringLiteral("1")));
            } else {
                imaginary = QStringLiteral("0");
            }
            QString real;
            if (partIn(session, centre + imaginaryOffset, QStringLiteral("real"), real))
                real = rightOfRelation(real);
            else
                real = QStringLiteral("0");
            QString circle = text.left(start) + QStringLiteral("(x-(") + real
                + QStringLiteral("))^(2)+(y-(") + imaginary + QStringLiteral("))^(2)")
                + text.mid(close + 1);
            QString other = modulusOnLeft ? rightOfRelation(circle) : leftOfRelation(circle);
            // The brackets keep a sum whole: "x+1" becomes "(x+1)*(x+1)".
            other = QLatin1Char('(') + other + QStringLiteral(")*(") + other + QLatin1Char(')');
            // A failed squaring leaves the error text: not a result.
            if (!simplifyIn(session, other, other))
                return false;
            other.remove(QStringLiteral("answer="));
            const int relation = relationIndex(circle);
            if (relation < 0)
                return false;
            out = {
                modulusOnLeft ? circle.left(relation + 1) + other : other + circle.mid(relation)};
            return true;
        });
    if (ok)
        result = values.value(0);
    return ok;
}

int ZrAlgebraBridge::relationIndex(const QString &text)
{
    // The order of the signs decides, not their place in the text: "x<y=2" gives 3, the index of
    // "=". Callers cut out one character, so each sign must be a single character.
    for (const QChar sign :
        {QChar(u'='), QChar(u'\u2265'), QChar(u'\u2264'), QChar(u'>'), QChar(u'<')}) {
        const qsizetype at = text.indexOf(sign);
        if (at >= 0)
            return int(at);
    }
    return -1;
}

QString ZrAlgebraBridge::leftOfRelation(const QString &text)
{
    const int at = relationIndex(text);
    return at < 0 ? text : text.left(at);
}

QString ZrAlgebraBridge::rightOfRelation(const QString &text)
{
    const int at = relationIndex(text);
    // Text without a relation counts as a left side: leftOfRelation() returns it whole, and this
    // returns nothing.
    return at < 0 ? QString() : text.mid(at + 1);
}

int ZrAlgebraBridge::matchingBracket(const QString &text, int index)
{
    if (index < 0 || index >= text.size())
        return -1;
    const QChar at = text.at(index);
    if (at != QLatin1Char('(') && at != QLatin1Char(')'))
        return -1;
    // The bracket at the index sets the direction: in "(a(b))" index 0 gives 5 and index 5 gives
    // 0. Unbalanced text runs off the end and gives -1.
    const bool forward = at == QLatin1Char('(');
    const QChar up = forward ? QLatin1Char('(') : QLatin1Char(')');
    const QChar down = forward ? QLatin1Char(')') : QLatin1Char('(');
    int depth = 0;
    for (int i = index; i >= 0 && i < text.size(); i += forward ? 1 : -1) {
        if (text.at(i) == up)
            ++depth;
        else if (text.at(i) == down && --depth == 0)
            return i;
    }
    return -1;
}

// Without a matching bracket in the wanted direction, the operand is everything from the index to
// that end of the text, the character at the index included.
QString ZrAlgebraBridge::bracketedOperand(const QString &text, int index, bool forward)
{
    const int match = matchingBracket(text, index);
    if (forward) {
        if (match > index)
            return text.mid(index + 1, match - index - 1);
        return index < 0 ? text : text.mid(index);
    }
    if (match >= 0 && match < index)
        return text.mid(match + 1, index - match - 1);
    return index < 0 ? QString() : text.left(index + 1);
}

void ZrAlgebraBridge::sqrtToPower(QString &text)
{
    const QString sqrtOpen = QStringLiteral("sqrt(");
    // Each pass removes one "sqrt(" and searches again from the start, so nested roots are handled
    // and the loop ends. "sqrt(x+1)" becomes "(x+1)^0.5"; an unclosed root stops the work there.
    for (qsizetype at = text.indexOf(sqrtOpen); at >= 0; at = text.indexOf(sqrtOpen)) {
        const int open = int(at) + 4;
        const int close = matchingBracket(text, open);
        if (close < 0)
            return;
        text = text.left(at) + QLatin1Char('(') + text.mid(open + 1, close - open - 1)
            + QStringLiteral(")^0.5") + text.mid(close + 1);
    }
}

bool ZrAlgebraBridge::outerFraction(const QString &text, QString &denominator)
{
    // Brackets around the whole text are peeled off first: "((x)/(y))" becomes "(x)/(y)" and
    // yields "(y)", brackets included. The first slash must join two bracketed groups that fill
    // the text, so "(x)/(y)+1" is refused.
    denominator = text;
    while (denominator.startsWith(QLatin1Char('('))
        && matchingBracket(denominator, 0) == denominator.size() - 1)
        denominator = denominator.mid(1, denominator.size() - 2);
    const int slash = int(denominator.indexOf(QLatin1Char('/')));
    if (slash < 1 || slash + 1 >= denominator.size())
        return false;
    if (denominator.at(slash - 1) != QLatin1Char(')')
        || matchingBracket(denominator, slash - 1) != 0
        || denominator.at(slash + 1) != QLatin1Char('(')
        || matchingBracket(denominator, slash + 1) != denominator.size() - 1)
        return false;
    denominator = denominator.mid(slash + 1);
    return true;
}

bool ZrAlgebraBridge::splitPower(const QString &text, QString &exponent, QString &base)
{
    const int caret = int(text.indexOf(QLatin1Char('^')));
    // Without a power the outputs are still usable, exponent 1 over the whole text, so solveForY()
    // can ignore the return value.
    if (caret < 0) {
        exponent = QStringLiteral("1");
        base = text;
        return false;
    }
    exponent = bracketedOperand(text, caret + 1, true);
    base = bracketedOperand(text, caret - 1, false);
    return true;
}

QString ZrAlgebraBridge::replaceIdentifier(
    const QString &text, const QString &name, const QString &replacement)
{
    QString replaced;
    replaced.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        if (!isIdentifierChar(text.at(at))) {
            replaced += text.at(at++);
            continue;
        }
        // Digits belong to the word as well: with "i" replaced by "1", "2*i" becomes "2*1" but
        // "2i" stays as it is.
        qsizetype end = at;
        while (end < text.size() && isIdentifierChar(text.at(end)))
            ++end;
        const QStringView word = QStringView(text).mid(at, end - at);
        if (word == name)
            replaced += replacement;
        else
            replaced += word;
        at = end;
    }
    return replaced;
}
