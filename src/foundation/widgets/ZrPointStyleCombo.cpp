/*
 * Lists nine point styles as pictures, with an optional "None" entry put in front on request.
 */
#include "ZrPointStyleCombo.h"

#include "ZrImageUtilities.h"
#include "ZrPickerSupport.h"

#include <QIcon>

ZrPointStyleCombo::ZrPointStyleCombo(QWidget *parent) : QComboBox(parent)
{
    setUpIconCombo(this, 15, 15);
    // {picture number, point style}
    static const int items[][2]
        = {{1, 3}, {8, 9}, {9, 10}, {2, 1}, {3, 2}, {4, 4}, {5, 8}, {6, 6}, {7, 5}};
    // Neither number is the row: the third entry, {9, 10}, sits at index 2, shows Point9.png and
    // carries style 10.
    for (const auto &item : items)
        addItem(resourceIcon(QStringLiteral(":/ZrPointCombo/Point%1.png").arg(item[0])), QString(),
            item[1]);
}

void ZrPointStyleCombo::addNoneItem()
{
    insertItem(0, tr("None"), 0);
}
