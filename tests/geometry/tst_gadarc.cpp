/*
 * Checks arc geometry on circles about the origin, where the expected numbers can be worked out by
 * hand. Most tests build their arc with circularArc, which places three points from screen angles
 * and lets updateAngles derive the angles and flags, then question the result. Slots ending in
 * _data fill a table, and Qt Test runs the slot of the same name once for each row. Points use
 * screen coordinates, so an angle of pi/2 lies at negative y.
 */
#include "GADArc.h"
#include "GADMath.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
const double halfPi = M_PI / 2;

// Compares each axis on its own, so the points may be up to tol times the square root of 2 apart.
bool close(ZrVector a, ZrVector b, double tol = 1e-9)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// A circular arc about the origin; the points are given by their screen
// angles in radians.
GADArc circularArc(double radius, double start, double middle, double stop, int closure = 0)
{
    GADArc arc;
    arc.semiAxisA = radius;
    arc.semiAxisB = radius;
    // The sine is negated because y grows downwards on the screen: radius 10 at pi/2 gives (0,
    // -10).
    auto at = [radius](double a) { return ZrVector(radius * std::cos(a), -radius * std::sin(a)); };
    arc.startPoint = at(start);
    arc.middlePoint = at(middle);
    arc.stopPoint = at(stop);
    arc.closure = closure;
    // Must follow the three points and both semi-axes, since the angles and the direct flag are
    // derived from them.
    arc.updateAngles();
    return arc;
}
} // namespace

/// Arcs: angles, spans, fractions, projection, distance and sampling.
class TestGADArc : public QObject
{
    Q_OBJECT

private slots:
    void construction()
    {
        GADArc arc;
        QCOMPARE(arc.kind, 8);
        QCOMPARE(arc.id, -1);
        QCOMPARE(arc.axisDirection, ZrVector(1, 0));
        QVERIFY(!arc.direct && !arc.reflex && !arc.curveReversed);
        arc = circularArc(10, 0, M_PI / 4, halfPi, 1);
        arc.id = 4;
        GADArc other;
        other.id = 9;
        other = arc;
        // Assignment copies the geometry but leaves the target its own id, and a clone starts
        // without one, at -1.
        QCOMPARE(other.id, 9);
        QCOMPARE(other.kind, 8);
        QCOMPARE(other.closure, 1);
        QCOMPARE(other.stopAngle, arc.stopAngle);
        std::unique_ptr<GADBase> clone = arc.clone();
        QCOMPARE(clone->id, -1);
        QCOMPARE(static_cast<GADArc *>(clone.get())->middleAngle, arc.middleAngle);
    }

    void quarterArc()
    {
        GADArc arc = circularArc(10, 0, M_PI / 4, halfPi);
        QCOMPARE(arc.startAngle, 0.0);
        QVERIFY(std::fabs(arc.stopAngle - halfPi) < 1e-12);
        QVERIFY(arc.direct);
        QVERIFY(std::fabs(arc.angleSpan() - halfPi) < 1e-12);
        QCOMPARE(arc.degreeSpan(), ZrVector(0, 90));
        QVERIFY(!arc.reflex);
        // The second argument divides the radius: halfway along the quarter at 10 / 2 = 5 gives 5
        // cos 45 and -5 sin 45.
        QVERIFY(close(arc.pointAtFraction(0.5, 2), ZrVector(5 * M_SQRT1_2, -5 * M_SQRT1_2)));
    }

    void otherWayRound()
    {
        GADArc arc = circularArc(10, 0, M_PI, halfPi);
        // The middle angle pi lies outside the range from 0 to pi/2, so the arc takes the long way
        // round and is not direct.
        QVERIFY(!arc.direct);
        // The full turn is the rounded 6.283185307. With 2 * M_PI the difference of about 1.8e-10
        // would exceed the tolerance of 1e-12.
        QVERIFY(std::fabs(arc.angleSpan() - (6.283185307 - halfPi)) < 1e-12);
        QCOMPARE(arc.degreeSpan(), ZrVector(0, 270));
        QVERIFY(arc.reflex);
        QVector<QPointF> polyline;
        polyline << QPointF(1, 1);
        // Passing true starts the polyline afresh: the point (1, 1) put in beforehand must be
        // gone.
        arc.appendPolyline(polyline, 1, true);
        QCOMPARE(polyline.first(), QPointF(10, 0));
        // Downwards from 0: the second point lies below the x axis on screen.
        QVERIFY(polyline.at(1).y() > 0);
        QVERIFY(close(ZrVector(polyline.last()), ZrVector(0, -10)));
        // About 3 pi / 2 in steps of 0.005.
        QVERIFY(std::abs(polyline.size() - 944) <= 2);
    }

    void leftmostMiddleKeepsItsSide()
    {
        // From the bottom to the top through the leftmost point. Its angle is
        // pi, not 0, so the arc runs through the left and is not direct.
        GADArc arc = circularArc(10, -halfPi, M_PI, halfPi);
        QCOMPARE(arc.middleAngle, M_PI);
        QVERIFY(!arc.direct);
        QVector<QPointF> polyline;
        arc.appendPolyline(polyline, 1, true);
        for (const QPointF &p : polyline)
            QVERIFY(p.x() <= 1e-9);
    }

    void halfCircles()
    {
        GADArc fromLower = circularArc(10, -3 * M_PI / 4, -M_PI / 4, M_PI / 4);
        // The pair holds the start angle and the span in degrees. Both arcs here span 180, yet
        // only the first is reflex, so the span alone does not decide that flag.
        QCOMPARE(fromLower.degreeSpan(), ZrVector(-135, 180));
        QVERIFY(fromLower.reflex);
        GADArc fromZero = circularArc(10, 0, halfPi, M_PI);
        QCOMPARE(fromZero.degreeSpan(), ZrVector(0, 180));
        QVERIFY(!fromZero.reflex);
    }

    void containsAngle()
    {
        GADArc arc;
        arc.startAngle = 0.5;
        arc.stopAngle = 0.5;
        // Equal start and stop angles count as containing the angle, while a proper range leaves
        // out both of its ends, as the checks at 0.5 and 1 show.
        QVERIFY(arc.containsAngle(0.5));
        QVERIFY(!arc.isDegenerate());
        // An arc is degenerate only once the middle falls on the shared start and stop angle too,
        // here to within 1e-9.
        arc.middleAngle = 0.5 + 1e-9;
        QVERIFY(arc.isDegenerate());
        arc.stopAngle = 1;
        QVERIFY(!arc.containsAngle(0.5));
        QVERIFY(!arc.containsAngle(1));
        QVERIFY(arc.containsAngle(0.75));
    }

    void centrePoint()
    {
        const GADArc arc = circularArc(10, 0, M_PI / 4, M_PI * 0.75);
        // The centre has no direction of its own; it is given pi/2. That angle lies within this
        // arc, so the distance is the full radius.
        QCOMPARE(arc.angleAt(ZrVector(0, 0)), halfPi);
        QCOMPARE(arc.distance(ZrVector(0, 0)), 10.0);
    }

    void distances_data()
    {
        QTest::addColumn<int>("closure");
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<double>("distance");
        // Quarter of radius 10 from 0 to pi/2.
        QTest::newRow("inside, open") << 0 << ZrVector(12, -1e-3) << 2.0;
        QTest::newRow("outside, open") << 0 << ZrVector(-3, 6) << 100000.0;
        // The 3 is the distance to the line x = 0 through the second radius, extended past the
        // centre; the radius itself ends 6.7 away.
        QTest::newRow("outside, sector") << 1 << ZrVector(-3, 6) << 3.0;
        QTest::newRow("outside, segment") << 2 << ZrVector(-10, 0) << 20 * M_SQRT1_2;
    }

    void distances()
    {
        QFETCH(int, closure);
        QFETCH(ZrVector, p);
        QFETCH(double, distance);
        const GADArc arc = circularArc(10, 0, M_PI / 4, halfPi, closure);
        QVERIFY2(std::fabs(arc.distance(p) - distance) < 1e-6,
            qPrintable(QString::number(arc.distance(p), 'g', 17)));
        // With one semi-axis at zero there is no ellipse to measure, and each closure must answer
        // with the missing value.
        GADArc flat = arc;
        flat.semiAxisB = 0;
        QCOMPARE(flat.distance(p), GADMath::missing);
    }

    void fractionRoundTrip_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("middle");
        QTest::addColumn<double>("stop");
        QTest::newRow("direct") << 0.0 << M_PI / 4 << halfPi;
        // The two indirect rows wrap in opposite senses, one with the stop above the start and one
        // with it below.
        QTest::newRow("not direct, upward stop") << 0.0 << M_PI << halfPi;
        QTest::newRow("not direct, downward stop") << halfPi << M_PI << 0.0;
    }

    void fractionRoundTrip()
    {
        QFETCH(double, start);
        QFETCH(double, middle);
        QFETCH(double, stop);
        const GADArc arc = circularArc(10, start, middle, stop);
        for (double f : {0.0, 0.3, 0.5, 0.8, 1.0}) {
            const double back = arc.fractionAtAngle(arc.angleAtFraction(f));
            QVERIFY2(std::fabs(back - f) < 1e-9, qPrintable(QString("%1 -> %2").arg(f).arg(back)));
        }
    }

    void projection_data()
    {
        QTest::addColumn<int>("closure");
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<ZrVector>("expected");
        QTest::addColumn<int>("part");
        QTest::addColumn<double>("parameter");
        const double d = 1000 * M_SQRT1_2;
        // Quarter of radius 1000 from 0 to pi/2; the select tolerance is 500.
        QTest::newRow("on the curve") << 1 << ZrVector(600, -600) << ZrVector(d, -d) << 0 << 0.5;
        // The parameter on a radius runs from the rim to the centre: 1 - 600 / 1000 = 0.4. The
        // second radius counts the same way.
        QTest::newRow("first radius") << 1 << ZrVector(600, 50) << ZrVector(600, 0) << 1 << 0.4;
        QTest::newRow("second radius") << 1 << ZrVector(-50, -600) << ZrVector(0, -600) << 2 << 0.4;
        // The curve is 1000 - 424 = 576 away, beyond the tolerance of 500, so the chord at 283
        // wins.
        QTest::newRow("chord") << 2 << ZrVector(300, -300) << ZrVector(500, -500) << 1 << 0.5;
        QTest::newRow("outside, open")
            << 0 << ZrVector(-600, 600) << GADMath::missingPoint() << 0 << -1.0;
    }

    void projection()
    {
        QFETCH(int, closure);
        QFETCH(ZrVector, p);
        QFETCH(ZrVector, expected);
        QFETCH(int, part);
        QFETCH(double, parameter);
        // The rows are worked out for this tolerance; another value would change which part is
        // hit.
        QCOMPARE(selectTolerance, 500);
        const GADArc arc = circularArc(1000, 0, M_PI / 4, halfPi, closure);
        ZrAttachmentTarget target;
        // Marker values: a miss leaves the parameter at -1 but still resets the part to 0.
        target.parameter = -1;
        target.part = 7;
        const ZrVector projected = arc.project(p, &target, false);
        QVERIFY2(close(projected, expected, 1e-6),
            qPrintable(QString("%1 %2").arg(projected.x).arg(projected.y)));
        QCOMPARE(target.part, part);
        QVERIFY(std::fabs(target.parameter - parameter) < 1e-9);
        if (!GADMath::isMissing(expected))
            QVERIFY(close(arc.pointAt(target), expected, 1e-6));
    }

    void pointAtOtherParts()
    {
        const GADArc open = circularArc(10, 0, M_PI / 4, halfPi, 0);
        ZrAttachmentTarget target;
        target.part = 1;
        target.parameter = 0.5;
        // A part that the closure does not have resolves to the centre.
        QCOMPARE(open.pointAt(target), ZrVector(0, 0));
        target.part = 2;
        const GADArc segment = circularArc(10, 0, M_PI / 4, halfPi, 2);
        QCOMPARE(segment.pointAt(target), ZrVector(0, 0));
    }

    void radialProjectionAndEllipse()
    {
        GADArc arc = circularArc(10, 0, M_PI / 4, halfPi);
        // The point lies outside the span and is projected all the same: (-30, 40) has length 50
        // and is scaled to 10.
        QVERIFY(close(arc.radialProjection(ZrVector(-30, 40)), ZrVector(-6, 8)));
        QVERIFY(close(arc.projectOntoEllipse(ZrVector(-30, 40)), ZrVector(-6, 8)));
        QVERIFY(arc.isWithin(ZrVector(11, -1e-3), 1.01));
        // The handle at the top runs along x and is 10 * 0.5522847498 long, the usual length for a
        // quarter circle.
        QVERIFY(close(arc.bezierHandle(halfPi), ZrVector(5.522847498, 0)));
        arc.semiAxisA = 0;
        QCOMPARE(arc.radialProjection(ZrVector(5, 5)), ZrVector(0, 0));
    }
};

// Q_OBJECT in a .cpp file needs its moc output included below, or the test does not link.
ZR_TEST_MAIN(TestGADArc)
#include "tst_gadarc.moc"
