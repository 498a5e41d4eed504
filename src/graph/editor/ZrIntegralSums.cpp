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

/// A sample without a value counts as 0.
double sampleOf(const ZrFunction5 &function, double x)
{
    const double y = function.evaluate(x, zrNotGivenValue).y;
    return y == zrMissingValue ? 0.0 : y;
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
    // An exact fill writes every point of its one polygon: the storage of
    // the last one serves again.
    QVector<QPointF> storage;
    if (renderType == IntegralExact && polygons.size() == 1)
        storage.swap(polygons.first());
    polygons.clear();
    polygons.reserve(reservedPolygons);
    if (!firstFunction || !plane)
        return;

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
/// The exact integral's samples of f (less g) from L in m - 1 steps of h:
/// Simpson's panels into sum and area, and each step's pixels on the upper
/// edge at points[k] and on the lower one at points[2m-1-k]. Pixels is
/// ZrPlanePixels or ZrLinearPixels.
template<bool withSecond, typename Pixels>
void sweepExact(const ZrFunction5 *f, const ZrFunction5 *g, const Pixels &pixels, double L,
    double h, int m, QPointF *points, double &sum, double &area)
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
    double yPrev = sampleOf(*f, L);
    double gPrev = withSecond ? sampleOf(*g, L) : 0.0;
    x = L;
    for (int k = 1; k < m; ++k) {
        x += h;
        const double y = sampleOf(*f, x);
        double panel = yPrev + 4 * sampleOf(*f, x - h / 2) + y;
        double gx = 0.0;
        if constexpr (withSecond) {
            gx = sampleOf(*g, x);
            panel = panel - (gPrev + 4 * sampleOf(*g, x - h / 2) + gx);
            gPrev = gx;
        }
        sum += panel;
        area += std::abs(panel);
        yPrev = y;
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
    double sum = 0.0;
    double area = 0.0;
    const auto sweep = [&](const auto &pixels) {
        if (s.g)
            sweepExact<true>(s.f, s.g, pixels, L, h, m, points, sum, area);
        else
            sweepExact<false>(s.f, s.g, pixels, L, h, m, points, sum, area);
    };
    const ZrLinearPixels linear(*s.plane);
    if (linear.linear() && std::isfinite(L) && std::isfinite(h))
        sweep(linear);
    else
        sweep(s.pixels);
    integralValue = h * sum / 6;
    areaValue = std::abs(h) * area / 6;
    polygons.append(std::move(polygon));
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
