#pragma once

#include <QWidget>

/// The graph editor's tool buttons as the drawing document holds them: one
/// signal per button and the check of the current graph tool. The graph
/// editor's toolbar implements it; the shell installs and shows it.
class ZrGraphToolPanel : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    /// Checks the button of the graph tool (0 select, 1 integral, 3 zoom,
    /// 4 tangent line, 5 marked point, 6 table); emits nothing.
    virtual void setTool(int tool) = 0;

signals:
    void graphToolbarEditFunctions();
    void graphToolbarSelect();
    void graphToolbarTable();
    void graphToolbarMarkedPoint();
    void graphToolbarIntegral();
    void graphToolbarTangentLine();
    void graphToolbarZoom();
};
