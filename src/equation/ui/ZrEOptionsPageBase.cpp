/*
 * Supplies the default behaviour of the option pages and the helpers that move button choices and
 * typed numbers into record fields. update writes the widgets to the record and then refills them
 * from it, so a page shows what was actually stored; derived pages override the two empty halves.
 */
#include "ZrEOptionsPageBase.h"

#include "ZrNumberText.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <cmath>

ZrEOptionsPageBase::ZrEOptionsPageBase(ZrEOptions *options, QWidget *parent)
    : ZrPropertiesPage(parent), options(options)
{ }

bool ZrEOptionsPageBase::isHeadingPage() const
{
    return false;
}

void ZrEOptionsPageBase::update()
{
    updateOptions();
    updateWidgets();
}

void ZrEOptionsPageBase::updateDefaults()
{
    update();
}

void ZrEOptionsPageBase::updateWidgets()
{ }

void ZrEOptionsPageBase::setDefaultFocus()
{ }

void ZrEOptionsPageBase::updateOptions()
{ }

void ZrEChoice::selectIndex(const QList<QAbstractButton *> &buttons, int value)
{
    for (int index = 0; index < buttons.size(); ++index) {
        QAbstractButton *button = buttons[index];
        // An exclusive button cannot be cleared while it is exclusive.
        const bool exclusive = button->autoExclusive();
        // With exclusivity off for this button, a value such as -1 can clear the whole group; the
        // earlier setting is put back afterwards.
        button->setAutoExclusive(false);
        button->setChecked(index == value);
        button->setAutoExclusive(exclusive);
    }
}

int ZrEChoice::checkedIndex(const QList<QAbstractButton *> &buttons)
{
    for (int index = 0; index < buttons.size(); ++index) {
        if (buttons[index]->isChecked())
            return index;
    }
    return -1;
}

void storeTypedNumber(const QLineEdit *edit, double scale, int &field)
{
    const double value = parseFractionText(edit->text(), true);
    if (value == zrMissingValue || !std::isfinite(value))
        return;
    // With a scale of 100, the text "2.5" stores 250.
    field = truncatedToInt(value * scale);
}
