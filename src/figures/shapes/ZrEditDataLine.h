#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>
#include <QString>

/// The line family's style record: the base record, then the three arrow
/// heads and the segment's label.
class ZrEditDataLine : public ZrEditData
{
public:
    /// The base record's values; the family's fields as a new line figure
    /// sets them (`setFigureDefaults`) except font, colour and text, which
    /// are default-constructed.
    ZrEditDataLine() = default;

    /// The decimal places of a measurement: the dialog's one digit.
    static constexpr qint32 mostDecimalPlaces = 9;
    static constexpr qint32 defaultDecimalPlaces = 2;
    static bool decimalPlacesFit(qint32 places)
    {
        return places >= 0 && places <= mostDecimalPlaces;
    }

    /// The values a new line figure gives its record before the settings.
    void setFigureDefaults();
    /// Reads the settings group "Line"; the arrow kinds, label text and
    /// measurement switch only when full.
    void loadDefaults(bool full);

    /// Base record, version 3, flags, then the groups the flags name.
    void write(QDataStream &stream) const override;
    /// Each group whose flag bit is clear leaves its arrow kind 0 (label:
    /// empty, no measurement); the rest keeps the figure's values.
    bool readV5(QDataStream &stream) override;
    /// Little-endian; arrow sizes scaled by the setting "ZrD4ArrowConvert".
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields and every field here; `locked` stays.
    void assignFrom(const ZrEditDataLine &other);

    /// The flags word `write` stores.
    qint16 presentGroups() const;

    enum Group : qint16 {
        StartGroup = 0x1,
        StopGroup = 0x2,
        MidGroup = 0x4,
        LabelGroup = 0x8,
    };

    QColor fontColor;
    bool angled = true;
    /// A `ZrEquationMode`.
    qint32 textMode = 2;
    QFont font;
    QString labelText;
    bool clearBackground = false;
    /// The label shows the segment's length instead of `labelText`.
    bool showMeasurement = false;
    bool withUnits = false;
    /// Label anchor as a fraction of the segment from its start.
    double textHorizontal = 0.5;
    /// Mid arrow position as a fraction of the segment.
    double midPos = 0.5;
    /// Label offset across the segment, in label heights.
    double textVertical = 0.5;
    /// Arrow-head symbols (0 none, 1 to 21 `ZrArrowMark1`).
    qint32 midArrow = 0;
    qint32 startArrow = 0;
    qint32 stopArrow = 0;
    /// +1 or -1: the side of the segment the label stands on.
    qint32 labelSide = 1;
    qint32 decimalPlaces = 2;
    quint8 midSize = 10;
    quint8 startSize = 10;
    quint8 stopSize = 10;

private:
    bool readLegacy(QDataStream &stream);
    void clearAbsentGroups(qint16 flags);
};
