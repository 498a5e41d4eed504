/*
 * Saves and restores a polygon's style as the base record followed by a version, a count and that
 * many side records. Each reader runs the matching base reader first and goes on to the sides if
 * that succeeded, because the side data follows the base bytes in the stream. The current form
 * carries its own count, while the two older forms share one fixed-size table.
 */
#include "ZrEditDataPolygon.h"

#include "ZrEdgeRecords.h"
#include "ZrLegacyArchive.h"
#include "ZrRecordRead.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
constexpr qint16 firstVersionWithEdges = 2;
// The older generations' fixed table of sides.
constexpr int legacyEdgeCount = 40;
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
    return ZrEditData::readV5(stream)
        && ZrRecordRead::versioned(stream, ZrRecordRead::StreamOrder, firstVersionWithEdges, *this,
            [&](ZrEditDataPolygon &read, qint16) {
                return ZrEdgeRecords::readCounted(stream, read.edges);
            });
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
    return ZrRecordRead::versioned(
        stream, ZrRecordRead::LegacyOrder, 1, *this, [&](ZrEditDataPolygon &read, qint16) {
            return ZrEdgeRecords::readTable(stream, read.edges, legacyEdgeCount);
        });
}

void ZrEditDataPolygon::assignFrom(const ZrEditDataPolygon &other)
{
    // The base `assign` copies the lock too, so this record's own value is put aside first and
    // restored after it.
    const bool keptLock = locked;
    assign(other);
    locked = keptLock;
    edges = other.edges;
}

void ZrEditDataPolygon::padEdges(int count)
{
    // Three records padded to 5 gain two; a list already longer than the count is not cut.
    while (edges.size() < count)
        edges.append(ZrEdgeRecords::defaultEdge());
}

ZrEdgeData ZrEditDataPolygon::edge(int i) const
{
    return i >= 0 && i < edges.size() ? edges.at(i) : ZrEdgeRecords::defaultEdge();
}
