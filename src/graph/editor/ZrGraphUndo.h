#pragma once

#include "ZrOptionFunction4.h"
#include "ZrUndoRec.h"

#include <QPointer>

class ZrGraphWidget;

/// A per-function toggle of a graph: reaches the flag through the graph and
/// the function's index at every exchange, since the function vector is
/// replaced by other edits (an undone properties edit, the shading's
/// boundaries, the entry controls). An index outside the vector, or a graph
/// that is gone, does nothing.
class ZrUndoFunctionFlag : public ZrUndoRec
{
public:
    /// Keeps the flag's value now; the caller toggles it afterwards.
    ZrUndoFunctionFlag(ZrGraphWidget *graph, int function, bool ZrOptionFunction4::*flag);

    void undo() override { exchange(); }
    void redo() override { exchange(); }

    /// The other state of the flag.
    bool saved = false;

private:
    /// The live flag; null when the function is not there.
    bool *liveFlag() const;
    void exchange();

    QPointer<ZrGraphWidget> graph;
    int function;
    bool ZrOptionFunction4::*flag;
};
