/*
 * Checks how a ZrPlane5 turns values into pixels and back, and how it takes over options and
 * copies from another plane. A test usually lays a local plane out on the painter of an
 * ImageTarget and then compares the mapping with points of the plane's own axes, so few pixel
 * numbers are written out. Layout has to come first, since it gives the axes their pixel points;
 * withoutAxes shows what the queries return before that. The later tests look at which kind of
 * axis the plane holds and at what survives a new set of options, a copy or a change of scale
 * without layout.
 */
#include "ZrLabelAxis2.h"
#include "ZrNumeric.h"
#include "ZrPlaneFixture.h"
#include "ZrPlanePixels.h"
#include "ZrTestApp.h"

#include <cmath>

namespace {
/// |a x b| / |b|: how far a leans off the direction b.
double offDirection(ZrVector a, ZrVector b)
{
    // The cross product divided by the length of b is the distance of a from the line along b. A
    // zero or reversed a also gives 0, so callers must rule those out themselves, and b must not
    // be the zero vector.
    return std::abs(a.x * b.y - a.y * b.x) / std::hypot(b.x, b.y);
}

// The tolerance holds per component and is absolute, with the limit itself included. A NaN in
// either vector makes the comparison false, so a missing value cannot pass as near.
bool near(ZrVector a, ZrVector b, double tolerance = 1e-6)
{
    return std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance;
}
} // namespace

// QtTest runs each private slot as a test, and a slot whose name ends in _data fills the table for
// its namesake. Renaming one of a pair without the other would detach the rows, and QFETCH would
// find no data.
class TestZrPlane5 : public QObject
{
    Q_OBJECT

private slots:
    void valueToPixelOnARectangle()
    {
        ImageTarget target;
        ZrPlane5 plane;
        plane.layoutWithOptions(QRect(20, 20, 600, 400), planeOptions("-10", "10", "-5", "5"),
            &target.painter, nullptr);
        QCOMPARE(plane.valueToPixel(0, 0), plane.originPixel);
        // On the x axis line, at the axis's own point of the value.
        QCOMPARE(plane.valueToPixel(7, 0), plane.xAxis->valueToPoint(7));
        // Taking x from one axis and y from the other works only because a rectangle's axes run
        // parallel to the pixel axes. On a leaning plane both components depend on both values.
        const ZrVector corner = plane.valueToPixel(-3, 4);
        QCOMPARE(corner.x, plane.xAxis->valueToPoint(-3).x);
        QCOMPARE(corner.y, plane.yAxis->valueToPoint(4).y);
        // The four span ends.
        QCOMPARE(plane.leftPixel(), truncatedToInt(plane.xAxis->valueStart.x));
        QCOMPARE(plane.rightPixel(), truncatedToInt(plane.xAxis->valueEnd.x));
        QCOMPARE(plane.bottomPixel(), truncatedToInt(plane.yAxis->valueStart.y));
        QCOMPARE(plane.topPixel(), truncatedToInt(plane.yAxis->valueEnd.y));
    }

    void valueToPixelOnALeaningParallelogram()
    {
        ImageTarget target;
        ZrPlane5 plane;
        const ZrOptionPlane5 options = planeOptions("-10", "10", "-5", "5");
        // Pixel y grows downwards, so -400 points up the screen, and the 150 leans the side to the
        // right by 0.375 pixels for each pixel of height.
        const ZrVector yVector(150, -400);
        plane.layoutParallelogram(
            ZrVector(100, 500), ZrVector(600, 0), yVector, &target.painter, &options, nullptr);
        // Subtracting two mapped points cancels the plane's origin and leaves the pixel vector of
        // one y unit.
        const ZrVector up = plane.valueToPixel(0, 1) - plane.valueToPixel(0, 0);
        // offDirection accepts a zero or reversed vector. A clearly positive x excludes both, and
        // also a mapping that ignores the lean and goes straight up.
        QVERIFY(up.x > 0.1);
        QVERIFY(offDirection(up, yVector) < 1e-6);
        // x moves along the x side, also away from the y axis's zero.
        const ZrVector step = plane.valueToPixel(2, 3) - plane.valueToPixel(0, 3);
        QVERIFY(offDirection(step, ZrVector(1, 0)) < 1e-6);
        QCOMPARE(plane.originPixel, plane.valueToPixel(0, 0));
    }

    void linearPixelsFollowThePlane_data()
    {
        QTest::addColumn<bool>("leaning");
        QTest::addColumn<bool>("logY");
        QTest::newRow("rectangle") << false << false;
        QTest::newRow("leaning parallelogram") << true << false;
        QTest::newRow("logarithmic y") << false << true;
    }
    void linearPixelsFollowThePlane()
    {
        QFETCH(bool, leaning);
        QFETCH(bool, logY);
        ImageTarget target;
        ZrPlane5 plane;
        // A logarithmic scale cannot start at or below zero, hence 0.1 in that row in place of -5.
        // The upper limit is 100 in all rows.
        ZrOptionPlane5 options = planeOptions("-10", "10", logY ? "0.1" : "-5", "100");
        options.yAxis.logScale = logY;
        if (leaning)
            plane.layoutParallelogram(ZrVector(100, 500), ZrVector(600, 0), ZrVector(150, -400),
                &target.painter, &options, nullptr);
        else
            plane.layoutWithOptions(QRect(20, 20, 600, 400), options, &target.painter, nullptr);
        const ZrLinearPixels linear(plane);
        // The shortcut reports itself unusable on a logarithmic axis, and nothing further is
        // compared for that row. Callers have to ask linear() before relying on its pixels.
        QCOMPARE(linear.linear(), !logY);
        if (logY)
            return;
        const ZrPlanePixels exact(plane);
        // Inside, on and beyond both spans: within far less than a pixel's
        // rasterised fraction of the division's pixels.
        for (double x : {-1e9, -10.5, -10.0, -3.25, 0.0, 1e-7, 7.0, 10.0, 10.5, 1e9}) {
            // The x part is computed once for a column and then joined with many y values, so the
            // inner loop does not repeat the work for x.
            const ZrVector onX = linear.xPoint(x);
            QVERIFY(linear.placesColumn(onX));
            for (double y : {-1e9, -5.5, -5.0, -2.0, 0.0, 3.75, 100.0, 101.0, 1e300}) {
                const ZrVector pixel = linear.pixelOnColumn(onX, y);
                // At values such as 1e300 neighbouring doubles lie much further apart than 1e-9.
                // Unless the results are held to a limit, the two ways must therefore give the
                // very same number there.
                QVERIFY2(near(pixel, plane.valueToPixel(x, y), 1e-9),
                    qPrintable(QStringLiteral("%1, %2").arg(x).arg(y)));
                // ZrPlanePixels offers the same column interface without the linear shortcut and
                // gets no extra tolerance against valueToPixel.
                QCOMPARE(exact.pixelOnColumn(exact.xPoint(x), y), plane.valueToPixel(x, y));
            }
            // A NaN y must give the missing point even though the column itself is good, so gaps
            // in the data do not turn into pixels.
            QCOMPARE(linear.pixelOnColumn(onX, NAN), ZrAxis5::missingPoint());
            QVERIFY(
                near(linear.placedPixel(onX, linear.yPoint(0)), plane.valueToPixel(x, 0), 1e-9));
        }
    }

    void polarCoordinates_data()
    {
        // The quarter column is a quarter turn in the unit of the row, which lets one set of
        // checks serve all units.
        QTest::addColumn<int>("angleSystem");
        QTest::addColumn<double>("quarter");
        QTest::newRow("degrees") << int(AngleSystemDegrees) << 90.0;
        QTest::newRow("radians") << int(AngleSystemRadians) << zrPi / 2;
        QTest::newRow("grads") << int(AngleSystemGrads) << 100.0;
        // Any other stored value counts as degrees.
        QTest::newRow("unknown") << 7 << 90.0;
    }
    void polarCoordinates()
    {
        QFETCH(int, angleSystem);
        QFETCH(double, quarter);
        ImageTarget target;
        ZrPlane5 plane;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        options.angleSystem = angleSystem;
        plane.layoutWithOptions(QRect(20, 20, 600, 600), options, &target.painter, nullptr);
        // The accessor does not hand out the stored 7, so code that asks it sees a known system.
        QVERIFY(plane.angleSystem() != 7);

        // Radius 2 at a quarter turn is (2 cos 90°, 2 sin 90°) = (0, 2). The last argument of
        // coordinateToPixel tells that the angle comes first, so both orders must meet at this
        // pixel.
        const ZrVector up = plane.valueToPixel(0, 2);
        QVERIFY(near(plane.coordinateToPixel(2, quarter, true, false), up));
        QVERIFY(near(plane.coordinateToPixel(quarter, 2, true, true), up));
        QCOMPARE(plane.coordinateToPixel(3, 4, false, false), plane.valueToPixel(3, 4));
        // Without polar coordinates the same flag swaps x and y: (3, 4) lands where valueToPixel
        // puts (4, 3).
        QCOMPARE(plane.coordinateToPixel(3, 4, false, true), plane.valueToPixel(4, 3));

        // Back from pixels: the negative x axis is a half turn clockwise.
        const QPointF left = plane.valueToPixel(-4, 0).toQPointF();
        // The value (-4, 0) has radius 4, and its angle comes back as -180 degrees, -π or -200
        // grads, not as the positive half turn. Code that compares angles has to allow for that
        // sign.
        QVERIFY(near(plane.pixelToValue(left, true), ZrVector(4, -2 * quarter)));
        QVERIFY(near(plane.pixelToValue(left, true, true), ZrVector(-2 * quarter, 4)));
        // Reading back plain coordinates ignores the swap flag: the result stays (-4, 0) and does
        // not become (0, -4). This differs from coordinateToPixel, where the flag also swaps plain
        // coordinates.
        QVERIFY(near(plane.pixelToValue(left, false, true), ZrVector(-4, 0)));
        const QPointF right = plane.valueToPixel(5, 0).toQPointF();
        QVERIFY(near(plane.pixelToValue(right, true), ZrVector(5, 0)));
        const QPointF upper = plane.valueToPixel(0, 3).toQPointF();
        // The tolerance grows with the size of the angle unit; for 90 degrees it is 1.09e-6.
        QVERIFY(near(plane.pixelToValue(upper, true), ZrVector(3, quarter), 1e-9 * quarter + 1e-6));
    }

    void containsValueOnTheLimits_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("inside");
        // Both limits belong to the plane, so a point exactly on a corner counts as inside, while
        // 0.001 beyond a limit is already outside.
        QTest::newRow("corner low") << -10.0 << -2.0 << true;
        QTest::newRow("corner high") << 10.0 << 8.0 << true;
        QTest::newRow("inside") << 1.0 << 1.0 << true;
        QTest::newRow("beyond x") << 10.001 << 0.0 << false;
        QTest::newRow("below y") << 0.0 << -2.001 << false;
    }
    void containsValueOnTheLimits()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, inside);
        ImageTarget target;
        ZrPlane5 plane;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-2", "8");
        // The value spans are the ranges themselves without arrow room.
        options.xAxis.expandScaleForArrows = false;
        options.yAxis.expandScaleForArrows = false;
        plane.layoutWithOptions(QRect(20, 20, 600, 600), options, &target.painter, nullptr);
        // The rows only make sense if the typed limits really are the ranges. Had the x range been
        // widened past 10.001, the row "beyond x" would lie inside.
        QCOMPARE(plane.xAxis->rangeMax, 10.0);
        QCOMPARE(plane.yAxis->rangeMin, -2.0);
        QCOMPARE(plane.containsValue(x, y), inside);
    }

    void snapToGrid_data()
    {
        QTest::addColumn<ZrVector>("point");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<ZrVector>("snapped");
        // With two divisions the step is 0.5. 1.37 / 0.5 = 2.74 goes to 3 and gives 1.5, and -0.2
        // / 0.5 = -0.4 goes to 0.
        QTest::newRow("halves") << ZrVector(1.37, -0.2) << 2 << ZrVector(1.5, 0);
        // Ties go towards the larger value, also below zero: -0.75 / 0.5 = -1.5 becomes -1 and
        // gives -0.5. Rounding half away from zero, as std::round does, would give -1.0.
        QTest::newRow("halves round up") << ZrVector(0.25, -0.75) << 2 << ZrVector(0.5, -0.5);
        QTest::newRow("quarters") << ZrVector(-0.375, 0.74) << 4 << ZrVector(-0.25, 0.75);
        // Zero divisions switch snapping off and return the point unchanged. A step of 1 / 0 would
        // have no meaning, so gridStep is asked only for positive counts.
        QTest::newRow("no divisions") << ZrVector(1.37, -0.2) << 0 << ZrVector(1.37, -0.2);
    }
    void snapToGrid()
    {
        QFETCH(ZrVector, point);
        QFETCH(int, divisions);
        QFETCH(ZrVector, snapped);
        ImageTarget target;
        ZrPlane5 plane;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        // It is the step typed as 1 that gets divided, not the one typed as 2: four divisions give
        // a grid step of 0.25.
        typeSteps(options.xAxis, "2", "1");
        typeSteps(options.yAxis, "2", "1");
        plane.layoutWithOptions(QRect(20, 20, 600, 600), options, &target.painter, nullptr);
        QVERIFY(near(plane.snapToGrid(point.x, point.y, divisions), snapped, 1e-12));
        if (divisions > 0)
            QCOMPARE(plane.gridStep(divisions), ZrVector(1.0 / divisions, 1.0 / divisions));
    }

    void withoutAxes()
    {
        // No options and no layout have been given, so there is no axis to ask. Each query has to
        // fall back to a fixed answer instead of reaching through an empty pointer.
        ZrPlane5 plane;
        QCOMPARE(plane.xAxisKind, int(ZrPlane5::AxisNotCreated));
        QCOMPARE(plane.valueToPixel(0, 0), ZrAxis5::missingPoint());
        QCOMPARE(plane.coordinateToPixel(1, 2, true, false), ZrAxis5::missingPoint());
        QCOMPARE(plane.pixelToValue(QPointF(5, 5), true), ZrVector(0, 0));
        QVERIFY(!plane.containsValue(0, 0));
        QCOMPARE(plane.topPixel(), 0);
        QCOMPARE(plane.rightPixel(), 0);
        // Two divisions would normally move 1.37 to 1.5. Without axes there is no step to divide,
        // so the point stays.
        QCOMPARE(plane.snapToGrid(1.37, 2, 2), ZrVector(1.37, 2));
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        plane.options.grid.showGrid = true;
        plane.ghostAxes = true;
        plane.paintUnderlay(&painter);
        plane.paintAxes(&painter, false, false);
        // The flag is down after the two paint calls although there was no axis to draw, so a
        // caller has to raise it again for the next painting.
        QVERIFY(!plane.ghostAxes);
        // A null painter lays nothing out.
        QVERIFY(!plane.layoutRect(QRect(0, 0, 100, 100), nullptr, nullptr));
        QVERIFY(!plane.xAxis);
    }

    void setOptionsMatchesTheLabelLists()
    {
        ZrPlane5 plane;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        options.scaleRestriction = ZrOptionPlane5::ScaleEqual;
        options.xAxis.setLabels({"red", "green", "blue"});
        QVERIFY(!plane.setOptions(options));
        QCOMPARE(plane.xAxisKind, int(ZrPlane5::AxisLabels));
        QVERIFY(dynamic_cast<ZrLabelAxis2 *>(plane.xAxis.get()));
        QCOMPARE(plane.yAxisKind, int(ZrPlane5::AxisPlain));
        QVERIFY(plane.yAxis && !dynamic_cast<ZrLabelAxis2 *>(plane.yAxis.get()));
        QVERIFY(plane.usesLabels);
        // Labels force a free scale in the plane's own copy of the options, while the local
        // options still say ScaleEqual. That is why ScaleEqual returns at the end of this test
        // without being set again.
        QCOMPARE(plane.options.scaleRestriction, int(ZrOptionPlane5::ScaleFree));
        QVERIFY(!plane.supplementaryAxis);

        // Empty lists turn both back; the supplementary axis is made anew on
        // every call.
        ZrAxis5 *const oldY = plane.yAxis.get();
        options.xAxis.setLabels({});
        options.useSupplementaryAxis = true;
        options.sAxis.setLabels({"a"});
        plane.setOptions(options);
        QCOMPARE(plane.xAxisKind, int(ZrPlane5::AxisPlain));
        QVERIFY(!dynamic_cast<ZrLabelAxis2 *>(plane.xAxis.get()));
        // The y axis was plain before and stays plain, so the plane keeps the same object and
        // pointers to it remain usable. An axis is replaced when its kind changes.
        QCOMPARE(plane.yAxis.get(), oldY);
        QVERIFY(dynamic_cast<ZrLabelAxis2 *>(plane.supplementaryAxis.get()));
        // Both main axes are plain by now, so labels on the supplementary axis alone are enough to
        // set this.
        QVERIFY(plane.usesLabels);
        // Only the address is kept for the comparison; the axis behind it is not read after the
        // plane has replaced it.
        const ZrAxis5 *const oldS = plane.supplementaryAxis.get();
        options.sAxis.setLabels({});
        plane.setOptions(options);
        QVERIFY(plane.supplementaryAxis.get() != oldS);
        QVERIFY(!plane.usesLabels);
        QCOMPARE(plane.options.scaleRestriction, int(ZrOptionPlane5::ScaleEqual));
    }

    void copyFromKeepsKindsWithTheAxesHeld()
    {
        ImageTarget target;
        ZrPlane5 laidOut;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        options.xAxis.setLabels({"red", "green", "blue"});
        laidOut.layoutWithOptions(QRect(20, 20, 600, 400), options, &target.painter, nullptr);

        // A plane that never had axes takes the other's, in their kinds.
        ZrPlane5 fresh;
        fresh.copyFrom(laidOut);
        QCOMPARE(fresh.xAxisKind, int(ZrPlane5::AxisLabels));
        QVERIFY(dynamic_cast<ZrLabelAxis2 *>(fresh.xAxis.get()));
        QCOMPARE(fresh.yAxisKind, int(ZrPlane5::AxisPlain));
        QCOMPARE(fresh.originPixel, laidOut.originPixel);
        QCOMPARE(fresh.bounds, laidOut.bounds);
        QCOMPARE(fresh.xThickness, laidOut.xThickness);
        QVERIFY(fresh.usesLabels);
        // The plot bounds are null in the copy, unlike bounds, which came across.
        QVERIFY(fresh.plotBounds.isNull());
        // The copied axes bring their pixel points along, so the copy can map values without a
        // layout of its own.
        QCOMPARE(fresh.valueToPixel(1.5, 2), laidOut.valueToPixel(1.5, 2));
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        fresh.layoutRect(QRect(20, 20, 600, 400), &painter, nullptr);
        fresh.paintAxes(&painter, false, false);
        // Finding a label among the drawn texts shows that the label list was copied too, not just
        // the kind of axis.
        QVERIFY(device.textDrawn().contains("green"));

        // A plane without axes leaves the laid-out plane's axes and kinds.
        ZrPlane5 empty;
        empty.origin = ZrVector(3, 4);
        // The plain fields are taken over even from a plane without axes, while the axes stay.
        // Kind and usesLabels then disagree until the next layout, which makes the x axis plain.
        laidOut.copyFrom(empty);
        QCOMPARE(laidOut.xAxisKind, int(ZrPlane5::AxisLabels));
        QVERIFY(dynamic_cast<ZrLabelAxis2 *>(laidOut.xAxis.get()));
        QCOMPARE(laidOut.origin, ZrVector(3, 4));
        QVERIFY(!laidOut.usesLabels);
        laidOut.layoutRect(QRect(20, 20, 600, 400), &painter, nullptr);
        QCOMPARE(laidOut.xAxisKind, int(ZrPlane5::AxisPlain));
    }

    void applyGraphOptionsRenewsTheScale()
    {
        ImageTarget target;
        ZrPlane5 plane;
        plane.layoutWithOptions(QRect(20, 20, 600, 400), planeOptions("-10", "10", "-10", "10"),
            &target.painter, nullptr);
        // The first layout is needed so that the axis has a pixel point that could change.
        const ZrVector start = plane.xAxis->valueStart;
        plane.applyGraphOptions(planeOptions("0", "1000", "-1", "1"));
        QCOMPARE(plane.xMaxText(), QString("1000"));
        QCOMPARE(plane.yMinText(), QString("-1"));
        QCOMPARE(plane.xAxis->scaleMax, 1000.0);
        QCOMPARE(plane.yAxis->scaleMin, -1.0);
        // Steps kept from the range -10..10 would cut 0..1000 into far too many parts. At least
        // 100 per major step means no more than ten.
        QVERIFY(plane.xAxis->majorValue >= 100);
        QCOMPARE(plane.xStepText(), plane.options.xAxis.major);
        // No layout: the axis keeps its points.
        QCOMPARE(plane.xAxis->valueStart, start);
    }
};

// The class uses Q_OBJECT inside a .cpp file, so the moc output has to be included after it;
// without that its meta-object would be missing when linking.
ZR_TEST_MAIN(TestZrPlane5)
#include "tst_zrplane5.moc"
