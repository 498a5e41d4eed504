#pragma once

#include "ZrFigStat.h"
#include "ZrStatData3.h"

#include <QString>

/// A histogram of column A holding 1, 2, 3, 1, 2, 3, ... (count values).
inline void fillHistogram(ZrStatData3 &document, int count = 10)
{
    ZrStatColumn3 &a = document.columns[0];
    for (int row = 0; row < count; ++row) {
        a.setValue(row, row % 3 + 1);
        a.cellFor(row, true).frequency = 1;
    }
    a.setChosenKind(StatKindData);
    document.setAllGraphTypes(StatGraphHistogram);
    document.options.dataSets[0].column1 = 0;
}

/// The frame's corners A, B, C, D at (x, y) and size w x h.
inline void placeFrame(ZrFigStat &figure, double x, double y, double w, double h)
{
    const ZrVector corners[]
        = {ZrVector(x, y), ZrVector(x + w, y), ZrVector(x + w, y + h), ZrVector(x, y + h)};
    for (int i = 0; i < 4; ++i)
        figure.points.editPoint(i)->position = corners[i];
    figure.creationStep = 3;
    figure.needsUpdate = true;
    figure.recompute();
}
