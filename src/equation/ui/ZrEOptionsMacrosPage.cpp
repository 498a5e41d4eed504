/*
 * Shows the record's flat shortcut list as editable lines and turns the edited lines back into a
 * flat list. Pairing rests on position alone: separators alternate between the middle of a pair
 * and its end.
 */
#include "ZrEOptionsMacrosPage.h"

#include "ZrEOptions.h"
#include "ZrNumberText.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEOptionsMacrosPage
{
    QGroupBox *groupBox;
    QPlainTextEdit *plainTextEdit;

    void setupUi(QWidget *page)
    {
        page->resize(539, 381);
        groupBox
            = new QGroupBox(QCoreApplication::translate("ZrEOptionsMacrosPage", "Shortcuts"), page);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        plainTextEdit = new QPlainTextEdit(groupBox);
        plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
        auto *column = new QVBoxLayout(groupBox);
        column->addWidget(plainTextEdit);
        auto *outer = new QVBoxLayout(page);
        outer->addWidget(groupBox);
    }
};
} // namespace Ui

namespace {
// This is the separator used in the record; the guillemet below appears only in the editor.
constexpr QChar entrySeparator(u'%');
constexpr QChar pairSeparator(u'\x00BB'); // right guillemet
} // namespace

ZrEOptionsMacrosPage::ZrEOptionsMacrosPage(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsMacrosPage>())
{
    ui->setupUi(this);
}

ZrEOptionsMacrosPage::~ZrEOptionsMacrosPage() = default;

void ZrEOptionsMacrosPage::updateWidgets()
{
    if (!options)
        return;
    QString lines = options->MacroList;
    // True while the next separator falls inside a pair. Thus "a%b%c%d" is shown as "a»b" and
    // "c»d" on two lines. The loop edits a copy, so the record is unchanged.
    bool withinPair = true;
    for (QChar &c : lines) {
        if (c == entrySeparator) {
            c = withinPair ? pairSeparator : QChar(u'\n');
            withinPair = !withinPair;
        }
    }
    ui->plainTextEdit->setPlainText(lines);
}

void ZrEOptionsMacrosPage::updateOptions()
{
    if (!options)
        return;
    QString list = ui->plainTextEdit->toPlainText();
    // All three marks become the same separator, so a "%" typed in the editor also splits an
    // entry.
    list.replace(QLatin1Char('\n'), entrySeparator)
        .replace(QLatin1Char('\t'), entrySeparator)
        .replace(pairSeparator, entrySeparator);
    // A line break at the end of the text would otherwise leave a separator after the last entry.
    stripTrailingChar(list, entrySeparator);
    options->MacroList = list;
}
