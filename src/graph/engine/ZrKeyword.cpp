/*
 * Maps function names to one-letter codes and those letters back to opcodes. A constant table of
 * plain characters feeds both the QString table handed to callers and an index from letter to row.
 * Both are built on first use and then stay unchanged, so returned references and pointers remain
 * valid while the program runs.
 */
#include "ZrKeyword.h"

#include "ZrExec.h"

namespace {
// The letter must lie in a..z, because buildLetterIndex subtracts 'a' and uses the result as an
// array index.
struct KeywordRow
{
    const char *name;
    char letter;
    int opcode;
    bool angle;
};

constexpr KeywordRow keywordRows[] = {
    {"NORMAL", 'a', OpNormal, false},
    {"COSEC", 'b', OpCosec, true},
    {"SIGN0", 'r', OpSign, false},
    {"SIGN1", 'r', OpSign, false},
    {"SIGN2", 'r', OpSign, false},
    {"SIGN3", 'r', OpSign, false},
    {"SIGN4", 'r', OpSign, false},
    {"SIGN5", 'r', OpSign, false},
    {"SIGN6", 'r', OpSign, false},
    {"SIGN7", 'r', OpSign, false},
    {"SIGN8", 'r', OpSign, false},
    {"SIGN9", 'r', OpSign, false},
    {"LOG\\", 'c', OpLogBase, false},
    {"GINT", 'd', OpGint, false},
    {"SQRT", 'e', OpSqrt, false},
    {"SIGN", 'r', OpSign, false},
    {"COSH", 'f', OpCosh, true},
    {"SINH", 'g', OpSinh, true},
    {"TANH", 'h', OpTanh, true},
    {"ASIN", 'v', OpArcSin, true},
    {"ACOS", 'w', OpArcCos, true},
    {"ATAN", 'x', OpArcTan, true},
    {"ARCSIN", 'v', OpArcSin, true},
    {"ARCCOS", 'w', OpArcCos, true},
    {"ARCTAN", 'x', OpArcTan, true},
    {"SIN", 'i', OpSin, true},
    {"COS", 'j', OpCos, true},
    {"TAN", 'k', OpTan, true},
    {"ABS", 'l', OpAbs, false},
    {"SGN", 'm', OpSgn, false},
    {"EXP", 'n', OpExp, false},
    {"LOG", 'o', OpLog, false},
    {"SEC", 'p', OpSec, true},
    {"COT", 'q', OpCot, true},
    {"CIS", 's', OpCis, true},
    {"SR", 'e', OpSqrt, false},
    {"LN", 'u', OpLn, false},
};
// The same 37 stands in the loops and array types below, so adding a row means changing them
// together.
static_assert(sizeof(keywordRows) / sizeof(keywordRows[0]) == 37, "37 keywords");

/// Index into the table for the letters a..x, -1 for a letter no keyword has.
struct LetterIndex
{
    int index[26];
};

LetterIndex buildLetterIndex()
{
    LetterIndex result;
    for (int &i : result.index)
        i = -1;
    // Where rows share a letter the first one wins: 'e' leads to SQRT, not SR, and 'v' to ASIN,
    // not ARCSIN. Such rows agree in opcode and angle, so only the name differs.
    for (int i = 0; i < 37; ++i) {
        int &slot = result.index[keywordRows[i].letter - 'a'];
        if (slot < 0)
            slot = i;
    }
    return result;
}
} // namespace

const std::array<ZrKeyword, 37> &keywordTable()
{
    static const std::array<ZrKeyword, 37> table = [] {
        std::array<ZrKeyword, 37> rows;
        for (int i = 0; i < 37; ++i) {
            rows[size_t(i)] = {QString::fromLatin1(keywordRows[i].name),
                QString(QChar::fromLatin1(keywordRows[i].letter)), keywordRows[i].opcode,
                keywordRows[i].angle};
        }
        return rows;
    }();
    return table;
}

const ZrKeyword *keywordForLetter(QChar letter)
{
    static const LetterIndex letters = buildLetterIndex();
    const char16_t c = letter.unicode();
    // Keeps the subtraction below within the 26 slots. A letter inside the range can still have no
    // keyword, as with 't', and gives null through its -1 slot.
    if (c < u'a' || c > u'z')
        return nullptr;
    const int i = letters.index[c - u'a'];
    return i < 0 ? nullptr : &keywordTable()[size_t(i)];
}
