#pragma once

#include "ZrSOptionsPage.h"

class QCheckBox;
class QLineEdit;
class QVBoxLayout;
class ZrOptionDataSet;
class ZrOptionStat3;

/// Base of the pages of graphs that fit a regression model: the model's
/// radio buttons beside the preview of its general equation. The page
/// shows the data set at its index (data set 0 for -1) and stores into it,
/// or into all 24 data sets for the index -1.
class ZrSRegressionPage : public ZrSOptionsPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    ZrSRegressionPage(ZrOptionStat3 *options, int dataSet, QWidget *parent = nullptr);

    /// The general equation of a model code, in the equation engine's
    /// syntax; empty for a code that no radio carries.
    static QString previewText(int model);
    /// The text the preview paints now: that of the checked model.
    QString previewText() const;

public slots:
    /// Repaints the preview. Hides QWidget::update() as update() does.
    void updateEquation();

protected:
    /// Adds the model group and the preview area as one row.
    void addModelRow(QVBoxLayout *layout);
    /// The data set shown.
    const ZrOptionDataSet &shown() const;
    /// The data sets stored into.
    QVector<ZrOptionDataSet *> targets() const;
    void loadModel();
    void storeModel(ZrOptionDataSet &dataSet) const;
    void paintEvent(QPaintEvent *event) override;

    ZrOptionStat3 *options;
    int dataSet;
    ZrSRadioList models;
    QWidget *regressionEqn = nullptr;
};

/// The line graph: gaps, lines, points, labels, smoothing and its model.
class ZrSPageLineGraph : public ZrSRegressionPage
{
    Q_OBJECT

public:
    ZrSPageLineGraph(ZrOptionStat3 *options, int dataSet, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    /// A cycle that does not read as 1 to 10,000 keeps each data set's own.
    void updateData() override;

private:
    QCheckBox *fillGaps = nullptr;
    QCheckBox *showLines = nullptr;
    QCheckBox *showPoints = nullptr;
    QCheckBox *useLabels = nullptr;
    ZrSRadioList smoothing;
    QLineEdit *cycleLength = nullptr;
};

/// The scattergraph: the fitted line, residuals and joined dots.
class ZrSPageScattergraph : public ZrSRegressionPage
{
    Q_OBJECT

public:
    ZrSPageScattergraph(ZrOptionStat3 *options, int dataSet, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    QCheckBox *showLine = nullptr;
    QCheckBox *showResiduals = nullptr;
    QCheckBox *joinDots = nullptr;
};

/// The residuals graph: its model and the stems to the axis.
class ZrSPageResidualsGraph : public ZrSRegressionPage
{
    Q_OBJECT

public:
    ZrSPageResidualsGraph(ZrOptionStat3 *options, int dataSet, QWidget *parent = nullptr);

public slots:
    void updateWidgets() override;
    void updateData() override;

private:
    QCheckBox *joinToAxis = nullptr;
};
