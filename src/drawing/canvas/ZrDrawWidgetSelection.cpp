// Selection queries and changes, picking with click cycling, the current
// style, the format painter and small page commands.
#include "ZrDrawWidget.h"

#include "ZrEditData.h"
#include "ZrEnvironment.h"
#include "ZrFigure.h"
#include "ZrFigureStyle.h"
#include "ZrGlobals.h"
#include "ZrNumeric.h"
#include "ZrUndoDelete.h"
#include "ZrUndoList.h"

#include <QSet>
#include <QSettings>

#include <cmath>

// Overwrites the gCurrent style globals, which is why syncCurrentStyle saves them before its call
// and puts them back afterwards.
void readCurrentStyleSettings(bool withZoom);

namespace {
// Margin that selectInRect adds around the dragged rectangle, page units.
constexpr int selectInRectMargin = 40;
constexpr int statusTimeout = 2000;
// A rotation handle position no pointer reaches.
constexpr double noHandle = 1e30;

// The program-wide pick state of figureAt: shared by every page.
struct PickCycle
{
    // A pick at any other position starts the cycle over.
    QPoint lastPosition;
    // Index of the candidate that the next figureAt call at the same position starts from.
    int index = 0;
};
PickCycle &pickCycle()
{
    static PickCycle cycle;
    return cycle;
}

struct PickCandidate
{
    ZrFigure *figure;
    double distance;
};
} // namespace

// After this the next figureAt starts with the nearest candidate again, even when the pointer has
// not moved since the last pick.
void ZrDrawWidget::resetPickCycle()
{
    pickCycle() = PickCycle();
}

// The tolerance is absolute and applies to each axis. At coordinates of a few thousand,
// neighbouring doubles already lie about 1e-12 apart, so there the test amounts to exact equality.
bool ZrDrawWidget::pointsEqual(ZrVector a, ZrVector b)
{
    return std::fabs(a.x - b.x) <= 1e-12 && std::fabs(a.y - b.y) <= 1e-12;
}

// Null slots are not counted, so the result can be smaller than selection.items.size().
int ZrDrawWidget::selectionCount()
{
    int count = 0;
    for (ZrFigure *figure : std::as_const(selection.items))
        count += figure ? 1 : 0;
    return count;
}

// Looks at the first slot only: the result is null for an empty selection and also when that slot
// is null.
ZrFigure *ZrDrawWidget::firstSelected()
{
    return selection.items.isEmpty() ? nullptr : selection.items.first();
}

// Starts from a null rectangle, which united() ignores, so no figure leaves the result null. The
// result is not clipped to the page; selectionRect does that.
QRect ZrDrawWidget::selectionBounds(int flag)
{
    QRect united;
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure)
            united = united.united(figure->partRect(flag).normalized());
    }
    return united;
}

// Clipped to the page. A null result converted to QRectF has its centre at (0,0), so the callers
// that store selectionCentre get the origin when nothing is selected.
QRect ZrDrawWidget::selectionRect(int flag)
{
    const QRect united = selectionBounds(flag);
    if (united.isNull())
        return QRect();
    return united.intersected(QRect(0, 0, pageUnits, pageUnits));
}

// An empty vector, or one whose first slot is null, gives a rectangle of no size at the origin.
// Otherwise the union of all part rectangles is clipped to the page.
QRect ZrDrawWidget::figuresRect(ZrFigureVector *vector, int flag)
{
    if (vector->items.isEmpty() || !vector->items.first())
        return QRect(0, 0, 0, 0);
    QRect united = vector->items.first()->partRect(flag).normalized();
    for (ZrFigure *figure : std::as_const(vector->items)) {
        if (figure)
            united = united.united(figure->partRect(flag).normalized());
    }
    return united.intersected(QRect(0, 0, pageUnits, pageUnits));
}

bool ZrDrawWidget::isAnySelectedLocked()
{
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure && figure->style && figure->style->locked)
            return true;
    }
    return false;
}

// Compares squared distances, so no root is needed; the reach is half of gHitTolerance. The
// division is done in integers: a tolerance of 5 gives 25 / 4 = 6, a radius of about 2.45.
bool ZrDrawWidget::isOnRotationHandle(ZrVector pos) const
{
    const double dx = rotationHandle.x - pos.x;
    const double dy = rotationHandle.y - pos.y;
    const qint64 tolerance = gHitTolerance;
    return dx * dx + dy * dy <= double(tolerance * tolerance / 4);
}

// Returns -2 for the rotation handle and -1 when the selection is not exactly one figure;
// otherwise the figure answers. The handle is tested first, so it wins over a control point
// beneath it and also works for several selected figures.
int ZrDrawWidget::controlPointUnder(QPoint pos)
{
    if (isOnRotationHandle(ZrVector(pos)))
        return -2;
    if (selectionCount() != 1 || !firstSelected())
        return -1;
    ZrVector at(pos);
    return firstSelected()->controlPointAt(at);
}

// Dividing the tolerance by the zoom keeps the reach on screen constant: at zoom 2 it is half of
// gHitTolerance in page units.
bool ZrDrawWidget::isOnSelection(QPoint pos)
{
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure && figure->distanceTest(ZrVector(pos), gHitTolerance / zoom()))
            return true;
    }
    return false;
}

// Each call also advances the cycle, so asking twice is not the same as asking once. With
// candidates A, B and C at distances 1, 4 and 9, and no control point near, calls at one position
// return A, B, C and then A again.
ZrFigure *ZrDrawWidget::figureAt(QPoint pos)
{
    PickCycle &cycle = pickCycle();
    if (pos != cycle.lastPosition)
        cycle.index = 0;
    cycle.lastPosition = pos;

    std::vector<PickCandidate> candidates;
    // Walks from the end of the list, so when maxPickCandidates cuts the search short, the figures
    // dropped are the ones at the front of the list, however near they are.
    for (int i = int(figures.items.size()) - 1; i >= 0; --i) {
        ZrFigure *figure = figures.items.at(i);
        if (!figure || !figure->distanceTest(ZrVector(pos), gHitTolerance / zoom()))
            continue;
        if (int(candidates.size()) >= maxPickCandidates)
            break;
        candidates.push_back({figure, figure->hitTestShape(ZrVector(pos), nullptr)});
    }
    // Exchange sort: equal distances keep their top-most-first order.
    for (size_t i = 0; i < candidates.size(); ++i) {
        for (size_t j = i + 1; j < candidates.size(); ++j) {
            if (candidates[j].distance < candidates[i].distance)
                std::swap(candidates[i], candidates[j]);
        }
    }
    const int count = int(candidates.size());
    if (count == 0)
        return nullptr;
    // At the start of a cycle, figures with a control point near the pointer are passed over in
    // favour of the next candidate. If that rules out every candidate, the nearest one is taken
    // after all.
    if (cycle.index == 0 && count >= 2) {
        ZrVector at(pos);
        while (
            cycle.index < count && candidates[size_t(cycle.index)].figure->isNearControlPoint(at))
            ++cycle.index;
        if (cycle.index == count)
            cycle.index = 0;
    }
    // The candidates can have become fewer since the last call at this position: an index of 2
    // with two candidates left starts again at 0.
    if (cycle.index >= count)
        cycle.index = 0;
    ZrFigure *picked = candidates[size_t(cycle.index)].figure;
    cycle.index = (cycle.index + 1) % count;
    return picked;
}

// One less than the sum over all figures, so an empty page gives -1. snap passes the result as n
// to Row::offered and to the figures' own candidate searches.
int ZrDrawWidget::snapShapeTotal()
{
    int total = 0;
    for (ZrFigure *figure : std::as_const(figures.items))
        total += figure ? figure->snapShapeCount() : 0;
    return total - 1;
}

// Figures are told while they are still in the list. Callers that select something afterwards emit
// selectionChanged a second time, so listeners first see an empty selection.
void ZrDrawWidget::clearSelection()
{
    for (ZrFigure *figure : std::as_const(selection.items)) {
        if (figure)
            figure->deselected();
    }
    selection.clear();
    // The measurement label belongs to the one selected figure: it goes with
    // the selection, also when the figure is cut or deleted.
    if (hoverAnnotation.shown)
        hoverAnnotation.setVisible(false);
    emit selectionChanged();
}

void ZrDrawWidget::selectAll()
{
    clearSelection();
    lastCreated = nullptr;
    for (ZrFigure *figure : std::as_const(figures.items))
        selection.append(figure);
    // A graph selected so takes the selection keys as a figure, as one a
    // click has just selected.
    pressedWithEmptySelection = true;
    // QRectF keeps the half units that the centre of a QRect would round away.
    selectionCentre = ZrVector(QRectF(selectionRect(0)).center());
    // Runs before the signal, so that listeners of selectionChanged already find the new current
    // style.
    syncCurrentStyle();
    emit selectionChanged();
    updateAll();
}

// A null figure just clears the selection.
void ZrDrawWidget::selectFigure(ZrFigure *figure)
{
    clearSelection();
    lastCreated = nullptr;
    if (figure)
        selection.append(figure);
    pressedWithEmptySelection = true;
    selectionCentre = ZrVector(QRectF(selectionRect(0)).center());
    syncCurrentStyle();
    emit selectionChanged();
    updateAll();
}

// Control leaves the selection as it is; toggleSelectionAt is the method that adds to it or
// removes from it.
void ZrDrawWidget::selectAt(QPoint pos)
{
    if (isControlDown())
        return;
    clearSelection();
    // A hovered figure outside any group is taken directly, and the pick cycle then does not
    // advance. Otherwise figureAt decides.
    ZrFigure *picked = hoverFigure;
    if (!picked || picked->groupDepth != 0)
        picked = figureAt(pos);
    if (picked)
        selection.append(picked);
    selectionCentre = ZrVector(QRectF(selectionRect(0)).center());
    syncCurrentStyle();
    update();
    emit selectionChanged();
}

// A miss keeps the selection, but the centre, the style and the signals are still refreshed.
void ZrDrawWidget::toggleSelectionAt(QPoint pos)
{
    if (ZrFigure *picked = figureAt(pos)) {
        const int index = selection.indexOf(picked);
        if (index < 0)
            selection.append(picked);
        else
            selection.removeAt(index);
    }
    selectionCentre = ZrVector(QRectF(selectionRect(0)).center());
    syncCurrentStyle();
    emit selectionChanged();
    update();
}

void ZrDrawWidget::selectInRect(QRect r)
{
    clearSelection();
    // Normalizing lets the drag run in any direction. A drag from (100,100) to (200,200) searches
    // 60 to 240 on both axes, so a figure reaching from 70 to 230 is selected.
    const QRect area = r.normalized().adjusted(
        -selectInRectMargin, -selectInRectMargin, selectInRectMargin, selectInRectMargin);
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure)
            continue;
        const QRect bounds = figure->boundingRect();
        // A figure must lie wholly inside; for a rectangle, two opposite corners prove that.
        if (area.contains(bounds.topLeft()) && area.contains(bounds.bottomRight()))
            selection.append(figure);
    }
    selectionCentre = ZrVector(QRectF(selectionRect(0)).center());
    syncCurrentStyle();
    emit selectionChanged();
    updateAll();
}

// Invalid figures leave the selection and the hover pointers but stay in the figures list. No
// signal is emitted here.
void ZrDrawWidget::pruneInvalidFigures()
{
    for (int i = int(figures.items.size()) - 1; i >= 0; --i) {
        ZrFigure *figure = figures.items.at(i);
        if (!figure || figure->isValid())
            continue;
        // Repeats because the same figure may be in the selection more than once.
        while (selection.indexOf(figure) >= 0)
            selection.removeItem(figure);
        if (hoverFigure == figure)
            hoverFigure = nullptr;
        if (hoverFigure2 == figure)
            hoverFigure2 = nullptr;
    }
}

void ZrDrawWidget::forgetFiguresOffThePage()
{
    // Hover pointers are found again at the next move.
    hoverFigure = nullptr;
    hoverFigure2 = nullptr;
    if (selection.items.isEmpty())
        return;
    // A set makes each membership test below fast, however many figures the page has.
    const QSet<const ZrFigure *> live(figures.items.cbegin(), figures.items.cend());
    bool dropped = false;
    // Runs backwards so that removeAt does not shift entries still to be visited. Null slots are
    // dropped as well.
    for (qsizetype i = selection.items.size() - 1; i >= 0; --i) {
        ZrFigure *figure = selection.items.at(i);
        if (figure && live.contains(figure))
            continue;
        selection.removeAt(int(i));
        // The figure is still called here, so it must have left the page without being destroyed.
        if (figure)
            figure->deselected();
        dropped = true;
    }
    if (!dropped)
        return;
    if (selection.items.isEmpty()) {
        // The handle was drawn for the figures that went: nothing is there.
        rotationHandle = ZrVector(noHandle, noHandle);
        if (hoverAnnotation.shown)
            hoverAnnotation.setVisible(false);
    }
    selectionCentre = ZrVector(QRectF(selectionRect(0)).center());
    syncCurrentStyle();
    emit selectionChanged();
    updateAll();
}

// The figure must not be null. The undo record is created while the figure is still in the list,
// and the figure is used again after the move, so moving must not destroy it. The selection is not
// touched here.
void ZrDrawWidget::removeFigureWithUndo(ZrFigure *figure)
{
    undoList()->push(new ZrUndoDelete<ZrFigure, ZrFigureVector>(&figures, figure));
    figures.moveToRemoved(figure);
    figure->detachDependents();
    recomputeClickRegion();
    if (hoverFigure == figure)
        hoverFigure = nullptr;
    if (hoverFigure2 == figure)
        hoverFigure2 = nullptr;
}

// Property by property, the current style becomes the value the selected figures share, or the
// stored setting where they differ. Widths "1", "1" and "2" give the stored width, while a colour
// common to all three is kept. An empty selection takes all stored settings.
void ZrDrawWidget::syncCurrentStyle()
{
    if (selection.items.isEmpty() || !firstSelected()) {
        readCurrentStyleSettings(false);
        emit transientPropertiesChanged();
        return;
    }
    const ZrFigureStyle first = firstSelected()->getStyle();
    gCurrentLineColor = first.penColor;
    gCurrentFillColor = first.brushColor;
    gCurrentLineStyle = first.penStyle;
    gCurrentFillStyle = first.brushStyle;
    gCurrentLineThickness = first.widthText;
    bool lineStyleFlag = true;
    bool lineColourFlag = true;
    bool thicknessFlag = true;
    bool fillStyleFlag = true;
    bool fillColourFlag = true;
    // The stored values replace a current value at its first difference.
    const QColor lineColour = gCurrentLineColor;
    const QColor fillColour = gCurrentFillColor;
    const int lineStyle = gCurrentLineStyle;
    const int fillStyle = gCurrentFillStyle;
    const QString thickness = gCurrentLineThickness;
    // This writes into the same globals, so the first figure's values wait in locals and are
    // restored once the stored ones have been copied.
    readCurrentStyleSettings(false);
    const QColor storedLineColour = gCurrentLineColor;
    const QColor storedFillColour = gCurrentFillColor;
    const int storedLineStyle = gCurrentLineStyle;
    const int storedFillStyle = gCurrentFillStyle;
    const QString storedThickness = gCurrentLineThickness;
    gCurrentLineColor = lineColour;
    gCurrentFillColor = fillColour;
    gCurrentLineStyle = lineStyle;
    gCurrentFillStyle = fillStyle;
    gCurrentLineThickness = thickness;
    for (int i = 1; i < int(selection.items.size()); ++i) {
        ZrFigure *figure = selection.items.at(i);
        if (!figure)
            continue;
        const ZrFigureStyle style = figure->getStyle();
        // The flag ends the comparison at the first difference, since from then on the global
        // holds the stored value and no longer the first figure's.
        if (lineStyleFlag && style.penStyle != gCurrentLineStyle) {
            gCurrentLineStyle = storedLineStyle;
            lineStyleFlag = false;
        }
        if (lineColourFlag && style.penColor != gCurrentLineColor) {
            gCurrentLineColor = storedLineColour;
            lineColourFlag = false;
            // A colour difference also ends the line style comparison for the figures that follow;
            // the fill colour does the same to the fill style below.
            lineStyleFlag = false;
        }
        if (thicknessFlag && style.widthText != gCurrentLineThickness) {
            gCurrentLineThickness = storedThickness;
            thicknessFlag = false;
        }
        if (fillStyleFlag && style.brushStyle != gCurrentFillStyle) {
            gCurrentFillStyle = storedFillStyle;
            fillStyleFlag = false;
        }
        if (fillColourFlag && style.brushColor != gCurrentFillColor) {
            gCurrentFillColor = storedFillColour;
            fillColourFlag = false;
            fillStyleFlag = false;
        }
    }
    emit transientPropertiesChanged();
}

// Switching on with nothing selected leaves the source null, and applyFormatPainter then copies no
// style.
void ZrDrawWidget::toggleFormatPainter()
{
    const bool wasOn = formatPainterOn;
    formatPainterOn = !formatPainterOn;
    formatPainterSource = (wasOn || selectionCount() == 0) ? nullptr : firstSelected();
}

// Works for one use: after a successful call the painter is off. With no selected figure or
// several it returns early and stays on.
void ZrDrawWidget::applyFormatPainter()
{
    if (!formatPainterOn || selectionCount() != 1)
        return;
    ZrFigure *figure = firstSelected();
    holdSettledStates();
    // The snapshot has to be taken before the style changes. If push accepts it, the undo list
    // owns it and the pointer is released; if not, the unique_ptr deletes it.
    if (std::unique_ptr<ZrUndoRec> snapshot = figure->newUndoEdit()) {
        undoList()->beginGroup();
        if (undoList()->push(snapshot.get()))
            snapshot.release();
        undoList()->endGroup();
    }
    if (formatPainterSource)
        figure->copyStyleFrom(formatPainterSource);
    // A style moves no point: settled as it is (see applyToSelection).
    recordFigureStates();
    formatPainterOn = false;
    formatPainterSource = nullptr;
    emit selectionChanged();
}

void ZrDrawWidget::showCoordinates(ZrVector pos)
{
    // The 2 is a minimum field width, not a precision.
    const QString coordinates = QStringLiteral("(%1,%2)").arg(pos.x, 2, 'g').arg(pos.y, 2, 'g');
    if (!statusText.isEmpty() && statusText != tr("Point"))
        emit showStatus(statusText + QStringLiteral(" - ") + coordinates, statusTimeout);
}

// Each call scales the current grid size, also when the type stays the same, so call it only on a
// change: switching on twice from size 10 asks for 20 and then 40.
void ZrDrawWidget::setIsometricGrid(bool on)
{
    grid.type = on ? ZrGrid::Isometric : ZrGrid::Square;
    grid.dirty = true;
    if (on) {
        grid.setSize(grid.size * 2);
        gadLevel = 1;
    } else {
        grid.setSize(grid.size / 2);
        gadLevel = 2;
    }
    updateAll();
}
