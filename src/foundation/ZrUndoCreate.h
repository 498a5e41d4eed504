#pragma once

#include "ZrUndoRec.h"

#include <QString>
#include <QtGlobal>

/// Record of an item added to an owning list (a ZrObjectVector or a class
/// derived from it): undo moves the item to the list's removed items, redo
/// brings it back. The record never deletes the item.
template<typename T, typename List> class ZrUndoCreate : public ZrUndoRec
{
public:
    ZrUndoCreate(List *list, T *item) : list(list), item(item) { }

    void describe(QString &out) override
    {
        out += QStringLiteral("UndoCreate %1 \r\n").arg(reinterpret_cast<quintptr>(item));
    }
    void undo() override
    {
        if (list && item)
            list->moveToRemoved(item);
    }
    void redo() override
    {
        if (list && item)
            list->restoreRemoved(item);
    }

    List *list; ///< not owned
    T *item; ///< not owned: the list holds it, live or removed
};
