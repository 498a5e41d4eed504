#pragma once

#include "ZrFigCircleBase.h"

/// The circle through three clicked points (tool 10).
class ZrFigCircle3C : public ZrFigCircleBase
{
    Q_OBJECT

public:
    ZrFigCircle3C();
    ZrFigCircle3C &operator=(const ZrFigCircle3C &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// After the second click the third point waits at the apex of the
    /// equilateral triangle on the first two.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after the third click.
    bool nextCreationStep() override;
    /// The circumcircle (`circleThroughPoints`).
    void recompute() override;
    /// The missing point: no point is opposite another.
    ZrVector pagePoint(int index) override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigCircle3C &assign(const ZrFigCircle3C &other);

protected:
    /// From control point 0 about the centre.
    void outlinePoints(ZrVector (&outline)[4]) override;
};
