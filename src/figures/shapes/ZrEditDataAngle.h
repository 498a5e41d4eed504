#pragma once

#include "ZrEditData.h"
#include "ZrEquationMode.h"

#include <QColor>
#include <QFont>
#include <QString>

/// The style record of the angle mark: what the mark draws, its label and
/// the measured angle's unit, the arc's arrows and radii, and the two lines
/// (figure ids and shape indices) that form the angle.
class ZrEditDataAngle : public ZrEditData
{
public:
    ZrEditDataAngle() = default;

    /// The decimal places of the measured angle: the dialog's one digit.
    static constexpr qint16 mostDecimalPlaces = 9;
    static bool decimalPlacesFit(qint16 places)
    {
        return places >= 0 && places <= mostDecimalPlaces;
    }

    /// Base record, version 6, then the fields.
    void write(QDataStream &stream) const override;
    /// Versions below 6 end the block.
    bool readV5(QDataStream &stream) override;
    /// The older generations (see the fields added by each version).
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Everything but `locked`, `oldFirstIndex` and `oldSecondIndex`.
    void assignFrom(const ZrEditDataAngle &other);
    /// The settings group "Angle" and "Measurement"/"Angle".
    void loadDefaults();

    qint32 markStyle = 0;
    qint32 pointType = 0;
    ZrEquationMode textMode = EquationModeText;
    /// A grave accent is shown as the degree sign.
    QString labelText;
    bool autoPerp = false;
    bool angled = false;
    qint16 decimalPlaces = 0;
    QFont font;
    QColor fontColor;
    /// 0 degrees, 1 radians, 2 grads.
    qint32 angleUnit = 0;
    /// 0 none, 1 start, 2 end, 3 both.
    qint32 arcArrows = 0;
    qint32 markSize = 0;
    qint32 firstLine = -1;
    qint32 secondLine = -1;
    qint32 firstShape = 0;
    qint32 secondShape = 0;
    /// +-1 to +-4; negative for the reflex angle.
    qint32 sector = 0;
    /// Page units.
    qint32 arcRadius = 0;
    qint32 labelRadius = 0;
    /// Kept from the oldest documents; not used.
    qint32 oldFirstIndex = 0;
    qint32 oldSecondIndex = 0;

private:
    bool readLegacyFields(QDataStream &stream, int format);
};
