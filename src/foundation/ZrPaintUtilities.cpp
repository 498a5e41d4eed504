#include "ZrPaintUtilities.h"

#include "ZrGlobals.h"
#include "ZrPen.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRectF>

#include <cmath>

namespace {
constexpr int ellipseLimit = 1000000;

bool inEllipseRange(double v)
{
    return !std::isnan(v) && v >= 0 && v <= ellipseLimit;
}
} // namespace

QSize dpiScaledSize(int w, int h)
{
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
    if (inEllipseRange(centre.x()) && inEllipseRange(centre.y()) && rx >= 1 && rx <= ellipseLimit
        && ry >= 1 && ry <= ellipseLimit)
        painter->drawEllipse(centre, qreal(rx), qreal(ry));
}

QSizeF drawRotatedText(
    QPainter *painter, int x, int y, int flags, const QString &text, double angle)
{
    const QFontMetrics metrics = painter->fontMetrics();
    const QSizeF size = metrics.size(0, text);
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
    if (flags & rotatedTextBaseline)
        dy = size.height() / 2 - metrics.descent();
    painter->save();
    painter->translate(x, y);
    painter->rotate(angle);
    const QRectF box(-dx - size.width() / 2, -dy - size.height() / 2, size.width(), size.height());
    painter->drawText(box, flags, text);
    painter->restore();
    return size;
}
