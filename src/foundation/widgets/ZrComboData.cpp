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
    QObject::connect(combo, &QComboBox::activated, context, [combo, apply](int) {
        if (QLineEdit *edit = combo->lineEdit())
            edit->setModified(false);
        apply();
    });
    // One Return reaches the text again through the box, which reports it
    // once more: a typed value is applied once, at its first report.
    if (QLineEdit *edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::editingFinished, context, [edit, apply] {
            if (!edit->isModified())
                return;
            edit->setModified(false);
            apply();
        });
}
