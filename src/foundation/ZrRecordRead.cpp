/*
 * Keeps the stream's status and the reading context's refusal cause in step while a record's
 * version and fields are read.
 */
#include "ZrRecordRead.h"

#include "ZrLegacyArchive.h"
#include "ZrReadingContext.h"

bool ZrRecordRead::isOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

void ZrRecordRead::markDamaged(QDataStream &stream)
{
    // Tested before the status changes: on a stream that had already failed, this later damage is
    // not reported as the cause.
    if (isOk(stream))
        ZrReadingContext::refuse(ZrReadingContext::Refusal::Damaged);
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

void ZrRecordRead::refuseValue(QDataStream &stream)
{
    if (isOk(stream))
        ZrReadingContext::refuse(ZrReadingContext::Refusal::RecordValue);
    stream.setStatus(QDataStream::ReadCorruptData);
}
