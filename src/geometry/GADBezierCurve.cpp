/*
 * Builds a chain of cubic segments, from one explicit segment or by smoothing a list of points,
 * and turns it into polylines for painting and paths. Nodes come first, then a build sets isBuilt
 * and clears isFlattened, and the next use that needs the cached polyline refills it. Painting
 * prefers a flattening made for the device and falls back to that cache. Length and fraction
 * queries evaluate the segments directly and don't touch the polyline.
 */
#include "GADBezierCurve.h"

#include "GADFlattening.h"
#include "GADMath.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

using namespace GADMath;

namespace {
// Painting never receives coordinates beyond this.
constexpr double coordinateLimit = 300050.0;

// The limit applies after scaling and to each axis on its own, so a far point moves to the border
// of a square and may change direction from the origin.
QPointF clampedPoint(ZrVector p, double scale)
{
    return QPointF(std::clamp(p.x * scale, -coordinateLimit, coordinateLimit),
        std::clamp(p.y * scale, -coordinateLimit, coordinateLimit));
}
} // namespace

// Horner evaluation. At t = 0 it gives s, and at t = 1 the sum a + b + c + s, which segmentAt
// arranges to be the end node.
ZrVector GADBezierCurve::Segment::at(double t) const
{
    return ZrVector(((a.x * t + b.x) * t + c.x) * t + s.x, ((a.y * t + b.y) * t + c.y) * t + s.y);
}

GADBezierCurve::GADBezierCurve() : GADBase(BezierCurveKind)
{ }

std::unique_ptr<GADBase> GADBezierCurve::clone() const
{
    auto copy = std::make_unique<GADBezierCurve>();
    copy->copyFrom(*this);
    return copy;
}

bool GADBezierCurve::isNull() const
{
    return false;
}

void GADBezierCurve::update()
{ }

void GADBezierCurve::copyFrom(const GADBezierCurve &other)
{
    pointCount = other.pointCount;
    isBuilt = other.isBuilt;
    isFlattened = other.isFlattened;
    startTangent = other.startTangent;
    endTangent = other.endTangent;
    fractionDirection = other.fractionDirection;
    // The vector is implicitly shared, so this is cheap until one of the curves writes to its
    // nodes.
    nodes = other.nodes;
}

void GADBezierCurve::clear()
{
    pointCount = 0;
    polylineCount = 0;
    nodes.clear();
    polyline.clear();
    // Dropping this flag is what lets appendNode accept points again.
    isBuilt = false;
    isFlattened = false;
}

void GADBezierCurve::appendNode(ZrVector p)
{
    if (isBuilt)
        return;
    nodes.append(p);
    // Placeholders that keep point k at node 3k; smoothControlPoints fills in the controls its
    // segments use.
    nodes.append(ZrVector(0.0, 0.0));
    nodes.append(ZrVector(0.0, 0.0));
    ++pointCount;
}

void GADBezierCurve::setSegment(ZrVector start, ZrVector end, ZrVector control1, ZrVector control2)
{
    // The node order differs from the parameter order: the end point goes last, at node 3, where
    // pointCount = 2 makes updateTangents look for it.
    nodes = {start, control1, control2, end};
    polylineCount = 0;
    pointCount = 2;
    isBuilt = true;
    isFlattened = false;
    updateTangents();
}

void GADBezierCurve::smoothControlPoints(bool closed, double tension)
{
    // Three points hold 9 nodes and become 13, with pointCount 4: the closing copy of P_0 is point
    // 3 at node 9, and the other copies fill nodes 10 to 12.
    if (closed && !nodes.isEmpty()) {
        const ZrVector first = nodes.first();
        for (int i = 0; i < 4; ++i)
            nodes.append(first);
        ++pointCount;
    }
    auto setNode = [&](int index, ZrVector value) {
        if (index >= 0 && index < nodes.size())
            nodes[index] = value;
    };
    for (int i = 0; i < pointCount; ++i) {
        const ZrVector point = nodePoint(i);
        ZrVector d1;
        ZrVector d2;
        if (closed) {
            // The last point repeats the first, so the neighbour before point 0 is the one before
            // the copy. With pointCount 4, points 0 and 3 both use neighbours 2 and 1, which gives
            // the join one common direction.
            const int previous = i == 0 ? pointCount - 2 : i - 1;
            const int next = i == pointCount - 1 ? 1 : i + 1;
            d1 = point - nodePoint(previous);
            d2 = nodePoint(next) - point;
            isClosed = true;
        } else {
            // An open end has a single neighbour, so the missing difference is borrowed from the
            // other side and the direction follows the only chord.
            if (i > 0)
                d1 = point - nodePoint(i - 1);
            if (i < pointCount - 1)
                d2 = nodePoint(i + 1) - point;
            if (i == 0)
                d1 = d2;
            if (i == pointCount - 1)
                d2 = d1;
        }
        // d1 + d2 runs from the previous point to the next. Each control lies along this
        // direction, at tension times the projection of the chord on its side. For points (0, 0),
        // (10, 0), (10, 10) and tension 0.5, the middle point gets controls (7.5, -2.5) and (12.5,
        // 2.5).
        ZrVector direction = unit(d1 + d2);
        const double along1 = dot(direction, d1);
        const double along2 = dot(direction, d2);
        if ((along1 < 0.0 && along2 > 0.0) || (along1 > 0.0 && along2 < 0.0))
            direction = scaled(direction, -1.0);
        // Point 0 has no control before it; on a closed curve the control that leads into P_0 is
        // set through the closing copy.
        if (i == 0) {
            setNode(1, point + scaled(direction, tension * dot(direction, d2)));
        } else {
            setNode(3 * i - 1, point - scaled(direction, tension * dot(direction, d1)));
            setNode(3 * i + 1, point + scaled(direction, tension * dot(direction, d2)));
        }
    }
    if (!closed)
        isClosed = false;
    isBuilt = true;
    isFlattened = false;
    // Must follow the loop, since the tangents are read from the finished controls.
    updateTangents();
}

ZrVector GADBezierCurve::nodePoint(int i) const
{
    if (i < 0 || i > pointCount || 3 * i >= nodes.size())
        return ZrVector(0.0, 0.0);
    return nodes.at(3 * i);
}

void GADBezierCurve::updateTangents()
{
    startTangent = nodes.size() > 1 ? nodes.at(0) - nodes.at(1) : ZrVector(0.0, 0.0);
    // Index of the last on-curve node. The pointCount test below keeps last - 1 inside the vector:
    // with two points, node 3 minus node 2.
    const int last = 3 * (pointCount - 1);
    if (pointCount > 1 && last < nodes.size())
        endTangent = nodes.at(last) - nodes.at(last - 1);
    else
        endTangent = ZrVector(0.0, 0.0);
}

GADBezierCurve::Segment GADBezierCurve::segmentAt(int k) const
{
    Segment segment;
    if (k < 0 || k + 3 >= nodes.size())
        return segment;
    const ZrVector start = nodes.at(k);
    const ZrVector control1 = nodes.at(k + 1);
    const ZrVector control2 = nodes.at(k + 2);
    const ZrVector end = nodes.at(k + 3);
    segment.s = start;
    // Converts the four nodes to power coefficients; b needs c, and a needs both. For coordinates
    // 0, 1, 2, 3 this gives c = 3, b = 0 and a = 0, so B(t) = 3t.
    segment.c = scaled(control1 - start, 3.0);
    segment.b = scaled(control2 - control1, 3.0) - segment.c;
    segment.a = end - start - segment.c - segment.b;
    return segment;
}

int GADBezierCurve::segmentNodeCount() const
{
    // The last segment starts at the last multiple of 3 that leaves it four
    // nodes, as walkingSegments and lastPoint count.
    const int nodeCount = int(nodes.size());
    // Integer division drops the unused tail: 9 nodes give 5 / 3 * 3 + 4 = 7, while 13 nodes give
    // 13.
    return nodeCount < 4 ? nodeCount : (nodeCount - 4) / 3 * 3 + 4;
}

QVector<int> GADBezierCurve::flatteningSegments() const
{
    QVector<int> starts;
    // A lone explicit segment has exactly four nodes, for which the loop below would find nothing.
    if (nodes.size() == 4) {
        starts.append(0);
        return starts;
    }
    // The strict bound leaves out the extra segment at the end of a closed curve: 13 nodes give 0,
    // 3 and 6. An open curve of 9 nodes gives 0 and 3.
    for (int k = 0; k < nodes.size() - 4; k += 3)
        starts.append(k);
    return starts;
}

QVector<int> GADBezierCurve::walkingSegments() const
{
    QVector<int> starts;
    // Including the bound adds start 9 for 13 nodes, a segment that begins and ends at P_0; 4
    // nodes need no special case here.
    for (int k = 0; k <= nodes.size() - 4; k += 3)
        starts.append(k);
    return starts;
}

void GADBezierCurve::flatten(
    double scale, double t0, double t1, QVector<QPointF> &out, int &count) const
{
    out.clear();
    count = 0;
    Segment last;
    for (int k : flatteningSegments()) {
        last = segmentAt(k);
        const double chord = norm(nodes.at(k + 3) - nodes.at(k));
        const double controls = norm(nodes.at(k + 2) - nodes.at(k + 1));
        // Aims at steps of about 200 node units, measured before scaling. A length of 20000 gives
        // dt = 0.01; below roughly 8000 the cap of 0.02501 applies, about 40 points per segment.
        double dt = 200.0 / std::max(chord, controls);
        // The other two tests catch a NaN chord and a step of practically zero, as an infinite
        // length gives, with which the loop would not advance.
        if (dt > 0.02501 || std::isnan(chord) || std::fabs(dt) <= tolerance)
            dt = 0.02501;
        if (t0 > t1)
            dt = -dt;
        // Each segment stops short of t1, because the next one starts at that point; the final end
        // is added after the loop.
        for (double t = t0; t0 > t1 ? t > t1 : t < t1; t += dt) {
            out.append(clampedPoint(last.at(t), scale));
            ++count;
        }
    }
    // Repeating the stored first point makes the outline close exactly, without rounding
    // differences.
    if (isClosed && !out.isEmpty())
        out.append(out.first());
    else
        out.append(clampedPoint(last.at(t1), scale));
    ++count;
}

void GADBezierCurve::flattenOnDemand(double scale)
{
    // scale counts only when the flattening really runs; otherwise the cached points stay as they
    // are.
    if (isBuilt && !isFlattened) {
        polylineCount = 0;
        flatten(scale, 0.0, 1.0, polyline, polylineCount);
        isFlattened = true;
    }
}

bool GADBezierCurve::flattenForDevice(double scale, double device, QVector<QPointF> &out) const
{
    out.clear();
    // Written as a negation so that a NaN device is refused as well.
    if (!isBuilt || !(device > 0.0))
        return false;
    Segment last;
    for (int k : flatteningSegments()) {
        last = segmentAt(k);
        // B''(t) = 6 a t + 2 b is largest at an end of the segment.
        const double bound
            = std::max(norm(scaled(last.b, 2.0)), norm(scaled(last.a, 6.0) + scaled(last.b, 2.0)))
            * std::fabs(scale) * device;
        const int n = GADFlattening::pieces(bound, 1.0);
        // One unusable segment gives up the whole flattening, and paintedPolyline then turns to
        // the cached polyline.
        if (n < 1)
            return false;
        // Computing i / n avoids accumulated rounding. With n = 4 the samples are 0, 0.25, 0.5 and
        // 0.75; the next segment or the closing step supplies the end.
        for (int i = 0; i < n; ++i)
            out.append(clampedPoint(last.at(double(i) / n), scale));
    }
    if (isClosed && !out.isEmpty())
        out.append(out.first());
    else
        out.append(clampedPoint(last.at(1.0), scale));
    return true;
}

// The returned pointer refers either to this thread's scratch vector or to the member polyline. It
// must be used before the next paint on the thread or the next change of the polyline.
const QPointF *GADBezierCurve::paintedPolyline(QPainter &painter, double scale, int &count)
{
    // Scratch points of the curve being painted, refilled by each paint.
    thread_local QVector<QPointF> devicePolyline;
    if (flattenForDevice(scale, GADFlattening::rasterScale(painter), devicePolyline)) {
        count = int(devicePolyline.size());
        return devicePolyline.constData();
    }
    flattenOnDemand(scale);
    count = std::min(polylineCount, int(polyline.size()));
    return polyline.constData();
}

void GADBezierCurve::stroke(QPainter &painter, const QPen &pen, double scale)
{
    int count = 0;
    const QPointF *points = paintedPolyline(painter, scale, count);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(points, count);
}

void GADBezierCurve::fill(QPainter &painter, const QBrush &brush, double scale)
{
    int count = 0;
    const QPointF *points = paintedPolyline(painter, scale, count);
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    // drawPolygon joins the last point to the first, so an open curve is filled too; with the
    // odd-even rule, doubly enclosed areas stay empty.
    painter.drawPolygon(points, count, Qt::OddEvenFill);
}

void GADBezierCurve::appendToPath(QPainterPath &path, double scale)
{
    // Paths take the cached polyline, not a device flattening. The points form a new subpath, and
    // what the path already holds is kept.
    flattenOnDemand(scale);
    const int count = std::min(polylineCount, int(polyline.size()));
    if (count < 1)
        return;
    path.moveTo(polyline.at(0));
    for (int i = 1; i < count; ++i)
        path.lineTo(polyline.at(i));
}

void GADBezierCurve::updatePolyline(QPainterPath *path, double zoom)
{
    // flatten clears this vector before writing, so the node positions put here remain only when
    // flattenOnDemand has nothing to do.
    polyline.clear();
    for (const ZrVector &node : qAsConst(nodes))
        polyline.append(node.toQPointF());
    flattenOnDemand(1.0 / zoom);
    *path = QPainterPath();
    // The count may exceed what a refilled polyline holds.
    const int count = std::min(polylineCount, int(polyline.size()));
    if (count < 1)
        return;
    path->moveTo(polyline.at(0));
    for (int i = 0; i < count; ++i)
        path->lineTo(polyline.at(i));
}

void GADBezierCurve::offsetPaths(QPainterPath &left, QPainterPath &right, double offset) const
{
    left = QPainterPath();
    right = QPainterPath();
    // Works on the polyline as it stands and does not flatten, so the curve must have been
    // flattened beforehand.
    const int count = std::min(polylineCount, int(polyline.size()));
    if (count < 2)
        return;
    // Turns the chord from v to v + 1 by a quarter and gives it the length offset: chord (10, 0)
    // with offset 2 yields (0, 2). It reads point v + 1, which is why the loop below ends at count
    // - 2.
    auto normalAt = [&](int v) {
        const QPointF d = polyline.at(v + 1) - polyline.at(v);
        ZrVector n(-d.y(), d.x());
        n.setLength(offset);
        return n.toQPointF();
    };
    QPointF n = normalAt(0);
    left.moveTo(polyline.at(0) + n);
    right.moveTo(polyline.at(0) - n);
    for (int v = 1; v <= count - 2; ++v) {
        n = normalAt(v);
        left.lineTo(polyline.at(v) + n);
        right.lineTo(polyline.at(v) - n);
    }
}

double GADBezierCurve::length() const
{
    if (!isBuilt)
        return 0.0;
    double total = 0.0;
    // Nothing is cached: each call evaluates 300 points per segment, in unscaled node units.
    for (int k : walkingSegments()) {
        const Segment segment = segmentAt(k);
        ZrVector previous = segment.at(0.0);
        for (int j = 0; j <= 298; ++j) {
            const ZrVector next = segment.at((j + 1) / 300.0);
            total += distanceBetween(previous, next);
            previous = next;
        }
    }
    return total;
}

ZrVector GADBezierCurve::pointAtFraction(double fraction, double scale)
{
    if (!isBuilt)
        return ZrVector(0.0, 0.0);
    // The target and the walk are in node units; only the returned point is divided by scale,
    // which must not be 0.
    const double target = length() * fraction;
    const QVector<int> starts = walkingSegments();
    double total = 0.0;
    ZrVector lastChord;
    bool anyChord = false;
    for (int k : starts) {
        const Segment segment = segmentAt(k);
        ZrVector previous = segment.at(0.0);
        for (int j = 0; j <= 28; ++j) {
            const ZrVector next = segment.at((j + 1) / 30.0);
            total += distanceBetween(previous, next);
            // The end of the chord that reaches the target answers, without interpolation, so
            // results fall on multiples of 1/30 in t.
            if (total >= target) {
                fractionDirection = next - previous;
                return ZrVector(next.x / scale, next.y / scale);
            }
            previous = next;
        }
        // Remembers the piece the walk skips. A zero tail has no direction, so the one from an
        // earlier segment is kept.
        const ZrVector tail = segment.at(1.0) - segment.at(29.0 / 30.0);
        if (!tail.isZero()) {
            lastChord = tail;
            anyChord = true;
        }
    }
    if (starts.isEmpty())
        return ZrVector(0.0, 0.0);
    // The walk skips the last 1/30 of each segment: the target lies in the
    // curve's final piece, so its end answers.
    if (anyChord)
        fractionDirection = lastChord;
    const ZrVector end = segmentAt(starts.last()).at(1.0);
    return ZrVector(end.x / scale, end.y / scale);
}
