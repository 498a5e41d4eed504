/*
 * Collects what a line offers for snapping: points along it, crossings with another shape, the
 * foot of a perpendicular, and ready-built shapes constructed through a point. Positions are
 * appended to the caller's vector as candidates, while constructions go into a ZrIntersectionList
 * as records that own their shape. Each group except the equal-length circle first asks `offered`
 * with its row and the shape count. The crossing methods choose by the other shape's kind, handle
 * lines and circles themselves and pass the rest to one helper. Nothing is remembered between
 * calls.
 */
#include "GADLine.h"

#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADMath.h"
#include "GADSnapRows.h"
#include "ZrGlobals.h"
#include "ZrIntersectionList.h"

#include <cmath>

using namespace GADMath;
using namespace GADSnapRows;

namespace {
// Curve crossings offered per line.
constexpr int maxCurvePoints = 100;

// Curves, ellipses and arcs meet the line the same way whether or not it is
// extended; an arc counts as its whole ellipse.
void addCurvedIntersections(const GADLine &line, GADBase *other, const GADAttractedPoint &working,
    std::vector<GADAttractedPoint> *out)
{
    // The kind picks the case and the dynamic_cast confirms it, so a shape whose kind and class
    // disagree adds nothing. Kinds without a case, such as a point, add nothing either.
    switch (other->kind) {
    case GADBase::BezierCurveKind:
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(other)) {
            // The buffer's size is passed with it as the limit for the curve. Each crossing then
            // starts as a copy of working and so keeps everything the caller set except the
            // position.
            ZrVector points[maxCurvePoints];
            const int count = curve->intersectLine(line, points, maxCurvePoints, true);
            for (int i = 0; i < count; ++i) {
                GADAttractedPoint candidate = working;
                candidate.position = points[i];
                out->push_back(candidate);
            }
        }
        break;
    case GADBase::EllipseKind:
        // The ellipse appends to out itself and is not given working, so the caller's candidate
        // has no influence here.
        if (const auto *ellipse = dynamic_cast<const GADEllipse *>(other))
            ellipse->addLineIntersections(line, out);
        break;
    case GADBase::ArcKind:
        if (const auto *arc = dynamic_cast<const GADArc *>(other))
            GADEllipse(*arc).addLineIntersections(line, out);
        break;
    default:
        break;
    }
}

// A construction record owning a copy of shape.
GADIntersection &appendRecord(
    ZrIntersectionList *list, std::unique_ptr<GADBase> shape, qint32 shapeId, int snapKind)
{
    GADIntersection record;
    record.shape = std::move(shape);
    record.part = shapeId;
    record.constructionKind = snapKind;
    // EqualLength gets neither value nor label here; its caller sets both through the returned
    // reference.
    if (snapKind != EqualLength) {
        record.value = row(snapKind).weight;
        record.label = row(snapKind).name;
    }
    return list->append(std::move(record));
}
} // namespace

void GADLine::addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!out)
        return;
    const ZrVector d = p2 - p1;
    ZrVector h = d;
    // From here h has the direction of the line and the length of a label offset. A line from (0,
    // 0) to (1000, 0) gives (353.5, 0), so p1 gets (-353.5, 0) and p2 gets (353.5, 0): each label
    // stands beyond its own end.
    h.setLength(labelOffset);
    // Each step changes some fields of one working candidate and appends a
    // copy; the rest carry over from the steps before.
    GADAttractedPoint candidate;
    auto append = [&](ZrVector position) {
        candidate.position = position;
        out->push_back(candidate);
    };
    if (offered(EndOfLine, shapeCount)) {
        takeRow(candidate, EndOfLine);
        candidate.attachment.kind = ZrAttachmentKind::FeaturePoint;
        candidate.labelOffset = scaled(h, -1.0);
        append(p1);
        candidate.labelOffset = h;
        append(p2);
    }
    if (offered(MidPoint, shapeCount)) {
        takeRow(candidate, MidPoint);
        append(p1 + scaled(d, 0.5));
    }
    if (offered(Third, shapeCount)) {
        takeRow(candidate, Third);
        candidate.attachment.kind = ZrAttachmentKind::OnFigure;
        // The parameter is the fraction of the way from p1 to p2 and has to agree with the
        // position appended below it: on a line from (0, 0) to (900, 0), 1/3 belongs to (300, 0).
        candidate.attachment.target.parameter = 1.0 / 3.0;
        append(p1 + scaled(d, 1.0 / 3.0));
        candidate.attachment.target.parameter = 2.0 / 3.0;
        append(p1 + scaled(d, 2.0 / 3.0));
    }
    if (offered(Quarter, shapeCount)) {
        takeRow(candidate, Quarter);
        // Two quarters instead of three, because the half is already the MidPoint step's.
        candidate.attachment.target.parameter = 0.25;
        append(p1 + scaled(d, 0.25));
        candidate.attachment.target.parameter = 0.75;
        append(p1 + scaled(d, 0.75));
    }
}

void GADLine::addIntersections(GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !offered(Intersection, shapeCount))
        return;
    GADAttractedPoint candidate = intersectionCandidate();
    switch (other->kind) {
    case LineKind:
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            candidate.position = segmentIntersection(*line);
            candidate.labelOffset = bisectorDirection(*line);
            // Without a crossing the position is the missing point, which must not become a
            // candidate here.
            if (!isMissing(candidate.position))
                out->push_back(candidate);
        }
        break;
    case CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            for (const ZrVector x : {circle->lineIntersection1(*this, false, false),
                     circle->lineIntersection2(*this, false, false)}) {
                // The circle's results can lie off this segment; `isOn` drops those, which is what
                // separates this case from the extended one.
                if (isOn(x)) {
                    candidate.position = x;
                    out->push_back(candidate);
                }
            }
        }
        break;
    default:
        addCurvedIntersections(*this, other, candidate, out);
        break;
    }
}

// Neither the line nor the circle case tests whether a crossing lies on the segment, so those
// beyond p1 or p2 are kept. A circle adds two candidates whatever its results are.
void GADLine::addExtendedIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !offered(Intersection, shapeCount))
        return;
    GADAttractedPoint candidate = intersectionCandidate();
    switch (other->kind) {
    case LineKind:
        // Appended even as the missing point, which lies far from any mouse.
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            candidate.position = lineIntersection(*line);
            out->push_back(candidate);
        }
        break;
    case CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            candidate.position = circle->lineIntersection1(*this, true, false);
            out->push_back(candidate);
            candidate.position = circle->lineIntersection2(*this, true, false);
            out->push_back(candidate);
        }
        break;
    default:
        addCurvedIntersections(*this, other, candidate, out);
        break;
    }
}

void GADLine::addConstructionsWith(
    const ZrVector *point, std::vector<GADAttractedPoint> *out, int otherKind, int shapeCount)
{
    // Applies only when the other kind is a line. A point within selectTolerance of this line is
    // turned away, since the foot would all but coincide with it.
    if (!point || !out || !offered(Perpendicular, shapeCount) || otherKind != LineKind
        || isNear(*point, selectTolerance))
        return;
    GADAttractedPoint candidate;
    candidate.position = project(*point, &candidate.attachment.target, false);
    takeRow(candidate, Perpendicular);
    out->push_back(candidate);
}

void GADLine::addConstructionsFromPoint(
    const ZrVector *point, ZrIntersectionList *out, GADBase *, int shapeCount)
{
    if (!point || !out)
        return;
    // The construction results are shared: copied at once.
    if (offered(Perpendicular, shapeCount))
        appendRecord(
            out, std::make_unique<GADLine>(perpendicularThrough(*point)), id, Perpendicular);
    if (offered(Parallel, shapeCount))
        appendRecord(out, std::make_unique<GADLine>(parallelThrough(*point)), id, Parallel);
    // Offered however crowded the page is.
    if (*point == p1 || *point == p2) {
        GADIntersection &record
            = appendRecord(out, std::make_unique<GADCircle>(*point, length()), id, EqualLength);
        record.value = 170.0;
        record.label = QStringLiteral("Equal length");
    }
}

void GADLine::addBisectors(GADBase *other, ZrIntersectionList *out, int shapeCount)
{
    if (!other || !out || other->kind != LineKind || !offered(AngleBisector, shapeCount))
        return;
    const auto *line = dynamic_cast<const GADLine *>(other);
    if (!line)
        return;
    const GADLine first = firstBisector(*line, false);
    const GADLine second = secondBisector(*line, false);
    for (const GADLine *bisector : {&first, &second}) {
        // A bisector that could not be built comes back null and is skipped, so zero, one or two
        // records are added.
        if (bisector->isNull())
            continue;
        GADIntersection record;
        // Both bisectors are locals of this call, so the record needs its own copy.
        record.shape = std::make_unique<GADLine>(*bisector);
        record.value = row(AngleBisector).weight;
        out->append(std::move(record));
    }
}
