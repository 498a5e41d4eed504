#pragma once

#include "GADBase.h"

/// A segment from p1 to p2; also every construction line. The construction
/// operations return a reference to one result line per operation that the
/// next call of the same operation overwrites: callers copy what they keep.
class GADLine : public GADBase
{
public:
    GADLine();
    GADLine(ZrVector a, ZrVector b);
    GADLine(const GADLine &other);
    GADLine &operator=(const GADLine &other) = default;

    /// Distance from the infinite line; missing for a zero-length line.
    double distance(ZrVector p) const override;
    /// The distance when p is within (length + distance) of both ends.
    double boundedDistance(ZrVector p) const override;
    bool isNear(ZrVector p, double tol) const override;
    bool isNearExtended(ZrVector p, double tol) const override;
    /// Foot of the perpendicular on the infinite line; the target's
    /// parameter is clamped to [0, 1] and its part set to 0.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    /// All four coordinates exactly 0.
    bool isNull() const override;
    /// Tolerance 0.1 against the segment.
    bool isOn(ZrVector p) const override;
    /// Tolerance 0.01 against the infinite line.
    bool isOnExtended(ZrVector p) const override;
    /// p1 + parameter * (p2 - p1), not clamped.
    ZrVector pointAt(ZrAttachmentTarget target) const override;
    void update() override;

    /// Sets the ends and kind 1; the cached length is not refreshed.
    virtual void set(ZrVector a, ZrVector b);
    virtual bool isCollinearWith(GADLine other) const;
    virtual void copyFrom(const GADLine *other);

    double length() const;
    /// The vertical value when |p2.x - p1.x| <= 1e-8.
    double slope() const;
    /// Missing for a vertical line.
    double intercept() const;
    /// Where the two infinite lines meet, or the missing point.
    ZrVector lineIntersection(const GADLine &other) const;
    /// Where the two segments meet (tolerance 0.1), or the missing point.
    ZrVector segmentIntersection(const GADLine &other) const;
    const GADLine &perpendicularThrough(ZrVector p) const;
    const GADLine &parallelThrough(ZrVector p) const;
    /// Bisector of the two lines' directions (p1 to p2) through their
    /// intersection; the null line when they do not meet.
    const GADLine &firstBisector(GADLine other, bool extended) const;
    /// The bisector perpendicular to the first.
    const GADLine &secondBisector(GADLine other, bool extended) const;

    ZrVector p1;
    ZrVector p2;
    /// |p2 - p1| as of the last `update`.
    double cachedLength = 0.0;

    // ---- Snap generators (GADLineSnaps.cpp) and angle sectors
    // (GADLineAngleSector.cpp)
public:
    /// End points, mid point, thirds and quarters.
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// Where the segment meets lines, circles, curves, ellipses and arcs.
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// The same for the infinite line; may append the missing point.
    void addExtendedIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// The foot of the perpendicular from the point being placed.
    void addConstructionsWith(const ZrVector *point, std::vector<GADAttractedPoint> *out,
        int otherKind, int shapeCount) override;
    /// Perpendicular and parallel through the point, and the "Equal length"
    /// circle about a point on an end.
    void addConstructionsFromPoint(
        const ZrVector *point, ZrIntersectionList *out, GADBase *other, int shapeCount) override;
    /// The two angle bisectors with another segment that it meets.
    void addBisectors(GADBase *other, ZrIntersectionList *out, int shapeCount) override;

    /// Which angle between two crossing line shapes holds p: 1 to 4 name the
    /// rays (1, 3), (1, 4), (2, 4) and (2, 3) (ray 1 towards first.p1, 2
    /// towards first.p2, 3 and 4 the same for second), negative on the reflex
    /// side, 0 none. size receives the angle; 7 when the lines do not cross;
    /// untouched when a shape is not a line.
    static int angleSectorAt(const GADBase &first, const GADBase &second, ZrVector p, double &size);
    /// Bisector of the two directions p1 to p2, 500 long; (0, 0) for
    /// opposite directions.
    ZrVector bisectorDirection(const GADLine &other) const;
};

/// What classifyAngleSector finds: the convex or reflex angle, one side of a
/// straight angle (between the two directions' values or around them), or
/// no angle (a zero ray, ap on a ray).
enum GADAngleSide {
    InConvexAngle = 0,
    InReflexAngle = 1,
    InNoAngle = 2,
    StraightBetween = 3,
    StraightAround = 4
};
/// Where direction ap lies against the ray directions a1 and a2 (radians,
/// 1000 for a zero ray), a GADAngleSide. size gets the angle that holds ap
/// (0 when none).
int classifyAngleSector(double a1, double a2, double ap, double &size);
