// The page's snap caches: figure candidates, shapes and pair candidates,
// rebuilt after every change of the figures.
#include "ZrDrawWidget.h"

#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADMath.h"
#include "GADPoint.h"
#include "GADPolygon.h"
#include "GADRectangle.h"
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
// Room around a shape's box for the tolerances of the intersection
// searches (points count as on a line within 0.1; touching circles give two
// close points).
constexpr double pairBoxMargin = 10.0;

// A box that holds every point of a shape; unbounded for the shapes whose
// intersections are not known to lie on them (or whose extent is not known
// here): their pairs are always searched.
struct ShapeBox
{
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
    bool bounded = false;

    void add(ZrVector p)
    {
        if (!bounded) {
            left = right = p.x;
            top = bottom = p.y;
            bounded = true;
            return;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    void addRound(ZrVector centre, double radius)
    {
        add(ZrVector(centre.x - radius, centre.y - radius));
        add(ZrVector(centre.x + radius, centre.y + radius));
    }
    /// Widened by the margin; unbounded when a coordinate is not finite.
    ShapeBox widened() const
    {
        ShapeBox box = *this;
        box.left -= pairBoxMargin;
        box.top -= pairBoxMargin;
        box.right += pairBoxMargin;
        box.bottom += pairBoxMargin;
        box.bounded = bounded && std::isfinite(box.left) && std::isfinite(box.top)
            && std::isfinite(box.right) && std::isfinite(box.bottom);
        return box;
    }
    bool apartFrom(const ShapeBox &other) const
    {
        return bounded && other.bounded
            && (right < other.left || other.right < left || bottom < other.top
                || other.bottom < top);
    }
};

ShapeBox boxOf(const GADBase *shape)
{
    ShapeBox box;
    if (!shape)
        return box;
    switch (shape->kind) {
    case GADBase::LineKind:
        // Kind 1 also marks triangles of the solver, which are no lines.
        if (const auto *line = dynamic_cast<const GADLine *>(shape)) {
            box.add(line->p1);
            box.add(line->p2);
        }
        break;
    case GADBase::CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(shape))
            box.addRound(circle->centre, std::fabs(circle->radius));
        break;
    case GADBase::EllipseKind:
    case GADBase::ArcKind:
        // An arc lies on its ellipse.
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(shape))
            box.addRound(ellipse->centre,
                std::max(std::fabs(ellipse->semiAxisA), std::fabs(ellipse->semiAxisB)));
        break;
    case GADBase::PointKind:
        if (const auto *point = dynamic_cast<const GADPoint *>(shape))
            box.add(point->point);
        break;
    case GADBase::PolygonKind:
        if (const auto *polygon = dynamic_cast<const GADPolygon *>(shape))
            for (const ZrVector &vertex : polygon->vertices)
                box.add(vertex);
        break;
    case GADBase::RectangleKind:
        if (const auto *rectangle = dynamic_cast<const GADRectangle *>(shape))
            for (const ZrVector &corner :
                {rectangle->corner0, rectangle->corner1, rectangle->corner2, rectangle->corner3})
                box.add(corner);
        break;
    case GADBase::BezierCurveKind:
        // The curve lies within the hull of its nodes and control nodes.
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(shape))
            for (const ZrVector &node : curve->nodes)
                box.add(node);
        break;
    default:
        break;
    }
    return box.widened();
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
        for (ZrFigure *other : std::as_const(figures.items)) {
            const GADCircle *otherCircle = other != figure ? circleOf(other) : nullptr;
            if (!otherCircle)
                continue;
            const ZrVector touches[] = {circle->outerTangentPoint1(*otherCircle),
                circle->outerTangentPoint2(*otherCircle), circle->innerTangentPoint1(*otherCircle),
                circle->innerTangentPoint2(*otherCircle)};
            for (int selector = 1; selector <= 4; ++selector) {
                GADAttractedPoint tangent;
                GADSnapRows::takeRow(tangent, commonTangentRow);
                tangent.figure = figure;
                tangent.figure2 = other;
                tangent.attachment.kind = ZrAttachmentKind::CommonTangentPoint;
                tangent.attachment.firstFigureId = figure->id;
                tangent.attachment.secondFigureId = other->id;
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
    std::vector<ShapeBox> boxes(size_t(std::max(count, 0)));
    if (skipDistantPairs)
        for (int i = 0; i < count; ++i)
            boxes[size_t(i)] = boxOf(intersections.at(i).shape.get());
    for (int i = 0; i < count; ++i) {
        GADIntersection &first = intersections.at(i);
        if (!first.shape)
            continue;
        for (int j = i + 1; j < count; ++j) {
            GADIntersection &second = intersections.at(j);
            if (!second.shape || boxes[size_t(i)].apartFrom(boxes[size_t(j)]))
                continue;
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
        }
    }
}

void ZrDrawWidget::refreshDependents()
{
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (figure)
            figure->updateDependents(0);
    }
    // Solving a solved page again may move followers by another path: the
    // solve runs only while figures are dragged or after an edit.
    const ZrUndoList *list = undoList();
    const bool edited
        = dragging || dragMode != noDrag || (list && list->recordedGroups() != settledGroups);
    for (ZrFigure *figure : std::as_const(figures.items)) {
        if (figure && edited && !restoringStates)
            figure->solveAttachments(0);
    }
    applyNorth();
}

void ZrDrawWidget::recordFigureStates()
{
    ZrUndoList *list = undoList();
    if (restoringStates || !list)
        return;
    if (!settledStates)
        settledStates = std::make_unique<ZrPageStates>();
    if (list->recordedGroups() == settledGroups) {
        settledStates->addMissing(figures);
        return;
    }
    auto record = std::make_unique<ZrUndoFigureStates>(&appliedStates);
    record->takeChanges(*settledStates, figures);
    if (!record->isEmpty() && list->appendToNewestGroup(record.get()))
        record.release();
    settledGroups = list->recordedGroups();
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
    for (GADAttractedPoint &point : pointCandidates) {
        if (!point.figure)
            continue;
        for (const ZrAttachment &dependent : std::as_const(figure->dependents)) {
            if (dependent.dependentFigureId == point.figure->id) {
                point.weight = 0;
                break;
            }
        }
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
