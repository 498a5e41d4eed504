#pragma once

#include <QString>

/// An angle kept in radians with the unit in which it is shown.
class ZrAngle
{
public:
    enum Unit { Degrees = 0, Radians = 1, Grads = 2 };

    /// Shown value per radian (eight decimals, as the stored data use them).
    static double unitFactor(int unit);

    ZrAngle() = default;

    /// x is in the current unit; an unknown unit gives 0.
    void setValue(double x);
    /// Keeps only digits and ",-./" of the trimmed text (unit signs, letters
    /// and spaces go), reads it as a fraction in the current unit;
    /// unreadable text gives the sentinel 1000000000001.2 in that unit.
    void setText(QString text);
    /// The angle in its unit, formatted with precision, and the unit suffix.
    QString text(int precision) const;
    /// The degree sign, "r" or "g"; empty for an unknown unit.
    QString unitSuffix() const;

    double radians = 0;
    /// 0 degrees, 1 radians, 2 grads.
    int unit = Degrees;
};

/// The text of an angle for labels in the equation syntax: degrees with the
/// degree sign, radians as an exact multiple of pi where the angle is a whole
/// number of quarter degrees (else a decimal with "^(rad)"), grads with "^g".
QString angleToText(double radians, int unit, int precision);
