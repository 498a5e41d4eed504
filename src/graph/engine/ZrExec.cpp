/*
 * Turns the byte code's instructions back into text and supplies the searches, counts and edits
 * that work on a program as a plain vector of instructions. Text goes from a program through its
 * instructions to the opcode table, with literals formatted from their operand instead. The edits
 * drop the prepared form before touching the code, so a program has to be prepared again after its
 * last edit. The evaluator's single shared operand stack is also created here.
 */
#include "ZrExec.h"

#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {
// Indexed by opcode; opcodes above the table have no text.
const char *const opcodeTexts[] = {"", "x", "y", "z", "r", "t", "q", "a", "b", "c", "d", "m", "s",
    "h", "", "", "*", "/", "+", "-", "^", "sin", "cos", "tan", "asin", "acos", "atan", "abs",
    "gint", "(", ")", "exp", "ln", "log", "log\\", "sqrt", "cosh", "sinh", "tanh", "sec", "cosec",
    "cot", "cis", "=", "pi", "e", "i", "f", "normal", ">", ">=", "<", "<=", ";", "", "(", ")", "",
    "", "sign", "sgn", "!", "", "k", "asec", "acosec", "acot"};
constexpr int opcodeTextCount = int(sizeof(opcodeTexts) / sizeof(opcodeTexts[0]));
static_assert(opcodeTextCount == 67, "one text per opcode 0..66");

/// A literal written out in plain decimals (the program's texts know no
/// exponent notation) with the fewest digits that read back as the same
/// double, in the locale's decimal point.
QString literalText(double value)
{
    if (!std::isfinite(value))
        return formatPlainNumber(value);
    // This also catches -0.0, which to_chars would write as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // The longest is the smallest subnormal: "0." and 323 zeros before its 5.
    char digits[400];
    const std::to_chars_result written
        = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed);
    // to_chars writes no terminating NUL, so the length has to come from the end pointer it
    // returns.
    QString text = QString::fromLatin1(digits, int(written.ptr - digits));
    text.replace(QLatin1Char('.'), ZrLocaleSeparators().decimalPoint);
    return text;
}

// OpNotEqual (57) lies outside the range 49 to 52 and is not counted here; callers that want it
// test for it themselves.
bool isRelation(int opcode)
{
    return opcode == OpEquals || (opcode >= OpGreater && opcode <= OpLessEqual);
}
} // namespace

QString ZrExec::opcodeText(int opcode)
{
    if (opcode < 0 || opcode >= opcodeTextCount)
        return QString();
    return QString::fromLatin1(opcodeTexts[opcode]);
}

QString ZrExec::toString() const
{
    // Literals must be caught first, because the table's entry for opcode 15 is empty.
    if (opcode == OpLiteral)
        return literalText(operand);
    return opcodeText(opcode);
}

void ZrExecArray::insertAt(int opcode, int index)
{
    unprepare();
    index = std::clamp(index, 0, size());
    code.insert(code.begin() + index, ZrExec(opcode, 0.0));
}

ZrExecArray ZrExecArray::slice(const ZrExecArray &source, int from, int to)
{
    ZrExecArray result;
    // Both ends are inclusive, hence the + 1: from 1 to 3 copies three instructions.
    if (from >= 0 && from <= to && to < source.size())
        result.code.assign(source.code.begin() + from, source.code.begin() + to + 1);
    return result;
}

int ZrExecArray::indexOf(int opcode, int from) const
{
    for (int i = std::max(from, 0); i < size(); ++i) {
        if (code[size_t(i)].opcode == opcode)
            return i;
    }
    return -1;
}

int ZrExecArray::matchingBracket(int i) const
{
    const int start = opcodeAt(i);
    if (start != OpOpen && start != OpOpen2)
        return -1;
    // The opening bracket at i raises the depth to 1 in the first pass, so 0 is first reached at
    // its partner: in (x+(y)) from index 0, the depth is 2 at index 3, 1 at index 5 and 0 at index
    // 6.
    int depth = 0;
    for (int j = i; j < size(); ++j) {
        const int op = code[size_t(j)].opcode;
        if (op == OpOpen || op == OpOpen2)
            ++depth;
        else if (op == OpClose || op == OpClose2)
            --depth;
        if (depth == 0)
            return j;
    }
    return size();
}

int ZrExecArray::countOf(int opcode) const
{
    return int(std::count_if(
        code.begin(), code.end(), [opcode](const ZrExec &e) { return e.opcode == opcode; }));
}

int ZrExecArray::replaceOpcode(int from, int to)
{
    // The edit keeps the program's size, and evaluation recognises an outdated prepared form only
    // by size; without this call the old form would still run.
    unprepare();
    int changed = 0;
    for (ZrExec &instruction : code) {
        if (instruction.opcode == from) {
            instruction = ZrExec(to, 0.0);
            ++changed;
        }
    }
    return changed;
}

// The replaced instruction is no longer an OpSign, so repeated calls fill in the signs from left
// to right.
void ZrExecArray::setFirstSign(int sign)
{
    unprepare();
    const int i = indexOf(OpSign, 0);
    if (i >= 0)
        code[size_t(i)] = ZrExec(OpLiteral, double(sign));
}

int ZrExecArray::relationCount() const
{
    return int(std::count_if(
        code.begin(), code.end(), [](const ZrExec &e) { return isRelation(e.opcode); }));
}

int ZrExecArray::comparisonCount() const
{
    return int(std::count_if(code.begin(), code.end(),
        [](const ZrExec &e) { return isRelation(e.opcode) || e.opcode == OpNotEqual; }));
}

int ZrExecArray::firstRelationIndex() const
{
    for (int i = 0; i < size(); ++i) {
        const int op = code[size_t(i)].opcode;
        if (isRelation(op) || op == OpNotEqual)
            return i;
    }
    // Unlike indexOf, a miss gives a large index, so testing the result for a negative value does
    // not detect it.
    return 1000000;
}

void ZrExecArray::replaceRange(int from, int to, const ZrExecArray &replacement)
{
    unprepare();
    if (from < 0 || from > to || to >= size())
        return;
    // Marking first keeps the indices stable until removeDeleted closes the gap, after which from
    // is the insertion point. This relies on no earlier instruction being marked already, as that
    // would be removed too and shift the position.
    for (int i = from; i <= to; ++i)
        code[size_t(i)] = ZrExec(OpDeleted, 0.0);
    removeDeleted();
    code.insert(code.begin() + from, replacement.code.begin(), replacement.code.end());
}

void ZrExecArray::removeDeleted()
{
    unprepare();
    code.erase(std::remove_if(
                   code.begin(), code.end(), [](const ZrExec &e) { return e.opcode == OpDeleted; }),
        code.end());
}

QString ZrExecArray::toString() const
{
    QString text;
    // No separators are added: the literal 2, OpMultiply and OpX give "2*x".
    for (const ZrExec &instruction : code)
        text += instruction.toString();
    return text;
}

ZrExecStack &ZrExecStack::shared()
{
    // Built on the first call and kept until the program ends; callers share one count, so values
    // left behind by one are still there for the next.
    static ZrExecStack stack;
    return stack;
}
