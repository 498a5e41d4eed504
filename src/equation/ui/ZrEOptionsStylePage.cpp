/*
 * Builds the page for notation styles, the tab width and five formatting switches, and copies them
 * to and from a ZrEOptions record. Four groups of picture buttons are made from one table, and a
 * button's index within its group is the value kept in the record. updateWidgets and updateOptions
 * must pair the same widget with the same field. The tab width is the only typed value, and
 * checkFields states its limits.
 */
#include "ZrEOptionsStylePage.h"

#include "ZrEOptions.h"
#include "ZrFieldCheck.h"
#include "ZrImageUtilities.h"
#include "ZrNumberText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Ui {
struct ZrEOptionsStylePage
{
    /// The four picture groups in the order Multiplication, Negative
    /// Numbers, Combination/Permutation, Integrals.
    QGroupBox *group[4];
    // Indexed like group. Within each list the position of a button is the stored style value, so
    // the order of the pictures must stay in step with the values of the record's fields.
    QList<QAbstractButton *> choices[4];
    QLabel *label;
    QLineEdit *tabWidth;
    QCheckBox *alignEqual;
    QCheckBox *formatMixedNumerals;
    QCheckBox *raiseDecimalPoint;
    QCheckBox *wipeBackground;
    QCheckBox *convertEquationNumbers;

    void setupUi(QWidget *page)
    {
        auto tr = [](const char *text) {
            return QCoreApplication::translate("ZrEOptionsStylePage", text);
        };
        // One table row describes a whole group: its titles, the stem of its button names, its
        // pictures and how many of them to use.
        struct GroupForm
        {
            const char *name;
            const char *title;
            const char *button;
            const char *pictures[3];
            int count;
            QSize iconSize; ///< empty: the default icon size
        };
        static const GroupForm forms[4] = {
            {"groupBox", "Multiplication", "multiplication",
                {":/Options/mult1.png", ":/Options/mult2.png", ":/Options/mult3.png"}, 3, QSize()},
            {"groupBox_2", "Negative Numbers", "negative",
                {":/Options/negStyle1.png", ":/Options/negStyle2.png", ":/Options/negStyle3.png"},
                3, QSize(24, 24)},
            {"groupBox_3", "Combination/Permutation", "combperm",
                {":/Options/CPStyle1.png", ":/Options/CPStyle2.png", ":/Options/CPStyle3.png"}, 3,
                QSize(24, 24)},
            {"groupBox_4", "Integrals", "integral",
                {":/Options/integralStyle1.png", ":/Options/integralStyle2.png", nullptr}, 2,
                QSize(24, 48)},
        };
        page->resize(410, 411);
        for (int g = 0; g < 4; ++g) {
            const GroupForm &form = forms[g];
            group[g] = new QGroupBox(tr(form.title), page);
            group[g]->setObjectName(QLatin1String(form.name));
            auto *column = new QVBoxLayout(group[g]);
            // count, not the array size, ends the loop: Integrals has two pictures and a null
            // third entry that must not be reached.
            for (int index = 0; index < form.count; ++index) {
                // Each group box is the parent of its own buttons, so a choice in one group does
                // not clear a choice in another.
                auto *button = new QRadioButton(group[g]);
                // The index completes the object name, giving "multiplication0" to
                // "multiplication2" for the first group.
                button->setObjectName(QLatin1String(form.button) + QString::number(index));
                button->setIcon(resourceIcon(QLatin1String(form.pictures[index])));
                // A default QSize has width and height -1 and counts as invalid, so the
                // Multiplication buttons keep the style's icon size.
                if (form.iconSize.isValid())
                    button->setIconSize(form.iconSize);
                column->addWidget(button);
                choices[g].append(button);
            }
            column->addStretch(1);
        }

        label = new QLabel(tr("Tab Width (px) "), page);
        label->setObjectName(QStringLiteral("label"));
        tabWidth = new QLineEdit(page);
        tabWidth->setObjectName(QStringLiteral("tabWidth"));
        tabWidth->setMaximumWidth(50);
        // Creates and names a check box on the page. It captures page and tr by reference, so it
        // can be used only while setupUi runs.
        auto check = [&](const char *name, const char *text) {
            auto *box = new QCheckBox(tr(text), page);
            box->setObjectName(QLatin1String(name));
            return box;
        };
        alignEqual = check("alignEqual", "Align Equal Signs");
        formatMixedNumerals = check("formatMixedNumerals", "Format Mixed Numerals");
        raiseDecimalPoint = check("raiseDecimalPoint", "Raise Decimal Point");
        wipeBackground = check("wipeBackground", "Wipe Background");
        convertEquationNumbers = check("convertEquationNumbers", "Convert (1), (2) etc");

        auto *grid = new QGridLayout(page);
        // Multiplication spans two columns above Negative Numbers and Combination/Permutation.
        // Integrals, with its taller icons, takes the third column over both rows.
        grid->addWidget(group[0], 0, 0, 1, 2);
        grid->addWidget(group[1], 1, 0);
        grid->addWidget(group[2], 1, 1);
        grid->addWidget(group[3], 0, 2, 2, 1);
        auto *left = new QVBoxLayout;
        auto *tabRow = new QHBoxLayout;
        tabRow->addWidget(label);
        tabRow->addWidget(tabWidth);
        tabRow->addStretch(1);
        left->addLayout(tabRow);
        left->addWidget(alignEqual);
        left->addStretch(1);
        grid->addLayout(left, 2, 0, 1, 2);
        auto *right = new QVBoxLayout;
        for (QCheckBox *box :
            {formatMixedNumerals, raiseDecimalPoint, wipeBackground, convertEquationNumbers})
            right->addWidget(box);
        grid->addLayout(right, 2, 2);
        // Row 3 holds nothing and takes the spare height, which keeps the groups and switches
        // together at the top.
        grid->setRowStretch(3, 1);
    }
};
} // namespace Ui

ZrEOptionsStylePage::ZrEOptionsStylePage(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsStylePage>())
{
    ui->setupUi(this);
}

ZrEOptionsStylePage::~ZrEOptionsStylePage() = default;

void ZrEOptionsStylePage::updateWidgets()
{
    if (!options)
        return;
    // A stored value that has no button, such as 3 for MultiplyStyle, leaves its group with
    // nothing checked.
    ZrEChoice::select(ui->choices[0], options->MultiplyStyle);
    ZrEChoice::select(ui->choices[1], options->NegativeNumberStyle);
    ZrEChoice::select(ui->choices[2], options->PermCombStyle);
    ZrEChoice::select(ui->choices[3], options->IntegralStyle);
    ui->alignEqual->setChecked(options->AlignEquals);
    // Some check boxes and record fields have different names: formatMixedNumerals belongs to
    // ShrinkNonAlgebraicFractions and convertEquationNumbers to UseWingdings.
    ui->formatMixedNumerals->setChecked(options->ShrinkNonAlgebraicFractions);
    ui->raiseDecimalPoint->setChecked(options->RaiseDecimal);
    ui->wipeBackground->setChecked(options->WipeBackground);
    ui->convertEquationNumbers->setChecked(options->UseWingdings);
    ui->tabWidth->setText(formatPlainNumber(options->TabWidth, -1));
}

void ZrEOptionsStylePage::updateOptions()
{
    if (!options)
        return;
    options->AlignEquals = ui->alignEqual->isChecked();
    options->ShrinkNonAlgebraicFractions = ui->formatMixedNumerals->isChecked();
    options->RaiseDecimal = ui->raiseDecimalPoint->isChecked();
    options->WipeBackground = ui->wipeBackground->isChecked();
    options->UseWingdings = ui->convertEquationNumbers->isChecked();
    // The scale of 1 stores pixels as typed, cut to a whole number: "12.7" gives 12. An empty
    // field keeps the previous width.
    storeTypedNumber(ui->tabWidth, 1, options->TabWidth);
    // A group with nothing checked is not written, so a style value without a button survives a
    // round trip through the page.
    ZrEChoice::store(ui->choices[0], options->MultiplyStyle);
    ZrEChoice::store(ui->choices[1], options->NegativeNumberStyle);
    ZrEChoice::store(ui->choices[2], options->PermCombStyle);
    ZrEChoice::store(ui->choices[3], options->IntegralStyle);
}

void ZrEOptionsStylePage::checkFields(ZrFieldCheck &check)
{
    if (!options)
        return;
    // The field is checked as a whole number with both limits given in pixels, the unit in which
    // the record holds it.
    check.wholeNumber(ui->tabWidth, tr("Tab Width"), 0, 80);
}
