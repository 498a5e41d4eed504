#include "ZrEditDataPolygon.h"

#include "ZrEdgeRecords.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint16 firstVersionWithEdges = 2;
// The older generations' fixed table of sides.
constexpr int legacyEdgeCount = 40;
// qint32, qint32, quint8.
constexpr qint64 edgeRecordBytes = 9;
} // namespace

void ZrEditDataPolygon::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion << qint32(edges.size());
    for (const ZrEdgeData &record : edges)
        record.write(stream);
}

bool ZrEditDataPolygon::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < firstVersionWithEdges)
        return true;
    qint32 count = 0;
    stream >> count;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (count < 0) {
        ZrStreamChecks::markDamaged(stream);
        return false;
    }
    if (!ZrStreamChecks::countFits(stream, count, edgeRecordBytes))
        return false;
    QVector<ZrEdgeData> read(count, ZrEdgeRecords::defaultEdge());
    if (!ZrEdgeRecords::read(stream, read.data(), count))
        return false;
    edges = read;
    return true;
}

bool ZrEditDataPolygon::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readLegacyEdges(stream);
}

bool ZrEditDataPolygon::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readLegacyEdges(stream);
}

bool ZrEditDataPolygon::readLegacyEdges(QDataStream &stream)
{
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (stored < 1)
        return true;
    QVector<ZrEdgeData> read(legacyEdgeCount, ZrEdgeRecords::defaultEdge());
    if (!ZrEdgeRecords::read(stream, read.data(), legacyEdgeCount))
        return false;
    edges = read;
    return true;
}

void ZrEditDataPolygon::assignFrom(const ZrEditDataPolygon &other)
{
    const bool keptLock = locked;
    assign(other);
    locked = keptLock;
    edges = other.edges;
}

void ZrEditDataPolygon::padEdges(int count)
{
    while (edges.size() < count)
        edges.append(ZrEdgeRecords::defaultEdge());
}

ZrEdgeData ZrEditDataPolygon::edge(int i) const
{
    return i >= 0 && i < edges.size() ? edges.at(i) : ZrEdgeRecords::defaultEdge();
}
