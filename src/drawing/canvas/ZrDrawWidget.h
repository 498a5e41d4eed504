#pragma once

#include "GADAttractedPoint.h"
#include "ZrAnnotation.h"
#include "ZrConstantSet.h"
#include "ZrDrawTool.h"
#include "ZrFigureVector.h"
#include "ZrGraphicBase.h"
#include "ZrGrid.h"
#include "ZrIntersectionList.h"
#include "ZrSnapBox.h"
#include "ZrVector.h"

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class GADLine;
class QDataStream;
class QSettings;
class ZrFigure;
class ZrGalleryCollection;
class ZrGraphicCollection;
class ZrOptionGraph4;
class ZrOptionStat3;
class ZrPageStates;
class ZrSaveCheck;
class ZrUndoFigureStates;
struct ZrConstantsState;
class ZrUndoRec;

/// One page of a drawing document: paints, selects and keeps the snap
/// caches of its figures. Page positions are hundredths of a millimetre;
/// a widget position times scale / zoom is a page position. The page owns
/// its figures through its own registry (`figureRegistry`): live ones,
/// removed ones kept for undo, group children and what undo records hold;
/// its lists hold pointers, the figure vector in painting order.
class ZrDrawWidget : public ZrGraphicBase
{
    Q_OBJECT

public:
    /// The pointer's ceiling of picking candidates at one position.
    static constexpr int maxPickCandidates = 39;
    /// Extent of a page in page units in each direction.
    static constexpr int pageUnits = 30000;
    /// `dragMode` while no drag is under way.
    static constexpr int noDrag = 5;

    explicit ZrDrawWidget(ZrGraphicCollection *document = nullptr);
    ~ZrDrawWidget() override;

    // Editor base.
    QImage *renderImage(int w, int h) override;
    /// A gesture still held, then an in-place edit, ends first: each is
    /// recorded before the undo or redo runs.
    void undo() override;
    void redo() override;
    /// The figures take the page's scale at once, not at the next paint:
    /// what they lay out at it (a function graph's frame) is current as
    /// soon as the page has its scale (a document just read).
    void setScale(double scale) override;
    void render(QPainter *painter, QColor background, int x, int y, int w, int h) override;
    void drawPage(QPainter *painter, QRect page) override;
    void selectAll() override;
    /// A move, point drag, turn, creation or band selection still held
    /// ends as its release at `heldPointerPos` would end it (one step); a
    /// creation still waiting for clicks after it is dropped, as Escape
    /// drops it.
    bool endHeldGesture() override;
    bool isEditingInPlace() const override { return textEditing; }

    /// The statistics preferences' axis appearance on every statistics
    /// graph of the page, those inside groups included.
    void applyStatisticsPreferences(const ZrOptionStat3 &preferences);
    /// The graph preferences on every function graph of the page, those
    /// inside groups included.
    void applyGraphDefaults(const ZrOptionGraph4 &preferences);

    void setTool(int newTool);
    /// Appends a complete figure in one undo group with a create record.
    void addFigure(ZrFigure *figure);
    /// Completes `pendingFigure`; a refused `postAddDialog` adds nothing.
    void finishCreation(bool *accepted, QPoint pos);

    void drawFigures(QPainter *painter, QImage *image = nullptr);
    void drawFiguresCached(QPainter *painter);
    void drawSelection(QPainter *painter, double z);
    void drawSelectionFrame(QPainter *painter, double z);

    // Selection queries.
    int selectionCount();
    ZrFigure *firstSelected();
    /// `selectionBounds` within the page rectangle.
    QRect selectionRect(int flag);
    /// The union of the selected figures' part rectangles wherever they
    /// lie, off the page too: the frame of a group made from them.
    QRect selectionBounds(int flag);
    QRect figuresRect(ZrFigureVector *vector, int flag);
    bool isAnySelectedLocked();
    bool isOnRotationHandle(ZrVector pos) const;
    int controlPointUnder(QPoint pos);
    bool isOnSelection(QPoint pos);
    /// The figure picked at a position, cycling through overlapping ones.
    ZrFigure *figureAt(QPoint pos);
    int snapShapeTotal();

    // Selection changes.
    void clearSelection();
    /// The figure alone selected, as a click on it selects it.
    void selectFigure(ZrFigure *figure);
    void selectAt(QPoint pos);
    void toggleSelectionAt(QPoint pos);
    void selectInRect(QRect r);
    void pruneInvalidFigures();
    /// Takes out of the selection every figure an undo or redo took off
    /// the page (a group's children put back in it included), and forgets
    /// the hover pointers.
    void forgetFiguresOffThePage();
    /// Into the undo group that the caller has opened.
    void removeFigureWithUndo(ZrFigure *figure);

    // Current style and format painter.
    void syncCurrentStyle();
    void toggleFormatPainter();
    void applyFormatPainter();

    void showCoordinates(ZrVector pos);
    void setIsometricGrid(bool on);

    // ---- Commands on the selection (ZrDrawWidgetCommands.cpp)

    /// One group figure of the selected figures, framed by the selection's
    /// rectangle, in one undo group.
    void group();
    /// Gives a single selected group's children back to the page, selected.
    void unGroup();
    /// Fills the page with copies of the source page's figures (attached
    /// among themselves as the originals are) and its grid values.
    void copyPage(ZrDrawWidget *source);
    /// Some selected figure has an attached control point.
    bool selectionHasAttachments();
    /// Detaches every control point of every selected figure ("Remove
    /// Links"), then emits selectionChanged() and repaints.
    void clearSelectedAttachments();
    /// The painting order of the selected figures, in one undo group with a
    /// snapshot of the order.
    void layoutBack();
    void layoutFront();
    void layoutBackward();
    void layoutForward();
    /// Reflections in a line through the selection's centre: vertical,
    /// horizontal, rising and falling diagonals.
    void reflectVertical();
    void reflectHorizontal();
    void reflectObliqueUp();
    void reflectObliqueDown();
    /// Every selected figure that is not locked reflects in the line; one
    /// undo group with a record for each.
    void reflectSelection(const GADLine &mirror);

    // ---- Page block (ZrDrawStream.cpp)

    /// Writes the page block. True. With a check, notes where the page's
    /// blocks lie for its read-back (the stream's device is positioned).
    static bool write(QDataStream &stream, ZrDrawWidget *page, ZrSaveCheck *check = nullptr);
    /// Reads a page block of the generation being read (the current block,
    /// or the "ZrD4" or "ZrD3" block), wires its figures to the page and
    /// registers their attachments. A wrong tag or version of a current
    /// block marks the stream damaged; false whenever the stream is not Ok.
    /// The figures read are made and registered by the page's registry.
    static bool read(QDataStream &stream, ZrDrawWidget *page);
    /// The page block after its figures, block version given: constants,
    /// last point name, the thumbnail (from version 6) and the closing tag.
    /// False when the stream is not Ok.
    static bool readPageTail(QDataStream &stream, quint8 version, ZrConstantSet &constants,
        QString &lastPointName, std::unique_ptr<QImage> &thumbnail);
    /// The older single-page blocks; true when the tag matched.
    bool readD4(QDataStream &stream);
    bool readD3(QDataStream &stream);

    // Creation by tool and rotation of the selection.
    /// A figure of the page's registry for the tool, wired to the document,
    /// with the page's constants; null for a tool without a figure.
    ZrFigure *createFigure(int forTool);
    /// False while a figure is under construction (or the tool makes none).
    bool startCreationAt(GADAttractedPoint at);
    void beginRotation();
    void rotateSelectionTo(ZrVector pos, bool coarse);

    // Snap caches.
    /// Rebuilds the caches, solves every attachment while figures are
    /// dragged or after a recorded edit (not in an undo or redo, which gives
    /// the figures' states back) and settles the edit (`recordFigureStates`).
    void rebuildSnapCaches();
    void refreshDependents();
    /// When an undo group was recorded since the page was last settled, adds
    /// to its newest group the figures that changed since then (the solver's
    /// followers included), each before and after, and settles the page;
    /// otherwise only takes in figures the page gained without a record.
    void recordFigureStates();
    /// Before an edit: a page read from a file holds no states until its
    /// first edit (`statesPending`), whose figures are settled as they are
    /// now; they are taken here, once. Otherwise nothing.
    void holdSettledStates();
    /// Hands `pendingNorth` to every bearing of the page when it is not
    /// zero, then clears it.
    void applyNorth();
    /// For a bearing (type code 52): its `newNorth` reaches `updateNorth`.
    void connectNorth(ZrFigure *figure);
    /// Searches every pair of shapes for intersections, except pairs whose
    /// boxes lie apart (while skipDistantPairs is set).
    void buildPairCandidates(int n);
    /// `rebuildSnapCaches` without settling the edit.
    void rebuildCaches();
    /// Runs an undo (backward) or a redo, gives the figure states back after
    /// every other record, rebuilds the caches and settles the page there.
    void restoreStates(bool backward);
    /// The statistics figures and function graphs hear that an undo or
    /// redo ran.
    void tellUndoRedone();
    /// The pairs of the first count entries of `intersections` whose boxes
    /// do not lie apart, in list order (first index, then second).
    std::vector<std::pair<int, int>> pairsToSearch(int count);
    /// Makes `intersectionBoxes` hold the box of every entry.
    void updateIntersectionBoxes();
    void removeFigureCandidates(ZrFigure *figure);
    /// On by default; tests compare the caches with the full pair search.
    static bool skipDistantPairs;

    // Snapping (one pointer position).
    /// The best candidate for pos: the figure is the one drawn or dragged
    /// (or null), kind the tool (70 for none), controlPoint the reference
    /// control point of the figure.
    void snap(GADAttractedPoint *out, ZrVector pos, int level, ZrFigure *figure, int kind,
        int controlPoint);
    /// Adds the pointer or grid position; answers the grid position.
    ZrVector gridCandidate(int level, ZrVector pos, std::vector<GADAttractedPoint> *list);
    void findAngleVertex(GADAttractedPoint *out, QPoint pos, int level);

    // The current style applied to the selection or stored as default.
    void applyLineColor();
    void applyLineStyle();
    void applyLineThickness();
    void applyFillStyle();
    void applyFillColor();
    void applyFillTransparency();
    void setSelectionLocked(bool on);
    /// The figures' records as the page block stores them: an edit that
    /// leaves them as they were changes nothing.
    static QByteArray storedBytes(const QVector<ZrFigure *> &figures);
    /// In one undo group of their own, the records (made before the edit)
    /// when the edited figures' records differ from before; otherwise
    /// nothing is recorded and the redo history stays. True when pushed.
    bool pushIfChanged(std::vector<std::unique_ptr<ZrUndoRec>> records,
        const QVector<ZrFigure *> &edited, const QByteArray &before);

    // ---- Interaction, creation by tool and the drawing's undo records
    // (ZrDrawWidgetMouse.cpp, ZrDrawWidgetKeys.cpp, ZrDrawWidgetEditing.cpp)

    virtual void leftPress(QMouseEvent *event);
    virtual void leftRelease(QMouseEvent *event);
    virtual void rightRelease(QMouseEvent *event);

    // ---- Figure clipboard (ZrDrawWidgetClipboard.cpp)

    /// Fills the document's clipboard with copies of the selected figures
    /// (in reverse selection order), attached among themselves; a gallery
    /// figure turns into a group first. Nothing without a document.
    void copy();
    /// Copies, then deletes the selection.
    void cut();
    /// In one undo group: copies of the clipboard figures one grid step
    /// further on, selected, while the system clipboard still holds the
    /// program's own last picture; otherwise the clipboard is emptied and a
    /// picture on the system clipboard becomes a picture figure.
    void paste();

    // ---- Galleries (ZrDrawWidgetGalleries.cpp)

    /// The selected figures (every figure when none is selected) as a new
    /// gallery item, added to a user gallery chosen in a dialog, or to a
    /// new one when the user has none; beeps when the item was written.
    void saveToGallery();
    /// Runs the gallery selection dialog; true when the galleries have a
    /// current item afterwards. False without galleries.
    bool gallerySelect();
    /// A new gallery figure of the registry, framed by the selection's
    /// rectangle, holding copies of the selected figures (of the registry
    /// too) in per mille of its frame, attached among themselves.
    ZrFigure *selectionAsGalleryItem(GADFactory &registry);
    /// The document's galleries; null without a drawing document.
    ZrGalleryCollection *galleryCollection() const;
    // ---- In-place editing of text boxes and annotation figures
    // (ZrDrawWidgetTextEditing.cpp)

    /// Binds the document's text editor to a text box (type code 23), with
    /// a pending snapshot of the box.
    void beginTextBoxEdit(ZrFigure *figure, void *context);
    /// Binds the text editor and the annotation toolbar to an annotation
    /// figure (type code 68).
    void beginAnnotationEdit(ZrFigure *figure, void *context);
    /// Ends an open text-box edit: one undo group with the snapshot and,
    /// when the box is left empty, its removal. False when none was open.
    bool endTextBoxEdit();
    /// Ends an open annotation edit with its snapshot in a group of its own;
    /// false (the edit stays open) while a text box is edited.
    bool endAnnotationEdit();
    /// Ends whichever in-place edit is open and hides the hover label
    /// (before undo and redo).
    void endInPlaceEdit();

    /// Shows the annotation the single selected figure offers at point.
    void updateHoverAnnotation(QPoint globalPos, QPoint pos, ZrVector point);
    /// After an edit that may change what lies under a shown pointer label
    /// (a property dialog, the graph's functions, the constants): the label
    /// is made again where the pointer is, or hidden when nothing is there.
    void followHoverLabel();
    void dragSelectedControlPoint(int index, const GADAttractedPoint &at, ZrVector pos, bool final);
    void moveSelectionBy(ZrVector d);
    void endRotation();
    void deleteSelection();
    /// Deletes `lastCreated` first, when set; nothing while a text is edited.
    void deleteKey();
    void nudgeSelection(int dx, int dy);
    void nudgeUp(Qt::KeyboardModifiers modifiers);
    void nudgeDown(Qt::KeyboardModifiers modifiers);
    void nudgeLeft(Qt::KeyboardModifiers modifiers);
    void nudgeRight(Qt::KeyboardModifiers modifiers);
    /// 5 for Shift alone, 100 for Control alone, else 25 page units.
    static int nudgeStep(Qt::KeyboardModifiers modifiers);
    /// Control point 0 of the first selected figure that is not locked (of
    /// the first one when all are); (0, 0) without one.
    ZrVector selectionAnchor();
    /// One group of translate records, one per selected figure (already moved).
    void pushTranslateUndo(ZrVector offset);
    /// One group of control-point records, one per selected figure (already dragged).
    void pushModifyControlPointUndo(int index, GADAttractedPoint newCandidate,
        GADAttractedPoint oldCandidate, ZrVector newPosition, ZrVector oldPosition);
    /// Escape during a move, a point drag or a turn of the selection: every
    /// figure goes back to where the press found it, with no undo record,
    /// and the release does nothing more. False (nothing done) without such
    /// a drag, or when the drag recorded steps of its own.
    bool cancelDrag();
    /// Drops the figure under construction from the page (it is never
    /// added); a first compass figure gives its opening back.
    void dropPendingFigure();
    /// Escape's end of a creation: the figure under construction is
    /// dropped and the selection cleared.
    void cancelCreation();
    /// Marked points at the figure's end points, centres, vertices and
    /// intersections, while automatic marking is on.
    void autoMarkPoints(ZrFigure *figure);
    void autoMarkPoint(const GADAttractedPoint &at);
    /// A marked point's control point 0 lies within 20 page units.
    bool markedPointNear(ZrVector pos);
    /// A new marked point's automatic label, given once.
    void nameNewMarkedPoint(ZrFigure *figure);

    /// Page position of a widget position: divided by zoom / scale,
    /// truncated towards zero.
    QPoint pagePosition(QPointF widgetPos) const;
    /// The placement style of the tool; the compass circle counts as 0
    /// while the page has no compass opening.
    int toolPlacementStyle() const;

    /// The dragged control point's own state at the press (position and
    /// attachment), the old candidate of its undo record.
    GADAttractedPoint pressPointCandidate;
    /// All the dragged figure's stored positions at the press.
    QVector<ZrVector> pressPointPositions;
    /// The dragged figure as it was at the press, when the drag edits its
    /// record (`ZrFigure::dragEditsRecord`); null otherwise.
    std::unique_ptr<ZrUndoRec> pressFigureState;
    /// Every figure's state at the press of an edit drag; null otherwise.
    std::unique_ptr<ZrPageStates> pressStates;
    /// The undo list's recorded groups at that press.
    int pressGroups = 0;
    /// The selected figures' stored records at that press.
    QByteArray pressBytes;

private:
    /// The figures' states at the press of a move, point drag or turn, for
    /// `cancelDrag`.
    void keepPressStates();
    /// Every figure, the followers the drag's solves moved included, back
    /// in its state from the press, without solving.
    void givePressStatesBack();
    void dragStep(QMouseEvent *event, ZrVector pos, int level);
    void finishDrag(QMouseEvent *event, GADAttractedPoint target);
    /// The release of a click (press and release close together).
    void finishClick(GADAttractedPoint target, QMouseEvent *event);
    void sendSyntheticDoubleClick(QMouseEvent *event);
    /// A polygon under construction loses its moving last point.
    void dropMovingPoint(ZrFigure *polygon);
    void pasteClipboardFigures(ZrFigureVector &clipboard);
    /// A picture figure of the image at (1000, 1000), at the page scale.
    void pastePicture(const QImage &image);
    /// The pointer's offset since the last event, in grid steps while the
    /// grid level applies and Control is not held.
    ZrVector quantisedMove(ZrVector pos);

public:
    static bool pointsEqual(ZrVector a, ZrVector b);
    /// Forgets the program-wide pick position and cycle index of figureAt.
    static void resetPickCycle();

    ZrGrid grid;
    bool figureImageStale = true;
    QString statusText;
    ZrFigureVector figures;
    ZrFigureVector selection;
    QPoint pressGlobalPos;
    QPoint pressPos;
    ZrVector clickPoint;
    qint32 moveCount = 0;
    QPoint previousPos;
    QPoint pointerPos;
    /// The widget and global positions and the keys of the last press or
    /// move: where `endHeldGesture` releases.
    QPointF heldPointerPos;
    QPointF heldPointerGlobalPos;
    Qt::KeyboardModifiers heldPointerModifiers = Qt::NoModifier;
    bool leftDown = false;
    bool rightDown = false;
    bool dragging = false;
    /// The selection was made afresh (a press with nothing selected, Select
    /// All, Paste or selectFigure): a graph in it takes the selection keys as a figure
    /// until a press goes to the graph's own tools.
    bool pressedWithEmptySelection = false;
    bool formatPainterOn = false;
    bool editingProperties = false;
    bool fullLineDefaults = false;
    ZrFigure *formatPainterSource = nullptr;
    bool snapToSelection = true;
    qint32 placementStyle = 0;
    qint32 compassOpening = -1;
    qint32 tool = ToolSelect;
    qint32 pressTool = ToolSelect;
    ZrFigure *pendingFigure = nullptr;
    /// Whether the left press found a figure under construction: the
    /// release of such a press is a later click of that figure, not its
    /// first.
    bool pressFoundPending = false;
    ZrFigure *lastCreated = nullptr;
    QRect dirtyRect;
    ZrVector lastPoint;
    ZrVector selectionOrigin;
    qint32 dragMode = noDrag;
    qint32 graphTool = 0;
    /// Allocated at its first use (a cached paint with a flood-fill region).
    std::unique_ptr<QImage> figureImage;
    ZrVector creationPoint;
    QPointF snappedPressPos;
    GADAttractedPoint pressCandidate;
    qint32 pressControlPoint = 0;
    ZrFigure *hoverFigure = nullptr;
    ZrFigure *hoverFigure2 = nullptr;
    std::vector<GADAttractedPoint> pointCandidates;
    ZrIntersectionList intersections;
    /// The box of each entry of `intersections` (`ZrSnapBox::of`).
    std::vector<ZrSnapBox> intersectionBoxes;
    std::vector<GADAttractedPoint> pairCandidates;
    ZrIntersectionList constructionIntersections;
    ZrFigure *textEditFigure = nullptr;
    bool textEditing = false;
    ZrVector selectionCentre;
    ZrAnnotation hoverAnnotation;
    ZrAnnotation menuAnnotation;
    ZrConstantSet constants;
    ZrVector rotationHandle;
    QPoint rotationCentre;
    bool rotating = false;
    bool hasClickRegion = false;
    std::unique_ptr<ZrUndoRec> textEditUndo;
    /// Set while the edit is the typing of a box not yet on the page when
    /// the edit began, with the undo list's groups recorded then.
    bool textEditNewBox = false;
    int textEditGroupsBefore = 0;
    QPoint lastMoveGlobalPos;
    GADAttractedPoint candidate;
    QString lastPointName;
    bool centreNameUsed = false;
    ZrVector pendingNorth;
    bool isCurrentPage = false;
    /// The figures' states when the page was last settled.
    std::unique_ptr<ZrPageStates> settledStates;
    /// The undo list's recorded groups when the page was last settled.
    int settledGroups = 0;
    /// Set from a file's read until the first edit: every figure is settled
    /// as it is, and `settledStates` holds none of them yet.
    bool statesPending = false;
    /// The figure-state records of the running undo or redo, in the order
    /// applied.
    QVector<ZrUndoFigureStates *> appliedStates;
    /// While an undo or redo runs: nothing is settled, and the rebuild does
    /// not solve.
    bool restoringStates = false;
    /// The constants when the panel's edit began; null between edits.
    std::unique_ptr<ZrConstantsState> constantsBefore;
    /// Owns every figure the page made or read; freed with the page, after
    /// its undo list and before its constants.
    GADFactory figureRegistry;

signals:
    void toolChanged(ZrDrawTool tool);
    void transientPropertiesChanged();
    void selectionChanged();
    void zoomChanged();
    void showStatus(QString text, int timeout);
    void changeCursor(int cursor);

public slots:
    /// The single selected figure's property dialog (or graph tool), after
    /// a snapshot in its own undo group.
    void editFigureProperties();
    void statusBarChange(QString text);
    /// The single selected function graph opens its function editing with
    /// the page's undo list; its attachments are solved afterwards.
    void graphEdit();
    void graphSelect();
    void graphTable();
    void graphMarkedPoint();
    void graphIntegral();
    void graphTangentLine();
    void graphZoom();
    void updateDebug();
    int currentTool();
    void constantChanged();
    /// The constants panel begins an edit: the page keeps its constants as
    /// they are (the first of overlapping begins counts).
    void constantEditStarted();
    /// The edit ended: when the page's constants differ from the kept ones,
    /// one undo group records the change and what it moved.
    void constantEditFinished();
    /// The annotation figure for an annotation; nothing without a factory
    /// entry for it.
    void addAnnotation(ZrAnnotation annotation);
    void addAnnotation();
    /// A bearing's north arm was dragged: every bearing of the page turns
    /// to it (no undo records).
    void updateNorth(ZrVector north);

protected:
    virtual void rightPress(QMouseEvent *event);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    /// After an undo or redo of the constants: what uses them recalculates
    /// and the panel shows them.
    void constantsRestored();
    /// Marks shown exactly the constants some figure of the page uses.
    void markConstantsInUse();
    /// Clears the hover pointers that point at the figure.
    void forgetHover(const ZrFigure *figure);
    void arrangeSelection(int how);
    /// The grid size text and isometric flag of an older page block.
    void readLegacyGrid(QDataStream &stream);
    /// Registers the figures read with fresh ids, gives them the page's
    /// constants and connections, rewrites their attachments to the new
    /// ids and registers them as dependents.
    void wireReadFigures(bool convertCircleAttachments);
    void updatePageRect();
    void recomputeClickRegion();
    void linkAttachments(ZrFigure *figure);
    void scanMarkedPointNames();
    void addBisectorLines(ZrVector reference);
    /// Candidates on the construction lines: at the grid position and next
    /// to the pointer (their places in *local are added to *slid).
    void addConstructionCandidates(ZrVector pos, ZrVector g, int n,
        std::vector<GADAttractedPoint> *local, std::vector<size_t> *slid);
    /// Where the figures meet the construction lines: these candidates come
    /// last in the choice, so only the pairs that can give one scoring
    /// above *bestScore are searched, and a better one replaces *best.
    void chooseFigureMeetings(
        ZrVector pos, int n, ZrFigure *figure, GADAttractedPoint *best, double *bestScore);
    /// Whether a cached candidate (a figure's own point or a meeting of two
    /// figures) that the figure does not own lies within reach of the
    /// pointer and outscores the grid position g there.
    bool namedPointInReach(ZrVector pos, ZrVector g, double reach, const ZrFigure *figure) const;
    void applyToSelection(bool fillChanges, const std::function<void(ZrFigure *)> &apply,
        const std::function<void(QSettings &)> &store);

    // Working storage of one snap call: the figures' related points, the
    // meeting points of a construction line, the points of one entry.
    std::vector<GADAttractedPoint> relatedPoints;
    std::vector<GADAttractedPoint> constructionPoints;
    std::vector<GADAttractedPoint> entryPoints;
};
