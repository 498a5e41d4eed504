/*
 * Builds the form and copies a unit circle's record into the widgets and back. The PenRow number
 * ties the parts of a line together: it indexes pens, the group table and penOf, while formOrder
 * alone decides where a group stands on the form. The angle stays text throughout; checkFields
 * asks the figure's own reader whether it is an angle, and applyToFigure stores it without a
 * further test, so the check has to come first. Defaults are written last, from the record just
 * filled.
 */
#include "ZrUnitCircleProperties.h"

#include "ZrColorButton.h"
#include "ZrFieldCheck.h"
#include "ZrFigUnitCircle.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
constexpr int styleComboWidth = 50;

/// The record's pen of each row, in the rows' order.
constexpr ZrPen ZrEditDataUnitCircle::*penOf[ZrUnitCircleProperties::PenRows] = {
    &ZrEditDataUnitCircle::linePen, &ZrEditDataUnitCircle::sinPen, &ZrEditDataUnitCircle::cosPen,
    &ZrEditDataUnitCircle::tanPen, &ZrEditDataUnitCircle::cotPen, &ZrEditDataUnitCircle::arcPen};

/// The record's flag of each "Show" box: sine, cosine, tangent, cotangent.
constexpr bool ZrEditDataUnitCircle::*showOf[4] = {&ZrEditDataUnitCircle::showSin,
    &ZrEditDataUnitCircle::showCos, &ZrEditDataUnitCircle::showTan, &ZrEditDataUnitCircle::showCot};

// The text comes in already translated, because a free function has no tr of the dialog's context.
QRadioButton *radio(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}
} // namespace

// No value is set here: until loadFigure runs with a record, the radio buttons are unchecked and
// the angle field is empty.
ZrUnitCircleProperties::ZrUnitCircleProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
}

void ZrUnitCircleProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrUnitCircleProperties"));
    setWindowTitle(tr("Unit Circle Properties"));
    resize(446, 433);
    auto *top = new QHBoxLayout(this);
    auto *grid = new QGridLayout;

    auto *angleBox = new QGroupBox(tr("Enter Angle"), this);
    angleBox->setObjectName(QStringLiteral("groupBox_7"));
    auto *angleLayout = new QGridLayout(angleBox);
    angle = new QLineEdit(angleBox);
    angle->setObjectName(QStringLiteral("angle"));
    angleLayout->addWidget(angle, 0, 0, 1, 2);
    // Qt makes radio buttons with the same parent exclude each other, so the unit here and the
    // mark below stay two separate choices.
    degrees = radio(angleBox, "degrees", tr("Degrees"));
    radians = radio(angleBox, "radians", tr("Radians"));
    angleLayout->addWidget(degrees, 1, 0);
    angleLayout->addWidget(radians, 1, 1);
    showScale = checkBox(angleBox, "showScale", tr("Show Scale on Axes"));
    showScale->setLayoutDirection(Qt::RightToLeft);
    angleLayout->addWidget(showScale, 2, 0, 1, 2);
    grid->addWidget(angleBox, 0, 0);

    auto *markBox = new QGroupBox(tr("Angle Mark"), this);
    markBox->setObjectName(QStringLiteral("groupBox_6"));
    auto *markLayout = new QVBoxLayout(markBox);
    // The list's order is the numbering that loadFigure and applyToFigure use for arcType, so a
    // new button must not shift the others.
    arcTypes = {radio(markBox, "none", tr("None")), radio(markBox, "arc", tr("Arc")),
        radio(markBox, "sector", tr("Sector"))};
    for (QAbstractButton *button : arcTypes)
        markLayout->addWidget(button);
    grid->addWidget(markBox, 0, 1);

    // title is only marked for translation here and goes through tr when the box is made. A null
    // show means the line has no visibility box.
    struct Group
    {
        const char *box, *title, *prefix, *show;
    };
    // The rows in their order; the groups in the form's order.
    const Group groups[PenRows] = {
        {"groupBox", QT_TR_NOOP("Angle Line"), "line", nullptr},
        {"groupBox_2", QT_TR_NOOP("Sine Line"), "sine", "sineShow"},
        {"groupBox_3", QT_TR_NOOP("Cosine Line"), "cos", "cosShow"},
        {"groupBox_4", QT_TR_NOOP("Tangent Line"), "tan", "tanShow"},
        {"groupBox_5", QT_TR_NOOP("Cotangent Line"), "cot", "cotShow"},
        {"groupBox_8", QT_TR_NOOP("Arc Line"), "arc", nullptr},
    };
    // Angle line and arc line first, then the four trigonometric lines.
    const int formOrder[PenRows]
        = {AngleLine, ArcLine, SineLine, CosineLine, TangentLine, CotangentLine};
    // k is the place on the form and row the PenRow number. For k = 1 row is ArcLine, number 5,
    // put at grid row 1 + 1 / 2 = 1, column 1; for k = 5 it is CotangentLine, at grid row 1 + 5 /
    // 2 = 3, column 1.
    for (int k = 0; k < PenRows; ++k) {
        const int row = formOrder[k];
        const Group &group = groups[row];
        auto *box = new QGroupBox(tr(group.title), this);
        box->setObjectName(QLatin1String(group.box));
        auto *layout = new QHBoxLayout(box);
        const QString prefix = QLatin1String(group.prefix);
        ZrPenRow &pen = pens[size_t(row)];
        // The style, width and color widgets are used right below, so build has to come before
        // they are adjusted and laid out.
        pen.build(box, prefix + QLatin1String("Style"), prefix + QLatin1String("Width"),
            prefix + QLatin1String("Color"));
        pen.style->setMinimumWidth(styleComboWidth);
        pen.color->setText(QString());
        layout->addWidget(pen.style);
        layout->addWidget(pen.width);
        layout->addWidget(pen.color);
        if (group.show) {
            auto *show = checkBox(box, group.show, tr("Show"));
            layout->addWidget(show);
            // The four lines with a box are consecutive in PenRow, so subtracting SineLine gives 0
            // for sine up to 3 for cotangent, the order of showOf. Reordering the enum would break
            // this pairing.
            showLines[size_t(row - SineLine)] = show;
        } else if (row == ArcLine) {
            arcArrow = checkBox(box, "arcArrow", tr("Show Arrow"));
            layout->addWidget(arcArrow);
        }
        grid->addWidget(box, 1 + k / 2, k % 2);
    }
    top->addLayout(grid, 1);
    top->addLayout(buildFrameColumn());
}

void ZrUnitCircleProperties::loadFigure(ZrFigUnitCircle *figure)
{
    const ZrEditDataUnitCircle *record = figure ? figure->unitCircleData() : nullptr;
    if (!record)
        return;
    angle->setText(record->angleText);
    // A record with another mode leaves both buttons as they are; in a new dialog neither is
    // checked, and applyToFigure then keeps the record's mode.
    if (record->angleMode == ZrEditDataUnitCircle::Degrees)
        degrees->setChecked(true);
    else if (record->angleMode == ZrEditDataUnitCircle::PiRadians)
        radians->setChecked(true);
    showScale->setChecked(record->showScale);
    arcArrow->setChecked(record->arcArrow);
    ZrAxesPageFields::checkNumbered(arcTypes, record->arcType);
    for (size_t k = 0; k < showLines.size(); ++k)
        showLines[k]->setChecked(record->*showOf[k]);
    for (int k = 0; k < PenRows; ++k)
        pens[size_t(k)].load(record->*penOf[k]);
}

void ZrUnitCircleProperties::checkFields(ZrFieldCheck &check)
{
    // With neither button checked the text is read as degrees.
    qint32 mode
        = radians->isChecked() ? ZrEditDataUnitCircle::PiRadians : ZrEditDataUnitCircle::Degrees;
    if (ZrFigUnitCircle::radiansOfText(angle->text(), mode))
        return;
    const double turns = ZrFigUnitCircle::maximumTurns;
    check.refuse(angle,
        ZrFieldCheck::refusal(tr("Angle"), angle->text(),
            tr("an angle of at most %1 turns either way, such as 30, 30` or 2pi/3")
                .arg(formatPlainNumber(turns))));
}

void ZrUnitCircleProperties::applyToFigure(ZrFigUnitCircle *figure)
{
    ZrEditDataUnitCircle *record = figure ? figure->unitCircleData() : nullptr;
    if (!record)
        return;
    record->angleText = angle->text();
    if (degrees->isChecked())
        record->angleMode = ZrEditDataUnitCircle::Degrees;
    else if (radians->isChecked())
        record->angleMode = ZrEditDataUnitCircle::PiRadians;
    record->showScale = showScale->isChecked();
    record->arcArrow = arcArrow->isChecked();
    record->arcType = ZrAxesPageFields::checkedNumber(arcTypes, record->arcType);
    for (size_t k = 0; k < showLines.size(); ++k)
        record->*showOf[k] = showLines[k]->isChecked();
    for (int k = 0; k < PenRows; ++k)
        pens[size_t(k)].store(record->*penOf[k], ZrPenRow::WidthAsTyped);
    // Written after the record is filled, so the defaults take the values just applied. ShowAxes
    // has no widget here and passes on what the record holds; the angle and its unit are not among
    // the defaults. Keep the keys as spelled, lower-case arcArrow and arcPen included, since
    // settings are looked up by key.
    writeDefaultsIfPressed(QStringLiteral("UnitCircle"),
        {{QStringLiteral("ShowScale"), record->showScale},
            {QStringLiteral("ShowAxes"), record->showAxes},
            {QStringLiteral("arcArrow"), record->arcArrow},
            {QStringLiteral("ShowSin"), record->showSin},
            {QStringLiteral("ShowCos"), record->showCos},
            {QStringLiteral("ShowTan"), record->showTan},
            {QStringLiteral("ShowCot"), record->showCot},
            {QStringLiteral("ArcType"), int(record->arcType)},
            {QStringLiteral("LinePen"), record->linePen.pen},
            {QStringLiteral("SinPen"), record->sinPen.pen},
            {QStringLiteral("arcPen"), record->arcPen.pen},
            {QStringLiteral("CosPen"), record->cosPen.pen},
            {QStringLiteral("TanPen"), record->tanPen.pen},
            {QStringLiteral("CotPen"), record->cotPen.pen}});
}
