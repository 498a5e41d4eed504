#pragma once

#include "ZrVector.h"

#include <QVector>

#include <algorithm>
#include <cmath>

/// An axis-aligned box of points: of two ends, or of curve nodes (a
/// segment's four nodes hold every point of it).
struct GADNodeBox
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    /// The box of the nodes from first to last.
    GADNodeBox(const QVector<ZrVector> &nodes, int first, int last)
    {
        left = right = nodes.at(first).x;
        top = bottom = nodes.at(first).y;
        for (int i = first + 1; i <= last; ++i) {
            const ZrVector p = nodes.at(i);
            left = std::min(left, p.x);
            right = std::max(right, p.x);
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    GADNodeBox(ZrVector a, ZrVector b)
        : left(std::min(a.x, b.x)),
          top(std::min(a.y, b.y)),
          right(std::max(a.x, b.x)),
          bottom(std::max(a.y, b.y))
    { }
    /// The two boxes lie more than room apart (false when a value is NaN).
    bool apartFrom(const GADNodeBox &other, double room) const
    {
        return right + room < other.left || other.right + room < left || bottom + room < other.top
            || other.bottom + room < top;
    }
    /// Distance from p to the box, 0 inside (NaN when a value is NaN).
    double distanceTo(ZrVector p) const
    {
        const double dx = std::max({left - p.x, 0.0, p.x - right});
        const double dy = std::max({top - p.y, 0.0, p.y - bottom});
        return std::sqrt(dx * dx + dy * dy);
    }
};
