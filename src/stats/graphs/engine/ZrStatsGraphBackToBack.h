#pragma once

#include "ZrStatsGraphPlane.h"

/// Two distributions back to back: the classes up the y axis, data set 0's
/// bars growing to the left of a shared zero line and data set 1's to the
/// right, both halves of the x axis labelled with positive numbers.
class ZrStatsGraphBackToBack : public ZrStatsGraphPlane
{
public:
    void paintGraph(
        QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly) override;

private:
    /// The legend over the full height, then the title, the two halves'
    /// extents combined, the working options (unsigned x labels), the
    /// layout and both passes around the axes.
    void paintBackToBack(QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly);
};
