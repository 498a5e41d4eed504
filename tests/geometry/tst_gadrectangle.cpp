/*
 * Checks GADRectangle against hand-computed results, mostly from rows that a _data slot fills in
 * and the slot of the same name fetches. The corners are the main state: sides and axes follow
 * from them, while the four edges stay null until the caller sets them. Tests that project onto
 * edges or build constructions from them therefore call fillEdges first. Resulting corners go
 * through cornersOf into COMPARE_CORNERS, which compares them in order. The y axis points down, so
 * a positive side 2 runs downwards on screen.
 */
#include "GADAttractedPoint.h"
#include "GADMath.h"
#include "GADRectangle.h"
#include "ZrAOptionArray.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

using Corners = QVector<ZrVector>;
// Lets QTest keep a whole corner list in one table column: addColumn and QFETCH pass the value
// through a QVariant, which needs the type registered.
Q_DECLARE_METATYPE(Corners)

namespace {
// List order is corner order, so two rectangles that cover the same area but start at different
// corners do not compare equal.
Corners cornersOf(const GADRectangle &r)
{
    return {r.corner0, r.corner1, r.corner2, r.corner3};
}

// Uses an absolute distance limit per corner. The loop runs to 4 whatever the list sizes are, so
// both lists must hold at least four points.
bool near(const Corners &a, const Corners &b, double tol = 1e-9)
{
    for (int k = 0; k < 4; ++k) {
        if (distanceBetween(a[k], b[k]) > tol)
            return false;
    }
    return true;
}

QByteArray describe(const Corners &c)
{
    // Twelve significant digits keep small differences visible in a failure message: 100.00001
    // would print as 100 with the usual six.
    QStringList parts;
    for (const ZrVector &v : c)
        parts << QString("(%1, %2)").arg(v.x, 0, 'g', 12).arg(v.y, 0, 'g', 12);
    return parts.join(' ').toLatin1();
}

// Both arguments are expanded twice, so they should have no side effects. A braced list needs its
// own parentheses, as in (Corners {...}), because the preprocessor splits macro arguments at
// commas inside braces. On failure QVERIFY2 returns from the calling function, so the macro
// belongs directly in a test slot.
#define COMPARE_CORNERS(actual, expected)                                                          \
    QVERIFY2(near(actual, expected), describe(actual) + " expected " + describe(expected))

// An upright rectangle of w by h from (x, y), side 1 along +x, side 2 along +y.
GADRectangle upright(double x, double y, double w, double h)
{
    return GADRectangle(
        ZrVector(x, y), ZrVector(x + w, y), ZrVector(x + w, y + h), ZrVector(x, y + h));
}

// The edges as an owner sets them.
void fillEdges(GADRectangle &r)
{
    // The edges form a closed loop in corner order, and their direction matters: edge 3 runs from
    // corner 2 to corner 3, so on a rectangle 1000 wide from the origin x = 800 has parameter 0.2
    // on it, not 0.8.
    r.edge1.set(r.corner0, r.corner1);
    r.edge2.set(r.corner1, r.corner2);
    r.edge3.set(r.corner2, r.corner3);
    r.edge4.set(r.corner3, r.corner0);
}
} // namespace

/// Rectangles: squaring, corner moves, containment, edges and snapping.
class TestGADRectangle : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this slot once before the tests, so the global snap kinds are set for the whole
    // class.
    void initTestCase() { gSnapKinds.fill(); }

    void construction()
    {
        const GADRectangle r = upright(10, 20, 100, 50);
        QCOMPARE(r.kind, 10);
        QCOMPARE(r.id, -1);
        QCOMPARE(r.edge1.kind, 1);
        QCOMPARE(r.edge4.id, -1);
        // Construction derives the sides and axes but leaves the edges empty; project finds
        // nothing on such a rectangle until they are set.
        QVERIFY(r.edge1.isNull());
        QCOMPARE(r.side1, ZrVector(100, 0));
        QCOMPARE(r.side2, ZrVector(0, 50));
        QCOMPARE(r.axis1, ZrVector(1, 0));
        QCOMPARE(r.axis2, ZrVector(0, 1));
        QCOMPARE(r.centre(), ZrVector(60, 45));

        // A copy takes the corners, not the edges, kind or id.
        GADRectangle filled = r;
        fillEdges(filled);
        filled.id = 3;
        GADRectangle copy(filled);
        QCOMPARE(cornersOf(copy), cornersOf(r));
        QCOMPARE(copy.id, -1);
        QVERIFY(copy.edge2.isNull());
        // Assignment keeps the target's own id, unlike the corners. The 5 is set first because the
        // source has id -1, so a copied id would show.
        copy.id = 5;
        copy = upright(0, 0, 1, 1);
        QCOMPARE(copy.id, 5);
        QCOMPARE(copy.corner2, ZrVector(1, 1));
        // A clone follows the copy constructor: the corners are kept and the edges are empty,
        // although filled had its edges set.
        const std::unique_ptr<GADBase> clone = filled.clone();
        QCOMPARE(cornersOf(*static_cast<GADRectangle *>(clone.get())), cornersOf(r));
        QVERIFY(static_cast<GADRectangle *>(clone.get())->edge1.isNull());
    }

    // Squaring is conditional. Corners that already form a rectangle come back untouched,
    // whichever way side 2 turns; others are rebuilt from corner 0, side 1 and the length of side
    // 2.
    void squaring_data()
    {
        QTest::addColumn<Corners>("given");
        QTest::addColumn<Corners>("expected");
        QTest::newRow("rectangle stays") << Corners {{0, 0}, {100, 0}, {100, 50}, {0, 50}}
                                         << Corners {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
        // corner0, corner1 and |side2| = 50 stay; side 2 turns to clockwise on
        // screen from side 1 (y downwards).
        QTest::newRow("parallelogram") << Corners {{0, 0}, {100, 0}, {130, 40}, {30, 40}}
                                       << Corners {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
        // Already a rectangle: side 2 anticlockwise on screen stays.
        QTest::newRow("side 2 the other way") << Corners {{0, 0}, {100, 0}, {100, -50}, {0, -50}}
                                              << Corners {{0, 0}, {100, 0}, {100, -50}, {0, -50}};
        // Side 1 = (30, 40) has direction (0.6, 0.8), and side 2 = (-30, 0) has length 30. The
        // perpendicular (-0.8, 0.6) times 30 is (-24, 18), which is added to corners 0 and 1.
        QTest::newRow("rotated") << Corners {{0, 0}, {30, 40}, {0, 40}, {-30, 0}}
                                 << Corners {{0, 0}, {30, 40}, {30 - 24, 40 + 18}, {-24, 18}};
        // Side 2 is measured from corner 0 to corner 3, which gives 50. From corner 1 to corner 2
        // it would be (-10, 50), about 50.99 long.
        QTest::newRow("corner2 off") << Corners {{0, 0}, {100, 0}, {90, 50}, {0, 50}}
                                     << Corners {{0, 0}, {100, 0}, {100, 50}, {0, 50}};
        // A width of 0 still counts as a rectangle, so the height of 4 survives. Corner 2 one unit
        // off, as in the next row, is enough to trigger the rebuild.
        QTest::newRow("flat side 1 stays")
            << Corners {{5, 5}, {5, 5}, {5, 9}, {5, 9}} << Corners {{5, 5}, {5, 5}, {5, 9}, {5, 9}};
        // No direction for side 2: it collapses.
        QTest::newRow("flat side 1 squared")
            << Corners {{5, 5}, {5, 5}, {6, 9}, {5, 9}} << Corners {{5, 5}, {5, 5}, {5, 5}, {5, 5}};
    }

    void squaring()
    {
        QFETCH(Corners, given);
        QFETCH(Corners, expected);
        GADRectangle r;
        // setCorners and the constructor must square alike, so each row goes through both.
        r.setCorners(given[0], given[1], given[2], given[3]);
        COMPARE_CORNERS(cornersOf(r), expected);
        const GADRectangle built(given[0], given[1], given[2], given[3]);
        COMPARE_CORNERS(cornersOf(built), expected);
    }

    // Only the distance of p2 from the line p0 p1 and the side it lies on count. In the first row
    // (300, 40) gives a height of 40 and the 300 has no effect.
    void fromThreePoints_data()
    {
        QTest::addColumn<ZrVector>("p0");
        QTest::addColumn<ZrVector>("p1");
        QTest::addColumn<ZrVector>("p2");
        QTest::addColumn<Corners>("expected");
        QTest::newRow("below") << ZrVector(0, 0) << ZrVector(100, 0) << ZrVector(300, 40)
                               << Corners {{0, 0}, {100, 0}, {100, 40}, {0, 40}};
        QTest::newRow("above") << ZrVector(0, 0) << ZrVector(100, 0) << ZrVector(50, -40)
                               << Corners {{0, 0}, {100, 0}, {100, -40}, {0, -40}};
        QTest::newRow("on the line") << ZrVector(0, 0) << ZrVector(100, 0) << ZrVector(50, 0)
                                     << Corners {{0, 0}, {100, 0}, {100, 0}, {0, 0}};
        // Without two distinct points there is no line to measure from, so the height is lost as
        // well and all four corners fall on p0.
        QTest::newRow("p0 = p1") << ZrVector(7, 7) << ZrVector(7, 7) << ZrVector(50, 0)
                                 << Corners {{7, 7}, {7, 7}, {7, 7}, {7, 7}};
    }

    void fromThreePoints()
    {
        QFETCH(ZrVector, p0);
        QFETCH(ZrVector, p1);
        QFETCH(ZrVector, p2);
        QFETCH(Corners, expected);
        COMPARE_CORNERS(cornersOf(GADRectangle(p0, p1, p2)), expected);
    }

    // The corner opposite the moved one, two places on in corner order, stays fixed, and the two
    // neighbours follow so that the shape remains a rectangle.
    void moveCorner_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<ZrVector>("to");
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<Corners>("expected");
        // From the 200 by 100 rectangle (0, 0) (200, 0) (200, 100) (0, 100).
        QTest::newRow("corner 2 out")
            << 2 << ZrVector(300, 150) << false << Corners {{0, 0}, {300, 0}, {300, 150}, {0, 150}};
        // Corner 2 at (200, 100) stays, so the size becomes 200 - 50 = 150 by 100 - 20 = 80.
        QTest::newRow("corner 0 in") << 0 << ZrVector(50, 20) << false
                                     << Corners {{50, 20}, {200, 20}, {200, 100}, {50, 100}};
        // Corner 3 at (0, 100) stays and corner 1 passes it to the left, so side 1 turns round to
        // (-100, 0). The corners keep their indices; nothing is reordered.
        QTest::newRow("corner 1 across") << 1 << ZrVector(-100, -50) << false
                                         << Corners {{0, -50}, {-100, -50}, {-100, 100}, {0, 100}};
        QTest::newRow("corner 3") << 3 << ZrVector(20, 130) << false
                                  << Corners {{20, 0}, {200, 0}, {200, 130}, {20, 130}};
        // Onto the line through corner 3 along axis 2: the width becomes
        // 0.00001 and the height survives.
        QTest::newRow("corner 1 onto a side line")
            << 1 << ZrVector(0, 50) << false
            << Corners {{0, 50}, {-0.00001, 50}, {-0.00001, 100}, {0, 100}};
        // An index outside 0 to 3 must leave the rectangle alone: 4 is tried on moveCorner and -1
        // on moveCornerKeepingAspect.
        QTest::newRow("index 4") << 4 << ZrVector(999, 999) << false
                                 << Corners {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        QTest::newRow("index -1 keeping aspect")
            << -1 << ZrVector(999, 999) << true << Corners {{0, 0}, {200, 0}, {200, 100}, {0, 100}};
        // In the aspect rows the height equals the smaller of the two dragged extents and the
        // width is twice that, from 200 to 100. So 150 by 90 gives 180 by 90, and 300 by 500 gives
        // 600 by 300; the corner need not end up where it was dragged.
        QTest::newRow("aspect 150 by 90")
            << 2 << ZrVector(150, 90) << true << Corners {{0, 0}, {180, 0}, {180, 90}, {0, 90}};
        QTest::newRow("aspect 300 by 500")
            << 2 << ZrVector(300, 500) << true << Corners {{0, 0}, {600, 0}, {600, 300}, {0, 300}};
        // Corner 0 passes the fixed corner 2 at (200, 100) by 200 on both axes. A height of 200
        // and a width of 400 then lead to (600, 300).
        QTest::newRow("aspect corner 0 across")
            << 0 << ZrVector(400, 300) << true
            << Corners {{600, 300}, {200, 300}, {200, 100}, {600, 100}};
    }

    void moveCorner()
    {
        QFETCH(int, index);
        QFETCH(ZrVector, to);
        QFETCH(bool, keepAspect);
        QFETCH(Corners, expected);
        GADRectangle r = upright(0, 0, 200, 100);
        if (keepAspect)
            r.moveCornerKeepingAspect(index, to.x, to.y);
        else
            r.moveCorner(index, to.x, to.y);
        COMPARE_CORNERS(cornersOf(r), expected);
    }

    void moveCornerOfRotatedRectangle()
    {
        // 45 degrees: corner 2 dragged along the diagonal keeps the shape.
        const double s = std::sqrt(0.5);
        // A square of side 100 with corner 2 at 200 * s, about 141.4, below corner 0. Dragging it
        // to 400 * s doubles both sides, which holds only if the move is split along the
        // rectangle's own axes and not along x and y.
        GADRectangle r(ZrVector(0, 0), ZrVector(100 * s, 100 * s), ZrVector(0, 200 * s),
            ZrVector(-100 * s, 100 * s));
        r.moveCorner(2, 0, 400 * s);
        COMPARE_CORNERS(cornersOf(r),
            (Corners {{0, 0}, {200 * s, 200 * s}, {0, 400 * s}, {-200 * s, 200 * s}}));
    }

    void inflateAndRects()
    {
        GADRectangle r = upright(100, 100, 200, 100);
        // Each amount applies at both ends of its side: 200 + 2 * 10 = 220 by 100 + 2 * 20 = 140.
        // Deflating by the same amounts undoes it.
        r.inflate(10, 20);
        COMPARE_CORNERS(cornersOf(r), (Corners {{90, 80}, {310, 80}, {310, 220}, {90, 220}}));
        r.deflate(10, 20);
        COMPARE_CORNERS(cornersOf(r), (Corners {{100, 100}, {300, 100}, {300, 200}, {100, 200}}));

        // QRect's right edge is left + width - 1, so the far corner is (109, 69) and not (110,
        // 70).
        r.setRect(QRect(10, 20, 100, 50));
        COMPARE_CORNERS(cornersOf(r), (Corners {{10, 20}, {109, 20}, {109, 69}, {10, 69}}));
        // Qt's inclusive corner: each call loses one unit on the far sides.
        r.extendToInclude(ZrVector(200.7, 5.2));
        COMPARE_CORNERS(cornersOf(r), (Corners {{10, 5}, {199, 5}, {199, 67}, {10, 67}}));
        // The argument divides the bounds and fractions are dropped: left 10 / 2 = 5, top 5 / 2
        // gives 2, width 189 / 2 gives 94 and height 62 / 2 = 31.
        QCOMPARE(r.boundingRect(2.0), QRect(5, 2, 94, 31));
    }

    void hostileCornersStayInRange_data()
    {
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<QRect>("expected");
        // This is 2^30 - 1. A QRect from -limit to limit is 2 * limit + 1 = 2147483647 wide, the
        // largest 32-bit int, so its width still fits.
        const int limit = 1073741823;
        QTest::newRow("+-1e300") << -1e300 << 1e300
                                 << QRect(QPoint(-limit, -limit), QPoint(limit, limit));
        QTest::newRow("far right")
            << 1e9 << 1e300 << QRect(QPoint(1000000000, 1000000000), QPoint(limit, limit));
        // Width 0: right = left - 1, as QRect (x, y, 0, 0) has it.
        QTest::newRow("both past the range")
            << 1e300 << 1e300 << QRect(QPoint(limit, limit), QPoint(limit - 1, limit - 1));
        QTest::newRow("not a number") << qQNaN() << qQNaN() << QRect(QPoint(0, 0), QPoint(-1, -1));
    }
    void hostileCornersStayInRange()
    {
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(QRect, expected);
        GADRectangle r;
        // The fields are set directly so that the extreme values reach boundingRect unchanged,
        // without going through squaring.
        r.corner0 = ZrVector(low, low);
        r.corner1 = ZrVector(high, low);
        r.corner2 = ZrVector(high, high);
        r.corner3 = ZrVector(low, high);
        const QRect bounds = r.boundingRect(1.0);
        QCOMPARE(bounds.topLeft(), expected.topLeft());
        QCOMPARE(bounds.bottomRight(), expected.bottomRight());
        // QRect's own arithmetic stays defined (checked by the sanitizers).
        QVERIFY(bounds.width() >= 0 || std::isnan(low));
        (void)bounds.center();
        r.extendToInclude(ZrVector(high, high));
        QVERIFY(std::isfinite(r.corner2.x));
    }

    void orientation()
    {
        // 300 by 100, side 1 at 90 degrees (downwards), centre (0, 0).
        GADRectangle r(
            ZrVector(50, -150), ZrVector(50, 150), ZrVector(-50, 150), ZrVector(-50, -150));
        // The centre and both lengths stay. Side 1 of 300 comes to lie along +x and side 2 of 100
        // points up, which is already the order normalizeCornerOrder wants, so the call after it
        // changes nothing.
        r.makeAxisAligned();
        COMPARE_CORNERS(cornersOf(r), (Corners {{-150, 50}, {150, 50}, {150, -50}, {-150, -50}}));
        QCOMPARE(r.side2, ZrVector(0, -100));
        r.normalizeCornerOrder();
        COMPARE_CORNERS(cornersOf(r), (Corners {{-150, 50}, {150, 50}, {150, -50}, {-150, -50}}));

        GADRectangle mirrored(ZrVector(100, 0), ZrVector(0, 0), ZrVector(0, 50), ZrVector(100, 50));
        // The normal order has corner 0 at the lower left on screen, side 1 to the right and side
        // 2 up. The area stays the same and only the numbering changes, so an index taken before
        // the call may name another corner afterwards.
        mirrored.normalizeCornerOrder();
        COMPARE_CORNERS(cornersOf(mirrored), (Corners {{0, 50}, {100, 50}, {100, 0}, {0, 0}}));
        QCOMPARE(mirrored.side1, ZrVector(100, 0));
        QCOMPARE(mirrored.side2, ZrVector(0, -50));

        const double s = std::sqrt(0.5);
        GADRectangle tilted(ZrVector(0, 0), ZrVector(s, s), ZrVector(0, 2 * s), ZrVector(-s, s));
        const Corners before = cornersOf(tilted);
        // A tilted rectangle has no side along +x to start from and must come back as it was.
        tilted.normalizeCornerOrder();
        QCOMPARE(cornersOf(tilted), before);
    }

    void containsPoint_data()
    {
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<bool>("inside");
        // 1000 by 500 from the origin.
        QTest::newRow("centre") << ZrVector(500, 250) << true;
        QTest::newRow("corner") << ZrVector(1000, 500) << true;
        // The margin is relative to the side length, and so are the row names: 0.05 / 1000 =
        // 0.00005 is accepted, 0.2 / 1000 = 0.0002 is not. Along side 2 an offset of 0.1 is
        // already 0.1 / 500 = 0.0002.
        QTest::newRow("0.00005 outside") << ZrVector(1000.05, 250) << true;
        QTest::newRow("0.0002 outside") << ZrVector(1000.2, 250) << false;
        QTest::newRow("0.0002 above") << ZrVector(500, -0.1) << false;
        QTest::newRow("far") << ZrVector(-5000, 250) << false;
    }

    void containsPoint()
    {
        QFETCH(ZrVector, p);
        QFETCH(bool, inside);
        QCOMPARE(upright(0, 0, 1000, 500).containsPoint(p), inside);
        // With a height of 0 nothing is inside, not even a point on the remaining line.
        QVERIFY(!upright(0, 0, 1000, 0).containsPoint(ZrVector(500, 0)));
    }

    void distanceAndProjection()
    {
        GADRectangle r = upright(0, 0, 1000, 500);
        // The edges are still null here, so distance works without them. It measures to the
        // outline: a point inside is 100 away from side 1, not 0.
        QCOMPARE(r.distance(ZrVector(500, 100)), 100.0);
        QCOMPARE(r.distance(ZrVector(1030, 250)), 30.0);
        // The true distance to corner 2 is about 140361. Callers must not take a result this large
        // as a real length.
        QCOMPARE(r.distance(ZrVector(100000, 100000)), 100000000.0);

        // Never filled edges: no edge qualifies.
        ZrAttachmentTarget target;
        target.part = 3;
        // When no edge qualifies, the result is the missing point and the target keeps what it
        // held.
        QVERIFY(GADMath::isMissing(r.project(ZrVector(500, 100), &target, true)));
        QCOMPARE(target.part, 3);

        fillEdges(r);
        target = ZrAttachmentTarget();
        target.parameter2 = 7;
        // With true the nearest edge is chosen: edge 3 is 80 away, edge 2 is 200. Edge 3 runs from
        // x = 1000 to 0, so the parameter is 200 / 1000 = 0.2. parameter2 is not written, hence
        // the 7.
        QCOMPARE(r.project(ZrVector(800, 420), &target, true), ZrVector(800, 500));
        QCOMPARE(target.part, 3);
        QCOMPARE(target.parameter, 0.2);
        QCOMPARE(target.parameter2, 7.0);
        QCOMPARE(r.pointAt(target), ZrVector(800, 500));
        // Ties keep the first edge; the lines are infinite.
        QCOMPARE(r.project(ZrVector(-100, 250), &target, true), ZrVector(0, 250));
        QCOMPARE(target.part, 4);

        target.part = 1;
        // With false target.part picks the edge, even though edge 3 is only 100 away and edge 1 is
        // 400. Part 0 names no edge, so the same call then gives the missing point.
        QCOMPARE(r.project(ZrVector(300, 400), &target, false), ZrVector(300, 0));
        QCOMPARE(target.part, 1);
        QCOMPARE(target.parameter, 0.3);
        target.part = 0;
        QVERIFY(GADMath::isMissing(r.project(ZrVector(300, 400), &target, false)));
        QCOMPARE(r.pointAt(target), ZrVector(0, 0));
        target.part = 5;
        QCOMPARE(r.pointAt(target), ZrVector(0, 0));

        // Parts 1 to 4 stand for the rectangle's own edge members, so such a pointer is valid only
        // as long as r. Numbers outside that range give the rectangle itself.
        QCOMPARE(r.subShape(2), static_cast<GADBase *>(&r.edge2));
        QCOMPARE(r.subShape(0), static_cast<GADBase *>(&r));
        QCOMPARE(r.subShape(5), static_cast<GADBase *>(&r));
    }

    void isNull_data()
    {
        QTest::addColumn<Corners>("corners");
        QTest::addColumn<bool>("isNull");
        // Null means all corners at the origin within a small tolerance, not zero size: a single
        // point at (5, 5) is not null.
        QTest::newRow("origin") << Corners {{0, 0}, {0, 0}, {0, 0}, {0, 0}} << true;
        QTest::newRow("tiny") << Corners {{1e-9, 0}, {1e-9, 0}, {1e-9, 0}, {1e-9, 0}} << true;
        QTest::newRow("point elsewhere") << Corners {{5, 5}, {5, 5}, {5, 5}, {5, 5}} << false;
        QTest::newRow("flat") << Corners {{0, 0}, {10, 0}, {10, 0}, {0, 0}} << false;
    }

    void isNull()
    {
        QFETCH(Corners, corners);
        QFETCH(bool, isNull);
        QCOMPARE(GADRectangle(corners[0], corners[1], corners[2], corners[3]).isNull(), isNull);
    }

    void snapPoints()
    {
        GADRectangle r = upright(0, 0, 400, 300);
        std::vector<GADAttractedPoint> out;
        r.addSnapPoints(&out, 5);
        // Offsets along the diagonals, 353.5 long (diagonal 500).
        const ZrVector h1(282.8, 212.1);
        // Half the diagonal, (200, 150), times the square root of 2 is (282.8, 212.1). Vertex
        // labels move outwards from the centre, while the mid points share h2. The values are
        // rounded, hence the 0.1 limit below.
        const ZrVector h2(-282.8, 212.1);
        struct Expected
        {
            int kind;
            const char *label;
            int weight;
            ZrVector position;
            ZrVector offset;
        };
        const Expected expected[] = {{19, "Vertex", 302, {0, 0}, {-282.8, -212.1}},
            {19, "Vertex", 302, {400, 0}, {282.8, -212.1}}, {19, "Vertex", 302, {400, 300}, h1},
            {19, "Vertex", 302, {0, 300}, h2}, {20, "Mid point", 295, {200, 0}, h2},
            {20, "Mid point", 295, {400, 150}, h2}, {20, "Mid point", 295, {200, 300}, h2},
            {20, "Mid point", 295, {0, 150}, h2}};
        // Checked before the loop: a wrong count returns here, so the loop cannot index past the
        // expected table.
        QCOMPARE(out.size(), std::size(expected));
        for (size_t k = 0; k < out.size(); ++k) {
            const GADAttractedPoint &c = out[k];
            QCOMPARE(c.snapKind, expected[k].kind);
            QCOMPARE(c.label, QString(expected[k].label));
            QCOMPARE(c.weight, expected[k].weight);
            QCOMPARE(c.position, expected[k].position);
            QCOMPARE(c.attachment.kind, 8);
            QCOMPARE(c.attachment.firstFigureId, -1);
            QVERIFY(distanceBetween(c.labelOffset, expected[k].offset) < 0.1);
        }
        out.clear();
        r.addSnapPoints(&out, 1000001);
        QVERIFY(out.empty());
    }

    void edgesGoToTheLineGenerators()
    {
        GADRectangle r = upright(0, 0, 1000, 500);
        fillEdges(r);
        // The line x = 500 is parallel to edges 2 and 4, so it meets only edges 1 and 3, and the
        // points come in that order.
        GADLine across(ZrVector(500, -100), ZrVector(500, 700));
        std::vector<GADAttractedPoint> out;
        // The 9 shows that addIntersections overwrites edge ids: afterwards it is -1, so an id put
        // there by an owner does not survive.
        r.edge2.id = 9;
        r.addIntersections(&across, &out, 0);
        QCOMPARE(r.edge2.id, -1);
        QCOMPARE(out.size(), size_t(2));
        QCOMPARE(out[0].position, ZrVector(500, 0));
        QCOMPARE(out[1].position, ZrVector(500, 500));
        QCOMPARE(out[0].label, QString("Intersection"));
        QCOMPARE(out[0].weight, 300);

        out.clear();
        const ZrVector point(2000, 3000);
        // The edges count as infinite lines: edge 1 ends at x = 1000, yet its foot is (2000, 0).
        // The feet come in edge order, and edges 1 and 4 now carry their own numbers as ids.
        r.addConstructionsWith(&point, &out, 1, 0);
        QCOMPARE(r.edge1.id, 1);
        QCOMPARE(r.edge4.id, 4);
        const ZrVector feet[] = {{2000, 0}, {1000, 3000}, {2000, 500}, {0, 3000}};
        QCOMPARE(out.size(), std::size(feet));
        for (size_t k = 0; k < out.size(); ++k) {
            QCOMPARE(out[k].position, feet[k]);
            QCOMPARE(out[k].snapKind, 7);
            QCOMPARE(out[k].label, QString("Perpendicular to line"));
            QCOMPARE(out[k].weight, 170);
        }
    }
};

// Q_OBJECT in a .cpp file needs the moc include that follows, placed after the class definition.
ZR_TEST_MAIN(TestGADRectangle)
#include "tst_gadrectangle.moc"
