/*
 * Turns toolbar actions and symbol commands into edits of one QTextEdit. The character format
 * slots build a format holding just the property they change and pass it to merge, while
 * updateToolbar goes the other way and fills the controls from the format at the caret. The flag
 * updatingToolbar parts the two directions, so controls being filled do not write back into the
 * text. Symbol commands enter through run, which inserts a text, fills a template or shows a
 * wizard whose fields become the text. An underline in the text stands for equation text, which
 * the equation button shows.
 */
#include "ZrRichTextTools.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrEBoundsWizard.h"
#include "ZrEColumnVectorWizard.h"
#include "ZrECombPermWizard.h"
#include "ZrEDerivativeAtPointWizard.h"
#include "ZrEIntegralWizard.h"
#include "ZrELimitWizard.h"
#include "ZrEMatrixWizard.h"
#include "ZrEPDFWizard.h"
#include "ZrERootWizard.h"
#include "ZrEScientificNotationWizard.h"
#include "ZrESummationWizard.h"
#include "ZrEWizardForm.h"
#include "ZrFontSizeCombo.h"
#include "ZrImageUtilities.h"
#include "ZrInteraction.h"
#include "ZrLength.h"
#include "ZrLocaleSeparators.h"
#include "ZrNumberText.h"
#include "ZrPaintUtilities.h"
#include "ZrSettingsGroup.h"
#include "ZrSymbolCommands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFontComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

/// Sizes at or above this many points are unreadable text (about 10^12).
constexpr double largestUsableSize = 1e11;

// A field the wizard does not have reads as empty text, the same as one left blank, so lists of
// texts keep their positions.
QString fieldText(QWidget *wizard, const QString &name)
{
    auto *edit = wizard->findChild<QLineEdit *>(name);
    return edit ? edit->text() : QString();
}

/// Whether the focus is in the field (a combo box or its line edit).
bool focusWithin(QWidget *field)
{
    QWidget *focused = QApplication::focusWidget();
    return focused && field && (focused == field || field->isAncestorOf(focused));
}

QStringList fieldTexts(QWidget *wizard, const QStringList &names)
{
    QStringList texts;
    for (const QString &name : names)
        texts << fieldText(wizard, name);
    return texts;
}

} // namespace

namespace ZrRichTextForm {

QPushButton *formatButton(QWidget *parent, const char *name, const char *icon, bool checkable)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setCheckable(checkable);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(resourceIcon(QString::fromLatin1(icon)));
    button->setFixedSize(dpiScaledSize(20, 20));
    return button;
}

QToolButton *menuButton(QWidget *parent, const char *name)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QStringLiteral("..."));
    button->setFixedSize(dpiScaledSize(30, 26));
    button->setIconSize(dpiScaledSize(24, 24));
    return button;
}

QFont captionFont(bool bold, bool italic)
{
    QFont font(QStringLiteral("Times New Roman"), 10);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

} // namespace ZrRichTextForm

// The struct of control pointers is copied, so the form's widgets must be created first; a pointer
// put into the caller's struct later is not seen here. The list separator is read once, at
// construction.
ZrRichTextTools::ZrRichTextTools(QWidget *owner, const Controls &controls, Variant variant)
    : ui(controls),
      listSeparator(ZrLocaleSeparators().listSeparator),
      defaultTextFont(defaultFont()),
      defaultTextColor(Qt::black),
      owner(owner),
      variant(variant)
{ }

double ZrRichTextTools::sizeInPoints(const QString &text)
{
    ZrLength length;
    length.unit = ZrLength::Point;
    length.defaultUnit = ZrLength::Point;
    length.setText(text);
    return length.toPoints();
}

bool ZrRichTextTools::usableSize(double points)
{
    return std::isfinite(points) && points > 0 && points < largestUsableSize;
}

// The step depends on the band the size lies in, so up and down are not always inverse: 12 goes up
// to 14 and 14 down to 12, but 36 goes down to 32, and 32 up only to 34. The first test that
// matches decides, so the order of the tests matters.
double ZrRichTextTools::steppedSize(double x, bool up)
{
    if (up) {
        if (x < 12)
            return x + 1;
        if (x < 36)
            return x + 2;
        if (x < 48)
            return x + 12;
        return x + 24;
    }
    if (x >= 72)
        return x - 24;
    if (x >= 48)
        return x - 12;
    if (x >= 36)
        return x - 4;
    if (x >= 14)
        return x - 2;
    // A size of 1 goes down to 0, which usableSize refuses; smaller sizes stay put, so a step
    // never makes a size negative.
    if (x >= 1)
        return x - 1;
    return x;
}

// Merging changes only the properties set in the format, so a selection of mixed fonts made bold
// keeps its fonts. Without a selection it sets the format of what is typed next.
bool ZrRichTextTools::merge(const QTextCharFormat &format, bool returnFocus)
{
    if (updatingToolbar)
        return false;
    ui.textEdit->mergeCurrentCharFormat(format);
    ui.textEdit->viewport()->update();
    if (returnFocus)
        ui.textEdit->setFocus();
    return true;
}

bool ZrRichTextTools::applyFamily()
{
    QTextCharFormat format;
    format.setFontFamilies(QStringList {ui.fontName->currentFont().family()});
    return merge(format, focusWithin(ui.fontName));
}

bool ZrRichTextTools::applySize()
{
    const double points = sizeInPoints(ui.fontSize->currentText());
    if (!usableSize(points))
        return false;
    QTextCharFormat format;
    format.setFontPointSize(points);
    // Left for another field (editingFinished on focus out), the box keeps
    // away from the text: the focus stays where the user put it.
    return merge(format, focusWithin(ui.fontSize));
}

bool ZrRichTextTools::applyColor()
{
    QTextCharFormat format;
    format.setForeground(ui.fontColor->color);
    return merge(format);
}

bool ZrRichTextTools::applyBold(bool on)
{
    QTextCharFormat format;
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    return merge(format);
}

bool ZrRichTextTools::applyItalic(bool on)
{
    QTextCharFormat format;
    format.setFontItalic(on);
    return merge(format);
}

bool ZrRichTextTools::applyUnderline(bool on)
{
    QTextCharFormat format;
    format.setFontUnderline(on);
    return merge(format);
}

bool ZrRichTextTools::applyStrikeOut(bool on)
{
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    return merge(format);
}

// Alignment belongs to paragraphs, not to a character format, so it cannot go through merge and
// repeats its guard, repaint and focus steps.
bool ZrRichTextTools::applyAlignment(Qt::Alignment alignment)
{
    if (updatingToolbar)
        return false;
    ui.textEdit->setAlignment(alignment);
    ui.textEdit->viewport()->update();
    ui.textEdit->setFocus();
    return true;
}

void ZrRichTextTools::stepSize(bool up)
{
    const double points = sizeInPoints(ui.fontSize->currentText());
    // Looser than usableSize in letting 0 through: a step up from 0 then reaches 1, while
    // unreadable text still stops here.
    if (!std::isfinite(points) || points < 0 || points >= largestUsableSize)
        return;
    const double next = steppedSize(points, up);
    // The box is written first because applySize reads the size back from it: with 12 in the box,
    // a step up writes 14 and then applies 14.
    ui.fontSize->setEditText(formatPlainNumber(next));
    if (next != points)
        applySize();
}

void ZrRichTextTools::connectFamilyBox(QObject *context, const std::function<void()> &apply)
{
    // The activated signal comes from the user's choice, not from setCurrentFont, so updateToolbar
    // does not set this off. The family is remembered first, so apply already sees the new
    // shownFamily. The lambda holds this object, which must live as long as the connection.
    QObject::connect(
        ui.fontName, qOverload<int>(&QComboBox::activated), context, [this, apply](int) {
            familyPicked();
            apply();
        });
}

void ZrRichTextTools::connectSizeBox(QObject *context, const std::function<void()> &apply)
{
    connectTypedEntry(ui.fontSize, context, apply);
}

// The family is kept by name because the combo box may show a substitute; defaultFontFromControls
// puts the kept name over the box's font.
void ZrRichTextTools::showFont(const QFont &font)
{
    shownFamily = font.family();
    ui.fontName->setCurrentFont(font);
}

void ZrRichTextTools::familyPicked()
{
    shownFamily = ui.fontName->currentFont().family();
}

void ZrRichTextTools::updateToolbar()
{
    // Setting the buttons emits their toggled signals, which would reach merge through an owner
    // that connects them to the format slots. The flag must be set before the first control
    // changes and cleared after the last.
    updatingToolbar = true;
    const QTextCharFormat format = ui.textEdit->currentCharFormat();
    const QFont font = format.font();
    showFont(font);
    ui.fontSize->setEditText(formatPlainNumber(font.pointSize()));
    ui.bold->setChecked(font.bold());
    ui.italic->setChecked(font.italic());
    ui.equation->setChecked(font.underline());
    ui.strikeOut->setChecked(font.strikeOut());
    ui.fontColor->setColor(ui.textEdit->textColor());
    ui.equation->setEnabled(!ui.automaths->isChecked());
    updatingToolbar = false;
}

void ZrRichTextTools::resetText()
{
    // The space gives the format a character to sit on. It is left selected, so the first thing
    // typed replaces it.
    ui.textEdit->setPlainText(QStringLiteral(" "));
    QTextCursor cursor = ui.textEdit->textCursor();
    cursor.select(QTextCursor::Document);
    QTextCharFormat format;
    format.setFontFamilies(QStringList {defaultTextFont.family()});
    format.setFontPointSize(defaultTextFont.pointSizeF());
    format.setFontItalic(defaultTextFont.italic());
    format.setFontWeight(defaultTextFont.weight());
    format.setForeground(defaultTextColor);
    // Set whole, not merged: setPlainText keeps the format at the caret, and
    // an underline left by the last figure's equation text would make every
    // word typed into this one an equation.
    cursor.setCharFormat(format);
    ui.textEdit->setTextCursor(cursor);
}

void ZrRichTextTools::textEmptied()
{
    // The same conditions under which mode answers EquationModeEquation: the text to come stays an
    // equation, and its other format properties are left as they are.
    if (variant == DialogVariant && !ui.automaths->isChecked() && ui.equation->isChecked()) {
        ui.textEdit->selectAll();
        QTextCharFormat format;
        format.setFontUnderline(true);
        ui.textEdit->mergeCurrentCharFormat(format);
        return;
    }
    resetText();
}

// Automatic mode wins over the equation button. In the editor variant a pressed button still gives
// EquationModeText, because there the underline on the words themselves marks the equations.
ZrEquationMode ZrRichTextTools::mode() const
{
    if (ui.automaths->isChecked())
        return EquationModeAuto;
    if (variant == DialogVariant && ui.equation->isChecked())
        return EquationModeEquation;
    return EquationModeText;
}

void ZrRichTextTools::loadDefaults(const QString &group)
{
    // Only the stored defaults change here; the text area takes them at the next resetText.
    const ZrSettingsGroup settings(group);
    defaultTextFont = settings.value(QStringLiteral("Font"), defaultFont()).value<QFont>();
    defaultTextColor
        = ZrSettingsGroup::colour(settings.value(QStringLiteral("FontColor")), QColor(Qt::black));
}

QFont ZrRichTextTools::defaultFontFromControls(bool withStyle) const
{
    // Without style the stored default font is the base, so its bold and italic survive; with
    // style the buttons decide them below.
    QFont font = withStyle ? ui.fontName->currentFont() : defaultTextFont;
    if (!shownFamily.isEmpty())
        font.setFamily(shownFamily);
    const double points = sizeInPoints(ui.fontSize->currentText());
    font.setPointSizeF(usableSize(points) ? points : defaultTextFont.pointSizeF());
    if (withStyle) {
        font.setBold(ui.bold->isChecked());
        font.setItalic(ui.italic->isChecked());
    }
    return font;
}

void ZrRichTextTools::insertPlain(const QString &text)
{
    ui.textEdit->insertPlainText(text);
    ui.textEdit->setFocus();
}

// As an example, take the text "sqrt(<*>)". With x+1 selected, the selection becomes sqrt(x+1).
// With nothing selected and the caret at 10, the mark is found at 5, sqrt() goes in, and the caret
// lands at 15, between the brackets.
void ZrRichTextTools::insertTemplate(const QString &text)
{
    static const QString placeholder = QStringLiteral("<*>");
    QTextCursor cursor = ui.textEdit->textCursor();
    QString result = text;
    if (cursor.hasSelection()) {
        result.replace(placeholder, cursor.selectedText());
        cursor.insertText(result);
    } else {
        const int k = int(text.indexOf(placeholder));
        result.remove(placeholder);
        const int start = cursor.position();
        cursor.insertText(result);
        // Without a mark k is -1, and the caret goes to the start of the inserted text. With
        // several marks it goes to the first, whose index does not shift when the marks are
        // removed.
        cursor.setPosition(start + qMax(0, k));
    }
    ui.textEdit->setTextCursor(cursor);
    ui.textEdit->setFocus();
}

QString ZrRichTextTools::cell(const QString &text, bool withSeparator) const
{
    return ZrSymbolCommands::cell(text, listSeparator, withSeparator);
}

void ZrRichTextTools::run(const QString &slot)
{
    if (slot == QLatin1String("degreeSign")) {
        insertPlain(ZrSymbolCommands::degreeSignText());
        return;
    }
    const ZrSymbolCommands::Command *command = ZrSymbolCommands::command(slot);
    if (!command)
        return;
    switch (command->kind) {
    case ZrSymbolCommands::Plain:
        insertPlain(QString::fromUtf8(command->text));
        break;
    case ZrSymbolCommands::Template:
        insertTemplate(QString::fromUtf8(command->text));
        break;
    case ZrSymbolCommands::Wizard:
        runWizardCommand(command->wizard);
        break;
    }
}

int ZrRichTextTools::runWizard(QWidget *wizard)
{
    ZrEWizardForm::fitTitle(static_cast<QDialog *>(wizard));
    return ZrInteraction::instance().runDialog(static_cast<QDialog *>(wizard));
}

void ZrRichTextTools::runWizardCommand(int kind)
{
    using namespace ZrSymbolCommands;
    std::unique_ptr<QDialog> wizard;
    // Taken before the dialog runs; the scientific wizard uses it both to fill its decimal field
    // and to make its text.
    const QString selection = ui.textEdit->textCursor().selectedText();
    switch (kind) {
    case RootWizard:
        wizard = std::make_unique<ZrERootWizard>();
        break;
    case LimitWizard:
        wizard = std::make_unique<ZrELimitWizard>();
        break;
    case IntegralWizard:
        wizard = std::make_unique<ZrEIntegralWizard>();
        break;
    case BoundsWizard:
        wizard = std::make_unique<ZrEBoundsWizard>();
        break;
    case DerivativeWizard:
        wizard = std::make_unique<ZrEDerivativeAtPointWizard>();
        break;
    case SumWizard:
        wizard = std::make_unique<ZrESummationWizard>();
        break;
    // Sums and products share one form. setProductMode needs the concrete type, so it is called
    // before the pointer moves into the QDialog one.
    case ProductWizard: {
        auto product = std::make_unique<ZrESummationWizard>();
        product->setProductMode();
        wizard = std::move(product);
        break;
    }
    case ScientificWizard:
        wizard = std::make_unique<ZrEScientificNotationWizard>();
        if (!selection.isEmpty())
            if (auto *decimal = wizard->findChild<QLineEdit *>(QStringLiteral("decimal")))
                decimal->setText(selection);
        break;
    case CombinationWizard:
        wizard = std::make_unique<ZrECombPermWizard>();
        break;
    case PermutationWizard: {
        auto permutation = std::make_unique<ZrECombPermWizard>();
        permutation->setPermutation();
        wizard = std::move(permutation);
        break;
    }
    case MatrixWizard:
        wizard = std::make_unique<ZrEMatrixWizard>();
        break;
    case ColumnVectorWizard:
        wizard = std::make_unique<ZrEColumnVectorWizard>();
        break;
    case PiecewiseWizard:
        wizard = std::make_unique<ZrEPDFWizard>();
        break;
    default:
        return;
    }
    // Cancelling leaves the text and its selection as they were. The fields are read after the
    // dialog has closed, so the wizard object must live until the text is built.
    if (runWizard(wizard.get()) != QDialog::Accepted)
        return;
    QWidget *w = wizard.get();
    // The function is tested before the call, since calling an empty std::function throws.
    const QChar rowSeparator
        = separatorStacksRows && separatorStacksRows() ? listSeparator : QLatin1Char('&');
    auto field = [w](const char *name) { return fieldText(w, QString::fromLatin1(name)); };
    QString text;
    switch (kind) {
    case RootWizard:
        text = rootText(field("root"), field("subject"));
        break;
    case LimitWizard:
        text = limitText(field("variable"), field("limit"));
        break;
    case IntegralWizard:
        text = integralText(field("lower"), field("upper"), listSeparator);
        break;
    case BoundsWizard:
        // The bounds are stacked, as the rows of a grid are.
        text = boundsText(field("subject"), field("lower"), field("upper"), rowSeparator);
        break;
    case DerivativeWizard:
        text = derivativeText(field("function"), field("point"));
        break;
    case SumWizard:
    case ProductWizard:
        text = sumText(field("lower"), field("upper"), kind == ProductWizard, listSeparator);
        break;
    case ScientificWizard:
        text = scientificText(field("mantissa"), field("exponent"), field("decimal"), selection);
        break;
    case CombinationWizard:
    case PermutationWizard:
        text = combinationText(field("first"), field("second"), kind == PermutationWizard);
        break;
    case MatrixWizard: {
        // The names run row by row, from c00 to c07, then c10 and on to c67: 56 texts, with the
        // cell of a row and column at index 8 * row + column.
        QStringList names;
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 8; ++column)
                names << QStringLiteral("c%1%2").arg(row).arg(column);
        text = matrixText(fieldTexts(w, names), rowSeparator);
        break;
    }
    case ColumnVectorWizard: {
        QStringList names;
        for (int row = 0; row < 7; ++row)
            names << QStringLiteral("c%1%2").arg(row).arg(0);
        text = columnVectorText(fieldTexts(w, names), rowSeparator);
        break;
    }
    case PiecewiseWizard: {
        QStringList functions;
        QStringList domains;
        // A function and its domain share an index in the two lists, f1 with f1_2 up to f5 with
        // f5_2, and blank pairs keep their place.
        for (int i = 1; i <= 5; ++i) {
            functions << QStringLiteral("f%1").arg(i);
            domains << QStringLiteral("f%1_2").arg(i);
        }
        text = piecewiseText(fieldTexts(w, functions), fieldTexts(w, domains), rowSeparator);
        break;
    }
    default:
        return;
    }
    insertPlain(text);
}

void ZrRichTextTools::buildMenus(
    bool dialogMenus, QHash<QString, QAction *> &actions, QHash<QString, QMenu *> &menus)
{
    auto addEntries = [&](const QVector<ZrSymbolCommands::Command> &entries, QMenu *menu) {
        for (const ZrSymbolCommands::Command &entry : entries) {
            QAction *action = nullptr;
            // This is the string the SLOT macro makes: a slot named abc becomes "1abc()". The slot
            // is matched by name at run time, so renaming one in the owner without changing the
            // command table still compiles but breaks the connection.
            const QByteArray slot = QByteArray("1") + entry.slot + "()";
            ZrSymbolCommands::addSymbolAction(owner, &action, QString::fromUtf8(entry.icon),
                QString::fromUtf8(entry.label), menu, slot.constData());
            actions.insert(QString::fromLatin1(entry.slot), action);
        }
    };
    for (const ZrSymbolCommands::Menu &menuEntry : ZrSymbolCommands::menus(dialogMenus)) {
        auto *button = owner->findChild<QToolButton *>(QString::fromLatin1(menuEntry.button));
        // A button the owner does not have is passed over together with its menu and actions, so
        // the buttons must exist and bear their object names before this runs.
        if (!button)
            continue;
        QMenu *menu = nullptr;
        ZrSymbolCommands::attachSymbolMenu(owner, button, &menu, QString::fromUtf8(menuEntry.icon),
            QString::fromUtf8(menuEntry.toolTip));
        menus.insert(QString::fromLatin1(menuEntry.button), menu);
        addEntries(menuEntry.entries, menu);
        for (const auto &sub : menuEntry.submenus) {
            QMenu *submenu = menu->addMenu(sub.first);
            // A submenu shows the picture of its first entry.
            if (!sub.second.isEmpty())
                submenu->setIcon(resourceIcon(QString::fromUtf8(sub.second.first().icon)));
            // Submenus share the hash with the button menus but are keyed by title, so a title
            // equal to a button's object name would replace that entry.
            menus.insert(sub.first, submenu);
            addEntries(sub.second, submenu);
        }
    }
}
