#pragma once

#include "ZrEditData.h"
#include "ZrRecordRead.h"

#include <array>

/// The record of the four-sided figures: the base record and one mark
/// record per side (A->B, B->C, D->C, A->D). The rectangles and the
/// quadrilaterals each derive their own record from it.
class ZrFourSideRecord : public ZrEditData
{
public:
    /// Every side without a mark, size 10, in its own direction.
    ZrFourSideRecord();

    /// Base record, version 2, the four side records.
    void write(QDataStream &stream) const override;
    /// A version of 0 or less leaves the sides as they are.
    bool readV5(QDataStream &stream) override;
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    qint16 version = 2;
    std::array<ZrEdgeData, 4> edges;

protected:
    /// Base fields (with `locked`) and the four sides.
    void assignSides(const ZrFourSideRecord &other);

private:
    bool readEdges(QDataStream &stream, ZrRecordRead::VersionOrder order);
};

/// The style record of the rectangle and the angled rectangle.
class ZrEditDataRect : public ZrFourSideRecord
{
public:
    /// Base fields (with `locked`) and the four sides.
    void assignFrom(const ZrEditDataRect &other) { assignSides(other); }
};
