/*
 * Edits the three normal curves and the plane options of one record through a tree of pages. The
 * dialog hands each page a pointer into the record, so there is no working copy: whatever a page
 * stores is in the record at once. In a curve's page, updateWidgets() carries the values from the
 * curve to the widgets and updateOptions() carries them back, while checkFields() tests the typed
 * numbers without storing any. Both directions walk the same table of member pointers, which keeps
 * the five number fields and the curve's members in step.
 */
#include "ZrNormDistProperties.h"

#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrAScalesPage.h"
#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrEditDataNorm.h"
#include "ZrFieldCheck.h"
#include "ZrFigureProperties.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrShadeStyleCombo.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {
constexpr int fieldWidth = 70;
constexpr int styleComboWidth = 50;
constexpr int colorButtonWidth = 60;
constexpr int opacityMin = 50;
// The slider holds its value within this range. A brush colour with an alpha of 20 therefore shows
// as 50, and the next updateOptions() stores 50.
constexpr int opacityMax = 255;

/// The curve's numbers of the fields, in the fields' order: mean,
/// deviation, population, low and high bound.
constexpr double ZrNormDistData::*numberOf[5]
    = {&ZrNormDistData::mean, &ZrNormDistData::standardDeviation, &ZrNormDistData::population,
        &ZrNormDistData::lowBound, &ZrNormDistData::highBound};

QLineEdit *numberField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(fieldWidth);
    return edit;
}
} // namespace

// The list is a function-local static, so the returned reference stays valid after the call.
// setupUi() reads it with the same index as its button names, so a change of order here must be
// made there too.
const std::array<const char *, 3> &ZrNormalDistributionPropertiesPage::shadingIcons()
{
    static const std::array<const char *, 3> icons {":/Normal/Resources/normalNoShade.png",
        ":/Normal/Resources/normalShade.png", ":/Normal/Resources/normalInverseShade.png"};
    return icons;
}

// Builds the widgets without loading the curve; the values appear with the first updateWidgets().
ZrNormalDistributionPropertiesPage::ZrNormalDistributionPropertiesPage(
    ZrNormDistData *curve, QWidget *parent)
    : ZrPropertiesPage(parent), curve(curve)
{
    setupUi();
}

void ZrNormalDistributionPropertiesPage::setupUi()
{
    setObjectName(QStringLiteral("ZrNormalDistributionPropertiesPage"));
    setWindowTitle(tr("Normal Distribution"));
    resize(356, 250);
    auto *top = new QVBoxLayout(this);
    auto *numbers = new QGridLayout;
    // Each entry ties an object name and a caption to the member that receives the edit.
    // QT_TR_NOOP only marks the caption for translation; tr() in the loop looks it up when the
    // page is built.
    const struct
    {
        const char *name, *label;
        QLineEdit *ZrNormalDistributionPropertiesPage::*edit;
    } fields[] = {{"mean", QT_TR_NOOP("Mean"), &ZrNormalDistributionPropertiesPage::mean},
        {"standardDeviation", QT_TR_NOOP("Standard Deviation"),
            &ZrNormalDistributionPropertiesPage::standardDeviation},
        {"population", QT_TR_NOOP("Population"), &ZrNormalDistributionPropertiesPage::population}};
    int row = 0;
    for (const auto &field : fields) {
        numbers->addWidget(new QLabel(tr(field.label), this), row, 0);
        this->*field.edit = numberField(this, field.name);
        numbers->addWidget(this->*field.edit, row, 1);
        ++row;
    }
    numbers->setColumnStretch(2, 1);
    top->addLayout(numbers);

    auto *groups = new QHBoxLayout;
    auto *penBox = new QGroupBox(tr("Pen"), this);
    penBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *penLayout = new QVBoxLayout(penBox);
    pen.build(penBox, QStringLiteral("lineStyle"), QStringLiteral("lineWidth"),
        QStringLiteral("lineColor"));
    pen.style->setMinimumWidth(styleComboWidth);
    pen.color->setMinimumWidth(colorButtonWidth);
    pen.color->setText(QString());
    penLayout->addWidget(pen.style);
    penLayout->addWidget(pen.width);
    penLayout->addWidget(pen.color);
    penLayout->addStretch();
    groups->addWidget(penBox);

    auto *shadeBox = new QGroupBox(tr("Shading Style"), this);
    shadeBox->setObjectName(QStringLiteral("groupBox"));
    auto *shadeLayout = new QGridLayout(shadeBox);
    const char *const names[3] = {"noShade", "normalShade", "inverseShade"};
    auto *buttons = new QHBoxLayout;
    for (int k = 0; k < 3; ++k) {
        // Radio buttons with the same parent exclude one another in Qt, so the three need no
        // button group as long as they all stay children of this box.
        auto *button = new QRadioButton(QString(), shadeBox);
        button->setObjectName(QLatin1String(names[k]));
        button->setIcon(resourceIcon(QLatin1String(shadingIcons()[size_t(k)])));
        button->setIconSize(shadingIconSize);
        buttons->addWidget(button);
        // The list keeps the order of creation, and both updateWidgets() and updateOptions() pass
        // it on to turn buttons into the curve's shading number and back. Inserting a button in
        // the middle would shift the ones after it.
        shading.append(button);
    }
    shadeLayout->addLayout(buttons, 0, 0, 1, 2);
    shadeLayout->addWidget(new QLabel(tr("Low Bound"), shadeBox), 1, 0);
    lowBound = numberField(shadeBox, "lowBound");
    shadeLayout->addWidget(lowBound, 1, 1);
    shadeLayout->addWidget(new QLabel(tr("High Bound"), shadeBox), 2, 0);
    highBound = numberField(shadeBox, "highBound");
    shadeLayout->addWidget(highBound, 2, 1);
    shadeStyle = new ZrShadeStyleCombo(shadeBox);
    shadeStyle->setObjectName(QStringLiteral("ShadeStyle"));
    shadeColor = new ZrColorButton(shadeBox);
    shadeColor->setObjectName(QStringLiteral("ShadeColor"));
    shadeColor->setText(QString());
    shadeLayout->addWidget(shadeStyle, 3, 0);
    shadeLayout->addWidget(shadeColor, 3, 1);
    shadeLayout->addWidget(new QLabel(tr("Opacity"), shadeBox), 4, 0);
    shadeOpacity = new QSlider(Qt::Horizontal, shadeBox);
    shadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    shadeOpacity->setRange(opacityMin, opacityMax);
    shadeLayout->addWidget(shadeOpacity, 4, 1);
    groups->addWidget(shadeBox);
    top->addLayout(groups);

    showCurve = new QCheckBox(tr("Show Curve"), this);
    showCurve->setObjectName(QStringLiteral("showCurve"));
    top->addWidget(showCurve);
    top->addStretch();
}

void ZrNormalDistributionPropertiesPage::updateWidgets()
{
    if (!curve)
        return;
    // The order must be that of numberOf, since the two are joined by index alone: edits[1] is the
    // deviation's field and numberOf[1] the deviation. The same list stands in updateOptions(), so
    // a new number has to be added in all three places.
    QLineEdit *const edits[5] = {mean, standardDeviation, population, lowBound, highBound};
    for (int k = 0; k < 5; ++k)
        edits[k]->setText(formatPlainNumber(curve->*numberOf[k], -1));
    ZrAxesPageFields::checkNumbered(shading, curve->shading);
    showCurve->setChecked(curve->showCurve);
    pen.load(curve->pen);
    ZrAxesPageFields::selectData(shadeStyle, int(curve->brush.style()));
    shadeColor->setColor(curve->brush.color());
    // The brush colour carries the opacity as its alpha, so one stored colour feeds two widgets:
    // the button and this slider.
    shadeOpacity->setValue(curve->brush.color().alpha());
}

// Commits the page without testing the ranges: checkFields() is a separate step, and a deviation
// of -1 that reads as a number would be stored here. A host that wants the ranges kept has to call
// checkFields() first.
void ZrNormalDistributionPropertiesPage::updateOptions()
{
    if (!curve)
        return;
    QLineEdit *const edits[5] = {mean, standardDeviation, population, lowBound, highBound};
    for (int k = 0; k < 5; ++k)
        ZrFigureProperties::readNumber(edits[k]->text(), &(curve->*numberOf[k]));
    curve->shading = ZrAxesPageFields::checkedNumber(shading, curve->shading);
    curve->showCurve = showCurve->isChecked();
    pen.store(curve->pen, ZrPenRow::WidthAsTyped);
    QColor colour = shadeColor->color;
    // The slider has the last word on the alpha, whatever alpha the button's colour carries.
    // Without this line a colour picked as opaque would undo the chosen opacity.
    colour.setAlpha(shadeOpacity->value());
    curve->brush.setColor(colour);
    // The combo's value passes through an int because the brush offers its style through a getter
    // and a setter, not as a variable to write into. It starts as the present style and goes back
    // to the brush when the combo reports a value.
    int style = int(curve->brush.style());
    if (storeComboData(shadeStyle, style))
        curve->brush.setStyle(Qt::BrushStyle(style));
}

void ZrNormalDistributionPropertiesPage::checkFields(ZrFieldCheck &check)
{
    if (!curve)
        return;
    check.number(mean, tr("Mean"), ZrFieldRange::anyNumber());
    // The density of a normal curve divides by the deviation, so 0 describes no curve; 0 and -1
    // are refused while 0.5 passes.
    check.number(standardDeviation, tr("Standard Deviation"), ZrFieldRange::above(0));
    check.number(population, tr("Population"), ZrFieldRange::above(0));
    check.number(lowBound, tr("Low Bound"), ZrFieldRange::anyNumber());
    check.number(highBound, tr("High Bound"), ZrFieldRange::anyNumber());
}

void ZrNormalDistributionPropertiesPage::update()
{
    // Storing must come first: loading first would overwrite the typed texts with the old values
    // before they were read. For a stored mean of 5, typing "7" stores and shows 7, while typing
    // "abc" brings the 5 back.
    updateOptions();
    updateWidgets();
}

ZrNormDistProperties::ZrNormDistProperties(ZrEditDataNorm *record, QWidget *parent)
    : ZrTreeProperties(true, parent), record(record)
{
    setObjectName(QStringLiteral("ZrNormDistProperties"));
    setWindowTitle(tr("Normal Distribution Properties"));
    applyButton()->hide();
    setAsDefaultButton()->hide();
    // With a null record the dialog still builds all its pages, each around a null pointer; a
    // curve's page then neither loads, checks nor stores.
    ZrOptionPlane5 *plane = record ? &record->planeOptions : nullptr;
    addPage(tr("Axes"), new ZrAAxesPage(plane));
    addPage(tr("Scale"), new ZrAScalesPage(plane));
    addPage(tr("Grid"), new ZrAGridPage(plane));
    ZrPropertiesPage *first = nullptr;
    // Each page points straight at an element of the record's curves, which must hold at least
    // three and must not move while the dialog lives. The index counts from 0 and the title from
    // 1, so curves[0] is "Normal Distribution 1".
    for (int k = 0; k < 3; ++k) {
        auto *page
            = new ZrNormalDistributionPropertiesPage(record ? &record->curves[size_t(k)] : nullptr);
        addPage(tr("Normal Distribution %1").arg(k + 1), page);
        if (!first)
            first = page;
    }
    // Opens the dialog on the first curve, although the three plane pages stand before it in the
    // tree.
    setCurrentPage(first);
}

void ZrNormDistProperties::setAsDefault()
{
    updateCurrentPageDefaults();
    ZrInteraction::instance().beep();
}
