// Annotations added from the function menu and edited by a right click.
#include "ZrG5UiInterface.h"

#include "ZrAnnotationList.h"
#include "ZrGraphWidget.h"
#include "ZrUndoCreate.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <memory>

// Turns the point behind the function menu into an annotation and edits the one selected. Both
// menu slots start from the graph's annotation options and end in addBuiltAnnotation, which
// appends to the annotation list, or only emits the annotation when there is no list. An appended
// annotation is recorded for undo, if there is an undo list, and its index becomes the selected
// one, which editAnnotation reads.
void ZrG5UiInterface::addBuiltAnnotation(std::unique_ptr<ZrAnnotation> annotation)
{
    if (!annotations) {
        // A graph of a drawing: the drawing takes it; nothing is kept.
        emit addAnnotation(*annotation);
        return;
    }
    // From here the unique_ptr no longer owns the annotation; the list holds the raw pointer.
    ZrAnnotation *added = annotation.release();
    const int index = annotations->append(added);
    if (undoList) {
        undoList->beginGroup();
        undoList->push(new ZrUndoCreate<ZrAnnotation, ZrAnnotationList>(annotations, added));
        undoList->endGroup();
    }
    *selectedAnnotation = index;
    annotations->clearSelection();
}

void ZrG5UiInterface::_addAnnotation()
{
    if (!graph)
        return;
    auto annotation = std::make_unique<ZrAnnotation>(graph->annotationOptions);
    annotation->copyContent(menuAnnotation);
    addBuiltAnnotation(std::move(annotation));
}

void ZrG5UiInterface::_addBlankAnnotation()
{
    if (!graph)
        return;
    auto annotation = std::make_unique<ZrAnnotation>(graph->annotationOptions);
    // The box stands where the point's label stood.
    annotation->boxRect = menuAnnotation.boxRect;
    annotation->labelPosition = ZrVector(menuAnnotation.boxRect.topLeft());
    annotation->setAnchorPlacement(
        menuValue, QPointF(menuPos), ZrOptionsAnnotation::NoAnchor, false);
    annotation->setPlainText(tr("Right Click to Edit"));
    addBuiltAnnotation(std::move(annotation));
}

void ZrG5UiInterface::editAnnotation(ZrUndoList *undoList, ZrOptionsAnnotation *options)
{
    emit movingFocus();
    if (!annotations || !options)
        return;
    const int index = *selectedAnnotation;
    if (!isInside(index, int(annotations->items.size())))
        return;
    // The record is built before the edit so that it captures the old state. Without an undo list
    // nothing takes it, so it is deleted here.
    auto *record = new ZrUndoEdit<ZrAnnotation>(annotations->items[index]);
    annotations->editProperties(index, options);
    if (!undoList) {
        delete record;
        return;
    }
    undoList->beginGroup();
    undoList->push(record);
    undoList->endGroup();
}
