/*
 * Builds a dialog that shows d over dx, a field for the function, a vertical bar and a field for
 * the point at the bar's foot. The fraction and the bar are plain labels and frames for show; the
 * accessors return just the texts of the two fields.
 */
#include "ZrEDerivativeAtPointWizard.h"

#include "ZrEWizardForm.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEDerivativeAtPointWizard
{
    QLineEdit *function;
    QLineEdit *point;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog)
    {
        using namespace ZrEWizardForm;
        auto tr = [](const char *text) { return translated("ZrEDerivativeAtPointWizard", text); };
        dialog->setWindowTitle(tr("Derivative at a Point"));
        dialog->resize(300, 162);
        QVBoxLayout *outer = outerLayout(dialog);
        auto *row = new QHBoxLayout;
        auto *fraction = new QVBoxLayout;
        // The first element names std::pair so that the list's element type can be deduced; the
        // second pair of braces is then converted to it.
        for (auto [name, text] : {std::pair("label", "d"), {"label_2", "dx"}}) {
            QLabel *label = symbol(dialog, name, QLatin1String(text), 30);
            QFont font = label->font();
            font.setItalic(true);
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
            fraction->addWidget(label);
            // True only in the first pass, when "d" has just been added, so the fraction line
            // lands between "d" and "dx". In the second pass the layout already holds three items.
            if (fraction->count() == 1) {
                auto *line = new QFrame(dialog);
                line->setObjectName(QStringLiteral("line"));
                line->setFrameShape(QFrame::HLine);
                line->setFrameShadow(QFrame::Plain);
                line->setLineWidth(5);
                line->setMidLineWidth(5);
                fraction->addWidget(line);
            }
        }
        row->addLayout(fraction);
        function = field(dialog, "function");
        row->addWidget(function);
        auto *bar = new QFrame(dialog);
        bar->setObjectName(QStringLiteral("line_2"));
        bar->setFrameShape(QFrame::VLine);
        bar->setFrameShadow(QFrame::Plain);
        bar->setLineWidth(5);
        row->addWidget(bar);
        auto *pointColumn = new QVBoxLayout;
        point = field(dialog, "point", 70);
        pointColumn->addItem(verticalSpacer());
        pointColumn->addWidget(point);
        row->addLayout(pointColumn);
        outer->addLayout(row);
        buttonBox = addButtonBox(dialog, outer);
    }
};
} // namespace Ui

ZrEDerivativeAtPointWizard::ZrEDerivativeAtPointWizard(QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::ZrEDerivativeAtPointWizard>())
{
    ui->setupUi(this);
    // Has to follow setupUi, which creates the field. The prefix is ordinary text the user can
    // edit, so point returns it along with what is typed: entering 2 after it gives "x=2".
    ui->point->setText(QStringLiteral("x="));
}

ZrEDerivativeAtPointWizard::~ZrEDerivativeAtPointWizard() = default;

QString ZrEDerivativeAtPointWizard::function() const
{
    return ui->function->text();
}

QString ZrEDerivativeAtPointWizard::point() const
{
    return ui->point->text();
}
