// The page's commands on the selection: grouping and ungrouping, the
// painting order, reflections, the property command, copying another page
// and the attachment query.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "GADLine.h"
#include "ZrDrawUndo.h"
#include "ZrFigGroup.h"
#include "ZrIdRemapTable.h"
#include "ZrInteraction.h"
#include "ZrMarkedPointFigure.h"
#include "ZrUndoGroup.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

#include <QMouseEvent>

#include <algorithm>
#include <vector>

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

// Whether a control point of the figure is attached to something.
bool hasLiveAttachment(const ZrFigure &figure)
{
    return std::any_of(figure.points.points.cbegin(), figure.points.points.cend(),
        [](const ZrControlPoint &point) {
            return point.hasAttachment() && point.attachment().kind != ZrAttachmentKind::None;
        });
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
    // A group deeper than a document holds could not be saved.
    int deepest = 0;
    for (const ZrFigure *member : std::as_const(selection.items))
        deepest = std::max(deepest, ZrFigGroup::nestingOf(member));
    if (deepest + 1 > ZrFigGroup::deepestNesting) {
        ZrInteraction::warning(this, QStringLiteral("Zr Draw"),
            tr("Groups can be nested at most %1 deep: the figures were not grouped.")
                .arg(ZrFigGroup::deepestNesting));
        return;
    }
    auto *made = static_cast<ZrFigGroup *>(createFigure(FigureGroup));
    if (!made)
        return;
    holdSettledStates();
    made->setScale(scale());
    // The children's own rectangle: clipped to the page, the frame of
    // figures above or left of it would be empty.
    const QRect r = selectionBounds(1);
    const ZrVector corners[] = {ZrVector(r.left(), r.top()), ZrVector(r.right(), r.top()),
        ZrVector(r.right(), r.bottom()), ZrVector(r.left(), r.bottom())};
    for (int i = 0; i < 4; ++i)
        made->points.editPoint(i)->position = corners[i];
    const GADRectangle frame = ZrFigGroup::frameOf(corners[0], corners[1], corners[2], corners[3]);

    auto record = std::make_unique<ZrUndoGroup>(&figures, made);
    for (ZrFigure *member : std::as_const(selection.items)) {
        if (!member)
            continue;
        record->childPlaces.append(figures.indexOf(member));
        QVector<ZrVector> positions;
        for (int i = 0; i < member->points.count(); ++i)
            positions.append(member->points.at(i)->position);
        record->childPositions.append(positions);
    }
    pushInOwnGroup(undoList(), std::move(record));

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
    autoMarkPoints(made);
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
        holdSettledStates();
        // The record's own ungroup step dissolves the group, so that its
        // frame is known to the first undo.
        auto record = std::make_unique<ZrUndoUngroup>(&figures, dissolved);
        record->groupPlace = figures.indexOf(dissolved);
        record->keepChildPositions();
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
    holdSettledStates();
    // The snapshot is recorded once the dialog has changed the figure:
    // opening and cancelling leaves the undo list and the modified mark as
    // they were. An editor that records its own steps (the statistics
    // editor, open beside the page) gets no snapshot step of its own.
    std::vector<std::unique_ptr<ZrUndoRec>> snapshot;
    if (std::unique_ptr<ZrUndoRec> record = figure->newUndoEdit())
        snapshot.push_back(std::move(record));
    const QByteArray before = storedBytes({figure});
    const int groupsBefore = undoList()->recordedGroups();
    editingProperties = true;
    int command = 0;
    if (figure->handlesGraphTool(graphTool)) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(0, 0), QPointF(0, 0), QPointF(0, 0),
            Qt::RightButton, Qt::NoButton, Qt::NoModifier);
        figure->graphDoubleClick(&release, undoList(), graphTool, &hoverAnnotation, zoom());
    } else {
        command = figure->showProperties(undoList(), pressPos, pressGlobalPos);
        if (figure->typeCode == ToolText)
            beginTextBoxEdit(figure, nullptr);
        else if (figure->typeCode == FigureAnnotation)
            beginAnnotationEdit(figure, nullptr);
        else if (figure->typeCode == ToolMarkedPoint)
            if (ZrMarkedPointFigure *marked = ZrMarkedPointFigure::of(figure))
                lastPointName = marked->labelText();
    }
    editingProperties = false;
    if (undoList()->recordedGroups() == groupsBefore)
        pushIfChanged(std::move(snapshot), {figure}, before);
    if (command == ungroupCommand)
        unGroup();
    if (tool != ToolSelect)
        clearSelection();
    figure->solveAttachments(0);
    rebuildSnapCaches();
    followHoverLabel();
}

void ZrDrawWidget::copyPage(ZrDrawWidget *source)
{
    if (!source || source == this)
        return;
    figures.copyFrom(source->figures, figureRegistry);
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
    return std::any_of(selection.items.cbegin(), selection.items.cend(),
        [](const ZrFigure *figure) { return figure && hasLiveAttachment(*figure); });
}

void ZrDrawWidget::clearSelectedAttachments()
{
    // One undo step: each changed figure's snapshot, then the page's
    // figure states (the snapshot alone does not clear a link on redo).
    holdSettledStates();
    ZrUndoList *list = undoList();
    bool grouped = false;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure || !hasLiveAttachment(*figure))
            continue;
        if (list && !grouped) {
            list->beginGroup();
            grouped = true;
        }
        if (std::unique_ptr<ZrUndoRec> snapshot = list ? figure->newUndoEdit() : nullptr)
            if (list->push(snapshot.get()))
                snapshot.release();
        for (ZrControlPoint &point : figure->points.points) {
            if (point.hasAttachment()) {
                ZrAttachment &attachment = point.ensureAttachment();
                attachment.kind = ZrAttachmentKind::None;
                attachment.firstFigureId = -1;
            }
        }
    }
    if (grouped) {
        list->endGroup();
        rebuildSnapCaches();
    }
    emit selectionChanged();
    updateAll();
}

namespace {
// How `arrangeSelection` moves each selected figure in the painting order.
enum Arrangement { SendToBack, BringToFront, SendBackward, BringForward };
} // namespace

void ZrDrawWidget::layoutBack()
{
    arrangeSelection(SendToBack);
}

void ZrDrawWidget::layoutFront()
{
    arrangeSelection(BringToFront);
}

void ZrDrawWidget::layoutBackward()
{
    arrangeSelection(SendBackward);
}

void ZrDrawWidget::layoutForward()
{
    arrangeSelection(BringForward);
}

void ZrDrawWidget::arrangeSelection(int how)
{
    if (!selection.items.isEmpty()) {
        holdSettledStates();
        auto snapshot = std::make_unique<ZrUndoEdit<ZrFigureVector>>(&figures);
        QVector<ZrFigure *> &order = figures.items;
        // From the last selected to the first, so that the selection keeps
        // its order at the back and the first selected ends on top.
        for (qsizetype i = selection.items.size() - 1; i >= 0; --i) {
            ZrFigure *figure = selection.items.at(i);
            const qsizetype k = figure ? order.indexOf(figure) : -1;
            if (k < 0)
                continue;
            if (how == SendToBack) {
                order.remove(k);
                order.prepend(figure);
            } else if (how == BringToFront) {
                order.remove(k);
                order.append(figure);
            } else if (how == SendBackward && k > 0) {
                order.swapItemsAt(k, k - 1);
            } else if (how == BringForward && k < order.size() - 1) {
                order.swapItemsAt(k, k + 1);
            }
        }
        pushInOwnGroup(undoList(), std::move(snapshot));
        // The order moves no point: settled as it is, as a style change.
        recordFigureStates();
    }
    updateAll();
}

void ZrDrawWidget::reflectVertical()
{
    const QRectF r = selectionRect(1);
    const QPointF c = r.center();
    reflectSelection(GADLine(ZrVector(c.x(), r.top()), ZrVector(c.x(), r.bottom())));
}

void ZrDrawWidget::reflectHorizontal()
{
    const QRectF r = selectionRect(1);
    const QPointF c = r.center();
    reflectSelection(GADLine(ZrVector(r.left(), c.y()), ZrVector(r.right(), c.y())));
}

namespace {
// Half the length of a diagonal mirror: the rectangle's smaller side, at
// least 1 so that a flat selection still gives a line.
double diagonalHalf(const QRectF &r)
{
    return qMax(qMin(r.width(), r.height()), 1.0);
}
} // namespace

void ZrDrawWidget::reflectObliqueUp()
{
    const QRectF r = selectionRect(1);
    const QPointF c = r.center();
    const double a = diagonalHalf(r);
    reflectSelection(GADLine(ZrVector(c.x() - a, c.y() + a), ZrVector(c.x() + a, c.y() - a)));
}

void ZrDrawWidget::reflectObliqueDown()
{
    const QRectF r = selectionRect(1);
    const QPointF c = r.center();
    const double a = diagonalHalf(r);
    reflectSelection(GADLine(ZrVector(c.x() - a, c.y() - a), ZrVector(c.x() + a, c.y() + a)));
}

void ZrDrawWidget::reflectSelection(const GADLine &mirror)
{
    // A locked figure may not be reflected: it keeps its place and gets no
    // record.
    holdSettledStates();
    QVector<ZrFigure *> reflected;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure || (figure->style && figure->style->locked))
            continue;
        figure->reflect(mirror);
        reflected.append(figure);
    }
    for (qsizetype i = figures.items.size() - 1; i >= 0; --i)
        if (ZrFigure *figure = figures.items.at(i))
            figure->recompute();
    if (!reflected.isEmpty()) {
        ZrUndoList *list = undoList();
        list->beginGroup();
        for (ZrFigure *figure : std::as_const(reflected)) {
            auto record = std::make_unique<ZrUndoFigReflect>(figure, mirror);
            if (list->push(record.get()))
                record.release();
        }
        list->endGroup();
    }
    rebuildSnapCaches();
    updateAll();
}
