#pragma once

#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

class QPainter;
class ZrPen;

/// A size given at 96 dots per inch scaled to deviceDpi (each side truncated).
QSize dpiScaledSize(int w, int h);
QSize dpiScaledSquare(int n);

void setPenAlpha(QPen &pen, int alpha);
/// Style, width in points and colour; the colour's alpha is first set to
/// alpha unless alpha is -1.
void setPenProperties(ZrPen &pen, Qt::PenStyle style, double widthPt, QColor colour, int alpha);
/// "Times New Roman", 12 points.
QFont defaultFont();
/// Grows the rectangle by n on every side.
void inflateRect(QRect &rect, int n);

/// Draws the ellipse only when its rectangle lies within 0 to 1000000 and is
/// not empty; guards the paint engines against absurd coordinates.
void safeDrawEllipse(QPainter *painter, int x, int y, int w, int h);
void safeDrawEllipseCentred(QPainter *painter, QPointF centre, int rx, int ry);

/// Fills the polygon as QPainter::drawPolygon does. On a raster device,
/// with a transform that only scales and moves, a polygon of at least
/// stripMinimumPoints points is filled in vertical strips stripWidth device
/// pixels wide, split at whole device pixels: the antialiasing rasterizer
/// re-walks every edge for each band of rows it can hold, so one long,
/// jagged polygon costs its edge count times its rows, a strip only its own
/// edges. Pixels are the same within antialiasing. Other devices (pictures,
/// printers, recording devices) receive the one polygon.
void fillPolygonInStrips(
    QPainter *painter, const QPointF *points, int count, Qt::FillRule rule = Qt::OddEvenFill);
constexpr int stripMinimumPoints = 64;
constexpr int stripWidth = 16;

/// Flag of drawRotatedText: the text's baseline passes through the point.
constexpr int rotatedTextBaseline = 0x10;
/// Draws text turned by angle degrees about (x, y): centred on the point by
/// default; Qt::AlignLeft starts, AlignRight ends, AlignTop hangs and
/// AlignBottom stands on it, rotatedTextBaseline puts the baseline through
/// it. Returns the text's size from the painter's font metrics.
QSizeF drawRotatedText(
    QPainter *painter, int x, int y, int flags, const QString &text, double angle);

/// What drawRotatedText measures of a text in the painter's font, kept by a
/// caller that draws the same text on every paint: measured again only when
/// the text, the font or the device's resolution changes.
class ZrTextMeasure
{
public:
    /// The text's size and the font's descent in the painter's font.
    void update(const QPainter *painter, const QString &text);

    QSizeF size;
    int descent = 0;

private:
    QString measuredText;
    QFont measuredFont;
    int measuredDpi = 0;
    bool measured = false;
};

/// drawRotatedText with the measure kept in measure.
QSizeF drawRotatedText(QPainter *painter, int x, int y, int flags, const QString &text,
    double angle, ZrTextMeasure &measure);
