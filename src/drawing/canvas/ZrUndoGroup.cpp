#include "ZrUndoGroup.h"

#include "ZrFigGroup.h"
#include "ZrFigureVector.h"

ZrUndoGroupSteps::ZrUndoGroupSteps(ZrFigureVector *figures, ZrFigGroup *group)
    : figures(figures), group(group), frame(GADRectangle::nullFrame())
{ }

void ZrUndoGroupSteps::ungroupStep()
{
    if (!group || !figures)
        return;
    // The children's frames follow the group's corners only at its paints
    // and recomputes; a snapshot's undo (a rotation's) restores the corners
    // alone, so bring the frames up to date before leaving them.
    group->needsUpdate = true;
    group->recompute();
    for (ZrFigure *child : std::as_const(group->children)) {
        if (!child)
            continue;
        copyFrameExactly(frame, child->points.frame);
        for (int i = 0; i < child->points.count(); ++i)
            child->points.at(i)->position = child->points.mappedPoint(i);
        child->points.setFrame(GADRectangle::nullFrame());
        child->needsUpdate = true;
        child->recompute();
        if (child->groupDepth > 0)
            --child->groupDepth;
        figures->append(child);
    }
    figures->moveToRemoved(group);
}

void ZrUndoGroupSteps::regroupStep()
{
    if (!group || !figures)
        return;
    for (ZrFigure *child : std::as_const(group->children)) {
        if (!child)
            continue;
        const int k = figures->indexOf(child);
        if (k != -1 && k < figures->items.size())
            figures->removeAt(k);
        group->convertToFrame(child);
        child->points.setFrame(frame);
        child->recompute();
        ++child->groupDepth;
    }
    figures->restoreRemoved(group);
}
