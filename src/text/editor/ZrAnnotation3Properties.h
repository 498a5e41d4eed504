/*
 * Declares the form and the dialog that edit one annotation through a pointer.
 * ZrAnnotationList::editProperties shows the order of use: it builds the dialog over a copy, calls
 * loadDefaults, runs it, then looks at the result code and at defaultsSaved. The caller reads the
 * changes from the annotation it passed in. The Ui struct groups the widgets, and needUpdate
 * carries the text and equation mode outward.
 */
#pragma once

#include "ZrEquationMode.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// Forward declarations are enough because the header reaches these types only through pointers;
// ZrEquationMode is included because a signal passes it by value.
class QAction;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QShortcut;
class QSlider;
class QTextEdit;
class QToolButton;
class ZrAnchorStyleCombo;
class ZrAnnotation;
class ZrColorButton;
class ZrFontSizeCombo;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrRichTextTools;

namespace Ui {
/// The form of "Annotation Properties".
struct ZrAnnotation3Properties
{
    // The widget pointers below have no initialisers of their own, so none may be used before it
    // has been assigned.
    void setupUi(QDialog *dialog);

    QGroupBox *groupBox_7;
    QTextEdit *textEdit;
    QGroupBox *groupBox_8;
    QFontComboBox *FontName;
    ZrFontSizeCombo *FontSize;
    QPushButton *Bold;
    QPushButton *Italic;
    QPushButton *StrikeOut;
    QPushButton *Increase;
    QPushButton *Decrease;
    QPushButton *justifyLeft;
    QPushButton *justifyCentre;
    QPushButton *justifyRight;
    ZrColorButton *FontColor;
    QCheckBox *automaths;
    QPushButton *Equation;
    QGroupBox *groupBox_9;
    ZrLineStyleCombo *penStyle;
    ZrLineWidthCombo *penWidth;
    ZrColorButton *penColor;
    QGroupBox *groupBox_10;
    ZrAnchorStyleCombo *anchorStyle;
    QGroupBox *groupBox_11;
    // Same types as penStyle and penWidth, so mixing up the two sets still compiles.
    ZrLineStyleCombo *penStyle_2;
    ZrLineWidthCombo *penWidth_2;
    ZrColorButton *penColor_2;
    QGroupBox *groupBox_12;
    ZrColorButton *ShadeColor;
    QLabel *label_10;
    QSlider *ShadeOpacity;
    QGroupBox *groupBox;
    QPushButton *degrees;
    QToolButton *symbols;
    QToolButton *greekLetters;
    QToolButton *UCGreekLetters;
    QToolButton *equationTools;
    QToolButton *wizards;
    QToolButton *equationNumbers;
    QToolButton *grids;
    QPushButton *options;
    QCheckBox *moveWithPoint;
    QLabel *label;
    QComboBox *decimalPoints;
    QPushButton *setAsDefault;
    QDialogButtonBox *buttonBox;
};
} // namespace Ui

/// "Annotation Properties": the modal dialog form of the text editor over
/// one annotation (the opener's copy): its text, the font of new text, the
/// box and anchor lines, the background, "Move With Point", the decimal
/// places and its equation options.
class ZrAnnotation3Properties : public QDialog
{
    Q_OBJECT

public:
    // The annotation must outlive the dialog, which keeps the bare pointer; editProperties
    // declares its copy first, so the dialog is destroyed before it.
    ZrAnnotation3Properties(ZrAnnotation *annotation, QWidget *parent = nullptr);
    // Must be defined where ZrRichTextTools is a complete type, since the unique_ptr member
    // deletes one.
    ~ZrAnnotation3Properties() override;

    /// "Font" and "FontColor" of the group become the defaults of an
    /// emptied text; the controls stay.
    void loadDefaults(const QString &group);
    QFont defaultTextFont() const;
    QColor defaultTextColor() const;

    // Frees the struct alone: the widgets behind its raw pointers need a Qt parent to delete them.
    std::unique_ptr<Ui::ZrAnnotation3Properties> ui;
    /// Not owned.
    ZrAnnotation *annotation;
    // Kept apart from the dialog's result, because editProperties stores the defaults even when
    // the dialog was cancelled.
    bool defaultsSaved = false;
    QShortcut *boldShortcut;
    QShortcut *italicShortcut;
    // Destroying the hashes does not delete the menus and actions. Looking up an unknown key with
    // value() gives a null pointer.
    QHash<QString, QMenu *> menus;
    QHash<QString, QAction *> actions;

signals:
    /// Mode 2 while "Auto" is checked, else 1 while Equation is, else 0.
    void needUpdate(QString html, QString plainText, ZrEquationMode mode, bool refresh);
    void fontAutoMaths(bool on);

public slots:
    // editProperties takes over the edited copy only for QDialog::Accepted, so a successful run
    // through here has to end with that result.
    void accept() override;
    virtual void updateWidgets();
    virtual void updateOptions();
    /// updateOptions, updateWidgets, then a repaint (hides QWidget::update).
    virtual void update();
    virtual void setAsDefault();

    void updateToolbar();
    // The overload without an argument makes the bare name ambiguous: a connect by member pointer
    // needs qOverload to choose one.
    void slotFontBold(bool on);
    void slotFontBold();
    void slotFontItalic(bool on);
    void slotFontItalic();
    void slotFontUnderline(bool on);
    void slotFontStrikeOut(bool on);
    void slotjustifyLeft();
    void slotjustifyCenter();
    void slotjustifyRight();
    void fontFamily();
    void fontSize();
    void fontColor();
    void increaseFont();
    void decreaseFont();
    void automaths(bool on);
    void textChanged();
    void editOptions();
    void resetText();
    QString _m(QString text, bool withSeparator = true);

    // Symbol commands.
    void degreeSign();
    void lessEqual();
    void greaterEqual();
    void notEqual();
    void congruence();
    void approximatelyEqual();
    void congruence2();
    void plusMinus();
    void divide();
    void arrow();
    void implies();
    void inf();
    void tri();
    void ang();
    void perp();
    void setAnd();
    void setOr();
    void prop();
    void tf();
    void pd();
    void te();
    void fa();
    void nabla();
    void au();
    void dp();
    void element();
    void notelement();
    void subset();
    void notsubset();
    void propersubset();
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
    // From here to PS the names differ from earlier slots only in case, such as SI and si, so a
    // string-based connect must match the case exactly.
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
    void matrix();
    void columnVector();
    void PDF();

private:
    void emitUpdate();
    // Calling an empty std::function throws std::bad_function_call, so pass a real callable.
    void emitOnceFor(const std::function<bool()> &apply);

    std::unique_ptr<ZrRichTextTools> tools;
    int emissions = 0;
};
