#pragma once

#include <QString>

/// A length typed by the user with its unit, kept in hundredths of a
/// millimetre (the unit of figure coordinates).
class ZrLength
{
public:
    enum Unit { Millimetre = 1, Centimetre = 2, Point = 3, Inch = 4 };

    /// Hundredths of a millimetre per unit; the point factor is written with
    /// ten decimals on purpose (not 2540 / 72).
    static double unitFactor(int unit);

    ZrLength() = default;

    double value() const { return hundredths; }
    double toPoints() const;
    /// The length in its unit; 0 for an unknown unit.
    double valueInUnit() const;
    /// "mm", "cm", "pt" or the inch mark '"'; empty for an unknown unit.
    QString unitSuffix() const;
    /// Parses a number with an optional unit suffix written directly after
    /// it ("2.5cm", "1in", "72pt"); without a known suffix the number is in
    /// defaultUnit. Unreadable text stores the sentinel 1000000000001.2 times
    /// the unit factor.
    void setText(QString text);
    /// setText, then shows the length in defaultUnit; returns hundredths.
    double parseValue(const QString &text);
    /// A precision of -1 gives 2 decimals for mm and pt and 3 for cm and inch.
    QString text(bool withUnit, int precision = -1) const;
    /// Stores value (hundredths) and returns text (withUnit, precision).
    QString textFor(double value, bool withUnit, int precision = -1);
    /// 1 over one defaultUnit in hundredths; the length then holds one
    /// defaultUnit.
    double reciprocalUnit();

    /// The figures' unit: the setting "Measurement"/"Length" (cm when
    /// absent), read on first use and kept, since labels ask for it on
    /// every paint. Whoever writes that setting calls
    /// reloadMeasurementUnit().
    static int measurementUnit();
    static void reloadMeasurementUnit();

    /// The length in hundredths of a millimetre.
    double hundredths = 0;
    /// The unit shown: 1 mm, 2 cm, 3 pt, 4 inch; other values: no unit.
    int unit = Millimetre;
    /// The unit of a text without suffix; set by the holder.
    int defaultUnit = Millimetre;
};
