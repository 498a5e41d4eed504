/*
 * Edits the column gap, the row gap and the cell alignment of matrices in a ZrEOptions record. The
 * gaps are divided by 100 on the way to the line edits and multiplied by 100 on the way back,
 * while the alignment travels as the index of a radio button. checkFields declares the permitted
 * gaps in the displayed unit, separately from the storing done by updateOptions.
 */
#include "ZrEOptionsMatixPage.h"

#include "ZrFieldCheck.h"
#include "ZrImageUtilities.h"

#include "ZrEOptions.h"
#include "ZrNumberText.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Ui {
struct ZrEOptionsMatixPage
{
    QLabel *label;
    QLineEdit *columnGap;
    QLineEdit *rowGap;
    QGroupBox *groupBox;
    // A button's position in this list is the value stored in MatrixAlign: 0 for left, 1 for
    // center, 2 for right. Reordering the buttons would change the meaning of stored records.
    QList<QAbstractButton *> alignment;
    QLabel *label_6;

    void setupUi(QWidget *page)
    {
        auto tr = [](const char *text) {
            return QCoreApplication::translate("ZrEOptionsMatixPage", text);
        };
        // Returns the widget with its own type, so that creating, naming and placing it fit into
        // one expression.
        auto named = [](auto *widget, const char *name) {
            widget->setObjectName(QLatin1String(name));
            return widget;
        };
        page->resize(391, 262);
        label = named(new QLabel(page), "label");
        label->setFixedSize(96, 96);
        label->setPixmap(paletteFollowingPixmap(QStringLiteral(":/Options/matrixOptions.png")));
        // Scales the picture to the fixed 96 by 96 label, whatever the pixmap's own size.
        label->setScaledContents(true);
        auto *gaps = new QGridLayout;
        columnGap = named(new QLineEdit(page), "columnGap");
        columnGap->setMaximumWidth(50);
        rowGap = named(new QLineEdit(page), "rowGap");
        rowGap->setMaximumWidth(50);
        gaps->addWidget(named(new QLabel(tr("Column Gap (a)"), page), "label_2"), 0, 0);
        gaps->addWidget(columnGap, 0, 1);
        gaps->addWidget(named(new QLabel(tr("mm"), page), "label_4"), 0, 2);
        gaps->addWidget(named(new QLabel(tr("Row Gap (b)"), page), "label_3"), 1, 0);
        gaps->addWidget(rowGap, 1, 1);
        gaps->addWidget(named(new QLabel(tr("mm"), page), "label_5"), 1, 2);
        auto *left = new QVBoxLayout;
        left->addWidget(label, 0, Qt::AlignHCenter);
        left->addLayout(gaps);
        left->addStretch(1);

        groupBox = named(new QGroupBox(tr("Cell Alignment"), page), "groupBox");
        auto *column = new QVBoxLayout(groupBox);
        static const char *const names[3] = {"left", "center", "right"};
        static const char *const texts[3] = {"Left", "Center", "Right"};
        // The shared group box makes the buttons exclusive, and appending them in loop order gives
        // each its value.
        for (int index = 0; index < 3; ++index) {
            auto *button = named(new QRadioButton(tr(texts[index]), groupBox), names[index]);
            column->addWidget(button);
            alignment.append(button);
        }
        label_6 = named(new QLabel(tr("Zr Equation must be set to Use Commas in Column Vectors "
                                      "(see Vectors page) to detect matrices containing commas "
                                      "as row markers"),
                            page),
            "label_6");
        // font() gives read-only access, so a copy is changed and then set on the label.
        QFont messageFont = label_6->font();
        messageFont.setPointSize(12);
        label_6->setFont(messageFont);
        label_6->setWordWrap(true);
        label_6->setMargin(10);
        auto *right = new QVBoxLayout;
        right->addWidget(groupBox);
        right->addWidget(label_6);
        right->addStretch(1);

        auto *outer = new QHBoxLayout(page);
        outer->addLayout(left);
        outer->addLayout(right, 1);
    }
};
} // namespace Ui

namespace {
/// The record holds gaps in hundredths of a millimetre.
constexpr double hundredthsPerMillimetre = 100.0;
} // namespace

ZrEOptionsMatixPage::ZrEOptionsMatixPage(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsMatixPage>())
{
    ui->setupUi(this);
}

ZrEOptionsMatixPage::~ZrEOptionsMatixPage() = default;

void ZrEOptionsMatixPage::updateWidgets()
{
    if (!options)
        return;
    // The divisor is a double, so fractions of a millimetre survive: a record value of 250 is
    // shown as 2.5.
    ui->columnGap->setText(
        formatPlainNumber(options->MatrixHorizontalSpacing / hundredthsPerMillimetre, -1));
    ui->rowGap->setText(
        formatPlainNumber(options->MatrixVerticalSpacing / hundredthsPerMillimetre, -1));
    // An alignment value outside 0 to 2 checks no button, and store then leaves that value in the
    // record.
    ZrEChoice::select(ui->alignment, options->MatrixAlign);
}

void ZrEOptionsMatixPage::updateOptions()
{
    if (!options)
        return;
    // The scale reverses the division made for display: a typed 2.5 becomes 250. Text that cannot
    // be read leaves the old gap in place.
    storeTypedNumber(ui->columnGap, hundredthsPerMillimetre, options->MatrixHorizontalSpacing);
    storeTypedNumber(ui->rowGap, hundredthsPerMillimetre, options->MatrixVerticalSpacing);
    ZrEChoice::store(ui->alignment, options->MatrixAlign);
}

void ZrEOptionsMatixPage::checkFields(ZrFieldCheck &check)
{
    if (!options)
        return;
    // The limits are in millimetres as typed, not in the record's unit, so the upper limit of 10
    // corresponds to a stored 1000.
    const ZrFieldRange gap = ZrFieldRange::from(0, 10);
    check.number(ui->columnGap, tr("Column Gap"), gap);
    check.number(ui->rowGap, tr("Row Gap"), gap);
}
