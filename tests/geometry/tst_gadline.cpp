/*
 * Exercises GADLine both as a bounded segment and as the infinite line through its two ends:
 * distances, hit tests, projection, intersections, constructed lines and sampling. A slot ending
 * in _data fills the rows that the slot of the same name fetches by column name, so the two must
 * change together. GADMath::missing stands for "no answer" in a number, and in both coordinates of
 * a point, while a bisector that cannot be built is the null line. perpendicularThrough hands out
 * a shared result, so a test has to read or copy it before the next call.
 */
#include "GADLine.h"
#include "GADMath.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
const double missing = GADMath::missing;

// Both coordinates must equal the sentinel exactly, so a point with one real coordinate counts as
// found.
bool isMissingPoint(ZrVector p)
{
    return p.x == missing && p.y == missing;
}
} // namespace

/// Segments and construction lines, and the sampling helpers of the base.
class TestGADLine : public QObject
{
    Q_OBJECT

private slots:
    // Copying and cloning keep the ends and the kind but reset the id to -1, so a duplicate does
    // not carry the identity of its source. Here kind 4 survives and id 7 does not.
    void constructionSetsKindAndId()
    {
        GADLine line(ZrVector(1, 2), ZrVector(3, 4));
        QCOMPARE(line.kind, 1);
        QCOMPARE(line.id, -1);
        QCOMPARE(line.cachedLength, 0.0);
        line.id = 7;
        line.kind = 4;
        const GADLine copy(line);
        QCOMPARE(copy.kind, 4);
        QCOMPARE(copy.id, -1);
        QCOMPARE(copy.cachedLength, 0.0);
        std::unique_ptr<GADBase> clone = line.clone();
        QCOMPARE(clone->kind, 4);
        QCOMPARE(clone->id, -1);
        QCOMPARE(static_cast<GADLine *>(clone.get())->p2.y, 4.0);
    }

    // The distance column measures to the infinite line. The bounded column turns to missing once
    // the query is farther from an end than length plus distance. For (12, 3) the far end is 12.37
    // away, under 10 + 3, so the result is still 3 although the foot lies past p2.
    void distances_data()
    {
        QTest::addColumn<ZrVector>("a");
        QTest::addColumn<ZrVector>("b");
        QTest::addColumn<ZrVector>("q");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("bounded");
        // Horizontal segment 0..10, point above the middle.
        QTest::newRow("above middle")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(5, 3) << 3.0 << 3.0;
        // Beyond p2 but within length + distance of both ends.
        QTest::newRow("beyond end, within")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(12, 3) << 3.0 << 3.0;
        // Far beyond p2: |q - p1| = 30.15 > 10 + 3.
        QTest::newRow("beyond end, far")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(30, 3) << 3.0 << missing;
        // The dot product 3 * 4 + 4 * (-3) is 0, so the foot is p1 itself and the distance is the
        // length of (4, -3), which is 5.
        QTest::newRow("slanted 3-4-5")
            << ZrVector(0, 0) << ZrVector(3, 4) << ZrVector(4, -3) << 5.0 << 5.0;
        // Equal ends give no direction to measure from, so even a query on the point itself gets
        // missing.
        QTest::newRow("zero length")
            << ZrVector(2, 2) << ZrVector(2, 2) << ZrVector(2, 2) << missing << missing;
    }

    void distances()
    {
        QFETCH(ZrVector, a);
        QFETCH(ZrVector, b);
        QFETCH(ZrVector, q);
        QFETCH(double, distance);
        QFETCH(double, bounded);
        const GADLine line(a, b);
        QCOMPARE(line.distance(q), distance);
        QCOMPARE(line.boundedDistance(q), bounded);
    }

    // Because the distance is missing, not even a tolerance of 1000 makes a zero-length line near.
    // Being null is a separate question: equal ends at (2, 2) are not null, and an end only 1e-300
    // away from the origin is enough to stop a line being null.
    void degenerateLineIsNearNothing()
    {
        const GADLine line(ZrVector(2, 2), ZrVector(2, 2));
        QVERIFY(!line.isNear(ZrVector(2, 2), 1000));
        QVERIFY(!line.isOn(ZrVector(2, 2)));
        QVERIFY(!line.isNull());
        QVERIFY(GADLine().isNull());
        QVERIFY(!GADLine(ZrVector(0, 0), ZrVector(0, 1e-300)).isNull());
    }

    // Three different limits are pinned here. isNear takes its tolerance from the caller, isOn
    // accepts up to and including 0.1, and isOnExtended ignores the ends but is stricter sideways,
    // taking 0.01 and refusing 0.05.
    void onTolerances_data()
    {
        QTest::addColumn<ZrVector>("q");
        QTest::addColumn<bool>("near5");
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("onExtended");
        // Segment (0,0)-(100,0).
        QTest::newRow("on it") << ZrVector(50, 0) << true << true << true;
        QTest::newRow("0.01 off") << ZrVector(50, 0.01) << true << true << true;
        QTest::newRow("0.05 off") << ZrVector(50, 0.05) << true << true << false;
        QTest::newRow("0.1 off") << ZrVector(50, 0.1) << true << true << false;
        QTest::newRow("0.11 off") << ZrVector(50, 0.11) << true << false << false;
        QTest::newRow("extension") << ZrVector(150, 0) << false << false << true;
        // Four units past p2 is within the 5 given to isNear but far outside the 0.1 of isOn. The
        // row above, 50 units past, fails both.
        QTest::newRow("just past end") << ZrVector(104, 0) << true << false << true;
    }

    void onTolerances()
    {
        QFETCH(ZrVector, q);
        QFETCH(bool, near5);
        QFETCH(bool, on);
        QFETCH(bool, onExtended);
        const GADLine line(ZrVector(0, 0), ZrVector(100, 0));
        QCOMPARE(line.isNear(q, 5), near5);
        QCOMPARE(line.isOn(q), on);
        QCOMPARE(line.isOnExtended(q), onExtended);
    }

    // The returned foot is not limited to the segment, but the stored parameter is held within 0
    // to 1. For (-5, 2) the foot is (-5, 0), whose raw parameter of -0.5 is stored as 0.
    void projection_data()
    {
        QTest::addColumn<ZrVector>("a");
        QTest::addColumn<ZrVector>("b");
        QTest::addColumn<ZrVector>("q");
        QTest::addColumn<ZrVector>("foot");
        QTest::addColumn<double>("parameter");
        QTest::newRow("middle") << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(5, 7)
                                << ZrVector(5, 0) << 0.5;
        QTest::newRow("behind p1")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(-5, 2) << ZrVector(-5, 0) << 0.0;
        QTest::newRow("beyond p2")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(15, -2) << ZrVector(15, 0) << 1.0;
        // Both ends share x = 3, so a calculation through the slope would divide by zero. The
        // parameter is 4 / 10 along y.
        QTest::newRow("vertical") << ZrVector(3, 0) << ZrVector(3, 10) << ZrVector(8, 4)
                                  << ZrVector(3, 4) << 0.4;
        QTest::newRow("diagonal") << ZrVector(0, 0) << ZrVector(10, 10) << ZrVector(10, 0)
                                  << ZrVector(5, 5) << 0.5;
    }

    void projection()
    {
        QFETCH(ZrVector, a);
        QFETCH(ZrVector, b);
        QFETCH(ZrVector, q);
        QFETCH(ZrVector, foot);
        QFETCH(double, parameter);
        const GADLine line(a, b);
        ZrAttachmentTarget target;
        // The fields are filled beforehand to show which ones project writes: part goes back to 0
        // and parameter is set, while parameter2 and text must survive.
        target.part = 5;
        target.parameter2 = 9;
        target.text = "kept";
        const ZrVector projected = line.project(q, &target, false);
        QVERIFY(projected == foot);
        QCOMPARE(target.parameter, parameter);
        QCOMPARE(target.part, 0);
        QCOMPARE(target.parameter2, 9.0);
        QCOMPARE(target.text, QString("kept"));
        // Rows with a limited parameter cannot make the round trip. Parameter 0 leads back to p1
        // at (0, 0), not to the foot at (-5, 0).
        if (parameter > 0 && parameter < 1)
            QVERIFY(line.pointAt(target) == foot);
    }

    // Unlike the parameter stored by project, the one read here may exceed 1: 1.5 times (10, 20)
    // gives (15, 30), beyond p2.
    void pointAtIsNotClamped()
    {
        const GADLine line(ZrVector(0, 0), ZrVector(10, 20));
        ZrAttachmentTarget target;
        target.parameter = 1.5;
        QVERIFY(line.pointAt(target) == ZrVector(15, 30));
    }

    void slopeAndIntercept()
    {
        // The slope is (5 - 1) / (3 - 1) = 2, and the intercept is 1 - 2 * 1 = -1.
        QCOMPARE(GADLine(ZrVector(1, 1), ZrVector(3, 5)).slope(), 2.0);
        QCOMPARE(GADLine(ZrVector(1, 1), ZrVector(3, 5)).intercept(), -1.0);
        // A width of 1e-9 already counts as vertical. The slope is then a fixed large number
        // instead of the quotient, about 4e9, and the intercept is missing, so y = slope * x +
        // intercept must not be evaluated for such a line.
        const GADLine vertical(ZrVector(1, 1), ZrVector(1 + 1e-9, 5));
        QCOMPARE(vertical.slope(), 9733245097332460.0);
        QCOMPARE(vertical.intercept(), missing);
    }

    // Lines with the same direction have no single crossing, so the result depends on their ends.
    // A shared end is returned as the meeting point, but identical ends in the same order give
    // missing. With the second line reversed, the answer is p1 of the first.
    void lineIntersection_data()
    {
        QTest::addColumn<ZrVector>("a1");
        QTest::addColumn<ZrVector>("a2");
        QTest::addColumn<ZrVector>("b1");
        QTest::addColumn<ZrVector>("b2");
        QTest::addColumn<ZrVector>("expected");
        const ZrVector none = GADMath::missingPoint();
        QTest::newRow("crossing") << ZrVector(0, 0) << ZrVector(10, 10) << ZrVector(0, 10)
                                  << ZrVector(10, 0) << ZrVector(5, 5);
        QTest::newRow("same ends same order")
            << ZrVector(0, 0) << ZrVector(10, 10) << ZrVector(0, 0) << ZrVector(10, 10) << none;
        QTest::newRow("same ends reversed") << ZrVector(0, 0) << ZrVector(10, 10)
                                            << ZrVector(10, 10) << ZrVector(0, 0) << ZrVector(0, 0);
        QTest::newRow("parallel sharing end")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(10, 0) << ZrVector(20, 0)
            << ZrVector(10, 0);
        QTest::newRow("parallel disjoint")
            << ZrVector(0, 0) << ZrVector(10, 0) << ZrVector(0, 5) << ZrVector(10, 5) << none;
        QTest::newRow("two verticals")
            << ZrVector(0, 0) << ZrVector(0, 10) << ZrVector(5, 0) << ZrVector(5, 10) << none;
        // x = 3 against y = 2x + 1.
        QTest::newRow("vertical first") << ZrVector(3, -10) << ZrVector(3, 10) << ZrVector(0, 1)
                                        << ZrVector(1, 3) << ZrVector(3, 7);
        QTest::newRow("vertical second") << ZrVector(0, 1) << ZrVector(1, 3) << ZrVector(3, -10)
                                         << ZrVector(3, 10) << ZrVector(3, 7);
    }

    void lineIntersection()
    {
        QFETCH(ZrVector, a1);
        QFETCH(ZrVector, a2);
        QFETCH(ZrVector, b1);
        QFETCH(ZrVector, b2);
        QFETCH(ZrVector, expected);
        const ZrVector got = GADLine(a1, a2).lineIntersection(GADLine(b1, b2));
        if (isMissingPoint(expected))
            QVERIFY(isMissingPoint(got));
        else
            QVERIFY2(got == expected, qPrintable(QString("%1 %2").arg(got.x).arg(got.y)));
    }

    // The crossing of the infinite lines counts only if it lies on both segments, within a small
    // tolerance. The end (4, 6) is about 1.41 from (5, 5) and fails, while (4.95, 5.05) is about
    // 0.07 away and passes.
    void segmentIntersection()
    {
        const GADLine a(ZrVector(0, 0), ZrVector(10, 10));
        QVERIFY(a.segmentIntersection(GADLine(ZrVector(0, 10), ZrVector(10, 0))) == ZrVector(5, 5));
        // The infinite lines meet at (5, 5), outside the second segment.
        QVERIFY(isMissingPoint(a.segmentIntersection(GADLine(ZrVector(0, 10), ZrVector(4, 6)))));
        // Within 0.1 of the second segment's end still counts.
        QVERIFY(a.segmentIntersection(GADLine(ZrVector(0, 10), ZrVector(4.95, 5.05)))
            == ZrVector(5, 5));
        // This line reaching x = 300000 is refused even though the segments cross.
        const GADLine far(ZrVector(-10, 0), ZrVector(300000, 0));
        QVERIFY(isMissingPoint(far.segmentIntersection(GADLine(ZrVector(5, -5), ZrVector(5, 5)))));
        // One unit less is accepted, so the limit on coordinates lies between 299999 and 300000.
        const GADLine inside(ZrVector(-10, 0), ZrVector(299999, 0));
        QVERIFY(
            inside.segmentIntersection(GADLine(ZrVector(5, -5), ZrVector(5, 5))) == ZrVector(5, 0));
    }

    // A constructed line passes through p and reaches 60000 to each side along its longer axis,
    // with the other axis following from the slope. For a vertical result through (100, 200), the
    // ends are at y = 200 - 60000 = -59800 and y = 60200.
    void perpendicularAndParallel()
    {
        const ZrVector p(100, 200);
        const GADLine &horizontalPerpendicular
            = GADLine(ZrVector(0, 0), ZrVector(10, 0)).perpendicularThrough(p);
        QCOMPARE(horizontalPerpendicular.p1, ZrVector(100, -59800));
        QCOMPARE(horizontalPerpendicular.p2, ZrVector(100, 60200));
        QCOMPARE(horizontalPerpendicular.kind, 1);
        QCOMPARE(horizontalPerpendicular.id, -1);

        const GADLine verticalPerpendicular
            = GADLine(ZrVector(0, 0), ZrVector(0, 10)).perpendicularThrough(p);
        QCOMPARE(verticalPerpendicular.p1.x, -59900.0);
        QCOMPARE(verticalPerpendicular.p2.x, 60100.0);
        QVERIFY(std::fabs(verticalPerpendicular.p1.y - 200) < 1e-9);

        // Slope 2 turns into -1/2, so x moves by 60000 and y by 30000 the other way. That puts p1
        // at (100 - 60000, 200 + 30000).
        const GADLine &slope1 = GADLine(ZrVector(0, 0), ZrVector(1, 2)).perpendicularThrough(p);
        QCOMPARE(slope1.p1, ZrVector(-59900, 30200));
        QCOMPARE(slope1.p2, ZrVector(60100, -29800));

        // Slope 3 is steeper than 1, so y takes the full 60000 and x only 60000 / 3 = 20000. For
        // the flat line below, x takes the 60000 and y half of it.
        const GADLine &steep = GADLine(ZrVector(0, 0), ZrVector(1, 3)).parallelThrough(p);
        QCOMPARE(steep.p1, ZrVector(100 - 20000, 200 - 60000));
        QCOMPARE(steep.p2, ZrVector(100 + 20000, 200 + 60000));
        const GADLine &flat = GADLine(ZrVector(0, 0), ZrVector(2, 1)).parallelThrough(p);
        QCOMPARE(flat.p1, ZrVector(100 - 60000, 200 - 30000));
        QCOMPARE(flat.p2, ZrVector(100 + 60000, 200 + 30000));
        const GADLine &vertical = GADLine(ZrVector(0, 0), ZrVector(0, 5)).parallelThrough(p);
        QCOMPARE(vertical.p1, ZrVector(100, -59800));
        QCOMPARE(vertical.p2, ZrVector(100, 60200));
    }

    // perpendicularThrough returns a reference to one line that it reuses. The second call
    // therefore changes what first refers to, from x = 1 to x = 2, and only the copy in kept still
    // holds the earlier result. Copy the line whenever it must outlive the next call.
    void constructionResultIsOverwritten()
    {
        const GADLine line(ZrVector(0, 0), ZrVector(10, 0));
        const GADLine &first = line.perpendicularThrough(ZrVector(1, 0));
        const GADLine kept = first;
        const GADLine &second = line.perpendicularThrough(ZrVector(2, 0));
        QCOMPARE(&first, &second);
        QCOMPARE(first.p1.x, 2.0);
        QCOMPARE(kept.p1.x, 1.0);
    }

    // The first bisector lies along the sum of the two directions and the second along their
    // difference, so (1, 0) and (0, 1) give slopes 1 and -1. The flag decides whether the segments
    // may meet on their extensions; without it they must really touch. Each result is copied into
    // its own variable, so later calls cannot alter it.
    void bisectors()
    {
        // Perpendicular segments crossing at (5, 5).
        const GADLine a(ZrVector(0, 5), ZrVector(10, 5));
        const GADLine b(ZrVector(5, 0), ZrVector(5, 10));
        const GADLine first = a.firstBisector(b, false);
        QCOMPARE(first.slope(), 1.0);
        QCOMPARE(first.p1, ZrVector(5 - 60000, 5 - 60000));
        const GADLine second = a.secondBisector(b, false);
        QCOMPARE(second.slope(), -1.0);
        QCOMPARE(second.p2, ZrVector(5 + 60000, 5 - 60000));

        // Opposite directions bisect to a vertical line through the crossing.
        const GADLine c(ZrVector(0, 0), ZrVector(10, 10));
        const GADLine d(ZrVector(10, 0), ZrVector(0, 10));
        const GADLine vertical = c.firstBisector(d, true);
        QCOMPARE(vertical.p1, ZrVector(5, 5 - 60000));
        QCOMPARE(vertical.p2, ZrVector(5, 5 + 60000));

        // Parallel segments that do not touch: the null line.
        const GADLine parallel(ZrVector(0, 20), ZrVector(10, 20));
        QVERIFY(a.firstBisector(parallel, true).isNull());
        QVERIFY(a.secondBisector(parallel, false).isNull());
        // Segments apart from each other meet only when extended.
        const GADLine apart(ZrVector(20, 0), ZrVector(20, 10));
        // The lines cross at (20, 5), which is on this segment but 10 units past the end of a, so
        // only the extended form finds a bisector.
        QVERIFY(a.firstBisector(apart, false).isNull());
        QVERIFY(!a.firstBisector(apart, true).isNull());
    }

    // Both ends of the other segment must lie on the line y = x, though the segments need not
    // touch. The second case is parallel but one unit higher, and the third starts on the line and
    // ends off it.
    void collinear()
    {
        const GADLine a(ZrVector(0, 0), ZrVector(10, 10));
        QVERIFY(a.isCollinearWith(GADLine(ZrVector(20, 20), ZrVector(30, 30))));
        QVERIFY(!a.isCollinearWith(GADLine(ZrVector(20, 21), ZrVector(30, 31))));
        QVERIFY(!a.isCollinearWith(GADLine(ZrVector(20, 20), ZrVector(30, 31))));
    }

    // cachedLength changes only in update(): after set it still holds 0, while length() works out
    // sqrt(36 + 64) = 10 directly. Code that reads the cached value has to call update() after
    // moving an end.
    void updateCachesLength()
    {
        GADLine line(ZrVector(0, 0), ZrVector(3, 4));
        line.set(ZrVector(0, 0), ZrVector(6, 8));
        QCOMPARE(line.cachedLength, 0.0);
        QCOMPARE(line.length(), 10.0);
        line.update();
        QCOMPARE(line.cachedLength, 10.0);
    }

    // The vector argument holds the first and last parameter, walked in steps of 0.01, and the
    // last argument caps how many points are written. count is set to 0 before each call. The
    // second sample, at 0.99, is (99, -49.5) and truncates towards zero to (99, -49).
    void sampling()
    {
        const GADLine line(ZrVector(0, 0), ZrVector(100, -50));
        QPoint points[200];
        int count = 0;
        line.sampleByParameter(points, ZrVector(1, 0), &count, 200);
        // 1.00, 0.99, ..., 0.01 (100 steps, the last lands a rounding hair
        // above 0) then 0 exactly.
        QVERIFY(count >= 101 && count <= 102);
        QCOMPARE(points[0], QPoint(100, -50));
        QCOMPARE(points[1], QPoint(99, -49));
        QCOMPARE(points[count - 1], QPoint(0, 0));

        QPointF full[5];
        count = 0;
        // Going upwards from 0, the cap of 5 ends the walk at parameter 0.04, which is (4, -2).
        line.sampleByParameterF(full, ZrVector(0, 1), &count, 5);
        QCOMPARE(count, 5);
        QCOMPARE(full[4], QPointF(4, -2));

        // Sentinel coordinates truncate without overflow.
        const GADLine huge(GADMath::missingPoint(), GADMath::missingPoint());
        count = 0;
        // A range from 0 to 0 still yields one sample, and its coordinates are held at the largest
        // int.
        huge.sampleByParameter(points, ZrVector(0, 0), &count, 2);
        QCOMPARE(count, 1);
        QCOMPARE(points[0].x(), std::numeric_limits<int>::max());
    }
};

ZR_TEST_MAIN(TestGADLine)
#include "tst_gadline.moc"
