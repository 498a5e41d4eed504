#pragma once

#include "ZrSGCClassGraph.h"

#include <QPointF>

class ZrOptionDataSet;

/// A histogram of one data set: a bar per class, filled below the axes and
/// outlined above them. Histograms record no hit regions. The variants
/// differ in where a bar stands (barCorners) and which classes draw.
class ZrSGCHistogram : public ZrSGCClassGraph
{
public:
    void drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

protected:
    /// What a pass knows of the data set while it walks the bars.
    struct Pass
    {
        int mode;
        int n;
        /// The plain passes' divisor d.
        double divisor;
        bool grouped;
        /// The running total of the cumulative histograms.
        double total = 0;
    };
    /// The bar's corners in axis units, in drawing order; the stacked
    /// variants also raise their category's total here.
    virtual void barCorners(
        const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&corners)[4]);
    /// The corners of a vertical bar from base to top.
    static void columnCorners(const Bar &bar, double base, double top, QPointF (&corners)[4]);
    /// The corners of a bar of the height on its stack (the category of
    /// its bounds), whose total then rises by the height.
    void stackCorners(
        const Bar &bar, double height, ZrSGraphExtents &extents, QPointF (&corners)[4]);
    /// Classes of frequency 0 draw (at a running total).
    virtual bool drawsEmptyClasses() const { return false; }
    /// The plain extents over the bars: the class range (on y when
    /// horizontal) and the largest f x k (k in every mode with always).
    void mergeLargestBar(
        int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents, bool always, bool horizontal);
    /// The stacked extents: each bar's f x g, or the running total of them
    /// with cumulative, entered into the categories.
    void enterStackedBars(
        int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents, bool cumulative);

private:
    /// Fills (below) or outlines (above) the bars.
    void drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, bool fill);
};

/// Histograms of several data sets stacked: a bar stands on the bars of
/// the lower-numbered data sets with a class of the same bounds.
class ZrSGCHistogramStacked : public ZrSGCHistogram
{
public:
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

protected:
    void barCorners(
        const Bar &bar, Pass &pass, ZrSGraphExtents &extents, QPointF (&corners)[4]) override;
};
