#pragma once

#include "ZrPlanePixels.h"
#include "ZrSGraphComponent.h"

#include <QPointF>

/// A box-and-whisker plot of one data set's column: the box over the
/// quartiles (or one standard deviation about the mean), whiskers to the
/// inner fences, outliers marked, a hit region per value. Horizontal plots
/// put the values on x and the box's position on y; vertical ones mirror it.
class ZrSGCBoxPlot : public ZrSGraphComponent
{
public:
    explicit ZrSGCBoxPlot(bool vertical) : vertical(vertical) { }

    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The ends and marks of a plot along the value axis.
    struct Shape
    {
        double centre = 0;
        double boxLow = 0;
        double boxHigh = 0;
        double whiskerLow = 0;
        double whiskerHigh = 0;
        /// Values beyond these are extreme (open markers).
        double outerLow = 0;
        double outerHigh = 0;
        bool hasInterval = false;
        double intervalLow = 0;
        double intervalHigh = 0;
    };
    /// The shape of the column under the options; its statistics must be
    /// current.
    static Shape shapeOf(ZrStatData3 &document, int column);

    const bool vertical;

private:
    /// The pixel of value v at cross position p.
    QPointF pixel(const ZrPlanePixels &pixels, double v, double p) const;
    /// The same, the cross axis's point of p taken once (crossPoint).
    QPointF pixelAt(const ZrPlanePixels &pixels, double v, ZrVector atP) const
    {
        return (
            vertical ? pixels.pixel(atP, pixels.yPoint(v)) : pixels.pixel(pixels.xPoint(v), atP))
            .toQPointF();
    }
    ZrVector crossPoint(const ZrPlanePixels &pixels, double p) const;
};

class ZrSGCBoxPlotH : public ZrSGCBoxPlot
{
public:
    ZrSGCBoxPlotH() : ZrSGCBoxPlot(false) { }
};

class ZrSGCBoxPlotV : public ZrSGCBoxPlot
{
public:
    ZrSGCBoxPlotV() : ZrSGCBoxPlot(true) { }
};
