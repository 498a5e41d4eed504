#include "ZrPenStreamCheck.h"

#include <QDataStream>
#include <QGradient>
#include <QIODevice>
#include <QtEndian>

namespace {
/// Sizes of the stream form of version 12 (Qt 4.8).
constexpr qint64 penStyleBytes = 3; // style, cap and join; the cosmetic flag
constexpr qint64 doubleBytes = 8;
constexpr qint64 colourBytes = 11; // spec, alpha, red, green, blue, padding
constexpr qint64 intBytes = 4;
constexpr qint64 pointBytes = 2 * doubleBytes;
constexpr qint64 transformBytes = 9 * doubleBytes;
constexpr qint64 gradientStopBytes = doubleBytes + colourBytes;

enum BrushStyle : quint8 {
    LinearGradient = Qt::LinearGradientPattern,
    RadialGradient = Qt::RadialGradientPattern,
    ConicalGradient = Qt::ConicalGradientPattern,
    Texture = Qt::TexturePattern
};

/// Walks the bytes ahead of the device's position without reading them.
class Lookahead
{
public:
    explicit Lookahead(QDataStream &stream)
        : m_stream(stream),
          m_device(stream.device()),
          m_left(m_device ? m_device->bytesAvailable() : 0)
    { }

    /// False when fewer than n bytes are left past the walked ones.
    bool skip(qint64 n)
    {
        if (n > m_left - m_offset)
            return false;
        m_offset += n;
        return true;
    }
    bool byte(quint8 &value)
    {
        const QByteArray bytes = m_device->peek(m_offset + 1);
        if (!skip(1) || bytes.size() < m_offset)
            return false;
        value = quint8(bytes.at(int(m_offset - 1)));
        return true;
    }
    bool count(quint32 &value)
    {
        const QByteArray bytes = m_device->peek(m_offset + intBytes);
        if (!skip(intBytes) || bytes.size() < m_offset)
            return false;
        const char *data = bytes.constData() + (m_offset - intBytes);
        value = m_stream.byteOrder() == QDataStream::BigEndian ? qFromBigEndian<quint32>(data)
                                                               : qFromLittleEndian<quint32>(data);
        return true;
    }
    /// False when count items of itemBytes each do not fit.
    bool items(quint32 count, qint64 itemBytes) { return skip(qint64(count) * itemBytes); }
    qint64 left() const { return m_left - m_offset; }

private:
    QDataStream &m_stream;
    QIODevice *m_device;
    qint64 m_left;
    qint64 m_offset = 0;
};

/// Walks one brush; false only when a count runs past the end.
bool brushFits(Lookahead &ahead, bool &complete)
{
    quint8 style = 0;
    complete = ahead.byte(style) && ahead.skip(colourBytes);
    if (!complete)
        return true;
    // A stored image cannot be walked; no pen of this program has one.
    if (style == Texture)
        return false;
    if (style == LinearGradient || style == RadialGradient || style == ConicalGradient) {
        // Type, spread, coordinate mode, interpolation mode; the stored type
        // (not the brush style) decides the points that follow the stops.
        quint32 type = 0;
        quint32 stops = 0;
        complete = ahead.count(type) && ahead.skip(3 * intBytes) && ahead.count(stops);
        if (!complete)
            return true;
        if (!ahead.items(stops, gradientStopBytes))
            return false;
        const qint64 points = type == QGradient::LinearGradient ? 2 * pointBytes
            : type == QGradient::RadialGradient                 ? 2 * pointBytes + doubleBytes
                                                                : pointBytes + doubleBytes;
        complete = ahead.skip(points);
        if (!complete)
            return true;
    }
    complete = ahead.skip(transformBytes);
    return true;
}
} // namespace

bool penFitsStream(QDataStream &stream)
{
    if (!stream.device())
        return true;
    Lookahead ahead(stream);
    if (!ahead.skip(penStyleBytes + doubleBytes))
        return true;
    bool complete = false;
    if (!brushFits(ahead, complete))
        return false;
    quint32 dashes = 0;
    if (!complete || !ahead.skip(doubleBytes) || !ahead.count(dashes))
        return true;
    return ahead.items(dashes, doubleBytes);
}

bool brushFitsStream(QDataStream &stream)
{
    if (!stream.device())
        return true;
    Lookahead ahead(stream);
    bool complete = false;
    return brushFits(ahead, complete);
}
