#include "ZrComboData.h"

#include <QComboBox>
#include <QLineEdit>

bool storeComboData(const QComboBox *combo, int &field)
{
    if (!combo || combo->currentIndex() < 0)
        return false;
    field = combo->currentData().toInt();
    return true;
}

void connectTypedEntry(QComboBox *combo, QObject *context, const std::function<void()> &apply)
{
    QObject::connect(combo, &QComboBox::activated, context, [apply](int) { apply(); });
    if (QLineEdit *edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::editingFinished, context, apply);
}
