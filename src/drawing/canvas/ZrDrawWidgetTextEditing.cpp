// In-place editing of text boxes and annotation figures: the document's
// text editor and annotation toolbar bound to the figure while it is edited.
#include "ZrDrawWidget.h"

#include "ZrDrawCollection.h"
#include "ZrDrawTool.h"
#include "ZrFigure.h"
#include "ZrInPlaceEditFigure.h"
#include "ZrUndoCreate.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

namespace {

ZrDrawCollection *drawDocument(ZrGraphicCollection *owner)
{
    return qobject_cast<ZrDrawCollection *>(owner);
}

} // namespace

void ZrDrawWidget::beginTextBoxEdit(ZrFigure *figure, void *context)
{
    ZrInPlaceEditFigure *edited = ZrInPlaceEditFigure::of(figure);
    if (!edited || figure->typeCode != ToolText)
        return;
    holdSettledStates();
    textEditUndo = figure->newUndoEdit();
    textEditFigure = figure;
    textEditNewBox = figures.indexOf(figure) < 0;
    textEditGroupsBefore = undoList()->recordedGroups();
    edited->setPage(this);
    textEditing = true;
    ZrDrawCollection *document = drawDocument(owner());
    edited->beginEdit(document ? document->textEditor.data() : nullptr, nullptr, context);
    if (document)
        emit document->showTextEditor();
}

void ZrDrawWidget::beginAnnotationEdit(ZrFigure *figure, void *context)
{
    ZrInPlaceEditFigure *edited = ZrInPlaceEditFigure::of(figure);
    if (!edited || figure->typeCode != FigureAnnotation)
        return;
    holdSettledStates();
    textEditUndo = figure->newUndoEdit();
    textEditFigure = figure;
    textEditing = true;
    ZrDrawCollection *document = drawDocument(owner());
    edited->beginEdit(document ? document->textEditor.data() : nullptr,
        document ? document->annotationToolbar.data() : nullptr, context);
    if (document) {
        emit document->showTextEditor();
        emit document->showAnnotationToolbar();
    }
}

bool ZrDrawWidget::endTextBoxEdit()
{
    if (!textEditing)
        return false;
    setFocus();
    ZrFigure *figure = textEditFigure;
    ZrInPlaceEditFigure *edited = ZrInPlaceEditFigure::of(figure);
    if (!edited || figure->typeCode != ToolText)
        return false;
    edited->endEdit(nullptr);
    if (ZrDrawCollection *document = drawDocument(owner()))
        emit document->hideTextEditor();
    ZrUndoList *list = undoList();
    const bool onPage = figures.indexOf(figure) >= 0;
    // The typing of a new box belongs to the step that made it (the only
    // group since the edit began): undo takes the box away as typed, and a
    // box left empty leaves no step at all.
    const bool typedNewBox
        = textEditNewBox && onPage && list->recordedGroups() == textEditGroupsBefore + 1;
    if (textEditUndo && typedNewBox && edited->isEmpty()) {
        textEditUndo.reset();
        list->dropLast();
        selection.removeItem(figure);
        list->beginGroup();
        removeFigureWithUndo(figure);
        list->endGroup();
        list->dropLast();
        emit selectionChanged();
    } else if (textEditUndo && typedNewBox) {
        // The step that made the box is made again around the box as typed;
        // the page's states of it follow in that step.
        textEditUndo.reset();
        list->dropLast();
        list->beginGroup();
        list->push(new ZrUndoCreate<ZrFigure, ZrFigureVector>(&figures, figure));
        list->endGroup();
    } else if (textEditUndo) {
        list->beginGroup();
        list->push(textEditUndo.release());
        if (edited->isEmpty() && onPage) {
            selection.removeItem(figure);
            removeFigureWithUndo(figure);
            emit selectionChanged();
        }
        list->endGroup();
    }
    textEditUndo.reset();
    textEditNewBox = false;
    textEditFigure = nullptr;
    textEditing = false;
    rebuildSnapCaches();
    updateAll();
    return true;
}

bool ZrDrawWidget::endAnnotationEdit()
{
    if (!textEditing)
        return false;
    setFocus();
    ZrFigure *figure = textEditFigure;
    ZrInPlaceEditFigure *edited = ZrInPlaceEditFigure::of(figure);
    if (!edited || figure->typeCode != FigureAnnotation)
        return false;
    edited->endEdit(nullptr);
    if (ZrDrawCollection *document = drawDocument(owner())) {
        emit document->hideTextEditor();
        emit document->hideAnnotationToolbar();
    }
    if (textEditUndo) {
        ZrUndoList *list = undoList();
        list->beginGroup();
        list->push(textEditUndo.release());
        list->endGroup();
    }
    textEditUndo.reset();
    textEditFigure = nullptr;
    textEditing = false;
    updateAll();
    return true;
}
