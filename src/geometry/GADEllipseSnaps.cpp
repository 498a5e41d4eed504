#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADMath.h"
#include "GADNodeBox.h"
#include "GADSnapRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <typeinfo>
#include <vector>

using namespace GADMath;
using namespace GADSnapRows;

namespace {
// Chords per search (per shape for a pair of ellipses).
constexpr int lineChords = 100;
constexpr int pairChords = 20;
// Parameter distance to the second point of a refinement chord.
constexpr double refinementStep = 0.0001;
// Crossings of a refinement chord with a curve considered.
constexpr int maxRefinementCrossings = 20;

ZrVector pointAtParameter(const GADEllipse &shape, double t)
{
    ZrAttachmentTarget target;
    target.parameter = t;
    return shape.pointAt(target);
}

// The chord from shape.project(x) a little way on along the shape; *foot
// receives the projection.
GADLine refinementChord(const GADEllipse &shape, ZrVector x, ZrVector *foot = nullptr)
{
    ZrAttachmentTarget target;
    const ZrVector p = shape.project(x, &target, true);
    if (foot)
        *foot = p;
    return GADLine(p, pointAtParameter(shape, target.parameter + refinementStep));
}

// A point a refinement can go on from: not the missing point, not NaN or
// infinite.
bool usable(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && !isMissing(p);
}

// Every chord of the search lies within the larger semi-axis of the
// centre, and a first estimate lies on the segment within 0.1 (the unit
// covers that and rounding): a segment farther away crosses no chord.
bool missesEveryChord(const GADEllipse &shape, const GADLine &segment)
{
    const double reach = std::max(std::fabs(shape.semiAxisA), std::fabs(shape.semiAxisB)) + 1.0;
    const ZrVector c = shape.centre;
    return segment.distance(c) > reach || std::max(segment.p1.x, segment.p2.x) < c.x - reach
        || std::min(segment.p1.x, segment.p2.x) > c.x + reach
        || std::max(segment.p1.y, segment.p2.y) < c.y - reach
        || std::min(segment.p1.y, segment.p2.y) > c.y + reach;
}

// Room around the boxes compared before a crossing is computed: a crossing
// counts as on a segment within 0.1; the unit covers that and rounding.
constexpr double boxRoom = 1.0;

// The boxes of the nodes of each segment the curve's line scan visits: a
// point the scan finds lies in one of them.
std::vector<GADNodeBox> segmentBoxes(const GADBezierCurve &curve)
{
    std::vector<GADNodeBox> boxes;
    for (int start : curve.walkingSegments()) {
        boxes.push_back(GADNodeBox(curve.nodes, start, start + 3));
    }
    return boxes;
}

// The candidate at the shape's projection of x, unless that is no point.
void appendProjected(const GADEllipse &shape, ZrVector x, const GADAttractedPoint &working,
    std::vector<GADAttractedPoint> *out)
{
    ZrAttachmentTarget scratch;
    const ZrVector position = shape.project(x, &scratch, true);
    if (!usable(position))
        return;
    GADAttractedPoint candidate = working;
    candidate.position = position;
    out->push_back(candidate);
}

} // namespace

struct GADEllipse::SearchPoints
{
    ZrVector centre;
    double semiAxisA = 0.0;
    double semiAxisB = 0.0;
    ZrVector axisDirection;
    ZrVector points[lineChords + 1];

    /// The values pointAt reads, bit for bit.
    bool madeFrom(const GADEllipse &shape) const
    {
        const double own[]
            = {centre.x, centre.y, semiAxisA, semiAxisB, axisDirection.x, axisDirection.y};
        const double now[] = {shape.centre.x, shape.centre.y, shape.semiAxisA, shape.semiAxisB,
            shape.axisDirection.x, shape.axisDirection.y};
        return std::memcmp(own, now, sizeof own) == 0;
    }
};

namespace {
// The point of the chord walk at step i of lineChords: the points of an
// ellipse are kept in the shape; an arc's come from its own pointAt.
class ChordWalk
{
public:
    explicit ChordWalk(const GADEllipse &shape) : shape(shape)
    {
        if (typeid(shape) != typeid(GADEllipse))
            return;
        if (!shape.searchPoints || !shape.searchPoints->madeFrom(shape)) {
            auto made = std::make_shared<GADEllipse::SearchPoints>();
            made->centre = shape.centre;
            made->semiAxisA = shape.semiAxisA;
            made->semiAxisB = shape.semiAxisB;
            made->axisDirection = shape.axisDirection;
            for (int i = 0; i <= lineChords; ++i)
                made->points[i] = pointAtStep(shape, i);
            shape.searchPoints = std::move(made);
        }
        kept = shape.searchPoints.get();
    }
    ZrVector at(int i) const { return kept ? kept->points[i] : pointAtStep(shape, i); }

private:
    static ZrVector pointAtStep(const GADEllipse &shape, int i)
    {
        return pointAtParameter(shape, i == 0 ? 0.0 : i * 0.01);
    }

    const GADEllipse &shape;
    const GADEllipse::SearchPoints *kept = nullptr;
};

// Walks the shape in lineChords chords. Where firstEstimate finds a crossing
// of a chord with the other shape, refine improves it twice (false keeps the
// estimate so far) and the projected candidate is appended.
template<typename FirstEstimate, typename Refine>
void searchAlongChords(const GADEllipse &shape, FirstEstimate firstEstimate, Refine refine,
    std::vector<GADAttractedPoint> *out)
{
    const GADAttractedPoint working = intersectionCandidate();
    const ChordWalk walk(shape);
    ZrVector from = walk.at(0);
    for (int i = 0; i < lineChords; ++i) {
        const ZrVector to = walk.at(i + 1);
        const GADLine chord(from, to);
        from = to;
        ZrVector x;
        if (!firstEstimate(chord, x))
            continue;
        for (int step = 0; step < 2; ++step) {
            if (!refine(x))
                break;
        }
        appendProjected(shape, x, working, out);
    }
}
} // namespace

void GADEllipse::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!out)
        return;
    GADAttractedPoint candidate;
    candidate.snapKind = EllipseCentre;
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    auto append = [&](ZrVector position) {
        candidate.position = position;
        out->push_back(candidate);
    };
    if (offered(EllipseCentre, shapeCount)) {
        setWeightAndLabel(candidate, EllipseCentre);
        append(centre);
    }
    const ZrVector a
        = norm(axisDirection) == 0.0 ? ZrVector() : scaled(unit(axisDirection), semiAxisA);
    // Turned the other way from axisB: it fixes the order of the axis ends.
    const ZrVector across(-axisDirection.y, axisDirection.x);
    const ZrVector b = norm(across) == 0.0 ? ZrVector() : scaled(unit(across), semiAxisB);
    if (offered(EndOfAxis, shapeCount)) {
        setWeightAndLabel(candidate, EndOfAxis);
        append(centre + b);
        append(centre - b);
        append(centre - a);
        append(centre + a);
    }
    if (offered(Focus, shapeCount)) {
        const ZrVector major = unit(semiAxisB < semiAxisA ? a : b);
        const ZrVector focus
            = scaled(major, std::sqrt(std::fabs(semiAxisA * semiAxisA - semiAxisB * semiAxisB)));
        setWeightAndLabel(candidate, Focus);
        append(centre + focus);
        append(centre - focus);
    }
}

void GADEllipse::addIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !offered(Intersection, shapeCount))
        return;
    switch (other->kind) {
    case LineKind:
        if (const auto *line = dynamic_cast<const GADLine *>(other))
            addLineIntersections(*line, out);
        break;
    case CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other))
            addCircleIntersections(*circle, out);
        break;
    case BezierCurveKind:
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(other))
            addCurveIntersections(*curve, out);
        break;
    case EllipseKind:
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            addEllipseIntersections(*ellipse, out);
        break;
    case ArcKind:
        if (const auto *arc = dynamic_cast<const GADArc *>(other))
            addEllipseIntersections(GADEllipse(*arc), out);
        break;
    default:
        break;
    }
}

void GADEllipse::addLineIntersections(
    const GADLine &line, std::vector<GADAttractedPoint> *out) const
{
    if (!out || missesEveryChord(*this, line))
        return;
    const GADNodeBox lineBox(line.p1, line.p2);
    auto firstEstimate = [&line, &lineBox](const GADLine &chord, ZrVector &x) {
        // A crossing lies on both segments.
        if (GADNodeBox(chord.p1, chord.p2).apartFrom(lineBox, boxRoom))
            return false;
        x = chord.segmentIntersection(line);
        return usable(x);
    };
    auto refine = [this, &line](ZrVector &x) {
        const ZrVector next = refinementChord(*this, x).lineIntersection(line);
        // Parallel chords meet nowhere: keep the estimate so far.
        if (!usable(next))
            return false;
        x = next;
        return true;
    };
    searchAlongChords(*this, firstEstimate, refine, out);
}

void GADEllipse::addCircleIntersections(
    const GADCircle &circle, std::vector<GADAttractedPoint> *out) const
{
    if (!out)
        return;
    auto firstEstimate = [&circle](const GADLine &chord, ZrVector &x) {
        x = circle.nearestLineIntersection(chord, chord.p1);
        return usable(x);
    };
    auto refine = [this, &circle](ZrVector &x) {
        ZrVector foot;
        const GADLine shortChord = refinementChord(*this, x, &foot);
        const GADLine longChord = shortChord.parallelThrough(foot);
        const ZrVector next = circle.nearestLineIntersection(longChord, foot);
        if (!usable(next))
            return false;
        x = next;
        return true;
    };
    searchAlongChords(*this, firstEstimate, refine, out);
}

void GADEllipse::addCurveIntersections(
    const GADBezierCurve &curve, std::vector<GADAttractedPoint> *out) const
{
    if (!out)
        return;
    const std::vector<GADNodeBox> curveBoxes = segmentBoxes(curve);
    auto firstEstimate = [&curve, &curveBoxes](const GADLine &chord, ZrVector &x) {
        // The first point of the curve's own scan counts only near the
        // chord, where no point of the curve lies when its boxes keep off.
        const GADNodeBox chordBox(chord.p1, chord.p2);
        if (std::all_of(curveBoxes.begin(), curveBoxes.end(),
                [&chordBox](const GADNodeBox &box) { return box.apartFrom(chordBox, boxRoom); }))
            return false;
        return curve.intersectLine(chord, &x, 1, false) != 0 && chord.isNear(x, 0.1) && usable(x);
    };
    auto refine = [this, &curve](ZrVector &x) {
        ZrVector foot;
        const GADLine shortChord = refinementChord(*this, x, &foot);
        const GADLine longChord = shortChord.parallelThrough(foot);
        // The crossing nearest the estimate, not the first of the curve's
        // scan, which may be another crossing.
        ZrVector crossings[maxRefinementCrossings];
        const int count = curve.intersectLine(longChord, crossings, maxRefinementCrossings, true);
        const ZrVector *nearest = nullptr;
        for (int c = 0; c < count; ++c) {
            if (usable(crossings[c])
                && (!nearest || distanceBetween(crossings[c], x) < distanceBetween(*nearest, x)))
                nearest = &crossings[c];
        }
        if (nearest)
            x = *nearest;
        return true;
    };
    searchAlongChords(*this, firstEstimate, refine, out);
}

void GADEllipse::addEllipseIntersections(
    const GADEllipse &other, std::vector<GADAttractedPoint> *out) const
{
    if (!out)
        return;
    const GADAttractedPoint working = intersectionCandidate();
    ZrVector own[pairChords + 1];
    ZrVector others[pairChords + 1];
    for (int i = 0; i <= pairChords; ++i) {
        own[i] = pointAtParameter(*this, i * 0.05);
        others[i] = pointAtParameter(other, i * 0.05);
    }
    for (int i = 0; i < pairChords; ++i) {
        const GADLine chord(own[i], own[i + 1]);
        const GADNodeBox chordBox(chord.p1, chord.p2);
        for (int j = 0; j < pairChords; ++j) {
            // A crossing lies on both chords.
            if (chordBox.apartFrom(GADNodeBox(others[j], others[j + 1]), boxRoom))
                continue;
            ZrVector x = chord.segmentIntersection(GADLine(others[j], others[j + 1]));
            if (!usable(x))
                continue;
            for (int step = 0; step < 2; ++step) {
                ZrVector foot;
                const GADLine ownChord = refinementChord(*this, x, &foot);
                const GADLine otherChord = refinementChord(other, foot);
                const ZrVector next = ownChord.lineIntersection(otherChord);
                if (!usable(next))
                    break;
                x = next;
            }
            appendProjected(*this, x, working, out);
        }
    }
}

void GADArc::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!out)
        return;
    GADAttractedPoint candidate;
    candidate.snapKind = CentreOfCurvature;
    candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
    auto append = [&](ZrVector position) {
        candidate.position = position;
        out->push_back(candidate);
    };
    if (offered(CentreOfCurvature, shapeCount)) {
        setWeightAndLabel(candidate, CentreOfCurvature);
        append(centre);
    }
    const ZrVector start = pointAtAngle(startAngle);
    const ZrVector stop = pointAtAngle(stopAngle);
    if (offered(EndOfArc, shapeCount)) {
        setWeightAndLabel(candidate, EndOfArc);
        append(start);
        append(stop);
    }
    if (offered(MidPointOfArc, shapeCount)) {
        double middle = (startAngle + stopAngle) / 2.0;
        if (!direct)
            middle += shortPi;
        setWeightAndLabel(candidate, MidPointOfArc);
        append(pointAtAngle(middle));
    }
    if (offered(MidPointOfChord, shapeCount) && closure == Segment) {
        setWeightAndLabel(candidate, MidPointOfChord);
        append(scaled(start + stop, 0.5));
    }
}

void GADArc::addIntersections(GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !offered(Intersection, shapeCount))
        return;
    GADAttractedPoint candidate = intersectionCandidate();
    auto appendIfOnArc = [&](ZrVector x) {
        if (isWithin(x, tolerance) && !isMissing(x)) {
            candidate.position = x;
            out->push_back(candidate);
        }
    };
    const GADCircle ownCircle(centre, semiAxisA);
    switch (other->kind) {
    case LineKind:
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            appendIfOnArc(ownCircle.lineIntersection1(*line, false, false));
            appendIfOnArc(ownCircle.lineIntersection2(*line, false, false));
        }
        break;
    case CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            appendIfOnArc(circle->circleIntersection1(ownCircle, false, false));
            appendIfOnArc(circle->circleIntersection2(ownCircle, false, false));
        }
        break;
    case BezierCurveKind:
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(other)) {
            // Converted as a copy so that this arc's direction flag stays as
            // its figure left it.
            GADArc copy(*this);
            GADBezierCurve approximation;
            copy.toBezierCurve(approximation, shortHalfPi);
            ZrVector points[20];
            const int count = curve->intersectCurve(approximation, points, 20);
            for (int i = 0; i < count; ++i) {
                candidate.position = points[i];
                out->push_back(candidate);
            }
        }
        break;
    case EllipseKind:
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other)) {
            std::vector<GADAttractedPoint> found;
            ellipse->addCircleIntersections(ownCircle, &found);
            for (const GADAttractedPoint &each : found)
                appendIfOnArc(each.position);
        }
        break;
    case ArcKind:
        // The two whole ellipses: neither arc's range is tested.
        if (const auto *arc = dynamic_cast<const GADArc *>(other))
            GADEllipse(*arc).addEllipseIntersections(GADEllipse(*this), out);
        break;
    default:
        break;
    }
}
