#include "ZrComboData.h"

#include <QComboBox>

bool storeComboData(const QComboBox *combo, int &field)
{
    if (!combo || combo->currentIndex() < 0)
        return false;
    field = combo->currentData().toInt();
    return true;
}
