#include "ZrEditDataTriangle.h"

#include "ZrEdgeRecords.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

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
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    if (!ZrStreamChecks::isOk(stream))
        return false;
    return stored < firstVersionWithEdges
        || ZrEdgeRecords::read(stream, edges.data(), int(edges.size()));
}

bool ZrEditDataTriangle::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    if (!ZrStreamChecks::isOk(stream))
        return false;
    return stored < 1 || ZrEdgeRecords::read(stream, edges.data(), int(edges.size()));
}

bool ZrEditDataTriangle::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream);
}

void ZrEditDataTriangle::assignFrom(const ZrEditDataTriangle &other)
{
    const bool keptLock = locked;
    assign(other);
    locked = keptLock;
    edges = other.edges;
}
