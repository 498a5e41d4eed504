#pragma once

#include <QString>
#include <QtCore/qnamespace.h>

class QWidget;

/// The program's private temporary folder, ending in "/": a folder owned by
/// the user with mode 0700 under the system's temporary location, created
/// when missing. Fixed file names are written there, so it is never shared
/// with other users and never a relative path.
QString tempFolderPath();
/// The user's home folder, ending in "/" (USERPROFILE, else HOME, else Qt's
/// home path).
QString userProfileFolder();
/// "5.009.0": major, minor padded to three digits, patch.
QString applicationVersionText();
/// Shows the file selected in the desktop's file manager (a folder is opened
/// itself). Failures are not reported. The window is not used.
void showInExplorer(QWidget *window, const QString &path);

/// Whether Shift, Control or Alt is held: by the modifiers last given to
/// setKeyboardModifiers (the page passes those of every mouse and key event
/// it handles; tests set them), else by the application's.
bool isShiftDown();
bool isControlDown();
bool isAltDown();
void setKeyboardModifiers(Qt::KeyboardModifiers modifiers);
/// Back to the application's modifiers.
void resetKeyboardModifiers();
/// The modifiers isShiftDown and its siblings read.
Qt::KeyboardModifiers currentKeyboardModifiers();

/// Gives modifiers for its lifetime, then puts back what was given before:
/// a recorded gesture replays under the modifiers it was made with.
class ZrModifierScope
{
public:
    explicit ZrModifierScope(Qt::KeyboardModifiers modifiers);
    ~ZrModifierScope();
    ZrModifierScope(const ZrModifierScope &) = delete;
    ZrModifierScope &operator=(const ZrModifierScope &) = delete;

private:
    bool wasGiven;
    Qt::KeyboardModifiers previous;
};
