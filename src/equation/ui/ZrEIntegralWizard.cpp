/*
 * Builds a dialog with a box on the left for a drawn integral sign and the two limit fields on the
 * right. The box is an empty frame that only reserves space: paintEvent draws the sign on the
 * dialog itself, at the place the layout has given the frame.
 */
#include "ZrEIntegralWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace Ui {
struct ZrEIntegralWizard
{
    QFrame *frame;
    QLineEdit *upper;
    QLineEdit *lower;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrEIntegralWizard", text); };
        dialog->setWindowTitle(tr("Integral"));
        dialog->resize(155, 204);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        frame = new QFrame(dialog);
        frame->setObjectName(QStringLiteral("frame"));
        frame->setFrameShape(QFrame::StyledPanel);
        frame->setFrameShadow(QFrame::Raised);
        frame->setMinimumWidth(30);
        frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        auto *limits = new QVBoxLayout;
        upper = field(dialog, "upper", 50);
        lower = field(dialog, "lower", 50);
        limits->addWidget(upper);
        limits->addItem(verticalSpacer());
        limits->addWidget(lower);
        // Equal stretch factors share extra width evenly between the sign's box and the column of
        // limits.
        row->addWidget(frame, 1);
        row->addLayout(limits, 1);
        outer->addLayout(row);
        buttonBox = addButtonBox(dialog, outer);
        // The upper field is created first and would come first by default; this order starts with
        // the lower limit, as the focus set in the constructor does.
        QWidget::setTabOrder(lower, upper);
        QWidget::setTabOrder(upper, buttonBox);
    }
};
} // namespace Ui

ZrEIntegralWizard::ZrEIntegralWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEIntegralWizard>())
{
    ui->setupUi(this);
    ui->lower->setFocus();
}

ZrEIntegralWizard::~ZrEIntegralWizard() = default;

QString ZrEIntegralWizard::lower() const
{
    return ui->lower->text();
}

QString ZrEIntegralWizard::upper() const
{
    return ui->upper->text();
}

void ZrEIntegralWizard::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The frame is a direct child of the dialog, so its geometry is already in the coordinates of
    // this painter. Reading it at each paint lets the sign follow a resize.
    ZrEWizardForm::paintPreview(&painter, ui->frame->geometry(), QStringLiteral("int"));
}
