#pragma once

#include <QString>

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

bool isShiftDown();
bool isControlDown();
bool isAltDown();
