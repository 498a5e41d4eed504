#pragma once

#include "ZrAxesPageFields.h"
#include "ZrPropertiesPage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class ZrColorButton;
class ZrOptionPlane5;
class ZrPointStyleCombo;

/// The "Grid" page of the plane dialogs: lines or points, the four line
/// pens, the two point marks and the polar grid of a plane's grid options.
class ZrAGridPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    explicit ZrAGridPage(ZrOptionPlane5 *options, QWidget *parent = nullptr);

public slots:
    /// updateAxes(), then updateWidgets().
    void update() override;
    /// Loads the widgets and applies the enabling rules.
    void updateWidgets() override;
    /// Stores the widgets into the grid options.
    virtual void updateAxes();

private:
    /// One point mark: style, size and colour.
    struct PointRow
    {
        ZrPointStyleCombo *style = nullptr;
        QSlider *size = nullptr;
        ZrColorButton *color = nullptr;
    };

    void buildForm();

    ZrOptionPlane5 *options;
    QCheckBox *showGrid = nullptr;
    QRadioButton *lines = nullptr;
    QRadioButton *points = nullptr;
    ZrPenRow xMajor;
    ZrPenRow xMinor;
    ZrPenRow yMajor;
    ZrPenRow yMinor;
    PointRow majorPoint;
    PointRow minorPoint;
    QCheckBox *polarGrid = nullptr;
    QLineEdit *polarRays = nullptr;
};
