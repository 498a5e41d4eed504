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
    /// Copies pen, widthText and widthPt; the target keeps its dpi (and the
    /// width text it parsed last).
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
    /// kept as typed while the width becomes 0.25pt. The pen keeps the last
    /// text it parsed, so a figure that sets its width text on every paint
    /// parses it once.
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

private:
    /// The text setWidthText parsed last and the points it gave.
    QString parsedWidthText;
    double parsedWidthPt = 0;
};

/// A width that QPen accepts: negative and NaN give 0, widths past QPen's
/// limit (32768) the widest it takes.
double qPenWidth(double width);

/// What a look-ahead at a Qt pen or brush refuses besides counts that do not
/// fit the bytes left.
enum class ZrQtPaintLimits : quint8 {
    /// Gradient stops that are not strictly increasing within 0 to 1, and a
    /// texture whose image does not decode.
    QtForms,
    /// Also any texture brush (in a pen or not).
    NoTexture,
    /// Also pen style, cap and join codes, brush styles, colour models and
    /// gradient codes that are not Qt's, and a pen whose brush is a gradient
    /// or a texture.
    PlainPenKnownCodes
};

/// Whether the pen (or brush) at the stream's position can be read by Qt's
/// reader: Qt reserves room for a gradient stop count and a dash count before
/// it reads the items, so a damaged count would ask for gigabytes. Walks the
/// Qt_4_8 form inside a device transaction and rolls back (reads nothing). A
/// refused pen marks the stream ReadCorruptData; a stream that has already
/// failed is refused with its status kept. A pen too short for its counts
/// passes (Qt's reader then fails the stream). Streams at other versions,
/// without a device or on a device with an open transaction pass unchecked.
bool qtPenFitsStream(QDataStream &stream, ZrQtPaintLimits limits = ZrQtPaintLimits::QtForms);
bool qtBrushFitsStream(QDataStream &stream, ZrQtPaintLimits limits = ZrQtPaintLimits::QtForms);

/// Reads a QPen in Qt's stream form, checked by qtPenFitsStream. A gradient or dash pattern that
/// claims more items than the bytes left, gradient stops out of order or outside 0 to 1, or a
/// texture that does not decode, marks the stream ReadCorruptData before Qt reserves memory for
/// them. On failure the pen is unchanged and false is returned.
bool readQtPen(QDataStream &stream, QPen &pen);

/// Reads a QBrush in Qt's stream form, checked by qtBrushFitsStream; on
/// failure the brush is unchanged and false is returned.
bool readQtBrush(QDataStream &stream, QBrush &brush);

/// Reads a QColor in Qt's stream form. Qt stores the colour model byte
/// unchecked, so a model outside QColor::Invalid..ExtendedRgb marks the stream
/// ReadCorruptData; on
/// failure the colour is unchanged and false is returned.
bool readQtColor(QDataStream &stream, QColor &colour);

/// Pen, widthPt, widthText (Qt's stream form of each).
QDataStream &operator<<(QDataStream &stream, const ZrPen &pen);
/// Reads pen, widthPt and widthText and clamps the width to 0 to 25pt (a
/// width that is not a number gives 0). A stream that fails, or a dash
/// pattern or gradient longer than the bytes left, leaves the pen unchanged.
QDataStream &operator>>(QDataStream &stream, ZrPen &pen);
