/*
 * Builds rounded rectangles from four corners and a radius, and checks the parts this yields as
 * well as what the whole figure answers. The stored edges and corner curves are compared directly
 * first. Distance and projection are then tested on a square of side 1000. project() writes a part
 * number and a parameter into a target, and pointAt() must turn that target back into the same
 * position. The last checks cover the snap candidates of the straight parts and the independence
 * of a clone.
 */
#include "GADAttractedPoint.h"
#include "GADRoundRect.h"
#include "ZrAOptionArray.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// A square of side 1000 at the origin; corner 3 of the figure (after A along
// the second side) is c, the opposite corner d.
GADRoundRect square(double radius)
{
    GADRoundRect shape;
    shape.setShape(
        ZrVector(0, 0), ZrVector(1000, 0), ZrVector(0, 1000), ZrVector(1000, 1000), radius);
    return shape;
}

// Changes the global selectTolerance for one scope. The destructor restores it, so a QCOMPARE that
// fails and returns early cannot leave the changed value to later tests.
struct ToleranceScope
{
    // The old value is saved in the initialiser list, before the body overwrites the global.
    explicit ToleranceScope(int tolerance) : saved(selectTolerance) { selectTolerance = tolerance; }
    ~ToleranceScope() { selectTolerance = saved; }
    int saved;
};
} // namespace

/// Rounded rectangles: the eight parts, distances, projections and snapping.
class TestGADRoundRect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { gSnapKinds.fill(); }

    void parts_data()
    {
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("used");
        QTest::newRow("radius 100") << 100.0 << 100.0;
        // Two corners share a side of 1000, so the radius can be 500 at most. With 800 cut to 500,
        // edge1 runs from (500, 0) to (500, 0) and is a single point.
        QTest::newRow("radius cut to half the side") << 800.0 << 500.0;
        QTest::newRow("radius 0") << 0.0 << 0.0;
    }

    void parts()
    {
        QFETCH(double, radius);
        QFETCH(double, used);
        GADRoundRect shape;
        QCOMPARE(shape.kind, 6);
        QCOMPARE(shape.id, -1);
        const ZrVector start = shape.setShape(
            ZrVector(0, 0), ZrVector(1000, 0), ZrVector(0, 1000), ZrVector(1000, 1000), radius);
        // setShape returns the start of edge1, which lies one used radius along the first side.
        QCOMPARE(start, ZrVector(used, 0));
        const double r = used;
        QCOMPARE(shape.edge1.p1, ZrVector(r, 0));
        QCOMPARE(shape.edge1.p2, ZrVector(1000 - r, 0));
        QCOMPARE(shape.edge2.p1, ZrVector(1000, r));
        QCOMPARE(shape.edge2.p2, ZrVector(1000, 1000 - r));
        QCOMPARE(shape.edge3.p1, ZrVector(1000 - r, 1000));
        QCOMPARE(shape.edge3.p2, ZrVector(r, 1000));
        QCOMPARE(shape.edge4.p1, ZrVector(0, 1000 - r));
        QCOMPARE(shape.edge4.p2, ZrVector(0, r));
        // Start, the two controls 0.4477152502 r from the corner, end.
        const double k = 0.4477152502 * r;
        using Nodes = QVector<ZrVector>;
        // The factor is 1 - 0.5522847498, from the usual cubic approximation of a quarter circle.
        // For r = 100 the controls are (44.77, 0) and (0, 44.77). Each corner curve starts on a
        // horizontal side and ends on a vertical one, so curves 1 and 3 run against the direction
        // of the edges.
        QCOMPARE(shape.cornerArc1.nodes.mid(0, 4), (Nodes {{r, 0}, {k, 0}, {0, k}, {0, r}}));
        QCOMPARE(shape.cornerArc2.nodes.mid(0, 4),
            (Nodes {{1000 - r, 0}, {1000 - k, 0}, {1000, k}, {1000, r}}));
        QCOMPARE(shape.cornerArc3.nodes.mid(0, 4),
            (Nodes {{1000 - r, 1000}, {1000 - k, 1000}, {1000, 1000 - k}, {1000, 1000 - r}}));
        QCOMPARE(shape.cornerArc4.nodes.mid(0, 4),
            (Nodes {{r, 1000}, {k, 1000}, {0, 1000 - k}, {0, 1000 - r}}));
        QVERIFY(!shape.isNull());
        // A figure that never had setShape called is not null either, so isNull() does not tell
        // whether a shape was set.
        QVERIFY(!GADRoundRect().isNull());
    }

    void distances()
    {
        const GADRoundRect shape = square(100);
        QCOMPARE(shape.distance(ZrVector(500, -30)), 30.0);
        // The limit itself is excluded: a point 30 away is near for 30.5 but not for 30.
        QVERIFY(shape.isNear(ZrVector(500, -30), 30.5));
        QVERIFY(!shape.isNear(ZrVector(500, -30), 30));
        QVERIFY(shape.isOn(ZrVector(500, 1000)));
        // The straight parts count only within the select tolerance.
        ToleranceScope tolerance(5);
        // This point is 20 from the lines of two sides, more than the tolerance of 5, but about 13
        // from the corner curve, so the curve decides the distance.
        const ZrVector nearCorner(20, 20);
        QVERIFY(shape.cornerArc1.distance(nearCorner) < 20);
        QCOMPARE(shape.distance(nearCorner), shape.cornerArc1.distance(nearCorner));
        // The side is 30 away and drops out as well. Corner curves 1 and 2 are equally far from x
        // = 500, so comparing with the first is enough.
        QCOMPARE(shape.distance(ZrVector(500, -30)), shape.cornerArc1.distance(ZrVector(500, -30)));
    }

    void projection()
    {
        const GADRoundRect shape = square(100);
        ZrAttachmentTarget target;
        // With true, project() picks the part itself. Parts 1 to 4 are the edges and 5 to 8 the
        // corner curves. edge1 runs from x = 100 to 900, so x = 500 gives (500 - 100) / 800 = 0.5.
        QCOMPARE(shape.project(ZrVector(500, -30), &target, true), ZrVector(500, 0));
        QCOMPARE(target.part, 1);
        QCOMPARE(target.parameter, 0.5);
        QCOMPARE(shape.pointAt(target), ZrVector(500, 0));

        // Nearer the corner curve than the lines of the sides.
        const ZrVector onCurve = shape.project(ZrVector(20, 20), &target, true);
        QCOMPARE(target.part, 5);
        // The middle of a quarter circle around (100, 100) lies at 100 - 100 / sqrt(2) = 29.29 in
        // both coordinates.
        QVERIFY(distanceBetween(onCurve, ZrVector(29.3, 29.3)) < 0.5);
        QVERIFY(distanceBetween(shape.pointAt(target), onCurve) < 1e-6);

        // Option false keeps the part, so the point is found again.
        target = ZrAttachmentTarget();
        target.part = 7;
        const ZrVector again = shape.project(ZrVector(990, 990), &target, false);
        QCOMPARE(target.part, 7);
        QVERIFY(distanceBetween(shape.pointAt(target), again) < 1e-6);
        target.part = 2;
        // edge2 runs from y = 100 to 900, so y = 300 lies a quarter of the way along it.
        QCOMPARE(shape.project(ZrVector(1100, 300), &target, false), ZrVector(1000, 300));
        QCOMPARE(target.part, 2);
        QCOMPARE(shape.pointAt(target), ZrVector(1000, 300));

        // No part has number 9. project() then answers with a far point and pointAt() with the
        // origin, so a caller gets a position and no error.
        target.part = 9;
        QCOMPARE(shape.project(ZrVector(1, 1), &target, false), ZrVector(1000000, 1000000));
        QCOMPARE(shape.pointAt(target), ZrVector(0, 0));
    }

    void snapPointsOfTheStraightParts()
    {
        GADRoundRect shape = square(100);
        std::vector<GADAttractedPoint> out;
        shape.addSnapPoints(&out, 0);
        // Each straight part: two ends, the mid point, two thirds, two quarters.
        QCOMPARE(out.size(), size_t(28));
        const ZrVector ends[4][3]
            = {{{100, 0}, {900, 0}, {500, 0}}, {{1000, 100}, {1000, 900}, {1000, 500}},
                {{900, 1000}, {100, 1000}, {500, 1000}}, {{0, 900}, {0, 100}, {0, 500}}};
        // Candidates come in blocks of seven, one block for each edge in order, so edge n starts
        // at index 7 * n. Inside a block the thirds are at 3 and 4 and the quarters at 5 and 6.
        for (int line = 0; line < 4; ++line) {
            const GADAttractedPoint *c = &out[size_t(line * 7)];
            QCOMPARE(c[0].snapKind, 2);
            QCOMPARE(c[0].label, QString("End of line"));
            QCOMPARE(c[0].position, ends[line][0]);
            QCOMPARE(c[1].position, ends[line][1]);
            QCOMPARE(c[2].snapKind, 3);
            QCOMPARE(c[2].position, ends[line][2]);
            QCOMPARE(c[2].attachment.kind, 8);
            QCOMPARE(c[3].snapKind, 5);
            QCOMPARE(c[3].attachment.kind, 1);
            QCOMPARE(c[6].snapKind, 4);
            QCOMPARE(c[6].attachment.target.parameter, 0.75);
        }
        // On a crowded page only the ends and mid points stay.
        out.clear();
        shape.addSnapPoints(&out, 101);
        QCOMPARE(out.size(), size_t(12));
    }

    void copies()
    {
        GADRoundRect shape = square(100);
        // An id other than the default shows that clone() resets it to -1 and does not copy it.
        shape.id = 4;
        const std::unique_ptr<GADBase> clone = shape.clone();
        const auto *copy = static_cast<const GADRoundRect *>(clone.get());
        QCOMPARE(copy->id, -1);
        QCOMPARE(copy->edge3.p1, ZrVector(900, 1000));
        QCOMPARE(copy->cornerArc2.nodes, shape.cornerArc2.nodes);
        ZrAttachmentTarget target;
        QCOMPARE(copy->project(ZrVector(500, -30), &target, true), ZrVector(500, 0));
        // subShape() returns the figure itself here, not its third part.
        QCOMPARE(clone->subShape(3), clone.get());
    }
};

ZR_TEST_MAIN(TestGADRoundRect)
#include "tst_gadroundrect.moc"
