/*
 * Finds a main window to act as owner and ties other windows to it through the transient parent of
 * their native windows.
 */
#include "ZrWindowOwner.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>
#include <QWindow>

QWidget *ZrWindowOwner::mainWindow()
{
    // The cast gives null when a dialog or no window is active, and the search below takes over.
    if (auto *active = qobject_cast<QMainWindow *>(QApplication::activeWindow()))
        return active;
    for (QWidget *candidate : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(candidate) && candidate->isVisible())
            return candidate;
    return nullptr;
}

void ZrWindowOwner::attach(QWidget *window, QWidget *owner)
{
    if (!window || !owner || window == owner)
        return;
    // The relation lives on the native windows, made here if need be.
    owner->winId();
    window->winId();
    if (QWindow *handle = window->windowHandle())
        handle->setTransientParent(owner->windowHandle());
}
