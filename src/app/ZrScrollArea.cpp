/*
 * Filters arrow and page keys before the scroll area's own handling; an ignored event travels on
 * to the parent widget.
 */
#include "ZrScrollArea.h"

#include <QKeyEvent>

void ZrScrollArea::keyPressEvent(QKeyEvent *event)
{
    // An exact comparison: Meta with Shift does not count.
    const bool metaOnly = event->modifiers() == Qt::MetaModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!metaOnly) {
            event->ignore();
            return;
        }
        // The base class then sees a plain arrow key.
        event->setModifiers(Qt::NoModifier);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!metaOnly) {
            event->ignore();
            return;
        }
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}
