#pragma once

#include "ZrPropertiesPage.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class ZrColorButton;

/// The page "Draw: Main" of the preferences: the measurement unit, the file
/// and gallery locations, the control-point size, the selection area, the
/// bounding rectangle and the colours of working lines and attracted
/// figures. It holds no options record: it reads the settings whenever it
/// is shown and writes them, then reloads the program-wide drawing values,
/// at each commit. A stored value none of its choices carries shows no choice.
class ZrDrawPreferencesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    explicit ZrDrawPreferencesPage(QWidget *parent = nullptr);

    QComboBox *linear = nullptr;
    QLineEdit *defaultFileLocation = nullptr;
    QLineEdit *userGalleryLocation = nullptr;
    QRadioButton *smallCP = nullptr;
    QRadioButton *medium = nullptr;
    QRadioButton *large = nullptr;
    /// Hidden: pictures are never inserted into a word processor here.
    QGroupBox *insertIntoWord = nullptr;
    QRadioButton *wrapText = nullptr;
    QRadioButton *inFrontOfText = nullptr;
    QRadioButton *behindText = nullptr;
    QCheckBox *increaseSelectionArea = nullptr;
    QCheckBox *showBoundingRect = nullptr;
    ZrColorButton *normalWorkingLines = nullptr;
    ZrColorButton *darkWorkingLines = nullptr;
    ZrColorButton *attractedFigures = nullptr;

public slots:
    /// updateOptions.
    void update() override;
    /// Fills the widgets from the settings.
    void updateWidgets() override;
    /// Writes every widget into the settings, then reloads the "Global"
    /// values (so the snapping level and automatic point marks return to
    /// their stored values) and the measurement unit. With no unit
    /// selected "Length" stays as stored.
    virtual void updateOptions();

private:
    void buildForm();
    void loadSettings();
};
