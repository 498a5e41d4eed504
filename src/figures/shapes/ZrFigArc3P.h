#pragma once

#include "ZrFigArcBase.h"

/// The arc from control point 0 to control point 1 through control
/// point 2, tool 44.
class ZrFigArc3P : public ZrFigArcBase
{
    Q_OBJECT

public:
    ZrFigArc3P();
    ZrFigArc3P &operator=(const ZrFigArc3P &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Every point moves freely.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Step 0 places both ends, step 1 the end and a provisional third
    /// point off the chord's middle, step 2 the third point.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    /// The circumcircle of the three points.
    void recompute() override;
    /// Moves the third point so that the arc sweeps the given angle; the
    /// start is not used, but a start that is missing or not finite leaves
    /// the arc as it is.
    void setSpan(double startDegrees, double sweepDegrees) override;

    ZrFigArc3P &assign(const ZrFigArc3P &other);
};
