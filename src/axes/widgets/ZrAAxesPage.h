#pragma once

#include "ZrAxesPageFields.h"
#include "ZrPropertiesPage.h"

#include <QVector>

class QAbstractButton;
class QCheckBox;
class ZrArrowCombo;
class ZrOptionAxes2;
class ZrOptionPlane5;

/// The "Axes" page of the plane dialogs: the axis pens and visibility, the
/// origin mark, the titles at the far ends of the axes and the arrow heads.
/// It commits only through the host's calls.
class ZrAAxesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    explicit ZrAAxesPage(ZrOptionPlane5 *options, QWidget *parent = nullptr);

public slots:
    /// updateAxes(), then updateWidgets().
    void update() override;
    void updateWidgets() override;
    /// Stores the widgets; the arrow settings go into both axes.
    virtual void updateAxes();

private:
    /// The widgets of one axis's line.
    struct AxisRow
    {
        ZrPenRow pen;
        QCheckBox *showScale = nullptr;
        QCheckBox *showTicks = nullptr;
        QCheckBox *showAxis = nullptr;
    };

    void buildForm();
    QWidget *buildAxisGroup(AxisRow &row, const QString &title, const QString &prefix);
    static void loadAxis(const AxisRow &row, const ZrOptionAxes2 &axis);
    static void storeShowFlags(const AxisRow &row, ZrOptionAxes2 &axis);

    ZrOptionPlane5 *options;
    AxisRow xRow;
    AxisRow yRow;
    /// "None", "Circle", "x Axis", "y Axis", "Offset": the origin styles 0 to 4.
    QVector<QAbstractButton *> originButtons;
    ZrTitleRow xTitle;
    ZrTitleRow yTitle;
    ZrArrowCombo *arrow = nullptr;
    QCheckBox *showNegativeArrows = nullptr;
    QCheckBox *showPositiveArrows = nullptr;
};
