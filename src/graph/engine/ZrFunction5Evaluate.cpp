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
    ZrExecStack &stack = ZrExecStack::shared();
    stack.count = 0;
    bool failed = false;
    const double u = radiansPerUnit;
    auto push = [&stack, &failed](double value) {
        if (!stack.pushNumber(value))
            failed = true; // deeper than the stack: the evaluation fails
    };
    auto fail = [&push, &failed](double value) {
        failed = true;
        push(value);
    };
    auto pushConstant = [&push, constants](int index) {
        if (constants)
            push(constants->constant(index)->value());
    };

    const ZrExec *code = program.code.data();
    const size_t size = program.code.size();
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
            pushConstant(instruction.opcode - OpConstA);
            break;
        case OpLiteral:
            push(instruction.operand);
            break;
        case OpMultiply: {
            const double b = stack.popNumber();
            const double a = stack.popNumber();
            push(a * b);
            break;
        }
        case OpDivide: {
            const double b = stack.popNumber();
            const double a = stack.popNumber();
            if (b == 0.0 || b >= zrDivisorLimit)
                fail(zrMissingValue);
            else
                push(a / b);
            break;
        }
        case OpAdd: {
            const double b = stack.popNumber();
            const double a = stack.popNumber();
            push(a + b);
            break;
        }
        case OpSubtract: {
            const double b = stack.popNumber();
            const double a = stack.popNumber();
            push(a - b);
            break;
        }
        case OpPower: {
            const double p = stack.popNumber();
            const double a = stack.popNumber();
            push(power(a, p, failed));
            break;
        }
        case OpSin:
        case OpCos: {
            const double v = stack.popNumber();
            if (v == zrNotGivenValue)
                fail(zrNotGivenValue);
            else
                push(instruction.opcode == OpSin ? std::sin(v * u) : std::cos(v * u));
            break;
        }
        case OpTan: {
            const double v = stack.popNumber();
            const double c = std::cos(v * u);
            if (v == zrNotGivenValue || nearZero(c))
                fail(zrNotGivenValue);
            else
                push(std::sin(v * u) / c);
            break;
        }
        case OpArcSin: {
            const double v = stack.popNumber();
            if (std::fabs(v) >= 1.0)
                fail(zrNotGivenValue);
            else
                push(std::atan(v / std::sqrt(1.0 - v * v)) / u);
            break;
        }
        case OpArcCos: {
            const double v = stack.popNumber();
            if (std::fabs(v) >= 1.0)
                fail(zrNotGivenValue);
            else
                push(std::acos(v) / u);
            break;
        }
        case OpArcTan:
            push(std::atan(stack.popNumber()) / u);
            break;
        case OpAbs:
            push(std::fabs(stack.popNumber()));
            break;
        case OpGint:
            push(std::floor(stack.popNumber()));
            break;
        case OpExp:
            push(std::exp(stack.popNumber()));
            break;
        case OpLn:
        case OpLog: {
            const double v = stack.popNumber();
            if (v <= 0.0)
                fail(zrMissingValue);
            else
                push(instruction.opcode == OpLn ? std::log(v) : std::log(v) / ln10);
            break;
        }
        case OpLogBase:
            // Only malformed text reaches this opcode (bases are written
            // out as quotients of logarithms): its operands are no argument.
            stack.popNumber();
            stack.popNumber();
            fail(zrMissingValue);
            break;
        case OpSqrt: {
            const double v = stack.popNumber();
            if (v < 0.0)
                fail(zrMissingValue);
            else
                push(std::sqrt(v));
            break;
        }
        case OpCosh:
        case OpSinh: {
            const double v = stack.popNumber();
            if (std::fabs(v) > hyperbolicLimit) {
                fail(zrMissingValue);
            } else {
                const double up = std::exp(v), down = std::exp(-v);
                push(instruction.opcode == OpCosh ? (up + down) * 0.5 : (up - down) * 0.5);
            }
            break;
        }
        case OpTanh: {
            const double v = stack.popNumber();
            if (std::fabs(v) > hyperbolicLimit) {
                fail(zrNotGivenValue);
            } else {
                const double up = std::exp(v), down = std::exp(-v);
                push((up - down) / (down + up));
            }
            break;
        }
        case OpSec: {
            const double c = std::cos(stack.popNumber() * u);
            if (c == 0.0)
                fail(zrMissingValue);
            else
                push(1.0 / c);
            break;
        }
        case OpCosec: {
            const double s = std::sin(stack.popNumber() * u);
            if (s == 0.0)
                fail(zrMissingValue);
            else
                push(1.0 / s);
            break;
        }
        case OpCot: {
            const double v = stack.popNumber();
            const double s = std::sin(v * u);
            if (nearZero(s))
                fail(zrMissingValue);
            else
                push(std::cos(v * u) / s);
            break;
        }
        case OpPi:
            push(zrPi);
            break;
        case OpE:
            push(zrE);
            break;
        case OpNormal: {
            const double v = stack.popNumber();
            push(std::exp(-v * v / 2.0) / std::sqrt(zrTwoPi));
            break;
        }
        case OpSgn: {
            const double v = stack.popNumber();
            push(v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0));
            break;
        }
        case OpFactorial:
            push(factorial(stack.popNumber(), failed));
            break;
        default:
            break; // no stack effect
        }
    }
    const double top = stack.popNumber();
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
