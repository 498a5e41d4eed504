/*
 * Builds a small form with one line edit and OK and Cancel buttons, and starts it with the title
 * passed in. title() reads the edit directly, so it still returns the typed text after Cancel; the
 * dialog's result tells the caller whether to use it.
 */
#include "ZrSColumnTitleDlg.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int layoutSpacing = 6;
constexpr int layoutMargin = 11;
} // namespace

ZrSColumnTitleDlg::ZrSColumnTitleDlg(const QString &title, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZrSColumnTitleDlg"));
    resize(196, 79);
    auto *layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(layoutSpacing);
    layout->setContentsMargins(layoutMargin, layoutMargin, layoutMargin, layoutMargin);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("lineEdit"));
    layout->addWidget(edit);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);
    setWindowTitle(tr("Column Title"));
    edit->setText(title);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// The text comes back as typed, neither trimmed nor checked, so it can be empty.
QString ZrSColumnTitleDlg::title() const
{
    return edit->text();
}
