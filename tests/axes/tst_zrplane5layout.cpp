/*
 * Checks where ZrPlane5 places its axes inside a frame, how scale restrictions change them, and
 * which regions it reports. The expected positions are rebuilt from the frame, a fixed gap and the
 * room measured on separate scratch axes, using the same painter as the layout, so they follow the
 * fonts in use. Two rules recur through the tests: each main axis stands at the other's zero, and
 * the ends of an axis give way to whatever is drawn beside them. The last tests turn to frames
 * that are inset or slanted.
 */
#include "ZrLabelAxis2.h"
#include "ZrPlaneFixture.h"
#include "ZrTestApp.h"

#include <algorithm>
#include <cmath>

namespace {
// QRect counts its last pixel as inside, so right() is 839 and bottom() is 629, not 840 and 630.
// The expected values use these, while the vectors of the plane use the full width and height.
const QRect frame(40, 30, 800, 600);
constexpr double gap = 5;

/// The room a plain horizontal (vertical) axis with these options takes.
double horizontalRoom(QPainter &painter, const ZrOptionAxes2 &options)
{
    // A fresh axis does the measuring, so the plane under test is not touched. The result depends
    // on the painter's device and must come from the one used for the layout.
    ZrAxis5 scratch;
    return scratch.measureHorizontal(&painter, &options, 0);
}

double verticalRoom(QPainter &painter, const ZrOptionAxes2 &options)
{
    ZrAxis5 scratch;
    return scratch.measureVertical(&painter, &options, 0);
}

double unitPixels(const ZrAxis5 &axis)
{
    // Pixel y falls as values rise, so the factor of a vertical axis can be negative; only its
    // size matters when scales are compared.
    return std::abs(axis.pixelsPerUnit());
}
} // namespace

class TestZrPlane5Layout : public QObject
{
    Q_OBJECT

private slots:
    void heightOfTheXAxis_data()
    {
        QTest::addColumn<QString>("yMin");
        QTest::addColumn<QString>("yMax");
        QTest::newRow("0..10: x axis at the bottom") << "0"
                                                     << "10";
        QTest::newRow("-5..5: through the middle") << "-5"
                                                   << "5";
        // An empty range has no length to scale by, so it is placed as if it ran from 0 to 1.
        QTest::newRow("0..0 placed as 0..1") << "0"
                                             << "0";
        QTest::newRow("-10..-1: top end above the frame") << "-10"
                                                          << "-1";
    }
    void heightOfTheXAxis()
    {
        QFETCH(QString, yMin);
        QFETCH(QString, yMax);
        ImageTarget target;
        ZrPlane5 plane;
        const ZrOptionPlane5 options = planeOptions("-10", "10", yMin, yMax);
        plane.layoutWithOptions(frame, options, &target.painter, nullptr);
        const double xRoom = horizontalRoom(target.painter, options.xAxis);
        // With yMin at 0 or above, the x axis lies at the lower end, and its room must fit between
        // the line and the frame. With yMin = -5 the axis is further up, and the line ends at 629
        // - 5 = 624.
        const double bottom = yMin.toDouble() >= 0 ? frame.bottom() - xRoom : frame.bottom() - gap;
        // The equality test is for the row 0..0: its maximum is not above 0, yet it is placed as
        // 0..1 and so ends at 30 + 5 = 35 like the others. When all values are negative, the end
        // moves above the frame by the measured room.
        const double top = yMax.toDouble() > 0 || yMax == yMin
            ? frame.top() + gap
            : frame.top() - horizontalRoom(target.painter, options.yAxis);
        QCOMPARE(plane.yAxis->lineStart.y, bottom);
        QCOMPARE(plane.yAxis->lineEnd.y, top);
        // The x axis runs at the height of the y axis's zero.
        QCOMPARE(plane.xAxis->lineStart.y, plane.yAxis->valueToPoint(0).y);
        QCOMPARE(plane.originPixel, plane.valueToPixel(0, 0));
        QCOMPARE(plane.bounds, frame);
        // The origin is the lower left corner and the y side points up the screen, hence the
        // negative height.
        QCOMPARE(plane.origin, ZrVector(frame.left(), frame.bottom()));
        QCOMPARE(plane.yVector, ZrVector(0, -frame.height()));
    }

    void endsOfTheXAxis_data()
    {
        QTest::addColumn<QString>("xMin");
        QTest::addColumn<QString>("xMax");
        QTest::newRow("-10..10") << "-10"
                                 << "10";
        QTest::newRow("0..10: beside the y axis") << "0"
                                                  << "10";
        QTest::newRow("-10..-1: room for the break mark") << "-10"
                                                          << "-1";
    }
    void endsOfTheXAxis()
    {
        QFETCH(QString, xMin);
        QFETCH(QString, xMax);
        ImageTarget target;
        ZrPlane5 plane;
        ZrOptionPlane5 options = planeOptions(xMin, xMax, "-10", "10");
        // The break mark takes room only when the x range ends at or below zero: the line then
        // stops at 839 - 8 - 5 = 826 instead of 834.
        options.xAxis.breakHeight = 8;
        plane.layoutWithOptions(frame, options, &target.painter, nullptr);
        // With xMin at 0 or above, the y axis stands at the left end and needs its measured room
        // there. Otherwise it is further in, and the line starts at 40 + 5 = 45.
        const double left = xMin.toDouble() >= 0
            ? frame.left() + gap + verticalRoom(target.painter, options.yAxis)
            : frame.left() + gap;
        const double right = xMax.toDouble() <= 0 ? frame.right() - 8 - gap : frame.right() - gap;
        QCOMPARE(plane.xAxis->lineStart.x, left);
        QCOMPARE(plane.xAxis->lineEnd.x, right);
        // The y axis stands at the x axis's zero.
        QCOMPARE(plane.yAxis->lineStart.x, plane.xAxis->valueToPoint(0).x);
    }

    void equalUnits_data()
    {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<bool>("rectBias");
        QTest::newRow("wide") << QRect(20, 20, 900, 300) << false;
        QTest::newRow("wide, ranges widened") << QRect(20, 20, 900, 300) << true;
        QTest::newRow("tall") << QRect(20, 20, 300, 700) << false;
    }
    void equalUnits()
    {
        QFETCH(QRect, rect);
        QFETCH(bool, rectBias);
        ImageTarget target;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        ZrPlane5 free;
        // This plane is laid out before the restriction is set and gives the unfitted positions to
        // compare with.
        free.layoutWithOptions(rect, options, &target.painter, nullptr);
        options.scaleRestriction = ZrOptionPlane5::ScaleEqual;
        options.rectBias = rectBias;
        ZrPlane5 plane;
        plane.layoutWithOptions(rect, options, &target.painter, nullptr);

        QVERIFY(std::abs(unitPixels(*plane.xAxis) - unitPixels(*plane.yAxis)) < 0.5);
        // Both ranges span 20 units, so the longer side has more pixels per unit: roughly 900 / 20
        // = 45 against 300 / 20 = 15 in the wide frame. The axis on the longer side is the one
        // that gets fitted.
        const bool wide = rect.width() > rect.height();
        ZrAxis5 &fitted = wide ? *plane.xAxis : *plane.yAxis;
        const ZrAxis5 &before = wide ? *free.xAxis : *free.yAxis;
        if (rectBias) {
            // The pixel span stays; the range grows.
            QCOMPARE(fitted.valueStart, before.valueStart);
            QCOMPARE(fitted.valueEnd, before.valueEnd);
            // Going from about 45 to about 15 pixels per unit over the same span takes roughly
            // three times the range, so the maximum has to rise.
            QVERIFY(fitted.rangeMax > before.rangeMax);
        } else {
            // The span shrinks about its middle.
            const ZrVector middle = fitted.valueStart + fitted.valueEnd;
            const ZrVector middleBefore = before.valueStart + before.valueEnd;
            QVERIFY(std::abs(middle.x - middleBefore.x) <= 2
                && std::abs(middle.y - middleBefore.y) <= 2);
            QVERIFY(unitPixels(fitted) < unitPixels(before));
        }
        // The other axis follows the fitted one's zero.
        QCOMPARE(plane.yAxis->lineStart.x, plane.xAxis->valueToPoint(0).x);
        QCOMPARE(plane.xAxis->lineStart.y, plane.yAxis->valueToPoint(0).y);
        QCOMPARE(plane.originPixel, plane.valueToPixel(0, 0));
    }

    void fixedScaleMeasuresOnTheDevice()
    {
        ImageTarget target;
        // Zero off the middle of both spans: fitting moves both zeros.
        ZrOptionPlane5 options = planeOptions("-4", "10", "-2", "10");
        options.scaleRestriction = ZrOptionPlane5::ScaleFixed;
        // The measurements count hundredths of a millimetre, so one x unit is to be 10 mm long and
        // one y unit 5 mm.
        options.xScaleMeasurement = 1000; // 1 cm
        options.yScaleMeasurement = 500;
        ZrPlane5 plane;
        plane.layoutWithOptions(QRect(20, 20, 950, 750), options, &target.painter, nullptr);
        // unitLength answers in the same measure, so 15 stands for 0.15 mm. The small allowance is
        // needed because the result need not hit the wanted length exactly.
        QVERIFY(std::abs(plane.xAxis->unitLength(&target.painter) - 1000) < 15);
        QVERIFY(std::abs(plane.yAxis->unitLength(&target.painter) - 500) < 10);
        // The other axis follows each fitted zero. The shifts are whole
        // pixels, trunc(new zero - trunc(old zero)), so up to 2 px short.
        QVERIFY(std::abs(plane.yAxis->lineStart.x - plane.xAxis->valueToPoint(0).x) < 2);
        QVERIFY(std::abs(plane.xAxis->lineStart.y - plane.yAxis->valueToPoint(0).y) < 2);
    }

    void labelsForceAFreeScale()
    {
        ImageTarget target;
        ZrOptionPlane5 options = planeOptions("0", "3", "0", "10");
        options.scaleRestriction = ZrOptionPlane5::ScaleEqual;
        options.yAxis.setLabels({"low", "high"});
        ZrPlane5 plane;
        plane.layoutWithOptions(frame, options, &target.painter, nullptr);
        QVERIFY(plane.usesLabels);
        QCOMPARE(plane.yAxisKind, int(ZrPlane5::AxisLabels));
        // Labels have no numeric unit that could be matched to the other axis, so the requested
        // equal scale is dropped from the plane's options.
        QCOMPARE(plane.options.scaleRestriction, int(ZrOptionPlane5::ScaleFree));
        // The label count is the range.
        QCOMPARE(plane.yAxis->scaleMax, 2.0);
    }

    void supplementaryAxisAtTheEndOfTheXScale()
    {
        ImageTarget target;
        ZrOptionPlane5 options
            = planeOptions("0", "10", "0", "10", ZrOptionPlane5::PlaneSupplementary);
        // The axis has its own scale up to 50, yet its place is given by the x axis: it stands at
        // x = 10.
        options.sAxis.max = QStringLiteral("50");
        ZrPlane5 plane;
        plane.layoutWithOptions(frame, options, &target.painter, nullptr);
        QVERIFY(plane.supplementaryAxis);
        QVERIFY(plane.supplementaryAxis->options.vertical);
        QCOMPARE(plane.supplementaryAxis->lineStart.x, plane.xAxis->valueToPoint(10).x);
        // The x line stops early to leave room for the second vertical axis. That room is measured
        // with the options the plane holds after the layout, not with the ones passed in.
        QCOMPARE(plane.xAxis->lineEnd.x,
            frame.right() - gap - verticalRoom(target.painter, plane.options.sAxis));
        // Its ends lie outside the frame.
        QVERIFY(plane.supplementaryAxis->lineStart.y > frame.bottom());
        QVERIFY(plane.supplementaryAxis->lineEnd.y < frame.top());
    }

    void resultTellsAThicknessChange()
    {
        ImageTarget target;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        ZrPlane5 plane;
        ZrPlaneRegions regions;
        // The result tells whether the thickness of the axes changed, not whether the layout
        // succeeded. The first layout gives true, and a repeat with equal options gives false.
        QVERIFY(plane.layoutWithOptions(frame, options, &target.painter, &regions));
        QVERIFY(!plane.layoutWithOptions(frame, options, &target.painter, &regions));
        // Larger scale numbers make the y axis wider, so the same frame reports a change again.
        // The repeat through layoutRect, which uses the stored options, is quiet.
        options.yAxis.scaleFont.setPointSize(30);
        QVERIFY(plane.layoutWithOptions(frame, options, &target.painter, &regions));
        QVERIFY(!plane.layoutRect(frame, &target.painter, &regions));

        // A null painter changes nothing.
        const ZrVector origin = plane.originPixel;
        const auto parts = regions.parts;
        // The rectangle differs from the frame on purpose: if the call did any work, bounds would
        // show it.
        QVERIFY(!plane.layoutRect(QRect(0, 0, 50, 50), nullptr, &regions));
        QCOMPARE(plane.bounds, frame);
        QCOMPARE(plane.originPixel, origin);
        QVERIFY(regions.parts == parts);
    }

    void partsOfThePlane()
    {
        ImageTarget target;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        ZrPlane5 plane;
        ZrPlaneRegions regions;
        plane.layoutWithOptions(frame, options, &target.painter, &regions);
        const QRect data = regions.parts[ZrPlaneRegions::PartData];
        // The smallest x together with the largest y is the upper left corner, because pixel y
        // grows downwards.
        const ZrVector topLeft = plane.valueToPixel(plane.xAxis->rangeMin, plane.yAxis->rangeMax);
        QCOMPARE(data.topLeft(), topLeft.toQPoint());
        QVERIFY(data.contains(plane.valueToPixel(9, -9).toQPoint()));
        // On the x axis inside the data rectangle: the axis's line zone wins.
        const QPoint onAxis = plane.valueToPixel(3, 0).toQPoint();
        QVERIFY(data.contains(onAxis));
        // The zones overlap, so the order in which partAt looks matters: an axis line has to be
        // found before the data area that surrounds it.
        QCOMPARE(regions.partAt(onAxis), int(ZrPlaneRegions::PartHorizontalLine));
        QCOMPARE(
            regions.partAt(plane.valueToPixel(3, 3).toQPoint()), int(ZrPlaneRegions::PartData));
        const QPoint o = plane.originPixel.toQPoint();
        // The square is 10 pixels wide and covers o - 5 to o + 4, so it reaches one pixel less to
        // the right and downwards.
        QCOMPARE(regions.parts[ZrPlaneRegions::PartOrigin], QRect(o.x() - 5, o.y() - 5, 10, 10));
        QVERIFY(plane.plotBounds.contains(data));
        QVERIFY(plane.plotBounds.contains(regions.parts[ZrPlaneRegions::PartHorizontalScale]));
    }

    void insetFrame()
    {
        ImageTarget target;
        ZrPlane5 plane;
        // A negative component draws the frame in on both sides and a positive one pushes it out:
        // x runs from 40 + 30 + 5 = 75 to 839 - 30 - 5 = 804, and y starts at 629 + 20 - 5 = 644.
        // The plane's bounds and vectors still describe the frame without the inset.
        plane.layoutInset(frame, ZrVector(-30, 20), planeOptions("-10", "10", "-5", "5"),
            &target.painter, nullptr);
        QCOMPARE(plane.inset, ZrVector(-30, 20));
        QCOMPARE(plane.xAxis->lineStart.x, frame.left() + 30 + gap);
        QCOMPARE(plane.xAxis->lineEnd.x, frame.right() - 30 - gap);
        QCOMPARE(plane.yAxis->lineStart.y, frame.bottom() + 20 - gap);
        QCOMPARE(plane.bounds, frame);
        QCOMPARE(plane.xVector, ZrVector(frame.width(), 0));
    }

    void parallelogram()
    {
        ZrOptionPlane5 options = planeOptions("-10", "10", "-5", "5");
        options.xAxis.setLabels({"a", "b"});
        ZrPlane5 plane;
        // This makes a label axis first, so that the layout below has something to turn back into
        // a plain one.
        plane.setOptions(options);
        QCOMPARE(plane.xAxisKind, int(ZrPlane5::AxisLabels));
        // Without a painter: the frame, its bounding box and plain axes.
        const ZrVector origin(100, 500);
        const ZrVector x(600, -50);
        const ZrVector y(-80, -400);
        // Unlike layoutRect, this call stores the frame even with a null painter. Its false result
        // therefore does not mean that nothing changed.
        QVERIFY(!plane.layoutParallelogram(origin, x, y, nullptr, &options, nullptr));
        // The corners are (100, 500), (700, 450), (20, 100) and (620, 50), which span 20..700 and
        // 50..500. The lower right corner given here lies one pixel beyond that.
        QCOMPARE(plane.bounds, QRect(QPoint(20, 50), QPoint(701, 501)));
        QCOMPARE(plane.xAxisKind, int(ZrPlane5::AxisPlain));
        QVERIFY(!dynamic_cast<ZrLabelAxis2 *>(plane.xAxis.get()));
        QCOMPARE(plane.xVector, x);

        // Ticks run along the other axis.
        ImageTarget target;
        options.xAxis.setLabels({});
        plane.layoutParallelogram(origin, x, y, &target.painter, &options, nullptr);
        // The two axes use opposite signs: ticks of the y axis run against the x direction, while
        // those of the x axis run along the y direction.
        QCOMPARE(plane.yAxis->tickNormal,
            ZrVector(-plane.xAxis->direction.x, -plane.xAxis->direction.y));
        QCOMPARE(plane.xAxis->tickNormal, plane.yAxis->direction);
        QVERIFY(!plane.yAxis->options.rotateNotations);
        QCOMPARE(plane.originPixel, plane.yAxis->valueToPoint(0));
        // The x axis passes through the y axis's zero.
        const ZrVector along = plane.xAxis->valueToPoint(4) - plane.originPixel;
        // The cross product is zero when the point lies on the line along x. Divided by the side's
        // length of about 602, the limit allows a distance of 0.0006 pixels.
        QVERIFY(std::abs(along.x * x.y - along.y * x.x) < 1e-6 * std::hypot(x.x, x.y) * 600);
    }
};

ZR_TEST_MAIN(TestZrPlane5Layout)
#include "tst_zrplane5layout.moc"
