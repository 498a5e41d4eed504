#pragma once

#include <QMetaType>
#include <QPair>
#include <QPoint>
#include <QPointF>
#include <QRect>

class QDataStream;

/// Two-dimensional point or vector in page coordinates (x to the right,
/// y downwards). `angle` measures with y negated (anticlockwise on screen);
/// `toPolar` measures with y as it is. Both conventions have callers.
class ZrVector
{
public:
    /// Absolute tolerance of the coordinate comparisons.
    static constexpr double tolerance = 1e-8;
    /// Direction reported for a zero vector, in either unit.
    static constexpr double noAngle = 1000.0;

    ZrVector() = default;
    ZrVector(double x, double y) : x(x), y(y) { }
    ZrVector(const QPointF &point) : x(point.x()), y(point.y()) { }
    ZrVector(const QPoint &point) : x(point.x()), y(point.y()) { }

    ZrVector &operator=(const QPointF &point);
    ZrVector &operator=(const QPoint &point);

    QPointF toQPointF() const { return QPointF(x, y); }
    /// Coordinates truncated towards zero (clamped to the int range, so the
    /// missing-point sentinel stays defined).
    QPoint toQPoint() const;

    bool equals(ZrVector other) const;
    bool operator==(ZrVector other) const { return equals(other); }
    bool operator!=(ZrVector other) const { return !equals(other); }
    bool isZero() const;

    ZrVector operator+(ZrVector other) const { return ZrVector(x + other.x, y + other.y); }
    ZrVector operator-(ZrVector other) const { return ZrVector(x - other.x, y - other.y); }
    ZrVector difference(ZrVector other) const { return *this - other; }
    ZrVector &operator+=(ZrVector other);
    /// Leaves the vector unchanged when s is exactly 0.
    ZrVector &operator/=(double s);
    /// Exact zero stays (0, 0); any other vector gets length 1.
    void normalize();
    /// A negative length reverses the direction; exact zero stays (0, 0).
    void setLength(double length);

    /// Screen angle atan2(-y, x) in radians; `noAngle` for a zero vector.
    double angle() const;
    /// Keeps the length; sets (L cos a, L sin a) without negating y.
    void setAngle(double a);
    /// Rotation by the angle of cosine c and sine s; s == 100 means the sine
    /// is computed from c.
    void rotate(double c, double s);
    /// (length, atan2(y, x)) in degrees unless radians; the angle is
    /// `noAngle` (in either unit) for a zero vector.
    ZrVector toPolar(bool radians = false) const;
    /// Anticlockwise screen angle to the other direction, in (0, 6.283185307].
    double angleTo(ZrVector other) const;
    /// 0 when either vector is exactly zero.
    double cosAngleTo(ZrVector other) const;
    /// Turns to the nearest multiple of stepDegrees (screen angle).
    void snapDirection(int stepDegrees);
    /// The line along this direction through p, cut at the edges of r.
    QPair<QPointF, QPointF> lineThroughRect(ZrVector p, const QRect &r) const;

    /// Older archive form: x then y as raw little-endian doubles; a
    /// coordinate whose bytes are short becomes 0. Always true.
    bool readLegacy(QDataStream &stream);

    double x = 0.0;
    double y = 0.0;
};

/// The same type where the value is a position.
using ZrPoint = ZrVector;

Q_DECLARE_TYPEINFO(ZrVector, Q_PRIMITIVE_TYPE);
Q_DECLARE_METATYPE(ZrVector)

/// Stream form: x then y, 64-bit doubles in the stream's byte order.
QDataStream &operator<<(QDataStream &stream, const ZrVector &vector);
QDataStream &operator>>(QDataStream &stream, ZrVector &vector);

bool fuzzyEqual(double a, double b, double tolerance);
double distanceBetween(ZrVector a, ZrVector b);
/// Foot of the perpendicular from p to y = slope·x + intercept.
ZrVector footOnLine(ZrVector p, double slope, double intercept);
/// Whether segment ab meets segment cd; a shared end point counts.
bool segmentsIntersect(ZrVector a, ZrVector b, ZrVector c, ZrVector d);
