// The base figure's property command: the one base operation that reaches
// the user.

#include "ZrFigure.h"

#include "ZrInteraction.h"

int ZrFigure::showProperties(ZrUndoList *, QPoint, QPoint)
{
    ZrInteraction::instance().beep();
    return 0;
}
