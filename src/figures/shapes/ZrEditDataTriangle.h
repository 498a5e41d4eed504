#pragma once

#include "ZrEditData.h"

#include <array>

/// The triangles' style record: the base record and one side record per
/// edge (0 A->B, 1 B->C, 2 C->A).
class ZrEditDataTriangle : public ZrEditData
{
public:
    /// Every edge without an arrow, size 10, in its own direction.
    ZrEditDataTriangle();

    /// Base record, version 2, the three edge records.
    void write(QDataStream &stream) const override;
    /// Version 1 or less leaves the edges as they are.
    bool readV5(QDataStream &stream) override;
    /// Version 0 or less leaves the edges as they are.
    bool readV4(QDataStream &stream) override;
    /// The base record only.
    bool readV3(QDataStream &stream) override;
    /// Pen, brush, width text and the edges; not `locked`.
    void assignFrom(const ZrEditDataTriangle &other);

    qint16 version = 2;
    std::array<ZrEdgeData, 3> edges;
};
