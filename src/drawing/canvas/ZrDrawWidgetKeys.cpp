// The page's keyboard: selection keys (none while a gesture is held),
// Escape, the line-defaults key and forwarding of every other key to the
// scroll area that shows the page.
#include "ZrDrawWidget.h"

#include "ZrEnvironment.h"
#include "ZrGraphicCollection.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QScrollArea>

void ZrDrawWidget::keyPressEvent(QKeyEvent *event)
{
    holdSettledStates();
    setKeyboardModifiers(event->modifiers());
    const int key = event->key();
    const bool deleting = key == Qt::Key_Delete || key == Qt::Key_Backspace;
    const bool selectionKey = deleting || key == Qt::Key_Left || key == Qt::Key_Up
        || key == Qt::Key_Right || key == Qt::Key_Down;
    // A nudge or a delete while a gesture is held would be undone by its
    // release and leave a step of its own: such keys do nothing then.
    if (selectionKey && leftDown && dragging) {
        event->accept();
        return;
    }
    bool used = false;
    ZrFigure *first = firstSelected();
    // A graph selected afresh (by the last click or Select All) takes the
    // selection keys as a figure (a nudge moves it): the graph does not pan
    // its axes as well, which would make a second undo step of the same key.
    const bool figureKey = selectionKey && pressedWithEmptySelection && first && first->isGraph();
    if (selectionCount() == 1 && first && first->isGraphLike() && !figureKey)
        used = first->graphKeyEvent(event, undoList(), &hoverAnnotation);

    if (selectionKey && selectionCount() > 0 && (!used || figureKey)) {
        switch (key) {
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            deleteKey();
            break;
        case Qt::Key_Left:
            nudgeLeft(event->modifiers());
            break;
        case Qt::Key_Up:
            nudgeUp(event->modifiers());
            break;
        case Qt::Key_Right:
            nudgeRight(event->modifiers());
            break;
        case Qt::Key_Down:
            nudgeDown(event->modifiers());
            break;
        default:
            break;
        }
        event->accept();
    } else if (deleting && lastCreated) {
        deleteKey();
        event->accept();
    } else if (key == Qt::Key_Escape && cancelDrag()) {
        event->accept();
    } else if (key == Qt::Key_Escape && textEditing) {
        // Escape from the text editor ends the edit here, so the next press
        // is the current tool's and not the one that ends the edit.
        if (!endTextBoxEdit())
            endAnnotationEdit();
        event->accept();
    } else if (key == Qt::Key_Escape && pendingFigure) {
        cancelCreation();
        event->accept();
    } else if (key == Qt::Key_D) {
        fullLineDefaults = !fullLineDefaults;
        event->accept();
    } else if (!(event->modifiers() & Qt::MetaModifier)) {
        // The Meta modifier marks a key as forwarded, so it comes back no more.
        ZrGraphicCollection *document = owner();
        if (document && document->scrollArea)
            QCoreApplication::postEvent(document->scrollArea,
                new QKeyEvent(QEvent::KeyPress, key, event->modifiers() | Qt::MetaModifier));
    }
    updateAll();
}
