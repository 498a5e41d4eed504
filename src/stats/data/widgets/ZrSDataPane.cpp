/*
 * Stacks the generator toolbar above the data table and wires each toolbar signal to the table
 * slot that does the work. The pane holds no data of its own: attaching a host and refreshing are
 * both handed to the table.
 */
#include "ZrSDataPane.h"

#include "ZrSDataGenToolbar.h"
#include "ZrSDataTable.h"

#include <QVBoxLayout>

namespace {
constexpr int paneSpacing = 2;
} // namespace

ZrSDataPane::ZrSDataPane(QWidget *parent) : QWidget(parent)
{
    // The table is made first, but the order of the addWidget calls below puts the toolbar on top.
    dataTable = new ZrSDataTable(this);
    genToolbar = new ZrSDataGenToolbar(this);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(paneSpacing);
    layout->addWidget(genToolbar);
    layout->addWidget(dataTable);
    connect(genToolbar, &ZrSDataGenToolbar::highlight, dataTable, &ZrSDataTable::toggleHighlight);
    connect(genToolbar, &ZrSDataGenToolbar::mask, dataTable, &ZrSDataTable::toggleMask);
    connect(genToolbar, &ZrSDataGenToolbar::reuseFormula, dataTable, &ZrSDataTable::reuseFormula);
    connect(genToolbar, &ZrSDataGenToolbar::generatePDF, dataTable, &ZrSDataTable::generatePDF);
    connect(genToolbar, &ZrSDataGenToolbar::generateBivariate, dataTable,
        &ZrSDataTable::generateBivariate);
    connect(genToolbar, &ZrSDataGenToolbar::generateTimeSeries, dataTable,
        &ZrSDataTable::generateTimeSeries);
    connect(genToolbar, &ZrSDataGenToolbar::generateDiceRolls, dataTable,
        &ZrSDataTable::generateDiceRolls);
}

void ZrSDataPane::setStatWidget(ZrSDataTableHost *host)
{
    dataTable->setStatWidget(host);
    dataTable->show();
    genToolbar->show();
    dataTable->update();
}

void ZrSDataPane::update()
{
    // Both flags are set before the refresh, so it starts with them in place.
    dataTable->setFormulasStale(true);
    dataTable->setDirty(true);
    dataTable->update();
}
