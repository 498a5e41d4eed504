/*
 * Reads side records into temporaries and hands them to the caller after the last one has
 * succeeded, so a failed read leaves the caller's records alone. readCounted() goes through
 * readTable(), and that, like readVersioned(), through read().
 */
#include "ZrEdgeRecords.h"

#include "ZrStreamChecks.h"

#include <QDataStream>

#include <vector>

namespace {
constexpr qint32 defaultArrowSize = 10;
// qint32, qint32, quint8.
constexpr qint64 edgeRecordBytes = 9;
} // namespace

ZrEdgeData ZrEdgeRecords::defaultEdge()
{
    ZrEdgeData edge;
    edge.midSize = defaultArrowSize;
    return edge;
}

bool ZrEdgeRecords::read(QDataStream &stream, ZrEdgeData *records, int count)
{
    if (!ZrStreamChecks::isOk(stream))
        return false;
    std::vector<ZrEdgeData> read(records, records + count);
    for (ZrEdgeData &edge : read) {
        // The newest generation is tried first, and the first reader that succeeds takes the
        // record.
        if (!edge.readV5(stream) && !edge.readV4(stream) && !edge.readV3(stream))
            return false;
    }
    std::copy(read.begin(), read.end(), records);
    return true;
}

bool ZrEdgeRecords::readVersioned(QDataStream &stream, ZrRecordRead::VersionOrder order,
    qint16 firstWithEdges, ZrEdgeData *records, int count)
{
    qint16 stored = 0;
    if (!ZrRecordRead::readVersion(stream, order, stored))
        return false;
    // A block older than firstWithEdges succeeds without reading a record.
    return stored < firstWithEdges || read(stream, records, count);
}

bool ZrEdgeRecords::readTable(QDataStream &stream, QVector<ZrEdgeData> &list, int count)
{
    QVector<ZrEdgeData> table(count, defaultEdge());
    if (!read(stream, table.data(), count))
        return false;
    list = table;
    return true;
}

bool ZrEdgeRecords::readCounted(QDataStream &stream, QVector<ZrEdgeData> &list)
{
    qint32 count = 0;
    stream >> count;
    // The count is tested before readTable() allocates for it: 4 records need at least 36 bytes.
    if (!ZrStreamChecks::isOk(stream) || !ZrStreamChecks::countFits(stream, count, edgeRecordBytes))
        return false;
    return readTable(stream, list, count);
}
