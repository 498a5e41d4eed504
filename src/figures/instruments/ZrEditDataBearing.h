#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>

/// The bearing's style record: the base record, then the arrow heads, the
/// compass cross, the target line, the arc and the letters' font.
class ZrEditDataBearing : public ZrEditData
{
public:
    /// Notations of "$bearing".
    enum BearingStyle : qint32 { TrueBearing = 0, QuadrantBearing = 1, CompassPoint = 2 };

    /// The settings' defaults ("Times New Roman", 12 for the letters).
    ZrEditDataBearing();

    /// Base record, version 2, the fields.
    void write(QDataStream &stream) const override;
    /// Versions below 2 keep the record's values.
    bool readV5(QDataStream &stream) override;
    /// Little-endian; the stored sizes are twentieths.
    bool readV4(QDataStream &stream) override;
    /// The version only.
    bool readV3(QDataStream &stream) override;
    /// Base fields and every field here; `locked` stays.
    void assignFrom(const ZrEditDataBearing &other);
    /// The settings group "Bearing".
    void loadDefaults();

    qint16 version = 2;
    /// `ZrArrowMark1` styles at the north point and (scaled) the cross ends.
    qint32 arrowType = 3;
    qint32 arrowSize = 10;
    bool showNorth = true;
    /// E, S and W beyond the cross ends, only while `showCross` is set.
    bool showEsw = true;
    bool showCross = true;
    /// South arm and half east-west bar as a fraction of the north arm.
    double crossRatio = 0.67;
    bool showLine = true;
    bool showArc = true;
    /// Arc radius as a fraction of the north arm.
    double arcArrowRatio = 0.4;
    qint32 arcArrowSize = 5;
    qint32 arcArrowType = 2;
    QFont font;
    QColor fontColor;
    qint32 bearingStyle = TrueBearing;
};
