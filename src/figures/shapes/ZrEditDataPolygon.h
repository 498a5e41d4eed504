#pragma once

#include "ZrEditData.h"

#include <QVector>

/// The polygon's style record: the base record and a growable list of side
/// records, record i for the side from vertex i to vertex i + 1 (the last
/// back to vertex 0). The list may be shorter or longer than the polygon.
class ZrEditDataPolygon : public ZrEditData
{
public:
    /// Base record, version 2, qint32 count, the records.
    void write(QDataStream &stream) const override;
    /// A count that is negative or larger than the bytes left marks the
    /// stream damaged; version 1 or less leaves the list as it is.
    bool readV5(QDataStream &stream) override;
    /// The older generations kept a table of exactly 40 sides.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Pen, brush, width text and the list; not `locked`.
    void assignFrom(const ZrEditDataPolygon &other);
    /// Appends default records until the list holds count.
    void padEdges(int count);
    /// Record i, or a default record where the list is shorter.
    ZrEdgeData edge(int i) const;

    qint16 version = 2;
    QVector<ZrEdgeData> edges;

private:
    bool readLegacyEdges(QDataStream &stream);
};
