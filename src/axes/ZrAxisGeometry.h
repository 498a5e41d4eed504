#pragma once

#include "ZrNumeric.h"
#include "ZrUtilities.h"
#include "ZrVector.h"

#include <QRect>

/// Small vector and pixel helpers shared by the axis layout and painting.
namespace ZrAxisGeometry {

inline ZrVector times(ZrVector v, double s)
{
    return ZrVector(v.x * s, v.y * s);
}

inline ZrVector negated(ZrVector v)
{
    return ZrVector(-v.x, -v.y);
}

/// The vector with the given length (a zero vector stays zero).
inline ZrVector scaledTo(ZrVector v, double length)
{
    ZrVector scaled = v;
    scaled.setLength(length);
    return scaled;
}

/// A pixel coordinate held where QRect's corner sums and the equation
/// engine's anchor offsets stay in the int range: stored option sizes are
/// not bounded.
inline int heldCoordinate(double v)
{
    constexpr double limit = 1e9;
    return truncatedToInt(clampDouble(v, -limit, limit));
}

/// A normalized rectangle from double coordinates, each truncated and held.
inline QRect heldRect(double left, double top, double width, double height)
{
    return QRect(
        heldCoordinate(left), heldCoordinate(top), heldCoordinate(width), heldCoordinate(height))
        .normalized();
}

} // namespace ZrAxisGeometry
