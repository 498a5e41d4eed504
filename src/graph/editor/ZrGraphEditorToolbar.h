#pragma once

#include "ZrGraphToolPanel.h"

class QToolButton;

/// The tool palette shown while a graph is edited: the button that opens
/// the function pages, and the six exclusive graph tools.
class ZrGraphEditorToolbar : public ZrGraphToolPanel
{
    Q_OBJECT

public:
    explicit ZrGraphEditorToolbar(QWidget *parent = nullptr);

    void setTool(int tool) override;

    QToolButton *editFunctions;
    QToolButton *select;
    QToolButton *table;
    QToolButton *markedPoint;
    QToolButton *integral;
    QToolButton *tangentLine;
    QToolButton *zoom;
};
