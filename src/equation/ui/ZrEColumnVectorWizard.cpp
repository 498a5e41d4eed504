/*
 * Builds a dialog with seven stacked entry fields between two tall parentheses. The fields live in
 * one array indexed by row, and the accessors c00 to c60 read its elements 0 to 6, so the first
 * digit of an accessor name is the array index.
 */
#include "ZrEColumnVectorWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEColumnVectorWizard
{
    QLineEdit *cells[7];
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrEColumnVectorWizard", text); };
        dialog->setWindowTitle(tr("Column Vector"));
        dialog->resize(238, 290);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        row->addWidget(symbol(dialog, "label", QStringLiteral("("), 150));
        auto *column = new QVBoxLayout;
        column->addItem(verticalSpacer());
        for (int cellRow = 0; cellRow < 7; ++cellRow) {
            // Row 3 gives "c30", the same name as its accessor; the 0 is the single column. The
            // local variable keeps the bytes alive while field uses the pointer from constData.
            const QByteArray name = "c" + QByteArray::number(cellRow) + "0";
            cells[cellRow] = field(dialog, name.constData(), 50);
            column->addWidget(cells[cellRow]);
        }
        row->addLayout(column);
        row->addWidget(symbol(dialog, "label_2", QStringLiteral(")"), 150));
        outer->addLayout(row);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrEColumnVectorWizard::ZrEColumnVectorWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEColumnVectorWizard>())
{
    ui->setupUi(this);
}

// The Ui struct is complete only in this source file, so the unique_ptr's deletion has to be
// compiled here rather than in the header.
ZrEColumnVectorWizard::~ZrEColumnVectorWizard() = default;

QString ZrEColumnVectorWizard::c00() const
{
    return ui->cells[0]->text();
}

QString ZrEColumnVectorWizard::c10() const
{
    return ui->cells[1]->text();
}

QString ZrEColumnVectorWizard::c20() const
{
    return ui->cells[2]->text();
}

QString ZrEColumnVectorWizard::c30() const
{
    return ui->cells[3]->text();
}

QString ZrEColumnVectorWizard::c40() const
{
    return ui->cells[4]->text();
}

QString ZrEColumnVectorWizard::c50() const
{
    return ui->cells[5]->text();
}

QString ZrEColumnVectorWizard::c60() const
{
    return ui->cells[6]->text();
}
