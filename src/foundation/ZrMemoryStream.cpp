/*
 * Lets readers inspect the rest of an in-memory document through bytesAhead and then step over
 * what they used with skip.
 */
#include "ZrMemoryStream.h"

#include <QBuffer>

std::optional<QByteArrayView> ZrMemoryStream::bytesAhead(const QDataStream &stream)
{
    if (stream.status() != QDataStream::Ok || stream.version() != QDataStream::Qt_4_8
        || stream.byteOrder() != QDataStream::BigEndian
        || stream.floatingPointPrecision() != QDataStream::DoublePrecision)
        return std::nullopt;
    const auto *buffer = qobject_cast<const QBuffer *>(stream.device());
    if (!buffer || !buffer->isReadable() || buffer->isTextModeEnabled()
        || buffer->isTransactionStarted())
        return std::nullopt;
    const QByteArray &data = buffer->data();
    const qint64 at = buffer->pos();
    if (at < 0 || at > data.size())
        return std::nullopt;
    // The view shares the buffer's bytes, so it must not outlive or span a change to them; at the
    // end it is empty.
    return QByteArrayView(data).sliced(qsizetype(at));
}

void ZrMemoryStream::skip(QDataStream &stream, qsizetype count)
{
    QIODevice *device = stream.device();
    device->seek(device->pos() + count);
}
