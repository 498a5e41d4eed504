/*
 * Keeps a triangle's base style and three side records, written after a version number without a
 * count. The current and format-4 readers fill the same array but expect sides from different
 * versions.
 */
#include "ZrEditDataTriangle.h"

#include "ZrEdgeRecords.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
// The first current-generation version held no edges.
constexpr qint16 firstVersionWithEdges = 2;
} // namespace

ZrEditDataTriangle::ZrEditDataTriangle()
{
    edges.fill(ZrEdgeRecords::defaultEdge());
}

void ZrEditDataTriangle::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion;
    for (const ZrEdgeData &edge : edges)
        edge.write(stream);
}

bool ZrEditDataTriangle::readV5(QDataStream &stream)
{
    // Sides are read from version 2 here, but from version 1 in format 4, so the two limits are
    // not interchangeable.
    return ZrEditData::readV5(stream)
        && ZrEdgeRecords::readVersioned(stream, ZrRecordRead::StreamOrder, firstVersionWithEdges,
            edges.data(), int(edges.size()));
}

bool ZrEditDataTriangle::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream)
        && ZrEdgeRecords::readVersioned(
            stream, ZrRecordRead::LegacyOrder, 1, edges.data(), int(edges.size()));
}

bool ZrEditDataTriangle::readV3(QDataStream &stream)
{
    // The edges keep whatever values they had before the call.
    return ZrEditData::readV3(stream);
}

void ZrEditDataTriangle::assignFrom(const ZrEditDataTriangle &other)
{
    // The lock belongs to this record and must survive the base `assign`, which overwrites it.
    const bool keptLock = locked;
    assign(other);
    locked = keptLock;
    edges = other.edges;
}
