// Snapping of one pointer position: grid, figure candidates, pair
// candidates and construction lines through the reference point.
#include "ZrDrawWidget.h"

#include "GADLine.h"
#include "GADSnapRows.h"
#include "ZrEnvironment.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrNumeric.h"

#include <cmath>
#include <limits>

namespace {
namespace Row = GADSnapRows;

// Weight of the bare pointer position and of grid points. As a score is w² / (d² + 0.05), a grid
// point 2 units away scores 10000 / 4.05, about 2469.
constexpr int pointWeight = 100;
constexpr int statusTimeout = 2000;
// Figures with these type codes snap to nothing while drawn or dragged.
constexpr int selectRectangleCode = 0;
constexpr int floodFillCode = 53;
// The reference point takes part only inside this x range.
constexpr double referenceLimit = 300000.0;
// Length of the probe that addBisectorLines sends out from a corner to find the bisector inside
// it.
constexpr double bisectorArm = 100.0;
// How far from a construction line the meeting points of its searches with
// lines, circles and curves may lie (they count as on it within 0.1).
constexpr double constructionMargin = 10.0;

// A null shape counts as not straight, so callers need no check of their own.
bool isStraight(const GADBase *shape)
{
    return shape && shape->kind == GADBase::LineKind;
}

/// A row's label prefix before a construction's label, one space between
/// ("Intersection of figure and" has none of its own).
QString prefixedLabel(const QString &prefix, const QString &label)
{
    if (prefix.isEmpty() || label.isEmpty() || prefix.endsWith(QLatin1Char(' ')))
        return prefix + label;
    return prefix + QLatin1Char(' ') + label;
}

// Carries no figure, so the test in snap that drops points of the moving figure and its dependents
// leaves it alone.
GADAttractedPoint plainCandidate(ZrVector at, const QString &label)
{
    GADAttractedPoint point(at);
    point.label = label;
    point.weight = pointWeight;
    point.snapKind = Row::Unset;
    return point;
}

// Any slot other than 1 or 2 writes the third entry. A missing figure is stored as id -1.
void setFigure(ZrAttachment &attachment, int slot, const ZrFigure *figure, int part)
{
    const qint32 id = figure ? figure->id : -1;
    if (slot == 1) {
        attachment.firstFigureId = id;
        attachment.firstPart = part;
    } else if (slot == 2) {
        attachment.secondFigureId = id;
        attachment.secondPart = part;
    } else {
        attachment.thirdFigureId = id;
        attachment.thirdPart = part;
    }
}

// The attachment of a point on construction line C (grid point or pointer).
void attachOnLine(GADAttractedPoint &point, const GADIntersection &line)
{
    // Starts from an empty attachment, so nothing of an earlier one remains. A construction kind
    // without a case below keeps only its first figure and the default kind.
    ZrAttachment &attachment = point.attachment;
    attachment = ZrAttachment();
    setFigure(attachment, 1, line.figure, line.part);
    switch (line.constructionKind) {
    case Row::Parallel:
        attachment.kind = ZrAttachmentKind::Parallel;
        break;
    case Row::Perpendicular:
        attachment.kind = ZrAttachmentKind::Perpendicular;
        break;
    case Row::AngleBisector:
        attachment.kind = ZrAttachmentKind::Bisector;
        // The part on the second line comes from the entry's own attachment, where
        // addBisectorLines stored it.
        setFigure(attachment, 2, line.otherFigure, line.attachment.secondPart);
        break;
    case Row::Tangent:
        attachment.kind = ZrAttachmentKind::Tangent;
        attachment.selector = line.attachment.selector;
        break;
    case Row::LineThroughCentre:
        attachment.kind = ZrAttachmentKind::Radial;
        break;
    case Row::EqualLength:
        attachment.kind = ZrAttachmentKind::EqualLength;
        break;
    default:
        break;
    }
}

// The attachment of a point where figure E meets construction line C;
// tangents and equal lengths keep the one the meeting point carries.
void attachOnMeeting(
    GADAttractedPoint &point, const GADIntersection &line, const GADIntersection &entry)
{
    ZrAttachment &attachment = point.attachment;
    const auto reset = [&](qint32 kind) {
        attachment = ZrAttachment();
        attachment.kind = kind;
    };
    // The slot order depends on the kind: parallels and perpendiculars put the met figure first, a
    // radial puts it second, and a bisector puts it third, after the two sides of its angle.
    switch (line.constructionKind) {
    case Row::Parallel:
    case Row::Perpendicular:
        reset(line.constructionKind == Row::Parallel ? ZrAttachmentKind::ParallelOnto
                                                     : ZrAttachmentKind::PerpendicularOnto);
        setFigure(attachment, 1, entry.figure, entry.part);
        setFigure(attachment, 2, line.figure, line.part);
        break;
    case Row::AngleBisector:
        reset(ZrAttachmentKind::BisectorOnto);
        setFigure(attachment, 1, line.figure, line.part);
        setFigure(attachment, 2, line.otherFigure, line.attachment.secondPart);
        setFigure(attachment, 3, entry.figure, entry.part);
        break;
    case Row::LineThroughCentre:
        reset(ZrAttachmentKind::RadialOnto);
        setFigure(attachment, 1, line.figure, line.part);
        setFigure(attachment, 2, entry.figure, entry.part);
        break;
    default:
        break;
    }
}
} // namespace

// Returns the position that snap then tests against figures and construction lines: the grid
// point, or the pointer at level 0 or with Alt down.
ZrVector ZrDrawWidget::gridCandidate(int level, ZrVector pos, std::vector<GADAttractedPoint> *list)
{
    if (level == 0) {
        list->push_back(plainCandidate(pos, tr("Point")));
        return pos;
    }
    // Alt adds no candidate at all. If nothing else scores either, snap falls back to the pointer
    // position.
    if (isAltDown())
        return pos;
    const ZrVector snapped = grid.snapToGrid(pos.toQPoint());
    list->push_back(plainCandidate(snapped, tr("Grid Point")));
    return snapped;
}

// Looks for pairs of straight lines that cross at the reference point and appends their two
// bisectors as construction lines. They then compete like the constructions the figures collected
// themselves.
void ZrDrawWidget::addBisectorLines(ZrVector reference)
{
    for (const GADAttractedPoint &pair : pairCandidates) {
        // A weight of zero marks a pair that an earlier step has ruled out.
        if (pair.weight <= 0 || !pointsEqual(pair.position, reference) || !isStraight(pair.shape1)
            || !isStraight(pair.shape2))
            continue;
        const auto &first = *static_cast<const GADLine *>(pair.shape1);
        const auto &second = *static_cast<const GADLine *>(pair.shape2);
        GADLine bisectors[2]
            = {first.firstBisector(second, true), first.secondBisector(second, true)};
        const auto isEnd = [&](const GADLine &line) {
            return distanceBetween(pair.position, line.p1) <= 1e-8
                || distanceBetween(pair.position, line.p2) <= 1e-8;
        };
        // Two lines that both end at the crossing form a single corner. If either one runs on past
        // it, there are angles on both sides and both bisectors are kept.
        if (isEnd(first) && isEnd(second)) {
            // Only the bisector inside the angle stays usable.
            ZrVector arm = bisectors[0].p2 - bisectors[0].p1;
            arm.setLength(bisectorArm);
            const auto onBoth = [&](ZrVector p) {
                // Only a point inside the corner projects onto both sides. With sides from (0,0)
                // to (200,0) and to (0,200), the inner probe ends at about (70.7,70.7) and lands
                // on both; the outer one ends at (70.7,-70.7) and misses the second side.
                const ZrVector a = first.project(p, nullptr, false);
                const ZrVector b = second.project(p, nullptr, false);
                return first.isOn(a) && second.isOn(b);
            };
            // The bisector may point either way from the corner, so the probe is tried in both
            // directions.
            const bool firstInside = onBoth(pair.position + arm) || onBoth(pair.position - arm);
            // The unwanted bisector becomes a line of no length rather than being left out, so the
            // loop below still appends two entries.
            bisectors[firstInside ? 1 : 0] = GADLine(ZrVector(), ZrVector());
        }
        for (const GADLine &bisector : bisectors) {
            GADIntersection entry;
            // The entry needs a copy of its own, because the array of bisectors ends with this
            // pass of the loop.
            entry.shape = bisector.clone();
            entry.constructionKind = Row::AngleBisector;
            entry.label = Row::row(Row::AngleBisector).name;
            entry.value = Row::row(Row::AngleBisector).weight;
            entry.figure = pair.figure;
            entry.otherFigure = pair.figure2;
            entry.figureId = pair.figure ? pair.figure->id : -1;
            entry.ref1 = pair.figure2 ? pair.figure2->id : -1;
            // attachOnLine and attachOnMeeting read the first part from here and the second from
            // the attachment below, so both have to be filled.
            entry.part = pair.attachment.firstPart;
            entry.attachment.firstPart = pair.attachment.firstPart;
            entry.attachment.secondPart = pair.attachment.secondPart;
            constructionIntersections.append(std::move(entry));
        }
    }
}

// Works in three phases: collect candidates, set the weight of unsuitable ones to 0, then let all
// lists compete for the highest score. Best and bestScore pass from list to list, so the lists
// count as one. The figure is the one being drawn or dragged and may be null; controlPoint selects
// its reference point.
void ZrDrawWidget::snap(
    GADAttractedPoint *out, ZrVector pos, int level, ZrFigure *figure, int kind, int controlPoint)
{
    // This tool looks only at the cached pairs and needs none of the lists prepared below.
    if (kind == ToolAngleOneClick) {
        findAngleVertex(out, pos.toQPoint(), level);
        return;
    }
    // These are members that outlive the call, and the searches below append to them, so results
    // for the last pointer position must go first.
    hoverFigure = nullptr;
    hoverFigure2 = nullptr;
    relatedPoints.clear();
    constructionPoints.clear();
    entryPoints.clear();
    constructionIntersections.clear();
    std::vector<GADAttractedPoint> local;
    local.reserve(10);

    ZrVector reference;
    ZrVector g = pos;
    // The candidates of L where the pointer falls on an outline or a
    // construction line.
    std::vector<size_t> slid;
    bool meetings = false;
    int ceiling = 3;
    bool snapsToNothing = false;
    bool angleByOneClick = false;
    if (figure) {
        reference = figure->pagePoint(controlPoint);
        // A figure can lower the level but not raise it: with a limit of 1, a requested level 3
        // becomes 1, and only the grid is offered.
        ceiling = std::min(figure->snapLevelLimit, 3);
        snapsToNothing = figure->typeCode == selectRectangleCode
            || figure->typeCode == floodFillCode || figure->typeCode == ToolMarkedPoint;
        angleByOneClick = figure->typeCode == ToolAngleOneClick;
    }
    const int n = snapShapeTotal();
    const double tolerance = gHitTolerance / zoom();

    if (isControlDown() || snapsToNothing || !snapToSelection) {
        local.push_back(plainCandidate(pos, tr("Point")));
    } else {
        // Level 0 offers the pointer itself, level 1 the grid, and levels above 1 the figures as
        // well, unless Shift is down.
        const int effective = std::min(level, ceiling);
        g = gridCandidate(effective, pos, &local);
        if (effective > 1 && !isShiftDown()) {
            if (figure) {
                removeFigureCandidates(figure);
                if (reference.x >= 0 && reference.x < referenceLimit && !angleByOneClick) {
                    for (ZrFigure *other : std::as_const(figures.items)) {
                        if (!other)
                            continue;
                        other->collectRelatedPoints(reference, &relatedPoints, figure, n);
                        other->collectIntersectionsWith(
                            reference, &constructionIntersections, figure, n);
                    }
                    if (Row::offered(Row::AngleBisector, n))
                        addBisectorLines(reference);
                }
            }
            // Each entry is tried twice: with the grid point if it lies on the figure, and with
            // the pointer if it is near the outline.
            for (int i = 0; i < intersections.size(); ++i) {
                GADIntersection &entry = intersections.at(i);
                if (!entry.enabled || !entry.figure)
                    continue;
                if (Row::offered(Row::GridPointOnFigure, n) && !angleByOneClick
                    && entry.figure->isOnFigure(g)) {
                    entryPoints.clear();
                    entry.figure->attractPoint(g, &entryPoints, n);
                    // Taken by value, so that the changes apply to the copy placed in the local
                    // list.
                    for (GADAttractedPoint point : entryPoints) {
                        Row::takeRow(point, Row::GridPointOnFigure);
                        local.push_back(point);
                    }
                }
                if (entry.figure->distanceTest(pos, tolerance)) {
                    entryPoints.clear();
                    entry.figure->attractPoint(pos, &entryPoints, n);
                    for (GADAttractedPoint point : entryPoints) {
                        // This kind matters further down: it is the only one in these lists that
                        // keeps its weight for the two-click angle tool.
                        point.snapKind = Row::PointOnFigure;
                        // Recorded before the push, so it is the index of the entry about to be
                        // added. An index stays valid when the vector grows and moves its
                        // contents.
                        slid.push_back(local.size());
                        local.push_back(point);
                    }
                }
            }
            if (!angleByOneClick) {
                addConstructionCandidates(pos, g, n, &local, &slid);
                // With tool 49 their weights would be 0.
                meetings = Row::offered(Row::FigureOnConstruction, n)
                    && constructionIntersections.size() > 0 && kind != ToolAngleTwoClick;
            }
        }
    }

    // Disqualification.
    if (kind == ToolAngleTwoClick) {
        for (GADAttractedPoint &point : pointCandidates)
            point.weight = 0;
        for (GADAttractedPoint &point : pairCandidates)
            point.weight = 0;
        for (std::vector<GADAttractedPoint> *list : {&local, &relatedPoints}) {
            for (GADAttractedPoint &point : *list) {
                if (point.snapKind != Row::PointOnFigure)
                    point.weight = 0;
            }
        }
    }
    // A point on the moving figure, or on a figure that depends on it, would move along with it
    // and give no fixed target.
    if (figure) {
        for (std::vector<GADAttractedPoint> *list : {&local, &relatedPoints}) {
            for (GADAttractedPoint &point : *list) {
                if (point.figure
                    && (point.figure == figure || figure->hasDependent(point.figure->id, -1, true)))
                    point.weight = 0;
            }
        }
    }

    // A named point as near as a handle is picked (half the select
    // tolerance) is what the pointer aims at. The points the pointer falls
    // on along an outline or a construction line give way to it: a line
    // drawn towards a centre runs along the line through that centre, whose
    // point would otherwise win however near the centre.
    if (!slid.empty() && !angleByOneClick && namedPointInReach(pos, g, tolerance / 2, figure)) {
        // Setting the weight to zero takes the entry out of the contest without shifting the
        // indices that follow, as erasing would.
        for (size_t i : slid)
            local[i].weight = 0;
    }

    GADAttractedPoint best;
    double bestScore = 0.0;
    // Shift switches off every figure source, the cached ones too.
    if (!angleByOneClick && !isShiftDown()) {
        bestAttractedPointIndex(pointCandidates, pos, &best, &bestScore, figure);
        bestAttractedPointIndex(pairCandidates, pos, &best, &bestScore, figure);
    }
    bestAttractedPointIndex(relatedPoints, pos, &best, &bestScore, figure);
    bestAttractedPointIndex(local, pos, &best, &bestScore, figure);
    // Comes last, because the score reached so far limits how far this costly search has to look.
    if (meetings)
        chooseFigureMeetings(pos, n, figure, &best, &bestScore);
    // Nothing usable was found: the pointer position is returned unchanged and the status text is
    // cleared.
    if (best.weight < 1) {
        best.position = pos;
        emit showStatus(QString(), 1);
    } else {
        emit showStatus(best.label, statusTimeout);
    }
    *out = best;
}

// True when a cached point with a positive weight lies within reach of the pointer and also
// outscores the grid point. Without the second condition the outline points would give way only
// for the grid to win. A point of weight 100 at distance 3 scores about 1105 and loses to a grid
// point at distance 2 with 2469.
bool ZrDrawWidget::namedPointInReach(
    ZrVector pos, ZrVector g, double reach, const ZrFigure *figure) const
{
    const double gridScore = plainCandidate(g, QString()).score(pos);
    for (const std::vector<GADAttractedPoint> *list : {&pointCandidates, &pairCandidates}) {
        for (const GADAttractedPoint &point : *list) {
            if (point.weight <= 0 || (figure && point.figure == figure))
                continue;
            if (distanceBetween(point.position, pos) <= reach && point.score(pos) > gridScore)
                return true;
        }
    }
    return false;
}

// A construction line can offer two candidates: the grid point when it lies on the line, and the
// pointer projected onto the line. Only the second goes into slid, since it follows the pointer
// and may have to give way to a named point.
void ZrDrawWidget::addConstructionCandidates(ZrVector pos, ZrVector g, int n,
    std::vector<GADAttractedPoint> *local, std::vector<size_t> *slid)
{
    const bool gridOnLine = Row::offered(Row::GridPointOnConstruction, n);
    const bool nearLine = Row::offered(Row::PointOnConstruction, n);
    for (int c = 0; c < constructionIntersections.size(); ++c) {
        const GADIntersection &line = constructionIntersections.at(c);
        if (!line.shape)
            continue;
        // The extended tests count positions beyond the ends of the shape as well.
        if (gridOnLine && line.shape->isOnExtended(g)) {
            GADAttractedPoint point(g);
            point.snapKind = line.constructionKind;
            point.weight = Row::row(Row::GridPointOnConstruction).weight;
            point.label = prefixedLabel(Row::row(Row::GridPointOnConstruction).name, line.label);
            point.figure = line.figure;
            point.figure2 = line.otherFigure;
            attachOnLine(point, line);
            local->push_back(point);
        }
        if (nearLine && line.shape->isNearExtended(pos, gHitTolerance)) {
            GADAttractedPoint point(line.shape->project(pos, nullptr, false));
            point.snapKind = line.constructionKind;
            // The weight comes from the entry itself; for bisectors it is the row weight that
            // addBisectorLines put there.
            point.weight = truncatedToInt(line.value);
            point.label = line.label;
            point.figure = line.figure;
            point.figure2 = line.otherFigure;
            attachOnLine(point, line);
            // Must stay ahead of the push, while size() is still the index of the new entry.
            slid->push_back(local->size());
            local->push_back(point);
        }
    }
}

// Crosses the shapes on the page with the construction lines and replaces the best candidate
// whenever a meeting point scores strictly higher. The distance and box tests only save work; the
// score decides.
void ZrDrawWidget::chooseFigureMeetings(
    ZrVector pos, int n, ZrFigure *figure, GADAttractedPoint *best, double *bestScore)
{
    const ZrAOption &meetingRow = Row::row(Row::FigureOnConstruction);
    // Stands in for a meeting point: it has the same weight, so its score shows whether a full
    // candidate is worth building.
    GADAttractedPoint probe(pos);
    probe.weight = meetingRow.weight;
    // A meeting at distance d scores w² / (d² + 0.05): one beyond reach
    // cannot score above the best so far. The unit covers rounding.
    double reach = std::numeric_limits<double>::infinity();
    if (*bestScore > 0) {
        const double weightSquared = double(qint64(probe.weight) * qint64(probe.weight));
        // Solves the score formula for the distance. If the weight were 100 and the best score
        // 400, this gives 10000 / 400 - 0.05 = 24.95, a reach of about 5 plus the extra unit.
        const double reachSquared = weightSquared / *bestScore - 0.05;
        // Not even a meeting exactly at the pointer could win any more.
        if (!(reachSquared > 0))
            return;
        reach = std::sqrt(reachSquared) + 1.0;
    }
    // The boxes are read by the same index as the intersections, so they must be up to date before
    // the loop over the entries.
    updateIntersectionBoxes();
    // Construction lines that pass within reach; the others can still meet
    // an ellipse or an arc, whose meeting points are projected onto it.
    const int lineCount = constructionIntersections.size();
    // Runs parallel to constructionIntersections; an entry stays null where the construction is
    // not a straight line.
    std::vector<const GADLine *> straight(size_t(lineCount), nullptr);
    std::vector<int> everyLine;
    std::vector<int> nearLines;
    for (int c = 0; c < lineCount; ++c) {
        const GADBase *shape = constructionIntersections.at(c).shape.get();
        if (!shape)
            continue;
        everyLine.push_back(c);
        const auto *line
            = shape->kind == GADBase::LineKind ? dynamic_cast<const GADLine *>(shape) : nullptr;
        straight[size_t(c)] = line;
        // Shapes that are not straight are always kept, as the distance is measured for lines
        // only.
        if (!line || !(line->distance(pos) > reach + constructionMargin))
            nearLines.push_back(c);
    }
    for (int e = 0; e < intersections.size(); ++e) {
        GADIntersection &entry = intersections.at(e);
        const ZrSnapBox &box = intersectionBoxes[size_t(e)];
        // A shape whose box is farther away than reach has no meeting point that could win.
        if (!entry.enabled || !entry.shape || box.distanceTo(pos) > reach)
            continue;
        // Meetings with F or a figure that depends on it have no weight.
        if (figure && entry.figure
            && (entry.figure == figure || figure->hasDependent(entry.figure->id, -1, true)))
            continue;
        const int entryKind = entry.shape->kind;
        // For these kinds the meeting points lie on the construction line, so the lines near the
        // pointer suffice. A shape of LineKind that is not a GADLine goes through every line.
        const bool onLines = entryKind == GADBase::CircleKind
            || entryKind == GADBase::BezierCurveKind
            || (entryKind == GADBase::LineKind && dynamic_cast<const GADLine *>(entry.shape.get()));
        for (int c : onLines ? nearLines : everyLine) {
            const GADIntersection &line = constructionIntersections.at(c);
            const GADLine *straightLine = straight[size_t(c)];
            if (straightLine && box.missedBy(*straightLine))
                continue;
            constructionPoints.clear();
            line.shape->addIntersections(entry.shape.get(), &constructionPoints, n);
            for (const GADAttractedPoint &found : constructionPoints) {
                probe.position = found.position;
                // The reach is not narrowed as the best score rises, so this comparison is what
                // rejects points that have meanwhile been beaten.
                if (!(probe.score(pos) > *bestScore))
                    continue;
                // Starts as a copy of the found point, so that attachOnMeeting can leave its
                // attachment in place for the kinds it does not handle.
                GADAttractedPoint point = found;
                point.snapKind = line.constructionKind;
                point.weight = meetingRow.weight;
                point.label = prefixedLabel(meetingRow.name, line.label);
                point.figure = entry.figure;
                point.figure2 = line.figure;
                attachOnMeeting(point, line, entry);
                *bestScore = point.score(pos);
                *best = point;
            }
        }
    }
}

// Works in two steps: the best-scoring crossing of two straight lines fixes the vertex, then the
// pairs that meet there are compared to find the smallest angle around the pointer.
void ZrDrawWidget::findAngleVertex(GADAttractedPoint *out, QPoint pos, int level)
{
    Q_UNUSED(level); // the candidate record has no field for the mode
    *out = GADAttractedPoint();
    hoverFigure = nullptr;
    hoverFigure2 = nullptr;
    // The weights are changed in the cached list itself and stay at zero after this call.
    for (GADAttractedPoint &pair : pairCandidates) {
        if (!isStraight(pair.shape1) || !isStraight(pair.shape2))
            pair.weight = 0;
    }
    const ZrVector at(pos);
    double bestScore = 0.0;
    bestAttractedPointIndex(pairCandidates, at, out, &bestScore, nullptr);
    // Without a usable crossing the pointer position is returned, and the hover figures stay
    // cleared.
    if (out->weight < 1) {
        out->position = at;
        return;
    }
    // Just under a full turn in radians, so that any real sector is smaller.
    double smallest = 6.28;
    int sector = 0;
    const GADAttractedPoint *chosen = nullptr;
    for (const GADAttractedPoint &pair : pairCandidates) {
        // Several lines through one point form several pairs at the same position. With the
        // pointer at 10 degrees, a pair at 0 and 30 degrees wins over one at 0 and 90.
        if (pair.weight <= 0 || !pointsEqual(pair.position, out->position))
            continue;
        double size = 0.0;
        const int found = GADLine::angleSectorAt(*pair.shape1, *pair.shape2, at, size);
        if (size < smallest) {
            smallest = size;
            sector = found;
            chosen = &pair;
        }
    }
    // No sector was smaller than the start value: the crossing found in the first step stays the
    // result, without an angle.
    if (!chosen)
        return;
    *out = *chosen;
    // These fields are set after the chosen pair has been copied, as the copy would overwrite
    // them. The spare field carries the sector found, and the parameter below carries the distance
    // from the pointer to the vertex.
    out->attachment.spare = sector;
    out->snapKind = Row::Angle;
    out->label = Row::row(Row::Angle).name;
    out->attachment.target.parameter = distanceBetween(at, out->position);
    // The hover figures become the two figures whose lines form the angle.
    hoverFigure = out->figure;
    hoverFigure2 = out->figure2;
    emit showStatus(out->label, statusTimeout);
}
