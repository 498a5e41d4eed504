// The page's commands on the selection: grouping and ungrouping, the
// property command, copying another page and the attachment query.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrFigGroup.h"
#include "ZrIdRemapTable.h"
#include "ZrUndoGroup.h"
#include "ZrUndoList.h"

#include <QMouseEvent>

namespace {
// The tree diagram's property dialog answers this to be ungrouped.
constexpr int ungroupCommand = 62;
// `dragMode` while a control point is dragged.
constexpr int controlPointDrag = 2;

// Pushes the record in a group of its own. Answers whether the list took
// it; a refused record is deleted here.
bool pushInOwnGroup(ZrUndoList *list, std::unique_ptr<ZrUndoRec> record)
{
    if (!list || !record)
        return false;
    list->beginGroup();
    const bool taken = list->push(record.get());
    list->endGroup();
    if (taken)
        record.release();
    return taken;
}
} // namespace

void ZrDrawWidget::forgetHover(const ZrFigure *figure)
{
    if (hoverFigure == figure)
        hoverFigure = nullptr;
    if (hoverFigure2 == figure)
        hoverFigure2 = nullptr;
}

void ZrDrawWidget::group()
{
    auto *made = static_cast<ZrFigGroup *>(createFigure(FigureGroup));
    if (!made)
        return;
    made->setScale(scale());
    const QRect r = selectionRect(1);
    const ZrVector corners[] = {ZrVector(r.left(), r.top()), ZrVector(r.right(), r.top()),
        ZrVector(r.right(), r.bottom()), ZrVector(r.left(), r.bottom())};
    for (int i = 0; i < 4; ++i)
        made->points.editPoint(i)->position = corners[i];
    const GADRectangle frame = ZrFigGroup::frameOf(corners[0], corners[1], corners[2], corners[3]);

    pushInOwnGroup(undoList(), std::make_unique<ZrUndoGroup>(&figures, made));

    for (ZrFigure *member : std::as_const(selection.items)) {
        if (!member)
            continue;
        figures.removeItem(member);
        made->convertToFrame(member);
        member->points.setFrame(frame);
        member->recompute();
        member->updateDependents(0);
        made->children.append(member);
        ++member->groupDepth;
        forgetHover(member);
    }
    made->needsUpdate = true;
    made->recompute();

    figures.append(made);
    linkAttachments(made);
    rebuildSnapCaches();
    updateAll();
    clearSelection();
    selection.append(made);
    syncCurrentStyle();
    updateAll();
}

void ZrDrawWidget::unGroup()
{
    auto *dissolved = selectionCount() == 1 && firstSelected() && firstSelected()->isGroup
        ? dynamic_cast<ZrFigGroup *>(firstSelected())
        : nullptr;
    if (dissolved) {
        // The record's own ungroup step dissolves the group, so that its
        // frame is known to the first undo.
        auto record = std::make_unique<ZrUndoUngroup>(&figures, dissolved);
        clearSelection();
        record->ungroupStep();
        pushInOwnGroup(undoList(), std::move(record));
        for (ZrFigure *child : std::as_const(dissolved->children)) {
            if (!child)
                continue;
            selection.append(child);
            forgetHover(child);
        }
    }
    syncCurrentStyle();
    rebuildSnapCaches();
    updateAll();
}

void ZrDrawWidget::editFigureProperties()
{
    if (selectionCount() != 1 || dragMode == controlPointDrag) {
        if (tool == ToolArcCompass || tool == ToolCircleCompass)
            compassOpening = -1;
        return;
    }
    ZrFigure *figure = firstSelected();
    if (!figure)
        return;
    pushInOwnGroup(undoList(), figure->newUndoEdit());
    editingProperties = true;
    int command = 0;
    if (figure->handlesGraphTool(graphTool)) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0), QPointF(0, 0),
            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        figure->graphDoubleClick(&release, undoList(), graphTool, &hoverAnnotation, zoom());
    } else {
        command = figure->showProperties(undoList(), pressPos, pressGlobalPos);
    }
    editingProperties = false;
    if (command == ungroupCommand)
        unGroup();
    if (tool != ToolSelect)
        clearSelection();
    rebuildSnapCaches();
    figure->solveAttachments(0);
}

void ZrDrawWidget::copyPage(ZrDrawWidget *source)
{
    if (!source || source == this)
        return;
    figures.copyFrom(source->figures);
    figures.setConstantSet(&constants);
    // The copies' attachments name the source's figures: rewrite them to
    // the copies and register them there.
    ZrIdRemapTable table;
    for (const QVector<ZrFigure *> *list : {&figures.items, &figures.removed})
        for (ZrFigure *copy : *list)
            if (copy && copy->copySource)
                table.add(copy->copySource->id, copy->id);
    for (const QVector<ZrFigure *> *list : {&figures.items, &figures.removed})
        for (ZrFigure *copy : *list)
            if (copy)
                copy->remapIds(&table);
    for (ZrFigure *copy : std::as_const(figures.items))
        if (copy)
            linkAttachments(copy);
    grid = source->grid;
    if (tool != ToolSelect) {
        clearSelection();
        tool = ToolSelect;
    }
    rebuildSnapCaches();
    updateAll();
    emit transientPropertiesChanged();
    emit toolChanged(ToolSelect);
}

bool ZrDrawWidget::selectionHasAttachments()
{
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        for (const ZrControlPoint &point : figure->points.points)
            if (point.hasAttachment() && point.attachment().kind != ZrAttachmentKind::None)
                return true;
    }
    return false;
}
