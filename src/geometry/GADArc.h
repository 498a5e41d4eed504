#pragma once

#include "GADEllipse.h"

#include <QPointF>
#include <QVector>

class GADBezierCurve;

/// A piece of an ellipse from startPoint to stopPoint through middlePoint.
/// Figures set the ellipse, the three points and the closure, then call
/// `updateAngles`; every other operation reads the angles as last computed.
/// The angles are eccentric angles (parameters of `pointAtAngle`) in
/// [-pi, pi], anticlockwise on screen.
class GADArc : public GADEllipse
{
public:
    enum Closure : qint32 { OpenArc = 0, Sector = 1, Segment = 2 };

    GADArc();
    GADArc(const GADArc &other);
    /// Copies every field but kind and id.
    GADArc &operator=(const GADArc &other);

    /// Radial distance within the arc; outside it 100000 for an open arc,
    /// the distance to the nearer radius line of a sector or to the chord
    /// line of a segment; missing when a semi-axis is 0.
    double distance(ZrVector p) const override;
    /// Nearest point on the arc or on its straight pieces; the target's
    /// part is 0 on the curve, 1 or 2 on the radii (1 on the chord).
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    ZrVector pointAt(ZrAttachmentTarget target) const override;

    /// Point at fraction f of the span, both coordinates divided by divisor.
    virtual ZrVector pointAtFraction(double f, double divisor) const;
    /// The point of the whole ellipse in the direction of p.
    virtual ZrVector radialProjection(ZrVector p) const;
    virtual ZrVector projectOntoEllipse(ZrVector p) const;
    virtual bool isWithin(ZrVector p, double tol) const;
    /// All three angles within 1e-8 of each other.
    virtual bool isDegenerate() const;

    /// Recomputes the three angles and `direct`; returns `direct`.
    bool updateAngles();
    /// Eccentric angle of the point of the ellipse in the direction of p.
    double angleAt(ZrVector p) const;
    /// Strictly between the start and stop angles, or equal to both.
    bool containsAngle(double x) const;
    /// The span in radians.
    double angleSpan() const;
    /// (start angle, span) in degrees rounded to hundredths; sets `reflex`.
    ZrVector degreeSpan();
    /// 0 at the start angle, 1 at the stop angle.
    double fractionAtAngle(double angle) const;
    double angleAtFraction(double f) const;
    /// The arc sampled every 0.005 rad from start to stop, divided by
    /// divisor; the stop point always ends it.
    void appendPolyline(QVector<QPointF> &out, double divisor, bool clearFirst) const;
    /// The same arc, divided by divisor, in as many equal turns as keep its
    /// chords within GADFlattening::chordError on a device of device
    /// pixels per unit after the division; out is emptied first.
    void appendDevicePolyline(QVector<QPointF> &out, double divisor, double device) const;
    /// Cubic handle of a quarter-ellipse at theta; the axis direction is not
    /// used.
    ZrVector bezierHandle(double theta) const;

    ZrVector startPoint;
    ZrVector stopPoint;
    /// Selects which of the two arcs between start and stop is meant.
    ZrVector middlePoint;
    /// The middle angle lies between the start and stop angles.
    bool direct = false;
    /// Set by the conversion to a Bezier curve: it runs from stop to start.
    bool curveReversed = false;
    /// Set by `degreeSpan`: the arc measures more than 180 degrees.
    bool reflex = false;
    /// `Closure`.
    qint32 closure = OpenArc;
    double startAngle = 0.0;
    double middleAngle = 0.0;
    double stopAngle = 0.0;

    // ---- Conversion to a curve (GADArcCurve.cpp) and snap generators
    // (GADEllipseSnaps.cpp)
public:
    /// Rebuilds curve as a smooth cubic through points every stepAngle
    /// (eccentric angle, at most about 1000 points) from one end of the arc
    /// to the other; with stepAngle >= 1.57 the end pieces get exact quarter
    /// handles, curveReversed is set and the curve's start tangent belongs to
    /// the arc's start.
    void toBezierCurve(GADBezierCurve &curve, double stepAngle);
    /// Centre, the two ends, the middle of the arc, and for a segment the
    /// middle of the chord.
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// Lines and circles met on the arc's circle of radius semiAxisA and kept
    /// when on the arc; curves, ellipses and arcs by the numeric searches.
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
};
