#include "ZrPen.h"

#include "ZrLength.h"
#include "ZrMemoryStream.h"
#include "ZrNumberText.h"
#include "ZrPaintReadMemo.h"
#include "ZrPenWidthText.h"
#include "ZrReadingContext.h"

#include <QGradient>
#include <QIODevice>
#include <QPixmap>

#include <algorithm>
#include <type_traits>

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
constexpr qint64 colourBytes = 11; // colour model, alpha, red, green, blue, pad
constexpr qint64 gradientStopBytes = 8 + colourBytes;
constexpr qint64 transformBytes = 9 * 8;

/// Skips n bytes of the stream; false when fewer are left.
bool skipped(QDataStream &stream, qint64 n)
{
    return stream.skipRawData(int(n)) == n;
}

bool isGradient(int brushStyle)
{
    return brushStyle == Qt::LinearGradientPattern || brushStyle == Qt::RadialGradientPattern
        || brushStyle == Qt::ConicalGradientPattern;
}

/// Qt's pen style, cap and join codes.
bool knownPenStyles(quint16 styles)
{
    const int join = styles & Qt::MPenJoinStyle;
    return (styles & Qt::MPenStyle) <= Qt::CustomDashLine
        && (styles & Qt::MPenCapStyle) != Qt::MPenCapStyle
        && (join == Qt::MiterJoin || join == Qt::BevelJoin || join == Qt::RoundJoin
            || join == Qt::SvgMiterJoin);
}

/// The outcome of walking part of a pen or brush.
enum class Walk : quint8 {
    Refused,
    /// The stream ran short: Qt's own reader reports it.
    Short,
    Fits
};

/// Walks a brush's stream form (Qt_4_8 layout) up to and including its
/// transform. inPen: the brush of a pen, which the limits may restrict.
Walk walkBrush(QDataStream &stream, const QIODevice &device, ZrQtPaintLimits limits, bool inPen)
{
    const bool knownCodes = limits == ZrQtPaintLimits::PlainPenKnownCodes;
    quint8 style = 0;
    qint8 colourModel = 0;
    stream >> style >> colourModel;
    if (stream.status() != QDataStream::Ok)
        return Walk::Short;
    if (knownCodes
        && (colourModel < QColor::Invalid || colourModel > QColor::ExtendedRgb
            || style > (inPen ? Qt::DiagCrossPattern : Qt::TexturePattern)))
        return Walk::Refused;
    if (!skipped(stream, colourBytes - 1))
        return Walk::Short;
    if (style == Qt::TexturePattern) {
        if (limits == ZrQtPaintLimits::NoTexture)
            return Walk::Refused;
        // An image that does not decode leaves the device wherever the image
        // reader stopped, and Qt's pen reader would go on reading from there.
        QPixmap texture;
        stream >> texture;
        if (texture.isNull())
            return Walk::Refused;
    } else if (isGradient(style)) {
        quint32 type = 0;
        quint32 spread = 0;
        quint32 mode = 0;
        quint32 interpolation = 0;
        quint32 stopCount = 0;
        stream >> type >> spread >> mode >> interpolation >> stopCount;
        if (stream.status() != QDataStream::Ok)
            return Walk::Refused; // no count to check
        if (knownCodes
            && (type > QGradient::ConicalGradient || spread > QGradient::RepeatSpread
                || mode > QGradient::ObjectMode
                || interpolation > QGradient::ComponentInterpolation))
            return Walk::Refused;
        if (stopCount > quint64(device.bytesAvailable()) / gradientStopBytes)
            return Walk::Refused;
        // Qt writes stops sorted within 0 to 1; other stops Qt would drop
        // one by one, with a warning each and quadratic work.
        double last = -1;
        for (quint32 i = 0; i < stopCount; ++i) {
            double position = 0;
            stream >> position;
            if (stream.status() != QDataStream::Ok)
                return Walk::Short;
            if (!(position >= 0 && position <= 1 && position > last))
                return Walk::Refused;
            last = position;
            if (!skipped(stream, colourBytes))
                return Walk::Short;
        }
        if (type == QGradient::RadialGradient) {
            double centreX = 0, centreY = 0, focalX = 0, focalY = 0, radius = 0;
            stream >> centreX >> centreY >> focalX >> focalY >> radius;
            if (stream.status() != QDataStream::Ok)
                return Walk::Short;
            // Qt's reader moves a focal point that lies outside the radius
            // (through the centre for a negative radius): such a brush would
            // not read back as it was written, and moves again at each read.
            const QPointF focal
                = QRadialGradient(QPointF(centreX, centreY), radius, QPointF(focalX, focalY))
                      .focalPoint();
            if (!(focal.x() == focalX && focal.y() == focalY))
                return Walk::Refused;
        } else if (!skipped(stream, type == QGradient::LinearGradient ? 4 * 8 : 3 * 8)) {
            return Walk::Short;
        }
    }
    return skipped(stream, transformBytes) ? Walk::Fits : Walk::Short;
}

/// Walks a pen's stream form (Qt_4_8 layout) up to its dash count.
Walk walkPen(QDataStream &stream, const QIODevice &device, ZrQtPaintLimits limits)
{
    quint16 styles = 0;
    bool cosmetic = false;
    double width = 0;
    stream >> styles;
    if (stream.status() != QDataStream::Ok)
        return Walk::Short;
    if (limits == ZrQtPaintLimits::PlainPenKnownCodes && !knownPenStyles(styles))
        return Walk::Refused;
    stream >> cosmetic >> width;
    if (stream.status() != QDataStream::Ok)
        return Walk::Short;
    const Walk brush = walkBrush(stream, device, limits, true);
    if (brush != Walk::Fits)
        return brush;
    double miterLimit = 0;
    quint32 dashCount = 0;
    stream >> miterLimit >> dashCount;
    if (stream.status() != QDataStream::Ok)
        return Walk::Short;
    return dashCount <= quint64(device.bytesAvailable()) / 8 ? Walk::Fits : Walk::Refused;
}

/// Runs the walk on the bytes ahead and puts the device back; a refusal
/// marks the stream ReadCorruptData.
bool fitsAhead(QDataStream &stream, ZrQtPaintLimits limits, bool pen)
{
    if (stream.status() != QDataStream::Ok)
        return false; // Qt's readers go on reading counts from a failed stream
    QIODevice *device = stream.device();
    if (!device || device->isTransactionStarted() || stream.version() != QDataStream::Qt_4_8)
        return true;
    device->startTransaction();
    const Walk walk
        = pen ? walkPen(stream, *device, limits) : walkBrush(stream, *device, limits, false);
    device->rollbackTransaction();
    stream.resetStatus();
    if (walk != Walk::Refused)
        return true;
    ZrReadingContext::refuse(ZrReadingContext::Refusal::PenOrBrush);
    stream.setStatus(QDataStream::ReadCorruptData);
    return false;
}
/// fitsAhead, answered by kept (the kept pen or brush ahead, or null) when
/// it passed it before.
bool fitsKeptOrAhead(QDataStream &stream, ZrQtPaintLimits limits, ZrPaintReadMemo::Kind kind,
    ZrPaintReadMemo::Entry *kept)
{
    if (kept && kept->passes(limits))
        return true;
    if (!fitsAhead(stream, limits, kind == ZrPaintReadMemo::Pen))
        return false;
    if (kept)
        kept->notePass(limits);
    return true;
}

/// The checked read of a pen or brush (Value), or the kept one ahead.
template<typename Value>
bool readChecked(QDataStream &stream, Value &value, ZrPaintReadMemo::Kind kind)
{
    constexpr ZrQtPaintLimits limits = ZrQtPaintLimits::QtForms;
    ZrPaintReadMemo::Entry *kept = ZrPaintReadMemo::find(stream, kind);
    if (kept && kept->passes(limits)) {
        ZrMemoryStream::skip(stream, kept->bytes.size());
        if constexpr (std::is_same_v<Value, QPen>)
            value = kept->pen;
        else
            value = kept->brush;
        return true;
    }
    if (!fitsKeptOrAhead(stream, limits, kind, kept))
        return false;
    const std::optional<QByteArrayView> before = ZrMemoryStream::bytesAhead(stream);
    Value read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    value = read;
    if (before)
        ZrPaintReadMemo::keep(*before, stream, limits, read);
    return true;
}
} // namespace

bool qtPenFitsStream(QDataStream &stream, ZrQtPaintLimits limits)
{
    return fitsKeptOrAhead(
        stream, limits, ZrPaintReadMemo::Pen, ZrPaintReadMemo::find(stream, ZrPaintReadMemo::Pen));
}

bool qtBrushFitsStream(QDataStream &stream, ZrQtPaintLimits limits)
{
    return fitsKeptOrAhead(stream, limits, ZrPaintReadMemo::Brush,
        ZrPaintReadMemo::find(stream, ZrPaintReadMemo::Brush));
}

bool readQtPen(QDataStream &stream, QPen &pen)
{
    return readChecked(stream, pen, ZrPaintReadMemo::Pen);
}

bool readQtBrush(QDataStream &stream, QBrush &brush)
{
    return readChecked(stream, brush, ZrPaintReadMemo::Brush);
}

bool readQtColor(QDataStream &stream, QColor &colour)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    QIODevice *device = stream.device();
    if (device) {
        const QByteArray model = device->peek(1);
        if (model.size() == 1
            && (qint8(model.at(0)) < QColor::Invalid || qint8(model.at(0)) > QColor::ExtendedRgb)) {
            ZrReadingContext::refuse(ZrReadingContext::Refusal::PenOrBrush);
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
    }
    QColor read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    colour = read;
    return true;
}

double qPenWidth(double width)
{
    constexpr double widest = 32767;
    return width > 0 ? std::min(width, widest) : 0.0; // NaN gives 0
}

namespace {
/// Above any width a text reads as: the length parser's error sentinel.
constexpr double unreadableWidthPt = 1e8;

/// The width in points a width text gives, the sentinel for an unreadable
/// one.
double parsedPoints(const QString &text)
{
    ZrLength length;
    length.unit = ZrLength::Point;
    length.defaultUnit = ZrLength::Point;
    length.setText(text);
    return length.toPoints();
}

/// The width in points a width text gives; 0.25 for an unreadable one.
double widthTextPoints(const QString &text)
{
    const double points = parsedPoints(text);
    return points > unreadableWidthPt ? 0.25 : points;
}

/// "1pt" in points, parsed once: pens are made on every paint.
double defaultWidthPt()
{
    static const double points = widthTextPoints(QStringLiteral("1pt"));
    return points;
}
} // namespace

ZrPen::ZrPen()
    : widthText(QStringLiteral("1pt")),
      widthPt(defaultWidthPt()),
      parsedWidthText(widthText),
      parsedWidthPt(widthPt)
{
    pen.setWidthF(penUnits(widthPt, dpi));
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
    if (text.isNull() || text != parsedWidthText) {
        parsedWidthPt = widthTextPoints(text);
        parsedWidthText = text;
    }
    widthText = text;
    widthPt = parsedWidthPt;
    pen.setWidthF(penUnits(widthPt, dpi));
}

std::optional<double> typedPenWidthPt(const QString &text)
{
    const double points = parsedPoints(text);
    if (!(points >= 0 && points <= ZrPen::maxWidthPt))
        return std::nullopt;
    return points;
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
