#pragma once

#include "ZrEOptions.h"
#include "ZrPen.h"

#include <QBrush>
#include <QDataStream>
#include <QString>

/// The look of an annotation: box outline and fill, the anchor line and its
/// mark, and the equation options of its equation runs.
class ZrOptionsAnnotation
{
public:
    /// Anchor styles 0 to 7 are the picker's; NoAnchor is set by holders of
    /// free annotations.
    enum AnchorStyle : qint32 {
        AnchorLineWhenSelected = 0,
        AnchorCircleLineWhenSelected = 1,
        AnchorLine = 2,
        AnchorCircleLine = 3,
        AnchorArrow = 4,
        AnchorGapLine = 5,
        AnchorGapCircle = 6,
        AnchorGapArrow = 7,
        NoAnchor = 8,
    };

    /// Factory defaults (reset).
    ZrOptionsAnnotation();
    virtual ~ZrOptionsAnnotation();
    ZrOptionsAnnotation(const ZrOptionsAnnotation &) = default;
    ZrOptionsAnnotation &operator=(const ZrOptionsAnnotation &) = default;

    /// Solid black 0.25pt pens, a white no-brush fill with alpha 220, anchor
    /// style 0, moving with the point, 2 decimal places, and the equation
    /// options of "Default Equation Options" without the standard-font flags.
    void reset();
    /// "RectPen", "AnchorPen", "RectBrush", "AnchorType" (0..7) and
    /// "decimalPoint" (0..10) of the group, then the equation options of
    /// "Default Equation Options".
    void loadSettings(const QString &group);
    void saveSettings(const QString &group) const;

    ZrPen rectPen;
    ZrPen anchorPen;
    QBrush rectBrush;
    int anchorType = AnchorLineWhenSelected;
    ZrEOptions equationOptions;
    /// The label position is relative to the anchor point; not streamed.
    bool moveWithPoint = true;
    /// Chosen in the properties dialog (settings key "decimalPoint"), 0..10;
    /// a stored record outside that range is damaged.
    static constexpr int mostDecimalPlaces = 10;
    int decimalPlaces = 2;
};

/// The "ZrOptionsAnnotation" block, version 5.
QDataStream &operator<<(QDataStream &stream, const ZrOptionsAnnotation &options);
/// Versions 3 (plain QPens), 4 and 5. A wrong tag or a version that no
/// reader knows marks the stream corrupt and reads nothing more.
QDataStream &operator>>(QDataStream &stream, ZrOptionsAnnotation &options);
