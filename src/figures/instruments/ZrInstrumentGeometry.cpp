/*
 * Shared helpers that the instruments use to check their scale, sample arcs, place numbers on
 * marks and pick fonts. They keep no state; checkedScale is the one that changes the figure it is
 * given.
 */
#include "ZrInstrumentGeometry.h"

#include "GADArc.h"
#include "GADRectangle.h"
#include "ZrEFonts.h"
#include "ZrFigure.h"
#include "ZrNumeric.h"
#include "ZrPaintUtilities.h"

#include <QFont>
#include <QPainter>

#include <cmath>

namespace {
constexpr double smallestScale = 0.05;
// Centred across the mark, the text's bottom edge on the point.
constexpr int standingOnPoint = 0x44;
} // namespace

double ZrInstrumentGeometry::checkedScale(ZrFigure &figure)
{
    if (figure.points.scale < smallestScale) {
        figure.points.scale = 1.0;
        figure.needsUpdate = true;
        figure.points.updatePositions();
    }
    return figure.points.scale;
}

ZrVector ZrInstrumentGeometry::turned(ZrVector v, double c, double s)
{
    v.rotate(c, s);
    return v;
}

QVector<QPointF> ZrInstrumentGeometry::arcPoints(
    ZrVector centre, ZrVector start, ZrVector stop, ZrVector middle)
{
    GADArc arc;
    arc.centre = centre;
    // Both semi-axes are the distance from centre to start, which makes the arc circular; the
    // distances of stop and middle are not measured.
    arc.semiAxisA = std::hypot(start.x - centre.x, start.y - centre.y);
    arc.semiAxisB = arc.semiAxisA;
    arc.axisDirection = ZrVector(1, 0);
    arc.startPoint = start;
    arc.stopPoint = stop;
    arc.middlePoint = middle;
    arc.updateAngles();
    QVector<QPointF> points;
    arc.appendPolyline(points, 1.0, true);
    return points;
}

double ZrInstrumentGeometry::markTextAngle(ZrVector v)
{
    // (-v.y, v.x) is v turned a quarter. For a mark pointing straight up, v = (0, -1), it is (1,
    // 0), so the angle is 0 and the number stands upright.
    return -ZrVector(-v.y, v.x).angle() * zrShortDegreesPerRadian;
}

void ZrInstrumentGeometry::drawMarkNumber(
    QPainter *painter, ZrVector at, const QString &number, double angle)
{
    drawRotatedText(
        painter, truncatedToInt(at.x), truncatedToInt(at.y), standingOnPoint, number, angle);
}

bool ZrInstrumentGeometry::sizedFont(QFont &font, const QString &family, double pointSize)
{
    // The negated comparison also catches NaN.
    if (!(pointSize > 0) || !std::isfinite(pointSize))
        return false;
    QFont made(family);
    made.setPointSizeF(pointSize);
    font = ZrEFonts::deviceFont(made);
    return true;
}

QRect ZrInstrumentGeometry::frameRect(const GADRectangle &frame, int part, double scale)
{
    if (part == 0)
        return frame.boundingRect(1.0);
    // boundingRect takes the reciprocal: a scale of 2 passes 0.5. The scale must not be zero.
    if (part == 1)
        return frame.boundingRect(1.0 / scale);
    return QRect();
}
