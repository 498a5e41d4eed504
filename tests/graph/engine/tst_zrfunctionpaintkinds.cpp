/*
 * Checks what paintPieces() of ZrFunction5 draws for vectors, polar vectors, complex roots, slope
 * fields and implicit curves. A test compiles a text on a ZrEnginePlane, gets its samples from
 * recalculate() or hands over a run of its own, and then builds a Drawing, which paints into a
 * recording device. The recorded shapes are then compared by kind, count, pen and pixel with what
 * the plane's own conversion gives. Samples and options have to be in place before the Drawing
 * exists, because it paints in its constructor.
 */
#include "ZrAlgebraBridge.h"
#include "ZrEnginePlane.h"
#include "ZrPlotMark.h"
#include "ZrPointMark1.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

/// paintPieces as the graph calls it, into a recording device.
struct Drawing
{
    // The members below are already built when this body runs, and the painter is a local, so it
    // has ended on the device before a record is read. A later change to the function needs a new
    // Drawing.
    explicit Drawing(ZrFunction5 &function)
    {
        QPainter painter(&device);
        function.paintPieces(&painter, &marks, 255, function.options.pen.widthPt, 1.0);
    }
    QVector<ZrPaintRecord> of(ZrPaintRecord::Kind kind) const { return device.recordsOf(kind); }
    // Looks at Line records alone: a polyline, or an arc recorded as a path, stays out even if its
    // pen has this style.
    QVector<ZrPaintRecord> linesOfStyle(Qt::PenStyle style) const
    {
        QVector<ZrPaintRecord> found;
        for (const ZrPaintRecord &line : of(ZrPaintRecord::Line)) {
            if (line.pen.style() == style)
                found << line;
        }
        return found;
    }

    ZrRecordingPaintDevice device;
    QVector<ZrPlotMark> marks;
};

double length(const ZrPaintRecord &line)
{
    const QPointF d = line.points[1] - line.points[0];
    return std::hypot(d.x(), d.y());
}

/// Replaces the function's runs by one run of the samples.
void setRun(ZrFunction5 &function, const std::vector<ZrSample> &samples)
{
    // The old points of interest belong to the run being replaced. The piece is selected last,
    // when list 0 already holds its samples; selected earlier, it would refer to a list that
    // assign() then replaces.
    function.pointsOfInterest.clear();
    function.sampleLists.assign(1, ZrSampleList());
    function.sampleLists.front().samples = samples;
    function.selectPiece(0, true);
}

/// A traced contour: a stroke start followed by contour points.
std::vector<ZrSample> contour(const QVector<QPointF> &points)
{
    std::vector<ZrSample> samples;
    for (QPointF p : points) {
        ZrSample s;
        s.point = ZrVector(p.x(), p.y());
        // The list is empty for the first point only, so three points become start, point, point:
        // one stroke.
        s.marker = samples.empty() ? ContourStrokeStart : ContourPoint;
        samples.push_back(s);
    }
    return samples;
}

} // namespace

/// The painters of vectors, complex numbers, slope fields and implicit
/// curves.
class TestZrFunctionPaintKinds : public QObject
{
    Q_OBJECT

    ZrAlgebraBridge &bridge = ZrAlgebraBridge::instance();

private slots:
    // Qt Test calls this before each data row too. The implicit tests put another program into the
    // shared bridge, and it would otherwise carry over into the next row.
    void init() { bridge.setProgram(ZrAlgebraBridge::systemProgram()); }

    void vectors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("guides");
        QTest::addColumn<int>("solid");
        QTest::addColumn<int>("heads");
        QTest::addColumn<int>("dots");
        QTest::addColumn<int>("dashed");
        // Guides are on in this row, yet no dashed line is expected for a vector that begins at
        // the origin.
        QTest::newRow("a tip right after the start") << "<1,2>" << true << 1 << 1 << 0 << 0;
        QTest::newRow("tips added") << "<1,2>+<3,4>" << false << 2 << 2 << 0 << 0;
        // Points in round brackets give a dot each and one joining line instead of arrows. The
        // dashed lines belong to the first point alone, hence 2 and not 4.
        QTest::newRow("points joined, guides at the start")
            << "(1,2)+(3,4)" << true << 1 << 0 << 2 << 2;
        QTest::newRow("points without guides") << "(1,2)+(3,4)" << false << 1 << 0 << 2 << 0;
    }
    void vectors()
    {
        QFETCH(QString, text);
        QFETCH(bool, guides);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showGuideLines = guides;
        function.options.pointStyle = ZrPointMark1::Circle;
        grid.compiled(function, text)->recalculate();
        const Drawing drawing(function);
        const QVector<ZrPaintRecord> solid = drawing.linesOfStyle(Qt::SolidLine);
        QTEST(int(solid.size()), "solid");
        QTEST(int(drawing.of(ZrPaintRecord::Polygon).size()), "heads");
        QTEST(int(drawing.of(ZrPaintRecord::Ellipse).size()), "dots");
        const QVector<ZrPaintRecord> dashed = drawing.linesOfStyle(Qt::DashLine);
        QTEST(int(dashed.size()), "dashed");
        auto pixel
            = [&grid](double x, double y) { return grid.plane.valueToPixel(x, y).toQPointF(); };
        if (text.startsWith(QLatin1Char('<'))) {
            // The first tip is drawn from the origin, its head at the tip.
            QCOMPARE(solid[0].points[0], pixel(0, 0));
            QCOMPARE(solid[0].points[1], pixel(1, 2));
            QVERIFY(drawing.of(ZrPaintRecord::Polygon)[0].points.contains(pixel(1, 2)));
        }
        // The order is part of the check: the first guide runs level to the y axis, the second
        // straight down to the x axis.
        if (!dashed.isEmpty()) {
            // From the start point (1, 2) to both axes.
            QCOMPARE(dashed[0].points[0], pixel(1, 2));
            QCOMPARE(dashed[0].points[1], pixel(0, 2));
            QCOMPARE(dashed[1].points[1], pixel(1, 0));
        }
    }

    void polarGuideArcs_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("span");
        QTest::newRow("90 degrees") << "p(3,pi/2)" << 90;
        // The arc is counted counter-clockwise, so -pi/2 is reached after 360 - 90 = 270 degrees.
        QTest::newRow("-90 degrees") << "p(3,-pi/2)" << 270;
    }
    void polarGuideArcs()
    {
        QFETCH(QString, text);
        QFETCH(int, span);
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showGuideLines = true;
        grid.compiled(function, text)->recalculate();
        QCOMPARE(function.components.kind(), int(KindPolarVectors));
        const Drawing drawing(function);
        const QVector<ZrPaintRecord> arcs = drawing.of(ZrPaintRecord::Path);
        QCOMPARE(arcs.size(), 1);
        const QPointF origin = grid.plane.valueToPixel(0, 0).toQPointF();
        // Both vectors have length 3 and end on the y axis, at (0, 3) or (0, -3). The arc is
        // expected at a third of the drawn length.
        const QPointF tip = grid.plane.valueToPixel(0, span == 90 ? 3 : -3).toQPointF();
        const double radius = std::hypot(tip.x() - origin.x(), tip.y() - origin.y()) / 3;
        // From the positive x axis counter-clockwise: a quarter stays in the
        // upper right quadrant, three quarters reach round to the bottom.
        const QRectF bounds = arcs[0].path.boundingRect();
        // Pixel y grows downwards, so the top edge is origin.y - radius. A quarter turn has its
        // left and bottom edges at the origin; three quarters push both out by one radius.
        QVERIFY(std::fabs(bounds.right() - (origin.x() + radius)) < 0.5);
        QVERIFY(std::fabs(bounds.top() - (origin.y() - radius)) < 0.5);
        QVERIFY(std::fabs(bounds.left() - (span == 90 ? origin.x() : origin.x() - radius)) < 0.5);
        QVERIFY(std::fabs(bounds.bottom() - (span == 90 ? origin.y() : origin.y() + radius)) < 0.5);
        QCOMPARE(arcs[0].pen.style(), Qt::DashLine);
        // The dashed line back to the origin.
        const QVector<ZrPaintRecord> dashed = drawing.linesOfStyle(Qt::DashLine);
        // The arc is dashed too, but it is a path, so one line is left here.
        QCOMPARE(dashed.size(), 1);
        QCOMPARE(dashed[0].points[1], origin);
    }

    void complexNumbers()
    {
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.pointStyle = ZrPointMark1::Circle;
        grid.compiled(function, QStringLiteral("y=x"));
        // Turns the compiled y=x into z^3 = 8. Nothing is recalculated; setRun() supplies the
        // roots, so the painter is tested alone.
        setComplexParts(function, {3, 8, 0, 0, 0});
        QCOMPARE(function.components.kind(), int(KindComplex));
        // The cube roots of 8: (-1, sqrt(3)) has the modulus sqrt(1 + 3) = 2, and 2^3 = 8.
        const QVector<QPointF> roots
            = {QPointF(2, 0), QPointF(-1, std::sqrt(3.0)), QPointF(-1, -std::sqrt(3.0))};
        std::vector<ZrSample> samples;
        for (QPointF root : roots) {
            ZrSample s;
            s.point = ZrVector(root.x(), root.y());
            samples.push_back(s);
        }
        setRun(function, samples);
        const Drawing drawing(function);
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Line);
        const QVector<ZrPaintRecord> dots = drawing.of(ZrPaintRecord::Ellipse);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(dots.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const QPointF at = grid.plane.valueToPixel(roots[i].x(), roots[i].y()).toQPointF();
            QCOMPARE(lines[i].points[0], grid.plane.valueToPixel(0, 0).toQPointF());
            QCOMPARE(lines[i].points[1], at);
            QCOMPARE(dots[i].rect.center(), at);
        }
    }

    void slopeField_data()
    {
        QTest::addColumn<double>("major");
        // Half a segment in pixels. With a step of 100 a single step counts, so the formula of the
        // first row gives 0.8 * 400 / 4 = 80.
        QTest::addColumn<int>("halfLength");
        // 10 major steps each way on a 400 x 400 plot: 0.8 * 400 / 40.
        QTest::newRow("ten steps") << 1.0 << 8;
        // Wider than the range: one column and row.
        QTest::newRow("step above the range") << 100.0 << 80;
        // -1 is the test's own mark for an empty drawing.
        QTest::newRow("step 0") << 0.0 << -1;
        QTest::newRow("negative step") << -1.0 << -1;
        QTest::newRow("infinite step") << HUGE_VAL << -1;
    }
    void slopeField()
    {
        QFETCH(double, major);
        QFETCH(int, halfLength);
        ZrEnginePlane grid(
            QStringLiteral("-5"), QStringLiteral("5"), QStringLiteral("-5"), QStringLiteral("5"));
        grid.plane.layoutWithOptions(QRect(0, 0, 424, 434), grid.options, &grid.painter, nullptr);
        QCOMPARE(grid.plane.rightPixel() - grid.plane.leftPixel(), 400);
        QCOMPARE(grid.plane.bottomPixel() - grid.plane.topPixel(), 400);
        ZrFunction5 field;
        grid.compiled(field, QStringLiteral("y'=x-y"))->recalculate();
        QCOMPARE(field.components.kind(), int(KindSlopeField));
        const size_t gridPoints = field.sampleLists.front().samples.size();
        QVERIFY(gridPoints > 100);
        // The step is written straight to the axes after the recalculation, so the samples stay as
        // they were and the painter alone meets the new value. The number of segments is therefore
        // still gridPoints.
        grid.plane.xAxis->majorValue = grid.plane.yAxis->majorValue = major;
        const Drawing drawing(field);
        const QVector<ZrPaintRecord> segments = drawing.of(ZrPaintRecord::Line);
        if (halfLength < 0) {
            QVERIFY(segments.isEmpty());
            return;
        }
        // One segment per sample, in sample order, which lets the loop compare segment i with
        // sample i.
        QCOMPARE(size_t(segments.size()), gridPoints);
        const std::vector<ZrSample> &samples = field.sampleLists.front().samples;
        for (int i = 0; i < segments.size(); ++i) {
            QVERIFY(std::fabs(length(segments[i]) - 2 * halfLength) < 1e-6);
            QCOMPARE(segments[i].pen.color().alpha(), 150);
            // Centred on the grid point, along the field's slope.
            const QPointF centre = (segments[i].points[0] + segments[i].points[1]) / 2;
            QVERIFY(std::hypot(centre.x() - grid.plane.valueToPixel(samples[size_t(i)].point).x,
                        centre.y() - grid.plane.valueToPixel(samples[size_t(i)].point).y)
                < 1e-6);
        }
    }

    void implicitEndArrows_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("arrowsShown");
        QTest::addColumn<int>("arrows");
        QTest::newRow("10 points") << 10 << true << 0;
        // Heads need more than 10 points; this row and the one before sit on either side of that
        // limit.
        QTest::newRow("11 points") << 11 << true << 2;
        QTest::newRow("11 points, arrows hidden") << 11 << false << 0;
    }
    void implicitEndArrows()
    {
        QFETCH(int, points);
        QFETCH(bool, arrowsShown);
        bridge.setProgram(QString());
        ZrEnginePlane grid;
        ZrFunction5 function;
        function.options.showArrows = arrowsShown;
        grid.compiled(function, QStringLiteral("x^2+y^2=4"));
        QCOMPARE(function.components.kind(), int(KindImplicit));
        // Up the plane's right band.
        QVector<QPointF> stroke;
        // Points one unit apart: 11 of them end at y = 5, the points - 6 used for the last tip.
        for (int i = 0; i < points; ++i)
            stroke << QPointF(9, -5 + i);
        setRun(function, contour(stroke));
        const Drawing drawing(function);
        QCOMPARE(drawing.of(ZrPaintRecord::Polyline).size(), 1);
        QCOMPARE(int(drawing.of(ZrPaintRecord::Polyline)[0].points.size()), points);
        const QVector<ZrPaintRecord> heads = drawing.of(ZrPaintRecord::Polygon);
        QTEST(int(heads.size()), "arrows");
        if (heads.size() == 2) {
            // At the stroke's ends (taken to whole pixels), pointing out.
            auto hasTip = [](const ZrPaintRecord &head, QPointF tip, double dy) {
                // Some vertex must lie within a pixel of the tip, and vertex 0 shows the side of
                // the body. As pixel y grows downwards, dy = -1 asks for vertex 0 above the tip, a
                // head pointing down, and dy = 1 for one pointing up.
                return std::any_of(head.points.begin(), head.points.end(), [&](QPointF p) {
                    return std::fabs(p.x() - tip.x()) <= 1 && std::fabs(p.y() - tip.y()) <= 1;
                }) && (head.points[0].y() - tip.y()) * dy > 0;
            };
            QVERIFY(hasTip(heads[0], grid.plane.valueToPixel(9, -5).toQPointF(), -1));
            QVERIFY(hasTip(heads[1], grid.plane.valueToPixel(9, points - 6).toQPointF(), 1));
        }
    }

    void implicitStrokes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("style");
        QTest::newRow("circle") << "x^2+y^2=4" << int(Qt::SolidLine);
        QTest::newRow("strict inequality dashed") << "x^2+y^2<4" << int(Qt::DashLine);
        QTest::newRow("two branches") << "x^2-y^2=4" << int(Qt::SolidLine);
    }
    void implicitStrokes()
    {
        QFETCH(QString, text);
        QFETCH(int, style);
        bridge.setProgram(QString());
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, text)->recalculate();
        QCOMPARE(function.components.kind(), int(KindImplicit));
        const Drawing drawing(function);
        // One polyline per traced stroke, none joining one to the next.
        int strokes = 0;
        for (const ZrSample &s : function.sampleLists.front().samples)
            strokes += s.marker == ContourStrokeStart;
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        QCOMPARE(lines.size(), strokes);
        // Also true for the strict inequality, whose boundary is the same circle.
        const bool circle = text.startsWith(QLatin1String("x^2+"));
        int longest = 0;
        for (const ZrPaintRecord &line : lines) {
            QCOMPARE(int(line.pen.style()), style);
            longest = std::max(longest, int(line.points.size()));
            for (QPointF p : line.points) {
                const ZrVector v = grid.plane.pixelToValue(p, false);
                // For the circle d is the squared radius, so the tolerance of 0.3 allows about
                // 0.075 at radius 2: 2 * 2 * 0.075 = 0.3.
                const double d = circle ? v.x * v.x + v.y * v.y : v.x * v.x - v.y * v.y;
                QVERIFY(std::fabs(d - 4) < 0.3);
            }
        }
        // Without one long stroke the loops above could pass on next to nothing.
        QVERIFY(longest > 100);
    }

    void longImplicitStroke()
    {
        bridge.setProgram(QString());
        ZrEnginePlane grid;
        ZrFunction5 function;
        grid.compiled(function, QStringLiteral("x^2+y^2=16"));
        // The last angle is 2999 * 0.002 = 5.998, short of a full turn of 6.283, so the stroke
        // stays open.
        const int points = 3000;
        QVector<QPointF> stroke;
        for (int i = 0; i < points; ++i)
            stroke << QPointF(4 * std::cos(i * 0.002), 4 * std::sin(i * 0.002));
        setRun(function, contour(stroke));
        const Drawing drawing(function);
        const QVector<ZrPaintRecord> lines = drawing.of(ZrPaintRecord::Polyline);
        // A stroke longer than the plot buffer is split into two polylines that share a point, so
        // no gap shows at the seam. The shared point is recorded twice: 3000 points make 3001.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(int(lines[0].points.size()), ZrFunction5::plotBufferSize);
        QCOMPARE(int(lines[0].points.size() + lines[1].points.size()), points + 1);
        QCOMPARE(lines[0].points.last(), lines[1].points.first());
        QCOMPARE(lines[1].points.last(),
            grid.plane.valueToPixel(stroke.last().x(), stroke.last().y()).toQPointF());
    }
};

// Q_OBJECT in a .cpp file needs the generated .moc included after the class, under this file's own
// name.
ZR_TEST_MAIN(TestZrFunctionPaintKinds)
#include "tst_zrfunctionpaintkinds.moc"
