#pragma once

#include "ZrEditData.h"

/// The style record of circles and ellipses: the base record and a centre
/// mark (a point mark of `ZrPointMark1`'s styles).
class ZrEditDataCircle : public ZrEditData
{
public:
    /// Mark style `ZrPointMark1::Dot`, size 100 (the settings' defaults).
    ZrEditDataCircle();

    /// Base record, version 3, centreStyle, centreSize.
    void write(QDataStream &stream) const override;
    /// Versions below 3 leave the mark as it is.
    bool readV5(QDataStream &stream) override;
    /// Version 1 exchanges styles 4 and 6 and sets size 100; version 2 and
    /// later store the size a third of today's.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Base fields (with `locked`) and the mark.
    void assignFrom(const ZrEditDataCircle &other);
    /// "Centre" and "Size" of a settings group ("Circle", "Ellipse").
    void loadDefaults(const QString &group);

    qint16 version = 3;
    qint32 centreStyle;
    /// Page units at figure scale 1 for circles; the painter's unit is a
    /// fifth of it.
    qint32 centreSize;

private:
    bool readLegacyMark(QDataStream &stream);
};
