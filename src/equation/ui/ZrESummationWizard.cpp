/*
 * Arranges the upper bound, a large symbol and the lower bound in one column, and returns both
 * bounds as typed. The form starts out as a sum; setProductMode changes the symbol and title in
 * place, so one dialog serves both operators.
 */
#include "ZrESummationWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrESummationWizard
{
    QLineEdit *upper;
    QLabel *label;
    QLineEdit *lower;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrESummationWizard", text); };
        dialog->setWindowTitle(tr("Sum"));
        dialog->resize(147, 202);
        QVBoxLayout *outer = outerLayout(dialog);
        // Equal expanding spacers on both sides share the spare width, which keeps the narrow edit
        // in the middle.
        auto centred = [&](QLineEdit *edit) {
            auto *row = new QHBoxLayout;
            row->addItem(horizontalSpacer());
            row->addWidget(edit);
            row->addItem(horizontalSpacer());
            outer->addLayout(row);
        };
        upper = field(dialog, "upper", 50);
        centred(upper);
        // "S" and "P" of the Symbol encoding are the capital sigma and pi.
        label = symbol(dialog, "label", QStringLiteral("S"), 60);
        // Changes the family on a copy of the label's font, so the size of 60 points set by symbol
        // is kept.
        QFont font = label->font();
        font.setFamily(QStringLiteral("Symbol"));
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
        outer->addWidget(label);
        lower = field(dialog, "lower", 50);
        centred(lower);
        buttonBox = addButtonBox(dialog, outer);
        // Tab goes from the lower bound to the upper one and then to the button. Without this it
        // would follow creation order and start at the top.
        QWidget::setTabOrder(lower, upper);
        QWidget::setTabOrder(upper, buttonBox);
    }
};
} // namespace Ui

ZrESummationWizard::ZrESummationWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrESummationWizard>())
{
    ui->setupUi(this);
    // Starting values that the user can overwrite; together they read as a sum from i=1 to 10.
    ui->upper->setText(QStringLiteral("10"));
    ui->lower->setText(QStringLiteral("i=1"));
}

ZrESummationWizard::~ZrESummationWizard() = default;

QString ZrESummationWizard::upper() const
{
    return ui->upper->text();
}

QString ZrESummationWizard::lower() const
{
    return ui->lower->text();
}

// Touches just the symbol and the title, so bounds already entered stay. There is no call back to
// sum mode.
void ZrESummationWizard::setProductMode()
{
    ui->label->setText(QStringLiteral("P"));
    setWindowTitle(tr("Product"));
}
