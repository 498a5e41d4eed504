#pragma once

#include "ZrCompassFigure.h"
#include "ZrFigArcCentred.h"

/// The arc drawn as with a pair of compasses, tool 47: the page's opening
/// gives the radius (or the first compass of a page measures it with its
/// second click), the second click the start direction, the third the end.
class ZrFigCompass : public ZrFigArcCentred, public ZrCompassFigure
{
    Q_OBJECT

public:
    ZrFigCompass();
    ZrFigCompass &operator=(const ZrFigCompass &other);

    /// After point index moved: 0 or 1 measure `radius` and carry points 2
    /// and 3 to it; 2 and 3 go back to `radius`.
    void setCompassLink(int index) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// The point at the candidate, then `setCompassLink`.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Points 1, 2 and 3 at the new start, stop and middle angles, so that
    /// point 3 keeps selecting the side of the typed sweep.
    void setSpan(double startDegrees, double sweepDegrees) override;

    ZrFigCompass &assign(const ZrFigCompass &other);

    /// The compass arcs' own sweep sign (see `ZrFigArcC2P::sweepSign`).
    static double sweepSign;
};
