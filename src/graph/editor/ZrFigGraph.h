#pragma once

#include "ZrEditDataFunction.h"
#include "ZrFigRectBase.h"
#include "ZrGraphFigure.h"
#include "ZrOptionsAnnotation.h"

/// A function graph on a page (tool 54): an upright panel holding a whole
/// graph document in its style record. The graph is laid out in the frame
/// at scale 1 and painted with the page's painter; the page's zoom reaches
/// it only through the figure scale. Every change of frame, style, options
/// or constants marks the graph, which recalculates before it next paints
/// or answers.
class ZrFigGraph : public ZrFigNoRotateRectBase, public ZrGraphFigure
{
    Q_OBJECT

public:
    /// Four corners, type code 54, the graph options of the "ZrG" defaults,
    /// no functions; tables of values take no margins.
    ZrFigGraph();
    ZrFigGraph &operator=(const ZrFigGraph &other);

    /// Marks the graph when the flag changes or the record's stored form
    /// is not the one of its last layout (an undo restored fields).
    void updateTransform(bool flag) override;
    /// Mode 0 the graph, 1 the frame's outline, 3 the outline and the
    /// graph without its annotations; nothing otherwise. The attachments
    /// are solved last.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    /// A graph that needs it is laid out and recalculated first
    /// (`ensureLaidOut`).
    void solveAttachments(int depth) override;
    /// Graph tools 0, 1, 3, 4, 5 and 6.
    bool handlesGraphTool(int tool) const override;
    bool isGraphLike() const override { return true; }
    bool isGraph() const override { return true; }
    bool hasOwnGrid() const override { return true; }
    /// Shows exactly the constants the graph uses; true when any is shown.
    bool setGraphContext(ZrConstantSet *constants) override;
    unsigned constantsInUse() override;
    /// The whole graph, then marked.
    void assignStyleRecord(ZrEditData *to, const ZrEditData *from) override;
    std::unique_ptr<ZrEditData> newEditData() override;
    /// No overlay of the graph stays selected.
    void deselected() override;
    /// No points.
    void collectCharacteristicPoints(
        std::vector<GADAttractedPoint> *candidates, int level) override;
    /// The frame base's shapes; a frame the graph was not laid out in is
    /// laid out at once (`ensureLaidOut`), as the graph stores its layout
    /// rectangle: the figure's record is the same before and after a paint.
    /// A move of the frame (translate) is laid out and recalculated here
    /// alone, so that its repaint only paints.
    void recompute() override;
    /// The frame (a click inside selects the graph).
    bool distanceTest(ZrVector pos, double tolerance) override;
    /// -2 off the handles, so that the page leaves the press to the graph.
    int controlPointAt(ZrVector &pos) override;
    void dragControlPoint(int index, const GADAttractedPoint &candidate, ZrVector position,
        bool store, bool bySolver) override;
    /// The page's constants, for the graph too.
    void setConstantSet(ZrConstantSet *constants) override;
    /// The constants again, marked, then the attachments solved.
    void refresh() override;
    void setGraphOption(int option) override;
    /// The graph tools' events, handed to the graph's editing interface with
    /// the tool and the page zoom; a null event is not handled.
    bool graphPress(QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation,
        bool *pressFlag, double zoom) override;
    bool graphDrag(QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation,
        bool *pressFlag, double zoom) override;
    bool graphRelease(QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation,
        bool *pressFlag, double zoom) override;
    /// Only the zoom; false.
    bool graphHover(QMouseEvent *event, ZrUndoList *undoList, int tool, ZrAnnotation *annotation,
        double zoom) override;
    /// The page's right release (and its "Edit Properties..."): the graph's
    /// menus or its properties.
    bool graphDoubleClick(QMouseEvent *event, ZrUndoList *undoList, int tool,
        ZrAnnotation *annotation, double zoom) override;
    bool graphKeyEvent(QKeyEvent *event, ZrUndoList *undoList, ZrAnnotation *annotation) override;
    /// The point of interest an attached point holds, as it now lies on the
    /// graph, in page units.
    ZrVector pointForTarget(const ZrAttachmentTarget &target) override;
    /// The point of interest under the position as a "Point on figure"
    /// candidate carrying its link.
    void attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count) override;
    /// The annotation of what lies under the position (page units); true
    /// when the graph found something.
    bool createAnnotation(ZrAnnotation *annotation, QPoint pos) override;
    /// The linked point's parameters as the point now is, when it kept its
    /// kind; other annotations keep theirs.
    void evaluateVariables(ZrAnnotation *annotation) override;
    /// The graph is edited through its own menus: 1, no dialog.
    int showProperties(ZrUndoList *undoList, QPoint pressPos, QPoint pressGlobalPos) override;
    QString statusTemplate() override;
    QString labelTemplate() override { return QString(); }

    void editGraph(ZrUndoList *undoList) override;
    void applyGraphPreferences(const ZrOptionGraph4 &preferences) override;
    /// The graph's own records (options, overlays) restore fields without
    /// marking: a record that is not the one of the last layout is laid out
    /// and recalculated now.
    void pageUndoRedone() override;

    void setGraphTool(int tool);
    /// Every recalculation flag of the graph.
    void markGraph();
    /// The page scale, a scale below 0.05 first reset to 1.
    double figureScale();
    /// The frame's bounds at scale 1, where the graph is laid out.
    QRect paintRect();
    /// Lays the graph out in its frame on a scratch image at the last
    /// paint's resolution, and recalculates it, unless its last layout was
    /// for this frame and nothing of the graph changed since.
    void ensureLaidOut();

    ZrEditDataFunction *graphRecord() const
    {
        return static_cast<ZrEditDataFunction *>(style.get());
    }
    ZrGraphWidget &graph() const { return graphRecord()->graph; }

    /// The last `distanceTest`: 0 nothing, 1 the frame, 2 a table of values.
    qint32 lastHit = 0;

private:
    void handOver(int tool, double zoom);
    /// The graph's point-of-interest annotation at the page position.
    ZrAnnotation annotationAt(ZrVector pos, bool *found);

    /// The graph record's stream form.
    QByteArray storedForm() const;

    /// The frame of the graph's last layout; null before the first.
    QRect laidOutFrame;
    /// The record's stream form at the last layout and recalculation.
    QByteArray laidOutForm;
    /// The look of the annotations made from the graph, read once.
    ZrOptionsAnnotation annotationLook;
};
