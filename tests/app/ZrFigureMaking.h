#pragma once

#include "GADAttractedPoint.h"
#include "ZrDrawTool.h"
#include "ZrDrawWidget.h"
#include "ZrFigure.h"
#include "ZrVector.h"

#include <QPoint>

namespace ZrProgramTest {
/// Codes a page makes from the mouse on their own: not the selection
/// rectangle, the eraser's stroke, the gallery tools, regions, groups,
/// annotations and annotated points, which only other figures or commands
/// make.
inline bool madeByProtocol(int code)
{
    return code != ToolSelect && code != ToolEraser && code != ToolGallerySelect
        && code != ToolGalleryUse && code < FigureRegion;
}

/// A figure of the code made as the page makes one from the mouse: placed
/// click by click (page units, size times a 900 by 700 pattern) until it
/// says it is complete, then added; null when the page refused it.
inline ZrFigure *makeFigure(ZrDrawWidget *page, int code, ZrVector origin, double size = 1.0)
{
    page->setTool(code);
    ZrFigure *figure = page->createFigure(code);
    if (!figure)
        return nullptr;
    figure->setScale(page->scale());
    const ZrVector steps[] = {ZrVector(0, 0), ZrVector(900, 0), ZrVector(900, 700),
        ZrVector(0, 700), ZrVector(300, 300), ZrVector(600, 200), ZrVector(200, 500)};
    bool complete = false;
    for (int i = 0; i < 7 && !complete; ++i) {
        GADAttractedPoint at(origin + ZrVector(steps[i].x * size, steps[i].y * size));
        figure->placeControlPoint(&at);
        complete = figure->nextCreationStep();
    }
    if (!complete && figure->pointCount > 1) {
        // Polygon-like figures end on a double click: the moving point goes.
        --figure->pointCount;
        --figure->creationStep;
    }
    figure->recompute();
    page->pendingFigure = figure;
    bool accepted = false;
    // The tree's design dialog answers its shown design, "2,3,3".
    page->finishCreation(&accepted, QPoint());
    return accepted ? figure : nullptr;
}
} // namespace ZrProgramTest
