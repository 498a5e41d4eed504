/*
 * Turns the primitives captured by a recording paint device into one string, so that a test can
 * compare a whole drawing with an expected text. Small lambdas format the parts, and the records
 * are joined in painting order, so a changed order shows up as a difference.
 */
#pragma once

#include "ZrRecordingPaintDevice.h"

#include <QStringList>

#include <cmath>

/// Compact text of recorded primitives for table-driven painting tests:
/// "Line 10,10 6,10; Ellipse 6,6 8x8 white", coordinates rounded to 0.01,
/// the brush colour named for filled primitives ("none" without a brush).
inline QString describePaintRecords(const ZrRecordingPaintDevice &device)
{
    // Trailing zeros drop out, so 10.0 reads 10. QString::number() keeps six significant digits,
    // so 12345.67 reads 12345.7.
    auto number = [](qreal v) { return QString::number(std::round(v * 100) / 100.0); };
    auto point = [&](QPointF p) { return number(p.x()) + QLatin1Char(',') + number(p.y()); };
    auto rect = [&](const QRectF &r) {
        return point(r.topLeft()) + QLatin1Char(' ') + number(r.width()) + QLatin1Char('x')
            + number(r.height());
    };
    // The name is #rrggbb without alpha, so a half-transparent colour reads like the opaque one.
    auto fill = [](const QBrush &brush) {
        if (brush.style() == Qt::NoBrush)
            return QStringLiteral("none");
        return brush.color().alpha() == 0 ? QStringLiteral("transparent") : brush.color().name();
    };
    QStringList parts;
    for (const ZrPaintRecord &r : device.records()) {
        QString text = QLatin1String(ZrPaintRecord::kindName(r.kind));
        switch (r.kind) {
        case ZrPaintRecord::Rect:
        case ZrPaintRecord::Ellipse:
            text += QLatin1Char(' ') + rect(r.rect) + QLatin1Char(' ') + fill(r.brush);
            break;
        // A path is reduced to its bounding box, so different shapes with equal boxes read alike.
        case ZrPaintRecord::Path:
            text += QLatin1Char(' ') + rect(r.path.boundingRect()) + QLatin1Char(' ')
                + fill(r.brush);
            break;
        case ZrPaintRecord::Polygon:
            for (const QPointF &p : r.points)
                text += QLatin1Char(' ') + point(p);
            text += QLatin1Char(' ') + fill(r.brush);
            break;
        default:
            for (const QPointF &p : r.points)
                text += QLatin1Char(' ') + point(p);
            break;
        }
        parts << text;
    }
    return parts.join(QLatin1String("; "));
}
