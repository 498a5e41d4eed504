/*
 * Checks a circle shape through its distances and hit tests, its projection to a parameter and
 * back, and the points it shares with lines, tangents and other circles. A slot ending in _data
 * fills a table, and Qt Test runs the slot named without that ending once per row. The test slots
 * build their own shapes, so they share no state. Coordinates grow downwards in y, so the row
 * named below has a positive y.
 */
#include "GADCircle.h"
#include "GADLine.h"
#include "GADMath.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// The tolerance holds for each axis separately. A coordinate that is not a number makes its
// comparison false, so such a point is never close.
bool close(ZrVector a, ZrVector b, double tol = 1e-9)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
QByteArray text(ZrVector p)
{
    return QByteArray::number(p.x, 'g', 17) + ", " + QByteArray::number(p.y, 'g', 17);
}
} // namespace

/// Circle shape and its constructions.
class TestGADCircle : public QObject
{
    Q_OBJECT

private slots:
    void basics()
    {
        GADCircle circle(ZrVector(10, 10), 5);
        QCOMPARE(circle.kind, 2);
        QCOMPARE(circle.id, -1);
        QCOMPARE(circle.distance(ZrVector(10, 10)), 5.0);
        QCOMPARE(circle.distance(ZrVector(10, 22)), 7.0);
        QVERIFY(circle.isOn(ZrVector(15, 10)));
        // The point is 7 from the centre, exactly 2 outside the outline, so a distance equal to
        // the tolerance still counts as near.
        QVERIFY(circle.isNear(ZrVector(17, 10), 2));
        QVERIFY(circle.isNearExtended(ZrVector(17, 10), 2));
        QVERIFY(!circle.isNull());
        QVERIFY(GADCircle().isNull());
        circle.snapDirection = true;
        circle.id = 3;
        std::unique_ptr<GADBase> clone = circle.clone();
        // A clone takes the radius but neither the id nor the snapping flag, both set above to
        // make a reset visible. The cast pointer only borrows: clone keeps ownership.
        auto *copy = static_cast<GADCircle *>(clone.get());
        QCOMPARE(copy->radius, 5.0);
        QCOMPARE(copy->id, -1);
        QVERIFY(!copy->snapDirection);
    }

    void projectAndPointAt_data()
    {
        QTest::addColumn<ZrVector>("q");
        QTest::addColumn<ZrVector>("expected");
        // The expected values follow (angle + pi) / (2 pi), with the angle anticlockwise on screen
        // from the right: right is 0 and gives 0.5, above is pi / 2 and gives 0.75, below is -pi /
        // 2 and gives 0.25. Left is the seam, where -pi gives 0.
        QTest::addColumn<double>("parameter");
        // Radius 50 at the origin.
        QTest::newRow("below") << ZrVector(0, 100) << ZrVector(0, 50) << 0.25;
        QTest::newRow("right") << ZrVector(80, 0) << ZrVector(50, 0) << 0.5;
        QTest::newRow("above") << ZrVector(0, -1) << ZrVector(0, -50) << 0.75;
        QTest::newRow("left") << ZrVector(-1, 0) << ZrVector(-50, 0) << 0.0;
    }

    void projectAndPointAt()
    {
        QFETCH(ZrVector, q);
        QFETCH(ZrVector, expected);
        QFETCH(double, parameter);
        const GADCircle circle(ZrVector(0, 0), 50);
        ZrAttachmentTarget target;
        target.part = 4;
        const ZrVector projected = circle.project(q, &target, false);
        QVERIFY(close(projected, expected));
        QCOMPARE(target.part, 0);
        // The formula's short constants leave the parameter near, not at, the
        // quarter.
        QVERIFY2(std::fabs(target.parameter - parameter) < 1e-9,
            QByteArray::number(target.parameter, 'g', 17));
        // The way back from parameter to point. An error of 1e-9 in the parameter moves the point
        // by up to 1e-9 times the circumference of 314, about 3e-7, hence the wider tolerance.
        QVERIFY2(close(circle.pointAt(target), expected, 1e-6), text(circle.pointAt(target)));
    }

    void projectCentreUsesSentinel()
    {
        const GADCircle circle(ZrVector(7, 8), 50);
        ZrAttachmentTarget target;
        QVERIFY(circle.project(ZrVector(7, 8), &target, false) == ZrVector(7, 8));
        // The centre has no direction, so 1000 stands where the angle would be. The parameter
        // comes to about 159.65, far outside the range 0 to 1 of real directions.
        QCOMPARE(target.parameter, (1000 + 3.141592654) / 6.283185307);
    }

    void projectSnapsDirection()
    {
        GADCircle circle(ZrVector(0, 0), 10);
        const ZrVector free = circle.project(ZrVector(100, 3), nullptr, false);
        QVERIFY(close(free, ZrVector(1000 / std::sqrt(10009.0), 30 / std::sqrt(10009.0))));
        circle.snapDirection = true;
        // The direction to (100, 3) is about 1.7 degrees off the horizontal; snapping removes
        // that, and with it the small y part.
        QVERIFY(circle.project(ZrVector(100, 3), nullptr, false) == ZrVector(10, 0));
    }

    void tangentPoints()
    {
        const GADCircle circle(ZrVector(0, 0), 1);
        // The touching points lie at x = r * r / d = 1 / 10, with y = +-sqrt(1 - 0.01). Which side
        // comes first is left open; the second only has to mirror the first.
        const ZrVector first = circle.tangentPoint1(ZrVector(10, 0));
        const ZrVector second = circle.tangentPoint2(ZrVector(10, 0));
        QVERIFY(close(first, ZrVector(0.1, std::sqrt(0.99)))
            || close(first, ZrVector(0.1, -std::sqrt(0.99))));
        QVERIFY(close(second, ZrVector(first.x, -first.y)));
        // Inside and on the circle: the point itself.
        QCOMPARE(circle.tangentPoint1(ZrVector(0.5, 0)), ZrVector(0.5, 0));
        QCOMPARE(circle.tangentPoint2(ZrVector(0.5, 0)), ZrVector(0.5, 0));
        QCOMPARE(circle.tangentPoint1(ZrVector(1, 0)), ZrVector(1, 0));
        QCOMPARE(circle.tangentPoint2(ZrVector(1, 0)), ZrVector(1, 0));
    }

    void circleIntersections_data()
    {
        QTest::addColumn<double>("r1");
        QTest::addColumn<ZrVector>("c2");
        QTest::addColumn<double>("r2");
        QTest::addColumn<ZrVector>("first");
        QTest::addColumn<ZrVector>("second");
        QTest::addColumn<bool>("exchanged");
        QTest::newRow("equal radii")
            << 5.0 << ZrVector(8, 0) << 5.0 << ZrVector(4, 3) << ZrVector(4, -3) << false;
        // The common chord crosses the centre line at x = (d * d + r1 * r1 - r2 * r2) / (2 * d).
        // Here that is (16 + 9 - 25) / 8 = 0, right at the first centre; the obtuse row gives (9 +
        // 25 - 49) / 6 = -2.5, behind it.
        QTest::newRow("right angle")
            << 3.0 << ZrVector(4, 0) << 5.0 << ZrVector(0, 3) << ZrVector(0, -3) << false;
        // Beyond the first centre: the roles are exchanged, so both circles
        // deliver the pair in the same order.
        QTest::newRow("obtuse") << 5.0 << ZrVector(3, 0) << 7.0 << ZrVector(-2.5, -std::sqrt(18.75))
                                << ZrVector(-2.5, std::sqrt(18.75)) << true;
    }

    void circleIntersections()
    {
        QFETCH(double, r1);
        QFETCH(ZrVector, c2);
        QFETCH(double, r2);
        QFETCH(ZrVector, first);
        QFETCH(ZrVector, second);
        QFETCH(bool, exchanged);
        const GADCircle a(ZrVector(0, 0), r1);
        const GADCircle b(c2, r2);
        const ZrVector i1 = a.circleIntersection1(b, false, false);
        const ZrVector i2 = a.circleIntersection2(b, false, false);
        QVERIFY2(close(i1, first), text(i1));
        QVERIFY2(close(i2, second), text(i2));
        QVERIFY(a.isWithin(i1, 1e-8) && b.isWithin(i1, 1e-8));
        // Seen from the other circle the pair comes in the other order.
        QVERIFY(close(b.circleIntersection1(a, false, false), exchanged ? i1 : i2));
        QVERIFY(close(b.circleIntersection2(a, false, false), exchanged ? i2 : i1));
    }

    void circleIntersectionEdgeCases()
    {
        // Touching circles: one point, or two close points when nudged.
        const GADCircle a(ZrVector(0, 0), 2);
        const GADCircle b(ZrVector(5, 0), 3);
        // At a touch the half chord is the root of a difference near zero, so a rounding error of
        // 1e-16 can grow to 1e-8.
        QVERIFY(close(a.circleIntersection1(b, false, false), ZrVector(2, 0), 1e-6));
        QVERIFY(close(a.circleIntersection2(b, false, false), ZrVector(2, 0), 1e-6));
        const ZrVector n1 = a.circleIntersection1(b, false, true);
        const ZrVector n2 = a.circleIntersection2(b, false, true);
        QVERIFY(distanceBetween(n1, n2) > 0.1);
        QVERIFY(distanceBetween(n1, ZrVector(2, 0)) < 0.1);
        // Apart: no number, which isWithin rejects.
        const GADCircle far(ZrVector(100, 0), 3);
        const ZrVector none = a.circleIntersection1(far, false, false);
        QVERIFY(!a.isWithin(none, 1e-8));
        // Negative radii would ask both sides for the exchange: no recursion.
        const GADCircle negative(ZrVector(0, 0), -1);
        const GADCircle other(ZrVector(1, 0), -1);
        (void)negative.circleIntersection1(other, false, false);
    }

    void lineIntersections()
    {
        const GADCircle circle(ZrVector(0, 0), 5);
        const GADLine chord(ZrVector(-10, 3), ZrVector(10, 3));
        // The second argument, when true, lets the line run on beyond its ends. At y = 3 the half
        // chord is sqrt(25 - 9) = 4; which end comes first is left open here.
        const ZrVector i1 = circle.lineIntersection1(chord, false, false);
        const ZrVector i2 = circle.lineIntersection2(chord, false, false);
        QVERIFY2(close(i1, ZrVector(4, 3)) || close(i1, ZrVector(-4, 3)), text(i1));
        QVERIFY(close(i2, ZrVector(-i1.x, 3)));
        QVERIFY(close(circle.nearestLineIntersection(chord, ZrVector(-9, 0)), ZrVector(-4, 3)));
        QVERIFY(close(circle.nearestLineIntersection(chord, ZrVector(9, 0)), ZrVector(4, 3)));

        // A segment ending inside reaches only one side.
        const GADLine half(ZrVector(-10, 3), ZrVector(0, 3));
        const ZrVector h1 = circle.lineIntersection1(half, false, false);
        const ZrVector h2 = circle.lineIntersection2(half, false, false);
        // Used as an exclusive or: exactly one of the two is missing, because the segment enters
        // at (-4, 3) and ends inside at (0, 3).
        QVERIFY(GADMath::isMissing(h1) != GADMath::isMissing(h2));
        const ZrVector hit = GADMath::isMissing(h1) ? h2 : h1;
        QVERIFY(close(hit, ZrVector(-4, 3)));
        const ZrVector extended1 = circle.lineIntersection1(half, true, false);
        const ZrVector extended2 = circle.lineIntersection2(half, true, false);
        QVERIFY(!GADMath::isMissing(extended1) && !GADMath::isMissing(extended2));

        // A tangent line: the touching point from both, unless spread.
        const GADLine tangent(ZrVector(-10, 5), ZrVector(10, 5));
        QVERIFY2(close(circle.lineIntersection1(tangent, false, false), ZrVector(0, 5), 1e-6),
            text(circle.lineIntersection1(tangent, false, false)));
        QVERIFY(close(circle.lineIntersection2(tangent, false, false), ZrVector(0, 5), 1e-6));
        // A line that misses: missing unless extended.
        const GADLine miss(ZrVector(-10, 8), ZrVector(10, 8));
        QVERIFY(GADMath::isMissing(circle.lineIntersection1(miss, false, false)));
        // The extended answer is the foot of the perpendicular from the centre, 8 away on a circle
        // of radius 5, so an extended result that is not missing does not prove a crossing.
        QVERIFY(close(circle.lineIntersection1(miss, true, false), ZrVector(0, 8), 1e-6));
    }

    void commonTangents()
    {
        const GADCircle a(ZrVector(0, 0), 5);
        const GADCircle b(ZrVector(10, 0), 3);
        // With centres 10 apart, the outer touching points lie at x = 5 * (5 - 3) / 10 = 1 and the
        // inner ones at x = 5 * (5 + 3) / 10 = 4. All four are on circle a, on which the calls are
        // made.
        const ZrVector outer1 = a.outerTangentPoint1(b);
        const ZrVector outer2 = a.outerTangentPoint2(b);
        const ZrVector inner1 = a.innerTangentPoint1(b);
        const ZrVector inner2 = a.innerTangentPoint2(b);
        QVERIFY(close(outer1, ZrVector(1, outer1.y))
            && std::fabs(std::fabs(outer1.y) - std::sqrt(24.0)) < 1e-9);
        QVERIFY(close(outer2, ZrVector(1, -outer1.y)));
        QVERIFY(close(inner1, ZrVector(4, inner1.y)) && std::fabs(std::fabs(inner1.y) - 3) < 1e-9);
        QVERIFY(close(inner2, ZrVector(4, -inner1.y)));
        for (const ZrVector &p : {outer1, outer2, inner1, inner2})
            QVERIFY(a.isWithin(p, 1e-9));
    }

    void constructionLines()
    {
        const GADCircle circle(ZrVector(0, 0), 5);
        const GADLine tangent = circle.tangentLineAt(ZrVector(0, 5));
        // The line reaches 60000 to each side of the touching point; a point off the circle gives
        // a null line instead.
        QVERIFY(close(tangent.p1, ZrVector(-60000, 5), 1e-9));
        QVERIFY(close(tangent.p2, ZrVector(60000, 5), 1e-9));
        QVERIFY(circle.tangentLineAt(ZrVector(0, 6)).isNull());
        const GADLine &radial = circle.lineThroughCentre(ZrVector(3, 4));
        QCOMPARE(radial.p1, ZrVector(0, 0));
        QCOMPARE(radial.p2, ZrVector(3, 4));
        QCOMPARE(radial.kind, 1);
        QCOMPARE(radial.id, -1);
    }
};

ZR_TEST_MAIN(TestGADCircle)
#include "tst_gadcircle.moc"
