/*
 * Edits a plane's grid options in place through a form of pens, point marks and polar settings.
 * updateWidgets() copies the options into the widgets and then derives which of them are enabled,
 * while updateAxes() copies the widgets back. update() joins the two and runs on a click of the
 * Lines, Points or Polar Grid button, so the enabling follows the mode just picked. The form has
 * to exist before either direction runs, because both reach straight through the widget pointers
 * that buildForm() sets.
 */
#include "ZrAGridPage.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrOptionPlane5.h"
#include "ZrPointStyleCombo.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

using namespace ZrAxesPageFields;

namespace {
// QSlider clamps to these limits, so a loaded size of 40 shows as 30, and the next updateAxes()
// writes 30 into the options.
constexpr int minimumPointSize = 1;
constexpr int maximumPointSize = 30;

// The parent owns the new frame; the layout it is added to just places it.
QFrame *separator(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    return line;
}
} // namespace

// The body builds and connects the form but loads nothing from the options; the widgets show them
// after the first updateWidgets().
ZrAGridPage::ZrAGridPage(ZrOptionPlane5 *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrAGridPage"));
    setWindowTitle(QStringLiteral("ZrAGridPage"));
    // Must come first: the slider and button pointers used below are null until the form is built.
    buildForm();
    for (QSlider *slider : {majorPoint.size, minorPoint.size})
        slider->setRange(minimumPointSize, maximumPointSize);
    // clicked() is emitted for the user's clicks and not for setChecked(), so the reload inside
    // update() can't call update() again. The casts give the mixed button classes the one type a
    // braced list needs.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(polarGrid),
             static_cast<QAbstractButton *>(lines), static_cast<QAbstractButton *>(points)})
        connect(button, &QAbstractButton::clicked, this, &ZrAGridPage::update);
}

void ZrAGridPage::buildForm()
{
    resize(371, 307);
    auto *outer = new QVBoxLayout(this);
    showGrid = new QCheckBox(tr("Show Grid"), this);
    showGrid->setObjectName(QStringLiteral("showGrid"));
    outer->addWidget(showGrid);
    outer->addWidget(separator(this));

    auto *lineRow = new QHBoxLayout;
    // Lines and Points share the page as their parent, which makes them mutually exclusive without
    // a button group. updateWidgets() relies on this: it checks one and expects the other to
    // clear. Moving either into a box of its own would break that.
    lines = new QRadioButton(tr("Lines"), this);
    lines->setObjectName(QStringLiteral("lines"));
    lineRow->addWidget(lines);
    auto *penGrid = new QGridLayout;
    // The rows are pointers to the page's own members, so the loop below fills xMajor and the
    // others directly. The last two numbers are the place in penGrid: major pens above minor ones,
    // x left of y.
    const struct
    {
        ZrPenRow *row;
        const char *title;
        const char *prefix;
        int gridRow, gridColumn;
    } penGroups[] = {{&xMajor, "x Major", "xMajor", 0, 0}, {&yMajor, "y Major", "yMajor", 0, 1},
        {&xMinor, "x Minor", "xMinor", 1, 0}, {&yMinor, "y Minor", "yMinor", 1, 1}};
    for (const auto &group : penGroups) {
        auto *box = new QGroupBox(tr(group.title), this);
        const QString prefix = QLatin1String(group.prefix);
        // The names are put together from the prefix, for example "xMajorLineStyle",
        // "xMajorLineWidth" and "xMajorColor".
        group.row->build(box, prefix + QLatin1String("LineStyle"),
            prefix + QLatin1String("LineWidth"), prefix + QLatin1String("Color"));
        group.row->style->setMinimumWidth(70);
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->addWidget(group.row->style);
        boxLayout->addWidget(group.row->width);
        boxLayout->addWidget(group.row->color);
        penGrid->addWidget(box, group.gridRow, group.gridColumn);
    }
    lineRow->addLayout(penGrid, 1);
    outer->addLayout(lineRow);
    outer->addWidget(separator(this));

    auto *pointRow = new QHBoxLayout;
    points = new QRadioButton(tr("Points"), this);
    points->setObjectName(QStringLiteral("points"));
    pointRow->addWidget(points);
    const struct
    {
        PointRow *row;
        const char *title;
        const char *suffix;
    } pointGroups[]
        = {{&majorPoint, "Major Point", "Major"}, {&minorPoint, "Minor Point", "Minor"}};
    for (const auto &group : pointGroups) {
        auto *box = new QGroupBox(tr(group.title), this);
        const QString suffix = QLatin1String(group.suffix);
        group.row->style = new ZrPointStyleCombo(box);
        // Here the group name goes at the end, unlike for the pens: "PointStyleMajor",
        // "PointSizeMajor", "PointColorMajor".
        group.row->style->setObjectName(QLatin1String("PointStyle") + suffix);
        group.row->style->setMinimumWidth(70);
        group.row->size = new QSlider(Qt::Horizontal, box);
        group.row->size->setObjectName(QLatin1String("PointSize") + suffix);
        group.row->color = new ZrColorButton(box);
        group.row->color->setObjectName(QLatin1String("PointColor") + suffix);
        auto *boxLayout = new QHBoxLayout(box);
        boxLayout->addWidget(group.row->style);
        boxLayout->addWidget(group.row->size, 1);
        boxLayout->addWidget(group.row->color);
        pointRow->addWidget(box, 1);
    }
    outer->addLayout(pointRow);

    auto *polarFrame = new QFrame(this);
    polarFrame->setFrameShape(QFrame::Box);
    polarFrame->setFrameShadow(QFrame::Sunken);
    auto *polarRow = new QHBoxLayout(polarFrame);
    polarGrid = new QCheckBox(tr("Polar Grid"), polarFrame);
    polarGrid->setObjectName(QStringLiteral("polarGrid"));
    auto *raysLabel = new QLabel(tr("Rays"), polarFrame);
    raysLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    polarRays = new QLineEdit(polarFrame);
    polarRays->setObjectName(QStringLiteral("polarRays"));
    // Three digits, none of them required, with a space as the blank character: the field takes at
    // most 999 and may be left empty.
    polarRays->setInputMask(QStringLiteral("000; "));
    polarRow->addWidget(polarGrid);
    polarRow->addWidget(raysLabel, 1);
    polarRow->addWidget(polarRays);
    outer->addWidget(polarFrame);
    outer->addStretch(1);
}

void ZrAGridPage::update()
{
    // Storing comes first; loading first would put the old options back over the user's click.
    updateAxes();
    updateWidgets();
}

void ZrAGridPage::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionGrid &grid = options->grid;
    xMajor.load(grid.xGridMajorPen);
    xMinor.load(grid.xGridMinorPen);
    yMajor.load(grid.yGridMajorPen);
    yMinor.load(grid.yGridMinorPen);
    // Pairs each mark's widgets with its three options, so both marks load through the same steps.
    const struct
    {
        const PointRow &row;
        int style, size;
        QColor colour;
    } marks[] = {{majorPoint, grid.majorDot, grid.majorDotSize, grid.majorDotColor},
        {minorPoint, grid.minorDot, grid.minorDotSize, grid.minorDotColor}};
    for (const auto &mark : marks) {
        selectData(mark.row.style, mark.style);
        mark.row.size->setValue(mark.size);
        mark.row.color->setColor(mark.colour);
    }
    polarGrid->setChecked(grid.usePolarGrid);
    polarRays->setText(formatPlainNumber(grid.polarRays));
    showGrid->setChecked(grid.showGrid);
    (grid.showGridDots ? points : lines)->setChecked(true);

    // The states are read back from the widgets loaded just above, so this part has to stay after
    // the loading.
    const bool shown = showGrid->isChecked();
    const bool asLines = lines->isChecked();
    const bool polar = polarGrid->isChecked();
    // The x pens need line mode and a shown grid; the y pens also need the polar grid to be off.
    // With Lines, Show Grid and Polar Grid all checked, the x pens are enabled and the y pens are
    // not.
    xMajor.setEnabled(asLines && shown);
    xMinor.setEnabled(asLines && shown);
    yMajor.setEnabled(asLines && shown && !polar);
    yMinor.setEnabled(asLines && shown && !polar);
    for (const PointRow *row : {&majorPoint, &minorPoint}) {
        row->style->setEnabled(!asLines && shown);
        row->color->setEnabled(!asLines && shown);
    }
    // The ray count does not depend on the choice of Lines or Points.
    polarRays->setEnabled(polar && shown);
}

// Disabled widgets are stored as well, so the pens keep their settings while points are shown, and
// the marks keep theirs while lines are shown.
void ZrAGridPage::updateAxes()
{
    if (!options)
        return;
    ZrOptionGrid &grid = options->grid;
    xMajor.store(grid.xGridMajorPen, ZrPenRow::WidthAsTyped);
    xMinor.store(grid.xGridMinorPen, ZrPenRow::WidthAsTyped);
    yMajor.store(grid.yGridMajorPen, ZrPenRow::WidthAsTyped);
    yMinor.store(grid.yGridMinorPen, ZrPenRow::WidthAsTyped);
    storeComboData(majorPoint.style, grid.majorDot);
    grid.majorDotSize = majorPoint.size->value();
    grid.majorDotColor = majorPoint.color->color;
    storeComboData(minorPoint.style, grid.minorDot);
    grid.minorDotSize = minorPoint.size->value();
    grid.minorDotColor = minorPoint.color->color;
    // Before the first load neither button may be checked; the stored choice is then kept.
    if (lines->isChecked())
        grid.showGridDots = false;
    else if (points->isChecked())
        grid.showGridDots = true;
    grid.usePolarGrid = polarGrid->isChecked();
    // An empty or unreadable count draws no rays.
    const double rays = parseFractionText(polarRays->text().trimmed(), true);
    grid.polarRays = rays == zrMissingValue ? 0 : truncatedToInt(rays);
    grid.showGrid = showGrid->isChecked();
}
