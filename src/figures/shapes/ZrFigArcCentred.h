#pragma once

#include "ZrFigArcBase.h"

/// What the centre arc (45) and the compass arc (47) share: control point
/// 0 is the centre, 1 the start (its distance is the radius), 2 the end and
/// 3 the middle point, both kept on the circle.
class ZrFigArcCentred : public ZrFigArcBase
{
    Q_OBJECT

public:
    /// The construction look in render mode 1, else the base draw.
    void draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context) override;
    bool nextCreationStep() override;
    /// Centre point 0, radius |point 1 - point 0|, from point 1 to point 2
    /// on the side of point 3.
    void recompute() override;
    /// Points 1, 2 and 3 at the new start, stop and middle angles.
    void setSpan(double startDegrees, double sweepDegrees) override;

    ZrFigArcCentred &assign(const ZrFigArcCentred &other);

    /// The middle point has not yet been taken from the end point.
    bool firstMove = true;

protected:
    /// Point i moved onto the ray from the centre at distance r.
    void putOnCircle(int index, double r);
    /// The end-point click (step 2) of a circle of the given radius: the
    /// middle point from the first distinct end position, then the flip
    /// when the end crosses the start within half a radian. sign is the
    /// class's program-wide sweep sign.
    void placeEndPoint(double r, double &sign);
    /// Whether the angles tell a sweep, as 100, 1 or -1 (0 for none).
    static double sweepClass(double difference, bool zeroIsLarge);
};
