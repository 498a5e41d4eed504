#include "ZrGraphProperties5.h"

#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrAScalesPage.h"
#include "ZrGFunctionsPage.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphWidget.h"
#include "ZrInteraction.h"

#include <QPushButton>

ZrGraphProperties5::ZrGraphProperties5(ZrGraphWidget *graph, QWidget *parent)
    : ZrTreeProperties(true, parent), graph(graph)
{
    applyButton()->hide();
    setWindowTitle(tr("Graph Properties"));
    ZrOptionPlane5 *plane = &graph->options.plane;
    axesPage = new ZrAAxesPage(plane);
    scalesPage = new ZrAScalesPage(plane);
    gridPage = new ZrAGridPage(plane);
    functionsPage = new ZrGFunctionsPage(graph);
    quickEntryPage = new ZrGQuickEntryPage(graph);
    addPage(tr("Axes"), axesPage);
    addPage(tr("Scales"), scalesPage);
    addPage(tr("Grid"), gridPage);
    addPage(tr("Function Properties"), functionsPage);
    addPage(tr("Quick Entry"), quickEntryPage);
    setCurrentPage(quickEntryPage);
}

void ZrGraphProperties5::setAsDefault()
{
    updateCurrentPageDefaults();
    graph->options.writeSettings(ZrOptionGraph4::defaultsPrefix);
    ZrInteraction::instance().beep();
}
