/*
 * Builds and transfers the widget rows that the axes pages share: a pen row, a font row and a
 * title row that contains a font row. Each row is built once, filled from an option value by load,
 * and read back into an option value by store. Input that cannot be used mostly leaves the target
 * as it was, so store expects a target that already holds the current values. The free functions
 * above the rows do the small conversions between widget state and plain numbers.
 */
#include "ZrAxesPageFields.h"

#include "ZrColorButton.h"
#include "ZrComboData.h"
#include "ZrFontSizeCombo.h"
#include "ZrLength.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrNumberText.h"
#include "ZrPen.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
/// Any unit's missing-value result lies above this many points.
constexpr double unreadablePoints = 1e11;
} // namespace

namespace ZrAxesPageFields {
void selectData(QComboBox *combo, int value)
{
    // findData gives -1 when no item carries the value, and setCurrentIndex(-1) clears the
    // selection.
    combo->setCurrentIndex(combo->findData(value));
}

bool readPoints(const QString &text, double *points)
{
    ZrLength length;
    length.unit = ZrLength::Point;
    length.defaultUnit = ZrLength::Point;
    length.setText(text);
    const double value = length.toPoints();
    // Both tests are needed: a NaN compares false with the limit and is caught by isfinite, while
    // the limit catches the missing-value result. *points is written only on success, so a
    // caller's old value survives a false.
    if (!std::isfinite(value) || std::fabs(value) >= unreadablePoints)
        return false;
    *points = value;
    return true;
}

void checkNumbered(const QVector<QAbstractButton *> &buttons, int value)
{
    if (value >= 0 && value < buttons.size()) {
        buttons[value]->setChecked(true);
        return;
    }
    for (QAbstractButton *button : buttons) {
        // Qt refuses to uncheck the checked button of an auto-exclusive set, so the property is
        // lifted for the change and then put back as it was found.
        const bool exclusive = button->autoExclusive();
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(exclusive);
    }
}

int checkedNumber(const QVector<QAbstractButton *> &buttons, int fallback)
{
    // Callers pass the current option value as fallback to keep it, or -1 to learn that nothing is
    // checked.
    for (int index = 0; index < buttons.size(); ++index)
        if (buttons[index]->isChecked())
            return index;
    return fallback;
}

QPushButton *makeStyleButton(const QString &text, bool italic, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    QFont font(QStringLiteral("Times New Roman"), 13);
    // The two weights exclude each other here: the "B" button is bold and upright, the "i" button
    // italic and not bold.
    font.setBold(!italic);
    font.setItalic(italic);
    button->setFont(font);
    button->setCheckable(true);
    button->setFixedSize(27, 23);
    return button;
}
} // namespace ZrAxesPageFields

using namespace ZrAxesPageFields;

void ZrPenRow::build(
    QWidget *parent, const QString &styleName, const QString &widthName, const QString &colorName)
{
    style = new ZrLineStyleCombo(parent);
    style->setObjectName(styleName);
    width = new ZrLineWidthCombo(parent);
    width->setObjectName(widthName);
    width->setEditable(true);
    color = new ZrColorButton(parent);
    color->setObjectName(colorName);
}

void ZrPenRow::load(const ZrPen &pen) const
{
    selectData(style, int(pen.pen.style()));
    // The pen's own width text is shown rather than a number formatted from its width, so a typed
    // unit can come back as it was entered.
    width->setEditText(pen.widthText);
    color->setColor(pen.pen.color());
}

void ZrPenRow::store(ZrPen &pen, WidthRule rule) const
{
    pen.pen.setColor(color->color);
    const QString text = width->currentText();
    if (rule == WidthAsTyped) {
        pen.setWidthText(text);
    } else {
        double points = 0;
        // Qt ignores a negative width, which would part the points from the pen.
        if (readPoints(text, &points) && points >= 0)
            pen.setWidthPt(points);
    }
    // Starts from the pen's present style, and setStyle runs only when storeComboData answers
    // true, so a combo without a usable item leaves the style alone.
    int penStyle = int(pen.pen.style());
    if (storeComboData(style, penStyle))
        pen.pen.setStyle(Qt::PenStyle(penStyle));
}

void ZrPenRow::setEnabled(bool enabled)
{
    style->setEnabled(enabled);
    width->setEnabled(enabled);
    color->setEnabled(enabled);
}

void ZrFontRow::build(QWidget *parent, const QString &prefix)
{
    family = new QFontComboBox(parent);
    family->setObjectName(prefix + QLatin1String("FontName"));
    size = new ZrFontSizeCombo(parent);
    size->setObjectName(prefix + QLatin1String("FontSize"));
    size->setEditable(true);
    bold = makeStyleButton(QStringLiteral("B"), false, parent);
    bold->setObjectName(prefix + QLatin1String("Bold"));
    italic = makeStyleButton(QStringLiteral("i"), true, parent);
    italic->setObjectName(prefix + QLatin1String("Italic"));
    // activated comes only from the user's choice, not from setCurrentFont.
    QObject::connect(
        family, QOverload<int>::of(&QComboBox::activated), family, [this] { familyChosen = true; });
}

void ZrFontRow::load(const QFont &font)
{
    family->setCurrentFont(font);
    // Cleared after the combo is set, so a store straight after a load leaves the family alone
    // even if the combo displays a substitute.
    familyChosen = false;
    // A font sized in pixels reports a point size of -1; store() refuses sizes that are not above
    // 0, so such a font keeps its pixel size unless a size is typed.
    size->setEditText(formatPlainNumber(roundHalfUp(font.pointSizeF())));
    bold->setChecked(font.bold());
    italic->setChecked(font.italic());
}

void ZrFontRow::store(QFont &font) const
{
    if (familyChosen)
        font.setFamily(family->currentFont().family());
    double points = 0;
    if (readPoints(size->currentText(), &points) && points > 0)
        font.setPointSizeF(points);
    font.setBold(bold->isChecked());
    font.setItalic(italic->isChecked());
}

QVBoxLayout *ZrTitleRow::build(QWidget *group, const QString &textName, const QString &eqnName,
    const QString &fontPrefix, const QString &colorName)
{
    auto *rows = new QVBoxLayout(group);
    // With an empty textName, text and eqn stay null. load() and store() dereference both, so such
    // a row must be used through loadStyle() and storeStyle() instead.
    if (!textName.isEmpty()) {
        auto *textRow = new QHBoxLayout;
        text = new QLineEdit(group);
        text->setObjectName(textName);
        eqn = new QCheckBox(QObject::tr("Eqn"), group);
        eqn->setObjectName(eqnName);
        textRow->addWidget(text, 1);
        textRow->addWidget(eqn);
        rows->addLayout(textRow);
    }
    font.build(group, fontPrefix);
    color = new ZrColorButton(group);
    color->setObjectName(colorName);
    rows->addWidget(font.family);
    auto *sizeRow = new QHBoxLayout;
    // The font row only creates its widgets; placing them is left to this layout, which puts size,
    // bold, italic and colour on one line and lets the size take the spare width.
    sizeRow->addWidget(font.size, 1);
    sizeRow->addWidget(font.bold);
    sizeRow->addWidget(font.italic);
    sizeRow->addWidget(color);
    rows->addLayout(sizeRow);
    return rows;
}

void ZrTitleRow::load(
    const QString &title, bool isEquation, const QFont &titleFont, const QColor &colour)
{
    loadStyle(titleFont, colour);
    text->setText(title);
    eqn->setChecked(isEquation);
}

void ZrTitleRow::store(QString &title, bool &isEquation, QFont &titleFont, QColor &colour) const
{
    storeStyle(titleFont, colour);
    title = text->text();
    isEquation = eqn->isChecked();
}

void ZrTitleRow::loadStyle(const QFont &titleFont, const QColor &colour)
{
    font.load(titleFont);
    color->setColor(colour);
}

void ZrTitleRow::storeStyle(QFont &titleFont, QColor &colour) const
{
    font.store(titleFont);
    colour = color->color;
}
