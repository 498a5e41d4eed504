#pragma once

#include "ZrStatGraphBase.h"

/// A statistics graph without axes (pie, divided bar, stem-and-leaf,
/// triangle): no value lies within it and points keep their coordinates.
class ZrStatGraphNoAxes : public ZrStatGraphBase
{
public:
    bool containsValue(ZrVector) const override { return false; }
    ZrVector snapToGrid(ZrVector point, int) const override { return point; }
    ZrVector valueToPixel(ZrVector point) const override { return point; }
};
