#include "ZrFunction5.h"

#include "ZrConstantSet.h"
#include "ZrNumberText.h"

#include <cmath>
#include <limits>

namespace {
constexpr double fuzzyZero = 1e-8;
constexpr double derivativeStep = 1e-10;
constexpr double hyperbolicLimit = 200.0;
constexpr double ln10 = 2.302585092994046;
/// Above this n! no longer fits a double.
constexpr int largestFactorial = 170;
constexpr int largestIntFactorial = 12;

inline bool nearZero(double value)
{
    return fuzzyEqual(value, 0.0, fuzzyZero);
}

/// a^p as the evaluator defines it; failed is set for the failing cases.
double power(double a, double p, bool &failed)
{
    const double magnitudeBase = std::fabs(a);
    const double magnitudeExponent = std::fabs(p);
    double b;
    if (magnitudeExponent == 2.0) {
        b = magnitudeBase * magnitudeBase;
    } else if (magnitudeBase == 0.0) {
        b = 0.0;
    } else if (magnitudeExponent == zrNotGivenValue) {
        failed = true;
        b = zrNotGivenValue;
    } else {
        b = std::exp(magnitudeExponent * std::log(magnitudeBase));
    }
    if (p < 0) {
        if (std::fabs(b) > 1e-9) {
            b = 1.0 / b;
        } else {
            failed = true;
            b = zrNotGivenValue;
        }
    }
    if (a >= 0)
        return b;
    if (std::fmod(magnitudeExponent, 1.0) == 0.0)
        return std::fmod(magnitudeExponent, 2.0) == 1.0 ? -b : b;

    // A negative base needs the exponent as a fraction with an odd denominator.
    for (int denominator = 3; denominator <= 31; denominator += 2) {
        const double scaled = denominator * magnitudeExponent;
        const int numerator = roundHalfUp(scaled);
        if (!fuzzyEqual(scaled, numerator, fuzzyZero))
            continue;
        const double logMagnitude = magnitudeExponent * std::log(magnitudeBase);
        if (logMagnitude > 20)
            return zrNotGivenValue;
        double y = std::exp(logMagnitude);
        if (!fuzzyEqual(numerator, 2.0 * roundHalfUp(numerator * 0.5), fuzzyZero))
            y = -y;
        if (p < 0) {
            if (std::fabs(y) > 1e-9) {
                y = 1.0 / y;
            } else {
                failed = true;
                y = zrNotGivenValue;
            }
        }
        return y;
    }
    return zrNotGivenValue;
}

/// The five arithmetic operators on a (below) and b (top).
inline double arithmetic(int opcode, double a, double b, bool &failed)
{
    switch (opcode) {
    case OpMultiply:
        return a * b;
    case OpDivide:
        if (b == 0.0 || b >= zrDivisorLimit) {
            failed = true;
            return zrMissingValue;
        }
        return a / b;
    case OpAdd:
        return a + b;
    case OpSubtract:
        return a - b;
    default:
        return b == 2.0 ? a * a : power(a, b, failed); // squares are exact
    }
}

double factorial(double v, bool &failed)
{
    if (v == zrNotGivenValue) {
        failed = true;
        return zrNotGivenValue;
    }
    // Outside the int range (NaN included) there is no integer to take.
    if (!(v > double(std::numeric_limits<int>::min()) - 1.0
            && v < double(std::numeric_limits<int>::max()) + 1.0)) {
        failed = true;
        return zrMissingValue;
    }
    const int n = truncatedToInt(v);
    if (n <= largestIntFactorial)
        return ZrFunction5::integerFactorial(n);
    if (n > largestFactorial) {
        failed = true;
        return zrMissingValue;
    }
    double product = double(ZrFunction5::integerFactorial(largestIntFactorial));
    for (int k = largestIntFactorial + 1; k <= n; ++k)
        product *= k;
    return product;
}
} // namespace

int ZrFunction5::integerFactorial(int n)
{
    if (n < 0)
        return n;
    if (n > largestIntFactorial)
        return std::numeric_limits<int>::max();
    int product = 1;
    for (int k = 2; k <= n; ++k)
        product *= k;
    return product;
}

double ZrFunction5::evaluateProgram(const ZrExecArray &program, double x, double y,
    double radiansPerUnit, const ZrConstantSet *constants, bool *failedOut)
{
    // The top of the shared stack lives in a register while the program
    // runs (tos), the values below it in entries 1 .. count - 1. Entry 0 and
    // the top of an empty stack hold 0.0, which is what popping an empty
    // stack gives. Operators replace their operands in place: popping one
    // or two values and pushing the result never overflows.
    ZrExecStack &stack = ZrExecStack::shared();
    ZrExecStackEntry *const entries = stack.entries;
    entries[0].number = 0.0;
    int count = 0;
    double tos = 0.0;
    bool failed = false;
    const double u = radiansPerUnit;
    auto push = [entries, &count, &tos, &failed](double value) {
        if (count >= ZrExecStack::capacity) {
            failed = true; // deeper than the stack: the evaluation fails
            return;
        }
        entries[count].number = tos;
        ++count;
        tos = value;
    };
    // The operand of a one-value operator, where its result goes.
    auto operand = [&count, &tos]() -> double & {
        if (count == 0)
            count = 1;
        return tos;
    };
    // The operands a (below) and b (top) of a two-value operator; returns
    // where its result goes.
    auto operands = [entries, &count, &tos](double &a, double &b) -> double & {
        b = tos;
        a = entries[count > 0 ? count - 1 : 0].number;
        count = count > 1 ? count - 1 : 1;
        return tos;
    };
    const ZrExec *code = program.code.data();
    const size_t size = program.code.size();
    auto failWith = [&failed](double &result, double value) {
        failed = true;
        result = value;
    };

    for (size_t i = 0; i < size; ++i) {
        const ZrExec &instruction = code[i];
        switch (instruction.opcode) {
        case OpEnd:
            i = size - 1; // stops the walk
            break;
        case OpX:
        case OpT:
        case OpTheta:
            push(x);
            break;
        case OpY:
            push(y);
            break;
        case OpConstA:
        case OpConstB:
        case OpConstC:
        case OpConstD:
        case OpConstM:
            if (constants)
                push(constants->constant(instruction.opcode - OpConstA)->value());
            break;
        case OpLiteral:
            push(instruction.operand);
            break;
        case OpMultiply:
        case OpDivide:
        case OpAdd:
        case OpSubtract:
        case OpPower: {
            double a, b;
            double &result = operands(a, b);
            result = arithmetic(instruction.opcode, a, b, failed);
            break;
        }
        case OpSin:
        case OpCos: {
            double &v = operand();
            if (v == zrNotGivenValue)
                failWith(v, zrNotGivenValue);
            else
                v = instruction.opcode == OpSin ? std::sin(v * u) : std::cos(v * u);
            break;
        }
        case OpTan: {
            double &v = operand();
            const double c = std::cos(v * u);
            if (v == zrNotGivenValue || nearZero(c))
                failWith(v, zrNotGivenValue);
            else
                v = std::sin(v * u) / c;
            break;
        }
        case OpArcSin: {
            double &v = operand();
            if (std::fabs(v) >= 1.0)
                failWith(v, zrNotGivenValue);
            else
                v = std::atan(v / std::sqrt(1.0 - v * v)) / u;
            break;
        }
        case OpArcCos: {
            double &v = operand();
            if (std::fabs(v) >= 1.0)
                failWith(v, zrNotGivenValue);
            else
                v = std::acos(v) / u;
            break;
        }
        case OpArcTan: {
            double &v = operand();
            v = std::atan(v) / u;
            break;
        }
        case OpAbs: {
            double &v = operand();
            v = std::fabs(v);
            break;
        }
        case OpGint: {
            double &v = operand();
            v = std::floor(v);
            break;
        }
        case OpExp: {
            double &v = operand();
            v = std::exp(v);
            break;
        }
        case OpLn:
        case OpLog: {
            double &v = operand();
            if (v <= 0.0)
                failWith(v, zrMissingValue);
            else
                v = instruction.opcode == OpLn ? std::log(v) : std::log(v) / ln10;
            break;
        }
        case OpLogBase: {
            // Only malformed text reaches this opcode (bases are written
            // out as quotients of logarithms): its operands are no argument.
            double a, b;
            failWith(operands(a, b), zrMissingValue);
            break;
        }
        case OpSqrt: {
            double &v = operand();
            if (v < 0.0)
                failWith(v, zrMissingValue);
            else
                v = std::sqrt(v);
            break;
        }
        case OpCosh:
        case OpSinh: {
            double &v = operand();
            if (std::fabs(v) > hyperbolicLimit) {
                failWith(v, zrMissingValue);
            } else {
                const double up = std::exp(v), down = std::exp(-v);
                v = instruction.opcode == OpCosh ? (up + down) * 0.5 : (up - down) * 0.5;
            }
            break;
        }
        case OpTanh: {
            double &v = operand();
            if (std::fabs(v) > hyperbolicLimit) {
                failWith(v, zrNotGivenValue);
            } else {
                const double up = std::exp(v), down = std::exp(-v);
                v = (up - down) / (down + up);
            }
            break;
        }
        case OpSec: {
            double &v = operand();
            const double c = std::cos(v * u);
            if (c == 0.0)
                failWith(v, zrMissingValue);
            else
                v = 1.0 / c;
            break;
        }
        case OpCosec: {
            double &v = operand();
            const double sine = std::sin(v * u);
            if (sine == 0.0)
                failWith(v, zrMissingValue);
            else
                v = 1.0 / sine;
            break;
        }
        case OpCot: {
            double &v = operand();
            const double sine = std::sin(v * u);
            if (nearZero(sine))
                failWith(v, zrMissingValue);
            else
                v = std::cos(v * u) / sine;
            break;
        }
        case OpPi:
            push(zrPi);
            break;
        case OpE:
            push(zrE);
            break;
        case OpNormal: {
            double &v = operand();
            v = std::exp(-v * v / 2.0) / std::sqrt(zrTwoPi);
            break;
        }
        case OpSgn: {
            double &v = operand();
            v = v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
            break;
        }
        case OpFactorial: {
            double &v = operand();
            v = factorial(v, failed);
            break;
        }
        default:
            break; // no stack effect
        }
    }
    const double top = tos; // 0.0 when empty
    stack.count = count > 0 ? count - 1 : 0;
    if (failedOut)
        *failedOut = failed;
    return failed ? zrMissingValue : top;
}

double ZrFunction5::unitsPerRadian() const
{
    // Radians without a plane; the plane's angle system is read here once
    // the plane model offers it.
    return 1.0;
}

ZrVector ZrFunction5::evaluate(double x, double y) const
{
    if (!currentProgram)
        return ZrVector(x, 0.0);
    return ZrVector(
        x, evaluateProgram(*currentProgram, x, y, 1.0 / unitsPerRadian(), options.constants));
}

double ZrFunction5::derivativeAt(double x) const
{
    const double here = evaluate(x, zrNotGivenValue).y;
    const double before = evaluate(x - derivativeStep, zrNotGivenValue).y;
    return (here - before) / derivativeStep;
}

double ZrFunction5::secondDerivativeAt(double x) const
{
    const double far = evaluate(x + derivStepTwice, zrNotGivenValue).y;
    const double near = evaluate(x + derivStep, zrNotGivenValue).y;
    const double here = evaluate(x, zrNotGivenValue).y;
    return (far - 2.0 * near + here) / derivStepSquared;
}

double ZrFunction5::valueAt(double x) const
{
    if (!valid)
        return zrDivisorLimit;
    const int kind = components.kind();
    if (kind == KindExplicitY)
        return evaluate(x, zrNotGivenValue).y;
    if (kind != KindExplicitX)
        return zrDivisorLimit;
    // Newton's method on f(y) = x from y = 0, ten steps.
    auto f = [this](double at) { return evaluate(at, zrNotGivenValue).y; };
    double yn = 0.0;
    for (int step = 0; step < 10; ++step) {
        const double g = f(yn);
        float slope = float((g - f(yn - derivativeStep)) / derivativeStep);
        if (slope == 0.0f)
            slope = 0.0001f;
        yn += (x - g) / slope;
    }
    return std::fabs(x - f(yn)) < 0.1 ? yn : zrDivisorLimit;
}

bool ZrFunction5::satisfiesInequality(ZrVector point, bool asWritten)
{
    currentProgram = &program;
    double x = point.x;
    double y = point.y;
    if (components.isValidWithFlag9()) {
        const double k = unitsPerRadian();
        const double r = std::sqrt(x * x + y * y);
        double theta;
        if (y == 0.0)
            theta = x >= 0.0 ? 0.0 : -zrPi * k;
        else
            theta = std::atan2(y, x) * k;
        x = theta;
        y = r;
    }
    const double left = evaluate(x, y).y;
    currentProgram = &program2;
    const double right = evaluate(x, y).y;

    bool greater;
    switch (relation) {
    case OpGreater:
    case OpGreaterEqual:
        greater = asWritten;
        break;
    case OpLess:
    case OpLessEqual:
        greater = !asWritten;
        break;
    default:
        return false;
    }
    if (left == zrMissingValue || right == zrMissingValue)
        return false;
    const bool equal = fuzzyEqual(left, right, 0.0001);
    return greater ? (left >= right || equal) : (left <= right || equal);
}
