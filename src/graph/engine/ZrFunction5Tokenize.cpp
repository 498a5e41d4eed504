#include "ZrFunction5.h"

#include "ZrKeyword.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <limits>

namespace {
/// Character classes of the scanner.
enum CharClass {
    ClassNumber = 0,
    ClassOperator = 1,
    ClassVariable = 2,
    ClassOther = 3,
    ClassEnd = 4,
    ClassOpen = 5,
    ClassClose = 6,
    ClassMinus = 7,
    ClassComparison = 8,
};

constexpr char16_t timesSign = 0x00D7;
constexpr char16_t notEqualSign = 0x2260;
constexpr char16_t plusMinusSign = 0x00B1;
constexpr char16_t greaterEqualSign = 0x2265;
constexpr char16_t lessEqualSign = 0x2264;
constexpr char16_t smallPi = 0x03C0;
constexpr char16_t capitalPi = 0x03A0;
constexpr char16_t smallTheta = 0x03B8;
constexpr char16_t capitalTheta = 0x0398;
constexpr char16_t rootSign = 0x221A;
constexpr char16_t minusSign = 0x2212;
constexpr char16_t enDash = 0x2013;
constexpr char16_t infinitySign = 0x221E;

int classOf(char16_t c)
{
    if ((c >= u'0' && c <= u'9') || c == u'.')
        return ClassNumber;
    switch (c) {
    case u'+':
    case u'*':
    case u'/':
    case u'^':
    case u'!':
    case u',':
    case u';':
    case timesSign:
    case notEqualSign:
    case plusMinusSign:
        return ClassOperator;
    case u'X':
    case u'T':
    case u'Y':
    case u'R':
    case u'A':
    case u'B':
    case u'C':
    case u'D':
    case u'M':
    case u'P':
    case u'E':
    case u'I':
    case u'Z':
    case u'S':
        return ClassVariable;
    case u'(':
        return ClassOpen;
    case u')':
        return ClassClose;
    case u'-':
        return ClassMinus;
    case u'>':
    case u'=':
    case u'<':
    case greaterEqualSign:
    case lessEqualSign:
        return ClassComparison;
    default:
        return ClassOther;
    }
}

/// Opcodes of the one-character tokens that are not keyword letters.
int symbolOpcode(char16_t c)
{
    switch (c) {
    case u'X':
        return OpX;
    case u'Y':
        return OpY;
    case u'Z':
        return OpZ;
    case u'R':
        return OpR;
    case u'T':
        return OpT;
    case u'Q':
    case smallTheta:
    case capitalTheta:
        return OpTheta;
    case u'A':
        return OpConstA;
    case u'B':
        return OpConstB;
    case u'C':
        return OpConstC;
    case u'D':
        return OpConstD;
    case u'M':
        return OpConstM;
    case u'S':
        return OpS;
    case u'*':
        return OpMultiply;
    case u'/':
        return OpDivide;
    case u'+':
        return OpAdd;
    case u'-':
        return OpSubtract;
    case u'^':
        return OpPower;
    case u'(':
        return OpOpen;
    case u')':
        return OpClose;
    case u'=':
        return OpEquals;
    case u'P':
    case smallPi:
    case capitalPi:
        return OpPi;
    case u'E':
        return OpE;
    case u'I':
        return OpI;
    case u'F':
        return OpF;
    case u';':
    case u':':
        return OpSeparator;
    case u',':
        return OpComma;
    case notEqualSign:
        return OpNotEqual;
    case plusMinusSign:
        return OpSign;
    case u'!':
        return OpFactorial;
    case u'>':
        return OpGreater;
    case greaterEqualSign:
        return OpGreaterEqual;
    case u'<':
        return OpLess;
    case lessEqualSign:
        return OpLessEqual;
    default:
        return OpEnd;
    }
}
/// The letter that stands for SQRT in the replaced text.
QChar sqrtLetter()
{
    for (const ZrKeyword &keyword : keywordTable()) {
        if (keyword.opcode == OpSqrt)
            return keyword.letter.at(0);
    }
    return QChar();
}

bool isThetaLetter(char16_t c)
{
    return c == u'Q' || c == smallTheta || c == capitalTheta;
}

/// Whether a token that ends at c is an operand (a multiplication joins it
/// to an operand that follows).
bool endsOperand(char16_t c)
{
    return classOf(c) == ClassNumber || classOf(c) == ClassVariable || isThetaLetter(c)
        || c == u')';
}

/// Whether the last token of the program ends an operand (a sign after it
/// is a subtraction or an addition). A token the scanner could not name
/// counts as one.
bool endsOperandToken(const ZrExecArray &program)
{
    if (program.isEmpty())
        return false;
    const int opcode = program.lastOpcode();
    return opcode == OpEnd || (opcode >= OpX && opcode <= OpH) || opcode == OpLiteral
        || opcode == OpClose || opcode == OpClose2 || opcode == OpPi || opcode == OpE
        || opcode == OpI || opcode == OpFactorial;
}

/// Whether a plus sign after the program's last token only repeats the sign
/// of what follows (x*+2, x++1, 3*(+x), y=+x) and so adds no token. One that
/// opens a side, a bracket or an item is dropped only before an operand, so
/// that a bare sign there is still refused as one.
bool plusIsOnlySign(const ZrExecArray &program, bool beforeOperand)
{
    if (program.isEmpty())
        return beforeOperand;
    switch (program.lastOpcode()) {
    case OpMultiply:
    case OpDivide:
    case OpAdd:
    case OpSubtract:
    case OpPower:
    case OpSign:
        return true;
    case OpOpen:
    case OpOpen2:
    case OpEquals:
    case OpGreater:
    case OpGreaterEqual:
    case OpLess:
    case OpLessEqual:
    case OpNotEqual:
    case OpSeparator:
    case OpComma:
        return beforeOperand;
    default:
        return false;
    }
}

/// Whether c starts an operand.
bool startsOperand(char16_t c)
{
    return classOf(c) == ClassNumber || classOf(c) == ClassVariable || isThetaLetter(c) || c == u'('
        || c == rootSign || keywordForLetter(QChar(c)) != nullptr;
}

/// The end (exclusive) of the bracket group that opens at start, or the
/// text's end when it is not closed.
qsizetype groupEnd(const QString &text, qsizetype start)
{
    int depth = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i + 1;
    }
    return text.size();
}

/// Writes every root sign as the square-root letter applied to a bracket.
/// √(…) takes its bracket; before a single term (a number, a variable, a
/// function letter with its bracket, or another root) the term is
/// bracketed, and multiplications join it to operands on either side.
/// False when a root sign has no operand.
bool bracketRootSigns(QString &text, QChar sqrtLetter)
{
    for (qsizetype at = text.lastIndexOf(QChar(rootSign)); at >= 0;
         at = at > 0 ? text.lastIndexOf(QChar(rootSign), at - 1) : -1) {
        const qsizetype start = at + 1;
        if (start >= text.size())
            return false;
        const char16_t first = text.at(start).unicode();
        qsizetype end = start;
        bool bracketed = false;
        if (first == u'(') {
            bracketed = true;
        } else if (classOf(first) == ClassNumber) {
            while (end < text.size() && classOf(text.at(end).unicode()) == ClassNumber)
                ++end;
        } else if (classOf(first) == ClassVariable || isThetaLetter(first)) {
            end = start + 1;
        } else if (keywordForLetter(text.at(start)) && start + 1 < text.size()
            && text.at(start + 1) == QLatin1Char('(')) {
            end = groupEnd(text, start + 1);
        } else {
            return false;
        }
        QString replacement;
        if (at > 0 && endsOperand(text.at(at - 1).unicode()))
            replacement += QLatin1Char('*');
        replacement += sqrtLetter;
        if (bracketed) {
            text.replace(at, 1, replacement);
            continue;
        }
        replacement += QLatin1Char('(') + text.mid(start, end - start) + QLatin1Char(')');
        if (end < text.size() && startsOperand(text.at(end).unicode()))
            replacement += QLatin1Char('*');
        text.replace(at, end - at, replacement);
    }
    return true;
}
} // namespace

int ZrFunction5::opcodeOf(const QString &token)
{
    if (token.size() != 1)
        return OpEnd;
    const QChar c = token.at(0);
    if (const ZrKeyword *keyword = keywordForLetter(c)) {
        if (keyword->angle)
            usesAngleFunctions = true;
        if (keyword->opcode == OpSgn)
            usesSgn = true;
        return keyword->opcode;
    }
    const int opcode = symbolOpcode(c.unicode());
    bool *constantFlags[] = {&usesA, &usesB, &usesC, &usesD, &usesM};
    if (opcode >= OpConstA && opcode <= OpConstM) {
        usesConstants = true;
        *constantFlags[opcode - OpConstA] = true;
    }
    return opcode;
}

void ZrFunction5::tokenize(const QString &source, ZrExecArray &program)
{
    program.clear();
    const ZrLocaleSeparators separators;
    QString text = source;
    text.replace(separators.decimalPoint, QLatin1Char('.'));
    text.replace(separators.listSeparator, QLatin1Char(','));
    // Every minus sign is a minus: the typographic ones as well.
    text.replace(QChar(minusSign), QLatin1Char('-'));
    text.replace(QChar(enDash), QLatin1Char('-'));
    text = text.toUpper();
    for (const ZrKeyword &keyword : keywordTable())
        text.replace(keyword.name, keyword.letter);
    // Upper-casing has made every small pi a capital one: both are P, the
    // variable-class letter of pi, so that a sign after pi is read as after
    // any operand (2pi-x).
    text.replace(QChar(smallPi), QLatin1Char('P'));
    text.replace(QChar(capitalPi), QLatin1Char('P'));
    if (text.startsWith(QLatin1Char(' ')))
        text.remove(0, 1);
    // A root sign without an operand leaves the whole text unread, so that
    // it never compiles into another function.
    if (!bracketRootSigns(text, sqrtLetter()))
        return;

    const auto appendOperator = [this, &program](const QString &token, int next) {
        const bool beforeOperand = next == ClassNumber || next == ClassVariable
            || next == ClassOther || next == ClassOpen || next == ClassMinus;
        if (token == QLatin1String("+") && plusIsOnlySign(program, beforeOperand))
            return;
        program.append(opcodeOf(token));
    };
    QString buffer;
    int state = ClassEnd;
    const int length = int(text.size());
    for (int position = 0; position <= length + 1; ++position) {
        const bool atEnd = position >= length;
        const QChar c = atEnd ? QChar() : text.at(position);
        if (!atEnd && c == QLatin1Char(' ')) {
            buffer += c; // a space joins the token before it
            continue;
        }
        const int k = atEnd ? ClassEnd : classOf(c.unicode());
        if (k == ClassOperator && state == ClassOperator) {
            // Each operator sign is a token of its own.
            appendOperator(buffer, k);
            buffer = c;
            continue;
        }

        if (k == ClassVariable && state == ClassVariable) {
            program.append(opcodeOf(buffer));
            program.append(OpMultiply);
            buffer = c;
            continue;
        }
        if (k == ClassVariable && state == ClassOther) {
            buffer += c;
            continue;
        }
        if (k == state || state == ClassEnd) {
            if (!atEnd)
                buffer += c;
            state = k;
            continue;
        }
        switch (state) {
        case ClassNumber:
            program.append(OpLiteral, parseLocaleNumber(buffer, nullptr));
            if (k == ClassVariable || k == ClassOther || k == ClassOpen)
                program.append(OpMultiply);
            break;
        case ClassOperator:
            appendOperator(buffer, k);
            break;
        case ClassOther:
        case ClassComparison:
            // The infinity sign is the infinite number: an end of a domain.
            if (buffer.trimmed() == QChar(infinitySign))
                program.append(OpLiteral, std::numeric_limits<double>::infinity());
            else
                program.append(opcodeOf(buffer));
            break;
        case ClassVariable:
            if (k == ClassOther) {
                buffer += c;
                state = ClassOther;
                continue;
            }
            program.append(opcodeOf(buffer));
            break;
        case ClassOpen:
            for (int i = 0; i < buffer.size(); ++i)
                program.append(OpOpen);
            break;
        case ClassClose:
            for (int i = 0; i < buffer.size(); ++i)
                program.append(OpClose);
            if (c == QLatin1Char('('))
                program.append(OpMultiply);
            break;
        case ClassMinus: {
            // A run of signs is one sign, as arithmetic combines them:
            // 3--x is 3+x.
            const bool negative = buffer.count(QLatin1Char('-')) % 2 == 1;
            if (endsOperandToken(program)) {
                program.append(negative ? OpSubtract : OpAdd);
            } else if (k == ClassNumber) {
                buffer = negative ? QStringLiteral("-") + c : QString(c);
                state = ClassNumber;
                continue;
            } else if (k == ClassVariable || k == ClassOpen || k == ClassOther) {
                if (negative) {
                    program.append(OpLiteral, -1.0);
                    program.append(OpMultiply);
                }
            } else {
                // A sign with nothing to take is kept, so that the text is
                // refused rather than read without it.
                program.append(OpSubtract);
            }
            break;
        }
        default:
            break;
        }
        buffer = atEnd ? QString() : QString(c);
        state = k;
    }
}

void ZrFunction5::scanUsage()
{
    ZrExecArray scratch;
    for (const ZrFunctionComponent &component : components.items)
        tokenize(component.text(), scratch);
}
