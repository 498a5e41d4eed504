#pragma once

class QWidget;

/// A window of the program built without a Qt parent (the statistics graph
/// editor, owned by its figure) belongs to the main window all the same:
/// the main window is its transient parent, so a desktop keeps it above
/// the main window, and window modality blocks the main window while it is
/// open.
namespace ZrWindowOwner {
/// The window that owns the program's other windows: the active window
/// when it is a main window, else the first visible main window; null
/// when none is shown.
QWidget *mainWindow();
/// Makes owner the transient parent of window (a top-level widget without
/// a Qt parent) before it is shown; nothing for a null owner.
void attach(QWidget *window, QWidget *owner);
} // namespace ZrWindowOwner
