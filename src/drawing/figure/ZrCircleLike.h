#pragma once

#include "ZrVector.h"

/// What a group needs of a circle figure (type codes 8 to 11) to replace it
/// by an ellipse when the group is stretched unevenly. Circle figures
/// implement it beside `ZrFigure`; a group finds it by `dynamic_cast`.
/// Both values are those the figure's `recompute` keeps, in page units
/// (the frame-mapped positions of the control points, not divided by the
/// control-point scale).
class ZrCircleLike
{
public:
    virtual ~ZrCircleLike() = default;

    virtual ZrVector circleCentre() const = 0;
    virtual double circleRadius() const = 0;
};
