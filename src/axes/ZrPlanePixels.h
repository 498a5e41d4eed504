#pragma once

#include "ZrAxis5.h"
#include "ZrNumeric.h"
#include "ZrVector.h"

class ZrPlane5;

/// A plane's mapping from coordinates to pixels for many points: the axis
/// points of the value 0 are taken once, and points that share an x (or a
/// y) can share its axis point. pixel(x, y) is the plane's valueToPixel(x,
/// y), which is built on it. Valid while the plane's axes stay as they were.
class ZrPlanePixels
{
public:
    explicit ZrPlanePixels(const ZrPlane5 &plane);

    /// The x axis's point of the value; the missing point without an axis.
    ZrVector xPoint(double x) const
    {
        return xAxis ? xAxis->valueToPoint(x) : ZrAxis5::missingPoint();
    }
    ZrVector yPoint(double y) const
    {
        return yAxis ? yAxis->valueToPoint(y) : ZrAxis5::missingPoint();
    }
    /// The pixel of the two axis points: each axis's offset from its own
    /// point of 0 added; the missing point when any point is missing.
    ZrVector pixel(ZrVector onX, ZrVector onY) const
    {
        if (!placesColumn(onX) || isMissing(onY))
            return ZrAxis5::missingPoint();
        return placedPixel(onX, onY);
    }
    ZrVector pixel(double x, double y) const { return pixel(xPoint(x), yPoint(y)); }

    /// Whether points on the x axis's point onX can be placed: pixel(onX,
    /// onY) is placedPixel(onX, onY) for every onY that is not missing.
    bool placesColumn(ZrVector onX) const { return placeable && !isMissing(onX); }
    /// pixel(onX, onY) for a column that placesColumn and an onY that is
    /// not missing (a column of many points checks onX once).
    ZrVector placedPixel(ZrVector onX, ZrVector onY) const
    {
        return xZero + (onX - xZero) + (onY - yZero);
    }
    /// pixel(onX, yPoint(y)) for a column that placesColumn.
    ZrVector pixelOnColumn(ZrVector onX, double y) const
    {
        const ZrVector onY = yPoint(y);
        return isMissing(onY) ? ZrAxis5::missingPoint() : placedPixel(onX, onY);
    }
    static bool isMissing(ZrVector v) { return v.x == zrMissingValue || v.y == zrMissingValue; }

private:
    const ZrAxis5 *xAxis = nullptr;
    const ZrAxis5 *yAxis = nullptr;
    ZrVector xZero;
    ZrVector yZero;
    /// Both axes exist and place their 0.
    bool placeable = false;
};

/// ZrPlanePixels for a plane whose axes are both linear, held as plain
/// values so that a loop over many points keeps them at hand instead of
/// reading the axes at every point. An axis's fraction is the value's offset times the
/// inverse of its span, within an ulp of valueToPoint's division. A y
/// point is taken from the y axis's point of 0, so that a pixel is the sum
/// of its two points; a point of NaN is NaN, not the missing point.
class ZrLinearPixels
{
public:
    explicit ZrLinearPixels(const ZrPlane5 &plane);

    /// Both axes are linear and span a range: otherwise use ZrPlanePixels.
    bool linear() const { return isLinear; }
    ZrVector xPoint(double x) const { return xLine.point(x); }
    ZrVector yPoint(double y) const { return yLine.point(y); }
    static bool isMissing(ZrVector v) { return std::isnan(v.x) || std::isnan(v.y); }
    /// Every finite x's point is placed.
    bool placesColumn(ZrVector) const { return true; }
    /// The pixel of two points that are not missing.
    ZrVector placedPixel(ZrVector onX, ZrVector onY) const { return onX + onY; }
    /// The pixel of y on the column of the x axis's point onX; the missing
    /// point for NaN.
    ZrVector pixelOnColumn(ZrVector onX, double y) const
    {
        return std::isnan(y) ? ZrAxis5::missingPoint() : onX + yLine.point(y);
    }

private:
    /// An axis's points: start + span × fraction, below and above the range
    /// the ends of its line.
    struct Line
    {
        double low = 0;
        double high = 0;
        double inverseSpan = 0;
        ZrVector start;
        ZrVector span;
        ZrVector below;
        ZrVector above;

        ZrVector point(double v) const
        {
            if (v < low)
                return below;
            if (v > high)
                return above;
            const double t = (v - low) * inverseSpan;
            return start + ZrVector(span.x * t, span.y * t);
        }
    };
    /// The axis's line with its points less origin; false unless the axis
    /// is linear and spans a range.
    static bool lineOf(const ZrAxis5 *axis, ZrVector origin, Line &line);

    Line xLine;
    Line yLine;
    bool isLinear = false;
};
