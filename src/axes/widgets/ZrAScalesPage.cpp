/*
 * Edits the ranges, steps, scaling, font and break settings of a plane's two axes. updateWidgets()
 * loads the form and disables the fields that are not in use; checkFields() later relies on those
 * enabled states to decide what to check, and updateAxes() stores the form. A click on an Auto box
 * or a scale button runs update(), which stores and reloads so that the states stay current. Font,
 * colour and break settings are shown from the x axis and stored into both axes, whereas ranges,
 * steps and the logarithmic flag are kept for each axis.
 */
#include "ZrAScalesPage.h"

#include "ZrAxis5.h"
#include "ZrBreakCombo.h"
#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrFieldCheck.h"
#include "ZrFontSizeCombo.h"
#include "ZrNumberText.h"
#include "ZrOptionPlane5.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>
#include <optional>

using namespace ZrAxesPageFields;

namespace {
/// The measurement fields' range in millimetres per unit.
constexpr double minimumMeasurement = 0.001;
// checkFields() and storeMeasurement() share both limits, so a number the check accepts is also
// one that gets stored.
constexpr double maximumMeasurement = 10000;
/// The plane keeps hundredths of a millimetre per unit.
constexpr double hundredthsPerMillimetre = 100;

/// A measurement typed in millimetres per unit: outside the range (or
/// unreadable, which the check refuses first) the plane's value is kept.
void storeMeasurement(const QLineEdit *field, double &measurement)
{
    // Both ends of the range count as inside. A typed 25.4 is stored as 2540, while 0.0005 leaves
    // the measurement as it was.
    const double millimetres = parseFractionText(field->text(), true);
    if (millimetres >= minimumMeasurement && millimetres <= maximumMeasurement)
        measurement = millimetres * hundredthsPerMillimetre;
}

/// The field's number when it is in use.
std::optional<double> usedNumber(
    ZrFieldCheck &check, const QLineEdit *field, const QString &name, const ZrFieldRange &range)
{
    // The enabled state stands for "in use", as set by the last updateWidgets(). A disabled field
    // gives no number and is not passed to the check, so leftover text in an Auto field can't
    // block the dialog.
    if (!field->isEnabled())
        return std::nullopt;
    return check.number(field, name, range);
}
} // namespace

ZrAScalesPage::ZrAScalesPage(ZrOptionPlane5 *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{
    setObjectName(QStringLiteral("ZrAScalesPage"));
    setWindowTitle(QStringLiteral("ZrAScalesPage"));
    // Needed before the loops below: autoBoxes() copies the box pointers, and scaleButtons is
    // empty until the form is built.
    buildForm();
    for (const RangeRow *row : {&xRange, &yRange})
        for (QCheckBox *box : row->autoBoxes())
            connect(box, &QAbstractButton::clicked, this, &ZrAScalesPage::update);
    // The logarithmic boxes are left unconnected since no field's enabling depends on them;
    // checkRange() reads them when it runs.
    for (QAbstractButton *button : scaleButtons)
        connect(button, &QAbstractButton::clicked, this, &ZrAScalesPage::update);
}

ZrAScalesPage::~ZrAScalesPage() = default;

void ZrAScalesPage::checkRange(ZrFieldCheck &check, const RangeRow &row, const QString &axis)
{
    // Taken from the box and not from the options, so a change that has not been stored yet
    // already counts.
    const bool log = row.log->isChecked();
    // A logarithm needs a positive number, so on such a scale both ends must lie above 0.
    const ZrFieldRange end = log ? ZrFieldRange::above(0) : ZrFieldRange::anyNumber();
    const QString minName = tr("%1 Minimum").arg(axis);
    const QString maxName = tr("%1 Maximum").arg(axis);
    const std::optional<double> low = usedNumber(check, row.min, minName, end);
    const std::optional<double> high = usedNumber(check, row.max, maxName, end);
    // The negated comparison also catches equal ends. With a minimum of 5 and a maximum of 3, both
    // pass as plain numbers, and the maximum is then checked a second time against "above 5". That
    // second check can't succeed; it is there to report the error on the maximum field with a text
    // naming the minimum.
    if (low && high && !(*high > *low)) {
        ZrFieldRange above = ZrFieldRange::above(*low);
        above.allowed = tr("a number above %1 (the %2)").arg(formatPlainNumber(*low), minName);
        check.number(row.max, maxName, above);
        // The steps are skipped here, as a span of zero or less gives no usable lower limit for
        // them.
        return;
    }
    // This plain rule stays in force on a logarithmic scale and when either end is missing,
    // because the number of ticks can't be worked out from a span then.
    ZrFieldRange step = ZrFieldRange::above(0);
    if (low && high && !log) {
        // The smallest step that keeps the ticks within the limit. If the limit were 1000, a range
        // from 0 to 100 would need steps of 0.1 or more.
        const double finest = (*high - *low) / ZrAxis5::tickLimit;
        // Two finite ends can still overflow when subtracted: from -1e308 to 1e308 the span is
        // infinite. The steps then just have to be above 0.
        if (std::isfinite(finest)) {
            step = ZrFieldRange::from(finest, std::numeric_limits<double>::infinity());
            step.allowed
                = tr("a number of %1 or more (at most %2 ticks from %3 to %4)")
                      .arg(formatPlainNumber(finest, 6), QString::number(ZrAxis5::tickLimit),
                          formatPlainNumber(*low), formatPlainNumber(*high));
        }
    }
    // Minor and Major get the same lower limit, and each is left out on its own when its Auto box
    // is checked.
    usedNumber(check, row.minor, tr("%1 Minor").arg(axis), step);
    usedNumber(check, row.major, tr("%1 Major").arg(axis), step);
}

void ZrAScalesPage::checkFields(ZrFieldCheck &check)
{
    if (!options)
        return;
    checkRange(check, xRange, QStringLiteral("x"));
    checkRange(check, yRange, QStringLiteral("y"));
    const ZrFieldRange millimetres = ZrFieldRange::from(minimumMeasurement, maximumMeasurement);
    // These two fields are enabled just for the Fixed restriction, so under Free or Equal Aspect
    // their text is not checked.
    usedNumber(check, xScale, tr("x Scale (mm)"), millimetres);
    usedNumber(check, yScale, tr("y Scale (mm)"), millimetres);
}

QGroupBox *ZrAScalesPage::buildRangeGroup(
    RangeRow &row, const QString &title, const QString &prefix, int fieldWidth)
{
    auto *group = new QGroupBox(title, this);
    auto *grid = new QGridLayout(group);
    // Holds the addresses of the row's pointers, so the loop can create the widgets and set the
    // row's members in one pass. The names come out as "xMin" for a field and "xAutoMin" for its
    // box.
    const struct
    {
        const char *label;
        const char *name;
        QLineEdit **field;
        QCheckBox **box;
    } items[] = {{"Minimum", "Min", &row.min, &row.autoMin},
        {"Maximum", "Max", &row.max, &row.autoMax}, {"Minor", "Minor", &row.minor, &row.autoMinor},
        {"Major", "Major", &row.major, &row.autoMajor}};
    int gridRow = 0;
    for (const auto &item : items) {
        auto *label = new QLabel(tr(item.label), group);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *item.field = new QLineEdit(group);
        (*item.field)->setObjectName(prefix + QLatin1String(item.name));
        (*item.field)->setMaximumWidth(fieldWidth);
        *item.box = new QCheckBox(group);
        (*item.box)->setObjectName(prefix + QLatin1String("Auto") + QLatin1String(item.name));
        grid->addWidget(label, gridRow, 0);
        grid->addWidget(*item.field, gridRow, 1);
        grid->addWidget(*item.box, gridRow, 2);
        ++gridRow;
    }
    row.log = new QCheckBox(tr("Logarithmic Scale"), group);
    row.log->setObjectName(prefix + QLatin1String("Log"));
    // gridRow is 4 after the loop, so the box sits below the four fields and spans the label,
    // field and Auto columns.
    grid->addWidget(row.log, gridRow, 0, 1, 3);
    return group;
}

void ZrAScalesPage::buildForm()
{
    resize(355, 302);
    auto *outer = new QVBoxLayout(this);
    auto *rangeRow = new QHBoxLayout;
    rangeRow->addWidget(buildRangeGroup(xRange, tr("x Axis"), QStringLiteral("x"), 60));
    rangeRow->addWidget(buildRangeGroup(yRange, tr("y Axis"), QStringLiteral("y"), 75));
    outer->addLayout(rangeRow);

    auto *scales = new QGroupBox(tr("Scales"), this);
    auto *scalesGrid = new QGridLayout(scales);
    // The order matters: a button's position in scaleButtons is the restriction number it stands
    // for, and updateWidgets() indexes the list with ScaleFixed.
    const struct
    {
        const char *name;
        const char *text;
    } buttons[]
        = {{"scalesFree", "Free"}, {"scalesEqualAspect", "Equal Aspect"}, {"scalesFixed", "Fixed"}};
    int column = 0;
    for (const auto &item : buttons) {
        auto *button = new QRadioButton(tr(item.text), scales);
        button->setObjectName(QLatin1String(item.name));
        scalesGrid->addWidget(button, 0, column++);
        scaleButtons << button;
    }
    const struct
    {
        QLineEdit **field;
        const char *name;
        const char *unit;
    } measurements[] = {{&xScale, "xScale", "mm = 1 x unit"}, {&yScale, "yScale", "mm = 1 y unit"}};
    // Row 0 holds the three scale buttons. A measurement takes the first column and its unit label
    // spans the two others.
    int gridRow = 1;
    for (const auto &item : measurements) {
        *item.field = new QLineEdit(scales);
        (*item.field)->setObjectName(QLatin1String(item.name));
        (*item.field)->setMaximumWidth(60);
        scalesGrid->addWidget(*item.field, gridRow, 0);
        scalesGrid->addWidget(new QLabel(tr(item.unit), scales), gridRow, 1, 1, 2);
        ++gridRow;
    }
    outer->addWidget(scales);

    auto *lowerRow = new QHBoxLayout;
    auto *fontGroup = new QGroupBox(tr("Scale Font"), this);
    auto *fontRows = new QVBoxLayout(fontGroup);
    font.build(fontGroup, QString());
    fontColor = new ZrColorButton(fontGroup);
    fontColor->setObjectName(QStringLiteral("FontColor"));
    fontRows->addWidget(font.family);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(font.size, 1);
    sizeRow->addWidget(font.bold);
    sizeRow->addWidget(font.italic);
    sizeRow->addWidget(fontColor);
    fontRows->addLayout(sizeRow);
    lowerRow->addWidget(fontGroup);

    auto *broken = new QGroupBox(tr("Broken Scales"), this);
    auto *brokenRows = new QVBoxLayout(broken);
    allowBroken = new QCheckBox(tr("Allow Broken Scales"), broken);
    allowBroken->setObjectName(QStringLiteral("allowBroken"));
    breakStyle = new ZrBreakCombo(broken);
    breakStyle->setObjectName(QStringLiteral("breakStyle"));
    brokenRows->addWidget(allowBroken);
    brokenRows->addWidget(breakStyle);
    lowerRow->addWidget(broken);
    outer->addLayout(lowerRow);
    outer->addStretch(1);
}

void ZrAScalesPage::update()
{
    // Stored first so that texts typed in other fields survive the reload.
    updateAxes();
    updateWidgets();
}

// The range and step values are kept as text and shown exactly as stored, with no conversion to a
// number and back.
void ZrAScalesPage::loadRange(const RangeRow &row, const ZrOptionAxes2 &axis)
{
    row.min->setText(axis.min);
    row.max->setText(axis.max);
    row.minor->setText(axis.minor);
    row.major->setText(axis.major);
    row.autoMin->setChecked(axis.autoMin);
    row.autoMax->setChecked(axis.autoMax);
    row.autoMinor->setChecked(axis.autoMinor);
    row.autoMajor->setChecked(axis.autoMajor);
    row.log->setChecked(axis.logScale);
}

// Reads the Auto boxes, so it has to run after loadRange(). Fixed disables both ends even when
// their Auto boxes are clear; the steps depend on their own boxes alone. With Fixed on and every
// Auto box clear, Minor and Major can be edited but Minimum and Maximum can't.
void ZrAScalesPage::applyRangeEnabling(const RangeRow &row, bool fixed)
{
    row.min->setEnabled(!fixed && !row.autoMin->isChecked());
    row.max->setEnabled(!fixed && !row.autoMax->isChecked());
    row.minor->setEnabled(!row.autoMinor->isChecked());
    row.major->setEnabled(!row.autoMajor->isChecked());
}

void ZrAScalesPage::updateWidgets()
{
    if (!options)
        return;
    const ZrOptionAxes2 &x = options->xAxis;
    loadRange(xRange, x);
    loadRange(yRange, options->yAxis);
    checkNumbered(scaleButtons, options->scaleRestriction);
    // Turns the stored hundredths back into millimetres: 2540 is shown as 25.4.
    xScale->setText(formatPlainNumber(options->xScaleMeasurement / hundredthsPerMillimetre));
    yScale->setText(formatPlainNumber(options->yScaleMeasurement / hundredthsPerMillimetre));
    font.load(x.scaleFont);
    fontColor->setColor(x.scaleColor);
    allowBroken->setChecked(x.allowBreakScale);
    selectData(breakStyle, x.breakType);

    // Reads the button set by checkNumbered() above, so the restriction must be loaded before this
    // line.
    const bool fixed = scaleButtons[ZrOptionPlane5::ScaleFixed]->isChecked();
    applyRangeEnabling(xRange, fixed);
    applyRangeEnabling(yRange, fixed);
    xScale->setEnabled(fixed);
    yScale->setEnabled(fixed);
}

void ZrAScalesPage::updateAxes()
{
    if (!options)
        return;
    ZrOptionAxes2 &x = options->xAxis;
    ZrOptionAxes2 &y = options->yAxis;
    // The font goes into the x axis first and is copied from there; swapping these steps would
    // give the y axis the previous font. A y font that differed before is overwritten by any
    // store.
    font.store(x.scaleFont);
    x.scaleColor = fontColor->color;
    y.scaleFont = x.scaleFont;
    y.scaleColor = x.scaleColor;
    x.allowBreakScale = y.allowBreakScale = allowBroken->isChecked();
    storeComboData(breakStyle, x.breakType);
    storeComboData(breakStyle, y.breakType);
    x.logScale = xRange.log->isChecked();
    y.logScale = yRange.log->isChecked();
    // The texts are stored as typed, readable or not; refusing bad ones is left to checkFields().
    x.min = xRange.min->text();
    x.max = xRange.max->text();
    y.min = yRange.min->text();
    y.max = yRange.max->text();
    x.minor = xRange.minor->text();
    x.major = xRange.major->text();
    y.minor = yRange.minor->text();
    y.major = yRange.major->text();
    // Pairs each row with its axis so that the four Auto flags are copied by the same code.
    for (const auto &pair : {std::make_pair(&xRange, &x), std::make_pair(&yRange, &y)}) {
        pair.second->autoMin = pair.first->autoMin->isChecked();
        pair.second->autoMax = pair.first->autoMax->isChecked();
        pair.second->autoMinor = pair.first->autoMinor->isChecked();
        pair.second->autoMajor = pair.first->autoMajor->isChecked();
    }
    options->scaleRestriction = checkedNumber(scaleButtons, options->scaleRestriction);
    // Runs under every restriction, not just Fixed, so the measurements are still there when Fixed
    // is chosen again.
    storeMeasurement(xScale, options->xScaleMeasurement);
    storeMeasurement(yScale, options->yScaleMeasurement);
}
