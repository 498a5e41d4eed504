/*
 * Checks an ellipse by its axes, distances, projection and copying. Most slots start from
 * wideEllipse, 100 by 50 and unturned, and change what they need. The project call turns a point
 * into a parameter, the fraction of a full turn from the A axis, and pointAt turns that parameter
 * back into a point; projectRoundTrip runs both. Angles run anticlockwise on screen while y grows
 * downwards, so a quarter turn from the right points to negative y.
 */
#include "GADEllipse.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
bool close(ZrVector a, ZrVector b, double tol = 1e-9)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// The centre keeps its default, and the expected points below count on that being the origin.
GADEllipse wideEllipse()
{
    GADEllipse ellipse;
    ellipse.semiAxisA = 100;
    ellipse.semiAxisB = 50;
    ellipse.axisDirection = ZrVector(1, 0);
    return ellipse;
}
} // namespace

/// The ellipse shape: polar radius, projection and its inverse.
class TestGADEllipse : public QObject
{
    Q_OBJECT

private slots:
    void axes()
    {
        GADEllipse ellipse = wideEllipse();
        QCOMPARE(ellipse.kind, 7);
        QVERIFY(close(ellipse.axisA(), ZrVector(100, 0)));
        // B is A turned a quarter turn anticlockwise on screen: upwards.
        QVERIFY(close(ellipse.axisB(), ZrVector(0, -50)));
        QVERIFY(close(ellipse.pointAtAngle(M_PI / 2), ZrVector(0, -50)));
        // A zero direction cannot be brought to unit length, so the axes have to come out as zero
        // vectors, not as the result of a division by zero.
        ellipse.axisDirection = ZrVector(0, 0);
        QCOMPARE(ellipse.axisA(), ZrVector(0, 0));
        QCOMPARE(ellipse.axisB(), ZrVector(0, 0));
    }

    void distances_data()
    {
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<double>("distance");
        QTest::newRow("beyond A") << ZrVector(200, 0) << 100.0;
        QTest::newRow("centre") << ZrVector(0, 0) << 50.0;
        QTest::newRow("on B") << ZrVector(0, 50) << 0.0;
        // Measured along the ray to the end of the A axis: 100 - 40 = 60. The nearest spot on the
        // curve is only about 44.3 away, at x near -53.3, so this is not the shortest distance.
        QTest::newRow("inside A") << ZrVector(-40, 0) << 60.0;
    }

    void distances()
    {
        QFETCH(ZrVector, p);
        QFETCH(double, distance);
        const GADEllipse ellipse = wideEllipse();
        QVERIFY(std::fabs(ellipse.distance(p) - distance) < 1e-9);
    }

    void onAndNear()
    {
        const GADEllipse ellipse = wideEllipse();
        const double c = std::cos(0.3);
        const double s = std::sin(0.3);
        const ZrVector onCurve(100 * c, -50 * s);
        QVERIFY(ellipse.isOn(onCurve));
        QVERIFY(ellipse.isOnExtended(onCurve));
        QVERIFY(!ellipse.isOn(ZrVector(onCurve.x, onCurve.y - 1)));
        QVERIFY(ellipse.isNear(ZrVector(onCurve.x, onCurve.y - 1), 2));
        QVERIFY(ellipse.isNearExtended(ZrVector(onCurve.x, onCurve.y - 1), 2));
    }

    void projectRoundTrip_data()
    {
        QTest::addColumn<ZrVector>("axis");
        QTest::addColumn<ZrVector>("p");
        QTest::addColumn<ZrVector>("expected");
        QTest::addColumn<double>("parameter");
        QTest::newRow("up") << ZrVector(1, 0) << ZrVector(0, -200) << ZrVector(0, -50) << 0.25;
        QTest::newRow("right") << ZrVector(1, 0) << ZrVector(500, 0) << ZrVector(100, 0) << 0.0;
        // Down is a quarter turn clockwise, so its negative angle gets one full turn added and
        // ends near 0.75.
        QTest::newRow("down") << ZrVector(1, 0) << ZrVector(0, 7) << ZrVector(0, 50)
                              << 1 - 1.570796326794897 / 6.283185307;
        // A turned to point up: the up direction is parameter 0.
        QTest::newRow("turned") << ZrVector(0, -3) << ZrVector(0, -200) << ZrVector(0, -100) << 0.0;
    }

    void projectRoundTrip()
    {
        QFETCH(ZrVector, axis);
        QFETCH(ZrVector, p);
        QFETCH(ZrVector, expected);
        QFETCH(double, parameter);
        GADEllipse ellipse = wideEllipse();
        // The turned row passes an axis of length 3 and still expects a point 100 away, so only
        // the direction of the vector counts.
        ellipse.axisDirection = axis;
        ZrAttachmentTarget target;
        target.part = 3;
        const ZrVector projected = ellipse.project(p, &target, false);
        QVERIFY(close(projected, expected));
        QCOMPARE(target.part, 0);
        QVERIFY2(std::fabs(target.parameter - parameter) < 1e-9,
            qPrintable(QString::number(target.parameter, 'g', 17)));
        QVERIFY(target.parameter >= 0 && target.parameter <= 1);
        QVERIFY(close(ellipse.pointAt(target), expected, 1e-6));
    }

    void projectCentreAndHugeParameter()
    {
        const GADEllipse ellipse = wideEllipse();
        QCOMPARE(ellipse.project(ZrVector(0, 0), nullptr, false), ZrVector(0, 0));
        ZrAttachmentTarget target;
        // Only returning matters. At 1e300 taking off one turn at a time would never end, as
        // subtracting 1 leaves the double unchanged.
        target.parameter = 1e300;
        (void)ellipse.pointAt(target);
        target.parameter = std::numeric_limits<double>::infinity();
        (void)ellipse.pointAt(target);
    }

    void nullAndCopies()
    {
        GADEllipse ellipse;
        QVERIFY(ellipse.isNull());
        ellipse.axisDirection = ZrVector(1e-9, 0);
        QVERIFY(ellipse.isNull());
        ellipse = wideEllipse();
        QVERIFY(!ellipse.isNull());
        ellipse.id = 5;
        // Copies and clones get id -1 even from a source with id 5, so an id does not pass to a
        // second shape.
        const GADEllipse copy(ellipse);
        QCOMPARE(copy.id, -1);
        QCOMPARE(copy.kind, 7);
        QCOMPARE(copy.semiAxisB, 50.0);
        std::unique_ptr<GADBase> clone = ellipse.clone();
        QCOMPARE(static_cast<GADEllipse *>(clone.get())->semiAxisA, 100.0);
        QCOMPARE(clone->id, -1);
    }
};

ZR_TEST_MAIN(TestGADEllipse)
#include "tst_gadellipse.moc"
