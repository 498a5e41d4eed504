#pragma once

#include "GADBase.h"

/// A single point.
class GADPoint : public GADBase
{
public:
    GADPoint();
    explicit GADPoint(ZrVector p);

    double distance(ZrVector p) const override;
    bool isNearExtended(ZrVector p, double tol) const override;
    /// The point itself; the target is left alone.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    /// The point is exactly (0, 0).
    bool isNull() const override;
    bool isOn(ZrVector p) const override;
    bool isOnExtended(ZrVector p) const override;

    virtual void copyFrom(const GADPoint *other);

    ZrVector point;

    // ---- Snap generators (GADPointSnaps.cpp)
public:
    /// The point itself.
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
    /// The point, when it lies on the other shape.
    void addIntersections(
        GADBase *other, std::vector<GADAttractedPoint> *out, int shapeCount) override;
};
