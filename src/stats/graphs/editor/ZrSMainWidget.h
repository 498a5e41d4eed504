#pragma once

#include <QPointer>
#include <QSplitter>
#include <QWidget>

class QHBoxLayout;
class ZrSDataPane;
class ZrSGraphControlToolbar;
class ZrSStatTable;
class ZrStatWidget;
class ZrSMainWidget;

/// The graph control toolbar to the left of the statistics widget.
class ZrSGraphPane : public QWidget
{
    Q_OBJECT

public:
    explicit ZrSGraphPane(QWidget *parent = nullptr);
    /// Deletes the toolbar, then the widget when it owns it.
    ~ZrSGraphPane() override;

    /// The toolbar takes the widget's document; a new widget replaces the
    /// shown one in the layout (the old one hidden, not deleted).
    void setStatWidget(ZrStatWidget *widget, bool ownsWidget);
    ZrSGraphControlToolbar *toolbar() const { return graphToolbar; }
    ZrStatWidget *statWidget() const { return shown; }

public slots:
    /// The widget's updateAll(), then a repaint. Hides QWidget::update().
    virtual void update();

private:
    ZrSGraphControlToolbar *graphToolbar = nullptr;
    ZrStatWidget *shown = nullptr;
    /// The widget in the layout, which a detach leaves there.
    QPointer<ZrStatWidget> laidOut;
    QHBoxLayout *row = nullptr;
    bool ownsWidget = false;
};

/// The statistics table above the graph pane.
class ZrSRightHandPane : public QSplitter
{
    Q_OBJECT

public:
    explicit ZrSRightHandPane(ZrSMainWidget *parent = nullptr);
    ~ZrSRightHandPane() override;

    /// The statistics table first, then the graph pane.
    void setStatWidget(ZrStatWidget *widget, bool ownsWidget);
    ZrSGraphPane *graphPane() const { return graph; }
    ZrSStatTable *statTable() const { return table; }

public slots:
    /// The shown widget's updateAll(), then a repaint. Hides
    /// QWidget::update().
    virtual void update();

private:
    ZrSGraphPane *graph = nullptr;
    ZrSStatTable *table = nullptr;
};

/// The statistics editor: the data pane beside the statistics table and
/// the graph, all working on the attached statistics widget's document and
/// undo list, each change passed on through `notify()` and `update()`.
class ZrSMainWidget : public QSplitter
{
    Q_OBJECT

public:
    explicit ZrSMainWidget(QWidget *parent = nullptr);
    ~ZrSMainWidget() override;

    /// Attaches a widget (or none, hiding both panes) to every pane.
    void setStatWidget(ZrStatWidget *widget, bool ownsWidget);
    ZrStatWidget *statWidget() const { return attached; }
    ZrSDataPane *dataPane() const { return data; }
    ZrSRightHandPane *rightHandPane() const { return rightHand; }

public slots:
    /// A repaint only. Hides QWidget::update().
    virtual void update();

private:
    ZrSDataPane *data = nullptr;
    ZrSRightHandPane *rightHand = nullptr;
    ZrStatWidget *attached = nullptr;
};
