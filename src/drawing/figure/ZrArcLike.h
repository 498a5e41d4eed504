#pragma once

#include "ZrVector.h"

/// What a group needs of an arc figure (type codes 44 and 45) to replace it
/// by an elliptical arc (type code 46) when the group is stretched
/// unevenly. Arc figures implement it beside `ZrFigure`; a group finds it
/// by `dynamic_cast`. Values are those the figure's `recompute` keeps, in
/// page units (frame-mapped, not divided by the control-point scale).
class ZrArcLike
{
public:
    /// Number of defining points.
    static constexpr int definingPointCount = 3;

    virtual ~ZrArcLike() = default;

    virtual ZrVector arcCentre() const = 0;
    virtual double arcFirstRadius() const = 0;
    virtual double arcSecondRadius() const = 0;
    /// Defining point index (0 to 2) in the figure's stored order: the
    /// order the elliptical arc takes as its points 4, 5 and 6.
    virtual ZrVector arcDefiningPoint(int index) const = 0;
};
