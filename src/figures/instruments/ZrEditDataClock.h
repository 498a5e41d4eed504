#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>
#include <QString>

/// The clock face's style record: the time shown, which parts are drawn and
/// the parts' lengths, widths and places as fractions of the face's radius.
class ZrEditDataClock : public ZrEditData
{
public:
    /// The base part from the current style; empty time, default font and
    /// colour; the other fields as the settings' defaults.
    ZrEditDataClock();

    /// Reads the settings group "Clock" (every key but the time).
    void loadDefaults();
    /// Writes the keys `loadDefaults` reads and syncs the settings.
    void saveDefaults() const;
    /// Base pen, brush, width text and every field but `version`; `locked`
    /// stays.
    void assignFrom(const ZrEditDataClock &other);

    /// The base record, version 2, the time, seven flags, sixteen doubles,
    /// the font and the colour.
    void write(QDataStream &stream) const override;
    /// Version 2 or more: the fields as written; 1 or less keeps them.
    bool readV5(QDataStream &stream) override;
    /// Legacy version 1 or more: the time, 4-byte flags, doubles and a font
    /// record.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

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
    double hourWidthRatio = 0.05;
    double minuteWidthRatio = 0.05;
    double secondWidthRatio = 0.01;
    double numbersRatio = 0.8;
    double externalCardinal = 0.99;
    double internalCardinal = 0.85;
    double externalHours = 0.95;
    double internalHours = 0.88;
    double externalMinutes = 0.95;
    double internalMinutes = 0.92;
    double cardinalTickWidth = 3;
    double hourTickWidth = 2;
    double minuteTickWidth = 1;
    QFont font;
    QColor fontColor = Qt::black;

    static constexpr int flagCount = 7;
    static constexpr int ratioCount = 16;
    /// The flags and doubles in stream order.
    bool *flagAt(int index);
    double *ratioAt(int index);
    const bool *flagAt(int index) const
    {
        return const_cast<ZrEditDataClock *>(this)->flagAt(index);
    }
    const double *ratioAt(int index) const
    {
        return const_cast<ZrEditDataClock *>(this)->ratioAt(index);
    }

private:
    bool readLegacy(QDataStream &stream);
};
