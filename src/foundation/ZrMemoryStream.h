#pragma once

#include <QByteArrayView>
#include <QDataStream>

#include <optional>

/// Direct access to the bytes of a stream that reads a document from memory
/// (a QBuffer), for readers that recognise or decode a run of fields without
/// a device read per field.
namespace ZrMemoryStream {
/// The bytes from the stream's position to the end of its device, when the
/// stream has not failed, reads the Qt_4_8 form (big-endian, doubles in
/// double precision) and its device is a QBuffer open for reading, not in
/// text mode and with no transaction; none otherwise.
std::optional<QByteArrayView> bytesAhead(const QDataStream &stream);
/// Moves the stream's device count bytes on; count lies within bytesAhead.
void skip(QDataStream &stream, qsizetype count);
} // namespace ZrMemoryStream
