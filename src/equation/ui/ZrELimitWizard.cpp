/*
 * Builds a dialog with a group box that holds the variable on the left and the limit value on the
 * right. A spacer keeps both fields at the bottom of the box, and paintEvent draws the limit sign
 * on the dialog within the box's area.
 */
#include "ZrELimitWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace Ui {
struct ZrELimitWizard
{
    QGroupBox *groupBox;
    QLineEdit *variable;
    QLineEdit *limit;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrELimitWizard", text); };
        dialog->setWindowTitle(tr("Limit"));
        dialog->resize(244, 144);
        QVBoxLayout *outer = outerLayout(dialog);
        groupBox = new QGroupBox(dialog);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        auto *column = new QVBoxLayout(groupBox);
        column->addItem(verticalSpacer());
        auto *row = new QHBoxLayout;
        variable = field(groupBox, "variable", 60);
        limit = field(groupBox, "limit", 60);
        row->addWidget(variable);
        for (int spacer = 0; spacer < 3; ++spacer)
            row->addItem(horizontalSpacer());
        row->addWidget(limit);
        // The row now holds the variable at index 0, the spacers at 1 to 3 and the limit at 4.
        // Stretching just the spacers sends extra width into the gap between the fields; adding or
        // removing a spacer means changing these bounds too.
        for (int item = 1; item <= 3; ++item)
            row->setStretch(item, 1);
        column->addLayout(row);
        outer->addWidget(groupBox);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrELimitWizard::ZrELimitWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrELimitWizard>())
{
    ui->setupUi(this);
    ui->variable->setFocus();
}

ZrELimitWizard::~ZrELimitWizard() = default;

QString ZrELimitWizard::variable() const
{
    return ui->variable->text();
}

QString ZrELimitWizard::limit() const
{
    return ui->limit->text();
}

void ZrELimitWizard::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is a direct child of the dialog, so its geometry fits this painter without mapping,
    // whereas the geometry of the fields is relative to the box.
    ZrEWizardForm::paintPreview(&painter, ui->groupBox->geometry(), QStringLiteral("lim(->)"));
}
