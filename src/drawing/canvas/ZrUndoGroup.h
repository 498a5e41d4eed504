#pragma once

#include "GADRectangle.h"
#include "ZrUndoRec.h"
#include "ZrVector.h"

#include <QVector>

class ZrFigGroup;
class ZrFigureVector;

/// The two steps between a group and its children on the page, which the
/// group and ungroup records run in opposite directions. Neither the group
/// nor the vector is owned.
class ZrUndoGroupSteps : public ZrUndoRec
{
public:
    ZrUndoGroupSteps(ZrFigureVector *figures, ZrFigGroup *group);

    /// The children go back to the page in page coordinates (their frame is
    /// kept in `frame`), at `childPlaces` when known, else on top; the group
    /// goes into the removed list.
    void ungroupStep();
    /// The children leave the page and take per-mille coordinates of the
    /// group's frame (through the frame, so a turned or mirrored group
    /// regroups in place) and `frame`; the group returns at `groupPlace`,
    /// else on top.
    void regroupStep();

    ZrFigureVector *figures;
    ZrFigGroup *group;
    /// The children's frame as the last ungroup step found it; null before.
    GADRectangle frame;
    /// The live index each child had before the group was made, in child
    /// order; empty for a group the page did not make from its figures.
    QVector<int> childPlaces;
    /// The group's live index before it was dissolved; -1 for the top.
    int groupPlace = -1;
    /// The children's stored positions before the command, in child order
    /// (page coordinates before a group, per mille before an ungroup): the
    /// conversion through the frame is not exact, so undo gives them back.
    QVector<QVector<ZrVector>> childPositions;

    /// Records the children's stored positions as they are now.
    void keepChildPositions();
    /// Gives the children the recorded positions, when they are known for
    /// the same children and points.
    void restoreChildPositions();
};

/// Recorded when a group is made: undo ungroups, redo regroups.
class ZrUndoGroup : public ZrUndoGroupSteps
{
public:
    using ZrUndoGroupSteps::ZrUndoGroupSteps;
    void undo() override
    {
        ungroupStep();
        restoreChildPositions();
    }
    void redo() override { regroupStep(); }
};

/// Recorded when a group is dissolved: undo regroups, redo ungroups.
class ZrUndoUngroup : public ZrUndoGroupSteps
{
public:
    using ZrUndoGroupSteps::ZrUndoGroupSteps;
    void undo() override
    {
        regroupStep();
        restoreChildPositions();
    }
    void redo() override { ungroupStep(); }
};
