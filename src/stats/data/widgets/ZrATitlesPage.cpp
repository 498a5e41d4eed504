/*
 * Shows and edits six groups of title settings held in a ZrOptionStat3. One table drives the
 * building of the form, and two mirrored methods move the values: updateWidgets() copies the
 * options into the rows, and updateAxes() copies the rows back. Both name the same option fields
 * in the same order, so a field added to one needs its partner in the other. The form must be
 * built before either runs, since both use the widgets it creates.
 */
#include "ZrATitlesPage.h"

#include "ZrOptionStat3.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

ZrATitlesPage::ZrATitlesPage(ZrOptionStat3 *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrATitlesPage"));
    setWindowTitle(QStringLiteral("ZrATitlesPage"));
    buildForm();
}

void ZrATitlesPage::buildForm()
{
    resize(442, 368);
    auto *columns = new QGridLayout(this);
    // The table points at the member rows, so the rows built here are the ones that load and store
    // use later.
    const struct
    {
        ZrTitleRow *row;
        const char *title;
        const char *name;
        int gridRow, gridColumn;
    } groups[] = {{&chartTitle, "Chart Title", "title", 0, 0}, {&legend, "Legend", "legend", 0, 1},
        {&xEnd, "x Axis End", "xEnd", 1, 0}, {&yEnd, "y Axis End", "yEnd", 1, 1},
        {&xMid, "x Axis Mid", "xMid", 2, 0}, {&yMid, "y Axis Mid", "yMid", 2, 1}};
    for (const auto &group : groups) {
        auto *box = new QGroupBox(tr(group.title), this);
        const QString name = QLatin1String(group.name);
        // The legend passes an empty text name to build(), and the same test gives its box the
        // check box.
        const bool hasText = group.row != &legend;
        QVBoxLayout *rows = group.row->build(box, hasText ? name : QString(),
            name + QLatin1String("Eqn"), name, name + QLatin1String("Color"));
        if (!hasText) {
            showLegend = new QCheckBox(tr("Show Legend"), box);
            showLegend->setObjectName(QStringLiteral("showLegend"));
            rows->insertWidget(0, showLegend);
        }
        columns->addWidget(box, group.gridRow, group.gridColumn);
    }
    // The boxes fill grid rows 0 to 2, so the empty row 3 takes up the spare height.
    columns->setRowStretch(3, 1);
}

void ZrATitlesPage::update()
{
    // Edits are stored first; loading first would overwrite them with the old option values.
    updateAxes();
    updateWidgets();
}

void ZrATitlesPage::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionAxes2 &x = options->plane.xAxis;
    const ZrOptionAxes2 &y = options->plane.yAxis;
    chartTitle.load(
        options->title, options->titleIsEquation, options->titleFont, options->titleColor);
    legend.loadStyle(options->legendFont, options->legendColor);
    showLegend->setChecked(options->showLegend);
    xEnd.load(x.notateEnd, x.notateEndEqn, x.notateEndFont, x.notateEndColor);
    yEnd.load(y.notateEnd, y.notateEndEqn, y.notateEndFont, y.notateEndColor);
    xMid.load(x.notateMid, x.notateMidEqn, x.notateMidFont, x.notateMidColor);
    yMid.load(y.notateMid, y.notateMidEqn, y.notateMidFont, y.notateMidColor);
}

void ZrATitlesPage::updateAxes()
{
    if (!options)
        return;
    ZrOptionAxes2 &x = options->plane.xAxis;
    ZrOptionAxes2 &y = options->plane.yAxis;
    chartTitle.store(
        options->title, options->titleIsEquation, options->titleFont, options->titleColor);
    legend.storeStyle(options->legendFont, options->legendColor);
    options->showLegend = showLegend->isChecked();
    xEnd.store(x.notateEnd, x.notateEndEqn, x.notateEndFont, x.notateEndColor);
    yEnd.store(y.notateEnd, y.notateEndEqn, y.notateEndFont, y.notateEndColor);
    xMid.store(x.notateMid, x.notateMidEqn, x.notateMidFont, x.notateMidColor);
    yMid.store(y.notateMid, y.notateMidEqn, y.notateMidFont, y.notateMidColor);
}
