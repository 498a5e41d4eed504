#include "ZrEditDataRect.h"

#include "ZrEdgeRecords.h"
#include "ZrLegacyArchive.h"
#include "ZrStreamChecks.h"

#include <QDataStream>

namespace {
constexpr qint16 currentVersion = 2;
} // namespace

ZrFourSideRecord::ZrFourSideRecord()
{
    edges.fill(ZrEdgeRecords::defaultEdge());
}

void ZrFourSideRecord::write(QDataStream &stream) const
{
    ZrEditData::write(stream);
    stream << currentVersion;
    for (const ZrEdgeData &edge : edges)
        edge.write(stream);
}

bool ZrFourSideRecord::readEdges(QDataStream &stream, qint16 storedVersion)
{
    if (!ZrStreamChecks::isOk(stream))
        return false;
    if (storedVersion < 1)
        return true;
    return ZrEdgeRecords::read(stream, edges.data(), int(edges.size()));
}

bool ZrFourSideRecord::readV5(QDataStream &stream)
{
    if (!ZrEditData::readV5(stream))
        return false;
    qint16 stored = 0;
    stream >> stored;
    return readEdges(stream, stored);
}

bool ZrFourSideRecord::readV4(QDataStream &stream)
{
    if (!ZrEditData::readV4(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    return readEdges(stream, stored);
}

bool ZrFourSideRecord::readV3(QDataStream &stream)
{
    if (!ZrEditData::readV3(stream))
        return false;
    qint16 stored = 0;
    readLegacyInt16(stream, stored);
    return readEdges(stream, stored);
}

void ZrFourSideRecord::assignSides(const ZrFourSideRecord &other)
{
    assign(other);
    edges = other.edges;
}
