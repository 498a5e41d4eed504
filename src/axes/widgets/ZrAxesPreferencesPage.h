#pragma once

#include "ZrPropertiesPage.h"

#include <QVector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class ZrColorButton;
class ZrOptionPlane5;

/// The preferences page of the default axes look: background, origin circle
/// radius, break, tick and arrow sizes, tick position and three switches.
/// It shows the x axis's values and writes each axis value into both axes.
class ZrAxesPreferencesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    explicit ZrAxesPreferencesPage(ZrOptionPlane5 *options, QWidget *parent = nullptr);

public slots:
    /// updateOptions(), then updateWidgets().
    void update() override;
    void updateWidgets() override;
    virtual void updateOptions();

private:
    void buildForm();

    ZrOptionPlane5 *options;
    QCheckBox *fillBackground = nullptr;
    ZrColorButton *backgroundColor = nullptr;
    QLineEdit *originRadius = nullptr;
    QLineEdit *breakWidth = nullptr;
    QLineEdit *breakHeight = nullptr;
    QLineEdit *axisTickSize = nullptr;
    QLineEdit *arrowSize = nullptr;
    /// "Both Sides", "Above/Right", "Above/Left", "Below/Right", "Below/Left".
    QVector<QAbstractButton *> tickButtons;
    QCheckBox *blankUnderScale = nullptr;
    QCheckBox *allowSpaceForArrows = nullptr;
    QCheckBox *expandGridToEdge = nullptr;
};
