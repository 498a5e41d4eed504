#pragma once

#include "ZrGlobals.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <cstring>

/// Sets the document format generation being read for a scope.
class ZrFormatVersionScope
{
public:
    explicit ZrFormatVersionScope(int version) : saved(documentFormatVersion)
    {
        documentFormatVersion = version;
    }
    ~ZrFormatVersionScope() { documentFormatVersion = saved; }
    ZrFormatVersionScope(const ZrFormatVersionScope &) = delete;
    ZrFormatVersionScope &operator=(const ZrFormatVersionScope &) = delete;

private:
    int saved;
};

/// The stream set to the version documents are written in.
inline QDataStream &prepared(QDataStream &stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    return stream;
}

/// The bytes a writer puts on a version-12 stream.
template<typename Write> QByteArray writtenBy(Write &&write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    write(prepared(stream));
    return bytes;
}

/// The bytes of the value on a version-12 stream.
template<typename T> QByteArray writtenValue(const T &value)
{
    return writtenBy([&value](QDataStream &out) { out << value; });
}

/// The bytes a writer puts on a version-12 stream, as hex.
template<typename Write> QByteArray writtenHex(Write write)
{
    return writtenBy(write).toHex();
}

/// Runs a reader over bytes in a generation; reports the bytes consumed and
/// the stream status.
struct ZrReadResult
{
    bool ok = false;
    qint64 consumed = 0;
    QDataStream::Status status = QDataStream::Ok;
};

template<typename Read> ZrReadResult readBytes(const QByteArray &bytes, int version, Read read)
{
    ZrFormatVersionScope scope(version);
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    ZrReadResult result;
    result.ok = read(stream);
    result.consumed = stream.device()->pos();
    result.status = stream.status();
    return result;
}

/// Little-endian pieces of hand-made older-generation bytes.
inline QByteArray le32(qint32 value)
{
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = char((quint32(value) >> (8 * i)) & 0xFF);
    return bytes;
}

inline QByteArray le16(qint16 value)
{
    return le32(value).left(2);
}

inline QByteArray leDouble(double value)
{
    QByteArray bytes(8, '\0');
    quint64 raw = 0;
    std::memcpy(&raw, &value, 8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((raw >> (8 * i)) & 0xFF);
    return bytes;
}

/// An older archive string (one-byte length, Latin-1).
inline QByteArray legacyString(const QByteArray &text)
{
    return char(text.size()) + text;
}
