#pragma once

#include "ZrVector.h"

#include <vector>

class GADBase;

/// The crossings of two shapes that an intersection attachment holds one
/// of, in an order that a continuous change of the shapes keeps while their
/// number stays the same: two crossings change places in it only where they
/// meet.
namespace GADCrossings {
struct Crossings
{
    /// Lines extended; no missing points, none twice; a line that misses
    /// a circle meets it nowhere.
    std::vector<ZrVector> points;
    /// Along the line where either shape is a line (from its p1 to its p2);
    /// else, for two circles or ellipses (arcs as theirs), by the side of
    /// the crossing (the sign of the outward normals' cross product, for
    /// two circles the side of the line between the centres: left of it
    /// from the first centre first), then anticlockwise from the A axis of
    /// the first that is no circle; the order changes with no two
    /// crossings meeting only where, among crossings on one side, one
    /// passes that axis end. Other pairs (curves, polygons, circles with
    /// one centre) have no such order: false, and the points as the kernel
    /// gives them.
    bool ordered = false;
};

/// shapeCount as the kernel's generators take it. Where the first shape's
/// search finds nothing and knows no such second shape (a circle's knows
/// no ellipse, a curve has none), the second's search is asked.
Crossings of(GADBase *first, GADBase *second, int shapeCount);
/// Index of the point nearest p (the first on equal distances); -1 for none.
int nearest(const std::vector<ZrVector> &points, ZrVector p);
} // namespace GADCrossings
