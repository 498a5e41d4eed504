#pragma once

#include "ZrFigCircleBase.h"

/// The circle on a diameter between control points 0 and 1 (tool 9).
class ZrFigCircleD : public ZrFigCircleBase
{
    Q_OBJECT

public:
    ZrFigCircleD();
    ZrFigCircleD &operator=(const ZrFigCircleD &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    void placeControlPoint(GADAttractedPoint *candidate) override;
    bool nextCreationStep() override;
    /// Centre at the diameter's midpoint.
    void recompute() override;
    QString statusTemplate() override;
    QString labelTemplate() override;

    ZrFigCircleD &assign(const ZrFigCircleD &other);

protected:
    /// From the diameter's ends about the centre.
    void outlinePoints(ZrVector (&outline)[4]) override;
};
