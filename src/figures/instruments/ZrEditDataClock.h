#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

/// The clock face's style record: the base record, the time text, which
/// parts are shown, and the lengths, widths and positions of ticks,
/// numerals and hands as fractions of the face's radius.
class ZrEditDataClock : public ZrEditData
{
public:
    /// The built-in defaults of the table below; the time text, font and
    /// colour default-constructed (the figure sets the time).
    ZrEditDataClock();

    /// Base record, version 2, time, the seven flags, the sixteen doubles,
    /// font and colour.
    void write(QDataStream &stream) const override;
    /// A stored version below 2 keeps the fields as they are.
    bool readV5(QDataStream &stream) override;
    /// Legacy fields when the stored version is 1 or more.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// Base pen, brush and width text and every field here except `version`;
    /// `locked` stays.
    void assignFrom(const ZrEditDataClock &other);
    /// Reads every key of the settings group "Clock"; missing keys give the
    /// built-in defaults. The time text is not kept in the settings.
    void loadDefaults();
    /// Writes the keys `loadDefaults` reads and syncs the settings.
    void saveDefaults() const;

    qint16 version = 2;
    QString time;
    bool showMinutes = true;
    bool showHours = true;
    bool showCardinalHours = true;
    bool showCardinalNumbers = true;
    bool showOtherNumbers = true;
    bool showSecondHand = false;
    bool showHands = true;
    double hourHandRatio = 0.6;
    double minuteHandRatio = 0.85;
    double secondHandRatio = 0.9;
    /// Width units of the hands.
    double hourWidthRatio = 0.05;
    double minuteWidthRatio = 0.05;
    double secondWidthRatio = 0.01;
    /// Distance of the numerals' centres from the face centre.
    double numbersRatio = 0.8;
    /// Outer and inner ends of the ticks.
    double externalCardinal = 0.99;
    double internalCardinal = 0.85;
    double externalHours = 0.95;
    double internalHours = 0.88;
    double externalMinutes = 0.95;
    double internalMinutes = 0.92;
    /// Pen-width factors of the ticks.
    double cardinalTickWidth = 3;
    double hourTickWidth = 2;
    double minuteTickWidth = 1;
    QFont font;
    QColor fontColor;

    /// The flags and the doubles in their stream order.
    static const std::array<bool ZrEditDataClock::*, 7> flagFields;
    static const std::array<double ZrEditDataClock::*, 16> ratioFields;

private:
    /// The fields after the version, little-endian; false when the stream
    /// is damaged (the record then keeps its fields).
    bool readLegacyFields(QDataStream &stream);
    /// Time, flags, doubles, font and colour.
    void copyClockFields(const ZrEditDataClock &other);
};
