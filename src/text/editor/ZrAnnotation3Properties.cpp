/*
 * Builds and runs the dialog that edits one annotation's text, font, pens, background and equation
 * settings. updateWidgets copies the annotation into the controls and updateOptions copies them
 * back; OK, update and setAsDefault all go through the latter. Text formatting is handed to the
 * shared ZrRichTextTools object, which has to exist before any slot runs. Text edits and format
 * changes end in emitUpdate, which sends the current text to listeners through needUpdate. The
 * annotation pointer may be null, in which case the dialog still edits text but has nothing to
 * write back to.
 */
#include "ZrAnnotation3Properties.h"

#include "ZrAnchorStyleCombo.h"
#include "ZrAnnotation.h"
#include "ZrColorButton.h"
#include "ZrEOptions.h"
#include "ZrEquationPreferencesTree.h"
#include "ZrFontSizeCombo.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrPaintUtilities.h"
#include "ZrPenControls.h"
#include "ZrRichTextTools.h"
#include "ZrTextBoxEdit.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSlider>
#include <QTextEdit>
#include <QToolButton>

namespace {

// The slider's lower bound keeps the background from being set fully transparent here: an alpha of
// 0 shows as 10, and updateOptions then stores 10.
constexpr int smallestOpacity = 10;
constexpr int largestOpacity = 255;
// Bounds both the items setupUi adds and the range updateWidgets accepts, so the two cannot drift
// apart.
constexpr int mostDecimalPlaces = 10;
// Settings group names: the annotation's options go under the first, the default font and its
// colour under the second. A changed name leaves values saved earlier unread.
const QString annotationGroup = QStringLiteral("Annotation");
const QString fontGroup = QStringLiteral("Default Annotation Font");

// A sunken horizontal separator. The parent owns the frame, so callers need not delete it.
QFrame *line(QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

// Creates the widgets, names them and lays them out, but connects no signals and loads no values;
// the constructor does that afterwards. Every widget gets a parent within the dialog, so Qt
// deletes them along with it.
void Ui::ZrAnnotation3Properties::setupUi(QDialog *dialog)
{
    using namespace ZrRichTextForm;
    dialog->setObjectName(QStringLiteral("ZrAnnotation3Properties"));
    dialog->setWindowTitle(QObject::tr("Annotation Properties"));
    dialog->resize(439, 419);

    groupBox_7 = new QGroupBox(dialog);
    groupBox_7->setObjectName(QStringLiteral("groupBox_7"));
    groupBox_7->setMaximumHeight(190);
    // A paste keeps what the annotation draws, as in the editor strip.
    textEdit = new ZrTextBoxEdit(groupBox_7);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setFrameShape(QFrame::NoFrame);
    textEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    (new QVBoxLayout(groupBox_7))->addWidget(textEdit);

    groupBox_8 = new QGroupBox(QObject::tr("Font"), dialog);
    groupBox_8->setObjectName(QStringLiteral("groupBox_8"));
    FontName = new QFontComboBox(groupBox_8);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontSize = new ZrFontSizeCombo(groupBox_8);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    FontSize->setEditable(true);
    // The last argument is true for Bold, Italic, StrikeOut and Equation, whose slots take the
    // button's checked state, and false for the size and alignment buttons, whose slots take none.
    Bold = formatButton(groupBox_8, "Bold", ":/ZrFontCombo/fontBold.png", true);
    Bold->setToolTip(QObject::tr("Bold font"));
    Bold->setFont(captionFont(true, false));
    Italic = formatButton(groupBox_8, "Italic", ":/ZrFontCombo/fontItalic.png", true);
    Italic->setToolTip(QObject::tr("Italic font"));
    Italic->setFont(captionFont(false, true));
    StrikeOut = formatButton(groupBox_8, "StrikeOut", ":/ZrFontCombo/fontStrikeOut.png", true);
    Increase = formatButton(groupBox_8, "Increase", ":/ZrFontCombo/fontIncrease.png", false);
    Decrease = formatButton(groupBox_8, "Decrease", ":/ZrFontCombo/fontDecrease.png", false);
    justifyLeft = formatButton(groupBox_8, "justifyLeft", ":/ZrFontCombo/justifyLeft.png", false);
    justifyCentre
        = formatButton(groupBox_8, "justifyCentre", ":/ZrFontCombo/justifyCentre.png", false);
    justifyRight
        = formatButton(groupBox_8, "justifyRight", ":/ZrFontCombo/justifyRight.png", false);
    FontColor = new ZrColorButton(groupBox_8);
    FontColor->setObjectName(QStringLiteral("FontColor"));
    FontColor->setToolTip(QObject::tr("Font color"));
    FontColor->setFixedSize(dpiScaledSize(35, 23));
    automaths = new QCheckBox(QObject::tr("Auto"), groupBox_8);
    automaths->setObjectName(QStringLiteral("automaths"));
    // Right-to-left layout puts the check mark to the right of its caption.
    automaths->setLayoutDirection(Qt::RightToLeft);
    automaths->setIconSize(dpiScaledSize(16, 16));
    Equation = formatButton(groupBox_8, "Equation", ":/ZrFontCombo/fontEquation.png", true);
    auto *fontColumn = new QVBoxLayout(groupBox_8);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(FontName);
    fontRow->addWidget(FontSize);
    fontColumn->addLayout(fontRow);
    auto *styleRow = new QHBoxLayout;
    // The order of this list is the order of the buttons in the row, from left to right.
    for (QWidget *widget : std::initializer_list<QWidget *> {Bold, Italic, StrikeOut, Increase,
             Decrease, justifyLeft, justifyCentre, justifyRight, FontColor, automaths, Equation}) {
        // Makes the layout use the widget's full rectangle instead of the one the style reports,
        // so style-dependent margins do not space the buttons unevenly.
        widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        styleRow->addWidget(widget);
    }
    fontColumn->addLayout(styleRow);

    // The call sets penStyle, penWidth and penColor, which setupUi assigns nowhere else. The
    // rectangle's group below does the same for the members ending in _2.
    groupBox_9 = ZrPenControls::group(
        dialog, "groupBox_9", QObject::tr("Anchor Line"), penStyle, penWidth, penColor, "");
    groupBox_10 = new QGroupBox(QObject::tr("Anchor Style"), dialog);
    groupBox_10->setObjectName(QStringLiteral("groupBox_10"));
    anchorStyle = new ZrAnchorStyleCombo(groupBox_10);
    anchorStyle->setObjectName(QStringLiteral("anchorStyle"));
    (new QHBoxLayout(groupBox_10))->addWidget(anchorStyle);
    groupBox_11 = ZrPenControls::group(dialog, "groupBox_11", QObject::tr("Rectangle Line"),
        penStyle_2, penWidth_2, penColor_2, "_2");
    groupBox_12 = new QGroupBox(QObject::tr("Background"), dialog);
    groupBox_12->setObjectName(QStringLiteral("groupBox_12"));
    ShadeColor = new ZrColorButton(groupBox_12);
    ShadeColor->setObjectName(QStringLiteral("ShadeColor"));
    label_10 = new QLabel(QObject::tr("Opacity"), groupBox_12);
    label_10->setObjectName(QStringLiteral("label_10"));
    label_10->setAlignment(Qt::AlignCenter);
    ShadeOpacity = new QSlider(Qt::Horizontal, groupBox_12);
    ShadeOpacity->setObjectName(QStringLiteral("ShadeOpacity"));
    auto *shade = new QHBoxLayout(groupBox_12);
    shade->addWidget(ShadeColor);
    shade->addWidget(label_10);
    shade->addWidget(ShadeOpacity);
    // Has no parent yet; left->addLayout further down brings it into the dialog's layout.
    auto *grid = new QGridLayout;
    grid->addWidget(groupBox_9, 0, 0);
    grid->addWidget(groupBox_10, 0, 1);
    grid->addWidget(groupBox_11, 1, 0);
    grid->addWidget(groupBox_12, 1, 1);

    groupBox = new QGroupBox(QObject::tr("Equation Helpers"), dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    // Makes the plain push buttons at both ends of the row; the ones between them open menus and
    // come from menuButton.
    auto helperButton = [](QWidget *parent, const char *name) {
        auto *button = new QPushButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setMinimumWidth(26);
        button->setIconSize(dpiScaledSize(24, 24));
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        return button;
    };
    degrees = helperButton(groupBox, "degrees");
    symbols = menuButton(groupBox, "symbols");
    greekLetters = menuButton(groupBox, "greekLetters");
    UCGreekLetters = menuButton(groupBox, "UCGreekLetters");
    equationTools = menuButton(groupBox, "equationTools");
    wizards = menuButton(groupBox, "wizards");
    equationNumbers = menuButton(groupBox, "equationNumbers");
    grids = menuButton(groupBox, "grids");
    options = helperButton(groupBox, "options");
    auto *helpers = new QHBoxLayout(groupBox);
    for (QWidget *widget : std::initializer_list<QWidget *> {degrees, symbols, greekLetters,
             UCGreekLetters, equationTools, wizards, equationNumbers, grids, options}) {
        widget->setAttribute(Qt::WA_LayoutUsesWidgetRect);
        helpers->addWidget(widget);
    }

    moveWithPoint = new QCheckBox(QObject::tr("Move With Point"), dialog);
    moveWithPoint->setObjectName(QStringLiteral("moveWithPoint"));
    label = new QLabel(QObject::tr("Decimal Places"), dialog);
    label->setObjectName(QStringLiteral("label"));
    decimalPoints = new QComboBox(dialog);
    decimalPoints->setObjectName(QStringLiteral("decimalPoints"));
    decimalPoints->setMaximumWidth(50);
    // An item's index equals its number of places, and updateWidgets and updateOptions use the
    // index as the value. An item inserted ahead of 0 would shift every stored number by one.
    for (int places = 0; places <= mostDecimalPlaces; ++places)
        decimalPoints->addItem(QString::number(places));
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(moveWithPoint);
    lastRow->addWidget(label);
    lastRow->addWidget(decimalPoints);

    setAsDefault = new QPushButton(QObject::tr("Set As Default"), dialog);
    setAsDefault->setObjectName(QStringLiteral("setAsDefault"));
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setOrientation(Qt::Vertical);

    auto *left = new QVBoxLayout;
    left->addWidget(groupBox_7);
    left->addWidget(groupBox_8);
    left->addWidget(line(dialog));
    left->addLayout(grid);
    left->addWidget(line(dialog));
    left->addWidget(groupBox);
    left->addLayout(lastRow);
    auto *right = new QVBoxLayout;
    // The stretches above and below keep the buttons vertically centred beside the form.
    right->addStretch();
    right->addWidget(setAsDefault);
    right->addWidget(buttonBox);
    right->addStretch();
    auto *outer = new QHBoxLayout(dialog);
    // Stretch factor 1 gives extra width to the form, while the button column keeps its own size.
    outer->addLayout(left, 1);
    outer->addLayout(right);
}

// The order of the steps matters: widgets first, then the tools that work on them, then the
// values, and the connections only after that. Filling the controls in updateWidgets therefore
// reaches none of this dialog's slots. The annotation is not owned and has to outlive the dialog.
ZrAnnotation3Properties::ZrAnnotation3Properties(ZrAnnotation *annotation, QWidget *parent)
    : QDialog(parent), ui(new Ui::ZrAnnotation3Properties), annotation(annotation)
{
    ui->setupUi(this);
    ZrRichTextTools::Controls controls;
    controls.textEdit = ui->textEdit;
    controls.fontName = ui->FontName;
    controls.fontSize = ui->FontSize;
    controls.bold = ui->Bold;
    controls.italic = ui->Italic;
    controls.strikeOut = ui->StrikeOut;
    controls.equation = ui->Equation;
    controls.fontColor = ui->FontColor;
    controls.automaths = ui->automaths;
    tools = std::make_unique<ZrRichTextTools>(this, controls, ZrRichTextTools::DialogVariant);

    // Set before updateWidgets, because a slider clamps its value to the current range: under Qt's
    // default of 0 to 99 an alpha of 200 would be cut to 99.
    ui->ShadeOpacity->setRange(smallestOpacity, largestOpacity);
    // Added before updateWidgets, so the item already exists when the rectangle pen's width is
    // shown. Only the rectangle line gets it, not the anchor line.
    ui->penWidth_2->addZeroWidthItem();
    updateWidgets();
    // An annotation with no anchor has its anchor controls disabled, matching updateOptions, which
    // leaves the anchor pen and type alone in that case. Without an annotation they stay enabled.
    const bool anchored
        = !annotation || annotation->options.anchorType != ZrOptionsAnnotation::NoAnchor;
    for (QWidget *widget : std::initializer_list<QWidget *> {
             ui->anchorStyle, ui->penStyle, ui->penWidth, ui->penColor})
        widget->setEnabled(anchored);

    using Self = ZrAnnotation3Properties;
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &Self::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->setAsDefault, &QPushButton::clicked, this, &Self::setAsDefault);
    // The bold and italic slots each have two overloads, so qOverload has to name the one that
    // takes the checked state; the shortcuts below use the one without arguments.
    connect(ui->Bold, &QPushButton::clicked, this, qOverload<bool>(&Self::slotFontBold));
    connect(ui->Italic, &QPushButton::clicked, this, qOverload<bool>(&Self::slotFontItalic));
    // Qt calls the slots in the order they were connected, so the Equation button is switched
    // before textChanged runs. The clicked signal, unlike toggled, stays silent when code calls
    // setChecked.
    connect(ui->automaths, &QCheckBox::clicked, this, &Self::automaths);
    connect(ui->automaths, &QCheckBox::clicked, this, &Self::textChanged);
    // The Equation button works through the underline format.
    connect(ui->Equation, &QPushButton::clicked, this, &Self::slotFontUnderline);
    connect(ui->StrikeOut, &QPushButton::clicked, this, &Self::slotFontStrikeOut);
    connect(ui->justifyLeft, &QPushButton::clicked, this, &Self::slotjustifyLeft);
    connect(ui->justifyCentre, &QPushButton::clicked, this, &Self::slotjustifyCenter);
    connect(ui->justifyRight, &QPushButton::clicked, this, &Self::slotjustifyRight);
    connect(ui->Increase, &QPushButton::clicked, this, &Self::increaseFont);
    connect(ui->Decrease, &QPushButton::clicked, this, &Self::decreaseFont);
    tools->connectFamilyBox(this, [this] { fontFamily(); });
    connect(ui->FontColor, &ZrColorButton::colorChange, this, &Self::fontColor);
    tools->connectSizeBox(this, [this] { fontSize(); });
    connect(ui->textEdit, &QTextEdit::selectionChanged, this, &Self::updateToolbar);
    connect(ui->textEdit, &QTextEdit::textChanged, this, &Self::textChanged);
    boldShortcut = new QShortcut(QKeySequence::Bold, ui->textEdit);
    // With the window context the shortcut works wherever the focus is in the dialog, not just in
    // the text box.
    boldShortcut->setContext(Qt::WindowShortcut);
    connect(boldShortcut, &QShortcut::activated, this, qOverload<>(&Self::slotFontBold));
    italicShortcut = new QShortcut(QKeySequence::Italic, ui->textEdit);
    italicShortcut->setContext(Qt::WindowShortcut);
    connect(italicShortcut, &QShortcut::activated, this, qOverload<>(&Self::slotFontItalic));

    ui->degrees->setIcon(resourceIcon(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    ui->degrees->setToolTip(tr("Degrees Symbol"));
    ui->options->setIcon(resourceIcon(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    ui->options->setToolTip(tr("Edit Equation Options"));
    connect(ui->degrees, &QPushButton::clicked, this, &Self::degreeSign);
    connect(ui->options, &QPushButton::clicked, this, &Self::editOptions);
    tools->buildMenus(true, actions, menus);

    // The signals are connected by now, so setting the text runs textChanged and emitUpdate. The
    // code that creates the dialog cannot have connected to needUpdate yet and does not see that
    // update.
    if (annotation && !annotation->text.isEmpty())
        ui->textEdit->setHtml(annotation->text);
    else
        resetText();
    // Without an annotation the box is left unchecked; the test of the pointer has to come first.
    ui->automaths->setChecked(annotation && annotation->equationMode == EquationModeAuto);
}

// Defaulted here, where ZrRichTextTools is a complete type, as a std::unique_ptr needs in order to
// delete it.
ZrAnnotation3Properties::~ZrAnnotation3Properties() = default;

// Changes the defaults held by the tools, not the controls. updateWidgets loads the font group
// again, so defaults taken from another group last only until its next call.
void ZrAnnotation3Properties::loadDefaults(const QString &group)
{
    tools->loadDefaults(group);
}

// The default lives in the tools object, where loadDefaults and setAsDefault change it; nothing is
// cached in the dialog.
QFont ZrAnnotation3Properties::defaultTextFont() const
{
    return tools->defaultTextFont;
}

QColor ZrAnnotation3Properties::defaultTextColor() const
{
    return tools->defaultTextColor;
}

// Shows the stored state in the controls. The font controls take the saved defaults, not the
// format of the annotation's text, and are filled even when there is no annotation; everything
// after that needs one.
void ZrAnnotation3Properties::updateWidgets()
{
    tools->loadDefaults(fontGroup);
    // Raised while code sets the font controls, so that the tools can tell this from a user's
    // choice. It has to be lowered again before returning, or later choices would look like code's
    // as well.
    tools->updatingToolbar = true;
    tools->showFont(tools->defaultTextFont);
    ui->FontSize->setEditText(formatPlainNumber(tools->defaultTextFont.pointSize()));
    ui->Bold->setChecked(tools->defaultTextFont.bold());
    ui->Italic->setChecked(tools->defaultTextFont.italic());
    ui->FontColor->setColor(tools->defaultTextColor);
    tools->updatingToolbar = false;
    if (!annotation)
        return;
    const ZrOptionsAnnotation &options = annotation->options;
    {
        // Silences the text box while its text is replaced; otherwise textChanged would send
        // needUpdate for a mere refresh. The braces end the block before the other controls are
        // filled.
        const QSignalBlocker block(ui->textEdit);
        ui->textEdit->setHtml(annotation->text);
    }
    ZrPenControls::show(options.anchorPen, ui->penStyle, ui->penWidth, ui->penColor);
    // A stored count outside 0..10 selects no item instead of a wrong one. With 12 stored the
    // index is -1, and updateOptions then keeps the 12.
    const bool placesShown
        = options.decimalPlaces >= 0 && options.decimalPlaces <= mostDecimalPlaces;
    ui->decimalPoints->setCurrentIndex(placesShown ? options.decimalPlaces : -1);
    ZrPenControls::show(options.rectPen, ui->penStyle_2, ui->penWidth_2, ui->penColor_2);
    ui->ShadeColor->setColor(options.rectBrush.color());
    ui->ShadeOpacity->setValue(options.rectBrush.color().alpha());
    ui->automaths->setChecked(annotation->equationMode == EquationModeAuto);
    ui->moveWithPoint->setChecked(options.moveWithPoint);
    // findData gives -1 for a type the combo does not list, which clears the selection and makes
    // updateOptions keep the stored type.
    ui->anchorStyle->setCurrentIndex(ui->anchorStyle->findData(options.anchorType));
}

// Writes the controls to the annotation, the reverse of updateWidgets. It does nothing without an
// annotation and neither emits needUpdate nor repaints, which is left to the callers.
void ZrAnnotation3Properties::updateOptions()
{
    if (!annotation)
        return;
    annotation->setMoveWithPoint(ui->moveWithPoint->isChecked());
    annotation->text = ui->textEdit->toHtml();
    ZrOptionsAnnotation &options = annotation->options;
    // A combo without a current item leaves its field.
    if (ui->decimalPoints->currentIndex() >= 0)
        options.decimalPlaces = ui->decimalPoints->currentIndex();
    // Tests the stored type, not the combo, so an annotation without an anchor cannot gain one
    // here.
    if (options.anchorType != ZrOptionsAnnotation::NoAnchor) {
        // Passes the present pen in along with the controls, so read has the old pen to start
        // from.
        options.anchorPen
            = ZrPenControls::read(options.anchorPen, ui->penStyle, ui->penWidth, ui->penColor);
        if (ui->anchorStyle->currentIndex() >= 0)
            options.anchorType = ui->anchorStyle->currentData().toInt();
    }
    options.rectPen
        = ZrPenControls::read(options.rectPen, ui->penStyle_2, ui->penWidth_2, ui->penColor_2);
    QColor fill = ui->ShadeColor->color;
    // The slider alone decides the opacity and replaces the alpha of the chosen colour. A colour
    // of alpha 255 with the slider at 100 is stored with alpha 100.
    fill.setAlpha(ui->ShadeOpacity->value());
    options.rectBrush = QBrush(fill);
    annotation->equationMode = ui->automaths->isChecked() ? EquationModeAuto : EquationModeText;
}

// Stores the controls before the base class closes the dialog with the Accepted result. Cancel
// goes straight to QDialog::reject and skips this step.
void ZrAnnotation3Properties::accept()
{
    updateOptions();
    QDialog::accept();
}

// Stores first and refreshes second; the other way round, updateWidgets would overwrite edits not
// yet stored. It hides QWidget::update, which is not virtual, so a call through a QWidget pointer
// only repaints.
void ZrAnnotation3Properties::update()
{
    updateOptions();
    updateWidgets();
    QWidget::update();
}

// Saves what the dialog shows as the defaults for later annotations. The controls are written to
// the annotation first, because saveSettings reads its options; the annotation thus takes the
// values before OK is pressed. Without an annotation only the font and its colour are saved.
void ZrAnnotation3Properties::setAsDefault()
{
    updateOptions();
    if (annotation)
        annotation->options.saveSettings(annotationGroup);
    // The tools' own defaults change together with the stored ones, so the open dialog works with
    // the new values without reloading them.
    tools->defaultTextFont = tools->defaultFontFromControls(false);
    tools->defaultTextColor = ui->FontColor->color;
    QSettings settings;
    settings.beginGroup(fontGroup);
    settings.setValue(QStringLiteral("Font"), tools->defaultTextFont);
    settings.setValue(QStringLiteral("FontColor"), tools->defaultTextColor);
    settings.endGroup();
    // Writes the settings out at once instead of waiting for Qt to do so later.
    settings.sync();
    // Records that defaults were saved while the dialog was open.
    defaultsSaved = true;
    ZrInteraction::instance().beep();
}

// The one place that emits needUpdate. Each call raises the counter, which is how emitOnceFor
// learns that an update has already gone out.
void ZrAnnotation3Properties::emitUpdate()
{
    ++emissions;
    emit needUpdate(ui->textEdit->toHtml(), ui->textEdit->toPlainText(), tools->mode(), true);
}

// Runs a format change and makes sure it is followed by an update without sending a second one. If
// the change alters the document, the text box's signal reaches emitUpdate during apply: the
// counter goes from 4 to 5 and nothing more is sent. If it stays at 4, as when only the format for
// the next typing changed, the update is sent here. When apply returns false, none is added.
void ZrAnnotation3Properties::emitOnceFor(const std::function<bool()> &apply)
{
    const int before = emissions;
    if (apply() && emissions == before)
        emitUpdate();
}

void ZrAnnotation3Properties::updateToolbar()
{
    tools->updateToolbar();
}

void ZrAnnotation3Properties::slotFontBold(bool on)
{
    emitOnceFor([&] { return tools->applyBold(on); });
}

// For the shortcut, whose signal carries no checked state: it asks for bold as a checked button
// would.
void ZrAnnotation3Properties::slotFontBold()
{
    slotFontBold(true);
}

void ZrAnnotation3Properties::slotFontItalic(bool on)
{
    emitOnceFor([&] { return tools->applyItalic(on); });
}

void ZrAnnotation3Properties::slotFontItalic()
{
    slotFontItalic(true);
}

void ZrAnnotation3Properties::slotFontUnderline(bool on)
{
    emitOnceFor([&] { return tools->applyUnderline(on); });
}

void ZrAnnotation3Properties::slotFontStrikeOut(bool on)
{
    emitOnceFor([&] { return tools->applyStrikeOut(on); });
}

void ZrAnnotation3Properties::slotjustifyLeft()
{
    emitOnceFor([&] { return tools->applyAlignment(Qt::AlignLeft); });
}

void ZrAnnotation3Properties::slotjustifyCenter()
{
    emitOnceFor([&] { return tools->applyAlignment(Qt::AlignHCenter); });
}

void ZrAnnotation3Properties::slotjustifyRight()
{
    emitOnceFor([&] { return tools->applyAlignment(Qt::AlignRight); });
}

void ZrAnnotation3Properties::fontFamily()
{
    emitOnceFor([&] { return tools->applyFamily(); });
}

void ZrAnnotation3Properties::fontSize()
{
    emitOnceFor([&] { return tools->applySize(); });
}

void ZrAnnotation3Properties::fontColor()
{
    emitOnceFor([&] { return tools->applyColor(); });
}

// Sends an update after every step without asking whether the text changed, unlike the slots that
// go through emitOnceFor.
void ZrAnnotation3Properties::increaseFont()
{
    tools->stepSize(true);
    emitUpdate();
}

void ZrAnnotation3Properties::decreaseFont()
{
    tools->stepSize(false);
    emitUpdate();
}

// In automatic mode the Equation button is disabled, so text cannot be marked by hand. Listeners
// get fontAutoMaths before the update that follows from the new mode.
void ZrAnnotation3Properties::automaths(bool on)
{
    ui->Equation->setEnabled(!on);
    emit fontAutoMaths(on);
    emitUpdate();
}

// Tests the plain text, since toHtml returns markup even for an empty document. The tools react to
// the emptied text first, so the update carries the state they leave behind.
void ZrAnnotation3Properties::textChanged()
{
    if (ui->textEdit->toPlainText().isEmpty())
        tools->textEmptied();
    emitUpdate();
}

// Edits a copy, so Cancel leaves the annotation's equation options as they were. The copy is
// declared before the dialog that points to it and so outlives it. The update is sent after Cancel
// too, but not when there is no annotation.
void ZrAnnotation3Properties::editOptions()
{
    if (!annotation)
        return;
    ZrEOptions copy(annotation->options.equationOptions);
    ZrEquationPreferencesTree dialog(&copy, nullptr);
    // Without an Apply button, OK is the way the edited copy gets back to the annotation.
    dialog.applyButton()->hide();
    if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted)
        annotation->options.equationOptions = copy;
    emitUpdate();
}

void ZrAnnotation3Properties::resetText()
{
    tools->resetText();
}

QString ZrAnnotation3Properties::_m(QString text, bool withSeparator)
{
    return tools->cell(text, withSeparator);
}

// Defines a slot that passes its own name as text to the tools: the entry for pi becomes pi(),
// which calls run with "pi". Renaming a slot therefore changes the command as well. The slots emit
// nothing themselves; when a command alters the text, the text box's signal leads to emitUpdate.
#define ZR_SYMBOL_SLOT(name)                                                                       \
    void ZrAnnotation3Properties::name()                                                           \
    {                                                                                              \
        tools->run(QStringLiteral(#name));                                                         \
    }

// Case counts in these names: pi and PI, or si and SI, are separate slots with separate commands.
// Each entry also needs a matching declaration in the class.
ZR_SYMBOL_SLOT(degreeSign)
ZR_SYMBOL_SLOT(lessEqual)
ZR_SYMBOL_SLOT(greaterEqual)
ZR_SYMBOL_SLOT(notEqual)
ZR_SYMBOL_SLOT(congruence)
ZR_SYMBOL_SLOT(approximatelyEqual)
ZR_SYMBOL_SLOT(congruence2)
ZR_SYMBOL_SLOT(plusMinus)
ZR_SYMBOL_SLOT(divide)
ZR_SYMBOL_SLOT(arrow)
ZR_SYMBOL_SLOT(implies)
ZR_SYMBOL_SLOT(inf)
ZR_SYMBOL_SLOT(tri)
ZR_SYMBOL_SLOT(ang)
ZR_SYMBOL_SLOT(perp)
ZR_SYMBOL_SLOT(setAnd)
ZR_SYMBOL_SLOT(setOr)
ZR_SYMBOL_SLOT(prop)
ZR_SYMBOL_SLOT(tf)
ZR_SYMBOL_SLOT(pd)
ZR_SYMBOL_SLOT(te)
ZR_SYMBOL_SLOT(fa)
ZR_SYMBOL_SLOT(nabla)
ZR_SYMBOL_SLOT(au)
ZR_SYMBOL_SLOT(dp)
ZR_SYMBOL_SLOT(element)
ZR_SYMBOL_SLOT(notelement)
ZR_SYMBOL_SLOT(subset)
ZR_SYMBOL_SLOT(notsubset)
ZR_SYMBOL_SLOT(propersubset)
ZR_SYMBOL_SLOT(pi)
ZR_SYMBOL_SLOT(th)
ZR_SYMBOL_SLOT(al)
ZR_SYMBOL_SLOT(be)
ZR_SYMBOL_SLOT(ch)
ZR_SYMBOL_SLOT(de)
ZR_SYMBOL_SLOT(ep)
ZR_SYMBOL_SLOT(ph)
ZR_SYMBOL_SLOT(ga)
ZR_SYMBOL_SLOT(la)
ZR_SYMBOL_SLOT(mu)
ZR_SYMBOL_SLOT(rh)
ZR_SYMBOL_SLOT(si)
ZR_SYMBOL_SLOT(ze)
ZR_SYMBOL_SLOT(om)
ZR_SYMBOL_SLOT(et)
ZR_SYMBOL_SLOT(io)
ZR_SYMBOL_SLOT(ka)
ZR_SYMBOL_SLOT(nu)
ZR_SYMBOL_SLOT(xi)
ZR_SYMBOL_SLOT(ta)
ZR_SYMBOL_SLOT(up)
ZR_SYMBOL_SLOT(ps)
ZR_SYMBOL_SLOT(SI)
ZR_SYMBOL_SLOT(DE)
ZR_SYMBOL_SLOT(OM)
ZR_SYMBOL_SLOT(GA)
ZR_SYMBOL_SLOT(TH)
ZR_SYMBOL_SLOT(PI)
ZR_SYMBOL_SLOT(LA)
ZR_SYMBOL_SLOT(XI)
ZR_SYMBOL_SLOT(UP)
ZR_SYMBOL_SLOT(PH)
ZR_SYMBOL_SLOT(PS)
ZR_SYMBOL_SLOT(e1)
ZR_SYMBOL_SLOT(e2)
ZR_SYMBOL_SLOT(e3)
ZR_SYMBOL_SLOT(e4)
ZR_SYMBOL_SLOT(e5)
ZR_SYMBOL_SLOT(e6)
ZR_SYMBOL_SLOT(e7)
ZR_SYMBOL_SLOT(e8)
ZR_SYMBOL_SLOT(e9)
ZR_SYMBOL_SLOT(e0)
ZR_SYMBOL_SLOT(squareRoot)
ZR_SYMBOL_SLOT(nRoot)
ZR_SYMBOL_SLOT(power)
ZR_SYMBOL_SLOT(subscript)
ZR_SYMBOL_SLOT(bar)
ZR_SYMBOL_SLOT(hat)
ZR_SYMBOL_SLOT(dot)
ZR_SYMBOL_SLOT(doubleDot)
ZR_SYMBOL_SLOT(arc)
ZR_SYMBOL_SLOT(box)
ZR_SYMBOL_SLOT(vectorLeft)
ZR_SYMBOL_SLOT(vectorRight)
ZR_SYMBOL_SLOT(vectorBoth)
ZR_SYMBOL_SLOT(limit)
ZR_SYMBOL_SLOT(integral)
ZR_SYMBOL_SLOT(bounds)
ZR_SYMBOL_SLOT(ddx)
ZR_SYMBOL_SLOT(sum)
ZR_SYMBOL_SLOT(product)
ZR_SYMBOL_SLOT(scientific)
ZR_SYMBOL_SLOT(shortDivision)
ZR_SYMBOL_SLOT(matrix)
ZR_SYMBOL_SLOT(columnVector)
ZR_SYMBOL_SLOT(PDF)

#undef ZR_SYMBOL_SLOT
