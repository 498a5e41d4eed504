#pragma once

#include "ZrTreeProperties.h"

class QScrollArea;
class ZrAAxesPage;
class ZrAGridPage;
class ZrAScalesPage;
class ZrGFunctionsPage;
class ZrGQuickEntryPage;
class ZrGraphWidget;

/// "Graph Properties": the axes, scales and grid of the graph's plane, its
/// function properties and the quick entry of function texts, editing the
/// graph in place. It opens on "Quick Entry"; "Apply" is hidden. The caller
/// records the undo step (and puts the graph back on Cancel).
class ZrGraphProperties5 : public ZrTreeProperties
{
    Q_OBJECT

public:
    ZrGraphProperties5(ZrGraphWidget *graph, QWidget *parent = nullptr);

    ZrGraphWidget *graph;
    ZrAAxesPage *axesPage;
    ZrAScalesPage *scalesPage;
    ZrAGridPage *gridPage;
    ZrGFunctionsPage *functionsPage;
    ZrGQuickEntryPage *quickEntryPage;
    /// Holds the pages; null when the dialog's layout had no page stack.
    QScrollArea *pageScroll = nullptr;

public slots:
    /// Commits the shown page, writes every graph option as the "ZrG"
    /// defaults (with its sub-groups) at once and beeps; stays open.
    void setAsDefault() override;

    /// Shown, the dialog first takes the size of its pages where the
    /// screen's available room holds it, else that room (the pages scroll).
    void setVisible(bool visible) override;

private:
    void fitScreen();
};
