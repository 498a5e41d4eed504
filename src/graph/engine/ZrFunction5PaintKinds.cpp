/*
 * Paints a function's sampled run for plots made of vectors, complex numbers, slope segments or
 * implicit contours. Each painter walks currentSamples in order, maps plane points to pixels with
 * pixelOf, and draws nothing when there is no run or the plane has no axes. Vectors, complex
 * numbers and slope segments go straight to the painter, while contours collect in plotBuffer and
 * are drawn stroke by stroke.
 */
#include "ZrFunction5.h"

#include "ZrArrowMark1.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"
#include "ZrPlane5.h"
#include "ZrPointMark1.h"

#include <QLineF>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace {
/// The widest radius of a polar vector's angle arc, in pixels.
constexpr double guideArcRadiusLimit = 500.0;
/// Strokes of an implicit curve longer than this get end arrows.
constexpr int implicitArrowMinimum = 10;
} // namespace

// Chains the samples: a tip or sum is joined to the point before it, while a start only moves that
// point. Tips at (2, 1) and (3, 3) give arrows from (0, 0) to (2, 1) and from there to (3, 3). The
// polar flag changes the guide lines alone.
void ZrFunction5::paintVectors(
    QPainter *painter, const ZrPen &pen, int alpha, double, double, bool polar)
{
    if (!currentSamples || !planeHasAxes())
        return;
    ZrPointMark1 point;
    point.setPenWithSolidBrush(pen);
    ZrArrowMark1 head;
    head.setPen(pen);
    head.setFillColor(pen.pen.color(), alpha);
    QPen guide = pen.pen;
    guide.setStyle(Qt::DashLine);
    auto line = [painter](const QPen &linePen, QPointF from, QPointF to) {
        painter->setPen(linePen);
        painter->drawLine(QLineF(from, to));
    };

    ZrVector previous(0, 0);
    for (const ZrSample &s : currentSamples->samples) {
        const QPointF from = pixelOf(previous);
        const QPointF to = pixelOf(s.point);
        switch (s.marker) {
        case VectorTip:
            line(pen.pen, from, to);
            head.paint(painter, to, from, ZrArrowMark1::FilledHead, options.vectorArrowSize, false);
            previous = s.point;
            break;
        case VectorSum:
            line(pen.pen, from, to);
            point.paint(painter, to, options.pointStyle, options.pointSize);
            previous = s.point;
            break;
        case VectorStart:
            point.paint(painter, to, options.pointStyle, options.pointSize);
            previous = s.point;
            // Leaves the switch only; previous is already set, so the chain stays the same with
            // guide lines off.
            if (!options.showGuideLines)
                break;
            if (!polar) {
                line(guide, to, pixelOf(ZrVector(0, s.point.y)));
                line(guide, to, pixelOf(ZrVector(s.point.x, 0)));
            } else {
                const QPointF origin = pixelOf(ZrVector(0, 0));
                const ZrVector v = ZrVector(to) - ZrVector(origin);
                const double radius = std::min(std::hypot(v.x, v.y) / 3, guideArcRadiusLimit);
                if (radius > 0) {
                    double degrees = v.angle() * 180 / zrPi;
                    // drawArc counts sixteenths of a degree and sweeps backwards for a negative
                    // span, so -90 becomes 270 and is passed as 4320.
                    if (degrees < 0)
                        degrees += 360;
                    painter->setPen(guide);
                    painter->drawArc(
                        QRectF(origin.x() - radius, origin.y() - radius, 2 * radius, 2 * radius), 0,
                        truncatedToInt(degrees * 16));
                }
                line(guide, to, origin);
            }
            break;
        default:
            break;
        }
    }
}

void ZrFunction5::paintComplexNumbers(QPainter *painter, const ZrPen &pen, int, double, double)
{
    if (!currentSamples || !planeHasAxes())
        return;
    ZrPointMark1 point;
    point.setPenWithSolidBrush(pen);
    const QPointF origin = pixelOf(ZrVector(0, 0));
    for (const ZrSample &s : currentSamples->samples) {
        const QPointF at = pixelOf(s.point);
        painter->setPen(pen.pen);
        painter->drawLine(QLineF(origin, at));
        point.paint(painter, at, options.pointStyle, options.pointSize);
    }
}

void ZrFunction5::paintSlopeField(QPainter *painter, const ZrPen &pen, int alpha, double, double)
{
    if (!currentSamples || !planeHasAxes())
        return;
    ZrPen fieldPen = pen;
    setPenAlpha(fieldPen.pen, alpha);
    painter->setPen(fieldPen.pen);
    const ZrAxis5 &xAxis = *plane->xAxis;
    const ZrAxis5 &yAxis = *plane->yAxis;
    auto usable = [](double step) { return step > 0 && std::isfinite(step); };
    if (!usable(xAxis.majorValue) || !usable(yAxis.majorValue))
        return;
    // A major step wider than the range still makes one column or row.
    const int columns
        = std::max(1, truncatedToInt((xAxis.rangeMax - xAxis.rangeMin) / xAxis.majorValue));
    const int rows
        = std::max(1, truncatedToInt((yAxis.rangeMax - yAxis.rangeMin) / yAxis.majorValue));
    const double width = plane->rightPixel() - plane->leftPixel();
    const double height = plane->bottomPixel() - plane->topPixel();
    // Half a segment is a fifth of the smaller cell side, in whole pixels. With 800 by 600 pixels,
    // 20 columns and 10 rows, the cells are 40 by 60, and 0.8 * min(15, 10) gives 8.
    const int halfLength
        = truncatedToInt(0.8 * std::min(height / (4.0 * rows), width / (4.0 * columns)));
    for (const ZrSample &s : currentSamples->samples) {
        const double m = s.slope;
        const double norm = std::sqrt(1 + m * m);
        // A step of length 0.1 in the plane along the slope: m = 0.75 gives (0.08, 0.06). An
        // infinite slope yields inf / inf, a NaN, and the sample is skipped.
        const ZrVector d(0.1 / norm, 0.1 * m / norm);
        if (!std::isfinite(d.x) || !std::isfinite(d.y))
            continue;
        const QPointF centre = pixelOf(s.point);
        // Both ends go through pixelOf so that the direction follows the two axes' scales; the
        // bare slope would look wrong on screen where they differ.
        ZrVector v = ZrVector(pixelOf(s.point + d)) - ZrVector(centre);
        if (!v.isZero())
            v.setLength(halfLength);
        painter->drawLine(QLineF(centre - v.toQPointF(), centre + v.toQPointF()));
    }
}

void ZrFunction5::paintImplicitCurve(
    QPainter *painter, const ZrPen &pen, int alpha, double penWidth, double scale)
{
    if (!currentSamples || currentSamples->samples.empty() || !planeHasAxes())
        return;
    ZrPen strokePen = pen;
    // A strict inequality leaves its boundary out, which the dashes show.
    if (relation == OpLess || relation == OpGreater)
        strokePen.pen.setStyle(Qt::DashLine);
    // End arrows point along the stroke's last pixels taken back to the plane.
    auto planePoint = [this](QPointF pixel) {
        return plane->pixelToValue(
            QPointF(truncatedToInt(pixel.x()), truncatedToInt(pixel.y())), false);
    };
    int count = 0;
    // The stroke's length and first two pixels, which a long stroke's
    // polylines no longer hold in the buffer.
    int strokeLength = 0;
    QPointF strokeStart[2];
    auto append = [&](QPointF pixel) {
        if (strokeLength < 2)
            strokeStart[strokeLength] = pixel;
        ++strokeLength;
        appendPlotPixel(painter, strokePen, count, pixel, false);
    };
    // Draws the pending pixels, then adds arrows to strokes of at least 11 pixels. The counters
    // are cleared last because the end arrow still reads the buffer at count - 1 and count - 2.
    auto finishStroke = [&]() {
        drawPlotBuffer(painter, strokePen, count, false);
        if (options.showArrows && strokeLength > implicitArrowMinimum && count >= 2) {
            paintEndArrow(painter, planePoint(strokeStart[0]), planePoint(strokeStart[1]), true,
                alpha, penWidth, scale);
            paintEndArrow(painter, planePoint(plotBuffer[size_t(count - 1)]),
                planePoint(plotBuffer[size_t(count - 2)]), false, alpha, penWidth, scale);
        }
        count = 0;
        strokeLength = 0;
    };

    // The tracer keeps every stroke in one run: it marks contour points
    // rather than setting valid, and starts each stroke with its own marker.
    auto isPoint = [](const ZrSample &s) { return s.valid || (s.marker & 0xFF) == ContourPoint; };
    const std::vector<ZrSample> &samples = currentSamples->samples;
    bool broken = samples.front().outside;
    for (const ZrSample &s : samples) {
        // With broken set, this same sample goes on to the branch below and can open the new
        // stroke, so no line joins the two strokes.
        if (!broken && s.marker == ContourStrokeStart && strokeLength > 0) {
            finishStroke();
            broken = true;
        }
        if (broken) {
            // A stroke opens after a break only on a sample within the plane's ranges; once open,
            // it is ended by the outside flag or a new stroke's marker, not by this test.
            if (!s.outside && plane->containsValue(s.point.x, s.point.y)) {
                append(pixelOf(s.point));
                broken = false;
            }
        } else if (s.outside) {
            finishStroke();
            broken = true;
        } else if (isPoint(s)) {
            append(pixelOf(s.point));
        }
    }
    // The last stroke may have no later marker or outside sample to finish it.
    if (count > 0)
        finishStroke();
}
