#pragma once

#include <QString>

/// A double recognised as a simple fraction, surd, or rational multiple of
/// pi or e: numerator * sqrt(radicand) * (pi) * (e) / denominator.
struct ZrExactNumber
{
    /// Carries the sign of the value; 0 means not recognised.
    qint32 numerator = 0;
    /// Positive once recognised.
    qint32 denominator = 0;
    bool hasPi = false;
    bool hasE = false;
    /// Square-free number under a square root; 1 means no root.
    quint16 radicand = 1;
};

/// x in equation syntax: "0" for |x| <= 0.001; when exact, a recognised
/// fraction, surd or multiple of pi or e ('(3)/4', 'sr(2)', '(pi)/2');
/// otherwise formatPlainNumber (x, decimals).
QString formatExactNumber(double x, int decimals, bool exact);
/// The first candidate denominator d (in the fixed order of 125 candidates)
/// for which d*x lies within tolerance of an integer; not always in lowest
/// terms (1/11 is found as 3/33).
bool findFraction(double x, double tolerance, ZrExactNumber &out);
/// Turns a value whose square was found as p/q into k*sqrt(r)/q'. A radicand
/// that does not fit 16 bits leaves the value unrecognised (numerator 0).
void simplifySurd(ZrExactNumber &value);
/// Tries, with tolerance 1e-5: fraction, surd, times pi, surd times pi,
/// times e, surd times e. out starts fresh.
bool recogniseExactNumber(double x, ZrExactNumber &out);
/// Equation text of a recognised value; empty when the numerator is 0.
QString exactNumberText(const ZrExactNumber &value);
/// 'sr(p)' for each prime factor of a square-free radicand ('sr(2)sr(3)' for 6).
QString surdFactorsText(quint16 radicand);
