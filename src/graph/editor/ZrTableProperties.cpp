/*
 * Edits one table of values in place, either the one selected in the graph or a scratch table when
 * none is selected. Values go from the table to the widgets in updateWidgets and back in
 * updateOptions, which leaves the look to storeLook. Releasing a style button or the Automatic box
 * runs both, storing first, and repaints the sample; the other fields wait for such a release, for
 * OK or for Set As Default. Since edits reach the table before OK, the constructor keeps a copy
 * that reject puts back.
 */
#include "ZrTableProperties.h"

#include "ZrColorButton.h"
#include "ZrFontSizeCombo.h"
#include "ZrGraphWidget.h"
#include "ZrInteraction.h"
#include "ZrLength.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrNumeric.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFrame>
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

#include <cmath>

namespace {
/// A whole number typed in a field; false when the text does not read.
bool readWhole(const QLineEdit *edit, qint32 &value)
{
    // Both tests come before the conversion, as neither the missing marker nor an infinity is a
    // usable whole number. On false value is left alone, so callers keep what they had; a fraction
    // is cut, 2.9 to 2.
    const double read = parseFractionText(edit->text(), true);
    if (read == zrMissingValue || !std::isfinite(read))
        return false;
    value = truncatedToInt(read);
    return true;
}

/// A font size typed as a length in points; false when the text does not
/// read or the size is not above 0 or too large.
bool readFontPoints(const QString &text, double &points)
{
    // The units are set before the text is parsed, so that a bare 12 is read as 12 points.
    ZrLength length;
    length.unit = ZrLength::Point;
    length.defaultUnit = ZrLength::Point;
    length.setText(text);
    const double read = length.toPoints();
    if (!std::isfinite(read) || read <= 0 || read > ZrTableProperties::largestFontPoints)
        return false;
    points = read;
    return true;
}

// Sets chosen when the user picks a family. QComboBox emits activated for the user's choices and
// not for setCurrentFont, so loading the form does not count as a choice. chosen is held by
// reference and must live as long as parent, whose destruction ends the connection.
QFontComboBox *fontCombo(QWidget *parent, const char *name, bool &chosen)
{
    auto *combo = new QFontComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    QObject::connect(combo, &QComboBox::activated, parent, [&chosen] { chosen = true; });
    return combo;
}

// Returns the widget with its own type, so that it can be created, named and assigned in one
// expression.
template<typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}
} // namespace

ZrTableProperties::ZrTableProperties(ZrGraphWidget *graph, QWidget *parent)
    : QDialog(parent), graph(graph), tableIndex(graph ? graph->selectedTable : -1)
{
    // A selection of -1 or beyond the list gets a scratch table, so the form has something to
    // edit. Without a graph there is neither, and table() stays null.
    if (graph && (tableIndex < 0 || tableIndex >= graph->tables.count()))
        scratch = std::make_unique<ZrTableOfValues>(graph->options.tableOfValues);
    // The copy is taken before any widget can write to the table; reject depends on it holding the
    // untouched values.
    if (ZrTableOfValues *edited = table()) {
        original = std::make_unique<ZrTableOfValues>();
        original->copyFrom(*edited);
    }
    // The form has to exist before it is filled or connected. Filling it later, in update, does
    // not call update again: setChecked does not emit released, which is why that signal is used
    // here and not toggled.
    buildForm();
    updateWidgets();
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrTableProperties::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZrTableProperties::reject);
    for (QRadioButton *button : styleButtons())
        connect(button, &QRadioButton::released, this, &ZrTableProperties::update);
    connect(Automatic, &QCheckBox::released, this, &ZrTableProperties::update);
    connect(setAsDefault, &QPushButton::clicked, this, &ZrTableProperties::storeAsDefault);
}

ZrTableProperties::~ZrTableProperties() = default;

// The scratch table takes precedence over the list. The index is checked on each call because the
// list belongs to the graph and may have changed since the dialog opened. The caller does not own
// the result and must expect null.
ZrTableOfValues *ZrTableProperties::table() const
{
    if (!graph)
        return nullptr;
    if (scratch)
        return scratch.get();
    return tableIndex >= 0 && tableIndex < graph->tables.count() ? graph->tables.item(tableIndex)
                                                                 : nullptr;
}

void ZrTableProperties::buildForm()
{
    // A name given by the caller beforehand is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ZrTableProperties"));
    resize(497, 340);
    setWindowTitle(tr("Table of Values Properties"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);

    // Style, beside the entries and the preview.
    auto *top = new QHBoxLayout;
    // All eight radio buttons share this group box as parent, and auto-exclusive buttons exclude
    // each other per parent. The vertical and horizontal styles therefore form one single choice,
    // despite the two labels.
    groupBox_5 = named(new QGroupBox(tr("Style"), this), "groupBox_5");
    auto *styles = new QVBoxLayout(groupBox_5);
    label = named(new QLabel(tr("Vertical"), groupBox_5), "label");
    line = named(new QRadioButton(tr("Line"), groupBox_5), "line");
    tee = named(new QRadioButton(tr("Tee"), groupBox_5), "tee");
    ladder = named(new QRadioButton(tr("Ladder"), groupBox_5), "ladder");
    grid = named(new QRadioButton(tr("Grid"), groupBox_5), "grid");
    label_2 = named(new QLabel(tr("Horizontal"), groupBox_5), "label_2");
    line_2 = named(new QRadioButton(tr("Line"), groupBox_5), "line_2");
    tee_2 = named(new QRadioButton(tr("Tee"), groupBox_5), "tee_2");
    ladder_2 = named(new QRadioButton(tr("Ladder"), groupBox_5), "ladder_2");
    grid_2 = named(new QRadioButton(tr("Grid"), groupBox_5), "grid_2");
    for (QWidget *w : std::initializer_list<QWidget *> {
             label, line, tee, ladder, grid, label_2, line_2, tee_2, ladder_2, grid_2})
        styles->addWidget(w);
    top->addWidget(groupBox_5);

    auto *right = new QVBoxLayout;
    groupBox_6 = named(new QGroupBox(tr("Entries"), this), "groupBox_6");
    auto *entries = new QGridLayout(groupBox_6);
    Automatic = named(new QCheckBox(tr("Automatic"), groupBox_6), "Automatic");
    decimalPlace = named(new QLineEdit(groupBox_6), "decimalPlace");
    decimalPlace->setMaximumWidth(35);
    label_3 = named(new QLabel(tr("Decimal Places"), groupBox_6), "label_3");
    label_4 = named(new QLabel(tr("Start From"), groupBox_6), "label_4");
    label_5 = named(new QLabel(tr("Increment"), groupBox_6), "label_5");
    label_6 = named(new QLabel(tr("Count"), groupBox_6), "label_6");
    startFrom = named(new QLineEdit(groupBox_6), "startFrom");
    increment = named(new QLineEdit(groupBox_6), "increment");
    count = named(new QLineEdit(groupBox_6), "count");
    entries->addWidget(Automatic, 0, 0);
    entries->addWidget(decimalPlace, 0, 1);
    entries->addWidget(label_3, 0, 2);
    entries->addWidget(label_4, 1, 0);
    entries->addWidget(label_5, 1, 1);
    entries->addWidget(label_6, 1, 2);
    entries->addWidget(startFrom, 2, 0);
    entries->addWidget(increment, 2, 1);
    entries->addWidget(count, 2, 2);
    right->addWidget(groupBox_6);
    frame = named(new QFrame(this), "frame");
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setMinimumHeight(90);
    right->addWidget(frame, 1);
    top->addLayout(right, 1);
    outer->addLayout(top, 1);

    // Shading and pen, beside the two font groups.
    auto *middle = new QHBoxLayout;
    auto *looks = new QHBoxLayout;
    groupBox_3 = named(new QGroupBox(tr("Shading"), this), "groupBox_3");
    groupBox_3->setMinimumWidth(100);
    auto *shading = new QVBoxLayout(groupBox_3);
    ShadeColor = named(new ZrColorButton(groupBox_3), "ShadeColor");
    ShadeColor->setText(QString());
    label_9 = named(new QLabel(tr("Opacity"), groupBox_3), "label_9");
    ShadeOpacity = named(new QSlider(Qt::Horizontal, groupBox_3), "ShadeOpacity");
    // The slider carries the alpha of the shade and does not go down to 0. A table with a lower
    // alpha shows as 10, and the next storeLook writes 10 back.
    ShadeOpacity->setRange(10, 255);
    shading->addWidget(ShadeColor);
    shading->addWidget(label_9);
    shading->addWidget(ShadeOpacity);
    looks->addWidget(groupBox_3);
    groupBox_2 = named(new QGroupBox(tr("Pen"), this), "groupBox_2");
    auto *pen = new QVBoxLayout(groupBox_2);
    penWidth = named(new ZrLineWidthCombo(groupBox_2), "penWidth");
    penWidth->setEditable(true);
    penColor = named(new ZrColorButton(groupBox_2), "penColor");
    penColor->setText(QString());
    pen->addWidget(penWidth);
    pen->addWidget(penColor);
    looks->addWidget(groupBox_2);
    middle->addLayout(looks);
    auto *fonts = new QVBoxLayout;
    groupBox = named(new QGroupBox(tr("Heading"), this), "groupBox");
    auto *heading = new QHBoxLayout(groupBox);
    // The dialog is passed as parent because it is the context of the connection and owns the
    // flag; adding the combo to the layout then moves it into the group box.
    FontName = fontCombo(this, "FontName", headingFamilyChosen);
    FontSize = named(new ZrFontSizeCombo(groupBox), "FontSize");
    FontSize->setEditable(true);
    FontColor = named(new ZrColorButton(groupBox), "FontColor");
    heading->addWidget(FontName, 1);
    heading->addWidget(FontSize);
    heading->addWidget(FontColor);
    fonts->addWidget(groupBox);
    groupBox_4 = named(new QGroupBox(tr("Entries"), this), "groupBox_4");
    auto *entryFont = new QHBoxLayout(groupBox_4);
    FontName_2 = fontCombo(this, "FontName_2", entryFamilyChosen);
    FontSize_2 = named(new ZrFontSizeCombo(groupBox_4), "FontSize_2");
    FontSize_2->setEditable(true);
    FontColor_2 = named(new ZrColorButton(groupBox_4), "FontColor_2");
    entryFont->addWidget(FontName_2, 1);
    entryFont->addWidget(FontSize_2);
    entryFont->addWidget(FontColor_2);
    fonts->addWidget(groupBox_4);
    middle->addLayout(fonts, 1);
    outer->addLayout(middle);

    auto *bottom = new QHBoxLayout;
    setColorFromFunction
        = named(new QCheckBox(tr("Set Color From Function"), this), "setColorFromFunction");
    setAsDefault = named(new QPushButton(tr("Set As Default"), this), "setAsDefault");
    // Push buttons in a dialog are auto-default unless told otherwise. Switching it off keeps the
    // Enter key in a field from overwriting the defaults.
    setAsDefault->setAutoDefault(false);
    buttonBox = named(
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this), "buttonBox");
    bottom->addWidget(setColorFromFunction);
    bottom->addStretch(1);
    bottom->addWidget(setAsDefault);
    bottom->addWidget(buttonBox);
    outer->addLayout(bottom);
}

// The place in this list is the style number: 0 to 3 vertical, 4 to 7 horizontal, so ladder_2
// stands for style 6. updateWidgets and storeLook both rely on it, and a different order would
// change the meaning of stored styles.
QVector<QRadioButton *> ZrTableProperties::styleButtons() const
{
    return {line, tee, ladder, grid, line_2, tee_2, ladder_2, grid_2};
}

void ZrTableProperties::updateWidgets()
{
    const ZrTableOfValues *t = table();
    if (!t)
        return;
    const ZrOptionTableOfValues &o = t->options;
    penColor->setColor(o.pen.pen.color());
    penWidth->setEditText(o.pen.widthText);
    ShadeColor->setColor(o.backgroundBrush.color());
    ShadeOpacity->setValue(o.backgroundBrush.color().alpha());
    const QVector<QRadioButton *> buttons = styleButtons();
    for (int i = 0; i < buttons.size(); ++i) {
        // Qt refuses to uncheck the checked button of an exclusive group, so exclusiveness is
        // lifted while each state is set. A style outside 0 to 7 thus leaves no button checked,
        // and storeLook then keeps that style.
        buttons[i]->setAutoExclusive(false);
        buttons[i]->setChecked(i == o.style);
        buttons[i]->setAutoExclusive(true);
    }
    Automatic->setChecked(t->automatic);
    decimalPlace->setText(formatPlainNumber(o.decimalPlaces, -1));
    startFrom->setText(t->startText);
    increment->setText(t->stepText);
    count->setText(formatPlainNumber(t->rowCount, -1));
    FontName->setCurrentFont(o.headingFont);
    // A font sized in pixels has a pointSizeF of -1. readFontPoints rejects sizes that are not
    // above 0, so storing the form unchanged leaves such a font's size as it is.
    FontSize->setEditText(formatPlainNumber(o.headingFont.pointSizeF(), -1));
    FontColor->setColor(o.headingColour);
    FontName_2->setCurrentFont(o.font);
    FontSize_2->setEditText(formatPlainNumber(o.font.pointSizeF(), -1));
    FontColor_2->setColor(o.fontColour);
    // The combos now show what the table holds, so earlier choices no longer count. Until the user
    // picks again, storeLook leaves the family alone, even when the combo cannot show the stored
    // one.
    headingFamilyChosen = entryFamilyChosen = false;
    setColorFromFunction->setChecked(o.setColorFromFunction);
    // In automatic mode these three follow the function at each recalculation, so typing in them
    // would have no lasting effect.
    for (QLineEdit *edit : {startFrom, increment, count})
        edit->setEnabled(!t->automatic);
}

// Writes the form's look into o, which is the table's own options for updateOptions and the
// graph's defaults for storeAsDefault. A number or size that does not read leaves the value in o,
// so o must hold sensible values beforehand.
void ZrTableProperties::storeLook(ZrOptionTableOfValues &o) const
{
    o.pen.setWidthText(penWidth->currentText());
    o.pen.pen.setColor(penColor->color);
    // The opacity comes from the slider alone; whatever alpha the button's colour carries is
    // replaced.
    QColor shade = ShadeColor->color;
    shade.setAlpha(ShadeOpacity->value());
    o.backgroundBrush.setColor(shade);
    const QVector<QRadioButton *> buttons = styleButtons();
    // With no button checked the loop assigns nothing and the style stays.
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            o.style = i;
    }
    qint32 decimals = 0;
    if (readWhole(decimalPlace, decimals))
        o.decimalPlaces = decimals;
    double points = 0;
    // The family is written after an actual choice only, since the combo may display a substitute
    // for a family that is not installed.
    if (headingFamilyChosen)
        o.headingFont.setFamily(FontName->currentFont().family());
    if (readFontPoints(FontSize->currentText(), points))
        o.headingFont.setPointSizeF(points);
    o.headingColour = FontColor->color;
    if (entryFamilyChosen)
        o.font.setFamily(FontName_2->currentFont().family());
    if (readFontPoints(FontSize_2->currentText(), points))
        o.font.setPointSizeF(points);
    o.fontColour = FontColor_2->color;
    o.setColorFromFunction = setColorFromFunction->isChecked();
}

void ZrTableProperties::updateOptions()
{
    ZrTableOfValues *t = table();
    if (!t)
        return;
    storeLook(t->options);
    t->automatic = Automatic->isChecked();
    // Start and step are stored as typed, without parsing, so the table can keep an expression as
    // the user wrote it. The count is stored only if it reads as a number.
    t->startText = startFrom->text();
    t->stepText = increment->text();
    qint32 rows = 0;
    if (readWhole(count, rows))
        t->rowCount = rows;
}

void ZrTableProperties::accept()
{
    // Typing in a field or picking a colour does not store anything by itself, so the form must be
    // read once more before the dialog closes.
    updateOptions();
    QDialog::accept();
}

void ZrTableProperties::reject()
{
    // update may already have written to the table, so cancelling has to copy the first state
    // back. Defaults stored in the meantime stay, as they belong to the graph's options.
    if (ZrTableOfValues *t = table(); t && original)
        t->copyFrom(*original);
    QDialog::reject();
}

void ZrTableProperties::update()
{
    // Storing comes first, because loading would overwrite what was typed since the last store.
    // Loading then shows what was accepted: a count of abc over a stored 11 turns back into 11. It
    // also enables or disables the entry fields to suit Automatic.
    updateOptions();
    updateWidgets();
    // This method hides QWidget::update, so the base version is named to request the repaint that
    // draws the new sample.
    QDialog::update();
}

void ZrTableProperties::storeAsDefault()
{
    if (!graph)
        return;
    ZrOptionTableOfValues &defaults = graph->options.tableOfValues;
    // The whole look is copied first to bring along what the form has no field for, such as
    // margins, gutter and heading texts. storeLook then lays the current form over it, without
    // changing the table itself.
    if (const ZrTableOfValues *t = table())
        defaults = t->options;
    storeLook(defaults);
    defaults.writeSettings(QStringLiteral("ZrG-TableOfValues"));
    ZrInteraction::instance().beep();
}

void ZrTableProperties::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    const ZrTableOfValues *t = table();
    if (!t)
        return;
    // The sample is kept between paints, which also keeps the equation engines it holds from being
    // built each time.
    if (!preview)
        preview = std::make_unique<ZrTableOfValues>();
    preview->startText = t->startText;
    preview->stepText = t->stepText;
    preview->options = t->options;
    // The sample has fixed entries, so the row count and automatic mode of the edited table are
    // not taken over; the look is.
    preview->rowCount = 3;
    preview->automatic = false;
    preview->setPreviewEntries();
    // The painter works on the dialog, and the frame's geometry is in the dialog's coordinates, so
    // the sample starts at the frame's corner wherever the layout puts it.
    preview->position = frame->geometry().topLeft();
    preview->scale = 1.0;
    preview->valid = true;
    QPainter painter(this);
    // Plane and constants are null here, so the path draw takes for this sample must do without
    // both.
    preview->draw(&painter, nullptr, nullptr, 1.0, false, false);
}
