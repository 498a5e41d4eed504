#pragma once

#include "ZrEditData.h"
#include "ZrEquationMode.h"

#include <QColor>
#include <QFont>
#include <QString>

/// The style record of a marked point: the base record, the point mark and
/// the label with its font and colour. The label mode and the flag of a
/// type-69 point are not streamed.
class ZrEditDataAnnotatedPoint : public ZrEditData
{
public:
    /// The "Point" settings' defaults over the current line and fill style.
    ZrEditDataAnnotatedPoint();

    /// Base record, version 2, centreMark, size, labelText, font, fontColor.
    void write(QDataStream &stream) const override;
    /// A version below 1 is damage; version 1 ends after its number.
    bool readV5(QDataStream &stream) override;
    /// The older archive: sizes stored five times today's; an RTF label
    /// becomes its plain text. A type-69 record ends after the size.
    bool readV4(QDataStream &stream) override;
    /// As readV4 with sizes ten times today's.
    bool readV3(QDataStream &stream) override;
    /// Everything but `locked`.
    void assignFrom(const ZrEditDataAnnotatedPoint &other);
    /// "Size", "CentreMark", "Mode", "Font" and "FontColor" of the settings
    /// group "Point", read through `ZrSettingsGroup`: a value past its
    /// limits (a font name longer than a font's) gives the family's own.
    void loadDefaults();

    qint16 version = 2;
    qint32 centreMark = 2;
    qint32 size = 5;
    QString labelText;
    QFont font;
    QColor fontColor;
    ZrEquationMode mode = EquationModeText;
    /// Made with tool 69.
    bool flagPoint = false;

private:
    bool readLegacyFields(QDataStream &stream, qint32 sizeDivisor, bool dropParagraphs);
};
