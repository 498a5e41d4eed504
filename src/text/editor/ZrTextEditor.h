#pragma once

#include "ZrEquationMode.h"
#include "ZrTextEditorBinding.h"

#include <QChar>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFontComboBox;
class QMenu;
class QPushButton;
class QShortcut;
class QTextEdit;
class QToolButton;
class ZrColorButton;
class ZrEOptions;
class ZrFontSizeCombo;
class ZrRichTextTools;

namespace Ui {
/// The form "ZrTextMiniToolbar": the text area and three rows of controls.
struct ZrTextMiniToolbar
{
    void setupUi(QWidget *form);

    QTextEdit *textEdit;
    QFontComboBox *FontName;
    QPushButton *setAsDefault;
    QPushButton *Bold;
    QPushButton *Italic;
    QPushButton *StrikeOut;
    QPushButton *Increase;
    QPushButton *Decrease;
    QPushButton *justifyLeft;
    QPushButton *justifyCentre;
    QPushButton *justifyRight;
    ZrFontSizeCombo *FontSize;
    ZrColorButton *FontColor;
    QCheckBox *automaths;
    QPushButton *Equation;
    QPushButton *degrees;
    QToolButton *symbols;
    QToolButton *greekLetters;
    QToolButton *UCGreekLetters;
    QToolButton *equationTools;
    QToolButton *wizards;
    QToolButton *equationNumbers;
    QToolButton *grids;
    QPushButton *columnVector;
    QPushButton *options;
};
} // namespace Ui

/// The rich-text editing strip of in-place text editing: one per document,
/// bound in turn to the text box or annotation figure being edited. It
/// stores no text: the bound figure loads its HTML into the text area and
/// receives every change through needUpdate. Underlined text is equation
/// text; the button Equation switches underline.
class ZrTextEditor : public QWidget
{
    Q_OBJECT

public:
    explicit ZrTextEditor(QWidget *parent = nullptr);
    ~ZrTextEditor() override;

    /// Focus to the text area, then updateToolbar.
    void activate();
    /// "Font" and "FontColor" of the group become the defaults; the text is
    /// not touched. setAsDefault writes to this group.
    void loadDefaults(const QString &group);
    QString html() const;
    QString plainText() const;

    /// Public form: clients reach textEdit and automaths directly.
    std::unique_ptr<Ui::ZrTextMiniToolbar> ui;
    /// The bound figure's equation options: bound by the figure when its
    /// edit begins, reset when it ends, null once the figure is gone.
    ZrTextEditorBinding<ZrEOptions> equationOptions;
    QFont defaultTextFont() const;
    QColor defaultTextColor() const;
    QString settingsGroup;
    QShortcut *boldShortcut;
    QShortcut *italicShortcut;
    /// The symbol menus by button object name (submenus by title).
    QHash<QString, QMenu *> menus;
    /// One action per menu command, by slot name.
    QHash<QString, QAction *> actions;
    /// The list separator read at construction.
    QChar listSeparator() const;
    bool updatingToolbar() const;
    /// The family setAsDefault writes: the one last shown or picked.
    QString shownFamily() const;

signals:
    /// The edited text for the bound figure; mode 2 while "Auto" is
    /// checked, else 0; the flag is always true.
    void needUpdate(QString html, QString plainText, ZrEquationMode mode, bool refresh);

public slots:
    void updateToolbar();
    void setAsDefault();
    void slotFontItalic(bool on);
    void slotFontItalic();
    void slotFontBold(bool on);
    void slotFontBold();
    void slotFontUnderline(bool on);
    void slotFontStrikeOut(bool on);
    void slotjustifyLeft();
    void slotjustifyCenter();
    void slotjustifyRight();
    void fontSize();
    void fontFamily();
    void fontColor();
    void increaseFont();
    void decreaseFont();
    void automaths(bool on);
    void textChanged();
    void editOptions();
    void detectColumnVectors(bool on);
    /// One space in the default font and colour, selected.
    void resetText();
    QString _m(QString text, bool withSeparator = true);
    void insertTemplate(QString text);

    // Symbol commands.
    void degreeSign();
    void lessEqual();
    void greaterEqual();
    void notEqual();
    void congruence();
    void approximatelyEqual();
    void congruence2();
    void plusMinus();
    void minusPlus();
    void divide();
    void arrow();
    void implies();
    void inf();
    void tri();
    void ang();
    void perp();
    void setAnd();
    void setOr();
    void es();
    void prop();
    void tf();
    void pd();
    void te();
    void fa();
    void nabla();
    void au();
    void dp();
    void CC();
    void NN();
    void QQ();
    void RR();
    void ZZ();
    void element();
    void notelement();
    void subset();
    void notsubset();
    void propersubset();
    void logicAnd();
    void logicOr();
    void logicNot();
    void logicImplies();
    void logicIff();
    void logicQed();
    void logicNor();
    void pi();
    void th();
    void al();
    void be();
    void ch();
    void de();
    void ep();
    void ph();
    void ga();
    void la();
    void mu();
    void rh();
    void si();
    void ze();
    void om();
    void et();
    void io();
    void ka();
    void nu();
    void xi();
    void ta();
    void up();
    void ps();
    void SI();
    void DE();
    void OM();
    void GA();
    void TH();
    void PI();
    void LA();
    void XI();
    void UP();
    void PH();
    void PS();
    void e1();
    void e2();
    void e3();
    void e4();
    void e5();
    void e6();
    void e7();
    void e8();
    void e9();
    void e0();
    void squareRoot();
    void nRoot();
    void power();
    void subscript();
    void bar();
    void hat();
    void dot();
    void doubleDot();
    void arc();
    void box();
    void vectorLeft();
    void vectorRight();
    void vectorBoth();
    void limit();
    void integral();
    void bounds();
    void ddx();
    void sum();
    void product();
    void scientific();
    void shortDivision();
    void combination();
    void permutation();
    void matrix();
    void columnVector();
    void PDF();

private:
    void emitUpdate();
    /// Runs a format change and emits once for it.
    void emitOnceFor(const std::function<bool()> &apply);
    void buildSymbolMenus();

    int emissions = 0;

    std::unique_ptr<ZrRichTextTools> tools;
};
