/*
 * Builds the mid-line picker from the same helpers, with its own picture prefix.
 */
#include "ZrLineMidCombo.h"

#include "ZrPickerSupport.h"

ZrLineMidCombo::ZrLineMidCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    addLineSymbolItems(this, QStringLiteral(":/ZrLineMidCombo/lineMid"));
}
