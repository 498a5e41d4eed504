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
    /// The widest pen a stream may give, in points.
    static constexpr double maxWidthPt = 25;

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
    /// setWidthPt with w clamped to 0 to maxWidthPt; a width that is not a
    /// number gives 0. Used for widths read from files.
    void setClampedWidthPt(double w);
    /// widthText = the formatted widthPt followed by "pt".
    void updateWidthText();

    /// The pen used for painting; its width is in pen units at dpi.
    QPen pen;
    QString widthText;
    double widthPt = 0;
    /// Not streamed: a pen read from a stream keeps its own.
    double dpi = 96;
};

/// A width that QPen accepts: negative and NaN give 0, widths past QPen's
/// limit (32768) the widest it takes.
double qPenWidth(double width);

/// Reads a QPen in Qt's stream form. A gradient or dash pattern that claims
/// more items than the bytes left, gradient stops out of order or outside 0
/// to 1, or a texture that does not decode, marks
/// the stream ReadCorruptData before Qt reserves memory for them. On failure the pen is unchanged
/// and false is returned.
bool readQtPen(QDataStream &stream, QPen &pen);

/// Pen, widthPt, widthText (Qt's stream form of each).
QDataStream &operator<<(QDataStream &stream, const ZrPen &pen);
/// Reads pen, widthPt and widthText and clamps the width to 0 to 25pt (a
/// width that is not a number gives 0). A stream that fails, or a dash
/// pattern or gradient longer than the bytes left, leaves the pen unchanged.
QDataStream &operator>>(QDataStream &stream, ZrPen &pen);
