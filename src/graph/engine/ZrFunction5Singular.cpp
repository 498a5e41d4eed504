#include "ZrFunction5.h"

#include "ZrOptionPlane5.h"
#include "ZrPlane5.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
/// Intervals of the scan of a part of the program.
constexpr int scanIntervals = 1024;
constexpr double epsilon = std::numeric_limits<double>::epsilon();
constexpr double infinity = std::numeric_limits<double>::infinity();

/// How a part's critical value is reached: the part itself is 0, or it is
/// an angle at a pole of the cosine (tangent, secant) or of the sine
/// (cosecant, cotangent).
enum Critical { CriticalZero, CriticalCosinePole, CriticalSinePole };

/// A part of the program, instructions from..to - 1, whose value is
/// critical at the operator after it (at index op).
struct Part
{
    int from;
    int to;
    int op;
    int kind;
    Critical critical;
};

/// An exponent's instructions from..to - 1.
struct Range
{
    int from;
    int to;
};

bool readsVariable(const ZrExecArray &program, int from, int to)
{
    for (int i = from; i < to; ++i) {
        const int opcode = program.code[size_t(i)].opcode;
        if (opcode == OpX || opcode == OpY || opcode == OpT || opcode == OpTheta)
            return true;
    }
    return false;
}

/// Whether a negative base has a value with the exponent: an integer or a
/// fraction with an odd denominator, as the evaluator's power takes it.
bool oddRoot(double magnitudeExponent)
{
    if (magnitudeExponent == std::floor(magnitudeExponent))
        return true;
    for (int denominator = 3; denominator <= 31; denominator += 2) {
        const double scaled = denominator * magnitudeExponent;
        if (std::fabs(scaled - std::floor(scaled + 0.5)) <= 1e-8)
            return true;
    }
    return false;
}

/// The parts of a postfix program that can reach a critical value and the
/// exponents in it, from a walk of its stack as the evaluator runs it.
void criticalParts(const ZrExecArray &program, double radiansPerUnit,
    const ZrConstantSet *constants, std::vector<Part> &parts, std::vector<Range> &exponents)
{
    // The first instruction of each stack entry's part.
    std::vector<int> starts;
    const int size = program.size();
    for (int i = 0; i < size; ++i) {
        const int opcode = program.code[size_t(i)].opcode;
        if (opcode == OpEnd)
            break;
        const bool pushes = opcode == OpX || opcode == OpT || opcode == OpTheta || opcode == OpY
            || opcode == OpLiteral || opcode == OpPi || opcode == OpE
            || (opcode >= OpConstA && opcode <= OpConstM && constants);
        if (pushes) {
            starts.push_back(i);
            continue;
        }
        const bool binary = (opcode >= OpMultiply && opcode <= OpPower) || opcode == OpLogBase;
        if (binary) {
            const int top = starts.empty() ? i : starts.back();
            if (!starts.empty())
                starts.pop_back();
            const int below = starts.empty() ? top : starts.back();
            if (starts.empty())
                starts.push_back(top);
            if (opcode == OpDivide) {
                parts.push_back({top, i, i, SingularDivisor, CriticalZero});
            } else if (opcode == OpPower) {
                const bool baseVaries = readsVariable(program, below, top);
                const bool exponentVaries = readsVariable(program, top, i);
                if (exponentVaries)
                    exponents.push_back({top, i});
                if (!baseVaries)
                    continue;
                int kind = 0;
                if (exponentVaries) {
                    kind = SingularEvenRoot;
                } else {
                    bool failed = false;
                    const double p
                        = ZrFunction5::evaluateProgram(ZrExecArray::slice(program, top, i - 1), 0.0,
                            zrNotGivenValue, radiansPerUnit, constants, &failed);
                    if (failed || !ZrFunction5::isValue(p))
                        continue;
                    if (p < 0)
                        kind |= SingularNegativePower;
                    if (!oddRoot(std::fabs(p)))
                        kind |= SingularEvenRoot;
                }
                if (kind)
                    parts.push_back({below, top, i, kind, CriticalZero});
            }
            continue;
        }
        const int operand = starts.empty() ? i : starts.back();
        if (starts.empty())
            starts.push_back(i);
        switch (opcode) {
        case OpLn:
        case OpLog:
            parts.push_back({operand, i, i, SingularLogarithm, CriticalZero});
            break;
        case OpSqrt:
            parts.push_back({operand, i, i, SingularEvenRoot, CriticalZero});
            break;
        case OpTan:
        case OpSec:
            parts.push_back({operand, i, i, SingularAnglePole, CriticalCosinePole});
            break;
        case OpCosec:
        case OpCot:
            parts.push_back({operand, i, i, SingularAnglePole, CriticalSinePole});
            break;
        case OpExp:
            exponents.push_back({operand, i});
            break;
        default:
            break;
        }
    }
}

/// Finds the places in one part's scan. value(x) is the part's value (NaN
/// where it has none); places receive the x found.
template<typename Value, typename Add>
void scanForZeros(const Value &value, const std::vector<double> &xs, const std::vector<double> &gs,
    double scale, const Add &add)
{
    auto sign = [&value](double x) { return ZrFunction5::signOf(value(x)); };
    auto magnitude = [&value](double x) {
        const double v = value(x);
        return ZrFunction5::isValue(v) ? std::fabs(v) : infinity;
    };
    // A bracket with opposite signs at its ends, bisected to its last bits;
    // the end nearer the zero is the place. A sign change where the part
    // grows (a pole of its own) is none.
    auto crossing = [&](double low, double high) {
        const double bound = std::min(magnitude(low), magnitude(high));
        if (!ZrFunction5::bisect(sign, low, high))
            return;
        if (low <= 0.0 && high >= 0.0 && value(0.0) == 0.0) {
            add(0.0);
            return;
        }
        const double nearer = magnitude(low) <= magnitude(high) ? low : high;
        if (magnitude(nearer) <= bound)
            add(nearer);
    };
    // The last x from nonZero towards zero where the part is still not 0.
    auto zeroEdge = [&](double nonZero, double zero) {
        for (int step = 0; step < 2100; ++step) {
            const double m = nonZero + (zero - nonZero) / 2;
            if (m == nonZero || m == zero)
                break;
            (value(m) == 0.0 ? zero : nonZero) = m;
        }
        return zero;
    };
    const size_t n = xs.size();
    auto valued = [&gs](size_t i) { return ZrFunction5::isValue(gs[i]); };
    for (size_t i = 0; i < n; ++i) {
        if (!valued(i))
            continue;
        if (gs[i] == 0.0) {
            // A run of exact zeros: its edges, or the middle of one point's.
            size_t last = i;
            while (last + 1 < n && gs[last + 1] == 0.0)
                ++last;
            const double left = i > 0 && valued(i - 1) ? zeroEdge(xs[i - 1], xs[i]) : xs[i];
            const double right
                = last + 1 < n && valued(last + 1) ? zeroEdge(xs[last + 1], xs[last]) : xs[last];
            if (last == i) {
                add(left <= 0.0 && right >= 0.0 ? 0.0 : left + (right - left) / 2);
            } else {
                add(left);
                add(right);
            }
            i = last;
            continue;
        }
        if (i + 1 < n && valued(i + 1) && gs[i + 1] != 0.0 && (gs[i] < 0) != (gs[i + 1] < 0))
            crossing(xs[i], xs[i + 1]);
        // A touching zero lies near a smallest magnitude without a sign
        // change: the least magnitude between the neighbours by golden
        // section.
        if (i == 0 || i + 1 >= n || !valued(i - 1) || !valued(i + 1) || gs[i - 1] == 0.0
            || gs[i + 1] == 0.0)
            continue;
        const bool negative = gs[i] < 0;
        if ((gs[i - 1] < 0) != negative || (gs[i + 1] < 0) != negative)
            continue;
        const double here = std::fabs(gs[i]);
        if (!(here <= std::fabs(gs[i - 1]) && here < std::fabs(gs[i + 1])))
            continue;
        constexpr double golden = 0.3819660112501051;
        double a = xs[i - 1], b = xs[i + 1];
        double c = a + golden * (b - a), d = b - golden * (b - a);
        double fc = magnitude(c), fd = magnitude(d);
        for (int step = 0; step < 200 && a < c && c < d && d < b; ++step) {
            if (fc <= fd) {
                b = d;
                d = c;
                fd = fc;
                c = a + golden * (b - a);
                fc = magnitude(c);
            } else {
                a = c;
                c = d;
                fc = fd;
                d = b - golden * (b - a);
                fd = magnitude(d);
            }
        }
        const double least = fc <= fd ? c : d;
        const double at = value(least);
        if (!ZrFunction5::isValue(at))
            continue;
        if (at != 0.0 && (at < 0) != negative) {
            // Two close crossings.
            crossing(xs[i - 1], least);
            crossing(least, xs[i + 1]);
            continue;
        }
        const double near = std::max(std::fabs(gs[i - 1]), std::fabs(gs[i + 1]));
        if (!(at == 0.0 || std::fabs(at) <= 1e-10 * near
                || std::fabs(at) <= 4 * epsilon * std::max(1.0, scale)))
            continue;
        if (at == 0.0) {
            const double left = zeroEdge(xs[i - 1], least);
            const double right = zeroEdge(xs[i + 1], least);
            add(left <= 0.0 && right >= 0.0 ? 0.0 : left + (right - left) / 2);
        } else {
            add(least);
        }
    }
}
} // namespace

std::vector<ZrSingularPlace> ZrFunction5::singularPlaces(double from, double to) const
{
    std::vector<ZrSingularPlace> places;
    if (!currentProgram || !(from < to) || !std::isfinite(from) || !std::isfinite(to))
        return places;
    const ZrExecArray &program = *currentProgram;
    const double u = radiansPerUnit();
    std::vector<Part> parts;
    std::vector<Range> exponents;
    criticalParts(program, u, options.constants, parts, exponents);
    // Half a turn in the plane's angle unit, exact for degrees and grads.
    double halfTurn = zrPi;
    if (plane && plane->angleSystem() == AngleSystemDegrees)
        halfTurn = 180.0;
    else if (plane && plane->angleSystem() == AngleSystemGrads)
        halfTurn = 200.0;

    std::vector<double> xs(scanIntervals + 1), gs(scanIntervals + 1);
    for (int i = 0; i <= scanIntervals; ++i)
        xs[size_t(i)] = i == scanIntervals ? to : from + (to - from) * (double(i) / scanIntervals);
    for (const Part &part : parts) {
        if (part.from >= part.to || !readsVariable(program, part.from, part.to))
            continue;
        ZrExecArray slice = ZrExecArray::slice(program, part.from, part.to - 1);
        slice.prepare();
        const ZrConstantSet *constants = options.constants;
        auto partValue = [&slice, u, constants](double x) {
            bool failed = false;
            const double v = evaluateProgram(slice, x, zrNotGivenValue, u, constants, &failed);
            return failed || !isValue(v) ? std::numeric_limits<double>::quiet_NaN() : v;
        };
        int kind = part.kind;
        for (const Range &exponent : exponents)
            if (part.op >= exponent.from && part.op < exponent.to)
                kind |= SingularExponent;
        auto add = [&places, kind](double x) { places.push_back({x, kind}); };
        for (size_t i = 0; i < xs.size(); ++i)
            gs[i] = partValue(xs[i]);
        if (part.critical == CriticalZero) {
            double scale = 0.0;
            for (double g : gs)
                if (isValue(g))
                    scale = std::max(scale, std::fabs(g));
            scanForZeros(partValue, xs, gs, scale, add);
            continue;
        }
        // An angle: each pole it passes between two samples, bisected on the
        // angle less the pole; a touching one as a zero of the cosine (or the
        // sine) of the angle.
        const double offset = part.critical == CriticalCosinePole ? 0.5 : 0.0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            if (!isValue(gs[i]) || !isValue(gs[i + 1]))
                continue;
            const double low = std::min(gs[i], gs[i + 1]) / halfTurn - offset;
            const double high = std::max(gs[i], gs[i + 1]) / halfTurn - offset;
            const double firstPole = std::ceil(low), lastPole = std::floor(high);
            if (!(lastPole - firstPole < 1e4))
                continue;
            for (double k = firstPole; k <= lastPole; ++k) {
                const double pole = (k + offset) * halfTurn;
                auto sign = [&partValue, pole](double x) { return signOf(partValue(x) - pole); };
                double a = xs[i], b = xs[i + 1];
                if (sign(a) == 0) {
                    add(a);
                } else if (sign(b) == 0) {
                    if (i + 2 == xs.size())
                        add(b); // the last sample is no next interval's start
                } else if (bisect(sign, a, b)) {
                    const double va = std::fabs(partValue(a) - pole);
                    const double vb = std::fabs(partValue(b) - pole);
                    add(va <= vb ? a : b);
                }
            }
        }
        auto trigValue = [&partValue, u, part](double x) {
            const double v = partValue(x);
            if (!isValue(v))
                return v;
            return part.critical == CriticalCosinePole ? std::cos(v * u) : std::sin(v * u);
        };
        std::vector<double> ts(gs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            ts[i] = trigValue(xs[i]);
        // Crossings were found above; only touching poles are taken here.
        std::vector<ZrSingularPlace> touching;
        auto addTouching = [&touching, kind](double x) { touching.push_back({x, kind}); };
        scanForZeros(trigValue, xs, ts, 1.0, addTouching);
        for (const ZrSingularPlace &place : touching) {
            const double angle = partValue(place.x);
            const double k = std::round(angle / halfTurn - offset);
            const double pole = (k + offset) * halfTurn;
            const bool passes = std::any_of(places.begin(), places.end(), [&](const auto &p) {
                return std::fabs(p.x - place.x) <= 1e-9 * std::max(1.0, std::fabs(place.x));
            });
            if (!passes && std::fabs(angle - pole) <= 1e-6 * std::max(1.0, std::fabs(pole)))
                places.push_back(place);
        }
    }
    std::sort(places.begin(), places.end(),
        [](const ZrSingularPlace &a, const ZrSingularPlace &b) { return a.x < b.x; });
    // One entry per place: the same place found from several parts differs
    // in its last bits at most.
    std::vector<ZrSingularPlace> unique;
    for (const ZrSingularPlace &place : places) {
        if (place.x < from || place.x > to)
            continue;
        if (!unique.empty()
            && place.x - unique.back().x <= 1e-13 * std::max(1.0, std::fabs(place.x))) {
            unique.back().kind |= place.kind;
            continue;
        }
        unique.push_back(place);
    }
    return unique;
}
