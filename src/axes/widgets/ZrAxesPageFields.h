#pragma once

#include <QString>
#include <QVector>

class QAbstractButton;
class QCheckBox;
class QColor;
class QComboBox;
class QFont;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class ZrColorButton;
class ZrFontSizeCombo;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrPen;

/// The conversions between widget texts and option values that every axes
/// page shares.
namespace ZrAxesPageFields {
/// Makes the item whose data is value current; no such item leaves none.
void selectData(QComboBox *combo, int value);
/// A length text ("12", "12pt", "4.2mm") in points. False when the text does
/// not read (the missing-value result) or is not finite.
bool readPoints(const QString &text, double *points);
/// Checks buttons[value]; a value no button carries unchecks them all, even
/// in an exclusive group.
void checkNumbered(const QVector<QAbstractButton *> &buttons, int value);
/// The index of the first checked button, or fallback with none checked.
int checkedNumber(const QVector<QAbstractButton *> &buttons, int fallback);
/// A checkable "B" or "i" push button in "Times New Roman" 13 pt bold or
/// italic, 27 x 23 pixels.
QPushButton *makeStyleButton(const QString &text, bool italic, QWidget *parent);
} // namespace ZrAxesPageFields

/// Style, width and colour of one pen.
struct ZrPenRow
{
    /// How store() reads the width text.
    enum WidthRule {
        /// A length in points set with ZrPen::setWidthPt; a text that does
        /// not read, or a negative width, keeps the pen's width.
        WidthInPoints,
        /// ZrPen::setWidthText with the text as typed.
        WidthAsTyped
    };

    /// Builds the three widgets, named styleName, widthName and colorName.
    void build(QWidget *parent, const QString &styleName, const QString &widthName,
        const QString &colorName);
    void load(const ZrPen &pen) const;
    /// Colour, width, then style.
    void store(ZrPen &pen, WidthRule rule) const;
    void setEnabled(bool enabled);

    ZrLineStyleCombo *style = nullptr;
    ZrLineWidthCombo *width = nullptr;
    ZrColorButton *color = nullptr;
};

/// Family, size, bold and italic of one font.
struct ZrFontRow
{
    /// Builds prefix + "FontName", prefix + "FontSize", prefix + "Bold" and
    /// prefix + "Italic". The row must keep its address while they live.
    void build(QWidget *parent, const QString &prefix);
    /// The size is shown rounded to a whole number of points.
    void load(const QFont &font);
    /// The family only when the user chose one since the last load (the
    /// combo shows a substitute for a family it lacks); a size that does not
    /// read or is not above 0 keeps the font's size.
    void store(QFont &font) const;

    QFontComboBox *family = nullptr;
    ZrFontSizeCombo *size = nullptr;
    QPushButton *bold = nullptr;
    QPushButton *italic = nullptr;
    bool familyChosen = false;
};

/// A title with its equation flag, font and colour: the end titles of the
/// Axes page, the titles of the Titles page. text and eqn are null in a
/// row without a text (the legend).
struct ZrTitleRow
{
    /// The text and "Eqn" box (when textName is not empty), the font row
    /// and the colour button, in three rows of a new layout of the group;
    /// returns that layout.
    QVBoxLayout *build(QWidget *group, const QString &textName, const QString &eqnName,
        const QString &fontPrefix, const QString &colorName);
    void load(const QString &title, bool isEquation, const QFont &font, const QColor &colour);
    /// Font, colour, text and flag, in this order.
    void store(QString &title, bool &isEquation, QFont &font, QColor &colour) const;
    void loadStyle(const QFont &font, const QColor &colour);
    void storeStyle(QFont &font, QColor &colour) const;

    QLineEdit *text = nullptr;
    QCheckBox *eqn = nullptr;
    ZrFontRow font;
    ZrColorButton *color = nullptr;
};
