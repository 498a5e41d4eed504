#pragma once

#include "ZrEditData.h"

#include <array>

/// The rectangle's style record: the base record and one mark record per
/// side (A->B, B->C, D->C, A->D).
class ZrEditDataRect : public ZrEditData
{
public:
    /// Every side without a mark, size 10, in its own direction.
    ZrEditDataRect();

    /// Base record, version 2, the four side records.
    void write(QDataStream &stream) const override;
    /// A version of 0 or less leaves the sides as they are.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields (with `locked`) and the four sides.
    void assignFrom(const ZrEditDataRect &other);

    qint16 version = 2;
    std::array<ZrEdgeData, 4> edges;

private:
    bool readEdges(QDataStream &stream, qint16 storedVersion);
};
