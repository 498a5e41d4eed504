// The left button, the mouse moves and the keys: selecting, dragging,
// nudging, deleting, panning, zooming and the creation tools.
#include "ZrG5UiInterface.h"

#include "ZrAnnotationList.h"
#include "ZrGraphWidget.h"
#include "ZrInteraction.h"
#include "ZrNumberText.h"
#include "ZrPointOfInterest.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {
/// Point kinds that lie on one function: the tools attach to them.
bool onFunctionKind(int type)
{
    // PoiIntersection is not among these kinds because it belongs to two functions. Callers that
    // accept an intersection test for it separately.
    switch (type) {
    case PoiValueAtZero:
    case PoiZero:
    case PoiStationaryInflection:
    case PoiMaximum:
    case PoiMinimum:
    case PoiInflection:
    case PoiFunctionPoint:
    // Those of parametric, polar and x = f(y) curves.
    case PoiTurningPoint:
    case PoiInverseStationaryInflection:
    case PoiXIntercept:
    case PoiPolarTurningPoint:
        return true;
    default:
        return false;
    }
}

/// The point of the annotation when it is shown (its second flag).
bool shownPoint(const ZrAnnotation *annotation, ZrPointOfInterest &point)
{
    // A hidden annotation can still carry the text of an earlier point, so the flag is tested
    // before decoding. On false the caller's point is left untouched.
    if (!annotation || !annotation->shown)
        return false;
    point.decode(annotation->poiString());
    return true;
}

QString plain(double value)
{
    return formatPlainNumber(value, -1);
}

/// Opens a group, or nothing without a list.
struct Group
{
    // The constructor and destructor keep beginGroup and endGroup paired, so a method can return
    // early without leaving a group open. A null list is allowed and makes both do nothing.
    explicit Group(ZrUndoList *list) : list(list)
    {
        if (list)
            list->beginGroup();
    }
    ~Group()
    {
        if (list)
            list->endGroup();
    }
    /// Takes the record (deleted without a list).
    void push(ZrUndoRec *record)
    {
        // The record belongs to the list only if push accepts it. Otherwise it is deleted here, so
        // callers must not touch a record after passing it in.
        if (!list || !list->push(record))
            delete record;
    }
    // A copy would call endGroup a second time for the same beginGroup.
    Group(const Group &) = delete;
    Group &operator=(const Group &) = delete;

    ZrUndoList *list;
};

// Indices into the four-element bounds arrays. setRanges and pan fill their arrays by position, so
// their initialisers must keep this order.
enum Bound { XMin = 0, XMax = 1, YMin = 2, YMax = 3 };

// Catches results that overflowed on the way: doubling a bound of 1e308, for example, gives
// infinity, which must not be written into the axis texts.
bool allFinite(const double bounds[4])
{
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(bounds[i]))
            return false;
    }
    return true;
}

void beep()
{
    ZrInteraction::instance().beep();
}
} // namespace

// An index of -1 stands for no selection and fails here like one past the end. With a count of 3,
// the indices 0 to 2 pass.
bool ZrG5UiInterface::isInside(int index, int count)
{
    return index >= 0 && index < count;
}

void ZrG5UiInterface::startRubberBand()
{
    // Both corners start at the press position. If the pointer never moves they stay equal, which
    // is how zoomToRect tells a click from a drag.
    rubberBand = true;
    rubberBandRect = QRect(pressRec.pos, pressRec.pos);
}

// Starts a gesture. It records where the button went down, finds what lies there and prepares the
// state of the current tool, which mouseMove then updates and leftRelease commits. The state left
// by an earlier gesture is reset first, so the order of the assignments before the hit tests
// matters little, but all of them must precede the switch.
bool ZrG5UiInterface::mousePress(
    QMouseEvent *event, ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation)
{
    this->graph = graph;
    if (!graph || !event)
        return false;
    const ZrMouseRec pointer = pointerOf(event);
    buttonDown = true;
    cancelled = false;
    // With no list noted, the first dragSelection of this gesture opens a new undo stretch.
    dragList = nullptr;
    pressRec = pointer;
    panning = false;
    // The hit tests run before selectAtPress, which only looks at the resulting indices and does
    // no searching itself.
    graph->hitTestTangentLines(pointer.pos);
    graph->hitTestIntegrals(pointer.pos);
    graph->hitTestMarkedPoints(pointer.pos);
    graph->hitTestTables(pointer.pos);
    if (annotations)
        *selectedAnnotation = annotations->indexAt(pointer.pos);
    const bool hit = selectAtPress(graph);
    // Cleared before the switch because only some of the branches start a rubber band. The
    // integral tool, for one, never does so at the press.
    rubberBand = false;
    switch (*currentTool) {
    case SelectTool:
    case ZoomTool:
        // Panning starts only from an empty spot near an axis. Anywhere else the drag draws a
        // rectangle, even when an item was hit; mouseMove then drags the item and leaves the
        // rectangle at its starting point.
        if (!hit && onAxisStrip(pointer.value))
            panning = true;
        else
            startRubberBand();
        break;
    case IntegralTool:
        pressIntegral(graph, pointerAnnotation);
        break;
    case NoTool:
        return false;
    case TangentTool:
        pressTangent(graph, pointerAnnotation);
        break;
    default:
        startRubberBand();
        break;
    }
    return true;
}

// Chooses the function and the lower bound of a new integral. The point shown at the pointer is
// preferred; without a usable one, the only user function is taken. If neither applies,
// newIntegral stays detached, and mouseMove and releaseIntegral check for that.
void ZrG5UiInterface::pressIntegral(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation)
{
    newIntegral.detach();
    // Integrals are taken on y = f(x) only.
    const auto usable = [graph](int i) {
        // The sign is tested before the cast, since a negative index turned into size_t would
        // become a huge number.
        return i >= 0 && size_t(i) < graph->functions.size()
            && isExplicitGraphable(graph->functions[size_t(i)])
            && ZrIntegralFunction::carriesIntegral(graph->functions[size_t(i)]);
    };
    ZrPointOfInterest point;
    const bool shown = shownPoint(pointerAnnotation, point);
    if (shown && onFunctionKind(point.type)) {
        if (usable(point.functionIndex)) {
            newIntegral.functionIndex = point.functionIndex;
            newIntegral.secondFunctionIndex = -1;
            newIntegral.lowerText = plain(point.point.x);
        }
    } else if (shown && point.type == PoiIntersection) {
        // An intersection names two functions, and either may be unusable. If both are usable, the
        // integral gets both. If the functions are 0 and 3 and only 3 is usable, functionIndex
        // becomes 3, the second index -1 and twoFunctions false.
        const bool first = usable(point.functionIndex);
        const bool second = usable(point.secondFunctionIndex);
        if (first || second) {
            newIntegral.functionIndex = first ? point.functionIndex : point.secondFunctionIndex;
            newIntegral.secondFunctionIndex = first && second ? point.secondFunctionIndex : -1;
            newIntegral.twoFunctions = first && second;
            newIntegral.lowerText = plain(point.point.x);
        }
    } else if (graph->userFunctionCount() == 1 && usable(0)) {
        newIntegral.functionIndex = 0;
        newIntegral.secondFunctionIndex = -1;
        newIntegral.lowerText
            = plain(graph->plane.snapToGrid(pressRec.value.x, pressRec.value.y, 10).x);
    }
    // The bounds start out equal; during the drag mouseMove rewrites only the upper one.
    newIntegral.upperText = newIntegral.lowerText;
}

// Prepares a tangent at the point shown at the pointer. Without a shown point the press starts a
// rubber band instead. A shown point that is not on a suitable function leaves newTangentLine
// detached, and the release then only selects.
void ZrG5UiInterface::pressTangent(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation)
{
    newTangentLine.detach();
    tangentPreview = false;
    ZrPointOfInterest point;
    if (!shownPoint(pointerAnnotation, point)) {
        startRubberBand();
        return;
    }
    newTangentLine.pen = graph->options.derivative.pen;
    // Every new line begins as a tangent. mouseMove turns it into a secant once the pointer moves
    // with the button down, so a plain click adds a tangent.
    newTangentLine.kind = ZrTangentLine::Tangent;
    const int f = point.functionIndex;
    if ((onFunctionKind(point.type) || point.type == PoiIntersection) && f >= 0
        && size_t(f) < graph->functions.size()
        && isExplicitGraphable(graph->functions[size_t(f)])) {
        ZrFunction5 &function = graph->functions[size_t(f)];
        newTangentLine.functionIndex = f;
        newTangentLine.atText = plain(point.point.x);
        // A pointer into the graph's own functions; the line does not own it.
        newTangentLine.function = &function;
        newTangentLine.point = point.point;
        // On a curve traced by a parameter, x alone does not fix a position, since several points
        // can share it. The parameter is therefore stored as the place of contact, replacing the x
        // written above.
        if (function.tracedByParameter()) {
            // At the parameter of the curve's point nearest the pointer (or
            // the point shown).
            newTangentLine.atText = plain(point.parameter);
            newTangentLine.placeAtPointer = true;
            // A polar turning point keeps its polar coordinates: (theta, r),
            // or (r, theta) for theta = f(r).
            const bool inverse = function.components.kind() == KindPolarInverse;
            // The value depends on the point kind: an ordinary function point uses the pointer,
            // other kinds use the point itself, and a polar turning point is first converted.
            // polarPointFrom gets the angle first, so the coordinates are swapped for the inverse
            // form, where the point holds (r, theta).
            newTangentLine.pointerValue = point.type == PoiFunctionPoint ? pressRec.value
                : point.type != PoiPolarTurningPoint                     ? point.point
                : inverse ? function.polarPointFrom(point.point.y, point.point.x)
                          : function.polarPointFrom(point.point.x, point.point.y);
        }
        newTangentLine.recalculate(graph, nullptr);
    }
}

// Updates the point shown at the pointer on each real move, then, while the button is down, either
// drags the selected item or stretches what the tool is creating. The point found here is what the
// press and release methods later read from pointerAnnotation.
bool ZrG5UiInterface::mouseMove(QMouseEvent *event, ZrGraphWidget *graph, ZrUndoList *undoList,
    ZrAnnotation *pointerAnnotation, ZrOptionsAnnotation *annotationOptions)
{
    if (!graph || !event)
        return false;
    this->graph = graph;
    this->undoList = undoList;
    const QPoint global = event->globalPosition().toPoint();
    // An event can arrive although the pointer has not changed place. Comparing screen positions
    // filters it out, so neither the point search nor a drag step runs for it.
    moved = global != lastGlobalPos;
    lastGlobalPos = global;
    moveRec = pointerOf(event);
    if (moved && pointerAnnotation) {
        ZrAnnotation found = annotationOptions ? ZrAnnotation(*annotationOptions) : ZrAnnotation();
        found.reservedValue = 5;
        // The search fills a separate annotation, so pointerAnnotation is replaced in one go and
        // is then either shown or reset according to the result.
        const bool there = graph->createPointAnnotation(found, moveRec.pos, moveRec.value);
        *pointerAnnotation = found;
        if (there)
            pointerAnnotation->setVisible(true);
        else
            pointerAnnotation->reset(true);
    }
    if (!buttonDown || !moved)
        return moved;
    const auto stretch = [this] {
        // The first corner stays at the press, so a drag to the left or upwards gives a rectangle
        // of negative size. Users of the rectangle normalize it or sort its corners.
        if (rubberBand)
            rubberBandRect = QRect(pressRec.pos, moveRec.pos);
    };
    switch (*currentTool) {
    case IntegralTool:
        // An item under the press has priority over creating something new. Detaching the new
        // integral ensures that the release does not add it after the item was moved.
        if (hasSelection(graph)) {
            newIntegral.detach();
            dragSelection(graph, undoList);
        } else if (newIntegral.isAttached()) {
            // The preview follows the raw pointer. The final bound is chosen again in
            // releaseIntegral, from a shown point or from the grid.
            newIntegral.upperText = plain(moveRec.value.x);
            newIntegral.recalculate(graph, nullptr);
            integralPreview = true;
        } else {
            stretch();
        }
        break;
    case TangentTool:
        if (hasSelection(graph)) {
            newTangentLine.detach();
            dragSelection(graph, undoList);
        } else if (newTangentLine.isAttached()) {
            // The secant's second point: at the pointer's x, or at the
            // parameter of a curve's point nearest it.
            const int f = newTangentLine.functionIndex;
            double end = moveRec.value.x;
            if (f >= 0 && size_t(f) < graph->functions.size()
                && graph->functions[size_t(f)].tracedByParameter()) {
                end = graph->functions[size_t(f)].nearestParameter(moveRec.value);
            }
            // The secant stores the distance from its first point, not the second position: with
            // the first point at 1 and the end at 3, deltaText becomes 2.
            newTangentLine.deltaText = plain(end - newTangentLine.parameter);
            newTangentLine.kind = ZrTangentLine::Secant;
            newTangentLine.recalculate(graph, nullptr);
            tangentPreview = true;
        } else {
            stretch();
        }
        break;
    case MarkedPointTool:
        // This tool never stretches a rectangle. A move with nothing selected has no effect until
        // the release places the point.
        if (hasSelection(graph))
            dragSelection(graph, undoList);
        break;
    default:
        if (hasSelection(graph))
            dragSelection(graph, undoList);
        else
            stretch();
        break;
    }
    return moved;
}

// Moves the selected item one step, from the press position to the latest pointer position. The
// first step of a gesture also opens an undo stretch and saves the item's state, which leftRelease
// needs to merge the steps. Without an undo list the item still moves but nothing is recorded.
bool ZrG5UiInterface::dragSelection(ZrGraphWidget *graph, ZrUndoList *undoList)
{
    // Each move is a step of its own inside a stretch: Escape takes them back
    // together, the release folds them into the state at the first step.
    if (undoList && dragList != undoList) {
        undoList->beginStretch();
        dragList = undoList;
        // Noted before any step is recorded, so the release can tell whether the drag changed
        // anything by comparing the counts.
        recordedBeforeDrag = undoList->recordedGroups();
        const auto snapshot = [](auto &list, int index) -> std::unique_ptr<ZrUndoRec> {
            using Item = std::remove_pointer_t<decltype(list.item(0))>;
            if (!isInside(index, list.count()))
                return nullptr;
            return std::make_unique<ZrUndoEdit<Item>>(list.item(index));
        };
        // The snapshot must be taken before the first move below. An annotation gets none, so its
        // drag ends in keepStretch instead of being folded.
        dragState.reset();
        if (graph->selectedMarkedPoint != -1)
            dragState = snapshot(graph->markedPoints, graph->selectedMarkedPoint);
        else if (graph->selectedTangentLine != -1)
            dragState = snapshot(graph->tangentLines, graph->selectedTangentLine);
        else if (graph->selectedIntegral != -1)
            dragState = snapshot(graph->integrals, graph->selectedIntegral);
        else if (graph->selectedTable != -1)
            dragState = snapshot(graph->tables, graph->selectedTable);
    }
    Group group(undoList);
    if (annotations && *selectedAnnotation != -1) {
        // Annotations move by pixel positions and so skip the grid snapping below. The method
        // returns here, which gives them priority over the other kinds of item.
        if (isInside(*selectedAnnotation, int(annotations->items.size())))
            annotations->moveAnnotation(*selectedAnnotation, pressRec.pos, moveRec.pos);
        return true;
    }
    ZrMouseRec snapped = moveRec;
    // Only the value is snapped; the pixel position in the record remains that of the pointer.
    snapped.value = graph->plane.snapToGrid(moveRec.value.x, moveRec.value.y, 10);
    const auto drag = [&](auto &list, int index, bool snap) {
        using Item = std::remove_pointer_t<decltype(list.item(0))>;
        if (!isInside(index, list.count()))
            return;
        // The record must exist before dragItem changes the item, or undo would restore the moved
        // state.
        auto *record = new ZrUndoEdit<Item>(list.item(index));
        list.dragItem(index, pressRec, snap ? snapped : moveRec, zoom);
        group.push(record);
        graph->SetAllChange();
    };
    if (graph->selectedMarkedPoint != -1)
        drag(graph->markedPoints, graph->selectedMarkedPoint, true);
    else if (graph->selectedTangentLine != -1)
        drag(graph->tangentLines, graph->selectedTangentLine, true);
    else if (graph->selectedIntegral != -1)
        drag(graph->integrals, graph->selectedIntegral, true);
    else if (graph->selectedTable != -1)
        drag(graph->tables, graph->selectedTable, false);
    return true;
}

// Ends a gesture. The undo stretch of a drag is closed first, then the tool commits, selects, pans
// or zooms. The stretch has to be closed before the tool acts, so that an item added or a range
// changed here does not become part of the drag.
bool ZrG5UiInterface::leftRelease(
    QMouseEvent *event, ZrGraphWidget *graph, ZrUndoList *undoList, ZrAnnotation *pointerAnnotation)
{
    this->graph = graph;
    this->undoList = undoList;
    if (!graph || !event)
        return false;
    if (dragList && dragList->stretchOpen() && dragState) {
        // Only a drag that recorded a step becomes one.
        if (dragList->recordedGroups() == recordedBeforeDrag)
            dragList->keepStretch();
        else if (dragList->foldStretch(dragState.get()))
            dragState.release();
    } else if (dragList) {
        dragList->keepStretch();
    }
    dragState.reset();
    dragList = nullptr;
    // Escape has already ended this gesture in cancelDrag. The release that still follows must
    // neither add an item nor change the selection, so it only clears the flag.
    if (cancelled) {
        cancelled = false;
        return false;
    }
    const ZrMouseRec pointer = pointerOf(event);
    buttonDown = false;
    // Old selections go before the switch, since the branches below mark the new ones.
    clearSelections(graph);
    bool result = false;
    switch (*currentTool) {
    case SelectTool:
        // A hit item wins over panning, and panning over the rectangle. The zoom tool keeps the
        // same order, except that it always zooms when it did not pan.
        if (selectAtRelease(graph)) {
            result = true;
        } else if (panning) {
            pan(graph, undoList, pressRec, pointer);
            panning = false;
            result = true;
        } else if (rubberBand) {
            result = selectInRubberBand(graph);
        }
        break;
    case ZoomTool:
        if (!selectAtRelease(graph)) {
            if (panning) {
                pan(graph, undoList, pressRec, pointer);
                panning = false;
            } else {
                zoomToRect(graph, undoList, false);
            }
        }
        result = true;
        break;
    case IntegralTool:
        result = releaseIntegral(graph, pointerAnnotation, pointer);
        integralPreview = false;
        break;
    case NoTool:
        selectAtRelease(graph);
        break;
    case TangentTool:
        // An attached line means that the press found a function. A refusal is signalled by a
        // beep, and the line is not selected instead.
        if (newTangentLine.isAttached()) {
            if (!addTangentLine())
                beep();
            tangentPreview = false;
        } else {
            graph->hitTestTangentLines(pressRec.pos);
            selectAtRelease(graph);
        }
        result = true;
        break;
    case MarkedPointTool:
        result = releaseMarkedPoint(graph, pointerAnnotation);
        break;
    // Any tool not named above ends here and is treated as the table tool.
    default:
        result = releaseTable(graph, pointerAnnotation);
        break;
    }
    rubberBand = false;
    return result;
}

// Sets the upper bound and adds the integral if the press attached one; otherwise it tries to
// select. A shown point gives its exact x, while an empty spot gives the nearest grid value.
bool ZrG5UiInterface::releaseIntegral(
    ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation, const ZrMouseRec &pointer)
{
    const auto commit = [this, graph] {
        // The look is copied at commit time, so the integral gets the graph's options as they are
        // at the release.
        const ZrOptionIntegral &look = graph->options.integral;
        newIntegral.brush = look.brush;
        newIntegral.pen = look.pen;
        newIntegral.showAreaIfDifferent = look.showArea;
        newIntegral.renderType = look.renderType;
        newIntegral.divisionsText = look.divisions;
        // A refused integral does not beep.
        addIntegral();
    };
    ZrPointOfInterest point;
    if (shownPoint(pointerAnnotation, point)) {
        bool selected = false;
        // Other kinds of point do not set the bound. An attached integral then keeps the upper
        // bound from the last move, or its lower bound if there was no move.
        if (onFunctionKind(point.type) || point.type == PoiIntersection) {
            newIntegral.upperText = plain(point.point.x);
        } else if (point.type == PoiIntegral) {
            graph->hitTestIntegrals(pressRec.pos);
            selected = selectAtRelease(graph);
        }
        if (!newIntegral.isAttached())
            return selected;
        commit();
        return true;
    }
    if (!newIntegral.isAttached()) {
        selectAtRelease(graph);
        return false;
    }
    newIntegral.upperText = plain(graph->plane.snapToGrid(pointer.value.x, pointer.value.y, 5).x);
    commit();
    return true;
}

// Adds a marked point on a function, on plotted points or freely on the grid, depending on what is
// shown at the pointer. A shown point of an unsuitable kind leads to a selection instead. The
// result is true in every case.
bool ZrG5UiInterface::releaseMarkedPoint(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation)
{
    const ZrVector snapped = graph->plane.snapToGrid(pressRec.value.x, pressRec.value.y, 5);
    const auto lookOfGraph = [this, graph] {
        const ZrOptionMarkedPoint &look = graph->options.markedPoint;
        newMarkedPoint.options.style = look.style;
        newMarkedPoint.options.size = look.size;
        newMarkedPoint.options.colour = look.colour;
        newMarkedPoint.options.showConstruction = look.showConstruction;
    };
    ZrPointOfInterest point;
    if (shownPoint(pointerAnnotation, point)) {
        // The same newMarkedPoint member is reused for each click, so it is reset to keep the
        // function or parameter of an earlier point out of this one.
        newMarkedPoint.reset();
        newMarkedPoint.onPlottedPoints = point.type == PoiSlopeFieldPoint;
        if (!newMarkedPoint.onPlottedPoints && !onFunctionKind(point.type)) {
            selectAtRelease(graph);
            return true;
        }
        const int f = point.functionIndex;
        newMarkedPoint.functionIndex = f;
        newMarkedPoint.pieceIndex = point.index;
        newMarkedPoint.parameter = point.parameter;
        // An index outside the function list gives a null pointer, which keeps the lookup within
        // bounds.
        newMarkedPoint.function = f >= 0 && size_t(f) < graph->functions.size()
            ? &graph->functions[size_t(f)]
            : nullptr;
        newMarkedPoint.value = snapped;
        // The texts hold the exact coordinates of the point found, while value holds the snapped
        // press position.
        newMarkedPoint.xText = plain(point.point.x);
        newMarkedPoint.yText = plain(point.point.y);
        lookOfGraph();
        if (!addMarkedPoint())
            beep();
        return true;
    }
    // A click on an existing marked point selects it, so no second one is put on top.
    if (graph->hitTestMarkedPoints(pressRec.pos) != -1) {
        selectAtRelease(graph);
        return true;
    }
    // A free point has no function, so the link and the parameter are cleared and the texts are
    // taken from the snapped position.
    newMarkedPoint.reset();
    newMarkedPoint.onPlottedPoints = false;
    newMarkedPoint.function = nullptr;
    newMarkedPoint.pieceIndex = 0;
    newMarkedPoint.parameter = 0.0;
    newMarkedPoint.value = snapped;
    newMarkedPoint.pixel = graph->plane.valueToPixel(snapped);
    newMarkedPoint.xText = plain(snapped.x);
    newMarkedPoint.yText = plain(snapped.y);
    lookOfGraph();
    if (!addMarkedPoint())
        beep();
    return true;
}

// Adds a table of values for the function whose point is shown at the pointer. Without such a
// point the click selects, after a new hit test for tables if nothing was shown at all.
bool ZrG5UiInterface::releaseTable(ZrGraphWidget *graph, ZrAnnotation *pointerAnnotation)
{
    ZrPointOfInterest point;
    if (!shownPoint(pointerAnnotation, point)) {
        graph->hitTestTables(pressRec.pos);
        selectAtRelease(graph);
        return true;
    }
    if (!onFunctionKind(point.type)) {
        selectAtRelease(graph);
        return true;
    }
    newTable.reset();
    newTable.functionIndex = point.functionIndex;
    newTable.position = pressRec.pos;
    newTable.storedPoint = graph->plane.snapToGrid(pressRec.value.x, pressRec.value.y, 5);
    newTable.options = graph->options.tableOfValues;
    // The colour is taken from the function only if its index is valid; otherwise the table keeps
    // the colour from the graph's options.
    if (point.functionIndex >= 0 && size_t(point.functionIndex) < graph->functions.size())
        newTable.applyFunctionColour(
            graph->functions[size_t(point.functionIndex)].options.pen.pen.color());
    newTable.recalculate(graph, nullptr);
    if (!addTable())
        beep();
    return true;
}

void ZrG5UiInterface::clearSelections(ZrGraphWidget *graph)
{
    if (annotations)
        annotations->clearSelection();
    graph->tangentLines.clearSelection();
    graph->integrals.clearSelection();
    graph->markedPoints.clearSelection();
    graph->tables.clearSelection();
}

// Marks the first hit in a fixed order: annotation, marked point, tangent line, table. Integrals
// are left to selectAtRelease, so pressing on one counts as an empty spot when mousePress chooses
// between panning and the rubber band.
bool ZrG5UiInterface::selectAtPress(ZrGraphWidget *graph)
{
    if (annotations && *selectedAnnotation != -1) {
        annotations->setSelected(*selectedAnnotation, true);
        graph->update();
        return true;
    }
    if (graph->selectedMarkedPoint != -1) {
        graph->markedPoints.setSelected(graph->selectedMarkedPoint, true);
        return true;
    }
    if (graph->selectedTangentLine != -1) {
        graph->tangentLines.setSelected(graph->selectedTangentLine, true);
        return true;
    }
    if (graph->selectedTable != -1) {
        graph->tables.setSelected(graph->selectedTable, true);
        return true;
    }
    return false;
}

// Uses the indices that were set by the hit tests and marks at most one item. The order decides
// between overlapping items; integrals come after tangent lines and before tables.
bool ZrG5UiInterface::selectAtRelease(ZrGraphWidget *graph)
{
    if (annotations && *selectedAnnotation != -1) {
        annotations->setSelected(*selectedAnnotation, true);
        return true;
    }
    if (graph->selectedMarkedPoint != -1) {
        graph->markedPoints.setSelected(graph->selectedMarkedPoint, true);
        return true;
    }
    if (graph->selectedTangentLine != -1) {
        graph->tangentLines.setSelected(graph->selectedTangentLine, true);
        return true;
    }
    if (graph->selectedIntegral != -1) {
        graph->integrals.setSelected(graph->selectedIntegral, true);
        return true;
    }
    if (graph->selectedTable != -1) {
        graph->tables.setSelected(graph->selectedTable, true);
        return true;
    }
    return false;
}

bool ZrG5UiInterface::selectInRubberBand(ZrGraphWidget *graph)
{
    // Normalized because a drag to the left or upwards leaves a negative width or height.
    const QRect rect = rubberBandRect.normalized();
    if (annotations)
        annotations->selectInRect(rect);
    graph->markedPoints.selectInRect(rect);
    graph->tangentLines.selectInRect(rect);
    graph->integrals.selectInRect(rect);
    graph->tables.selectInRect(rect);
    // A QRect with equal corners has width and height 1, so a plain click returns false and only a
    // real drag counts as a selection gesture.
    return rect.width() > 1 || rect.height() > 1;
}

bool ZrG5UiInterface::onAxisStrip(const ZrVector &value) const
{
    if (!graph)
        return false;
    // A position counts as near an axis when either coordinate snaps to zero. It relies on the
    // graph member, which mousePress sets before calling this.
    const ZrVector snapped = graph->plane.snapToGrid(value.x, value.y, 2);
    return snapped.x == 0.0 || snapped.y == 0.0;
}

void ZrG5UiInterface::selectAll(ZrGraphWidget *graph)
{
    if (!graph)
        return;
    if (annotations)
        annotations->selectAll();
    graph->markedPoints.selectAll();
    graph->tangentLines.selectAll();
    graph->integrals.selectAll();
    graph->tables.selectAll();
}

// Looks at the indices of single items, where -1 means none. These are the same indices that
// dragSelection and nudgeSelection work from.
bool ZrG5UiInterface::hasSelection(ZrGraphWidget *graph) const
{
    if (!graph)
        return false;
    return graph->selectedMarkedPoint != -1 || (annotations && *selectedAnnotation != -1)
        || graph->selectedTangentLine != -1 || graph->selectedIntegral != -1
        || graph->selectedTable != -1;
}

bool ZrG5UiInterface::deleteSelection(ZrGraphWidget *graph, ZrUndoList *undoList)
{
    if (!graph)
        return false;
    bool deleted = false;
    {
        // The inner scope closes the group before the index is reset, and one undo step then
        // covers annotations and overlays together.
        Group group(undoList);
        if (annotations)
            deleted = annotations->deleteSelected(undoList);
        // The call stands to the left of the || on purpose: the other way round, a deleted
        // annotation would keep the overlays from being deleted.
        deleted = graph->deleteSelectedOverlays(undoList) || deleted;
    }
    *selectedAnnotation = -1;
    graph->SetAllChange();
    return deleted;
}

// Parses the axis limits, which are kept as text, into the order of Bound. It returns false if one
// is missing or not finite; the array may then hold unusable values, so callers must check the
// result first.
bool ZrG5UiInterface::readRanges(ZrGraphWidget *graph, double bounds[4]) const
{
    const ZrOptionPlane5 &plane = graph->options.plane;
    bounds[XMin] = parseFractionText(plane.xAxis.min, true);
    bounds[XMax] = parseFractionText(plane.xAxis.max, true);
    bounds[YMin] = parseFractionText(plane.yAxis.min, true);
    bounds[YMax] = parseFractionText(plane.yAxis.max, true);
    for (int i = 0; i < 4; ++i) {
        if (bounds[i] == zrMissingValue || !std::isfinite(bounds[i]))
            return false;
    }
    return true;
}

double ZrG5UiInterface::zoomRatio(ZrGraphWidget *graph) const
{
    const double r = graph->options.plane.keyZoomRatio;
    // Zero is the sign for an unusable ratio. Both zoom methods test for it, and zoomToRect would
    // otherwise divide by it.
    return std::isfinite(r) && r > 0.0 ? r : 0.0;
}

// Handles Escape, the delete keys, the arrows, Home and the page keys. It returns false for any
// other key, and also for Escape without a drag or a deletion that removed nothing; those events
// are not accepted here.
bool ZrG5UiInterface::keyPress(
    ZrGraphWidget *graph, ZrUndoList *undoList, QKeyEvent *event, ZrAnnotation *pointerAnnotation)
{
    this->graph = graph;
    this->undoList = undoList;
    if (!graph || !event)
        return false;
    const auto resetPointer = [pointerAnnotation] {
        if (pointerAnnotation)
            pointerAnnotation->reset(true);
    };
    const int key = event->key();
    if (key == Qt::Key_Escape) {
        if (!cancelDrag(graph))
            return false;
        resetPointer();
        event->accept();
        return true;
    }
    if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        const bool deleted = deleteSelection(graph, undoList);
        resetPointer();
        if (!deleted)
            return false;
        event->accept();
        return true;
    }
    if (key != Qt::Key_Home && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up
        && key != Qt::Key_Down && key != Qt::Key_PageUp && key != Qt::Key_PageDown)
        return false;
    event->accept();
    // The shown point is hidden because the action may move the view or the item beneath it.
    resetPointer();
    if (key == Qt::Key_PageUp) {
        zoomByFactor(graph, undoList, true);
        return true;
    }
    if (key == Qt::Key_PageDown) {
        zoomToRect(graph, undoList, true);
        return true;
    }
    // Home always concerns the view, even when an item is selected. The arrows move the selection
    // if there is one and the view otherwise.
    const bool arrow = key != Qt::Key_Home;
    if (arrow && hasSelection(graph)) {
        const ZrVector step = graph->plane.gridStep(10);
        // A marked point also gets a step along its function's parameter. The index is checked
        // before the item is read; any other selection uses a step of 0.
        const double t = graph->selectedMarkedPoint != -1
                && isInside(graph->selectedMarkedPoint, graph->markedPoints.count())
            ? graph->defaultStepOf(
                graph->markedPoints.item(graph->selectedMarkedPoint)->functionIndex)
            : 0.0;
        if (key == Qt::Key_Left)
            nudgeSelection(graph, undoList, -step.x, 0, -t);
        else if (key == Qt::Key_Right)
            nudgeSelection(graph, undoList, step.x, 0, t);
        else if (key == Qt::Key_Up)
            nudgeSelection(graph, undoList, 0, step.y, t);
        else
            nudgeSelection(graph, undoList, 0, -step.y, -t);
        return true;
    }
    double b[4];
    graph->SetAllChange();
    if (!readRanges(graph, b)) {
        beep();
        return true;
    }
    // One key press moves the view by an eighth of its range. For 0 to 16 the step is 2, so Left
    // gives -2 to 14.
    const double dx = (b[XMax] - b[XMin]) * 0.125;
    const double dy = (b[YMax] - b[YMin]) * 0.125;
    switch (key) {
    case Qt::Key_Home:
        // Four eighths on each side keep the width and centre the view on the origin: a range of 2
        // to 18 becomes -8 to 8.
        setRanges(graph, undoList, -4 * dx, 4 * dx, -4 * dy, 4 * dy);
        break;
    case Qt::Key_Left:
        setRanges(graph, undoList, b[XMin] - dx, b[XMax] - dx, b[YMin], b[YMax]);
        break;
    case Qt::Key_Right:
        setRanges(graph, undoList, b[XMin] + dx, b[XMax] + dx, b[YMin], b[YMax]);
        break;
    case Qt::Key_Up:
        setRanges(graph, undoList, b[XMin], b[XMax], b[YMin] + dy, b[YMax] + dy);
        break;
    // Only Key_Down can get here, as the page keys have returned and other keys were turned away
    // above.
    default:
        setRanges(graph, undoList, b[XMin], b[XMax], b[YMin] - dy, b[YMax] - dy);
        break;
    }
    return true;
}

// Ends a gesture before the release and takes back its recorded steps. It works only while the
// button is down, which keeps Escape free for others at other times.
bool ZrG5UiInterface::cancelDrag(ZrGraphWidget *graph)
{
    if (!buttonDown || !graph)
        return false;
    if (dragList)
        dragList->takeBackStretch();
    dragList = nullptr;
    dragState.reset();
    buttonDown = false;
    // Tells the coming leftRelease to do nothing. The next press clears the flag too, in case that
    // release never arrives.
    cancelled = true;
    panning = false;
    rubberBand = false;
    integralPreview = false;
    tangentPreview = false;
    // Unfinished items are detached so that neither a preview nor a later release can use them.
    newIntegral.detach();
    newTangentLine.detach();
    graph->SetAllChange();
    return true;
}

// Moves one selected item by a step in its own undo group. Only a marked point receives the
// vertical and the parameter step; the other kinds get the horizontal part alone.
void ZrG5UiInterface::nudgeSelection(
    ZrGraphWidget *graph, ZrUndoList *undoList, double dx, double dy, double dt)
{
    Group group(undoList);
    const auto nudge = [&](auto &list, int index, double ny, double nt) {
        using Item = std::remove_pointer_t<decltype(list.item(0))>;
        if (!isInside(index, list.count()))
            return;
        // As in a drag, the record has to capture the item before it moves.
        auto *record = new ZrUndoEdit<Item>(list.item(index));
        list.moveItemBy(index, dx, ny, nt);
        group.push(record);
        graph->SetAllChange();
    };
    if (graph->selectedMarkedPoint != -1)
        nudge(graph->markedPoints, graph->selectedMarkedPoint, dy, dt);
    else if (graph->selectedTangentLine != -1)
        nudge(graph->tangentLines, graph->selectedTangentLine, 0, 0);
    else if (graph->selectedIntegral != -1)
        nudge(graph->integrals, graph->selectedIntegral, 0, 0);
    else if (graph->selectedTable != -1)
        nudge(graph->tables, graph->selectedTable, 0, 0);
}

// Writes new axis limits as text and records the change as one undo step. The arrow, Home and zoom
// actions all end here. Values that are not finite are refused with a beep before anything is
// changed.
bool ZrG5UiInterface::setRanges(
    ZrGraphWidget *graph, ZrUndoList *undoList, double xMin, double xMax, double yMin, double yMax)
{
    const double bounds[4] = {xMin, xMax, yMin, yMax};
    if (!graph || !allFinite(bounds)) {
        beep();
        return false;
    }
    Group group(undoList);
    ZrOptionPlane5 &plane = graph->options.plane;
    // Built before the four assignments, so that undo brings back all the old limits together.
    auto *record = new ZrUndoEdit<ZrOptionPlane5>(&plane);
    plane.xAxis.max = formatPlainNumber(xMax, 10);
    plane.xAxis.min = formatPlainNumber(xMin, 10);
    plane.yAxis.max = formatPlainNumber(yMax, 10);
    plane.yAxis.min = formatPlainNumber(yMin, 10);
    group.push(record);
    graph->SetAllChange();
    return true;
}

bool ZrG5UiInterface::pan(
    ZrGraphWidget *graph, ZrUndoList *undoList, const ZrMouseRec &from, const ZrMouseRec &to)
{
    double b[4];
    if (!graph || !readRanges(graph, b)) {
        beep();
        return false;
    }
    // The view moves against the pointer, so the graph appears to follow it. Pressing at 3 and
    // releasing at 5 gives -2, and a range of 0 to 10 becomes -2 to 8.
    const double dx = from.value.x - to.value.x;
    const double dy = from.value.y - to.value.y;
    const double moved[4] = {b[XMin] + dx, b[XMax] + dx, b[YMin] + dy, b[YMax] + dy};
    if (!allFinite(moved)) {
        beep();
        return false;
    }
    Group group(undoList);
    ZrOptionPlane5 &plane = graph->options.plane;
    auto *record = new ZrUndoEdit<ZrOptionPlane5>(&plane);
    plane.xAxis.max = plain(moved[XMax]);
    plane.xAxis.min = plain(moved[XMin]);
    plane.yAxis.max = plain(moved[YMax]);
    plane.yAxis.min = plain(moved[YMin]);
    group.push(record);
    graph->SetAllChange();
    return true;
}

// Narrows or changes the view in one of three ways: by the key ratio about the centre, by half
// about a clicked point, or to the rectangle drawn. The new limits are gathered first and checked
// together at the end.
void ZrG5UiInterface::zoomToRect(ZrGraphWidget *graph, ZrUndoList *undoList, bool useZoomRatio)
{
    if (!graph)
        return;
    graph->SetAllChange();
    double b[4];
    if (!readRanges(graph, b)) {
        beep();
        return;
    }
    double n[4];
    if (useZoomRatio) {
        const double r = zoomRatio(graph);
        if (r == 0.0) {
            beep();
            return;
        }
        const double cx = (b[XMin] + b[XMax]) / 2, cy = (b[YMin] + b[YMax]) / 2;
        // Each distance from the centre is divided by the ratio. With 0 to 10 and a ratio of 2 the
        // centre is 5 and the result 2.5 to 7.5; a ratio below 1 widens the view.
        n[XMin] = cx + (b[XMin] - cx) / r;
        n[XMax] = cx + (b[XMax] - cx) / r;
        n[YMin] = cy + (b[YMin] - cy) / r;
        n[YMax] = cy + (b[YMax] - cy) / r;
    } else if (rubberBandRect.topLeft() == rubberBandRect.bottomRight()) {
        const ZrVector c = graph->plane.pixelToValue(QPointF(rubberBandRect.topLeft()), false);
        n[XMin] = c.x + (b[XMin] - c.x) * 0.5;
        n[XMax] = c.x + (b[XMax] - c.x) * 0.5;
        n[YMin] = c.y + (b[YMin] - c.y) * 0.5;
        n[YMax] = c.y + (b[YMax] - c.y) * 0.5;
    } else {
        const ZrVector a = graph->plane.pixelToValue(QPointF(rubberBandRect.topLeft()), false);
        const ZrVector c = graph->plane.pixelToValue(QPointF(rubberBandRect.bottomRight()), false);
        // The rectangle may have been drawn in any direction, so the smaller value is picked for
        // each lower limit.
        n[XMin] = std::min(a.x, c.x);
        n[XMax] = std::max(a.x, c.x);
        n[YMin] = std::min(a.y, c.y);
        n[YMax] = std::max(a.y, c.y);
    }
    // The width test also refuses a rectangle without height or width, such as a purely horizontal
    // drag, which would leave an axis with an empty range.
    if (allFinite(n) && n[XMax] - n[XMin] > narrowestRange && n[YMax] - n[YMin] > narrowestRange)
        setRanges(graph, undoList, n[XMin], n[XMax], n[YMin], n[YMax]);
    else
        beep();
}

// Multiplies the limits themselves, so the zoom is centred on the origin and not on the view. With
// a factor of 2, -10 to 10 becomes -20 to 20, but 2 to 6 becomes 4 to 12.
void ZrG5UiInterface::zoomByFactor(ZrGraphWidget *graph, ZrUndoList *undoList, bool useZoomRatio)
{
    if (!graph)
        return;
    graph->SetAllChange();
    double b[4];
    const double f = useZoomRatio ? zoomRatio(graph) : 2.0;
    if (f == 0.0 || !readRanges(graph, b)) {
        beep();
        return;
    }
    const double n[4] = {b[XMin] * f, b[XMax] * f, b[YMin] * f, b[YMax] * f};
    // The limit keeps repeated zooming out from growing the range without end. A refused step
    // beeps and leaves the view as it was.
    if (allFinite(n) && n[XMax] < rangeLimit && n[YMax] < rangeLimit && n[XMin] > -rangeLimit
        && n[YMin] > -rangeLimit)
        setRanges(graph, undoList, n[XMin], n[XMax], n[YMin], n[YMax]);
    else
        beep();
}

bool ZrG5UiInterface::paintIntegralPreview(QPainter *painter)
{
    // The return value reports whether a preview is active, even if a missing graph or painter
    // kept it from being drawn.
    if (integralPreview && graph && painter)
        newIntegral.draw(painter, &graph->plane, graph->constantSet, 1.0, true, false);
    return integralPreview;
}

bool ZrG5UiInterface::paintTangentPreview(QPainter *painter)
{
    if (tangentPreview && graph && painter)
        newTangentLine.draw(painter, &graph->plane, graph->constantSet, 1.0, true, false);
    return tangentPreview;
}

bool ZrG5UiInterface::paintRubberBand(QPainter *painter)
{
    if (rubberBand && painter) {
        // Saving and restoring keeps this pen and brush from affecting whatever is painted next.
        painter->save();
        // The low alpha lets the graph show through the rectangle.
        painter->setBrush(QBrush(QColor(100, 255, 100, 50), Qt::SolidPattern));
        painter->setPen(QPen(QColor(0, 128, 0, 128)));
        painter->drawRect(rubberBandRect.normalized());
        painter->restore();
    }
    return rubberBand;
}
