/*
 * Fills a combo box with a text entry and seven pictures without text, so the item data identify
 * the choice.
 */
#include "ZrAnchorStyleCombo.h"

#include "ZrImageUtilities.h"
#include "ZrPickerSupport.h"

#include <QIcon>

ZrAnchorStyleCombo::ZrAnchorStyleCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    addItem(tr("None"), 0);
    for (int style = 1; style <= 7; ++style)
        addItem(resourceIcon(QStringLiteral(":/ZrAnchorCombo/Anchor%1.png").arg(style)), QString(),
            style);
}
