/*
 * Turns a centre and three points around it into a circular arc and handles the end-point click.
 * Every change goes through the stored points, and recompute then derives centre, radius and
 * angles from them. While the end is being placed, the angles of the last recompute are compared
 * with the new ones, so that the arc can change sides when the end passes the start.
 */
#include "ZrFigArcCentred.h"

#include "GADMath.h"

#include <cmath>

namespace {
constexpr int pointTotal = 4;
constexpr int clicks = 3;
constexpr double nearSweep = 0.5;
constexpr double largeSweep = 100.0;
constexpr double flipTolerance = 1e-8;
constexpr int renderConstruction = 1;
} // namespace

ZrFigArcCentred &ZrFigArcCentred::assign(const ZrFigArcCentred &other)
{
    if (&other == this)
        return *this;
    ZrFigArcBase::assign(other);
    firstMove = other.firstMove;
    return *this;
}

void ZrFigArcCentred::draw(QPainter *painter, const ZrPen &pen, const QBrush &brush, void *context)
{
    if (renderMode == renderConstruction)
        drawConstruction(painter, brush, 1, 2);
    else
        ZrFigArcBase::draw(painter, pen, brush, context);
}

bool ZrFigArcCentred::nextCreationStep()
{
    ++creationStep;
    if (creationStep < clicks)
        return false;
    needsUpdate = true;
    recompute();
    return true;
}

void ZrFigArcCentred::recompute()
{
    // With too few points the old arcShape stays as it is, and the flag is cleared.
    if (points.count() < pointTotal) {
        needsUpdate = false;
        return;
    }
    const ZrVector c = points.mappedPoint(0);
    const ZrVector start = points.mappedPoint(1);
    const double r = GADMath::norm(start - c);
    arcShape.centre = c;
    arcShape.semiAxisA = r;
    arcShape.semiAxisB = r;
    arcShape.axisDirection = ZrVector(1, 0);
    arcShape.startPoint = start;
    arcShape.stopPoint = points.mappedPoint(2);
    // Only the direction of point 3 counts: its angle is taken and the middle point is put back on
    // the circle at that angle.
    arcShape.middleAngle = arcShape.angleAt(points.mappedPoint(3));
    arcShape.middlePoint = arcShape.pointAtAngle(arcShape.middleAngle);
    finishShape();
}

void ZrFigArcCentred::putOnCircle(int index, double r)
{
    const ZrVector c = stored(0);
    // The direction from the centre is kept: with the centre at (0, 0) and r = 10, a point at (3,
    // 4) goes to (6, 8).
    setStored(index, c + GADMath::withLength(stored(index) - c, r));
}

double ZrFigArcCentred::sweepClass(double d, bool zeroIsLarge)
{
    // In radians, 0.3 gives 1, -0.3 gives -1 and 0.5 or more either way gives 100; an exact zero
    // gives 100 or 0 depending on zeroIsLarge.
    if (std::fabs(d) >= nearSweep || (zeroIsLarge && d == 0.0))
        return largeSweep;
    if (d > 0)
        return 1.0;
    if (d < 0)
        return -1.0;
    return 0.0;
}

void ZrFigArcCentred::placeEndPoint(double r, double &sign)
{
    putOnCircle(1, r);
    putOnCircle(2, r);
    if (firstMove && (stored(1).x != stored(2).x || stored(1).y != stored(2).y)) {
        setStored(3, stored(2));
        firstMove = false;
    } else {
        // These angles still come from the last recompute, so sign keeps the sweep as it was
        // before this move. It must be read before the recompute below; a zero sweep leaves the
        // earlier sign in place.
        const double d = arcShape.stopAngle - arcShape.startAngle;
        if (d != 0.0)
            sign = sweepClass(d, false);
    }
    needsUpdate = true;
    recompute();
    // Zero counts as large here, so this value is never 0 and cannot cancel a sign that is still
    // 0.
    const double after = sweepClass(arcShape.stopAngle - arcShape.startAngle, true);
    // Only 1 against -1 adds up to zero, which means a small sweep has changed direction. The
    // middle is then mirrored about the start angle: with the start at 0, a middle at 0.1 moves to
    // -0.1.
    if (std::fabs(after + sign) <= flipTolerance) {
        const double s = arcShape.startAngle;
        setStored(3, arcShape.pointAtAngle(s - (arcShape.middleAngle - s)));
        needsUpdate = true;
        recompute();
    }
}

void ZrFigArcCentred::setSpan(double startDegrees, double sweepDegrees)
{
    applySpan(startDegrees, sweepDegrees, 1, 2, 3);
}
