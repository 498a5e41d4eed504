#pragma once

#include "ZrAnnotation.h"
#include "ZrGraphOverlay.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrOptionFunction4.h"
#include "ZrTableOfValues.h"
#include "ZrTangentLine.h"
#include "ZrUndoList.h"
#include "ZrVector.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPainter;
class ZrAnnotationList;
class ZrFunction5;
class ZrGraphWidget;
class ZrOptionsAnnotation;
class ZrPointOfInterest;

/// Turns the mouse, the keys, the context menus and the property dialogs
/// of a graph into edits of that graph, each one undo group on its undo
/// list. It keeps no graph of its own: every entry point names the graph
/// (and the undo list) and the menu slots use those of the release that
/// opened the menu.
///
/// Split by responsibility: right button, menus, property edits and
/// toggles (ZrG5UiInterface.cpp); tools, drags, keys and ranges
/// (ZrG5UiInterfaceTools.cpp); annotations (ZrG5UiInterfaceAnnotations.cpp).
class ZrG5UiInterface : public QObject
{
    Q_OBJECT

public:
    /// The tools of the graph toolbar.
    enum Tool {
        SelectTool = 0,
        IntegralTool = 1,
        NoTool = 2,
        ZoomTool = 3,
        TangentTool = 4,
        MarkedPointTool = 5,
        TableTool = 6
    };
    /// Ranges beyond this are refused by zooming out.
    static constexpr double rangeLimit = 1e9;
    /// Zooming in refuses a range this narrow or narrower.
    static constexpr double narrowestRange = 5e-8;

    /// Sets *currentTool to the select tool. annotations is null for a
    /// graph without a list of its own.
    ZrG5UiInterface(int *currentTool, int *selectedAnnotation, ZrAnnotationList *annotations);
    ~ZrG5UiInterface() override;
    ZrG5UiInterface(const ZrG5UiInterface &) = delete;
    ZrG5UiInterface &operator=(const ZrG5UiInterface &) = delete;

    // Entry points; each answers whether the graph must be repainted.

    /// The left button only.
    bool mousePress(QMouseEvent *event, ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation);
    bool leftRelease(QMouseEvent *event, ZrGraphWidget *graph, ZrUndoList *undoList,
        ZrAnnotation *pointerAnnotation);
    /// The function menu, an annotation edit, the table menu, a zoom out or
    /// the graph properties, by what lies under the pointer.
    bool rightRelease(QMouseEvent *event, ZrGraphWidget *graph, ZrUndoList *undoList,
        ZrAnnotation *pointerAnnotation, ZrOptionsAnnotation *annotationOptions);
    bool mouseMove(QMouseEvent *event, ZrGraphWidget *graph, ZrUndoList *undoList,
        ZrAnnotation *pointerAnnotation, ZrOptionsAnnotation *annotationOptions);
    /// Accepts the keys it handles.
    bool keyPress(ZrGraphWidget *graph, ZrUndoList *undoList, QKeyEvent *event,
        ZrAnnotation *pointerAnnotation);
    /// The graph properties for the graph; true.
    bool editFunctions(ZrGraphWidget *graph, ZrUndoList *undoList, int page);
    /// Escape with the button held: the steps the drag recorded are taken
    /// back (the graph as at the press, the undo list as before it), the
    /// previews, rubber band and pan go, and the release does nothing.
    /// False when no drag is held.
    bool cancelDrag(ZrGraphWidget *graph);

    /// Every annotation and every overlay.
    void selectAll(ZrGraphWidget *graph);
    bool hasSelection(ZrGraphWidget *graph) const;
    /// The selected annotations and overlays, in one group.
    bool deleteSelection(ZrGraphWidget *graph, ZrUndoList *undoList);

    // Transient decorations, painted last; each answers its flag.
    bool paintIntegralPreview(QPainter *painter);
    bool paintTangentPreview(QPainter *painter);
    bool paintRubberBand(QPainter *painter);

    // Menus: built with their actions (the caller owns them), run through
    // the dialog seam.
    /// The menu of a point annotation; also sets menuFunction and
    /// menuAnnotation.
    std::unique_ptr<QMenu> functionMenu(const ZrAnnotation &annotation);
    void showFunctionMenu(const ZrAnnotation &annotation, QPoint globalPos);
    /// The menu of the selected table.
    std::unique_ptr<QMenu> tableMenu();
    void showTableMenu(QPoint globalPos);

    // Property edits of the selected overlay: the record is built before
    // the dialog; accepted, it is pushed in its own group; cancelled, the
    // item is put back and nothing is recorded.
    bool editTangentLine();
    bool editIntegral();
    bool editMarkedPoint();
    /// The annotation's properties dialog, recorded as one step (a cancel
    /// too).
    void editAnnotation(ZrUndoList *undoList, ZrOptionsAnnotation *options);

    // Finished tool overlays: the graph's add first; only an overlay it
    // takes is recorded, a refused one is deleted. True when taken.
    bool addIntegral();
    bool addTangentLine();
    bool addMarkedPoint();
    bool addTable();

    // Plane ranges, each one group with the plane record. A bound that is
    // not finite beeps and changes nothing.
    bool setRanges(ZrGraphWidget *graph, ZrUndoList *undoList, double xMin, double xMax,
        double yMin, double yMax);
    /// The view follows the pointer from from to to.
    bool pan(
        ZrGraphWidget *graph, ZrUndoList *undoList, const ZrMouseRec &from, const ZrMouseRec &to);
    /// By the zoom ratio about the view's centre, or into the rubber band (a
    /// click: by 2 about it).
    void zoomToRect(ZrGraphWidget *graph, ZrUndoList *undoList, bool useZoomRatio);
    /// Every bound times the zoom ratio, or times 2; about the origin.
    void zoomByFactor(ZrGraphWidget *graph, ZrUndoList *undoList, bool useZoomRatio);

    /// A function the tools can use: recognised, explicit, supported.
    static bool isExplicitGraphable(const ZrFunction5 &function);

    ZrGraphWidget *graph = nullptr;
    /// The list the tools record on (the page's); not owned, null once gone.
    QPointer<ZrUndoList> undoList;
    /// The function menu leaves out "Add Blank Annotation".
    bool noBlankAnnotation = false;
    int menuFunction = -1;
    int *currentTool;
    int *selectedAnnotation;
    /// Null for a graph without its own list.
    ZrAnnotationList *annotations;
    ZrAnnotation menuAnnotation;
    ZrVector menuValue;
    QPoint menuPos;
    QPoint menuGlobalPos;
    QPoint lastGlobalPos;
    bool moved = false;
    bool buttonDown = false;
    /// Escape ended the drag: its release does nothing.
    bool cancelled = false;
    /// The list whose stretch holds the steps of the drag under way; null
    /// before its first step.
    QPointer<ZrUndoList> dragList;
    /// The dragged overlay as at the drag's first step; the release folds
    /// the drag's steps into it, so that one drag is one undo step.
    std::unique_ptr<ZrUndoRec> dragState;
    /// The list's recorded groups when the drag's stretch began.
    int recordedBeforeDrag = 0;
    /// Widget positions are divided by it.
    double zoom = 1.0;
    bool panning = false;
    ZrMouseRec pressRec;
    ZrMouseRec moveRec;
    ZrIntegralFunction newIntegral;
    ZrTangentLine newTangentLine;
    ZrMarkedPoint newMarkedPoint;
    ZrTableOfValues newTable;
    bool integralPreview = false;
    bool tangentPreview = false;
    /// Widget coordinates divided by the zoom.
    QRect rubberBandRect;
    bool rubberBand = false;

signals:
    void movingFocus();
    /// A new annotation for a graph without its own list.
    void addAnnotation(ZrAnnotation annotation);

public slots:
    void _edit();
    void _addAnnotation();
    void _addBlankAnnotation();
    void _editFunctions(int page);
    void _editTable();
    void _copyTableToClipboard();
    void _flipTableOrientation();
    void _unallocatedslot();
    void Flip1stDerivative();
    void Flip2ndDerivative();
    void FlipPlotAsPoints();
    void FlipHAsym();
    void FlipVAsym();
    void FlipShowDomain();
    void FlipDrawArrows();

private:
    /// Position divided by the zoom (truncated), its plane value, the
    /// screen position.
    ZrMouseRec pointerOf(QMouseEvent *event) const;
    /// The selected flag of one function, recorded as one step.
    void flipFunctionFlag(bool ZrOptionFunction4::*flag);
    /// Hands a finished overlay to the graph; records it when taken.
    template<typename T, typename List>
    bool addOverlay(T *overlay, List &list, int (ZrGraphWidget::*add)(T *));
    /// Runs an overlay dialog on the selected item with its record.
    template<typename T, typename Dialog> bool editOverlay(T *item);
    /// Adds the annotation to the list with its record, or emits it.
    void addBuiltAnnotation(std::unique_ptr<ZrAnnotation> annotation);

    // Tools (ZrG5UiInterfaceTools.cpp).
    bool selectAtPress(ZrGraphWidget *graph);
    bool selectAtRelease(ZrGraphWidget *graph);
    bool selectInRubberBand(ZrGraphWidget *graph);
    bool onAxisStrip(const ZrVector &value) const;
    void startRubberBand();
    bool dragSelection(ZrGraphWidget *graph, ZrUndoList *undoList);
    void nudgeSelection(
        ZrGraphWidget *graph, ZrUndoList *undoList, double dx, double dy, double dt);
    void clearSelections(ZrGraphWidget *graph);
    void pressIntegral(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation);
    void pressTangent(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation);
    bool releaseIntegral(
        ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation, const ZrMouseRec &pointer);
    bool releaseMarkedPoint(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation);
    bool releaseTable(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation);
    /// The four bounds of the plane record; false when one does not read.
    bool readRanges(ZrGraphWidget *graph, double bounds[4]) const;
    static bool isInside(int index, int count);
    /// The plane record's key zoom ratio, or 0 when it is unusable.
    double zoomRatio(ZrGraphWidget *graph) const;
};
