// The page's snap caches: figure candidates, shapes and pair candidates,
// rebuilt after every change of the figures.
#include "ZrDrawWidget.h"

#include "GADCircle.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrDrawTool.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrMarkedPointFigure.h"
#include "ZrNorthFigure.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoList.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {
// Rows of the snap-kind table the caches read.
constexpr int commonTangentRow = GADSnapRows::TangentToBothCircles;
constexpr int intersectionRow = GADSnapRows::Intersection;
// Whether page figures are being moved, a point dragged (the `dragMode`
// values of those gestures, until their release) or the selection turned.
bool figuresInMotion(int dragMode, bool rotating)
{
    constexpr int movingSelection = 1;
    constexpr int draggingPoint = 2;
    return rotating || dragMode == movingSelection || dragMode == draggingPoint;
}
// Each figure notes which crossing its held ends sit at (groups for their
// children), with the page at rest.
void noteHeldCrossings(const ZrFigureVector &figures)
{
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (figure)
            figure->noteHeldCrossings();
    }
}

// The line tools, which are offered common tangents of two circles.
bool isLineTool(int tool)
{
    return tool == ToolLine || tool == ToolLineMidPoint || tool == ToolLineThreePoint;
}

const GADCircle *circleOf(const ZrFigure *figure)
{
    const GADBase *shape = figure ? figure->mainShape() : nullptr;
    return shape && shape->kind == GADBase::CircleKind ? static_cast<const GADCircle *>(shape)
                                                       : nullptr;
}
} // namespace

bool ZrDrawWidget::skipDistantPairs = true;

void ZrDrawWidget::rebuildSnapCaches()
{
    rebuildCaches();
    recordFigureStates();
}

void ZrDrawWidget::rebuildCaches()
{
    figureImageStale = true;
    bool anyDependent = false;
    for (ZrFigure *figure : std::as_const(figures.items))
        anyDependent = anyDependent || (figure && !figure->dependents.isEmpty());
    pruneInvalidFigures();
    scanMarkedPointNames();
    pointCandidates.clear();
    pairCandidates.clear();
    intersections.clear();
    intersectionBoxes.clear();
    // The page's own candidates may point at shapes of the caches just
    // emptied; the next snap fills them again.
    for (GADAttractedPoint *held : {&candidate, &pressCandidate}) {
        held->shape1 = nullptr;
        held->shape2 = nullptr;
    }
    if (!(((gadLevel == 2 || gadLevel == 3) && snapToSelection) || anyDependent))
        return;
    const int n = snapShapeTotal();
    const bool tangents = GADSnapRows::offered(commonTangentRow, n) && isLineTool(tool);
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure)
            continue;
        figure->recompute();
        figure->collectCharacteristicPoints(&pointCandidates, n);
        figure->addShapeToList(&intersections, -1);
        const GADCircle *circle = tangents ? circleOf(figure) : nullptr;
        if (!circle)
            continue;
        // Each candidate differs from the one before only in the other
        // circle, the selector and the position.
        GADAttractedPoint tangent;
        GADSnapRows::takeRow(tangent, commonTangentRow);
        tangent.figure = figure;
        tangent.attachment.kind = ZrAttachmentKind::CommonTangentPoint;
        tangent.attachment.firstFigureId = figure->id;
        for (ZrFigure *other : std::as_const(figures.items)) {
            const GADCircle *otherCircle = other != figure ? circleOf(other) : nullptr;
            if (!otherCircle)
                continue;
            const ZrVector touches[] = {circle->outerTangentPoint1(*otherCircle),
                circle->outerTangentPoint2(*otherCircle), circle->innerTangentPoint1(*otherCircle),
                circle->innerTangentPoint2(*otherCircle)};
            tangent.figure2 = other;
            tangent.attachment.secondFigureId = other->id;
            for (int selector = 1; selector <= 4; ++selector) {
                tangent.attachment.selector = selector;
                tangent.position = touches[selector - 1];
                pointCandidates.push_back(tangent);
            }
        }
    }
    // Pairs give candidates only where "Intersection" is offered.
    if (GADSnapRows::offered(intersectionRow, n))
        buildPairCandidates(n);
    refreshDependents();
}

void ZrDrawWidget::buildPairCandidates(int n)
{
    const int count = std::min<int>(intersections.count, intersections.size());
    const auto search = [&](int i, int j) {
        GADIntersection &first = intersections.at(i);
        GADIntersection &second = intersections.at(j);
        if (!first.shape || !second.shape)
            return;
        const size_t start = pairCandidates.size();
        first.shape->addIntersections(second.shape.get(), &pairCandidates, n);
        for (size_t k = start; k < pairCandidates.size(); ++k) {
            GADAttractedPoint &meeting = pairCandidates[k];
            meeting.figure = first.figure;
            meeting.figure2 = second.figure;
            meeting.shape1 = first.shape.get();
            meeting.shape2 = second.shape.get();
            meeting.attachment.firstPart = first.part;
            meeting.attachment.secondPart = second.part;
            meeting.attachment.firstFigureId = first.figureId;
            meeting.attachment.secondFigureId = second.figureId;
            meeting.attachment.selector = qint32(k - start);
            meeting.snapKind = intersectionRow;
            meeting.attachment.kind = intersectionRow;
        }
    };
    if (!skipDistantPairs) {
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j)
                search(i, j);
        }
        return;
    }
    for (const auto &[i, j] : pairsToSearch(count))
        search(i, j);
}

std::vector<std::pair<int, int>> ZrDrawWidget::pairsToSearch(int count)
{
    updateIntersectionBoxes();
    // Sweep along x: a pair can meet only where both boxes reach, so each
    // entry meets the entries whose boxes start before its own ends.
    std::vector<int> bounded;
    std::vector<int> unbounded;
    for (int i = 0; i < count; ++i) {
        if (!intersections.at(i).shape)
            continue;
        (intersectionBoxes[size_t(i)].bounded ? bounded : unbounded).push_back(i);
    }
    const auto box = [this](int i) -> const ZrSnapBox & { return intersectionBoxes[size_t(i)]; };
    std::sort(
        bounded.begin(), bounded.end(), [&](int a, int b) { return box(a).left < box(b).left; });
    std::vector<std::pair<int, int>> pairs;
    for (size_t a = 0; a < bounded.size(); ++a) {
        const ZrSnapBox &first = box(bounded[a]);
        for (size_t b = a + 1; b < bounded.size() && box(bounded[b]).left <= first.right; ++b) {
            if (!first.apartFrom(box(bounded[b])))
                pairs.emplace_back(std::minmax(bounded[a], bounded[b]));
        }
    }
    // An unbounded box meets every other.
    for (int u : unbounded) {
        for (int j = 0; j < count; ++j) {
            const bool alsoUnbounded = !box(j).bounded;
            if (j != u && intersections.at(j).shape && !(alsoUnbounded && j < u))
                pairs.emplace_back(std::minmax(u, j));
        }
    }
    // Searched in list order, as the candidates' order decides ties.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

void ZrDrawWidget::updateIntersectionBoxes()
{
    if (intersectionBoxes.size() == size_t(intersections.size()))
        return;
    intersectionBoxes.clear();
    intersectionBoxes.reserve(size_t(intersections.size()));
    for (int i = 0; i < intersections.size(); ++i)
        intersectionBoxes.push_back(ZrSnapBox::of(intersections.at(i).shape.get()));
}

void ZrDrawWidget::refreshDependents()
{
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (figure)
            figure->updateDependents(0);
    }
    noteHeldCrossings(figures);
    // Solving a solved page again may move followers by another path: the
    // solve runs only while figures are dragged or after an edit (not while
    // a new figure, not yet on the page, is placed).
    const ZrUndoList *list = undoList();
    const bool edited
        = figuresInMotion(dragMode, rotating) || (list && list->recordedGroups() != settledGroups);
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (figure && edited && !restoringStates)
            figure->solveAttachments(0);
    }
    applyNorth();
}

void ZrDrawWidget::recordFigureStates()
{
    ZrUndoList *list = undoList();
    // Mid-gesture the figures are neither where the last edit left them nor
    // where this one will: the gesture's own group settles them when it
    // ends. An edit recorded before (a style change) is not settled with
    // them.
    if (restoringStates || !list || figuresInMotion(dragMode, rotating))
        return;
    if (!settledStates)
        settledStates = std::make_unique<ZrPageStates>();
    if (list->recordedGroups() == settledGroups) {
        if (!statesPending)
            settledStates->addMissing(figures);
        return;
    }
    auto record = std::make_unique<ZrUndoFigureStates>(&appliedStates);
    record->takeChanges(*settledStates, figures);
    statesPending = false;
    if (!record->isEmpty() && list->appendToNewestGroup(record.get()))
        record.release();
    settledGroups = list->recordedGroups();
}

void ZrDrawWidget::holdSettledStates()
{
    if (!statesPending)
        return;
    statesPending = false;
    // Nothing may have rebuilt the page since it was read.
    noteHeldCrossings(figures);
    if (!settledStates)
        settledStates = std::make_unique<ZrPageStates>();
    settledStates->addMissing(figures);
}

void ZrDrawWidget::applyNorth()
{
    if (GADMath::norm(pendingNorth) > 0) {
        for (ZrFigure *figure : std::as_const(figures.items)) {
            if (figure && figure->typeCode == ToolBearings)
                if (ZrNorthFigure *bearing = ZrNorthFigure::of(figure))
                    bearing->setNorth(pendingNorth);
        }
    }
    pendingNorth = ZrVector();
}

void ZrDrawWidget::updateNorth(ZrVector north)
{
    pendingNorth = north;
    applyNorth();
}

void ZrDrawWidget::connectNorth(ZrFigure *figure)
{
    if (!figure || figure->typeCode != ToolBearings)
        return;
    if (ZrNorthFigure *bearing = ZrNorthFigure::of(figure))
        bearing->connectNewNorth(this, [this](ZrVector north) { updateNorth(north); });
}

void ZrDrawWidget::removeFigureCandidates(ZrFigure *figure)
{
    for (int i = 0; i < intersections.size(); ++i) {
        if (intersections.at(i).figure == figure)
            intersections.at(i).enabled = false;
    }
    const auto dependsOn
        = [figure](ZrFigure *other) { return other && figure->hasDependent(other->id, -1, true); };
    for (GADAttractedPoint &pair : pairCandidates) {
        if (pair.figure == figure || pair.figure2 == figure || dependsOn(pair.figure)
            || dependsOn(pair.figure2))
            pair.weight = 0;
    }
    // Through a chain too: a point dragged onto the end of a line that
    // follows it by way of another would close a cycle.
    for (GADAttractedPoint &point : pointCandidates) {
        if (dependsOn(point.figure))
            point.weight = 0;
    }
}

void ZrDrawWidget::scanMarkedPointNames()
{
    centreNameUsed = false;
    // Marked points keep their labels behind their own interface; without
    // any on the page the naming starts again.
    bool anyMarkedPoint = false;
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (!figure || figure->typeCode != ToolMarkedPoint)
            continue;
        anyMarkedPoint = true;
        if (ZrMarkedPointFigure *marked = ZrMarkedPointFigure::of(figure))
            centreNameUsed = centreNameUsed || marked->labelText() == tr("O");
    }
    if (!anyMarkedPoint)
        lastPointName.clear();
}
