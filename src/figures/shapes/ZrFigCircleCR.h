#pragma once

#include "ZrFigCircleBase.h"

/// The circle from its centre (control point 0) and a point on it
/// (control point 1), tool 8.
class ZrFigCircleCR : public ZrFigCircleBase
{
    Q_OBJECT

public:
    ZrFigCircleCR();
    ZrFigCircleCR &operator=(const ZrFigCircleCR &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    /// Centre point 0, radius |point 1 - point 0|.
    void recompute() override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigCircleCR &assign(const ZrFigCircleCR &other);

protected:
    /// From control point 1 about control point 0.
    void outlinePoints(ZrVector (&outline)[4]) override;
    /// Control point 0's page position.
    ZrVector centreMarkPosition() override;
};
