#pragma once

#include "ZrAnnotation.h"
#include "ZrConstantSet.h"
#include "ZrFunction5.h"
#include "ZrGraphicBase.h"
#include "ZrIntegralFunction.h"
#include "ZrMarkedPoint.h"
#include "ZrOptionGraph4.h"
#include "ZrOptionsAnnotation.h"
#include "ZrPlane5.h"
#include "ZrPlaneRegions.h"
#include "ZrPlotMark.h"
#include "ZrPointOfInterest.h"
#include "ZrTableOfValues.h"
#include "ZrTangentLine.h"
#include "ZrVector.h"

#include <QPointer>
#include <QRect>
#include <QVector>

#include <memory>
#include <vector>

class QPainter;
class ZrAnnotationList;
class ZrConstantSet;
class ZrG5UiInterface;

/// One shaded region of a graph.
struct ZrRegionOutline
{
    /// What the points are.
    enum Kind {
        /// A polygon in plane coordinates, filled solid.
        Polygon = 0,
        /// Dots, already in pixels.
        Dots = 1
    };
    /// Room reserved for the points of one region.
    static constexpr int reservedPoints = 5000;
    /// Regions of this many points or more are not painted.
    static constexpr int paintLimit = 10000;

    ZrRegionOutline() { points.reserve(reservedPoints); }
    ZrRegionOutline(int functionIndex, int kind) : functionIndex(functionIndex), kind(kind)
    {
        points.reserve(reservedPoints);
    }

    /// The inequality whose half plane it is; -1 for the feasible region.
    int functionIndex = -1;
    int kind = Polygon;
    /// Dots: the grid was thinned to every this many columns and rows,
    /// and each dot is as many times wider.
    int dotStride = 1;
    std::vector<ZrVector> points;
};

/// The editor widget of one graph: the functions typed by the user (and,
/// while an inequality is graphed, four boundary functions after them), the
/// plane they are drawn on, the graph options, the annotations and the
/// regions, intersections and joins that its recalculation builds. Laid
/// out, recalculated and painted by every page draw; assigned through
/// copyFrom, never copy-constructed.
///
/// The work is split by responsibility: model and lifecycle
/// (ZrGraphWidget.cpp), layout and painting (ZrGraphWidgetPaint.cpp),
/// intersections and joins (ZrGraphWidgetIntersections.cpp), the
/// recalculation pass and the shading (ZrGraphWidgetShading.cpp), point
/// annotations (ZrGraphWidgetAnnotations.cpp). Mouse and keys go to the
/// editing interface (ZrG5UiInterface).
class ZrGraphWidget : public ZrGraphicBase
{
    Q_OBJECT

public:
    /// The user's functions at most.
    static constexpr int maxUserFunctions = 10;
    /// Boundary functions appended while an inequality is graphed.
    static constexpr int boundaryCount = 4;
    /// Intersections kept per recalculation.
    static constexpr int maxIntersections = 200;
    /// Coarse segments of one intersection sweep.
    static constexpr int coarseSegments = 50;

    /// The functions in ascending order of their values at one x.
    struct FunctionOrder
    {
        /// Function indices; a function without a value is entered as n + 1.
        std::vector<int> order;
        /// Whether the entry has the value of a neighbour (n + 1 entries).
        std::vector<bool> tied;
    };

    /// A null constant set makes one the widget owns. zoom is the editing
    /// interface's view scale.
    ZrGraphWidget(ZrConstantSet *constantSet, bool createUndoList, bool ownAnnotations, double zoom,
        QWidget *parent = nullptr);
    ~ZrGraphWidget() override;
    ZrGraphWidget(const ZrGraphWidget &) = delete;
    ZrGraphWidget &operator=(const ZrGraphWidget &) = delete;

    /// A deep copy of the other's graph (the constant set, the undo list and
    /// the widget state stay this one's).
    void copyFrom(const ZrGraphWidget &other);

    // Model (ZrGraphWidget.cpp).

    /// Uses the set and repaints at its animation ticks (a previous set's
    /// connection is dropped); true for a non-null set.
    bool setConstantSet(ZrConstantSet *set);
    ZrConstantSet *constants() const { return constantSet; }
    void setTool(int tool) { currentTool = tool; }
    /// A function, overlay or layout change is pending.
    bool needsRecalculation() const;
    /// Whether a user function uses the constant (OpConstA..OpConstM; any
    /// other opcode: any constant); compiles first when flagged.
    bool usesConstant(int constantOpcode);
    /// The constants the functions or overlays use, bit i for constant i.
    unsigned constantsInUse();
    /// Shows exactly the constants in use; true when any is shown.
    bool updateConstantsInUse(ZrConstantSet *set);
    /// Copies only the fields the preferences edit.
    void applyPreferences(const ZrOptionGraph4 &prefs);
    int validFunctionCount() const;
    /// The trace step of function i; 0 outside the functions.
    double defaultStepOf(int i) const;
    /// Functions whose relation is >, >=, < or <=.
    int inequalityCount() const;
    /// Every function of kind 1, 2 or 6 with its sign branches not expanded.
    bool onlyBasicRelations() const;
    /// Every valid inequality holds at (x, y) as written.
    bool satisfiesAllInequalities(double x, double y);
    /// Function i holds with the sense given and every boundary function as
    /// written; false unless j and k are boundaries (or one of them is i and
    /// the other a boundary).
    bool satisfiesBoundedInequality(double x, double y, int i, int j, int k, bool sense);
    void removeBoundaryFunctions();
    /// The user's functions (those before the boundary functions).
    int userFunctionCount() const;

    // Overlays (ZrGraphWidget.cpp).

    /// Refused (-1, not taken) when the line's function is not in the graph;
    /// otherwise taken, overlaysChanged set, and the new index returned.
    int addTangentLine(ZrTangentLine *line);
    /// The line under the widget point, stored in selectedTangentLine.
    int hitTestTangentLines(QPoint position);
    /// Deletes the selected overlays of every list, each with a delete
    /// record on the list given (the graph's own by default); true when any
    /// list held one. The selected fields become -1.
    bool deleteSelectedOverlays();
    bool deleteSelectedOverlays(ZrUndoList *records);
    /// The point of interest of the tangent line under the pointer at
    /// (x, y); a default point when none is hit.
    ZrPointOfInterest tangentLinePointOfInterest(ZrMouseRec *pointer, double x, double y);

    // Integrals, marked points and tables (ZrGraphWidgetOverlays.cpp).

    /// Refused (-1, not taken) when the integral's function is not in the
    /// graph; otherwise taken, overlaysChanged set, the new index returned.
    int addIntegral(ZrIntegralFunction *integral);
    /// Taken, overlaysChanged set, the new index returned.
    int addMarkedPoint(ZrMarkedPoint *point);
    /// The integral under the widget point, stored in selectedIntegral.
    int hitTestIntegrals(QPoint position);
    /// The marked point under the widget point, stored in
    /// selectedMarkedPoint.
    int hitTestMarkedPoints(QPoint position);
    /// Taken, overlaysChanged set, the new index returned.
    int addTableOfValues(ZrTableOfValues *table);
    /// The table under the widget point, stored in selectedTable.
    int hitTestTables(QPoint position);

    // Editing (ZrGraphWidget.cpp).

    /// The function menu offers no blank annotations (graphs of a drawing).
    void suppressBlankAnnotations();
    /// The graph properties, recorded on the undo list; nothing without one.
    void editFunctions(int page);

    // Point annotations (ZrGraphWidgetAnnotations.cpp).

    /// The first intersection closer than about three pixels; kind 0 when
    /// none.
    ZrPointOfInterest intersectionNear(QPoint pixel) const;
    /// The first valid function located at the pixel (kind 24, or 30 and 31
    /// on its derivatives); no function when none.
    ZrPointOfInterest functionPointAt(QPoint pixel);
    /// The topmost integral under the pixel as a point (x, y) of kind 18.
    ZrPointOfInterest integralAt(QPoint pixel, double x, double y);
    /// The topmost marked point under the pixel (kind 25).
    ZrPointOfInterest markedPointAt(QPoint pixel);
    /// The functions' points of interest near the pixel into nearbyPoints,
    /// ordered by kind (functions' order within a kind); true when any.
    bool pointsOfInterestAt(QPoint pixel);
    /// Fills out for the object under the pixel: a marked point, an
    /// intersection, points of interest, an integral, a tangent line, a
    /// function, in that order. False when nothing is there.
    bool createPointAnnotation(ZrAnnotation &out, QPoint pixel, ZrVector planePoint);
    /// The annotation of a point on a function or one of its derivatives.
    void createFunctionPointAnnotation(ZrAnnotation &out, const ZrPointOfInterest &point);
    /// The current state of a stored link; the link itself, with no
    /// function, when nothing matches.
    ZrPointOfInterest resolvePoint(const ZrPointOfInterest &link);
    /// resolvePoint; matched tells whether anything matched the link.
    ZrPointOfInterest resolvePoint(const ZrPointOfInterest &link, bool *matched);
    /// Moves and refills every linked annotation whose point kept its kind.
    void refreshPointAnnotations();
    /// The "$" parameters of an annotation linked to the point, as the point
    /// now is: its label, its functions' texts and its tangent, integral or
    /// slope texts.
    void refreshPointParameters(ZrAnnotation *annotation, const ZrPointOfInterest &point);
    /// A "Point on Plane" annotation at the snapped pointer; a pointer off
    /// the plane leaves it. Always true.
    bool annotatePointOnPlane(ZrAnnotation *annotation, ZrMouseRec pointer);

    QString description() const override;
    void setZoom(double zoom) override;
    void selectAll() override;

    // Layout and painting (ZrGraphWidgetPaint.cpp).

    /// Fits the graph into the target, centred, and paints it with its
    /// annotations (no point annotations refreshed, no pointer annotation).
    void render(QPainter *painter, QColor background, int x, int y, int w, int h) override;
    /// The on-screen page draw: layout, recalculation, painting, the
    /// annotations, then the constants and rectangle signals.
    void drawPage(QPainter *painter, QRect rect) override;
    /// Regions, plane, functions and marks; true when its recalculation
    /// changed anything.
    virtual bool paintGraph(QPainter *painter, int scale, bool exporting);
    /// Compiles when flagged, then the recalculation pass.
    virtual bool recalculate();
    virtual void layoutGraph(QPainter *painter, int scale, bool layoutTables, QRect rect);
    /// Moves the tables of values, whose positions are page pixels, from
    /// the rectangle of the last layout to the frame the graph is about to
    /// be laid out in, so that they keep their place in it; nothing before
    /// the first layout.
    void followFrame(QRect frame);
    virtual FunctionOrder functionOrderAt(double x);
    /// The options by assignment (the overlay looks stay), or the defaults
    /// for null; the plane takes them.
    virtual void setGraphOptions(const ZrOptionGraph4 *newOptions);
    void paintRegions(QPainter *painter);
    void paintPlotMarks(QPainter *painter, double scale);
    /// Compiles every function on the plane with the constant set when a
    /// change flag is set.
    void prepareFunctions();

    // Intersections and joins (ZrGraphWidgetIntersections.cpp).

    void computeIntersections();
    /// The crossings of functions i and j with their current pieces.
    void intersectPair(int i, int j);
    void buildJoinMarks();
    /// Whether function i takes part in intersections and joins.
    bool isIntersectable(int i) const;

    // Recalculation and shading (ZrGraphWidgetShading.cpp).

    /// Resamples, appends the boundaries, intersects, shades and joins while
    /// a change flag is set; true when it recalculated.
    bool runRecalculation(ZrConstantSet *set, bool *axisFlag);
    void shadeInequalities(bool shadeRejected);
    /// Solid polygons of inequality i; false when the trace fails.
    bool shadeHalfPlane(int i, bool shadeRejected);
    /// The dot grid of inequality i; always true.
    bool dotHalfPlane(int i, bool shadeRejected);
    bool shadeFeasibleRegion();
    void dotFeasibleRegion();

    /// The constants of the page the graph lies on (or its own); not owned,
    /// null once they are gone.
    QPointer<ZrConstantSet> constantSet;
    /// Null unless the widget was built with a list of its own.
    ZrAnnotationList *annotations = nullptr;
    bool ownsAnnotations = false;
    bool ownsConstantSet = false;
    int selectedAnnotation = -1;
    /// The graph tool of the toolbar.
    int currentTool = 0;
    /// Filled while the mouse hovers a point; painted last.
    ZrAnnotation pointerAnnotation;
    /// The graph rectangle in whole millimetres at the last layout.
    int widthMm = 0;
    int heightMm = 0;
    int selectedIntegral = -1;
    int selectedTangentLine = -1;
    int selectedMarkedPoint = -1;
    int selectedTable = -1;
    /// Half the side of a region dot, in pixels.
    double regionDotRadius = 0.0;
    /// User functions first, then the boundary functions.
    std::vector<ZrFunction5> functions;
    ZrDerivativeList tangentLines;
    ZrIntegralList integrals;
    ZrMarkedPointList markedPoints;
    ZrTableOfValuesList tables;
    /// Collected while the functions are painted.
    QVector<ZrPlotMark> plotMarks;
    /// Dotted joins between the ends of pieces typed as separate functions.
    QVector<ZrPlotMark> joinMarks;
    ZrOptionGraph4 options;
    ZrOptionsAnnotation annotationOptions;
    ZrPlaneRegions regions;
    ZrPlane5 plane;
    /// Stored in the document: every function is painted with its first
    /// derivative.
    bool firstDerivativesShown = false;
    ZrOptionsAnnotation poiAnnotationOptions;
    /// Tables of values are laid out with the plane (every draw then
    /// recalculates fully).
    bool layoutTables = true;
    /// The last recalculation found a complex function: the axes paint their
    /// other notation.
    bool axisFlagNeeded = false;
    QVector<ZrPointOfInterest> nearbyPoints;
    std::vector<ZrRegionOutline> regionOutlines;
    bool functionsChanged = false;
    bool overlaysChanged = false;
    bool layoutChanged = false;
    bool optionsChanged = false;
    /// Crossings of pairs of functions, boundaries included.
    QVector<ZrPointOfInterest> intersections;
    /// A layout changed the graph rectangle; reported by the next draw.
    bool rectWasChanged = false;
    /// The plane's layouts and the whole recalculations run so far (a drag
    /// step takes one of each).
    int layoutCount = 0;
    int recalculationCount = 0;
    /// Set by a caller; the next drawPage paints no annotations and clears it.
    bool skipAnnotationsOnce = false;
    /// The editing interface; always there.
    std::unique_ptr<ZrG5UiInterface> ui;

signals:
    void showConstants();
    void hideConstants();
    void changeToSelectMode();
    void rectChanged();

public slots:
    void SetAllChange(bool changed);
    void SetAllChange();

protected:
    // Each hands the event to the editing interface.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// One half-plane or feasible trace from the open record (f, c).
    bool tracePolygons(int shadedFunction, bool sense, bool feasible);
    bool traceOnePolygon(int startFunction, int startRecord, int shadedFunction, bool sense,
        bool feasible, long &stepsLeft);
    /// The point test of a trace step.
    bool tracePointHolds(ZrVector point, int shadedFunction, const ZrPointOfInterest &record,
        bool sense, bool feasible);
    /// The dot grid of the plane into a new record.
    void dotGrid(int functionIndex, bool feasible, bool shadeRejected);
    /// The samples of the function's current piece; null without a run.
    static const std::vector<ZrSample> *currentRun(const ZrFunction5 &function);
    /// After a copy the overlays name the other graph's functions: they take
    /// this graph's at the same indices.
    void rebindOverlayFunctions();
    /// Refines a crossing of the current pieces of i and j near start.
    ZrVector refineCrossing(int i, int j, ZrVector start);
    /// intersectPair for two functions y = f(x): from the difference of
    /// their values at each sample of either, its sign changes, its touches
    /// of 0 and the ends of the runs, each bisected to the last bit.
    void intersectExplicitPair(int i, int j);
    /// Lists a crossing of i and j found on sample fa of i and fb of j,
    /// unless it is known; false once the list is full.
    bool addCrossing(int i, int j, ZrVector crossing, int fa, int fb);
    bool hasFunction(int index) const;
    /// The pen colour of function index; black outside the functions.
    QColor functionColour(int index) const;
    /// The point's label with the graph's places and angle unit.
    QString pointLabel(const ZrPointOfInterest &point) const;

    friend QDataStream &writeGraph(QDataStream &stream, const ZrGraphWidget &graph);
    friend QDataStream &readGraph(QDataStream &stream, ZrGraphWidget &graph);

    QPointer<ZrConstantSet> connectedSet;
    std::unique_ptr<ZrConstantSet> ownedConstantSet;
    std::unique_ptr<ZrAnnotationList> ownedAnnotations;
};

// The graph's document blocks (ZrGraphWidgetStream.cpp). The annotation list
// and the constant set are in a block only when the graph has a list of its
// own and owns its set; writer and reader decide by the graph they are
// given.

/// The "ZrGraphWidget" block, version 5. Four boundary functions at the end
/// are left out (the next recalculation appends them again).
QDataStream &writeGraph(QDataStream &stream, const ZrGraphWidget &graph);
/// The current block. Another tag or a version below 5 keeps the graph's
/// contents and marks the stream ReadCorruptData; in every case the plane
/// takes the options and every change flag is set.
QDataStream &readGraph(QDataStream &stream, ZrGraphWidget &graph);
/// The graph block of format-4 files ("ZrFuncGraph4", older archive): false,
/// nothing changed, for another tag or a version below 4; false also when
/// the stream is damaged.
bool readFuncGraph4(ZrGraphWidget &graph, QDataStream &stream);
/// The graph block of format-3 files ("ZrGraphData3"): ten functions,
/// empty ones included. As readFuncGraph4.
bool readGraphData3(ZrGraphWidget &graph, QDataStream &stream);
