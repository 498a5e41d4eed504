#pragma once

#include "GADBase.h"

#include <memory>

class GADBezierCurve;
class GADCircle;
class GADLine;

/// The shape of the ellipse figures. A = semiAxisA along axisDirection,
/// B = semiAxisB along A turned a quarter turn anticlockwise on screen.
class GADEllipse : public GADBase
{
public:
    GADEllipse();
    /// Copies centre, both semi-axes and axisDirection; kind 7, id -1.
    GADEllipse(const GADEllipse &other);
    GADEllipse &operator=(const GADEllipse &other) = default;

    /// Radial distance | |p - C| - rho(p - C) |.
    double distance(ZrVector p) const override;
    bool isNearExtended(ZrVector p, double tol) const override;
    /// The point of the ellipse in the direction of p; the target parameter
    /// is the direction's angle from A as a fraction of a turn, in [0, 1].
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    bool isNull() const override;
    bool isOn(ZrVector p) const override;
    bool isOnExtended(ZrVector p) const override;
    /// Calls `addIntersections` with the same arguments.
    void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// Inverts `project`.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    void update() override;

    /// Copies centre, semi-axes and axisDirection.
    virtual void copyFrom(const GADEllipse &other);

    /// C + cos(theta) A + sin(theta) B, theta an eccentric angle.
    ZrVector pointAtAngle(double theta) const;
    ZrVector axisA() const;
    ZrVector axisB() const;
    /// Distance from the centre to the ellipse in direction d.
    double polarRadius(ZrVector d) const;

    ZrVector centre;
    double semiAxisA = 0.0;
    double semiAxisB = 0.0;
    /// Direction of the A axis; only its direction counts.
    ZrVector axisDirection;

    // ---- Snap generators and intersection searches
    // (GADEllipseSnaps.cpp). The searches reach the shape only
    // through its virtual `pointAt` and `project`, so an arc is searched
    // along its own range; they append "Intersection" candidates without
    // testing the snap-kind limit.
public:
    /// Centre, the four ends of the axes, the two foci.
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// Lines, circles, curves, ellipses and arcs (an arc as its whole
    /// ellipse), by the numeric searches.
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    void addLineIntersections(const GADLine &line, std::vector<GADAttractedPoint> *out) const;
    void addCircleIntersections(const GADCircle &circle, std::vector<GADAttractedPoint> *out) const;
    void addCurveIntersections(
        const GADBezierCurve &curve, std::vector<GADAttractedPoint> *out) const;
    void addEllipseIntersections(
        const GADEllipse &other, std::vector<GADAttractedPoint> *out) const;

    /// The points the line, circle and curve searches walk, kept with the
    /// values they were computed from (a shape met by many others on a
    /// page walks them once); for an ellipse only, not for its subclasses.
    struct SearchPoints;
    mutable std::shared_ptr<const SearchPoints> searchPoints;

protected:
    explicit GADEllipse(qint32 shapeKind) : GADBase(shapeKind) { }
};
