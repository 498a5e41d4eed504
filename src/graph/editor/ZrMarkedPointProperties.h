#pragma once

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QVBoxLayout;
class ZrColorButton;
class ZrGraphWidget;
class ZrMarkedPoint;
class ZrOptionMarkedPoint;
class ZrPointStyleCombo;

/// "Marked Point Properties": the point style, size, colour and
/// construction lines of the graph's current marked point, written on OK.
/// The caller runs it, records the undo step and repaints the graph.
class ZrMarkedPointProperties : public QDialog
{
    Q_OBJECT

public:
    /// The size slider's range.
    static constexpr int smallestSize = 1;
    static constexpr int largestSize = 30;

    ZrMarkedPointProperties(ZrGraphWidget *graph, QWidget *parent = nullptr);

    ZrGraphWidget *graph;
    /// The point edited; -1 for none (the form then shows the graph's
    /// default look and writes no point).
    int pointIndex;

    QHBoxLayout *horizontalLayout;
    QVBoxLayout *verticalLayout;
    QGridLayout *gridLayout;
    QLabel *label_7;
    QLabel *label_8;
    ZrPointStyleCombo *PointStyle;
    QSlider *PointSize;
    ZrColorButton *PointColor;
    QCheckBox *showConstructionLines;
    QVBoxLayout *verticalLayout_2;
    QPushButton *setAsDefault;
    QDialogButtonBox *buttonBox;

public slots:
    /// Point to form.
    void updateWidgets();
    /// Form to point; a style with no current item leaves the point's.
    void updateOptions();
    void accept() override;
    /// The shown look becomes the graph's default for new points, written
    /// to the settings at once; the point is left alone.
    void storeAsDefault();

private:
    /// The edited point; null without a graph or a point.
    ZrMarkedPoint *point() const;
    void buildForm();
    /// The form onto a look.
    void readForm(ZrOptionMarkedPoint &look) const;
};
