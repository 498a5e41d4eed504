/*
 * Checks GADPoint and GADAngle through the calls they share as shapes: distance, hit tests,
 * projection, the null test and cloning. An angle mark is measured by its four stored points.
 */
#include "GADAngle.h"
#include "GADMath.h"
#include "GADPoint.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

/// Point and angle-mark shapes.
class TestGADPoint : public QObject
{
    Q_OBJECT

private slots:
    void point()
    {
        GADPoint point(ZrVector(3, 4));
        QCOMPARE(point.kind, 3);
        QCOMPARE(point.id, -1);
        QCOMPARE(point.distance(ZrVector(0, 0)), 5.0);
        // The tolerance includes its limit: a distance of exactly 5 passes at 5 and fails at 4.99.
        QVERIFY(point.isNear(ZrVector(0, 0), 5));
        QVERIFY(point.isNearExtended(ZrVector(0, 0), 5));
        QVERIFY(!point.isNear(ZrVector(0, 0), 4.99));
        QVERIFY(point.isOn(ZrVector(3, 4 + 1e-9)));
        QVERIFY(!point.isOn(ZrVector(3, 4 + 1e-7)));
        QVERIFY(point.isOnExtended(ZrVector(3, 4)));
        ZrAttachmentTarget target;
        // Projection onto a point gives the point itself for a query 100 units off, and leaves the
        // parameter untouched.
        target.parameter = 0.7;
        QVERIFY(point.project(ZrVector(100, 100), &target, false) == ZrVector(3, 4));
        QCOMPARE(target.parameter, 0.7);
        QVERIFY(!point.isNull());
        QVERIFY(GADPoint().isNull());
        point.id = 4;
        std::unique_ptr<GADBase> clone = point.clone();
        QCOMPARE(clone->id, -1);
        QCOMPARE(clone->distance(ZrVector(3, 4)), 0.0);
    }

    void angle()
    {
        GADAngle angle;
        QCOMPARE(angle.kind, 9);
        // A new angle is at the origin and not null.
        QVERIFY(!angle.isNull());
        angle.points = {ZrVector(10, 0), ZrVector(0, 0), ZrVector(0, 10), ZrVector(50, 50)};
        // The nearest of the four points decides: (0, 13) is 3 away from points[2].
        QCOMPARE(angle.distance(ZrVector(0, 13)), 3.0);
        QCOMPARE(angle.distance(ZrVector(50, 46)), 4.0);
        // The query sits exactly on points[0], yet the projection is points[2].
        QVERIFY(angle.project(ZrVector(10, 0), nullptr, false) == ZrVector(0, 10));
        QVERIFY(angle.isOn(ZrVector(50, 50)));
        std::unique_ptr<GADBase> clone = angle.clone();
        QCOMPARE(static_cast<GADAngle *>(clone.get())->points[3], ZrVector(50, 50));

        const ZrVector none = GADMath::missingPoint();
        angle.points = {none, none, none, none};
        QVERIFY(angle.isNull());
        // One real coordinate among the eight is enough to make the mark not null.
        angle.points[3] = ZrVector(GADMath::missing, 0);
        QVERIFY(!angle.isNull());
    }
};

ZR_TEST_MAIN(TestGADPoint)
#include "tst_gadpoint.moc"
