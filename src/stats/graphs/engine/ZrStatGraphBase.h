#pragma once

#include "ZrPointOfInterest.h"
#include "ZrVector.h"

#include <QPointF>
#include <QRect>

class QPainter;
class ZrPlaneRegions;
class ZrStatData3;

/// The base of every statistics graph object: paints the whole graph of one
/// document into a rectangle, maps between values and pixels, and draws the
/// title at the top and the legend at the right that all graphs share.
/// Created by the statistics widget for the graph type of the document's
/// first complete data set; never shown and not a widget.
class ZrStatGraphBase
{
public:
    ZrStatGraphBase() = default;
    virtual ~ZrStatGraphBase() = default;
    ZrStatGraphBase(const ZrStatGraphBase &) = delete;
    ZrStatGraphBase &operator=(const ZrStatGraphBase &) = delete;

    /// The document is not owned.
    virtual void setStatData(ZrStatData3 *statData) { document = statData; }
    /// Paints the graph into rect and fills regions with its part
    /// rectangles and hit regions; with layoutOnly no data are drawn.
    virtual void paintGraph(QPainter *painter, QRect rect, ZrPlaneRegions *regions, bool layoutOnly)
        = 0;
    /// The value point lies within the plotted ranges.
    virtual bool containsValue(ZrVector point) const = 0;
    /// The point with its pixel set for this graph; the base copies it.
    virtual ZrPointOfInterest mapPointOfInterest(const ZrPointOfInterest &poi) const { return poi; }
    virtual ZrVector snapToGrid(ZrVector point, int divisions) const = 0;
    virtual ZrVector valueToPixel(ZrVector point) const = 0;
    /// Paints the title at the top of area, which loses its height (at
    /// least one pixel row); returns the title's rectangle.
    virtual QRect drawTitle(QPainter *painter, QRect &area);
    /// Paints the legend at the right of area, which loses its width when
    /// the legend is shown; returns the legend's rectangle, empty without.
    virtual QRect drawLegend(QPainter *painter, QRect &area);
    /// The graph puts the texts of a label column on its category axis.
    virtual bool usesCategoryLabels() { return false; }
    virtual ZrVector pixelToValue(QPointF pixel) const;

    ZrStatData3 *document = nullptr;
    /// Category labels go on the x axis (else on the y axis).
    bool categoriesOnX = false;
};
