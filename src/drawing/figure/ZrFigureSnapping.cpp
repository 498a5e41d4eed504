// The figure base's snap candidates and construction helpers: what the
// main shape offers, labelled with this figure, and the geometry the
// attachment solver re-places points with.

#include "ZrFigure.h"

#include "GADCircle.h"
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"

#include <cmath>

namespace {
// Row of "Point on figure" in the snap-kind table.
constexpr int pointOnFigureRow = 8;
constexpr double tangentStep = 0.02;
// Finer than tangentStep, as the second point only has to give a direction close to the curve at
// the target.
constexpr double lineStep = 0.001;
// A side point stands this far along the curve's direction and sideAcross off to one side.
constexpr double sideAlong = 40.0;
constexpr double sideAcross = 4.0;
constexpr int nearestIntersectionLevel = 2;

// Stamps the records with their figures and moves them on, as each owns its shape. Without a
// destination they are dropped. The source list ends empty either way, so no emptied records stay
// behind.
void labelRecords(
    ZrIntersectionList &from, ZrIntersectionList *to, ZrFigure *figure, ZrFigure *other)
{
    for (int i = 0; i < from.size(); ++i) {
        GADIntersection &record = from.at(i);
        record.figureId = figure->id;
        record.figure = figure;
        record.otherFigure = other;
        if (to)
            to->append(std::move(record));
    }
    from.clear();
}

// The point of a target with another parameter.
ZrAttachmentTarget atParameter(const ZrAttachmentTarget &target, double parameter)
{
    ZrAttachmentTarget moved = target;
    moved.parameter = parameter;
    return moved;
}

// Of the two points p +- u (u scaled to length), the one nearer to r; the
// first on a tie.
ZrVector nearerEnd(ZrVector p, ZrVector direction, double length, ZrVector r)
{
    const ZrVector u = GADMath::withLength(direction, length);
    const ZrVector plus = p + u;
    const ZrVector minus = p - u;
    // For p = (0, 0), u = (10, 0) and r = (-3, 4), minus is about 8.1 away from r and plus about
    // 13.6, so (-10, 0) is returned.
    return GADMath::norm(minus - r) < GADMath::norm(plus - r) ? minus : plus;
}
} // namespace

// Rebuilds this figure's own list from the shape and copies each entry to the caller's list if
// there is one. Without a shape the own list ends up empty.
void ZrFigure::collectCharacteristicPoints(std::vector<GADAttractedPoint> *candidates, int level)
{
    emptyCandidates(characteristicPoints);
    if (!shape)
        return;
    shape->addSnapPoints(&characteristicPoints, level);
    for (size_t i = 0; i < characteristicPoints.size(); ++i) {
        GADAttractedPoint &candidate = characteristicPoints[i];
        candidate.figure = this;
        candidate.attachment.firstFigureId = id;
        // The place in the list identifies the point, so a stored selector fits only while the
        // shape offers its points in the same order.
        candidate.attachment.selector = qint32(i);
        if (candidates)
            candidates->push_back(candidate);
    }
}

// Renews only the figure's own list, with no caller to hand the candidates to.
void ZrFigure::refreshCharacteristicPoints()
{
    collectCharacteristicPoints(nullptr, 1);
}

// Collects what the shape can construct from pos, given the kind of the other figure's shape, or 0
// if it has none. Asked about itself, the figure returns before clearing, so the former list
// remains.
void ZrFigure::collectRelatedPoints(
    ZrVector pos, std::vector<GADAttractedPoint> *candidates, ZrFigure *other, int level)
{
    if (other == this)
        return;
    emptyCandidates(relatedPoints);
    if (!shape)
        return;
    const qint32 otherKind = other && other->shape ? other->shape->kind : 0;
    shape->addConstructionsWith(&pos, &relatedPoints, otherKind, level);
    for (GADAttractedPoint &candidate : relatedPoints) {
        candidate.figure = this;
        candidate.figure2 = nullptr;
        candidate.attachment.firstFigureId = id;
        if (candidates)
            candidates->push_back(candidate);
    }
}

// Works on a pair of figures and names both in each candidate. A missing other figure is passed on
// to the shape as null.
void ZrFigure::collectConstructionPoints(
    ZrFigure *other, std::vector<GADAttractedPoint> *candidates, int level)
{
    emptyCandidates(constructionPoints);
    if (!shape)
        return;
    shape->reservedHook(other ? other->shape : nullptr, &constructionPoints, level);
    for (GADAttractedPoint &candidate : constructionPoints) {
        candidate.figure = this;
        candidate.figure2 = other;
        if (candidates)
            candidates->push_back(candidate);
    }
}

// The member list serves only as a work area: labelRecords moves its records to the caller's list
// and empties it.
void ZrFigure::collectIntersections(ZrFigure *other, ZrIntersectionList *list, int level)
{
    intersections.clear();
    if (!shape)
        return;
    shape->addBisectors(other ? other->shape : nullptr, &intersections, level);
    labelRecords(intersections, list, this, other);
}

void ZrFigure::collectIntersectionsWith(
    ZrVector pos, ZrIntersectionList *list, ZrFigure *other, int level)
{
    if (other == this)
        return;
    intersections.clear();
    if (!shape)
        return;
    shape->addConstructionsFromPoint(&pos, &intersections, other ? other->shape : nullptr, level);
    // The records name this figure alone, even where the other's shape took part in the
    // construction.
    labelRecords(intersections, list, this, nullptr);
}

void ZrFigure::addShapeToList(ZrIntersectionList *list, int)
{
    if (noSnapShape || !list)
        return;
    intersections.clear();
    // The list takes ownership of a fresh shape, so the record does not depend on how long this
    // figure's own shape lives.
    std::unique_ptr<GADBase> copy = newGadShape();
    if (!copy)
        return;
    GADIntersection record;
    record.shape = std::move(copy);
    record.figureId = id;
    record.figure = this;
    list->append(std::move(record));
}

// Offers the place on the figure nearest to pos as a candidate, unless the option row's limit is
// below count. The table is checked for its size first, since the row is taken by a fixed index.
void ZrFigure::attractPoint(ZrVector pos, std::vector<GADAttractedPoint> *candidates, int count)
{
    if (!shape || !candidates || gSnapKinds.size() <= pointOnFigureRow)
        return;
    const ZrAOption &row = gSnapKinds[pointOnFigureRow];
    if (row.effectiveLimit() < count)
        return;
    ZrAttachmentTarget target;
    ZrVector projected = shape->project(pos, &target, true);
    if (GADMath::isMissing(projected))
        return;
    // A projection beyond a segment's end keeps a target clamped to the
    // end: the candidate stands where the attachment will hold the point.
    // Shapes whose target names no point (points, angles) keep the
    // projection.
    const ZrVector held = shape->pointAt(target);
    // On a segment from (0, 0) to (10, 0), a pos of (14, 3) projects to (14, 0) beyond the end.
    // The clamped target gives (10, 0), which is on the segment, so the candidate stands there.
    if (!GADMath::isMissing(held) && shape->isOn(held) && !shape->isOn(projected))
        projected = held;
    GADAttractedPoint candidate(projected);
    candidate.snapKind = pointOnFigureRow;
    candidate.label = row.name;
    candidate.weight = row.weight;
    candidate.figure = this;
    candidate.attachment.kind = ZrAttachmentKind::OnFigure;
    candidate.attachment.firstFigureId = id;
    // The side the point lies on, as the figure's shape list numbers it:
    // a mark taking this candidate's line asks for that part.
    candidate.attachment.firstPart = target.part;
    candidate.attachment.target = target;
    candidates->push_back(candidate);
}

// Approximates the tangent by a short chord. The neighbour is taken on the reference's side, so
// the unit vector points away from the reference. With the target at 0.5, a reference at 0.2 gives
// the chord from 0.48 to 0.5, one at 0.8 the chord from 0.52 to 0.5.
ZrVector ZrFigure::tangentAt(const ZrAttachmentTarget &target, const ZrAttachmentTarget &reference)
{
    const ZrVector p0 = pointForTarget(target);
    const double t = target.parameter > reference.parameter ? target.parameter - tangentStep
                                                            : target.parameter + tangentStep;
    const ZrVector p1 = pointForTarget(atParameter(reference, t));
    return GADMath::unit(p0 - p1);
}

ZrVector ZrFigure::normalAt(const ZrAttachmentTarget &target, const ZrAttachmentTarget &reference)
{
    const ZrVector tangent = tangentAt(target, reference);
    // A quarter turn: the tangent (1, 0) gives (0, 1), which is downwards on screen. The normal
    // flips with the tangent when the reference lies on the other side of the target.
    return ZrVector(-tangent.y, tangent.x);
}

GADLine ZrFigure::tangentLineAt(const ZrAttachmentTarget &target)
{
    const ZrVector p0 = pointForTarget(target);
    // From 0.97 on the neighbour is taken before the target, which keeps it from running past the
    // end at 1. Reversing the chord leaves the line the same.
    const double t
        = target.parameter < 0.97 ? target.parameter + lineStep : target.parameter - lineStep;
    ZrAttachmentTarget next;
    next.parameter = t;
    next.part = target.part;
    const ZrVector p1 = pointForTarget(next);
    return GADLine(p0, p1).parallelThrough(p0);
}

// Gives a point beside the curve, ahead of the target in the chosen direction. For e = (1, 0) it
// is p0 + (40, 4) with left set and p0 + (40, -4) without. When the step would leave the range 0
// to 1 there is nothing ahead, and the missing point is returned.
ZrVector ZrFigure::sidePointAhead(const ZrAttachmentTarget &target, bool forward, bool left)
{
    const ZrVector p0 = pointForTarget(target);
    const double t = forward ? target.parameter + lineStep : target.parameter - lineStep;
    if (t < 0 || t > 1)
        return GADMath::missingPoint();
    const ZrVector e = GADMath::unit(pointForTarget(atParameter(target, t)) - p0);
    const ZrVector n = left ? ZrVector(-e.y, e.x) : ZrVector(e.y, -e.x);
    return p0 + GADMath::scaled(e, sideAlong) + GADMath::scaled(n, sideAcross);
}

ZrVector ZrFigure::sidePointBehind(const ZrAttachmentTarget &target, bool backward, bool left)
{
    const ZrVector p0 = pointForTarget(target);
    const double t = backward ? target.parameter - lineStep : target.parameter + lineStep;
    // Here e runs from the neighbour to the target, so taking away sideAlong leads back to the
    // neighbour's side. For e = (1, 0) and left set, the result is p0 + (-40, 4).
    const ZrVector e = GADMath::unit(p0 - pointForTarget(atParameter(target, t)));
    const ZrVector n = left ? ZrVector(-e.y, e.x) : ZrVector(e.y, -e.x);
    return p0 - GADMath::scaled(e, sideAlong) + GADMath::scaled(n, sideAcross);
}

// Picks the crossing of the two shapes closest to pos, the first one on a tie. Without a usable
// crossing pos is projected onto shape, and without a shape it comes back unchanged.
ZrVector ZrFigure::nearestIntersection(GADBase *shape, GADBase *other, ZrVector pos)
{
    if (!shape)
        return pos;
    std::vector<GADAttractedPoint> crossings;
    crossings.reserve(10);
    shape->addExtendedIntersections(other, &crossings, nearestIntersectionLevel);
    // Shapes that do not meet may still hand back the missing point.
    bool found = false;
    ZrVector best;
    double bestDistance = 0.0;
    for (const GADAttractedPoint &crossing : crossings) {
        if (GADMath::isMissing(crossing.position))
            continue;
        const double distance = GADMath::norm(crossing.position - pos);
        if (!found || distance < bestDistance) {
            best = crossing.position;
            bestDistance = distance;
            found = true;
        }
    }
    return found ? best : shape->project(pos, nullptr, false);
}

// After the point index has been placed, moves the other end of a line so that its own constraint
// holds again from the new place. If that end has no such constraint, it stays where it is.
void ZrFigure::resolveOppositeEnd(int index, int kindApplied)
{
    const int opposite = oppositeControlPoint(index);
    if (opposite < 0 || opposite >= points.count() || index < 0 || index >= points.count())
        return;
    // Direction constraints hold the other end of a line. A box's corners
    // are not two ends: re-placing one by the other's length along the
    // constraint bends the box, and each solve doubles it.
    if (!dynamic_cast<const GADLine *>(shape))
        return;
    const ZrAttachment a = points.at(opposite)->attachment();
    ZrFigure *first
        = a.firstFigureId == -1 || !factory ? nullptr : factory->figureAt(a.firstFigureId);
    GADBase *firstShape = first ? first->shape : nullptr;
    const ZrVector po = points.mappedPoint(opposite);
    // The new line starts at pi. The distance from pi to r sets how far out the other end goes,
    // and r also decides between the two directions.
    const ZrVector pi = points.mappedPoint(index);
    const ZrVector r = pagePoint(index);
    const double length = GADMath::norm(r - pi);
    // Only a kind that pins the point to a place gives the other end something to turn about.
    // After a direction kind the opposite end is left alone.
    const bool fixesPosition = kindApplied == ZrAttachmentKind::None
        || kindApplied == ZrAttachmentKind::OnFigure
        || kindApplied == ZrAttachmentKind::FeaturePoint
        || kindApplied == ZrAttachmentKind::Intersection
        || kindApplied == ZrAttachmentKind::CommonTangentPoint;
    // Starting from the present place lets the cases below leave n alone to say that nothing was
    // re-placed.
    ZrVector n = po;
    if (fixesPosition && shape && firstShape) {
        // A line may be just one side of the target, hence the part; a circle has to be the whole
        // shape. If the cast the kind needs fails, its case changes nothing.
        const auto *line = dynamic_cast<const GADLine *>(firstShape->subShape(a.firstPart));
        const auto *circle = dynamic_cast<const GADCircle *>(firstShape);
        switch (a.kind) {
        case ZrAttachmentKind::Perpendicular:
            if (line) {
                const GADLine q = line->perpendicularThrough(pi);
                n = nearerEnd(pi, q.p2 - q.p1, length, r);
            }
            break;
        case ZrAttachmentKind::Parallel:
            if (line) {
                const GADLine q = line->parallelThrough(pi);
                n = nearerEnd(pi, q.p2 - q.p1, length, r);
            }
            break;
        case ZrAttachmentKind::Radial:
            if (circle) {
                const GADLine q = circle->lineThroughCentre(pi);
                n = nearerEnd(pi, q.p2 - q.p1, length, r);
            }
            break;
        case ZrAttachmentKind::Tangent:
            if (circle) {
                // Selector 0 takes the tangent where pi projects onto the circle; 1 and 2 take the
                // line through one of the two points where tangents from pi touch it.
                GADLine q;
                if (a.selector == 0)
                    q = circle->tangentLineAt(circle->project(pi, nullptr, false));
                else if (a.selector == 1)
                    q = circle->tangentLineAt(circle->tangentPoint1(pi));
                else if (a.selector == 2)
                    q = circle->tangentLineAt(circle->tangentPoint2(pi));
                n = nearerEnd(pi, q.p2 - q.p1, length, r);
            }
            break;
        case ZrAttachmentKind::TangentPoint:
            if (circle)
                n = a.selector == 1 ? circle->tangentPoint1(pi) : circle->tangentPoint2(pi);
            break;
        default:
            break;
        }
    }
    // Nothing re-placed, or no point to place it at: the stored point stays
    // as it is (through a frame it would come back rounded).
    if ((n.x == po.x && n.y == po.y) || !std::isfinite(n.x) || !std::isfinite(n.y))
        return;
    // The construction was done in mapped coordinates, but inside a frame positions are stored
    // relative to it, so the result is converted before it is written.
    if (!points.frame.isNull())
        n = points.frame.toPermille(n);
    points.touchPoint(opposite)->position = n;
    points.at(opposite)->dirty = true;
}
