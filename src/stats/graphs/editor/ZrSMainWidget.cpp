/*
 * Assembles the statistics editor from nested splitters and passes one statistics widget down
 * through them: the main widget gives it to the data pane and the right-hand pane, which gives it
 * to the statistics table and the graph pane. Only the graph pane lays the widget out, and only it
 * may delete it. Changes travel by signal: an edit in the data table or on the toolbar emits
 * notify, which refreshes the other views. Links to a particular widget or its UI manager are made
 * on attaching, so they are unique connections that a repeated attach cannot double.
 */
#include "ZrSMainWidget.h"

#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSGraphControlToolbar.h"
#include "ZrSStatTable.h"
#include "ZrSUiManager.h"
#include "ZrStatWidget.h"

#include <QHBoxLayout>
#include <QMetaMethod>

namespace {
constexpr int dataPaneMinimumWidth = 20;
constexpr int tableHeight = 150;
constexpr int graphPaneHeight = 300;
constexpr int graphSpacing = 2;
constexpr int graphStretch = 5;

// The vertical policy is the same for all callers; only the horizontal policy and the two
// stretches vary.
QSizePolicy policy(QSizePolicy::Policy horizontal, int horizontalStretch, int verticalStretch)
{
    QSizePolicy result(horizontal, QSizePolicy::MinimumExpanding);
    result.setHorizontalStretch(horizontalStretch);
    result.setVerticalStretch(verticalStretch);
    return result;
}
} // namespace

// ---- ZrSGraphPane

ZrSGraphPane::ZrSGraphPane(QWidget *parent) : QWidget(parent)
{
    // Created without a parent and not yet in the row: it joins the layout when the first widget
    // is attached, and the destructor deletes it in either case.
    graphToolbar = new ZrSGraphControlToolbar(nullptr);
    row = new QHBoxLayout(this);
    setLayout(row);
}

ZrSGraphPane::~ZrSGraphPane()
{
    // The toolbar was handed the widget's data and undo list, so it goes before the widget does.
    delete graphToolbar;
    graphToolbar = nullptr;
    if (ownsWidget)
        delete shown;
}

void ZrSGraphPane::setStatWidget(ZrStatWidget *widget, bool owns)
{
    // Ownership and the toolbar's data are renewed ahead of the same-widget test, so attaching the
    // shown widget again can still change who deletes it.
    ownsWidget = owns;
    graphToolbar->setStatData(
        widget ? widget->statData() : nullptr, widget ? widget->undoList() : nullptr);
    graphToolbar->refreshButtons();
    if (widget == shown)
        return;
    // The widget a detach left in the layout goes too: attaching A, B,
    // null, then A would otherwise show B beside A.
    if (laidOut && widget && laidOut != widget) {
        laidOut->hide();
        row->removeWidget(graphToolbar);
        row->removeWidget(laidOut);
    }
    // After a detach this is null while laidOut still names the old widget. That difference lets
    // the next attach find what has to leave the row.
    shown = widget;
    if (!widget)
        return;
    laidOut = widget;
    // Toolbar first, which puts it on the left. Qt moves a widget that is already in the layout
    // instead of listing it twice, so attaching the same widget after a detach is fine.
    row->addWidget(graphToolbar);
    row->addWidget(widget);
    widget->show();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(graphSpacing);
    widget->setSizePolicy(policy(QSizePolicy::MinimumExpanding, 1, graphStretch));
    setSizePolicy(policy(QSizePolicy::MinimumExpanding, 1, graphStretch));
    graphToolbar->setSizePolicy(policy(QSizePolicy::Fixed, 0, graphStretch));
    ZrSUiManager *manager = widget->uiManager();
    connect(manager, &ZrSUiManager::editDataset, graphToolbar,
        &ZrSGraphControlToolbar::modifyDataset, Qt::UniqueConnection);
    connect(manager, &ZrSUiManager::editPoint, graphToolbar, &ZrSGraphControlToolbar::editPoint,
        Qt::UniqueConnection);
    connect(manager, &ZrSUiManager::editPlane, graphToolbar, &ZrSGraphControlToolbar::edit,
        Qt::UniqueConnection);
    connect(manager, &ZrSUiManager::editTitle, graphToolbar, &ZrSGraphControlToolbar::editTitle,
        Qt::UniqueConnection);
    // Unique as well: attaching A, null, A again would double it.
    connect(graphToolbar, &ZrSGraphControlToolbar::notify, this, &ZrSGraphPane::update,
        Qt::UniqueConnection);
    update();
}

void ZrSGraphPane::update()
{
    if (shown)
        shown->updateAll();
    QWidget::update();
}

// ---- ZrSRightHandPane

ZrSRightHandPane::ZrSRightHandPane(ZrSMainWidget *parent) : QSplitter(Qt::Vertical, parent)
{
    table = new ZrSStatTable(this);
    graph = new ZrSGraphPane(this);
    addWidget(table);
    addWidget(graph);
    setSizes({tableHeight, graphPaneHeight});
    QSizePolicy tablePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    tablePolicy.setHorizontalStretch(2);
    tablePolicy.setVerticalStretch(0);
    table->setSizePolicy(tablePolicy);
    connect(graph->toolbar(), &ZrSGraphControlToolbar::notify, table, &ZrSStatTable::update);
}

ZrSRightHandPane::~ZrSRightHandPane()
{
    // The table goes first because the graph pane may own the widget the table was given. Deleting
    // a child here also takes it off the splitter's child list, so Qt does not delete it again.
    delete table;
    table = nullptr;
    delete graph;
    graph = nullptr;
}

void ZrSRightHandPane::setStatWidget(ZrStatWidget *widget, bool ownsWidget)
{
    table->setStatWidget(widget);
    graph->setStatWidget(widget, ownsWidget);
}

void ZrSRightHandPane::update()
{
    if (ZrStatWidget *widget = graph->statWidget())
        widget->updateAll();
    QWidget::update();
}

// ---- ZrSMainWidget

ZrSMainWidget::ZrSMainWidget(QWidget *parent) : QSplitter(parent)
{
    data = new ZrSDataPane(this);
    data->setMinimumWidth(dataPaneMinimumWidth);
    rightHand = new ZrSRightHandPane(this);
    addWidget(data);
    addWidget(rightHand);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    ZrSDataTable *table = data->table();
    // One edit in the data table reaches the graph, the statistics table and the toolbar. The link
    // below runs the other way, from the toolbar back to the data table.
    connect(table, &ZrSDataTable::notify, rightHand, &ZrSRightHandPane::update);
    connect(table, &ZrSDataTable::notify, rightHand->statTable(), &ZrSStatTable::update);
    ZrSGraphControlToolbar *toolbar = rightHand->graphPane()->toolbar();
    connect(table, &ZrSDataTable::notify, toolbar, &ZrSGraphControlToolbar::update);
    connect(toolbar, &ZrSGraphControlToolbar::notify, table, &ZrSDataTable::update);
}

ZrSMainWidget::~ZrSMainWidget()
{
    // The data pane works on the attached widget, so it goes before the right-hand pane, which may
    // delete that widget.
    delete data;
    data = nullptr;
    delete rightHand;
    rightHand = nullptr;
}

void ZrSMainWidget::setStatWidget(ZrStatWidget *widget, bool ownsWidget)
{
    attached = widget;
    // Both panes receive a null widget too, before they are hidden, so that they let go of the
    // previous one.
    data->setStatWidget(widget);
    rightHand->setStatWidget(widget, ownsWidget);
    if (!widget) {
        data->hide();
        rightHand->hide();
        return;
    }
    data->show();
    rightHand->show();
    ZrSDataTable *table = data->table();
    ZrSUiManager *manager = widget->uiManager();
    connect(manager, &ZrSUiManager::grabData, table, &ZrSDataTable::beginModifyData,
        Qt::UniqueConnection);
    connect(
        manager, &ZrSUiManager::moveData, table, &ZrSDataTable::modifyData, Qt::UniqueConnection);
    connect(manager, &ZrSUiManager::releaseData, table, &ZrSDataTable::endModifyData,
        Qt::UniqueConnection);
    connect(table, &ZrSDataTable::notify, widget, &ZrGraphicBase::updateAll, Qt::UniqueConnection);
    // The main window has the signal; the properties dialog has none. The
    // editor does not link the shell, so the signal is looked up by name.
    QObject *owner = parent();
    if (!owner)
        return;
    // Both lookups give -1 when the name is not found, and the link is then left out. This step
    // stays last because the returns around it would skip whatever followed.
    const int signal = owner->metaObject()->indexOfSignal("undoRedoCalled()");
    const int slot = table->metaObject()->indexOfSlot("rebuildGrid()");
    if (signal < 0 || slot < 0)
        return;
    connect(owner, owner->metaObject()->method(signal), table, table->metaObject()->method(slot),
        Qt::UniqueConnection);
}

void ZrSMainWidget::update()
{
    QWidget::update();
}
