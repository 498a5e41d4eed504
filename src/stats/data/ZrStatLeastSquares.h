#pragma once

#include <array>
#include <vector>

/// A pair of a fit and its weight (the pair's frequency).
struct ZrWeightedPair
{
    double x;
    double y;
    double weight;
};

/// The least-squares polynomial y = c[0] + c[1]·x + ... of degree 1 or 2,
/// with bounds on how far rounding may have moved each coefficient.
struct ZrPolynomialFit
{
    std::array<double, 3> coefficients {};
    /// Bounds on each coefficient's error: the arithmetic's rounding and
    /// that of the data, read as decimals rounded to doubles. A coefficient
    /// within its bound of 0 is 0.
    std::array<double, 3> errors {};
};

/// Solves the weighted least-squares problem in x centred on its mean and
/// scaled to [-1, 1], y less its mean: the normal equations summed in long
/// double and solved by a pivoted QR, so that x far from 0 (calendar
/// years) loses no digits. The pairs need degree + 1
/// distinct x among those of positive weight; others are left out.
ZrPolynomialFit zrFitPolynomial(const std::vector<ZrWeightedPair> &pairs, int degree);

/// The number of distinct x among the pairs of positive weight, counted up
/// to limit.
int zrDistinctX(const std::vector<ZrWeightedPair> &pairs, int limit);

/// Bounds on the rounding error of a line a + b·x fitted from sums of the
/// pairs' deviations from their means: the sums' rounding and the data's.
struct ZrLineRounding
{
    ZrLineRounding(double meanX, double meanY) : meanX(meanX), meanY(meanY) { }
    void add(double x, double y, double weight);
    /// The bounds of a and b.
    std::array<double, 2> errors(double a, double b) const;

    double meanX;
    double meanY;
    int count = 0;
    double weights = 0;
    /// Σ w·|dx·dy| and Σ w·dx².
    double products = 0;
    double squares = 0;
    /// Σ w·δ² of the data's rounding.
    double xRounding = 0;
    double yRounding = 0;
    double largestY = 0;
};
