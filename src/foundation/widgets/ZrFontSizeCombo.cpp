/*
 * Fills the list with fixed sizes as text only; the items carry no data.
 */
#include "ZrFontSizeCombo.h"

ZrFontSizeCombo::ZrFontSizeCombo(QWidget *parent) : QComboBox(parent)
{
    static const char *const sizes[] = {"8", "9", "10", "11", "12", "14", "16", "18", "20", "22",
        "24", "26", "28", "36", "48", "72"};
    for (const char *text : sizes)
        addItem(QLatin1String(text));
}
