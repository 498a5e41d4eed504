/*
 * Checks the questions asked of a finished Bezier curve: how far a point is from it, where a point
 * projects to, which point belongs to a parameter, and where it meets lines, curves, circles and
 * arcs. project writes a parameter into an attachment target and pointAt turns it back into a
 * point, so the two must agree on the numbering. On a smoothed open curve with n points, point i
 * has the parameter i / n and the end lies at (n - 1) / n; a single explicit segment runs from 0
 * to 1. solveCubic is tested by itself, including the order of its roots.
 */
#include "GADArc.h"
#include "GADAttractedPoint.h"
#include "GADBezierCurve.h"
#include "GADCircle.h"
#include "GADLine.h"
#include "ZrAOptionArray.h"
#include "ZrNumeric.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
// The bound is inclusive, so a tolerance of 0 asks for equal coordinates. A NaN coordinate fails
// the comparison and never counts as close.
bool close(ZrVector a, ZrVector b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// Sets the parameter alone; the other members of the target keep their defaults.
ZrAttachmentTarget at(double parameter)
{
    ZrAttachmentTarget target;
    target.parameter = parameter;
    return target;
}

// One explicit segment with its controls at the thirds of the chord.
GADBezierCurve straight(ZrVector from, ZrVector to)
{
    // Controls at one and two thirds of the chord make the cubic linear: B(t) = from + t * d.
    // Expected points and parameters can then be worked out by hand, with t = 0.5 exactly in the
    // middle.
    GADBezierCurve curve;
    const ZrVector d = to - from;
    curve.setSegment(
        from, to, from + ZrVector(d.x / 3, d.y / 3), from + ZrVector(2 * d.x / 3, 2 * d.y / 3));
    return curve;
}

// All points must be in before smoothControlPoints runs, because the curve refuses appends
// afterwards.
GADBezierCurve smooth(const QVector<ZrVector> &points, bool closed, double tension)
{
    GADBezierCurve curve;
    for (const ZrVector &p : points)
        curve.appendNode(p);
    curve.smoothControlPoints(closed, tension);
    return curve;
}

// An S-shaped open curve used for round trips.
GADBezierCurve sCurve()
{
    // With four points, point i has the parameter i / 4, so this curve ends at 0.75.
    return smooth(
        {ZrVector(0, 0), ZrVector(200, -150), ZrVector(400, 100), ZrVector(600, 0)}, false, 0.35);
}
} // namespace

/// Curve distances, projections and parameters, the cubic solver and
/// intersections with lines, curves and circles.
class TestGADBezierQueries : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this slot once before the tests, so the global gSnapKinds is filled when the
    // candidate tests start.
    void initTestCase() { gSnapKinds.fill(); }

    void solveCubicOrder_data()
    {
        // Coefficients are listed from the constant upwards: {-6, 11, -6, 1} stands for -6 + 11x -
        // 6x^2 + x^3.
        QTest::addColumn<QVector<double>>("coefficients");
        QTest::addColumn<QVector<double>>("roots");
        QTest::newRow("x^2 - 1") << QVector<double> {-1, 0, 1, 0} << QVector<double> {-1, 1};
        // The quadratic case reports a double root twice, unlike the cubic with a double root
        // further down, so a caller may meet equal roots.
        QTest::newRow("(x - 1)^2: both roots")
            << QVector<double> {1, -2, 1, 0} << QVector<double> {1, 1};
        QTest::newRow("x^2 + 1") << QVector<double> {1, 0, 1, 0} << QVector<double> {};
        QTest::newRow("x + 1") << QVector<double> {1, 1, 0, 0} << QVector<double> {-1};
        // There is no x left to solve for. The count has to be 0, without dividing by one of the
        // zero coefficients.
        QTest::newRow("constant") << QVector<double> {1, 0, 0, 0} << QVector<double> {};
        // The roots do not come in ascending order. They are compared by index, so a solver that
        // sorted them would fail here, and callers must not expect sorted roots.
        QTest::newRow("(x-1)(x-2)(x-3): 3, 1, 2")
            << QVector<double> {-6, 11, -6, 1} << QVector<double> {3, 1, 2};
        // D is exactly 0: the closed form gives the simple root alone.
        QTest::newRow("(x-1)^2 (x+2)") << QVector<double> {2, -3, 0, 1} << QVector<double> {-2};
        QTest::newRow("x^3") << QVector<double> {0, 0, 0, 1} << QVector<double> {0};
        // x^3 + x - 2 = (x - 1)(x^2 + x + 2), and the second factor has the discriminant 1 - 8 =
        // -7, so 1 is the only real root.
        QTest::newRow("x^3 + x - 2: one real root")
            << QVector<double> {-2, 1, 0, 1} << QVector<double> {1};
    }
    void solveCubicOrder()
    {
        QFETCH(QVector<double>, coefficients);
        QFETCH(QVector<double>, roots);
        double found[3] = {0, 0, 0};
        const int count
            = solveCubic(coefficients[0], coefficients[1], coefficients[2], coefficients[3], found);
        QCOMPARE(count, roots.size());
        // Only the first count entries are roots; the rest of the array has no meaning.
        for (int i = 0; i < count; ++i)
            QVERIFY2(std::fabs(found[i] - roots[i]) < 1e-9,
                qPrintable(QString("%1: %2").arg(i).arg(found[i], 0, 'g', 17)));
    }

    void distanceAndTests()
    {
        const GADBezierCurve curve = sCurve();
        // Times 4 these are 0.2, 1.2, 2.2 and 2.8, so each of the three segments is visited.
        for (double t : {0.05, 0.3, 0.55, 0.7}) {
            const ZrVector p = curve.pointAt(at(t));
            QVERIFY2(curve.distance(p) < 1e-6, qPrintable(QString::number(t)));
        }
        QVERIFY(curve.isOn(ZrVector(0, 0)));
        QVERIFY(curve.isOn(ZrVector(600, 0)));
        // A straight segment: the exact distance of a point beside it.
        const GADBezierCurve line = straight(ZrVector(0, 0), ZrVector(300, 0));
        // Only the vertical crossing exists: the altitude with the far leg
        // 1000000 is a hair below 40.
        QVERIFY(std::fabs(line.distance(ZrVector(100, 40)) - 40) < 1e-7);
        // Strictly nearer than the tolerance.
        const double d = line.distance(ZrVector(100, 40));
        // Passing the measured distance itself as the tolerance tests the border: equal is not
        // near, and 1e-9 more is. A literal 40 would not do, as the computed distance is slightly
        // smaller.
        QVERIFY(!line.isNear(ZrVector(100, 40), d));
        QVERIFY(line.isNear(ZrVector(100, 40), d + 1e-9));
        // With no segment to measure, the answer is 1000000, so an empty curve reads as very far
        // away and not as distance 0.
        QCOMPARE(GADBezierCurve().distance(ZrVector(1, 1)), 1000000.0);
    }

    void projection_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<ZrVector>("foot");
        QTest::addColumn<double>("parameter");
        // The foot on y = x has both coordinates at (200 + 100) / 2 = 150, which is 150 / 300 =
        // 0.5 of the segment.
        QTest::newRow("diagonal: the chord estimate, then a root")
            << 0 << ZrVector(200, 100) << ZrVector(150, 150) << 0.5;
        // The foot is held at the last point instead of running on along the tangent. Its
        // parameter is 2/3 and not 1, as the last of three points has index 2.
        QTest::newRow("beyond the end of an open curve")
            << 1 << ZrVector(250, 30) << ZrVector(200, 0) << 2.0 / 3.0;
        QTest::newRow("above the start") << 1 << ZrVector(-20, -5) << ZrVector(0, 0) << 0.0;
        QTest::newRow("above the middle point")
            << 1 << ZrVector(100, -40) << ZrVector(100, 0) << 1.0 / 3.0;
    }
    void projection()
    {
        QFETCH(int, shape);
        QFETCH(ZrVector, p);
        QFETCH(ZrVector, foot);
        QFETCH(double, parameter);
        const GADBezierCurve curve = shape == 0
            ? straight(ZrVector(0, 0), ZrVector(300, 300))
            : smooth({ZrVector(0, 0), ZrVector(100, 0), ZrVector(200, 0)}, false, 0.35);
        ZrAttachmentTarget target;
        // Preset to a wrong value, so that the check for 0 below shows that project writes the
        // part and does not merely leave a default.
        target.part = 5;
        const ZrVector q = curve.project(p, &target, false);
        QVERIFY2(close(q, foot, 1e-9), qPrintable(QString("%1 %2").arg(q.x).arg(q.y)));
        QVERIFY(std::fabs(target.parameter - parameter) < 1e-12);
        QCOMPARE(target.part, 0);
        QVERIFY(close(curve.pointAt(target), foot, 1e-9));
    }

    // The loop ends at 15 * 0.05 = 0.75, the parameter of the last point. Points are compared and
    // not parameters, since it is the place on the curve that an attachment has to find again.
    void projectionRoundTrip()
    {
        const GADBezierCurve curve = sCurve();
        for (int i = 0; i <= 15; ++i) {
            const double t = i * 0.05;
            const ZrVector p = curve.pointAt(at(t));
            ZrAttachmentTarget target;
            const ZrVector q = curve.project(p, &target, false);
            QVERIFY2(close(q, p, 1e-6), qPrintable(QString::number(t)));
            QVERIFY2(close(curve.pointAt(target), p, 1e-6), qPrintable(QString::number(t)));
        }
        // Off the curve: the found point is on it and no farther than a
        // sample of the curve.
        const ZrVector p(300, -120);
        // The target may be null when only the point is wanted.
        const ZrVector q = curve.project(p, nullptr, false);
        QVERIFY(curve.distance(q) < 1e-6);
        // 300 * 0.0025 = 0.75, so the samples cover the curve from end to end. The allowance of
        // 0.5 leaves room for a search that does not hit the nearest point exactly.
        for (int i = 0; i <= 300; ++i)
            QVERIFY(
                distanceBetween(p, q) <= distanceBetween(p, curve.pointAt(at(i * 0.0025))) + 0.5);
    }

    // Without a curve the given point comes back unchanged. Only the parameter, set to
    // zrMissingValue, tells the caller that nothing was found.
    void projectionWithoutCurve()
    {
        ZrAttachmentTarget target;
        QCOMPARE(GADBezierCurve().project(ZrVector(3, 4), &target, false), ZrVector(3, 4));
        QCOMPARE(target.parameter, zrMissingValue);
    }

    void pointAtParameters_data()
    {
        QTest::addColumn<double>("parameter");
        QTest::addColumn<ZrVector>("point");
        QTest::newRow("start") << 0.0 << ZrVector(0, 0);
        QTest::newRow("second point") << 1.0 / 3 << ZrVector(100, 0);
        QTest::newRow("last point") << 2.0 / 3 << ZrVector(200, 0);
        // 0.9 * 3 = 2.7 would lie in a segment 2, which an open curve with three points does not
        // have, so the result stays at the last point.
        QTest::newRow("past the last point") << 0.9 << ZrVector(200, 0);
        QTest::newRow("1 is the end, not node 3") << 1.0 << ZrVector(200, 0);
        QTest::newRow("beyond 1") << 1.2 << ZrVector(200, 0);
        QTest::newRow("below 0") << -0.1 << ZrVector(0, 0);
        // A NaN parameter gives a point marked as missing instead of one of the ends. As close
        // fails on NaN, this row also needs zrMissingValue to be a finite number.
        QTest::newRow("NaN") << std::nan("") << ZrVector(zrMissingValue, zrMissingValue);
    }
    void pointAtParameters()
    {
        QFETCH(double, parameter);
        QFETCH(ZrVector, point);
        const GADBezierCurve curve
            = smooth({ZrVector(0, 0), ZrVector(100, 0), ZrVector(200, 0)}, false, 0.35);
        QVERIFY(close(curve.pointAt(at(parameter)), point, 1e-9));
        // A single explicit segment ends at node 3 with the parameter 1.
        QVERIFY(close(straight(ZrVector(0, 0), ZrVector(9, 9)).pointAt(at(1)), ZrVector(9, 9), 0));
    }

    void segmentNumbers_data()
    {
        QTest::addColumn<double>("parameter");
        QTest::addColumn<int>("segment");
        // The number is the parameter times the three points, cut to an integer: 0.5 * 3 = 1.5
        // gives 1, and 0.3 * 3 = 0.9 gives 0.
        QTest::newRow("0.5") << 0.5 << 1;
        QTest::newRow("0.3") << 0.3 << 0;
        QTest::newRow("0") << 0.0 << 0;
        // 1 * 3 = 3 is returned although the segments are only 0 and 1, so a caller must check the
        // upper bound before using the number as an index.
        QTest::newRow("1: past the nodes") << 1.0 << 3;
        QTest::newRow("negative") << -0.5 << -1;
        // 3e300 does not fit an int, and converting it would be undefined, so it is reported as -1
        // like a negative parameter.
        QTest::newRow("huge") << 1e300 << -1;
    }
    void segmentNumbers()
    {
        QFETCH(double, parameter);
        QFETCH(int, segment);
        const GADBezierCurve curve
            = smooth({ZrVector(0, 0), ZrVector(100, 50), ZrVector(200, 0)}, false, 0.35);
        QCOMPARE(curve.segmentAt(at(parameter)), segment);
    }

    void lineIntersections_data()
    {
        QTest::addColumn<ZrVector>("from");
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<bool>("segmentOnly");
        QTest::addColumn<QVector<ZrVector>>("points");
        // The curve is the segment from (0, 0) to (300, 300).
        QTest::newRow("crossing segment")
            << ZrVector(0, 200) << ZrVector(200, 0) << true << QVector<ZrVector> {{100, 100}};
        // The line x + y = 200 meets the curve at x = 100, but this piece stops at x = 50. The
        // next row lifts that limit with segmentOnly false and finds the crossing.
        QTest::newRow("segment short of the curve")
            << ZrVector(0, 200) << ZrVector(50, 150) << true << QVector<ZrVector> {};
        QTest::newRow("same line extended")
            << ZrVector(0, 200) << ZrVector(50, 150) << false << QVector<ZrVector> {{100, 100}};
        QTest::newRow("vertical line") << ZrVector(120, -1000) << ZrVector(120, 1000) << true
                                       << QVector<ZrVector> {{120, 120}};
        // Collinear: no root at all, but the shared start point.
        QTest::newRow("collinear, sharing the start")
            << ZrVector(0, 0) << ZrVector(-50, -50) << true << QVector<ZrVector> {{0, 0}};
    }
    void lineIntersections()
    {
        QFETCH(ZrVector, from);
        QFETCH(ZrVector, to);
        QFETCH(bool, segmentOnly);
        QFETCH(QVector<ZrVector>, points);
        const GADBezierCurve curve = straight(ZrVector(0, 0), ZrVector(300, 300));
        ZrVector found[4];
        // The third argument is the capacity of found, so it must not exceed the size of the
        // array.
        const int count = curve.intersectLine(GADLine(from, to), found, 4, segmentOnly);
        QCOMPARE(count, points.size());
        for (int i = 0; i < count; ++i)
            QVERIFY(close(found[i], points[i], 1e-9));
        QCOMPARE(GADBezierCurve().intersectLine(GADLine(from, to), found, 4, false), 0);
    }

    void curveIntersections()
    {
        // y = x against y = 200 - x: one crossing at (100, 100).
        const GADBezierCurve a = straight(ZrVector(0, 0), ZrVector(300, 300));
        const GADBezierCurve b = straight(ZrVector(0, 200), ZrVector(300, -100));
        ZrVector found[20];
        QCOMPARE(a.intersectCurve(b, found, 20), 1);
        QVERIFY(close(found[0], ZrVector(100, 100), 1e-6));
        // A curved one, crossed by a straight segment twice.
        const GADBezierCurve arch
            = smooth({ZrVector(0, 0), ZrVector(150, -200), ZrVector(300, 0)}, false, 0.5);
        const GADBezierCurve across = straight(ZrVector(-50, -100), ZrVector(350, -100));
        const int count = across.intersectCurve(arch, found, 20);
        // The arch climbs to y = -200 in its middle and starts and ends at 0, so the straight line
        // at y = -100 cuts it once on the way up and once on the way down.
        QCOMPARE(count, 2);
        for (int i = 0; i < count; ++i)
            QVERIFY(arch.distance(found[i]) < 0.01 && std::fabs(found[i].y + 100) < 0.01);
        QVERIFY(found[0].x < found[1].x);
        // With room for one point, the second crossing is dropped and the count stays within the
        // capacity. A full array therefore does not prove that there were no more crossings.
        QCOMPARE(across.intersectCurve(arch, found, 1), 1);
    }

    void candidates_data()
    {
        QTest::addColumn<int>("shapeCount");
        QTest::addColumn<int>("count");
        // The limit is inclusive: with 60 shapes the crossings are still added, with 61 the list
        // stays empty.
        QTest::newRow("limit of Intersection") << 60 << 2;
        QTest::newRow("past the limit") << 61 << 0;
    }
    void candidates()
    {
        QFETCH(int, shapeCount);
        QFETCH(int, count);
        // The horizontal through the centre of a circle meets its curve
        // stand-in exactly at two of its nodes.
        GADBezierCurve curve = straight(ZrVector(0, 150), ZrVector(300, 150));
        GADCircle circle(ZrVector(150, 150), 100);
        std::vector<GADAttractedPoint> out;
        curve.addIntersections(&circle, &out, shapeCount);
        QCOMPARE(int(out.size()), count);
        // On y = 150 the circle is met at x = 150 - 100 and 150 + 100, listed in the direction in
        // which the curve runs.
        const ZrVector crossings[2] = {ZrVector(50, 150), ZrVector(250, 150)};
        for (int i = 0; i < count; ++i) {
            QVERIFY(close(out[i].position, crossings[i], 1e-6));
            QCOMPARE(out[i].label, QString("Intersection"));
            QCOMPARE(out[i].weight, 300);
            QCOMPARE(out[i].snapKind, 0);
            QCOMPARE(out[i].attachment.kind, 0);
            QCOMPARE(out[i].labelOffset, ZrVector(250, -250));
        }
    }

    void candidatesWithOtherShapes()
    {
        GADBezierCurve curve = straight(ZrVector(-200, 50), ZrVector(200, 50));
        // A line: the segment's crossing only.
        GADLine line(ZrVector(0, 0), ZrVector(0, 100));
        std::vector<GADAttractedPoint> out;
        curve.addIntersections(&line, &out, 0);
        QCOMPARE(out.size(), size_t(1));
        QVERIFY(close(out[0].position, ZrVector(0, 50), 1e-9));
        // An arc of radius 100 about the origin, its lower half on screen:
        // met at (+-86.6, 50) within the accuracy of its cubic stand-in.
        GADArc arc;
        arc.semiAxisA = arc.semiAxisB = 100;
        arc.startPoint = ZrVector(100, 0);
        arc.middlePoint = ZrVector(0, 100);
        arc.stopPoint = ZrVector(-100, 0);
        // updateAngles takes no arguments and can only work from what the arc holds, so the axes
        // and the three points are set first.
        arc.updateAngles();
        // The arc is passed by a pointer that allows changes. The flag is noted here to show that
        // the query leaves the direction of the arc as it was.
        const bool reversed = arc.curveReversed;
        out.clear();
        curve.addIntersections(&arc, &out, 0);
        QCOMPARE(out.size(), size_t(2));
        for (const GADAttractedPoint &c : out) {
            // The half chord at height 50 is sqrt(100^2 - 50^2) = sqrt(7500), about 86.6, and the
            // absolute value covers both sides. The bound for y is far tighter, because the
            // straight segment fixes y while x depends on the approximated arc.
            QVERIFY(std::fabs(std::fabs(c.position.x) - std::sqrt(7500.0)) < 0.1);
            QVERIFY(std::fabs(c.position.y - 50) < 1e-6);
        }
        QCOMPARE(arc.curveReversed, reversed);
    }

    void segmentNodesHoldTheCurve_data()
    {
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("expected");
        // Four points: three segments; a closed curve adds its return.
        QTest::newRow("open") << false << 10;
        QTest::newRow("closed") << true << 16;
    }
    void segmentNodesHoldTheCurve()
    {
        // Far from the origin: an open curve's unused last control (0, 0)
        // lies outside the nodes its segments use.
        QFETCH(bool, closed);
        QFETCH(int, expected);
        const GADBezierCurve curve = smooth({ZrVector(5000, 4000), ZrVector(5300, 4400),
                                                ZrVector(5600, 3900), ZrVector(6000, 4200)},
            closed, 0.3);
        QCOMPARE(curve.segmentNodeCount(), expected);
        QVERIFY(curve.segmentNodeCount() <= curve.nodes.size());
        double left = curve.nodes.at(0).x;
        double right = left;
        double top = curve.nodes.at(0).y;
        double bottom = top;
        for (int i = 1; i < curve.segmentNodeCount(); ++i) {
            left = std::min(left, curve.nodes.at(i).x);
            right = std::max(right, curve.nodes.at(i).x);
            top = std::min(top, curve.nodes.at(i).y);
            bottom = std::max(bottom, curve.nodes.at(i).y);
        }
        // The points and their controls all lie beyond these bounds, so an unused (0, 0) among the
        // counted nodes would show up at once.
        QVERIFY(left > 4000 && top > 3000);
        // A Bezier segment stays within the convex hull of its four nodes, so the box around the
        // counted nodes must hold each sample; 1e-9 allows for rounding. Past 0.75 the open curve
        // stays at its last point.
        for (int k = 0; k <= 1000; ++k) {
            const ZrVector p = curve.pointAt(at(k / 1000.0));
            QVERIFY2(p.x >= left - 1e-9 && p.x <= right + 1e-9 && p.y >= top - 1e-9
                    && p.y <= bottom + 1e-9,
                qPrintable(QString::number(k)));
        }
        QCOMPARE(straight(ZrVector(1, 2), ZrVector(3, 4)).segmentNodeCount(), 4);
    }

    // NaN makes each ordered comparison false, and 1e308 overflows to infinity when squared. A
    // loop that waits for a distance or step to pass a limit could then run forever.
    void damagedCurvesTerminate()
    {
        const double nan = std::nan("");
        GADBezierCurve curve;
        curve.setSegment(
            ZrVector(nan, 0), ZrVector(1e308, -1e308), ZrVector(0, nan), ZrVector(INFINITY, 1));
        ZrAttachmentTarget target;
        // The results of project and distance are ignored: coming back at all is what is checked.
        curve.project(ZrVector(5, 5), &target, false);
        curve.distance(ZrVector(5, 5));
        ZrVector found[20];
        const GADBezierCurve other = sCurve();
        // Tried both ways round, since the damaged curve can be the one searched or the one
        // searched against. The count must stay within the 20 places of found.
        QVERIFY(curve.intersectCurve(other, found, 20) <= 20);
        QVERIFY(other.intersectCurve(curve, found, 20) <= 20);
        // The condition repeats the search on each pass and refills found. Whatever is reported
        // has to be finite, so no NaN or infinity from the damaged nodes may pass as a crossing.
        for (int i = 0; i < other.intersectCurve(curve, found, 20); ++i)
            QVERIFY(std::isfinite(found[i].x) && std::isfinite(found[i].y));
    }
};

ZR_TEST_MAIN(TestGADBezierQueries)
#include "tst_gadbezierqueries.moc"
