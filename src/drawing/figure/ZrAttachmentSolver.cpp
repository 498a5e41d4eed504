// The attachment solver: the points of other figures that depend on a
// figure follow it, and the figures so moved pass the change on.

#include "ZrFigure.h"

#include "GADCircle.h"
#include "GADCrossings.h"
#include "GADFactory.h"
#include "GADMath.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr int solveDepthLimit = 10;
constexpr double noIntersectionDistance = 10000000.0;
constexpr int intersectionLevel = 2;
// Relative distance within which a point sits at a crossing found again.
constexpr double restingRoom = 1e-9;

// The context of one dependents entry: F solving, D the dependent figure.
struct Entry
{
    ZrFigure *f;
    ZrFigure *d;
    const ZrAttachment &e;
    ZrVector c; // the dependent point's current (frame-mapped) position
    ZrVector p; // the other end
};

const GADLine *lineOf(ZrFigure *figure, int part)
{
    if (!figure || !figure->shape)
        return nullptr;
    return dynamic_cast<const GADLine *>(figure->shape->subShape(part));
}

const GADLine *mainLine(ZrFigure *figure)
{
    return figure && figure->shape ? dynamic_cast<const GADLine *>(figure->shape) : nullptr;
}

const GADCircle *circleOf(ZrFigure *figure)
{
    return figure && figure->shape ? dynamic_cast<const GADCircle *>(figure->shape) : nullptr;
}

// The length the dependent line keeps from its other end: the distance
// between its two points. A midpoint line (and the protractors built on it)
// holds a line twice that long, which would double the figure each solve.
double dependentLength(const Entry &x)
{
    const GADLine *line = mainLine(x.d);
    if (!line)
        return 0.0;
    const double held = GADMath::norm(x.c - x.p);
    return held > 0 ? held : line->length();
}

// The other end P of the dependent point. A corner of a four-point figure
// that is no line (a box, a quadrilateral) has none: its pagePoint is
// another corner of the figure, which moves when this one is placed, so a
// construction from it chases itself and runs away with every solve. The
// point itself serves.
ZrVector otherEnd(ZrFigure *d, int index, ZrVector c)
{
    const ZrVector p = d->pagePoint(index);
    if (mainLine(d) || d->points.count() != 4)
        return p;
    for (int k = 0; k < d->points.count(); ++k) {
        const ZrVector corner = d->points.mappedPoint(k);
        if (k != index && corner.x == p.x && corner.y == p.y)
            return c;
    }
    return p;
}

// The nearer of candidates to c; the first on equal distances.
ZrVector nearest(std::initializer_list<ZrVector> candidates, ZrVector c)
{
    ZrVector best = *candidates.begin();
    double bestDistance = GADMath::norm(best - c);
    for (ZrVector candidate : candidates) {
        const double distance = GADMath::norm(candidate - c);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

ZrVector alongEither(const Entry &x, ZrVector direction)
{
    const ZrVector u = GADMath::withLength(direction, dependentLength(x));
    return nearest({x.p + u, x.p - u}, x.c);
}

ZrVector meeting(const GADLine &q, GADBase *s, ZrVector c)
{
    GADLine line = q;
    return ZrFigure::nearestIntersection(&line, s, c);
}

ZrFigure *figureOf(ZrFigure *f, qint32 figureId)
{
    return figureId == -1 || !f->factory ? nullptr : f->factory->figureAt(figureId);
}

// The two bisector directions of lines l1 and l2 (kind 4's rule before
// dropping).
void bisectors(const GADLine &l1, const GADLine &l2, ZrVector *b1, ZrVector *b2)
{
    const ZrVector u1 = GADMath::unit(l1.p2 - l1.p1);
    const ZrVector u2 = GADMath::unit(l2.p2 - l2.p1);
    *b1 = u1 - u2;
    *b2 = ZrVector(-(u1.x + u2.x), -(u1.y + u2.y));
    if (GADMath::norm(*b1) <= 1e-8) {
        *b1 = u1;
        *b2 = ZrVector(-u1.y, u1.x);
    }
}

bool footOnSegment(const GADLine &line, ZrVector q)
{
    return line.isOn(line.project(q, nullptr, false));
}

ZrVector bisectorPoint(const Entry &x)
{
    const GADLine *l1 = lineOf(figureOf(x.f, x.e.firstFigureId), x.e.firstPart);
    ZrFigure *second = figureOf(x.f, x.e.secondFigureId);
    const GADLine *l2 = lineOf(second, x.e.secondPart);
    if (!l1 || !l2 || !mainLine(x.d))
        return x.c;
    ZrVector b1;
    ZrVector b2;
    bisectors(*l1, *l2, &b1, &b2);
    bool dropFirst = false;
    bool dropSecond = false;
    const ZrVector corner = l1->lineIntersection(*l2);
    const auto isEnd = [&](const GADLine &l) { return corner.equals(l.p1) || corner.equals(l.p2); };
    if (!GADMath::isMissing(corner) && isEnd(*l1) && isEnd(*l2)) {
        const ZrVector w = GADMath::withLength(b1, 100);
        const bool inside = (footOnSegment(*l1, corner + w) && footOnSegment(*l2, corner + w))
            || (footOnSegment(*l1, corner - w) && footOnSegment(*l2, corner - w));
        dropSecond = inside;
        dropFirst = !inside;
    }
    const double length = dependentLength(x);
    const ZrVector missing = GADMath::missingPoint();
    const ZrVector u1 = GADMath::withLength(b1, length);
    const ZrVector u2 = GADMath::withLength(b2, length);
    return nearest({dropFirst ? missing : x.p + u1, dropFirst ? missing : x.p - u1,
                       dropSecond ? missing : x.p + u2, dropSecond ? missing : x.p - u2},
        x.c);
}

// Shape `part` of a figure as its shape list gives it: exactly one, else null.
GADBase *listedShape(ZrFigure *figure, int part, ZrIntersectionList &list)
{
    list.clear();
    if (figure)
        figure->addShapeToList(&list, part);
    return list.size() == 1 ? list.at(0).shape.get() : nullptr;
}

// The line from a circle's centre through p that a RadialOnto point lies
// on, from the centre; none without a circle.
std::optional<GADLine> radialLine(ZrFigure *from, const ZrAttachment &a, ZrVector p)
{
    const GADCircle *circle = circleOf(figureOf(from, a.firstFigureId));
    if (!circle)
        return std::nullopt;
    return GADLine(circle->lineThroughCentre(p));
}

// The crossings an Intersection or RadialOnto point chooses among (p the
// other end of its line); nothing where a figure or shape is missing.
std::optional<GADCrossings::Crossings> crossingsHeld(
    ZrFigure *from, const ZrAttachment &a, ZrVector p)
{
    if (a.kind == ZrAttachmentKind::RadialOnto) {
        ZrFigure *second = figureOf(from, a.secondFigureId);
        ZrFigure *onto = second ? second : figureOf(from, a.firstFigureId);
        std::optional<GADLine> line = radialLine(from, a, p);
        if (!line || !onto || !onto->shape)
            return std::nullopt;
        return GADCrossings::of(&*line, onto->shape, intersectionLevel);
    }
    ZrIntersectionList firstList;
    ZrIntersectionList secondList;
    GADBase *s1 = listedShape(figureOf(from, a.firstFigureId), a.firstPart, firstList);
    GADBase *s2 = listedShape(figureOf(from, a.secondFigureId), a.secondPart, secondList);
    if (!s1 || !s2)
        return std::nullopt;
    return GADCrossings::of(s1, s2, intersectionLevel);
}

// The crossing held keeps its place in the order whatever the step;
// without an order, or when crossings came or went, the one nearest c.
int chosenCrossing(const GADCrossings::Crossings &crossings, const ZrAttachment &own, ZrVector c)
{
    const int count = int(crossings.points.size());
    const bool held = crossings.ordered && own.crossingRank >= 0 && own.crossingRank < count
        && own.crossingCount == count;
    return held ? own.crossingRank : GADCrossings::nearest(crossings.points, c);
}

// The place held is kept through steps where crossings came or went (two
// met for an instant, as where a moving end passes the fixed one; two met
// and went at a tangency; a search found one twice or missed one): the
// crossing takes it again when their number is back. Only a point not yet
// noted takes the place of the one chosen.
void noteCrossing(ZrAttachment &own, const GADCrossings::Crossings &crossings, int chosen)
{
    if (own.crossingRank >= 0)
        return;
    own.crossingRank = crossings.ordered ? chosen : -1;
    own.crossingCount = int(crossings.points.size());
}

// Where the figures do not meet, the point stays where it is and keeps its
// attachment (and the place held) until they meet again.
ZrVector intersectionPoint(const Entry &x, ZrAttachment &own)
{
    const std::optional<GADCrossings::Crossings> crossings = crossingsHeld(x.f, x.e, x.p);
    if (!crossings || crossings->points.empty())
        return x.c;
    const int chosen = chosenCrossing(*crossings, own, x.c);
    const ZrVector best = crossings->points[size_t(chosen)];
    if (GADMath::norm(best - x.c) >= noIntersectionDistance)
        return x.c;
    noteCrossing(own, *crossings, chosen);
    return best;
}

// A line from P through a circle's centre, ended where it meets a figure:
// the crossing held, as for an intersection; the foot of the point on the
// line where they do not meet.
ZrVector radialOntoPoint(const Entry &x, ZrAttachment &own)
{
    const std::optional<GADLine> line = radialLine(x.f, x.e, x.p);
    const std::optional<GADCrossings::Crossings> crossings = crossingsHeld(x.f, x.e, x.p);
    if (!line || !crossings || !mainLine(x.d))
        return x.c;
    // Where the line misses the figure: its meeting point as the kernel
    // gives it (for a circle the foot of its centre on the line).
    if (crossings->points.empty()) {
        ZrFigure *second = figureOf(x.f, x.e.secondFigureId);
        ZrFigure *onto = second ? second : figureOf(x.f, x.e.firstFigureId);
        GADLine q = *line;
        return ZrFigure::nearestIntersection(&q, onto->shape, x.c);
    }
    const int chosen = chosenCrossing(*crossings, own, x.c);
    noteCrossing(own, *crossings, chosen);
    return crossings->points[size_t(chosen)];
}

// N for entry x; own is the dependent point's own attachment record (or
// null when it has none).
ZrVector solvedPosition(const Entry &x, ZrAttachment *own)
{
    ZrFigure *first = figureOf(x.f, x.e.firstFigureId);
    ZrFigure *second = figureOf(x.f, x.e.secondFigureId);
    ZrFigure *secondOrFirst = second ? second : first;
    const bool dependentLine = mainLine(x.d) != nullptr;
    const bool distinctSecond = second && second != first;
    switch (x.e.kind) {
    case ZrAttachmentKind::OnFigure: {
        ZrAttachmentTarget target = x.e.target;
        if (circleOf(x.f)) {
            target.parameter -= x.f->rotationAngle / 360.0;
            if (own)
                own->target.parameter = target.parameter;
        }
        return x.f->pointForTarget(target);
    }
    case ZrAttachmentKind::Perpendicular: {
        const GADLine *l = lineOf(first, x.e.firstPart);
        if (!l || !dependentLine)
            return x.c;
        const GADLine q = l->perpendicularThrough(x.p);
        return alongEither(x, q.p2 - q.p1);
    }
    case ZrAttachmentKind::EqualLength: {
        const GADLine *l = lineOf(first, x.e.firstPart);
        if (!l || !(dependentLine || x.d->typeCode == 37 || x.d->typeCode == 38))
            return x.c;
        return x.p + GADMath::withLength(x.c - x.p, l->length());
    }
    case ZrAttachmentKind::Bisector:
        return bisectorPoint(x);
    case ZrAttachmentKind::Parallel: {
        if (!first || !dependentLine)
            return x.c;
        if (x.e.mode == 1 && !distinctSecond) {
            const GADLine *l = lineOf(first, x.e.firstPart);
            if (!l)
                return x.c;
            const GADLine q = l->parallelThrough(x.p);
            return alongEither(x, q.p2 - q.p1);
        }
        const GADLine *l = mainLine(first);
        const GADLine *onto = mainLine(second);
        if (!l || !onto)
            return x.c;
        const ZrVector n = l->parallelThrough(x.p).lineIntersection(*onto);
        return GADMath::isMissing(n) ? x.c : n;
    }
    case ZrAttachmentKind::Radial: {
        const GADCircle *circle = circleOf(first);
        if (!circle || !dependentLine)
            return x.c;
        const GADLine q = circle->lineThroughCentre(x.p);
        return alongEither(x, q.p2 - q.p1);
    }
    case ZrAttachmentKind::Tangent: {
        const GADCircle *circle = circleOf(first);
        if (!circle || !dependentLine || x.e.mode != 1 || distinctSecond)
            return x.c;
        GADLine q;
        if (x.e.selector == 0)
            q = circle->tangentLineAt(x.p);
        else if (x.e.selector == 1)
            q = circle->tangentLineAt(circle->tangentPoint1(x.p));
        else if (x.e.selector == 2)
            q = circle->tangentLineAt(circle->tangentPoint2(x.p));
        return alongEither(x, q.p2 - q.p1);
    }
    case ZrAttachmentKind::FeaturePoint: {
        const auto &features = x.f->characteristicPoints;
        if (x.e.selector < 0 || size_t(x.e.selector) >= features.size())
            return x.c;
        return features[size_t(x.e.selector)].position;
    }
    case ZrAttachmentKind::Intersection: {
        ZrAttachment scratch;
        return intersectionPoint(x, own ? *own : scratch);
    }
    case ZrAttachmentKind::TangentPoint: {
        const GADCircle *circle = circleOf(first);
        if (!circle || !dependentLine)
            return x.c;
        return x.e.selector == 1 ? circle->tangentPoint1(x.p) : circle->tangentPoint2(x.p);
    }
    case ZrAttachmentKind::CommonTangentPoint: {
        const GADCircle *a = circleOf(first);
        const GADCircle *b = circleOf(second);
        if (!a || !b || !dependentLine)
            return x.c;
        switch (x.e.selector) {
        case 1:
            return a->outerTangentPoint1(*b);
        case 2:
            return a->outerTangentPoint2(*b);
        case 3:
            return a->innerTangentPoint1(*b);
        case 4:
            return a->innerTangentPoint2(*b);
        default:
            return x.c;
        }
    }
    case ZrAttachmentKind::PerpendicularOnto:
    case ZrAttachmentKind::ParallelOnto: {
        const GADLine *reference = lineOf(secondOrFirst, x.e.secondPart);
        const GADLine *onto = lineOf(first, x.e.firstPart);
        if (!reference || !onto || (x.e.kind == ZrAttachmentKind::ParallelOnto && !dependentLine))
            return x.c;
        const GADLine q = x.e.kind == ZrAttachmentKind::PerpendicularOnto
            ? reference->perpendicularThrough(x.p)
            : reference->parallelThrough(x.p);
        GADLine target = *onto;
        return meeting(q, &target, x.c);
    }
    case ZrAttachmentKind::BisectorOnto: {
        ZrFigure *third = figureOf(x.f, x.e.thirdFigureId);
        const GADLine *l1 = lineOf(first, x.e.firstPart);
        const GADLine *l2 = lineOf(secondOrFirst, x.e.secondPart);
        const GADLine *l3 = lineOf(third ? third : first, x.e.thirdPart);
        if (!l1 || !l2 || !l3 || !dependentLine)
            return x.c;
        const ZrVector corner = l1->lineIntersection(*l2);
        if (GADMath::isMissing(corner))
            return x.c;
        ZrVector b1;
        ZrVector b2;
        bisectors(*l1, *l2, &b1, &b2);
        GADLine onto = *l3;
        const ZrVector s = meeting(GADLine(corner, corner + b1), &onto, x.c);
        const ZrVector u = meeting(GADLine(corner, corner + b2), &onto, x.c);
        return GADMath::norm(u - x.c) > GADMath::norm(s - x.c) ? s : u;
    }
    case ZrAttachmentKind::RadialOnto: {
        ZrAttachment scratch;
        return radialOntoPoint(x, own ? *own : scratch);
    }
    default:
        return x.c;
    }
}
} // namespace

void ZrFigure::solveAttachments(int depth)
{
    if (depth >= solveDepthLimit || !factory)
        return;
    for (qsizetype i = 0; i < dependents.size();) {
        const ZrAttachment entry = dependents.at(i);
        ZrFigure *d = factory->figureAt(entry.dependentFigureId);
        const int index = entry.dependentPoint;
        // Entries from files are checked here: a point the dependent figure
        // does not have, or an unknown kind, is skipped.
        if (!d || index < 0 || index >= d->points.count() || entry.kind < ZrAttachmentKind::OnFigure
            || entry.kind > ZrAttachmentKind::Keep) {
            ++i;
            continue;
        }
        ZrAttachment *own = d->points.at(index)->attachmentRecord.get();
        const ZrVector c = d->points.mappedPoint(index);
        const Entry x {this, d, entry, c, otherEnd(d, index, c)};
        ZrVector n = entry.kind == ZrAttachmentKind::Keep ? x.c : solvedPosition(x, own);
        // A construction without a point (common tangents of nested
        // circles, a line through a centre from the centre) leaves the
        // point where it is, as a failed precondition does.
        if (!std::isfinite(n.x) || !std::isfinite(n.y))
            n = x.c;
        // A turned circle carries its points round: the entry keeps the
        // turned parameter too, or the next solve would turn them back.
        if (entry.kind == ZrAttachmentKind::OnFigure && own && circleOf(this))
            dependents[i].target.parameter = own->target.parameter;
        if (!own || own->kind == ZrAttachmentKind::None) {
            if (entry.kind != ZrAttachmentKind::Keep)
                d->resolveOppositeEnd(index, entry.kind);
            dependents.remove(i);
            continue;
        }
        if (!d->points.frame.isNull())
            n = d->points.frame.toPermille(n);
        d->dragControlPoint(index, GADAttractedPoint(n), n, false, true);
        d->points.editPoint(index)->position = n;
        // The other end is held by the point where it stands now, not
        // where it stood before this solve.
        if (entry.kind != ZrAttachmentKind::Keep)
            d->resolveOppositeEnd(index, entry.kind);
        d->setCompassLink(index);
        d->applyAttachmentTarget(ZrAttachmentTarget(entry.target));
        d->needsUpdate = true;
        d->recompute();
        d->refreshCharacteristicPoints();
        d->solveAttachments(depth + 1);
        ++i;
    }
}

void ZrFigure::noteHeldCrossings()
{
    if (!factory)
        return;
    for (int index = 0; index < points.count(); ++index) {
        ZrAttachment *own = points.at(index)->attachmentRecord.get();
        if (!own
            || (own->kind != ZrAttachmentKind::Intersection
                && own->kind != ZrAttachmentKind::RadialOnto))
            continue;
        const ZrVector c = points.mappedPoint(index);
        const std::optional<GADCrossings::Crossings> crossings
            = crossingsHeld(this, *own, otherEnd(this, index, c));
        if (!crossings || !crossings->ordered || crossings->points.empty())
            continue;
        // More crossings than held, with the point on one of them (the page
        // at rest), are there to stay; fewer may be a crossing that comes
        // back.
        const int count = int(crossings->points.size());
        const int nearest = GADCrossings::nearest(crossings->points, c);
        const bool onIt = GADMath::norm(crossings->points[size_t(nearest)] - c)
            <= restingRoom * (1 + GADMath::norm(c));
        if (own->crossingRank >= 0 && (count <= own->crossingCount || !onIt))
            continue;
        own->crossingRank = nearest;
        own->crossingCount = count;
    }
}

void ZrFigure::attachControlPoint(int index, GADAttractedPoint candidate, bool store, bool skip)
{
    if (skip || index < 0 || index >= points.count())
        return;
    ZrAttachment &a = candidate.attachment;
    a.dependentFigureId = id;
    a.dependentPoint = index;
    bool refused = false;
    for (const ZrAttachment &held : std::as_const(dependents)) {
        if (held.dependentFigureId == a.firstFigureId)
            refused = true;
    }
    const bool direction = a.kind == ZrAttachmentKind::Perpendicular
        || a.kind == ZrAttachmentKind::Parallel || a.kind == ZrAttachmentKind::Radial
        || a.kind == ZrAttachmentKind::Tangent;
    const int opposite = oppositeControlPoint(index);
    if (direction && opposite >= 0 && opposite < points.count()
        && points.at(opposite)->attachment().kind == a.kind)
        refused = true;
    if (!refused && attachable && store)
        points.setAttachment(index, a);
    resolveOppositeEnd(index, a.kind);
    refreshCharacteristicPoints();
    solveAttachments(0);
}
