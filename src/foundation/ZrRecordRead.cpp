#include "ZrRecordRead.h"

#include "ZrLegacyArchive.h"

bool ZrRecordRead::isOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

void ZrRecordRead::markDamaged(QDataStream &stream)
{
    stream.setStatus(QDataStream::ReadCorruptData);
}

bool ZrRecordRead::readVersion(QDataStream &stream, VersionOrder order, qint16 &version)
{
    if (!isOk(stream))
        return false;
    if (order == LegacyOrder)
        readLegacyInt16(stream, version);
    else
        stream >> version;
    return isOk(stream);
}
