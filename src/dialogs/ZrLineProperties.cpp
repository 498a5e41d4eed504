/*
 * Edits a line's arrows, label and measurement text, and draws a live preview of the result.
 * loadFigure() fills the widgets from the record, and storeInto() turns them back into a record
 * for both applyToFigure() and the preview, so the two cannot drift apart. Widget changes repaint
 * the dialog, which draws a temporary line and leaves the edited figure alone. The reversed flag
 * links reverse(), storeInto(), applyToFigure() and paintPreview(): the widgets show the line in
 * its old direction, and the points are swapped only where the line is applied or drawn.
 */
#include "ZrLineProperties.h"

#include "ZrColorButton.h"
#include "ZrEditDataLine.h"
#include "ZrFieldCheck.h"
#include "ZrFigLine.h"
#include "ZrFontSizeCombo.h"
#include "ZrLineEndCombo.h"
#include "ZrLineMidCombo.h"
#include "ZrLineStartCombo.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <utility>

namespace {
/// Slider steps per whole line (positions) and per label height.
constexpr int fractionSteps = 50;
// The vertical slider holds tenths of a label height, so its range of -25 to 25 stands for offsets
// from -2.5 to 2.5.
constexpr int verticalSteps = 10;
constexpr int verticalRange = 25;
constexpr int positionStep = 5;
constexpr int previewHeight = 90;
/// The preview's ends, as fractions of the strip's width from each side.
constexpr double previewInset = 0.1;
// Used when the decimal places field is empty; the field's placeholder text shows the same number
// and has to change with it.
constexpr int emptyDecimalPlaces = 2;

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text, const QString &tip)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(tip);
    return box;
}
} // namespace

// OK, Cancel and "Set As Default" are already connected by buildFrameColumn() inside setupUi(), so
// connectFrame() is not called here.
ZrLineProperties::ZrLineProperties(QWidget *parent) : ZrFigureProperties(parent)
{
    setupUi();
    connect(reverseButton, &QPushButton::clicked, this, &ZrLineProperties::reverse);
    connectPreview();
}

void ZrLineProperties::setupUi()
{
    setObjectName(QStringLiteral("ZrLineProperties"));
    setWindowTitle(tr("Line Properties"));
    resize(464, 566);
    auto *top = new QVBoxLayout(this);

    auto *arrowRow = new QHBoxLayout;
    arrows.build(this, "groupBox");
    arrowRow->addWidget(arrows.box, 1);
    arrowRow->addLayout(buildFrameColumn());
    top->addLayout(arrowRow);

    auto *reverseRow = new QHBoxLayout;
    reverseButton = new QPushButton(tr("Reverse"), this);
    reverseButton->setObjectName(QStringLiteral("reverse"));
    reverseButton->setToolTip(tr("Reverse direction of line"));
    reverseRow->addWidget(reverseButton);
    reverseRow->addStretch();
    top->addLayout(reverseRow);

    auto *textBox = new QGroupBox(tr("Text"), this);
    textBox->setObjectName(QStringLiteral("groupBox_2"));
    auto *textGrid = new QGridLayout(textBox);
    text = new QLineEdit(textBox);
    text->setObjectName(QStringLiteral("text"));
    text->setToolTip(tr("Text on line"));
    textGrid->addWidget(text, 0, 0, 1, 3);
    textPositionVertical = new QSlider(Qt::Vertical, textBox);
    textPositionVertical->setObjectName(QStringLiteral("textPositionVertical"));
    textPositionVertical->setRange(-verticalRange, verticalRange);
    textPositionVertical->setPageStep(1);
    textPositionVertical->setTickPosition(QSlider::TicksLeft);
    textPositionVertical->setTickInterval(positionStep);
    textPositionVertical->setToolTip(tr("Vertical position of text on line"));
    textGrid->addWidget(textPositionVertical, 0, 3, 6, 1);
    textGrid->addWidget(new QLabel(tr("Position"), textBox), 1, 0);
    textPositionHorizontal = makeSlider(textBox, "textPositionHorizontal", 0, fractionSteps,
        positionStep, tr("Horizontal position of text on line"));
    textGrid->addWidget(textPositionHorizontal, 1, 1, 1, 2);
    auto *modeRow = new QHBoxLayout;
    textMode.build(textBox, modeRow);
    textGrid->addLayout(modeRow, 2, 0, 1, 3);
    fontRow.build(textBox);
    textGrid->addLayout(fontRow.layout(), 3, 0, 1, 3);
    // Hidden until accept() refuses the font size; it then appears inside the text box, under the
    // measurement row.
    problem = new QLabel(textBox);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #c00000"));
    problem->hide();
    textGrid->addWidget(problem, 6, 0, 1, 3);
    angled = checkBox(textBox, "angled", tr("Angle Text"), QString());
    wipeBackground = checkBox(
        textBox, "wipeBackground", tr("Wipe Background"), tr("Wipe backround behind text"));
    textGrid->addWidget(angled, 4, 0);
    textGrid->addWidget(wipeBackground, 4, 1);
    showMeasurement = checkBox(textBox, "showMeasurement", tr("Show Measurement"),
        tr("Show measurement on line instead of text"));
    decimalPlaces = new QLineEdit(textBox);
    decimalPlaces->setObjectName(QStringLiteral("decimalPlaces"));
    decimalPlaces->setPlaceholderText(QStringLiteral("2"));
    decimalPlaces->setToolTip(tr("Number of decimal places to use for measurement"));
    decimalPlaces->setMaximumWidth(40);
    withUnits
        = checkBox(textBox, "withUnits", tr("With Units"), tr("Show the units of measurement"));
    auto *measureRow = new QHBoxLayout;
    measureRow->addWidget(showMeasurement);
    measureRow->addWidget(decimalPlaces);
    measureRow->addWidget(new QLabel(tr("dp"), textBox));
    measureRow->addWidget(withUnits);
    measureRow->addStretch();
    textGrid->addLayout(measureRow, 5, 0, 1, 3);
    top->addWidget(textBox);

    // An empty widget that only reserves the strip; the dialog itself paints the preview into its
    // rectangle.
    lineRender = new QWidget(this);
    lineRender->setObjectName(QStringLiteral("lineRender"));
    lineRender->setFixedHeight(previewHeight);
    top->addWidget(lineRender);
}

// Covers the controls whose change alters the picture. The Reverse button is not among them,
// because reverse() asks for the repaint itself.
void ZrLineProperties::connectPreview()
{
    arrows.connectRepaint(this);
    fontRow.connectRepaint(this);
    repaintOn(this,
        {textPositionHorizontal, textPositionVertical, text, decimalPlaces, withUnits,
            showMeasurement, wipeBackground, angled});
    // repaintOn() takes an initializer list, which cannot be made from a vector, so the buttons
    // are passed one by one.
    for (QAbstractButton *button : textMode.buttons)
        repaintOn(this, {button});
}

// Without a figure or a line record the widgets keep what they show.
void ZrLineProperties::loadFigure(ZrFigLine *figure)
{
    const ZrEditDataLine *record = figure ? figure->lineData() : nullptr;
    if (!record)
        return;
    arrows.load(record->startArrow, record->midArrow, record->stopArrow, record->startSize,
        record->midSize, record->stopSize, record->midPos);
    // Truncation drops anything finer than a slider step: a position of 0.75 gives 37.5, is shown
    // as 37, and is stored as 0.74 by the next apply.
    textPositionHorizontal->setValue(truncatedToInt(record->textHorizontal * fractionSteps));
    textPositionVertical->setValue(truncatedToInt(record->textVertical * verticalSteps));
    text->setText(record->labelText);
    showMeasurement->setChecked(record->showMeasurement);
    wipeBackground->setChecked(record->clearBackground);
    withUnits->setChecked(record->withUnits);
    decimalPlaces->setText(formatPlainNumber(record->decimalPlaces, -1));
    fontRow.load(record->font, record->fontColor);
    textMode.load(record->textMode);
    angled->setChecked(record->angled);
}

// Writes the widgets into any line record, the figure's own or the preview's, and leaves the
// dialog unchanged. Fields without a widget keep the record's value.
void ZrLineProperties::storeInto(ZrEditDataLine &record) const
{
    arrows.store(record.startArrow, record.midArrow, record.stopArrow, record.startSize,
        record.midSize, record.stopSize, record.midPos);
    record.textHorizontal = textPositionHorizontal->value() / double(fractionSteps);
    record.textVertical = textPositionVertical->value() / double(verticalSteps);
    record.labelText = text->text();
    // An empty field means the default count. Other text goes through readInt(), which keeps the
    // record's count when it cannot read the text.
    if (decimalPlaces->text().isEmpty())
        record.decimalPlaces = emptyDecimalPlaces;
    else
        readInt(decimalPlaces->text(), &record.decimalPlaces);
    record.showMeasurement = showMeasurement->isChecked();
    record.clearBackground = wipeBackground->isChecked();
    record.withUnits = withUnits->isChecked();
    record.angled = angled->isChecked();
    fontRow.store(record.font, record.fontColor);
    textMode.store(record.textMode);
    // reverse() has swapped the widgets so that they match the line as seen in its old direction.
    // The record counts from the new start, so the swap is undone here and the caller swaps the
    // points instead. A slider at 40 reads as 0.8 and is stored as 0.2.
    if (reversed) {
        std::swap(record.startArrow, record.stopArrow);
        std::swap(record.startSize, record.stopSize);
        record.textHorizontal = 1 - record.textHorizontal;
    }
}

// The record is stored before the points are turned, and the defaults are taken from the record
// afterwards, so they hold exactly what the figure received.
void ZrLineProperties::applyToFigure(ZrFigLine *figure)
{
    ZrEditDataLine *record = figure ? figure->lineData() : nullptr;
    if (!record)
        return;
    storeInto(*record);
    if (reversed) {
        // The solver finds an attached end by the index its target holds.
        figure->unlinkAttachments();
        figure->points.editPoint(1);
        std::swap(figure->points.points[0], figure->points.points[1]);
        figure->points.editPoint(0);
        // Relinking waits until both ends have their new index; links made before the swap would
        // name the wrong end.
        figure->relinkAttachments();
    }
    figure->needsUpdate = true;
    // The int casts fix the type each QVariant carries, and so the form in which the value is
    // stored.
    writeDefaultsIfPressed(QStringLiteral("Line"),
        {{QStringLiteral("Mid_Size"), int(record->midSize)},
            {QStringLiteral("Start_Size"), int(record->startSize)},
            {QStringLiteral("Stop_Size"), int(record->stopSize)},
            {QStringLiteral("Mid_Pos"), record->midPos},
            {QStringLiteral("TextHorizontal"), record->textHorizontal},
            {QStringLiteral("Font"), record->font},
            {QStringLiteral("FontColor"), record->fontColor},
            {QStringLiteral("TextVertical"), record->textVertical},
            {QStringLiteral("ClearBackground"), record->clearBackground},
            {QStringLiteral("DecimalPlaces"), int(record->decimalPlaces)},
            {QStringLiteral("Mid"), int(record->midArrow)},
            {QStringLiteral("Start"), int(record->startArrow)},
            {QStringLiteral("Stop"), int(record->stopArrow)},
            {QStringLiteral("Info"), record->labelText},
            {QStringLiteral("ShowMeasurement"), record->showMeasurement},
            {QStringLiteral("WithUnits"), record->withUnits},
            {QStringLiteral("Angled"), record->angled}});
}

// The font size is checked here, before the base class runs checkFields() and closes the dialog. A
// refusal shows the reason in the dialog and selects the typed text, ready to be overwritten.
void ZrLineProperties::accept()
{
    double points = 0;
    const QString size = fontRow.font.size->currentText();
    // Written as "not above 0" so that a value that is not a number is refused as well.
    if (!ZrAxesPageFields::readPoints(size, &points) || !(points > 0)) {
        problem->setText(tr("The font size \"%1\" is not a size in points: type a number "
                            "above 0, such as 12.")
                             .arg(size));
        problem->show();
        fontRow.font.size->setFocus();
        // lineEdit() is null for a combo that is not editable.
        if (QLineEdit *typed = fontRow.font.size->lineEdit())
            typed->selectAll();
        return;
    }
    problem->hide();
    ZrFigureProperties::accept();
}

void ZrLineProperties::checkFields(ZrFieldCheck &check)
{
    // A blank field is let through, since decimal places may be left out.
    if (!decimalPlaces->text().trimmed().isEmpty())
        check.wholeNumber(
            decimalPlaces, tr("Decimal places"), 0, ZrEditDataLine::mostDecimalPlaces);
}

void ZrLineProperties::reverse()
{
    // A second click turns the flag back and swaps the widgets again, which restores the first
    // state.
    reversed = !reversed;
    const int start = arrows.startArrow->currentIndex();
    // Only the index is carried over, so the start and end combos must list corresponding arrows
    // at the same positions.
    arrows.startArrow->setCurrentIndex(arrows.endArrow->currentIndex());
    arrows.endArrow->setCurrentIndex(start);
    const int size = arrows.startSize->value();
    arrows.startSize->setValue(arrows.endSize->value());
    arrows.endSize->setValue(size);
    // Mirrors the label so that it stays at the same place on the drawn line: 10 of 50 becomes 40.
    textPositionHorizontal->setValue(fractionSteps - textPositionHorizontal->value());
    // With equal arrows and a centred label no control changes its value, so none of them would
    // trigger the repaint.
    update();
}

// Draws a throwaway line that starts from the defaults and then takes the widgets' values, so what
// the dialog has no control for, such as the brush, comes from the defaults.
void ZrLineProperties::paintPreview(QPainter *painter, const QRect &strip) const
{
    ZrFigLine preview;
    preview.loadDefaults(true);
    storeInto(*preview.lineData());
    const double f = pageUnitsPerPixel(painter);
    preview.points.scale = f;
    // QRect's bottom() and right() name the last pixel inside, hence the added 1. A strip with top
    // 400 and height 90 has bottom 489 and its centre at 445; f then converts pixels to page
    // units.
    const double y = (strip.top() + strip.bottom() + 1) / 2.0 * f;
    preview.points.editPoint(0)->position
        = ZrVector((strip.left() + previewInset * strip.width()) * f, y);
    preview.points.editPoint(1)->position
        = ZrVector((strip.right() + 1 - previewInset * strip.width()) * f, y);
    // storeInto() has put the arrows back in record order, so the ends must be swapped here as
    // well, or the preview would show the arrows at the wrong sides.
    if (reversed)
        std::swap(preview.points.points[0], preview.points.points[1]);
    // Comes after the ends are placed and swapped, so that it works from their final order.
    preview.points.updatePositions();
    preview.needsUpdate = true;
    preview.draw(painter, preview.drawingPen(), preview.style->brush, nullptr);
}

void ZrLineProperties::paintEvent(QPaintEvent *event)
{
    ZrFigureProperties::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // lineRender is a direct child of the dialog, so its geometry is already in the coordinates of
    // this painter.
    paintPreview(&painter, lineRender->geometry());
}
