#pragma once

#include "ZrOptionStat3.h"
#include "ZrPlane5.h"
#include "ZrSGraphComponent.h"
#include "ZrSGraphExtents.h"
#include "ZrStatGraphBase.h"

#include <array>
#include <memory>

/// A statistics graph drawn on a pair of axes: one component per data set,
/// whose extents become the axes' ranges, and two drawing passes around
/// the axes.
class ZrStatsGraphPlane : public ZrStatGraphBase
{
public:
    ZrStatsGraphPlane();
    ~ZrStatsGraphPlane() override;

    /// Title and legend, extents, ranges, category labels, layout, the
    /// background, the pass below the axes, the axes, the pass above.
    void paintGraph(
        QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly) override;
    bool containsValue(ZrVector point) const override;
    /// Kind 13 (a point on a statistics plane) gets the pixel of its value.
    ZrPointOfInterest mapPointOfInterest(const ZrPointOfInterest &poi) const override;
    ZrVector snapToGrid(ZrVector point, int divisions) const override;
    ZrVector valueToPixel(ZrVector point) const override;
    /// Every complete data set uses category labels and the document has a
    /// label column.
    bool usesCategoryLabels() override;
    ZrVector pixelToValue(QPointF pixel) const override;

    /// Before the data sets add their extents (nothing here).
    virtual void prepareExtents(ZrSGraphExtents &extents);
    /// Category totals folded in, automatic boxes placed (written into the
    /// document's data sets), unset bounds 0.
    virtual void finishExtents(ZrSGraphExtents &extents);
    /// The first label column's texts on the category axis of working.
    virtual void applyCategoryLabels(ZrSGraphExtents &extents, ZrOptionStat3 &working);

    /// The data set has all its columns and is neither ignored nor hidden.
    static bool isDrawable(const ZrOptionDataSet &dataSet);

    ZrPlane5 axes;
    std::array<std::unique_ptr<ZrSGraphComponent>, zrStatDataSetCount> components;
    ZrSGraphExtents extents;
    ZrOptionStat3 workingOptions;

protected:
    /// An automatic bound as plain text, else the text as typed.
    static QString rangeText(bool automatic, double value, const QString &typed);
    /// The component of a data set of the type (the type table's).
    virtual std::unique_ptr<ZrSGraphComponent> makeComponent(int graphType) const;

private:
    /// Box plots and link graphs alone: their value axis only.
    void adjustSingleAxis(ZrOptionStat3 &working) const;
};
