#include "ZrFunction5.h"

#include "ZrIntStack.h"

#include <cmath>

namespace {
bool isOperand(int opcode)
{
    switch (opcode) {
    case OpX:
    case OpT:
    case OpConstA:
    case OpConstB:
    case OpConstC:
    case OpConstD:
    case OpConstM:
    case OpS:
    case OpLiteral:
    case OpPi:
    case OpE:
    case OpI:
    case OpFactorial:
        return true;
    default:
        return false;
    }
}

bool isRelationSymbol(int opcode)
{
    return opcode == OpEquals || (opcode >= OpGreater && opcode <= OpLessEqual);
}

/// What a closing bracket leaves on the operator stack instead of applying
/// it to the bracket's content.
bool staysAfterClose(int opcode)
{
    switch (opcode) {
    case OpEnd:
    case OpX:
    case OpLiteral:
    case OpMultiply:
    case OpDivide:
    case OpAdd:
    case OpSubtract:
    case OpPower:
    case OpOpen:
        return true;
    default:
        return false;
    }
}

/// Opcodes a cis coefficient is made of.
bool isCoefficientPart(int opcode)
{
    return opcode == OpLiteral || (opcode >= OpConstA && opcode <= OpConstM) || opcode == OpMultiply
        || opcode == OpDivide;
}
} // namespace

bool ZrFunction5::toPostfix(ZrExecArray &program, bool yAsX)
{
    std::vector<ZrExec> input;
    input.swap(program.code);
    program.code.reserve(input.size());
    ZrIntStack operators;
    bool overflow = false;
    auto push = [&operators, &overflow](int opcode) {
        if (!operators.push(opcode))
            overflow = true;
    };
    auto output = [&program](int opcode) { program.append(opcode); };

    for (const ZrExec &instruction : input) {
        const int op = instruction.opcode;
        if (op == OpEnd || overflow)
            break;
        if (isOperand(op)) {
            program.code.push_back(ZrExec(op, instruction.operand));
            continue;
        }
        switch (op) {
        case OpY:
            output(yAsX ? OpX : OpY);
            break;
        case OpTheta:
            output(OpX);
            break;
        case OpAdd:
        case OpSubtract:
        case OpSign:
            for (;;) {
                const int top = operators.pop();
                if (top == OpEnd)
                    break;
                if (top == OpOpen) {
                    push(OpOpen);
                    break;
                }
                output(top);
            }
            push(op);
            break;
        case OpMultiply:
        case OpDivide:
            for (;;) {
                const int top = operators.pop();
                if (top == OpMultiply || top == OpDivide || top == OpPower) {
                    output(top);
                    continue;
                }
                push(top); // the empty mark 0 included
                break;
            }
            push(op);
            break;
        case OpClose: {
            for (;;) {
                const int top = operators.pop();
                if (top == OpEnd || top == OpOpen)
                    break;
                output(top);
            }
            const int below = operators.pop();
            if (staysAfterClose(below))
                push(below);
            else
                output(below);
            break;
        }
        default:
            push(op);
            break;
        }
    }
    if (overflow) {
        program.clear();
        return false;
    }
    for (;;) {
        const int top = operators.pop();
        if (top == OpEnd || top == OpOpen)
            break;
        output(top);
    }
    program.prepare();
    return true;
}

void ZrFunction5::splitRelation(ZrExecArray &infix, QString &leftText, QString &rightText)
{
    int split = -1;
    for (int i = 0; i < infix.size(); ++i) {
        ZrExec &instruction = infix.code[size_t(i)];
        if (!isRelationSymbol(instruction.opcode))
            continue;
        savedRelation = instruction.opcode;
        instruction = ZrExec(OpEquals, 0.0);
        split = i;
    }
    program.clear();
    if (split > 0)
        program = ZrExecArray::slice(infix, 0, split - 1);
    leftText = program.toString();
    toPostfix(program, false);

    program2.clear();
    if (split + 1 < infix.size())
        program2 = ZrExecArray::slice(infix, split + 1, infix.size() - 1);
    rightText = program2.toString();
    toPostfix(program2, false);
}

int ZrFunction5::addDependentVariable(ZrExecArray &infix)
{
    const int relations = infix.relationCount();
    if (relations > 0)
        return relations;
    const int x = infix.countOf(OpX), y = infix.countOf(OpY), theta = infix.countOf(OpTheta);
    const int r = infix.countOf(OpR), i = infix.countOf(OpI), cis = infix.countOf(OpCis);
    const bool any = x || y || theta || r || i || cis;
    int variable = OpEnd;
    if (!any || (x && !y && !theta && !r && !i && !cis))
        variable = OpY;
    else if (y && !x && !theta && !r && !i && !cis)
        variable = OpX;
    else if (theta && !x && !y && !r && !i && !cis)
        variable = OpR;
    else if (r && !x && !y && !theta && !i && !cis)
        variable = OpTheta;
    else if ((i && !x && !y && !theta && !r && !cis) || (cis && !x && !y && !theta && !r && !i))
        variable = OpZ;
    if (variable != OpEnd) {
        infix.insertAt(OpEquals, 0);
        infix.insertAt(variable, 0);
    }
    return relations;
}

void ZrFunction5::rewriteFunctionNotation(ZrExecArray &infix)
{
    for (int i = 0; infix.size() >= 6 && i < infix.size() - 5; ++i) {
        const int v = infix.opcodeAt(i + 3);
        if (infix.opcodeAt(i) != OpF || infix.opcodeAt(i + 1) != OpMultiply
            || infix.opcodeAt(i + 2) != OpOpen || infix.opcodeAt(i + 4) != OpClose)
            continue;
        int dependent = OpEnd;
        if (v == OpX)
            dependent = OpY;
        else if (v == OpY)
            dependent = OpX;
        else if (v == OpTheta)
            dependent = OpR;
        else
            continue;
        infix.code[size_t(i)] = ZrExec(dependent, 0.0);
        for (int j = i + 1; j <= i + 4; ++j)
            infix.code[size_t(j)] = ZrExec(OpDeleted, 0.0);
        infix.removeDeleted();
    }
}

void ZrFunction5::expandCis(ZrExecArray &infix)
{
    const int cisCount = int(std::count_if(
        infix.code.begin(), infix.code.end(), [](const ZrExec &e) { return e.opcode == OpCis; }));
    for (int n = 0; n < cisCount; ++n) {
        const int d = infix.indexOf(OpCis, 0);
        if (d < 0)
            return;
        const int f = infix.matchingBracket(d + 1);
        if (f < 0 || f >= infix.size())
            return; // no closed argument bracket: nothing to expand
        ZrExecArray angleProgram = ZrExecArray::slice(infix, d + 1, f);

        // The coefficient c of c*(cis(...)), else 1 in the enclosing bracket.
        ZrExecArray coefficient;
        int from = d;
        int to = f;
        if (d >= 2 && infix.opcodeAt(d - 2) == OpMultiply && infix.opcodeAt(d - 1) == OpOpen) {
            int first = d - 2;
            while (first - 1 >= 0 && isCoefficientPart(infix.opcodeAt(first - 1)))
                --first;
            while (first <= d - 3
                && (infix.opcodeAt(first) == OpMultiply || infix.opcodeAt(first) == OpDivide))
                ++first;
            if (first <= d - 3) {
                coefficient = ZrExecArray::slice(infix, first, d - 3);
                from = first;
            } else {
                from = d - 1;
            }
        } else if (d >= 1 && infix.opcodeAt(d - 1) == OpOpen) {
            from = d - 1;
        }
        if (from < d && f + 1 < infix.size())
            to = f + 1;
        if (coefficient.isEmpty())
            coefficient.append(OpLiteral, 1.0);

        toPostfix(angleProgram, false);
        const ZrExecArray *previous = currentProgram;
        currentProgram = &angleProgram;
        const double angle = evaluate(0.0, zrNotGivenValue).y / unitsPerRadian();
        currentProgram = previous;

        ZrExecArray replacement;
        replacement.append(OpOpen);
        replacement.code.insert(
            replacement.code.end(), coefficient.code.begin(), coefficient.code.end());
        replacement.append(OpMultiply);
        replacement.append(OpLiteral, std::cos(angle));
        replacement.append(OpAdd);
        replacement.code.insert(
            replacement.code.end(), coefficient.code.begin(), coefficient.code.end());
        replacement.append(OpMultiply);
        replacement.append(OpLiteral, std::sin(angle));
        replacement.append(OpMultiply);
        replacement.append(OpI);
        replacement.append(OpClose);
        infix.replaceRange(from, to, replacement);
    }
}

void ZrFunction5::restoreRelation(ZrExecArray &infix)
{
    const int i = infix.indexOf(OpEquals, 0);
    if (i >= 0)
        infix.code[size_t(i)] = ZrExec(savedRelation, 0.0);
}
