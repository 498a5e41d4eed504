/*
 * Passes owned records between two stacks, taking them from the end of one for as long as they
 * carry the id of the group in hand. Three flags keep recording, undoing and redoing apart, and
 * the end calls settle the group numbers. A stretch remembers the stack depth and the counters at
 * its start, so that the groups above that depth can be undone or folded into one.
 */
#include "ZrUndoList.h"

ZrUndoList::ZrUndoList() = default;

ZrUndoList::~ZrUndoList()
{
    clearRedo();
    clearUndo();
}

int ZrUndoList::beginGroup()
{
    if (recording || undoing || redoing)
        return Busy;
    ++group;
    recording = true;
    groupCount = 0;
    // The redo history a stretch's first group clears comes back if the
    // stretch is taken back.
    if (stretch.open && stretch.redo.empty())
        stretch.redo = std::move(redoStack);
    clearRedo();
    return Done;
}

bool ZrUndoList::push(ZrUndoRec *record)
{
    if (!recording || !record)
        return false;
    record->groupId = group;
    undoStack.emplace_back(record);
    ++groupCount;
    return true;
}

int ZrUndoList::endGroup()
{
    if (!recording)
        return NothingToEnd;
    recording = false;
    if (groupCount == 0)
        --group; // an empty group leaves no trace
    else
        ++recorded;
    return Done;
}

int ZrUndoList::redoDepth() const
{
    // With groups 1 to 3 recorded, undoing 3 leaves redoGroup 3 and group 2, so 1; undoing 2 as
    // well gives 2 - 1, again 1. Read it as a yes or no, not as a count of groups.
    return redoStack.empty() ? 0 : redoGroup - group;
}

int ZrUndoList::beginUndo()
{
    if (recording || undoing || redoing)
        return Busy;
    keepStretch();
    // Entered even with nothing to undo, so that the caller's endUndo() pairs up.
    undoing = true;
    return group == 0 ? NothingToUndo : Done;
}

ZrUndoRec *ZrUndoList::nextUndo()
{
    if (!undoing || undoStack.empty() || undoStack.back()->groupId != group)
        return nullptr;
    // Moving from end to end reverses the order: records A, B are undone as B, A, which leaves A
    // last on the redo stack, so redo starts with A.
    redoStack.push_back(std::move(undoStack.back()));
    undoStack.pop_back();
    ZrUndoRec *record = redoStack.back().get();
    redoGroup = record->groupId;
    return record;
}

int ZrUndoList::endUndo()
{
    if (!undoing)
        return NothingToEnd;
    undoing = false;
    // Group 0 stays 0: at -1 the next group would get the id 0, which
    // currentGroup() reports as nothing to undo.
    if (group > 0)
        --group;
    return Done;
}

int ZrUndoList::beginRedo()
{
    if (!recording && !undoing && !redoing) {
        keepStretch();
        redoing = true;
    }
    return Done;
}

ZrUndoRec *ZrUndoList::nextRedo()
{
    if (!redoing || redoStack.empty() || redoStack.back()->groupId != redoGroup)
        return nullptr;
    undoStack.push_back(std::move(redoStack.back()));
    redoStack.pop_back();
    ZrUndoRec *record = undoStack.back().get();
    group = record->groupId;
    return record;
}

int ZrUndoList::endRedo()
{
    if (redoing) {
        // Ids are consecutive, so the next group waiting has the id one higher.
        ++redoGroup;
        redoing = false;
    }
    return Done;
}

bool ZrUndoList::appendToNewestGroup(ZrUndoRec *record)
{
    if (recording || undoing || redoing || !record || undoStack.empty()
        || undoStack.back()->groupId != group)
        return false;
    record->groupId = group;
    undoStack.emplace_back(record);
    return true;
}

void ZrUndoList::dropLast()
{
    if (undoStack.empty() || undoStack.back()->groupId != group)
        return;
    // The records are deleted without their undo() being run, so the objects stay as they are.
    while (!undoStack.empty() && undoStack.back()->groupId == group)
        undoStack.pop_back();
    if (group > 0)
        --group;
}

void ZrUndoList::clearRedo()
{
    redoStack.clear();
}

void ZrUndoList::clearUndo()
{
    undoStack.clear();
}

void ZrUndoList::beginStretch()
{
    keepStretch();
    if (recording || undoing || redoing)
        return;
    stretch.open = true;
    stretch.group = group;
    stretch.recorded = recorded;
    stretch.redoGroup = redoGroup;
    stretch.records = undoStack.size();
}

void ZrUndoList::keepStretch()
{
    stretch.open = false;
    stretch.redo.clear();
}

bool ZrUndoList::takeBackStretch()
{
    // A stack shorter than at the start has lost records from before the stretch, and the saved
    // depth no longer marks its beginning.
    if (!stretch.open || recording || undoing || redoing || undoStack.size() < stretch.records)
        return false;
    while (undoStack.size() > stretch.records) {
        undoStack.back()->undo();
        undoStack.pop_back();
    }
    group = stretch.group;
    recorded = stretch.recorded;
    // An empty set-aside history means there was none to clear or no group began; redoStack is
    // then right as it stands.
    if (!stretch.redo.empty()) {
        redoStack = std::move(stretch.redo);
        redoGroup = stretch.redoGroup;
    }
    keepStretch();
    return true;
}

bool ZrUndoList::foldStretch(ZrUndoRec *record)
{
    if (!stretch.open || recording || undoing || redoing || undoStack.size() < stretch.records)
        return false;
    while (undoStack.size() > stretch.records)
        undoStack.pop_back();
    // Opened at group 4 with steps 5 to 7 recorded, the stretch goes back to 4, and the folded
    // record becomes group 5.
    group = stretch.group;
    recorded = stretch.recorded;
    if (!record) {
        if (!stretch.redo.empty()) {
            redoStack = std::move(stretch.redo);
            redoGroup = stretch.redoGroup;
        }
        keepStretch();
        return true;
    }
    // Closed first, or beginGroup() could set a redo history aside for a stretch that is over.
    keepStretch();
    beginGroup();
    push(record);
    endGroup();
    return true;
}
