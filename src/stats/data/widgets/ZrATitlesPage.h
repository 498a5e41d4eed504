#pragma once

#include "ZrAxesPageFields.h"
#include "ZrPropertiesPage.h"

class QCheckBox;
class ZrOptionStat3;

/// The "Titles & Legend" page of the statistics graph dialog: the chart
/// title, the legend, and the end and middle titles of the x and y axes.
/// It commits only through the host's calls.
class ZrATitlesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    explicit ZrATitlesPage(ZrOptionStat3 *options, QWidget *parent = nullptr);

public slots:
    /// updateAxes(), then updateWidgets().
    void update() override;
    void updateWidgets() override;
    virtual void updateAxes();

private:
    void buildForm();

    ZrOptionStat3 *options;
    ZrTitleRow chartTitle;
    QCheckBox *showLegend = nullptr;
    /// The legend has no text row.
    ZrTitleRow legend;
    ZrTitleRow xEnd;
    ZrTitleRow xMid;
    ZrTitleRow yEnd;
    ZrTitleRow yMid;
};
