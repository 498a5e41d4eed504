#pragma once

#include "ZrArcLike.h"
#include "ZrTestFigure.h"

/// A figure of n points for the codes a group's stretch makes or replaces
/// (triangles, the ellipse by its box, the elliptical arc); its shape is
/// the line through points 0 and 1.
class ZrTestPolyFigure : public ZrTestFigure
{
    Q_OBJECT

public:
    explicit ZrTestPolyFigure(int count = 3);
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    ZrTestPolyFigure &operator=(const ZrTestPolyFigure &other);
};

/// An arc by centre: point 0 the centre, points 1 and 2 its ends; its
/// defining points are its three points in that order, its radii the
/// distances of the ends from the centre.
class ZrTestArc : public ZrTestPolyFigure, public ZrArcLike
{
    Q_OBJECT

public:
    ZrTestArc();
    std::unique_ptr<ZrUndoRec> newUndoEdit() override;
    ZrTestArc &operator=(const ZrTestArc &other);

    ZrVector arcCentre() const override;
    double arcFirstRadius() const override;
    double arcSecondRadius() const override;
    ZrVector arcDefiningPoint(int index) const override;
};

/// Registers `registerTestFigures()`, then code 30 (scalene triangle), 31
/// (an isosceles one), 43 (ellipse by its box, 4 points), 44 (`ZrTestArc`)
/// and 46 (elliptical arc, 7 points), each stored as itself.
void registerTestShapeFigures();
/// Takes the entries of codes 30, 43 and 46 out of the table again: the
/// registry then makes no replacement for a stretched group.
void unregisterStretchReplacements();
