#pragma once

#include "ZrFigure.h"

class ZrOptionStat3;

/// What the page needs of a statistics graph (type code 55): the document's
/// preferences applied to its axes, and a relay after the page's own undo
/// or redo so that an open or closed statistics editor follows the
/// restored cells.
class ZrStatFigure
{
public:
    virtual ~ZrStatFigure() = default;

    /// The figure's statistics side, or null for any other figure.
    static ZrStatFigure *of(ZrFigure *figure) { return dynamic_cast<ZrStatFigure *>(figure); }

    /// The axis appearance of the statistics preferences on the figure's
    /// document.
    virtual void applyStatisticsPreferences(const ZrOptionStat3 &preferences) = 0;
    /// After the page's undo list ran: the editor's data table takes the
    /// restored cells into the document.
    virtual void pageUndoRedone() = 0;
};
