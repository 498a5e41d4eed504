#pragma once

#include "ZrEditData.h"

/// The full-circle protractor's style record: the base record and the
/// sense of its numbering.
class ZrEditDataProtractor360 : public ZrEditData
{
public:
    /// Base record, version 4, antiClockwise.
    void write(QDataStream &stream) const override;
    /// Versions below 4 keep antiClockwise.
    bool readV5(QDataStream &stream) override;
    /// Versions below 3 hold a word that is not the sense; it becomes 0.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields and antiClockwise; `locked` stays.
    void assignFrom(const ZrEditDataProtractor360 &other);
    /// "AntiClockWise" of the settings group "Protractor360".
    void loadDefaults();

    qint16 version = 4;
    /// 1: the numbers increase anticlockwise on the page from the zero
    /// mark; 0: clockwise.
    qint16 antiClockwise = 1;
};
