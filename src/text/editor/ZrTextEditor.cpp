/*
 * Builds the strip that edits rich text in place and turns its controls into format changes on one
 * text area. setupUi creates the widgets, the constructor hands them to a ZrRichTextTools object,
 * and most slots here forward to that object, which applies the change. The result leaves as HTML
 * and plain text through needUpdate, while a count of emissions keeps a format change that already
 * fired textChanged from being sent twice. The bound equation options can be null, and the slots
 * that edit them then return early. loadDefaults sets the settings group that setAsDefault writes
 * to, so it comes first.
 */
#include "ZrTextEditor.h"

#include "ZrColorButton.h"
#include "ZrEOptions.h"
#include "ZrEquationPreferencesTree.h"
#include "ZrFontSizeCombo.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrPaintUtilities.h"
#include "ZrRichTextTools.h"
#include "ZrTextBoxEdit.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFontComboBox>
#include <QMenu>
#include <QPalette>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QSpacerItem>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Gives the plain push buttons of the third row one size, scaled for the screen. The parent passed
// in owns the button, so callers keep only a plain pointer.
QPushButton *rowThreeButton(QWidget *parent, const char *name)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(dpiScaledSize(30, 26));
    button->setIconSize(dpiScaledSize(24, 24));
    return button;
}

} // namespace

// Qt's default tab order follows the order in which the children are created, so moving a block
// here also moves its controls in the focus chain.
void Ui::ZrTextMiniToolbar::setupUi(QWidget *form)
{
    using namespace ZrRichTextForm;
    form->setObjectName(QStringLiteral("ZrTextMiniToolbar"));
    form->setWindowTitle(QStringLiteral("ZrTextMiniToolbar"));
    form->resize(789, 100);

    // Held as a plain QTextEdit, yet the paste and drop rules still apply, because ZrTextBoxEdit
    // overrides virtual functions.
    textEdit = new ZrTextBoxEdit(form);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setAcceptRichText(true);
    textEdit->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    // Only the height of the scaled size is used; the 0 is a filler for the width.
    textEdit->setMinimumHeight(dpiScaledSize(0, 95).height());
    // The text is edited in its own colours on the page's white, whatever
    // the palette around it.
    QPalette paper = textEdit->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    textEdit->setPalette(paper);

    FontName = new QFontComboBox(form);
    FontName->setObjectName(QStringLiteral("FontName"));
    FontName->setToolTip(QObject::tr("Font name"));
    setAsDefault = new QPushButton(QObject::tr("Set As Default"), form);
    setAsDefault->setObjectName(QStringLiteral("setAsDefault"));

    Bold = formatButton(form, "Bold", ":/ZrFontCombo/fontBold.png", true);
    Bold->setToolTip(QObject::tr("Bold font"));
    Bold->setFont(captionFont(true, false));
    Italic = formatButton(form, "Italic", ":/ZrFontCombo/fontItalic.png", true);
    Italic->setToolTip(QObject::tr("Italic font"));
    Italic->setFont(captionFont(false, true));
    StrikeOut = formatButton(form, "StrikeOut", ":/ZrFontCombo/fontStrikeOut.png", true);
    Increase = formatButton(form, "Increase", ":/ZrFontCombo/fontIncrease.png", false);
    Decrease = formatButton(form, "Decrease", ":/ZrFontCombo/fontDecrease.png", false);
    justifyLeft = formatButton(form, "justifyLeft", ":/ZrFontCombo/justifyLeft.png", false);
    justifyCentre = formatButton(form, "justifyCentre", ":/ZrFontCombo/justifyCentre.png", false);
    justifyRight = formatButton(form, "justifyRight", ":/ZrFontCombo/justifyRight.png", false);
    for (QPushButton *button : {justifyLeft, justifyCentre, justifyRight})
        button->setFocusPolicy(Qt::StrongFocus);
    FontSize = new ZrFontSizeCombo(form);
    FontSize->setObjectName(QStringLiteral("FontSize"));
    // An editable box also takes sizes that are not in its list.
    FontSize->setEditable(true);
    FontSize->setToolTip(QObject::tr("Font size"));
    FontSize->setFixedWidth(dpiScaledSize(85, 0).width());
    FontColor = new ZrColorButton(form);
    FontColor->setObjectName(QStringLiteral("FontColor"));
    FontColor->setToolTip(QObject::tr("Font color"));
    FontColor->setFixedSize(dpiScaledSize(35, 23));
    automaths = new QCheckBox(QObject::tr("Auto"), form);
    automaths->setObjectName(QStringLiteral("automaths"));
    // The reversed direction puts the check box to the right of its caption.
    automaths->setLayoutDirection(Qt::RightToLeft);
    automaths->setIconSize(dpiScaledSize(16, 16));
    Equation = formatButton(form, "Equation", ":/ZrFontCombo/fontEquation.png", true);

    degrees = rowThreeButton(form, "degrees");
    symbols = menuButton(form, "symbols");
    greekLetters = menuButton(form, "greekLetters");
    UCGreekLetters = menuButton(form, "UCGreekLetters");
    equationTools = menuButton(form, "equationTools");
    wizards = menuButton(form, "wizards");
    equationNumbers = menuButton(form, "equationNumbers");
    grids = menuButton(form, "grids");
    columnVector = rowThreeButton(form, "columnVector");
    // Must come before setChecked, which has no effect on a button that is not checkable. The
    // checked start agrees with separatorStacksRows, which answers true while no equation options
    // are bound.
    columnVector->setCheckable(true);
    columnVector->setChecked(true);
    columnVector->setToolTip(QObject::tr("Use Commas for Column Vectors"));
    options = rowThreeButton(form, "options");

    // Has to follow the creation of the push buttons, since findChildren sees only those that
    // exist by now. The attribute makes the layout use the real widget rectangle instead of the
    // one the style reports. The menu buttons are QToolButtons and are not matched.
    for (QPushButton *button : form->findChildren<QPushButton *>())
        button->setAttribute(Qt::WA_LayoutUsesWidgetRect);

    // The rows are made without a parent; addLayout passes them to the column, and the column to
    // the outer layout, which installs itself on the form.
    auto *row1 = new QHBoxLayout;
    row1->addWidget(FontName);
    row1->addWidget(setAsDefault);
    auto *row2 = new QHBoxLayout;
    // The list type is spelled out because the widgets have different classes, from which the
    // compiler could not deduce a common element type.
    for (QWidget *widget :
        std::initializer_list<QWidget *> {Bold, Italic, StrikeOut, Increase, Decrease, justifyLeft,
            justifyCentre, justifyRight, FontSize, FontColor, automaths, Equation})
        row2->addWidget(widget);
    auto *row3 = new QHBoxLayout;
    for (QWidget *widget : std::initializer_list<QWidget *> {degrees, symbols, greekLetters,
             UCGreekLetters, equationTools, wizards, equationNumbers, grids, columnVector, options})
        row3->addWidget(widget);
    auto *column = new QVBoxLayout;
    column->addLayout(row1);
    column->addLayout(row2);
    column->addLayout(row3);
    // Takes up the spare height, so the three rows stay together at the top.
    column->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *outer = new QHBoxLayout(form);
    // With stretch 1 against the column's 0, the extra width goes to the text area.
    outer->addWidget(textEdit, 1);
    outer->addLayout(column);
}

ZrTextEditor::ZrTextEditor(QWidget *parent) : QWidget(parent), ui(new Ui::ZrTextMiniToolbar)
{
    // Fills the pointers of the form, which hold no usable value before this call; the copies into
    // controls below depend on it.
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
    // Needs the finished controls, and must exist before the connections below, some of which are
    // made through it.
    tools = std::make_unique<ZrRichTextTools>(this, controls, ZrRichTextTools::EditorVariant);
    // Unbound, the wizards write the list separator as before.
    tools->separatorStacksRows
        = [this] { return !equationOptions || equationOptions->DetectColumnVectors; };

    connect(ui->textEdit, &QTextEdit::selectionChanged, this, &ZrTextEditor::updateToolbar);
    // The main way out for changes: typing, pasting and formatting that alters the document all
    // arrive here. emitOnceFor relies on this connection running at once, inside the change
    // itself.
    connect(ui->textEdit, &QTextEdit::textChanged, this, &ZrTextEditor::textChanged);
    tools->connectFamilyBox(this, [this] { fontFamily(); });
    // The button passes its checked state, so the overload with a bool is chosen; the shortcut
    // further down uses the one without.
    connect(ui->Bold, &QPushButton::clicked, this, qOverload<bool>(&ZrTextEditor::slotFontBold));
    connect(
        ui->Italic, &QPushButton::clicked, this, qOverload<bool>(&ZrTextEditor::slotFontItalic));
    connect(ui->StrikeOut, &QPushButton::clicked, this, &ZrTextEditor::slotFontStrikeOut);
    connect(ui->Increase, &QPushButton::clicked, this, &ZrTextEditor::increaseFont);
    connect(ui->Decrease, &QPushButton::clicked, this, &ZrTextEditor::decreaseFont);
    connect(ui->justifyLeft, &QPushButton::clicked, this, &ZrTextEditor::slotjustifyLeft);
    connect(ui->justifyCentre, &QPushButton::clicked, this, &ZrTextEditor::slotjustifyCenter);
    connect(ui->justifyRight, &QPushButton::clicked, this, &ZrTextEditor::slotjustifyRight);
    tools->connectSizeBox(this, [this] { fontSize(); });
    connect(ui->FontColor, &ZrColorButton::colorChange, this, &ZrTextEditor::fontColor);
    // Qt calls slots in the order of connection: automaths first switches the Equation button and
    // sends the text with the new mode, then textChanged deals with empty text and sends again.
    // The signal clicked, unlike toggled, stays silent when code calls setChecked.
    connect(ui->automaths, &QCheckBox::clicked, this, &ZrTextEditor::automaths);
    connect(ui->automaths, &QCheckBox::clicked, this, &ZrTextEditor::textChanged);
    connect(ui->Equation, &QPushButton::clicked, this, &ZrTextEditor::slotFontUnderline);

    boldShortcut = new QShortcut(QKeySequence::Bold, ui->textEdit);
    // The window context lets the shortcut work while the focus is on another control of the same
    // window, not just in the text area.
    boldShortcut->setContext(Qt::WindowShortcut);
    connect(boldShortcut, &QShortcut::activated, this, qOverload<>(&ZrTextEditor::slotFontBold));
    italicShortcut = new QShortcut(QKeySequence::Italic, ui->textEdit);
    italicShortcut->setContext(Qt::WindowShortcut);
    connect(
        italicShortcut, &QShortcut::activated, this, qOverload<>(&ZrTextEditor::slotFontItalic));

    // Comes after tools is created, because the menus are built by it.
    buildSymbolMenus();
    connect(ui->setAsDefault, &QPushButton::clicked, this, &ZrTextEditor::setAsDefault);
}

// Defined here, where ZrRichTextTools is a complete type. The header only declares that class, and
// the unique_ptr could not delete it from there.
ZrTextEditor::~ZrTextEditor() = default;

// Sets up the three plain buttons by hand and leaves the menus to tools, which is handed the two
// public hashes, actions and menus.
void ZrTextEditor::buildSymbolMenus()
{
    ui->degrees->setIcon(resourceIcon(QStringLiteral(":/ToolButtons/toolsDegree.png")));
    ui->degrees->setToolTip(tr("Degrees Symbol"));
    ui->options->setIcon(resourceIcon(QStringLiteral(":/ToolButtons/optionsEquation.png")));
    ui->options->setToolTip(tr("Edit Equation Options"));
    ui->columnVector->setIcon(
        resourceIcon(QStringLiteral(":/ToolButtons/detectColumnVectors.png")));
    connect(ui->degrees, &QPushButton::clicked, this, &ZrTextEditor::degreeSign);
    connect(ui->options, &QPushButton::clicked, this, &ZrTextEditor::editOptions);
    // The toggle button ui->columnVector leads to detectColumnVectors. The slot columnVector of
    // this class is something else, one of the symbol commands at the end.
    connect(ui->columnVector, &QPushButton::clicked, this, &ZrTextEditor::detectColumnVectors);
    tools->buildMenus(false, actions, menus);
}

void ZrTextEditor::activate()
{
    ui->textEdit->setFocus();
    updateToolbar();
}

void ZrTextEditor::loadDefaults(const QString &group)
{
    tools->loadDefaults(group);
    settingsGroup = group;
}

QString ZrTextEditor::html() const
{
    return ui->textEdit->toHtml();
}

QString ZrTextEditor::plainText() const
{
    return ui->textEdit->toPlainText();
}

// The defaults live in tools and are read through on each call, so a value stored by setAsDefault
// or loadDefaults shows here without a second copy to keep in step.
QFont ZrTextEditor::defaultTextFont() const
{
    return tools->defaultTextFont;
}

QColor ZrTextEditor::defaultTextColor() const
{
    return tools->defaultTextColor;
}

QChar ZrTextEditor::listSeparator() const
{
    return tools->listSeparator;
}

bool ZrTextEditor::updatingToolbar() const
{
    return tools->updatingToolbar;
}

QString ZrTextEditor::shownFamily() const
{
    return tools->shownFamily;
}

// Serialises the whole text anew for each emission. The count goes up before the signal, so
// emitOnceFor can tell that an update went out while its change was running.
void ZrTextEditor::emitUpdate()
{
    ++emissions;
    emit needUpdate(ui->textEdit->toHtml(), ui->textEdit->toPlainText(), tools->mode(), true);
}

// Sends one update per format change, whether or not the document itself changed. Say emissions is
// 7: bold on a selection alters the document, textChanged emits and the count becomes 8, so
// nothing more is sent. Without a selection only the format for further typing changes, the count
// stays 7, and the update is sent here. If apply returns false, this function adds no update.
void ZrTextEditor::emitOnceFor(const std::function<bool()> &apply)
{
    // Must be read before apply runs, since the emission to be detected happens inside it.
    const int before = emissions;
    // A change of the text has emitted through textChanged already.
    if (apply() && emissions == before)
        emitUpdate();
}

// Brings the controls in line with the text and the bound options. setChecked does not fire
// clicked, so detectColumnVectors is not called back from here. With no options bound, the column
// vector button keeps its state.
void ZrTextEditor::updateToolbar()
{
    tools->updateToolbar();
    if (equationOptions)
        ui->columnVector->setChecked(equationOptions->DetectColumnVectors);
}

// Takes the defaults from what the controls show, puts them to use at once and stores them under
// the two keys that loadDefaults reads.
void ZrTextEditor::setAsDefault()
{
    tools->defaultTextFont = tools->defaultFontFromControls(true);
    tools->defaultTextColor = ui->FontColor->color;
    QSettings settings;
    settings.beginGroup(settingsGroup);
    settings.setValue(QStringLiteral("Font"), tools->defaultTextFont);
    settings.setValue(QStringLiteral("FontColor"), tools->defaultTextColor);
    settings.endGroup();
    // Writes the settings out now instead of leaving it to a later pass of the event loop.
    settings.sync();
    ZrInteraction::instance().beep();
    // Pressing the button may have taken the focus; this gives it back so that typing goes on.
    ui->textEdit->setFocus();
}

// The lambda captures the argument by reference, which holds because emitOnceFor calls it before
// returning. The other slots of this kind depend on the same thing.
void ZrTextEditor::slotFontItalic(bool on)
{
    emitOnceFor([&] { return tools->applyItalic(on); });
}

// A shortcut has no checked state to pass on, so true is sent on each press, whatever the button
// shows.
void ZrTextEditor::slotFontItalic()
{
    slotFontItalic(true);
}

void ZrTextEditor::slotFontBold(bool on)
{
    emitOnceFor([&] { return tools->applyBold(on); });
}

void ZrTextEditor::slotFontBold()
{
    slotFontBold(true);
}

// Serves the Equation button: equation text is marked by underline, so switching the mark is an
// ordinary format change.
void ZrTextEditor::slotFontUnderline(bool on)
{
    emitOnceFor([&] { return tools->applyUnderline(on); });
}

void ZrTextEditor::slotFontStrikeOut(bool on)
{
    emitOnceFor([&] { return tools->applyStrikeOut(on); });
}

void ZrTextEditor::slotjustifyLeft()
{
    emitOnceFor([&] { return tools->applyAlignment(Qt::AlignLeft); });
}

void ZrTextEditor::slotjustifyCenter()
{
    emitOnceFor([&] { return tools->applyAlignment(Qt::AlignHCenter); });
}

void ZrTextEditor::slotjustifyRight()
{
    emitOnceFor([&] { return tools->applyAlignment(Qt::AlignRight); });
}

// No size is passed along; tools was given the size box at construction. Family and colour work
// the same way with their controls.
void ZrTextEditor::fontSize()
{
    emitOnceFor([&] { return tools->applySize(); });
}

void ZrTextEditor::fontFamily()
{
    emitOnceFor([&] { return tools->applyFamily(); });
}

void ZrTextEditor::fontColor()
{
    emitOnceFor([&] { return tools->applyColor(); });
}

// Does not go through emitOnceFor, so an update is sent on each click even if the size did not
// move.
void ZrTextEditor::increaseFont()
{
    tools->stepSize(true);
    emitUpdate();
}

void ZrTextEditor::decreaseFont()
{
    tools->stepSize(false);
    emitUpdate();
}

// In automatic mode the Equation button is disabled. The mode sent comes straight from the
// argument, and this emission is not counted in emissions.
void ZrTextEditor::automaths(bool on)
{
    ui->Equation->setEnabled(!on);
    // Typing goes on in the text, not into the control just used.
    ui->textEdit->setFocus();
    emit needUpdate(ui->textEdit->toHtml(), ui->textEdit->toPlainText(),
        on ? EquationModeAuto : EquationModeText, true);
}

// Empty means no character at all: a lone space or a second empty paragraph, which reads as a line
// break, does not count. textEmptied runs before the update, so the HTML sent shows the text area
// as that call left it.
void ZrTextEditor::textChanged()
{
    if (ui->textEdit->toPlainText().isEmpty())
        tools->textEmptied();
    emitUpdate();
}

void ZrTextEditor::editOptions()
{
    if (!equationOptions)
        return;
    // The dialog works on this copy, so a cancel leaves the bound options untouched. The copy is
    // declared before the dialog, which holds a pointer to it and is therefore destroyed first.
    ZrEOptions copy(*equationOptions);
    ZrEquationPreferencesTree dialog(&copy, nullptr);
    // Edits reach the figure only when the dialog is accepted, so there is no separate step for an
    // Apply button to carry out.
    dialog.applyButton()->hide();
    if (ZrInteraction::instance().runDialog(&dialog) == QDialog::Accepted) {
        *equationOptions = copy;
        // Assignment keeps the target's marker; the flip makes every
        // engine holding these options parse again.
        equationOptions->RefreshToggle = !equationOptions->RefreshToggle;
    }
    // Runs after a cancel as well; the button is then set to the unchanged value and the same text
    // is sent again.
    updateToolbar();
    emitUpdate();
    ui->textEdit->setFocus();
}

// Writes straight into the figure's own options, not into a copy as editOptions does. With nothing
// bound, the click stores and sends nothing.
void ZrTextEditor::detectColumnVectors(bool on)
{
    if (!equationOptions)
        return;
    equationOptions->DetectColumnVectors = on;
    ui->columnVector->setChecked(equationOptions->DetectColumnVectors);
    emitUpdate();
    ui->textEdit->setFocus();
}

void ZrTextEditor::resetText()
{
    tools->resetText();
}

QString ZrTextEditor::_m(QString text, bool withSeparator)
{
    return tools->cell(text, withSeparator);
}

// Needs no emitUpdate: text put into the text area fires textChanged, which sends it.
void ZrTextEditor::insertTemplate(QString text)
{
    tools->insertTemplate(text);
}

// Defines a slot that runs the command of the same name: ZR_SYMBOL_SLOT(squareRoot) becomes
// ZrTextEditor::squareRoot, which calls tools->run with "squareRoot". The slot name is thus also
// the lookup key, and renaming a slot changes the key with it.
#define ZR_SYMBOL_SLOT(name)                                                                       \
    void ZrTextEditor::name()                                                                      \
    {                                                                                              \
        tools->run(QStringLiteral(#name));                                                         \
    }

// Each entry needs its declaration among the slots in the header. Case matters, so names that
// differ only in case are separate commands.
ZR_SYMBOL_SLOT(degreeSign)
ZR_SYMBOL_SLOT(lessEqual)
ZR_SYMBOL_SLOT(greaterEqual)
ZR_SYMBOL_SLOT(notEqual)
ZR_SYMBOL_SLOT(congruence)
ZR_SYMBOL_SLOT(approximatelyEqual)
ZR_SYMBOL_SLOT(congruence2)
ZR_SYMBOL_SLOT(plusMinus)
ZR_SYMBOL_SLOT(minusPlus)
ZR_SYMBOL_SLOT(divide)
ZR_SYMBOL_SLOT(arrow)
ZR_SYMBOL_SLOT(implies)
ZR_SYMBOL_SLOT(inf)
ZR_SYMBOL_SLOT(tri)
ZR_SYMBOL_SLOT(ang)
ZR_SYMBOL_SLOT(perp)
ZR_SYMBOL_SLOT(setAnd)
ZR_SYMBOL_SLOT(setOr)
ZR_SYMBOL_SLOT(es)
ZR_SYMBOL_SLOT(prop)
ZR_SYMBOL_SLOT(tf)
ZR_SYMBOL_SLOT(pd)
ZR_SYMBOL_SLOT(te)
ZR_SYMBOL_SLOT(fa)
ZR_SYMBOL_SLOT(nabla)
ZR_SYMBOL_SLOT(au)
ZR_SYMBOL_SLOT(dp)
ZR_SYMBOL_SLOT(CC)
ZR_SYMBOL_SLOT(NN)
ZR_SYMBOL_SLOT(QQ)
ZR_SYMBOL_SLOT(RR)
ZR_SYMBOL_SLOT(ZZ)
ZR_SYMBOL_SLOT(element)
ZR_SYMBOL_SLOT(notelement)
ZR_SYMBOL_SLOT(subset)
ZR_SYMBOL_SLOT(notsubset)
ZR_SYMBOL_SLOT(propersubset)
ZR_SYMBOL_SLOT(logicAnd)
ZR_SYMBOL_SLOT(logicOr)
ZR_SYMBOL_SLOT(logicNot)
ZR_SYMBOL_SLOT(logicImplies)
ZR_SYMBOL_SLOT(logicIff)
ZR_SYMBOL_SLOT(logicQed)
ZR_SYMBOL_SLOT(logicNor)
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
ZR_SYMBOL_SLOT(combination)
ZR_SYMBOL_SLOT(permutation)
ZR_SYMBOL_SLOT(matrix)
ZR_SYMBOL_SLOT(columnVector)
ZR_SYMBOL_SLOT(PDF)

#undef ZR_SYMBOL_SLOT
