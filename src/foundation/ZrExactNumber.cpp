/*
 * Turns a double into equation text, using an exact form if one fits and plain digits otherwise.
 * recogniseExactNumber tries findFraction on the value and on its square, then does the same after
 * dividing by pi and by e; squares also pass through simplifySurd. A numerator of 0 marks a result
 * without exact text: exactNumberText returns an empty string for it, and formatExactNumber then
 * falls back to formatPlainNumber.
 */
#include "ZrExactNumber.h"

#include "ZrNumberText.h"

#include <array>
#include <cmath>

namespace {
// The tolerance applies to denominator * x, so larger denominators demand a closer match: with
// 100, x must lie within 1e-7 of the fraction.
constexpr double recognitionTolerance = 1e-5;

/// Tried in this order; 45 and 180 occur twice.
constexpr std::array<int, 125> candidateDenominators = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16,
    18, 20, 24, 25, 27, 30, 32, 33, 36, 40, 45, 50, 60, 70, 75, 80, 90, 100, 150, 180, 200, 250,
    300, 360, 400, 500, 600, 700, 720, 750, 800, 900, 1000, 11, 13, 14, 17, 19, 21, 22, 23, 26, 28,
    29, 31, 34, 35, 37, 38, 39, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 52, 53, 54, 55, 56, 57, 58,
    59, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 72, 73, 74, 76, 77, 78, 79, 81, 82, 83, 84, 85, 86,
    87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99, 110, 120, 125, 130, 140, 160, 170, 180, 190};

/// The first 100 primes, 2 to 541, as surds and square factors use them.
constexpr int surdPrimeCount = 100;

/// findFraction of a square, then simplifySurd; false when the surd does not
/// fit. A square found as 0 decides the recognition with numerator 0, so the
/// value is shown plain rather than as a later form.
bool findSurd(double square, ZrExactNumber &out)
{
    if (!findFraction(square, recognitionTolerance, out))
        return false;
    // Noted before simplifySurd, which also sets the numerator to 0 when the radicand does not
    // fit; afterwards the two cases could not be told apart.
    const bool zeroSquare = out.numerator == 0;
    simplifySurd(out);
    return zeroSquare || out.numerator != 0;
}
} // namespace

bool findFraction(double x, double tolerance, ZrExactNumber &out)
{
    // The first match wins: 0.75 fails with 1, 2 and 3 and is found with 4 as 3/4. When nothing
    // fits, out is left as it was.
    for (int denominator : candidateDenominators) {
        const double n = denominator * x;
        const int rounded = roundHalfUp(n);
        if (std::fabs(n - rounded) <= tolerance) {
            out.numerator = rounded;
            out.denominator = denominator;
            return true;
        }
    }
    return false;
}

void simplifySurd(ZrExactNumber &value)
{
    const qint64 p = value.numerator;
    const qint64 q = value.denominator;
    qint64 denominator;
    qint64 radicand;
    // A square denominator leaves the root directly, so 3/4 becomes sqrt(3)/2. Otherwise p * q
    // goes under the root, so 1/2 becomes sqrt(2)/2.
    const double root = std::sqrt(double(q));
    if (std::fabs(root - std::round(root)) <= 1e-8) {
        denominator = qint64(std::round(root));
        radicand = p;
    } else {
        radicand = p * q; // rationalised: sqrt(p/q) = sqrt(pq)/q
        denominator = q;
    }
    qint64 outer = 1;
    // Moves square factors out of the root: 72 is divided by 4 and then by 9, leaving 2 with outer
    // 6, which is 6*sqrt(2). The primes ascend, so the loop can end once their squares outgrow the
    // radicand.
    for (int index = 0; index < surdPrimeCount; ++index) {
        const int f = primesBelow1000()[index];
        const qint64 square = qint64(f) * f;
        if (!(radicand > 1 && radicand > square))
            break;
        while (radicand > 1 && radicand > square && radicand % square == 0) {
            radicand /= square;
            outer *= f;
        }
    }
    // Both flags are cleared here, so recogniseExactNumber has to set them after findSurd has
    // returned.
    value.hasPi = false;
    value.hasE = false;
    if (radicand < 0 || radicand > 0xFFFF) {
        // A 16-bit radicand would be cut and name another number.
        value.numerator = 0;
        // The radicand must go back to 1, because a later findFraction on the same object writes
        // only numerator and denominator.
        value.radicand = 1;
        return;
    }
    value.numerator = radicand == 0 ? 0 : qint32(outer);
    value.denominator = qint32(denominator);
    value.radicand = quint16(radicand);
}

bool recogniseExactNumber(double x, ZrExactNumber &out)
{
    out = ZrExactNumber();
    // Squaring loses the sign, so the search runs on the absolute value and the sign is put back
    // on the numerator at the end.
    const double a = std::fabs(x);
    bool found = false;
    if (findFraction(a, recognitionTolerance, out)) {
        found = true;
    } else if (findSurd(a * a, out)) {
        found = true;
    } else if (findFraction(a / zrPi, recognitionTolerance, out)) {
        out.hasPi = true;
        found = true;
    } else if (findSurd(a * a / (zrPi * zrPi), out)) {
        out.hasPi = true;
        found = true;
    } else if (findFraction(a / zrE, recognitionTolerance, out)) {
        out.hasE = true;
        found = true;
    } else if (findSurd(a * a / (zrE * zrE), out)) {
        out.hasE = true;
        found = true;
    }
    if (!found) {
        // A failed surd attempt can leave a denominator behind, so the result is cleared again.
        out = ZrExactNumber();
        return false;
    }
    if (x < 0)
        out.numerator = -out.numerator;
    return true;
}

QString exactNumberText(const ZrExactNumber &value)
{
    if (value.numerator == 0)
        return QString();
    QString text;
    const bool fraction = value.denominator != 1;
    if (fraction)
        text += QLatin1Char('(');
    const bool factorFollows = value.radicand > 1 || value.hasPi || value.hasE;
    // A 1 before a root, pi or e is left out, giving sr(2). A numerator of -1 is still written, as
    // it carries the sign.
    if (!(value.numerator == 1 && factorFollows))
        text += formatPlainNumber(value.numerator);
    if (value.radicand > 1)
        text += surdFactorsText(value.radicand);
    if (value.hasPi)
        text += QLatin1String("pi");
    if (value.hasE)
        text += QLatin1Char('e');
    if (fraction) {
        text += QLatin1String(")/");
        text += formatPlainNumber(value.denominator);
    }
    return text;
}

QString surdFactorsText(quint16 radicand)
{
    QString text;
    int rest = radicand;
    for (int index = 0; index < surdPrimeCount; ++index) {
        const int p = primesBelow1000()[index];
        if (rest < p)
            break;
        // Each prime is divided out once, which is enough for a square-free radicand. For 1094, 2
        // is taken here and 547 is left for the line after the loop, giving sr(2)sr(547).
        if (rest % p == 0) {
            text += QLatin1String("sr(") + QString::number(p) + QLatin1Char(')');
            rest /= p;
        }
    }
    // A factor above 541 is written whole rather than dropped.
    if (rest > 1)
        text += QLatin1String("sr(") + QString::number(rest) + QLatin1Char(')');
    return text;
}

QString formatExactNumber(double x, int decimals, bool exact)
{
    if (std::fabs(x) <= 0.001)
        return QStringLiteral("0");
    QString text;
    ZrExactNumber value;
    if (exact && recogniseExactNumber(x, value))
        text = exactNumberText(value);
    // Also reached by a value recognised with numerator 0: the square of 0.0015 is found as 0, so
    // its text is empty and plain digits are used.
    if (text.isEmpty())
        text = formatPlainNumber(x, decimals);
    return text;
}
