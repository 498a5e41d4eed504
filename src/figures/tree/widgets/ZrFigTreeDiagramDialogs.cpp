// The tree diagram's operations that reach the user: its two dialogs and
// the beep for a design too large to build.

#include "ZrFigTreeDiagram.h"

#include "ZrInteraction.h"
#include "ZrTreeDialogOpener.h"

bool ZrFigTreeDiagram::postAddDialog(QPoint)
{
    ZrTreeDialogOpener *opener = ZrTreeDialogOpener::installed();
    if (!opener)
        return false;
    // A closed window, or a design too large to build, cancels the creation.
    const std::optional<ZrTreeDesign> design = opener->designTree(this);
    if (!design)
        return false;
    applyDesign(*design);
    if (!buildLines()) {
        ZrInteraction::instance().beep();
        return false;
    }
    setRenderMode(0);
    updateTransform(false);
    recompute();
    return true;
}

int ZrFigTreeDiagram::showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos)
{
    ZrTreeDialogOpener *opener = ZrTreeDialogOpener::installed();
    if (!opener)
        return ZrFigure::showProperties(undoList, pressPos, pressGlobalPos);
    return opener->askUngroup(this) ? ungroupAnswer : 0;
}
