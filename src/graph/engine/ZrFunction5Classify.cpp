/*
 * Decides what kind of curve an infix program describes and records the answer as flags in
 * components. classifyVariables goes by which variables occur and renames those of polar,
 * parametric and complex curves to x and y; classifyForm then reads the first tokens and finds the
 * relation sign. The order matters, since classifyForm knows only x, y and s as a first token.
 */
#include "ZrFunction5.h"

namespace {
bool isRelationSymbol(int opcode)
{
    return opcode == OpEquals || (opcode >= OpGreater && opcode <= OpLessEqual);
}
} // namespace

void ZrFunction5::classifyVariables(ZrExecArray &infix)
{
    const int x = infix.countOf(OpX), y = infix.countOf(OpY), z = infix.countOf(OpZ);
    const int cis = infix.countOf(OpCis), theta = infix.countOf(OpTheta);
    const int r = infix.countOf(OpR), t = infix.countOf(OpT);
    ZrFunctionComponents &flags = components;
    if ((r || theta) && !x && !y && !t) {
        // Polar programs give r (as y) in terms of theta (as x).
        flags.polar = true;
        infix.replaceOpcode(OpR, OpY);
        infix.replaceOpcode(OpTheta, OpX);
    } else if (x && t && !r && !theta && !y) {
        flags.parametricX = true;
        // x must become y before t becomes x; the other way round the renamed t would turn into y
        // as well. x=cos(t) ends as y=cos(x).
        infix.replaceOpcode(OpX, OpY);
        infix.replaceOpcode(OpT, OpX);
    } else if (y && t && !r && !theta && !x) {
        flags.parametricY = true;
        infix.replaceOpcode(OpT, OpX);
    } else if (z && !t && !r && !theta && !y && !x) {
        flags.recognised = true;
        flags.complex = true;
        if (cis)
            flags.polar = true;
        infix.replaceOpcode(OpZ, OpY);
    } else if ((x || y) && !t && !r && !theta) {
        // y = f(x), x = f(y) and implicit relations keep their variables.
    } else {
        flags.recognised = true;
        flags.unsupported = true;
    }
}

int ZrFunction5::classifyForm(const ZrExecArray &infix)
{
    ZrFunctionComponents &flags = components;
    flags.recognised = false;
    const int first = infix.opcodeAt(0);
    const int second = infix.opcodeAt(1);
    if ((first == OpY || first == OpX) && infix.size() > 0) {
        if (isRelationSymbol(second)) {
            relation = second;
            flags.explicitForm = true;
            // Holds only until the search below: y=x^2 keeps the flag, while y=x*y loses it
            // because y occurs again after index 0.
            flags.recognised = true;
            if (first == OpX)
                flags.xDependent = true;
            // The dependent variable must not appear again on the right.
            if (infix.indexOf(first, 1) >= 0)
                flags.recognised = false;
        }
    } else if (first == OpS) {
        if (second == OpEquals) {
            relation = OpEquals;
            flags.recognised = true;
            flags.slopeField = true;
        } else if (isRelationSymbol(second)) {
            relation = second;
            flags.recognised = false;
        }
        if (infix.indexOf(OpS, 1) >= 0)
            flags.recognised = false;
    }
    // The first sign counts, and its index is where the caller cuts off the right side; -1 means
    // there is none.
    for (int i = 0; i < infix.size(); ++i) {
        const int op = infix.code[size_t(i)].opcode;
        if (isRelationSymbol(op)) {
            relation = op;
            return i;
        }
    }
    return -1;
}
