/*
 * Tests how ZrFunction5 answers questions about places on a plane: which curve lies under a pixel,
 * which point belongs to a parameter, where two curves meet and how values map to pixels. Most
 * tests compile a text on a ZrEnginePlane, call recalculate to fill the samples, turn a known
 * curve point into a pixel and ask the function to find it again. Options and complex parts have
 * to be set before the recalculation that is to use them. The algebra bridge is shared between the
 * tests, so its program is restored before each one.
 */
#include "ZrAlgebraBridge.h"
#include "ZrEnginePlane.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <cmath>

/// Locating a function under the mouse, the point queries, intersections
/// and the pixel conversions, on laid-out planes.
class TestZrFunctionLocate : public QObject
{
    Q_OBJECT

    struct Hit
    {
        bool found = false;
        double point[2] = {0, 0};
        QPointF pixel;
        // Starts at a value the tests do not expect from locate, which reports 0 for the first
        // list or -1 for a miss, so an output left unwritten is noticed.
        int list = -2;
        double parameter = 0;
    };
    // Gathers the four outputs of locate in one value, so a test can check a hit, or just its
    // found flag, in one expression.
    static Hit locate(ZrFunction5 &function, QPointF at)
    {
        Hit hit;
        hit.found = function.locate(at, hit.point, &hit.pixel, &hit.list, &hit.parameter);
        return hit;
    }

private slots:
    // Qt Test runs this before each test function and each data row. It undoes the program change
    // made in parametricAndImplicitSamples, which would otherwise leak into the tests after it.
    void init() { ZrAlgebraBridge::instance().setProgram(ZrAlgebraBridge::systemProgram()); }

    void hitRadius_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("found");
        QTest::newRow("3 pixels") << 3.0 << true;
        QTest::newRow("4 pixels") << 4.0 << false;
    }
    void hitRadius()
    {
        QFETCH(double, offset);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x^2"))->recalculate();
        const QPointF vertex = grid.plane.valueToPixel(0, 0).toQPointF();
        // Pixel y grows downwards and the parabola opens upwards, so the nearest curve point is
        // the vertex and the distance is exactly the offset. The two rows place the limit between
        // 3 and 4 pixels.
        const Hit hit = locate(function, vertex + QPointF(0, offset));
        QTEST(hit.found, "found");
        QCOMPARE(hit.list, hit.found ? 0 : -1);
        if (hit.found) {
            QCOMPARE(hit.point[0], 0.0);
            // The reported pixel is that of the curve point, not of the mouse position 3 pixels
            // below it.
            QCOMPARE(hit.pixel, vertex);
        }
    }

    void locatedXIsSnapped()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x^2"))->recalculate();
        // A tenth of the minor step (0.5): multiples of 0.05.
        const Hit hit = locate(function, grid.plane.valueToPixel(1.123, 1.123 * 1.123).toQPointF());
        QVERIFY(hit.found);
        // 1.123 / 0.05 = 22.46, which rounds to 22 steps, or 1.1. The y below is computed anew at
        // the snapped x, 1.21, and does not keep the 1.261 under the mouse.
        QCOMPARE(hit.point[0], 1.1);
        QCOMPARE(hit.point[1], 1.1 * 1.1);
        QCOMPARE(hit.parameter, 1.1);
    }

    void derivativeCurves()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showFirstDerivative = true;
        grid.compiled(function, QStringLiteral("y=x^2/4"))->recalculate();
        // On y' = x/2 at x = 6, far from the curve (9).
        Hit hit = locate(function, grid.plane.valueToPixel(6, 3).toQPointF());
        QVERIFY(hit.found);
        QVERIFY(function.hitFirstDerivative);
        QVERIFY(!function.hitSecondDerivative);
        QVERIFY(std::fabs(hit.point[0] - 6) < 0.05);

        // The second derivative is 0.5 everywhere, while at x = -6 the curve is at 9 and the slope
        // at -3, so a hit at 0.5 can belong to no other curve. The flag of the earlier hit must be
        // cleared by then.
        function.options.showFirstDerivative = false;
        function.options.showSecondDerivative = true;
        function.recalculate();
        hit = locate(function, grid.plane.valueToPixel(-6, 0.5).toQPointF());
        QVERIFY(hit.found);
        QVERIFY(function.hitSecondDerivative);
        QVERIFY(!function.hitFirstDerivative);
    }

    void parametricAndImplicitSamples()
    {
        ZrEnginePlane grid;
        ZrFunction5 pair;
        // t = 10 gives the point (5, 2.5), so the parameter checked below is t and not x. The
        // mirrored point (5, -2.5) must miss because t²/40 is never negative.
        grid.compiled(pair, QStringLiteral("x=t/2;y=t^2/40"))->recalculate();
        Hit hit = locate(pair, grid.plane.valueToPixel(5, 2.5).toQPointF());
        QVERIFY(hit.found);
        QVERIFY(std::fabs(hit.parameter - 10) < 0.2);
        QVERIFY(!locate(pair, grid.plane.valueToPixel(5, -2.5).toQPointF()).found);

        ZrAlgebraBridge::instance().setProgram(QString());
        ZrFunction5 circle;
        grid.compiled(circle, QStringLiteral("x^2+y^2=4"))->recalculate();
        hit = locate(circle, grid.plane.valueToPixel(0, 2).toQPointF());
        QVERIFY(hit.found);
        // Tests the distance from the centre, not the exact point, since a hit may land on a
        // sample beside (0, 2).
        QVERIFY(std::fabs(std::hypot(hit.point[0], hit.point[1]) - 2) < 0.02);
    }

    void complexVectors()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x"));
        // The parts are set between compiling and recalculating, so that the recalculation sees
        // them. The line y=x is 2 units away from the first probe and 5 from the second, so it
        // does not stand in for the vector.
        setComplexParts(function, {1.0, 4.0, 0.0, 0.0, 0.0});
        function.recalculate();
        // The vector from the origin to (4, 0): its middle is hit, past its
        // tip is not.
        QVERIFY(locate(function, grid.plane.valueToPixel(2, 0.01).toQPointF()).found);
        QVERIFY(!locate(function, grid.plane.valueToPixel(5, 0).toQPointF()).found);
    }

    void pointQueries()
    {
        ZrEnginePlane grid;
        ZrFunction5 parabola, pair, polar;
        grid.compiled(parabola, QStringLiteral("y=x^2"))->recalculate();
        grid.compiled(pair, QStringLiteral("x=t;y=t^2"))->recalculate();
        grid.compiled(polar, QStringLiteral("r=2\u03B8"))->recalculate();
        QCOMPARE(parabola.pointAt(3), ZrVector(3, 9));
        QCOMPARE(pair.pointAt(2), ZrVector(2, 4));
        // The polar point comes back as angle and radius: 1 and 2·1 = 2.
        QCOMPARE(polar.pointAt(1), ZrVector(1, 2));
        QCOMPARE(pair.currentProgram, &pair.piecePrograms.at(0));
        // Here the answer is in plane coordinates: the angle pi/2 gives the radius pi, which
        // points straight up the y axis.
        const ZrVector onCircle = polar.pointOnCurrentPiece(0, 0, M_PI / 2);
        QVERIFY(onCircle.equals(ZrVector(0, M_PI)));

        ZrVector marked(2.5, 0);
        // A last argument of -1 leaves the point alone, while 0 below moves it onto the first
        // piece, to y = 2.5² = 6.25.
        parabola.snapToPiece(marked, 0, -1);
        QCOMPARE(marked, ZrVector(2.5, 0));
        parabola.snapToPiece(marked, 0, 0);
        QCOMPARE(marked, ZrVector(2.5, 6.25));

        // With a plane but no compiled text, the queries answer with the origin.
        ZrFunction5 invalid;
        invalid.plane = &grid.plane;
        QCOMPARE(invalid.pointAt(1), ZrVector(0, 0));
        QCOMPARE(invalid.pointOnCurrentPiece(1, 2, 3), ZrVector(0, 0));
    }

    void nearestSample_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<double>("y");
        // At x = 2 the value x² and the slope 2x are both 4 and the second derivative is 2; the
        // which column selects among them.
        QTest::newRow("value") << 0 << 4.0;
        QTest::newRow("slope") << 1 << 4.0;
        QTest::newRow("second derivative") << 2 << 2.0;
    }
    void nearestSample()
    {
        QFETCH(int, which);
        QFETCH(double, y);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showSecondDerivative = true;
        grid.compiled(function, QStringLiteral("y=x^2"))->recalculate();
        double point[2] = {2.01, y};
        function.nearestSample(point, 0, which);
        QVERIFY(std::fabs(point[0] - 2) < 0.03);
        QVERIFY(std::fabs(point[1] - y) < 0.1);
        double untouched[2] = {2.01, y};
        // List 5 does not exist for this single curve, and the point must then come back
        // unchanged.
        function.nearestSample(untouched, 5, which);
        QCOMPARE(untouched[0], 2.01);
    }

    void intersections_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("expectedX");
        QTest::addColumn<double>("expectedY");
        QTest::newRow("crossing lines") << "y=x"
                                        << "y=2-x" << 0.0 << 0.0 << 1.0 << 1.0;
        // Parallel lines are reported through y alone; the x of this row is not compared.
        QTest::newRow("parallel lines") << "y=x"
                                        << "y=x+1" << 0.0 << 0.0 << -1.0 << zrMissingValue;
        // y = x - 2 and x = y² meet at (4, 2) and at (1, -1). The start point (3, 1.5) is nearer
        // to the first, which is the one expected, and the next row asks for the same with the
        // functions swapped.
        QTest::newRow("with an inverse function") << "y=x-2"
                                                  << "x=y^2" << 3.0 << 1.5 << 4.0 << 2.0;
        QTest::newRow("inverse with an explicit one") << "x=y^2"
                                                      << "y=x-2" << 3.0 << 1.5 << 4.0 << 2.0;
        QTest::newRow("vertical line") << "y=x^2"
                                       << "x=3" << 2.0 << 1.0 << 3.0 << 9.0;
    }
    void intersections()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, expectedX);
        QFETCH(double, expectedY);
        ZrEnginePlane grid;
        ZrFunction5 f, g;
        grid.compiled(f, first)->recalculate();
        grid.compiled(g, second)->recalculate();
        const ZrVector meet = f.intersectionWith(g, x, y);
        // This subtraction needs zrMissingValue to be a finite number; a NaN would fail the check
        // even when both sides are missing.
        QVERIFY2(std::fabs(meet.y - expectedY) < 1e-6,
            qPrintable(QStringLiteral("%1, %2").arg(meet.x).arg(meet.y)));
        if (expectedY != zrMissingValue)
            QVERIFY(std::fabs(meet.x - expectedX) < 1e-6);
    }

    void solveForValue()
    {
        ZrEnginePlane grid;
        ZrFunction5 line, parabola;
        grid.compiled(line, QStringLiteral("y=2x"));
        grid.compiled(parabola, QStringLiteral("y=x^2"));
        QVERIFY(std::fabs(line.solveForValue(1, 4) - 2) < 1e-9);
        // x² = 4 has roots, yet the parabola answers zrNotGivenValue, so a caller has to test for
        // that before using the result.
        QCOMPARE(parabola.solveForValue(1, 4), zrNotGivenValue);
    }

    void pixelConversion()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("y=x"));
        const ZrPlane5 &plane = grid.plane;
        const double xLow = plane.xMin(), xHigh = plane.xAxis->rangeMax;
        const double yLow = plane.yAxis->rangeMin, yHigh = plane.yAxis->rangeMax;
        QCOMPARE(function.xToPixel(xLow), double(plane.leftPixel()));
        QCOMPARE(function.xToPixel(xHigh), double(plane.rightPixel()));
        // Values off the plane are clamped unevenly: up to 15 pixels beyond the right and top
        // edges, but exactly to the left and bottom ones.
        QCOMPARE(function.xToPixel(1000), double(plane.rightPixel() + 15));
        QCOMPARE(function.xToPixel(-1000), double(plane.leftPixel()));
        QCOMPARE(function.yToPixel(yHigh), double(plane.topPixel()));
        QCOMPARE(function.yToPixel(yLow - 1), double(plane.bottomPixel()));
        QCOMPARE(function.yToPixel(1000), double(plane.topPixel() - 15));
        ZrFunction5 withoutPlane;
        QCOMPARE(withoutPlane.xToPixel(3), 0.0);
    }
};

ZR_TEST_MAIN(TestZrFunctionLocate)
#include "tst_zrfunctionlocate.moc"
