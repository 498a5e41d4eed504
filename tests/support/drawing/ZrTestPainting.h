#pragma once

#include "ZrFigure.h"
#include "ZrRecordingPaintDevice.h"

#include <QPainter>
#include <QRectF>

/// The bounds of everything a figure's `draw` paints after its first
/// primitive (the outline): where its side marks and arrows went; null
/// when it paints nothing more.
inline QRectF marksDrawn(ZrFigure &figure)
{
    ZrRecordingPaintDevice device;
    {
        QPainter painter(&device);
        figure.draw(&painter, figure.drawingPen(), QBrush(), nullptr);
    }
    QRectF bounds;
    const QVector<ZrPaintRecord> records = device.records();
    for (int i = 1; i < records.size(); ++i) {
        const ZrPaintRecord &r = records[i];
        const QRectF part = r.transform.mapRect(
            r.kind == ZrPaintRecord::Path ? r.path.boundingRect() : r.points.boundingRect());
        bounds = bounds.isNull() ? part : bounds.united(part);
    }
    return bounds;
}
