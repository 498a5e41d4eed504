/*
 * Edits the default axes options in place through a form of check boxes, number fields and tick
 * buttons. updateWidgets() copies options to widgets, updateOptions() copies widgets to options,
 * and update() runs the second and then the first. The form shows the x axis and stores each axis
 * value into both axes; the tick style alone is read from both, because one button stands for a
 * pair of styles. The button's index is its row in the tickPairs table, which links the two
 * directions.
 */
#include "ZrAxesPreferencesPage.h"

#include "ZrAxesPageFields.h"
#include "ZrColorButton.h"
#include "ZrNumberText.h"
#include "ZrOptionPlane5.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace ZrAxesPageFields;

namespace {
/// The (x, y) tick styles of the tick buttons, in button order.
constexpr int tickPairs[][2] = {{ZrOptionAxes2::TicksAcross, ZrOptionAxes2::TicksAcross},
    {ZrOptionAxes2::TicksAboveOrRight, ZrOptionAxes2::TicksAboveOrRight},
    {ZrOptionAxes2::TicksAboveOrRight, ZrOptionAxes2::TicksBelowOrLeft},
    {ZrOptionAxes2::TicksBelowOrLeft, ZrOptionAxes2::TicksAboveOrRight},
    {ZrOptionAxes2::TicksBelowOrLeft, ZrOptionAxes2::TicksBelowOrLeft}};
// Taken from the table, so the search in tickButtonOf() follows when a pair is added; the button
// list in buildForm() has to grow in the same order.
constexpr int tickPairCount = int(sizeof tickPairs / sizeof tickPairs[0]);
constexpr int bothSides = 0;

/// The button of a tick pair; pairs with one side across show "Both Sides";
/// any other pair gives -1.
int tickButtonOf(int x, int y)
{
    // Exact pairs are tried first; what is left after this loop is either a mixed pair with one
    // axis across or a style the table does not know.
    for (int index = 0; index < tickPairCount; ++index)
        if (tickPairs[index][0] == x && tickPairs[index][1] == y)
            return index;
    const auto isSide = [](int style) {
        return style == ZrOptionAxes2::TicksBelowOrLeft
            || style == ZrOptionAxes2::TicksAboveOrRight;
    };
    // For example, x across with y below/left has no row of its own and shows button 0. Storing
    // the form then writes row 0, which is across for both axes.
    if ((x == ZrOptionAxes2::TicksAcross && isSide(y))
        || (y == ZrOptionAxes2::TicksAcross && isSide(x)))
        return bothSides;
    // With -1, checkNumbered() clears all the buttons and updateOptions() then finds none checked,
    // so an unknown pair stays in the options until the user picks a button.
    return -1;
}

/// A size typed as a number; an unreadable text keeps the value.
void storeSize(const QLineEdit *field, qint32 &value)
{
    // The options hold whole numbers, so a typed fraction is truncated: 2.7 is stored as 2.
    const double typed = parseFractionText(field->text(), true);
    if (typed != zrMissingValue)
        value = truncatedToInt(typed);
}
} // namespace

ZrAxesPreferencesPage::ZrAxesPreferencesPage(ZrOptionPlane5 *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrAxesPreferencesPage"));
    setWindowTitle(QStringLiteral("ZrAxesPreferencesPage"));
    // The form is built but not filled. updateWidgets() has to run before the first
    // updateOptions(), or the unchecked boxes would overwrite the stored switches with false.
    buildForm();
}

void ZrAxesPreferencesPage::buildForm()
{
    resize(384, 240);
    auto *grid = new QGridLayout(this);

    auto *background = new QGroupBox(tr("Background Rectangle"), this);
    background->setObjectName(QStringLiteral("BackgroundRectangle"));
    auto *backgroundRows = new QVBoxLayout(background);
    fillBackground = new QCheckBox(tr("Fill Background"), background);
    fillBackground->setObjectName(QStringLiteral("fillBackground"));
    backgroundColor = new ZrColorButton(background);
    backgroundColor->setObjectName(QStringLiteral("backgroundColor"));
    backgroundColor->setMinimumWidth(80);
    backgroundRows->addWidget(fillBackground);
    backgroundRows->addWidget(backgroundColor);
    grid->addWidget(background, 0, 0);

    auto *sizes = new QGroupBox(tr("Sizes"), this);
    sizes->setObjectName(QStringLiteral("groupBox"));
    auto *sizeRows = new QFormLayout(sizes);
    // Each entry holds the address of a member pointer, so the loop both creates the field and
    // sets the member. The array order is the order of the form's rows.
    const struct
    {
        QLineEdit **field;
        const char *name;
        const char *label;
    } fields[] = {{&originRadius, "originRadius", "Origin Radius"},
        {&breakWidth, "breakWidth", "Break Width"}, {&breakHeight, "breakHeight", "Break Height"},
        {&axisTickSize, "axisTickSize", "Axis Tick Size"}, {&arrowSize, "arrowSize", "Arrow Size"}};
    for (const auto &item : fields) {
        *item.field = new QLineEdit(sizes);
        (*item.field)->setObjectName(QLatin1String(item.name));
        (*item.field)->setMaximumWidth(40);
        sizeRows->addRow(tr(item.label), *item.field);
    }
    // Spans both grid rows, beside the background box in row 0 and the misc box in row 1; the tick
    // box does the same in the next column.
    grid->addWidget(sizes, 0, 1, 2, 1);

    auto *ticks = new QGroupBox(tr("Tick Style"), this);
    ticks->setObjectName(QStringLiteral("groupBox_2"));
    auto *tickRows = new QVBoxLayout(ticks);
    // Must stay in the order of tickPairs, because a button's position in tickButtons is used as
    // the table's index.
    const struct
    {
        const char *name;
        const char *text;
    } buttons[] = {{"bothSides", "Both Sides"}, {"aboveRight", "Above/Right"},
        {"aboveLeft", "Above/Left"}, {"belowRight", "Below/Right"}, {"belowLeft", "Below/Left"}};
    for (const auto &item : buttons) {
        // Radio buttons with the same parent exclude each other, so the group box is what limits
        // the choice to one.
        auto *button = new QRadioButton(tr(item.text), ticks);
        button->setObjectName(QLatin1String(item.name));
        tickRows->addWidget(button);
        tickButtons << button;
    }
    grid->addWidget(ticks, 0, 2, 2, 1);

    auto *misc = new QGroupBox(tr("Misc"), this);
    misc->setObjectName(QStringLiteral("groupBox_3"));
    auto *miscRows = new QVBoxLayout(misc);
    const struct
    {
        QCheckBox **box;
        const char *name;
        const char *text;
    } boxes[] = {{&blankUnderScale, "blankUnderScale", "Blank Under Scale"},
        {&allowSpaceForArrows, "allowSpaceForArrows", "Allow Space For Arrows"},
        {&expandGridToEdge, "expandGridToEdge", "Expand Grid to Edge"}};
    for (const auto &item : boxes) {
        *item.box = new QCheckBox(tr(item.text), misc);
        (*item.box)->setObjectName(QLatin1String(item.name));
        miscRows->addWidget(*item.box);
    }
    grid->addWidget(misc, 1, 0);
}

void ZrAxesPreferencesPage::update()
{
    // Storing first keeps the user's edits. The reload then shows what was really stored, so an
    // unreadable size is replaced by the value that was kept.
    updateOptions();
    updateWidgets();
}

void ZrAxesPreferencesPage::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionAxes2 &x = options->xAxis;
    fillBackground->setChecked(options->fillBackground);
    backgroundColor->setColor(options->backgroundColor);
    originRadius->setText(formatPlainNumber(options->showOriginRadius));
    breakWidth->setText(formatPlainNumber(x.breakWidth));
    breakHeight->setText(formatPlainNumber(x.breakHeight));
    axisTickSize->setText(formatPlainNumber(x.axisPipSize));
    arrowSize->setText(formatPlainNumber(x.arrowSize));
    // The one place where the y axis is read for display; a y axis that differs from x in another
    // value is not visible in the form.
    checkNumbered(tickButtons, tickButtonOf(x.tickStyle, options->yAxis.tickStyle));
    blankUnderScale->setChecked(x.blankUnderScale);
    allowSpaceForArrows->setChecked(x.expandScaleForArrows);
    expandGridToEdge->setChecked(x.largeGrid);
}

void ZrAxesPreferencesPage::updateOptions()
{
    if (!options)
        return;
    ZrOptionAxes2 &x = options->xAxis;
    ZrOptionAxes2 &y = options->yAxis;
    options->fillBackground = fillBackground->isChecked();
    options->backgroundColor = backgroundColor->color;
    // The origin radius belongs to the options as a whole, so it has no copy for the y axis below.
    storeSize(originRadius, options->showOriginRadius);
    storeSize(breakWidth, x.breakWidth);
    storeSize(breakHeight, x.breakHeight);
    storeSize(axisTickSize, x.axisPipSize);
    storeSize(arrowSize, x.arrowSize);
    // The copies are made after the x fields are stored and do not depend on what was readable: if
    // a size text is refused, y still receives the x axis's kept value.
    y.breakWidth = x.breakWidth;
    y.breakHeight = x.breakHeight;
    y.axisPipSize = x.axisPipSize;
    y.arrowSize = x.arrowSize;
    const int tick = checkedNumber(tickButtons, -1);
    if (tick >= 0) {
        // Column 0 is the x axis and column 1 the y axis. Button 2, "Above/Left", gives x the
        // above/right style and y the below/left style.
        x.tickStyle = tickPairs[tick][0];
        y.tickStyle = tickPairs[tick][1];
    }
    x.blankUnderScale = blankUnderScale->isChecked();
    x.expandScaleForArrows = allowSpaceForArrows->isChecked();
    x.largeGrid = expandGridToEdge->isChecked();
    y.blankUnderScale = x.blankUnderScale;
    y.expandScaleForArrows = x.expandScaleForArrows;
    y.largeGrid = x.largeGrid;
}
