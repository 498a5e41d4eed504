#pragma once

#include "ZrPropertiesPage.h"

class QLabel;
class QPushButton;

/// The page "Reset" of the preferences: deletes the settings file (every
/// component then reads its built-in defaults) or opens it in the desktop's
/// editor. It holds no option to commit.
class ZrResetPreferencesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// settingsFile: the full path of the program's settings store.
    explicit ZrResetPreferencesPage(const QString &settingsFile, QWidget *parent = nullptr);

    QString settingsFile;
    QLabel *label = nullptr;
    QPushButton *resetButton = nullptr;
    QPushButton *editConfigButton = nullptr;

public slots:
    void reset();
    void editConfig();

signals:
    /// The settings file was deleted on the user's confirmation.
    void optionsReset();
};
