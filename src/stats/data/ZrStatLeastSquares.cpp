#include "ZrStatLeastSquares.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using Real = long double;
using Matrix = Eigen::Matrix<Real, Eigen::Dynamic, Eigen::Dynamic>;
using Vector = Eigen::Matrix<Real, Eigen::Dynamic, 1>;

constexpr Real workRounding = std::numeric_limits<Real>::epsilon() / 2;
/// A double's relative rounding.
constexpr Real dataRounding = std::numeric_limits<double>::epsilon() / 2;
/// Safety factor over the first-order error bounds.
constexpr Real boundFactor = 4;

/// Fractional bits of a double that is exactly the decimal it shows
/// (0.25, 1947.5), as typed.
constexpr int exactFractionBits = 10;

/// Below this a shifted value's whole part fits a 64-bit integer.
constexpr double wholeLimit = 4.0e18;

/// How far the double may lie from the decimal the user typed: not at all
/// for whole numbers and short binary fractions, else half its last bit.
double decimalRounding(double v)
{
    // Scaling by a power of two is exact.
    const double shifted = v * double(1 << exactFractionBits);
    const bool exact = std::fabs(shifted) < wholeLimit
        ? double(static_cast<long long>(shifted)) == shifted
        : std::isfinite(v);
    return exact ? 0 : double(dataRounding) * std::fabs(v);
}

Real binomial(int n, int k)
{
    Real value = 1;
    for (int i = 1; i <= k; ++i)
        value = value * Real(n - k + i) / Real(i);
    return value;
}
} // namespace

int zrDistinctX(const std::vector<ZrWeightedPair> &pairs, int limit)
{
    std::vector<double> xs;
    for (const ZrWeightedPair &pair : pairs) {
        if (pair.weight > 0 && std::find(xs.begin(), xs.end(), pair.x) == xs.end()) {
            xs.push_back(pair.x);
            if (int(xs.size()) >= limit)
                break;
        }
    }
    return int(xs.size());
}

ZrPolynomialFit zrFitPolynomial(const std::vector<ZrWeightedPair> &pairs, int degree)
{
    ZrPolynomialFit fit;
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    fit.coefficients.fill(none);
    fit.errors.fill(none);
    const int terms = degree + 1;
    if (degree < 1 || degree > 2 || zrDistinctX(pairs, terms) < terms)
        return fit;
    Real weights = 0;
    Real weightedX = 0;
    Real weightedY = 0;
    int rows = 0;
    for (const ZrWeightedPair &pair : pairs) {
        if (pair.weight > 0) {
            weights += pair.weight;
            weightedX += Real(pair.weight) * pair.x;
            weightedY += Real(pair.weight) * pair.y;
            ++rows;
        }
    }
    const Real centre = weightedX / weights;
    // y is fitted less its mean, so that the rounding follows y's spread,
    // not its size; the shift returns in the constant term.
    const Real shift = weightedY / weights;
    Real scale = 0;
    for (const ZrWeightedPair &pair : pairs) {
        if (pair.weight > 0)
            scale = std::max(scale, std::fabs(pair.x - centre));
    }
    // The normal equations in t = (x - centre) / scale, which lies in
    // [-1, 1], summed in long double: far from x = 0 they keep the digits
    // the raw sums lose, in one pass over the pairs.
    std::array<Real, 5> powers {};
    Vector moments = Vector::Zero(terms);
    Real ySquares = 0;
    Real yRounding = 0;
    Real xRounding = 0;
    for (const ZrWeightedPair &pair : pairs) {
        if (!(pair.weight > 0))
            continue;
        const Real w = pair.weight;
        const Real t = (pair.x - centre) / scale;
        const Real y = pair.y - shift;
        Real power = w;
        for (int k = 0; k <= 2 * degree; ++k) {
            powers[size_t(k)] += power;
            if (k < terms)
                moments(k) += power * y;
            power *= t;
        }
        ySquares += w * y * y;
        const Real yRound = decimalRounding(pair.y);
        const Real xRound = decimalRounding(pair.x) / scale;
        yRounding += w * yRound * yRound;
        xRounding += w * xRound * xRound;
    }
    Matrix gram(terms, terms);
    for (int i = 0; i < terms; ++i) {
        for (int j = 0; j < terms; ++j)
            gram(i, j) = powers[size_t(i + j)];
    }
    const Eigen::ColPivHouseholderQR<Matrix> qr(gram);
    Vector gamma = qr.solve(moments);
    const Matrix r = qr.matrixR().template triangularView<Eigen::Upper>();
    const Real largest = std::fabs(r(0, 0));
    // The pivoted diagonal falls; its last entry is about the smallest
    // singular value (taken smaller, as an estimate).
    const Real smallest = std::fabs(r(terms - 1, terms - 1)) / 2;
    if (!(smallest > 0) || !std::isfinite(double(gamma.norm())))
        return fit;
    // The sums' rounding (their entries at most the weights, as |t| <= 1)
    // and the small system's, and the data's: each y and x off by its
    // rounding, through the least-squares solution's 1 / sigma_min.
    const Real growth = std::sqrt(Real(rows)) + terms;
    const Real arithmetic = growth * workRounding
            * (weights * gamma.norm() + std::sqrt(weights * ySquares)) / smallest
        + terms * workRounding * largest / smallest * gamma.norm();
    // Moving an x moves its fitted value by at most the slope in t times
    // the move in t.
    Real slope = 0;
    for (int j = 1; j < terms; ++j)
        slope += j * std::fabs(gamma(j));
    const Real dataError
        = boundFactor * (std::sqrt(yRounding) + slope * std::sqrt(xRounding)) / std::sqrt(smallest);
    const Real gammaError = arithmetic + dataError;
    gamma(0) += shift;
    // c_i = Σ_j γ_j C(j, i) (-centre)^(j-i) / scale^j.
    for (int i = 0; i < terms; ++i) {
        Real value = 0;
        Real error = 0;
        for (int j = i; j < terms; ++j) {
            const Real factor
                = binomial(j, i) * std::pow(-centre, Real(j - i)) / std::pow(scale, Real(j));
            value += gamma(j) * factor;
            error += (gammaError + boundFactor * workRounding * std::fabs(gamma(j)))
                * std::fabs(factor);
        }
        error += dataRounding * std::fabs(value);
        const bool zero = std::fabs(value) <= error;
        fit.coefficients[size_t(i)] = zero ? 0.0 : double(value);
        fit.errors[size_t(i)] = double(error);
    }
    return fit;
}

void ZrLineRounding::add(double x, double y, double weight)
{
    const double dx = x - meanX;
    const double dy = y - meanY;
    ++count;
    weights += weight;
    products += weight * std::fabs(dx * dy);
    squares += weight * dx * dx;
    const double xRound = decimalRounding(x);
    const double yRound = decimalRounding(y);
    xRounding += weight * xRound * xRound;
    yRounding += weight * yRound * yRound;
    largestY = std::max(largestY, std::fabs(y));
}

std::array<double, 2> ZrLineRounding::errors(double a, double b) const
{
    constexpr double unit = std::numeric_limits<double>::epsilon() / 2;
    const double factor = double(boundFactor);
    // The sums' rounding grows about as the root of their count.
    const double sums = factor * unit * (std::sqrt(double(count)) + 1);
    const double slope = std::fabs(b);
    const double dataY = std::sqrt(yRounding);
    const double dataX = slope * std::sqrt(xRounding);
    const double bError = sums * (products + slope * squares) / squares
        + factor * (dataY + dataX) / std::sqrt(squares) + unit * slope;
    const double aError = std::fabs(meanX) * bError + sums * largestY
        + factor * (dataY + dataX) / std::sqrt(weights)
        + factor * unit * (std::fabs(meanY) + slope * std::fabs(meanX)) + unit * std::fabs(a);
    return {aError, bError};
}
