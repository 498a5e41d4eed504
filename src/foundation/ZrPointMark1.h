#pragma once

#include "ZrPen.h"
#include "ZrVector.h"

#include <QBrush>

class QPainter;

/// Paints the point marker of one of the eleven point styles (0 none, 1 plus,
/// 2 and 7 dot, 3 circle, 4 cross, 5 square, 6 diamond, 8 plus and cross,
/// 9 white circle, 10 ring; any other value a dot) that figures store in
/// their style records and the point-style picker offers.
class ZrPointMark1
{
public:
    /// The stored point styles.
    enum Style {
        NoMark = 0,
        Plus = 1,
        Dot = 2,
        Circle = 3,
        Cross = 4,
        Square = 5,
        Diamond = 6,
        SecondDot = 7, ///< drawn as Dot
        PlusAndCross = 8,
        WhiteCircle = 9,
        Ring = 10
    };

    ZrPointMark1() = default;
    virtual ~ZrPointMark1() = default;
    ZrPointMark1(const ZrPointMark1 &) = default;
    ZrPointMark1 &operator=(const ZrPointMark1 &) = default;

    /// Sets the pen and a solid, fully opaque brush of the pen's colour.
    void setPenWithSolidBrush(const ZrPen &newPen);
    /// Draws the style centred at the position; the drawing unit is size / 5.
    /// Positions outside the open range 0..50000 on either axis draw nothing.
    void paint(QPainter *painter, ZrVector position, int style, double size) const;

    /// Outline colour; style and width are overridden when painting.
    ZrPen pen;
    /// Fill colour; painted solid whatever its style.
    QBrush brush;
    /// Marker size kept for the owner; -1 when not set.
    double size = -1.0;
};
