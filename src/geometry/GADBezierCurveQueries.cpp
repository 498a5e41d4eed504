#include "GADBezierCurve.h"

#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADCircle.h"
#include "GADEllipse.h"
#include "GADLine.h"
#include "GADMath.h"
#include "GADNodeBox.h"
#include "GADSnapRows.h"

#include <algorithm>
#include <cmath>

using namespace GADMath;

int solveCubic(double a0, double a1, double a2, double a3, double roots[3])
{
    int count = 0;
    if (a3 == 0.0) {
        if (a2 != 0.0) {
            const double e = a1 * 0.5 / a2;
            const double d = e * e - a0 / a2;
            if (d >= 0.0) {
                roots[count++] = -std::sqrt(d) - e;
                roots[count++] = std::sqrt(d) - e;
            }
        } else if (a1 != 0.0) {
            roots[count++] = -a0 / a1;
        }
    } else {
        const double c = a2 / (3.0 * a3);
        const double p = std::pow(a1 / (3.0 * a3) - c * c, 3.0);
        const double q = -0.5 * (2.0 * c * c * c - (a1 * c - a0) / a3);
        const double d = p + q * q;
        if (d < 0.0) {
            const double x = std::clamp(q / std::sqrt(-p), -1.0, 1.0);
            const double phi = std::acos(x);
            const double f = std::pow(-p, 1.0 / 6.0);
            // The ten-digit constant as the roots have always been placed.
            for (int k = 0; k < 3; ++k)
                roots[count++] = 2.0 * f * std::cos((phi + 2.0 * k * 3.1415927) / 3.0) - c;
        } else {
            const double s = std::sqrt(d);
            const double u = std::copysign(std::pow(std::fabs(q + s), 1.0 / 3.0), q + s);
            const double v = std::copysign(std::pow(std::fabs(q - s), 1.0 / 3.0), q - s);
            roots[count++] = u + v - c;
        }
    }
    for (int i = 0; i < count; ++i) {
        const double x = roots[i];
        const double slope = a1 + x * (3.0 * a3 * x + 2.0 * a2);
        if (slope != 0.0)
            roots[i] = x - (a0 + x * (a1 + x * (a2 + x * a3))) / slope;
    }
    return count;
}

namespace {
constexpr double farDistance = 1000000.0;
constexpr double circleTension = 0.5522847498;
// Crossings of a refinement line considered.
constexpr int maxRefinementCrossings = 20;

// Roots of a0 + a1 t + a2 t^2 + a3 t^3 in 0..1, in the solver's order: ends
// within 1e-8 become exactly 0 and 1; others outside (and NaN) are dropped.
int segmentRoots(double a0, double a1, double a2, double a3, double kept[3])
{
    double roots[3];
    const int found = solveCubic(a0, a1, a2, a3, roots);
    int count = 0;
    for (int i = 0; i < found; ++i) {
        double t = roots[i];
        if (std::fabs(t) <= tolerance)
            t = 0.0;
        else if (std::fabs(t - 1.0) <= tolerance)
            t = 1.0;
        else if (!(t >= 0.0 && t <= 1.0))
            continue;
        kept[count++] = t;
    }
    return count;
}

// Crossings of a segment with the vertical (axis 0) or horizontal (axis 1)
// line through q.
int axisRoots(const GADBezierCurve::Segment &segment, ZrVector q, int axis, double kept[3])
{
    if (axis == 0)
        return segmentRoots(segment.s.x - q.x, segment.c.x, segment.b.x, segment.a.x, kept);
    return segmentRoots(segment.s.y - q.y, segment.c.y, segment.b.y, segment.a.y, kept);
}

// The closed four-node curve that stands in for a circle.
void circleCurve(GADBezierCurve &curve, ZrVector centre, double radius)
{
    curve.clear();
    curve.appendNode(centre + ZrVector(radius, 0.0));
    curve.appendNode(centre + ZrVector(0.0, radius));
    curve.appendNode(centre - ZrVector(radius, 0.0));
    curve.appendNode(centre - ZrVector(0.0, radius));
    curve.smoothControlPoints(true, circleTension);
}

bool isFinite(ZrVector p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Room around the boxes compared before a segment search: points count as
// on a line within 0.1.
constexpr double searchRoom = 1.0;

// Whether the four nodes of the segment at start lie clearly on one side of
// the line: the segment's cubic, whose values at the nodes are these, then
// has no root the solver could find in 0..1 (or within 1e-8 of it). A
// segment that ends at one of the line's points is never clear.
bool clearOfLine(const QVector<ZrVector> &nodes, int start, const GADLine &line, bool vertical,
    double m, double k)
{
    int above = 0;
    int below = 0;
    double scale = 0.0;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const ZrVector node = nodes.at(start + i);
        values[i] = vertical ? node.x - line.p1.x : k + m * node.x - node.y;
        scale = std::max(scale,
            vertical ? std::fabs(node.x) + std::fabs(line.p1.x)
                     : std::fabs(k) + std::fabs(m * node.x) + std::fabs(node.y));
    }
    const double margin = 1e-4 * scale;
    for (double value : values) {
        above += value > margin;
        below += value < -margin;
    }
    if (above != 4 && below != 4)
        return false;
    const auto onLine = [&line](ZrVector end) { return end == line.p1 || end == line.p2; };
    return !onLine(nodes.at(start)) && !onLine(nodes.at(start + 3));
}

// Whether no point of the segment at start can improve a projection whose
// best distance is best: each candidate of a segment lies at least the box
// distance divided by sqrt 2 from the point (the foot estimate is the
// altitude of a right triangle whose legs reach the segment).
bool clearlyFartherThan(const QVector<ZrVector> &nodes, int start, ZrVector p, double best)
{
    const GADNodeBox box(nodes, start, start + 3);
    const double slack = 1e-9
        * (1.0 + std::fabs(p.x) + std::fabs(p.y) + std::fabs(box.left) + std::fabs(box.right)
            + std::fabs(box.top) + std::fabs(box.bottom));
    return 0.7 * box.distanceTo(p) - slack > best;
}

// Running state of a projection.
struct Projection
{
    double best = farDistance;
    int segment = -1;
    ZrVector result;
    double t = 0.0;
};

// One segment's candidates against q: its start, the crossings of the
// vertical and horizontal lines through q and the chord estimate between
// them. While refining, only crossings change the recorded t and the
// segment stays.
void visitSegment(
    const GADBezierCurve::Segment &segment, int k, ZrVector q, bool refining, Projection &state)
{
    if (distanceBetween(q, segment.s) < state.best) {
        state.best = distanceBetween(q, segment.s);
        state.result = segment.s;
        if (!refining) {
            state.segment = k;
            state.t = 0.0;
        }
    }
    double nearest[2] = {farDistance, farDistance};
    ZrVector lastCrossing[2];
    int crossings[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        double roots[3];
        crossings[axis] = axisRoots(segment, q, axis, roots);
        for (int i = 0; i < crossings[axis]; ++i) {
            const ZrVector b = segment.at(roots[i]);
            const double d = distanceBetween(q, b);
            nearest[axis] = std::min(nearest[axis], d);
            lastCrossing[axis] = b;
            if (d < state.best) {
                state.best = d;
                state.result = b;
                state.t = roots[i];
                if (!refining)
                    state.segment = k;
            }
        }
    }
    // The foot of q on the line through the two crossings; it needs both.
    if (crossings[0] == 0 || crossings[1] == 0)
        return;
    const double dx = nearest[0];
    const double dy = nearest[1];
    const double h = dx * dy / std::sqrt(dx * dx + dy * dy);
    if (h < state.best) {
        state.best = h;
        if (!refining)
            state.segment = k;
        const ZrVector along = unit(lastCrossing[1] - lastCrossing[0]);
        state.result = lastCrossing[0] + scaled(along, std::sqrt(std::max(0.0, dx * dx - h * h)));
    }
}
} // namespace

double GADBezierCurve::distance(ZrVector p) const
{
    if (!isBuilt || nodes.isEmpty())
        return farDistance;
    double best = farDistance;
    const QVector<int> starts = flatteningSegments();
    for (int k : starts) {
        const Segment segment = segmentAt(k);
        best = std::min(best, distanceBetween(p, segment.s));
        double nearest[2] = {farDistance, farDistance};
        for (int axis = 0; axis < 2; ++axis) {
            double roots[3];
            const int count = axisRoots(segment, p, axis, roots);
            for (int i = 0; i < count; ++i)
                nearest[axis] = std::min(nearest[axis], distanceBetween(p, segment.at(roots[i])));
        }
        best = std::min(best, std::min(nearest[0], nearest[1]));
        // The altitude of the right triangle whose legs are the vertical and
        // horizontal distances; 0 / 0 (p on the curve) leaves best alone.
        const double h = nearest[0] * nearest[1]
            / std::sqrt(nearest[0] * nearest[0] + nearest[1] * nearest[1]);
        if (h < best)
            best = h;
    }
    // A curve of one point has no segment: its point is its end.
    const ZrVector end = starts.isEmpty() ? nodes.at(0) : nodes.at(starts.last() + 3);
    return std::min(best, distanceBetween(p, end));
}

bool GADBezierCurve::isNear(ZrVector p, double tol) const
{
    return distance(p) < tol;
}

bool GADBezierCurve::isOn(ZrVector p) const
{
    return std::fabs(distance(p)) <= tolerance;
}

ZrVector GADBezierCurve::project(ZrVector p, ZrAttachmentTarget *target, bool) const
{
    ZrAttachmentTarget scratch;
    ZrAttachmentTarget &into = target ? *target : scratch;
    into.part = 0;
    if (!isBuilt || nodes.isEmpty()) {
        // No point to attach to: the parameter says so.
        into.parameter = missing;
        return p;
    }
    const int nodeCount = nodes.size();
    const double pointSlots = double(nodeCount / 3);
    const QVector<int> starts = walkingSegments();
    if (starts.isEmpty()) {
        into.parameter = 0.0;
        return nodes.at(0);
    }
    Projection state;
    state.result = p;
    for (int k : starts) {
        if (!clearlyFartherThan(nodes, k, p, state.best))
            visitSegment(segmentAt(k), k, p, false, state);
    }
    const int endNode = starts.last() + 3;
    if (distanceBetween(p, nodes.at(endNode)) < state.best) {
        state.best = distanceBetween(p, nodes.at(endNode));
        state.result = nodes.at(endNode);
        state.segment = endNode;
        state.t = 0.0;
    }
    const int s = state.segment;
    for (int pass = 0; pass < 10 && state.best > tolerance && s >= 0 && s < nodeCount - 3; ++pass) {
        const ZrVector q = state.result;
        const Segment segment = segmentAt(s);
        visitSegment(segment, s, q, true, state);
        const ZrVector end = nodes.at(s + 3);
        if (distanceBetween(q, end) < state.best) {
            state.best = distanceBetween(q, end);
            state.result = end;
        }
    }
    into.parameter = (s / 3.0 + state.t) / pointSlots;
    into.part = 0;
    return state.result;
}

ZrVector GADBezierCurve::lastPoint() const
{
    const int nodeCount = nodes.size();
    if (nodeCount < 4)
        return nodes.isEmpty() ? missingPoint() : nodes.at(0);
    return nodes.at((nodeCount - 4) / 3 * 3 + 3);
}

ZrVector GADBezierCurve::pointAt(ZrAttachmentTarget target) const
{
    const int nodeCount = nodes.size();
    const double parameter = target.parameter;
    if (nodeCount == 0 || !std::isfinite(parameter))
        return missingPoint();
    const double c = double(nodeCount / 3) * parameter;
    const double whole = std::floor(c);
    const double f = 3.0 * whole;
    if (f >= 0.0 && f < nodeCount - 3)
        return segmentAt(int(f)).at(c - whole);
    if (f == nodeCount - 3)
        return nodes.at(int(f));
    if (parameter < 0.0)
        return nodes.at(0);
    // Exactly 1 (the end of a single explicit segment, and of every curve)
    // and beyond: the last point. A parameter of 1 read as node 3 would be
    // the curve's second point once it has more than two.
    return lastPoint();
}

int GADBezierCurve::segmentAt(ZrAttachmentTarget target) const
{
    const int k = truncated(std::floor(target.parameter * double(nodes.size() / 3)));
    return k >= 0 && k < nodes.size() - 3 ? k : -1;
}

int GADBezierCurve::intersectLine(
    const GADLine &line, ZrVector *out, int maxCount, bool segmentOnly) const
{
    if (!isBuilt || !out || maxCount <= 0)
        return 0;
    const double m = line.slope();
    const double k = line.intercept();
    // y = m x + k cannot hold a vertical line (its slope and intercept are
    // sentinels): it is met where X(t) = p1.x.
    const bool vertical = m == verticalSlope;
    const GADNodeBox lineBox(line.p1, line.p2);
    int stored = 0;
    auto store = [&](ZrVector p) {
        if (stored < maxCount)
            out[stored++] = p;
    };
    // The segments that walkingSegments lists, in order; a segment whose
    // nodes lie clear of the line (or of the segment's box) stores nothing.
    for (int start = 0; start <= nodes.size() - 4 && stored < maxCount; start += 3) {
        if ((segmentOnly && GADNodeBox(nodes, start, start + 3).apartFrom(lineBox, searchRoom))
            || clearOfLine(nodes, start, line, vertical, m, k))
            continue;
        const Segment segment = segmentAt(start);
        double roots[3];
        const int count = vertical
            ? segmentRoots(segment.s.x - line.p1.x, segment.c.x, segment.b.x, segment.a.x, roots)
            : segmentRoots(k + m * segment.s.x - segment.s.y, m * segment.c.x - segment.c.y,
                m * segment.b.x - segment.b.y, m * segment.a.x - segment.a.y, roots);
        bool anyStored = false;
        for (int i = 0; i < count && stored < maxCount; ++i) {
            const ZrVector p = segment.at(roots[i]);
            if (!segmentOnly || line.isOn(p)) {
                store(p);
                anyStored = true;
            }
        }
        if (anyStored)
            continue;
        // A root the solve misses at an end the line shares.
        const ZrVector segmentStart = nodes.at(start);
        const ZrVector segmentEnd = nodes.at(start + 3);
        if (segmentStart == line.p1 || segmentStart == line.p2)
            store(segmentStart);
        if (segmentEnd == line.p1 || segmentEnd == line.p2)
            store(segmentEnd);
    }
    return stored;
}

int GADBezierCurve::intersectCurve(const GADBezierCurve &other, ZrVector *out, int maxCount) const
{
    if (!isBuilt || !out || maxCount <= 0)
        return 0;
    if (other.nodes.isEmpty())
        return 0;
    // A chord apart from the whole other curve meets none of its segments.
    const GADNodeBox otherBox(other.nodes, 0, other.segmentNodeCount() - 1);
    int stored = 0;
    ZrAttachmentTarget at;
    at.parameter = 0.0;
    ZrVector b = pointAt(at);
    for (int i = 0; i < 200 && stored < maxCount; ++i) {
        const ZrVector a = b;
        at.parameter = (i + 1) * 0.005;
        b = pointAt(at);
        const GADLine chord(a, b);
        if (GADNodeBox(a, b).apartFrom(otherBox, searchRoom))
            continue;
        ZrVector v;
        if (other.intersectLine(chord, &v, 1, true) == 0 || !chord.isNear(v, 0.1) || isMissing(v))
            continue;
        for (int step = 0; step < 2; ++step) {
            ZrAttachmentTarget onThis;
            const ZrVector q = project(v, &onThis, false);
            ZrAttachmentTarget ahead = onThis;
            ahead.parameter += 0.0001;
            const GADLine tangent = GADLine(q, pointAt(ahead)).parallelThrough(q);
            // The crossing nearest the estimate: the first one the other
            // curve's scan meets may be another crossing, and every chord
            // near this one would then converge there.
            ZrVector crossings[maxRefinementCrossings];
            const int count
                = other.intersectLine(tangent, crossings, maxRefinementCrossings, false);
            const ZrVector *nearest = nullptr;
            for (int c = 0; c < count; ++c) {
                if (isFinite(crossings[c])
                    && (!nearest
                        || distanceBetween(crossings[c], v) < distanceBetween(*nearest, v)))
                    nearest = &crossings[c];
            }
            if (nearest)
                v = *nearest;
        }
        const ZrVector found = project(v, nullptr, false);
        if (isFinite(found))
            out[stored++] = found;
    }
    return stored;
}

void GADBezierCurve::addIntersections(
    GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount)
{
    if (!other || !out || !GADSnapRows::offered(GADSnapRows::Intersection, shapeCount))
        return;
    GADAttractedPoint candidate = GADSnapRows::intersectionCandidate();
    ZrVector points[20];
    int count = 0;
    switch (other->kind) {
    case LineKind:
        if (const auto *line = dynamic_cast<const GADLine *>(other)) {
            ZrVector linePoints[10];
            const int found = intersectLine(*line, linePoints, 10, true);
            for (int i = 0; i < found; ++i) {
                candidate.position = linePoints[i];
                out->push_back(candidate);
            }
        }
        return;
    case CircleKind:
        if (const auto *circle = dynamic_cast<const GADCircle *>(other)) {
            GADBezierCurve round;
            circleCurve(round, circle->centre, circle->radius);
            count = intersectCurve(round, points, 20);
        }
        break;
    case BezierCurveKind:
        if (const auto *curve = dynamic_cast<const GADBezierCurve *>(other))
            count = intersectCurve(*curve, points, 20);
        break;
    case EllipseKind:
        if (auto *ellipse = dynamic_cast<GADEllipse *>(other))
            ellipse->addCurveIntersections(*this, out);
        return;
    case ArcKind:
        if (const auto *arc = dynamic_cast<const GADArc *>(other)) {
            // A copy: the conversion rewrites the arc's angles and direction
            // flag, which belong to its figure.
            GADArc copy(*arc);
            GADBezierCurve approximation;
            copy.toBezierCurve(approximation, shortHalfPi);
            count = intersectCurve(approximation, points, 20);
        }
        break;
    default:
        return;
    }
    for (int i = 0; i < count; ++i) {
        candidate.position = points[i];
        out->push_back(candidate);
    }
}
