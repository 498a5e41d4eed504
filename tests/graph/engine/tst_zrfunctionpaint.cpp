/*
 * Paints plotted functions and checks what reaches the paint device. Most tests compile a
 * function's text against a ZrEnginePlane, recalculate it, and paint it into a Drawing, whose
 * recorded polylines, polygons, lines and ellipses and whose collected marks are then compared
 * with the data row. Options have to be set before recalculate, and the painter has to be gone
 * before the records are read. Recorded points are in pixels, so the plane's valueToPixel and
 * pixelToValue link them to the expected values. Other tests call one step directly, such as
 * jumpSide, paintEndArrow or a mark's paint, or replace the samples by hand.
 */
#include "ZrAlgebraBridge.h"
#include "ZrConstant.h"
#include "ZrConstantSet.h"
#include "ZrEnginePlane.h"
#include "ZrPlotMark.h"
#include "ZrPointMark1.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

/// What a test changes in a function's options before it is recalculated.
enum Setup { Plain = 0, Hidden = 1, NoArrows = 2, AsPoints = 4, Horizontal = 8, NoVertical = 16 };

// Writes all five options whatever the setup, so a row does not depend on their defaults. Hidden,
// NoArrows and NoVertical switch something off and are negated, while AsPoints and Horizontal
// switch something on. Plain therefore means visible, with arrows, drawn as a line, vertical
// asymptotes shown and horizontal ones not.
void applySetup(ZrFunction5 &function, int setup)
{
    function.options.visible = !(setup & Hidden);
    function.options.showArrows = !(setup & NoArrows);
    function.options.plotAsPoints = (setup & AsPoints) != 0;
    function.options.showHorizontalAsymptotes = (setup & Horizontal) != 0;
    function.options.showVerticalAsymptotes = !(setup & NoVertical);
}

// Keeps the two results of a painting apart: what was painted on the device, and the marks that
// painting hands back in a list for the caller. A test that looks for end circles reads marks, and
// one that looks for arrows or lines reads the device.
struct Drawing
{
    QVector<ZrPaintRecord> of(ZrPaintRecord::Kind kind) const { return device.recordsOf(kind); }
    /// The kinds of the collected marks, space-separated.
    QString markKinds() const
    {
        QStringList kinds;
        for (const ZrPlotMark &mark : marks)
            kinds << QString::number(mark.kind);
        // Without marks this is an empty string, which is what the rows with "" expect. The order
        // is that of collection, so a row also fixes the sequence of the marks.
        return kinds.join(QLatin1Char(' '));
    }

    ZrRecordingPaintDevice device;
    QVector<ZrPlotMark> marks;
};

/// paintPieces as the graph calls it for a function without a family.
void paintAll(ZrFunction5 &function, Drawing &drawing)
{
    // The painter lives only inside this function, so its destructor has ended the painting by the
    // time the caller reads the records.
    QPainter painter(&drawing.device);
    // The width comes from the function's own pen options, so a pen set up by the test before the
    // call takes effect here.
    function.paintPieces(&painter, &drawing.marks, 255, function.options.pen.widthPt, 1.0);
}

// Distance in a straight line, with the limit itself included. The default of one pixel leaves
// room for rounding to the pixel grid. A coordinate that is not a number makes the comparison
// false, so such a point fails a check instead of slipping through.
bool near(QPointF a, QPointF b, double tolerance = 1.0)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y()) <= tolerance;
}

/// A sample inside the plane at plane coordinates.
ZrSample insideSample(double x, double y)
{
    // The point is not checked against the plane or against any function. The caller has to choose
    // coordinates that are on the plane, and may choose values the function does not have.
    ZrSample s;
    s.point = ZrVector(x, y);
    s.valid = true;
    return s;
}

} // namespace

/// Curves with their jumps, domain ends, arrows, asymptotes, holes and
/// derivatives; families of curves; runs longer than the plot buffer.
class TestZrFunctionPaint : public QObject
{
    Q_OBJECT

    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();

private slots:
    // Qt Test runs this before each data row as well as before each test function, so a program
    // set during one row is replaced before the next.
    void init() { bridge.setProgram(ZrAlgebraBridge::systemProgram()); }

    void curves_data()
    {
        // In the marks column 2 is a connector, 1 a closed circle and 0 an open one. The style is
        // compared per recorded polyline, so in rows that expect no polylines its 0 is never
        // looked at.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("setup");
        QTest::addColumn<int>("polylines");
        QTest::addColumn<int>("arrows");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("marks");
        QTest::newRow("hidden") << "y=x" << int(Hidden) << 0 << 0 << 0 << "";
        QTest::newRow("strict relation dashed") << "y>x" << 0 << 1 << 3 << int(Qt::DashLine) << "";
        QTest::newRow("relation with equality solid")
            << "y>=x" << 0 << 1 << 3 << int(Qt::SolidLine) << "";
        // Connector, then the left and the right circle.
        QTest::newRow("jump at 2")
            << "y=gint((x-2)/20)" << 0 << 2 << 3 << int(Qt::SolidLine) << "2 0 1";
        // At 2 the function is 0, which is neither the -1 on the left nor the 1 on the right, so
        // both circles are open. In the row before, the value at 2 is the right-hand one, and the
        // right circle is closed.
        QTest::newRow("jump of sgn")
            << "y=sgn(x-2)" << 0 << 2 << 3 << int(Qt::SolidLine) << "2 0 0";
        // Five jumps, the one at 8 in the plane's outer band: arrows only
        // at the curve's two ends and where its last sample leaves.
        QTest::newRow("no arrows at jumps") << "y=gint(x/4)" << 0 << 6 << 3 << int(Qt::SolidLine)
                                            << "2 0 1 2 0 1 2 0 1 2 0 1 2 0 1";
        // The closed end at 1 gives kind 1 and the open end at 5 gives kind 0. Both ends lie well
        // inside the plane, so the curve does not leave it and gets no arrows.
        QTest::newRow("closed and open ends")
            << "y=x;[1,5)" << 0 << 1 << 0 << int(Qt::SolidLine) << "1 0";
        QTest::newRow("ends of x = f(y)")
            << "x=2y;[1,3]" << 0 << 1 << 0 << int(Qt::SolidLine) << "1 1";
        // The parabola leaves through the top edge twice, near x = -3.16 and x = 3.16, hence two
        // arrows on one unbroken polyline.
        QTest::newRow("leaving the plane") << "y=x^2" << 0 << 1 << 2 << int(Qt::SolidLine) << "";
        QTest::newRow("arrows hidden")
            << "y=x^2" << int(NoArrows) << 1 << 0 << int(Qt::SolidLine) << "";
        QTest::newRow("no arrows as points") << "y=x^2" << int(AsPoints) << 0 << 0 << 0 << "";
        // The circle reaches x = 9, which is in the band near the edge where endArrow expects an
        // arrow for y=x. That none is drawn here is therefore due to the kind of curve, not to its
        // position.
        QTest::newRow("no arrows on a polar curve")
            << "r=9" << 0 << 1 << 0 << int(Qt::SolidLine) << "";
        QTest::newRow("no arrows on a parametric curve")
            << "x=t;y=t" << 0 << 1 << 0 << int(Qt::SolidLine) << "";
    }
    void curves()
    {
        QFETCH(QString, text);
        QFETCH(int, setup);
        QFETCH(int, polylines);
        QFETCH(int, arrows);
        QFETCH(int, style);
        QFETCH(QString, marks);
        ZrEnginePlane grid;
        ZrFunction5 function;
        applySetup(function, setup);
        // The options are already in place at this point. Calling applySetup after recalculate
        // would test the painting of samples that were computed under other options.
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        paintAll(function, drawing);
        if (setup & Hidden)
            QVERIFY(drawing.device.records().isEmpty());
        // Three separate checks follow: how many pieces the curve is broken into, the pen style of
        // each piece, and the number of arrow heads, which are recorded as polygons.
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), polylines);
        for (const ZrPaintRecord &line : lines)
            QCOMPARE(int(line.pen.style()), style);
        QCOMPARE(drawing.of(ZrPaintRecord::Polygon).size(), arrows);
        QCOMPARE(drawing.markKinds(), marks);
    }

    /// A curve that leaves the plane is broken where it leaves: no segment
    /// joins two points on the plane across a stretch off it, and a curve
    /// that enters at a vertical tangent is drawn from the plane's edge.
    void curvesStopAtThePlaneEdge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ranges");
        QTest::addColumn<int>("polylines");
        QTest::addColumn<double>("longestSegment");
        QTest::addColumn<QPointF>("first");
        QTest::addColumn<QPointF>("last");
        const QStringList standard {"-10", "10", "-10", "10"};
        // The left edge at x = -0.8 cuts the ellipse where y is about 1.93 and -1.93. A segment
        // joining these points would be about 3.9 units long in a plane 6 units high, far above
        // the limit of 10 pixels. The last point is at t = 1603 pi / 800, which is 3 pi / 800 past
        // a full turn, so it lies near (3, 0.024) and not on the first point.
        QTest::newRow("ellipse leaving at the left edge")
            << "x=3cos(t);y=2sin(t)" << QStringList {"-0.8", "4.7", "-3", "3"} << 2 << 10.0
            << QPointF(3, 0)
            << QPointF(3 * std::cos(1603 * M_PI / 800), 2 * std::sin(1603 * M_PI / 800));
        // The tangent is vertical at x = -4 and x = 4, so neighbouring samples lie far apart
        // there: at x = -3.9 the curve is already at about 0.89. The limit of 40 pixels allows for
        // that, while the end points still have to be at y = 0.
        QTest::newRow("upper half circle")
            << "y=sqrt(16-x^2)" << standard << 1 << 40.0 << QPointF(-4, 0) << QPointF(4, 0);
        QTest::newRow("lower half circle")
            << "y=-sqrt(16-x^2)" << standard << 1 << 40.0 << QPointF(-4, 0) << QPointF(4, 0);
    }
    void curvesStopAtThePlaneEdge()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ranges);
        QFETCH(int, polylines);
        QFETCH(double, longestSegment);
        QFETCH(QPointF, first);
        QFETCH(QPointF, last);
        ZrEnginePlane grid(ranges[0], ranges[1], ranges[2], ranges[3]);
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        paintAll(function, drawing);
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), polylines);
        // Widened by one pixel on each side, so that a point rounded just past the edge still
        // counts as on the plane.
        const QRectF plane = QRectF(QPointF(grid.plane.leftPixel(), grid.plane.topPixel()),
            QPointF(grid.plane.rightPixel(), grid.plane.bottomPixel()))
                                 .adjusted(-1, -1, 1, 1);
        // Segments are measured within one polyline only. The gap between two polylines is not a
        // drawn segment, and it is what a curve that left the plane should show.
        double longest = 0;
        for (const ZrPaintRecord &line : lines) {
            for (int k = 0; k < line.points.size(); ++k) {
                QVERIFY(plane.contains(line.points[k]));
                if (k > 0)
                    longest
                        = std::max(longest, QLineF(line.points[k - 1], line.points[k]).length());
            }
        }
        QVERIFY2(longest <= longestSegment, qPrintable(QString::number(longest)));
        const auto pixel = [&grid](QPointF value) {
            return grid.plane.valueToPixel(ZrVector(value.x(), value.y())).toQPointF();
        };
        // The range edge is found to a hundredth of a sample step.
        QVERIFY(near(lines.first().points.first(), pixel(first), 3));
        // This relies on the polylines being recorded in the order of the parameter: the first
        // point of the first one is the curve's start, and the last point of the last one its end.
        QVERIFY(near(lines.last().points.last(), pixel(last), 3));
    }

    /// A curve that crosses the plane between two samples beyond its
    /// opposite edges is drawn from edge to edge on the curve, with an arrow
    /// at each end: inverse is the curve solved for the other coordinate,
    /// the reference its drawn points are checked against. The controls
    /// cross it by a pole or a jump and draw nothing there.
    void steepCurvesCrossThePlane_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("inverse");
        QTest::addColumn<int>("polylines");
        // On the plane y runs from -10 to 10, so this line crosses it while x goes from about
        // -0.01 to 0.01.
        QTest::newRow("a sample on the plane") << "y=999x"
                                               << "x=y/999" << 1;
        // The line is on the plane for x from about -0.511 to -0.490 only. The crossing has to be
        // found from samples beyond opposite edges, since no drawn point can be taken from a
        // sample.
        QTest::newRow("no sample on the plane") << "y=999x+500"
                                                << "x=(y-500)/999" << 1;
        QTest::newRow("falling") << "y=-999x"
                                 << "x=-y/999" << 1;
        QTest::newRow("x of y") << "x=999y"
                                << "y=x/999" << 1;
        // The inverse takes the root of the absolute value and puts the sign back, so the power is
        // not applied to a negative number for the lower half of the curve.
        QTest::newRow("steep cubic") << "y=1000x^3"
                                     << "x=sgn(y)*abs(y/1000)^(1/3)" << 1;
        // Beyond the plane on both sides of the jump: nothing is drawn.
        QTest::newRow("jump across the plane") << "y=100gint(x)+50"
                                               << "" << 0;
        // The value goes from -50 to 50 at x = 0, both outside the range of -10 to 10. Samples
        // beyond opposite edges look much like those of a steep line, but no curve connects them.
        QTest::newRow("sign across the plane") << "y=50sgn(x)"
                                               << "" << 0;
    }
    void steepCurvesCrossThePlane()
    {
        QFETCH(QString, text);
        QFETCH(QString, inverse);
        QFETCH(int, polylines);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        paintAll(function, drawing);
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), polylines);
        // Returns before the inverse is compiled, as it is empty in these rows, and before
        // lines[0] is read, as there is none. An arrow without a curve would also be wrong, so the
        // polygons are counted first.
        if (polylines == 0) {
            QCOMPARE(drawing.of(ZrPaintRecord::Polygon).size(), 0);
            return;
        }
        ZrFunction5 solved;
        grid.compiled(solved, inverse)->recalculate();
        // True for y = f(x), where the solved form takes y and gives x, so the error is measured
        // horizontally. Measured vertically, an error in x would be multiplied by the slope, and a
        // tenth of a pixel would be out of reach at 999.
        const bool horizontal = function.components.kind() == KindExplicitY;
        const auto valueOf
            = [&grid](QPointF pixel) { return grid.plane.pixelToValue(pixel, false); };
        // Every point on the curve to a tenth of a pixel, across the plane.
        for (const QPointF &pixel : lines[0].points) {
            // evaluate returns the dependent value in y, whichever coordinate it stands for. For
            // y=999x a drawn point at y = 5 is compared with the point at x = 5/999, about 0.005,
            // and the same y.
            const ZrVector at = valueOf(pixel);
            const ZrVector onCurve = horizontal
                ? ZrVector(solved.evaluate(at.y, zrNotGivenValue).y, at.y)
                : ZrVector(at.x, solved.evaluate(at.x, zrNotGivenValue).y);
            QVERIFY2(near(pixel, grid.plane.valueToPixel(onCurve).toQPointF(), 0.1),
                qPrintable(QStringLiteral("(%1, %2)").arg(at.x).arg(at.y)));
        }
        // Both ends are read along the steep coordinate: y for y = f(x), x for x = f(y).
        const double first
            = horizontal ? valueOf(lines[0].points.first()).y : valueOf(lines[0].points.first()).x;
        const double last
            = horizontal ? valueOf(lines[0].points.last()).y : valueOf(lines[0].points.last()).x;
        // The ends have to be at -10 and 10 to within 0.01, in either order. The negative product
        // rules out a polyline that starts and finishes at the same edge, and leaving the order
        // open lets the falling line pass as well.
        QVERIFY2(std::fabs(std::fabs(first) - 10) < 0.01 && std::fabs(std::fabs(last) - 10) < 0.01
                && first * last < 0,
            qPrintable(QStringLiteral("%1 to %2").arg(first).arg(last)));
        // An arrow's tip at each end.
        const QVector<ZrPaintRecord> heads = drawing.of(ZrPaintRecord::Polygon);
        QCOMPARE(heads.size(), 2);
        for (const QPointF &end : {lines[0].points.first(), lines[0].points.last()}) {
            // Looks at all corners of all heads, so neither the order in which the arrows are
            // drawn nor the position of the tip in the polygon matters.
            const bool tipped
                = std::any_of(heads.begin(), heads.end(), [&end](const ZrPaintRecord &head) {
                      return std::any_of(head.points.begin(), head.points.end(),
                          [&end](QPointF corner) { return near(corner, end, 0.5); });
                  });
            QVERIFY(tipped);
        }
    }

    /// Over a family of steep lines y = m (x - c) and of poles y = k / (x - c)
    /// across the plane: each line is one polyline from edge to edge on the
    /// line, and no polyline joins a pole's two branches.
    void steepLinesAndPolesAcrossThePlane()
    {
        ZrEnginePlane grid;
        const auto valueOf
            = [&grid](QPointF pixel) { return grid.plane.pixelToValue(pixel, false); };
        // The stretch of x over which a line is on the plane is 20 divided by the slope: about
        // 0.12 for 170, but only 0.000002 for 1e7. The negative slopes cover falling lines.
        for (const double slope : {-250000.0, -3000.0, 170.0, 999.0, 12345.0, 1e7}) {
            // The uneven start and step keep the centres off round values, where they could
            // coincide with samples. There are 22 centres from -9.63 to about 9.0.
            for (double c = -9.63; c < 9.7; c += 0.887) {
                const QString text
                    = QStringLiteral("y=%1(x-(%2))").arg(slope, 0, 'g', 17).arg(c, 0, 'g', 17);
                // Both numbers are written with 17 significant digits, so the compiled function
                // works with the same doubles as the reference below. The inner brackets keep the
                // text valid for a negative centre, as in x-(-9.63).
                ZrFunction5 function;
                grid.compiled(function, text)->recalculate();
                Drawing drawing;
                paintAll(function, drawing);
                const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
                QVERIFY2(lines.size() == 1, qPrintable(text));
                for (const QPointF &pixel : lines[0].points) {
                    const ZrVector at = valueOf(pixel);
                    // The line solved for x, so that the distance is measured across it. With y =
                    // slope (x - c), a point at height y belongs at c + y / slope.
                    const QPointF onLine
                        = grid.plane.valueToPixel(ZrVector(c + at.y / slope, at.y)).toQPointF();
                    QVERIFY2(near(pixel, onLine, 0.1), qPrintable(text));
                }
                const double first = valueOf(lines[0].points.first()).y;
                const double last = valueOf(lines[0].points.last()).y;
                // The sum near zero says that the ends are at opposite edges, and the second
                // condition that they are at 10 and -10. Which comes first depends on the sign of
                // the slope.
                QVERIFY2(std::fabs(first + last) < 0.02 && std::fabs(std::fabs(first) - 10) < 0.01,
                    qPrintable(QStringLiteral("%1: %2 to %3").arg(text).arg(first).arg(last)));
            }
        }
        // The branches have opposite signs on the two sides of c. On the plane the curve stays at
        // least |k| / 10 away from c, which is 0.03 for 0.3 and 4 for 40, so even for the
        // narrowest pole the two sides are clearly separate.
        for (const double k : {-1.0, 0.3, 40.0}) {
            for (double c = -9.63; c < 9.7; c += 0.887) {
                const QString text
                    = QStringLiteral("y=%1/(x-(%2))").arg(k, 0, 'g', 17).arg(c, 0, 'g', 17);
                ZrFunction5 function;
                grid.compiled(function, text)->recalculate();
                Drawing drawing;
                paintAll(function, drawing);
                for (const ZrPaintRecord &line : drawing.of(ZrPaintRecord::Polyline)) {
                    // The first point decides which branch the polyline belongs to, and one later
                    // point on the other side of c fails the test. How many polylines there are is
                    // left open, because a branch may be partly or wholly off the plane.
                    const bool left = valueOf(line.points.first()).x < c;
                    for (const QPointF &pixel : line.points)
                        QVERIFY2((valueOf(pixel).x < c) == left, qPrintable(text));
                }
            }
        }
    }

    void markPositions_data()
    {
        // The column first is the index of the first circle among the marks. It is 1 for a jump,
        // where the connector comes before its circles, and 0 where the marks are the domain ends
        // themselves.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closedPolarEnds");
        QTest::addColumn<int>("first");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<QPointF>("second");
        QTest::newRow("jump at 2")
            << "y=gint((x-2)/20)" << false << 1 << QPointF(2, -1) << QPointF(2, 0);
        QTest::newRow("domain ends") << "y=x;[1,5)" << false << 0 << QPointF(1, 1) << QPointF(5, 5);
        QTest::newRow("ends of x = f(y)")
            << "x=2y;[1,3]" << false << 0 << QPointF(2, 1) << QPointF(6, 3);
        // With r = 2 the angle 0 gives (2, 0) and pi/2 gives (0, 2).
        QTest::newRow("ends of a polar curve")
            << "r=2;[0,pi/2]" << true << 0 << QPointF(2, 0) << QPointF(0, 2);
    }
    void markPositions()
    {
        QFETCH(QString, text);
        QFETCH(bool, closedPolarEnds);
        QFETCH(int, first);
        QFETCH(QPointF, at);
        QFETCH(QPointF, second);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.pen.pen.setColor(Qt::red);
        grid.compiled(function, text)->recalculate();
        // Sets both ends to closed directly in the domain, after compiling and before painting, so
        // this row does not depend on how the interval in the text was read for a polar curve.
        if (closedPolarEnds)
            function.domain.lowEndKind = function.domain.highEndKind = DomainEndClosed;
        Drawing drawing;
        paintAll(function, drawing);
        // Checked before the two marks are read, since at() must not be called with an index past
        // the end.
        QVERIFY(drawing.marks.size() >= first + 2);
        const ZrPlotMark &a = drawing.marks.at(first);
        const ZrPlotMark &b = drawing.marks.at(first + 1);
        QVERIFY(near(a.a, grid.plane.valueToPixel(at.x(), at.y()).toQPointF()));
        QVERIFY(near(b.a, grid.plane.valueToPixel(second.x(), second.y()).toQPointF()));
        // The colour has to come from the function's pen, which was made red above, and the size
        // from its options.
        for (const ZrPlotMark &circle : {a, b}) {
            QCOMPARE(circle.size, function.options.endCircleSize);
            QCOMPARE(circle.pen.widthPt, 1.0);
            QCOMPARE(circle.pen.pen.color(), QColor(Qt::red));
        }
    }

    void jumpSide_data()
    {
        // The last column is the sample whose value the function takes at the jump: 0 for the
        // left, 1 for the right, -1 if that cannot be decided.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("left");
        QTest::addColumn<QPointF>("right");
        QTest::addColumn<int>("side");
        // Each function is 0 only where the jump is expected to be read, so
        // a value read at another offset decides the other way.
        QTest::newRow("half") << "y=10*abs(x-2.5)" << QPointF(2.4999, 0.1) << QPointF(2.5001, -0.01)
                              << 1;
        QTest::newRow("three quarters")
            << "y=10*abs(x-2.75)" << QPointF(2.7499, 0.1) << QPointF(2.7501, -0.01) << 1;
        QTest::newRow("whole") << "y=10*abs(x-3)" << QPointF(2.9999, 0.1) << QPointF(3.0001, -0.01)
                               << 1;
        // The same function and position as in the row before, with the two values exchanged. At 3
        // the function is 0, which is 0.01 from the left value and 0.1 from the right one, so the
        // answer changes to 0.
        QTest::newRow("closer to the left")
            << "y=10*abs(x-3)" << QPointF(2.9999, -0.01) << QPointF(3.0001, 0.1) << 0;
        // 0 is equally far from -0.5 and 0.5, and a tie goes to the left.
        QTest::newRow("exactly halfway")
            << "y=10*abs(x-2.5)" << QPointF(2.4999, -0.5) << QPointF(2.5001, 0.5) << 0;
        // The function is 0 at 2.05 too, and the right value is the closer one. The answer is
        // still -1, because no simple fraction lies between the two samples to be tried as the
        // position of the jump.
        QTest::newRow("no simple fraction")
            << "y=10*abs(x-2.05)" << QPointF(2.0499, 0.1) << QPointF(2.0501, -0.01) << -1;
    }
    void jumpSide()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, left);
        QFETCH(QPointF, right);
        QFETCH(int, side);
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        // The samples are made up and their values do not lie on the function's curve. The
        // function itself only supplies the value at the jump, which is compared with the two
        // given ones.
        QCOMPARE(
            function.jumpSide(insideSample(left.x(), left.y()), insideSample(right.x(), right.y())),
            side);
    }

    void endArrow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPointF>("end");
        QTest::addColumn<bool>("drawn");
        // With a range of -10 to 10, 8.5 is near enough to the edge for an arrow, 7 is too far
        // inside, and 11 is already off the plane. The end is passed in directly, so it does not
        // have to lie on y=x.
        QTest::newRow("in the top band") << "y=x" << QPointF(3, 8.5) << true;
        QTest::newRow("inside the band") << "y=x" << QPointF(3, 7) << false;
        QTest::newRow("in the left band") << "y=x" << QPointF(-9, 3) << true;
        QTest::newRow("outside the plane") << "y=x" << QPointF(3, 11) << false;
        // This row and the next use the end that gets an arrow for y=x, so only the kind of curve
        // can be the reason for drawing none.
        QTest::newRow("polar") << "r=2" << QPointF(3, 8.5) << false;
        QTest::newRow("parametric") << "x=t;y=t" << QPointF(3, 8.5) << false;
    }
    void endArrow()
    {
        QFETCH(QString, text);
        QFETCH(QPointF, end);
        QFETCH(bool, drawn);
        ZrEnginePlane grid;
        ZrFunction5 function;
        // A known size, so that the length of the head can be measured below.
        function.options.outOfRangeArrowSize = 12;
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        {
            QPainter painter(&drawing.device);
            function.paintEndArrow(&painter, end, ZrVector(0, 0), true, 128, 1.0, 1.0);
        }
        const QVector<ZrPaintRecord> heads = drawing.of(ZrPaintRecord::Polygon);
        QCOMPARE(heads.size(), drawn ? 1 : 0);
        // Without an arrow there is no heads[0] to examine.
        if (!drawn)
            return;
        // Tip at the end; the head, 12 pixels long, reaches back towards the
        // curve's inner point (x + h, f(x + h)) at the low end.
        const QPointF tip = grid.plane.valueToPixel(end.x(), end.y()).toQPointF();
        QVERIFY(heads[0].points.contains(tip));
        QCOMPARE(heads[0].brush.color().alpha(), 128);
        // The first and third corners are the two at the back of the head, so the tip has to be
        // the second one. The distance from their midpoint to the tip is the head's length.
        const QPointF back = (heads[0].points[0] + heads[0].points[2]) / 2;
        QVERIFY(std::fabs(std::hypot(back.x() - tip.x(), back.y() - tip.y()) - 12) < 0.01);
        // At the low end the curve continues towards greater x, so the back of the head has to lie
        // to the right of its tip.
        QVERIFY(back.x() > tip.x());
    }

    void asymptotesAndHoles_data()
    {
        // Lines are given in plane coordinates and in drawing direction, since the test compares
        // first point with first point. The vertical ones run from bottom to top and the
        // horizontal one from right to left.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("setup");
        QTest::addColumn<QVector<QLineF>>("lines");
        QTest::addColumn<QVector<QPointF>>("holes");
        QTest::newRow("vertical") << "y=1/(x-2)" << 0 << QVector<QLineF> {QLineF(2, -10, 2, 10)}
                                  << QVector<QPointF>();
        QTest::newRow("vertical hidden")
            << "y=1/(x-2)" << int(NoVertical) << QVector<QLineF>() << QVector<QPointF>();
        // The function approaches 2 far out on both sides, which gives the line y = 2. The
        // vertical asymptote at x = 2 is expected first.
        QTest::newRow("horizontal")
            << "y=(2x+1)/(x-2)" << int(Horizontal)
            << QVector<QLineF> {QLineF(2, -10, 2, 10), QLineF(10, 2, -10, 2)} << QVector<QPointF>();
        // The function equals x + 1/x, so its asymptote is y = x, from corner to corner. It also
        // has a pole at 0, whose vertical line NoVertical keeps out of the count.
        QTest::newRow("oblique") << "y=(x^2+1)/x" << int(Horizontal | NoVertical)
                                 << QVector<QLineF> {QLineF(-10, -10, 10, 10)}
                                 << QVector<QPointF>();
        // Steeper than the plane's diagonal: the first two candidates lie
        // above and below it, the next two on its top and bottom edges.
        QTest::newRow("oblique, steep")
            << "y=(2x^2+1)/x" << int(Horizontal | NoVertical)
            << QVector<QLineF> {QLineF(5, 10, -5, -10)} << QVector<QPointF>();
        // Away from 2 this is x + 2, so the missing point is at (2, 4). The denominator is zero
        // there, but the curve does not run off to infinity, so no vertical line is expected.
        QTest::newRow("hole") << "y=(x^2-4)/(x-2)" << 0 << QVector<QLineF>()
                              << QVector<QPointF> {QPointF(2, 4)};
        QTest::newRow("excluded value")
            << "y=x;x!=1" << 0 << QVector<QLineF>() << QVector<QPointF> {QPointF(1, 1)};
    }
    void asymptotesAndHoles()
    {
        QFETCH(QString, text);
        QFETCH(int, setup);
        QFETCH(QVector<QLineF>, lines);
        QFETCH(QVector<QPointF>, holes);
        ZrEnginePlane grid;
        ZrFunction5 function;
        applySetup(function, setup);
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        paintAll(function, drawing);
        auto pixel = [&grid](QPointF value) {
            return grid.plane.valueToPixel(value.x(), value.y()).toQPointF();
        };
        const QVector<ZrPaintRecord> drawn = drawing.of(ZrPaintRecord::Line);
        // The sizes are compared first because the loop indexes both lists by the same i. QCOMPARE
        // leaves the test function when it fails.
        QCOMPARE(drawn.size(), lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(drawn[i].pen.style(), Qt::DashLine);
            QVERIFY(near(drawn[i].points[0], pixel(lines[i].p1())));
            QVERIFY(near(drawn[i].points[1], pixel(lines[i].p2())));
        }
        const QVector<ZrPaintRecord> circles = drawing.of(ZrPaintRecord::Ellipse);
        QCOMPARE(circles.size(), holes.size());
        for (int i = 0; i < holes.size(); ++i) {
            // Holes are read from the device and not from the collected marks. The option is a
            // radius, so the circle is twice as wide, and its white fill covers the curve under
            // it.
            QVERIFY(near(circles[i].rect.center(), pixel(holes[i])));
            QCOMPARE(circles[i].rect.width(), 2.0 * function.options.pointDiscontinuitySize);
            QCOMPARE(circles[i].brush.color(), QColor(Qt::white));
        }
    }

    void derivatives_data()
    {
        // An empty derivative means that none may be drawn, in which case xLimit plays no part.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("second");
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("derivative");
        QTest::addColumn<double>("xLimit");
        QTest::newRow("first") << "y=x^2" << false << 0 << "y=2x" << 10.0;
        QTest::newRow("second") << "y=x^3/3" << true << 0 << "y=2x" << 10.0;
        // Past 4 the function has no value: nothing is drawn there.
        QTest::newRow("where the function has a value")
            << "y=sqrt(4-x)" << false << 0 << "y=-1/(2sqrt(4-x))" << 4.0;
        QTest::newRow("none for x = f(y)") << "x=y^2" << false << 0 << "" << 0.0;
        QTest::newRow("none for polar") << "r=2" << false << 0 << "" << 0.0;
        QTest::newRow("none as points") << "y=x^2" << false << int(AsPoints) << "" << 0.0;
        QTest::newRow("second as points") << "y=x^3" << true << int(AsPoints) << "" << 0.0;
    }
    void derivatives()
    {
        QFETCH(QString, text);
        QFETCH(bool, second);
        QFETCH(int, setup);
        QFETCH(QString, derivative);
        QFETCH(double, xLimit);
        ZrEnginePlane grid;
        ZrFunction5 function;
        applySetup(function, setup);
        // Exactly one of the two derivatives is switched on, and its pen is made green, so its
        // polylines can be told from those of the function itself.
        function.options.showFirstDerivative = !second;
        function.options.showSecondDerivative = second;
        (second ? function.options.secondDerivPen : function.options.firstDerivPen)
            .pen.setColor(Qt::green);
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        paintAll(function, drawing);
        ZrFunction5 expected;
        grid.compiled(expected, derivative);
        // The reference is evaluated point by point and is not sampled or painted, so it is
        // compiled without recalculate. A piece is selected before valueAt is called on it.
        expected.selectPiece(0, false);
        int points = 0;
        for (const ZrPaintRecord &line : drawing.of(ZrPaintRecord::Polyline)) {
            if (line.pen.color() != QColor(Qt::green))
                continue;
            // Reached only for a green line, so in a row without a derivative a single one fails
            // the test, before the reference for the empty text is evaluated.
            QVERIFY(!derivative.isEmpty());
            for (QPointF p : line.points) {
                const ZrVector value = grid.plane.pixelToValue(p, false);
                // The small margin covers the conversion from pixels back to values.
                QVERIFY(value.x <= xLimit + 0.05);
                QVERIFY(std::fabs(value.y - expected.valueAt(value.x)) < 0.1);
                ++points;
            }
        }
        // Without this count a row would pass if no derivative were drawn at all. The comparison
        // works in both directions: more than 100 points where a derivative is expected, and not
        // that many where none is.
        QCOMPARE(points > 100, !derivative.isEmpty());
    }

    void plottedAsPoints()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.plotAsPoints = true;
        function.options.pointStepText = QStringLiteral("1");
        function.options.pointStyle = ZrPointMark1::Circle;
        grid.compiled(function, QStringLiteral("y=x/2"))->recalculate();
        Drawing drawing;
        paintAll(function, drawing);
        QVERIFY(drawing.of(ZrPaintRecord::Polyline).isEmpty());
        const QVector<ZrPaintRecord> dots = drawing.of(ZrPaintRecord::Ellipse);
        // A step of 1 from -10 to 10 with both ends included gives 21 points. Point i is at x = i
        // - 10, so the first is at (-10, -5) and the last at (10, 5).
        QCOMPARE(dots.size(), 21);
        for (int i = 0; i < dots.size(); ++i)
            QVERIFY(near(dots[i].rect.center(),
                grid.plane.valueToPixel(i - 10, (i - 10) / 2.0).toQPointF()));
    }

    void longRuns_data()
    {
        QTest::addColumn<bool>("asPoints");
        QTest::newRow("polyline") << false;
        QTest::newRow("points") << true;
    }
    void longRuns()
    {
        QFETCH(bool, asPoints);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.plotAsPoints = asPoints;
        function.options.pointStyle = ZrPointMark1::Circle;
        grid.compiled(function, QStringLiteral("y=x"))->recalculate();
        // These points were found for y=x, whose samples are replaced below, so they would no
        // longer fit the curve being painted.
        function.pointsOfInterest.clear();
        const int length = 3000;
        std::vector<ZrSample> &samples = function.sampleLists.front().samples;
        samples.clear();
        // x runs from -5 to just under 5 and y follows the sine, so all samples are valid and on
        // the plane. Nothing but the length of the run can then break the polyline.
        for (int i = 0; i < length; ++i)
            samples.push_back(insideSample(-5 + i / 300.0, std::sin(i / 300.0)));
        Drawing drawing;
        paintAll(function, drawing);
        if (asPoints) {
            // As points there is one circle per sample, with none lost or repeated where the
            // buffer is full.
            QCOMPARE(drawing.of(ZrPaintRecord::Ellipse).size(), length);
            return;
        }
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].points.size(), ZrFunction5::plotBufferSize);
        // The point at the seam is in both polylines, so the lengths add up to one more than the
        // 3000 samples. Without the shared point there would be a gap in the drawn curve.
        QCOMPARE(lines[0].points.size() + lines[1].points.size(), length + 1);
        QCOMPARE(lines[0].points.last(), lines[1].points.first());
        QVERIFY(near(lines[1].points.last(),
            grid.plane.valueToPixel(samples.back().point).toQPointF(), 0.01));
    }

    void families_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<double>("delta");
        QTest::addColumn<bool>("graded");
        QTest::addColumn<int>("members");
        // With n steps on each side of the centre a family has 2n + 1 members, so 5 steps give 11.
        QTest::newRow("graded") << "y=a" << 5 << 1.0 << true << 11;
        QTest::newRow("solid") << "y=a" << 5 << 1.0 << false << 11;
        QTest::newRow("no step") << "y=a" << 0 << 1.0 << true << 1;
        // Adding 1e-16 to 1.0 leaves a double unchanged. The members therefore have to be counted,
        // since a value raised until it reached an upper limit would not move.
        QTest::newRow("delta below the resolution") << "y=a" << 5 << 1e-16 << true << 11;
        // 61 is 30 members on each side of the centre, so the number drawn is limited. The step
        // count is the largest 32-bit int, and 2n + 1 would overflow for it.
        QTest::newRow("a huge step count") << "y=a" << 2147483647 << 1e-10 << true << 61;
    }
    void families()
    {
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(double, delta);
        QFETCH(bool, graded);
        QFETCH(int, members);
        ZrConstantSet constants;
        constants.steps = steps;
        constants.familyIndex = 0;
        constants.fadeRatio = 0.5;
        ZrConstant *a = constants.constant(0);
        a->setCentre(1.0);
        a->setValue(1.0);
        a->setDelta(delta);
        ZrEnginePlane grid;
        ZrFunction5 function;
        // The function keeps a pointer to the set. The set is declared first and so outlives the
        // function.
        function.options.constants = &constants;
        function.options.pen.setWidthPt(2.0);
        grid.compiled(function, text)->recalculate();
        Drawing drawing;
        {
            QPainter painter(&drawing.device);
            function.paintFamily(&painter, &drawing.marks, constants.fadeRatio, graded, 1.0);
        }
        // The constant takes a different value for each member while the family is painted and has
        // to be back at its own value afterwards.
        QCOMPARE(a->value(), 1.0);
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), members);
        const double lowest = a->rangeMin();
        const int n = members / 2;
        for (int k = 0; k < members; ++k) {
            const ZrPaintRecord &line = lines[k];
            // y=a is a horizontal line, so its first point already gives the member's value.
            // Members are expected from the lowest value upwards.
            const double value = grid.plane.pixelToValue(line.points.first(), false).y;
            QVERIFY(std::fabs(value - (lowest + k * delta)) < 0.05);
            // A single member is drawn with a width of 1 and full opacity, although the function's
            // pen is 2 wide. Members of a family that is not graded keep the full 2.
            double widthPt = members == 1 ? 1.0 : 2.0;
            int alpha = 255;
            if (graded && members > 1) {
                // The weight halves with each step away from the middle member. There it is 1,
                // giving a width of 2 and an alpha of 255. One step away it is 0.5, giving 1.3 and
                // 155, and at five steps 0.03125, giving about 0.64 and 61.
                const float weight = std::pow(0.5f, float(std::abs(n - k)));
                widthPt *= 0.7 * weight + 0.3;
                alpha = int(200 * weight + 55);
            }
            ZrPen pen;
            // The expected width goes through a ZrPen as well, so both sides of the comparison use
            // the same conversion from points.
            pen.setWidthPt(widthPt);
            QCOMPARE(line.pen.color().alpha(), alpha);
            QCOMPARE(line.pen.widthF(), pen.pen.widthF());
        }
        // The outermost members of a graded family, as the fade ratio gives.
        if (graded && members == 11)
            QCOMPARE(lines.first().pen.color().alpha(), int(200 * std::pow(0.5, 5) + 55));
    }

    void familyOfInverseBranches()
    {
        ZrConstantSet constants;
        constants.steps = 1;
        constants.familyIndex = 0;
        ZrConstant *a = constants.constant(0);
        a->setCentre(4.0);
        a->setValue(4.0);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.constants = &constants;
        grid.compiled(function, QStringLiteral("x=\u00B1sqrt(y+a)"))->recalculate();
        // The plus-minus sign makes the text two functions, one for each branch, and paintFamily
        // has to draw both of them for every value of the constant.
        QVERIFY(function.piecePrograms.size() >= 2);
        Drawing drawing;
        {
            QPainter painter(&drawing.device);
            function.paintFamily(&painter, &drawing.marks, 0.5, true, 1.0);
        }
        // Counts points clearly on one side. Those within 0.1 of x = 0, where the branches meet,
        // are added to neither.
        int left = 0, right = 0;
        for (const ZrPaintRecord &line : drawing.of(ZrPaintRecord::Polyline)) {
            for (QPointF p : line.points) {
                const ZrVector v = grid.plane.pixelToValue(p, false);
                // On x^2 = y + a for one of the members a = 3, 4, 5.
                double closest = 1e9;
                // Solved for the constant, the curve gives x^2 - y = a, so a drawn point (2, 0)
                // belongs to the member 4. The limit of 0.3 is wide because squaring enlarges a
                // small error in x.
                for (double member : {3.0, 4.0, 5.0})
                    closest = std::min(closest, std::fabs(v.x * v.x - v.y - member));
                QVERIFY2(closest < 0.3, qPrintable(QStringLiteral("%1 %2").arg(v.x).arg(v.y)));
                (v.x < -0.1 ? left : right) += v.x < -0.1 || v.x > 0.1;
            }
        }
        // If one branch were left out for the whole family, one of the two counts would stay near
        // zero while the check on the curve above still passed.
        QVERIFY(left > 100);
        QVERIFY(right > 100);
    }

    void boundaryFunctionsAreNotPainted()
    {
        ZrConstantSet constants;
        constants.familyIndex = 0;
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.constants = &constants;
        grid.compiled(function, QStringLiteral("y=a*x"))->recalculate();
        // Set after recalculate, so the function has been compiled and sampled like any other and
        // only this flag keeps it from being drawn. Both ways of painting have to respect it.
        function.isBoundary = true;
        Drawing drawing;
        {
            QPainter painter(&drawing.device);
            function.paintFamily(&painter, &drawing.marks, 0.5, true, 1.0);
            function.paintPieces(&painter, &drawing.marks, 255, 1.0, 1.0);
        }
        QVERIFY(drawing.device.records().isEmpty());
        QVERIFY(drawing.marks.isEmpty());
    }

    void plotMarks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("ellipses");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("open circle")
            << int(ZrPlotMark::OpenCircle) << 1.0 << 1 << 0 << QColor(Qt::white);
        // A closed circle is filled with the pen's own colour, including its alpha of 100, whereas
        // an open one is filled with white.
        QTest::newRow("closed circle, scaled")
            << int(ZrPlotMark::ClosedCircle) << 2.5 << 1 << 0 << QColor(255, 0, 0, 100);
        QTest::newRow("dotted line") << int(ZrPlotMark::DottedLine) << 1.0 << 0 << 1 << QColor();
        // A kind that is none of the three above paints nothing.
        QTest::newRow("other kind") << 3 << 1.0 << 0 << 0 << QColor();
    }
    void plotMarks()
    {
        QFETCH(int, kind);
        QFETCH(double, scale);
        QFETCH(int, ellipses);
        QFETCH(int, lines);
        QFETCH(QColor, fill);
        ZrPen pen;
        pen.pen.setColor(QColor(255, 0, 0, 100));
        // The second point matters only for the line. A circle is centred on the first one.
        const ZrPlotMark mark(kind, QPointF(100, 100), QPointF(200, 150), 5, pen);
        ZrRecordingPaintDevice device;
        {
            QPainter painter(&device);
            mark.paint(&painter, scale);
        }
        const QVector<ZrPaintRecord> circles = device.recordsOf(ZrPaintRecord::Ellipse);
        QCOMPARE(circles.size(), ellipses);
        QCOMPARE(device.recordsOf(ZrPaintRecord::Line).size(), lines);
        if (ellipses) {
            QCOMPARE(circles[0].rect.center(), QPointF(100, 100));
            // The scaled radius is cut to a whole number before it is doubled: 5 * 2.5 = 12.5
            // becomes 12, so the circle is 24 wide and not 25.
            QCOMPARE(circles[0].rect.width(), 2.0 * int(5 * scale));
            QCOMPARE(circles[0].brush.color(), fill);
        }
        if (lines) {
            const ZrPaintRecord line = device.recordsOf(ZrPaintRecord::Line).first();
            QCOMPARE(line.pen.style(), Qt::DotLine);
            QCOMPARE(line.points[1], QPointF(200, 150));
        }
    }
};

// The test class is declared in a source file, so its moc output has to be included after it.
// Without that include the class's meta-object code would be missing when linking.
ZR_TEST_MAIN(TestZrFunctionPaint)
#include "tst_zrfunctionpaint.moc"
