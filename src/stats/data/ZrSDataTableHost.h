#pragma once

class ZrStatData3;
class ZrUndoList;

/// What the data table needs of the statistics editor it is attached to:
/// the document it edits, the undo list it records into, and a way to mark
/// the editor modified (which repaints its graph).
///
/// After the undo list undoes or redoes a group of the table's records the
/// host calls the table's rebuildGrid(): item snapshots are restored without
/// the view or the document being told.
class ZrSDataTableHost
{
public:
    virtual ~ZrSDataTableHost() = default;
    virtual ZrStatData3 *hostDocument() = 0;
    virtual ZrUndoList *hostUndoList() = 0;
    virtual void markHostModified() = 0;
};
