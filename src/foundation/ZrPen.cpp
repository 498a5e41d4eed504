#include "ZrPen.h"

#include "ZrLength.h"
#include "ZrNumberText.h"

#include <QIODevice>
#include <QPixmap>

#include <algorithm>

namespace {
/// Pen units at 96 dpi to points, rounded to a quarter point.
double quarterPoints(double penWidth)
{
    return roundHalfUp(penWidth * 72 / 96 * 4) * 0.25;
}

/// Points at a resolution to pen units. QPen refuses (and warns about) a
/// width that is negative, not a number or 32768 and wider, so such a width
/// becomes 0 or the widest QPen takes.
double penUnits(double points, double dpi)
{
    return qPenWidth(points / 72 * dpi);
}

/// A pen of the given colour or style as Qt 4 made it: width 0 (Qt 6 gives 1).
QPen zeroWidthPen(QPen pen)
{
    pen.setWidth(0);
    return pen;
}
/// Byte sizes of the fixed parts of a pen at stream version 12.
constexpr qint64 colourBytes = 11; // spec, alpha, red, green, blue, pad
constexpr qint64 gradientStopBytes = 8 + colourBytes;
constexpr qint64 transformBytes = 9 * 8;

/// Skips n bytes of the stream; false when fewer are left.
bool skipped(QDataStream &stream, qint64 n)
{
    return stream.skipRawData(int(n)) == n;
}

/// Walks a pen's stream form (Qt_4_8 layout) up to its dash pattern and tells
/// whether the gradient stop count and the dash count fit in the bytes left
/// (Qt reserves memory for either count before reading the items), whether
/// the gradient's stops are sorted within 0 to 1 and whether a texture
/// brush's image decodes.
bool penCountsFit(QDataStream &stream, const QIODevice &device)
{
    quint16 style = 0;
    bool cosmetic = false;
    double width = 0;
    quint8 brushStyle = 0;
    QColor colour;
    stream >> style >> cosmetic >> width >> brushStyle >> colour;
    if (brushStyle == Qt::TexturePattern) {
        // An image that does not decode leaves the device wherever the image
        // reader stopped, and Qt's pen reader would go on reading from there.
        QPixmap texture;
        stream >> texture;
        if (texture.isNull())
            return false;
    } else if (brushStyle == Qt::LinearGradientPattern || brushStyle == Qt::RadialGradientPattern
        || brushStyle == Qt::ConicalGradientPattern) {
        qint32 type = 0;
        qint32 mode = 0;
        stream >> type >> mode >> mode >> mode; // spread, coordinates, interpolation
        quint32 stopCount = 0;
        stream >> stopCount;
        if (stream.status() != QDataStream::Ok
            || stopCount > quint64(device.bytesAvailable()) / gradientStopBytes)
            return false;
        // Qt writes stops sorted within 0 to 1; other stops Qt would drop
        // one by one, with a warning each and quadratic work.
        double last = -1;
        for (quint32 i = 0; i < stopCount; ++i) {
            double position = 0;
            stream >> position;
            if (stream.status() != QDataStream::Ok)
                return true; // runs short: Qt's own reader reports it
            if (!(position >= 0 && position <= 1 && position > last))
                return false;
            last = position;
            if (!skipped(stream, colourBytes))
                return true;
        }
        const qint64 geometryBytes = type == QGradient::LinearGradient ? 4 * 8
            : type == QGradient::RadialGradient                        ? 5 * 8
                                                                       : 3 * 8;
        if (!skipped(stream, geometryBytes))
            return true;
    }
    double miterLimit = 0;
    quint32 dashCount = 0;
    if (!skipped(stream, transformBytes))
        return true;
    stream >> miterLimit >> dashCount;
    return stream.status() != QDataStream::Ok || dashCount <= quint64(device.bytesAvailable()) / 8;
}
} // namespace

bool readQtPen(QDataStream &stream, QPen &pen)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    QIODevice *device = stream.device();
    if (device && !device->isTransactionStarted() && stream.version() == QDataStream::Qt_4_8) {
        device->startTransaction();
        const bool fits = penCountsFit(stream, *device);
        device->rollbackTransaction();
        stream.resetStatus();
        if (!fits) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
    }
    QPen read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    pen = read;
    return true;
}

double qPenWidth(double width)
{
    constexpr double widest = 32767;
    return width > 0 ? std::min(width, widest) : 0.0; // NaN gives 0
}

ZrPen::ZrPen()
{
    setWidthText(QStringLiteral("1pt"));
}

ZrPen &ZrPen::operator=(const ZrPen &other)
{
    pen = other.pen;
    widthText = other.widthText;
    widthPt = other.widthPt;
    return *this;
}

ZrPen::ZrPen(const QPen &qpen) : pen(qpen), widthPt(qpen.widthF() * 72 / 96)
{
    updateWidthText();
}

ZrPen::ZrPen(const QColor &colour) : pen(zeroWidthPen(QPen(colour)))
{
    widthPt = quarterPoints(pen.widthF());
    updateWidthText();
}

ZrPen::ZrPen(Qt::PenStyle style) : pen(zeroWidthPen(QPen(style)))
{
    widthPt = quarterPoints(pen.widthF());
    updateWidthText();
}

ZrPen &ZrPen::operator=(const QPen &qpen)
{
    pen = qpen;
    dpi = 96;
    widthPt = quarterPoints(pen.widthF());
    updateWidthText();
    return *this;
}

void ZrPen::setWidthText(const QString &text)
{
    ZrLength length;
    length.unit = ZrLength::Point;
    length.defaultUnit = ZrLength::Point;
    length.setText(text);
    widthText = text;
    widthPt = length.toPoints();
    if (widthPt > 1e8) // the parse-error sentinel
        widthPt = 0.25;
    pen.setWidthF(penUnits(widthPt, dpi));
}

void ZrPen::setWidthPt(double w)
{
    widthPt = w;
    pen.setWidthF(penUnits(w, dpi));
    updateWidthText();
}

void ZrPen::setClampedWidthPt(double w)
{
    setWidthPt(w > 0 ? std::min(w, maxWidthPt) : 0.0); // NaN gives 0
}

void ZrPen::setWidthPt(int w)
{
    setWidthPt(double(w));
}

void ZrPen::updateWidthText()
{
    widthText = formatPlainNumber(widthPt, -1) + QStringLiteral("pt");
}

QDataStream &operator<<(QDataStream &stream, const ZrPen &pen)
{
    return stream << pen.pen << pen.widthPt << pen.widthText;
}

QDataStream &operator>>(QDataStream &stream, ZrPen &pen)
{
    QPen qpen;
    double widthPt = 0;
    QString widthText;
    if (!readQtPen(stream, qpen))
        return stream;
    stream >> widthPt >> widthText;
    if (stream.status() != QDataStream::Ok)
        return stream;
    pen.pen = qpen;
    pen.widthPt = widthPt;
    pen.widthText = widthText;
    if (!(pen.widthPt >= 0)) { // also a width that is not a number
        pen.widthPt = 0;
        pen.pen.setWidthF(0);
        pen.updateWidthText();
    } else if (pen.widthPt > ZrPen::maxWidthPt) {
        pen.widthPt = ZrPen::maxWidthPt;
        pen.pen.setWidthF(penUnits(ZrPen::maxWidthPt, pen.dpi));
        pen.updateWidthText();
    } else if (qPenWidth(pen.pen.widthF()) != pen.pen.widthF()) {
        // A pen width no painter can use follows widthPt instead.
        pen.pen.setWidthF(penUnits(pen.widthPt, pen.dpi));
    }
    // Otherwise the pen width stays as read, not recomputed from widthPt.
    return stream;
}
