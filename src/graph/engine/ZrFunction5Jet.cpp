#include "ZrFunction5.h"

#include "ZrConstantSet.h"

#include <array>
#include <cmath>
#include <limits>

namespace {
constexpr double ln10 = 2.302585092994046;
constexpr double noDerivative = std::numeric_limits<double>::quiet_NaN();

ZrJet failedJet()
{
    return {zrMissingValue, noDerivative, noDerivative};
}

/// g(v) from g's value and its first two derivatives at v's value.
inline ZrJet chain(const ZrJet &v, double g, double d1, double d2)
{
    // A part of the text that does not change with x keeps no slope, also
    // where g has none (sqrt(0) times x).
    if (v.first == 0.0 && v.second == 0.0)
        return ZrJet::constant(g);
    return {g, d1 * v.first, d2 * v.first * v.first + d1 * v.second};
}

inline double sign(double v)
{
    return v > 0.0 ? 1.0 : v < 0.0 ? -1.0 : 0.0;
}

/// a^b: the value as the evaluator gives it, the derivatives by the power
/// rule for an exponent that does not change with x, else through
/// e^(b ln a) where the base is positive.
ZrJet powerJet(const ZrJet &a, const ZrJet &b, bool &failed)
{
    // Squares are the evaluator's a * a; no call for the commonest power.
    const double g
        = b.value == 2.0 ? a.value * a.value : zrOperatorValue(OpPower, a.value, b.value, failed);
    if (b.first == 0.0 && b.second == 0.0) {
        const double p = b.value;
        double d1, d2;
        if (p == 0.0) {
            d1 = d2 = 0.0;
        } else if (a.value != 0.0) {
            d1 = p * (g / a.value);
            d2 = p * (p - 1) * (g / a.value / a.value);
        } else {
            const double infinite = std::numeric_limits<double>::infinity();
            d1 = p == 1.0 ? 1.0 : p > 1.0 ? 0.0 : infinite;
            d2 = p == 2.0 ? 2.0 : p > 2.0 || p == 1.0 ? 0.0 : infinite;
        }
        return chain(a, g, d1, d2);
    }
    if (a.value > 0.0) {
        // h = b ln a; (e^h)' = e^h h', (e^h)'' = e^h (h'' + h'^2).
        const double l1 = a.first / a.value;
        const double l2 = a.second / a.value - l1 * l1;
        const double l0 = std::log(a.value);
        const double h1 = b.first * l0 + b.value * l1;
        const double h2 = b.second * l0 + 2 * b.first * l1 + b.value * l2;
        return {g, g * h1, g * (h2 + h1 * h1)};
    }
    if (a.value == 0.0 && a.first == 0.0 && a.second == 0.0 && b.value > 0.0)
        return ZrJet::constant(g);
    // A base at or below 0 raised to a changing exponent has values only at
    // single points: no derivative.
    return {g, noDerivative, noDerivative};
}

/// The values of + - * / are the evaluator's own expressions, written out
/// here so that a sample's jet makes no call for them.
ZrJet binaryJet(int opcode, const ZrJet &a, const ZrJet &b, bool &failed)
{
    switch (opcode) {
    case OpMultiply:
        return {a.value * b.value, a.first * b.value + a.value * b.first,
            a.second * b.value + 2 * a.first * b.first + a.value * b.second};
    case OpDivide: {
        if (b.value == 0.0 || b.value >= zrDivisorLimit) {
            failed = true;
            return {zrMissingValue, noDerivative, noDerivative};
        }
        const double g = a.value / b.value;
        const double q1 = (a.first - g * b.first) / b.value;
        return {g, q1, (a.second - 2 * q1 * b.first - g * b.second) / b.value};
    }
    case OpAdd:
        return {a.value + b.value, a.first + b.first, a.second + b.second};
    case OpSubtract:
        return {a.value - b.value, a.first - b.first, a.second - b.second};
    default:
        return powerJet(a, b, failed);
    }
}

/// The one-value operators: the value as the evaluator gives it, the
/// derivatives of the same function in the same angle unit (u radians per
/// unit). Steps (gint, sgn, factorial) are flat between their jumps; abs
/// has the slope of its sign, 0 at its corner.
ZrJet unaryJet(int opcode, const ZrJet &v, double u, bool &failed)
{
    const double g = zrUnaryValue(opcode, v.value, u, failed);
    if (failed)
        return failedJet();
    const double x = v.value;
    switch (opcode) {
    case OpSin:
        return chain(v, g, u * std::cos(x * u), -u * u * g);
    case OpCos:
        return chain(v, g, -u * std::sin(x * u), -u * u * g);
    case OpTan: {
        const double c = std::cos(x * u);
        const double secSquared = 1.0 / (c * c);
        return chain(v, g, u * secSquared, 2 * u * u * g * secSquared);
    }
    case OpArcSin:
    case OpArcCos: {
        const double root = std::sqrt(1.0 - x * x);
        const double d1 = 1.0 / (u * root);
        const double d2 = x / (u * root * root * root);
        return opcode == OpArcSin ? chain(v, g, d1, d2) : chain(v, g, -d1, -d2);
    }
    case OpArcTan: {
        const double w = 1.0 + x * x;
        return chain(v, g, 1.0 / (u * w), -2 * x / (u * w * w));
    }
    case OpAbs:
        return chain(v, g, sign(x), 0.0);
    case OpGint:
    case OpSgn:
    case OpFactorial:
        return ZrJet::constant(g);
    case OpExp:
        return chain(v, g, g, g);
    case OpLn:
        return chain(v, g, 1.0 / x, -1.0 / (x * x));
    case OpLog:
        return chain(v, g, 1.0 / (x * ln10), -1.0 / (x * x * ln10));
    case OpSqrt:
        return chain(v, g, 0.5 / g, -0.25 / (g * g * g));
    case OpCosh:
    case OpSinh: {
        const double up = std::exp(x), down = std::exp(-x);
        const double other = opcode == OpCosh ? (up - down) * 0.5 : (up + down) * 0.5;
        return chain(v, g, other, g);
    }
    case OpTanh: {
        const double d1 = 1.0 - g * g;
        return chain(v, g, d1, -2 * g * d1);
    }
    case OpSec: {
        const double t = std::tan(x * u);
        return chain(v, g, u * g * t, u * u * g * (2 * t * t + 1));
    }
    case OpCosec: {
        const double cot = std::cos(x * u) / std::sin(x * u);
        return chain(v, g, -u * g * cot, u * u * g * (2 * cot * cot + 1));
    }
    case OpCot: {
        const double w = 1.0 + g * g;
        return chain(v, g, -u * w, 2 * u * u * g * w);
    }
    case OpNormal:
        return chain(v, g, -x * g, (x * x - 1.0) * g);
    default:
        return ZrJet::constant(g);
    }
}

constexpr bool isUnaryOpcode(int opcode)
{
    return (opcode >= OpSin && opcode <= OpGint) || (opcode >= OpExp && opcode <= OpLog)
        || (opcode >= OpSqrt && opcode <= OpCot) || opcode == OpNormal || opcode == OpSgn
        || opcode == OpFactorial;
}
} // namespace

ZrJet ZrFunction5::jetOfProgram(const ZrExecArray &program, double x, double y,
    double radiansPerUnit, const ZrConstantSet *constants)
{
    // The walk of the evaluation as written: the same stack, the same
    // operators on the values, each carrying its derivatives in x.
    // One stack for every run, as the evaluation's shared stack: clearing
    // a new one would cost more than a short program.
    static thread_local std::array<ZrJet, ZrExecStack::entryCount> entries;
    entries[0] = ZrJet::constant(0.0);
    int count = 0;
    ZrJet tos = ZrJet::constant(0.0);
    bool failed = false;
    const double u = radiansPerUnit;
    auto push = [&](const ZrJet &value) {
        if (count >= ZrExecStack::capacity) {
            failed = true;
            return;
        }
        entries[size_t(count)] = tos;
        ++count;
        tos = value;
    };
    const size_t size = program.code.size();
    for (size_t i = 0; i < size; ++i) {
        const ZrExec &instruction = program.code[i];
        switch (instruction.opcode) {
        case OpEnd:
            i = size - 1;
            break;
        case OpX:
        case OpT:
        case OpTheta:
            push(ZrJet::variable(x));
            break;
        case OpY:
            push(ZrJet::constant(y));
            break;
        case OpConstA:
        case OpConstB:
        case OpConstC:
        case OpConstD:
        case OpConstM:
            if (constants)
                push(ZrJet::constant(constants->constant(instruction.opcode - OpConstA)->value()));
            break;
        case OpLiteral:
            push(ZrJet::constant(instruction.operand));
            break;
        case OpMultiply:
        case OpDivide:
        case OpAdd:
        case OpSubtract:
        case OpPower:
        case OpLogBase: {
            const ZrJet b = tos;
            const ZrJet a = entries[size_t(count > 0 ? count - 1 : 0)];
            count = count > 1 ? count - 1 : 1;
            if (instruction.opcode == OpLogBase) {
                failed = true;
                tos = failedJet();
            } else {
                tos = binaryJet(instruction.opcode, a, b, failed);
            }
            break;
        }
        case OpPi:
            push(ZrJet::constant(zrPi));
            break;
        case OpE:
            push(ZrJet::constant(zrE));
            break;
        default:
            if (isUnaryOpcode(instruction.opcode)) {
                if (count == 0)
                    count = 1;
                if (!failed)
                    tos = unaryJet(instruction.opcode, tos, u, failed);
            }
            break;
        }
    }
    return failed ? failedJet() : tos;
}

ZrJet ZrFunction5::jetAt(double x) const
{
    if (!currentProgram)
        return ZrJet::constant(0.0);
    return jetOfProgram(*currentProgram, x, zrNotGivenValue, radiansPerUnit(), options.constants);
}
