/*
 * Pins down the numeric conventions of a two-dimensional vector whose y axis points down, as on
 * screen. The tests cover angles and their sentinel for the zero vector, scaling and rotation,
 * conversion to integer points, line and segment geometry, and the stream formats. Some rules
 * differ between related methods: comparison is tolerant but scaling tests for exact zero, and
 * angle() flips y while setAngle() and toPolar() do not. Changing one of them to match another
 * would break the expectations here.
 */
#include "ZrNumeric.h"
#include "ZrTestApp.h"
#include "ZrVector.h"

#include <QBuffer>
#include <QDataStream>

#include <cmath>

namespace {
const double pi = zrPi;

// Writes with a fixed stream version so that the bytes do not depend on the Qt version in use.
QByteArray streamed(const ZrVector &v)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_8);
    out << v;
    return bytes;
}
} // namespace

class TestZrVector : public QObject
{
    Q_OBJECT

private slots:
    void angle_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("expected");
        // A zero vector has no direction, so 1000 is returned, far outside the range of real
        // angles. Components within the tolerance count as zero too.
        QTest::newRow("zero") << 0.0 << 0.0 << 1000.0;
        QTest::newRow("within tolerance") << 1e-9 << -1e-9 << 1000.0;
        QTest::newRow("right") << 1.0 << 0.0 << 0.0;
        QTest::newRow("up on screen") << 0.0 << -1.0 << pi / 2;
        QTest::newRow("down on screen") << 0.0 << 1.0 << -pi / 2;
        // Minus pi rather than pi, which is what atan2 gives once y = 0 has been negated to -0.0.
        QTest::newRow("left is minus pi") << -1.0 << 0.0 << -pi;
    }
    void angle()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, expected);
        QCOMPARE(ZrVector(x, y).angle(), expected);
    }

    void polarKeepsScreenYAndSentinel()
    {
        // The zero-vector sentinel 1000 is passed on unconverted, with either value of the flag.
        QCOMPARE(ZrVector(0, 0).toPolar(), ZrVector(0, 1000));
        QCOMPARE(ZrVector(0, 0).toPolar(true), ZrVector(0, 1000));
        const ZrVector polar = ZrVector(0, 1).toPolar();
        QCOMPARE(polar.x, 1.0);
        // The polar angle is in degrees and keeps the downward y, so (0, 1) is at +90, while
        // angle() gives -pi / 2 for the same vector.
        QVERIFY(std::fabs(polar.y - 90.0) < 1e-6);
    }

    void setAngleDoesNotNegate()
    {
        ZrVector v(2, 0);
        v.setAngle(pi / 2);
        // The length 2 is kept and y becomes positive, which is down on screen. angle() therefore
        // reads back the opposite sign: the two methods are not inverses.
        QVERIFY(v.equals(ZrVector(0, 2)));
        QCOMPARE(v.angle(), -pi / 2);
    }

    void exactZeroRules()
    {
        ZrVector zero;
        zero.normalize();
        QCOMPARE(zero, ZrVector(0, 0));
        zero.setLength(5);
        QCOMPARE(zero.x, 0.0);
        // 1e-9 would pass as zero in a tolerant comparison, yet it is scaled to full length,
        // because scaling gives up on exact zero only.
        ZrVector tiny(1e-9, 0);
        tiny.setLength(5);
        QCOMPARE(tiny.x, 5.0);
        ZrVector tiny2(1e-9, 0);
        tiny2.normalize();
        QCOMPARE(tiny2.x, 1.0);
        ZrVector v(3, 4);
        // Division by zero leaves the vector unchanged instead of producing infinities.
        v /= 0;
        QCOMPARE(v.x, 3.0);
        v.setLength(-10);
        // The length of (3, 4) is 5, so the factor is -10 / 5 = -2: a negative length reverses the
        // direction.
        QCOMPARE(v.x, -6.0);
        QCOMPARE(v.y, -8.0);
        QCOMPARE(ZrVector(0, 0).cosAngleTo(ZrVector(1, 0)), 0.0);
        QCOMPARE(ZrVector(1, 0).cosAngleTo(ZrVector(0, 0)), 0.0);
    }

    void angleTo_data()
    {
        QTest::addColumn<ZrVector>("from");
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<double>("expected");
        // The turn runs counterclockwise on screen, and a difference of 0 is reported as a full
        // turn. The constant is 6.283185307 and not 2 * pi; they differ by about 1.8e-10, which
        // the 1e-12 limit below would catch.
        QTest::newRow("same direction is a full turn")
            << ZrVector(1, 0) << ZrVector(2, 0) << 6.283185307;
        QTest::newRow("right to up") << ZrVector(1, 0) << ZrVector(0, -1) << pi / 2;
        QTest::newRow("up to right") << ZrVector(0, -1) << ZrVector(1, 0) << 6.283185307 - pi / 2;
        QTest::newRow("down to up") << ZrVector(0, 1) << ZrVector(0, -1) << pi;
    }
    void angleTo()
    {
        QFETCH(ZrVector, from);
        QFETCH(ZrVector, to);
        QFETCH(double, expected);
        QVERIFY2(std::fabs(from.angleTo(to) - expected) < 1e-12,
            qPrintable(QString::number(from.angleTo(to), 'g', 17)));
    }

    void rotateComputesSine()
    {
        ZrVector v(1, 0);
        // The first argument is the cosine. The sine follows from it as the root of 1 - 0, that is
        // 1, so the 100 has no influence.
        v.rotate(0, 100);
        QVERIFY(v.equals(ZrVector(0, 1)));
    }

    void snapDirection()
    {
        ZrVector v(std::cos(0.4), -std::sin(0.4)); // screen angle 22.9 degrees
        // 22.9 / 15 is about 1.53, which rounds to 2 steps, so the direction becomes 30 degrees or
        // pi / 6. The length must not change.
        v.snapDirection(15);
        QVERIFY(std::fabs(v.angle() - pi / 6) < 1e-12);
        QVERIFY(std::fabs(std::hypot(v.x, v.y) - 1.0) < 1e-12);
    }

    void truncatesToQPoint()
    {
        // Both coordinates are cut towards zero, not rounded or floored.
        QCOMPARE(ZrVector(-1.7, 2.9).toQPoint(), QPoint(-1, 2));
        // Values beyond the int range end at its limits. The lower one is written as a difference
        // because 2147483648 does not fit an int literal.
        QCOMPARE(ZrVector(zrMissingValue, -zrMissingValue).toQPoint(),
            QPoint(2147483647, -2147483647 - 1));
    }

    void lineThroughRect()
    {
        const QRect r(0, 0, 101, 101); // inclusive edges 0..100
        // A direction parallel to an axis is not extended to the edges; both ends are the given
        // point.
        const auto axis = ZrVector(1, 0).lineThroughRect(ZrVector(10, 20), r);
        QCOMPARE(axis.first, QPointF(10, 20));
        QCOMPARE(axis.second, QPointF(10, 20));
        // Forward, x reaches 100 after 50 steps, before y would after 60, giving (100, 90).
        // Backward, y reaches 0 after 40 steps, giving (10, 0). The first point is the one in the
        // vector's direction.
        const auto diagonal = ZrVector(1, 1).lineThroughRect(ZrVector(50, 40), r);
        QCOMPARE(diagonal.first, QPointF(100, 90));
        QCOMPARE(diagonal.second, QPointF(10, 0));
        const auto rising = ZrVector(1, -1).lineThroughRect(ZrVector(50, 40), r);
        QCOMPARE(rising.first, QPointF(90, 0));
        QCOMPARE(rising.second, QPointF(0, 90));
    }

    void segments_data()
    {
        QTest::addColumn<ZrVector>("a");
        QTest::addColumn<ZrVector>("b");
        QTest::addColumn<ZrVector>("c");
        QTest::addColumn<ZrVector>("d");
        QTest::addColumn<bool>("expected");
        // Touching at one end counts as intersecting, while separate segments on the same line do
        // not.
        QTest::newRow("shared end")
            << ZrVector(0, 0) << ZrVector(1, 0) << ZrVector(1, 0) << ZrVector(2, 0) << true;
        QTest::newRow("cross") << ZrVector(0, 0) << ZrVector(2, 2) << ZrVector(0, 2)
                               << ZrVector(2, 0) << true;
        QTest::newRow("collinear apart")
            << ZrVector(0, 0) << ZrVector(1, 0) << ZrVector(2, 0) << ZrVector(3, 0) << false;
        QTest::newRow("parallel") << ZrVector(0, 0) << ZrVector(1, 0) << ZrVector(0, 1)
                                  << ZrVector(1, 1) << false;
    }
    void segments()
    {
        QFETCH(ZrVector, a);
        QFETCH(ZrVector, b);
        QFETCH(ZrVector, c);
        QFETCH(ZrVector, d);
        QFETCH(bool, expected);
        QCOMPARE(segmentsIntersect(a, b, c, d), expected);
    }

    void footOnLine()
    {
        // The numbers are the slope and the intercept: the foot of (0, 2) on y = x is (1, 1). The
        // leading :: is needed because this test method hides the free function of the same name.
        QVERIFY(::footOnLine(ZrVector(0, 2), 1, 0).equals(ZrVector(1, 1)));
        QVERIFY(::footOnLine(ZrVector(3, 7), 0, 1).equals(ZrVector(3, 1)));
    }

    void streamBytes()
    {
        // Two big-endian doubles, x before y: 3ff0... is 1 and c000... is -2.
        QCOMPARE(streamed(ZrVector(1, -2)).toHex(), QByteArray("3ff0000000000000c000000000000000"));
        QByteArray bytes = streamed(ZrVector(0.5, 1e300));
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_8);
        ZrVector back;
        in >> back;
        QCOMPARE(back.x, 0.5);
        QCOMPARE(back.y, 1e300);
    }

    void readLegacyShortStream()
    {
        // x = 2.5 little-endian, then only 4 of y's 8 bytes.
        QByteArray bytes = QByteArray::fromHex("00000000000004400000f03f");
        QDataStream in(bytes);
        in.setByteOrder(QDataStream::BigEndian);
        // The start value 7 would expose a partial read: x is complete in the bytes, but it must
        // not be stored when y fails.
        ZrVector v(7, 7);
        QVERIFY(!v.readLegacy(in));
        QCOMPARE(v, ZrVector(7, 7));

        // The current form likewise: one double of two.
        QDataStream current(QByteArray::fromHex("4004000000000000"));
        current.setVersion(QDataStream::Qt_4_8);
        current >> v;
        QCOMPARE(current.status(), QDataStream::ReadPastEnd);
        QCOMPARE(v, ZrVector(7, 7));
    }

    void toleranceComparison()
    {
        QVERIFY(ZrVector(1, 1) == ZrVector(1 + 0.5e-8, 1 - 0.5e-8));
        QVERIFY(ZrVector(1, 1) != ZrVector(1 + 2e-8, 1));
        // The limit 1e-8 itself still counts as zero.
        QVERIFY(ZrVector(1e-8, -1e-8).isZero());
        // The tolerance is inclusive here as well; these values are exact in binary, so the
        // difference is precisely 0.25.
        QVERIFY(fuzzyEqual(1.0, 1.25, 0.25));
        QCOMPARE(distanceBetween(ZrVector(0, 0), ZrVector(3, 4)), 5.0);
    }
};

ZR_TEST_MAIN(TestZrVector)
#include "tst_zrvector.moc"
