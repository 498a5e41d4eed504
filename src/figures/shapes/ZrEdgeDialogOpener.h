#pragma once

class ZrEdgeData;
class ZrFigure;

/// The "Edge Properties" dialog for one side record, installed by the
/// property dialogs' library; without one the figures beep.
class ZrEdgeDialogOpener
{
public:
    /// The dialog's vertex button: hidden, "Add Vertex" or "Delete Vertex".
    /// With a button shown the opener connects the dialog's `addVertex()`
    /// and `deleteVertex()` to the polygon's slots of those names.
    enum VertexButton { NoVertexButton, AddVertexButton, DeleteVertexButton };

    virtual ~ZrEdgeDialogOpener() = default;
    /// Edits the record of side `side` of the figure; true when accepted.
    virtual bool editEdge(ZrFigure *figure, int side, ZrEdgeData *edge, VertexButton button) = 0;

    /// Not owned; null removes it.
    static void install(ZrEdgeDialogOpener *opener);
    static ZrEdgeDialogOpener *installed();
};
