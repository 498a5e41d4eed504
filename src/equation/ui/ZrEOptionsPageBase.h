#pragma once

#include "ZrPropertiesPage.h"

#include <QList>

class QAbstractButton;
class QLineEdit;
class ZrEOptions;

/// Common frame of the equation option pages: each page edits fields of one
/// ZrEOptions record that the dialog's opener owns. The record is read into
/// the widgets only when the page is shown (updateWidgets) and written back
/// when it is left or the dialog is accepted (update). A null record is
/// neither read nor written.
class ZrEOptionsPageBase : public ZrPropertiesPage
{
    Q_OBJECT

public:
    explicit ZrEOptionsPageBase(ZrEOptions *options, QWidget *parent = nullptr);

    bool isHeadingPage() const override;

public slots:
    /// updateOptions(), then updateWidgets().
    void update() override;
    void updateDefaults() override;
    void updateWidgets() override;
    void setDefaultFocus() override;
    /// Copies the widgets into the record's fields.
    virtual void updateOptions();

protected:
    ZrEOptions *options; ///< not owned; may be null
};

/// Exclusive choice buttons that stand for the values 0, 1, 2 ... of one
/// record field (an int or a named code), in order.
namespace ZrEChoice {
/// Checks the button of value; a value without a button leaves none checked.
void selectIndex(const QList<QAbstractButton *> &buttons, int value);
/// The index of the checked button; -1 when none is checked.
int checkedIndex(const QList<QAbstractButton *> &buttons);

template<typename Field> void select(const QList<QAbstractButton *> &buttons, Field value)
{
    selectIndex(buttons, static_cast<int>(value));
}

/// Stores the value of the checked button in field; none checked keeps it.
template<typename Field> void store(const QList<QAbstractButton *> &buttons, Field &field)
{
    const int index = checkedIndex(buttons);
    if (index >= 0)
        field = static_cast<Field>(index);
}
} // namespace ZrEChoice

/// Reads a number typed into a line edit (a comma or a point as the decimal
/// mark, "pi", "e", a fraction) times scale into field, truncated towards
/// zero; an empty or unreadable text keeps field.
void storeTypedNumber(const QLineEdit *edit, double scale, int &field);
