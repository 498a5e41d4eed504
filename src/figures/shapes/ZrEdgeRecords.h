#pragma once

#include "ZrEditData.h"
#include "ZrRecordRead.h"

#include <QVector>

class QDataStream;

/// Side records of the polygon-like families' style records.
namespace ZrEdgeRecords {
/// A record as a family adds one: no arrow, size 10, its own direction.
ZrEdgeData defaultEdge();
/// count side records through the reader of the generation being read;
/// records[0..count) change only when all of them read cleanly.
bool read(QDataStream &stream, ZrEdgeData *records, int count);
/// A block's version, then the records from version firstWithEdges on; an
/// older version leaves them as they are.
bool readVersioned(QDataStream &stream, ZrRecordRead::VersionOrder order, qint16 firstWithEdges,
    ZrEdgeData *records, int count);
/// count records into list, which holds count records (default ones before
/// the read) when they all read cleanly and is left as it was otherwise.
bool readTable(QDataStream &stream, QVector<ZrEdgeData> &list, int count);
/// A qint32 count, checked against the bytes left (a count that cannot fit
/// marks the stream damaged), and that many records into list.
bool readCounted(QDataStream &stream, QVector<ZrEdgeData> &list);
} // namespace ZrEdgeRecords
