/*
 * Fills a combo box with four pictures; row 0 carries style 1, so index and data differ by one.
 */
#include "ZrArrowCombo.h"

#include "ZrImageUtilities.h"
#include "ZrPickerSupport.h"

#include <QIcon>

ZrArrowCombo::ZrArrowCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    for (int style = 1; style <= 4; ++style)
        addItem(resourceIcon(QStringLiteral(":/ZrArrowCombo/Arrow%1.png").arg(style)), QString(),
            style);
}
