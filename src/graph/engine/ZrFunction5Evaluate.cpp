#include "ZrFunction5.h"

#include "ZrPlane5.h"

#include "ZrConstantSet.h"
#include "ZrNumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <type_traits>
#include <utility>

// The operators are forced inline into each runner only where the build
// optimises: without optimisation GCC would expand them into every one of
// the runners' instantiations at once (gigabytes and minutes for this file).
#if defined(__OPTIMIZE__)
#define ZR_RUNNER_INLINE [[gnu::always_inline]] inline
#else
#define ZR_RUNNER_INLINE inline
#endif

namespace {
constexpr double fuzzyZero = 1e-8;
constexpr double derivativeStep = 1e-10;
constexpr double hyperbolicLimit = 200.0;
constexpr double ln10 = 2.302585092994046;
/// Above this n! no longer fits a double.
constexpr int largestFactorial = 170;
constexpr int largestIntFactorial = 12;

/// fuzzyEqual(value, 0.0, fuzzyZero), inline (value - 0 is value).
inline bool nearZero(double value)
{
    return std::fabs(value) <= fuzzyZero;
}

/// Largest integer exponent raised by multiplying.
constexpr int largestMultipliedPower = 64;

/// |a|^k for 0 < k <= largestMultipliedPower by repeated squaring: more
/// accurate and far quicker than e^(k ln |a|), which it replaces for
/// integer exponents.
inline double multipliedMagnitude(double magnitudeBase, unsigned k)
{
    // The loop's products for the small exponents, without the loop (its
    // first product by 1 is exact).
    switch (k) {
    case 1:
        return magnitudeBase;
    case 2:
        return magnitudeBase * magnitudeBase;
    case 3:
        return magnitudeBase * (magnitudeBase * magnitudeBase);
    case 4: {
        const double square = magnitudeBase * magnitudeBase;
        return square * square;
    }
    default:
        break;
    }
    double b = 1.0;
    double factor = magnitudeBase;
    for (;;) {
        if (k & 1u)
            b *= factor;
        k >>= 1;
        if (k == 0)
            return b;
        factor *= factor;
    }
}

/// 1/b for a negative exponent; a magnitude within 1e-9 of 0 fails.
inline double reciprocal(double b, bool &failed)
{
    if (std::fabs(b) > 1e-9)
        return 1.0 / b;
    failed = true;
    return zrNotGivenValue;
}

/// a^n for an integer n (0 < |n| <= largestMultipliedPower, not 2) as
/// power() computes it, without its tests for other exponents.
inline double integerPower(double a, int n, bool &failed)
{
    double b = multipliedMagnitude(std::fabs(a), unsigned(n < 0 ? -n : n));
    if (n < 0)
        b = reciprocal(b, failed);
    if (a >= 0)
        return b;
    return (n & 1) != 0 ? -b : b;
}

/// The smallest odd denominator from 3 to 31 that makes the exponent a
/// fraction (within fuzzyZero), as a negative base needs; 0 when none.
int oddDenominator(double magnitudeExponent)
{
    for (int denominator = 3; denominator <= 31; denominator += 2) {
        const double scaled = denominator * magnitudeExponent;
        if (fuzzyEqual(scaled, roundHalfUp(scaled), fuzzyZero))
            return denominator;
    }
    return 0;
}

/// |a|^|p| for a base |a| > 0, as power() computes it; logOfBase() gives
/// ln |a| where it is needed.
template<typename Log>
inline double magnitudePower(
    double magnitudeBase, double magnitudeExponent, Log logOfBase, bool &failed)
{
    if (magnitudeExponent == 2.0)
        return magnitudeBase * magnitudeBase;
    if (magnitudeExponent == zrNotGivenValue) {
        failed = true;
        return zrNotGivenValue;
    }
    if (magnitudeExponent <= largestMultipliedPower && magnitudeExponent >= 1.0
        && magnitudeExponent == std::floor(magnitudeExponent))
        return multipliedMagnitude(magnitudeBase, unsigned(magnitudeExponent));
    return std::exp(magnitudeExponent * logOfBase());
}

/// a^p for a literal base a > 0 whose logarithm logOfA was taken once, as
/// power() computes it.
inline double powerOfPositiveLiteral(double a, double logOfA, double p, bool &failed)
{
    const double b = magnitudePower(
        a, std::fabs(p), [logOfA] { return logOfA; }, failed);
    return p < 0 ? reciprocal(b, failed) : b;
}

/// a^p as the evaluator defines it; failed is set for the failing cases.
double powerOrFail(double a, double p, bool &failed)
{
    const double magnitudeBase = std::fabs(a);
    const double magnitudeExponent = std::fabs(p);
    double b;
    if (magnitudeExponent == 2.0)
        b = magnitudeBase * magnitudeBase;
    else if (magnitudeBase == 0.0)
        b = 0.0;
    else
        b = magnitudePower(
            magnitudeBase, magnitudeExponent, [magnitudeBase] { return std::log(magnitudeBase); },
            failed);
    if (p < 0)
        b = reciprocal(b, failed);
    if (a >= 0)
        return b;
    if (std::fmod(magnitudeExponent, 1.0) == 0.0)
        return std::fmod(magnitudeExponent, 2.0) == 1.0 ? -b : b;

    // A negative base needs the exponent as a fraction with an odd denominator.
    if (const int denominator = oddDenominator(magnitudeExponent)) {
        const int numerator = roundHalfUp(denominator * magnitudeExponent);
        const double logMagnitude = magnitudeExponent * std::log(magnitudeBase);
        if (logMagnitude > 20) {
            failed = true;
            return zrNotGivenValue;
        }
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
    // No real value: a failure, so that no arithmetic reads the sentinel
    // as a number (3(x-3)^-x at 0.7 is no 3000000000004.5).
    failed = true;
    return zrNotGivenValue;
}

/// powerOrFail with a failure of its own passed on: the caller's flag
/// stays out of memory.
inline double power(double a, double p, bool &failed)
{
    bool powerFailed = false;
    const double b = powerOrFail(a, p, powerFailed);
    if (powerFailed)
        failed = true;
    return b;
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

double factorialOrFail(double v, bool &failed)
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

/// factorialOrFail with a failure of its own passed on (as power).
inline double factorial(double v, bool &failed)
{
    bool factorialFailed = false;
    const double n = factorialOrFail(v, factorialFailed);
    if (factorialFailed)
        failed = true;
    return n;
}

/// a^p for a positive exponent p that is no integer and has no odd
/// denominator, as power() computes it: a negative base has no value.
inline double positivePower(double a, double p, bool &failed)
{
    if (a < 0) {
        failed = true;
        return zrNotGivenValue;
    }
    return power(a, p, failed);
}

/// Sets failed and the result.
inline void failWith(bool &failed, double &result, double value)
{
    failed = true;
    result = value;
}

/// True for the opcodes that replace the top value by a function of it.
constexpr bool isUnary(int opcode)
{
    return (opcode >= OpSin && opcode <= OpGint) || (opcode >= OpExp && opcode <= OpLog)
        || (opcode >= OpSqrt && opcode <= OpCot) || opcode == OpNormal || opcode == OpSgn
        || opcode == OpFactorial;
}

/// True for the one-value opcodes that convert angles by the unit.
constexpr bool readsAngleUnit(int opcode)
{
    return (opcode >= OpSin && opcode <= OpArcTan) || (opcode >= OpSec && opcode <= OpCot);
}

/// The one-value operators on v, in place; u is radians per angle unit.
/// Always inlined, so that a constant opcode leaves only its own case.
ZR_RUNNER_INLINE void applyUnary(int opcode, double &v, double u, bool &failed)
{
    // After a failure the result is the failure: the value is not read,
    // and a failure value as an angle (sin(ln x) for x <= 0) is slow.
    if (failed)
        return;
    switch (opcode) {
    case OpSin:
    case OpCos: {
        if (v == zrNotGivenValue)
            failWith(failed, v, zrNotGivenValue);
        else
            v = opcode == OpSin ? std::sin(v * u) : std::cos(v * u);
        break;
    }
    case OpTan: {
        const double c = std::cos(v * u);
        if (v == zrNotGivenValue || nearZero(c))
            failWith(failed, v, zrNotGivenValue);
        else
            v = std::sin(v * u) / c;
        break;
    }
    case OpArcSin: {
        if (std::fabs(v) >= 1.0)
            failWith(failed, v, zrNotGivenValue);
        else
            v = std::atan(v / std::sqrt(1.0 - v * v)) / u;
        break;
    }
    case OpArcCos: {
        if (std::fabs(v) >= 1.0)
            failWith(failed, v, zrNotGivenValue);
        else
            v = std::acos(v) / u;
        break;
    }
    case OpArcTan: {
        v = std::atan(v) / u;
        break;
    }
    case OpAbs: {
        v = std::fabs(v);
        break;
    }
    case OpGint: {
        v = std::floor(v);
        break;
    }
    case OpExp: {
        v = std::exp(v);
        break;
    }
    case OpLn:
    case OpLog: {
        if (v <= 0.0)
            failWith(failed, v, zrMissingValue);
        else
            v = opcode == OpLn ? std::log(v) : std::log(v) / ln10;
        break;
    }
    case OpSqrt: {
        if (v < 0.0)
            failWith(failed, v, zrMissingValue);
        else
            v = std::sqrt(v);
        break;
    }
    case OpCosh:
    case OpSinh: {
        if (std::fabs(v) > hyperbolicLimit) {
            failWith(failed, v, zrMissingValue);
        } else {
            const double up = std::exp(v), down = std::exp(-v);
            v = opcode == OpCosh ? (up + down) * 0.5 : (up - down) * 0.5;
        }
        break;
    }
    case OpTanh: {
        if (std::fabs(v) > hyperbolicLimit) {
            failWith(failed, v, zrNotGivenValue);
        } else {
            const double up = std::exp(v), down = std::exp(-v);
            v = (up - down) / (down + up);
        }
        break;
    }
    case OpSec: {
        const double c = std::cos(v * u);
        if (c == 0.0)
            failWith(failed, v, zrMissingValue);
        else
            v = 1.0 / c;
        break;
    }
    case OpCosec: {
        const double sine = std::sin(v * u);
        if (sine == 0.0)
            failWith(failed, v, zrMissingValue);
        else
            v = 1.0 / sine;
        break;
    }
    case OpCot: {
        const double sine = std::sin(v * u);
        if (nearZero(sine))
            failWith(failed, v, zrMissingValue);
        else
            v = std::cos(v * u) / sine;
        break;
    }
    case OpNormal: {
        v = std::exp(-v * v / 2.0) / std::sqrt(zrTwoPi);
        break;
    }
    case OpSgn: {
        v = v > 0.0 ? 1.0 : (v < 0.0 ? -1.0 : 0.0);
        break;
    }
    case OpFactorial: {
        v = factorial(v, failed);
        break;
    }
    default:
        break;
    }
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

namespace {
/// Runs instructions as written.
double runAsWritten(const ZrExec *code, size_t size, double x, double y, double radiansPerUnit,
    const ZrConstantSet *constants, bool *failedOut)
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
        case OpLogBase: {
            // Only malformed text reaches this opcode (bases are written
            // out as quotients of logarithms): its operands are no argument.
            double a, b;
            failWith(failed, operands(a, b), zrMissingValue);
            break;
        }
        case OpPi:
            push(zrPi);
            break;
        case OpE:
            push(zrE);
            break;
        default:
            if (isUnary(instruction.opcode))
                applyUnary(instruction.opcode, operand(), u, failed);
            break; // others have no stack effect
        }
    }
    const double top = tos; // 0.0 when empty
    stack.count = count > 0 ? count - 1 : 0;
    if (failedOut)
        *failedOut = failed;
    return failed ? zrMissingValue : top;
}

/// Runs the program's instructions as written.
double evaluateAsWritten(const ZrExecArray &program, double x, double y, double radiansPerUnit,
    const ZrConstantSet *constants, bool *failedOut)
{
    return runAsWritten(
        program.code.data(), program.code.size(), x, y, radiansPerUnit, constants, failedOut);
}

/// The prepared instructions. The binary kinds come in groups of five, one
/// per operator from OpMultiply to OpPower: with the stack's two values;
/// with the top from x, y, a literal or a constant; with the value below
/// from a literal, a constant or x (pushed before an operand that does not
/// read the stack); and two that push x with a literal and a literal with x.
enum ZrFusedKind : int {
    FusedPushX,
    FusedPushY,
    FusedPushLiteral,
    FusedPushConstant,
    FusedPushXSquared,
    FusedPushXUnary, // while preparing; runs as FusedPushXUnaryOf
    FusedSquare,
    FusedUnary, // while preparing; runs as FusedUnaryOf
    FusedBinary,
    FusedBinaryX = FusedBinary + 5,
    FusedBinaryY = FusedBinaryX + 5,
    FusedBinaryLiteral = FusedBinaryY + 5,
    FusedBinaryConstant = FusedBinaryLiteral + 5,
    FusedBinaryLiteralBelow = FusedBinaryConstant + 5,
    FusedBinaryConstantBelow = FusedBinaryLiteralBelow + 5,
    FusedBinaryXBelow = FusedBinaryConstantBelow + 5,
    FusedPushXWithLiteral = FusedBinaryXBelow + 5,
    FusedPushLiteralWithX = FusedPushXWithLiteral + 5,
    // One kind per one-value opcode (offset from OpSin): applied to the
    // top, and applied to x pushed.
    FusedUnaryOf = FusedPushLiteralWithX + 5,
    FusedPushXUnaryOf = FusedUnaryOf + (OpFactorial - OpSin + 1),
    // An integer literal exponent (the operand) applied to the top, and
    // applied to x pushed.
    FusedIntegerPower = FusedPushXUnaryOf + (OpFactorial - OpSin + 1),
    FusedPushXIntegerPower,
    // A positive literal exponent that is no integer and no fraction with
    // an odd denominator (x^1.5, x^sqrt(2)): a negative base gives no
    // value without the search for one. Applied to the top, and to x.
    FusedPositivePower,
    FusedPushXPositivePower,
    // A literal base above 0 (operand, its logarithm taken once) raised to
    // the top, and to x pushed.
    FusedLiteralPower,
    FusedPushLiteralPowerX,
    FusedKindEnd,
};

/// Kinds that push one value without reading the stack.
constexpr bool isPlainPush(int kind)
{
    return kind <= FusedPushXUnary
        || (kind >= FusedPushXWithLiteral && kind < FusedPushLiteralWithX + 5)
        || (kind >= FusedPushXUnaryOf && kind < FusedIntegerPower) || kind == FusedPushXIntegerPower
        || kind == FusedPushXPositivePower || kind == FusedPushLiteralPowerX;
}

/// Kinds that replace the top by a function of it and of no other stack
/// value.
constexpr bool replacesTop(int kind)
{
    return kind == FusedSquare || kind == FusedIntegerPower || kind == FusedPositivePower
        || kind == FusedLiteralPower || (kind >= FusedBinaryX && kind < FusedPushXWithLiteral)
        || (kind >= FusedUnaryOf && kind < FusedPushXUnaryOf);
}

/// Kinds of a short program's first instruction: a push that reads no
/// stack value (x, y, a literal, a constant, x with one operator, a
/// one-value operator or a power of x).
constexpr bool isShortFirst(int kind)
{
    return isPlainPush(kind) && kind != FusedPushXUnary;
}

/// Kinds of a short program's later instructions: those that replace the
/// top by a function of it and of no other stack value.
constexpr bool isShortSecond(int kind)
{
    return replacesTop(kind);
}

constexpr bool isArithmetic(int opcode)
{
    return opcode >= OpMultiply && opcode <= OpPower;
}

/// Five cases of a binary group; first runs before the operator.
#define ZR_FUSED_GROUP(base, first, below, top)                                                    \
    case base:                                                                                     \
        first;                                                                                     \
        tos = arithmetic(OpMultiply, below, top, failed);                                          \
        break;                                                                                     \
    case base + 1:                                                                                 \
        first;                                                                                     \
        tos = arithmetic(OpDivide, below, top, failed);                                            \
        break;                                                                                     \
    case base + 2:                                                                                 \
        first;                                                                                     \
        tos = arithmetic(OpAdd, below, top, failed);                                               \
        break;                                                                                     \
    case base + 3:                                                                                 \
        first;                                                                                     \
        tos = arithmetic(OpSubtract, below, top, failed);                                          \
        break;                                                                                     \
    case base + 4:                                                                                 \
        first;                                                                                     \
        tos = arithmetic(OpPower, below, top, failed);                                             \
        break;

/// The two kinds of a one-value opcode.
#define ZR_FUSED_UNARY(op)                                                                         \
    case FusedUnaryOf + (op - OpSin):                                                              \
        applyUnary(op, tos, u, failed);                                                            \
        break;                                                                                     \
    case FusedPushXUnaryOf + (op - OpSin):                                                         \
        *below++ = tos;                                                                            \
        tos = x;                                                                                   \
        applyUnary(op, tos, u, failed);                                                            \
        break;

/// Writes the prepared form's literals of the angle unit for u (radians per
/// unit) when they were computed for another; false when one of them
/// fails or gives no finite number.
bool unitConstantsReady(const ZrExecArray &program, double u)
{
    if (program.unitConstantsUnit == u)
        return program.unitConstantsFolded;
    program.unitConstantsSystem = ZrExecArray::noUnitSystem;
    bool folded = true;
    for (const ZrExecArray::UnitConstant &part : program.unitConstants) {
        bool failed = false;
        const double value = runAsWritten(
            part.code.data(), part.code.size(), 0.0, zrNotGivenValue, u, nullptr, &failed);
        if (failed || !std::isfinite(value) || value == zrNotGivenValue)
            folded = false;
        program.fused[part.fusedIndex].operand = value;
    }
    program.unitConstantsUnit = u;
    program.unitConstantsFolded = folded;
    return folded;
}

/// Runs the prepared form. prepare() has checked that the stack neither
/// underflows nor fills, so no instruction checks the depth; the values
/// below the top go where evaluateAsWritten puts them. With Radians, u is
/// 1 and the angle operators skip their conversions by it (exact: v * 1
/// and v / 1 are v).
template<bool Radians>
double runPrepared(const ZrExecArray &program, double x, double y, double radiansPerUnit,
    const ZrConstantSet *constants, bool *failedOut)
{
    const double u = Radians ? 1.0 : radiansPerUnit;
    // The values below the top live in a local block of the stack's
    // size (prepare() has checked the depth): the shared stack is what
    // the instructions as written run on.
    double entries[ZrExecStack::capacity + 1];
    if (!program.unitConstants.empty() && !unitConstantsReady(program, u))
        return evaluateAsWritten(program, x, y, u, constants, failedOut);
    double *below = entries; // above the last value below the top
    double tos = 0.0;
    bool failed = false;
    auto constant = [constants](double index) { return constants->constant(int(index))->value(); };
    for (const ZrFusedExec &f : program.fused) {
        switch (f.kind) {
        case FusedPushX:
            *below++ = tos;
            tos = x;
            break;
        case FusedPushY:
            *below++ = tos;
            tos = y;
            break;
        case FusedPushLiteral:
            *below++ = tos;
            tos = f.operand;
            break;
        case FusedPushConstant:
            *below++ = tos;
            tos = constant(f.operand);
            break;
        case FusedPushXSquared:
            *below++ = tos;
            tos = x * x;
            break;
        case FusedSquare:
            tos = tos * tos;
            break;
            ZR_FUSED_GROUP(FusedBinary, --below, *below, tos)
            ZR_FUSED_GROUP(FusedBinaryX, (void)0, tos, x)
            ZR_FUSED_GROUP(FusedBinaryY, (void)0, tos, y)
            ZR_FUSED_GROUP(FusedBinaryLiteral, (void)0, tos, f.operand)
            ZR_FUSED_GROUP(FusedBinaryConstant, (void)0, tos, constant(f.operand))
            ZR_FUSED_GROUP(FusedBinaryLiteralBelow, (void)0, f.operand, tos)
            ZR_FUSED_GROUP(FusedBinaryConstantBelow, (void)0, constant(f.operand), tos)
            ZR_FUSED_GROUP(FusedBinaryXBelow, (void)0, x, tos)
            ZR_FUSED_GROUP(FusedPushXWithLiteral, *below++ = tos, x, f.operand)
            ZR_FUSED_GROUP(FusedPushLiteralWithX, *below++ = tos, f.operand, x)
            ZR_FUSED_UNARY(OpSin)
            ZR_FUSED_UNARY(OpCos)
            ZR_FUSED_UNARY(OpTan)
            ZR_FUSED_UNARY(OpArcSin)
            ZR_FUSED_UNARY(OpArcCos)
            ZR_FUSED_UNARY(OpArcTan)
            ZR_FUSED_UNARY(OpAbs)
            ZR_FUSED_UNARY(OpGint)
            ZR_FUSED_UNARY(OpExp)
            ZR_FUSED_UNARY(OpLn)
            ZR_FUSED_UNARY(OpLog)
            ZR_FUSED_UNARY(OpSqrt)
            ZR_FUSED_UNARY(OpCosh)
            ZR_FUSED_UNARY(OpSinh)
            ZR_FUSED_UNARY(OpTanh)
            ZR_FUSED_UNARY(OpSec)
            ZR_FUSED_UNARY(OpCosec)
            ZR_FUSED_UNARY(OpCot)
            ZR_FUSED_UNARY(OpNormal)
            ZR_FUSED_UNARY(OpSgn)
            ZR_FUSED_UNARY(OpFactorial)
        case FusedIntegerPower:
            tos = integerPower(tos, int(f.operand), failed);
            break;
        case FusedPushXIntegerPower:
            *below++ = tos;
            tos = integerPower(x, int(f.operand), failed);
            break;
        case FusedPositivePower:
            tos = positivePower(tos, f.operand, failed);
            break;
        case FusedPushXPositivePower:
            *below++ = tos;
            tos = positivePower(x, f.operand, failed);
            break;
        case FusedLiteralPower:
            tos = powerOfPositiveLiteral(f.operand, f.logarithm, tos, failed);
            break;
        case FusedPushLiteralPowerX:
            *below++ = tos;
            tos = powerOfPositiveLiteral(f.operand, f.logarithm, x, failed);
            break;
        default:
            break;
        }
    }
    if (failedOut)
        *failedOut = failed;
    return failed ? zrMissingValue : tos;
}
#undef ZR_FUSED_GROUP

double evaluatePrepared(const ZrExecArray &program, double x, double y, double u,
    const ZrConstantSet *constants, bool *failedOut)
{
    return u == 1.0 ? runPrepared<true>(program, x, y, u, constants, failedOut)
                    : runPrepared<false>(program, x, y, u, constants, failedOut);
}

/// A program that cannot take its fast runner (constants it reads are
/// missing, or literals of the angle unit fail in this unit): as the
/// function evaluates any other program.
[[gnu::noinline]] double shortAsOther(
    const ZrFunction5 &function, const ZrExecArray &program, double x, double y)
{
    return ZrFunction5::evaluateProgram(
        program, x, y, function.radiansPerUnit(), function.options.constants);
}

/// run(unitIsOne, constants, u) with the function's constants and angle
/// unit (unitIsOne a std::bool_constant): a program that reads constants the
/// function has none of runs as any other, and one without angle operators
/// never reads the unit.
template<typename Run>
inline double withConstantsAndUnit(
    const ZrFunction5 &function, const ZrExecArray &program, double x, double y, Run run)
{
    const ZrConstantSet *constants = function.options.constants;
    if (!constants && program.preparedUsesConstants)
        return shortAsOther(function, program, x, y);
    if (function.plane && program.preparedUsesAngles) {
        const double u = function.radiansPerUnit();
        if (u != 1.0)
            return run(std::false_type(), constants, u);
    }
    return run(std::true_type(), constants, 1.0);
}

/// The runner of a prepared form that is not short.
double runStacked(const ZrFunction5 &function, const ZrExecArray &program, double x, double y)
{
    return withConstantsAndUnit(
        function, program, x, y, [&](auto unitIsOne, const ZrConstantSet *constants, double u) {
            return runPrepared<decltype(unitIsOne)::value>(program, x, y, u, constants, nullptr);
        });
}
#undef ZR_FUSED_UNARY

/// Four cases of an arithmetic group without the power.
#define ZR_SHORT_GROUP(base, below, top)                                                           \
    case base:                                                                                     \
        return arithmetic(OpMultiply, below, top, failed);                                         \
    case base + 1:                                                                                 \
        return arithmetic(OpDivide, below, top, failed);                                           \
    case base + 2:                                                                                 \
        return arithmetic(OpAdd, below, top, failed);                                              \
    case base + 3:                                                                                 \
        return arithmetic(OpSubtract, below, top, failed);

/// The value of constant index (an operand of the prepared form).
inline double constantValue(const ZrConstantSet *constants, double index)
{
    return constants->constant(int(index))->value();
}

/// The one-value opcodes in the order of their kinds.
#define ZR_SHORT_UNARY_CASES(cases)                                                                \
    cases(OpSin) cases(OpCos) cases(OpTan) cases(OpArcSin) cases(OpArcCos) cases(OpArcTan)         \
        cases(OpAbs) cases(OpGint) cases(OpExp) cases(OpLn) cases(OpLog) cases(OpSqrt)             \
            cases(OpCosh) cases(OpSinh) cases(OpTanh) cases(OpSec) cases(OpCosec) cases(OpCot)     \
                cases(OpNormal) cases(OpSgn) cases(OpFactorial)
#define ZR_SHORT_PUSH_UNARY(op)                                                                    \
    case FusedPushXUnaryOf + (op - OpSin): {                                                       \
        double v = x;                                                                              \
        applyUnary(op, v, u, failed);                                                              \
        return v;                                                                                  \
    }
#define ZR_SHORT_UNARY(op)                                                                         \
    case FusedUnaryOf + (op - OpSin):                                                              \
        applyUnary(op, tos, u, failed);                                                            \
        return tos;

/// The arithmetic cases of shortSecondKinds (no call).
#define ZR_SHORT_ARITHMETIC_CASES                                                                  \
    case FusedSquare:                                                                              \
        return tos * tos;                                                                          \
    case FusedIntegerPower:                                                                        \
        return integerPower(tos, int(f.operand), failed);                                          \
        ZR_SHORT_GROUP(FusedBinaryX, tos, x)                                                       \
        ZR_SHORT_GROUP(FusedBinaryY, tos, y)                                                       \
        ZR_SHORT_GROUP(FusedBinaryLiteral, tos, f.operand)                                         \
        ZR_SHORT_GROUP(FusedBinaryConstant, tos, constantValue(constants, f.operand))              \
        ZR_SHORT_GROUP(FusedBinaryLiteralBelow, f.operand, tos)                                    \
        ZR_SHORT_GROUP(FusedBinaryConstantBelow, constantValue(constants, f.operand), tos)         \
        ZR_SHORT_GROUP(FusedBinaryXBelow, x, tos)

/// One instruction of a short form on the top tos (u: radians per angle
/// unit): a push gives its value, any other instruction replaces the top.
/// The same operations as evaluatePrepared.
ZR_RUNNER_INLINE double shortStep(int kind, double tos, const ZrFusedExec &f, double x, double y,
    const ZrConstantSet *constants, double u, bool &failed)
{
    switch (kind) {
    case FusedPushX:
        return x;
    case FusedPushY:
        return y;
    case FusedPushLiteral:
        return f.operand;
    case FusedPushConstant:
        return constantValue(constants, f.operand);
    case FusedPushXSquared:
        return x * x;
    case FusedPushXIntegerPower:
        return integerPower(x, int(f.operand), failed);
    case FusedPushXPositivePower:
        return positivePower(x, f.operand, failed);
    case FusedPushLiteralPowerX:
        return powerOfPositiveLiteral(f.operand, f.logarithm, x, failed);
        ZR_SHORT_GROUP(FusedPushXWithLiteral, x, f.operand)
        ZR_SHORT_GROUP(FusedPushLiteralWithX, f.operand, x)
    case FusedPushXWithLiteral + 4:
        return arithmetic(OpPower, x, f.operand, failed);
    case FusedPushLiteralWithX + 4:
        return arithmetic(OpPower, f.operand, x, failed);
        ZR_SHORT_UNARY_CASES(ZR_SHORT_PUSH_UNARY)
    case FusedPositivePower:
        return positivePower(tos, f.operand, failed);
    case FusedLiteralPower:
        return powerOfPositiveLiteral(f.operand, f.logarithm, tos, failed);
    case FusedBinaryX + 4:
        return arithmetic(OpPower, tos, x, failed);
    case FusedBinaryY + 4:
        return arithmetic(OpPower, tos, y, failed);
    case FusedBinaryLiteral + 4:
        return arithmetic(OpPower, tos, f.operand, failed);
    case FusedBinaryConstant + 4:
        return arithmetic(OpPower, tos, constantValue(constants, f.operand), failed);
    case FusedBinaryLiteralBelow + 4:
        return arithmetic(OpPower, f.operand, tos, failed);
    case FusedBinaryConstantBelow + 4:
        return arithmetic(OpPower, constantValue(constants, f.operand), tos, failed);
    case FusedBinaryXBelow + 4:
        return arithmetic(OpPower, x, tos, failed);
        ZR_SHORT_UNARY_CASES(ZR_SHORT_UNARY)
        ZR_SHORT_ARITHMETIC_CASES
    default:
        return tos;
    }
}

/// shortStep for the kinds of shortSecondKinds.
ZR_RUNNER_INLINE double shortArithmetic(int kind, double tos, const ZrFusedExec &f, double x,
    double y, const ZrConstantSet *constants, bool &failed)
{
    switch (kind) {
        ZR_SHORT_ARITHMETIC_CASES
    default:
        return tos;
    }
}
#undef ZR_SHORT_GROUP
#undef ZR_SHORT_ARITHMETIC_CASES
#undef ZR_SHORT_UNARY_CASES
#undef ZR_SHORT_PUSH_UNARY
#undef ZR_SHORT_UNARY

/// The kinds of the short forms that get a runner of their first two
/// instructions: pushes and operators of arithmetic, no power of x;
/// shortAloneKinds are the other first kinds, with a runner when alone.
constexpr int shortFirstKinds[] = {FusedPushX, FusedPushY, FusedPushLiteral, FusedPushConstant,
    FusedPushXSquared, FusedPushXIntegerPower, FusedPushXWithLiteral, FusedPushXWithLiteral + 1,
    FusedPushXWithLiteral + 2, FusedPushXWithLiteral + 3, FusedPushLiteralWithX,
    FusedPushLiteralWithX + 1, FusedPushLiteralWithX + 2, FusedPushLiteralWithX + 3};
constexpr int shortSecondKinds[] = {FusedSquare, FusedIntegerPower,
#define ZR_SHORT_FOUR(base) base, base + 1, base + 2, base + 3
    ZR_SHORT_FOUR(FusedBinaryX), ZR_SHORT_FOUR(FusedBinaryY), ZR_SHORT_FOUR(FusedBinaryLiteral),
    ZR_SHORT_FOUR(FusedBinaryConstant), ZR_SHORT_FOUR(FusedBinaryLiteralBelow),
    ZR_SHORT_FOUR(FusedBinaryConstantBelow), ZR_SHORT_FOUR(FusedBinaryXBelow)};
#undef ZR_SHORT_FOUR
#define ZR_SHORT_ALONE(op) FusedPushXUnaryOf + (op - OpSin),
constexpr int shortAloneKinds[] = {FusedPushXWithLiteral + 4, FusedPushLiteralWithX + 4,
    FusedPushXPositivePower, FusedPushLiteralPowerX,
    ZR_SHORT_ALONE(OpSin) ZR_SHORT_ALONE(OpCos) ZR_SHORT_ALONE(OpTan) ZR_SHORT_ALONE(OpArcSin)
        ZR_SHORT_ALONE(OpArcCos) ZR_SHORT_ALONE(OpArcTan) ZR_SHORT_ALONE(OpAbs)
            ZR_SHORT_ALONE(OpGint) ZR_SHORT_ALONE(OpExp) ZR_SHORT_ALONE(OpLn) ZR_SHORT_ALONE(OpLog)
                ZR_SHORT_ALONE(OpSqrt) ZR_SHORT_ALONE(OpCosh) ZR_SHORT_ALONE(OpSinh) ZR_SHORT_ALONE(
                    OpTanh) ZR_SHORT_ALONE(OpSec) ZR_SHORT_ALONE(OpCosec) ZR_SHORT_ALONE(OpCot)
                    ZR_SHORT_ALONE(OpNormal) ZR_SHORT_ALONE(OpSgn) ZR_SHORT_ALONE(OpFactorial)};
#undef ZR_SHORT_ALONE
/// No second instruction.
constexpr int noShortKind = -1;

constexpr bool readsConstant(int kind)
{
    return kind == FusedPushConstant
        || (kind >= FusedBinaryConstant && kind < FusedBinaryConstant + 5)
        || (kind >= FusedBinaryConstantBelow && kind < FusedBinaryConstantBelow + 5);
}

constexpr bool kindReadsAngle(int kind)
{
    return (kind >= FusedUnaryOf && kind < FusedPushXUnaryOf
               && readsAngleUnit(OpSin + kind - FusedUnaryOf))
        || (kind >= FusedPushXUnaryOf && kind < FusedIntegerPower
            && readsAngleUnit(OpSin + kind - FusedPushXUnaryOf));
}

/// Angle units of the function's plane per radian to the double's
/// precision, not angleUnitFactor's ten digits: with those, tan(x/2) in
/// degrees is 0 at 359.99999998, not at 360. 1 without a plane.
double unitsPerRadianOf(const ZrFunction5 &function)
{
    if (!function.plane)
        return 1.0;
    switch (function.plane->angleSystem()) {
    case AngleSystemRadians:
        return 1.0;
    case AngleSystemGrads:
        return 200 / M_PI;
    default:
        return 180 / M_PI;
    }
}

/// The instructions of shortSecondKinds from f to end on the top.
[[gnu::noinline]] double shortArithmeticRest(const ZrFusedExec *f, const ZrFusedExec *end,
    double tos, double x, double y, const ZrConstantSet *constants, bool failed)
{
    for (; f < end; ++f)
        tos = shortArithmetic(f->kind, tos, *f, x, y, constants, failed);
    return failed ? zrMissingValue : tos;
}

/// Any short form. With Radians, u is 1 (as in runPrepared).
template<bool Radians>
[[gnu::noinline]] double shortAll(const ZrExecArray &program, double x, double y,
    const ZrConstantSet *constants, double radiansPerUnit)
{
    const double u = Radians ? 1.0 : radiansPerUnit;
    const ZrFusedExec *f = program.fused.data();
    const ZrFusedExec *const end = f + program.preparedShortSize;
    bool failed = false;
    double tos = 0.0;
    for (; f < end; ++f)
        tos = shortStep(f->kind, tos, *f, x, y, constants, u, failed);
    return failed ? zrMissingValue : tos;
}

/// The runner of any short form.
double runShortAll(const ZrFunction5 &function, const ZrExecArray &program, double x, double y)
{
    return withConstantsAndUnit(
        function, program, x, y, [&](auto unitIsOne, const ZrConstantSet *constants, double u) {
            return shortAll<decltype(unitIsOne)::value>(program, x, y, constants, u);
        });
}

/// A short form of first kind First, second Second (noShortKind: none)
/// and, with Rest, more instructions of shortSecondKinds after them.
template<int First, int Second, bool Rest, bool Radians>
ZR_RUNNER_INLINE double shortBody(const ZrExecArray &program, double x, double y,
    const ZrConstantSet *constants, double radiansPerUnit)
{
    const double u = Radians ? 1.0 : radiansPerUnit;
    const ZrFusedExec *f = program.fused.data();
    bool failed = false;
    double tos = shortStep(First, 0.0, f[0], x, y, constants, u, failed);
    if constexpr (Second != noShortKind)
        tos = shortStep(Second, tos, f[1], x, y, constants, u, failed);
    if constexpr (Rest)
        return program.restRun(f + 2, f + program.preparedShortSize, tos, x, y, constants, failed);
    return failed ? zrMissingValue : tos;
}

/// The runner of a short form of those kinds.
template<int First, int Second, bool Rest>
double runShort(const ZrFunction5 &function, const ZrExecArray &program, double x, double y)
{
    const ZrConstantSet *constants = nullptr;
    if constexpr (Rest || readsConstant(First) || readsConstant(Second)) {
        constants = function.options.constants;
        if (!constants && (!Rest || program.preparedUsesConstants))
            return shortAsOther(function, program, x, y);
    }
    if constexpr (kindReadsAngle(First) || kindReadsAngle(Second)) {
        if (function.plane) {
            const double u = function.radiansPerUnit();
            if (u != 1.0)
                return shortBody<First, Second, Rest, false>(program, x, y, constants, u);
        }
    }
    return shortBody<First, Second, Rest, true>(program, x, y, constants, 1.0);
}

/// Four cases of the arithmetic operators (no power); op is the operator
/// in each.
#define ZR_STACKED_FOUR(base, ...)                                                                 \
    case base: {                                                                                   \
        constexpr int op = OpMultiply;                                                             \
        __VA_ARGS__;                                                                               \
        break;                                                                                     \
    }                                                                                              \
    case base + 1: {                                                                               \
        constexpr int op = OpDivide;                                                               \
        __VA_ARGS__;                                                                               \
        break;                                                                                     \
    }                                                                                              \
    case base + 2: {                                                                               \
        constexpr int op = OpAdd;                                                                  \
        __VA_ARGS__;                                                                               \
        break;                                                                                     \
    }                                                                                              \
    case base + 3: {                                                                               \
        constexpr int op = OpSubtract;                                                             \
        __VA_ARGS__;                                                                               \
        break;                                                                                     \
    }

/// Kinds of arithmetic without a call: the short kinds of shortFirstKinds
/// and shortSecondKinds, and the operators on the stack's two values.
bool isArithmeticKind(int kind)
{
    return std::find(std::begin(shortFirstKinds), std::end(shortFirstKinds), kind)
        != std::end(shortFirstKinds)
        || std::find(std::begin(shortSecondKinds), std::end(shortSecondKinds), kind)
        != std::end(shortSecondKinds)
        || (kind >= FusedBinary && kind < FusedBinary + 4);
}

/// A prepared form of arithmetic kinds only (isArithmeticKind) with the
/// operations of runPrepared. With Shallow, at most one value lies below
/// the top, in a register.
template<bool Shallow>
double runArithmetic(const ZrFunction5 &function, const ZrExecArray &program, double x, double y)
{
    const ZrConstantSet *constants = function.options.constants;
    if (!constants && program.preparedUsesConstants)
        return ZrFunction5::evaluateProgram(program, x, y, 1.0, constants, nullptr);
    double entries[Shallow ? 1 : ZrExecStack::capacity + 1];
    double *below = entries;
    double belowValue = 0.0;
    double tos = 0.0;
    bool failed = false;
    auto push = [&](double value) {
        if constexpr (Shallow)
            belowValue = tos;
        else
            *below++ = tos;
        tos = value;
    };
    auto pop = [&]() {
        if constexpr (Shallow)
            return belowValue;
        else
            return *--below;
    };
    for (const ZrFusedExec &f : program.fused) {
        switch (f.kind) {
        case FusedPushX:
            push(x);
            break;
        case FusedPushY:
            push(y);
            break;
        case FusedPushLiteral:
            push(f.operand);
            break;
        case FusedPushConstant:
            push(constantValue(constants, f.operand));
            break;
        case FusedPushXSquared:
            push(x * x);
            break;
        case FusedPushXIntegerPower:
            push(integerPower(x, int(f.operand), failed));
            break;
        case FusedSquare:
            tos = tos * tos;
            break;
        case FusedIntegerPower:
            tos = integerPower(tos, int(f.operand), failed);
            break;
            ZR_STACKED_FOUR(FusedBinary, const double a = pop();
                            tos = arithmetic(op, a, tos, failed))
            ZR_STACKED_FOUR(FusedBinaryX, tos = arithmetic(op, tos, x, failed))
            ZR_STACKED_FOUR(FusedBinaryY, tos = arithmetic(op, tos, y, failed))
            ZR_STACKED_FOUR(FusedBinaryLiteral, tos = arithmetic(op, tos, f.operand, failed))
            ZR_STACKED_FOUR(FusedBinaryConstant,
                tos = arithmetic(op, tos, constantValue(constants, f.operand), failed))
            ZR_STACKED_FOUR(FusedBinaryLiteralBelow, tos = arithmetic(op, f.operand, tos, failed))
            ZR_STACKED_FOUR(FusedBinaryConstantBelow,
                tos = arithmetic(op, constantValue(constants, f.operand), tos, failed))
            ZR_STACKED_FOUR(FusedBinaryXBelow, tos = arithmetic(op, x, tos, failed))
            ZR_STACKED_FOUR(FusedPushXWithLiteral, push(arithmetic(op, x, f.operand, failed)))
            ZR_STACKED_FOUR(FusedPushLiteralWithX, push(arithmetic(op, f.operand, x, failed)))
        default:
            break;
        }
    }
    return failed ? zrMissingValue : tos;
}
#undef ZR_STACKED_FOUR

/// The runner of a prepared form that is not short: arithmetic ones (and
/// whether at most one value lies below the top) run without calls.
ZrExecArray::Runner stackedRunnerOf(const ZrExecArray &program)
{
    if (!program.unitConstants.empty())
        return runStacked;
    int depth = 0, deepest = 0;
    for (const ZrFusedExec &f : program.fused) {
        if (!isArithmeticKind(f.kind))
            return runStacked;
        if (isPlainPush(f.kind))
            deepest = std::max(deepest, ++depth);
        else if (f.kind >= FusedBinary && f.kind < FusedBinary + 4)
            --depth;
    }
    return deepest <= 2 ? runArithmetic<true> : runArithmetic<false>;
}

/// runShortOfUnit at a unit its literals were not computed for.
[[gnu::noinline]] double runShortOfNewUnit(
    const ZrFunction5 &function, const ZrExecArray &program, double x, double y, qint64 system)
{
    if (!unitConstantsReady(program, function.radiansPerUnit()))
        return shortAsOther(function, program, x, y);
    program.unitConstantsSystem = system;
    return program.unitRun(function, program, x, y);
}

/// The runner of a short form with literals of the angle unit: once they
/// are computed for the plane's unit, its runner of the first two.
double runShortOfUnit(const ZrFunction5 &function, const ZrExecArray &program, double x, double y)
{
    const qint64 system
        = function.plane ? function.plane->options.angleSystem : ZrExecArray::noPlaneSystem;
    if (program.unitConstantsSystem != system)
        return runShortOfNewUnit(function, program, x, y, system);
    return program.unitRun(function, program, x, y);
}

constexpr size_t shortFirstCount = std::size(shortFirstKinds);
constexpr size_t shortSecondCount = std::size(shortSecondKinds);

/// The runners of one first kind: alone, then with each second kind, then
/// with each second kind and more.
template<size_t F, size_t... S>
constexpr std::array<ZrExecArray::Runner, 1 + 2 * shortSecondCount> shortRunnerRow(
    std::index_sequence<S...>)
{
    return {&runShort<shortFirstKinds[F], noShortKind, false>,
        &runShort<shortFirstKinds[F], shortSecondKinds[S], false>...,
        &runShort<shortFirstKinds[F], shortSecondKinds[S], true>...};
}
template<size_t... F>
constexpr std::array<std::array<ZrExecArray::Runner, 1 + 2 * shortSecondCount>, shortFirstCount>
shortRunnerTable(std::index_sequence<F...>)
{
    return {shortRunnerRow<F>(std::make_index_sequence<shortSecondCount>())...};
}
constexpr auto shortRunners = shortRunnerTable(std::make_index_sequence<shortFirstCount>());
template<size_t... A>
constexpr std::array<ZrExecArray::Runner, sizeof...(A)> shortAloneRunnerTable(
    std::index_sequence<A...>)
{
    return {&runShort<shortAloneKinds[A], noShortKind, false>...};
}
constexpr auto shortAloneRunners
    = shortAloneRunnerTable(std::make_index_sequence<std::size(shortAloneKinds)>());

/// The last one (Fourth noShortKind) or two instructions of a short form
/// after its first two.
template<int Third, int Fourth>
double runRest(const ZrFusedExec *f, const ZrFusedExec *, double tos, double x, double y,
    const ZrConstantSet *constants, bool failed)
{
    tos = shortArithmetic(Third, tos, f[0], x, y, constants, failed);
    if constexpr (Fourth != noShortKind)
        tos = shortArithmetic(Fourth, tos, f[1], x, y, constants, failed);
    return failed ? zrMissingValue : tos;
}

/// The rest runners of one third kind: alone, then with each fourth.
template<size_t T, size_t... S>
constexpr std::array<ZrExecArray::RestRunner, 1 + shortSecondCount> restRunnerRow(
    std::index_sequence<S...>)
{
    return {&runRest<shortSecondKinds[T], noShortKind>,
        &runRest<shortSecondKinds[T], shortSecondKinds[S]>...};
}
template<size_t... T>
constexpr std::array<std::array<ZrExecArray::RestRunner, 1 + shortSecondCount>, shortSecondCount>
restRunnerTable(std::index_sequence<T...>)
{
    return {restRunnerRow<T>(std::make_index_sequence<shortSecondCount>())...};
}
constexpr auto restRunners = restRunnerTable(std::make_index_sequence<shortSecondCount>());

/// The runner of the instructions after a short form's first two when
/// they are all of shortSecondKinds: one made for the last one or two, or
/// a loop.
ZrExecArray::RestRunner restRunnerOf(const std::vector<ZrFusedExec> &fused)
{
    if (fused.size() < 3 || fused.size() > 4)
        return shortArithmeticRest;
    auto indexOf = [](int kind) {
        return size_t(std::find(std::begin(shortSecondKinds), std::end(shortSecondKinds), kind)
            - std::begin(shortSecondKinds));
    };
    const size_t third = indexOf(fused[2].kind);
    const size_t fourth = fused.size() == 4 ? indexOf(fused[3].kind) : 0;
    if (third >= shortSecondCount || fourth >= shortSecondCount)
        return shortArithmeticRest; // not run: runShortAll runs such forms
    const auto &row = restRunners[third];
    return fused.size() == 3 ? row[0] : row[1 + fourth];
}

/// The runner of a short prepared form of size kinds.
ZrExecArray::Runner shortRunnerOf(const std::vector<ZrFusedExec> &fused, int size)
{
    auto indexIn = [](const auto &kinds, int kind) {
        return size_t(std::find(std::begin(kinds), std::end(kinds), kind) - std::begin(kinds));
    };
    const size_t alone = indexIn(shortAloneKinds, fused[0].kind);
    if (size == 1 && alone < std::size(shortAloneKinds))
        return shortAloneRunners[alone];
    const size_t first = indexIn(shortFirstKinds, fused[0].kind);
    const auto arithmetic = [&indexIn](const ZrFusedExec &f) {
        return indexIn(shortSecondKinds, f.kind) < shortSecondCount;
    };
    if (first >= shortFirstCount || !std::all_of(fused.begin() + 1, fused.end(), arithmetic))
        return runShortAll;
    const auto &row = shortRunners[first];
    if (size == 1)
        return row[0];
    const size_t column = indexIn(shortSecondKinds, fused[1].kind);
    return row[1 + column + (size > 2 ? shortSecondCount : 0)];
}
} // namespace

void ZrExecArray::prepare()
{
    unprepare();
    preparedUsesConstants = false;
    preparedUsesAngles = false;
    preparedShortSize = 0;
    unitConstantsUnit = std::numeric_limits<double>::quiet_NaN();
    unitConstantsFolded = false;
    // The instructions as pushes (source kind and operand), one-value and
    // two-value operators; the depth is followed to refuse programs that
    // underflow or fill the stack, which run as written.
    struct Step
    {
        int kind; // FusedPush*, FusedUnary or FusedBinary
        int opcode;
        double operand;
        /// A literal that depends on the angle unit: its index in unitCode.
        int unit = -1;
    };
    std::vector<Step> steps;
    steps.reserve(code.size());
    int depth = 0;
    for (const ZrExec &instruction : code) {
        const int op = instruction.opcode;
        if (op == OpEnd)
            break;
        Step step {FusedPushLiteral, op, instruction.operand};
        if (op == OpX || op == OpT || op == OpTheta) {
            step.kind = FusedPushX;
        } else if (op == OpY) {
            step.kind = FusedPushY;
        } else if (op >= OpConstA && op <= OpConstM) {
            step.kind = FusedPushConstant;
            step.operand = op - OpConstA;
            preparedUsesConstants = true;
        } else if (op == OpPi || op == OpE) {
            step.operand = op == OpPi ? zrPi : zrE;
        } else if (op == OpLiteral) {
        } else if (isUnary(op)) {
            if (depth == 0)
                return;
            if (readsAngleUnit(op))
                preparedUsesAngles = true;
            steps.push_back({FusedUnary, op, 0.0});
            continue;
        } else if (isArithmetic(op)) {
            if (depth < 2)
                return;
            --depth;
            steps.push_back({FusedBinary, op, 0.0});
            continue;
        } else if (op == OpLogBase) {
            return;
        } else {
            continue; // no stack effect
        }
        if (depth >= ZrExecStack::capacity)
            return;
        ++depth;
        steps.push_back(step);
    }
    if (depth == 0)
        return;

    // Operators whose operands are all literals are computed now (2*pi,
    // sqrt(2*pi)): the same operations on the same numbers, once. An
    // operator that fails or gives no finite number stays to fail at each
    // evaluation. Angle operators need the plane's unit: such a part
    // becomes a literal of the unit (its instructions in unitCode), which
    // the evaluator computes once per unit.
    std::vector<std::vector<ZrExec>> unitCode;
    std::vector<Step> folded;
    folded.reserve(steps.size());
    auto literalAt = [&folded](size_t fromEnd) {
        return folded.size() >= fromEnd && folded[folded.size() - fromEnd].kind == FusedPushLiteral;
    };
    // The instructions of a literal operand, taken from its step.
    auto codeOf = [&unitCode](const Step &literal) {
        return literal.unit >= 0 ? std::move(unitCode[size_t(literal.unit)])
                                 : std::vector<ZrExec> {ZrExec(OpLiteral, literal.operand)};
    };
    for (const Step &step : steps) {
        const size_t operands = step.kind == FusedBinary ? 2 : step.kind == FusedUnary ? 1 : 0;
        if (operands == 0 || !literalAt(1) || (operands == 2 && !literalAt(2))) {
            folded.push_back(step);
            continue;
        }
        const Step &a = folded[folded.size() - operands];
        const Step &b = folded.back();
        if (a.unit < 0 && b.unit < 0 && !readsAngleUnit(step.opcode)) {
            bool failed = false;
            double value = b.operand;
            if (operands == 2)
                value = arithmetic(step.opcode, a.operand, b.operand, failed);
            else
                applyUnary(step.opcode, value, 1.0, failed);
            if (!failed && std::isfinite(value) && value != zrNotGivenValue) {
                folded.resize(folded.size() - operands + 1);
                folded.back().operand = value;
            } else {
                folded.push_back(step);
            }
            continue;
        }
        std::vector<ZrExec> code = codeOf(a);
        if (operands == 2) {
            std::vector<ZrExec> top = codeOf(b);
            code.insert(code.end(), top.begin(), top.end());
        }
        code.emplace_back(step.opcode, 0.0);
        folded.resize(folded.size() - operands + 1);
        folded.back() = {FusedPushLiteral, OpLiteral, 0.0, int(unitCode.size())};
        unitCode.push_back(std::move(code));
    }
    steps = std::move(folded);

    std::vector<ZrFusedExec> out;
    out.reserve(steps.size());
    // Per prepared instruction, the unitCode index of the literal that is
    // its operand, or -1.
    std::vector<int> units;
    units.reserve(steps.size());
    const size_t n = steps.size();
    for (size_t i = 0; i < n; ++i) {
        const Step &s = steps[i];
        const bool isPush = s.kind != FusedUnary && s.kind != FusedBinary;
        const Step *next = i + 1 < n ? &steps[i + 1] : nullptr;
        const Step *after = i + 2 < n ? &steps[i + 2] : nullptr;
        // A literal of known value (never one of the unit) as a power's exponent.
        const auto isExponent = [](const Step *literal, const Step *power) {
            return literal && power && literal->kind == FusedPushLiteral && literal->unit < 0
                && power->kind == FusedBinary && power->opcode == OpPower;
        };
        const auto isSquareOf = [&isExponent](const Step *literal, const Step *power) {
            return isExponent(literal, power) && literal->operand == 2.0;
        };
        // A literal exponent that is a small integer other than 0 and 2.
        const auto isIntegerPowerOf = [&isExponent](const Step *literal, const Step *power) {
            return isExponent(literal, power) && literal->operand != 0.0 && literal->operand != 2.0
                && std::fabs(literal->operand) <= largestMultipliedPower
                && literal->operand == std::floor(literal->operand);
        };
        const auto isPositivePowerOf = [&isExponent](const Step *literal, const Step *power) {
            return isExponent(literal, power) && literal->operand > 0.0
                && literal->operand != zrNotGivenValue && std::fmod(literal->operand, 1.0) != 0.0
                && oddDenominator(literal->operand) == 0;
        };
        const bool pairs = next && after && after->kind == FusedBinary;
        const int offset = pairs ? after->opcode - OpMultiply : 0;
        int unit = -1;
        if (s.kind == FusedPushX && isIntegerPowerOf(next, after)) {
            out.push_back({FusedPushXIntegerPower, OpPower, next->operand});
            i += 2;
        } else if (isIntegerPowerOf(&s, next)) {
            out.push_back({FusedIntegerPower, OpPower, s.operand});
            ++i;
        } else if (s.kind == FusedPushX && isPositivePowerOf(next, after)) {
            out.push_back({FusedPushXPositivePower, OpPower, next->operand});
            i += 2;
        } else if (isPositivePowerOf(&s, next)) {
            out.push_back({FusedPositivePower, OpPower, s.operand});
            ++i;
        } else if (s.kind == FusedPushX && isSquareOf(next, after)) {
            out.push_back({FusedPushXSquared, OpX, 0.0});
            i += 2;
        } else if (pairs && s.kind == FusedPushX && next->kind == FusedPushLiteral) {
            out.push_back({FusedPushXWithLiteral + offset, after->opcode, next->operand});
            unit = next->unit;
            i += 2;
        } else if (pairs && s.kind == FusedPushLiteral && next->kind == FusedPushX) {
            out.push_back({FusedPushLiteralWithX + offset, after->opcode, s.operand});
            unit = s.unit;
            i += 2;
        } else if (isSquareOf(&s, next)) {
            out.push_back({FusedSquare, OpPower, 0.0});
            ++i;
        } else if (isPush && next && next->kind == FusedBinary) {
            const int base = s.kind == FusedPushX ? FusedBinaryX
                : s.kind == FusedPushY            ? FusedBinaryY
                : s.kind == FusedPushLiteral      ? FusedBinaryLiteral
                                                  : FusedBinaryConstant;
            out.push_back({base + (next->opcode - OpMultiply), next->opcode, s.operand});
            unit = s.unit;
            ++i;
        } else if (s.kind == FusedPushX && next && next->kind == FusedUnary) {
            out.push_back({FusedPushXUnaryOf + (next->opcode - OpSin), next->opcode, 0.0});
            ++i;
        } else if (s.kind == FusedUnary) {
            out.push_back({FusedUnaryOf + (s.opcode - OpSin), s.opcode, 0.0});
        } else if (s.kind == FusedBinary) {
            out.push_back({FusedBinary + (s.opcode - OpMultiply), s.opcode, 0.0});
        } else {
            out.push_back({s.kind, s.opcode, s.operand});
            unit = s.unit;
        }
        units.push_back(unit);
    }
    // A literal, constant or x pushed before an operand that does not read
    // the stack (a push and instructions that replace the top) becomes the
    // below value of the operator that takes both; inner operands first.
    for (size_t i = out.size(); i-- > 0;) {
        const int kind = out[i].kind;
        const int base = kind == FusedPushLiteral ? FusedBinaryLiteralBelow
            : kind == FusedPushConstant           ? FusedBinaryConstantBelow
            : kind == FusedPushX                  ? FusedBinaryXBelow
                                                  : -1;
        size_t k = i + 1;
        if (base < 0 || k >= out.size() || !isPlainPush(out[k].kind))
            continue;
        do
            ++k;
        while (k < out.size() && replacesTop(out[k].kind));
        if (k >= out.size() || out[k].kind < FusedBinary || out[k].kind >= FusedBinary + 5)
            continue;
        out[k] = {base + (out[k].kind - FusedBinary), out[k].opcode, out[i].operand};
        units[k] = units[i];
        out.erase(out.begin() + std::ptrdiff_t(i));
        units.erase(units.begin() + std::ptrdiff_t(i));
    }
    for (size_t i = 0; i < units.size(); ++i) {
        ZrFusedExec &f = out[i];
        if (units[i] >= 0) {
            unitConstants.push_back({std::move(unitCode[size_t(units[i])]), i});
        } else if ((f.kind == FusedBinaryLiteralBelow + 4 || f.kind == FusedPushLiteralWithX + 4)
            && f.operand > 0.0 && f.operand != zrNotGivenValue && std::isfinite(f.operand)) {
            f.kind
                = f.kind == FusedPushLiteralWithX + 4 ? FusedPushLiteralPowerX : FusedLiteralPower;
            f.logarithm = std::log(f.operand);
        }
    }
    fused = std::move(out);
    run = stackedRunnerOf(*this);
    if (isShortFirst(fused[0].kind)
        && std::all_of(fused.begin() + 1, fused.end(),
            [](const ZrFusedExec &f) { return isShortSecond(f.kind); })) {
        preparedShortSize = int(fused.size());
        const Runner runner = shortRunnerOf(fused, preparedShortSize);
        restRun = restRunnerOf(fused);
        if (!unitConstants.empty()) {
            unitRun = runner;
            run = runShortOfUnit;
        } else {
            run = runner;
        }
    }
    preparedSize = code.size();
}

double ZrFunction5::evaluateProgram(const ZrExecArray &program, double x, double y,
    double radiansPerUnit, const ZrConstantSet *constants, bool *failedOut)
{
    if (program.isPrepared() && (constants || !program.preparedUsesConstants))
        return evaluatePrepared(program, x, y, radiansPerUnit, constants, failedOut);
    return evaluateAsWritten(program, x, y, radiansPerUnit, constants, failedOut);
}

double ZrFunction5::unitsPerRadian() const
{
    return unitsPerRadianOf(*this);
}

double ZrFunction5::radiansPerUnit() const
{
    if (!plane)
        return 1.0;
    const int system = plane->options.angleSystem;
    if (!radiansPerUnitKnown || system != radiansPerUnitSystem) {
        radiansPerUnitValue = 1.0 / unitsPerRadian();
        radiansPerUnitSystem = system;
        radiansPerUnitKnown = true;
    }
    return radiansPerUnitValue;
}

ZrVector ZrFunction5::evaluateOnStack(double x, double y) const
{
    if (!currentProgram)
        return ZrVector(x, 0.0);
    return ZrVector(x, evaluateProgram(*currentProgram, x, y, radiansPerUnit(), options.constants));
}

double ZrFunction5::derivativeAt(double x) const
{
    const double d = jetAt(x).first;
    return std::isfinite(d) ? d : zrMissingValue;
}

double ZrFunction5::derivativeAt(double x, double) const
{
    return derivativeAt(x);
}

double ZrFunction5::secondDerivativeAt(double x) const
{
    const double d = jetAt(x).second;
    return std::isfinite(d) ? d : zrMissingValue;
}

double ZrFunction5::secondDerivativeAt(double x, double) const
{
    return secondDerivativeAt(x);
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

double zrOperatorValue(int opcode, double a, double b, bool &failed)
{
    return arithmetic(opcode, a, b, failed);
}

double zrUnaryValue(int opcode, double v, double radiansPerUnit, bool &failed)
{
    applyUnary(opcode, v, radiansPerUnit, failed);
    return v;
}
