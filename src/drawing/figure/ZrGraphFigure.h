#pragma once

#include "ZrFigure.h"

class ZrOptionGraph4;
class ZrUndoList;

/// What the page needs of a function graph (type code 54): its function
/// editing opened from the graph toolbar, and the document's graph
/// preferences applied to it.
class ZrGraphFigure
{
public:
    virtual ~ZrGraphFigure() = default;

    /// The figure's graph side, or null for any other figure.
    static ZrGraphFigure *of(ZrFigure *figure) { return dynamic_cast<ZrGraphFigure *>(figure); }

    /// The graph takes the page's undo list and opens its function editing.
    virtual void editGraph(ZrUndoList *undoList) = 0;
    /// The fields of the graph preferences on the figure's graph.
    virtual void applyGraphPreferences(const ZrOptionGraph4 &preferences) = 0;
    /// The page undid or redid a group: a graph whose record it changed
    /// lays out and recalculates now, so what the record derives is current
    /// before any paint.
    virtual void pageUndoRedone() = 0;
};
