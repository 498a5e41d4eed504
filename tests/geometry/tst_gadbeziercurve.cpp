/*
 * Checks a Bezier curve from building to measuring. Points are appended, smoothControlPoints
 * derives the controls and ends the building, and appendToPath turns the segments into a polyline
 * that the curve keeps. offsetPaths works from that polyline, so flattening has to come first,
 * whereas length and pointAtFraction also serve a curve that was never flattened. setSegment is
 * the short way to one finished segment with explicit controls. Many expected numbers come from a
 * straight segment of length 300, on which the parameter runs evenly along x.
 */
#include "GADBezierCurve.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainterPath>
#include <QTest>

namespace {
// The straight segment (0, 0) to (300, 0) with its controls at the thirds:
// B(t) = (300 t, 0).
GADBezierCurve straightSegment()
{
    GADBezierCurve curve;
    curve.setSegment(ZrVector(0, 0), ZrVector(300, 0), ZrVector(100, 0), ZrVector(200, 0));
    return curve;
}

// The four points lie on the axes at distance r, a quarter turn apart, so that a fitting tension
// bends the closed curve into a near circle.
GADBezierCurve squareCurve(double r, bool closed, double tension)
{
    GADBezierCurve curve;
    for (const ZrVector &p : {ZrVector(r, 0), ZrVector(0, r), ZrVector(-r, 0), ZrVector(0, -r)})
        curve.appendNode(p);
    curve.smoothControlPoints(closed, tension);
    return curve;
}
} // namespace

/// Building, smoothing, flattening, measuring and offsetting Bezier curves.
class TestGADBezierCurve : public QObject
{
    Q_OBJECT

private slots:
    // Points are accepted until smoothing, and again after clear. Each one takes three entries in
    // nodes, so two points make 6. A late append changes neither count and reports nothing to the
    // caller.
    void buildingRefusesAppends()
    {
        GADBezierCurve curve;
        QCOMPARE(curve.kind, 5);
        QVERIFY(!curve.isNull());
        curve.appendNode(ZrVector(1, 2));
        curve.appendNode(ZrVector(5, 6));
        QCOMPARE(curve.pointCount, 2);
        QCOMPARE(curve.nodes.size(), 6);
        curve.smoothControlPoints(false, 0.35);
        curve.appendNode(ZrVector(9, 9));
        QCOMPARE(curve.pointCount, 2);
        QCOMPARE(curve.nodes.size(), 6);
        curve.clear();
        curve.appendNode(ZrVector(9, 9));
        QCOMPARE(curve.pointCount, 1);
        QCOMPARE(curve.nodePoint(0), ZrVector(9, 9));
        QCOMPARE(curve.nodePoint(2), ZrVector(0, 0));
    }

    void segmentFlattening()
    {
        GADBezierCurve curve;
        // Extent 100: the step is capped at 0.02501, 40 samples and the end.
        curve.setSegment(ZrVector(0, 0), ZrVector(100, 0), ZrVector(30, 50), ZrVector(70, 50));
        QCOMPARE(curve.pointCount, 2);
        // The tangents run from the neighbouring control to the end point: (0, 0) - (30, 50) and
        // (100, 0) - (70, 50).
        QCOMPARE(curve.startTangent, ZrVector(-30, -50));
        QCOMPARE(curve.endTangent, ZrVector(30, -50));
        QPainterPath path;
        curve.appendToPath(path, 1.0);
        // The samples run from 0 to 39 * 0.02501 = 0.97539, which makes 40. The next step would
        // pass 1, so the end point is added by itself as the 41st.
        QCOMPARE(curve.polylineCount, 41);
        QCOMPARE(curve.polyline.first(), QPointF(0, 0));
        QCOMPARE(curve.polyline.last(), QPointF(100, 0));
        QCOMPARE(path.elementCount(), 41);
        // Scaled flattening multiplies every coordinate.
        GADBezierCurve scaledCurve;
        scaledCurve.setSegment(
            ZrVector(0, 0), ZrVector(100, 0), ZrVector(30, 50), ZrVector(70, 50));
        QPainterPath scaledPath;
        scaledCurve.appendToPath(scaledPath, 2.0);
        QCOMPARE(scaledCurve.polyline.last(), QPointF(200, 0));
        // Huge coordinates are clamped for painting.
        GADBezierCurve huge;
        huge.setSegment(ZrVector(0, 0), ZrVector(400000, 0), ZrVector(0, 0), ZrVector(400000, 0));
        QPainterPath hugePath;
        huge.appendToPath(hugePath, 1.0);
        // The clamp reaches the stored polyline, so whatever reads the polyline of such a curve
        // sees 300050 and not 400000.
        QCOMPARE(huge.polyline.last(), QPointF(300050, 0));
    }

    // With two points, each control lies on the chord, at the tension times its length from its
    // own end: 0.35 * (100, 200) = (35, 70), and (100, 200) - (35, 70) = (65, 130).
    void smoothingTwoPoints()
    {
        GADBezierCurve curve;
        curve.appendNode(ZrVector(0, 0));
        curve.appendNode(ZrVector(100, 200));
        curve.smoothControlPoints(false, 0.35);
        QVERIFY(curve.isBuilt);
        QVERIFY(curve.nodes.at(1) == ZrVector(35, 70));
        QVERIFY(curve.nodes.at(2) == ZrVector(65, 130));
    }

    void smoothClosedApproximatesCircle()
    {
        const double r = 1000;
        GADBezierCurve curve = squareCurve(r, true, 0.5522847498);
        QVERIFY(curve.isClosed);
        // Closing counts the start once more as a fifth point.
        QCOMPARE(curve.pointCount, 5);
        QPainterPath path;
        curve.appendToPath(path, 1.0);
        for (int i = 0; i < curve.polylineCount; ++i) {
            const QPointF p = curve.polyline.at(i);
            const double radius = std::hypot(p.x(), p.y());
            // A cubic quarter circle with handles of 0.5522847498 times the radius strays outwards
            // by about 0.027 percent at most, so 0.03 percent, here 0.3 units, is a tight bound.
            QVERIFY2(std::fabs(radius - r) <= 0.0003 * r, qPrintable(QString::number(radius)));
        }
        QCOMPARE(curve.polyline.last(), curve.polyline.first());

        // Rebuilt open, the polyline ends at the last point, not the first.
        curve.clear();
        for (const ZrVector &p : {ZrVector(r, 0), ZrVector(0, r), ZrVector(-r, 0), ZrVector(0, -r)})
            curve.appendNode(p);
        curve.smoothControlPoints(false, 0.5522847498);
        QVERIFY(!curve.isClosed);
        QPainterPath open;
        curve.appendToPath(open, 1.0);
        QCOMPARE(curve.polyline.last(), QPointF(0, -r));
    }

    // On B(t) = (300 t, 0) a length of 299 means that the measured walk stops at t = 299/300. A
    // curve without points has the length 0.
    void lengthLeavesLastPiece()
    {
        const GADBezierCurve curve = straightSegment();
        QVERIFY(std::fabs(curve.length() - 299) < 1e-9);
        QCOMPARE(GADBezierCurve().length(), 0.0);
    }

    void pointAtFraction_data()
    {
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("x");
        // The walk goes in chords of 300 / 30 = 10 units and answers with chord ends. Fraction 0
        // therefore gives the end of the first chord, which is 10 / 2 = 5 at scale 2.
        QTest::newRow("start") << 0.0 << 5.0;
        QTest::newRow("half") << 0.5 << 75.0;
        // Beyond what the 29-chord walk covers: the end of the curve.
        QTest::newRow("0.98") << 0.98 << 150.0;
        QTest::newRow("end") << 1.0 << 150.0;
    }

    void pointAtFraction()
    {
        QFETCH(double, fraction);
        QFETCH(double, x);
        GADBezierCurve curve = straightSegment();
        // The second argument divides the returned point, so x on the curve is twice the expected
        // value. fractionDirection is not divided and keeps the full chord of 10 units.
        const ZrVector p = curve.pointAtFraction(fraction, 2.0);
        QVERIFY2(std::fabs(p.x - x) < 1e-9, qPrintable(QString::number(p.x, 'g', 17)));
        QCOMPARE(p.y, 0.0);
        QVERIFY(curve.fractionDirection.x > 0);
        QVERIFY(std::fabs(curve.fractionDirection.x - 10) < 1e-9);
        QCOMPARE(curve.fractionDirection.y, 0.0);
    }

    // At fraction 1 a closed curve is back at its first point and still has a usable direction. An
    // unbuilt curve answers (0, 0) and leaves fractionDirection as it was, so the caller may read
    // an old direction there.
    void pointAtFractionOfClosedCurveEnds()
    {
        GADBezierCurve curve = squareCurve(1000, true, 0.5522847498);
        const ZrVector end = curve.pointAtFraction(1.0, 1.0);
        QVERIFY(end == ZrVector(1000, 0));
        QVERIFY(!curve.fractionDirection.isZero());
        GADBezierCurve unbuilt;
        unbuilt.fractionDirection = ZrVector(1, 1);
        QCOMPARE(unbuilt.pointAtFraction(0.5, 1.0), ZrVector(0, 0));
        QCOMPARE(unbuilt.fractionDirection, ZrVector(1, 1));
    }

    // Each polyline piece gives one offset point, so there is one fewer than the polyline has
    // points. For a piece running along +x, left is at +y and right at -y.
    void offsetPaths()
    {
        GADBezierCurve curve = straightSegment();
        QPainterPath path;
        curve.appendToPath(path, 1.0);
        QPainterPath left;
        QPainterPath right;
        curve.offsetPaths(left, right, 10);
        QCOMPARE(left.elementCount(), curve.polylineCount - 1);
        QCOMPARE(QPointF(left.elementAt(0)), QPointF(0, 10));
        QCOMPARE(QPointF(right.elementAt(0)), QPointF(0, -10));

        curve.polyline = {QPointF(0, 0), QPointF(10, 0)};
        // The count is kept apart from the polyline itself, so both have to be set together.
        curve.polylineCount = 2;
        curve.offsetPaths(left, right, 10);
        // The paths still held the earlier offsets: a count of 1 shows that offsetPaths starts
        // them afresh instead of adding to them.
        QCOMPARE(left.elementCount(), 1);
        QVERIFY(left.elementAt(0).isMoveTo());
        QCOMPARE(right.elementCount(), 1);
    }

    void updatePolylineStaysInBounds()
    {
        GADBezierCurve curve = straightSegment();
        QPainterPath path;
        curve.updatePolyline(&path, 1.0);
        QCOMPARE(curve.polylineCount, 41);
        // The first point again as a line (a zero-length lineTo that the path
        // drops) and the other 40.
        QCOMPARE(path.elementCount(), 41);
        // Once flattened, the refill leaves only the four node positions.
        curve.updatePolyline(&path, 1.0);
        QCOMPARE(curve.polyline.size(), 4);
        QCOMPARE(path.elementCount(), 4);
    }

    // The copy takes over the nodes, the point count and the flattened flag, but not the closed
    // flag, and its polyline count is 0. Code that needs the polyline of a copy cannot rely on
    // isFlattened alone.
    void copyKeepsPolylineOwn()
    {
        GADBezierCurve source = squareCurve(100, true, 0.5);
        QPainterPath path;
        source.appendToPath(path, 1.0);
        GADBezierCurve copy;
        copy.copyFrom(source);
        QCOMPARE(copy.nodes, source.nodes);
        QCOMPARE(copy.pointCount, 5);
        QVERIFY(copy.isFlattened);
        QVERIFY(!copy.isClosed);
        QCOMPARE(copy.polylineCount, 0);
        std::unique_ptr<GADBase> clone = source.clone();
        // clone returns the base class, so the nodes are reached through a cast, which holds
        // because the clone of a Bezier curve is one too.
        QCOMPARE(static_cast<GADBezierCurve *>(clone.get())->nodes, source.nodes);
    }
};

ZR_TEST_MAIN(TestGADBezierCurve)
#include "tst_gadbeziercurve.moc"
