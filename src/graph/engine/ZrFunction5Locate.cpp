#include "ZrFunction5.h"

#include "ZrPlane5.h"
#include "ZrUtilities.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
/// Squared pixel distance of a hit (about three pixels).
constexpr double hitRadiusSquared = 10.0;
constexpr double slopeStep = 1e-10;
/// Samples a sample hit test looks at per list.
constexpr int sampledHits = 200;

/// A second start for an intersection from the values l, m and slopes u, v
/// of the two functions at k.
double slopeEstimate(double k, double l, double m, double u, double v)
{
    const double w = std::fabs(u - v) / 1.1;
    if (w == 0.0)
        return k;
    if (m < l)
        return u > v ? k - (l - m) / w : k + (l - m) / w;
    if (m > l)
        return u > v ? k + (m - l) / w : k - (m - l) / w;
    return k;
}

double squaredDistance(QPointF a, ZrVector b)
{
    const double dx = a.x() - b.x, dy = a.y() - b.y;
    return dx * dx + dy * dy;
}
} // namespace

double ZrFunction5::slopeAt(double x) const
{
    return (curveValue(x) - curveValue(x - slopeStep)) / slopeStep;
}

bool ZrFunction5::locate(
    QPointF pixel, double *point, QPointF *pixelOut, int *listIndex, double *parameter)
{
    hitFirstDerivative = hitSecondDerivative = false;
    *listIndex = -1;
    if (!valid || !planeHasAxes())
        return false;
    switch (components.kind()) {
    case KindExplicitY:
    case KindExplicitX:
    case KindPolar:
    case KindPolarInverse:
        return locateOnCurve(pixel, point, pixelOut, listIndex, parameter)
            || locateOnDerivatives(pixel, point, pixelOut, listIndex);
    case KindParametric:
    case KindImplicit:
        return locateOnSamples(pixel, point, pixelOut, listIndex, parameter);
    case KindComplex:
    case KindComplexPolar:
        return locateOnComplexVectors(pixel, pixelOut, listIndex, parameter);
    default:
        return false;
    }
}

bool ZrFunction5::locateOnCurve(
    QPointF pixel, double *point, QPointF *pixelOut, int *listIndex, double *parameter)
{
    const bool polar = components.isValidWithFlag9();
    const bool inverse = components.isValidWithFlag8();
    ZrVector candidate = plane->pixelToValue(pixel, polar, inverse);
    point[0] = candidate.x;
    point[1] = candidate.y;
    *listIndex = -1;
    double best = hitRadiusSquared;
    for (int i = 0; i < piecePrograms.size(); ++i) {
        selectPiece(i, true);
        QPointF hitPixel;
        double hitParameter = 0.0;
        const double d = curveDistance(pixel, candidate, hitPixel, hitParameter);
        if (d < best) {
            best = d;
            point[0] = candidate.x;
            point[1] = candidate.y;
            *pixelOut = hitPixel;
            *parameter = hitParameter;
            *listIndex = piecePrograms.at(i).sampleListIndex;
        }
    }
    selectPiece(0, true);
    if (polar && best >= hitRadiusSquared && piecePrograms.size() == 1
        && nearSample(pixel, 16 * hitRadiusSquared)) {
        // The curve's point at the pointer's own angle (or radius) may lie
        // elsewhere: a petal drawn by a negative radius, a later turn. The
        // nearest point of the whole curve, when a sample is near.
        const double t = nearestParameter(plane->pixelToValue(pixel, false));
        const ZrVector on = curvePointAt(t);
        if (isValue(on.x)) {
            const ZrVector at = plane->valueToPixel(on);
            const double d = squaredDistance(pixel, at);
            if (d < best) {
                best = d;
                point[0] = curveValue(t);
                point[1] = t;
                *pixelOut = at.toQPointF();
                *parameter = t;
                *listIndex = piecePrograms.at(0).sampleListIndex;
            }
        }
    }
    return best < hitRadiusSquared;
}

bool ZrFunction5::nearSample(QPointF pixel, double squared) const
{
    for (const ZrSampleList &list : sampleLists)
        for (const ZrSample &sample : list.samples) {
            if (!sample.valid || !isValue(sample.point.x) || !isValue(sample.point.y))
                continue;
            // The polar sweep keeps each sample's plane point.
            if (squaredDistance(pixel, plane->valueToPixel(sample.point)) < squared)
                return true;
        }
    return false;
}

double ZrFunction5::curveDistance(
    QPointF pixel, ZrVector &candidate, QPointF &pixelOut, double &parameter)
{
    const bool polar = components.isValidWithFlag9();
    const bool inverse = components.isValidWithFlag8();
    ZrVector at;
    if (!polar) {
        candidate = plane->snapToGrid(candidate.x, candidate.y, 10);
        if (!inverse) {
            candidate.y = curveValue(candidate.x);
            parameter = candidate.x;
            at = plane->containsValue(candidate.x, candidate.y) ? plane->valueToPixel(candidate)
                                                                : ZrVector(-1, -1);
        } else {
            candidate.x = curveValue(candidate.y);
            parameter = candidate.y;
            at = plane->valueToPixel(candidate);
        }
    } else if (!inverse) {
        // (r, theta): r = f(theta).
        candidate.x = curveValue(candidate.y);
        parameter = candidate.y;
        at = plane->coordinateToPixel(candidate.x, candidate.y, true, false);
    } else {
        // (theta, r): theta = f(r).
        candidate.x = curveValue(candidate.y);
        parameter = candidate.y;
        at = plane->coordinateToPixel(candidate.x, candidate.y, true, true);
    }
    pixelOut = at.toQPointF();
    return squaredDistance(pixel, at);
}

bool ZrFunction5::locateOnDerivatives(
    QPointF pixel, double *point, QPointF *pixelOut, int *listIndex)
{
    if (options.plotAsPoints || sampleLists.empty())
        return false;
    const bool polar = components.isValidWithFlag9();
    const bool inverse = components.isValidWithFlag8();
    auto nearest = [&](bool secondDerivative) {
        double best = hitRadiusSquared;
        for (const ZrSample &s : sampleLists.front().samples) {
            const double value = secondDerivative ? s.secondDerivative : s.slope;
            const ZrVector at = plane->coordinateToPixel(s.point.x, value, polar, inverse);
            const double d = squaredDistance(pixel, at);
            if (d < best) {
                best = d;
                point[0] = s.point.x;
                point[1] = value;
                *pixelOut = at.toQPointF();
                *listIndex = currentProgram ? currentProgram->sampleListIndex : -1;
            }
        }
        return best < hitRadiusSquared;
    };
    if (options.showFirstDerivative) {
        hitFirstDerivative = nearest(false);
        return hitFirstDerivative;
    }
    if (options.showSecondDerivative) {
        hitSecondDerivative = nearest(true);
        return hitSecondDerivative;
    }
    return false;
}

bool ZrFunction5::locateOnSamples(
    QPointF pixel, double *point, QPointF *pixelOut, int *listIndex, double *parameter)
{
    if (sampleLists.empty())
        return false;
    const std::vector<ZrSample> &samples = sampleLists.front().samples;
    const size_t every = std::max<size_t>(1, samples.size() / sampledHits);
    double best = hitRadiusSquared;
    for (size_t i = 0; i < samples.size(); i += every) {
        const ZrVector at = plane->valueToPixel(samples[i].point);
        const double d = squaredDistance(pixel, at);
        if (d < best) {
            best = d;
            point[0] = samples[i].point.x;
            point[1] = samples[i].point.y;
            *pixelOut = at.toQPointF();
            *parameter = samples[i].parameter;
            *listIndex = 0;
        }
    }
    return best < hitRadiusSquared;
}

bool ZrFunction5::locateOnComplexVectors(
    QPointF pixel, QPointF *pixelOut, int *listIndex, double *parameter)
{
    if (!currentSamples)
        return false;
    const ZrVector mouse(pixel);
    const ZrVector origin = plane->valueToPixel(0.0, 0.0);
    for (const ZrSample &s : currentSamples->samples) {
        const ZrVector tip = plane->valueToPixel(s.point);
        const double length = distanceBetween(tip, origin);
        const double fromOrigin = distanceBetween(mouse, origin);
        const double fromTip = distanceBetween(mouse, tip);
        if (fromOrigin < length && fromTip < length
            && triangleAreaFromSides(length, fromOrigin, fromTip) < 200000) {
            *pixelOut = pixel;
            *listIndex = currentProgram ? currentProgram->sampleListIndex : -1;
            *parameter = s.parameter;
            return true;
        }
    }
    return false;
}

ZrVector ZrFunction5::cartesianPoint(double x) const
{
    return ZrVector(x, curveValue(x));
}

ZrVector ZrFunction5::polarPoint(double t) const
{
    return polarPointFrom(t, curveValue(t));
}

ZrVector ZrFunction5::polarPointFrom(double t, double v) const
{
    const double k = 1.0 / unitsPerRadian();
    if (components.isValidWithFlag8())
        return ZrVector(t * std::cos(v * k), t * std::sin(v * k));
    return ZrVector(v * std::cos(t * k), v * std::sin(t * k));
}

ZrVector ZrFunction5::parametricPoint(double t)
{
    currentProgram = piecePrograms.isEmpty() ? nullptr : &piecePrograms.at(0);
    const double x = curveValue(t);
    currentProgram = piecePrograms.size() > 1 ? &piecePrograms.at(1) : nullptr;
    const double y = curveValue(t);
    currentProgram = piecePrograms.isEmpty() ? nullptr : &piecePrograms.at(0);
    return ZrVector(x, y);
}

ZrVector ZrFunction5::pointOnCurrentPiece(double x, double y, double t)
{
    if (!valid)
        return ZrVector(0.0, 0.0);
    switch (components.kind()) {
    case KindExplicitY:
    case KindExplicitX:
        return cartesianPoint(x);
    case KindPolar:
    case KindPolarInverse:
        return polarPoint(t);
    case KindParametric:
        return parametricPoint(t);
    case KindVectors:
    case KindPolarVectors:
        return ZrVector(domain.start, domain.end);
    case KindImplicit:
    case KindComplex:
    case KindComplexPolar:
        return ZrVector(x, y);
    default:
        return ZrVector(0.0, 0.0);
    }
}

ZrVector ZrFunction5::pointOnPiece(int piece, double x, double y, double t)
{
    selectPiece(piece, true);
    return pointOnCurrentPiece(x, y, t);
}

void ZrFunction5::snapToPiece(ZrVector &point, double t, int listIndex)
{
    if (listIndex < 0 || size_t(listIndex) >= sampleLists.size())
        return;
    selectPiece(sampleLists[size_t(listIndex)].piece, true);
    point = pointOnCurrentPiece(point.x, point.y, t);
}

ZrVector ZrFunction5::pointAt(double t)
{
    currentProgram = piecePrograms.isEmpty() ? nullptr : &piecePrograms.at(0);
    if (!valid)
        return ZrVector(0.0, 0.0);
    switch (components.kind()) {
    case KindExplicitY:
    case KindExplicitX:
        // Outside a typed domain, and at its open ends, there is no value.
        return ZrVector(t, inDomain(t) ? evaluate(t, 0.0).y : zrMissingValue);
    case KindPolar:
    case KindPolarInverse:
        return ZrVector(t, evaluate(t, 0.0).y);
    case KindParametric:
        return parametricPoint(t);
    default:
        return ZrVector(0.0, 0.0);
    }
}

void ZrFunction5::nearestSample(double *point, int listIndex, int which)
{
    if (listIndex < 0 || size_t(listIndex) >= sampleLists.size())
        return;
    currentSamples = &sampleLists[size_t(listIndex)];
    double best = 1e10;
    ZrVector found(point[0], point[1]);
    for (const ZrSample &s : currentSamples->samples) {
        const double value = which == 1 ? s.slope : which == 2 ? s.secondDerivative : s.point.y;
        const double d = std::hypot(s.point.x - point[0], value - point[1]);
        if (d < best) {
            best = d;
            found = ZrVector(s.point.x, value);
        }
    }
    point[0] = found.x;
    point[1] = found.y;
}

namespace {
/// A difference quotient extrapolated to a step of 0 and how far it can be
/// off.
struct Extrapolated
{
    double value = 0.0;
    double error = std::numeric_limits<double>::infinity();
};

/// Ridders' extrapolation of difference(h) from step h: each round shrinks
/// the step and extrapolates the quotients to a step of 0 (order is the
/// factor a round cuts the leading error term by); the estimate whose
/// neighbours in the table agree best is kept, with that agreement as its
/// error. No estimate's error is below the rounding of values of the size
/// valueSize over its step, which grows as the steps shrink.
template<typename Difference>
Extrapolated extrapolate(const Difference &difference, double h, bool central, double valueSize)
{
    constexpr int rounds = 10;
    constexpr double shrink = 1.4;
    const double order = central ? shrink * shrink : shrink;
    double table[rounds][rounds];
    Extrapolated best;
    if (!difference(h, table[0][0]))
        return best;
    best.value = table[0][0];
    for (int i = 1; i < rounds; ++i) {
        h /= shrink;
        if (!difference(h, table[0][i]))
            break;
        double factor = order;
        for (int j = 1; j <= i; ++j) {
            table[j][i] = (table[j - 1][i] * factor - table[j - 1][i - 1]) / (factor - 1);
            factor *= order;
            const double rounding
                = 2 * std::numeric_limits<double>::epsilon() * valueSize / std::fabs(h);
            const double e = std::max({std::fabs(table[j][i] - table[j - 1][i]),
                std::fabs(table[j][i] - table[j - 1][i - 1]), rounding});
            if (e <= best.error) {
                best.error = e;
                best.value = table[j][i];
            }
        }
        // The higher orders no longer improve on the best: rounding rules.
        if (std::fabs(table[i][i] - table[i - 1][i - 1]) >= 2 * best.error)
            break;
    }
    return best;
}

bool isValue(double v)
{
    return ZrFunction5::isValue(v);
}

/// The slope of f at x as tangentAt finds it, before the snap to six
/// decimals; f gives zrMissingValue (or another non-value) where it has no
/// value.
template<typename Value> ZrSlope slopeOf(const Value &f, double x)
{
    ZrSlope result;
    const double y = f(x);
    if (!isValue(x) || !isValue(y))
        return result;
    // One-sided quotients over shrinking decades tell a corner (they stay
    // apart), an unbounded slope (they grow) and a domain end (one side
    // has no values) from a smooth point.
    // Relative to the point, so that a point close to a pole stays on its
    // side of it.
    const double scale = x != 0.0 ? std::fabs(x) : 1.0;
    // Each quotient carries the rounding error of its two values over its
    // step: a smooth function whose value is large against the step is
    // judged against that, never against a fixed threshold.
    const auto oneSided = [&](double step, double &d, double &noise) {
        const double at = x + step;
        const double v = f(at);
        if (!isValue(v) || at == x)
            return false;
        d = (v - y) / (at - x);
        noise = 4 * std::numeric_limits<double>::epsilon()
            * (std::fabs(v) + std::fabs(y) + std::fabs(d) * std::fabs(x)) / std::fabs(at - x);
        return isValue(d);
    };
    constexpr double coarseStep = 1e-6, fineStep = 1e-7;
    double right[2] = {}, left[2] = {}, rightNoise[2] = {}, leftNoise[2] = {};
    const bool hasRight = oneSided(coarseStep * scale, right[0], rightNoise[0])
        && oneSided(fineStep * scale, right[1], rightNoise[1]);
    const bool hasLeft = oneSided(-coarseStep * scale, left[0], leftNoise[0])
        && oneSided(-fineStep * scale, left[1], leftNoise[1]);
    if (!hasRight && !hasLeft)
        return result;
    const auto grows = [](const double *d, const double *noise) {
        return std::fabs(d[1]) - noise[1] > 3 * (std::fabs(d[0]) + noise[0])
            && std::fabs(d[1]) - noise[1] > 1e3;
    };
    if (hasRight && hasLeft) {
        const bool sameSign = (right[1] > 0) == (left[1] > 0);
        if (grows(right, rightNoise) && grows(left, leftNoise)) {
            if (sameSign)
                result.kind = ZrSlope::Vertical;
            return result;
        }
        const double fineNoise = rightNoise[1] + leftNoise[1];
        const double jump = std::fabs(right[1] - left[1]);
        const double coarseJump = std::fabs(right[0] - left[0]);
        const double size = std::max({1.0, std::fabs(right[1]), std::fabs(left[1])});
        if (jump > 1e-6 * size + 8 * fineNoise && jump > 0.5 * coarseJump)
            return result;
    } else if (hasRight ? grows(right, rightNoise) : grows(left, leftNoise)) {
        result.kind = ZrSlope::Vertical;
        return result;
    }

    // Central quotients where both sides have values, three-point one-sided
    // ones at a domain end; started from steps scaled to the point and to
    // 1, the estimate with the smallest error is kept.
    const double side = hasRight ? 1.0 : -1.0;
    const auto central = [&f, x](double step, double &d) {
        const double up = x + step, down = x - step;
        const double fUp = f(up), fDown = f(down);
        if (!isValue(fUp) || !isValue(fDown) || up == down)
            return false;
        d = (fUp - fDown) / (up - down);
        return isValue(d);
    };
    const auto endward = [&f, x, y, side](double step, double &d) {
        const double one = x + side * step, two = x + 2 * side * step;
        const double fOne = f(one), fTwo = f(two);
        if (!isValue(fOne) || !isValue(fTwo) || one == x)
            return false;
        d = (4 * fOne - fTwo - 3 * y) / (2 * (one - x));
        return isValue(d);
    };
    const bool bothSides = hasRight && hasLeft;
    const double pointScale = x != 0.0 ? std::fabs(x) : 1.0;
    Extrapolated best;
    for (const double unit : {pointScale, 1.0}) {
        for (double h = 0.1 * unit; h >= 1e-5 * unit; h /= 10) {
            const Extrapolated e = bothSides ? extrapolate(central, h, true, std::fabs(y))
                                             : extrapolate(endward, h, false, std::fabs(y));
            if (e.error < best.error)
                best = e;
        }
        if (unit == 1.0 || pointScale >= 1.0)
            break;
    }
    if (!std::isfinite(best.error))
        return result;
    result.kind = ZrSlope::Finite;
    result.value = best.value;
    result.error = best.error;
    return result;
}

/// A number of at most six decimals within the error is the slope, where
/// the error is far below the sixth decimal.
ZrSlope snappedToSixDecimals(ZrSlope slope)
{
    const double nearest = std::round(slope.value * 1e6) / 1e6;
    const double off = std::fabs(slope.value - nearest);
    if (slope.kind == ZrSlope::Finite && slope.error <= 5e-9
        && (off <= 2 * slope.error || off <= 1e-12 * std::fabs(slope.value)))
        slope.value = nearest;
    return slope;
}
} // namespace

ZrSlope ZrFunction5::tangentAt(double x) const
{
    return snappedToSixDecimals(slopeOf([this](double t) { return valueInDomain(t); }, x));
}

bool ZrFunction5::tracedByParameter() const
{
    const int kind = components.kind();
    return kind == KindParametric || kind == KindPolar || kind == KindPolarInverse;
}

ZrVector ZrFunction5::curvePointAt(double t)
{
    const ZrVector missing(zrMissingValue, zrMissingValue);
    if (!valid || !isValue(t))
        return missing;
    ZrVector p = missing;
    switch (components.kind()) {
    case KindParametric:
        p = parametricPoint(t);
        break;
    case KindPolar:
    case KindPolarInverse: {
        const double v = curveValue(t);
        if (isValue(v))
            p = polarPointFrom(t, v);
        break;
    }
    default:
        break;
    }
    return isValue(p.x) && isValue(p.y) ? p : missing;
}

ZrCurveTangent ZrFunction5::curveTangentAt(double t)
{
    ZrCurveTangent tangent;
    tangent.point = curvePointAt(t);
    if (!isValue(tangent.point.x))
        return tangent;
    // Each coordinate's slope in t, with the tests and the error of a
    // y = f(x) tangent; dy/dx is their quotient.
    const auto coordinate = [this](bool y) {
        return [this, y](double at) {
            const ZrVector p = curvePointAt(at);
            return y ? p.y : p.x;
        };
    };
    const ZrSlope dx = slopeOf(coordinate(false), t);
    const ZrSlope dy = slopeOf(coordinate(true), t);
    if (dx.kind == ZrSlope::None || dy.kind == ZrSlope::None)
        return tangent;
    if (dx.kind == ZrSlope::Vertical || dy.kind == ZrSlope::Vertical) {
        // One coordinate runs off: the tangent follows it.
        if (dx.kind != dy.kind)
            tangent.slope.kind = dy.kind == ZrSlope::Vertical ? ZrSlope::Vertical : ZrSlope::Finite;
        return tangent;
    }
    // The curve's point of t is known to within near of t: the rounding of
    // t, and in degrees or grads the plane's factor against the exact one.
    // A slope is known to within its error and what moving t that far
    // changes it; where the whole velocity is within what that move changes
    // it, the curve stands still (a cusp).
    double relative = 4 * std::numeric_limits<double>::epsilon();
    if (plane) {
        const int system = plane->angleSystem();
        const double exact = system == AngleSystemDegrees ? 180 / zrPi
            : system == AngleSystemGrads                  ? 200 / zrPi
                                                          : 1.0;
        relative += 2 * std::fabs(unitsPerRadian() - exact) / exact;
    }
    const double near = relative * std::fabs(t);
    ZrSlope dxNear[2], dyNear[2];
    int nearCount = 0;
    if (near > 0) {
        for (const int side : {0, 1}) {
            const double at = side == 0 ? t - near : t + near;
            dxNear[side] = slopeOf(coordinate(false), at);
            dyNear[side] = slopeOf(coordinate(true), at);
            if (dxNear[side].kind != ZrSlope::Finite || dyNear[side].kind != ZrSlope::Finite)
                break;
            nearCount = side + 1;
        }
        if (nearCount < 2)
            nearCount = 0;
    }
    double xMoves = 0.0, yMoves = 0.0, velocityMoves = 0.0;
    for (int side = 0; side < nearCount; ++side) {
        const double ex = dxNear[side].value - dx.value, ey = dyNear[side].value - dy.value;
        xMoves = std::max(xMoves, std::fabs(ex));
        yMoves = std::max(yMoves, std::fabs(ey));
        velocityMoves = std::max(velocityMoves, std::hypot(ex, ey));
    }
    const double speed = std::hypot(dx.value, dy.value);
    if (speed <= std::max(3 * std::hypot(dx.error, dy.error), velocityMoves))
        return tangent;
    // Where the coordinates cancel (r = 1 + cos t at a cusp) the velocity
    // left is rounding: against the speed a thousandth of t away, it is none.
    const double away = 1e-3 * std::max(1.0, std::fabs(t));
    double speedAway = 0.0;
    for (const double at : {t - away, t + away}) {
        const ZrSlope ax = slopeOf(coordinate(false), at), ay = slopeOf(coordinate(true), at);
        if (ax.kind == ZrSlope::Finite && ay.kind == ZrSlope::Finite)
            speedAway = std::max(speedAway, std::hypot(ax.value, ay.value));
    }
    if (speed <= 1e-9 * speedAway)
        return tangent;
    const bool xStill = std::fabs(dx.value) <= std::max(3 * dx.error, xMoves);
    const bool yStill = std::fabs(dy.value) <= std::max(3 * dy.error, yMoves);
    if (xStill) {
        tangent.slope.kind = ZrSlope::Vertical;
        return tangent;
    }
    ZrSlope slope;
    slope.kind = ZrSlope::Finite;
    slope.value = yStill ? 0.0 : dy.value / dx.value;
    slope.error = (std::max(dy.error, yStill ? std::fabs(dy.value) : 0.0)
                      + std::fabs(slope.value) * dx.error)
        / std::fabs(dx.value);
    for (int side = 0; side < nearCount; ++side) {
        const double beside = dyNear[side].value / dxNear[side].value;
        slope.error = std::max(slope.error, std::fabs(beside - slope.value));
    }
    tangent.slope = snappedToSixDecimals(slope);
    return tangent;
}

double ZrFunction5::nearestParameter(ZrVector value)
{
    if (!tracedByParameter() || !planeHasAxes())
        return zrMissingValue;
    const ZrVector target = plane->valueToPixel(value);
    const auto distance = [&](double t) {
        const ZrVector p = curvePointAt(t);
        if (!isValue(p.x))
            return std::numeric_limits<double>::infinity();
        const ZrVector at = plane->valueToPixel(p);
        return (at.x - target.x) * (at.x - target.x) + (at.y - target.y) * (at.y - target.y);
    };
    // The nearest sample, then the nearest point between its neighbours.
    double best = std::numeric_limits<double>::infinity();
    double low = 0.0, high = 0.0, found = zrMissingValue;
    for (const ZrSampleList &list : sampleLists) {
        const std::vector<ZrSample> &samples = list.samples;
        for (size_t i = 0; i < samples.size(); ++i) {
            const double d = distance(samples[i].parameter);
            if (d < best) {
                best = d;
                found = samples[i].parameter;
                low = samples[i > 0 ? i - 1 : i].parameter;
                high = samples[i + 1 < samples.size() ? i + 1 : i].parameter;
            }
        }
    }
    if (!isValue(found))
        return zrMissingValue;
    // Golden section on each side of the sample.
    for (double end : {low, high}) {
        double a = std::min(found, end), b = std::max(found, end);
        constexpr double ratio = 0.6180339887498949;
        for (int step = 0; step < 60 && b - a > 0; ++step) {
            const double c = b - ratio * (b - a), d = a + ratio * (b - a);
            if (distance(c) < distance(d))
                b = d;
            else
                a = c;
        }
        const double t = (a + b) / 2;
        const double d = distance(t);
        if (d < best) {
            best = d;
            found = t;
        }
    }
    return found;
}

double ZrFunction5::tangentSlopeAt(double x) const
{
    const ZrSlope slope = tangentAt(x);
    return slope.kind == ZrSlope::Finite ? slope.value : derivativeAt(x);
}

double ZrFunction5::solveForValue(double start, double target) const
{
    double s = slopeAt(start);
    if (s == 0.0)
        s = 0.001;
    const double guess = start + (target - curveValue(start)) * 3 / s;
    double upper = start, lower = guess;
    if (curveValue(lower) > curveValue(upper))
        std::swap(upper, lower);
    double m = start;
    for (int step = 0; step < 30; ++step) {
        m = (upper + lower) / 2;
        if (target < curveValue(m))
            upper = m;
        else
            lower = m;
    }
    return std::fabs(target - curveValue(m)) < 1e-8 ? m : zrNotGivenValue;
}

ZrVector ZrFunction5::mixedIntersection(
    const ZrFunction5 &explicitOne, const ZrFunction5 &inverseOne, double x, double y)
{
    // D(t) = f(t) - the inverse function's y at t.
    const double inverseSlope = inverseOne.slopeAt(y);
    if (inverseSlope == 0.0) {
        // A vertical line x = g(y).
        const double at = inverseOne.curveValue(y);
        return ZrVector(at, explicitOne.curveValue(at));
    }
    auto f = [&explicitOne](double t) { return explicitOne.curveValue(t); };
    auto d = [&](double t) { return f(t) - inverseOne.solveForValue(f(t), t); };
    const double l = f(x), m = inverseOne.solveForValue(l, x);
    const double o = slopeEstimate(x, l, m, explicitOne.slopeAt(x), 1.0 / inverseSlope);
    double upper = x, lower = o;
    if (d(o) > d(x))
        std::swap(upper, lower);
    double mid = x;
    for (int step = 0; step < 30; ++step) {
        mid = (upper + lower) / 2;
        if (d(mid) > 0)
            upper = mid;
        else
            lower = mid;
    }
    if (std::fabs(d(mid)) < 1e-8)
        return ZrVector(mid, f(mid));
    return ZrVector(zrNotGivenValue, zrNotGivenValue);
}

ZrVector ZrFunction5::intersectionWith(const ZrFunction5 &other, double x, double y)
{
    ZrVector result(zrNotGivenValue, zrNotGivenValue);
    selectPiece(0, true);
    const bool inverse = components.isValidWithFlag8();
    const bool otherInverse = other.components.isValidWithFlag8();
    auto f = [this](double t) { return curveValue(t); };
    auto g = [&other](double t) { return other.curveValue(t); };
    auto fSlope = [this](double t) { return slopeAt(t); };
    auto gSlope = [&other](double t) { return other.slopeAt(t); };

    if (inverse == otherInverse) {
        double k = inverse ? y : x;
        const double l = f(k), m = g(k), u = fSlope(k), v = gSlope(k);
        if (l != m && u != v) {
            const double o = slopeEstimate(k, l, m, u, v);
            if (f(o) - g(o) > f(k) - g(k))
                k = o;
            // Where the two tangents cross, until the values meet.
            for (int step = 0; step < 30; ++step) {
                const double fk = f(k), gk = g(k), fs = fSlope(k), gs = gSlope(k);
                k = (gk - gs * k - (fk - fs * k)) / (fs - gs);
                if (std::fabs(f(k) - g(k)) < 1e-8)
                    break;
            }
            if (std::fabs(f(k) - g(k)) < 1e-8)
                result = inverse ? ZrVector(f(k), k) : ZrVector(k, f(k));
        }
    } else {
        result = inverse ? mixedIntersection(other, *this, x, y)
                         : mixedIntersection(*this, other, x, y);
    }
    if (std::fabs(result.x - x) > 100 || std::fabs(result.y - y) > 100)
        result.y = zrMissingValue;
    selectPiece(0, true);
    return result;
}

double ZrFunction5::xToPixel(double x) const
{
    if (!planeHasAxes())
        return 0.0;
    const double left = plane->leftPixel(), right = plane->rightPixel();
    const double low = plane->xMin(), high = plane->xAxis->rangeMax;
    double d = high != low ? (x - low) * (right - left) / (high - low) : high;
    if (d < 0)
        d = 0;
    if (d > (right - left) + 15)
        d = (right - left) + 15;
    return left + d;
}

double ZrFunction5::yToPixel(double y) const
{
    if (!planeHasAxes())
        return 0.0;
    const double top = plane->topPixel(), bottom = plane->bottomPixel();
    const double low = plane->yAxis->rangeMin, high = plane->yAxis->rangeMax;
    double d = high != low ? (y - low) * (bottom - top) / (high - low) : y;
    if (d > (bottom - top) + 15)
        d = (bottom - top) + 15;
    return d < 0 ? bottom : bottom - d;
}
