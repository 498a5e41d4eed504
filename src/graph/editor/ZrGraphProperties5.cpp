#include "ZrGraphProperties5.h"

#include "ZrAAxesPage.h"
#include "ZrAGridPage.h"
#include "ZrAScalesPage.h"
#include "ZrGFunctionsPage.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphWidget.h"
#include "ZrInteraction.h"

#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>

#include <algorithm>

namespace {
/// Room kept below and beside the dialog for the window frame.
constexpr int frameRoom = 40;
} // namespace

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

    // The pages scroll where the screen is too small for them, so that OK
    // and Cancel stay on it.
    if (auto *stack = findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))) {
        pageScroll = new QScrollArea(this);
        pageScroll->setObjectName(QStringLiteral("pageScroll"));
        pageScroll->setFrameShape(QFrame::NoFrame);
        pageScroll->setWidgetResizable(true);
        QLayoutItem *replaced = layout() ? layout()->replaceWidget(stack, pageScroll) : nullptr;
        if (replaced) {
            delete replaced;
            pageScroll->setWidget(stack);
        } else {
            delete pageScroll;
            pageScroll = nullptr;
        }
    }
}

void ZrGraphProperties5::setVisible(bool visible)
{
    // Sized before the dialog is placed, so that it is placed on the screen.
    if (visible && !isVisible())
        fitScreen();
    ZrTreeProperties::setVisible(visible);
}

void ZrGraphProperties5::fitScreen()
{
    const QScreen *shown = screen();
    if (!shown)
        return;
    ensurePolished();
    const QRect room = shown->availableGeometry().adjusted(0, 0, -frameRoom, -frameRoom);
    // The whole pages where they fit: a scroll area's own hint is capped.
    QSize wanted = sizeHint();
    if (pageScroll && pageScroll->widget())
        wanted
            += (pageScroll->widget()->sizeHint() - pageScroll->sizeHint()).expandedTo(QSize(0, 0));
    resize(std::min(wanted.width(), room.width()), std::min(wanted.height(), room.height()));
}

void ZrGraphProperties5::setAsDefault()
{
    updateCurrentPageDefaults();
    graph->options.writeSettings(ZrOptionGraph4::defaultsPrefix);
    ZrInteraction::instance().beep();
}
