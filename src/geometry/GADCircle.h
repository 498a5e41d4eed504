#pragma once

#include "GADBase.h"

class GADLine;

/// The shape of every circular figure, with the constructions that circle
/// snapping and the attachment solver rest on. Results returned by
/// reference live in one slot per operation, shared by all circles and
/// overwritten by the next call: callers copy them at once.
class GADCircle : public GADBase
{
public:
    GADCircle();
    GADCircle(ZrVector centre, double radius);

    /// | |p - centre| - radius |.
    double distance(ZrVector p) const override;
    bool isNearExtended(ZrVector p, double tol) const override;
    /// Nearest point; target parameter = (angle + 3.141592654) / 6.283185307,
    /// 0 at the leftmost point, 0.25 at the lowest on screen.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    /// snapDirection is not carried over.
    std::unique_ptr<GADBase> clone() const override;
    /// Centre and radius exactly 0.
    bool isNull() const override;
    bool isOn(ZrVector p) const override;
    bool isOnExtended(ZrVector p) const override;
    /// Inverts `project`.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    void update() override;

    virtual bool isWithin(ZrVector p, double tol) const;
    /// Copies centre and radius only.
    virtual void copyFrom(const GADCircle &other);

    /// Touching points of the two tangents through p; p itself when p lies
    /// inside or on the circle.
    const ZrVector &tangentPoint1(ZrVector p) const;
    const ZrVector &tangentPoint2(ZrVector p) const;
    /// Intersections with another circle; nudge widens touching circles into
    /// two close points. Circles that do not meet give coordinates that are
    /// not numbers, which `isWithin` rejects.
    ZrVector circleIntersection1(const GADCircle &other, bool extended, bool nudge) const;
    ZrVector circleIntersection2(const GADCircle &other, bool extended, bool nudge) const;
    /// Intersections with a line, or the missing point.
    ZrVector lineIntersection1(const GADLine &line, bool extended, bool spread) const;
    ZrVector lineIntersection2(const GADLine &line, bool extended, bool spread) const;
    /// Of the two segment intersections the one nearer p (a tie gives the
    /// second).
    ZrVector nearestLineIntersection(const GADLine &line, ZrVector p) const;
    /// Touching points on this circle of the common tangents.
    ZrVector outerTangentPoint1(const GADCircle &other) const;
    ZrVector outerTangentPoint2(const GADCircle &other) const;
    ZrVector innerTangentPoint1(const GADCircle &other) const;
    ZrVector innerTangentPoint2(const GADCircle &other) const;
    /// The line from the centre to p.
    const GADLine &lineThroughCentre(ZrVector p) const;
    /// The tangent at p when p lies on the circle, else the null line.
    const GADLine &tangentLineAt(ZrVector p) const;

    ZrVector centre;
    double radius = 0.0;
    /// `project` turns the direction to the nearest multiple of 5 degrees.
    bool snapDirection = false;

    // ---- Snap generators (GADCircleSnaps.cpp)
public:
    /// The centre.
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// Where the circle meets lines, circles, curves, ellipses and arcs (an
    /// arc as its whole ellipse).
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// The same with extended lines; ellipses give nothing here.
    void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// Tangent points from the point being placed.
    void addConstructionsWith(const ZrVector *point, std::vector<GADAttractedPoint> *out,
        int otherKind, int shapeCount) override;
    /// Tangent lines through the point and the line through the centre.
    void addConstructionsFromPoint(
        const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount) override;

private:
    ZrVector circleIntersection(
        const GADCircle &other, bool extended, bool nudge, bool first, bool exchanged) const;
    ZrVector lineIntersection(const GADLine &line, bool extended, bool spread, bool first) const;
    ZrVector commonTangentPoint(const GADCircle &other, bool inner, bool first) const;
};
