#pragma once

#include "ZrNumeric.h"
#include "ZrVector.h"

#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <limits>

/// Shared constants and small vector helpers of the geometry kernel. All
/// coordinates are page units (hundredths of a millimetre, y downwards).
namespace GADMath {
/// Tolerance of the "equal", "zero" and "vertical" tests.
constexpr double tolerance = 1e-8;
/// Sentinel for a missing distance, point coordinate or intercept.
constexpr double missing = zrMissingValue;
/// Slope that stands for a vertical line.
constexpr double verticalSlope = 9733245097332460.0;
/// Half extent of every construction line built through a point.
constexpr double constructionReach = 60000.0;
/// Length of a candidate's or a vertex's label offset.
constexpr double labelOffset = 353.5;
/// The two short forms of pi that several steps use as written.
constexpr double shortPi = zrShortPi;
constexpr double shortTwoPi = zrShortTwoPi;
constexpr double shortHalfPi = zrShortHalfPi;
/// Full-precision forms.
constexpr double pi = zrPi;
constexpr double twoPi = zrTwoPi;

/// (missing, missing): no point.
inline ZrVector missingPoint()
{
    return ZrVector(missing, missing);
}
inline bool isMissing(ZrVector p)
{
    return p.x == missing && p.y == missing;
}
inline ZrVector scaled(ZrVector v, double s)
{
    return ZrVector(v.x * s, v.y * s);
}
inline double dot(ZrVector a, ZrVector b)
{
    return a.x * b.x + a.y * b.y;
}
inline double norm(ZrVector v)
{
    return std::sqrt(v.x * v.x + v.y * v.y);
}
/// v scaled to the given length; (0, 0) stays (0, 0).
inline ZrVector withLength(ZrVector v, double length)
{
    v.setLength(length);
    return v;
}
/// The unit vector of v; (0, 0) for an exactly zero vector.
inline ZrVector unit(ZrVector v)
{
    v.normalize();
    return v;
}
/// Truncation towards zero, defined for the missing sentinel and NaN.
inline int truncated(double value)
{
    return truncatedToInt(value);
}
inline QPoint truncatedPoint(ZrVector p)
{
    return QPoint(truncated(p.x), truncated(p.y));
}
/// QRect (left, top, width, height) of truncated values, each coordinate kept
/// within +-(2^30 - 1) so that QRect's own int sums (right = left + width - 1,
/// width (), center ()) cannot overflow on stored geometry.
inline QRect truncatedRect(double left, double top, double width, double height)
{
    static constexpr double limit = 1073741823.0;
    auto bounded = [](double v) { return truncated(std::clamp(v, -limit, limit)); }; // NaN gives 0
    const int x = bounded(left);
    const int y = bounded(top);
    QRect rect;
    rect.setCoords(x, y, bounded(double(x) + truncated(width) - 1.0),
        bounded(double(y) + truncated(height) - 1.0));
    return rect;
}
} // namespace GADMath
