#pragma once

#include "ZrAxesPageFields.h"
#include "ZrSOptionsPage.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class ZrColorButton;
class ZrOptionDataSet;
class ZrOptionStat3;
class ZrPointStyleCombo;
class ZrShadeStyleCombo;
class ZrStatData3;

/// One data set of a statistics document: its columns, point, line and
/// brush, graph type, highlight colours and the ignore and hide flags. A
/// picker with no current item (the stored value is none of its items)
/// keeps the stored value.
class ZrSPageDataSet : public ZrSOptionsPage
{
    Q_OBJECT

public:
    /// The document is not owned; null loads and stores nothing.
    ZrSPageDataSet(ZrStatData3 *document, int dataSet, QWidget *parent = nullptr);

    QComboBox *columnPicker(int i) const { return columns[i]; }

public slots:
    void updateWidgets() override;
    void updateData() override;
    /// Runs the graph type dialog for this data set; an accepted type is
    /// stored in this data set only and the page committed and reloaded.
    void graphType();

private:
    void buildForm();

    ZrStatData3 *document;
    ZrOptionStat3 *options = nullptr;
    int dataSet;
    QComboBox *columns[3] = {};
    ZrPointStyleCombo *pointStyle = nullptr;
    QSlider *pointSize = nullptr;
    ZrPenRow line;
    ZrShadeStyleCombo *brushStyle = nullptr;
    QSlider *brushOpacity = nullptr;
    ZrColorButton *brushColor = nullptr;
    QCheckBox *autoBrush = nullptr;
    QPushButton *typeButton = nullptr;
    ZrColorButton *highlightLineColor = nullptr;
    ZrColorButton *highlightBrushColor = nullptr;
    QCheckBox *highlightAutoBrush = nullptr;
    QSlider *highlightPointSize = nullptr;
    QCheckBox *hideGraph = nullptr;
    QCheckBox *ignoreData = nullptr;
};
