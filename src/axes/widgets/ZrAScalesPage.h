#pragma once

#include "ZrAxesPageFields.h"
#include "ZrPropertiesPage.h"

#include <QVector>

#include <memory>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class ZrBreakCombo;
class ZrColorButton;
class ZrOptionAxes2;
class ZrOptionPlane5;

/// The "Scales" page of the plane dialogs: the range and step texts of both
/// axes with their Auto flags, logarithmic scales, the scale restriction
/// with its fixed measurements, the scale font and broken scales.
class ZrAScalesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    explicit ZrAScalesPage(ZrOptionPlane5 *options, QWidget *parent = nullptr);
    ~ZrAScalesPage() override;

public slots:
    /// updateAxes(), then updateWidgets().
    void update() override;
    /// Loads the widgets and applies the enabling rules.
    void updateWidgets() override;
    virtual void updateAxes();

public:
    /// Of each axis, the fields in use (not Auto): Minimum and Maximum
    /// numbers with the Maximum above the Minimum (both above 0 on a
    /// logarithmic scale), Minor and Major above 0 with at most the ticks
    /// an axis draws; a fixed scale's millimetres from 0.001 to 10000.
    void checkFields(ZrFieldCheck &check) override;

private:
    /// The range and step fields of one axis with their Auto boxes.
    struct RangeRow
    {
        QLineEdit *min = nullptr;
        QLineEdit *max = nullptr;
        QLineEdit *minor = nullptr;
        QLineEdit *major = nullptr;
        QCheckBox *autoMin = nullptr;
        QCheckBox *autoMax = nullptr;
        QCheckBox *autoMinor = nullptr;
        QCheckBox *autoMajor = nullptr;
        QCheckBox *log = nullptr;

        QVector<QCheckBox *> autoBoxes() const { return {autoMin, autoMax, autoMinor, autoMajor}; }
    };

    void buildForm();
    QGroupBox *buildRangeGroup(
        RangeRow &row, const QString &title, const QString &prefix, int fieldWidth);
    static void loadRange(const RangeRow &row, const ZrOptionAxes2 &axis);
    static void applyRangeEnabling(const RangeRow &row, bool fixed);

    /// The axis fields of one row, named after the axis ("x", "y").
    static void checkRange(ZrFieldCheck &check, const RangeRow &row, const QString &axis);

    ZrOptionPlane5 *options;
    RangeRow xRange;
    RangeRow yRange;
    /// "Free", "Equal Aspect", "Fixed": the scale restrictions 0 to 2.
    QVector<QAbstractButton *> scaleButtons;
    QLineEdit *xScale = nullptr;
    QLineEdit *yScale = nullptr;
    ZrFontRow font;
    ZrColorButton *fontColor = nullptr;
    QCheckBox *allowBroken = nullptr;
    ZrBreakCombo *breakStyle = nullptr;
};
