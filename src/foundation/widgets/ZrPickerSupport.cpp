#include "ZrPickerSupport.h"

#include "ZrImageUtilities.h"
#include "ZrPaintUtilities.h"

#include <QComboBox>
#include <QIcon>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerPickerResources()
{
    Q_INIT_RESOURCE(ZrPickers);
}

void initPickerResources()
{
    static const bool registered = (registerPickerResources(), true);
    Q_UNUSED(registered);
}

void setUpIconCombo(QComboBox *combo, int width, int height)
{
    initPickerResources();
    combo->setIconSize(dpiScaledSize(width, height));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The policy counts the picture only beside at least one character: so
    // the closed picker has room for its whole picture.
    combo->setMinimumContentsLength(1);
}

void addLineSymbolItems(QComboBox *combo, const QString &resourcePrefix)
{
    // {icon number, line-end style}; icon numbers follow the picture files,
    // which are not in style order.
    static const int items[][2] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 19}, {7, 20}, {8, 6},
        {9, 7}, {10, 8}, {11, 9}, {12, 10}, {13, 11}, {14, 12}, {15, 13}, {16, 14}, {17, 15},
        {20, 16}, {18, 21}, {19, 17}, {21, 18}};
    const int slash = resourcePrefix.lastIndexOf(QLatin1Char('/'));
    combo->addItem(resourceIcon(resourcePrefix.left(slash + 1) + QStringLiteral("lineNone.png")),
        QString(), 0);
    for (const auto &item : items)
        combo->addItem(
            resourceIcon(resourcePrefix + QString::number(item[0]) + QStringLiteral(".png")),
            QString(), item[1]);
}
