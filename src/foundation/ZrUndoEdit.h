#pragma once

#include "ZrUndoRec.h"

#include <QString>
#include <QtGlobal>

/// Snapshot record: holds the state that the live object does not have and
/// exchanges it with the object on both undo and redo, so any number of
/// undo/redo cycles alternate correctly.
template<typename T> class ZrUndoEdit : public ZrUndoRec
{
public:
    /// Snapshots *target as it is now (default construction, then assignment).
    explicit ZrUndoEdit(T *target) : target(target)
    {
        if (target)
            saved = *target;
    }

    void describe(QString &out) override
    {
        out += QStringLiteral("UndoEdit %1 \r\n").arg(reinterpret_cast<quintptr>(target));
    }
    void undo() override { exchange(); }
    void redo() override { exchange(); }

    /// Replaces the snapshot before the record is pushed.
    virtual void setSaved(const T &value) { saved = value; }

    T saved {}; ///< the other state of the object
    T *target; ///< the live object (not owned)

private:
    void exchange()
    {
        if (!target)
            return;
        T current;
        current = *target;
        *target = saved;
        saved = current;
    }
};
