/*
 * Shows a number line's record in a single dialog and writes the widgets back into it.
 * loadFigure() fills the widgets and then sets which of them are enabled, and applyToFigure()
 * copies the same set back, inverting the same flag on the way. Range, scale and interval entries
 * travel as the texts typed, with no conversion to numbers here; checkFields() judges the four
 * axis texts together. The defaults are saved from the finished record, so that step has to stay
 * last.
 */
#include "ZrNumberLineProperties.h"

#include "ZrAxis5.h"
#include "ZrBreakCombo.h"
#include "ZrColorButton.h"
#include "ZrFieldCheck.h"
#include "ZrFigNumberLine.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"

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

namespace {
constexpr int fieldWidth = 60;
constexpr int styleComboWidth = 50;

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaximumWidth(fieldWidth);
    return edit;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}
} // namespace

// The widgets must exist before they are connected, so setupUi() comes first. They hold no
// figure's values until loadFigure().
ZrNumberLineProperties::ZrNumberLineProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
    // The casts give the list one element type, as a check box and radio buttons would not deduce
    // to a common one. clicked() comes from the user and not from setChecked(), which is why
    // loadFigure() has to call updateEnabled() itself.
    for (QAbstractButton *button : {static_cast<QAbstractButton *>(allowBroken),
             static_cast<QAbstractButton *>(free), static_cast<QAbstractButton *>(fixed)})
        connect(button, &QAbstractButton::clicked, this, &ZrNumberLineProperties::updateEnabled);
}

void ZrNumberLineProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrNumberLineProperties"));
    setWindowTitle(tr("Number Line Properties"));
    resize(643, 564);
    auto *top = new QHBoxLayout(this);
    auto *body = new QGridLayout;

    auto *axisBox = new QGroupBox(tr("Axis"), this);
    axisBox->setObjectName(QStringLiteral("groupBox"));
    auto *axisLayout = new QGridLayout(axisBox);
    // The table's order is the order of the rows, 0 for the minimum to 3 for the major ticks, and
    // each entry names the member its edit is stored in.
    const struct
    {
        const char *name, *label;
        QLineEdit *ZrNumberLineProperties::*edit;
    } ranges[] = {{"min", QT_TR_NOOP("Minimum"), &ZrNumberLineProperties::min},
        {"max", QT_TR_NOOP("Maximum"), &ZrNumberLineProperties::max},
        {"minor", QT_TR_NOOP("Minor Ticks"), &ZrNumberLineProperties::minor},
        {"major", QT_TR_NOOP("Major Ticks"), &ZrNumberLineProperties::major}};
    int row = 0;
    for (const auto &range : ranges) {
        axisLayout->addWidget(new QLabel(tr(range.label), axisBox), row, 0);
        this->*range.edit = field(axisBox, range.name);
        axisLayout->addWidget(this->*range.edit, row, 1);
        ++row;
    }
    auto *show = new QVBoxLayout;
    show->addWidget(new QLabel(tr("Show"), axisBox));
    showTicks = checkBox(axisBox, "showTicks", tr("Ticks"));
    showScale = checkBox(axisBox, "showScale", tr("Scale"));
    showAxis = checkBox(axisBox, "showAxis", tr("Axis"));
    showNegativeArrow = checkBox(axisBox, "showNegativeArrow", tr("Negative Arrow"));
    showPositiveArrow = checkBox(axisBox, "showPositiveArrow", tr("Positive Arrow"));
    for (QWidget *box : {showTicks, showScale, showAxis, showNegativeArrow, showPositiveArrow})
        show->addWidget(box);
    // After the loop `row` is 4, so this column spans rows 0 to 3 beside the four fields. "Free"
    // then takes row 4, and "Fixed" with its scale row 5. A further entry in the table moves all
    // of these down by itself.
    axisLayout->addLayout(show, 0, 2, row, 1);
    // The two radio buttons exclude each other because they share the group box as parent.
    // Checking one is enough to clear the other, and the record needs a single flag for both.
    free = radio(axisBox, "free", tr("Free"));
    fixed = radio(axisBox, "fixed", tr("Fixed"));
    axisLayout->addWidget(free, row, 0);
    axisLayout->addWidget(fixed, row + 1, 0);
    scale = field(axisBox, "scale");
    axisLayout->addWidget(scale, row + 1, 1);
    axisLayout->addWidget(new QLabel(tr("= 1 unit"), axisBox), row + 1, 2);
    body->addWidget(axisBox, 0, 0);

    auto *brokenBox = new QGroupBox(tr("Broken Scales"), this);
    brokenBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *brokenLayout = new QHBoxLayout(brokenBox);
    allowBroken = checkBox(brokenBox, "allowBroken", tr("Allow Broken Scales"));
    breakStyle = new ZrBreakCombo(brokenBox);
    breakStyle->setObjectName(QStringLiteral("breakStyle"));
    brokenLayout->addWidget(allowBroken);
    brokenLayout->addWidget(breakStyle);
    body->addWidget(brokenBox, 1, 0);

    auto *functionColumn = new QVBoxLayout;
    // The index runs from 0 to 2 while captions and object names count from 1: functions[0] is
    // "function_1" in the box "Function 1". The pen at the same index belongs to the same
    // interval, both here and in the record.
    for (int k = 0; k < intervalCount; ++k) {
        const QString number = QString::number(k + 1);
        auto *box = new QGroupBox(tr("Function %1").arg(number), this);
        box->setObjectName(QStringLiteral("groupBox_f") + number);
        auto *layout = new QGridLayout(box);
        functions[size_t(k)] = new QLineEdit(box);
        functions[size_t(k)]->setObjectName(QStringLiteral("function_") + number);
        layout->addWidget(functions[size_t(k)], 0, 0, 1, 3);
        ZrPenRow &pen = pens[size_t(k)];
        pen.build(box, QStringLiteral("lineStyle_") + number, QStringLiteral("lineWidth_") + number,
            QStringLiteral("lineColor_") + number);
        pen.style->setMinimumWidth(styleComboWidth);
        pen.color->setText(QString());
        layout->addWidget(pen.style, 1, 0);
        layout->addWidget(pen.width, 1, 1);
        layout->addWidget(pen.color, 1, 2);
        functionColumn->addWidget(box);
    }
    // The column of intervals spans two rows of the body, beside the axis box and the
    // broken-scales box; the font box takes the row below across both columns.
    body->addLayout(functionColumn, 0, 1, 2, 1);

    auto *fontBox = new QGroupBox(tr("Font"), this);
    fontBox->setObjectName(QStringLiteral("groupBox_3"));
    auto *fontLayout = new QVBoxLayout(fontBox);
    fontRow.build(fontBox);
    // The element type is spelled out because the controls are of different widget classes, from
    // which no common type could be deduced. The loop clears their tooltips, so it has to follow
    // fontRow.build(), which creates them.
    for (QWidget *control : std::initializer_list<QWidget *> {fontRow.font.family,
             fontRow.font.size, fontRow.font.bold, fontRow.font.italic, fontRow.color})
        control->setToolTip(QString());
    fontLayout->addLayout(fontRow.layout());
    auto *flags = new QHBoxLayout;
    offsetLines = checkBox(fontBox, "offsetLines", tr("Offset Lines"));
    useBrackets = checkBox(fontBox, "useBrackets", tr("Use Brackets"));
    reverseAxis = checkBox(fontBox, "reverseAxis", tr("Reverse Scale"));
    for (QWidget *box : {offsetLines, useBrackets, reverseAxis})
        flags->addWidget(box);
    fontLayout->addLayout(flags);
    body->addWidget(fontBox, 2, 0, 1, 2);

    top->addLayout(body, 1);
    top->addLayout(buildFrameColumn());
}

// Works from the present check states alone, so it can be called at any time once the widgets
// exist. Disabling a widget does not clear it: applyToFigure() stores the scale's text even while
// "Free" is chosen, and it is there again when the user returns to "Fixed".
void ZrNumberLineProperties::updateEnabled()
{
    breakStyle->setEnabled(allowBroken->isChecked());
    scale->setEnabled(fixed->isChecked());
}

void ZrNumberLineProperties::loadFigure(ZrFigNumberLine *figure)
{
    const ZrEditDataNumberLine *record = figure ? figure->numberLineData() : nullptr;
    if (!record)
        return;
    min->setText(record->min);
    max->setText(record->max);
    minor->setText(record->minor);
    major->setText(record->major);
    showScale->setChecked(record->showScale);
    showTicks->setChecked(record->showTicks);
    showAxis->setChecked(record->showAxis);
    (record->fixed ? fixed : free)->setChecked(true);
    scale->setText(record->scale);
    allowBroken->setChecked(record->allowBrokenScale);
    selectData(breakStyle, record->breakType);
    fontRow.load(record->font, record->fontColor);
    offsetLines->setChecked(record->offsetLines);
    // The record asks for circles and the box for brackets, so the flag is inverted here and again
    // in applyToFigure(). The two must change together, or every load and apply would swap the
    // interval ends.
    useBrackets->setChecked(!record->useCircles);
    showNegativeArrow->setChecked(record->showNegativeArrow);
    showPositiveArrow->setChecked(record->showPositiveArrow);
    reverseAxis->setChecked(record->reverseScale);
    for (int k = 0; k < intervalCount; ++k) {
        pens[size_t(k)].load(record->pens[size_t(k)]);
        functions[size_t(k)]->setText(record->intervalTexts[size_t(k)]);
    }
    // Needed after the boxes are set, since setting them from code does not emit clicked().
    // Otherwise the break style and the scale would keep the enabled state of the previous figure.
    updateEnabled();
}

void ZrNumberLineProperties::checkFields(ZrFieldCheck &check)
{
    // The names stand in the order in which the fields are passed on: minimum, maximum, minor,
    // major.
    const QString names[4] = {tr("Minimum"), tr("Maximum"), tr("Minor Ticks"), tr("Major Ticks")};
    // The four are judged in one call because their rules depend on one another: 5 and 3 both read
    // as numbers, yet not as a minimum and a maximum. The tick limit comes from the axis class, so
    // no second figure for it is kept here.
    check.axis(min, max, minor, major, names, ZrAxis5::tickLimit);
}

// Writes into the figure's own record through the pointer it hands out. The texts are taken over
// unread, so checkFields() has to run before this for the axis rules to hold.
void ZrNumberLineProperties::applyToFigure(ZrFigNumberLine *figure)
{
    ZrEditDataNumberLine *record = figure ? figure->numberLineData() : nullptr;
    if (!record)
        return;
    record->min = min->text();
    record->max = max->text();
    record->minor = minor->text();
    record->major = major->text();
    record->showScale = showScale->isChecked();
    record->showTicks = showTicks->isChecked();
    record->showAxis = showAxis->isChecked();
    // One flag serves both radio buttons: when "Fixed" is not checked the record counts as free,
    // which is how loadFigure() reads it back.
    record->fixed = fixed->isChecked();
    record->scale = scale->text();
    record->allowBrokenScale = allowBroken->isChecked();
    storeData(breakStyle, record->breakType);
    fontRow.store(record->font, record->fontColor);
    record->offsetLines = offsetLines->isChecked();
    record->showNegativeArrow = showNegativeArrow->isChecked();
    record->showPositiveArrow = showPositiveArrow->isChecked();
    record->reverseScale = reverseAxis->isChecked();
    record->useCircles = !useBrackets->isChecked();
    for (int k = 0; k < intervalCount; ++k) {
        pens[size_t(k)].store(record->pens[size_t(k)], ZrPenRow::WidthAsTyped);
        record->intervalTexts[size_t(k)] = functions[size_t(k)]->text();
    }
    // Without a press of "Set As Default" the work ends here, with the record changed and the
    // stored defaults untouched.
    if (!setAsDefaultPressed)
        return;
    // Saves from the record and not from the widgets, so it must follow every assignment above;
    // placed earlier, it would store the previous values as defaults.
    record->saveDefaults();
    // The press counts once. If the flag stayed set, the next apply would overwrite the defaults
    // without being asked to.
    setAsDefaultPressed = false;
}
