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
        double least = xs[i];
        for (int step = 0; step < 2200; ++step) {
            const double c = a + golden * (b - a), d = b - golden * (b - a);
            if (!(a < c && c < d && d < b))
                break;
            const double fc = magnitude(c), fd = magnitude(d);
            least = fc <= fd ? c : d;
            // A bracket about 0 where the part is 0 there: a touching zero
            // at 0 reaches its last bits only after a thousand halvings of
            // the exponent.
            if (a < 0.0 && b > 0.0 && value(0.0) == 0.0) {
                least = 0.0;
                break;
            }
            (fc <= fd ? b : a) = fc <= fd ? d : c;
        }
        // The least magnitude among the doubles beside it (a square's zero
        // is exact on one double).
        for (const double way : {-infinity, infinity}) {
            double x = least;
            for (int step = 0; step < 16; ++step) {
                x = std::nextafter(x, way);
                if (magnitude(x) < magnitude(least))
                    least = x;
            }
        }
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
        // From the scan's angles, without running the part again.
        std::vector<double> ts(gs.size());
        for (size_t i = 0; i < xs.size(); ++i)
            ts[i] = !isValue(gs[i])                   ? gs[i]
                : part.critical == CriticalCosinePole ? std::cos(gs[i] * u)
                                                      : std::sin(gs[i] * u);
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

namespace {
/// How a function behaves as a place is approached from one side.
struct SideApproach
{
    enum Kind {
        /// No value next to the place on this side (or no behaviour read).
        None,
        /// |f| grows without bound, or passes the engine's value range.
        Unbounded,
        /// f settles at limit, known to within error.
        Limit,
    };
    Kind kind = None;
    double limit = 0.0;
    double error = 0.0;
    /// Nearer the place than this, the values are the limit's to their
    /// rounding (or noise, or none): nothing found there is a point of its
    /// own.
    double reach = 0.0;
};

/// Whether a result lies beyond the engine's value range (as opposed to
/// failing): a number, or an infinity, at or past the range.
bool beyondRange(double v)
{
    return !std::isnan(v) && v != zrMissingValue && v != zrNotGivenValue
        && std::fabs(v) >= zrDivisorLimit;
}

/// Whether values move one way by steps that do not die out (a logarithm's
/// at every halving): the late third's movement at least half the early
/// third's.
bool movesWithoutEnd(const std::vector<double> &v)
{
    const size_t n = v.size();
    if (n < 12)
        return false;
    const double way = v[n - 1] > v[0] ? 1.0 : -1.0;
    for (size_t k = 1; k < n; ++k)
        if (way * (v[k] - v[k - 1]) < 0)
            return false;
    const size_t third = n / 3;
    const double early = way * (v[third] - v[0]);
    const double late = way * (v[n - 1] - v[n - 1 - third]);
    return late > 0 && late >= early / 2;
}

/// Halves the distance to place from start (on the side's sign) down to
/// the place's last bits and reads the values' behaviour.
template<typename Value>
SideApproach approach(const Value &value, double place, double side, double start)
{
    SideApproach result;
    std::vector<double> v, d;
    bool stopped = false;
    for (int k = 0; k <= 2200; ++k) {
        const double distance = std::ldexp(start, -k);
        const double at = place + side * distance;
        // Down to the normal doubles: below them a quotient's reciprocal
        // overflows (x(x-1)/(x(x-2)) is -inf at 1e-310).
        if (at == place || distance < std::numeric_limits<double>::min())
            break;
        const double y = value(at);
        if (beyondRange(y) && std::isfinite(y)) {
            // Past the engine's range: the curve runs on beyond the plane.
            result.kind = SideApproach::Unbounded;
            result.reach = distance;
            return result;
        }
        if (!ZrFunction5::isValue(y)) {
            stopped = true;
            result.reach = distance;
            break;
        }
        v.push_back(y);
        d.push_back(distance);
    }
    const size_t n = v.size();
    if (n == 0)
        return result;
    const double reference = std::max(1.0, std::fabs(v.front()));
    double largest = 0.0;
    for (double y : v)
        largest = std::max(largest, std::fabs(y));
    if (largest >= 1e6 * reference || (stopped && largest >= 1e3 * reference)
        || movesWithoutEnd(v)) {
        result.kind = SideApproach::Unbounded;
        return result;
    }
    // Settling at 0 more slowly than any power (1/ln x at 0): the reciprocal
    // moves as a logarithm does.
    std::vector<double> reciprocal;
    for (double y : v)
        reciprocal.push_back(y != 0.0 ? 1.0 / y : 0.0);
    if (std::fabs(v.back()) < std::fabs(v.front()) && movesWithoutEnd(reciprocal)) {
        result.kind = SideApproach::Limit;
        result.limit = 0.0;
        return result;
    }
    if (n < 3)
        return result;
    // The values settle while their steps shrink; where a step grows again
    // (rounding noise, cancellation) or vanishes (settled to the last bit),
    // the value reached is the limit, less the steps' geometric rest.
    size_t m = 0;
    while (m + 2 < n) {
        const double step = std::fabs(v[m + 1] - v[m]);
        const double next = std::fabs(v[m + 2] - v[m + 1]);
        if (step == 0.0 || next > step)
            break;
        ++m;
    }
    result.reach = 2 * d[m + 1];
    // Settled where the values stay on one double from there on (sin(x)/x
    // at 0); two equal ones in the noise of a cancellation are no limit.
    bool settled = v[m + 1] == v[m];
    for (size_t k = m + 1; settled && k < std::min(n, m + 12); ++k)
        settled = v[k] == v[m];
    if (settled) {
        result.kind = SideApproach::Limit;
        result.limit = v[m + 1] + 0.0;
        result.error = 4 * epsilon * std::fabs(v[m + 1]);
        return result;
    }
    // Over the run, each value with the geometric rest of its steps added
    // (Richardson); the estimate that moves least from the one before is
    // the limit, known to within that move.
    std::vector<double> estimates(m + 1, std::nan(""));
    for (size_t k = 1; k <= m; ++k) {
        const double step = v[k + 1] - v[k], before = v[k] - v[k - 1];
        if (step == 0.0)
            break;
        const double ratio = before != 0.0 ? step / before : 0.0;
        if (ratio > 0.0 && ratio < 0.95)
            estimates[k] = v[k + 1] + step * ratio / (1 - ratio);
    }
    // The move to either neighbour, so that two estimates close by chance
    // in the noise do not pass for a settled one.
    double best = infinity;
    for (size_t k = 2; k + 1 <= m; ++k) {
        const double move = std::max(
            std::fabs(estimates[k] - estimates[k - 1]), std::fabs(estimates[k + 1] - estimates[k]));
        if (move < best) {
            best = move;
            result.limit = estimates[k];
        }
    }
    if (!(best < infinity))
        return result;
    result.kind = SideApproach::Limit;
    result.error = 2 * best + 4 * epsilon * std::fabs(result.limit);
    // A limit within its error of 0 is 0 (and never -0).
    if (std::fabs(result.limit) <= result.error)
        result.limit = 0.0;
    return result;
}
} // namespace

void ZrFunction5::placeSingularPoints(size_t firstSearch)
{
    if (!currentSamples || currentSamples->samples.size() < 2)
        return;
    const std::vector<ZrSample> &samples = currentSamples->samples;
    const bool explicitY = components.kind() == KindExplicitY;
    const double from = samples.front().point.x, to = samples.back().point.x;
    const double spacing = (to - from) / double(samples.size() - 1);
    const auto f = [this](double x) { return valueInDomain(x); };
    const std::vector<ZrSingularPlace> places = singularPlaces(from, to);

    // The search's own asymptotes give way to those of the places, its ends
    // to theirs where they meet; no point keeps a value that is none.
    for (size_t i = firstSearch; i < pointsOfInterest.size(); ++i) {
        ZrPointOfInterest &p = pointsOfInterest[i];
        if (p.type == PoiVerticalAsymptote && explicitY)
            p.type = PoiRejected;
    }

    struct Found
    {
        double x;
        SideApproach left, right;
        int type;
        double y;
    };
    std::vector<Found> found;
    for (size_t i = 0; i < places.size(); ++i) {
        const double x = places[i].x;
        if (!inDomain(x))
            continue;
        // Approached from the nearer of a sample's spacing and half the way
        // to the next place.
        double leftStart = spacing, rightStart = spacing;
        if (i > 0)
            leftStart = std::min(leftStart, (x - places[i - 1].x) / 2);
        if (i + 1 < places.size())
            rightStart = std::min(rightStart, (places[i + 1].x - x) / 2);
        Found place {
            x, approach(f, x, -1.0, leftStart), approach(f, x, 1.0, rightStart), PoiRejected, 0.0};
        const SideApproach &l = place.left, &r = place.right;
        const bool hasValue = isValue(f(x));
        if (l.kind == SideApproach::Unbounded || r.kind == SideApproach::Unbounded) {
            place.type = PoiVerticalAsymptote;
        } else if (hasValue) {
            // A value of its own: an end with a value or a continuous point,
            // which the search lists as it finds them.
        } else if (l.kind == SideApproach::Limit && r.kind == SideApproach::Limit) {
            // Two limits of a jump differ by far more than either's error
            // or their rounding.
            const double gap = std::fabs(l.limit - r.limit);
            const double larger = std::max(std::fabs(l.limit), std::fabs(r.limit));
            if (gap <= std::max(4 * (l.error + r.error), 1e-10 * std::max(1.0, larger))) {
                place.type = PoiHole;
                place.y = l.error <= r.error ? l.limit : r.limit;
            }
        } else if (l.kind == SideApproach::Limit || r.kind == SideApproach::Limit) {
            place.type = r.kind == SideApproach::Limit ? PoiDomainStart : PoiDomainEnd;
            place.y = r.kind == SideApproach::Limit ? r.limit : l.limit;
        }
        found.push_back(place);
    }

    // Nothing the search found at a place without a value is a point of its
    // own: at the place to the digits shown, within the reach of its
    // values' rounding, or an extreme on the near side of a limit that lies
    // beyond it with nothing between.
    const auto isPointKind = [](int type) {
        return type == PoiZero || type == PoiMaximum || type == PoiMinimum || type == PoiInflection
            || type == PoiStationaryInflection || type == PoiTurningCandidate
            || type == PoiDomainStart || type == PoiDomainEnd;
    };
    for (const Found &place : found) {
        if (isValue(f(place.x)) && place.type != PoiVerticalAsymptote)
            continue;
        // At the place to the six decimals a label shows.
        const double close = 5e-7 * std::max(1.0, std::fabs(place.x));
        for (size_t i = firstSearch; i < pointsOfInterest.size(); ++i) {
            ZrPointOfInterest &p = pointsOfInterest[i];
            if (!isPointKind(p.type))
                continue;
            const double offset = p.point.x - place.x;
            const SideApproach &side = offset < 0 ? place.left : place.right;
            if (std::fabs(offset) <= std::max(close, side.reach)) {
                p.type = PoiRejected;
                continue;
            }
            if (side.kind != SideApproach::Limit || (p.type != PoiMaximum && p.type != PoiMinimum))
                continue;
            const bool maximum = p.type == PoiMaximum;
            const double slack = side.error + 4 * epsilon * std::fabs(p.point.y);
            if (maximum ? side.limit < p.point.y - slack : side.limit > p.point.y + slack)
                continue;
            // An extreme of the other kind between them makes it one.
            const bool between = std::any_of(pointsOfInterest.begin() + ptrdiff_t(firstSearch),
                pointsOfInterest.end(), [&](const ZrPointOfInterest &q) {
                    return q.type == (maximum ? PoiMinimum : PoiMaximum)
                        && (q.point.x - place.x) * (p.point.x - q.point.x) > 0;
                });
            if (!between)
                p.type = PoiRejected;
        }
    }

    for (size_t i = firstSearch; i < pointsOfInterest.size(); ++i) {
        ZrPointOfInterest &p = pointsOfInterest[i];
        if (p.type == PoiRejected || p.type == PoiVerticalAsymptote)
            continue;
        if (!isValue(p.point.y)) {
            p.type = PoiRejected;
            continue;
        }
        // An end of the values where the curve passes the engine's range is
        // no end: the curve runs on beyond the plane.
        if (p.type == PoiDomainStart || p.type == PoiDomainEnd) {
            const double beyond
                = std::nextafter(p.point.x, p.type == PoiDomainStart ? -infinity : infinity);
            if (beyondRange(curveValue(beyond)))
                p.type = PoiRejected;
        }
    }

    for (const Found &place : found) {
        if (place.type == PoiRejected)
            continue;
        if (place.type == PoiVerticalAsymptote && (!explicitY || !options.showVerticalAsymptotes))
            continue;
        const int at = addPointOfInterest(ZrVector(place.x, place.y), place.type, -1);
        if (at < 0)
            continue;
        ZrPointOfInterest &p = pointsOfInterest[size_t(at)];
        p.exact = 1;
        if (place.type == PoiVerticalAsymptote)
            continue;
        const double error = place.left.kind == SideApproach::Limit
            ? (place.right.kind == SideApproach::Limit
                    ? std::min(place.left.error, place.right.error)
                    : place.left.error)
            : place.right.error;
        if (error > 0) {
            const double digits = std::floor(std::log10(0.1 / error));
            if (digits < 10)
                p.valuePlaces = qint8(std::max(0.0, digits));
        }
    }
}
