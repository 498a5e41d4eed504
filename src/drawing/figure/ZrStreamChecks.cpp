/*
 * Checks that readers make on a document stream: its generation and status, and whether counts,
 * coordinates and pictures stay within limits. A refusal reports its cause to the reading context
 * if the stream had no error yet, then sets the corrupt status, after which canRead and isOk
 * answer false.
 */
#include "ZrStreamChecks.h"

#include "ZrGlobals.h"
#include "ZrReadingContext.h"

#include <QIODevice>

#include <cmath>

bool ZrStreamChecks::canRead(const QDataStream &stream, int formatVersion)
{
    return documentFormatVersion == formatVersion && isOk(stream);
}

bool ZrStreamChecks::isOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

namespace {
using Refusal = ZrReadingContext::Refusal;

/// Names the cause of the stream's first error to the reading context.
void refuse(QDataStream &stream, Refusal cause)
{
    if (stream.status() == QDataStream::Ok)
        ZrReadingContext::refuse(cause);
}
} // namespace

void ZrStreamChecks::markDamaged(QDataStream &stream)
{
    refuse(stream, Refusal::Damaged);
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
    // Dividing the bytes left avoids an overflow in count times minBytes: 90 bytes at 18 each
    // allow 5 entries and refuse 6. On a device of unknown size only negative counts are refused.
    if (count >= 0 && (left < 0 || count <= left / qMax<qint64>(minBytes, 1)))
        return true;
    refuse(stream, Refusal::Count);
    markDamaged(stream);
    return false;
}

bool ZrStreamChecks::coordinatesFit(QDataStream &stream, const ZrVector &position)
{
    // NaN fails both comparisons.
    if (std::abs(position.x) <= largestCoordinate && std::abs(position.y) <= largestCoordinate)
        return true;
    refuse(stream, Refusal::Coordinate);
    markDamaged(stream);
    return false;
}

bool ZrStreamChecks::imageFits(QDataStream &stream, int maxWidth, int maxHeight)
{
    // The null marker, the PNG signature, the IHDR chunk's length and name,
    // then its width and height, all big-endian.
    constexpr int markerBytes = 4;
    constexpr int signatureBytes = 8;
    constexpr int sizeAt = markerBytes + signatureBytes + 8;
    constexpr int headerBytes = sizeAt + 8;
    static const QByteArray signature("\x89PNG\r\n\x1a\n", signatureBytes);
    QIODevice *device = stream.device();
    if (!isOk(stream) || !device)
        return false;
    // Peeking leaves the position unchanged, so the caller can still read the whole picture from
    // its marker.
    const QByteArray head = device->peek(headerBytes);
    const auto bigEndian = [&head](int at) {
        return quint32(quint8(head.at(at))) << 24 | quint32(quint8(head.at(at + 1))) << 16
            | quint32(quint8(head.at(at + 2))) << 8 | quint32(quint8(head.at(at + 3)));
    };
    // A zero marker means a null picture with no PNG after it, so there is no size to check.
    if (head.size() >= markerBytes && bigEndian(0) == 0)
        return true;
    if (head.size() == headerBytes && head.mid(markerBytes, signatureBytes) == signature
        && head.mid(sizeAt - 4, 4) == "IHDR") {
        const quint32 width = bigEndian(sizeAt);
        const quint32 height = bigEndian(sizeAt + 4);
        // The sizes sit at bytes 20 and 24 and are compared unsigned, so a huge width cannot pass
        // as a negative number.
        if (width <= quint32(maxWidth) && height <= quint32(maxHeight))
            return true;
    }
    refuse(stream, Refusal::Picture);
    markDamaged(stream);
    return false;
}
