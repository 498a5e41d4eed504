// The group figure: frame, children and the operations passed on to them.
// The child-list streams are in ZrFigGroupStream.cpp.

#include "ZrFigGroup.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrArcLike.h"
#include "ZrCircleLike.h"
#include "ZrDrawTool.h"
#include "ZrEnvironment.h"
#include "ZrGlobals.h"
#include "ZrIdRemapTable.h"
#include "ZrUndoFigEdit.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int cornerCount = 4;
constexpr double smallestScale = 0.05;
constexpr double emptyGroupDistance = 10000000.0;
constexpr int placingRenderMode = 1;
constexpr int outlineChildLimit = 20;
// Below this many shapes a group offers its children's points and shapes
// to snapping at every level.
constexpr int snapShapeLimit = 40;
constexpr int fullSnapLevel = 3;
constexpr int candidateCapacity = 10;

GADFactory *registryOf(const ZrFigure *figure)
{
    return figure->factory ? figure->factory : &gFigureRegistry;
}

// Rewrites the attachment ids the table holds and leaves the others: a
// replaced child's attachments follow it, the rest stay attached.
void followReplacements(ZrFigure *figure, const ZrIdRemapTable &table)
{
    for (ZrControlPoint &point : figure->points.points) {
        if (!point.hasAttachment())
            continue;
        ZrAttachment &a = *point.attachmentRecord;
        for (auto [figureId, cache] : {std::pair {&a.firstFigureId, &a.firstFigureCache},
                 std::pair {&a.secondFigureId, &a.secondFigureCache},
                 std::pair {&a.thirdFigureId, &a.thirdFigureCache},
                 std::pair {&a.dependentFigureId, &a.dependentFigureCache}}) {
            // An attachment can name up to four figures, with -1 for an empty slot. An id that
            // changes also loses its cached pointer, which would otherwise still lead to the
            // replaced figure.
            const int replaced = *figureId == -1 ? -1 : table.lookup(*figureId);
            if (replaced != -1) {
                *figureId = replaced;
                *cache = nullptr;
            }
        }
    }
}

// The four corners of a square of half-sides a and b about c, as the
// ellipse by its box takes them.
void boxCorners(ZrVector c, ZrVector a, ZrVector b, ZrVector (&corners)[4])
{
    // With c (50, 50), a (10, 0) and b (0, 10) the corners come out as (40, 40), (40, 60), (60,
    // 60) and (60, 40). The order runs round the box, so neighbours share a side.
    corners[0] = c - a - b;
    corners[1] = c - a + b;
    corners[2] = c + a + b;
    corners[3] = c + a - b;
}

// Names the freer shape that can take an uneven stretch: a circle would not stay round, nor would
// an isosceles, equilateral or right triangle keep its rule. For other types the result is -1, and
// convertChildren leaves such a child as it is.
int replacementCode(int typeCode)
{
    switch (typeCode) {
    case ToolCircleCentreRadius:
    case ToolCircleDiameter:
    case ToolCircleThreePoint:
    case ToolCircleBoundingRect:
        return ToolEllipseBoundingRect;
    case ToolTriangleIsoscelesBase:
    case ToolTriangleIsoscelesSide:
    case ToolTriangleEquilateral:
    case ToolTriangleRightBase:
    case ToolTriangleRightHypotenuse:
        return ToolTriangleScalene;
    case ToolArcThreePoint:
    case ToolArcCentre:
        return ToolArcElliptical;
    default:
        return -1;
    }
}
} // namespace

ZrFigGroup::ZrFigGroup()
{
    points.resize(cornerCount);
    pointCount = cornerCount;
    typeCode = FigureGroup;
    isGroup = true;
    attachable = false;
    style = std::make_unique<ZrEditData>();
}

ZrFigGroup::~ZrFigGroup() = default;

// Copies the child pointers, so afterwards both groups list the same figure objects; copyFrom
// instead creates new children with ids of their own.
ZrFigGroup &ZrFigGroup::operator=(const ZrFigGroup &other)
{
    if (this != &other) {
        ZrFigure::copyFrom(&other);
        children = other.children;
    }
    return *this;
}

// Counts group levels recursively: a plain figure or a null gives 0, an empty group 1, and a group
// that holds a group of shapes 2.
int ZrFigGroup::nestingOf(const ZrFigure *figure)
{
    const auto *group = dynamic_cast<const ZrFigGroup *>(figure);
    if (!group)
        return 0;
    int deepest = 0;
    for (const ZrFigure *child : group->children)
        deepest = std::max(deepest, nestingOf(child));
    return deepest + 1;
}

GADRectangle ZrFigGroup::frameOf(ZrVector c0, ZrVector c1, ZrVector c2, ZrVector c3)
{
    GADRectangle frame;
    setFrameExactly(frame, {c0, c1, c2, c3});
    return frame;
}

ZrVector ZrFigGroup::toFramePermille(ZrVector p, ZrVector g0, ZrVector g1, ZrVector g3)
{
    return GADRectangle::permilleAlong(p, g0, g1 - g0, g3 - g0);
}

// Rewrites the figure's points from the space of the group's corners into frame terms, the form in
// which children are stored, so that a later change of the corners carries them along. Run twice
// on one figure, it would convert values that are already converted.
void ZrFigGroup::convertToFrame(ZrFigure *figure) const
{
    if (!figure || points.count() < cornerCount)
        return;
    const ZrVector g0 = points.at(0)->position;
    const ZrVector g1 = points.at(1)->position;
    const ZrVector g3 = points.at(3)->position;
    for (ZrControlPoint &point : figure->points.points) {
        point.position = toFramePermille(point.position, g0, g1, g3);
        point.dirty = true;
    }
    figure->points.changed = true;
    figure->needsUpdate = true;
}

// Uses the mapped corners, not the stored positions: a nested group's positions are in its
// parent's frame terms, and only the mapped ones have been carried through that frame.
GADRectangle ZrFigGroup::childFrame() const
{
    return frameOf(
        points.mappedPoint(0), points.mappedPoint(1), points.mappedPoint(2), points.mappedPoint(3));
}

void ZrFigGroup::updateTransform(bool flag)
{
    if (points.count() < cornerCount)
        return;
    placeChildren(flag, false);
}

// The order matters for each child: the frame is set first, then the transform and the recompute
// build on it. Child groups take the recursive path through layOutNested. With thenReset a plain
// child is laid out a second time with the flag false, so it does not stay in the state the first
// pass left.
void ZrFigGroup::placeChildren(bool flag, bool thenReset)
{
    const GADRectangle frame = childFrame();
    for (ZrFigure *child : std::as_const(children)) {
        if (!child)
            continue;
        child->points.setFrame(frame);
        child->needsUpdate = true;
        if (auto *group = dynamic_cast<ZrFigGroup *>(child)) {
            group->layOutNested(flag);
            continue;
        }
        child->updateTransform(flag);
        child->recompute();
        if (!thenReset)
            continue;
        child->points.setFrame(frame);
        child->needsUpdate = true;
        child->updateTransform(false);
        child->recompute();
    }
}

// The group's own rectangle is recomputed before its children, since childFrame reads the mapped
// corners. The flag doubles as thenReset: a true flag gives the plain children both passes, a
// false one a single pass. With fewer than four points there is no frame, and the children are
// just recomputed.
void ZrFigGroup::layOutNested(bool flag)
{
    ZrFigRectBase::recompute();
    if (points.count() < cornerCount) {
        for (ZrFigure *child : std::as_const(children))
            if (child)
                child->recompute();
        return;
    }
    placeChildren(flag, flag);
}

// This is not a plain getter: a scale such as 0.04 is overwritten with 1 and the positions are
// updated. Callers that divide by the result rely on this to avoid zero.
double ZrFigGroup::normalizedScale()
{
    if (points.scale < smallestScale) {
        points.scale = 1.0;
        points.updatePositions();
    }
    return points.scale;
}

// Exactly 20 children are still painted in full while placing; 21 give the outline. The count
// covers direct children only, so a group of two large groups does not reach the limit by itself.
bool ZrFigGroup::paintsOutlineOnly(int mode) const
{
    return mode == placingRenderMode
        && (children.size() > outlineChildLimit || typeCode == ToolTreeDiagram);
}

// Brings one child to the paint scale. Setting the scale of a group lays out what is below it, and
// each nested draw would repeat that for its own children, so a group that holds groups is
// prepared one level deep and the rest is left to its own draw.
void ZrFigGroup::prepareChildForPaint(ZrFigure *child, double scale)
{
    auto *group = dynamic_cast<ZrFigGroup *>(child);
    const bool holdsGroups = group
        && std::any_of(group->children.cbegin(), group->children.cend(),
            [](const ZrFigure *inner) { return dynamic_cast<const ZrFigGroup *>(inner); });
    if (!holdsGroups || group->paintsOutlineOnly(renderMode)) {
        child->setRenderMode(renderMode);
        child->setScale(scale);
        return;
    }
    // As setScale, without laying the children out: the group's paint
    // sets each child's scale, which recomputes it.
    group->ZrFigure::setRenderMode(renderMode);
    // The scale goes in before updatePositions, and the rectangle is recomputed before childFrame
    // is read; in another order the inner figures would get a frame that belongs to the earlier
    // scale.
    group->points.scale = scale;
    group->points.changed = true;
    group->points.updatePositions();
    group->needsUpdate = true;
    group->ZrFigRectBase::recompute();
    if (group->points.count() < cornerCount)
        return;
    const GADRectangle frame = group->childFrame();
    for (ZrFigure *inner : std::as_const(group->children)) {
        if (!inner)
            continue;
        inner->points.setFrame(frame);
        inner->needsUpdate = true;
        // An inner group gets only its frame here, since transforming it would lay out its whole
        // subtree; it is prepared in turn when this group draws.
        if (!dynamic_cast<ZrFigGroup *>(inner))
            inner->updateTransform(false);
    }
}

void ZrFigGroup::draw(QPainter *painter, const ZrPen &pen, const QBrush &, void *context)
{
    if (!painter)
        return;
    // Only this outline uses the pen passed in; otherwise each child paints with its own pen and
    // its own style's brush, or an empty brush when it has no style.
    if (paintsOutlineOnly(renderMode)) {
        QPolygonF outline;
        for (int i = 0; i < cornerCount && i < points.count(); ++i)
            outline << points.point(i);
        painter->setPen(pen.pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPolygon(outline);
        return;
    }
    for (ZrFigure *child : std::as_const(children)) {
        if (!child)
            continue;
        prepareChildForPaint(child, normalizedScale());
        const QBrush brush = child->style ? child->style->brush : QBrush();
        // Children paint as the page paints a figure: the fill first.
        if (renderMode == 0)
            child->drawFill(painter, child->drawingPen(), brush);
        child->draw(painter, child->drawingPen(), brush, context);
    }
}

// The children need the image as well, because a click region inside the group fills through its
// own fillImage pointer. Passing null clears the pointer in the same way.
void ZrFigGroup::setRenderImage(QImage *image)
{
    fillImage = image;
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->setRenderImage(image);
}

bool ZrFigGroup::isClickRegion() const
{
    for (const ZrFigure *child : children)
        if (child && child->isClickRegion())
            return true;
    return false;
}

bool ZrFigGroup::isValid() const
{
    for (const ZrFigure *child : children)
        if (child)
            child->isValid();
    return true;
}

void ZrFigGroup::copyFrom(const ZrFigure *source)
{
    copyGroupFrom(source, true);
}

void ZrFigGroup::copyGroupFrom(const ZrFigure *source, bool withConstants)
{
    if (!source || source == this)
        return;
    ZrFigure::copyFrom(source);
    const auto *group = dynamic_cast<const ZrFigGroup *>(source);
    // A source that is not a group still gives its base state, while the children here are left as
    // they were.
    if (!source->isGroup || !group)
        return;
    GADFactory *registry = registryOf(this);
    ZrIdRemapTable table;
    children.clear();
    for (const ZrFigure *original : group->children) {
        if (!original)
            continue;
        ZrFigure *copy = registry->create(original->typeCode, 0);
        if (!copy)
            continue;
        copy->copyFrom(original);
        if (withConstants)
            copy->setConstantSet(original->constantSet);
        // Old and new ids are paired for all children before any is remapped, as one child can
        // refer to a sibling created later. Attachments are registered last, when the ids in them
        // are the new ones.
        table.add(original->id, copy->id);
        children.append(copy);
    }
    for (ZrFigure *child : std::as_const(children))
        child->remapIds(&table);
    for (ZrFigure *child : std::as_const(children))
        child->registerAttachments(registry);
}

std::unique_ptr<ZrUndoRec> ZrFigGroup::newUndoEdit()
{
    return std::make_unique<ZrUndoFigEdit<ZrFigGroup>>(this);
}

// Works in passes for the same reason as copyGroupFrom: the children need their entries in the
// table before references are rewritten, and registration needs the rewritten ids. Without a
// registry the registration pass is skipped.
int ZrFigGroup::addToIdMap(GADFactory *registry, ZrIdRemapTable *table, int oldId)
{
    const int newId = ZrFigure::addToIdMap(registry, table, oldId);
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->addToIdMap(registry, table, child->id);
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->remapIds(table);
    if (registry) {
        for (ZrFigure *child : std::as_const(children))
            if (child)
                child->registerAttachments(registry);
    }
    return newId;
}

void ZrFigGroup::solveAttachments(int depth)
{
    for (ZrFigure *child : std::as_const(children)) {
        if (!child)
            continue;
        // Each child takes over the group's angle and has its step reset before it solves, so
        // values from an earlier rotation do not carry over.
        child->rotationStep = 0;
        child->rotationAngle = rotationAngle;
        child->needsUpdate = true;
        child->solveAttachments(depth);
    }
}

void ZrFigGroup::noteHeldCrossings()
{
    ZrFigure::noteHeldCrossings();
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->noteHeldCrossings();
}

void ZrFigGroup::settleLayout()
{
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->settleLayout();
}

double ZrFigGroup::hitTestShape(ZrVector pos, ZrFigure **hit)
{
    double best = emptyGroupDistance;
    ZrFigure *bestFigure = nullptr;
    // The flag lets the first child set the result even when its distance is above the starting
    // value of 10000000. After that only a strictly smaller distance wins, so on a tie the earlier
    // child is reported. With no children the result is 10000000 and a null figure.
    bool first = true;
    for (ZrFigure *child : std::as_const(children)) {
        if (!child)
            continue;
        ZrFigure *found = nullptr;
        const double distance = child->hitTestShape(pos, &found);
        if (first || distance < best) {
            best = distance;
            bestFigure = found;
            first = false;
        }
    }
    if (hit)
        *hit = bestFigure;
    return best;
}

void ZrFigGroup::shrinkFont()
{
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->shrinkFont();
}

void ZrFigGroup::setRenderMode(int mode)
{
    renderMode = mode;
    for (ZrFigure *child : std::as_const(children))
        if (child)
            child->setRenderMode(mode);
}

// The group counts as containing itself, and the search goes down through nested groups; a null
// figure is contained in nothing.
bool ZrFigGroup::contains(const ZrFigure *figure) const
{
    if (figure == this)
        return true;
    if (!figure)
        return false;
    for (const ZrFigure *child : children)
        if (child && child->contains(figure))
            return true;
    return false;
}

ZrFigure *ZrFigGroup::findById(int figureId)
{
    if (figureId == id)
        return this;
    for (ZrFigure *child : std::as_const(children))
        if (ZrFigure *found = child ? child->findById(figureId) : nullptr)
            return found;
    return nullptr;
}

bool ZrFigGroup::offersChildSnaps()
{
    // With 39 shapes the children are offered at every level, with 40 only at level 3. Shapes
    // inside nested groups count towards the limit.
    return gadLevel == fullSnapLevel || shapeCount() < snapShapeLimit;
}

namespace {
// Gathers each child's candidates in a local vector and appends them. A
// child group only appends its own children's, so it takes the caller's
// vector.
template<typename Collect>
void gatherCandidates(const QVector<ZrFigure *> &children,
    std::vector<GADAttractedPoint> *candidates, Collect collect)
{
    // Children are asked even when candidates is null, and what they return is then dropped; the
    // call can still refresh lists the child keeps for itself.
    for (ZrFigure *child : children) {
        if (!child)
            continue;
        if (dynamic_cast<ZrFigGroup *>(child)) {
            collect(child, candidates);
            continue;
        }
        std::vector<GADAttractedPoint> local;
        local.reserve(candidateCapacity);
        collect(child, &local);
        if (candidates)
            candidates->insert(candidates->end(), local.begin(), local.end());
    }
}

// Gathers each child's records in a local list and moves them to the end of
// the caller's list; a child group's go to the caller's list directly.
template<typename Collect>
void gatherRecords(const QVector<ZrFigure *> &children, ZrIntersectionList *list, Collect collect)
{
    for (ZrFigure *child : children) {
        if (!child)
            continue;
        if (dynamic_cast<ZrFigGroup *>(child)) {
            collect(child, list);
            continue;
        }
        ZrIntersectionList local;
        collect(child, &local);
        if (!list)
            continue;
        for (int i = 0; i < local.size(); ++i)
            list->append(std::move(local.at(i)));
    }
}
} // namespace

void ZrFigGroup::attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count)
{
    gatherCandidates(children, candidates,
        [&](ZrFigure *child, auto *local) { child->attractPoint(pos, local, count); });
}

void ZrFigGroup::collectCharacteristicPoints(std::vector<GADAttractedPoint> *candidates, int level)
{
    if (offersChildSnaps())
        collectChildPoints(candidates, level);
}

// Nested groups are entered here rather than through collectCharacteristicPoints, so the limit is
// tested once, on the outermost group, and a nested group's own gadLevel cannot switch its points
// off.
void ZrFigGroup::collectChildPoints(std::vector<GADAttractedPoint> *candidates, int level)
{
    gatherCandidates(children, candidates, [&](ZrFigure *child, auto *local) {
        if (auto *group = dynamic_cast<ZrFigGroup *>(child))
            group->collectChildPoints(local, level);
        else
            child->collectCharacteristicPoints(local, level);
    });
}

void ZrFigGroup::collectIntersections(ZrFigure *other, ZrIntersectionList *list, int level)
{
    gatherRecords(children, list,
        [&](ZrFigure *child, auto *local) { child->collectIntersections(other, local, level); });
}

void ZrFigGroup::collectRelatedPoints(
    ZrVector pos, std::vector<GADAttractedPoint> *candidates, ZrFigure *other, int level)
{
    gatherCandidates(children, candidates, [&](ZrFigure *child, auto *local) {
        child->collectRelatedPoints(pos, local, other, level);
    });
}

void ZrFigGroup::collectConstructionPoints(
    ZrFigure *other, std::vector<GADAttractedPoint> *candidates, int level)
{
    gatherCandidates(children, candidates, [&](ZrFigure *child, auto *local) {
        child->collectConstructionPoints(other, local, level);
    });
}

void ZrFigGroup::collectIntersectionsWith(
    ZrVector pos, ZrIntersectionList *list, ZrFigure *other, int level)
{
    gatherRecords(children, list, [&](ZrFigure *child, auto *local) {
        child->collectIntersectionsWith(pos, local, other, level);
    });
}

void ZrFigGroup::addShapeToList(ZrIntersectionList *list, int part)
{
    if (offersChildSnaps())
        addChildShapes(list, part);
}

// Same scheme as collectChildPoints: the decision made in addShapeToList holds for the whole tree
// below it.
void ZrFigGroup::addChildShapes(ZrIntersectionList *list, int part)
{
    gatherRecords(children, list, [&](ZrFigure *child, auto *local) {
        if (auto *group = dynamic_cast<ZrFigGroup *>(child))
            group->addChildShapes(local, part);
        else
            child->addShapeToList(local, part);
    });
}

bool ZrFigGroup::translate(ZrVector offset)
{
    if (style && style->locked)
        return false;
    // Only the four corners are moved. The children's points are stored relative to the frame, so
    // laying them out again carries them along; the last updateTransform places them once more
    // after the attachments have been solved.
    for (int i = 0; i < cornerCount && i < points.count(); ++i)
        points.editPoint(i)->position = points.at(i)->position + offset;
    needsUpdate = true;
    recompute();
    solveAttachments(0);
    updateTransform(false);
    return true;
}

// A hit needs a child under the position: empty space inside the frame does not count, and a group
// without children is never hit.
bool ZrFigGroup::distanceTest(ZrVector pos, double tolerance)
{
    for (ZrFigure *child : std::as_const(children))
        if (child && child->distanceTest(pos, tolerance))
            return true;
    return false;
}

void ZrFigGroup::dragControlPoint(
    int index, const GADAttractedPoint &candidate, ZrVector position, bool store, bool bySolver)
{
    if (index < 0 || index >= cornerCount || points.count() < cornerCount)
        return;
    if (!moveControlPoint(index, candidate, position, store, bySolver))
        return;
    GADRectangle frame = frameOf(points.at(0)->position, points.at(1)->position,
        points.at(2)->position, points.at(3)->position);
    if (isShiftDown()) {
        frame.moveCornerKeepingAspect(index, position.x, position.y);
    } else {
        // Without Shift the stretch can be uneven, so shapes that cannot take one are swapped
        // before the new corners are written. With Shift the proportions stay, and circles can
        // remain circles.
        convertChildren();
        frame.moveCorner(index, position.x, position.y);
    }
    const ZrVector moved[] = {frame.corner0, frame.corner1, frame.corner2, frame.corner3};
    for (int i = 0; i < cornerCount; ++i)
        points.editPoint(i)->position = moved[i];
    needsUpdate = true;
    recompute();
    updateTransform(false);
    attachControlPoint(index, candidate, store, bySolver);
}

// Replaces circles, arcs and special triangles among the direct children by shapes that can be
// stretched. Each replacement takes over the list position of the old child, so the painting order
// is unchanged.
void ZrFigGroup::convertChildren()
{
    if (points.count() < cornerCount)
        return;
    const ZrVector g0 = points.at(0)->position;
    const ZrVector g1 = points.at(1)->position;
    const ZrVector g3 = points.at(3)->position;
    const ZrVector side = g1 - g0;
    // At right angles to the first side, for example (0, 200) for a side of (200, 0). Boxes built
    // along these two directions stay aligned with the frame even if it is turned.
    const ZrVector across(-side.y, side.x);
    GADFactory *registry = registryOf(this);
    ZrIdRemapTable replacedTriangles;
    for (int i = 0; i < children.size(); ++i) {
        ZrFigure *child = children.at(i);
        const int code = child ? replacementCode(child->typeCode) : -1;
        if (code == -1)
            continue;
        auto *circle = dynamic_cast<ZrCircleLike *>(child);
        auto *arc = dynamic_cast<ZrArcLike *>(child);
        const bool triangle = code == ToolTriangleScalene;
        if ((code == ToolEllipseBoundingRect && !circle) || (code == ToolArcElliptical && !arc)
            || (triangle && child->points.count() < 3))
            continue;
        ZrFigure *replacement = registry->create(code, 0);
        if (!replacement)
            continue;
        if (triangle) {
            // Triangle points are copied as stored, being in frame terms already; the other shapes
            // are built from centres and radii in the space of the group's corners and converted
            // below.
            for (int j = 0; j < 3; ++j)
                replacement->points.editPoint(j)->position = child->points.at(j)->position;
        } else {
            const ZrVector centre = circle ? circle->circleCentre() : arc->arcCentre();
            const double first = circle ? circle->circleRadius() : arc->arcFirstRadius();
            const double second = circle ? circle->circleRadius() : arc->arcSecondRadius();
            ZrVector corners[4];
            boxCorners(centre, GADMath::withLength(side, first),
                GADMath::withLength(across, second), corners);
            for (int j = 0; j < cornerCount; ++j)
                replacement->points.editPoint(j)->position = corners[j];
            if (arc) {
                // The arc's defining points follow the four box corners. The recompute has to come
                // before the loop below turns all points into frame terms.
                for (int j = 0; j < ZrArcLike::definingPointCount; ++j)
                    replacement->points.editPoint(cornerCount + j)->position
                        = arc->arcDefiningPoint(j);
                replacement->needsUpdate = true;
                replacement->recompute();
            }
            for (ZrControlPoint &point : replacement->points.points)
                point.position = toFramePermille(point.position, g0, g1, g3);
        }
        child->assignStyleRecord(replacement->style.get(), child->style.get());
        replacement->groupDepth = child->groupDepth;
        if (child->points.scale < smallestScale) {
            child->points.scale = 1.0;
            child->points.updatePositions();
        }
        replacement->setScale(child->points.scale);
        children[i] = replacement;
        // Only triangles go into the table, so the pass at the end rewrites attachments to them
        // alone; a replacement has the same three corners under the same indexes.
        if (triangle)
            replacedTriangles.add(child->id, replacement->id);
    }
    if (replacedTriangles.count == 0)
        return;
    for (ZrFigure *child : std::as_const(children))
        if (child)
            followReplacements(child, replacedTriangles);
}

void ZrFigGroup::recompute()
{
    layOutNested(false);
}

namespace {
template<typename Set> void setOnChildren(const QVector<ZrFigure *> &children, Set set)
{
    for (ZrFigure *child : children)
        if (child)
            set(child);
}
} // namespace

// The base setter runs for the group itself, then the children are told; a child group repeats
// this, so the change reaches every depth. The other style setters follow the same pattern.
void ZrFigGroup::setLineColor(const QColor &colour)
{
    ZrFigure::setLineColor(colour);
    setOnChildren(children, [&](ZrFigure *child) { child->setLineColor(colour); });
}

void ZrFigGroup::setLineStyle(Qt::PenStyle penStyle)
{
    ZrFigure::setLineStyle(penStyle);
    setOnChildren(children, [&](ZrFigure *child) { child->setLineStyle(penStyle); });
}

void ZrFigGroup::setLineThickness(const QString &widthText)
{
    ZrFigure::setLineThickness(widthText);
    setOnChildren(children, [&](ZrFigure *child) { child->setLineThickness(widthText); });
}

void ZrFigGroup::setFillColor(const QColor &colour)
{
    ZrFigure::setFillColor(colour);
    setOnChildren(children, [&](ZrFigure *child) { child->setFillColor(colour); });
}

void ZrFigGroup::setFillTransparency(int alpha)
{
    ZrFigure::setFillTransparency(alpha);
    setOnChildren(children, [&](ZrFigure *child) { child->setFillTransparency(alpha); });
}

void ZrFigGroup::setFillStyle(Qt::BrushStyle brushStyle)
{
    ZrFigure::setFillStyle(brushStyle);
    setOnChildren(children, [&](ZrFigure *child) { child->setFillStyle(brushStyle); });
}

void ZrFigGroup::setConstantSet(ZrConstantSet *constants)
{
    constantSet = constants;
    setOnChildren(children, [&](ZrFigure *child) { child->setConstantSet(constants); });
}

unsigned ZrFigGroup::constantsInUse()
{
    unsigned used = 0;
    // The children's bits are combined: two children returning 1 and 4 give 5.
    setOnChildren(children, [&](ZrFigure *child) { used |= child->constantsInUse(); });
    return used;
}

void ZrFigGroup::refresh()
{
    setOnChildren(children, [](ZrFigure *child) { child->refresh(); });
}

int ZrFigGroup::shapeCount()
{
    int total = 0;
    for (ZrFigure *child : std::as_const(children))
        if (child)
            total += child->shapeCount();
    return total;
}

double ZrFigGroup::permilleToPixelX(double a)
{
    // Fetched before the division, so a scale under 0.05 has already become 1. At scale 2 a frame
    // value of 300 gives 150.
    const double scale = normalizedScale();
    return frameShape.fromPermilleValues(a, 0.0).x / scale;
}

double ZrFigGroup::permilleToPixelY(double a)
{
    const double scale = normalizedScale();
    return frameShape.fromPermilleValues(0.0, a).y / scale;
}
