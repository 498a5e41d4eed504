/*
 * Shows two line edits, for the index and the radicand, placed around a root sign that paintEvent
 * draws on the dialog itself. setupUi positions the edits with a grid of spacers, and the painting
 * follows the group box's current geometry. The getters return the texts unchecked.
 */
#include "ZrERootWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace Ui {
struct ZrERootWizard
{
    QGroupBox *groupBox;
    QLineEdit *root;
    QLineEdit *subject;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrERootWizard", text); };
        dialog->setWindowTitle(tr("nth Root"));
        dialog->resize(206, 225);
        QVBoxLayout *outer = outerLayout(dialog);
        groupBox = new QGroupBox(dialog);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        auto *grid = new QGridLayout(groupBox);
        grid->setSpacing(6);
        root = field(groupBox, "root");
        subject = field(groupBox, "subject");
        // The index sits in row 1 of the first column and the radicand in row 3 of the last, which
        // puts them at the upper left and lower right of the sign.
        grid->addWidget(root, 1, 0);
        grid->addWidget(subject, 3, 3);
        for (const auto &[gridRow, gridColumn] : {std::pair(0, 0), {2, 0}, {3, 0}})
            grid->addItem(verticalSpacer(), gridRow, gridColumn);
        for (int gridColumn : {1, 2, 3})
            grid->addItem(horizontalSpacer(), 1, gridColumn);
        grid->addItem(verticalSpacer(), 4, 3);
        outer->addWidget(groupBox);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrERootWizard::ZrERootWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrERootWizard>())
{
    ui->setupUi(this);
    // Lets the user start typing the index at once.
    ui->root->setFocus();
}

ZrERootWizard::~ZrERootWizard() = default;

QString ZrERootWizard::root() const
{
    return ui->root->text();
}

QString ZrERootWizard::subject() const
{
    return ui->subject->text();
}

void ZrERootWizard::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The group box is a direct child of the dialog, so its geometry is already in the painter's
    // coordinates. Child widgets paint after their parent, so the edits appear on top of the sign.
    ZrEWizardForm::paintPreview(&painter, ui->groupBox->geometry(), QStringLiteral("sr( )"));
}
