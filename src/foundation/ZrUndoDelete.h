#pragma once

#include "ZrUndoRec.h"

/// Record of an item deleted from an owning list (a ZrObjectVector or a class
/// derived from it), made just before the removal: undo restores the item
/// from the removed items at the place it had, redo removes it again. The
/// record never deletes the item.
template<typename T, typename List> class ZrUndoDelete : public ZrUndoRec
{
public:
    ZrUndoDelete(List *list, T *item)
        : list(list), item(item), place(list ? int(list->items.lastIndexOf(item)) : -1)
    { }

    void undo() override
    {
        if (list && item)
            list->restoreRemovedAt(item, place);
    }
    void redo() override
    {
        if (list && item)
            list->moveToRemoved(item);
    }

    List *list; ///< not owned
    T *item; ///< not owned: the list holds it, live or removed
    int place; ///< the item's live index before the removal (-1: the end)
};
