#pragma once

#include "ZrPen.h"
#include "ZrVector.h"

#include <QBrush>
#include <QColor>
#include <QRect>

class QPainter;

/// Paints the line-end symbols 1 to 21 (arrow heads, bars, dots, circles and
/// tick marks) at the end or in the middle of a line; 0 and any other number
/// draw nothing. The line start, middle and end pickers offer these styles.
class ZrArrowMark1
{
public:
    /// The stored line-end styles: heads at the anchor (advanced by half the
    /// size when asked), other symbols at the point.
    enum Style {
        NoSymbol = 0,
        OpenHead = 1,
        FilledHead = 2,
        NotchedHead = 3,
        SectorHead = 4,
        Bar = 5,
        Disc = 6,
        WhiteCircle = 7,
        Circle = 8, ///< not filled
        TwoOpenHeads = 9,
        Slash = 10,
        TwoSlashes = 11,
        ThreeSlashes = 12,
        TwoFilledHeads = 13,
        TwoNotchedHeads = 14,
        OpenHeadsApart = 15, ///< pointing away from each other
        FilledHeadsApart = 16,
        NotchedHeadsApart = 17,
        OpenHeadAndBar = 18,
        TwoBars = 19,
        ThreeBars = 20,
        FilledHeadsSpaced = 21, ///< two heads, one size apart
        StyleCount = 22
    };

    ZrArrowMark1() = default;
    virtual ~ZrArrowMark1() = default;
    ZrArrowMark1(const ZrArrowMark1 &) = default;
    ZrArrowMark1 &operator=(const ZrArrowMark1 &) = default;

    void setPen(const ZrPen &newPen);
    /// A solid brush of the colour with the given alpha.
    void setFillColor(QColor colour, int alpha);
    /// Draws the style at point for a line coming from the from point; size is
    /// in pixels. With advance the symbol moves on by half its size along the
    /// line. Returns the square of half-side size about the anchor, also when
    /// nothing is drawn.
    QRect paint(
        QPainter *painter, ZrVector point, ZrVector from, int style, int size, bool advance) const;

    ZrPen pen;
    /// Fill of the filled symbols.
    QBrush brush;
};
