#pragma once

#include "GADBase.h"

#include <QPointF>
#include <QVector>

class QBrush;
class QPainter;
class QPainterPath;
class QPen;
class GADLine;

/// A chain of cubic Bezier segments. Each appended point P_k sits at node 3k,
/// followed by the control after it (3k+1) and the control before P_{k+1}
/// (3k+2); segment k is nodes 3k to 3k+3. Figures clear the curve, append
/// points, build it (`setSegment` or `smoothControlPoints`) and then use the
/// flattened polyline, which is cached until the next build.
class GADBezierCurve : public GADBase
{
public:
    GADBezierCurve();

    std::unique_ptr<GADBase> clone() const override;
    /// A curve is never null.
    bool isNull() const override;
    void update() override;

    /// Copies counts, flags, tangents and the (shared) node vector; not the
    /// polyline, its count or isClosed.
    virtual void copyFrom(const GADBezierCurve &other);

    /// Empties the curve; isClosed is kept.
    void clear();
    /// Appends a point and its two control nodes; nothing once built.
    void appendNode(ZrVector p);
    /// One explicit segment [start, control1, control2, end].
    void setSegment(ZrVector start, ZrVector end, ZrVector control1, ZrVector control2);
    /// Computes every control node from the points; a closed curve gets four
    /// copies of P_0 appended so that its last segment ends at P_0.
    void smoothControlPoints(bool closed, double tension);
    /// The i-th appended point; (0, 0) beyond the points.
    ZrVector nodePoint(int i) const;

    /// Strokes or fills the curve, scaled by scale, flattened for the
    /// painter's device (GADFlattening); the polyline and its count are
    /// the flattening on devices other than raster ones.
    void stroke(QPainter &painter, const QPen &pen, double scale);
    void fill(QPainter &painter, const QBrush &brush, double scale);
    /// The flattening of the built curve scaled by scale for a raster
    /// device of device pixels per unit into out; false (out empty) when
    /// the curve is not built, device is 0 or a bound is not finite.
    bool flattenForDevice(double scale, double device, QVector<QPointF> &out) const;
    void appendToPath(QPainterPath &path, double scale);
    /// Refills the polyline with the node positions, flattens on demand with
    /// the scale 1 / zoom and makes *path the polyline.
    void updatePolyline(QPainterPath *path, double zoom);
    /// Paths at plus and minus offset along the polyline's normals; the last
    /// polyline point is left out of both.
    void offsetPaths(QPainterPath &left, QPainterPath &right, double offset) const;
    /// Sum of 299 chords per segment (the last 1/300 is not measured); 0 when
    /// not built.
    double length() const;
    /// The point at fraction of `length`, divided by scale, found by walking
    /// 29 chords per segment; sets fractionDirection. When the coarser walk
    /// ends short of the target (fractions near 1) the end of the curve and
    /// the direction of its last chord are the answer.
    ZrVector pointAtFraction(double fraction, double scale);

    /// Number of appended (on-curve) points.
    int pointCount = 0;
    /// Control points computed; appending is refused from then on.
    bool isBuilt = false;
    /// The polyline holds the flattening of the current nodes.
    bool isFlattened = false;
    int polylineCount = 0;
    /// node 0 - node 1: points backwards out of the start.
    ZrVector startTangent;
    /// Last point - the control before it.
    ZrVector endTangent;
    /// Direction at the point last found by `pointAtFraction`.
    ZrVector fractionDirection;
    QVector<ZrVector> nodes;
    QVector<QPointF> polyline;
    /// Smoothed as a closed curve: the flattening ends at its first point.
    bool isClosed = false;

    /// Cubic coefficients of the segment starting at node k:
    /// B(t) = ((a t + b) t + c) t + s.
    struct Segment
    {
        ZrVector s, c, b, a;
        ZrVector at(double t) const;
    };
    Segment segmentAt(int k) const;
    /// The nodes from node 0 that the segments use: the curve lies in their
    /// hull. An open curve's last two nodes (the controls after its last
    /// point) belong to no segment; fewer than four nodes count whole.
    int segmentNodeCount() const;
    /// Start nodes of the segments that flattening and distances visit.
    QVector<int> flatteningSegments() const;
    /// Start nodes of the segments that length, fractions and projection
    /// visit (for a closed curve one more, degenerate, at the end).
    QVector<int> walkingSegments() const;

    // ---- Shape queries and intersections (GADBezierCurveQueries.cpp). A point
    // on the curve is recorded as one parameter T = (s / 3 + t) / floor(N / 3),
    // s the start node of its segment, t the segment's own parameter and N
    // the node count; part 0.
public:
    /// Closed form per segment from the crossings of the horizontal and
    /// vertical lines through p; 1000000 when not built.
    double distance(ZrVector p) const override;
    /// distance(p) < tol, strictly.
    bool isNear(ZrVector p, double tol) const override;
    bool isOn(ZrVector p) const override;
    /// Nearest point found from the crossings and refined at most ten times;
    /// option is not used. A curve that is not built returns p with the
    /// missing parameter.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    /// The point at the target's parameter; below 0 the first point, from 1
    /// on the last; the missing point for a NaN parameter or no nodes.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    /// "Intersection" candidates with lines, circles, curves, ellipses and
    /// arcs.
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;

    /// The segment number holding the target's parameter, -1 when none.
    int segmentAt(ZrAttachmentTarget target) const;
    /// Where the curve meets the line (infinite, or with segmentOnly only on
    /// the segment), at most maxCount points into out; returns their number.
    int intersectLine(const GADLine &line, ZrVector *out, int maxCount, bool segmentOnly) const;
    /// Where this curve meets the other, found by 200 chords of this curve
    /// and two refinements each; at most maxCount points.
    int intersectCurve(const GADBezierCurve &other, ZrVector *out, int maxCount) const;

private:
    ZrVector lastPoint() const;
    void updateTangents();
    void flattenOnDemand(double scale);
    /// The points stroke and fill draw, and their count.
    const QPointF *paintedPolyline(QPainter &painter, double scale, int &count);
    void flatten(double scale, double t0, double t1, QVector<QPointF> &out, int &count) const;
};

/// Real roots of a0 + a1 x + a2 x^2 + a3 x^3 into roots, 0 to 3 of them,
/// each polished by one Newton step. Order: a quadratic gives
/// -sqrt(D) - e before sqrt(D) - e (two roots even when equal); three real
/// roots come as 2f cos((phi + 2k pi) / 3) - c for k = 0, 1, 2.
int solveCubic(double a0, double a1, double a2, double a3, double roots[3]);
