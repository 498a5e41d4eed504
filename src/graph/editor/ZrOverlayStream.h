#pragma once

#include <QDataStream>
#include <QString>

/// The framing the overlay blocks share: a tag, a one-byte version, the
/// fields and an end tag "/tag/" (the current format), or a tag string and
/// a 16-bit version in the older archive.
namespace ZrOverlayStream {
QString endTag(const QString &tag);
/// Reads the tag and the version. A wrong tag or a version outside
/// first..last marks the stream ReadCorruptData; answers whether the fields
/// follow on a healthy stream.
bool readHeader(QDataStream &stream, const QString &tag, int first, int last, int &version);
/// As readHeader with a signed version byte (the lists).
bool readListHeader(QDataStream &stream, const QString &tag, int first, int &version);
/// Reads an item count; a negative count or one that the bytes left cannot
/// hold (each item at least minItemBytes) marks the stream damaged.
bool readCount(QDataStream &stream, qint64 minItemBytes, qint32 &count);
/// The smallest current block of the tag: the tag and the version byte.
qint64 smallestBlock(const QString &tag);

/// An older record's tag and version: false, reading no further, when the
/// tag differs or the version is not positive.
bool readLegacyHeader(QDataStream &stream, const QString &tag, qint16 &version);
/// Reads the end tag string; whether it is "/tag/".
bool readLegacyEndTag(QDataStream &stream, const QString &tag);
/// As readCount for a little-endian count.
bool readLegacyCount(QDataStream &stream, qint64 minItemBytes, qint32 &count);
/// The smallest older record of the tag: the tag string and the version.
qint64 smallestLegacyRecord(const QString &tag);
} // namespace ZrOverlayStream
