#pragma once

#include "ZrRecordRead.h"

/// The version gate of the number line's and the normal curve's records.
namespace ZrPlaneRecordRead {
/// `ZrRecordRead::versioned`, except that a stored version below 1 marks
/// the stream damaged and answers false.
template<typename Record, typename Fields>
bool versionedBlock(QDataStream &stream, ZrRecordRead::VersionOrder order, qint16 firstWithFields,
    Record &record, Fields &&fields)
{
    qint16 version = 0;
    if (!ZrRecordRead::readVersion(stream, order, version))
        return false;
    if (version < 1) {
        ZrRecordRead::markDamaged(stream);
        return false;
    }
    if (version < firstWithFields)
        return true;
    return ZrRecordRead::intoCopy(
        stream, record, [&](Record &scratch) { return fields(scratch, version); });
}
} // namespace ZrPlaneRecordRead
