/*
 * Builds four combo boxes of logic characters and keeps their choices in four text fields of a
 * ZrEOptions record. The constructor fills each combo with characters whose item data is the
 * decimal code as text; updateWidgets finds the item by that text and updateOptions stores it. The
 * row number links combo, character list and record field, so all three must keep the same order.
 * A newly filled combo stands at its first item, so updateWidgets has to run before updateOptions
 * or those first items would replace the record's codes.
 */
#include "ZrEOptionsLogicPage.h"

#include "ZrEOptions.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

#include <array>

namespace Ui {
struct ZrEOptionsLogicPage
{
    /// "and", "implies", "not", "iff".
    QComboBox *symbol[4];

    void setupUi(QWidget *page)
    {
        auto tr = [](const char *text) {
            return QCoreApplication::translate("ZrEOptionsLogicPage", text);
        };
        page->resize(341, 234);
        static const char *const labelNames[4] = {"label", "label_2", "label_3", "label_4"};
        static const char *const labelTexts[4]
            = {"And Symbol", "Implies Symbol", "Not Symbol", "Iff Symbol"};
        static const char *const comboNames[4]
            = {"andSymbol", "impliesSymbol", "notSymbol", "iffSymbol"};
        auto *form = new QFormLayout;
        for (int row = 0; row < 4; ++row) {
            auto *label = new QLabel(tr(labelTexts[row]), page);
            label->setObjectName(QLatin1String(labelNames[row]));
            symbol[row] = new QComboBox(page);
            symbol[row]->setObjectName(QLatin1String(comboNames[row]));
            form->addRow(label, symbol[row]);
        }
        auto *outer = new QHBoxLayout(page);
        outer->addLayout(form);
        outer->addStretch(1);
    }
};
} // namespace Ui

namespace {
// Points at the record's own strings, in the row order of the combos.
std::array<QString *, 4> codeFields(ZrEOptions &o)
{
    return {&o.logicAnd, &o.logicImplies, &o.logicNot, &o.logicIff};
}
} // namespace

ZrEOptionsLogicPage::ZrEOptionsLogicPage(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsLogicPage>())
{
    ui->setupUi(this);
    // Rows with fewer than three characters are padded with 0, which the loop below skips.
    static const std::array<std::array<char16_t, 3>, 4> characters = {{
        {0x0026, 0x2227, 0x2022}, // & and bullet
        {0x2283, 0x2192, 0}, // superset, right arrow
        {0x007E, 0x00AC, 0}, // tilde, not sign
        {0x2261, 0x2194, 0}, // identical to, left-right arrow
    }};
    for (int row = 0; row < 4; ++row) {
        for (char16_t code : characters[row]) {
            // The item shows the character and carries its code in decimal: 0x2227 is stored as
            // "8743".
            if (code)
                ui->symbol[row]->addItem(QString(QChar(code)), QString::number(code));
        }
    }
}

ZrEOptionsLogicPage::~ZrEOptionsLogicPage() = default;

void ZrEOptionsLogicPage::updateWidgets()
{
    if (!options)
        return;
    const auto fields = codeFields(*options);
    for (int row = 0; row < 4; ++row) {
        // Item data are texts: look for a text, never a number.
        ui->symbol[row]->setCurrentIndex(ui->symbol[row]->findData(
            *fields[row], Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

void ZrEOptionsLogicPage::updateOptions()
{
    if (!options)
        return;
    // Every field is overwritten, as a combo without a current item writes an empty text too.
    const auto fields = codeFields(*options);
    for (int row = 0; row < 4; ++row) {
        QComboBox *combo = ui->symbol[row];
        *fields[row]
            = combo->currentIndex() < 0 ? QStringLiteral("") : combo->currentData().toString();
    }
}
