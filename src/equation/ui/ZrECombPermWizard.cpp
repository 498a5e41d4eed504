/*
 * Builds a dialog with one field high on the left, a big letter in the middle and one field low on
 * the right. It starts as a combination; setPermutation switches the same dialog to a permutation
 * by changing the label and the title.
 */
#include "ZrECombPermWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrECombPermWizard
{
    QLineEdit *first;
    QLabel *combPerm;
    QLineEdit *second;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrECombPermWizard", text); };
        dialog->setWindowTitle(tr("Combination"));
        dialog->resize(184, 146);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        auto *before = new QVBoxLayout;
        first = field(dialog, "first");
        before->addWidget(first);
        // The spacer below this field and the one above the second field push them to opposite
        // ends of the row's height.
        before->addItem(verticalSpacer());
        row->addLayout(before);
        combPerm = symbol(dialog, "combPerm", QStringLiteral("C"), 60);
        row->addWidget(combPerm);
        auto *after = new QVBoxLayout;
        second = field(dialog, "second");
        after->addItem(verticalSpacer());
        after->addWidget(second);
        row->addLayout(after);
        outer->addLayout(row);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrECombPermWizard::ZrECombPermWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrECombPermWizard>())
{
    ui->setupUi(this);
}

ZrECombPermWizard::~ZrECombPermWizard() = default;

QString ZrECombPermWizard::first() const
{
    return ui->first->text();
}

QString ZrECombPermWizard::second() const
{
    return ui->second->text();
}

void ZrECombPermWizard::setPermutation()
{
    // The label is also the state of the dialog: text reads the letter back from it, so with 4 and
    // 2 entered the result changes from "4C2" to "4P2".
    ui->combPerm->setText(QStringLiteral("P"));
    setWindowTitle(tr("Permutation"));
}

QString ZrECombPermWizard::text() const
{
    return ui->first->text() + ui->combPerm->text() + ui->second->text();
}
