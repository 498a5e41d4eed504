#pragma once

#include "ZrEditData.h"

/// The style record of the arc figures: the base record, a centre mark,
/// three arrow heads (start, stop and one inside the arc) and the closure.
class ZrEditDataArc : public ZrEditData
{
public:
    ZrEditDataArc() = default;

    /// Base record, version 3, then the ten arc fields.
    void write(QDataStream &stream) const override;
    /// Versions below 3 leave the arc fields as they are.
    bool readV5(QDataStream &stream) override;
    /// Versions from 2: the centre size stored a third of today's, the
    /// arrow sizes twice.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields (with `locked`) and the ten arc fields.
    void assignFrom(const ZrEditDataArc &other);
    /// The ten keys of the settings group "Arc".
    void loadDefaults();

    qint16 version = 3;
    /// `ZrPointMark1` style, 0 none.
    qint32 centreStyle = 0;
    /// Page units.
    qint32 centreSize = 100;
    /// `ZrArrowMark1` styles.
    quint32 startArrow = 0;
    quint32 stopArrow = 0;
    quint32 midArrow = 0;
    quint8 startSize = 10;
    quint8 stopSize = 10;
    quint8 midSize = 10;
    /// Fraction of the arc where the mid arrow sits.
    double midPos = 0.5;
    /// `GADArc::Closure`.
    qint32 closeType = 0;

private:
    bool readLegacyFields(QDataStream &stream);
};
