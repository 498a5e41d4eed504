// The base figure's property command and its refusal: the base operations
// that reach the user.

#include "ZrFigure.h"

#include "ZrInteraction.h"

int ZrFigure::showProperties(ZrUndoList *, QPoint, QPoint)
{
    ZrInteraction::instance().beep();
    return 0;
}

void ZrFigure::refuseEntry()
{
    ZrInteraction::instance().beep();
}
