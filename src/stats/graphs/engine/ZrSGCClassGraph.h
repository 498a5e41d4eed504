#pragma once

#include "ZrSGraphComponent.h"

#include <QList>

class ZrOptionStat3;
class ZrStatColumn3;

/// Frequency modes of the histograms and polygons (Histogram_ShowFreq).
enum ZrHistogramMode {
    HistogramAbsolute = 0,
    HistogramPercentage = 1,
    HistogramRelative = 2,
    HistogramDensity = 3
};

/// The heights of the graphs over classes under a frequency mode.
namespace ZrClassHeights {
/// The divisor d of the plain graphs: 1, n / 100, n or the class width w;
/// 0 becomes 1.
double divisor(int mode, int n, double classWidth);
/// The factor g of the stacked graphs: 1 / (upper - lower) in the density
/// mode, else 100 / n, 1 / n or 1, and 0 when n is 0.
double factor(int mode, int n, double lower, double upper);
/// The width factor k = w / (upper - lower) of a row of a grouped table.
double widthFactor(double classWidth, double lower, double upper);
/// The height extent of the largest height r (f x k) and the largest share
/// s (r / n): 100 s, s, r / w or r.
double extent(int mode, double largest, double largestShare, double classWidth);
} // namespace ZrClassHeights

/// A graph over the classes of one data set's column: the classes of its
/// raw values (one width, grouped) or the rows of a grouped frequency table
/// as they stand. The histograms and the frequency polygons share it.
class ZrSGCClassGraph : public ZrSGraphComponent
{
public:
    /// Classes aimed at by the automatic width of the plain graphs.
    static constexpr int automaticClassCount = 12;

    /// One class or table row: bounds, frequency, highlighted.
    struct Bar
    {
        double lower;
        double upper;
        double frequency;
        bool highlighted;
    };

    /// How the raw values' width is chosen: the plain graphs aim at 12
    /// classes (a frequency column takes its row span); the stacked
    /// histograms at the count of values, at most Histogram_NumberGroups (a
    /// frequency column beside data takes its row span).
    enum WidthChoice { PlainWidth, StackedWidth };

    /// A frequency column weighting a group column: its rows are the bars.
    static bool isGroupedTable(ZrStatColumn3 &column);
    /// A row of a grouped table that is a bar: a value, not masked, and a
    /// width above 0 (a row of width 0 has no height in any mode).
    static bool isGroupedBar(const ZrStatCell &cell, int state);
    /// The options' class width, automatic (-1 or not above 0) from the
    /// range and the class count.
    static double classWidthOption(double width, double minimum, double maximum, double groups);
    /// The width of raw values' classes.
    static double rawClassWidth(
        ZrStatColumn3 &column, const ZrOptionStat3 &options, WidthChoice choice);

    /// Statistics, classes and classWidth of the data set's column (which
    /// must be set), with its value range in gathered (valid when n > 0);
    /// margin widens the range of raw values by 1.5 class widths. False when
    /// raw values make no class.
    bool gatherClasses(int dataSet, ZrStatData3 &document, WidthChoice choice, bool margin,
        ZrSGraphExtents &gathered);
    /// gatherClasses for a data set that counts (its column set, not
    /// ignored), then its bars with the classes of frequency 0; false when
    /// it counts for nothing.
    bool gatherBars(int dataSet, ZrStatData3 &document, WidthChoice choice, bool margin,
        ZrSGraphExtents &gathered, QList<Bar> &bars);
    /// The bars in drawing order: the bar rows of a grouped table, or the
    /// classes of workList (those of frequency 0 with withEmpty).
    void collectBars(int dataSet, ZrStatData3 &document, bool withEmpty, QList<Bar> &bars) const;
    /// f x k of a bar: k is the width factor for a grouped table in the
    /// density mode, or in every mode with always.
    double weighted(const Bar &bar, bool grouped, int mode, bool always) const;
    /// The height extent of the bars: the largest f x k under the mode.
    double heightExtent(const QList<Bar> &bars, bool grouped, int mode, int n, bool always) const;
    /// Each bar into the categories with f x g, or with the running total of
    /// them when cumulative.
    static void enterCategories(
        const QList<Bar> &bars, int mode, int n, bool cumulative, ZrSGraphExtents &extents);

    /// The width of the first class, or the narrowest row of a grouped
    /// table; set by addExtents for the passes of the same paint.
    double classWidth = 0;
    /// The column is a grouped table (set with classWidth).
    bool grouped = false;
};
