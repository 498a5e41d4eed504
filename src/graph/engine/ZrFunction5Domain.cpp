#include "ZrFunction5.h"

#include "ZrEOptions.h"
#include "ZrEquationEngine.h"
#include "ZrNumberLineInterval.h"
#include "ZrNumberText.h"
#include "ZrOptionPlane5.h"

#include <cmath>

namespace {
bool isComparison(int opcode, bool withEquals)
{
    return (opcode >= OpGreater && opcode <= OpLessEqual) || opcode == OpNotEqual
        || (withEquals && opcode == OpEquals);
}

/// Which variable a range text restricts: the opcode of the only one of x,
/// y, z, t and theta it names, 0 for none, 14 for several.
int rangeVariable(const ZrExecArray &program)
{
    int found = 0;
    int variable = 0;
    for (int opcode : {int(OpX), int(OpY), int(OpZ), int(OpT), int(OpTheta)}) {
        if (program.countOf(opcode) > 0) {
            ++found;
            variable = opcode;
        }
    }
    return found == 0 ? 0 : found == 1 ? variable : 14;
}

/// Reads the values of a tokenised range text (a bare interval or an
/// inequality) into a domain record. Values are evaluated with the angle
/// unit and constants of the function the text belongs to.
class RangeReader
{
public:
    RangeReader(const ZrExecArray &program, const QString &typed, double radiansPerUnit,
        const ZrConstantSet *constants)
        : program(program), typed(typed), radiansPerUnit(radiansPerUnit), constants(constants)
    { }

    /// "(a,b)" or "<a,b>" with end kinds from the brackets as typed; false
    /// (nothing changed) when the text has not that form.
    bool readBareInterval(ZrDomain &range, bool withTexts) const;
    /// "v c value", "value c v" or "a c1 v c2 b". The number line counts
    /// "=" as a comparison, reads "x = v" and "x != v" as points and
    /// accepts only <, <=, >, >= with x on the right.
    void readInequality(ZrDomain &range, int variable, bool numberLine, bool *pointExcluded) const;

    /// Whether an end did not evaluate.
    bool endUnread() const { return unread; }

private:
    /// The value of instructions from..to; false (and endUnread) when it
    /// does not evaluate.
    bool valueOf(int from, int to, double &value) const;
    bool isExactly(int from, int to, int variable) const
    {
        return from == to && program.opcodeAt(from) == variable;
    }
    static void setStart(ZrDomain &range, double value, int kind)
    {
        range.start = value;
        range.startText = formatPlainNumber(value);
        range.lowEndKind = kind;
    }
    static void setEnd(ZrDomain &range, double value, int kind)
    {
        range.end = value;
        range.endText = formatPlainNumber(value);
        range.highEndKind = kind;
    }
    void readChain(ZrDomain &range, int first, int second, int variable) const;

    const ZrExecArray &program;
    const QString &typed;
    double radiansPerUnit;
    const ZrConstantSet *constants;
    mutable bool unread = false;
};

bool RangeReader::valueOf(int from, int to, double &value) const
{
    ZrExecArray part = ZrExecArray::slice(program, from, to);
    // An empty end is no number.
    if (from <= to && ZrFunction5::toPostfix(part, false)) {
        value = ZrFunction5::evaluateProgram(part, 0.0, zrNotGivenValue, radiansPerUnit, constants);
        if (value != zrMissingValue && !std::isnan(value))
            return true;
    }
    unread = true;
    return false;
}

bool RangeReader::readBareInterval(ZrDomain &range, bool withTexts) const
{
    const int n = program.size();
    const int first = program.opcodeAt(0);
    const int last = program.opcodeAt(n - 1);
    const int separator = program.indexOf(OpComma, 0);
    if ((first != OpOpen && first != OpLess) || (last != OpClose && last != OpGreater)
        || separator < 0)
        return false;
    double start = 0.0;
    double end = 0.0;
    const bool startRead = valueOf(1, separator - 1, start);
    const bool endRead = valueOf(separator + 1, n - 1, end);
    if (!startRead || !endRead)
        range.valid = false;
    range.start = start;
    range.end = end;
    if (withTexts) {
        range.startText = formatPlainNumber(start);
        range.endText = formatPlainNumber(end);
    }
    // The rewrite brackets every group in parentheses: the ends come from
    // the brackets as typed.
    range.lowEndKind = range.highEndKind = DomainEndNone;
    for (QChar c : typed) {
        if (c == u'[' || c == u'(' || c == u'<') {
            range.lowEndKind = c == u'[' ? DomainEndClosed
                : c == u'('              ? DomainEndOpen
                                         : DomainEndNone;
            break;
        }
    }
    for (auto it = typed.crbegin(); it != typed.crend(); ++it) {
        const QChar c = *it;
        if (c == u']' || c == u')' || c == u'>') {
            range.highEndKind = c == u']' ? DomainEndClosed
                : c == u')'               ? DomainEndOpen
                                          : DomainEndNone;
            break;
        }
    }
    return true;
}

void RangeReader::readInequality(
    ZrDomain &range, int variable, bool numberLine, bool *pointExcluded) const
{
    const int n = program.size();
    int comparisons[2] = {-1, -1};
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (isComparison(program.opcodeAt(i), numberLine)) {
            if (count < 2)
                comparisons[count] = i;
            ++count;
        }
    }
    if (count == 2) {
        readChain(range, comparisons[0], comparisons[1], variable);
        return;
    }
    if (count != 1) {
        range.valid = false;
        return;
    }
    const int at = comparisons[0];
    const int symbol = program.opcodeAt(at);
    const bool onLeft = isExactly(0, at - 1, variable);
    const bool onRight = !onLeft && isExactly(at + 1, n - 1, variable);
    double value = 0.0;
    if ((!onLeft && !onRight)
        || !(onLeft ? valueOf(at + 1, n - 1, value) : valueOf(0, at - 1, value))) {
        range.valid = false;
        return;
    }
    if (onLeft) {
        switch (symbol) {
        case OpGreater:
            setStart(range, value, DomainEndOpen);
            return;
        case OpGreaterEqual:
            setStart(range, value, DomainEndClosed);
            return;
        case OpLess:
            setEnd(range, value, DomainEndOpen);
            return;
        case OpLessEqual:
            setEnd(range, value, DomainEndClosed);
            return;
        case OpEquals:
            setStart(range, value, DomainEndClosed);
            setEnd(range, value, DomainEndClosed);
            return;
        case OpNotEqual:
            if (numberLine) {
                setStart(range, value, DomainEndOpen);
                setEnd(range, value, DomainEndOpen);
                *pointExcluded = true;
            } else {
                range.hasPoint = true;
                range.pointX = value;
            }
            return;
        default:
            break;
        }
    } else {
        switch (symbol) {
        case OpGreater:
            setEnd(range, value, DomainEndOpen);
            return;
        case OpGreaterEqual:
            setEnd(range, value, DomainEndClosed);
            return;
        case OpLess:
            setStart(range, value, DomainEndOpen);
            return;
        case OpLessEqual:
            setStart(range, value, DomainEndClosed);
            return;
        case OpNotEqual:
            if (!numberLine) {
                range.hasPoint = true;
                range.pointX = value;
                return;
            }
            break;
        default:
            break;
        }
    }
    range.valid = false;
}

void RangeReader::readChain(ZrDomain &range, int first, int second, int variable) const
{
    const int n = program.size();
    double lower = 0.0;
    double upper = 0.0;
    if (!isExactly(first + 1, second - 1, variable) || !valueOf(0, first - 1, lower)
        || !valueOf(second + 1, n - 1, upper)) {
        range.valid = false;
        return;
    }
    const int c1 = program.opcodeAt(first);
    const int c2 = program.opcodeAt(second);
    auto kindOf = [](int symbol) {
        return symbol == OpLess || symbol == OpGreater ? DomainEndOpen : DomainEndClosed;
    };
    const bool rising = (c1 == OpLess || c1 == OpLessEqual) && (c2 == OpLess || c2 == OpLessEqual);
    const bool falling
        = (c1 == OpGreater || c1 == OpGreaterEqual) && (c2 == OpGreater || c2 == OpGreaterEqual);
    if (rising) {
        // lower c1 v c2 upper
        setStart(range, lower, kindOf(c1));
        setEnd(range, upper, kindOf(c2));
    } else if (falling) {
        // lower c1 v c2 upper read downwards: upper is the start.
        setStart(range, upper, kindOf(c2));
        setEnd(range, lower, kindOf(c1));
    } else {
        range.valid = false;
        return;
    }
    if (range.start > range.end)
        range.valid = false;
}

/// An infinite end (∞, +∞, -∞) is that end left out, as the inequality
/// with the other end alone reads it: the end of defaults, unbounded, so
/// that the curve runs to the plane's edge. False when an end is infinite
/// on the side that leaves no number (a start of +∞, an end of -∞).
bool unboundInfiniteEnds(ZrDomain &range, const ZrDomain &defaults)
{
    bool holdsNumbers = true;
    if (std::isinf(range.start)) {
        holdsNumbers = range.start < 0;
        range.start = defaults.start;
        range.startText = defaults.startText;
        range.lowEndKind = defaults.lowEndKind;
    }
    if (std::isinf(range.end)) {
        holdsNumbers = holdsNumbers && range.end > 0;
        range.end = defaults.end;
        range.endText = defaults.endText;
        range.highEndKind = defaults.highEndKind;
    }
    return holdsNumbers;
}
} // namespace

QString ZrFunction5::evaluationText(const QString &typed, bool negate)
{
    // One engine for every function text: the GUI thread compiles one text
    // at a time, and an unchanged text is not parsed again.
    static ZrEquationEngine engine;
    static const ZrEOptions options(ZrFunction5::textProfile);
    engine.readsForEvaluation = true;
    engine.setText(typed, options);
    return engine.rewriteForEvaluation(negate);
}

int ZrFunction5::angleSystemOfPlane() const
{
    const double unitsPerRadianOfPlane = unitsPerRadian();
    if (unitsPerRadianOfPlane > 60.0)
        return AngleSystemGrads;
    if (unitsPerRadianOfPlane > 2.0)
        return AngleSystemDegrees;
    return AngleSystemRadians;
}

void ZrFunction5::setDomainDefaults(ZrDomain &result) const
{
    result = ZrDomain();
    const bool polar = components.isValidWithFlag9();
    const int kind = components.kind();
    auto fullTurn = [this, &result]() {
        switch (angleSystemOfPlane()) {
        case AngleSystemRadians:
            result.end = 6.2832;
            result.endText = QStringLiteral("2pi");
            break;
        case AngleSystemGrads:
            result.end = 400.0;
            result.endText = QStringLiteral("400");
            break;
        default:
            result.end = 360.0;
            result.endText = QStringLiteral("360");
            break;
        }
    };
    if (kind != KindParametric && !polar) {
        result.start = -100000.0;
        result.startText = QStringLiteral("-100000");
        result.end = 100000.0;
        result.endText = QStringLiteral("100000");
        return;
    }
    result.start = 0.0;
    result.startText = QStringLiteral("0");
    result.lowEndKind = result.highEndKind = DomainEndNone;
    if (kind == KindParametric) {
        if (usesAngleFunctions) {
            fullTurn();
        } else {
            result.end = 20.0;
            result.endText = QStringLiteral("20");
        }
    } else if (components.xDependent) {
        result.end = 10.0;
        result.endText = QStringLiteral("10");
    } else {
        fullTurn();
    }
}

bool ZrFunction5::parseDomain(ZrDomain &result, const QString &text, bool reorder)
{
    setDomainDefaults(result);
    const ZrDomain defaults = result;
    ZrExecArray scratch;
    tokenize(evaluationText(text, true), scratch);
    result.variable = rangeVariable(scratch);
    const RangeReader reader(scratch, text, 1.0 / unitsPerRadian(), options.constants);
    domainReversed = false;
    domainEndUnread = domainInfiniteOutside = false;
    if (result.variable == 14) {
        result.valid = false;
    } else if (result.variable == 0) {
        // An infinity on the wrong side is not turned round.
        const auto outside = [&result] {
            return (std::isinf(result.start) && result.start > 0)
                || (std::isinf(result.end) && result.end < 0);
        };
        if (reader.readBareInterval(result, true) && reorder && result.end < result.start
            && !outside()) {
            std::swap(result.start, result.end);
            std::swap(result.startText, result.endText);
            std::swap(result.lowEndKind, result.highEndKind);
            domainReversed = true;
        }
    } else {
        reader.readInequality(result, result.variable, false, nullptr);
    }
    domainEndUnread = reader.endUnread();
    // Nothing lies above +∞ or below -∞: a domain that holds nothing.
    domainInfiniteOutside = !unboundInfiniteEnds(result, defaults);
    if (components.isValidWithFlag9() || components.kind() == KindParametric)
        result.lowEndKind = result.highEndKind = DomainEndNone;
    // Kept apart from the end kinds, which the clip to the plane rewrites.
    result.startBounded = result.lowEndKind != DomainEndUnbounded;
    result.endBounded = result.highEndKind != DomainEndUnbounded;
    result.startOpen = result.lowEndKind == DomainEndOpen;
    result.endOpen = result.highEndKind == DomainEndOpen;
    domain = result;
    return result.valid;
}

bool ZrFunction5::inTypedDomain(double x) const
{
    const int kind = components.kind();
    if (kind != KindExplicitY && kind != KindExplicitX)
        return true;
    if ((domain.startBounded && x < domain.start) || (domain.endBounded && x > domain.end)
        || (domain.hasPoint && x == domain.pointX))
        return false;
    return !(domain.startOpen && x == domain.start) && !(domain.endOpen && x == domain.end);
}

void ZrNumberLineInterval::setText(const QString &newText)
{
    text = newText;
    low = -100000.0;
    high = 100000.0;
    lowEndKind = highEndKind = DomainEndUnbounded;
    pointExcluded = false;

    ZrFunction5 scratchFunction;
    ZrExecArray scratch;
    scratchFunction.tokenize(ZrFunction5::evaluationText(text, true), scratch);
    hasVariable = (scratch.countOf(OpX) > 0) != (scratch.countOf(OpY) > 0);

    ZrDomain range;
    range.start = low;
    range.end = high;
    const ZrDomain defaults = range;
    const RangeReader reader(scratch, text, 1.0, nullptr);
    // A text that is neither an inequality nor an interval shows nothing.
    if (hasVariable)
        reader.readInequality(range, OpX, true, &pointExcluded);
    else if (!reader.readBareInterval(range, false))
        range.valid = false;
    if (!unboundInfiniteEnds(range, defaults))
        range.valid = false;
    if (!range.valid)
        valid = false;
    low = range.start;
    high = range.end;
    lowEndKind = range.lowEndKind;
    highEndKind = range.highEndKind;
}
