// The page's figure clipboard: copy, cut and paste through the document's
// clipboard, and pasting a foreign picture from the system clipboard. The
// clipboard's copies are the document's own (its registry and constants):
// nothing of the page they came from, so they outlive it.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrDrawCollection.h"
#include "ZrFigBitmap.h"
#include "ZrIdRemapTable.h"
#include "ZrUndoConstants.h"
#include "ZrUndoCreate.h"
#include "ZrUndoList.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {
// Where a pasted foreign picture's top-left corner lands.
constexpr double pastedPictureOrigin = 1000.0;

ZrFigureVector *documentClipboard(ZrGraphicCollection *document)
{
    auto *drawing = qobject_cast<ZrDrawCollection *>(document);
    return drawing ? &drawing->clipboard : nullptr;
}

// Every attachment of the figures becomes a dependent of the figures it
// names in their registry.
void registerAll(const QVector<ZrFigure *> &list)
{
    for (ZrFigure *figure : list)
        if (figure)
            figure->registerAttachments(figure->factory);
}
} // namespace

void ZrDrawWidget::copy()
{
    auto *document = qobject_cast<ZrDrawCollection *>(owner());
    if (!document)
        return;
    document->clearClipboard();
    ZrFigureVector &clipboard = document->clipboard;
    // The copies keep the constants as they are now; no animation runs on
    // the clipboard.
    ZrConstantsState held(constants);
    held.animating = false;
    held.applyTo(document->clipboardConstants);
    ZrIdRemapTable table;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (!figure)
            continue;
        // A gallery figure is copied as a group; the figure on the page
        // stays as it is.
        const int code = figure->typeCode == ToolGalleryUse ? FigureGroup : figure->typeCode;
        ZrFigure *copy = document->clipboardRegistry.create(code, fullLineDefaults ? 1 : 0);
        if (!copy)
            continue;
        copy->copyFrom(figure);
        copy->typeCode = code;
        table.add(figure->id, copy->id);
        copy->setConstantSet(&document->clipboardConstants);
        clipboard.prepend(copy);
    }
    for (qsizetype i = clipboard.items.size() - 1; i >= 0; --i)
        clipboard.items.at(i)->remapIds(&table);
    registerAll(clipboard.items);
}

void ZrDrawWidget::cut()
{
    copy();
    deleteSelection();
}

void ZrDrawWidget::paste()
{
    ZrGraphicCollection *document = owner();
    ZrFigureVector *clipboard = documentClipboard(document);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    const QImage image = data ? qvariant_cast<QImage>(data->imageData()) : QImage();
    // Nothing to paste: no step, and the redo history stays.
    if ((!clipboard || clipboard->items.isEmpty()) && image.isNull())
        return;
    clearSelection();
    // A graph pasted takes the selection keys as a figure, as one a click
    // has just selected.
    pressedWithEmptySelection = true;
    holdSettledStates();
    ZrUndoList *list = undoList();
    list->beginGroup();

    if (clipboard && !clipboard->items.isEmpty()) {
        if (document->isCopiedPicture(data))
            pasteClipboardFigures(*clipboard);
        else // the system clipboard holds something newer
            qobject_cast<ZrDrawCollection *>(document)->clearClipboard();
    }
    if ((!clipboard || clipboard->items.isEmpty()) && !image.isNull())
        pastePicture(image);

    lastCreated = nullptr;
    list->endGroup();
    rebuildSnapCaches();
    updateAll();
}

void ZrDrawWidget::pasteClipboardFigures(ZrFigureVector &clipboard)
{
    ZrUndoList *list = undoList();
    ZrIdRemapTable table;
    const double step = grid.size;
    for (qsizetype i = clipboard.items.size() - 1; i >= 0; --i) {
        ZrFigure *source = clipboard.items.at(i);
        source->points.offsetAll(step, step);
        ZrFigure *figure = createFigure(source->typeCode);
        if (!figure)
            continue;
        figure->copyFrom(source);
        figure->setConstantSet(&constants);
        table.add(source->id, figure->id);
        selection.append(figure);
        emit selectionChanged();
        figures.append(figure);
        figure->recompute();
        figure->setScale(scale());
        list->push(new ZrUndoCreate<ZrFigure, ZrFigureVector>(&figures, figure));
    }
    for (qsizetype i = selection.items.size() - 1; i >= 0; --i) {
        ZrFigure *figure = selection.items.at(i);
        figure->recompute();
        figure->updateDependents(0);
        figure->remapIds(&table);
    }
    registerAll(selection.items);
    for (qsizetype i = figures.items.size() - 1; i >= 0; --i)
        if (ZrFigure *figure = figures.items.at(i))
            figure->recompute();
    for (ZrFigure *figure : std::as_const(selection.items))
        figure->solveAttachments(0);
    for (qsizetype i = figures.items.size() - 1; i >= 0; --i)
        if (ZrFigure *figure = figures.items.at(i))
            figure->recompute();
}

void ZrDrawWidget::pastePicture(const QImage &image)
{
    auto *picture = dynamic_cast<ZrFigBitmap *>(figureRegistry.create(ToolPicture, 0));
    if (!picture)
        return;
    picture->bitmapData()->image = image;
    picture->bitmapData()->hasImage = true;
    const double s = scale();
    GADAttractedPoint first(ZrVector(pastedPictureOrigin, pastedPictureOrigin));
    GADAttractedPoint second(ZrVector(
        pastedPictureOrigin + image.width() * s, pastedPictureOrigin + image.height() * s));
    picture->creationStep = 0;
    picture->placeControlPoint(&first);
    picture->nextCreationStep();
    picture->placeControlPoint(&second);
    picture->nextCreationStep();
    picture->setRenderMode(0);
    picture->setScale(s);
    picture->recompute();
    addFigure(picture);
}
