#pragma once

#include <QColor>
#include <QDataStream>
#include <QPen>
#include <QString>

/// A QPen whose width is also kept in points, with the text the user typed
/// for it and the resolution that turns points into pen units. The width
/// setters keep pen width = widthPt / 72 * dpi.
class ZrPen
{
public:
    /// Default pen, 1pt.
    ZrPen();
    ZrPen(const ZrPen &other) = default;
    /// Copies pen, widthText and widthPt; the target keeps its dpi.
    ZrPen &operator=(const ZrPen &other);
    /// widthPt from the pen width, not rounded.
    explicit ZrPen(const QPen &qpen);
    /// A width-0 pen of the colour (widthPt 0, "0pt").
    explicit ZrPen(const QColor &colour);
    /// A width-0 pen of the style.
    explicit ZrPen(Qt::PenStyle style);
    /// Takes the pen, sets dpi 96 and widthPt from its width rounded to a
    /// quarter point.
    ZrPen &operator=(const QPen &qpen);

    /// A width such as "1pt", "2mm" or "0.5" (points); an unreadable text is
    /// kept as typed while the width becomes 0.25pt.
    void setWidthText(const QString &text);
    void setWidthPt(double w);
    void setWidthPt(int w);
    /// widthText = the formatted widthPt followed by "pt".
    void updateWidthText();

    /// The pen used for painting; its width is in pen units at dpi.
    QPen pen;
    QString widthText;
    double widthPt = 0;
    /// Not streamed: a pen read from a stream keeps its own.
    double dpi = 96;
};

/// Pen, widthPt, widthText (Qt's stream form of each).
QDataStream &operator<<(QDataStream &stream, const ZrPen &pen);
/// Reads pen, widthPt and widthText and clamps the width to 0 to 25pt. A
/// stream that fails leaves the pen unchanged.
QDataStream &operator>>(QDataStream &stream, ZrPen &pen);
