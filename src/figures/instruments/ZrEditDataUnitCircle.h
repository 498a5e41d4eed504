#pragma once

#include "ZrEditData.h"

#include <QString>

/// The unit circle's style record: the base record, what is shown, the
/// pens of the constructions and the angle as typed.
class ZrEditDataUnitCircle : public ZrEditData
{
public:
    /// How the angle is marked.
    enum ArcType : qint32 { NoArc = 0, AngleArc = 1, AngleSector = 2 };
    /// How the angle is written.
    enum AngleMode : qint32 { Degrees = 0, PiRadians = 1 };

    /// The settings' defaults.
    ZrEditDataUnitCircle();

    /// Base record, version 4, the fields.
    void write(QDataStream &stream) const override;
    /// Version 2 holds plain pens and no angle; version 3 the pens; 4 all.
    bool readV5(QDataStream &stream) override;
    /// Little-endian; the first of six pens is not used.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields and every field here; `locked` stays.
    void assignFrom(const ZrEditDataUnitCircle &other);
    /// The settings group "UnitCircle".
    void loadDefaults();

    qint16 version = 4;
    /// Tenth marks on the axes and the tangent lines.
    bool showScale = true;
    bool showAxes = true;
    bool showSin = true;
    bool showCos = true;
    bool showTan = true;
    bool showCot = false;
    qint32 arcType = AngleArc;
    ZrPen sinPen;
    ZrPen cosPen;
    ZrPen tanPen;
    ZrPen cotPen;
    /// The radius to the angle point.
    ZrPen linePen;
    ZrPen arcPen;
    /// An arrow head at the end of the angle arc.
    bool arcArrow = true;
    QString angleText;
    qint32 angleMode = Degrees;

private:
    bool readLegacy(QDataStream &stream);
};
