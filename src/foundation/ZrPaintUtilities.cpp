/*
 * Helpers for painting polygons, ellipses and turned text, and for adjusting pens, sizes and
 * rectangles. A long polygon on a raster device is cut into vertical strips, each clipped at its
 * left and right bound and then handed to QPainter; other polygons go to it whole. Both forms of
 * turned text end in the same drawing routine and differ only in whether the text is measured
 * afresh or taken from a measure the caller keeps. That measure is the one state that lasts
 * between calls here.
 */
#include "ZrPaintUtilities.h"

#include "ZrGlobals.h"
#include "ZrPen.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr int ellipseLimit = 1000000;

// Both bounds count as inside; NaN and the infinities are rejected.
bool inEllipseRange(double v)
{
    return !std::isnan(v) && v >= 0 && v <= ellipseLimit;
}
/// Clips a closed polygon to the half plane x >= bound (keepAbove) or
/// x <= bound; the cuts along the bound cancel in either fill rule.
void clipToX(const QPolygonF &in, double bound, bool keepAbove, QPolygonF &out)
{
    // Cleared before in is read, so in and out must be different polygons.
    out.clear();
    const qsizetype n = in.size();
    if (n == 0)
        return;
    const auto inside
        = [&](const QPointF &p) { return keepAbove ? p.x() >= bound : p.x() <= bound; };
    // Starting from the last point makes the first step handle the closing edge.
    QPointF previous = in.at(n - 1);
    bool previousInside = inside(previous);
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF &current = in.at(i);
        const bool currentInside = inside(current);
        if (currentInside != previousInside) {
            // The ends lie on different sides of the bound, so their x differ and the divisor is
            // not 0. With bound 16, the edge from (10, 0) to (20, 10) gives t = 0.6 and the cut
            // (16, 6).
            const double t = (bound - previous.x()) / (current.x() - previous.x());
            out << QPointF(bound, previous.y() + t * (current.y() - previous.y()));
        }
        if (currentInside)
            out << current;
        previous = current;
        previousInside = currentInside;
    }
}
} // namespace

void fillPolygonInStrips(QPainter *painter, const QPointF *points, int count, Qt::FillRule rule)
{
    const QPaintEngine *engine = painter->paintEngine();
    const QTransform t = painter->deviceTransform();
    // Under rotation or shear a vertical device line is no longer a line of constant logical x,
    // which clipToX needs; a zero m11 could not be divided by in toLogical.
    if (count < stripMinimumPoints || !engine || engine->type() != QPaintEngine::Raster
        || t.type() > QTransform::TxScale || t.m11() == 0) {
        painter->drawPolygon(points, count, rule);
        return;
    }
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    for (int i = 0; i < count; ++i) {
        const double x = t.m11() * points[i].x() + t.dx();
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // Strips only where the device has pixels; the outer ones run on.
    const double deviceWidth = painter->device()->width();
    // First strip boundary at or right of the polygon's visible left edge: 20 gives 32, and
    // anything below 0 gives 0.
    const double first = std::ceil(std::max(left, 0.0) / stripWidth) * stripWidth;
    const double last = std::min(right, deviceWidth);
    // With first at or past last no cut falls inside the visible part, so splitting would gain
    // nothing.
    if (!std::isfinite(left) || !std::isfinite(right) || first >= last) {
        painter->drawPolygon(points, count, rule);
        return;
    }
    const QPolygonF whole(QList<QPointF>(points, points + count));
    const auto toLogical = [&](double deviceX) { return (deviceX - t.dx()) / t.m11(); };
    const bool flipped = t.m11() < 0;
    QPolygonF upper;
    QPolygonF strip;
    // Cuts at device x = first, first + stripWidth, ... below last.
    double from = -std::numeric_limits<double>::infinity();
    // For a polygon from 20 to 50 on a wider device, first is 32 and last 50: the strips run up to
    // 32, from 32 to 48, and from 48 on.
    for (double cut = first;; cut += stripWidth) {
        const bool end = cut >= last;
        const double to = end ? std::numeric_limits<double>::infinity() : cut;
        // Device [from, to) in logical x, whichever way the scale points.
        const double a = flipped ? toLogical(to) : toLogical(from);
        const double b = flipped ? toLogical(from) : toLogical(to);
        const QPolygonF *piece = &whole;
        // An infinite bound marks the open side of an outer strip and needs no clipping.
        if (std::isfinite(a)) {
            clipToX(*piece, a, true, upper);
            piece = &upper;
        }
        if (std::isfinite(b)) {
            clipToX(*piece, b, false, strip);
            piece = &strip;
        }
        // Fewer than three points enclose no area.
        if (piece->size() >= 3)
            painter->drawPolygon(piece->constData(), int(piece->size()), rule);
        if (end)
            break;
        from = cut;
    }
}

QSize dpiScaledSize(int w, int h)
{
    // Multiplied before dividing: at 120 dpi a side of 10 gives 1200 / 96, cut to 12.
    return QSize(w * deviceDpi / 96, h * deviceDpi / 96);
}

QSize dpiScaledSquare(int n)
{
    return dpiScaledSize(n, n);
}

void setPenAlpha(QPen &pen, int alpha)
{
    QColor colour = pen.color();
    colour.setAlpha(alpha);
    pen.setColor(colour);
}

void setPenProperties(ZrPen &pen, Qt::PenStyle style, double widthPt, QColor colour, int alpha)
{
    pen.pen.setStyle(style);
    // Also rewrites the pen's width text, so text and width agree.
    pen.setWidthPt(widthPt);
    if (alpha != -1)
        colour.setAlpha(alpha);
    pen.pen.setColor(colour);
}

QFont defaultFont()
{
    QFont font(QStringLiteral("Times New Roman"), 12);
    font.setItalic(false);
    return font;
}

void inflateRect(QRect &rect, int n)
{
    // A negative n shrinks the rectangle instead.
    rect.adjust(-n, -n, n, n);
}

void safeDrawEllipse(QPainter *painter, int x, int y, int w, int h)
{
    if (x >= 0 && x <= ellipseLimit && y >= 0 && y <= ellipseLimit && w > 0 && w <= ellipseLimit
        && h > 0 && h <= ellipseLimit)
        painter->drawEllipse(x, y, w, h);
}

void safeDrawEllipseCentred(QPainter *painter, QPointF centre, int rx, int ry)
{
    // The radii are tested before use as at least 1, so a zero radius draws nothing.
    if (inEllipseRange(centre.x()) && inEllipseRange(centre.y()) && rx >= 1 && rx <= ellipseLimit
        && ry >= 1 && ry <= ellipseLimit)
        painter->drawEllipse(centre, qreal(rx), qreal(ry));
}

namespace {
QSizeF drawMeasuredText(QPainter *painter, int x, int y, int flags, const QString &text,
    double angle, QSizeF size, int descent)
{
    // Offset of the anchor from the text's centre; later flags override.
    double dx = 0, dy = 0;
    if (flags & Qt::AlignTop)
        dy = -size.height() / 2;
    if (flags & Qt::AlignBottom)
        dy = size.height() / 2;
    if (flags & Qt::AlignLeft)
        dx = -size.width() / 2;
    if (flags & Qt::AlignRight)
        dx = size.width() / 2;
    // Comes last so that it overrides a vertical alignment: at height 10 and descent 2, dy is 3
    // and the box runs from -8 to 2, leaving the descent below the point.
    if (flags & rotatedTextBaseline)
        dy = size.height() / 2 - descent;
    painter->save();
    painter->translate(x, y);
    painter->rotate(angle);
    // The painter's origin is now the anchor, so the box is shifted by the negated offset.
    // Left-aligned text 40 wide has dx = -20, and its box starts at 0.
    const QRectF box(-dx - size.width() / 2, -dy - size.height() / 2, size.width(), size.height());
    painter->drawText(box, flags, text);
    painter->restore();
    return size;
}
} // namespace

QSizeF drawRotatedText(
    QPainter *painter, int x, int y, int flags, const QString &text, double angle)
{
    const QFontMetrics metrics = painter->fontMetrics();
    // Without Qt::TextSingleLine in the flags, line breaks count towards the size.
    const QSizeF size = metrics.size(0, text);
    const int descent = flags & rotatedTextBaseline ? metrics.descent() : 0;
    return drawMeasuredText(painter, x, y, flags, text, angle, size, descent);
}

void ZrTextMeasure::update(const QPainter *painter, const QString &text)
{
    // QFont's equality leaves out the resolution its metrics are taken at.
    const int dpi = painter->device()->logicalDpiY();
    const QFont &font = painter->font();
    // The measured flag keeps the initial empty values from passing for a real measurement.
    if (measured && dpi == measuredDpi && text == measuredText && font == measuredFont)
        return;
    const QFontMetrics metrics = painter->fontMetrics();
    size = metrics.size(0, text);
    descent = metrics.descent();
    measuredText = text;
    measuredFont = font;
    measuredDpi = dpi;
    measured = true;
}

QSizeF drawRotatedText(QPainter *painter, int x, int y, int flags, const QString &text,
    double angle, ZrTextMeasure &measure)
{
    // Must precede the drawing, which reads size and descent as they were last measured.
    measure.update(painter, text);
    return drawMeasuredText(painter, x, y, flags, text, angle, measure.size, measure.descent);
}
