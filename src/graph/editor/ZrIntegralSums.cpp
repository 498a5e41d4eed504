// The integral's computations: the exact integral and the seven sums, each
// accumulating the signed integral and the area and building the pixel
// polygons that draw fills. Sampling follows the screen, within caps.
#include "ZrIntegralFunction.h"

#include "ZrFunction5.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPlane5.h"
#include "ZrPlanePixels.h"
#include "ZrQuadratic.h"

// The rule's nodes may round onto a piece's end; the integrand gives 0
// there rather than asserting.
#ifndef BOOST_DISABLE_ASSERTS
#define BOOST_DISABLE_ASSERTS
#endif
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace {
/// Polygons reserved before each computation.
constexpr int reservedPolygons = 2000;
/// Pixels per sample: exact integrals and Simpson arcs, minimum and maximum.
constexpr double exactPixels = 3.0;
constexpr double extremePixels = 5.0;
/// Where the running extremes of a minimum or maximum start.
constexpr double extremeStart = 10000000.0;

int cappedCount(double pixels, double perSample, int least, int most)
{
    return std::clamp(truncatedToInt(pixels / perSample), least, most);
}

/// A sample without a value (or outside the domain) counts as 0.
double sampleOf(const ZrFunction5 &function, double x)
{
    const double y = function.valueInDomain(x);
    return y == zrMissingValue ? 0.0 : y;
}

/// Where the fill's sweep saw the integrand change sign: brackets of
/// neighbouring samples, the first few.
struct SignChanges
{
    static constexpr int most = 64;
    double from[most];
    double to[most];
    int count = 0;
    void add(double a, double b)
    {
        if (count < most) {
            from[count] = a;
            to[count] = b;
            ++count;
        }
    }
};

/// The integral of f (less g) over [a, b] with an error estimate. The range
/// is split at the singular places inside it and where the integrand changes
/// sign, and each piece is taken by the tanh-sinh rule, whose nodes crowd
/// towards the piece's ends. Towards an end without a value the integrand is
/// taken over pieces halving towards it; the rest, closer than doubles
/// resolve, is extrapolated from their sequence, and a sequence that does
/// not shrink is a divergent integral. Every test is relative to the
/// integrand's own size. A piece that does not settle is halved, and one
/// still unsettled when tiny holds a singular place the function's own
/// search did not list: the range is split where |f| peaks there.
class ExactQuadrature
{
public:
    ExactQuadrature(const ZrFunction5 *f, const ZrFunction5 *g) : f(f), g(g) { }

    /// False where the integrand has no values over part of [a, b] or the
    /// integral diverges. singular: places inside where it may have none.
    bool integrate(double a, double b, const SignChanges &changes, std::vector<double> singular)
    {
        struct Break
        {
            double x;
            bool singular;
        };
        std::vector<Break> breaks {
            {a, value(a) == zrMissingValue}, {b, value(b) == zrMissingValue}};
        for (double s : singular)
            if (s > a && s < b)
                breaks.push_back({s, true});
        for (int i = 0; i < changes.count; ++i) {
            const double l = std::max(a, changes.from[i]), r = std::min(b, changes.to[i]);
            if (!(l < r))
                continue;
            const double yl = value(l), yr = value(r);
            if (yl == zrMissingValue || yr == zrMissingValue || !((yl > 0) != (yr > 0)) || yl == 0
                || yr == 0)
                continue;
            const double z = zeroBetween(l, yl, r, yr);
            if (!(z > a && z < b))
                continue;
            // The sign changes at a zero or across a pole or a jump.
            const double yz = value(z);
            const bool zero = yz != zrMissingValue
                && std::abs(yz) <= 1e-9 * std::max(std::abs(yl), std::abs(yr));
            breaks.push_back({z, !zero});
        }
        std::sort(
            breaks.begin(), breaks.end(), [](const Break &p, const Break &q) { return p.x < q.x; });
        std::vector<Break> merged;
        for (const Break &p : breaks) {
            if (!merged.empty() && merged.back().x == p.x)
                merged.back().singular = merged.back().singular || p.singular;
            else
                merged.push_back(p);
        }
        // The integrand's own size, for pieces that rounding keeps from
        // settling.
        const Part whole = quad(a, b);
        scale = whole.defined ? whole.l1 : 0.0;
        for (size_t i = 0; i + 1 < merged.size() && defined; ++i)
            piece(merged[i].x, merged[i].singular, merged[i + 1].x, merged[i + 1].singular, 0);
        return defined && std::isfinite(integral) && std::isfinite(integralError);
    }

    double integral = 0.0;
    double area = 0.0;
    /// Estimates of the error of integral and area.
    double integralError = 0.0;
    double areaError = 0.0;
    int evaluations = 0;

private:
    /// Evaluations before the integral counts as not found.
    static constexpr int mostEvaluations = 2000000;
    /// Single points without a value stepped around at most.
    static constexpr int mostSingularPoints = 32;
    /// Halvings of a piece the rule does not resolve before it counts as
    /// holding a singular place; of a piece close to an end before the
    /// pieces stop there.
    static constexpr int singularDepth = 30;
    static constexpr int oscillationDepth = 16;
    /// The rule's relative tolerance against the integral of |f|.
    static constexpr double tolerance = 1e-12;
    /// How close to an end the halving pieces go, in units in the last
    /// place of the end: the places between stay resolved to a few parts in
    /// 10^8 (to 2^-1000 from an end at 0).
    static constexpr int nearestUlpExponent = 26;
    /// Ratio of neighbouring pieces' integrals at which the pieces towards
    /// an end no longer shrink (1/x: 1).
    static constexpr double flatRatio = 1 - 1e-4;

    /// One piece by the rule.
    struct Part
    {
        double value = 0.0;
        double error = 0.0;
        /// The integral of |f| and its error.
        double absolute = 0.0;
        double absoluteError = 0.0;
        double l1 = 0.0;
        /// Nodes without a value, and the first of them.
        int missing = 0;
        double missingAt = 0.0;
        bool defined = true;
    };

    static boost::math::quadrature::tanh_sinh<double> &rule()
    {
        // Up to about 2,500 nodes a piece (smooth pieces settle with a few
        // hundred); a piece that needs more is halved.
        static boost::math::quadrature::tanh_sinh<double> r(8);
        return r;
    }

    double value(double x)
    {
        ++evaluations;
        const double y = f->evaluate(x, zrNotGivenValue).y;
        if (!ZrFunction5::isValue(y))
            return zrMissingValue;
        if (!g)
            return y;
        const double other = g->evaluate(x, zrNotGivenValue).y;
        return ZrFunction5::isValue(other) ? y - other : zrMissingValue;
    }

    /// The rule over [a, b], a < b, and of |f| where f changes sign. A
    /// piece apart from the singular place it approaches (smooth) is taken
    /// by adaptive Gauss-Kronrod (15 points), which settles there in a few
    /// nodes; others by tanh-sinh.
    Part quad(double a, double b, bool smooth = false)
    {
        Part p;
        if (b - a <= 256 * ulpOf(std::max(std::abs(a), std::abs(b)))) {
            // Too narrow for the rule's nodes: its midpoint, all error.
            const double y = value(a + (b - a) / 2);
            if (y == zrMissingValue) {
                p.missing = 1;
                p.missingAt = a + (b - a) / 2;
                return p;
            }
            p.value = y * (b - a);
            p.absolute = p.l1 = std::abs(p.value);
            p.error = p.absoluteError = p.absolute;
            return p;
        }
        bool positive = false, negative = false;
        const auto run = [&](bool absolute, double &error, double &l1) {
            const auto integrand = [&](double x) {
                if (!(x > a && x < b))
                    return 0.0;
                const double y = value(x);
                if (y == zrMissingValue) {
                    if (p.missing++ == 0)
                        p.missingAt = x;
                    return 0.0;
                }
                positive = positive || y > 0;
                negative = negative || y < 0;
                return absolute ? std::abs(y) : y;
            };
            try {
                // Nodes are rounded to the doubles about the piece: no
                // finer tolerance than that rounding over the piece's width.
                const double rounding = 2 * ulpOf(std::max(std::abs(a), std::abs(b))) / (b - a);
                double q = 0.0;
                if (smooth) {
                    // One rule on [-1, 1], so that the error comes back in
                    // the piece's own units; the halving is ours.
                    const double centre = a + (b - a) / 2, half = (b - a) / 2;
                    const auto onUnit = [&](double t) { return integrand(centre + half * t); };
                    q = half
                        * boost::math::quadrature::gauss_kronrod<double, 15>::integrate(
                            onUnit, -1.0, 1.0, 0, tolerance, &error, &l1);
                    error *= half;
                    l1 *= half;
                    error = std::max(error, rounding * l1);
                } else {
                    q = rule().integrate(integrand, a, b, tolerance, &error, &l1);
                }
                // Never below the rounding of the values summed.
                error = std::max(error, 64 * std::numeric_limits<double>::epsilon() * l1);
                return q;
            } catch (const std::exception &) {
                p.defined = false;
                return 0.0;
            }
        };
        p.value = run(false, p.error, p.l1);
        if (!std::isfinite(p.value) || !std::isfinite(p.error))
            p.defined = false;
        if (!p.defined || p.missing > 0)
            return p;
        if (positive && negative) {
            double l1 = 0.0;
            p.absolute = run(true, p.absoluteError, l1);
            if (!std::isfinite(p.absolute) || !std::isfinite(p.absoluteError))
                p.defined = false;
        } else {
            p.absolute = std::abs(p.value);
            p.absoluteError = p.error;
        }
        return p;
    }

    void accept(const Part &p)
    {
        integral += p.value;
        integralError += p.error;
        area += p.absolute;
        areaError += p.absoluteError;
    }

    void piece(double a, bool singularA, double b, bool singularB, int depth)
    {
        if (!defined || !(a < b))
            return;
        if (!singularA && !singularB) {
            regular(a, b, depth);
            return;
        }
        const double middle = a + (b - a) / 2;
        if (singularA)
            towardsEnd(middle, a);
        else
            regular(a, middle, depth);
        if (singularB)
            towardsEnd(middle, b);
        else
            regular(middle, b, depth);
    }

    /// A piece whose ends have values; a single node without one is a
    /// point to step around, more are a range without values. A piece the
    /// rule does not resolve is halved; one still unresolved this small
    /// holds a singular place, found where |f| is largest, and is split
    /// there.
    void regular(double a, double b, int depth)
    {
        if (!defined || !(a < b))
            return;
        const Part p = quad(a, b);
        if (!p.defined || evaluations > mostEvaluations) {
            defined = false;
            return;
        }
        if (p.missing == 0) {
            const double middle = a + (b - a) / 2;
            if (resolved(p) || !(middle > a && middle < b)) {
                accept(p);
            } else if (depth < singularDepth) {
                regular(a, middle, depth + 1);
                regular(middle, b, depth + 1);
            } else {
                // A pole or a singular place is far above the piece's mean;
                // a piece the values' rounding keeps from settling is not.
                const double x = largestBetween(a, b);
                const double y = value(x);
                if (y == zrMissingValue || std::abs(y) * (b - a) > 16 * p.l1)
                    splitAt(a, x, b);
                else
                    accept(p);
            }
            return;
        }
        splitAt(a, p.missingAt, b);
    }

    void splitAt(double a, double x, double b)
    {
        if (++singularPoints > mostSingularPoints || !(x > a) || !(x < b)) {
            defined = false;
            return;
        }
        piece(a, false, x, true, 0);
        piece(x, true, b, false, 0);
    }

    bool resolved(const Part &p) const
    {
        return p.error <= 1e-9 * p.l1 || p.error <= 1e-13 * scale;
    }

    /// Where |f| is largest in [a, b] (a point without a value first):
    /// golden-section search down to neighbouring doubles.
    double largestBetween(double a, double b)
    {
        const auto size = [&](double x) {
            const double y = value(x);
            return y == zrMissingValue ? std::numeric_limits<double>::infinity() : std::abs(y);
        };
        constexpr double golden = 0.6180339887498949;
        double l = a, r = b;
        double x1 = r - golden * (r - l), x2 = l + golden * (r - l);
        double s1 = size(x1), s2 = size(x2);
        for (int step = 0; step < 200 && x1 < x2; ++step) {
            if (std::isinf(s1))
                return x1;
            if (std::isinf(s2))
                return x2;
            if (s1 >= s2) {
                r = x2;
                x2 = x1;
                s2 = s1;
                x1 = r - golden * (r - l);
                s1 = size(x1);
            } else {
                l = x1;
                x1 = x2;
                s1 = s2;
                x2 = l + golden * (r - l);
                s2 = size(x2);
            }
        }
        return s1 >= s2 ? x1 : x2;
    }

    /// A piece close to an end without a value, by the rule, halved until
    /// the halves agree with the whole (an oscillation can fool one rule's
    /// own estimate).
    Part resolvedPart(double a, double b) { return resolvedPart(a, b, quad(a, b, true), 0); }

    Part resolvedPart(double a, double b, const Part &p, int depth)
    {
        const double middle = a + (b - a) / 2;
        if (!p.defined || p.missing > 0 || depth >= oscillationDepth || !(middle > a && middle < b)
            || evaluations > mostEvaluations)
            return p;
        const Part l = quad(a, middle, true), r = quad(middle, b, true);
        Part both;
        both.value = l.value + r.value;
        both.absolute = l.absolute + r.absolute;
        both.l1 = l.l1 + r.l1;
        both.missing = l.missing + r.missing;
        both.missingAt = l.missing > 0 ? l.missingAt : r.missingAt;
        both.defined = l.defined && r.defined;
        const double disagreement = std::abs(both.value - p.value);
        both.error = std::max(l.error + r.error, disagreement);
        both.absoluteError
            = std::max(l.absoluteError + r.absoluteError, std::abs(both.absolute - p.absolute));
        if (!both.defined || both.missing > 0)
            return both;
        // Settled, or as settled as the nodes' rounding lets it be.
        const double rounding = 64 * ulpOf(std::max(std::abs(a), std::abs(b))) / (b - a);
        if (disagreement <= std::max(tolerance, rounding) * p.l1)
            return both;
        const Part lr = resolvedPart(a, middle, l, depth + 1);
        const Part rr = resolvedPart(middle, b, r, depth + 1);
        Part sum;
        sum.value = lr.value + rr.value;
        sum.error = lr.error + rr.error;
        sum.absolute = lr.absolute + rr.absolute;
        sum.absoluteError = lr.absoluteError + rr.absoluteError;
        sum.l1 = lr.l1 + rr.l1;
        sum.missing = lr.missing + rr.missing;
        sum.missingAt = lr.missing > 0 ? lr.missingAt : rr.missingAt;
        sum.defined = lr.defined && rr.defined;
        return sum;
    }

    /// What the pieces past the last one add, and the estimate's error;
    /// diverges where they do not shrink.
    struct Tail
    {
        double value = 0.0;
        double error = std::numeric_limits<double>::infinity();
        bool diverges = false;
    };

    /// The tail of the series J from its decay: geometric (a power of the
    /// distance), by Levin's u transform (a power of its logarithm too), or
    /// within the last pieces where they shrink at least as fast as
    /// halving (an oscillating bounded integrand).
    static Tail tailOf(const std::vector<double> &J)
    {
        Tail best;
        const int n = int(J.size());
        if (n < 8)
            return best;
        const auto magnitude = [&](int k) { return std::abs(J[size_t(k)]); };
        // The mean ratio of neighbouring pieces over the span ending at k.
        const auto ratio = [&](int k, int span) {
            return std::pow(magnitude(k) / magnitude(k - span), 1.0 / span);
        };
        const int last = n - 1;
        const int span = std::max(2, n / 4);
        bool nonzero = true, oneSign = true;
        for (int k = last - 2 * span; k <= last; ++k) {
            nonzero = nonzero && J[size_t(k)] != 0;
            oneSign = oneSign && (J[size_t(k)] > 0) == (J[size_t(last)] > 0);
        }
        if (nonzero && oneSign) {
            const double recent = ratio(last, span), earlier = ratio(last - span, span);
            if (recent >= flatRatio && earlier >= flatRatio) {
                best.diverges = true;
                return best;
            }
            // Raabe's test where the ratio creeps towards 1 (the pieces'
            // integrals a power of their index): a power no steeper than 1
            // diverges.
            if (n >= 24 && 1 - recent < 0.8 * (1 - earlier)) {
                const double local = ratio(last, 4);
                if (n * (1 - local) < 1.3) {
                    best.diverges = true;
                    return best;
                }
            }
            if (recent < 1 && earlier < 1) {
                const double rest = J[size_t(last)] * recent / (1 - recent);
                const double other = J[size_t(last)] * earlier / (1 - earlier);
                const double error = std::abs(rest - other) + 1e-12 * std::abs(rest);
                if (error < best.error) {
                    best.value = rest;
                    best.error = error;
                }
            }
            if (n >= 12) {
                const double l1 = levin(J, last, 6), l2 = levin(J, last - 1, 6),
                             l3 = levin(J, last, 5);
                const double error = std::abs(l1 - l2) + std::abs(l1 - l3);
                if (std::isfinite(l1) && std::isfinite(error) && error < best.error) {
                    double sum = 0.0;
                    for (double j : J)
                        sum += j;
                    best.value = l1 - sum;
                    best.error = error;
                }
            }
        }
        // Pieces whose largest shrinks at least fourfold over three steps
        // (an oscillation cancelling) hold the rest within twice the
        // largest of the last three.
        double recentMost = 0.0, earlierMost = 0.0;
        for (int k = last - 2; k <= last; ++k)
            recentMost = std::max(recentMost, magnitude(k));
        for (int k = last - 5; k <= last - 3; ++k)
            earlierMost = std::max(earlierMost, magnitude(k));
        if (recentMost <= earlierMost / 4 && 2 * recentMost < best.error) {
            best.value = 0.0;
            best.error = 2 * recentMost;
        }
        return best;
    }

    /// Levin's u transform of order k of the partial sums of J ending at
    /// index last.
    static double levin(const std::vector<double> &J, int last, int k)
    {
        long double partial = 0.0L;
        const int first = last - k;
        for (int i = 0; i < first; ++i)
            partial += J[size_t(i)];
        long double numerator = 0.0L, denominator = 0.0L, binomial = 1.0L;
        for (int i = 0; i <= k; ++i) {
            const int m = first + i;
            partial += J[size_t(m)];
            const long double omega = (m + 1.0L) * J[size_t(m)];
            if (omega == 0.0L)
                return std::numeric_limits<double>::quiet_NaN();
            const long double weight = (i % 2 ? -binomial : binomial)
                * std::pow((m + 1.0L) / (last + 1.0L), (long double)(k - 1)) / omega;
            numerator += weight * partial;
            denominator += weight;
            binomial = binomial * (k - i) / (i + 1);
        }
        return double(numerator / denominator);
    }

    /// The integral from outer to end, where end has no value: the piece
    /// outside the largest power of two within reach, then pieces halving
    /// towards end down to what the doubles resolve, a value past the
    /// function's range, or a piece the rule no longer resolves; the rest is
    /// the tail of their series.
    void towardsEnd(double outer, double end)
    {
        if (!defined || outer == end)
            return;
        const double direction = outer > end ? 1.0 : -1.0;
        const double d0 = std::ldexp(1.0, std::ilogb(std::abs(outer - end)));
        const double x0 = end + direction * d0;
        if (x0 != outer)
            regular(std::min(x0, outer), std::max(x0, outer), 0);
        const double nearest
            = end == 0 ? std::ldexp(1.0, -1000) : std::ldexp(ulpOf(end), nearestUlpExponent);
        std::vector<double> J;
        double sum = 0.0, error = 0.0, absolute = 0.0, absoluteError = 0.0;
        bool oneSign = true;
        Tail tail;
        for (int k = 0; defined; ++k) {
            const double d = std::ldexp(d0, -k);
            if (d / 2 < nearest)
                break;
            const double inner = end + direction * d / 2, outerEnd = end + direction * d;
            const double lo = std::min(inner, outerEnd), hi = std::max(inner, outerEnd);
            if (!(lo < hi))
                break;
            // Past half the evaluations (an oscillation ever faster), values
            // past the function's range, or a piece the rule does not
            // resolve: the series so far gives the rest.
            if (evaluations > mostEvaluations / 2)
                break;
            const Part p = resolvedPart(lo, hi);
            if (!p.defined || p.missing > 0 || p.error > 1e-3 * p.l1)
                break;
            J.push_back(p.value);
            sum += p.value;
            error += p.error;
            absolute += p.absolute;
            absoluteError += p.absoluteError;
            oneSign = oneSign && p.absolute == std::abs(p.value);
            if (k < 8)
                continue;
            tail = tailOf(J);
            if (tail.diverges && k >= 32)
                break;
            if (!tail.diverges && tail.error <= 1e-15 * absolute)
                break;
        }
        tail = tailOf(J);
        if (tail.diverges || J.empty()) {
            defined = false;
            return;
        }
        integral += sum + tail.value;
        integralError += error + tail.error;
        area += absolute + std::abs(tail.value);
        areaError += absoluteError + (oneSign ? tail.error : tail.error + std::abs(tail.value));
    }

    /// A zero of the integrand between xl and xr, whose values have
    /// opposite signs: false position with the Illinois halving, to the
    /// last bit.
    double zeroBetween(double xl, double yl, double xr, double yr)
    {
        int side = 0;
        for (int step = 0; step < 100; ++step) {
            if (xr - xl <= 4 * std::numeric_limits<double>::epsilon()
                    * std::max(std::abs(xl), std::abs(xr)))
                break;
            double m = xr - yr * (xr - xl) / (yr - yl);
            if (!(m > xl && m < xr))
                m = xl + (xr - xl) / 2;
            if (m <= xl || m >= xr)
                break;
            const double ym = value(m);
            if (ym == zrMissingValue || ym == 0)
                return m;
            if ((ym > 0) == (yl > 0)) {
                xl = m;
                yl = ym;
                if (side == -1)
                    yr /= 2;
                side = -1;
            } else {
                xr = m;
                yr = ym;
                if (side == 1)
                    yl /= 2;
                side = 1;
            }
        }
        return std::abs(yl) <= std::abs(yr) ? xl : xr;
    }

    static double ulpOf(double x)
    {
        const double a = std::abs(x);
        return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
    }

    const ZrFunction5 *f;
    const ZrFunction5 *g;
    bool defined = true;
    int singularPoints = 0;
    double scale = 0.0;
};

/// The part of [low, high] (low <= high) inside the function's typed
/// domain; false when none is.
bool clipToDomain(const ZrFunction5 *function, double &low, double &high)
{
    if (!function)
        return true;
    const ZrDomain &d = function->domain;
    const int kind = function->components.kind();
    if (kind != KindExplicitY && kind != KindExplicitX)
        return true;
    if (d.startBounded)
        low = std::max(low, d.start);
    if (d.endBounded)
        high = std::min(high, d.end);
    return low <= high;
}
} // namespace

/// The functions and the plane of one computation.
struct ZrIntegralFunction::Sampler
{
    const ZrFunction5 *f;
    const ZrFunction5 *g;
    const ZrPlane5 *plane;
    ZrPlanePixels pixels;

    /// A sample of a function that may be missing.
    static double valueOf(const ZrFunction5 *function, double x)
    {
        return function ? sampleOf(*function, x) : 0.0;
    }
    double upper(double x) const { return valueOf(f, x); }
    double lower(double x) const { return valueOf(g, x); }
    QPointF pixel(double x, double y) const { return pixels.pixel(x, y).toQPointF(); }

    /// The on-screen width of an interval.
    double width(double from, double to) const
    {
        return std::abs(plane->valueToPixel(to, 0).x - plane->valueToPixel(from, 0).x);
    }
};

void ZrIntegralFunction::compute(
    const ZrFunction5 *functions, int count, const ZrPlane5 *plane, ZrConstantSet *constants)
{
    valid = false;
    const auto bound = [&](int index) {
        return functions && index >= 0 && index < count ? &functions[index] : nullptr;
    };
    firstFunction = bound(functionIndex);
    secondFunction = bound(secondFunctionIndex);
    lowerValue = parseLocaleNumber(lowerText, constants);
    upperValue = parseLocaleNumber(upperText, constants);
    integralValue = 0.0;
    areaValue = 0.0;
    integralError = 0.0;
    areaError = 0.0;
    undefinedValue = false;
    refusal.clear();
    // An exact fill writes every point of its one polygon: the storage of
    // the last one serves again.
    QVector<QPointF> storage;
    if (renderType == IntegralExact && polygons.size() == 1)
        storage.swap(polygons.first());
    polygons.clear();
    polygons.reserve(reservedPolygons);
    if (!firstFunction || !plane)
        return;
    refusal = refusalFor(*firstFunction);
    if (refusal.isEmpty() && twoFunctions && secondFunction)
        refusal = refusalFor(*secondFunction);
    if (!refusal.isEmpty()) {
        // Neither computed nor drawn: the label gives the reason.
        finish();
        valid = true;
        return;
    }
    if (!firstFunction->valid || (twoFunctions && secondFunction && !secondFunction->valid)) {
        // A text the graph does not draw has no values to sum.
        undefinedValue = true;
        finish();
        valid = true;
        return;
    }

    const Sampler s {
        firstFunction, twoFunctions ? secondFunction : nullptr, plane, ZrPlanePixels(*plane)};
    const int type = renderType;
    if (type == IntegralExact) {
        if (yAxisMode) {
            computeExactYAxis(s, std::move(storage));
            areaDiffers = !(std::abs(integralValue - areaValue) <= 1e-8);
        } else {
            computeExact(s, std::move(storage));
            finish();
        }
    } else if (type > IntegralExact && type <= IntegralRight) {
        const bool extreme = type == IntegralMinimum || type == IntegralMaximum;
        if (!(yAxisMode && extreme)) {
            const int n = std::min(divisionCount(constants), maxDivisions);
            if (n >= 1) {
                if (yAxisMode)
                    computeSumYAxis(s, type, n);
                else
                    computeSum(s, type, n);
            }
            finish();
        }
    }
    valid = true;
}

int ZrIntegralFunction::divisionCount(const ZrConstantSet *constants) const
{
    // Read as the bounds are where a slider constant appears: the constant
    // substitution writes fractions and exponents back in a form the
    // number reader does not take ("(10)/(4)").
    const double value = holdsSliderLetter(divisionsText)
        ? parseLocaleNumber(divisionsText, constants)
        : parseFractionText(divisionsText, true);
    return value == zrMissingValue ? 0 : truncatedToInt(value);
}

void ZrIntegralFunction::finish()
{
    areaDiffers = !(std::abs(integralValue - areaValue) <= 1e-8);
    lowerLabel = lowerText;
    upperLabel = upperText;
    if (usesConstant(QString())) {
        lowerLabel = formatPlainNumber(lowerValue, -1);
        upperLabel = formatPlainNumber(upperValue, -1);
    }
}

namespace {
/// The exact integral's fill from L in m - 1 steps of h: each step's pixels
/// on the upper edge (f) at points[k] and on the lower one (g, or the x
/// axis) at points[2m-1-k]. Pixels is ZrPlanePixels or ZrLinearPixels.
template<bool withSecond, typename Pixels>
void sweepExact(const ZrFunction5 *f, const ZrFunction5 *g, const Pixels &pixels, double L,
    double h, int m, QPointF *points, SignChanges &changes)
{
    const QPointF missing = ZrAxis5::missingPoint().toQPointF();
    // The x axis's points first, in a loop without calls: the upper edge's
    // places hold them until its pixels replace them. Without a second
    // function the lower edge lies on the y axis's point of 0, and its
    // values are 0: a panel less 0 is the panel itself.
    const ZrVector zeroOnY = pixels.yPoint(0.0);
    const bool zeroMissing = Pixels::isMissing(zeroOnY);
    double x = L;
    for (int k = 1; k < m; ++k) {
        x += h;
        const ZrVector onX = pixels.xPoint(x);
        points[k] = onX.toQPointF();
        if constexpr (!withSecond) {
            points[2 * m - 1 - k] = !pixels.placesColumn(onX) || zeroMissing
                ? missing
                : pixels.placedPixel(onX, zeroOnY).toQPointF();
        }
    }
    x = L;
    double previous = sampleOf(*f, L) - (withSecond ? sampleOf(*g, L) : 0.0);
    for (int k = 1; k < m; ++k) {
        x += h;
        const double y = sampleOf(*f, x);
        double gx = 0.0;
        if constexpr (withSecond)
            gx = sampleOf(*g, x);
        const double d = y - gx;
        if ((d > 0 && previous < 0) || (d < 0 && previous > 0))
            changes.add(x - h, x);
        if (d != 0)
            previous = d;
        // Both edges share the x axis's point, checked once.
        QPointF &upper = points[k];
        const ZrVector onX(upper);
        if (pixels.placesColumn(onX)) {
            upper = pixels.pixelOnColumn(onX, y).toQPointF();
            if constexpr (withSecond)
                points[2 * m - 1 - k] = pixels.pixelOnColumn(onX, gx).toQPointF();
        } else {
            upper = missing;
            if constexpr (withSecond)
                points[2 * m - 1 - k] = missing;
        }
    }
}
} // namespace

void ZrIntegralFunction::computeExact(const Sampler &s, QVector<QPointF> &&storage)
{
    const double L = lowerValue;
    const double U = upperValue;
    const int m = cappedCount(s.width(L, U), exactPixels, 2, maxExactSamples);
    const double h = (U - L) / (m - 1);
    QVector<QPointF> polygon = std::move(storage);
    polygon.resize(2 * m);
    QPointF *points = polygon.data();
    points[0] = s.pixel(L, s.upper(L));
    points[2 * m - 1] = s.pixel(L, s.lower(L));
    SignChanges changes;
    const auto sweep = [&](const auto &pixels) {
        if (s.g)
            sweepExact<true>(s.f, s.g, pixels, L, h, m, points, changes);
        else
            sweepExact<false>(s.f, s.g, pixels, L, h, m, points, changes);
    };
    const ZrLinearPixels linear(*s.plane);
    if (linear.linear() && std::isfinite(L) && std::isfinite(h))
        sweep(linear);
    else
        sweep(s.pixels);
    polygons.append(std::move(polygon));
    // The values shown come from the adaptive rule over the part of the
    // bounds in both domains.
    integralValue = areaValue = 0.0;
    double low = std::min(L, U), high = std::max(L, U);
    if (!std::isfinite(low) || !std::isfinite(high)) {
        undefinedValue = true;
        return;
    }
    if (low == high)
        return;
    if (!clipToDomain(s.f, low, high) || !clipToDomain(s.g, low, high)) {
        undefinedValue = true;
        return;
    }
    // The range is split where a part of either function reaches its
    // critical value.
    std::vector<double> singular;
    for (const ZrFunction5 *function : {s.f, s.g})
        if (function)
            for (const ZrSingularPlace &place : function->singularPlaces(low, high))
                singular.push_back(place.x);
    ExactQuadrature quadrature(s.f, s.g);
    if (!quadrature.integrate(low, high, changes, std::move(singular))) {
        undefinedValue = true;
        return;
    }
    integralValue = U < L ? -quadrature.integral : quadrature.integral;
    areaValue = quadrature.area;
    integralError = quadrature.integralError;
    areaError = quadrature.areaError;
    // A value none of whose places its error holds is no value.
    if (heldPlaces(integralValue, integralError, 6) < 0) {
        integralValue = areaValue = integralError = areaError = 0.0;
        undefinedValue = true;
    }
}

void ZrIntegralFunction::computeExactYAxis(const Sampler &s, QVector<QPointF> &&storage)
{
    const double L = lowerValue;
    const double U = upperValue;
    const int m = cappedCount(s.width(L, U), exactPixels, 2, maxExactSamples);
    const double h = (U - L) / (m - 1);
    QVector<QPointF> polygon = std::move(storage);
    polygon.resize(2 * m);
    double yPrev = s.upper(L);
    polygon[0] = s.pixel(L, yPrev);
    polygon[2 * m - 1] = s.pixel(0, yPrev);
    double x = L;
    for (int k = 1; k < m; ++k) {
        x += h;
        const double y = s.upper(x);
        const double strip = (x - h / 2) * (y - yPrev);
        integralValue += strip;
        areaValue += std::abs(strip);
        polygon[k] = s.pixel(x, y);
        polygon[2 * m - 1 - k] = s.pixel(0, y);
        yPrev = y;
    }
    polygons.append(polygon);
}

void ZrIntegralFunction::computeSum(const Sampler &s, int type, int n)
{
    const double L = lowerValue;
    const double dx = (upperValue - L) / n;
    const double divisionWidth = s.width(L, L + dx);
    const int perDivision = std::max(1, maxDivisionSamples / n);
    const bool pair = s.g != nullptr;
    double simpsonSum = 0.0;
    double simpsonArea = 0.0;
    const int arcSteps = cappedCount(divisionWidth, exactPixels, 1, perDivision);
    const int extremeSamples = cappedCount(divisionWidth, extremePixels, 1, perDivision);
    double x = L;
    for (int i = 0; i < n; ++i, x += dx) {
        double yt = 0.0;
        double yb = 0.0;
        switch (type) {
        case IntegralLeft:
            yt = s.upper(x);
            yb = s.lower(x);
            break;
        case IntegralRight:
            yt = s.upper(x + dx);
            yb = s.lower(x + dx);
            break;
        case IntegralMidpoint:
            yt = s.upper(x + dx / 2);
            yb = s.lower(x + dx / 2);
            break;
        case IntegralMinimum:
        case IntegralMaximum: {
            const bool least = type == IntegralMinimum;
            yt = yb = least ? extremeStart : -extremeStart;
            for (int v = 0; v < extremeSamples; ++v) {
                const double xs = x + v * dx / extremeSamples;
                const double top = s.upper(xs);
                yt = least ? std::min(yt, top) : std::max(yt, top);
                if (pair) {
                    const double bottom = s.lower(xs);
                    yb = least ? std::min(yb, bottom) : std::max(yb, bottom);
                }
            }
            if (!pair)
                yb = 0.0;
            break;
        }
        case IntegralTrapezium: {
            const double y0 = s.upper(x);
            const double y1 = s.upper(x + dx);
            const double g0 = s.lower(x);
            const double g1 = s.lower(x + dx);
            polygons.append(
                {s.pixel(x, y0), s.pixel(x + dx, y1), s.pixel(x + dx, g1), s.pixel(x, g0)});
            const double c = (y0 + y1 - g0 - g1) * dx / 2;
            integralValue += c;
            areaValue += std::abs(c);
            continue;
        }
        case IntegralSimpson: {
            const double y0 = s.upper(x);
            const double ym = s.upper(x + dx / 2);
            const double y1 = s.upper(x + dx);
            const double g0 = s.lower(x);
            const double gm = s.lower(x + dx / 2);
            const double g1 = s.lower(x + dx);
            ZrQuadratic top;
            ZrQuadratic bottom;
            top.fitThroughPoints(x, y0, x + dx / 2, ym, x + dx, y1);
            bottom.fitThroughPoints(x, g0, x + dx / 2, gm, x + dx, g1);
            const int e = arcSteps;
            QVector<QPointF> polygon(2 * e + 2);
            for (int k = 0; k <= e; ++k) {
                const double xk = x + k * dx / e;
                polygon[k] = s.pixel(xk, top.valueAt(xk));
                polygon[2 * e + 1 - k] = s.pixel(xk, bottom.valueAt(xk));
            }
            polygons.append(polygon);
            const double panel = (y0 + 4 * ym + y1) - (g0 + 4 * gm + g1);
            simpsonSum += panel;
            simpsonArea += std::abs(panel);
            continue;
        }
        default:
            return;
        }
        polygons.append({s.pixel(x, yt), s.pixel(x + dx, yt), s.pixel(x + dx, yb), s.pixel(x, yb)});
        const double c = (yt - yb) * dx;
        integralValue += c;
        areaValue += std::abs(c);
    }
    if (type == IntegralSimpson) {
        integralValue = dx * simpsonSum / 6;
        areaValue = std::abs(dx) * simpsonArea / 6;
    }
}

void ZrIntegralFunction::computeSumYAxis(const Sampler &s, int type, int n)
{
    const double L = lowerValue;
    const double dx = (upperValue - L) / n;
    double x = L;
    for (int i = 0; i < n; ++i, x += dx) {
        const double y0 = s.upper(x);
        const double y1 = s.upper(x + dx);
        double xc = x;
        QPointF first = s.pixel(x, y0);
        QPointF second = s.pixel(x, y1);
        if (type == IntegralRight) {
            xc = x + dx;
            first = s.pixel(x + dx, y0);
            second = s.pixel(x + dx, y1);
        } else if (type == IntegralTrapezium || type == IntegralSimpson) {
            xc = x + dx / 2;
            second = s.pixel(x + dx, y1);
        }
        polygons.append({first, second, s.pixel(0, y1), s.pixel(0, y0)});
        const double c = xc * (y1 - y0);
        integralValue += c;
        areaValue += std::abs(c);
    }
}
