/*
 * Builds a dialog with a grid of 56 entry fields, 7 rows by 8 columns, between two tall brackets.
 * The constructor has the Ui struct create the fields and store them in a two-dimensional array,
 * and each accessor reads one element of it. The two digits of an accessor name are the array
 * indexes, row first. The class does not work out how many rows or columns are filled in; that is
 * left to the caller, who reads the cells one by one.
 */
#include "ZrEMatrixWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
// Keeps the pointers that the accessors need after setupUi has run. They are uninitialized until
// then, so setupUi has to come before a read of a cell.
struct ZrEMatrixWizard
{
    /// cells[row][column]
    QLineEdit *cells[7][8];
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        // This struct is not a QObject and has no tr of its own; the lambda stands in for it and
        // passes the dialog's class name along with the text.
        auto tr = [](const char *text) { return translated("ZrEMatrixWizard", text); };
        dialog->setWindowTitle(tr("Matrix"));
        dialog->resize(632, 300);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        row->addWidget(symbol(dialog, "label", QStringLiteral("["), 150));
        auto *column = new QVBoxLayout;
        // Three spacers go above the grid and one of the same kind below it, so the larger share
        // of the spare height they take up lies above.
        for (int spacer = 0; spacer < 3; ++spacer)
            column->addItem(verticalSpacer());
        auto *grid = new QGridLayout;
        grid->setSpacing(6);
        // The bounds here must match the array's dimensions and the accessors: a smaller loop
        // would leave pointers unset that an accessor still reads.
        for (int cellRow = 0; cellRow < 7; ++cellRow) {
            for (int cellColumn = 0; cellColumn < 8; ++cellColumn) {
                // Row 2, column 5 gives "c25", the same name as the accessor. This stays
                // unambiguous while both indexes are single digits; with more, "c110" could mean
                // row 1, column 10 or row 11, column 0.
                const QByteArray name
                    = "c" + QByteArray::number(cellRow) + QByteArray::number(cellColumn);
                // Fields are created along a row before the next row starts. No tab order is set,
                // so Qt's default of creation order takes the focus from c07 to c10.
                cells[cellRow][cellColumn] = field(dialog, name.constData(), 50);
                grid->addWidget(cells[cellRow][cellColumn], cellRow, cellColumn);
            }
        }
        column->addLayout(grid);
        column->addItem(verticalSpacer());
        row->addLayout(column);
        row->addWidget(symbol(dialog, "label_2", QStringLiteral("]"), 150));
        outer->addLayout(row);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrEMatrixWizard::ZrEMatrixWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEMatrixWizard>())
{
    // Fills the whole array, so the accessors can be called as soon as the dialog is constructed.
    ui->setupUi(this);
}

// Stays in this file, where the Ui struct is a complete type; the unique_ptr could not delete it
// from the header.
ZrEMatrixWizard::~ZrEMatrixWizard() = default;

// Reads the field at the time of the call, as the other accessors do, so the result follows later
// edits. The string is the raw text, neither trimmed nor checked.
QString ZrEMatrixWizard::c00() const
{
    return ui->cells[0][0]->text();
}

QString ZrEMatrixWizard::c01() const
{
    return ui->cells[0][1]->text();
}

QString ZrEMatrixWizard::c02() const
{
    return ui->cells[0][2]->text();
}

QString ZrEMatrixWizard::c03() const
{
    return ui->cells[0][3]->text();
}

QString ZrEMatrixWizard::c04() const
{
    return ui->cells[0][4]->text();
}

QString ZrEMatrixWizard::c05() const
{
    return ui->cells[0][5]->text();
}

QString ZrEMatrixWizard::c06() const
{
    return ui->cells[0][6]->text();
}

QString ZrEMatrixWizard::c07() const
{
    return ui->cells[0][7]->text();
}

// The first index moves on to row 1 here: the column digit ends at 7, so c07 is followed by c10.
QString ZrEMatrixWizard::c10() const
{
    return ui->cells[1][0]->text();
}

QString ZrEMatrixWizard::c11() const
{
    return ui->cells[1][1]->text();
}

QString ZrEMatrixWizard::c12() const
{
    return ui->cells[1][2]->text();
}

QString ZrEMatrixWizard::c13() const
{
    return ui->cells[1][3]->text();
}

QString ZrEMatrixWizard::c14() const
{
    return ui->cells[1][4]->text();
}

QString ZrEMatrixWizard::c15() const
{
    return ui->cells[1][5]->text();
}

QString ZrEMatrixWizard::c16() const
{
    return ui->cells[1][6]->text();
}

QString ZrEMatrixWizard::c17() const
{
    return ui->cells[1][7]->text();
}

QString ZrEMatrixWizard::c20() const
{
    return ui->cells[2][0]->text();
}

QString ZrEMatrixWizard::c21() const
{
    return ui->cells[2][1]->text();
}

QString ZrEMatrixWizard::c22() const
{
    return ui->cells[2][2]->text();
}

QString ZrEMatrixWizard::c23() const
{
    return ui->cells[2][3]->text();
}

QString ZrEMatrixWizard::c24() const
{
    return ui->cells[2][4]->text();
}

QString ZrEMatrixWizard::c25() const
{
    return ui->cells[2][5]->text();
}

QString ZrEMatrixWizard::c26() const
{
    return ui->cells[2][6]->text();
}

QString ZrEMatrixWizard::c27() const
{
    return ui->cells[2][7]->text();
}

QString ZrEMatrixWizard::c30() const
{
    return ui->cells[3][0]->text();
}

QString ZrEMatrixWizard::c31() const
{
    return ui->cells[3][1]->text();
}

QString ZrEMatrixWizard::c32() const
{
    return ui->cells[3][2]->text();
}

QString ZrEMatrixWizard::c33() const
{
    return ui->cells[3][3]->text();
}

QString ZrEMatrixWizard::c34() const
{
    return ui->cells[3][4]->text();
}

QString ZrEMatrixWizard::c35() const
{
    return ui->cells[3][5]->text();
}

QString ZrEMatrixWizard::c36() const
{
    return ui->cells[3][6]->text();
}

QString ZrEMatrixWizard::c37() const
{
    return ui->cells[3][7]->text();
}

QString ZrEMatrixWizard::c40() const
{
    return ui->cells[4][0]->text();
}

QString ZrEMatrixWizard::c41() const
{
    return ui->cells[4][1]->text();
}

QString ZrEMatrixWizard::c42() const
{
    return ui->cells[4][2]->text();
}

QString ZrEMatrixWizard::c43() const
{
    return ui->cells[4][3]->text();
}

QString ZrEMatrixWizard::c44() const
{
    return ui->cells[4][4]->text();
}

QString ZrEMatrixWizard::c45() const
{
    return ui->cells[4][5]->text();
}

QString ZrEMatrixWizard::c46() const
{
    return ui->cells[4][6]->text();
}

QString ZrEMatrixWizard::c47() const
{
    return ui->cells[4][7]->text();
}

QString ZrEMatrixWizard::c50() const
{
    return ui->cells[5][0]->text();
}

QString ZrEMatrixWizard::c51() const
{
    return ui->cells[5][1]->text();
}

QString ZrEMatrixWizard::c52() const
{
    return ui->cells[5][2]->text();
}

QString ZrEMatrixWizard::c53() const
{
    return ui->cells[5][3]->text();
}

QString ZrEMatrixWizard::c54() const
{
    return ui->cells[5][4]->text();
}

QString ZrEMatrixWizard::c55() const
{
    return ui->cells[5][5]->text();
}

QString ZrEMatrixWizard::c56() const
{
    return ui->cells[5][6]->text();
}

QString ZrEMatrixWizard::c57() const
{
    return ui->cells[5][7]->text();
}

QString ZrEMatrixWizard::c60() const
{
    return ui->cells[6][0]->text();
}

QString ZrEMatrixWizard::c61() const
{
    return ui->cells[6][1]->text();
}

QString ZrEMatrixWizard::c62() const
{
    return ui->cells[6][2]->text();
}

QString ZrEMatrixWizard::c63() const
{
    return ui->cells[6][3]->text();
}

QString ZrEMatrixWizard::c64() const
{
    return ui->cells[6][4]->text();
}

QString ZrEMatrixWizard::c65() const
{
    return ui->cells[6][5]->text();
}

QString ZrEMatrixWizard::c66() const
{
    return ui->cells[6][6]->text();
}

// The bottom right cell, at the highest valid indexes of the array, 6 and 7.
QString ZrEMatrixWizard::c67() const
{
    return ui->cells[6][7]->text();
}
