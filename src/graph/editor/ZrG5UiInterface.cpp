// The right button, the context menus, the property edits, the function
// toggles and the overlays the tools finish.
#include "ZrG5UiInterface.h"

#include "ZrAnnotationList.h"
#include "ZrDerivativeProperties.h"
#include "ZrGraphProperties5.h"
#include "ZrGraphUndo.h"
#include "ZrGraphWidget.h"
#include "ZrIntegralProperties.h"
#include "ZrInteraction.h"
#include "ZrMarkedPointProperties.h"
#include "ZrPointOfInterest.h"
#include "ZrTableProperties.h"
#include "ZrUndoCreate.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>

// Turns a right-button release on a graph, and the menu choices that follow from it, into menus,
// property dialogs and undoable changes. rightRelease stores the graph, the undo list and the
// pointer's place in members, refreshes the graph's selection indices by hit testing, then picks
// one action; the argumentless menu slots later work from those members and indices, so they must
// be set before a menu runs. Edits build their undo record while the old state still stands,
// change the graph, then push the record as a group. Without an undo list the change is kept and
// the record is discarded. Overlays finished by the tools end here too, copied to the heap and
// offered to the graph.
ZrG5UiInterface::ZrG5UiInterface(
    int *currentTool, int *selectedAnnotation, ZrAnnotationList *annotations)
    : currentTool(currentTool), selectedAnnotation(selectedAnnotation), annotations(annotations)
{
    if (currentTool)
        *currentTool = SelectTool;
}

ZrG5UiInterface::~ZrG5UiInterface() = default;

// The plane value is computed from the truncated pixel, not from the exact event position, so pos
// and value describe the same point. At zoom 2 an event at x = 301 gives pixel 150. Without a
// graph, value keeps its default.
ZrMouseRec ZrG5UiInterface::pointerOf(QMouseEvent *event) const
{
    // A zero or negative zoom counts as 1, which keeps the divisions below defined.
    const double scale = zoom > 0.0 ? zoom : 1.0;
    ZrMouseRec pointer;
    pointer.globalPos = event->globalPosition().toPoint();
    const QPointF at = event->position();
    pointer.pos = QPoint(int(at.x() / scale), int(at.y() / scale));
    if (graph)
        pointer.value = graph->plane.pixelToValue(QPointF(pointer.pos), false);
    return pointer;
}

bool ZrG5UiInterface::rightRelease(QMouseEvent *event, ZrGraphWidget *graph, ZrUndoList *undoList,
    ZrAnnotation *pointerAnnotation, ZrOptionsAnnotation *annotationOptions)
{
    // Kept in members because the menu slots receive no arguments and must act on the graph and
    // list of this release.
    this->graph = graph;
    this->undoList = undoList;
    if (!graph)
        return false;
    menuGlobalPos = event->globalPosition().toPoint();
    const ZrMouseRec pointer = pointerOf(event);
    menuPos = pointer.pos;
    menuValue = pointer.value;
    // A graph without its own annotation list leaves the selected index untouched; the index is
    // therefore read below only when a list exists.
    if (annotations)
        *selectedAnnotation = annotations->indexAt(pointer.pos);
    // All four hit tests run before anything opens: the table index decides the branch below, and
    // _edit chooses its dialog from the other three.
    graph->hitTestTangentLines(pointer.pos);
    graph->hitTestIntegrals(pointer.pos);
    graph->hitTestMarkedPoints(pointer.pos);
    graph->hitTestTables(pointer.pos);

    // The order is the priority. A placed pointer annotation wins over an annotation under the
    // pointer, that one over a table, and only a release that meets none of them looks at the
    // tool: zooming out for the zoom tool, the graph properties for the others.
    if (pointerAnnotation && pointerAnnotation->placed)
        showFunctionMenu(*pointerAnnotation, menuGlobalPos);
    else if (annotations && *selectedAnnotation != -1)
        editAnnotation(undoList, annotationOptions);
    else if (graph->selectedTable != -1)
        showTableMenu(menuGlobalPos);
    else if (*currentTool == ZoomTool)
        zoomByFactor(graph, undoList, false);
    else
        _editFunctions(0);
    // Also true when the user dismissed the menu or cancelled the dialog.
    return true;
}

std::unique_ptr<QMenu> ZrG5UiInterface::functionMenu(const ZrAnnotation &annotation)
{
    // The toggle slots find their function through this index, so it is stored before the menu can
    // run, even when the toggles are then left out.
    menuFunction = annotation.linkFunction;
    ZrPointOfInterest point;
    point.decode(annotation.poiString());
    menuAnnotation = annotation;

    auto menu = std::make_unique<QMenu>();
    connect(menu->addAction(tr("Edit Properties...")), &QAction::triggered, this,
        &ZrG5UiInterface::_edit);
    connect(menu->addAction(tr("Add Annotation")), &QAction::triggered, this,
        &ZrG5UiInterface::_addAnnotation);
    if (!noBlankAnnotation)
        connect(menu->addAction(tr("Add Blank Annotation")), &QAction::triggered, this,
            &ZrG5UiInterface::_addBlankAnnotation);

    // Points of these kinds get only the property and annotation entries; the toggles below change
    // the options of a single function.
    const bool overlayPoint = point.type == PoiIntersection || point.type == PoiTangentLine
        || point.type == PoiIntegral || point.type == PoiMarkedPoint;
    // The index must be below the valid function count, so a link to no function (a negative
    // index) or to one past that count gets the short menu.
    if (overlayPoint || !graph || menuFunction < 0 || menuFunction >= graph->validFunctionCount())
        return menu;
    const ZrOptionFunction4 &options = graph->functions[size_t(menuFunction)].options;
    menu->addSeparator();
    // The check mark is a snapshot of the flag when the menu is built. The slot ignores the
    // action's new state and inverts the stored flag itself.
    const auto toggle = [&](const char *text, bool checked, void (ZrG5UiInterface::*slot)()) {
        QAction *action = menu->addAction(tr(text));
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, slot);
    };
    toggle("Domain Marks", options.showHighEnd, &ZrG5UiInterface::FlipShowDomain);
    toggle("Vertical Asymptotes", options.showVerticalAsymptotes, &ZrG5UiInterface::FlipVAsym);
    toggle("Other Asymptotes", options.showHorizontalAsymptotes, &ZrG5UiInterface::FlipHAsym);
    toggle("Draw Arrows", options.showArrows, &ZrG5UiInterface::FlipDrawArrows);
    toggle("1st Derivative", options.showFirstDerivative, &ZrG5UiInterface::Flip1stDerivative);
    toggle("2nd Derivative", options.showSecondDerivative, &ZrG5UiInterface::Flip2ndDerivative);
    toggle("Plot As Points", options.plotAsPoints, &ZrG5UiInterface::FlipPlotAsPoints);
    return menu;
}

void ZrG5UiInterface::showFunctionMenu(const ZrAnnotation &annotation, QPoint globalPos)
{
    emit movingFocus();
    // The menu is owned here and destroyed on return, so it has to outlive runMenu.
    const std::unique_ptr<QMenu> menu = functionMenu(annotation);
    ZrInteraction::instance().runMenu(menu.get(), globalPos);
}

// The actions carry no table index: their slots read graph->selectedTable when triggered, so the
// selection must stay as the hit test left it while the menu is open.
std::unique_ptr<QMenu> ZrG5UiInterface::tableMenu()
{
    auto menu = std::make_unique<QMenu>();
    connect(menu->addAction(tr("Edit Table Properties...")), &QAction::triggered, this,
        &ZrG5UiInterface::_editTable);
    connect(menu->addAction(tr("Copy Data to Clipboard")), &QAction::triggered, this,
        &ZrG5UiInterface::_copyTableToClipboard);
    connect(menu->addAction(tr("Change Orientation")), &QAction::triggered, this,
        &ZrG5UiInterface::_flipTableOrientation);
    return menu;
}

void ZrG5UiInterface::showTableMenu(QPoint globalPos)
{
    const std::unique_ptr<QMenu> menu = tableMenu();
    ZrInteraction::instance().runMenu(menu.get(), globalPos);
}

void ZrG5UiInterface::_editTable()
{
    if (!graph || !isInside(graph->selectedTable, graph->tables.count()))
        return;
    editOverlay<ZrTableOfValues, ZrTableProperties>(graph->tables.item(graph->selectedTable));
}

void ZrG5UiInterface::_copyTableToClipboard()
{
    if (graph)
        graph->tables.copyToClipboardAt(graph->selectedTable);
}

void ZrG5UiInterface::_flipTableOrientation()
{
    if (!graph || !isInside(graph->selectedTable, graph->tables.count()))
        return;
    // Built before the flip, while the table still has its old orientation.
    auto *record = new ZrUndoEdit<ZrTableOfValues>(graph->tables.item(graph->selectedTable));
    graph->tables.flipAt(graph->selectedTable);
    // Without a list the flip stays and only the record is thrown away; with one, the pushed
    // record belongs to the list.
    if (!undoList) {
        delete record;
        return;
    }
    undoList->beginGroup();
    undoList->push(record);
    undoList->endGroup();
}

void ZrG5UiInterface::_edit()
{
    emit movingFocus();
    if (!graph)
        return;
    // The first selected overlay in this order decides: integral, tangent line, marked point. With
    // none of these selected the graph properties open, unless a table is selected, in which case
    // nothing does.
    if (graph->selectedIntegral != -1)
        editIntegral();
    else if (graph->selectedTangentLine != -1)
        editTangentLine();
    else if (graph->selectedMarkedPoint != -1)
        editMarkedPoint();
    else if (graph->selectedTable == -1)
        _editFunctions(0);
}

// T is the overlay type and Dialog its property dialog, which finds the selected item through the
// graph. The item is edited in place, so the record serves two purposes: it reverts a cancelled
// dialog and becomes the undo step of an accepted one. A null item is refused.
template<typename T, typename Dialog> bool ZrG5UiInterface::editOverlay(T *item)
{
    if (!graph || !item)
        return false;
    Dialog dialog(graph, nullptr);
    // Must be built before the dialog runs, as the item changes during it.
    auto record = std::make_unique<ZrUndoEdit<T>>(item);
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted) {
        // The dialog writes into the item as the user types: put it back.
        record->undo();
        graph->SetAllChange();
        return false;
    }
    // Tested after the dialog has closed, because the guarded pointer turns null if the list is
    // destroyed meanwhile. The unique pointer then frees the record and the edit stays.
    if (undoList) {
        undoList->beginGroup();
        undoList->push(record.release());
        undoList->endGroup();
    }
    graph->SetAllChange();
    return true;
}

bool ZrG5UiInterface::editTangentLine()
{
    if (!graph)
        return false;
    return editOverlay<ZrTangentLine, ZrDerivativeProperties>(
        graph->tangentLines.line(graph->selectedTangentLine));
}

bool ZrG5UiInterface::editIntegral()
{
    if (!graph || !isInside(graph->selectedIntegral, graph->integrals.count()))
        return false;
    return editOverlay<ZrIntegralFunction, ZrIntegralProperties>(
        graph->integrals.item(graph->selectedIntegral));
}

bool ZrG5UiInterface::editMarkedPoint()
{
    if (!graph || !isInside(graph->selectedMarkedPoint, graph->markedPoints.count()))
        return false;
    return editOverlay<ZrMarkedPoint, ZrMarkedPointProperties>(
        graph->markedPoints.item(graph->selectedMarkedPoint));
}

// Returns true after a cancel as well, since the live graph may have been changed and put back.
bool ZrG5UiInterface::editFunctions(ZrGraphWidget *graph, ZrUndoList *undoList, int page)
{
    this->graph = graph;
    this->undoList = undoList;
    _editFunctions(page);
    return true;
}

void ZrG5UiInterface::_editFunctions(int)
{
    emit movingFocus();
    if (!graph)
        return;
    // The pages write into the live graph as they are left, and "Set As
    // Default" commits the shown one: Cancel puts both back.
    auto functionsRecord
        = std::make_unique<ZrUndoEdit<std::vector<ZrFunction5>>>(&graph->functions);
    auto optionsRecord = std::make_unique<ZrUndoEdit<ZrOptionGraph4>>(&graph->options);
    ZrGraphProperties5 dialog(graph, nullptr);
    if (ZrInteraction::instance().runDialog(&dialog) != QDialog::Accepted) {
        optionsRecord->undo();
        functionsRecord->undo();
        graph->SetAllChange();
        return;
    }
    // Functions and options are held by separate records; the shared group lets a single undo
    // restore both.
    if (undoList) {
        undoList->beginGroup();
        undoList->push(functionsRecord.release());
        undoList->push(optionsRecord.release());
        undoList->endGroup();
    }
    // The constants the new functions use are shown at the next paint of
    // the page, which lays the constants panel out before the graph paints.
    graph->SetAllChange();
}

void ZrG5UiInterface::_unallocatedslot()
{ }

// The member pointer selects which flag to invert, so the one-line slots below share the range
// check, the recording and the marking. A menuFunction outside the current functions changes
// nothing.
void ZrG5UiInterface::flipFunctionFlag(bool ZrOptionFunction4::*flag)
{
    if (!graph || menuFunction < 0 || size_t(menuFunction) >= graph->functions.size())
        return;
    bool &live = graph->functions[size_t(menuFunction)].options.*flag;
    // Built while the flag still has its old value; inverting first would leave the record without
    // it.
    auto *record = new ZrUndoFunctionFlag(graph, menuFunction, flag);
    live = !live;
    if (!undoList) {
        delete record;
    } else {
        undoList->beginGroup();
        undoList->push(record);
        undoList->endGroup();
    }
    graph->overlaysChanged = true;
}

void ZrG5UiInterface::Flip1stDerivative()
{
    flipFunctionFlag(&ZrOptionFunction4::showFirstDerivative);
}

void ZrG5UiInterface::Flip2ndDerivative()
{
    flipFunctionFlag(&ZrOptionFunction4::showSecondDerivative);
}

void ZrG5UiInterface::FlipPlotAsPoints()
{
    flipFunctionFlag(&ZrOptionFunction4::plotAsPoints);
}

void ZrG5UiInterface::FlipHAsym()
{
    flipFunctionFlag(&ZrOptionFunction4::showHorizontalAsymptotes);
}

void ZrG5UiInterface::FlipVAsym()
{
    flipFunctionFlag(&ZrOptionFunction4::showVerticalAsymptotes);
}

void ZrG5UiInterface::FlipDrawArrows()
{
    flipFunctionFlag(&ZrOptionFunction4::showArrows);
}

// Domain marks are two flags switched as a pair, which is why flipFunctionFlag does not serve
// here.
void ZrG5UiInterface::FlipShowDomain()
{
    if (!graph || menuFunction < 0 || size_t(menuFunction) >= graph->functions.size())
        return;
    ZrOptionFunction4 &options = graph->functions[size_t(menuFunction)].options;
    auto *low = new ZrUndoFunctionFlag(graph, menuFunction, &ZrOptionFunction4::showLowEnd);
    auto *high = new ZrUndoFunctionFlag(graph, menuFunction, &ZrOptionFunction4::showHighEnd);
    // Mixed states turn on: low shown and high hidden gives show = true, so both are shown. Only
    // when both are already shown do both go off.
    const bool show = !(options.showLowEnd && options.showHighEnd);
    options.showLowEnd = options.showHighEnd = show;
    if (!undoList) {
        delete low;
        delete high;
    } else {
        // Two records in one group, so a single undo brings back both ends, even if they differed.
        undoList->beginGroup();
        undoList->push(low);
        undoList->push(high);
        undoList->endGroup();
    }
    graph->overlaysChanged = true;
}

// Takes ownership of the heap overlay. The add method answers a negative index for a refusal, and
// the overlay is then deleted here; once taken it must not be deleted, as the graph's list and the
// undo record both refer to it.
template<typename T, typename List>
bool ZrG5UiInterface::addOverlay(T *overlay, List &list, int (ZrGraphWidget::*add)(T *))
{
    if ((graph->*add)(overlay) < 0) {
        delete overlay;
        return false;
    }
    if (undoList) {
        undoList->beginGroup();
        undoList->push(new ZrUndoCreate<T, List>(&list, overlay));
        undoList->endGroup();
    }
    return true;
}

bool ZrG5UiInterface::addTangentLine()
{
    if (!graph)
        return false;
    // The graph gets a heap copy, so newTangentLine remains the tool's own working object.
    return addOverlay(
        new ZrTangentLine(newTangentLine), graph->tangentLines, &ZrGraphWidget::addTangentLine);
}

bool ZrG5UiInterface::addIntegral()
{
    if (!graph)
        return false;
    auto *integral = new ZrIntegralFunction;
    *integral = newIntegral;
    // Comes after the assignment, so the added integral is copied before the tool's working one is
    // changed.
    newIntegral.detach();
    return addOverlay(integral, graph->integrals, &ZrGraphWidget::addIntegral);
}

bool ZrG5UiInterface::addMarkedPoint()
{
    if (!graph)
        return false;
    auto *point = new ZrMarkedPoint;
    *point = newMarkedPoint;
    return addOverlay(point, graph->markedPoints, &ZrGraphWidget::addMarkedPoint);
}

bool ZrG5UiInterface::addTable()
{
    if (!graph)
        return false;
    auto *table = new ZrTableOfValues;
    *table = newTable;
    return addOverlay(table, graph->tables, &ZrGraphWidget::addTableOfValues);
}

// All three conditions must hold: a recognised function that is not in explicit form is refused,
// and so is an explicit one marked unsupported.
bool ZrG5UiInterface::isExplicitGraphable(const ZrFunction5 &function)
{
    const ZrFunctionComponents &c = function.components;
    return c.recognised && c.explicitForm && !c.unsupported;
}
