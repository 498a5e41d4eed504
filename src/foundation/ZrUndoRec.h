#pragma once

#include <QString>

/// Base of every undo record. Records are kept in groups by ZrUndoList, which
/// owns them once pushed; undo() and redo() always run on whole groups.
class ZrUndoRec
{
public:
    ZrUndoRec() = default;
    ZrUndoRec(const ZrUndoRec &) = delete;
    ZrUndoRec &operator=(const ZrUndoRec &) = delete;
    virtual ~ZrUndoRec() = default;

    /// Appends a one-line diagnostic text; the base appends nothing.
    virtual void describe(QString &) { }
    /// Reverts the recorded change.
    virtual void undo() = 0;
    /// Re-applies the recorded change.
    virtual void redo() = 0;

    int groupId = -1; ///< id of the group the record belongs to; -1 until pushed
};
