/*
 * Wraps a record in an undo group, giving up ownership only once push accepts it.
 */
#include "ZrStatUndo.h"

#include "ZrUndoList.h"

void pushUndoGroup(ZrUndoList *undoList, std::unique_ptr<ZrUndoRec> record)
{
    if (!undoList || !record)
        return;
    undoList->beginGroup();
    if (undoList->push(record.get()))
        record.release();
    undoList->endGroup();
}
