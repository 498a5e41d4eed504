/*
 * Plane vector arithmetic, angles and a few line and segment tests on plain x and y values. Two
 * senses of angle meet here: angle(), and angleTo() and snapDirection() through it, negate y,
 * while setAngle(), rotate() and toPolar() take y as it stands. Code that passes an angle from one
 * group to the other must change its sign.
 */
#include "ZrVector.h"

#include "ZrLegacyArchive.h"
#include "ZrNumberText.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

ZrVector &ZrVector::operator=(const QPointF &point)
{
    x = point.x();
    y = point.y();
    return *this;
}

ZrVector &ZrVector::operator=(const QPoint &point)
{
    x = point.x();
    y = point.y();
    return *this;
}

QPoint ZrVector::toQPoint() const
{
    return QPoint(truncatedToInt(x), truncatedToInt(y));
}

bool ZrVector::equals(ZrVector other) const
{
    // Each axis is compared by itself, so the tolerance is a square around the point, not a
    // circle.
    return std::fabs(other.x - x) <= tolerance && std::fabs(other.y - y) <= tolerance;
}

bool ZrVector::isZero() const
{
    return std::fabs(x) <= tolerance && std::fabs(y) <= tolerance;
}

ZrVector &ZrVector::operator+=(ZrVector other)
{
    x += other.x;
    y += other.y;
    return *this;
}

ZrVector &ZrVector::operator/=(double s)
{
    // Division by zero leaves the vector unchanged.
    if (s != 0.0) {
        x /= s;
        y /= s;
    }
    return *this;
}

void ZrVector::normalize()
{
    const double length = std::sqrt(x * x + y * y);
    if (length == 0.0) {
        x = y = 0.0;
        return;
    }
    x /= length;
    y /= length;
}

void ZrVector::setLength(double length)
{
    const double current = std::sqrt(x * x + y * y);
    if (current == 0.0) {
        x = y = 0.0;
        return;
    }
    // A negative length turns the vector round.
    x = x * length / current;
    y = y * length / current;
}

double ZrVector::angle() const
{
    if (isZero())
        return noAngle;
    // With y growing downwards this counts counter-clockwise as seen: (0, -1), straight up, gives
    // a quarter turn.
    return std::atan2(-y, x);
}

void ZrVector::setAngle(double a)
{
    const double length = std::sqrt(x * x + y * y);
    x = length * std::cos(a);
    y = length * std::sin(a);
}

void ZrVector::rotate(double c, double s)
{
    // 100 can be no sine, so it marks one to be worked out from the cosine. The root is never
    // negative, which limits this form to turns from 0 to a half turn.
    if (s == 100.0)
        s = std::sqrt(1.0 - c * c);
    // Both results need the old x and y, so neither is stored until both are known.
    const double rotatedX = c * x - s * y;
    const double rotatedY = c * y + s * x;
    x = rotatedX;
    y = rotatedY;
}

ZrVector ZrVector::toPolar(bool radians) const
{
    const double length = std::sqrt(x * x + y * y);
    if (isZero())
        return ZrVector(length, noAngle);
    return ZrVector(length, std::atan2(y, x) * (radians ? 1.0 : zrShortDegreesPerRadian));
}

// The turn from this vector to the other in the growing sense of angle(), wrapped to be positive:
// from 3 to -3 radians it is about 0.28. Equal angles reach the last line and give a full turn,
// not 0.
double ZrVector::angleTo(ZrVector other) const
{
    const double a1 = angle();
    const double a2 = other.angle();
    if (a1 >= 0 && a2 < 0)
        return a2 + (zrShortTwoPi - a1);
    if (a1 < 0 && a2 >= 0)
        return a2 - a1;
    if (a1 < a2)
        return a2 - a1;
    return a2 + zrShortTwoPi - a1;
}

double ZrVector::cosAngleTo(ZrVector other) const
{
    const double lengths
        = std::sqrt(x * x + y * y) * std::sqrt(other.x * other.x + other.y * other.y);
    if (lengths == 0.0)
        return 0.0;
    return (x * other.x + y * other.y) / lengths;
}

void ZrVector::snapDirection(int stepDegrees)
{
    // k is the nearest whole number of steps. With 45 degrees, (10, -9) lies at about 42 degrees,
    // 0.93 steps, so k is 1. stepDegrees divides here and must not be 0.
    const double k = roundToDecimals(angle() * 360.0 / (stepDegrees * 6.283185307179586), 0);
    // The minus turns the sense of angle() into that of setAngle(); the example becomes about
    // (9.5, -9.5), its length kept.
    setAngle(-(k * stepDegrees * 2.0 * zrPi / 360.0));
}

QPair<QPointF, QPointF> ZrVector::lineThroughRect(ZrVector p, const QRect &r) const
{
    const double right = r.left() + r.width() - 1 - p.x;
    const double left = r.left() - p.x;
    const double bottom = r.top() + r.height() - 1 - p.y;
    const double top = r.top() - p.y;
    double t1 = 0.0;
    double t2 = 0.0;
    if (x != 0.0 && y != 0.0) {
        // With x and y of one sign the line leaves through the right or bottom edge one way and
        // the left or top edge the other.
        const double firstVertical = y / x > 0 ? bottom : top;
        const double secondVertical = y / x > 0 ? top : bottom;
        // The nearer edge ends the line. For p (50, 25) in a 101 by 51 rectangle at the origin and
        // direction (1, 1), the steps are 50 and 25, so t1 is 25 and the point (75, 50). Comparing
        // sizes without signs relies on p lying inside.
        t1 = std::min(std::fabs(right / x), std::fabs(firstVertical / y));
        if (right / x < 0)
            t1 = -t1;
        t2 = std::min(std::fabs(left / x), std::fabs(secondVertical / y));
        if (left / x < 0)
            t2 = -t2;
    }
    return qMakePair(QPointF(p.x + t1 * x, p.y + t1 * y), QPointF(p.x + t2 * x, p.y + t2 * y));
}

bool ZrVector::readLegacy(QDataStream &stream)
{
    // Read into locals first, so that a failed read leaves the vector as it was.
    double readX = 0;
    double readY = 0;
    readLegacyDouble(stream, readX);
    readLegacyDouble(stream, readY);
    if (stream.status() != QDataStream::Ok)
        return false;
    x = readX;
    y = readY;
    return true;
}

QDataStream &operator<<(QDataStream &stream, const ZrVector &vector)
{
    return stream << vector.x << vector.y;
}

QDataStream &operator>>(QDataStream &stream, ZrVector &vector)
{
    double x = 0;
    double y = 0;
    stream >> x >> y;
    if (stream.status() == QDataStream::Ok)
        vector = ZrVector(x, y);
    return stream;
}

bool fuzzyEqual(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

double distanceBetween(ZrVector a, ZrVector b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

ZrVector footOnLine(ZrVector p, double slope, double intercept)
{
    const double m = slope;
    const double k = intercept;
    // Where y = m * x + k meets its perpendicular through p: for (0, 2) and the line y = x this is
    // (1, 1). A vertical line has no slope to pass.
    return ZrVector(
        (p.x + m * p.y - m * k) / (1 + m * m), (m * m * p.y + m * p.x + k) / (1 + m * m));
}

bool segmentsIntersect(ZrVector a, ZrVector b, ZrVector c, ZrVector d)
{
    if (a.equals(c) || a.equals(d) || b.equals(c) || b.equals(d))
        return true;
    const ZrVector u = b - a;
    const double k = u.x * a.y - u.y * a.x;
    // Compares cross products to tell on which side of the line through a and b a point lies; a
    // point exactly on it counts as not below.
    auto belowFirst = [&](ZrVector q) { return k > u.x * q.y - u.y * q.x; };
    const ZrVector w = d - c;
    const double m = w.x * c.y - w.y * c.x;
    auto belowSecond = [&](ZrVector q) { return m > w.x * q.y - w.y * q.x; };
    // The segments cross when each line parts the other segment's ends.
    return belowFirst(c) != belowFirst(d) && belowSecond(a) != belowSecond(b);
}
