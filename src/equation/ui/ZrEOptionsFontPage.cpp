/*
 * Builds the page that edits the equation font, its size and the bold and italic flags of five
 * kinds of text, and moves these settings between the widgets and one ZrEOptions record.
 * updateWidgets fills the widgets from the record and updateOptions writes them back. A click on
 * either radio button or on the size check box runs update, which writes first and refills second,
 * so the enabled states follow the new choice at once. updateWidgets has to run before the first
 * updateOptions, because freshly built widgets do not yet hold the record's values.
 */
#include "ZrEOptionsFontPage.h"

#include "ZrEOptions.h"
#include "ZrFontSizeCombo.h"
#include "ZrLength.h"
#include "ZrNumberText.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace Ui {
// Plain pointers to widgets that their Qt parents own, so destroying this struct deletes no
// widget.
struct ZrEOptionsFontPage
{
    QGroupBox *EquationFont;
    QRadioButton *useCurrent;
    QRadioButton *useStandard;
    QFontComboBox *FontName;
    QCheckBox *useStandardFontSize;
    ZrFontSizeCombo *FontSize;
    QGroupBox *groupBox;
    /// Bold, then italic check box of each modifier row.
    QCheckBox *bold[5];
    QCheckBox *italic[5];

    void setupUi(QWidget *page)
    {
        auto tr = [](const char *text) {
            return QCoreApplication::translate("ZrEOptionsFontPage", text);
        };
        page->resize(260, 297);
        auto *outer = new QVBoxLayout(page);

        EquationFont = new QGroupBox(tr("Equation Font"), page);
        EquationFont->setObjectName(QStringLiteral("EquationFont"));
        auto *fontColumn = new QVBoxLayout(EquationFont);
        // Both radio buttons have the group box as parent, and that shared parent makes them
        // exclude each other without a QButtonGroup.
        useCurrent = new QRadioButton(tr("Use Current Text Font"), EquationFont);
        useCurrent->setObjectName(QStringLiteral("useCurrent"));
        useStandard = new QRadioButton(tr("Use Standard Equation Font"), EquationFont);
        useStandard->setObjectName(QStringLiteral("useStandard"));
        FontName = new QFontComboBox(EquationFont);
        FontName->setObjectName(QStringLiteral("FontName"));
        FontName->setFontFilters(QFontComboBox::ScalableFonts);
        fontColumn->addWidget(useCurrent);
        fontColumn->addWidget(useStandard);
        fontColumn->addWidget(FontName);
        auto *sizeRow = new QHBoxLayout;
        useStandardFontSize = new QCheckBox(tr("Use Standard Font Size"), EquationFont);
        useStandardFontSize->setObjectName(QStringLiteral("useStandardFontSize"));
        FontSize = new ZrFontSizeCombo(EquationFont);
        FontSize->setObjectName(QStringLiteral("FontSize"));
        // updateWidgets puts the size in with setEditText, which has an effect only on an editable
        // combo.
        FontSize->setEditable(true);
        sizeRow->addWidget(useStandardFontSize);
        sizeRow->addWidget(FontSize);
        sizeRow->addStretch(1);
        fontColumn->addLayout(sizeRow);
        outer->addWidget(EquationFont);

        groupBox = new QGroupBox(tr("Font Modifiers"), page);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        auto *grid = new QGridLayout(groupBox);
        static const char *const rowTexts[5]
            = {"Variables", "Greek Letters", "Functions", "Quoted Text", "Units"};
        static const char *const rowNames[5]
            = {"Variable", "Greek", "Functions", "Quoted", "Units"};
        // One pass builds one modifier row, and the row number ties label, check boxes and record
        // flags together. Row 0 gets the object names "label", "boldVariable" and
        // "italicVariable"; row 1 gets "label_2", "boldGreek" and "italicGreek".
        for (int row = 0; row < 5; ++row) {
            auto *label = new QLabel(tr(rowTexts[row]), groupBox);
            label->setObjectName(
                row == 0 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(row + 1));
            bold[row] = new QCheckBox(tr("Bold"), groupBox);
            bold[row]->setObjectName(QLatin1String("bold") + QLatin1String(rowNames[row]));
            italic[row] = new QCheckBox(tr("Italic"), groupBox);
            italic[row]->setObjectName(QLatin1String("italic") + QLatin1String(rowNames[row]));
            grid->addWidget(label, row, 0);
            grid->addWidget(bold[row], row, 1);
            grid->addWidget(italic[row], row, 2);
        }
        outer->addWidget(groupBox);
        outer->addStretch(1);
    }
};
} // namespace Ui

namespace {
/// The record's bold and italic flags in the order of the modifier rows.
struct ModifierFields
{
    bool *bold[5];
    bool *italic[5];
};

// Returns pointers into o itself, so writing through them changes the record, and they must not
// outlive it. The order has to match rowTexts in setupUi: index 1 is Greek in both places, and
// swapping entries in one of them alone would store flags under the wrong kind of text.
ModifierFields modifierFields(ZrEOptions &o)
{
    return {{&o.VariablesBold, &o.GreekBold, &o.FunctionsBold, &o.QuoteBold, &o.UnitsBold},
        {&o.VariablesItalic, &o.GreekItalic, &o.FunctionsItalic, &o.QuoteItalic, &o.UnitsItalic}};
}

/// Any unit's missing-value result lies above this many points.
constexpr double unreadableSizePoints = 1e11;
} // namespace

ZrEOptionsFontPage::ZrEOptionsFontPage(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsFontPage>())
{
    ui->setupUi(this);
    // clicked is emitted for user action but not for setChecked, so the setChecked calls in
    // updateWidgets do not start another update. The slot is virtual, so the page base's
    // write-then-refill version runs.
    for (QRadioButton *button : {ui->useCurrent, ui->useStandard})
        connect(button, &QAbstractButton::clicked, this, &ZrPropertiesPage::update);
    connect(ui->useStandardFontSize, &QAbstractButton::clicked, this, &ZrPropertiesPage::update);
    // activated is emitted only for the user's choice, not for setCurrentFont.
    connect(ui->FontName, QOverload<int>::of(&QComboBox::activated), this,
        [this] { fontPicked = true; });
}

// Defined here, where the Ui struct is complete: the header only declares it, and unique_ptr needs
// the full type to delete it.
ZrEOptionsFontPage::~ZrEOptionsFontPage() = default;

void ZrEOptionsFontPage::updateWidgets()
{
    if (!options)
        return;
    // The same row index addresses a check box pair and its two record flags, here and in
    // updateOptions.
    const ModifierFields fields = modifierFields(*options);
    for (int row = 0; row < 5; ++row) {
        ui->bold[row]->setChecked(*fields.bold[row]);
        ui->italic[row]->setChecked(*fields.italic[row]);
    }
    (options->useStandardFont ? ui->useStandard : ui->useCurrent)->setChecked(true);
    ui->useStandardFontSize->setChecked(options->useStandardFontSize);
    ui->FontName->setCurrentFont(options->Font);
    fontPicked = false;
    ui->FontSize->setEditText(formatPlainNumber(options->Font.pointSize(), -1));
    // The family and the size switch need the standard font; the size box needs both switches.
    // With useStandardFont true and useStandardFontSize false, only the size box is greyed out.
    ui->FontName->setEnabled(options->useStandardFont);
    ui->FontSize->setEnabled(options->useStandardFont && options->useStandardFontSize);
    ui->useStandardFontSize->setEnabled(options->useStandardFont);
}

void ZrEOptionsFontPage::updateOptions()
{
    if (!options)
        return;
    const ModifierFields fields = modifierFields(*options);
    for (int row = 0; row < 5; ++row) {
        *fields.bold[row] = ui->bold[row]->isChecked();
        *fields.italic[row] = ui->italic[row]->isChecked();
    }
    // Tested against the "current font" button, so if neither button is checked the record gets
    // the standard font.
    options->useStandardFont = !ui->useCurrent->isChecked();
    options->useStandardFontSize = ui->useStandardFontSize->isChecked();
    // Only the family is replaced; the size and the other attributes of the record's font stay as
    // they are.
    if (fontPicked)
        options->Font.setFamily(ui->FontName->currentFont().family());
    fontPicked = false;

    // The unit and the default unit are set to points before the text is parsed, and the result is
    // read back in points as well.
    ZrLength size;
    size.unit = ZrLength::Point;
    size.defaultUnit = ZrLength::Point;
    size.setText(ui->FontSize->currentText());
    // The size is stored only if it is finite, above zero and below the limit for unreadable text;
    // otherwise the record keeps its old size. A result of 12 is stored, while 0 is dropped, as
    // setPointSizeF accepts only sizes greater than zero.
    const double points = size.toPoints();
    if (std::isfinite(points) && points > 0 && points < unreadableSizePoints)
        options->Font.setPointSizeF(points);
}
