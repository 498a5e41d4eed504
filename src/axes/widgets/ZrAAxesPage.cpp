/*
 * Builds a form for the two axes of a plane's options and moves values between its widgets and
 * those options. Building creates the widgets once; afterwards updateWidgets copies options into
 * widgets and updateAxes copies widgets into options, both doing nothing without options. The two
 * directions mirror each other, so a new setting needs a widget, a load and a store. The arrow
 * controls are shared by both axes, while pens, show flags and titles exist once for each.
 */
#include "ZrAAxesPage.h"

#include "ZrArrowCombo.h"
#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrOptionPlane5.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ZrAxesPageFields;

// Only the form is built here; the widgets show the options' values after the first updateWidgets.
// The options are held by pointer and must stay valid while the page reads or writes them.
ZrAAxesPage::ZrAAxesPage(ZrOptionPlane5 *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrAAxesPage"));
    setWindowTitle(QStringLiteral("ZrAAxesPage"));
    buildForm();
}

// Fills the row's widget pointers, which loadAxis and storeShowFlags later use without a null
// check. The prefix keeps object names apart: "x" gives xShowScale and "y" gives yShowScale.
QWidget *ZrAAxesPage::buildAxisGroup(AxisRow &row, const QString &title, const QString &prefix)
{
    auto *group = new QGroupBox(title, this);
    row.pen.build(group, prefix + QLatin1String("LineStyle"), prefix + QLatin1String("LineWidth"),
        prefix + QLatin1String("Color"));
    auto *rows = new QVBoxLayout(group);
    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(row.pen.style, 1);
    styleRow->addWidget(row.pen.color);
    rows->addLayout(styleRow);
    rows->addWidget(row.pen.width);
    // The table holds the addresses of the row's pointers, so that the loop can assign the new
    // check boxes to the row itself.
    const struct
    {
        QCheckBox **box;
        const char *text;
        const char *name;
    } boxes[] = {{&row.showScale, "Show Scale", "ShowScale"},
        {&row.showTicks, "Show Ticks", "ShowTicks"}, {&row.showAxis, "Show Axis", "ShowAxis"}};
    for (const auto &box : boxes) {
        *box.box = new QCheckBox(tr(box.text), group);
        (*box.box)->setObjectName(prefix + QLatin1String(box.name));
        rows->addWidget(*box.box);
    }
    return group;
}

void ZrAAxesPage::buildForm()
{
    resize(408, 308);
    auto *outer = new QVBoxLayout(this);

    auto *topRow = new QHBoxLayout;
    topRow->addWidget(buildAxisGroup(xRow, tr("x Axis"), QStringLiteral("x")));
    topRow->addWidget(buildAxisGroup(yRow, tr("y Axis"), QStringLiteral("y")));
    auto *origin = new QGroupBox(tr("Origin Mark"), this);
    auto *originColumn = new QVBoxLayout(origin);
    // The order counts: the buttons enter originButtons in this sequence, and showOriginStyle is
    // translated to and from a button by number. Moving an entry would change which style a button
    // stands for.
    const struct
    {
        const char *name;
        const char *text;
    } originItems[] = {{"OriginNone", "None"}, {"OriginCircle", "Circle"}, {"Originx", "x Axis"},
        {"Originy", "y Axis"}, {"OriginOffset", "Offset"}};
    for (const auto &item : originItems) {
        // The shared parent makes the radio buttons exclusive among themselves, so checking one
        // clears the others in this group.
        auto *button = new QRadioButton(tr(item.text), origin);
        button->setObjectName(QLatin1String(item.name));
        originColumn->addWidget(button);
        originButtons << button;
    }
    topRow->addWidget(origin);
    outer->addLayout(topRow);

    auto *titleRow = new QHBoxLayout;
    const struct
    {
        ZrTitleRow *row;
        const char *title;
        const char *prefix;
    } titles[] = {{&xTitle, "x Axis", "x"}, {&yTitle, "y Axis", "y"}};
    for (const auto &title : titles) {
        auto *group = new QGroupBox(tr(title.title), this);
        const QString prefix = QLatin1String(title.prefix);
        title.row->build(group, prefix + QLatin1String("Notate"), prefix + QLatin1String("Eqn"),
            prefix, prefix + QLatin1String("NotateColor"));
        titleRow->addWidget(group);
    }
    outer->addLayout(titleRow);

    auto *arrows = new QGroupBox(tr("Arrows"), this);
    auto *arrowRow = new QHBoxLayout(arrows);
    arrow = new ZrArrowCombo(arrows);
    arrow->setObjectName(QStringLiteral("arrow"));
    arrow->setMinimumWidth(120);
    showNegativeArrows = new QCheckBox(tr("Show Negative Arrows"), arrows);
    showNegativeArrows->setObjectName(QStringLiteral("showNegativeArrows"));
    showPositiveArrows = new QCheckBox(tr("Show Positive Arrows"), arrows);
    showPositiveArrows->setObjectName(QStringLiteral("showPositiveArrows"));
    arrowRow->addWidget(arrow);
    arrowRow->addWidget(showNegativeArrows);
    arrowRow->addWidget(showPositiveArrows);
    arrowRow->addStretch(1);
    outer->addWidget(arrows);
    outer->addStretch(1);
}

// Storing comes first; loading first would overwrite what the user has entered with the old
// options.
void ZrAAxesPage::update()
{
    updateAxes();
    updateWidgets();
}

// A const row still lets its widgets change, since only the pointers are const.
void ZrAAxesPage::loadAxis(const AxisRow &row, const ZrOptionAxes2 &axis)
{
    row.pen.load(axis.axisPen);
    row.showScale->setChecked(axis.showScale);
    row.showTicks->setChecked(axis.showTicks);
    row.showAxis->setChecked(axis.showAxis);
}

void ZrAAxesPage::storeShowFlags(const AxisRow &row, ZrOptionAxes2 &axis)
{
    axis.showScale = row.showScale->isChecked();
    axis.showTicks = row.showTicks->isChecked();
    axis.showAxis = row.showAxis->isChecked();
}

void ZrAAxesPage::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionAxes2 &x = options->xAxis;
    const ZrOptionAxes2 &y = options->yAxis;
    loadAxis(xRow, x);
    loadAxis(yRow, y);
    // The shared arrow controls show the x axis's values. If y held different ones, they are not
    // shown, and the next updateAxes replaces them with what the controls hold.
    selectData(arrow, x.arrowType);
    showNegativeArrows->setChecked(x.showNegativeArrow);
    showPositiveArrows->setChecked(x.showPositiveArrow);
    checkNumbered(originButtons, options->showOriginStyle);
    // The title rows edit the notation at the end of each axis; the middle notation is left
    // untouched by this page.
    xTitle.load(x.notateEnd, x.notateEndEqn, x.notateEndFont, x.notateEndColor);
    yTitle.load(y.notateEnd, y.notateEndEqn, y.notateEndFont, y.notateEndColor);
}

void ZrAAxesPage::updateAxes()
{
    if (!options)
        return;
    ZrOptionAxes2 &x = options->xAxis;
    ZrOptionAxes2 &y = options->yAxis;
    xRow.pen.store(x.axisPen, ZrPenRow::WidthInPoints);
    yRow.pen.store(y.axisPen, ZrPenRow::WidthInPoints);
    // One combo box is stored twice, which keeps both axes on the same arrow type; the two arrow
    // flags below are handled likewise.
    storeComboData(arrow, x.arrowType);
    storeComboData(arrow, y.arrowType);
    storeShowFlags(xRow, x);
    storeShowFlags(yRow, y);
    x.showNegativeArrow = y.showNegativeArrow = showNegativeArrows->isChecked();
    x.showPositiveArrow = y.showPositiveArrow = showPositiveArrows->isChecked();
    options->showOriginStyle = checkedNumber(originButtons, options->showOriginStyle);
    xTitle.store(x.notateEnd, x.notateEndEqn, x.notateEndFont, x.notateEndColor);
    yTitle.store(y.notateEnd, y.notateEndEqn, y.notateEndFont, y.notateEndColor);
}
