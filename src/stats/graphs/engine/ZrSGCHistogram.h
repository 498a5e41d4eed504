#pragma once

#include "ZrSGraphComponent.h"

#include <QPointF>

class ZrOptionDataSet;
class ZrStatColumn3;

/// A histogram of one data set: the classes of its raw values (of one
/// width) or the rows of a grouped frequency table as they stand, filled
/// below the axes and outlined above them. Histograms record no hit regions.
class ZrSGCHistogram : public ZrSGraphComponent
{
public:
    /// Classes aimed at by the automatic width.
    static constexpr int automaticClassCount = 12;

    void drawBelowAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void drawAboveAxes(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, ZrPlaneRegions &regions) override;
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

    /// The width of the first class, or the narrowest row of a grouped
    /// table; set by addExtents for the passes of the same paint.
    double classWidth = 0;

    /// A frequency column weighting a group column: its rows are the bars.
    static bool isGroupedTable(ZrStatColumn3 &column);
    /// A row of a grouped table that is a bar: a value, not masked, and a
    /// width above 0 (a row of width 0 has no height in any mode).
    static bool isGroupedBar(const ZrStatCell &cell, int state);
    /// The options' class width, automatic (-1 or not above 0) from the
    /// range and the class count.
    static double classWidthOption(double width, double minimum, double maximum, double groups);

protected:
    /// One bar of a pass: bounds, height in frequency units (before the
    /// mode's divisor), highlighted.
    struct Bar
    {
        double lower;
        double upper;
        double frequency;
        bool highlighted;
    };
    /// The bars of the data set in drawing order; false when the data set
    /// draws nothing.
    bool collectBars(int dataSet, ZrStatData3 &document, QList<Bar> &bars) const;
    /// Fills (below) or outlines (above) the bars.
    virtual void drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, bool fill);
    /// The fills draw without a pen, the outlines in the data set's pen.
    static void startPass(QPainter *painter, const ZrOptionDataSet &dataSet, bool fill);
    static void drawBar(
        QPainter *painter, const ZrPlane5 &plane, const QPointF (&corners)[4], bool fill);
};

/// Histograms of several data sets stacked: a bar stands on the bars of
/// the lower-numbered data sets with a class of the same bounds.
class ZrSGCHistogramStacked : public ZrSGCHistogram
{
public:
    void addExtents(int dataSet, ZrStatData3 &document, ZrSGraphExtents &extents) override;

protected:
    void drawBars(QPainter *painter, int dataSet, ZrPlane5 &plane, ZrStatData3 &document,
        ZrSGraphExtents &extents, bool fill) override;
    /// The height factor of a bar: 1 / width in density mode, else from n.
    static double heightFactor(int mode, int n, double lower, double upper);
};
