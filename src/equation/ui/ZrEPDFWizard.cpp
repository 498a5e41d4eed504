/*
 * Lays out five rows of line edits, a function and its domain in each, and returns their texts
 * through one getter per field. The constructor fills the form before a getter can be called, and
 * all ten getters read the same pieces array. Texts come back as typed, so an unused row gives
 * empty strings, and nothing is checked before the dialog closes.
 */
#include "ZrEPDFWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEPDFWizard
{
    /// pieces[piece][0] the function, [1] its domain
    QLineEdit *pieces[5][2];
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrEPDFWizard", text); };
        dialog->setWindowTitle(tr("Piecewise Defined Function"));
        dialog->resize(334, 198);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *grid = new QGridLayout;
        grid->setSpacing(6);
        auto *functions = new QLabel(tr("Functions"), dialog);
        functions->setObjectName(QStringLiteral("label"));
        auto *domains = new QLabel(tr("Domains"), dialog);
        domains->setObjectName(QStringLiteral("label_2"));
        grid->addWidget(functions, 0, 0);
        grid->addWidget(domains, 0, 1);
        for (int piece = 0; piece < 5; ++piece) {
            // Piece 0 gets the names "f1" and "f1_2", piece 4 "f5" and "f5_2", matching the
            // getters. Creating the function before its domain also makes Tab go across a row
            // before it goes down.
            const QByteArray name = "f" + QByteArray::number(piece + 1);
            pieces[piece][0] = field(dialog, name.constData());
            pieces[piece][1] = field(dialog, (name + "_2").constData());
            // Grid row 0 holds the two headings, so piece 0 goes into row 1.
            grid->addWidget(pieces[piece][0], piece + 1, 0);
            grid->addWidget(pieces[piece][1], piece + 1, 1);
        }
        outer->addLayout(grid);
        // Takes up extra height, so the rows stay together at the top and the button box at the
        // bottom.
        outer->addItem(verticalSpacer());
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrEPDFWizard::ZrEPDFWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEPDFWizard>())
{
    ui->setupUi(this);
}

ZrEPDFWizard::~ZrEPDFWizard() = default;

QString ZrEPDFWizard::f1() const
{
    return ui->pieces[0][0]->text();
}

QString ZrEPDFWizard::f1_2() const
{
    return ui->pieces[0][1]->text();
}

QString ZrEPDFWizard::f2() const
{
    return ui->pieces[1][0]->text();
}

QString ZrEPDFWizard::f2_2() const
{
    return ui->pieces[1][1]->text();
}

QString ZrEPDFWizard::f3() const
{
    return ui->pieces[2][0]->text();
}

QString ZrEPDFWizard::f3_2() const
{
    return ui->pieces[2][1]->text();
}

QString ZrEPDFWizard::f4() const
{
    return ui->pieces[3][0]->text();
}

QString ZrEPDFWizard::f4_2() const
{
    return ui->pieces[3][1]->text();
}

QString ZrEPDFWizard::f5() const
{
    return ui->pieces[4][0]->text();
}

QString ZrEPDFWizard::f5_2() const
{
    return ui->pieces[4][1]->text();
}
