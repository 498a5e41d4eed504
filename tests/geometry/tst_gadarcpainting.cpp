/*
 * Checks how arcs are sampled, painted and turned into Bezier curves, and how a point is placed
 * among the sectors between two lines. The painting tests draw on a recording device and then read
 * back its polylines and polygons, so they compare exact vertices, pens and brushes instead of
 * pixels. The curve tests convert an arc and compare nodes, tangents and the reversed flag. Angles
 * are anticlockwise as seen on the screen, where y grows downwards, and tables in the _data slots
 * feed the slots of the same name.
 */
#include "GADArc.h"
#include "GADArcPainting.h"
#include "GADBezierCurve.h"
#include "GADLine.h"
#include "GADMath.h"
#include "ZrNumeric.h"
#include "ZrPen.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {
// Handle length that lets one cubic Bezier piece approximate a quarter of the unit circle: 4/3 *
// (sqrt(2) - 1).
const double k = 0.5522847498;

bool close(ZrVector a, ZrVector b, double tol = 1e-9)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The point of the circle about c at screen angle a (anticlockwise).
ZrVector onCircle(ZrVector c, double radius, double a)
{
    // The sine is subtracted because screen y grows downwards: about (500, 500) with radius 100,
    // pi/2 gives (500, 400).
    return c + ZrVector(radius * std::cos(a), -radius * std::sin(a));
}

GADArc circularArc(double radius, double start, double middle, double stop)
{
    GADArc arc;
    arc.semiAxisA = radius;
    arc.semiAxisB = radius;
    arc.startPoint = onCircle(ZrVector(), radius, start);
    arc.middlePoint = onCircle(ZrVector(), radius, middle);
    arc.stopPoint = onCircle(ZrVector(), radius, stop);
    // Needs the semi-axes and all three points in place, as it derives the arc's angles from them.
    arc.updateAngles();
    return arc;
}
} // namespace

/// Arc sampling and painters, angle sectors, bisector directions and the
/// conversion of arcs into curves.
class TestGADArcPainting : public QObject
{
    Q_OBJECT

private slots:
    void sampleCounts_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("count");
        // The step is 0.5 / radius as a fraction of the arc. Radius 100 gives 0.005, so 200 steps
        // and 201 points; radius 1 gives 0.5 and the points at 0, 0.5 and 1.
        QTest::newRow("radius 100: f = 0, 0.005, ... 0.995 and 1") << 100.0 << 201;
        QTest::newRow("radius 1") << 1.0 << 3;
        QTest::newRow("radius 0.5: start and end") << 0.5 << 2;
        // The step of 1.25 passes the end at once, but the end point is still added, so two points
        // is the least a sampled arc can have here.
        QTest::newRow("radius 0.4") << 0.4 << 2;
        QTest::newRow("zero radius: infinite step") << 0.0 << 2;
        // 0.5 / 995 is exactly the smallest step, 1 / 1990. At radius 50000 the step would be
        // 0.00001, and the bound keeps the count at 1991.
        QTest::newRow("radius 995 is the last unbounded") << 995.0 << 1991;
        QTest::newRow("step bound 1/1990") << 50000.0 << 1991;
    }
    void sampleCounts()
    {
        QFETCH(double, radius);
        QFETCH(int, count);
        const ZrVector centre(500, 500);
        const ZrVector start = centre + ZrVector(radius, 0);
        const ZrVector stop = centre + ZrVector(-radius, 0);
        const ZrVector middle = centre + ZrVector(0, -radius);
        const QVector<ZrVector> points = GADArcPainting::sampleArc(centre, start, stop, middle);
        QCOMPARE(points.size(), count);
        QVERIFY(close(points.first(), start));
        // At radius 0 the start, the stop and the middle all fall on the centre, and the samples
        // must stay there in spite of the infinite step.
        QVERIFY(close(points.last(), radius == 0 ? centre : stop, 1e-6));
    }

    void polylineReportsEndPieces()
    {
        ZrRecordingPaintDevice device;
        const ZrPen pen {QColor(Qt::red)};
        const ZrVector centre(500, 500);
        const ZrVector start(600, 500);
        const ZrVector stop(400, 500);
        const ZrVector below(500, 600);
        ZrVector first;
        ZrVector second;
        // Values that no sample can take, so that an output left untouched can be told from one
        // that was written.
        ZrVector beforeLast(-1, -1);
        ZrVector last(-1, -1);
        {
            // The inner block ends the painter before the device's records are read.
            QPainter painter(&device);
            // The middle below the centre: the lower half, clockwise on screen.
            paintArcPolyline(
                &painter, pen, centre, start, stop, below, &first, &second, &beforeLast, &last);
        }
        const QVector<ZrPaintRecord> lines = device.recordsOf(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first().points.size(), 201);
        QCOMPARE(lines.first().pen.color(), QColor(Qt::red));
        QVERIFY(close(first, start));
        // 0.9 degrees on, towards the bottom of the screen.
        QVERIFY(second.y > 500);
        // One step is 0.005 of the half turn. The angle is negative because the arc runs clockwise
        // from the start.
        QVERIFY(close(second, onCircle(centre, 100, -M_PI * 0.005), 1e-6));
        // This is the sample at fraction 0.99, number 198 of 0 to 200, so it lies two samples
        // before the stop and not one.
        QVERIFY(close(beforeLast, onCircle(centre, 100, -M_PI * 0.99), 1e-6));
        QVERIFY(close(last, stop, 1e-9));

        // Three points: the last two are not reported.
        beforeLast = last = ZrVector(-1, -1);
        // Radius 1 gives the three samples at 0, 0.5 and 1. The painter is null, so this call
        // serves only to report points.
        paintArcPolyline(nullptr, pen, ZrVector(10, 10), ZrVector(11, 10), ZrVector(9, 10),
            ZrVector(10, 9), &first, &second, &beforeLast, &last);
        QCOMPARE(beforeLast, ZrVector(-1, -1));
        QCOMPARE(last, ZrVector(-1, -1));
        QVERIFY(close(first, ZrVector(11, 10)));
    }

    void sectorBrush_data()
    {
        QTest::addColumn<QBrush>("brush");
        QTest::addColumn<QColor>("fill");
        QColor halfRed(Qt::red);
        halfRed.setAlpha(128);
        // A default QBrush has no pattern, and the sector then takes its fill from the pen. A
        // brush with a pattern is used as it is.
        QTest::newRow("no brush: the pen's colour at alpha 128") << QBrush() << halfRed;
        QTest::newRow("solid blue") << QBrush(Qt::blue) << QColor(Qt::blue);
    }
    void sectorBrush()
    {
        QFETCH(QBrush, brush);
        QFETCH(QColor, fill);
        ZrRecordingPaintDevice device;
        const ZrVector centre(500, 500);
        {
            QPainter painter(&device);
            // The middle (570, 430) is only 98.99 from the centre. The samples still follow radius
            // 100, so the middle need not lie exactly on the circle.
            paintArcSector(&painter, ZrPen(QColor(Qt::red)), brush, centre, ZrVector(600, 500),
                ZrVector(500, 400), ZrVector(570, 430));
        }
        const QVector<ZrPaintRecord> polygons = device.recordsOf(ZrPaintRecord::Polygon);
        QCOMPARE(polygons.size(), 1);
        QCOMPARE(polygons.first().brush.color(), fill);
        QCOMPARE(polygons.first().brush.style(), Qt::SolidPattern);
        QCOMPARE(polygons.first().pen.color(), QColor(Qt::red));
        // The 201 samples of radius 100 (whatever the span), closed through
        // the centre.
        const QPolygonF points = polygons.first().points;
        QCOMPARE(points.size(), 202);
        QCOMPARE(points.last(), QPointF(500, 500));
        // Index 200 is the last arc sample; the centre comes after it at index 201.
        QVERIFY(close(ZrVector(points.at(200)), ZrVector(500, 400), 1e-9));
    }

    void arrowHeads_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("clockwise");
        // A set of two bits, with 3 asking for both heads. Which end a bit stands for depends on
        // the direction: 1 is the start of an anticlockwise arc but the end of a clockwise one.
        QTest::addColumn<int>("ends");
        // The heads in drawing order: true at the start, false at the end.
        QTest::addColumn<QVector<bool>>("heads");
        QTest::newRow("none") << 100.0 << false << 0 << QVector<bool> {};
        QTest::newRow("both") << 100.0 << false << 3 << QVector<bool> {true, false};
        QTest::newRow("anticlockwise, 1: the start") << 100.0 << false << 1 << QVector<bool> {true};
        QTest::newRow("anticlockwise, 2: the end") << 100.0 << false << 2 << QVector<bool> {false};
        QTest::newRow("clockwise, 1: the end") << 100.0 << true << 1 << QVector<bool> {false};
        QTest::newRow("clockwise, 2: the start") << 100.0 << true << 2 << QVector<bool> {true};
        // Radius 1 has only three samples, for which paintArcPolyline reports no last two points,
        // so there is no direction to give an end head.
        QTest::newRow("three samples: no end head") << 1.0 << false << 3 << QVector<bool> {true};
    }
    void arrowHeads()
    {
        QFETCH(double, radius);
        QFETCH(bool, clockwise);
        QFETCH(int, ends);
        QFETCH(QVector<bool>, heads);
        const ZrVector centre(500, 500);
        const ZrVector start = centre + ZrVector(radius, 0);
        const ZrVector stop = centre + ZrVector(-radius, 0);
        // Start and stop are opposite each other, so only the middle decides the direction: below
        // the centre means clockwise.
        const ZrVector middle = centre + ZrVector(0, clockwise ? radius : -radius);
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            paintArcArrowHeads(
                &painter, ZrPen {QColor(Qt::darkGreen)}, centre, start, stop, middle, ends, 10, 2);
        }
        // The arc itself is drawn as one polyline in each case, even when no heads are asked for.
        QCOMPARE(device.recordsOf(ZrPaintRecord::Polyline).size(), 1);
        const QVector<ZrPaintRecord> polygons = device.recordsOf(ZrPaintRecord::Polygon);
        // A failed comparison leaves the function here, so heads[i] in the loop stays within the
        // list.
        QCOMPARE(polygons.size(), heads.size());
        for (int i = 0; i < polygons.size(); ++i) {
            // The filled head's tip is its second vertex: a sampled end.
            const ZrVector tip = polygons[i].points.at(1);
            QVERIFY(close(tip, heads[i] ? start : stop, 1e-6));
            QCOMPARE(polygons[i].brush.color(), QColor(Qt::darkGreen));
            QCOMPARE(polygons[i].brush.style(), Qt::SolidPattern);
        }
    }

    void classify_data()
    {
        QTest::addColumn<double>("a1");
        QTest::addColumn<double>("a2");
        QTest::addColumn<double>("ap");
        // 0 is the convex side and 1 the reflex side; 3 and 4 are the two sides of a straight
        // angle, and 2 means no sector.
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("size");
        QTest::newRow("inside convex") << 0.0 << 1.0 << 0.5 << 0 << 1.0;
        // The order of the two rays does not matter. The angle 2 lies outside the range from 0 to
        // 1, so the sector is the rest of the turn, 2 pi - 1.
        QTest::newRow("outside convex: reflex side") << 1.0 << 0.0 << 2.0 << 1 << 2 * M_PI - 1;
        QTest::newRow("inside reflex") << -2.0 << 2.0 << 0.0 << 1 << 4.0;
        // The range from -2 to 2 is 4 wide, more than pi, so the side outside it is the convex
        // one: 2 pi - 4, about 2.28.
        QTest::newRow("outside reflex: convex side") << -2.0 << 2.0 << 3.0 << 0 << 2 * M_PI - 4;
        QTest::newRow("straight, between") << -M_PI / 2 << M_PI / 2 << 0.0 << 3 << M_PI;
        QTest::newRow("straight, other side") << -M_PI / 2 << M_PI / 2 << 3.0 << 4 << M_PI;
        QTest::newRow("on a ray") << 0.0 << 1.0 << 1.0 << 2 << 0.0;
        // The value 1000 stands for a ray without length, and the answer is the same as for a
        // point on a ray: 2 with size 0.
        QTest::newRow("zero ray") << 1000.0 << 1.0 << 0.5 << 2 << 0.0;
    }
    void classify()
    {
        QFETCH(double, a1);
        QFETCH(double, a2);
        QFETCH(double, ap);
        QFETCH(int, result);
        QFETCH(double, size);
        double got = -1;
        QCOMPARE(classifyAngleSector(a1, a2, ap, got), result);
        QVERIFY2(std::fabs(got - size) < 1e-12, qPrintable(QString::number(got)));
    }

    void angleSector_data()
    {
        QTest::addColumn<ZrVector>("a1");
        QTest::addColumn<ZrVector>("a2");
        QTest::addColumn<ZrVector>("b1");
        QTest::addColumn<ZrVector>("b2");
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<int>("result");
        QTest::addColumn<double>("size");
        const double r = 100;
        const ZrVector x(0, 0);
        const ZrVector at60 = onCircle(x, r, M_PI / 3);
        // The code names the ends whose rays enclose p: 1 is a1 and b1, 2 is a1 and b2, 3 is a2
        // and b2, 4 is a2 and b1. The row names number the rays in the order a1, a2, b1, b2.
        QTest::newRow("right angle at the mid points, between first ends")
            << ZrVector(-100, 0) << ZrVector(100, 0) << ZrVector(0, -100) << ZrVector(0, 100)
            << ZrVector(-10, -10) << 1 << M_PI / 2;
        QTest::newRow("right angle, rays 1 and 4")
            << ZrVector(-100, 0) << ZrVector(100, 0) << ZrVector(0, -100) << ZrVector(0, 100)
            << ZrVector(-10, 10) << 2 << M_PI / 2;
        QTest::newRow("right angle, rays 2 and 4")
            << ZrVector(-100, 0) << ZrVector(100, 0) << ZrVector(0, -100) << ZrVector(0, 100)
            << ZrVector(10, 10) << 3 << M_PI / 2;
        QTest::newRow("right angle, rays 2 and 3")
            << ZrVector(-100, 0) << ZrVector(100, 0) << ZrVector(0, -100) << ZrVector(0, 100)
            << ZrVector(10, -10) << 4 << M_PI / 2;
        QTest::newRow("60 degrees, second ends meet, inside")
            << ZrVector(r, 0) << x << at60 << x << onCircle(x, 10, M_PI / 6) << 1 << M_PI / 3;
        // A negative code marks the reflex side of the same pair of rays: 2 pi - pi / 3 = 5 pi /
        // 3.
        QTest::newRow("60 degrees, second ends meet, reflex side")
            << ZrVector(r, 0) << x << at60 << x << onCircle(x, 10, M_PI) << -1 << 5 * M_PI / 3;
        // The lines now meet at their first ends, so the rays run to the second ends and the code
        // is 3 instead of 1.
        QTest::newRow("60 degrees, first ends meet")
            << x << ZrVector(r, 0) << x << at60 << onCircle(x, 10, M_PI / 6) << 3 << M_PI / 3;
        // Both sides of a straight angle measure pi, so the sign alone tells them apart. In screen
        // angles the rays are at -135 and 45 degrees; p at -45 is between them and gives 1, p at
        // 135 gives -1.
        QTest::newRow("straight, p on the side between")
            << ZrVector(-10, 10) << x << ZrVector(10, -10) << x << ZrVector(5, 5) << 1 << M_PI;
        QTest::newRow("straight, p on the other side")
            << ZrVector(-10, 10) << x << ZrVector(10, -10) << x << ZrVector(-5, -5) << -1 << M_PI;
        // Without a sector the result is 0 and the size 7, which is more than a full turn and so
        // cannot be mistaken for an angle.
        QTest::newRow("segments that do not cross")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(0, 5) << ZrVector(10, 5)
            << ZrVector(5, 2) << 0 << 7.0;
        QTest::newRow("missing point")
            << ZrVector(-100, 0) << ZrVector(100, 0) << ZrVector(0, -100) << ZrVector(0, 100)
            << ZrVector(zrMissingValue, 3) << 0 << 7.0;
    }
    void angleSector()
    {
        QFETCH(ZrVector, a1);
        QFETCH(ZrVector, a2);
        QFETCH(ZrVector, b1);
        QFETCH(ZrVector, b2);
        QFETCH(ZrVector, p);
        QFETCH(int, result);
        QFETCH(double, size);
        double got = -1;
        QCOMPARE(GADLine::angleSectorAt(GADLine(a1, a2), GADLine(b1, b2), p, got), result);
        QVERIFY2(std::fabs(got - size) < 1e-9, qPrintable(QString::number(got)));
    }

    void angleSectorNeedsLines()
    {
        GADArc arc;
        double size = -1;
        QCOMPARE(GADLine::angleSectorAt(
                     arc, GADLine(ZrVector(0, 0), ZrVector(1, 1)), ZrVector(1, 0), size),
            0);
        // With a figure that is not a line the size is left as it was, unlike the cases that fail
        // between two lines and set it to 7.
        QCOMPARE(size, -1.0);
    }

    void bisectorDirection_data()
    {
        QTest::addColumn<ZrVector>("first");
        QTest::addColumn<ZrVector>("second");
        QTest::addColumn<ZrVector>("direction");
        // The direction has length 500 whatever the lengths of the lines, so each component at 45
        // degrees is 500 / sqrt(2).
        const double half = 500 * M_SQRT1_2;
        QTest::newRow("x and y") << ZrVector(1, 0) << ZrVector(0, 1) << ZrVector(half, half);
        // The two unit directions cancel out, and the result is the zero vector instead of a
        // perpendicular.
        QTest::newRow("opposite") << ZrVector(1, 0) << ZrVector(-3, 0) << ZrVector(0, 0);
        QTest::newRow("same direction") << ZrVector(2, 0) << ZrVector(7, 0) << ZrVector(500, 0);
        // A line without length adds nothing, so the other line's direction is the answer.
        QTest::newRow("zero line") << ZrVector(0, 0) << ZrVector(0, 4) << ZrVector(0, 500);
    }
    void bisectorDirection()
    {
        QFETCH(ZrVector, first);
        QFETCH(ZrVector, second);
        QFETCH(ZrVector, direction);
        // The lines start at different points to show that only their directions count.
        const GADLine a(ZrVector(10, 10), ZrVector(10, 10) + first);
        const GADLine b(ZrVector(-5, 3), ZrVector(-5, 3) + second);
        QVERIFY(close(a.bisectorDirection(b), direction, 1e-9));
    }

    void curvePointCounts_data()
    {
        QTest::addColumn<double>("stop");
        QTest::addColumn<int>("points");
        QTest::newRow("quarter") << M_PI / 2 << 2;
        QTest::newRow("half") << M_PI << 3;
        QTest::newRow("270 degrees through pi") << -M_PI / 2 << 4;
        // A full piece of 90 degrees and one of 10 make two pieces. The count is one more than the
        // pieces, hence 3.
        QTest::newRow("100 degrees: a short last piece") << 100 * M_PI / 180 << 3;
    }
    void curvePointCounts()
    {
        QFETCH(double, stop);
        QFETCH(int, points);
        // The middle on the anticlockwise side of the start.
        const double middle = stop > 0 ? stop / 2 : (M_PI - stop) / 2;
        // For the stop at -pi/2 the middle is (pi + pi/2) / 2, or 135 degrees, halfway along the
        // 270 degrees from 0.
        GADArc arc = circularArc(10, 0, middle, stop);
        GADBezierCurve curve;
        arc.toBezierCurve(curve, M_PI / 2);
        QCOMPARE(curve.pointCount, points);
        QVERIFY(curve.isBuilt);
        // The curve starts and ends on the arc's end points.
        const ZrVector ends[2] = {curve.nodes.first(), curve.nodes.at(3 * (points - 1))};
        QVERIFY(close(ends[arc.curveReversed ? 1 : 0], arc.startPoint, 1e-8));
        QVERIFY(close(ends[arc.curveReversed ? 0 : 1], arc.stopPoint, 1e-8));
    }

    void halfCircleCurve()
    {
        // (1, 0) through (0, -1) to (-1, 0): anticlockwise on screen.
        GADArc arc = circularArc(1, 0, M_PI / 2, M_PI);
        GADBezierCurve curve;
        arc.toBezierCurve(curve, 1.570796327);
        QCOMPARE(curve.pointCount, 3);
        const QVector<ZrVector> expected = {ZrVector(1, 0), ZrVector(1, -k), ZrVector(k, -1),
            ZrVector(0, -1), ZrVector(-k, -1), ZrVector(-1, -k), ZrVector(-1, 0)};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(
                close(curve.nodes.at(i), expected.at(i), 1e-8), qPrintable(QString::number(i)));
        QVERIFY(!arc.curveReversed);
        // Both tangents point out of the curve, from the handle to the end point: (1, 0) - (1, -k)
        // = (0, k).
        QVERIFY(close(curve.startTangent, ZrVector(0, k), 1e-8));
        QVERIFY(close(curve.endTangent, ZrVector(0, k), 1e-8));
    }

    void quarterCircleCurve()
    {
        GADArc arc = circularArc(1, 0, M_PI / 4, M_PI / 2);
        GADBezierCurve curve;
        // A leftover node that the conversion must drop, or all the indices below would shift.
        curve.appendNode(ZrVector(7, 7)); // rebuilt from scratch
        arc.toBezierCurve(curve, 1.570796327);
        // Three nodes are kept for each of the two points, though only the first four belong to
        // the drawn piece.
        QCOMPARE(curve.nodes.size(), 6);
        const QVector<ZrVector> expected
            = {ZrVector(1, 0), ZrVector(1, -k), ZrVector(k, -1), ZrVector(0, -1)};
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(
                close(curve.nodes.at(i), expected.at(i), 1e-8), qPrintable(QString::number(i)));
    }

    void reversedCurve()
    {
        // From (0, -1) back to (1, 0): the curve runs from lo to hi, so from
        // the stop; the tangents are exchanged to belong to the arc's ends.
        GADArc arc = circularArc(1, M_PI / 2, M_PI / 4, 0);
        GADBezierCurve curve;
        arc.toBezierCurve(curve, 1.570796327);
        QVERIFY(arc.curveReversed);
        QVERIFY(close(curve.nodes.first(), ZrVector(1, 0), 1e-8));
        // The arc's start is the curve's last point, node 3, so its tangent comes from the last
        // handle, node 2.
        QVERIFY(close(curve.startTangent, curve.nodes.at(3) - curve.nodes.at(2), 1e-12));
        QVERIFY(close(curve.endTangent, curve.nodes.at(0) - curve.nodes.at(1), 1e-12));

        // A fine step ends after smoothing: the flag keeps its value.
        arc.curveReversed = false;
        arc.toBezierCurve(curve, 0.1);
        QVERIFY(!arc.curveReversed);
        // A quarter turn of 1.5708 in steps of 0.1 gives 15 whole pieces and a short one: 16
        // pieces and 17 points.
        QCOMPARE(curve.pointCount, 17);
    }

    void curveWalkIsBounded()
    {
        GADArc arc = circularArc(10, 0, M_PI / 2, M_PI);
        GADBezierCurve curve;
        // None of these steps can bring the walk to the stop angle, and a comparison with NaN is
        // false, so only a limit on the pieces ends the loop.
        for (double step : {0.0, -1.0, std::nan("")}) {
            arc.toBezierCurve(curve, step);
            QVERIFY(curve.pointCount <= 1001);
        }
    }
};

ZR_TEST_MAIN(TestGADArcPainting)
#include "tst_gadarcpainting.moc"
