/*
 * Carries a pen between a ZrPen value and three widgets: group builds the widgets, show fills them
 * from a pen, and read makes a pen of what they hold. The functions keep no state, so the caller
 * holds the three pointers that group hands back and passes them on.
 */
#include "ZrPenControls.h"

#include "ZrColorButton.h"
#include "ZrLineStyleCombo.h"
#include "ZrLineWidthCombo.h"
#include "ZrPen.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace ZrPenControls {

void show(const ZrPen &pen, ZrLineStyleCombo *style, ZrLineWidthCombo *width, ZrColorButton *colour)
{
    colour->setColor(pen.pen.color());
    width->setEditText(pen.widthText);
    style->setCurrentIndex(style->findData(int(pen.pen.style())));
}

ZrPen read(
    const ZrPen &old, ZrLineStyleCombo *style, ZrLineWidthCombo *width, ZrColorButton *colour)
{
    ZrPen pen;
    pen.setWidthText(width->currentText());
    // Without a current item currentData is an invalid variant, whose toInt gives 0, and 0 is
    // Qt::NoPen: the line would vanish, hence the test before the cast.
    pen.pen.setStyle(
        style->currentIndex() >= 0 ? Qt::PenStyle(style->currentData().toInt()) : old.pen.style());
    pen.pen.setColor(colour->color);
    return pen;
}

QGroupBox *group(QWidget *parent, const char *name, const QString &title, ZrLineStyleCombo *&style,
    ZrLineWidthCombo *&width, ZrColorButton *&colour, const char *suffix)
{
    auto *box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    auto *row = new QHBoxLayout(box);
    style = new ZrLineStyleCombo(box);
    style->setObjectName(QStringLiteral("penStyle") + QString::fromLatin1(suffix));
    style->setMinimumWidth(50);
    width = new ZrLineWidthCombo(box);
    width->setObjectName(QStringLiteral("penWidth") + QString::fromLatin1(suffix));
    width->setEditable(true);
    colour = new ZrColorButton(box);
    colour->setObjectName(QStringLiteral("penColor") + QString::fromLatin1(suffix));
    row->addWidget(style);
    row->addWidget(width);
    row->addWidget(colour);
    return box;
}

} // namespace ZrPenControls
