/*
 * Edits the list of unit names, which the record keeps as one comma-separated text and the page
 * shows with one name on each line. The two conversions swap commas and line breaks and do nothing
 * else to the text.
 */
#include "ZrEOptionsUnits.h"

#include "ZrEOptions.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Ui {
struct ZrEOptionsUnits
{
    QGroupBox *groupBox;
    QPlainTextEdit *units;
    QLabel *label;

    void setupUi(QWidget *page)
    {
        auto tr
            = [](const char *text) { return QCoreApplication::translate("ZrEOptionsUnits", text); };
        page->resize(430, 269);
        groupBox = new QGroupBox(tr("Units"), page);
        groupBox->setObjectName(QStringLiteral("groupBox"));
        units = new QPlainTextEdit(groupBox);
        units->setObjectName(QStringLiteral("units"));
        auto *column = new QVBoxLayout(groupBox);
        column->addWidget(units);
        label = new QLabel(tr("Anything listed here will be detected as a unit and will be "
                              "displayed using the units settings."),
            page);
        label->setObjectName(QStringLiteral("label"));
        label->setWordWrap(true);
        auto *outer = new QHBoxLayout(page);
        outer->addWidget(groupBox, 1);
        outer->addWidget(label, 1);
    }
};
} // namespace Ui

ZrEOptionsUnits::ZrEOptionsUnits(ZrEOptions *options, QWidget *parent)
    : ZrEOptionsPageBase(options, parent), ui(std::make_unique<Ui::ZrEOptionsUnits>())
{
    ui->setupUi(this);
}

ZrEOptionsUnits::~ZrEOptionsUnits() = default;

void ZrEOptionsUnits::updateWidgets()
{
    if (!options)
        return;
    // replace works in place, so it is applied to a copy and the record keeps its commas. "m,cm"
    // appears as two lines.
    QString lines = options->UnitsList;
    ui->units->setPlainText(lines.replace(QLatin1Char(','), QLatin1Char('\n')));
}

void ZrEOptionsUnits::updateOptions()
{
    if (!options)
        return;
    // Each line break becomes a comma, blank lines included, so an empty line between two names is
    // stored as ",,". A comma typed within a line is stored unchanged and splits that line at the
    // next updateWidgets.
    options->UnitsList = ui->units->toPlainText().replace(QLatin1Char('\n'), QLatin1Char(','));
}
