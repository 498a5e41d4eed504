#pragma once

#include "ZrUndoRec.h"

#include <QObject>

#include <memory>
#include <vector>

/// Undo and redo stacks of records kept in numbered groups; one user action
/// is one group. Group ids are consecutive from 1; 0 means nothing to undo.
///
/// Recording: beginGroup(), push() each record (edit records are built
/// before the change), endGroup(), then perform the change. Undo of a group:
/// beginUndo(), undo() every record nextUndo() hands out, endUndo(); redo
/// likewise. Recording, undoing and redoing exclude each other.
/// The begin and end calls answer a Result as int. A QObject (with no
/// signals or slots of its own) so that those who use a list they do not
/// own hold it guarded.
class ZrUndoList : public QObject
{
public:
    enum Result {
        Done = 0,
        Busy = 1, ///< refused: recording, undoing or redoing already
        NothingToEnd = 2, ///< an end call without its begin
        NothingToUndo = 4 ///< beginUndo() at group 0 (undoing is entered anyway)
    };

    ZrUndoList();
    ZrUndoList(const ZrUndoList &) = delete;
    ZrUndoList &operator=(const ZrUndoList &) = delete;
    ~ZrUndoList();

    int beginGroup();
    /// Takes the record into the open group and owns it from then on. Without
    /// an open group (or for null) nothing is stored and false is returned:
    /// the record stays the caller's to delete.
    bool push(ZrUndoRec *record);
    int endGroup();

    /// Id of the newest group on the undo stack; 0 when there is nothing to undo.
    int currentGroup() const { return group; }
    /// Positive when a redo is possible, else 0.
    int redoDepth() const;

    int beginUndo();
    /// The next record of the group being undone, newest first; null when the
    /// group is exhausted. The list keeps owning it (it moves to the redo stack).
    ZrUndoRec *nextUndo();
    int endUndo();

    int beginRedo();
    /// The next record of the group being redone, oldest first; null when done.
    ZrUndoRec *nextRedo();
    int endRedo();

    /// Adds the record to the newest group on the undo stack after that
    /// group was closed (while nothing is recorded, undone or redone), and
    /// owns it from then on. Without such a group (or for null) nothing is
    /// stored and false is returned: the record stays the caller's.
    bool appendToNewestGroup(ZrUndoRec *record);
    /// How many groups have been recorded (closed with at least one record)
    /// since the list was made; undo, redo and clearing leave it.
    int recordedGroups() const { return recorded; }

    /// Deletes every record of the current group when the newest record
    /// belongs to it; the group id is given back, as if that group had never
    /// been recorded.
    void dropLast();
    void clearRedo();
    void clearUndo();

    /// Opens a stretch of groups that can be taken back whole (a drag that
    /// records each of its steps): the redo history its first group clears
    /// is set aside until the stretch ends. A stretch still open is kept
    /// first.
    void beginStretch();
    /// Keeps what the open stretch recorded; the redo history set aside goes.
    void keepStretch();
    /// Undoes the open stretch's groups, newest first, and deletes them: the
    /// groups, the counts and the redo history are as at beginStretch, as if
    /// nothing had been recorded. False when no stretch is open; an undo or
    /// redo inside a stretch keeps it.
    bool takeBackStretch();
    /// Deletes the open stretch's groups without undoing them and records
    /// the record (built at beginStretch, so that its undo gives back the
    /// state then) as one group in their place; for null it records
    /// nothing, and the counts and the redo history are as at
    /// beginStretch. True when the record (if any) is the list's; false
    /// when no stretch is open, and nothing changes.
    bool foldStretch(ZrUndoRec *record);
    bool stretchOpen() const { return stretch.open; }

private:
    using Stack = std::vector<std::unique_ptr<ZrUndoRec>>;

    /// Where an open stretch began.
    struct Stretch
    {
        bool open = false;
        int group = 0;
        int recorded = 0;
        int redoGroup = 0;
        size_t records = 0;
        Stack redo;
    };

    bool recording = false;
    bool undoing = false;
    bool redoing = false;
    int group = 0; ///< newest group on the undo stack; never below 0
    int redoGroup = 0; ///< the group that the next redo brings back
    int groupCount = 0; ///< records pushed into the open group
    int recorded = 0; ///< groups closed with records
    Stack undoStack; ///< oldest first
    Stack redoStack; ///< the group to redo next at the end
    Stretch stretch;
};
