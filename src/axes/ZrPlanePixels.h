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
    static bool isMissing(ZrVector v) { return v.x == zrMissingValue || v.y == zrMissingValue; }

private:
    const ZrAxis5 *xAxis = nullptr;
    const ZrAxis5 *yAxis = nullptr;
    ZrVector xZero;
    ZrVector yZero;
    /// Both axes exist and place their 0.
    bool placeable = false;
};
