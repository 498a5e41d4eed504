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

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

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

/// The integral of f (less g) over [a, b] by adaptive Gauss-Kronrod
/// (3 and 7 points): a piece is halved until its two rules agree, and is
/// split where the integrand changes sign, so the area is the sum of the
/// pieces' absolute integrals. Nodes are inside the pieces: an end without
/// a value (sqrt x at 0 from the right) is integrated.
class ExactQuadrature
{
public:
    ExactQuadrature(const ZrFunction5 *f, const ZrFunction5 *g) : f(f), g(g) { }

    /// False where the integrand has no value inside [a, b] or a piece does
    /// not converge (a pole). The pieces start split at the zeros within
    /// the brackets where the integrand is known to change sign.
    bool integrate(double a, double b, const SignChanges &changes)
    {
        integrateFrom(a, b, changes);
        if (defined || evaluations > mostEvaluations)
            return defined;
        // Not found as a proper integral: taken again as an improper one,
        // each end and each single point without a value approached by
        // pieces that halve towards it.
        integral = area = 0.0;
        defined = true;
        improper = true;
        const double middle = a + (b - a) / 2;
        towardsEnd(middle, a);
        towardsEnd(middle, b);
        return defined;
    }

private:
    void integrateFrom(double a, double b, const SignChanges &changes)
    {
        integral = area = 0.0;
        double from = a;
        int pieces = 0;
        for (int i = 0; i < changes.count && defined; ++i) {
            const double l = std::max(a, changes.from[i]), r = std::min(b, changes.to[i]);
            if (!(l < r))
                continue;
            const double yl = value(l), yr = value(r);
            if (yl == zrMissingValue || yr == zrMissingValue || !((yl > 0) != (yr > 0)) || yl == 0
                || yr == 0)
                continue;
            const double z = zeroBetween(l, yl, r, yr);
            if (z > from && z < b) {
                piece(from, z, 0);
                from = z;
                ++pieces;
            }
        }
        if (pieces == 0 && defined) {
            // Two halves: a piece without a zero at its centre rarely hides
            // a sign change from both rules.
            const double middle = a + (b - a) / 2;
            piece(a, middle, 0);
            from = middle;
        }
        if (defined)
            piece(from, b, 0);
    }

public:
    double integral = 0.0;
    double area = 0.0;
    int evaluations = 0;

private:
    static constexpr int nodeCount = 7;
    /// Halvings before a piece that still disagrees counts as a pole.
    static constexpr int deepest = 60;
    /// Evaluations before the integral counts as not found.
    static constexpr int mostEvaluations = 400000;
    /// An improper integral's pieces: halvings of a piece that does not
    /// settle before it counts as holding a singular point, points without
    /// a value stepped around, and how close to a singular point the pieces
    /// go, in units in the last place of the point.
    static constexpr int singularDepth = 30;
    static constexpr int mostSingularPoints = 32;
    static constexpr double nearestUlps = 4096.0;
    /// Ratio of neighbouring pieces' integrals at which the pieces towards
    /// a point no longer shrink (1/x: 1).
    static constexpr double divergentRatio = 0.999;

    struct Rule
    {
        double kronrod = 0.0;
        double gauss = 0.0;
        /// The largest |value| at a node, for the rounding floor.
        double largest = 0.0;
        double x[nodeCount];
        double y[nodeCount];
        bool defined = true;
    };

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

    Rule rule(double a, double b)
    {
        // Abscissae and weights of the 7-point Kronrod rule and its
        // embedded 3-point Gauss rule (the middle abscissae).
        static constexpr double node[3] = {0.960491268708020283423507092629080,
            0.774596669241483377035853079956480, 0.434243749346802558002071502844628};
        static constexpr double kronrodWeight[4]
            = {0.104656226026467265193823857192073, 0.268488089868333440728569280666710,
                0.401397414775962222905051818618432, 0.450916538658474142345110087045571};
        static constexpr double gaussOuter = 5.0 / 9, gaussMiddle = 8.0 / 9;
        Rule r;
        const double centre = (a + b) / 2, half = (b - a) / 2;
        const double middle = value(centre);
        r.x[3] = centre;
        r.y[3] = middle;
        double kronrod = kronrodWeight[3] * middle;
        bool missing = middle == zrMissingValue;
        for (int k = 0; k < 3; ++k) {
            const double left = centre - half * node[k], right = centre + half * node[k];
            const double yl = value(left), yr = value(right);
            missing = missing || yl == zrMissingValue || yr == zrMissingValue;
            r.x[k] = left;
            r.y[k] = yl;
            r.x[nodeCount - 1 - k] = right;
            r.y[nodeCount - 1 - k] = yr;
            kronrod += kronrodWeight[k] * (yl + yr);
        }
        if (missing) {
            r.defined = false;
            return r;
        }
        for (double y : r.y)
            r.largest = std::max(r.largest, std::abs(y));
        r.kronrod = kronrod * half;
        r.gauss = (gaussOuter * (r.y[1] + r.y[5]) + gaussMiddle * middle) * half;
        return r;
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

    void piece(double a, double b, int depth)
    {
        if (!defined || a == b)
            return;
        const Rule r = rule(a, b);
        if (evaluations > mostEvaluations) {
            defined = false;
            return;
        }
        if (!r.defined) {
            // A single node without a value is a point to step around;
            // more are a range without values.
            int missing = -1;
            for (int i = 0; i < nodeCount; ++i)
                if (r.y[i] == zrMissingValue)
                    missing = missing == -1 ? i : nodeCount;
            if (!improper || missing < 0 || missing >= nodeCount) {
                defined = false;
                return;
            }
            towardsEnd(a, r.x[missing]);
            towardsEnd(b, r.x[missing]);
            return;
        }
        // Where the integrand changes sign between two nodes the piece is
        // split at the zero.
        double splits[nodeCount];
        int splitCount = 0;
        int last = -1;
        for (int i = 0; i < nodeCount; ++i) {
            if (r.y[i] == 0)
                continue;
            if (last >= 0 && (r.y[i] > 0) != (r.y[last] > 0)) {
                const double z = zeroBetween(r.x[last], r.y[last], r.x[i], r.y[i]);
                if (z > a && z < b)
                    splits[splitCount++] = z;
            }
            last = i;
        }
        if (splitCount > 0) {
            double from = a;
            for (int i = 0; i < splitCount; ++i) {
                piece(from, splits[i], depth + 1);
                from = splits[i];
            }
            piece(from, b, depth + 1);
            return;
        }
        const double error = std::abs(r.kronrod - r.gauss);
        const double floor
            = 1e-11 + 64 * std::numeric_limits<double>::epsilon() * r.largest * std::abs(b - a);
        const double middle = (a + b) / 2;
        if (error <= floor || middle == a || middle == b) {
            accept(r.kronrod);
            return;
        }
        if (improper && depth >= singularDepth) {
            // A piece this small that has not settled holds a singular
            // point: approached from both sides.
            towardsEnd(a, middle);
            towardsEnd(b, middle);
            return;
        }
        if (depth >= deepest) {
            // An integrable end singularity settles this far in; a pole does
            // not.
            if (error <= 1e-8)
                accept(r.kronrod);
            else
                defined = false;
            return;
        }
        piece(a, middle, depth + 1);
        piece(middle, b, depth + 1);
    }

    /// The integral from outer to end, where end may be singular: pieces
    /// halving towards end until their integrals are negligible against
    /// the total, or, where the next piece would lie within rounding of
    /// end, until the rest of their geometric series is added. Pieces that
    /// stop shrinking make the integral undefined (a pole).
    void towardsEnd(double outer, double end)
    {
        if (!defined || outer == end)
            return;
        if (++singularPoints > mostSingularPoints) {
            defined = false;
            return;
        }
        const double width = outer - end;
        const double nearest = nearestUlps * ulpOf(end);
        double previous = 0.0, ratio = 0.0, previousRatio = 0.0;
        int growing = 0;
        // The rest past the last piece, as the series of the pieces so far
        // continues; false where they do not shrink steadily.
        const auto addTail = [&](int k) {
            if (previous == 0.0)
                return true;
            if (k < 4 || !(ratio < divergentRatio)
                || std::abs(ratio - previousRatio) > 0.01 * ratio)
                return false;
            const double tail = ratio / (1 - ratio);
            integral += previous * tail;
            area += std::abs(previous) * tail;
            return true;
        };
        for (int k = 0; defined; ++k) {
            const double from = end + std::ldexp(width, -k);
            const double to = end + std::ldexp(width, -k - 1);
            if (to == end || std::abs(to - end) < nearest) {
                defined = addTail(k);
                return;
            }
            const double integralBefore = integral, areaBefore = area;
            piece(std::min(from, to), std::max(from, to), 0);
            if (evaluations > mostEvaluations) {
                defined = false;
                return;
            }
            if (!defined) {
                // Values past the function's range this near the point: the
                // series so far gives the rest.
                integral = integralBefore;
                area = areaBefore;
                defined = k > 0 && addTail(k);
                return;
            }
            const double contribution = integral - integralBefore;
            if (k > 0) {
                previousRatio = ratio;
                ratio = previous != 0.0 ? std::abs(contribution / previous)
                                        : (contribution == 0.0 ? 0.0 : 2.0);
                growing = ratio >= divergentRatio ? growing + 1 : 0;
                if (growing >= 3) {
                    defined = false;
                    return;
                }
            }
            previous = contribution;
            if (k >= 3 && std::abs(contribution) <= 1e-15 * std::abs(integral))
                return;
        }
    }

    static double ulpOf(double x)
    {
        const double a = std::abs(x);
        return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
    }

    void accept(double value)
    {
        integral += value;
        area += std::abs(value);
    }

    const ZrFunction5 *f;
    const ZrFunction5 *g;
    bool defined = true;
    bool improper = false;
    int singularPoints = 0;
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
    ExactQuadrature quadrature(s.f, s.g);
    if (!quadrature.integrate(low, high, changes)) {
        undefinedValue = true;
        return;
    }
    integralValue = U < L ? -quadrature.integral : quadrature.integral;
    areaValue = quadrature.area;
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
