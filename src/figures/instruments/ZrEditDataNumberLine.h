#pragma once

#include "ZrEditData.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <array>

/// The number line's style record: the range and tick steps of the line,
/// which parts of the axis are shown, a fixed or free scale, the three
/// interval texts with their pens and how interval ends look.
class ZrEditDataNumberLine : public ZrEditData
{
public:
    static constexpr int intervalCount = 3;

    /// The built-in defaults ("NumberLine" keys absent).
    ZrEditDataNumberLine();

    /// Base record, version 8, then the fields in stream order.
    void write(QDataStream &stream) const override;
    /// Versions 5 (plain QPens) to 8; 4 or less keeps the fields.
    bool readV5(QDataStream &stream) override;
    /// Legacy versions 2 (GDI pens), 3 (GDI+ pens, offsetLines) and 4
    /// (broken-scale fields); 1 or less keeps the fields. Both set
    /// `useCircles`.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;

    /// Base pen, brush and width text and every field here except `version`;
    /// `locked` stays.
    void assignFrom(const ZrEditDataNumberLine &other);
    /// Reads the keys of the settings group "NumberLine"; missing keys give
    /// the built-in defaults.
    void loadDefaults();
    /// Writes the keys "Set As Default" keeps and syncs the settings.
    void saveDefaults() const;

    /// Solid, 6pt, in the interval's colour.
    static ZrPen defaultPen(int interval);

    qint16 version = 8;
    QString max = QStringLiteral("5");
    QString min = QStringLiteral("-5");
    QString minor = QStringLiteral("0.5");
    QString major = QStringLiteral("1");
    bool showScale = true;
    bool showTicks = true;
    /// The second and third intervals above and below the line.
    bool offsetLines = true;
    bool showAxis = true;
    QFont font;
    QColor fontColor = Qt::black;
    /// One unit is `scale` long; otherwise the line fills its frame.
    bool fixed = false;
    QString scale = QStringLiteral("10mm");
    std::array<QString, intervalCount> intervalTexts;
    std::array<ZrPen, intervalCount> pens;
    bool allowBrokenScale = false;
    qint32 breakType = 0;
    /// Interval ends as circles; otherwise as brackets.
    bool useCircles = true;
    bool showNegativeArrow = true;
    bool showPositiveArrow = true;
    /// The axis runs from `max` to `min`.
    bool reverseScale = false;

private:
    /// The legacy fields after the base record.
    bool readLegacyFields(QDataStream &stream);
};
