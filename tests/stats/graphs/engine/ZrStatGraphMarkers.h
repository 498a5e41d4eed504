#pragma once

#include "ZrStatGraphFixture.h"

/// The data sets' point markers: the axes draw circles of their own in black.
inline QVector<ZrPaintRecord> markersOf(const ZrRecordedGraph &recorded)
{
    QVector<ZrPaintRecord> result;
    for (const ZrPaintRecord &record : recorded.device.recordsOf(ZrPaintRecord::Ellipse)) {
        if (record.pen.color() != Qt::black)
            result << record;
    }
    return result;
}

/// The centres of the hit regions, as values.
inline QPolygonF regionCentres(const ZrRecordedGraph &recorded, const ZrStatGraphBase &graph)
{
    QPolygonF result;
    for (const ZrSRegionRec &region : recorded.regions.regions) {
        const ZrVector v = graph.pixelToValue(region.rect.center());
        result << QPointF(v.x, v.y);
    }
    return result;
}
