#pragma once

#include "ZrEditData.h"

/// The style record of the smooth line and the Bezier curve: arrow heads,
/// the freehand spacing, the closure and the single, double or triple line.
class ZrEditDataSmoothLine : public ZrEditData
{
public:
    ZrEditDataSmoothLine() = default;

    /// Base record, version 3, then the fields.
    void write(QDataStream &stream) const override;
    /// Versions below 3 leave the fields as they are.
    bool readV5(QDataStream &stream) override;
    /// The older layouts, chosen by `smoothing`: without it the record's
    /// bytes are skipped.
    bool readV4(QDataStream &stream) override;
    bool readV3(QDataStream &stream) override;
    /// Every field, `locked` and `smoothing` included.
    void assignFrom(const ZrEditDataSmoothLine &other);
    /// The keys of a settings group ("Smoothline", "Bezier").
    void loadDefaults(const QString &group);

    enum LineType : qint32 { SingleLine = 0, DoubleLine = 1, TripleLine = 2 };

    qint32 startArrow = 0;
    qint32 stopArrow = 0;
    qint32 midArrow = 0;
    quint8 startSize = 10;
    quint8 stopSize = 10;
    quint8 midSize = 10;
    /// Fraction of the curve's length.
    double midPos = 0.5;
    /// Page units between kept freehand points.
    qint32 minSpacing = 1000;
    bool closed = false;
    /// `LineType`.
    qint32 lineType = SingleLine;
    /// Distance of the outer lines from the centre line.
    qint32 lineSpacing = 10;
    /// Not stored: the older generations' layout (a smoothed curve's).
    bool smoothing = false;

private:
    bool readLegacyFields(QDataStream &stream, int format);
};
