#pragma once

#include "ZrVector.h"

class GADBase;
class GADLine;

/// A box that holds every point a shape's intersection searches can give
/// (page units), widened by a margin for their tolerances. A shape whose
/// extent is not known here (or that has a coordinate that is not finite)
/// has an unbounded box, which nothing lies apart from.
struct ZrSnapBox
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    bool bounded = false;

    /// The widened box of a shape (an arc's is that of its whole ellipse).
    static ZrSnapBox of(const GADBase *shape);

    /// Neither box unbounded, and no point in both.
    bool apartFrom(const ZrSnapBox &other) const;
    /// Distance from p to the nearest point of the box: 0 inside, and 0 for
    /// an unbounded box.
    double distanceTo(ZrVector p) const;
    /// The segment certainly misses the box: their boxes lie apart, or the
    /// line through it leaves every corner of the box on one side.
    bool missedBy(const GADLine &line) const;

    void add(ZrVector p);
    void addRound(ZrVector centre, double radius);
    /// Widened by the margin; unbounded when a coordinate is not finite.
    ZrSnapBox widened() const;
};
