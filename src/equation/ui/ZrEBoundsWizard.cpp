/*
 * Builds a small dialog in which the user fills in a bracketed subject and two bounds stacked to
 * its right. The constructor lets the Ui struct create the widgets and keep pointers to them, and
 * the accessors read the current text straight from those fields.
 */
#include "ZrEBoundsWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEBoundsWizard
{
    QLineEdit *subject;
    QLineEdit *upper;
    QLineEdit *lower;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrEBoundsWizard", text); };
        dialog->setWindowTitle(tr("ZrEBoundsWizard"));
        dialog->resize(257, 148);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        subject = field(dialog, "subject");
        row->addWidget(symbol(dialog, "label", QStringLiteral("["), 60));
        row->addWidget(subject);
        row->addWidget(symbol(dialog, "label_2", QStringLiteral("]"), 60));
        auto *bounds = new QVBoxLayout;
        upper = field(dialog, "upper", 50);
        lower = field(dialog, "lower", 50);
        bounds->addItem(verticalSpacer());
        bounds->addWidget(upper);
        bounds->addItem(verticalSpacer());
        bounds->addWidget(lower);
        row->addLayout(bounds);
        outer->addLayout(row);
        buttonBox = addButtonBox(dialog, outer);
        // The upper field is created before the lower one, and Qt tabs in creation order by
        // default. These calls make it subject, lower, upper, then the buttons.
        QWidget::setTabOrder(subject, lower);
        QWidget::setTabOrder(lower, upper);
        QWidget::setTabOrder(upper, buttonBox);
    }
};
} // namespace Ui

ZrEBoundsWizard::ZrEBoundsWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEBoundsWizard>())
{
    ui->setupUi(this);
}

// Defined here because the unique_ptr needs the complete Ui struct to delete it.
ZrEBoundsWizard::~ZrEBoundsWizard() = default;

QString ZrEBoundsWizard::subject() const
{
    return ui->subject->text();
}

QString ZrEBoundsWizard::upper() const
{
    return ui->upper->text();
}

QString ZrEBoundsWizard::lower() const
{
    return ui->lower->text();
}
