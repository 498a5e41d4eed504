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
};
