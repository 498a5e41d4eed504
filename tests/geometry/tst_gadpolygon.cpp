/*
 * Tests GADPolygon as a closed chain of sides: its measurements, nearest side, projection, side
 * lines, bounding box and snap candidates. Measurements are stored and change only when
 * updateMeasurements runs, so a test that needs the centroid calls it first. distance also records
 * the side it found in nearestSide, which makes the order of calls matter when that field is read.
 * Side k runs from vertex k to the next one, and the last side closes back to vertex 0.
 */
#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "GADPolygon.h"
#include "ZrAOptionArray.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

using Points = QVector<ZrVector>;

namespace {
// Measurements are not computed here, so a test that compares them has to call updateMeasurements
// itself.
GADPolygon polygonOf(const Points &points)
{
    GADPolygon polygon;
    for (const ZrVector &p : points)
        polygon.appendVertex(p);
    return polygon;
}
} // namespace

/// Polygons: measurements, sides, projections and snap candidates.
class TestGADPolygon : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the other tests, so the ones that collect snap candidates
    // find gSnapKinds already filled.
    void initTestCase() { gSnapKinds.fill(); }

    // Area comes out positive for either winding, and the angle sum follows (n - 2) * 180, so six
    // corners give 720.
    void measurements_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<double>("perimeter");
        QTest::addColumn<double>("area");
        QTest::addColumn<double>("angleSum");
        QTest::addColumn<ZrVector>("centroid");
        QTest::newRow("unit square anticlockwise")
            << Points {{0, 0}, {1, 0}, {1, 1}, {0, 1}} << 4.0 << 1.0 << 360.0 << ZrVector(0.5, 0.5);
        QTest::newRow("unit square clockwise")
            << Points {{0, 0}, {0, 1}, {1, 1}, {1, 0}} << 4.0 << 1.0 << 360.0 << ZrVector(0.5, 0.5);
        // The perimeter includes the closing side: 300 + 500 + 400 = 1200.
        QTest::newRow("triangle") << Points {{0, 0}, {300, 0}, {0, 400}} << 1200.0 << 60000.0
                                  << 180.0 << ZrVector(100, 400.0 / 3);
        // The centroid keeps its sign below and left of the origin.
        QTest::newRow("square at negative coordinates") << Points {{-3, -3}, {-1, -3}, {-1, -1},
            {-3, -1}} << 8.0 << 4.0 << 360.0 << ZrVector(-2, -2);
        QTest::newRow("clockwise across the axes") << Points {{-10, 20}, {-10, -40}, {30, -40},
            {30, 20}} << 200.0 << 2400.0 << 360.0 << ZrVector(10, -10);
        // The shape is three unit squares centred at (0.5, 0.5), (1.5, 0.5) and (0.5, 1.5), so
        // each centroid coordinate is 2.5 / 3 = 5 / 6.
        QTest::newRow("L shape") << Points {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}} << 8.0
                                 << 3.0 << 720.0 << ZrVector(5.0 / 6, 5.0 / 6);
        // Nothing enclosed: the mean of the vertices.
        QTest::newRow("collinear") << Points {{0, 0}, {1, 1}, {5, 5}} << 2 * std::sqrt(50.0) << 0.0
                                   << 180.0 << ZrVector(2, 2);
    }

    void measurements()
    {
        QFETCH(Points, vertices);
        QFETCH(double, perimeter);
        QFETCH(double, area);
        QFETCH(double, angleSum);
        QFETCH(ZrVector, centroid);
        GADPolygon polygon = polygonOf(vertices);
        polygon.updateMeasurements();
        QVERIFY(qAbs(polygon.perimeter - perimeter) < 1e-9);
        QCOMPARE(polygon.area, area);
        QCOMPARE(polygon.angleSum, angleSum);
        QVERIFY2(distanceBetween(polygon.centroid, centroid) < 1e-9,
            qPrintable(QString("%1, %2").arg(polygon.centroid.x).arg(polygon.centroid.y)));
    }

    // With fewer than three vertices, updateMeasurements resets only the perimeter. Area, angle
    // sum and centroid keep the values of the earlier square, and clearVertices does not reset
    // them either. Check the vertex count before relying on these fields.
    void twoVerticesKeepMeasurements()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        polygon.updateMeasurements();
        polygon.clearVertices();
        QCOMPARE(polygon.area, 1.0);
        polygon.appendVertex(ZrVector(5, 5));
        polygon.appendVertex(ZrVector(9, 5));
        polygon.updateMeasurements();
        QCOMPARE(polygon.perimeter, 0.0);
        QCOMPARE(polygon.area, 1.0);
        QCOMPARE(polygon.angleSum, 360.0);
        QCOMPARE(polygon.centroid, ZrVector(0.5, 0.5));
        QCOMPARE(polygon.boundingRect(1), QRect());
    }

    // The flag of project chooses where the side comes from. With true the nearest side is
    // searched for and written to target.part; with false target.part names the side to use.
    void distanceAndProjection()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        QCOMPARE(polygon.kind, 4);
        QCOMPARE(polygon.distance(ZrVector(-30, 400)), 30.0);
        QCOMPARE(polygon.nearestSide, 3);
        ZrAttachmentTarget target;
        // Side 1 is set on purpose, so that the 3 found afterwards must come from the search.
        target.part = 1;
        QCOMPARE(polygon.project(ZrVector(-30, 400), &target, true), ZrVector(0, 400));
        QCOMPARE(target.part, 3);
        // The closing side runs from vertex 3 back to vertex 0.
        QCOMPARE(target.parameter, 0.6);
        QCOMPARE(polygon.pointAt(target), ZrVector(0, 400));

        // The foot on side 1, which runs from (1000, 0) to (1000, 1000), lies a quarter of the way
        // along. nearestSide moves from 3 to 1 as well.
        target.part = 1;
        QCOMPARE(polygon.project(ZrVector(1200, 250), &target, false), ZrVector(1000, 250));
        QCOMPARE(polygon.nearestSide, 1);
        QCOMPARE(target.part, 1);
        QCOMPARE(target.parameter, 0.25);
        QCOMPARE(polygon.pointAt(target), ZrVector(1000, 250));
        // Side numbers outside 0 to 3 make pointAt answer (0, 0), whereas project answers with the
        // missing point.
        target.part = -1;
        QCOMPARE(polygon.pointAt(target), ZrVector(0, 0));
        target.part = 4;
        QCOMPARE(polygon.pointAt(target), ZrVector(0, 0));
        QVERIFY(GADMath::isMissing(polygon.project(ZrVector(1, 1), &target, false)));

        QVERIFY(polygon.isNear(ZrVector(500, 1020), 20));
        QVERIFY(!polygon.isNear(ZrVector(500, 1020), 19.9));
        // No side reaches this query under the bounded rule of GADLine. Side 1 is 4000 away
        // sideways, but its end (1000, 0) is about 6403 away, more than 1000 + 4000. The distance
        // is then a large fixed number and nearestSide is -1, so test the index before using it.
        QCOMPARE(polygon.distance(ZrVector(5000, 5000)), 100000000.0);
        QCOMPARE(polygon.nearestSide, -1);
    }

    // A polygon without vertices still answers each call: a large distance, a missing projection,
    // itself as the sub-shape, and the centroid as its only snap candidate.
    void degeneratePolygons()
    {
        GADPolygon empty;
        QVERIFY(empty.isNull());
        QCOMPARE(empty.distance(ZrVector(1, 1)), 100000000.0);
        QCOMPARE(empty.nearestSide, -1);
        ZrAttachmentTarget target;
        QVERIFY(GADMath::isMissing(empty.project(ZrVector(1, 1), &target, true)));
        QCOMPARE(empty.subShape(0), static_cast<GADBase *>(&empty));
        std::vector<GADAttractedPoint> out;
        empty.addSnapPoints(&out, 0);
        QCOMPARE(out.size(), size_t(1));
        QCOMPARE(out[0].snapKind, 35);

        // One vertex: a zero-length side that reaches nothing.
        GADPolygon single = polygonOf({{5, 5}});
        QVERIFY(!single.isNull());
        QCOMPARE(single.distance(ZrVector(5, 5)), 100000000.0);
        QCOMPARE(single.nearestSide, -1);
    }

    // An index outside the sides returns the polygon itself, so a caller must check the range
    // before casting to GADLine.
    void subShapes()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {10, 0}, {10, 10}});
        auto *first = static_cast<GADLine *>(polygon.subShape(0));
        QCOMPARE(first->p1, ZrVector(0, 0));
        QCOMPARE(first->p2, ZrVector(10, 0));
        // The closing side is handed out with p1 at vertex 0 and p2 at the last vertex, against
        // the direction in which project measures its parameter.
        auto *closing = static_cast<GADLine *>(polygon.subShape(2));
        QCOMPARE(closing->p1, ZrVector(0, 0));
        QCOMPARE(closing->p2, ZrVector(10, 10));
        QCOMPARE(polygon.subShape(3), static_cast<GADBase *>(&polygon));
        QCOMPARE(polygon.subShape(-1), static_cast<GADBase *>(&polygon));

        GADPolygon many;
        for (int k = 0; k < 25; ++k)
            many.appendVertex(ZrVector(k, k * k));
        // Sides 19 and 21 share one line object, so asking for 21 overwrites what the earlier
        // pointer shows: its p1 becomes vertex 21 at (21, 441). Side 18 has an object of its own.
        // In a large polygon, read such a line before requesting another.
        GADBase *nineteen = many.subShape(19);
        QCOMPARE(many.subShape(21), nineteen);
        QCOMPARE(static_cast<GADLine *>(nineteen)->p1, ZrVector(21, 441));
        QVERIFY(many.subShape(18) != nineteen);
    }

    // The last edge closes the shape, from (30, 40) back to the origin, so it is 50 long. An index
    // outside the edges gives 0, as does the only edge of a single vertex.
    void edgeLengths()
    {
        const GADPolygon polygon = polygonOf({{0, 0}, {30, 0}, {30, 40}});
        QCOMPARE(polygon.edgeLength(0), 30.0);
        QCOMPARE(polygon.edgeLength(1), 40.0);
        QCOMPARE(polygon.edgeLength(2), 50.0);
        QCOMPARE(polygon.edgeLength(3), 0.0);
        QCOMPARE(polygon.edgeLength(-1), 0.0);
        QCOMPARE(polygonOf({{5, 5}}).edgeLength(0), 0.0);
        QCOMPARE(GADPolygon().edgeLength(0), 0.0);
    }

    void turnAngles_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("degrees");
        // Page y grows down: (0,0) (100,0) (100,100) (0,100) runs clockwise
        // on screen, so each turn is three quarters anticlockwise.
        QTest::newRow("clockwise square, edge 0") << 0 << 270.0;
        QTest::newRow("clockwise square, last edge wraps") << 3 << 270.0;
        QTest::newRow("index past the end") << 4 << 0.0;
        QTest::newRow("negative index") << -1 << 0.0;
    }

    // turnAngle works in radians and compares edge k with the edge after it. The last edge is
    // therefore paired with edge 0.
    void turnAngles()
    {
        QFETCH(int, index);
        QFETCH(double, degrees);
        const GADPolygon square = polygonOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
        QVERIFY(qAbs(square.turnAngle(index) * 180 / M_PI - degrees) < 1e-6);
    }

    void turnAnglesOfOtherShapes()
    {
        // The winding is reversed here, so the turn from edge 1, going right, to edge 2, going up
        // on screen, is one quarter instead of three.
        const GADPolygon anticlockwise = polygonOf({{0, 0}, {0, 100}, {100, 100}, {100, 0}});
        QVERIFY(qAbs(anticlockwise.turnAngle(1) * 180 / M_PI - 90) < 1e-6);
        // Straight on: no turn rather than a full one.
        const GADPolygon straight = polygonOf({{0, 0}, {50, 0}, {100, 0}});
        QCOMPARE(straight.turnAngle(0), 0.0);
        // A side of no length has no direction.
        QCOMPARE(polygonOf({{0, 0}, {0, 0}, {100, 0}}).turnAngle(0), 0.0);
        QCOMPARE(GADPolygon().turnAngle(0), 0.0);
    }

    // Coordinates are multiplied by the scale and then cut towards zero, not rounded: -5.5 becomes
    // -5, and at half scale -2.75 becomes -2.
    void boundingRect()
    {
        const GADPolygon polygon = polygonOf({{10.7, 20}, {-5.5, 3}, {30, -8}, {2, 50}});
        QCOMPARE(polygon.boundingRect(1.0), QRect(QPoint(-5, -8), QPoint(30, 50)));
        QCOMPARE(polygon.boundingRect(0.5), QRect(QPoint(-2, -4), QPoint(15, 25)));
    }

    // Candidates come out in a fixed order, each vertex followed by the midpoint of the side that
    // starts there, and the centroid last. The comparison below goes by position in the list, so a
    // change of order fails it.
    void snapPoints()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        polygon.updateMeasurements();
        std::vector<GADAttractedPoint> out;
        polygon.addSnapPoints(&out, 3);
        // The offset is diagonal, so each part is labelOffset / sqrt(2) and its full length is
        // labelOffset.
        const double h = GADMath::labelOffset / std::sqrt(2.0);
        struct Expected
        {
            int kind;
            const char *label;
            int weight;
            ZrVector position;
            ZrVector offset;
        };
        // Vertex offsets point away from the centroid. Each midpoint repeats the signs of the
        // vertex before it, and the centroid repeats those of the last vertex.
        const Expected expected[] = {{21, "Vertex", 302, {0, 0}, {-h, -h}},
            {22, "Mid point", 295, {500, 0}, {-h, -h}}, {21, "Vertex", 302, {1000, 0}, {h, -h}},
            {22, "Mid point", 295, {1000, 500}, {h, -h}}, {21, "Vertex", 302, {1000, 1000}, {h, h}},
            {22, "Mid point", 295, {500, 1000}, {h, h}}, {21, "Vertex", 302, {0, 1000}, {-h, h}},
            {22, "Mid point", 295, {0, 500}, {-h, h}}, {35, "Centroid", 300, {500, 500}, {-h, h}}};
        QCOMPARE(out.size(), std::size(expected));
        for (size_t k = 0; k < out.size(); ++k) {
            const GADAttractedPoint &c = out[k];
            QCOMPARE(c.snapKind, expected[k].kind);
            QCOMPARE(c.label, QString(expected[k].label));
            QCOMPARE(c.weight, expected[k].weight);
            QCOMPARE(c.position, expected[k].position);
            QCOMPARE(c.labelOffset, expected[k].offset);
            QCOMPARE(c.attachment.kind, 8);
        }
    }

    // Only sides 0 and 2 cross the segment at x = 500, so the bounded call yields two candidates.
    // The extended call yields one for each side, and the two sides parallel to the segment give a
    // missing position. Whoever reads that list must skip those entries.
    void sidesGoToTheLineGenerators()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
        GADLine across(ZrVector(500, -100), ZrVector(500, 2000));
        std::vector<GADAttractedPoint> out;
        polygon.addIntersections(&across, &out, 0);
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(out[0].position, ZrVector(500, 0));
        QCOMPARE(out[1].position, ZrVector(500, 1000));
        for (const GADAttractedPoint &c : out) {
            QCOMPARE(c.label, QString("Intersection"));
            QCOMPARE(c.weight, 300);
        }
        out.clear();
        polygon.addExtendedIntersections(&across, &out, 0);
        // The side lines parallel to the other line meet it nowhere.
        QCOMPARE(out.size(), size_t(4));
        QCOMPARE(out[0].position, ZrVector(500, 0));
        QVERIFY(GADMath::isMissing(out[1].position));

        // Feet of the perpendiculars from a point off every side.
        out.clear();
        // The point projects onto the line y = 0 at (2000, 0) and onto x = 1000 at (1000, 3000).
        // Both feet lie outside their sides and are still offered.
        const ZrVector point(2000, 3000);
        polygon.addConstructionsWith(&point, &out, 1, 0);
        QCOMPARE(out.size(), size_t(4));
        QCOMPARE(out[0].position, ZrVector(2000, 0));
        QCOMPARE(out[1].position, ZrVector(1000, 3000));
        QCOMPARE(out[0].snapKind, 7);
        QCOMPARE(out[0].label, QString("Perpendicular to line"));
    }

    // A clone takes over the vertices but not the results derived from them: nearestSide is back
    // at -1 and area at 0. It needs its own updateMeasurements call, and matches reports it as
    // different from its source.
    void copies()
    {
        GADPolygon polygon = polygonOf({{0, 0}, {10, 0}, {10, 10}});
        polygon.updateMeasurements();
        // Called only for its side effect of setting nearestSide to 0, which the clone must not
        // inherit.
        polygon.distance(ZrVector(5, -1));
        QCOMPARE(polygon.nearestSide, 0);
        const std::unique_ptr<GADBase> clone = polygon.clone();
        const auto *copy = static_cast<const GADPolygon *>(clone.get());
        QCOMPARE(copy->vertices, polygon.vertices);
        QCOMPARE(copy->nearestSide, -1);
        QCOMPARE(copy->area, 0.0);
        QVERIFY(!polygon.matches(*copy));
    }
};

ZR_TEST_MAIN(TestGADPolygon)
#include "tst_gadpolygon.moc"
