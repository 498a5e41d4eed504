#pragma once

#include "ZrUndoRec.h"

/// Record of an item deleted from an owning list (a ZrObjectVector or a class
/// derived from it): undo restores the item from the removed items, redo
/// removes it again. The record never deletes the item.
template<typename T, typename List> class ZrUndoDelete : public ZrUndoRec
{
public:
    ZrUndoDelete(List *list, T *item) : list(list), item(item) { }

    void undo() override
    {
        if (list && item)
            list->restoreRemoved(item);
    }
    void redo() override
    {
        if (list && item)
            list->moveToRemoved(item);
    }

    List *list; ///< not owned
    T *item; ///< not owned: the list holds it, live or removed
};
