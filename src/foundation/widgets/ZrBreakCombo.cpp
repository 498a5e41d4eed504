/*
 * Fills a combo box with five pictures numbered from 1, while their data start at 0 like the rows.
 */
#include "ZrBreakCombo.h"

#include "ZrImageUtilities.h"
#include "ZrPickerSupport.h"

#include <QIcon>

ZrBreakCombo::ZrBreakCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    for (int picture = 1; picture <= 5; ++picture)
        addItem(resourceIcon(QStringLiteral(":/ZrBreakCombo/Break%1.png").arg(picture)), QString(),
            picture - 1);
}
