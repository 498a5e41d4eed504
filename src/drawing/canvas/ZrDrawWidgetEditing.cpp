// Editing the selection: moves, nudges, control-point drags, the end of a
// rotation, deletion, and the undo records they push.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawUndo.h"
#include "ZrFigure.h"
#include "ZrUndoList.h"

#include <QKeyEvent>

#include <algorithm>

namespace {
// Nudge steps in page units: Shift alone, Control alone, anything else.
constexpr int fineNudge = 5;
constexpr int coarseNudge = 100;
constexpr int normalNudge = 25;

bool isLocked(const ZrFigure *figure)
{
    return figure->style && figure->style->locked;
}

// Pushes into the open group; a record the list refuses is deleted here.
void pushOwned(ZrUndoList *list, std::unique_ptr<ZrUndoRec> record)
{
    if (record && list->push(record.get()))
        record.release();
}
} // namespace

ZrVector ZrDrawWidget::selectionAnchor()
{
    // A locked figure stays where it is: the first one that moves tells
    // how far the selection went.
    ZrFigure *first = firstSelected();
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure && !isLocked(figure)) {
            first = figure;
            break;
        }
    }
    if (!first || first->points.count() < 1)
        return ZrVector(0, 0);
    return first->points.at(0)->position;
}

void ZrDrawWidget::pushTranslateUndo(ZrVector offset)
{
    ZrUndoList *list = undoList();
    list->beginGroup();
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure)
            pushOwned(list, std::make_unique<ZrUndoFigTranslate>(figure, offset));
    }
    list->endGroup();
}

void ZrDrawWidget::pushModifyControlPointUndo(int index, GADAttractedPoint newCandidate,
    GADAttractedPoint oldCandidate, ZrVector newPosition, ZrVector oldPosition)
{
    ZrUndoList *list = undoList();
    list->beginGroup();
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        auto record = std::make_unique<ZrUndoFigModifyCP>(
            index, newCandidate, oldCandidate, figure, newPosition, oldPosition);
        if (figure == firstSelected() && pressPointPositions.size() == figure->points.count()) {
            record->oldPositions = pressPointPositions;
            record->newPositions = ZrUndoFigModifyCP::positionsOf(figure);
            // Undone after the drag's replay: the figure comes back exactly
            // as it was, whatever the replay derived from the old position.
            pushOwned(list, std::move(pressFigureState));
        }
        pushOwned(list, std::move(record));
    }
    list->endGroup();
}

void ZrDrawWidget::moveSelectionBy(ZrVector d)
{
    holdSettledStates();
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure)
            figure->updateDependents(0);
    }
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure)
            figure->translate(d);
    }
    rebuildSnapCaches();
}

void ZrDrawWidget::dragSelectedControlPoint(
    int index, const GADAttractedPoint &at, ZrVector pos, bool final)
{
    holdSettledStates();
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure)
            figure->updateDependents(0);
    }
    ZrFigure *first = firstSelected();
    if (!first || index < 0 || index >= first->points.count())
        return;
    const ZrAttachment before = first->points.at(index)->attachment();
    first->dragControlPoint(index, at, pos, final, false);
    const ZrAttachment &after = first->points.at(index)->attachment();
    // Attached elsewhere now: the figures it was on drop their records, or
    // deleting one of them would free the point.
    const qint32 oldIds[] = {before.firstFigureId, before.secondFigureId, before.thirdFigureId};
    const qint32 newIds[] = {after.firstFigureId, after.secondFigureId, after.thirdFigureId};
    if (before.kind != ZrAttachmentKind::None && after.kind != ZrAttachmentKind::None
        && (before.kind != after.kind || !std::equal(oldIds, oldIds + 3, newIds))) {
        for (const qint32 targetId : oldIds) {
            ZrFigure *target
                = targetId == -1 || !first->factory ? nullptr : first->factory->figureAt(targetId);
            if (target)
                target->removeDependent(first->id, index);
        }
    }
    registerPointAttachment(first, index);
}

void ZrDrawWidget::endRotation()
{
    rotating = false;
    ZrUndoList *list = undoList();
    list->beginGroup();
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure || isLocked(figure))
            continue;
        pushOwned(list, figure->newUndoEdit());
        figure->applyRotation();
        figure->setRenderMode(0);
    }
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure && !isLocked(figure))
            figure->refreshAfterRotation();
    }
    list->endGroup();
    rebuildSnapCaches();
}

void ZrDrawWidget::deleteSelection()
{
    if (selectionCount() == 0)
        return;
    holdSettledStates();
    ZrUndoList *list = undoList();
    list->beginGroup();
    const QVector<ZrFigure *> removing = selection.items;
    // A removal frees the points attached to the figure. Their figures'
    // snapshots, and the re-link that undo runs after them, give the
    // attachments back.
    QVector<ZrFigure *> freed;
    for (ZrFigure *figure : removing) {
        if (!figure)
            continue;
        for (const ZrAttachment &held : std::as_const(figure->dependents)) {
            ZrFigure *dependent
                = figure->factory ? figure->factory->figureAt(held.dependentFigureId) : nullptr;
            if (dependent && dependent != figure && !freed.contains(dependent))
                freed.append(dependent);
        }
    }
    for (ZrFigure *dependent : std::as_const(freed))
        pushOwned(list, std::make_unique<ZrUndoLinkAttachments>(dependent));
    for (ZrFigure *dependent : std::as_const(freed))
        pushOwned(list, dependent->newUndoEdit());
    for (ZrFigure *figure : removing) {
        if (figure)
            removeFigureWithUndo(figure);
    }
    list->endGroup();
    clearSelection();
    rebuildSnapCaches();
    syncCurrentStyle();
    updateAll();
}

void ZrDrawWidget::deleteKey()
{
    if (textEditing)
        return;
    // Only while it is on the page: an undo may have taken it off, or a
    // group taken it in.
    if (lastCreated && figures.items.contains(lastCreated)) {
        clearSelection();
        selection.append(lastCreated);
        emit selectionChanged();
        lastCreated = nullptr;
    }
    deleteSelection();
}

void ZrDrawWidget::nudgeSelection(int dx, int dy)
{
    const ZrVector offset(dx, dy);
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        figure->translate(offset);
        figure->recompute();
    }
    pushTranslateUndo(offset);
    rebuildSnapCaches();
    update();
}

int ZrDrawWidget::nudgeStep(Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::ShiftModifier)
        return fineNudge;
    if (modifiers == Qt::ControlModifier)
        return coarseNudge;
    return normalNudge;
}

void ZrDrawWidget::nudgeUp(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(0, -nudgeStep(modifiers));
}

void ZrDrawWidget::nudgeDown(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(0, nudgeStep(modifiers));
}

void ZrDrawWidget::nudgeLeft(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(-nudgeStep(modifiers), 0);
}

void ZrDrawWidget::nudgeRight(Qt::KeyboardModifiers modifiers)
{
    nudgeSelection(nudgeStep(modifiers), 0);
}
