/*
 * Stores the four side records directly after a version number, without a count, because the array
 * fixes how many there are. The three readers run their own generation's base reader first and
 * then share one edge reader.
 */
#include "ZrEditDataRect.h"

#include "ZrEdgeRecords.h"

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

bool ZrFourSideRecord::readV5(QDataStream &stream)
{
    return ZrEditData::readV5(stream) && readEdges(stream, ZrRecordRead::StreamOrder);
}

bool ZrFourSideRecord::readV4(QDataStream &stream)
{
    return ZrEditData::readV4(stream) && readEdges(stream, ZrRecordRead::LegacyOrder);
}

bool ZrFourSideRecord::readV3(QDataStream &stream)
{
    return ZrEditData::readV3(stream) && readEdges(stream, ZrRecordRead::LegacyOrder);
}

bool ZrFourSideRecord::readEdges(QDataStream &stream, ZrRecordRead::VersionOrder order)
{
    // Sides are expected from version 1 on in all three generations, so one lower limit serves
    // them all.
    return ZrEdgeRecords::readVersioned(stream, order, 1, edges.data(), int(edges.size()));
}

void ZrFourSideRecord::assignSides(const ZrFourSideRecord &other)
{
    assign(other);
    edges = other.edges;
}
