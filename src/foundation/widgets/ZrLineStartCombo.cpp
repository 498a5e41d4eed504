/*
 * Builds the line-start picker likewise; the chosen style is in the item data.
 */
#include "ZrLineStartCombo.h"

#include "ZrPickerSupport.h"

ZrLineStartCombo::ZrLineStartCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    addLineSymbolItems(this, QStringLiteral(":/ZrLineStartCombo/lineStart"));
}
