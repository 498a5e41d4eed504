#pragma once

#include "ZrEditData.h"

#include <QVector>

/// The regular polygons' style record: the base record, the number of
/// sides and one side record per side (record i for the side from vertex i
/// to vertex i + 1, the last back to vertex 0).
class ZrEditDataRegPoly : public ZrEditData
{
public:
    static constexpr int minSides = 2;
    static constexpr int maxSides = 1000;
    static constexpr int defaultSides = 5;

    /// Base record, version 2, sides, qint32 count, the records.
    void write(QDataStream &stream) const override;
    /// A count that is negative or larger than the bytes left marks the
    /// stream damaged; version 1 or less leaves sides and list as they are.
    bool readV5(QDataStream &stream) override;
    /// The older generations kept a table of exactly 30 sides.
    bool readV4(QDataStream &stream) override;
    /// As readV4 with the table stored last side first.
    bool readV3(QDataStream &stream) override;
    /// Pen, brush, width text, the list and sides; not `locked`.
    void assignFrom(const ZrEditDataRegPoly &other);
    /// "RegPoly"/"Sides" (default 5), then the list resized to it.
    void loadDefaults();
    /// The list brought to exactly count records, new ones default.
    void resizeEdges(int count);
    /// Record i, or a default record where the list is shorter.
    ZrEdgeData edge(int i) const;
    /// The dialog's apply step: the typed sides (2 to 1000, else refused
    /// and nothing changes), record written to side index, the list resized.
    bool applyDialog(int index, const ZrEdgeData &record, const QString &sidesText);

    /// A stored or configured count brought into range: below 2 the
    /// default, above 1000 the most.
    static int boundedSides(qint64 stored);

    qint16 version = 2;
    qint32 sides = defaultSides;
    QVector<ZrEdgeData> edges;

private:
    bool readLegacy(QDataStream &stream, bool lastFirst);
};
