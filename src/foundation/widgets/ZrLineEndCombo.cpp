/*
 * Builds the line-end picker from the shared combo helpers, with picture-only items.
 */
#include "ZrLineEndCombo.h"

#include "ZrPickerSupport.h"

ZrLineEndCombo::ZrLineEndCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 55, 19);
    addLineSymbolItems(this, QStringLiteral(":/ZrLineEndCombo/lineEnd"));
}
