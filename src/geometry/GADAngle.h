#pragma once

#include "GADBase.h"

#include <array>

/// The characteristic points of an angle mark: the first three are offered
/// to snapping, the fourth is the mark figure's first control point.
class GADAngle : public GADBase
{
public:
    GADAngle();

    /// The smallest distance to one of the four points.
    double distance(ZrVector p) const override;
    bool isNearExtended(ZrVector p, double tol) const override;
    /// The third point; the target is left alone.
    ZrVector project(ZrVector p, ZrAttachmentTarget *target, bool option) const override;
    std::unique_ptr<GADBase> clone() const override;
    /// All eight coordinates are the missing sentinel (not the origin).
    bool isNull() const override;
    bool isOn(ZrVector p) const override;
    bool isOnExtended(ZrVector p) const override;

    virtual void copyFrom(const GADAngle *other);

    std::array<ZrVector, 4> points;

    // ---- Snap generators
public:
    /// The first three points.
    void addSnapPoints(std::vector<GADAttractedPoint> *out, int shapeCount) override;
};
