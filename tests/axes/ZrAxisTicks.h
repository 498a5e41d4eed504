#pragma once

#include "ZrAxis5.h"
#include "ZrRecordingPaintDevice.h"

#include <QList>

#include <cmath>

/// What a horizontal axis drew, as x positions along it.
namespace ZrAxisTicks {

/// The vertical segments (ticks, grid lines) of the given length.
inline QList<double> ticksOfLength(const ZrRecordingPaintDevice &device, double length)
{
    QList<double> xs;
    for (const ZrPaintRecord &r : device.recordsOf(ZrPaintRecord::Line)) {
        const QPointF a = r.points.at(0);
        const QPointF b = r.points.at(1);
        if (a.x() == b.x() && std::abs(std::abs(a.y() - b.y()) - length) < 1e-9)
            xs.append(a.x());
    }
    return xs;
}

/// The x positions of the values on the axis.
inline QList<double> pointsOf(const ZrAxis5 &axis, const QList<double> &values)
{
    QList<double> xs;
    for (double v : values)
        xs.append(axis.valueToPoint(v).x);
    return xs;
}

} // namespace ZrAxisTicks
