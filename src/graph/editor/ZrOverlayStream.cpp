/*
 * Frames overlay blocks in two formats: a caller checks tag and version first, reads its fields,
 * then compares the closing tag. In the current format a wrong tag, version or count marks the
 * stream damaged, so later reads stop at their isOk test; a differing legacy tag just answers
 * false. Both count readers end in one shared plausibility check.
 */
#include "ZrOverlayStream.h"

#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"

#include <QIODevice>

namespace ZrOverlayStream {
namespace {
bool countFits(QDataStream &stream, qint64 minItemBytes, qint32 count)
{
    if (!ZrRecordRead::isOk(stream))
        return false;
    const qint64 left = stream.device() ? stream.device()->bytesAvailable() : 0;
    // Dividing the bytes left, rather than multiplying the count, cannot overflow. With 30 bytes
    // left and items of at least 7, a count of 4 passes and 5 is refused. minItemBytes must not be
    // zero.
    if (count < 0 || (count > 0 && count > left / minItemBytes)) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    return true;
}
} // namespace

QString endTag(const QString &tag)
{
    return QLatin1Char('/') + tag + QLatin1Char('/');
}

bool readHeader(QDataStream &stream, const QString &tag, int first, int last, int &version)
{
    if (!ZrRecordRead::isOk(stream))
        return false;
    QString read;
    stream >> read;
    if (!ZrRecordRead::isOk(stream))
        return false;
    if (read != tag) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    quint8 byte = 0;
    stream >> byte;
    version = byte;
    if (!ZrRecordRead::isOk(stream))
        return false;
    if (version < first || version > last) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    return true;
}

bool readListHeader(QDataStream &stream, const QString &tag, int first, int &version)
{
    if (!readHeader(stream, tag, 0, 255, version))
        return false;
    // The byte is reinterpreted as signed, so 255 becomes -1 and can pass where first is negative.
    version = qint8(quint8(version));
    if (version < first) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    return true;
}

bool readCount(QDataStream &stream, qint64 minItemBytes, qint32 &count)
{
    count = 0;
    if (ZrRecordRead::isOk(stream))
        stream >> count;
    return countFits(stream, minItemBytes, count);
}

qint64 smallestBlock(const QString &tag)
{
    // QDataStream writes a string as a 4-byte length and two bytes per character: a four-letter
    // tag gives 4 + 8 + 1 = 13.
    return 4 + 2 * qint64(tag.size()) + 1;
}

bool readLegacyHeader(QDataStream &stream, const QString &tag, qint16 &version)
{
    return ZrRecordRead::isOk(stream) && legacyString(stream) == tag
        && ZrRecordRead::readVersion(stream, ZrRecordRead::LegacyOrder, version) && version > 0;
}

bool readLegacyEndTag(QDataStream &stream, const QString &tag)
{
    return legacyString(stream) == endTag(tag);
}

bool readLegacyCount(QDataStream &stream, qint64 minItemBytes, qint32 &count)
{
    count = ZrRecordRead::isOk(stream) ? legacyInt32(stream) : 0;
    return countFits(stream, minItemBytes, count);
}

qint64 smallestLegacyRecord(const QString &tag)
{
    // One length byte, one byte per character and the 16-bit version: a four-letter tag gives 7.
    return 1 + qint64(tag.size()) + 2;
}
} // namespace ZrOverlayStream
