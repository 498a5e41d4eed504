#pragma once

#include "ZrFigCircleBase.h"

/// The circle in its bounding square (tool 11): control points 0 to 3 are
/// the square's corners in order around it.
class ZrFigCircle : public ZrFigCircleBase
{
    Q_OBJECT

public:
    ZrFigCircle();
    ZrFigCircle &operator=(const ZrFigCircle &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Moves the corner keeping the opposite one and the square.
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// Step 0 puts every corner at the click; step 2 spans an axis-aligned
    /// square from corner 0 by the smaller extent.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Step 0 -> 2 (false), 2 -> 3 (true); complete otherwise.
    bool nextCreationStep() override;
    /// Centre at the middle of the corners, radius half the side 0-3.
    void recompute() override;
    /// Control point 3 - index, mapped.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigCircle &assign(const ZrFigCircle &other);

protected:
    /// The midpoints of the four sides.
    void outlinePoints(ZrVector (&outline)[4]) override;
};
