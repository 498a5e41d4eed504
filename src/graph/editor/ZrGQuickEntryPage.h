#pragma once

#include "ZrGFunctionEntryPage.h"

#include <QStringList>

class QLineEdit;
class QPushButton;
class ZrOptionAxes2;
class ZrOptionPlane5;

/// "Quick Entry" of the graph properties dialog: the functions with the
/// main-curve look, the shading and the angle unit, and the axes set from
/// two origin sliders, the two maxima and three presets. The minima and the
/// steps are derived on the page and stored at the next update.
class ZrGQuickEntryPage : public ZrGFunctionEntryPage
{
    Q_OBJECT

public:
    /// The graph is not owned; null shows defaults and stores nothing.
    ZrGQuickEntryPage(ZrGraphWidget *graph, QWidget *parent = nullptr);

    /// -Min/Max of each slider position 0 to 4.
    static const double ratioSteps[5];
    /// The step tables; each ends with an entry above any real step.
    static const QStringList &piStepTable();
    static const QStringList &degreeStepTable();
    static const QStringList &decimalStepTable();
    /// Maxima whose axis takes its steps from the degree table.
    static const double degreeMaxList[13];
    /// The slider position of a ratio (1 for NaN).
    static int sliderPosition(double ratio);

    /// x Max and y Max: a number above 0 (the Minimum is -Max × the
    /// slider's share) whose axis has at most ZrAxis5::tickLimit ticks of
    /// each step it gets.
    void checkFields(ZrFieldCheck &check) override;

    /// Each slider from its ratio; a slider that moves runs its slot.
    void setSlidersFromRatios();
    /// Both Min texts from the Max texts and the ratios.
    void updateMinTexts();

    /// The axes preview's rectangle in page coordinates at the last paint.
    QRect axesRect;
    double xRatio = 0;
    double yRatio = 0;
    QString xMinText;
    QString yMinText;
    QString xMajorText;
    QString yMajorText;
    QString xMinorText;
    QString yMinorText;

    QGroupBox *AxesGroup = nullptr;
    QSlider *horizontalSlider = nullptr;
    QSlider *verticalSlider = nullptr;
    QWidget *axeswidget = nullptr;
    QLabel *label = nullptr;
    QLineEdit *yAxis = nullptr;
    QLabel *label_2 = nullptr;
    QLineEdit *yMax = nullptr;
    QLabel *label_3 = nullptr;
    QLineEdit *xAxis = nullptr;
    QLabel *label_4 = nullptr;
    QLineEdit *xMax = nullptr;
    QPushButton *freeAxesButton = nullptr;
    QPushButton *squareAxesButton = nullptr;
    QPushButton *trigAxesButton = nullptr;
    QCheckBox *findExactValues = nullptr;
    QCheckBox *ShowGrid = nullptr;

public slots:
    /// updateGraph(), then updateWidgets().
    void update() override;
    /// Every widget from the graph; the editor is always rewritten.
    void updateWidgets() override;
    /// The main-curve look and the shading into defaults slot
    /// min(selection, 9).
    void updateDefaults() override;
    void setDefaultFocus() override;
    void axesFree();
    void axesSquare();
    void axesTrig();
    /// The page, its axis texts included, into the graph.
    void updateGraph();
    void updateSelectedFromWidgets() override;
    void horizontalslider(int position);
    void verticalslider(int position);
    /// New steps for the typed maximum (kept at 0), then both minima.
    void xMaxChanged(const QString &);
    void yMaxChanged(const QString &);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void buildForm();
    void checkAxis(ZrFieldCheck &check, QLineEdit *maxField, const QString &name, double ratio,
        const QString &majorText, const QString &minorText) const;
    /// The steps of one axis for a new maximum.
    void updateSteps(const QLineEdit *maxField, const QString &minText, bool autoMajor,
        bool autoMinor, QString &majorText, QString &minorText);
    /// A slider's ratio from its position, then both minima and the preview.
    void originSliderMoved(double &ratio, int position);
    /// The steps of the plane's axis for its field's new maximum, then both
    /// minima.
    void maxTextChanged(ZrOptionAxes2 ZrOptionPlane5::*axis, const QLineEdit *maxField,
        const QString &minText, QString &majorText, QString &minorText);
    /// updateGraph, the preset on the plane options, updateWidgets.
    void applyPreset(void (ZrOptionPlane5::*preset)());
};
