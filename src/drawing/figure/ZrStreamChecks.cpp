#include "ZrStreamChecks.h"

#include "ZrGlobals.h"

#include <QIODevice>
#include <QtEndian>

namespace {
// Sizes in Qt's version-12 stream forms.
constexpr qint64 colourBytes = 11;
constexpr qint64 transformBytes = 9 * 8;
constexpr qint64 gradientStopBytes = 8 + colourBytes;
// Style bits, the cosmetic flag and the width.
constexpr qint64 penHeadBytes = 2 + 1 + 8;
constexpr qint64 miterLimitBytes = 8;
constexpr int texturePattern = Qt::TexturePattern;

// The big-endian quint32 at offset ahead of the stream's position, or -1
// when the device holds fewer bytes.
qint64 peekCount(const QDataStream &stream, qint64 offset)
{
    QIODevice *device = stream.device();
    if (!device)
        return -1;
    const QByteArray ahead = device->peek(offset + 4);
    if (ahead.size() < offset + 4)
        return -1;
    return qFromBigEndian<quint32>(ahead.constData() + offset);
}

int peekByte(const QDataStream &stream, qint64 offset)
{
    QIODevice *device = stream.device();
    if (!device)
        return -1;
    const QByteArray ahead = device->peek(offset + 1);
    return ahead.size() < offset + 1 ? -1 : quint8(ahead.at(int(offset)));
}

// Bytes of the brush at offset, its gradient stops checked against the
// bytes left; -1 when it cannot fit, -2 for a texture.
qint64 brushBytes(const QDataStream &stream, qint64 offset)
{
    const int style = peekByte(stream, offset);
    if (style < 0)
        return -1;
    qint64 size = 1 + colourBytes;
    if (style == texturePattern)
        return -2;
    if (style >= Qt::LinearGradientPattern && style <= Qt::ConicalGradientPattern) {
        // Type, spread, coordinate mode and interpolation mode, then stops.
        const qint64 typeAt = offset + size;
        const qint64 type = peekCount(stream, typeAt);
        const qint64 stops = peekCount(stream, typeAt + 16);
        const qint64 left = ZrStreamChecks::bytesLeft(stream);
        if (type < 0 || stops < 0 || (left >= 0 && stops > left / gradientStopBytes))
            return -1;
        size += 16 + 4 + stops * gradientStopBytes;
        // Linear: two points; radial: two points and a radius; conical
        // (and any other type): a point and an angle.
        size += type == 0 ? 32 : type == 1 ? 40 : 24;
    }
    return size + transformBytes;
}
} // namespace

bool ZrStreamChecks::canRead(const QDataStream &stream, int formatVersion)
{
    return documentFormatVersion == formatVersion && isOk(stream);
}

bool ZrStreamChecks::isOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

void ZrStreamChecks::markDamaged(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}

qint64 ZrStreamChecks::bytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return -1;
    return device->bytesAvailable();
}

bool ZrStreamChecks::countFits(QDataStream &stream, qint64 count, qint64 minBytes)
{
    const qint64 left = bytesLeft(stream);
    if (count >= 0 && (left < 0 || count <= left / qMax<qint64>(minBytes, 1)))
        return true;
    markDamaged(stream);
    return false;
}

bool ZrStreamChecks::qtBrushFits(QDataStream &stream)
{
    if (brushBytes(stream, 0) != -1)
        return true;
    markDamaged(stream);
    return false;
}

bool ZrStreamChecks::qtPenFits(QDataStream &stream)
{
    const qint64 brush = brushBytes(stream, penHeadBytes);
    if (brush >= 0) {
        const qint64 dashes = peekCount(stream, penHeadBytes + brush + miterLimitBytes);
        const qint64 left = bytesLeft(stream);
        if (dashes >= 0 && (left < 0 || dashes <= left / 8))
            return true;
    }
    markDamaged(stream);
    return false;
}
