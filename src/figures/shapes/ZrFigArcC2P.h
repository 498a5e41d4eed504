#pragma once

#include "ZrFigArcCentred.h"

/// The arc about a centre (control point 0) from a start point (1) towards
/// an end point (2), on the side the user swept, tool 45.
class ZrFigArcC2P : public ZrFigArcCentred
{
    Q_OBJECT

public:
    ZrFigArcC2P();
    ZrFigArcC2P &operator=(const ZrFigArcC2P &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Keeps the end and middle points on the circle (see the class).
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Centre, start (measures `radius`), end.
    void placeControlPoint(GADAttractedPoint *candidate) override;

    ZrFigArcC2P &assign(const ZrFigArcC2P &other);

    /// Page units; set by the start click.
    int radius = 5000;
    /// The sign of the small sweep seen at the previous end placement, one
    /// value for every centre arc: 0, 1, -1 or 100.
    static double sweepSign;
};
