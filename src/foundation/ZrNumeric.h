#pragma once

#include <climits>
#include <cmath>

// Program-wide numeric constants and the double-to-int conversions every
// library shares. Stored files hold the sentinels as written here.

/// pi, 2 pi and e in full precision.
inline constexpr double zrPi = 3.141592653589793;
inline constexpr double zrTwoPi = 6.283185307179586;
inline constexpr double zrE = 2.718281828459045;
/// The ten-digit forms that several steps use as written (results and
/// stored values depend on them).
inline constexpr double zrShortPi = 3.141592654;
inline constexpr double zrShortTwoPi = 6.283185307;
inline constexpr double zrShortHalfPi = 1.570796327;
inline constexpr double zrShortDegreesPerRadian = 57.29577951;

/// The missing-value sentinel: no value, no point, unreadable text.
inline constexpr double zrMissingValue = 1000000000001.2;
/// The sentinel of an optional argument that was not given.
inline constexpr double zrNotGivenValue = 1000000000001.5;

/// Page units (hundredths of a millimetre) per inch; a device of dpi dots
/// per inch shows zrPageUnitsPerInch / dpi page units per dot.
inline constexpr double zrPageUnitsPerInch = 2540.0;

/// The radical sign's rising stroke: its width per unit of the radicand's
/// height. Equation layout and painting must use the same value.
inline constexpr double zrRadicalSlope = 0.46799365;

/// floor(x) + 1 when the fraction is at least 0.5, else floor(x) (halves go
/// towards +infinity). Saturates outside the int range; NaN gives 0.
inline int roundHalfUp(double x)
{
    if (std::isnan(x))
        return 0;
    const double whole = std::floor(x);
    const double rounded = x - whole >= 0.5 ? whole + 1.0 : whole;
    if (rounded >= 2147483647.0)
        return INT_MAX;
    if (rounded <= -2147483648.0)
        return INT_MIN;
    return int(rounded);
}

/// Truncation towards zero that stays defined beyond the int range (the
/// missing-value sentinel reaches painters): clamped to the range, NaN gives 0.
inline int truncatedToInt(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT_MAX;
    if (x <= -2147483648.0)
        return INT_MIN;
    return int(x);
}
