/*
 * Lists eight brush styles with picture, name and tool tip, and paints the closed box itself so
 * that only the picture appears there.
 */
#include "ZrShadeStyleCombo.h"

#include "ZrImageUtilities.h"
#include "ZrPickerSupport.h"

#include <QIcon>
#include <QStyleOptionComboBox>
#include <QStylePainter>

ZrShadeStyleCombo::ZrShadeStyleCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 77, 22);
    // The two diagonal picture names run opposite to the Qt style names, so match rows by style
    // and not by file name. QT_TR_NOOP only marks the texts for translation; the tr() call in the
    // loop looks them up.
    static const struct
    {
        const char *text;
        const char *picture;
        Qt::BrushStyle style;
    } items[] = {
        {QT_TR_NOOP("No Shading/Transparent"), "TransparentShade", Qt::NoBrush},
        {QT_TR_NOOP("Solid Shading"), "SolidShade", Qt::SolidPattern},
        {QT_TR_NOOP("Forward Diagonal Pattern"), "BackwardDiagonalShade", Qt::FDiagPattern},
        {QT_TR_NOOP("Backward Diagonal Pattern"), "ForwardDiagonalShade", Qt::BDiagPattern},
        {QT_TR_NOOP("Horizontal Pattern"), "HorizontalShade", Qt::HorPattern},
        {QT_TR_NOOP("Vertical Pattern"), "VerticalShade", Qt::VerPattern},
        {QT_TR_NOOP("Cross Pattern"), "CrossShade", Qt::CrossPattern},
        {QT_TR_NOOP("Diagonal Cross Pattern"), "CrossDiagonalShade", Qt::DiagCrossPattern},
    };
    for (const auto &item : items) {
        const QString text = tr(item.text);
        addItem(
            resourceIcon(QStringLiteral(":/ZrShadeCombo/%1.png").arg(QLatin1String(item.picture))),
            text, int(item.style));
        // The item just appended is the last one, hence count() - 1.
        setItemData(count() - 1, text, Qt::ToolTipRole);
    }
    setToolTip(tr("Brush Style"));
}

void ZrShadeStyleCombo::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only this local copy loses its text, so currentText() and the open list keep the name.
    option.currentText.clear();
    // The frame and arrow come first because the label, here just the icon, is drawn over them.
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
