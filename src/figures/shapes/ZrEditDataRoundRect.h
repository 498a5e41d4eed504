#pragma once

#include "ZrEditData.h"

/// The rounded rectangle's style record: the base record and the corner
/// radius in page units.
class ZrEditDataRoundRect : public ZrEditData
{
public:
    static constexpr qint32 defaultRadius = 1000;
    /// Half the largest coordinate a document holds, either way: the radius
    /// handle, placed the radius from corner A, stays readable for a
    /// figure anywhere near the pages, and a corner never flattens into
    /// millions of segments.
    static constexpr qint32 largestRadius = 15000000;
    static bool radiusFits(qint64 radius)
    {
        return radius >= -largestRadius && radius <= largestRadius;
    }

    /// Base record, version 2, radius.
    void write(QDataStream &stream) const override;
    /// A version below 2 leaves the radius as it is; a radius that does not
    /// fit marks the stream damaged, here and in the older generations.
    bool readV5(QDataStream &stream) override;
    /// A version below 1 leaves the radius as it is.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields (with `locked`) and the radius.
    void assignFrom(const ZrEditDataRoundRect &other);
    /// The radius of new figures: "RoundRect"/"Radius"; one that does not
    /// fit gives the default.
    void loadDefaults();

    qint16 version = 2;
    qint32 radius = defaultRadius;

private:
    bool readLegacyRadius(QDataStream &stream);
};
