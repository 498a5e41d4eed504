/*
 * Edits the style record of dot or grid paper through a dialog. loadFigure() copies the record
 * into the widgets, clicks on the lattice and type buttons run updateEnabled(), and
 * applyToFigure() copies the widgets back. editFigure() runs load, dialog and apply in that order,
 * so the record keeps its values until the dialog has been accepted. Lattices and pens are
 * addressed by index in the loading, storing and enabling code alike, so the widget arrays, the
 * tables and the record's numbering have to agree.
 */
#include "ZrGridDotProperties.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrEditDataGridDot.h"
#include "ZrFieldCheck.h"
#include "ZrFigGridDot.h"
#include "ZrFigure.h"
#include "ZrInteraction.h"
#include "ZrLength.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"
#include "ZrPointStyleCombo.h"
#include "ZrStreamChecks.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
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
constexpr int sizeEditMinWidth = 50;
constexpr int sizeEditMaxWidth = 80;
constexpr int styleComboMinWidth = 50;
// QSlider clamps what it is given to this range, so a record size of 40 loads as 30, and the next
// apply stores 30.
constexpr int pointSizeMin = 2;
constexpr int pointSizeMax = 30;
constexpr int pointSizePageStep = 2;

// Null for a null figure, for a figure without a style record and for a record of another type, so
// callers need this one test only. The figure keeps ownership of the record.
ZrEditDataGridDot *gridDotRecord(ZrFigure *figure)
{
    return figure ? dynamic_cast<ZrEditDataGridDot *>(figure->style.get()) : nullptr;
}

QGroupBox *groupBox(QWidget *parent, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Qt makes radio buttons exclusive among siblings, so the parent passed here decides which buttons
// form one choice.
QRadioButton *radio(QWidget *parent, QLayout *layout, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    layout->addWidget(button);
    return button;
}

QLineEdit *sizeEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(sizeEditMinWidth);
    edit->setMaximumWidth(sizeEditMaxWidth);
    return edit;
}

/// Ticks exactly the button at `index` (none when it is out of range); the
/// buttons' exclusivity would refuse unticking the checked one.
template<typename Buttons> void tickOnly(const Buttons &buttons, int index)
{
    // With index 2 of five buttons the third is ticked and the rest are cleared. An index of 7
    // clears them all, so an unknown record value shows as no choice, which applyToFigure() then
    // leaves in the record.
    int i = 0;
    for (QRadioButton *button : buttons) {
        button->setAutoExclusive(false);
        button->setChecked(i++ == index);
        button->setAutoExclusive(true);
    }
}

/// Which widgets each lattice and type use.
struct Enabled
{
    // The tables below fill these flags by position, and as all are bool a flag inserted in the
    // middle would shift every row without an error. One flag serves both angle edits, and
    // minorPens serves the x and the y minor pen.
    bool type, majorSize, minorSize, angles, dot, xMajorPen, yMajorPen, minorPens, logs;
};

// Rows: Cartesian, Isometric, Polar; columns: dots, grid.
constexpr Enabled enabledByCoordAndType[3][2] = {
    {{true, true, false, false, true, false, false, false, false},
        {true, true, true, false, false, true, true, true, true}},
    {{true, true, false, false, true, false, false, false, false},
        {true, true, false, false, false, true, false, false, false}},
    {{true, true, false, true, true, false, false, false, false},
        {true, true, true, true, false, true, true, true, false}},
};
// Hexagonal and the alternative isometric lattice, whatever the type.
constexpr Enabled enabledWithoutType
    = {false, true, false, false, false, true, false, false, false};
} // namespace

// setupUi() has to come first, because connectFrame() and the connections below use the buttons it
// creates. The clicked signal comes from the user and not from setChecked(), so code that ticks a
// button must call updateEnabled() itself.
ZrGridDotProperties::ZrGridDotProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
    connectFrame();
    for (QRadioButton *button : coordButtons)
        connect(button, &QRadioButton::clicked, this, &ZrGridDotProperties::updateEnabled);
    connect(dots, &QRadioButton::clicked, this, &ZrGridDotProperties::updateEnabled);
    connect(grid, &QRadioButton::clicked, this, &ZrGridDotProperties::updateEnabled);
}

void ZrGridDotProperties::setupUi()
{
    setWindowTitle(tr("Dots / Grid Properties"));
    resize(486, 463);
    auto *top = new QGridLayout(this);

    QGroupBox *styleBox = groupBox(this, "groupBox", tr("Style"));
    auto *styleLayout = new QVBoxLayout(styleBox);
    // A button's position here is the number stored in the record's coord and the row used in
    // enabledByCoordAndType, so a reordering would change what existing records mean.
    coordButtons = {radio(styleBox, styleLayout, "cartesian", tr("Cartesian (Square)")),
        radio(styleBox, styleLayout, "isometric", tr("Isometric (Triangular)")),
        radio(styleBox, styleLayout, "polar", tr("Polar (Circular)")),
        radio(styleBox, styleLayout, "hexagonal", tr("Hexagonal")),
        radio(styleBox, styleLayout, "isometricAlternative", tr("Isometric (Alternative)"))};
    top->addWidget(styleBox, 0, 0);

    // Dots and grid need a box of their own: as siblings of the lattice buttons they would join
    // that exclusive group, and ticking one would untick the lattice.
    QGroupBox *typeBox = groupBox(this, "groupBox_2", tr("Type"));
    auto *typeLayout = new QVBoxLayout(typeBox);
    dots = radio(typeBox, typeLayout, "dots", tr("Dots"));
    grid = radio(typeBox, typeLayout, "grid", tr("Grid"));
    top->addWidget(typeBox, 0, 1);

    QGroupBox *sizesBox = groupBox(this, "groupBox_3", tr("Sizes"));
    auto *sizesLayout = new QFormLayout(sizesBox);
    majorSize = sizeEdit(sizesBox, "majorSize");
    minorSize = sizeEdit(sizesBox, "minorSize");
    majorAngle = sizeEdit(sizesBox, "majorAngle");
    minorAngle = sizeEdit(sizesBox, "minorAngle");
    sizesLayout->addRow(tr("Major Size"), majorSize);
    sizesLayout->addRow(tr("Minor Size"), minorSize);
    sizesLayout->addRow(tr("Major Angle"), majorAngle);
    sizesLayout->addRow(tr("Minor Angle"), minorAngle);
    top->addWidget(sizesBox, 1, 0);

    QGroupBox *dotBox = groupBox(this, "groupBox_4", tr("Dot Type"));
    auto *dotLayout = new QVBoxLayout(dotBox);
    pointStyle = new ZrPointStyleCombo(dotBox);
    pointStyle->setObjectName(QStringLiteral("pointStyle"));
    dotLayout->addWidget(pointStyle);
    dotLayout->addWidget(new QLabel(tr("Size"), dotBox));
    pointSize = new QSlider(Qt::Horizontal, dotBox);
    pointSize->setObjectName(QStringLiteral("pointSize"));
    pointSize->setRange(pointSizeMin, pointSizeMax);
    pointSize->setPageStep(pointSizePageStep);
    dotLayout->addWidget(pointSize);
    top->addWidget(dotBox, 1, 1);

    QGroupBox *linesBox = groupBox(this, "groupBox_9", tr("Line Colors and Styles"));
    auto *linesLayout = new QGridLayout(linesBox);
    // Ties a slot of pens to its box, its object name prefix and its cell in the grid. The screen
    // order differs from the slot order, so the index is given explicitly.
    struct PenBox
    {
        int index;
        const char *box;
        const char *title;
        const char *prefix;
        int row, column;
    };
    // Titles are only marked for translation here and translated by tr() in the loop. Major pens
    // fill the upper row and minor pens the lower, with x on the left.
    const PenBox penBoxes[] = {
        {XMajor, "groupBox_5", QT_TR_NOOP("x Major"), "xMajor", 0, 0},
        {YMajor, "groupBox_6", QT_TR_NOOP("y Major"), "yMajor", 0, 1},
        {XMinor, "groupBox_8", QT_TR_NOOP("x Minor"), "xMinor", 1, 0},
        {YMinor, "groupBox_7", QT_TR_NOOP("y Minor"), "yMinor", 1, 1},
    };
    for (const PenBox &entry : penBoxes) {
        QGroupBox *box = groupBox(linesBox, entry.box, tr(entry.title));
        auto *layout = new QHBoxLayout(box);
        const QString prefix = QLatin1String(entry.prefix);
        PenWidgets &widgets = pens[size_t(entry.index)];
        widgets.style = new ZrLineStyleCombo(box);
        widgets.style->setObjectName(prefix + QStringLiteral("Style"));
        widgets.style->setMinimumWidth(styleComboMinWidth);
        widgets.width = new ZrLineWidthCombo(box);
        widgets.width->setObjectName(prefix + QStringLiteral("Width"));
        // loadFigure() shows the width through setEditText(), which needs an editable combo to
        // have an effect.
        widgets.width->setEditable(true);
        widgets.colour = new ZrColorButton(box);
        widgets.colour->setObjectName(prefix + QStringLiteral("Color"));
        widgets.colour->setText(QString());
        layout->addWidget(widgets.style);
        layout->addWidget(widgets.width);
        layout->addWidget(widgets.colour);
        linesLayout->addWidget(box, entry.row, entry.column);
    }
    top->addWidget(linesBox, 2, 0, 1, 2);

    QGroupBox *logBox = groupBox(this, "groupBox_10", tr("Logarithmic Scales"));
    auto *logLayout = new QHBoxLayout(logBox);
    xLog = new QCheckBox(tr("x Axis"), logBox);
    xLog->setObjectName(QStringLiteral("xLog"));
    yLog = new QCheckBox(tr("y Axis"), logBox);
    yLog->setObjectName(QStringLiteral("yLog"));
    logLayout->addWidget(xLog);
    logLayout->addWidget(yLog);
    top->addWidget(logBox, 3, 0, 1, 2);

    auto *buttons = new QVBoxLayout;
    // The button box and the default button are laid out here instead of by buildFrameColumn(),
    // which is why the constructor calls connectFrame() itself.
    buttonBox
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttons->addWidget(buttonBox);
    buttons->addStretch();
    setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    setAsDefaultButton->setToolTip(
        tr("Set the current properties as a default for future figures "));
    buttons->addWidget(setAsDefaultButton);
    top->addLayout(buttons, 0, 2, 4, 1);
}

// Returns a reference into the record, so a change to the result changes the record. The default
// case covers YMinor and also any index outside the enum; the callers in this class pass 0 to 3.
ZrPen &ZrGridDotProperties::recordPen(ZrEditDataGridDot &record, int index)
{
    switch (index) {
    case XMajor:
        return record.xGridMajorPen;
    case XMinor:
        return record.xGridMinorPen;
    case YMajor:
        return record.yGridMajorPen;
    default:
        return record.yGridMinorPen;
    }
}

// A figure without a grid dot record leaves the widgets as they were. Otherwise the record is only
// read.
void ZrGridDotProperties::loadFigure(ZrFigure *figure)
{
    ZrEditDataGridDot *record = gridDotRecord(figure);
    if (!record)
        return;
    tickOnly(coordButtons, record->coord);
    tickOnly(std::array<QRadioButton *, 2> {dots, grid}, record->style);
    majorSize->setText(record->majorSize);
    minorSize->setText(record->minorSize);
    majorAngle->setText(formatPlainNumber(record->majorAngle, -1));
    minorAngle->setText(formatPlainNumber(record->minorAngle, -1));
    // findData() gives -1 for a value the combo does not list, which leaves the combo without a
    // current item.
    pointStyle->setCurrentIndex(pointStyle->findData(record->pointType));
    pointSize->setValue(record->pointSize);
    for (int i = 0; i < int(pens.size()); ++i) {
        const ZrPen &pen = recordPen(*record, i);
        PenWidgets &widgets = pens[size_t(i)];
        widgets.style->setCurrentIndex(widgets.style->findData(int(pen.pen.style())));
        widgets.width->setEditText(pen.widthText);
        widgets.colour->setColor(pen.pen.color());
    }
    xLog->setChecked(record->xLog);
    yLog->setChecked(record->yLog);
    // Ticking the buttons above emitted no clicked signal, so the enabled states still belong to
    // the earlier choice until this call.
    updateEnabled();
}

void ZrGridDotProperties::checkFields(ZrFieldCheck &check)
{
    constexpr double finestSpacing = 50; // 0.5 mm
    ZrLength bound;
    // This length serves only to word the limits in the refusal, in the current measurement unit;
    // the test itself compares page units.
    bound.unit = bound.defaultUnit = ZrLength::measurementUnit();
    const QString allowed = tr("a length from %1 to %2, such as 5mm")
                                .arg(bound.textFor(finestSpacing, true, -1),
                                    bound.textFor(ZrStreamChecks::largestCoordinate, true, 0));
    for (auto [edit, name] :
        {std::pair {majorSize, tr("Major Size")}, std::pair {minorSize, tr("Minor Size")}}) {
        const double spacing = ZrFigGridDot::spacingOf(edit->text());
        // The test is written as a negated "inside the range", so a spacing that is not a number
        // is refused too. A spacing of 49 fails, while 50 passes.
        if (!(spacing >= finestSpacing && spacing <= ZrStreamChecks::largestCoordinate))
            check.refuse(edit, ZrFieldCheck::refusal(name, edit->text(), allowed));
    }
    for (auto [edit, name] :
        {std::pair {majorAngle, tr("Major Angle")}, std::pair {minorAngle, tr("Minor Angle")}}) {
        ZrFieldRange range = ZrFieldRange::from(0, 360);
        // Zero itself is refused while 360 is accepted, so an angle of 0.5 passes.
        range.lowIncluded = false;
        check.number(edit, name, range);
    }
}

// Copies the disabled widgets as well as the enabled ones, so settings the current lattice does
// not use stay in the record for a later change of lattice.
void ZrGridDotProperties::applyToFigure(ZrFigure *figure)
{
    ZrEditDataGridDot *record = gridDotRecord(figure);
    if (!record)
        return;
    // When no button is ticked nothing is assigned and the record keeps its lattice; the type
    // below works the same way.
    for (int i = 0; i < int(coordButtons.size()); ++i) {
        if (coordButtons[size_t(i)]->isChecked())
            record->coord = i;
    }
    if (dots->isChecked())
        record->style = ZrEditDataGridDot::Dots;
    else if (grid->isChecked())
        record->style = ZrEditDataGridDot::Grid;
    // Sizes are kept as the typed text, unit included, and not as a converted number.
    record->majorSize = majorSize->text();
    record->minorSize = minorSize->text();
    // An empty or unreadable angle keeps the record's angle rather than
    // storing the missing-value sentinel.
    for (auto [edit, angle] : {std::pair {majorAngle, &record->majorAngle},
             std::pair {minorAngle, &record->minorAngle}}) {
        const double parsed = parseFractionText(edit->text(), true);
        if (parsed != zrMissingValue)
            *angle = parsed;
    }
    storeComboData(pointStyle, record->pointType);
    record->pointSize = pointSize->value();
    for (int i = 0; i < int(pens.size()); ++i) {
        ZrPen &pen = recordPen(*record, i);
        const PenWidgets &widgets = pens[size_t(i)];
        pen.setWidthText(widgets.width->currentText());
        // Starts from the pen's present style and sets it only when the combo reports a value, so
        // a style the combo could not show survives the apply.
        int penStyle = int(pen.pen.style());
        if (storeComboData(widgets.style, penStyle))
            pen.pen.setStyle(Qt::PenStyle(penStyle));
        pen.pen.setColor(widgets.colour->color);
    }
    record->xLog = xLog->isChecked();
    record->yLog = yLog->isChecked();
    // Has to follow the copying above, because the record saves its own fields as the defaults.
    // Clearing the flag keeps a later apply from saving again.
    if (setAsDefaultPressed) {
        record->saveDefaults();
        setAsDefaultPressed = false;
    }
}

// On Cancel nothing is written, not even the defaults after "Set As Default", since that flag is
// acted on only in applyToFigure().
bool ZrGridDotProperties::editFigure(ZrFigure *figure, QWidget *parent)
{
    ZrGridDotProperties dialog(parent);
    dialog.loadFigure(figure);
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return false;
    dialog.applyToFigure(figure);
    return true;
}

void ZrGridDotProperties::updateEnabled()
{
    // Stays null when no lattice is ticked, or when one of the first three is ticked without a
    // type. The widgets then keep their present state.
    const Enabled *enabled = nullptr;
    // These two lattices disable the type buttons but leave their ticks, so going back to
    // Cartesian finds the earlier type again.
    if (coordButtons[ZrEditDataGridDot::Hexagonal]->isChecked()
        || coordButtons[ZrEditDataGridDot::IsometricAlternative]->isChecked()) {
        enabled = &enabledWithoutType;
    } else {
        const bool anyType = dots->isChecked() || grid->isChecked();
        const int type = grid->isChecked() ? 1 : 0;
        for (int coord = ZrEditDataGridDot::Cartesian; coord <= ZrEditDataGridDot::Polar; ++coord) {
            // Polar with grid, for example, reads row 2, column 1: both sizes, the angles and all
            // four pens are enabled, while the dot controls and the log boxes are not.
            if (anyType && coordButtons[size_t(coord)]->isChecked())
                enabled = &enabledByCoordAndType[coord][type];
        }
    }
    if (!enabled)
        return;
    dots->setEnabled(enabled->type);
    grid->setEnabled(enabled->type);
    majorSize->setEnabled(enabled->majorSize);
    minorSize->setEnabled(enabled->minorSize);
    majorAngle->setEnabled(enabled->angles);
    minorAngle->setEnabled(enabled->angles);
    pointStyle->setEnabled(enabled->dot);
    pointSize->setEnabled(enabled->dot);
    // Follows PenIndex, XMajor, XMinor, YMajor, YMinor, which is why the minor flag stands at
    // positions 1 and 3.
    const bool penEnabled[]
        = {enabled->xMajorPen, enabled->minorPens, enabled->yMajorPen, enabled->minorPens};
    for (int i = 0; i < int(pens.size()); ++i) {
        const PenWidgets &widgets = pens[size_t(i)];
        widgets.style->setEnabled(penEnabled[i]);
        widgets.width->setEnabled(penEnabled[i]);
        widgets.colour->setEnabled(penEnabled[i]);
    }
    xLog->setEnabled(enabled->logs);
    yLog->setEnabled(enabled->logs);
}
