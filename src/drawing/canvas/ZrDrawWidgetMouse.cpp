// The page's pointer state machine: presses, moves, releases and double
// clicks of the left button, the right-button release and hovering.
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrCompassFigure.h"
#include "ZrDrawUndo.h"
#include "ZrEnvironment.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrInteraction.h"
#include "ZrMarkedPointFigure.h"
#include "ZrNumeric.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

namespace {
// Placement styles (the factory's table).
enum Style : int {
    // These numbers are compared with the plain int that GADFactory::placementStyle returns, so
    // they have to stay equal to the factory's values.
    StyleDrag = 0,
    StyleSelect = 1,
    StyleCompass = 2,
    StyleFloodFill = 3,
    StyleAngleOneClick = 4,
    StyleFreehand = 5,
    StyleEraser = 6,
    StyleDragAlike = 7,
    StyleClicks = 8,
    StyleBezier = 9,
    StylePolygon = 10,
    StyleNone = 11,
    StyleText = 12,
    StyleMarkedPoint = 13,
    /// Set while the selection is moved, a point dragged or the selection rotated.
    StyleNoCreation = 14
};

// dragMode values besides `noDrag`.
enum DragMode : int {
    // The press picks the mode, dragStep acts on it for each move, and the release finishes it.
    // Creating outlives a release while a figure still waits for further clicks; the editing modes
    // go back to noDrag.
    Creating = 0,
    MovingSelection = 1,
    DraggingPoint = 2,
    ShiftPressOnEmptyPage = 3,
    RotatingSelection = 4
};

/// The snap kind argument that stands for no tool.
constexpr int noToolKind = 70;
/// A release this far or farther from the press point is a drag.
constexpr double dragThreshold = 100.0;
/// A move this long snaps at most at level 1.
constexpr double fastMove = 500.0;
/// The angle-by-one-click tool finds no vertex farther than this.
constexpr double angleVertexReach = 2000.0;
/// Growth of the dirty rectangle around the selection.
constexpr int dirtyMargin = 100;
constexpr int figureStatusTimeout = 5000;
constexpr int freehandCode = 28;
constexpr int floodFillCode = 53;

// Tools of these styles finish on release however short the movement was, so a plain click makes
// their figure. Other creation tools need the drag threshold to reach finishDrag.
bool isDragReleaseStyle(int style)
{
    return style == StyleCompass || style == StyleFloodFill || style == StyleAngleOneClick
        || style == StyleFreehand || style == StyleText || style == StyleMarkedPoint;
}
} // namespace

// Divides by the screen pixels per page unit and cuts off the fraction. With zoom() 2 and scale()
// 1, widget x 101 is 50.5 on the page and becomes 50.
QPoint ZrDrawWidget::pagePosition(QPointF widgetPos) const
{
    const double factor = zoom() / scale();
    return QPoint(truncatedToInt(widgetPos.x() / factor), truncatedToInt(widgetPos.y() / factor));
}

int ZrDrawWidget::toolPlacementStyle() const
{
    // The first compass circle sets the opening: it is drawn as a two-point
    // figure, by a drag or by two clicks.
    const ZrCompassFigure *compass = ZrCompassFigure::of(pendingFigure);
    // Both tests are needed. createFigure changes the opening from -1 to 0 as soon as the figure
    // exists, so from then on only the pending figure's own flag keeps the style the same until it
    // is finished.
    if (tool == ToolCircleCompass
        && (compassOpening == -1 || (compass && compass->setsCompassRadius)))
        return StyleDrag;
    return GADFactory::placementStyle(tool);
}

// Stores the pointer's place and modifiers, as mouseMoveEvent does, so that endHeldGesture can
// later build a release from them without a real event.
void ZrDrawWidget::mousePressEvent(QMouseEvent *event)
{
    holdSettledStates();
    setKeyboardModifiers(event->modifiers());
    heldPointerPos = event->position();
    heldPointerGlobalPos = event->globalPosition();
    heldPointerModifiers = event->modifiers();
    if (event->button() == Qt::LeftButton)
        leftPress(event);
    else if (event->button() == Qt::RightButton)
        rightPress(event);
}

void ZrDrawWidget::mouseReleaseEvent(QMouseEvent *event)
{
    setKeyboardModifiers(event->modifiers());
    if (event->button() == Qt::LeftButton)
        leftRelease(event);
    else if (event->button() == Qt::RightButton)
        rightRelease(event);
}

// Decides what the held button will do. A control point of a single selected figure comes first,
// then the rotation handle, then the selection itself, and last whatever lies under the pointer.
// With nothing selected in the end, the current tool starts a creation. Fields such as
// creationPoint and pressCandidate are set here and read by the moves and the release.
void ZrDrawWidget::leftPress(QMouseEvent *event)
{
    pressGlobalPos = event->globalPosition().toPoint();
    pressPos = pagePosition(event->position());
    previousPos = pressPos;
    moveCount = 0;
    leftDown = true;
    placementStyle = toolPlacementStyle();

    GADAttractedPoint snapped;
    snap(&snapped, ZrVector(pressPos), gadLevel, nullptr, tool, 1);
    const QPoint snappedPoint = snapped.position.toQPoint();
    const bool endedTextEdit = endTextBoxEdit();
    endAnnotationEdit();

    // While a figure waits between clicks the mode is still Creating, and these fields keep the
    // values of its first press. The release of a later click is thus measured from where the
    // figure began.
    if (dragMode != Creating) {
        creationPoint = ZrVector(pressPos);
        snappedPressPos = QPointF(snappedPoint);
        pressCandidate = snapped;
    }
    // The tool was changed with a figure half made; its remaining clicks must not be fed to a
    // figure of the old tool.
    if (pressTool != tool && dragMode == Creating) {
        setFocus();
        dropPendingFigure();
    }
    // Taken after the drop above. finishClick uses it to tell the first click of a two-click
    // figure from the second.
    pressFoundPending = pendingFigure != nullptr;
    pressTool = tool;
    lastPoint = ZrVector(pressPos);
    dirtyRect.setTopLeft(snappedPoint);
    // Ends the claim of the previous figure on the Delete key and on a double click. Qt reports
    // the second press of a double click as a double-click event instead of a press, so a figure
    // made by the first click is still known there.
    lastCreated = nullptr;
    dragging = true;
    pressedWithEmptySelection = false;

    // Replaces pendingFigure without looking, unlike startCreationAt; the paths that use it have
    // returned already if a figure is pending. With advance set, the next placed point is the
    // figure's second one; without it the first is placed again.
    const auto createPendingAt = [this](GADAttractedPoint at, bool advance) {
        pendingFigure = createFigure(tool);
        if (!pendingFigure)
            return;
        pendingFigure->setScale(scale());
        pendingFigure->placeControlPoint(&at);
        if (advance)
            pendingFigure->nextCreationStep();
    };
    // Keeps the state from before the drag in several forms: the whole page for cancelling, and
    // the point's candidate and the figure's positions for the undo record. These have to be taken
    // before the first move changes the figure.
    const auto startDraggingPoint = [this]() {
        keepPressStates();
        dragMode = DraggingPoint;
        placementStyle = StyleNoCreation;
        ZrFigure *first = firstSelected();
        // A group's point is dragged without snapping to the selection. The release and cancelDrag
        // both turn the flag on again.
        if (first && first->isGroup)
            snapToSelection = false;
        pressPointCandidate = ZrUndoFigModifyCP::candidateOf(first, pressControlPoint);
        pressPointPositions = ZrUndoFigModifyCP::positionsOf(first);
        pressFigureState
            = first && first->dragEditsRecord(pressControlPoint) ? first->newUndoEdit() : nullptr;
        dirtyRect = dirtyRect.normalized()
                        .united(selectionRect(0))
                        .adjusted(-dirtyMargin, -dirtyMargin, dirtyMargin, dirtyMargin);
    };
    // selectionOrigin is the anchor before the first step. The release compares the anchor with it
    // to see whether anything moved, and records the difference as one offset.
    const auto startMovingSelection = [this, event]() {
        keepPressStates();
        dragMode = MovingSelection;
        placementStyle = StyleNoCreation;
        selectionOrigin = selectionAnchor();
        dirtyRect = dirtyRect.united(selectionRect(0))
                        .normalized()
                        .adjusted(-dirtyMargin, -dirtyMargin, dirtyMargin, dirtyMargin);
        ZrFigure *first = firstSelected();
        if (first && first->handlesGraphTool(graphTool))
            first->graphPress(
                event, undoList(), graphTool, &hoverAnnotation, &pressedWithEmptySelection, zoom());
    };

    const int count = selectionCount();
    if (count == 0)
        pressedWithEmptySelection = true;
    // With two or more figures selected, control points are not looked for, and the press goes on
    // to the handle and selection tests.
    if (count <= 1) {
        pressControlPoint = controlPointUnder(pressPos);
        // A press on a control point must not select anew, since the point may lie where another
        // figure would be picked.
        if (tool == ToolSelect && pressControlPoint == -1) {
            selectAt(pressPos);
            applyFormatPainter();
            updateHoverAnnotation(pressGlobalPos, pressPos, ZrVector(pressPos));
            graphTool = 0;
        }
        if (selectionCount() == 0) {
            // The press that ends a text edit does just that and starts no figure. With a figure
            // pending this is one of its later clicks, which the moves and the release deal with.
            if (pendingFigure || endedTextEdit)
                return;
            if (isShiftDown() && tool == ToolSelect) {
                dragMode = ShiftPressOnEmptyPage;
                return;
            }
            dragMode = Creating;
            // Styles that are not listed create nothing on the press. Their figure starts at the
            // first move, through dragStep, or at the release of a plain click, through
            // finishClick.
            switch (placementStyle) {
            case StyleSelect:
            case StyleFreehand:
                creationPoint = ZrVector(pressPos);
                break;
            case StyleCompass:
                createPendingAt(snapped, false);
                break;
            case StyleFloodFill:
                createPendingAt(GADAttractedPoint(pressPos), false);
                creationPoint = ZrVector(pressPos);
                break;
            case StyleAngleOneClick:
                // A parameter of 1999 still starts the angle; 2000 or more starts nothing, and the
                // next move ends the drag.
                if (snapped.attachment.target.parameter >= angleVertexReach)
                    dragMode = noDrag;
                else
                    createPendingAt(snapped, false);
                creationPoint = ZrVector(pressPos);
                break;
            case StyleEraser:
                pendingFigure = createFigure(tool);
                creationPoint = ZrVector(pressPos);
                clickPoint = ZrVector(pressPos);
                break;
            case StyleText:
            case StyleMarkedPoint:
                createPendingAt(snapped, true);
                break;
            default:
                break;
            }
            return;
        }
        // Asked again because selectAt may have changed the selection: one press can both select a
        // figure and take hold of its point.
        pressControlPoint = controlPointUnder(pressPos);
        if (pressControlPoint >= 0) {
            startDraggingPoint();
            return;
        }
    }

    // Tested before the selection, so where the handle and a selected figure overlap, the press
    // rotates.
    if (isOnRotationHandle(ZrVector(pressPos))) {
        keepPressStates();
        dragMode = RotatingSelection;
        placementStyle = StyleNoCreation;
        beginRotation();
        return;
    }
    if (isOnSelection(pressPos)) {
        startMovingSelection();
        return;
    }
    // The selection is kept as it is for now; with the select tool, a release near the press
    // toggles the figure there.
    if (isControlDown())
        return;
    selectAt(pressPos);
    applyFormatPainter();
    if (selectionCount() > 0) {
        pressControlPoint = controlPointUnder(pressPos);
        placementStyle = StyleNoCreation;
        if (pressControlPoint >= 0)
            startDraggingPoint();
        else
            startMovingSelection();
        return;
    }
    if (pendingFigure)
        return;
    // Reached when figures were selected before and this press, landing on none, has cleared them.
    // The styles not handled here start on the first move or on release, as above.
    dragMode = Creating;
    if (placementStyle == StyleCompass || placementStyle == StyleMarkedPoint) {
        createPendingAt(snapped, false);
    } else if (placementStyle == StyleFloodFill || placementStyle == StyleAngleOneClick) {
        createPendingAt(GADAttractedPoint(pressPos), false);
        creationPoint = ZrVector(pressPos);
    }
}

// The states cover the whole page, not just the selection, because figures attached to the
// selection move along with it. pressBytes later tells whether the selection changed at all, and
// pressGroups whether the gesture recorded an undo step.
void ZrDrawWidget::keepPressStates()
{
    pressStates = std::make_unique<ZrPageStates>();
    pressStates->addMissing(figures);
    pressBytes = storedBytes(selection.items);
    pressGroups = undoList() ? undoList()->recordedGroups() : 0;
}

// Takes a held move, point drag or rotation back to the state at the press. Returns false when
// there is no such gesture, so that the Escape key can go on to its other uses.
bool ZrDrawWidget::cancelDrag()
{
    const bool editing
        = dragMode == MovingSelection || dragMode == DraggingPoint || dragMode == RotatingSelection;
    // A function graph's tools record each step of a drag; the graph takes
    // them back on the same Escape, before this. Steps still recorded are
    // left to Undo.
    ZrUndoList *list = undoList();
    if (!dragging || !editing || !pressStates || (list && list->recordedGroups() != pressGroups))
        return false;
    if (dragMode == RotatingSelection) {
        for (ZrFigure *figure : std::as_const(selection.items)) {
            if (!figure)
                continue;
            // The figures' points were not touched by the preview, so clearing the flag and the
            // angle is enough to end it.
            figure->rotating = false;
            figure->rotationAngle = 0.0;
            figure->needsUpdate = true;
        }
        rotating = false;
    }
    // The figure's own record goes first; the page states restored further down then have the last
    // word on what they hold.
    if (dragMode == DraggingPoint && pressFigureState)
        pressFigureState->undo();
    pressFigureState.reset();
    dragMode = noDrag;
    // The button is still down. With dragging off, its release finds nothing to finish and just
    // clears leftDown.
    dragging = false;
    snapToSelection = true;
    pressControlPoint = -1;
    givePressStatesBack();
    pressStates.reset();
    if (hoverAnnotation.shown)
        hoverAnnotation.setVisible(false);
    emit showStatus(QString(), 0);
    updateAll();
    return true;
}

// For commands that arrive in the middle of a gesture: finishes a held drag as if the button were
// released where the pointer was last seen, then abandons a figure still waiting for clicks. The
// second test is separate because a release can leave such a figure behind. Returns whether there
// was anything to end.
bool ZrDrawWidget::endHeldGesture()
{
    bool ended = false;
    if (leftDown && dragging) {
        // The keys the command was typed with are not the gesture's.
        const ZrModifierScope keys(heldPointerModifiers);
        QMouseEvent release(QEvent::MouseButtonRelease, heldPointerPos, heldPointerPos,
            heldPointerGlobalPos, Qt::LeftButton, Qt::NoButton, heldPointerModifiers);
        leftRelease(&release);
        ended = true;
    }
    if (pendingFigure) {
        cancelCreation();
        updateAll();
        ended = true;
    }
    return ended;
}

void ZrDrawWidget::cancelCreation()
{
    dropPendingFigure();
    clearSelection();
    dragMode = noDrag;
}

// Needs pressStates, which both callers test first. The states go back before the rebuild, so that
// it works from the figures as they were at the press, and once more after it to overwrite what it
// derived.
void ZrDrawWidget::givePressStatesBack()
{
    // The rebuild's recomputes may derive points by another path.
    pressStates->restoreOthers({});
    rebuildCaches();
    pressStates->restoreOthers({});
}

// Returns the step for this move as the difference of two offsets from creationPoint, each snapped
// to the grid. The steps then add up to a snapped total and small moves are not lost. If the grid
// takes 20 to 0 and both 30 and 60 to 50, moving from 20 to 30 gives 50 and from 30 to 60 gives 0.
// Control, or a level below 1, gives the plain distance.
ZrVector ZrDrawWidget::quantisedMove(ZrVector pos)
{
    const ZrVector d = pos - lastPoint;
    if (gadLevel < 1 || isControlDown())
        return d;
    const ZrVector g1 = grid.snapToGrid((pos - creationPoint).toQPoint());
    const ZrVector g2 = grid.snapToGrid((lastPoint - creationPoint).toQPoint());
    if (g1 == g2)
        return ZrVector(0, 0);
    return g1 - g2;
}

void ZrDrawWidget::mouseMoveEvent(QMouseEvent *event)
{
    setKeyboardModifiers(event->modifiers());
    heldPointerPos = event->position();
    heldPointerGlobalPos = event->globalPosition();
    heldPointerModifiers = event->modifiers();
    const QPoint global = event->globalPosition().toPoint();
    // An event at the same screen position does no further work, but the modifiers and the held
    // pointer are already up to date by now.
    if (global == lastMoveGlobalPos)
        return;
    lastMoveGlobalPos = global;
    const QPoint pagePos = pagePosition(event->position());
    const ZrVector pos(pagePos);
    pointerPos
        = QPoint(truncatedToInt(event->position().x()), truncatedToInt(event->position().y()));
    // With gadLevel 3, a move of 600 since the last position snaps at level 1 and one of 499 at
    // level 3. A level of 0 stays 0.
    const int level = GADMath::norm(pos - lastPoint) >= fastMove ? qMin(gadLevel, 1) : gadLevel;

    // With no drag going on, the move previews where a press would snap and lets the free point of
    // a figure between two clicks follow the pointer.
    if (!dragging) {
        placementStyle = toolPlacementStyle();
        snap(&candidate, pos, level, nullptr, tool, 1);
        showCoordinates(candidate.position);
        if (dragMode == Creating && pendingFigure) {
            // A two-point figure waits here only between its two clicks.
            if (placementStyle == StyleClicks || placementStyle == StylePolygon
                || placementStyle == StyleDrag)
                pendingFigure->placeControlPoint(&candidate);
            pendingFigure->setRenderMode(1);
        }
        if (dragMode == Creating && placementStyle == StyleEraser && rightDown)
            startCreationAt(pressCandidate);
    } else {
        dragStep(event, pos, level);
    }

    if (!leftDown)
        updateHoverAnnotation(global, pagePos, pos);
    else
        hoverAnnotation.setVisible(false);
    if (!textEditing)
        updateAll();

    dirtyRect = dirtyRect.normalized().united(QRect(candidate.position.toQPoint(), QSize(1, 1)));
    if (!dragging) {
        emit changeCursor(tool == ToolSelect ? 0 : 2);
        lastPoint = pos;
        updateHoverAnnotation(global, pagePos, pos);
        if (!textEditing)
            update();
    }
    if (dragMode == Creating && pendingFigure) {
        pendingFigure->setRenderMode(1);
        update();
        if (pendingFigure->typeCode == freehandCode) {
            pendingFigure->pen = pendingFigure->defaultPen();
            previousPos = pointerPos;
        }
    }
    // dragStep measures from lastPoint and takes a moveCount of 0 as the first move of the press,
    // so both advance after it has run.
    lastPoint = pos;
    ++moveCount;
}

// Carries out one move of the held button according to the mode the press chose. Creation extends
// pendingFigure, which is not on the page yet; moves and point drags change the page's figures
// directly, and their undo record follows at the release.
void ZrDrawWidget::dragStep(QMouseEvent *event, ZrVector pos, int level)
{
    // Places the same point again on each call, since the creation step does not advance: the
    // figure stretches after the pointer until nextCreationStep is called.
    const auto followPointer = [this, pos, level](int kind) {
        snap(&candidate, pos, level, pendingFigure, kind, 1);
        if (pendingFigure) {
            pendingFigure->placeControlPoint(&candidate);
            pendingFigure->setScale(scale());
        }
        showCoordinates(candidate.position);
    };
    switch (dragMode) {
    case Creating:
        switch (placementStyle) {
        case StyleDrag:
        case StyleDragAlike:
        case StyleBezier:
        case StylePolygon:
        case StyleText:
            startCreationAt(pressCandidate);
            followPointer(noToolKind);
            break;
        case StyleMarkedPoint:
            startCreationAt(pressCandidate);
            followPointer(noToolKind);
            // The name comes with the first move, so a point made by a plain click is still
            // unnamed at the release, which tells the two cases apart.
            nameNewMarkedPoint(pendingFigure);
            break;
        case StyleSelect:
            startCreationAt(GADAttractedPoint(creationPoint));
            followPointer(noToolKind);
            break;
        case StyleCompass:
        case StyleFloodFill:
        case StyleAngleOneClick:
            // These tools just show the snapped position while the button is held; their figure is
            // dealt with on release.
            snap(&candidate, pos, level, nullptr, tool, 1);
            showCoordinates(candidate.position);
            break;
        case StyleFreehand:
            startCreationAt(GADAttractedPoint(creationPoint));
            snap(&candidate, pos, 0, nullptr, noToolKind, 1);
            if (pendingFigure) {
                // Advancing before placing adds a new point for every move, where the other styles
                // keep moving the same one. Snapping is at level 0 here.
                pendingFigure->nextCreationStep();
                pendingFigure->placeControlPoint(&candidate);
            }
            showCoordinates(candidate.position);
            break;
        case StyleEraser:
            startCreationAt(pressCandidate);
            break;
        case StyleClicks: {
            const bool created = startCreationAt(pressCandidate);
            // The press belongs to a figure begun by an earlier click. At creation step 1 or 4 the
            // figure advances once, on the first move; the moveCount test keeps the later moves
            // from advancing it again.
            if (!created && pendingFigure && moveCount == 0
                && (pendingFigure->creationStep == 1 || pendingFigure->creationStep == 4))
                pendingFigure->nextCreationStep();
            followPointer(tool);
            break;
        }
        default:
            break;
        }
        if (pendingFigure)
            pendingFigure->setRenderMode(1);
        break;
    case MovingSelection: {
        ZrFigure *first = firstSelected();
        const int count = selectionCount();
        if (count == 1 && first) {
            snap(&candidate, pos, level, first, noToolKind, 1);
            emit showStatus(first->substituteTemplate(), figureStatusTimeout);
            if (first->typeCode == floodFillCode)
                break;
            const ZrVector d = quantisedMove(pos);
            // Keeps pressPos at the place the selection has been moved to, which with grid steps
            // differs from the pointer.
            pressPos = (lastPoint + d).toQPoint();
            // A graph tool may use the drag for itself. The figure is moved only if no graph tool
            // applies or graphDrag returns false.
            if (!(first->handlesGraphTool(graphTool)
                    && first->graphDrag(event, undoList(), graphTool, &hoverAnnotation,
                        &pressedWithEmptySelection, zoom())))
                moveSelectionBy(d);
        } else if (count >= 2) {
            snap(&candidate, pos, 0, first, noToolKind, 1);
            showCoordinates(candidate.position);
            moveSelectionBy(quantisedMove(pos));
        }
        break;
    }
    case DraggingPoint: {
        if (selectionCount() == 0)
            break;
        ZrFigure *first = firstSelected();
        snap(&candidate, pos, level, first, noToolKind, pressControlPoint);
        // pressControlPoint is an index into a single figure, so with more than one selected it
        // has no clear owner. The mode is dropped here and the next move ends the drag.
        if (selectionCount() > 1) {
            showCoordinates(candidate.position);
            dragMode = noDrag;
            break;
        }
        if (statusText == tr("Grid Point") && first)
            emit showStatus(first->substituteTemplate(), figureStatusTimeout);
        // At high zoom several screen positions fall on one page position; such a move needs no
        // new drag step.
        if (pos != lastPoint)
            dragSelectedControlPoint(pressControlPoint, candidate, pos, false);
        break;
    }
    case RotatingSelection:
        rotateSelectionTo(pos, isShiftDown());
        break;
    // The mode was given up with the button still down. Ending the drag here makes the later
    // release return early.
    case noDrag:
        dragging = false;
        dropPendingFigure();
        break;
    default:
        break;
    }
}

// Ends the held gesture: decides whether it was a drag or a click, hands over to finishDrag or
// finishClick, and then puts the page back if an edit recorded nothing.
void ZrDrawWidget::leftRelease(QMouseEvent *event)
{
    pressGlobalPos = event->globalPosition().toPoint();
    pressPos = pagePosition(event->position());
    snapToSelection = true;
    if (!dragging) {
        leftDown = false;
        return;
    }
    dragging = false;
    const ZrVector releasePos(pressPos);
    GADAttractedPoint target;
    // The figures have moved since the press, so the caches are rebuilt first and the target is
    // snapped against the page as the drag left it.
    if (dragMode == MovingSelection || dragMode == DraggingPoint)
        rebuildSnapCaches();
    snap(&target, releasePos, 0, nullptr, noToolKind, 1);
    if (dragMode == DraggingPoint && selectionCount() == 1)
        snap(&target, releasePos, gadLevel, firstSelected(), noToolKind, pressControlPoint);

    if (placementStyle == StyleMarkedPoint && pendingFigure
        && pendingFigure->typeCode == ToolMarkedPoint) {
        ZrMarkedPointFigure *marked = ZrMarkedPointFigure::of(pendingFigure);
        // The array keeps the label's entry, at the point, for readers of
        // point 1 (snapping's reference point).
        if (marked && !marked->namedAutomatically && pendingFigure->points.count() > 1) {
            pendingFigure->pointCount = 1;
            pendingFigure->points.editPoint(1)->position = pendingFigure->points.at(0)->position;
        }
    }

    const double distance = GADMath::norm(creationPoint - releasePos);
    // A release 99 from creationPoint is a click, one at 100 is a drag. For a figure made by
    // clicks, creationPoint is its first press, so a later click far enough away counts as a drag
    // too and places the next point in finishDrag.
    bool dragRelease = distance >= dragThreshold || isDragReleaseStyle(placementStyle);
    // A move or point drag that changed the figure is recorded however
    // short it was; a plain click still selects.
    if (dragMode == MovingSelection && selectionAnchor() != selectionOrigin)
        dragRelease = true;
    // Compared by position: a point that ends where the press found it leaves the gesture a click,
    // unless the pointer itself went far enough.
    if (dragMode == DraggingPoint && selectionCount() > 0
        && ZrUndoFigModifyCP::candidateOf(firstSelected(), pressControlPoint).position
            != pressPointCandidate.position)
        dragRelease = true;

    // Has to be read now, since both finishing methods set dragMode back to noDrag for these
    // modes.
    const bool editDrag = dragMode == MovingSelection || dragMode == DraggingPoint;
    if (dragRelease)
        finishDrag(event, target);
    else
        finishClick(target, event);
    // A move or point drag that recorded no step leaves the page as the
    // press found it: the solves of its steps moved followers too.
    const ZrUndoList *list = undoList();
    if (editDrag && pressStates && list && list->recordedGroups() == pressGroups)
        givePressStatesBack();
    // Dropped after the last use above; a later Escape then finds no states to give back.
    pressStates.reset();

    leftDown = false;
    updateHoverAnnotation(pressGlobalPos, pressPos, releasePos);
    // An edit the gesture made is in the undo list, which marks the page
    // modified; a click that changed nothing leaves it as it was.
    updateAll();
}

// Completes the gesture by mode and, for a creation, by placement style. target arrives snapped
// for editing; the creation branch snaps it again with the tool and the pending figure.
void ZrDrawWidget::finishDrag(QMouseEvent *event, GADAttractedPoint target)
{
    const ZrVector releasePos(pressPos);
    switch (dragMode) {
    case Creating:
        snap(&target, releasePos, gadLevel, pendingFigure, tool, 1);
        switch (placementStyle) {
        case StyleSelect:
            // The pending figure is just the selection frame. Its two corners choose the figures,
            // and it is then dropped without ever joining the page.
            if (pendingFigure) {
                selectInRect(QRect(creationPoint.toQPoint(), target.position.toQPoint()));
                update();
                dropPendingFigure();
                dragMode = noDrag;
                dirtyRect = dirtyRect.normalized().united(selectionRect(0));
            }
            break;
        case StyleCompass:
        case StyleFloodFill:
        case StyleAngleOneClick: {
            snap(&target, releasePos, 0, nullptr, tool, 1);
            bool accepted = true;
            // Read before finishCreation runs. A figure that was refused is followed by a
            // synthetic double click, whose handler clears pendingFigure and returns to the select
            // tool unless text is being edited.
            const bool hadFigure = pendingFigure != nullptr;
            finishCreation(&accepted, pressPos);
            if (hadFigure && !accepted)
                sendSyntheticDoubleClick(event);
            break;
        }
        case StyleFreehand:
            if (pendingFigure) {
                pendingFigure->nextCreationStep();
                pendingFigure->placeControlPoint(&target);
                finishCreation(nullptr, pressPos);
            }
            break;
        default:
            if (!pendingFigure)
                break;
            pendingFigure->placeControlPoint(&target);
            // True means that the figure has its last point and can be finished. Otherwise it
            // stays pending, the mode stays Creating, and the next click supplies another point.
            if (pendingFigure->nextCreationStep()) {
                if (pendingFigure->typeCode == ToolText)
                    beginTextBoxEdit(pendingFigure, nullptr);
                finishCreation(nullptr, pressPos);
            } else {
                pendingFigure->setRenderMode(1);
            }
            break;
        }
        break;
    case MovingSelection: {
        dragMode = noDrag;
        ZrFigure *first = firstSelected();
        // The graph tool is asked first. If it used the release, no translation is recorded on top
        // of what it did.
        const bool handled = selectionCount() == 1 && first && first->handlesGraphTool(graphTool)
            && first->graphRelease(
                event, undoList(), graphTool, &hoverAnnotation, &pressedWithEmptySelection, zoom());
        // A selection that did not move (locked figures) records nothing.
        if (!handled && storedBytes(selection.items) != pressBytes)
            pushTranslateUndo(selectionAnchor() - selectionOrigin);
        dirtyRect = dirtyRect.normalized().united(selectionRect(0));
        rebuildSnapCaches();
        pressControlPoint = -1;
        break;
    }
    case DraggingPoint:
        dragMode = noDrag;
        if (ZrFigure *first = firstSelected()) {
            dragSelectedControlPoint(pressControlPoint, target, releasePos, true);
            // A point that did not move (a locked figure's) records nothing.
            if (storedBytes(selection.items) != pressBytes) {
                // Both sides are the point's own state, so undo and redo put
                // back exactly what the drag left and found.
                const GADAttractedPoint reached
                    = ZrUndoFigModifyCP::candidateOf(first, pressControlPoint);
                pushModifyControlPointUndo(pressControlPoint, reached, pressPointCandidate,
                    reached.position, pressPointCandidate.position);
                // The last step moved the point after the release's rebuild
                // solved: solving again puts the figure's other points where
                // their attachments hold them, and settles that into the
                // drag's group.
                rebuildSnapCaches();
            }
        }
        dirtyRect = dirtyRect.normalized().united(selectionRect(0));
        pressControlPoint = -1;
        break;
    case RotatingSelection:
        endRotation();
        dragMode = noDrag;
        break;
    default:
        // A Shift press on an empty page has no drag effect.
        dragMode = noDrag;
        break;
    }
}

// Ends a press that moved too little to be a drag. With the select tool a plain click was already
// handled by the press; only the Control and Shift cases select here.
void ZrDrawWidget::finishClick(GADAttractedPoint target, QMouseEvent *event)
{
    if (tool == ToolSelect) {
        if (isControlDown())
            toggleSelectionAt(pressPos);
        else if (isShiftDown())
            selectAt(pressPos);
        applyFormatPainter();
    }
    // With the first click at x 1000, a second at 1200 is a drag by distance and finishes the
    // figure in finishDrag. A second at 1050 comes here, finds pressFoundPending set, and falls to
    // the next branch.
    if (dragMode == Creating && placementStyle == StyleDrag && !pressFoundPending) {
        // The first of two clicks: the figure starts at the click and its
        // last point follows the pointer to the second click.
        startCreationAt(pressCandidate);
        if (pendingFigure)
            pendingFigure->setRenderMode(1);
    } else if (pendingFigure) {
        // A click at the creation point abandons the figure.
        dropPendingFigure();
        dragMode = noDrag;
    } else if (dragMode == Creating
        && (placementStyle == StyleClicks || placementStyle == StylePolygon)) {
        if (startCreationAt(pressCandidate)) {
            pendingFigure->setRenderMode(1);
        } else if (pendingFigure) {
            snap(&target, ZrVector(pressPos), qMin(gadLevel, 1), pendingFigure, tool, 1);
            pendingFigure->placeControlPoint(&target);
            if (pendingFigure->nextCreationStep())
                finishCreation(nullptr, pressPos);
            else
                pendingFigure->setRenderMode(1);
        }
    } else if (dragMode == MovingSelection) {
        ZrFigure *first = firstSelected();
        const bool handled = selectionCount() == 1 && first && first->handlesGraphTool(graphTool)
            && first->graphRelease(
                event, undoList(), graphTool, &hoverAnnotation, &pressedWithEmptySelection, zoom());
        // Since the press did not reselect on a figure that was already selected, the choice of
        // the figure under the pointer happens now, unless a graph tool used the click.
        if (!handled)
            selectAt(pressPos);
        dragMode = noDrag;
    } else if (dragMode == RotatingSelection) {
        endRotation();
        dragMode = noDrag;
    } else {
        dragMode = noDrag;
    }
}

// sendEvent runs the handler before it returns, so an event on the stack is enough; postEvent
// would need one on the heap.
void ZrDrawWidget::sendSyntheticDoubleClick(QMouseEvent *event)
{
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, event->position(), event->scenePosition(),
        event->globalPosition(), Qt::LeftButton, Qt::LeftButton, event->modifiers());
    QApplication::sendEvent(this, &doubleClick);
}

// Finishes a polygon under construction, then offers the click to a graph tool, and otherwise
// opens the menu or the properties. While the left button is held it does none of this, so the
// left gesture goes on undisturbed.
void ZrDrawWidget::rightRelease(QMouseEvent *event)
{
    pressGlobalPos = event->globalPosition().toPoint();
    pressPos = pagePosition(event->position());
    if (leftDown) {
        rightDown = false;
        updateAll();
        return;
    }
    // A single selected figure stays selected wherever the click falls; otherwise the figure under
    // the pointer is looked for.
    if (selectionCount() != 1)
        selectAt(pressPos);
    if (pendingFigure && tool == ToolPolygon) {
        ZrFigure *polygon = pendingFigure;
        dropMovingPoint(polygon);
        addFigure(polygon);
        lastCreated = polygon;
        dragMode = noDrag;
    }
    pendingFigure = nullptr;

    ZrFigure *first = firstSelected();
    if (selectionCount() == 1 && first && dragMode != DraggingPoint
        && first->handlesGraphTool(graphTool)
        && first->graphDoubleClick(event, undoList(), graphTool, &hoverAnnotation, zoom())) {
        // The graph tool may have changed the figure, so its attachments are solved before the
        // label is refreshed from it.
        first->solveAttachments(0);
        followHoverLabel();
        rightDown = false;
        updateAll();
        return;
    }
    if (hoverAnnotation.shown) {
        // A copy, because hoverAnnotation is reset on every hover update, while the menu's action
        // needs the annotation that was shown at the click.
        menuAnnotation = hoverAnnotation;
        QMenu menu(this);
        menu.addAction(tr("Edit Properties..."), this, &ZrDrawWidget::editFigureProperties);
        menu.addAction(tr("Add Annotation"), this, qOverload<>(&ZrDrawWidget::addAnnotation));
        ZrInteraction::instance().runMenu(&menu, pressGlobalPos);
    } else {
        editFigureProperties();
        dragMode = noDrag;
    }
    rightDown = false;
    updateAll();
}

// Removes the last point, which was still following the pointer and was never clicked. With three
// clicked points the count goes from 4 to 3, and the creation step goes back with it. The limits
// at 0 keep an empty polygon from getting a negative size. Render mode 0 replaces the mode 1 used
// during construction.
void ZrDrawWidget::dropMovingPoint(ZrFigure *polygon)
{
    polygon->pointCount = qMax(0, polygon->pointCount - 1);
    polygon->points.resize(polygon->pointCount);
    polygon->creationStep = qMax(0, polygon->creationStep - 1);
    polygon->setRenderMode(0);
    polygon->needsUpdate = true;
    polygon->recompute();
}

// Finishes a polygon or takes back the figure made by the first click, then selects what is under
// the pointer and opens text and annotations for editing. Also runs for the event that
// sendSyntheticDoubleClick makes.
void ZrDrawWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    holdSettledStates();
    setKeyboardModifiers(event->modifiers());
    if (event->button() != Qt::LeftButton)
        return;
    pressGlobalPos = event->globalPosition().toPoint();
    pressPos = pagePosition(event->position());

    if (pendingFigure && tool == ToolPolygon) {
        ZrFigure *polygon = pendingFigure;
        dropMovingPoint(polygon);
        // A polygon with one point left is not added: a count of 2 becomes 1 without the moving
        // point, and the figure is forgotten.
        if (polygon->pointCount > 1) {
            addFigure(polygon);
            lastCreated = polygon;
        }
        dragMode = noDrag;
    }
    pendingFigure = nullptr;

    const int style = toolPlacementStyle();
    if ((style == StyleCompass || style == StyleFloodFill || style == StyleAngleOneClick
            || style == StyleMarkedPoint)
        && lastCreated) {
        // The figure that the double click's first click made goes, with
        // no record of either step.
        clearSelection();
        selection.append(lastCreated);
        emit selectionChanged();
        lastCreated = nullptr;
        // The order matters: this call drops the record of the creation, deleteSelection then
        // pushes a group of its own, and the second call drops that one. Undo thus goes on with
        // the step before the first click.
        undoList()->dropLast();
        deleteSelection();
        undoList()->dropLast();
    }

    selectAt(pressPos);
    applyFormatPainter();
    if (selectionCount() == 1) {
        ZrFigure *first = firstSelected();
        if (first && first->handlesGraphTool(graphTool))
            first->graphHover(event, undoList(), graphTool, &hoverAnnotation, zoom());
        if (first && first->typeCode == ToolText)
            beginTextBoxEdit(first, nullptr);
        else if (first && first->typeCode == FigureAnnotation)
            beginAnnotationEdit(first, nullptr);
    }
    // Changing the tool waits while an editor is open; otherwise a double click leads back to the
    // select tool.
    if (!textEditing)
        setTool(ToolSelect);
    dragMode = noDrag;
    updateAll();
}

void ZrDrawWidget::followHoverLabel()
{
    // A shown label tells of the figure as it was before the edit.
    if (hoverAnnotation.shown)
        updateHoverAnnotation(lastMoveGlobalPos, lastPoint.toQPoint(), lastPoint);
}

// Rebuilds the label from nothing on each call, so it never shows values of an earlier figure. It
// appears only for a single selected figure close enough to the point, and only if that figure
// supplies an annotation.
void ZrDrawWidget::updateHoverAnnotation(QPoint, QPoint pos, ZrVector point)
{
    // The annotation has no field for the figure's id; the figure is the
    // single selected one while it shows.
    const bool wasVisible = hoverAnnotation.shown;
    ZrFigure *first = firstSelected();
    hoverAnnotation.reset(true);
    // Dividing by the zoom keeps the reach the same on screen: a tolerance of 10 reaches 20 page
    // units at zoom 1 and 10 at zoom 2.
    if (selectionCount() == 1 && first && first->distanceTest(point, 2.0 * gHitTolerance / zoom())
        && first->createAnnotation(&hoverAnnotation, pos))
        hoverAnnotation.setVisible(true);
    else
        hoverAnnotation.reset(true);
    // Repaints when the label appears or vanishes; a label that merely changed is left to the
    // caller's own update.
    if (hoverAnnotation.shown != wasVisible && !textEditing)
        update();
}
