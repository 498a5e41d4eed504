#pragma once

#include <QDialog>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

#include <initializer_list>

#include "ZrAxesPageFields.h"

class QAbstractButton;
class QBoxLayout;
class QColor;
class QComboBox;
class QDialogButtonBox;
class QFont;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QSlider;
class QVBoxLayout;
class ZrColorButton;
class ZrFieldCheck;

/// Settings keys with their values, in the order they are written.
using ZrSettingsValues = QVector<QPair<QString, QVariant>>;

/// The layer every figure property dialog shares: the "Set As Default"
/// flag and its beep, the frame column, the write of a family's defaults
/// group, and the field rules (a combo with no current item and a number
/// text that does not read keep their field).
class ZrFigureProperties : public QDialog
{
    Q_OBJECT

public:
    explicit ZrFigureProperties(QWidget *parent = nullptr);

    /// Writes the group with the values in their order and syncs the store.
    static void writeSettingsGroup(const QString &group, const ZrSettingsValues &values);

    /// Makes the item whose data is value current; none carries it: none.
    static void selectData(QComboBox *combo, int value);
    /// The current item's data into field; no current item keeps it.
    template<typename Field> static void storeData(const QComboBox *combo, Field &field)
    {
        int value = int(field);
        if (storeInt(combo, value))
            field = Field(value);
    }
    /// A number text read as a fraction; false (field kept) when it does not
    /// read or is not finite.
    static bool readNumber(const QString &text, double *field);
    /// As `readNumber`, truncated; false also when it does not fit an int.
    static bool readInt(const QString &text, int *field);
    /// Repaints the dialog on every change of the controls: a combo's
    /// current index (and an editable one's text), a slider's value, a line
    /// edit's text, a colour button's colour, any other button's click.
    static void repaintOn(QWidget *dialog, std::initializer_list<QObject *> controls);
    /// Page units (hundredths of a millimetre) per pixel of the painter's
    /// device, for the previews.
    static double pageUnitsPerPixel(const QPainter *painter);
    /// A horizontal slider of the range, its ticks above every page step.
    static QSlider *makeSlider(QWidget *parent, const char *name, int minimum, int maximum,
        int pageStep, const QString &toolTip);
    /// Keeps the line edit at least as wide as a text as long as sample, so
    /// that such a value shows whole.
    static void fitToText(QLineEdit *edit, const QString &sample);

    /// Set by "Set As Default"; cleared when the defaults are written.
    bool setAsDefaultPressed = false;
    QPushButton *setAsDefaultButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

public slots:
    /// Remembers that the applied values become the family's defaults;
    /// beeps. Nothing is written yet.
    virtual void setAsDefault();
    /// Closes only when checkFields() refuses nothing; else says why and
    /// stays open, with nothing changed.
    void accept() override;

protected:
    /// Checks the dialog's numeric fields at OK; the base has none.
    virtual void checkFields(ZrFieldCheck &check);
    /// The right-hand column: a stretch, "Set As Default", a stretch and
    /// the vertical OK/Cancel box; connects them.
    QVBoxLayout *buildFrameColumn();
    /// Connects OK, Cancel and "Set As Default" (built by the dialog).
    void connectFrame();
    /// Writes the group when "Set As Default" was pressed, then clears the
    /// flag.
    void writeDefaultsIfPressed(const QString &group, const ZrSettingsValues &values);

private:
    static bool storeInt(const QComboBox *combo, int &field);
};

/// The label font row of a dialog: "FontName", "FontSize", "Bold",
/// "Italic" and the colour button "FontColor", with their tooltips.
struct ZrDialogFontRow
{
    void build(QWidget *parent);
    /// The row laid out in one line.
    QBoxLayout *layout() const;
    void load(const QFont &font, const QColor &colour);
    void store(QFont &font, QColor &colour) const;
    /// The five controls repaint the dialog.
    void connectRepaint(QWidget *dialog) const;

    ZrFontRow font;
    ZrColorButton *color = nullptr;
};

/// The text mode buttons "textPlain", "textEquation", "textAutoMaths"
/// (`ZrEquationMode` 0, 1, 2).
struct ZrTextModeButtons
{
    void build(QWidget *parent, QBoxLayout *layout);
    void load(int mode);
    /// A mode no button carries leaves no button checked and keeps it.
    void store(qint32 &mode) const;

    QVector<QAbstractButton *> buttons;
};
