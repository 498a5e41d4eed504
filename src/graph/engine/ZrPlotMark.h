#pragma once

#include "ZrPen.h"

#include <QPointF>

class QPainter;

/// A mark of a function's drawing that must lie above every curve (the
/// circles at jumps and domain ends, the dotted connector of a jump). The
/// painters collect them; the graph paints them after all its functions.
class ZrPlotMark
{
public:
    /// What the mark draws.
    enum Kind {
        /// Circle filled white at a (an open end or a hole).
        OpenCircle = 0,
        /// Circle filled with the pen's colour at a (a closed end).
        ClosedCircle = 1,
        /// Dotted line from a to b.
        DottedLine = 2
    };

    ZrPlotMark() = default;
    ZrPlotMark(int kind, QPointF a, QPointF b, int size, const ZrPen &pen)
        : kind(kind), a(a), b(b), size(size), pen(pen)
    { }
    virtual ~ZrPlotMark() = default;
    ZrPlotMark(const ZrPlotMark &) = default;
    ZrPlotMark &operator=(const ZrPlotMark &) = default;

    /// Circles of size trunc(size * scale) with a brush of the pen's colour
    /// and alpha; another kind draws nothing.
    void paint(QPainter *painter, double scale) const;

    int kind = OpenCircle;
    /// Position in pixels.
    QPointF a;
    /// Second position in pixels (DottedLine).
    QPointF b;
    /// Symbol size before scaling.
    int size = 0;
    ZrPen pen;
};
