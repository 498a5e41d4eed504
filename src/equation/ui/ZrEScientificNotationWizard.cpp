/*
 * Offers two ways to enter one number, as mantissa and exponent or as a plain decimal, and checks
 * the way that was used before closing. The OK button reaches the accept override, which collects
 * its checks in a ZrFieldCheck and closes only if the report succeeds. The getters return the raw
 * texts, so the caller has to see which fields are filled.
 */
#include "ZrEScientificNotationWizard.h"

#include "ZrEWizardForm.h"
#include "ZrFieldCheck.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEScientificNotationWizard
{
    QLineEdit *mantissa;
    QLineEdit *exponent;
    QLineEdit *decimal;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrEScientificNotationWizard", text); };
        dialog->setWindowTitle(tr("Scientific Notation"));
        dialog->resize(204, 134);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        mantissa = field(dialog, "mantissa", 70);
        row->addWidget(mantissa);
        // U+00D7 multiplication sign
        row->addWidget(symbol(dialog, "label", tr("\u00D7 10"), 25));
        auto *power = new QVBoxLayout;
        exponent = field(dialog, "exponent", 50);
        power->addWidget(exponent);
        // The spacer below pushes the exponent to the top of the row, so it stands raised beside
        // the "10".
        power->addItem(verticalSpacer());
        row->addLayout(power);
        outer->addLayout(row);
        auto *orLabel = new QLabel(tr("or enter the number as a decimal"), dialog);
        orLabel->setObjectName(QStringLiteral("label_2"));
        orLabel->setAlignment(Qt::AlignCenter);
        outer->addWidget(orLabel);
        decimal = field(dialog, "decimal");
        outer->addWidget(decimal);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrEScientificNotationWizard::ZrEScientificNotationWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEScientificNotationWizard>())
{
    ui->setupUi(this);
}

ZrEScientificNotationWizard::~ZrEScientificNotationWizard() = default;

QString ZrEScientificNotationWizard::mantissa() const
{
    return ui->mantissa->text();
}

QString ZrEScientificNotationWizard::exponent() const
{
    return ui->exponent->text();
}

QString ZrEScientificNotationWizard::decimal() const
{
    return ui->decimal->text();
}

void ZrEScientificNotationWizard::accept()
{
    ZrFieldCheck check;
    // One filled field is enough to choose the split form: with "6.02" as mantissa and no
    // exponent, both fields are checked. The decimal is then left unchecked, even if it holds
    // text.
    const bool split = !mantissa().isEmpty() || !exponent().isEmpty();
    if (split) {
        check.number(ui->mantissa, tr("Mantissa"), ZrFieldRange::anyNumber());
        ZrFieldRange whole = ZrFieldRange::wholeFrom(-308, 308);
        check.number(ui->exponent, tr("Exponent"), whole);
    } else if (!decimal().isEmpty()) {
        // Reached with mantissa and exponent both empty. If the decimal is empty too, no field is
        // checked at all before the report.
        check.number(ui->decimal, tr("Decimal"), ZrFieldRange::anyNumber());
    }
    if (check.report(this))
        QDialog::accept();
}
