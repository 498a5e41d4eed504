#pragma once

#include "ZrGFunctionEntryPage.h"

class QLineEdit;

/// "Function Properties" of the graph properties dialog: the functions typed
/// one per line, and every display option of the selected one (curve,
/// markers, asymptotes, arrows, domain marks, derivatives, plotting as
/// points), the inequation shading and the angle unit.
class ZrGFunctionsPage : public ZrGFunctionEntryPage
{
    Q_OBJECT

public:
    /// The graph is not owned; null shows defaults and stores nothing.
    ZrGFunctionsPage(ZrGraphWidget *graph, QWidget *parent = nullptr);

    QCheckBox *showVerticalAsymptotes = nullptr;
    QCheckBox *showOtherAsymptotes = nullptr;
    QCheckBox *showOutOfRangeArrows = nullptr;
    QCheckBox *showLowDomainMark = nullptr;
    QCheckBox *showHighDomainMark = nullptr;
    QCheckBox *showFunction = nullptr;
    QCheckBox *showPointLines = nullptr;
    QCheckBox *show1stDerivative = nullptr;
    QCheckBox *show2ndDerivative = nullptr;
    QCheckBox *plotAsPoints = nullptr;
    QLabel *label = nullptr;
    QLineEdit *lineEdit = nullptr;
    ZrLineStyleCombo *LineStyle_1 = nullptr;
    ZrLineWidthCombo *LineWidth_1 = nullptr;
    ZrColorButton *FunctionColor_1 = nullptr;
    ZrLineStyleCombo *LineStyle_2 = nullptr;
    ZrLineWidthCombo *LineWidth_2 = nullptr;
    ZrColorButton *FunctionColor_2 = nullptr;

public slots:
    /// updateGraph(), then updateWidgets().
    void update() override;
    /// The editor (only when its text changed), the angle unit, the
    /// selected look and the shading.
    void updateWidgets() override;
    /// The selected look and the shading into defaults slot
    /// min(selection, 9).
    void updateDefaults() override;
    void setDefaultFocus() override;
    /// The selected look, the shading, the function list and the angle unit
    /// into the graph.
    void updateGraph();
    void updateWidgetsFromSelected(int n) override;
    void updateSelectedFromWidgets() override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    /// The further look fields (flags, point step, derivative pens).
    void storeFurther(ZrOptionFunction4 &options) const;
};
