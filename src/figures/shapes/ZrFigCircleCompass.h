#pragma once

#include "ZrCompassFigure.h"
#include "ZrFigCircleCR.h"

/// The compass circle (tool 12): a centre-radius circle whose radius is
/// the page's compass opening. Without an opening the page makes it
/// measure one from its second click (`setsCompassRadius`); with one, a
/// single click places it. Drags do not change `radius`.
class ZrFigCircleCompass : public ZrFigCircleCR, public ZrCompassFigure
{
    Q_OBJECT

public:
    ZrFigCircleCompass();
    ZrFigCircleCompass &operator=(const ZrFigCircleCompass &other);

    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// Step 0 puts point 1 at `radius` to the right of the click; step 1
    /// measures `radius` or keeps it in the pointer's direction.
    void placeControlPoint(GADAttractedPoint *candidate) override;
    /// Complete after one click with an opening, after two without.
    bool nextCreationStep() override;

    /// The figure state, `radius` and `setsCompassRadius`.
    ZrFigCircleCompass &assign(const ZrFigCircleCompass &other);
};
