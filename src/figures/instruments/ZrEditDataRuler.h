#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>

/// The ruler's style record: the base record, the numbers' font, the body
/// and the scale. Lengths are in stored units (hundredths of a millimetre).
class ZrEditDataRuler : public ZrEditData
{
public:
    /// The scale units; any other value behaves as centimetres.
    enum ScaleType : qint32 { Millimetres = 1, Centimetres = 2, Points = 3, Inches = 4 };

    /// The settings' defaults ("Times New Roman", 12 for the numbers).
    ZrEditDataRuler();

    /// Base record, version 2, the fields.
    void write(QDataStream &stream) const override;
    /// Versions below 2 keep the record's values.
    bool readV5(QDataStream &stream) override;
    /// Little-endian, the version included; version 1 has no offset.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields, font, colour and every field from scaleType to offset;
    /// `locked` and `version` stay.
    void assignFrom(const ZrEditDataRuler &other);
    /// The settings group "Ruler".
    void loadDefaults();
    /// The tick spacing and the tick and number steps of the scale type.
    void applyScaleType();

    qint16 version = 2;
    QFont font;
    QColor fontColor;
    qint32 scaleType = Centimetres;
    double rulerWidth = 1500;
    /// Overhang of the body beyond each control point.
    qint32 margin = 200;
    bool showScale = true;
    double scaleFactor = 1.0;
    /// The scale counts from control point 1 towards 0.
    bool reverseScale = false;
    /// Added to every number.
    qint32 startAt = 0;
    /// The body lies on the side -n of the segment, its scale along its top.
    bool scaleAtTop = true;
    double tickSpacing = 100;
    /// Ticks per numbered tick, second-longest tick (1000000: none) and
    /// middle tick.
    qint32 numberEvery = 10;
    qint32 secondEvery = 1000000;
    qint32 middleEvery = 5;
    /// Tick index / numberDivisor is the number.
    double numberDivisor = 10;
    /// Distance of the body from the segment.
    double offset = 100;

private:
    bool readLegacy(QDataStream &stream);
};
