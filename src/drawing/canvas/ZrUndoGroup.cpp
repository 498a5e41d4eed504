/*
 * Moves a group's children between the page and the group, in both directions, for the undo and
 * redo of grouping and ungrouping. ungroupStep() turns the children's coordinates into page
 * coordinates and keeps their frame; regroupStep() needs that frame to turn them back. The
 * conversions round, so keepChildPositions() has to run before the command for
 * restoreChildPositions() to give back exact values.
 */
#include "ZrUndoGroup.h"

#include "ZrFigGroup.h"
#include "ZrFigureVector.h"

#include <algorithm>
#include <utility>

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
    // The group leaves the live list first, since the children's places were counted without it.
    figures->moveToRemoved(group);
    // Children go back at their places in ascending order, so that each
    // place is counted among the figures already back.
    QVector<std::pair<int, ZrFigure *>> placed;
    // Places are used only when there is one for each child; otherwise all children go on top in
    // child order.
    const bool knownPlaces = childPlaces.size() == group->children.size();
    for (int at = 0; at < group->children.size(); ++at) {
        ZrFigure *child = group->children.at(at);
        if (!child)
            continue;
        copyFrameExactly(frame, child->points.frame);
        // mappedPoint() reads through the child's frame, so the positions are converted before the
        // frame is set to null.
        for (int i = 0; i < child->points.count(); ++i)
            child->points.at(i)->position = child->points.mappedPoint(i);
        child->points.setFrame(GADRectangle::nullFrame());
        child->needsUpdate = true;
        child->recompute();
        if (child->groupDepth > 0)
            --child->groupDepth;
        placed.append({knownPlaces ? childPlaces.at(at) : -1, child});
    }
    // Known places ascend and unknown ones (-1) follow in child order. With A and B grouped out of
    // A B C, C is left: inserting at 0, then 1 gives A B C, while B first would give A C B.
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        return a.first >= 0 && (b.first < 0 || a.first < b.first);
    });
    for (const auto &[place, child] : std::as_const(placed)) {
        if (place >= 0 && place <= figures->items.size())
            figures->items.insert(place, child);
        else
            figures->append(child);
    }
}

void ZrUndoGroupSteps::regroupStep()
{
    if (!group || !figures)
        return;
    for (ZrFigure *child : std::as_const(group->children)) {
        if (!child)
            continue;
        const int k = figures->indexOf(child);
        // Only an index within the live items is removed; a child found beyond them is not on the
        // page.
        if (k != -1 && k < figures->items.size())
            figures->removeAt(k);
        group->convertToFrame(child);
        child->points.setFrame(frame);
        child->recompute();
        ++child->groupDepth;
    }
    figures->restoreRemovedAt(group, groupPlace);
}

void ZrUndoGroupSteps::keepChildPositions()
{
    childPositions.clear();
    if (!group)
        return;
    for (ZrFigure *child : std::as_const(group->children)) {
        QVector<ZrVector> positions;
        // A null child still adds an empty list, which keeps the lists in step with the children.
        for (int i = 0; child && i < child->points.count(); ++i)
            positions.append(child->points.at(i)->position);
        childPositions.append(positions);
    }
}

void ZrUndoGroupSteps::restoreChildPositions()
{
    if (!group || childPositions.size() != group->children.size())
        return;
    for (int at = 0; at < group->children.size(); ++at) {
        ZrFigure *child = group->children.at(at);
        const QVector<ZrVector> &positions = childPositions.at(at);
        if (!child || positions.size() != child->points.count())
            continue;
        for (int i = 0; i < positions.size(); ++i)
            child->points.editPoint(i)->position = positions.at(i);
        child->needsUpdate = true;
        child->recompute();
        // Written again because the recompute, which needed the positions as input, may have
        // changed them.
        for (int i = 0; i < positions.size(); ++i)
            child->points.editPoint(i)->position = positions.at(i);
    }
}
