/*
 * Holds one program-wide pointer to the options dialog and makes a run of it undoable: the options
 * are captured before the dialog edits them in place, then either restored or handed to the undo
 * list.
 */
#include "ZrStatOptionsOpener.h"

#include "ZrInteraction.h"
#include "ZrStatData3.h"
#include "ZrStatUndo.h"

namespace {
ZrStatOptionsOpener *current = nullptr;
} // namespace

void ZrStatOptionsOpener::install(ZrStatOptionsOpener *opener)
{
    current = opener;
}

ZrStatOptionsOpener *ZrStatOptionsOpener::installed()
{
    return current;
}

bool ZrStatOptionsOpener::run(ZrStatData3 *document, ZrUndoList *undoList, int editKind,
    int dataSet, int item, QWidget *parent)
{
    if (!document)
        return false;
    if (!current) {
        ZrInteraction::instance().beep();
        return false;
    }
    auto snapshot = std::make_unique<ZrUndoEdit<ZrOptionStat3>>(&document->options);
    if (!current->editGraphOptions(document, editKind, dataSet, item, parent)) {
        // The pages may already have changed options by now, so rejecting has to write the
        // snapshot back.
        snapshot->undo();
        return false;
    }
    pushUndoGroup(undoList, std::move(snapshot));
    return true;
}
