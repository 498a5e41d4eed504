#pragma once

#include "ZrEquationMode.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>

#include <functional>

class QAction;
class QCheckBox;
class QFontComboBox;
class QMenu;
class QObject;
class QPushButton;
class QTextCharFormat;
class QTextEdit;
class QToolButton;
class QWidget;
class ZrColorButton;
class ZrFontSizeCombo;

/// Controls of the rich-text forms, sized at 96 dots per inch and scaled.
namespace ZrRichTextForm {
/// A 20 by 20 push button that takes no focus.
QPushButton *formatButton(QWidget *parent, const char *name, const char *icon, bool checkable);
/// A symbol menu button: "...", 30 by 26, 24 by 24 icon.
QToolButton *menuButton(QWidget *parent, const char *name);
/// "Times New Roman" 10 pt, bold or italic, for the Bold and Italic captions.
QFont captionFont(bool bold, bool italic);
} // namespace ZrRichTextForm

/// The formatting and insertion commands shared by the text editor and the
/// annotation properties dialog, working on the owner's text area and
/// controls. The owner keeps its slots and emits its own needUpdate; these
/// operations answer whether they changed the text.
class ZrRichTextTools
{
public:
    /// The controls the commands read and write (owned by the owner's form).
    struct Controls
    {
        QTextEdit *textEdit = nullptr;
        QFontComboBox *fontName = nullptr;
        ZrFontSizeCombo *fontSize = nullptr;
        QPushButton *bold = nullptr;
        QPushButton *italic = nullptr;
        QPushButton *strikeOut = nullptr;
        QPushButton *equation = nullptr;
        ZrColorButton *fontColor = nullptr;
        QCheckBox *automaths = nullptr;
    };
    /// Where the two owners differ.
    enum Variant {
        EditorVariant, ///< modes 0 and 2; an emptied text is reset; full menus
        DialogVariant, ///< also mode 1; an emptied equation text stays underlined
    };

    ZrRichTextTools(QWidget *owner, const Controls &controls, Variant variant);

    /// A FontSize text in points (a bare number or one with a unit).
    static double sizeInPoints(const QString &text);
    /// A size that may be applied: finite, above 0 and below 10^11 points.
    /// Unreadable text reads as about 10^12 points.
    static bool usableSize(double points);
    /// The next size up or down by the size steps; below 1 down is unchanged.
    static double steppedSize(double points, bool up);

    /// The format slots; each does nothing (false) while updatingToolbar.
    /// Each gives the focus back to the text area, except applySize and
    /// applyFamily when their box no longer has it (left for another field).
    bool applyFamily();
    bool applySize();
    bool applyColor();
    bool applyBold(bool on);
    bool applyItalic(bool on);
    bool applyUnderline(bool on);
    bool applyStrikeOut(bool on);
    bool applyAlignment(Qt::Alignment alignment);
    /// Writes the next size into FontSize's edit text and applies it;
    /// nothing for a size that cannot be read.
    void stepSize(bool up);
    /// Connects FontSize so that apply runs when a size is picked from its
    /// list, on Return and when the box is left: never while a size is
    /// typed, whose first digits would be applied and take the focus.
    void connectSizeBox(QObject *context, const std::function<void()> &apply);
    /// Connects FontName so that a family picked from its list or typed and
    /// ended with Return (or completed when the box is left) is remembered
    /// and applied: typing in the box applies nothing.
    void connectFamilyBox(QObject *context, const std::function<void()> &apply);
    /// The controls from the current character format.
    void updateToolbar();
    /// One selected space in the default font and colour.
    void resetText();
    /// What an emptied text becomes (the variants differ).
    void textEmptied();
    ZrEquationMode mode() const;
    /// Reads "Font" and "FontColor" of the group into the defaults.
    void loadDefaults(const QString &group);
    /// The font of "Set As Default": the family last shown or picked, the
    /// FontSize size (kept when unusable), bold and italic from the buttons.
    QFont defaultFontFromControls(bool withStyle) const;
    /// The user picked a font in FontName.
    void familyPicked();
    /// Shows the font in the controls and remembers its family.
    void showFont(const QFont &font);

    /// Runs the symbol command of a slot name (insertion, template or wizard).
    void run(const QString &slot);
    void insertPlain(const QString &text);
    void insertTemplate(const QString &text);
    /// The cell text of the grid inserts with this owner's list separator.
    QString cell(const QString &text, bool withSeparator) const;

    /// Builds the owner's symbol menus on its tool buttons (found by object
    /// name), with an action per command connected to the owner's slot.
    void buildMenus(
        bool dialogMenus, QHash<QString, QAction *> &actions, QHash<QString, QMenu *> &menus);

    Controls ui;
    /// Whether the text's equation options stack rows at the list separator
    /// ("Use Commas for Column Vectors"); unset, they do not. The matrix,
    /// column vector and piecewise wizards write the rows in the form the
    /// options read: the separator, else "&".
    std::function<bool()> separatorStacksRows;
    bool updatingToolbar = false;
    QChar listSeparator;
    QFont defaultTextFont;
    QColor defaultTextColor;
    /// The family last shown from the text or the defaults, replaced only
    /// when the user picks a font; FontName may show a substitute.
    QString shownFamily;

private:
    bool merge(const QTextCharFormat &format, bool returnFocus = true);
    int runWizard(QWidget *wizard);
    void runWizardCommand(int wizard);

    QWidget *owner;
    Variant variant;
};
