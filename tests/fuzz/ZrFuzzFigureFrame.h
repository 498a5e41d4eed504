#pragma once

#include "ZrFigure.h"

/// Sets a framed figure's four corners to a 300 by 220 frame and lays it out.
inline void placeFrame(ZrFigure &figure)
{
    const ZrVector corners[]
        = {ZrVector(10, 10), ZrVector(310, 10), ZrVector(310, 230), ZrVector(10, 230)};
    for (int i = 0; i < 4; ++i)
        figure.points.editPoint(i)->position = corners[i];
    figure.needsUpdate = true;
    figure.recompute();
}
