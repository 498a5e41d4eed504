#pragma once

#include "ZrSGCHistogram.h"

/// A histogram whose classes run up the y axis and whose bars grow along x
/// (towards negative x when mirrored); every grouped row's length carries
/// its width factor. The back-to-back histogram draws its halves with two.
class ZrSGCHorizontalHistogram : public ZrSGCHistogram
{
public:
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The bars grow to the left; the extents still describe them as of
    /// positive length.
    bool mirrored = false;

protected:
    void barCorners(
        const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&corners)[4]) override;
};

/// Each bar at the running total of its class and all classes before it.
class ZrSGCCumulativeHistogram : public ZrSGCHistogram
{
public:
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

protected:
    void barCorners(
        const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&corners)[4]) override;
    bool drawsEmptyClasses() const override { return true; }
};

/// The running totals of each data set stacked on those of the lower
/// data sets, class by class.
class ZrSGCCumulativeHistogramStacked : public ZrSGCHistogram
{
public:
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

protected:
    void barCorners(
        const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&corners)[4]) override;
    bool drawsEmptyClasses() const override { return true; }
};
