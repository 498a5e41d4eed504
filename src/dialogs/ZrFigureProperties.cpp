/*
 * Supplies what the property dialogs share: the button frame, the field check before closing,
 * number reading, saved defaults, repaint wiring, and reusable font and text mode controls. A
 * dialog gets its buttons from buildFrameColumn(), or makes its own box and calls connectFrame().
 * OK runs checkFields() and closes only if the report allows it. "Set As Default" merely sets a
 * flag, which writeDefaultsIfPressed() later acts on and clears.
 */
#include "ZrFigureProperties.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrFieldCheck.h"
#include "ZrFontSizeCombo.h"
#include "ZrInteraction.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <climits>
#include <cmath>

ZrFigureProperties::ZrFigureProperties(QWidget *parent) : QDialog(parent)
{ }

void ZrFigureProperties::writeSettingsGroup(const QString &group, const ZrSettingsValues &values)
{
    QSettings settings;
    settings.beginGroup(group);
    // Only the given keys are replaced; others already in the group stay.
    for (const auto &[key, value] : values)
        settings.setValue(key, value);
    settings.endGroup();
    // Writes the values out now instead of waiting for Qt to do so later.
    settings.sync();
}

void ZrFigureProperties::selectData(QComboBox *combo, int value)
{
    // findData answers -1 for a value not in the list, which leaves the combo with no current
    // item.
    combo->setCurrentIndex(combo->findData(value, Qt::UserRole, Qt::MatchExactly));
}

bool ZrFigureProperties::storeInt(const QComboBox *combo, int &field)
{
    return storeComboData(combo, field);
}

bool ZrFigureProperties::readNumber(const QString &text, double *field)
{
    const double value = parseFractionText(text, true);
    // Both tests are needed, since a missing value is marked by a special number. On failure the
    // field keeps its old value, so callers may preset a default.
    if (!std::isfinite(value) || value == zrMissingValue)
        return false;
    *field = value;
    return true;
}

bool ZrFigureProperties::readInt(const QString &text, int *field)
{
    double value = 0;
    // The limits lie one beyond the int range because the fraction is dropped afterwards:
    // 2147483647.9 still fits as 2147483647, while 2147483648 is refused.
    if (!readNumber(text, &value) || value <= double(INT_MIN) - 1 || value >= double(INT_MAX) + 1)
        return false;
    *field = truncatedToInt(value);
    return true;
}

void ZrFigureProperties::setAsDefault()
{
    // Nothing is saved yet. The values written are those handed to writeDefaultsIfPressed() later,
    // so edits made after the press count too; the beep is the only sign given now.
    setAsDefaultPressed = true;
    ZrInteraction::instance().beep();
}

void ZrFigureProperties::accept()
{
    ZrFieldCheck check;
    checkFields(check);
    // If the report answers false the dialog stays open with its entries intact.
    if (check.report(this))
        QDialog::accept();
}

void ZrFigureProperties::checkFields(ZrFieldCheck &)
{ }

// The returned layout has no parent yet, so the caller must add it to its own. The frame is
// already connected here; calling connectFrame() again would make each click act twice.
QVBoxLayout *ZrFigureProperties::buildFrameColumn()
{
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    setAsDefaultButton = new QPushButton(tr("Set As Default"), this);
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefault"));
    setAsDefaultButton->setToolTip(
        tr("Set the current properties as a default for future figures "));
    column->addWidget(setAsDefaultButton);
    column->addStretch();
    buttonBox
        = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    column->addWidget(buttonBox);
    connectFrame();
    return column;
}

void ZrFigureProperties::connectFrame()
{
    // accept is virtual, so this connection still reaches the override above and its field check.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Allows for a dialog that has a button box but no default button.
    if (setAsDefaultButton)
        connect(setAsDefaultButton, &QPushButton::clicked, this, &ZrFigureProperties::setAsDefault);
}

void ZrFigureProperties::writeDefaultsIfPressed(
    const QString &group, const ZrSettingsValues &values)
{
    if (!setAsDefaultPressed)
        return;
    writeSettingsGroup(group, values);
    // Cleared so that a second apply does not write the defaults again without a new press.
    setAsDefaultPressed = false;
}

void ZrFigureProperties::repaintOn(QWidget *dialog, std::initializer_list<QObject *> controls)
{
    // QWidget::update is overloaded; this picks the version without arguments, which the signals'
    // extra values do not disturb.
    const auto repaint = qOverload<>(&QWidget::update);
    for (QObject *control : controls) {
        if (auto *combo = qobject_cast<QComboBox *>(control)) {
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), dialog, repaint);
            // Typing in an editable combo can change the text without changing the index, so it
            // needs a second signal.
            if (combo->isEditable())
                connect(combo, &QComboBox::editTextChanged, dialog, repaint);
        } else if (auto *slider = qobject_cast<QSlider *>(control)) {
            connect(slider, &QSlider::valueChanged, dialog, repaint);
        } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
            connect(edit, &QLineEdit::textChanged, dialog, repaint);
        } else if (auto *colour = qobject_cast<ZrColorButton *>(control)) {
            // Tested ahead of the general button case, so that a colour button repaints when its
            // colour changes and not merely on a click.
            connect(colour, &ZrColorButton::colorChange, dialog, repaint);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            connect(button, &QAbstractButton::clicked, dialog, repaint);
        }
    }
}

double ZrFigureProperties::pageUnitsPerPixel(const QPainter *painter)
{
    constexpr double pageUnitsPerInch = 2540.0;
    // A page unit is a hundredth of a millimetre. At 96 dots per inch a pixel is 2540 / 96, about
    // 26.46 units. Only the horizontal resolution is used.
    return pageUnitsPerInch / painter->device()->logicalDpiX();
}

void ZrFigureProperties::fitToText(QLineEdit *edit, const QString &sample)
{
    // As QLineEdit sizes itself: the text, its margins of 2 pixels and the
    // text margins, inside the style's frame.
    constexpr int textMargin = 2;
    const QMargins margins = edit->textMargins();
    const QSize text(edit->fontMetrics().horizontalAdvance(sample) + 2 * textMargin + margins.left()
            + margins.right(),
        edit->fontMetrics().height());
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit);
    // Sets a minimum only, so a layout may still make the field wider.
    edit->setMinimumWidth(
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width());
}

QSlider *ZrFigureProperties::makeSlider(QWidget *parent, const char *name, int minimum, int maximum,
    int pageStep, const QString &toolTip)
{
    auto *slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(minimum, maximum);
    slider->setPageStep(pageStep);
    slider->setTickPosition(QSlider::TicksAbove);
    // The page step doubles as tick spacing: a range of 2 to 30 with step 2 shows 15 ticks.
    slider->setTickInterval(pageStep);
    slider->setToolTip(toolTip);
    return slider;
}

// Creates the controls without placing them; layout() does that, and it, load(), store() and
// connectRepaint() all need this to have run.
void ZrDialogFontRow::build(QWidget *parent)
{
    font.build(parent, QString());
    font.family->setToolTip(QObject::tr("Font name"));
    font.size->setToolTip(QObject::tr("Font size"));
    font.bold->setToolTip(QObject::tr("Bold font"));
    font.italic->setToolTip(QObject::tr("Italic font"));
    color = new ZrColorButton(parent);
    color->setObjectName(QStringLiteral("FontColor"));
    color->setText(QString());
    color->setToolTip(QObject::tr("Font color"));
}

void ZrDialogFontRow::connectRepaint(QWidget *dialog) const
{
    ZrFigureProperties::repaintOn(dialog, {font.family, font.size, font.bold, font.italic, color});
}

QBoxLayout *ZrDialogFontRow::layout() const
{
    auto *row = new QHBoxLayout;
    // Only the family box stretches, so it takes the spare width of the row.
    row->addWidget(font.family, 1);
    row->addWidget(font.size);
    row->addWidget(font.bold);
    row->addWidget(font.italic);
    row->addWidget(color);
    return row;
}

void ZrDialogFontRow::load(const QFont &labelFont, const QColor &colour)
{
    font.load(labelFont);
    color->setColor(colour);
}

void ZrDialogFontRow::store(QFont &labelFont, QColor &colour) const
{
    font.store(labelFont);
    colour = color->color;
}

void ZrTextModeButtons::build(QWidget *parent, QBoxLayout *layout)
{
    struct Entry
    {
        const char *name, *text, *toolTip;
    };
    // The order matters: buttons are appended in it, and load() and store() match a mode to a
    // button through that list.
    const Entry entries[] = {
        {"textPlain", QT_TR_NOOP("Plain Text"), QT_TR_NOOP("Interpret text as simple text")},
        {"textEquation", QT_TR_NOOP("Equation"), QT_TR_NOOP("Interpret text as an equation")},
        {"textAutoMaths", QT_TR_NOOP("Automatic"),
            QT_TR_NOOP("Automatically find simple text and equations")},
    };
    for (const Entry &entry : entries) {
        // Radio buttons with the same parent exclude one another, so other radio buttons placed
        // directly on this parent would join the set.
        auto *button = new QRadioButton(QObject::tr(entry.text), parent);
        button->setObjectName(QLatin1String(entry.name));
        button->setToolTip(QObject::tr(entry.toolTip));
        layout->addWidget(button);
        buttons.append(button);
    }
}

void ZrTextModeButtons::load(int mode)
{
    ZrAxesPageFields::checkNumbered(buttons, mode);
}

void ZrTextModeButtons::store(qint32 &mode) const
{
    mode = ZrAxesPageFields::checkedNumber(buttons, mode);
}
