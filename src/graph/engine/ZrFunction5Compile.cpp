/*
 * Turns the typed function text into the postfix programs that are evaluated for drawing. compile
 * runs compileSteps, which has normaliseText cut the text into components and rewriteRelations
 * pick the main relation, a second one and the domain. The main relation is then checked as typed,
 * tokenised, classified, split at its sign, solved through the algebra bridge where needed, and
 * converted by toPostfix into entries of piecePrograms. The flags in components are shared by
 * these steps, so their order is fixed: each step reads what earlier ones set. The first fault
 * found stays in textFault, with the offending word in unknownWord, and valid is decided last.
 */
#include "ZrFunction5.h"

#include "ZrAlgebraBridge.h"
#include "ZrEquationEngine.h"
#include "ZrIntStack.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"

#include <cmath>

namespace {
// Tokens that toPostfix writes out at once. A factorial belongs here although it is an operator:
// it follows its operand, which has already been written, so x! is in postfix order as it stands.
// y and theta are missing because toPostfix renames them itself.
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
    // The range test needs the inequality opcodes to stay next to each other in the enum, with
    // OpGreater first and OpLessEqual last.
    return opcode == OpEquals || (opcode >= OpGreater && opcode <= OpLessEqual);
}

/// What a closing bracket leaves on the operator stack instead of applying
/// it to the bracket's content.
bool staysAfterClose(int opcode)
{
    // Functions are not listed, so sin is written as soon as its argument closes, while an
    // operator in front of the bracket stays until precedence releases it. OpEnd is the mark of an
    // empty stack and goes back like an operator.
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

/// The part a token plays in a text as typed.
enum TokenRole {
    RoleOperand,
    RoleFunction,
    RolePostfix,
    RoleBinary,
    RoleSign,
    RoleOpen,
    RoleClose,
    RoleSideEnd,
};

int roleOf(int opcode)
{
    switch (opcode) {
    case OpMultiply:
    case OpDivide:
    case OpPower:
        return RoleBinary;
    case OpAdd:
    case OpSubtract:
    // These may be signs of a number as well as operators between two operands, so textFaultOf
    // accepts them where an operand is still wanted, as in -x or 2*-3.
    case OpSign:
        return RoleSign;
    case OpFactorial:
        return RolePostfix;
    case OpOpen:
        return RoleOpen;
    case OpClose:
        return RoleClose;
    case OpSin:
    case OpCos:
    case OpTan:
    case OpArcSin:
    case OpArcCos:
    case OpArcTan:
    case OpAbs:
    case OpGint:
    case OpExp:
    case OpLn:
    case OpLog:
    case OpLogBase:
    case OpSqrt:
    case OpCosh:
    case OpSinh:
    case OpTanh:
    case OpSec:
    case OpCosec:
    case OpCot:
    case OpCis:
    case OpNormal:
    case OpSgn:
        return RoleFunction;
    case OpEquals:
    case OpGreater:
    case OpGreaterEqual:
    case OpLess:
    case OpLessEqual:
    case OpNotEqual:
    case OpSeparator:
    case OpComma:
        // A comma or separator starts a new side just as a relation sign does: an operand must
        // stand before it and another must follow.
        return RoleSideEnd;
    default:
        // Numbers, variables, constants, and what the scanner could not
        // name (bars, degree signs): the rewrites read those.
        return RoleOperand;
    }
}
} // namespace

// Reads the tokens once from left to right and returns the first fault met. The state is whether
// an operand is still due, whether the current side is empty and how many brackets are open. For
// "y=" the side is empty at the end, which gives TextFaultEmptySide; for "y=2*" the side has
// tokens but an operand is due, which gives TextFaultOperand.
int ZrFunction5::textFaultOf(const ZrExecArray &typed)
{
    int depth = 0;
    // At a side's start, after an operator, a function or an opening bracket.
    bool wantOperand = true;
    bool sideEmpty = true;
    bool afterFunction = false;
    const auto sideFault = [&]() { return sideEmpty ? TextFaultEmptySide : TextFaultOperand; };
    for (const ZrExec &instruction : typed.code) {
        const int role = roleOf(instruction.opcode);
        // The flag lives for one token only, so a power is accepted directly after the function
        // name and nowhere else that an operand is due.
        const bool function = afterFunction;
        afterFunction = false;
        switch (role) {
        case RoleOperand:
            // Two operands in a row are no fault here; the check only asks that one is present
            // where it is due.
            wantOperand = false;
            break;
        case RoleFunction:
            wantOperand = afterFunction = true;
            break;
        case RoleOpen:
            ++depth;
            wantOperand = true;
            break;
        case RoleSign:
            wantOperand = true;
            break;
        case RoleBinary:
            // sin^2(x): a power of the function.
            if (wantOperand && !(function && instruction.opcode == OpPower))
                return TextFaultOperand;
            wantOperand = true;
            break;
        case RolePostfix:
            if (wantOperand)
                return TextFaultOperand;
            // wantOperand stays false, so a second factorial or an operator may follow.
            break;
        case RoleClose:
            // Depth is tested before it is lowered and so never drops below zero; a bracket closed
            // too early is reported here, one left open only at the end.
            if (depth == 0)
                return TextFaultBrackets;
            if (wantOperand)
                return TextFaultOperand;
            --depth;
            break;
        case RoleSideEnd:
            if (wantOperand)
                return sideFault();
            sideEmpty = true;
            wantOperand = true;
            // Skips the line after the switch, which would mark the new side as no longer empty.
            continue;
        }
        sideEmpty = false;
    }
    // Comes before the bracket test, so "sin(" is reported as a missing operand and not as an open
    // bracket.
    if (wantOperand)
        return sideFault();
    if (depth != 0)
        return TextFaultBrackets;
    // The split keeps only the last sign's sides: two relations run together
    // would be drawn as neither.
    return typed.comparisonCount() > 1 ? TextFaultRelations : TextFaultNone;
}

namespace {
/// Opcodes a cis coefficient is made of.
bool isCoefficientPart(int opcode)
{
    // Plus and minus are left out, so the backward scan in expandCis stops at a sum: in
    // 1+2*(cis(...)) the coefficient is 2. The constants are tested as a range and must stay
    // together in the enum.
    return opcode == OpLiteral || (opcode >= OpConstA && opcode <= OpConstM) || opcode == OpMultiply
        || opcode == OpDivide;
}
} // namespace

// Converts the program in place from infix to postfix with an operator stack. Operands go straight
// to the output, and operators wait until one of lower or equal precedence, a closing bracket or
// the end releases them. 2+3*x becomes 2 3 x * +, because the * puts the waiting + back. It
// returns false with an empty program when the stack overflows. With yAsX set, y is written as x,
// so that x=f(y) becomes a program in one variable.
bool ZrFunction5::toPostfix(ZrExecArray &program, bool yAsX)
{
    // The tokens are moved out first because the output is written into the same program that was
    // the input.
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
            // The operand is passed on with the opcode, since a literal carries its number there.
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
            // A sum binds weakest, so everything back to the enclosing bracket is written before
            // it. 5-3-1 becomes 5 3 - 1 -, which groups from the left. The open bracket was popped
            // only to be looked at and has to go back for its closing partner.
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
                // Equal precedence is released as well, so 8/4/2 becomes 8 4 / 2 / and gives 1,
                // not 4.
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
            // The bracket's content is complete, so a function waiting below the bracket can be
            // applied now: sin(x+1)*2 becomes x 1 + sin 2 *.
            const int below = operators.pop();
            if (staysAfterClose(below))
                push(below);
            else
                output(below);
            break;
        }
        default:
            // Powers, functions and opening brackets are pushed without releasing anything. That
            // makes powers group from the right: 2^3^2 becomes 2 3 2 ^ ^, which is 2^9 = 512.
            push(op);
            break;
        }
    }
    if (overflow) {
        // A half-converted program would compute something else, so it is dropped whole and the
        // caller learns of it through the result.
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

// Cuts the relation into its two sides, leaving their postfix programs in program and program2 and
// their infix texts in leftText and rightText. Each relation sign in infix itself is turned into
// an equals sign, because the algebra steps solve equations; savedRelation keeps the original for
// restoreRelation. With no sign at all the left side is empty and the right side is the whole
// text.
bool ZrFunction5::splitRelation(ZrExecArray &infix, QString &leftText, QString &rightText)
{
    int split = -1;
    for (int i = 0; i < infix.size(); ++i) {
        ZrExec &instruction = infix.code[size_t(i)];
        if (!isRelationSymbol(instruction.opcode))
            continue;
        savedRelation = instruction.opcode;
        instruction = ZrExec(OpEquals, 0.0);
        // The loop goes on after a hit, so the last sign decides where the split falls and which
        // opcode is saved.
        split = i;
    }
    program.clear();
    if (split > 0)
        program = ZrExecArray::slice(infix, 0, split - 1);
    // The text has to be taken before toPostfix, which rewrites the program in place.
    leftText = program.toString();
    const bool leftFits = toPostfix(program, false);

    program2.clear();
    if (split + 1 < infix.size())
        program2 = ZrExecArray::slice(infix, split + 1, infix.size() - 1);
    rightText = program2.toString();
    const bool rightFits = toPostfix(program2, false);
    return leftFits && rightFits;
}

// Puts a left side in front of a bare expression. The variable is the partner of the only one that
// occurs: sin(x) gets y=, y^2 gets x=, a text in theta gets r=, and one with i or cis alone gets
// z=. A constant gets y=, and so does a text in t alone, as t is not counted here. Mixtures such
// as x*y stay as they are. The result is the number of relations found before the insertion, so it
// is 0 even when one was added.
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
        // Both go in at index 0, so the sign must be inserted first to end up behind the variable.
        infix.insertAt(OpEquals, 0);
        infix.insertAt(variable, 0);
    }
    return relations;
}

// Replaces the five tokens of f(x), read as f * ( x ), by the dependent variable: f(x)=2 becomes
// y=2, f(y) becomes x and f(theta) becomes r. The loop bound asks for at least one token behind
// the closing bracket, so a lone f(x) is left alone.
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
        // The four tokens are only marked first, so the indices stay put until removeDeleted
        // closes the gap.
        for (int j = i + 1; j <= i + 4; ++j)
            infix.code[size_t(j)] = ZrExec(OpDeleted, 0.0);
        infix.removeDeleted();
    }
}

// Replaces each cis(angle) by its real and imaginary parts as numbers. For 2*(cis(pi)) the result
// is (2*-1+2*0*i). The angle is evaluated on the spot with x = 0, so what enters the relation is a
// fixed number.
void ZrFunction5::expandCis(ZrExecArray &infix)
{
    const int cisCount = int(std::count_if(
        infix.code.begin(), infix.code.end(), [](const ZrExec &e) { return e.opcode == OpCis; }));
    for (int n = 0; n < cisCount; ++n) {
        // Searched from the start in each pass, because the last replacement has moved the tokens
        // behind it; the replacement holds no cis, so each pass meets the next one.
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
            // Walks back over the factors in front of the bracket. In 2*(cis(pi)) cis is token 3,
            // the walk ends at token 0, the coefficient is the slice from 0 to 0, and tokens 0 to
            // 7 are replaced.
            int first = d - 2;
            while (first - 1 >= 0 && isCoefficientPart(infix.opcodeAt(first - 1)))
                --first;
            // An operator left at the front belongs to what comes before the coefficient, for
            // example the first * in (x)*2*(cis(...)), and must stay outside the replaced range.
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
        // The member is borrowed to evaluate a local program. It has to be put back before the
        // pass ends, as angleProgram is destroyed then and the pointer would dangle.
        const ZrExecArray *previous = currentProgram;
        currentProgram = &angleProgram;
        // Dividing by unitsPerRadian turns the angle into radians, which std::cos and std::sin
        // expect.
        const double angle = evaluate(0.0, zrNotGivenValue).y / unitsPerRadian();
        currentProgram = previous;

        // To 8 decimals, so that rounding leaves no trace in the relation
        // the algebra program solves: cis(pi) is -1, not -1 + 1.2e-16i.
        const double cosine = roundToDecimals(std::cos(angle), 8);
        const double sine = roundToDecimals(std::sin(angle), 8);
        ZrExecArray replacement;
        replacement.append(OpOpen);
        replacement.code.insert(
            replacement.code.end(), coefficient.code.begin(), coefficient.code.end());
        replacement.append(OpMultiply);
        replacement.append(OpLiteral, cosine);
        replacement.append(OpAdd);
        replacement.code.insert(
            replacement.code.end(), coefficient.code.begin(), coefficient.code.end());
        replacement.append(OpMultiply);
        replacement.append(OpLiteral, sine);
        replacement.append(OpMultiply);
        replacement.append(OpI);
        replacement.append(OpClose);
        infix.replaceRange(from, to, replacement);
    }
}

// Undoes the change to an equals sign made by splitRelation once the solver is done: y<x^2 is
// solved as y=x^2 and then becomes an inequality again. Only the first equals sign is replaced.
void ZrFunction5::restoreRelation(ZrExecArray &infix)
{
    const int i = infix.indexOf(OpEquals, 0);
    if (i >= 0)
        infix.code[size_t(i)] = ZrExec(savedRelation, 0.0);
}

// ---- The compile entry: from typed text to pieces, programs and domain.

namespace {
bool isOpeningBracket(QChar c)
{
    // The angle signs count as brackets because a vector may be written as <1;2>.
    return c == u'(' || c == u'[' || c == u'<';
}

bool isClosingBracket(QChar c)
{
    return c == u')' || c == u']' || c == u'>';
}

/// The type of the text in front of a bracket group.
int leadingTextType(const QString &text)
{
    // The text is compared as a whole, so a lone + joins two groups while x+ in front of a bracket
    // is a relation.
    if (text == u"+" || text == u"-" || text == u"*")
        return ComponentOperator;
    if (text == u"p")
        return ComponentPolarMark;
    return ComponentRelation;
}

/// The type of a bracket group by the brackets it begins and ends with.
int groupType(const QString &group)
{
    // Needs a text that is not empty. splitPiece guarantees it, since a group contains at least
    // its separator.
    const QChar first = group.front();
    const QChar last = group.back();
    if (first == u'<' && last == u'>')
        return ComponentAngleVector;
    // One square bracket is enough, so [0;3), (0;3] and [0;3] are all domains, whereas (0;3) is a
    // plain group that rewriteRelations may still read as a domain.
    if ((first == u'[' && last != u'>' && last != u'}')
        || (last == u']' && first != u'<' && first != u'{'))
        return ComponentDomain;
    if (first == u'(' && last == u')')
        return ComponentGroup;
    return ComponentOtherGroup;
}

/// Splits one piece of a function text into the texts in front of bracket
/// groups around a list separator, the groups, and the rest.
void splitPiece(const QString &piece, QChar listSeparator, ZrFunctionComponents &found)
{
    // Each round finds a separator and the bracket pair around it, then goes on behind the group.
    // In y=x^2[0;3] the separator is at 7 and the brackets are at 5 and 9, so y=x^2 is the text in
    // front and [0;3] the group. Without a bracket on one side the group reaches to that end of
    // the text. A round uses up at least its separator, so the loop ends.
    QString rest = piece;
    for (;;) {
        int leading = 0;
        while (leading < rest.size() && rest.at(leading) == listSeparator)
            ++leading;
        rest.remove(0, leading);
        const int separator = int(rest.indexOf(listSeparator));
        if (separator < 0)
            break;
        int open = 0;
        for (int i = separator - 1, depth = 1; i >= 0; --i) {
            const QChar c = rest.at(i);
            // The depth is lowered inside the condition for each opening bracket, not just the
            // matching one, so the inner pair in ((1+2);3) is passed over on the way to the outer
            // bracket.
            if (isOpeningBracket(c) && --depth == 0) {
                open = i;
                break;
            }
            if (isClosingBracket(c))
                ++depth;
        }
        int close = int(rest.size()) - 1;
        for (int i = separator + 1, depth = 1; i < rest.size(); ++i) {
            const QChar c = rest.at(i);
            if (isClosingBracket(c) && --depth == 0) {
                close = i;
                break;
            }
            if (isOpeningBracket(c))
                ++depth;
        }
        const QString before = rest.left(open);
        const QString group = rest.mid(open, close - open + 1);
        found.add(before, before, leadingTextType(before));
        found.add(group, group, groupType(group));
        rest = rest.mid(close + 1);
    }
    found.add(rest, rest, ComponentRelation);
}
} // namespace

void ZrFunction5::normaliseText()
{
    const ZrLocaleSeparators separators;
    const QChar listSeparator = separators.listSeparator;
    // Pieces need a sign that differs from the list separator, which already divides the numbers
    // inside a bracket group.
    const QChar pieceSeparator = listSeparator == u';' ? QChar(u':') : QChar(u';');
    // Every minus sign is a minus: the typographic ones as well.
    QString typed = options.text;
    typed.replace(QChar(0x2212), QLatin1Char('-'));
    typed.replace(QChar(0x2013), QLatin1Char('-'));
    ZrFunctionComponents found;
    for (const QString &piece : typed.split(pieceSeparator, Qt::SkipEmptyParts))
        splitPiece(piece, listSeparator, found);
    // Only the items are taken over. The flags of components were cleared by compileSteps just
    // before, and the tests below add to them.
    components.items = std::move(found.items);

    const int operators = components.countOfType(ComponentOperator);
    const int domains = components.countOfType(ComponentDomain);
    const int angleVectors = components.countOfType(ComponentAngleVector);
    const int groups = components.countOfType(ComponentGroup);
    const int otherGroups = components.countOfType(ComponentOtherGroup);
    const int relations = components.countOfType(ComponentRelation);
    const int polarMarks = components.countOfType(ComponentPolarMark);
    if (domains > 1 || otherGroups > 0 || relations > 3
        || (domains > 0 && (angleVectors > 0 || operators > 0)))
        components.recognised = components.unsupported = true;
    // Groups without a domain are taken as vectors for now; rewriteRelations withdraws that when a
    // single group turns out to restrict a relation.
    if ((groups > 0 || operators > 0 || angleVectors > 0) && domains == 0 && otherGroups == 0) {
        components.vectors = components.recognised = true;
        if (polarMarks > 0)
            components.polar = true;
    }
    rewriteRelations();
}

// Decides by the number of relations and bracket groups which text is the main relation, which the
// second and which the domain. Combinations that match none of the three cases add no main
// relation, and compileSteps then handles the text as vectors or as nothing to draw. The counts
// are taken before any component is added, so the additions do not change the choice.
void ZrFunction5::rewriteRelations()
{
    ZrFunctionComponents &flags = components;
    const int operators = flags.countOfType(ComponentOperator);
    const int domains = flags.countOfType(ComponentDomain);
    const int angleVectors = flags.countOfType(ComponentAngleVector);
    const int groups = flags.countOfType(ComponentGroup);
    const int otherGroups = flags.countOfType(ComponentOtherGroup);
    // A separate copy, because the rewriting below appends to flags.items, and growing that list
    // would invalidate references into it.
    std::vector<ZrFunctionComponent> relations;
    for (const ZrFunctionComponent &component : flags.items)
        if (component.type() == ComponentRelation)
            relations.push_back(component);
    const int brackets = domains + groups;

    // Copies with the new text and type go to the end; the originals stay.
    auto rewrite = [&flags](const ZrFunctionComponent &relation, bool negate, int type) {
        // The source text travels along unchanged, so that faults can later be judged and shown on
        // what was typed.
        flags.add(evaluationText(relation.text(), negate), relation.sourceText(), type);
    };
    auto unsupported = [&flags]() { flags.recognised = flags.unsupported = true; };
    auto readsAsDomain = [this](const ZrFunctionComponent &component) {
        ZrDomain scratch;
        return parseDomain(scratch, component.text(), true);
    };
    auto addAsDomain = [&flags](const ZrFunctionComponent &component) {
        flags.add(component.text(), component.sourceText(), ComponentDomain);
    };
    // The first domain group and the first round group are domains too; a
    // round group becomes one whether it reads (groupAlwaysDomain) or not.
    auto readBracketGroups = [&](bool groupAlwaysDomain) {
        if (domains > 0) {
            const ZrFunctionComponent domain = flags.nthOfType(ComponentDomain, 1);
            if (readsAsDomain(domain))
                addAsDomain(domain);
            else
                unsupported();
        }
        if (groups > 0) {
            const ZrFunctionComponent group = flags.nthOfType(ComponentGroup, 1);
            const bool reads = readsAsDomain(group);
            if (reads || groupAlwaysDomain) {
                addAsDomain(group);
                // The group restricts the relation; it is no vector.
                flags.vectors = false;
            }
            if (!reads)
                unsupported();
        }
    };
    auto parametricPair
        = [&flags]() { flags.recognised = flags.parametricX = flags.parametricY = true; };

    const int count = int(relations.size());
    if (count == 1 && brackets <= 1 && operators == 0 && angleVectors == 0 && otherGroups == 0
        && relations[0].sourceText() != u"p" && relations[0].sourceText() != u"P") {
        // normaliseText may have set this on account of a bracket group; the main relation is to
        // be classified afresh.
        flags.recognised = false;
        rewrite(relations[0], false, ComponentMainRelation);
        readBracketGroups(true);
    } else if (count == 2 && brackets <= 1) {
        // A relation and its domain, or a parametric pair.
        flags.recognised = false;
        rewrite(relations[0], true, ComponentMainRelation);
        // Tried as a domain first; only a text that does not read as one becomes the second
        // coordinate of a parametric pair.
        if (readsAsDomain(relations[1])) {
            addAsDomain(relations[1]);
            if (brackets == 1)
                unsupported(); // the bracket group is a domain as well
        } else {
            rewrite(relations[1], true, ComponentSecondRelation);
            parametricPair();
        }
        if (brackets == 1)
            readBracketGroups(false);
    } else if (count == 3 && brackets == 0) {
        // A parametric pair and the domain of t, in any order.
        flags.recognised = false;
        bool haveDomain = false;
        int taken = 0;
        for (const ZrFunctionComponent &relation : relations) {
            // The domain may stand in any of the three places. The other two become the main and
            // the second relation in the order typed, and a second domain makes the whole text
            // unsupported.
            if (readsAsDomain(relation)) {
                if (haveDomain)
                    unsupported();
                else
                    addAsDomain(relation);
                haveDomain = true;
            } else if (taken == 0) {
                rewrite(relation, true, ComponentMainRelation);
                ++taken;
            } else if (taken == 1) {
                rewrite(relation, true, ComponentSecondRelation);
                parametricPair();
                ++taken;
            } else {
                addAsDomain(relation); // fails again when compiled
            }
        }
    }
}

// The text is replaced only when the bridge succeeds; otherwise it stays as it was and
// modulusExpanded keeps its value.
void ZrFunction5::expandModulus(QString &text)
{
    QString result;
    if (ZrAlgebraBridge::instance().expandModulus(text, result)) {
        text = result;
        modulusExpanded = true;
    }
}

QString ZrFunction5::textWithConstants(ZrConstantSet *constants) const
{
    if (!constants)
        return options.text;
    return ZrEquationEngine::substituteConstants(options.text, constants, textProfile);
}

QString ZrFunction5::labelFormula(ZrConstantSet *constants) const
{
    // The typographic minus signs are minus signs, as the preview shows them.
    QString text = options.text;
    text.replace(QChar(0x2212), QLatin1Char('-'));
    text.replace(QChar(0x2013), QLatin1Char('-'));
    return ZrEquationEngine::graphedText(text, constants, textProfile);
}

// For a constant's opcode this asks after that constant alone; any other opcode asks whether there
// is a constant at all. The point step is searched too, as it is a text of its own outside the
// function.
bool ZrFunction5::usesConstant(int opcode) const
{
    static const char letters[] = "abcdm";
    const bool flags[] = {usesA, usesB, usesC, usesD, usesM};
    const QString &step = options.pointStepText;
    if (opcode >= OpConstA && opcode <= OpConstM) {
        // Indexes both tables, so the five opcodes must follow each other in the order a, b, c, d,
        // m: OpConstM has to give 4.
        const int index = opcode - OpConstA;
        return flags[index] || step.contains(QLatin1Char(letters[index]));
    }
    if (usesConstants)
        return true;
    for (int i = 0; i < 5; ++i)
        if (step.contains(QLatin1Char(letters[i])))
            return true;
    return false;
}

void ZrFunction5::compile()
{
    bool overflowed = false;
    compileSteps(overflowed);
    // A program deeper than the operator stack cannot be drawn.
    if (overflowed)
        components.recognised = components.unsupported = true;
}

// Solves the relation for its complex value and appends five programs in a fixed order: exponent,
// real part, imaginary part, then the two parts of the base. Only the first carries lead. When the
// solver fails, false is returned and nothing is appended. An overflow is noted, and the remaining
// parts are still converted.
bool ZrFunction5::compileComplexParts(QString relation, bool &overflowed)
{
    // The program reads only "." as the decimal point.
    relation.replace(QLatin1Char(','), QLatin1Char('.'));
    QString realPart, imaginaryPart, baseRealPart, baseImaginaryPart, exponent;
    if (!ZrAlgebraBridge::instance().solveForY(
            relation, realPart, imaginaryPart, baseRealPart, baseImaginaryPart, exponent))
        return false;
    bool lead = true;
    for (QString *part :
        {&exponent, &realPart, &imaginaryPart, &baseRealPart, &baseImaginaryPart}) {
        // This must come before i#, which is also the tail of pi#; replaced the other way round,
        // pi# would end as pi instead of p.
        part->replace(QStringLiteral("pi#"), QStringLiteral("p"));
        part->replace(QStringLiteral("e#"), QStringLiteral("e"));
        part->replace(QStringLiteral("i#"), QStringLiteral("i"));
        ZrExecArray piece;
        tokenize(*part, piece);
        if (!toPostfix(piece, false))
            overflowed = true;
        piece.lead = lead;
        lead = false;
        piecePrograms.append(piece);
    }
    return true;
}

// Judges the text as typed, before any rewriting. An empty text is passed on to textFaultOf, where
// no token arrives and the result is an empty side.
int ZrFunction5::typedTextFault(const QString &typed)
{
    // Spaces only separate tokens.
    QString squeezed = typed;
    squeezed.remove(QLatin1Char(' '));
    ZrExecArray tokens;
    tokenize(squeezed, tokens);
    // The scanner gives nothing for a root sign without an operand.
    if (tokens.isEmpty() && !squeezed.isEmpty())
        return TextFaultOperand;
    return textFaultOf(tokens);
}

namespace {
/// The names of more than one letter that a function text reads, longest
/// first where one starts another; those marked false are read by the text
/// reader but have no value in the graph.
struct WordName
{
    const char *name;
    bool graphed;
};
constexpr WordName wordNames[] = {{"arcsin", true}, {"arccos", true}, {"arctan", true},
    {"normal", true}, {"cosec", true}, {"theta", true}, {"gint", true}, {"sqrt", true},
    {"cosh", true}, {"sinh", true}, {"tanh", true}, {"asin", true}, {"acos", true}, {"atan", true},
    {"root", true}, {"sin", true}, {"cos", true}, {"tan", true}, {"abs", true}, {"sgn", true},
    {"exp", true}, {"log", true}, {"sec", true}, {"cot", true}, {"cis", true}, {"sr", true},
    {"ln", true}, {"pi", true}, {"th", true}, {"arg", false}, {"phi", false}, {"tri", false},
    {"int", false}, {"ph", false}};

constexpr char16_t thetaLetter = u'\u03B8';

bool isLatinLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isSymbolWord(char16_t c)
{
    return (c >= 0x0391 && c <= 0x03A9) || (c >= 0x03B1 && c <= 0x03C9) || c == 0x221E;
}

/// One piece of a word: a name, or a letter (θ for q, th, theta and Θ, p
/// for pi and Π); an empty letter for a name without a value here.
struct WordPiece
{
    QChar letter;
    bool readable = true;
};

/// The pieces of the Latin word that starts at from (lower-case); from ends
/// after it.
QList<WordPiece> wordPieces(const QString &text, qsizetype &from)
{
    // Takes the longest known name at each place and a single letter where none fits: xsin gives x
    // and sin, and cbrt falls into c, b, r and t. The caller must start on a Latin letter,
    // otherwise from would not advance.
    QList<WordPiece> pieces;
    qsizetype end = from;
    while (end < text.size() && isLatinLetter(text.at(end)))
        ++end;
    const QString word = text.mid(from, end - from).toLower();
    for (qsizetype at = 0; at < word.size();) {
        const WordName *found = nullptr;
        for (const WordName &name : wordNames) {
            const QLatin1String key(name.name);
            // Keeping the longest match makes the order of the table irrelevant: sinh is found as
            // sinh even where sin has matched before.
            if (word.mid(at).startsWith(key)
                && (!found || key.size() > qsizetype(strlen(found->name))))
                found = &name;
        }
        if (!found) {
            pieces.append({word.at(at), true});
            ++at;
            continue;
        }
        const QLatin1String key(found->name);
        WordPiece piece;
        // Names such as sin leave the letter empty, which tells unknownWordOf to skip the test
        // against the curve's variables.
        piece.readable = found->graphed;
        if (key == QLatin1String("theta") || key == QLatin1String("th"))
            piece.letter = QChar(thetaLetter);
        else if (key == QLatin1String("pi"))
            piece.letter = QLatin1Char('p');
        pieces.append(piece);
        at += key.size();
    }
    from = end;
    return pieces;
}
} // namespace

QString ZrFunction5::unknownDomainWordOf(const QString &typed)
{
    QString text = typed;
    // This character counts as a word in isSymbolWord but is allowed at the end of a domain, so it
    // is blanked first. The space also keeps the letters on both sides of it apart.
    text.replace(QChar(0x221E), QLatin1Char(' '));
    return unknownWordOf({text}, false, true);
}

// Returns the first word, spelled as typed, that the curve cannot read, or an empty text. The
// words are collected first, because the variables standing alone decide the kind of curve, and
// only then can each letter be judged. With anyCurve set, each letter known to some curve passes.
QString ZrFunction5::unknownWordOf(const QStringList &typed, bool pair, bool anyCurve)
{
    struct Word
    {
        QString text;
        QList<WordPiece> pieces;
        bool beforeBracket = false;
    };
    QList<Word> words;
    QString letters;
    const QString knownLetters = QStringLiteral("abcdefmprtxyzi") + QChar(thetaLetter);
    for (const QString &text : typed) {
        for (qsizetype i = 0; i < text.size();) {
            const QChar c = text.at(i);
            Word word;
            if (isLatinLetter(c)) {
                const qsizetype start = i;
                word.pieces = wordPieces(text, i);
                word.text = text.mid(start, i - start);
            } else if (isSymbolWord(c.unicode())) {
                ++i;
                word.text = QString(c);
                const char16_t lower = c.toLower().unicode();
                if (lower == thetaLetter)
                    word.pieces.append({QChar(thetaLetter), true});
                else if (lower == 0x03C0)
                    word.pieces.append({QLatin1Char('p'), true});
                else
                    word.pieces.append({QChar(), false});
            } else {
                ++i;
                continue;
            }
            // i already points behind the word here, so this looks at the character that follows
            // it.
            word.beforeBracket = i < text.size() && text.at(i) == QLatin1Char('(');
            // The curve's kind comes from the variables standing on their
            // own (cbrt and floor say nothing of r).
            if (word.pieces.size() == 1 && !word.pieces.at(0).letter.isNull()) {
                const QChar letter = word.pieces.at(0).letter;
                letters += letter == QLatin1Char('q') ? QChar(thetaLetter) : letter;
            }
            words.append(word);
        }
    }
    // The curve's own variables, from the letters it holds.
    QString variables = QStringLiteral("xy");
    if (letters.contains(QLatin1Char('z')))
        variables = QStringLiteral("zi");
    else if (letters.contains(QLatin1Char('r')) || letters.contains(QChar(thetaLetter)))
        variables = QStringLiteral("r") + QChar(thetaLetter);
    else if (pair)
        variables = QStringLiteral("xyt");
    const QString constants = QStringLiteral("abcdmep");
    // First a word that no curve reads, then a variable of another curve.
    const QStringList passes
        = anyCurve ? QStringList {knownLetters} : QStringList {knownLetters, constants + variables};
    for (const QString &taken : passes) {
        for (const Word &word : words) {
            for (const WordPiece &piece : word.pieces) {
                if (!piece.readable)
                    return word.text;
                if (piece.letter.isNull())
                    continue;
                const QChar letter
                    = piece.letter == QLatin1Char('q') ? QChar(thetaLetter) : piece.letter;
                // f(x) names the function: f on its own before a bracket.
                if (letter == QLatin1Char('f')) {
                    if (word.pieces.size() == 1 && word.beforeBracket)
                        continue;
                    // Elsewhere f has no value, so f without a bracket, or joined to other
                    // letters, is refused although it is among the known letters.
                    return word.text;
                }
                if (!taken.contains(letter))
                    return word.text;
            }
        }
    }
    return QString();
}

// Must run after typedTextFault has set textFault, and leaves a fault found there in place. Both
// relations of a pair are judged together, so that t is accepted in either.
bool ZrFunction5::refuseUnknownWord(const QString &source)
{
    if (textFault != TextFaultNone)
        return false;
    QStringList typed {source};
    // A pair of relations is a parametric curve's.
    const ZrFunctionComponent second = components.nthOfType(ComponentSecondRelation, 1);
    // The type is compared because the lookup gives back a component even when there is no second
    // relation.
    const bool pair = second.type() == ComponentSecondRelation;
    if (pair)
        typed << second.sourceText();
    unknownWord = unknownWordOf(typed, pair);
    if (unknownWord.isEmpty())
        return false;
    textFault = TextFaultWord;
    return true;
}

void ZrFunction5::compileSteps(bool &overflowed)
{
    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();
    // An overflow is only noted and the steps go on; compile turns it into the unsupported mark at
    // the end.
    auto convert = [&overflowed](ZrExecArray &program, bool yAsX) {
        if (!toPostfix(program, yAsX))
            overflowed = true;
    };

    // 1. From scratch.
    textFault = TextFaultNone;
    unknownWord.clear();
    components.clearFlags();
    branchesExpanded = false;
    usesConstants = usesA = usesB = usesC = usesD = usesM = false;
    usesAngleFunctions = usesSgn = false;
    normaliseText();
    scanUsage();
    // The programs and the selection are reset together, so that no index or pointer refers to a
    // piece that has just been cleared.
    piecePrograms.clear();
    currentPiece = -1;
    currentProgram = nullptr;
    modulusExpanded = false;

    // 2. No main relation: vectors, or nothing to draw.
    const ZrFunctionComponent mainRelation = components.nthOfType(ComponentMainRelation, 1);
    if (mainRelation.type() != ComponentMainRelation) {
        valid = components.countOfType(ComponentGroup) > 0
            || components.countOfType(ComponentAngleVector) > 0;
        // Vectors have no program; one empty piece stands in the list for them.
        if (valid)
            piecePrograms.append(ZrExecArray());
        return;
    }

    // 3, 4. The relation text with the notations the tokeniser cannot read
    // rewritten.
    QString text = mainRelation.text();
    const QString source = mainRelation.sourceText();
    // Without an equals sign indexOf gives -1, and adding 1 makes mid return the whole text.
    options.rightHandSide = source.mid(source.indexOf(QLatin1Char('=')) + 1);
    // The double sign becomes a factor that step 8.3 sets to 1 and to -1 in separate pieces: x,
    // the double sign and 2 become x+SIGN*2.
    text.replace(QChar(0x00B1), QStringLiteral("+SIGN*"));
    text.replace(QStringLiteral("f*(x)"), QStringLiteral("y"));
    text.replace(QStringLiteral("f*(y)"), QStringLiteral("x"));
    text.replace(QStringLiteral("f*(q)"), QStringLiteral("r"));
    text.replace(QStringLiteral("f*(\u03B8)"), QStringLiteral("r"));
    expandModulus(text);
    text.replace(QStringLiteral("f*(r)"), QStringLiteral("q"));
    // Both spellings of the slope become s, the variable classifyForm looks for to recognise a
    // slope field.
    text.replace(QStringLiteral("y'"), QStringLiteral("s"));
    text.replace(QStringLiteral("f'(x)"), QStringLiteral("s"));

    // 5. Tokens, the variables and the relation split. A text faulty as
    // typed is left unread, so that the rewrites never make it into another
    // function.
    textFault = typedTextFault(source);
    refuseUnknownWord(source);
    bool unread = textFault != TextFaultNone;
    ZrExecArray infix;
    tokenize(text, infix);
    // The emptied program gets y= in the next step and passes through the rest as that; unread
    // keeps valid false at the end.
    if (unread)
        infix.clear();
    // The missing left side has to be added before the variables are classified, and the split
    // must follow the renaming so that both sides are already in x and y.
    addDependentVariable(infix);
    classifyVariables(infix);
    QString leftText, rightText;
    if (!splitRelation(infix, leftText, rightText))
        overflowed = true;
    // Taken after the split, when the relation sign is already an equals sign the solver can work
    // with.
    text = infix.toString();
    int kind = components.kind();

    // 6, 7. Complex numbers: the real and imaginary parts of the solution.
    if (kind == KindComplex || kind == KindComplexPolar) {
        if (kind == KindComplex) {
            text = ZrAlgebraBridge::replaceIdentifier(
                text, QStringLiteral("i"), QStringLiteral("i#"));
        } else {
            expandCis(infix);
            // expandCis has evaluated programs that no longer exist, so the selection and the
            // samples go with them.
            currentPiece = -1;
            currentProgram = nullptr;
            currentSamples = nullptr;
            text = infix.toString();
        }
        valid = compileComplexParts(text, overflowed);
        return;
    }

    // 8. A relation explicit in neither variable is solved when it can be.
    classifyForm(infix);
    kind = components.kind();
    bool solved = false;
    if (kind == KindNone) {
        QString request = text;
        request.replace(QLatin1Char(','), QLatin1Char('.'));
        // The order is a preference: a slope field first, then y as a function of x, then x as a
        // function of y. The first solution found is used.
        for (const char *variable : {"s", "y", "x"}) {
            QString result;
            if (bridge.solveFor(request, QString::fromLatin1(variable), result)) {
                text = result;
                solved = true;
                break;
            }
        }
    }
    // 8.1
    options.rightHandSide = text.mid(text.indexOf(QLatin1Char('=')) + 1);
    // The marked name goes first: replacing pi before pi# would leave p# behind, and replacing i#
    // first would spoil pi#.
    text.replace(QStringLiteral("pi#"), QStringLiteral("p"));
    text.replace(QStringLiteral("pi"), QStringLiteral("p"));
    text.replace(QStringLiteral("e#"), QStringLiteral("e"));
    text.replace(QStringLiteral("i#"), QStringLiteral("i"));
    // 8.2
    tokenize(text, infix);
    restoreRelation(infix);
    // Classified a second time, because solving may have made the relation explicit and the
    // original sign is back; this call also starts recognised afresh.
    const int relationAt = classifyForm(infix);
    ZrExecArray body
        = relationAt < 0 ? infix : ZrExecArray::slice(infix, relationAt + 1, infix.size() - 1);
    currentProgram = nullptr;
    currentSamples = nullptr;
    currentPiece = -1;
    // 8.3 One piece per combination of the sign variables.
    const int signs = body.countOf(OpSign);
    const bool yAsX = components.isValidWithFlag8();
    QString plainBody;
    if (signs == 0) {
        // Kept as text for step 8.4, since the conversion on the next line turns body into
        // postfix.
        plainBody = body.toString();
        convert(body, yAsX);
        piecePrograms.append(body);
        selectPiece(0, true);
    } else if (signs <= 3) {
        branchesExpanded = true;
        // Each bit of combination is one sign. With two signs, 0 gives + +, 1 gives - +, 2 gives +
        // - and 3 gives - -. Three signs make eight pieces, and more are not expanded. Each round
        // starts from a fresh copy, because setting the signs changes it.
        for (int combination = 0; combination < (1 << signs); ++combination) {
            ZrExecArray piece = body;
            for (int s = 0; s < signs; ++s)
                piece.setFirstSign((combination >> s) & 1 ? -1 : 1);
            convert(piece, yAsX);
            piecePrograms.append(piece);
        }
        selectPiece(0, true);
    } else if (solved) {
        convert(body, yAsX);
        piecePrograms.append(body);
        components.clearFlags();
        components.recognised = true;
    } else {
        components.recognised = components.unsupported = true;
    }
    // 8.4 The denominator, whose sign changes the points of interest mark.
    program3.clear();
    if (solved || components.kind() == KindExplicitY) {
        QString request = plainBody;
        request.replace(QLatin1Char(','), QLatin1Char('.'));
        QString denominator;
        if (bridge.toFraction(request, denominator)) {
            tokenize(denominator, program3);
            convert(program3, true);
        }
    }
    // 8.5 An unsolved relation is drawn as an implicit one.
    if (!solved && (!components.recognised || components.unsupported))
        components.recognised = true;
    // 8.6 The second coordinate of a parametric pair.
    if (components.recognised && (components.parametricX || components.parametricY)) {
        const ZrFunctionComponent second = components.nthOfType(ComponentSecondRelation, 1);
        // The second relation is checked only when the first was read, so the first fault stays
        // the one reported.
        if (!unread) {
            textFault = typedTextFault(second.sourceText());
            unread = textFault != TextFaultNone;
        }
        tokenize(second.text(), infix);
        // Needed for this relation because the text replacements of step 4 were made on the main
        // one only.
        rewriteFunctionNotation(infix);
        addDependentVariable(infix);
        classifyVariables(infix);
        const int at = classifyForm(infix);
        ZrExecArray coordinate
            = at < 0 ? infix : ZrExecArray::slice(infix, at + 1, infix.size() - 1);
        convert(coordinate, yAsX);
        coordinate.lead = false;
        if (components.parametricX) {
            piecePrograms.append(coordinate);
        } else {
            coordinate.lead = true;
            // The lead mark belongs to whichever program is first, so it moves to the new front
            // and is taken from the program now at index 1.
            piecePrograms.prepend(coordinate);
            piecePrograms[1].lead = false;
        }
        // Adding a piece can move the stored programs, and the first one may be a different one
        // now, so the selection is made again.
        selectPiece(0, true);
    }

    // 9. Domains: the round groups, then the first domain; the last counts.
    ZrDomain scratch;
    for (const ZrFunctionComponent &component : components.items)
        if (component.type() == ComponentGroup)
            parseDomain(scratch, component.text(), true);
    const ZrFunctionComponent typedDomain = components.nthOfType(ComponentDomain, 1);
    parseDomain(scratch, typedDomain.text(), true);
    // The lookup also returns a component when no domain was typed, and only its type tells the
    // two cases apart.
    const bool hasDomain = typedDomain.type() == ComponentDomain;
    // A domain written downwards holds no x: refused, not turned round. An
    // infinite end outside holds nothing for any curve.
    const bool emptyDomain = hasDomain
        && (domainInfiniteOutside
            || (domainReversed
                && (components.kind() == KindExplicitY || components.kind() == KindExplicitX)));
    // Each end is a number or an infinity sign.
    bool unreadDomain = false;
    // Skipped after an earlier fault so that its message is kept. Nothing is lost by this, since
    // such a fault has already set unread and the function is not valid anyway.
    if (hasDomain && textFault == TextFaultNone) {
        unknownWord = unknownDomainWordOf(typedDomain.sourceText());
        if (!unknownWord.isEmpty()) {
            textFault = TextFaultWord;
            unreadDomain = true;
        } else if (domainEndUnread) {
            textFault = TextFaultDomainEnd;
            unknownWord = typedDomain.sourceText().trimmed();
            unreadDomain = true;
        }
    }
    if (emptyDomain && textFault == TextFaultNone)
        textFault = TextFaultEmptyDomain;

    // 10.
    valid
        = !unread && currentProgram && !currentProgram->isEmpty() && !emptyDomain && !unreadDomain;
}
