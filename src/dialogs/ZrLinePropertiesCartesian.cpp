/*
 * Asks for the two values of an end point in a small dialog and hands them back as text.
 * editEndPoint() builds the dialog, gives it the caller's check and the starting texts, runs it
 * and copies the texts back on acceptance. OK arrives in accept(), which lets the check decide
 * between closing and explaining the refusal in the dialog. Nothing is converted to a number here,
 * so reading the returned texts is left to the caller.
 */
#include "ZrLinePropertiesCartesian.h"

#include "ZrInteraction.h"
#include "ZrLength.h"
#include "ZrStreamChecks.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ZrLinePropertiesCartesian::ZrLinePropertiesCartesian(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZrLinePropertiesCartesian"));
    setWindowTitle(tr("Enter Line Properties"));
    resize(220, 141);
    auto *top = new QVBoxLayout(this);
    // The caption and the edit come in as references to pointers, so each call fills two of the
    // dialog's members as well as laying out the row.
    const auto row = [this, top](QLabel *&caption, QLineEdit *&edit, const char *labelName,
                         const char *editName, const QString &text) {
        auto *layout = new QHBoxLayout;
        layout->addStretch();
        caption = new QLabel(text, this);
        caption->setObjectName(QLatin1String(labelName));
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(editName));
        layout->addWidget(caption);
        layout->addWidget(edit);
        top->addLayout(layout);
    };
    row(label, param1, "label", "param1", tr("x"));
    row(label_2, param2, "label_2", "param2", tr("y"));
    problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("problem"));
    problem->setWordWrap(true);
    problem->setStyleSheet(QStringLiteral("color: #c00000"));
    problem->hide();
    top->addWidget(problem);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    top->addWidget(buttonBox);
    // Qt calls a connected member function virtually, so naming QDialog::accept still runs the
    // override below with its check.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void ZrLinePropertiesCartesian::setFields(const QString &firstCaption, const QString &firstText,
    const QString &secondCaption, const QString &secondText)
{
    label->setText(firstCaption);
    label_2->setText(secondCaption);
    param1->setText(firstText);
    param2->setText(secondText);
}

void ZrLinePropertiesCartesian::accept()
{
    // Without a check the result is 0, so OK then closes with whatever was typed.
    const int unreadable = check ? check(param1->text(), param2->text()) : 0;
    if (unreadable == 0) {
        problem->hide();
        QDialog::accept();
        return;
    }
    // A result of 1 blames the first field; a nonzero result other than 1 falls to the second.
    QLineEdit *field = unreadable == 1 ? param1 : param2;
    const QString caption = (unreadable == 1 ? label : label_2)->text();
    const bool angle = unreadable == 2 && label->text() != QStringLiteral("x");
    const int unit = ZrLength::measurementUnit();
    ZrLength longest;
    longest.unit = longest.defaultUnit = unit;
    longest.hundredths = ZrStreamChecks::largestCoordinate;
    // The caption, the typed text and the limit go in through a single arg() call. A typed "%3"
    // therefore appears as typed instead of being replaced by the limit, which chained calls would
    // do.
    problem->setText(angle ? tr("%1: \"%2\" cannot be used; type an angle, such as 30.")
                                 .arg(caption, field->text())
                           : tr("%1: \"%2\" cannot be used; type a number, such as 3.5, with a "
                                "unit if you wish, from -%3 to %3.")
                                 .arg(caption, field->text(), longest.text(true, 0)));
    problem->show();
    // The dialog grows to show the whole reason.
    adjustSize();
    field->setFocus();
    // With the whole text selected, the next keystroke replaces the refused value.
    field->selectAll();
}

// The two pointers are read before the dialog is shown, so neither may be null. After a cancel
// both strings are left as they were.
bool ZrLinePropertiesCartesian::editEndPoint(const QString &firstCaption,
    const QString &secondCaption, QString *first, QString *second, const Check &check)
{
    ZrLinePropertiesCartesian dialog;
    dialog.check = check;
    dialog.setFields(firstCaption, *first, secondCaption, *second);
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted)
        return false;
    *first = dialog.param1->text();
    *second = dialog.param2->text();
    return true;
}
