/*
 * Lays out a plane on a recording paint device, runs one of its paint methods and checks the
 * recorded shapes by kind, pen colour and position. Options go in through layout(), which has to
 * come before painting, because the paint calls and the pixel-to-value mapping used in the checks
 * both work on the laid-out axes. Parts of the grid are told apart by colour alone: red is minor,
 * blue is major, and a test that needs a further distinction adds a colour of its own. The
 * recorder gathers records until it is cleared, so a test that paints twice clears it in between.
 */
#include "ZrPlaneFixture.h"
#include "ZrPointMark1.h"
#include "ZrProcessorClock.h"
#include "ZrTestApp.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace {
// Used for pens and dots alike. The two colours have to stay different from each other, or
// ofColour() could no longer split minor from major.
const QColor minorColour(Qt::red);
const QColor majorColour(Qt::blue);

/// A polar or dotted grid with told-apart pens and dot colours, on ranges
/// without arrow room.
ZrOptionPlane5 gridOptions(const QString &xMin, const QString &xMax, const QString &yMin,
    const QString &yMax, bool polar, bool dots)
{
    ZrOptionPlane5 options = planeOptions(xMin, xMax, yMin, yMax);
    for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis}) {
        // Room for arrows would widen the ranges, and the counts and radii that the tests derive
        // from the typed limits would no longer hold.
        axis->expandScaleForArrows = false;
        // Major step 2 and minor step 1: on -4 to 4 the even values are major and the odd ones
        // minor. The expected counts in the tests rest on this.
        typeSteps(*axis, "2", "1");
    }
    ZrOptionGrid &grid = options.grid;
    grid.showGrid = true;
    grid.usePolarGrid = polar;
    grid.showGridDots = dots;
    grid.polarRays = 8;
    // Only the x pens are set. The polar tests find circles and rays in these colours, and the
    // rectangular test relies on the y lines not sharing them.
    grid.xGridMinorPen = ZrPen(minorColour);
    grid.xGridMajorPen = ZrPen(majorColour);
    grid.minorDotColor = minorColour;
    grid.majorDotColor = majorColour;
    grid.minorDot = ZrPointMark1::Square;
    grid.majorDot = ZrPointMark1::Square;
    grid.minorDotSize = 4;
    grid.majorDotSize = 4;
    return options;
}

// Looks at the pen colour and not at the brush, so a filled dot is found by its outline. The order
// of the records is kept, and no match gives an empty vector.
QVector<ZrPaintRecord> ofColour(const QVector<ZrPaintRecord> &records, const QColor &colour)
{
    QVector<ZrPaintRecord> kept;
    for (const ZrPaintRecord &r : records)
        if (r.pen.color() == colour)
            kept.append(r);
    return kept;
}

/// The plane coordinates, rounded, of the centres of drawn squares.
std::set<std::pair<int, int>> dotValues(
    const ZrPlane5 &plane, const QVector<ZrPaintRecord> &squares)
{
    // A set makes the comparison independent of the drawing order, but it also swallows a dot
    // drawn twice, so the caller has to check the number of records separately.
    std::set<std::pair<int, int>> values;
    for (const ZrPaintRecord &r : squares) {
        const ZrVector v = plane.pixelToValue(r.rect.center(), false);
        // Rounding to whole units absorbs the small error of a dot placed on pixels. This works
        // because the dots checked this way stand at whole values.
        values.insert({int(std::lround(v.x)), int(std::lround(v.y))});
    }
    return values;
}

/// The x radius of an ellipse in plane units.
double radiusOf(const ZrPlane5 &plane, const ZrPaintRecord &ellipse)
{
    // The width is the diameter in pixels, so it is divided by the scale and halved: at 20 pixels
    // per unit a width of 80 gives 80 / 20 / 2 = 2. The absolute value drops the sign of the width
    // or the scale.
    return std::abs(ellipse.rect.width() / plane.xAxis->pixelsPerUnit()) / 2;
}
} // namespace

// Each test function makes its own RecordedPlane, so no options, flags or records pass from one
// test or data row to the next.
class TestZrPlane5Paint : public QObject
{
    Q_OBJECT

private slots:
    void originCircle()
    {
        RecordedPlane recorded;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        options.showOriginStyle = ZrOptionPlane5::OriginCircle;
        options.showOriginRadius = 5;
        options.showOriginPen = ZrPen(QColor(Qt::green));
        recorded.layout(options);
        recorded.plane.paintAxes(&recorded.painter, false, false);
        const auto circles
            = ofColour(recorded.device.recordsOf(ZrPaintRecord::Ellipse), QColor(Qt::green));
        QCOMPARE(circles.size(), 1);
        QCOMPARE(circles.first().rect.center(), recorded.plane.originPixel.toQPointF());
        // The radius is in pixels and not in plane units: 5 gives a width of 2 * 5 = 10 whatever
        // the range of the axes.
        QCOMPARE(circles.first().rect.width(), 10.0);

        // Ghost axes leave the circle out, once.
        recorded.device.clear();
        recorded.plane.ghostAxes = true;
        recorded.plane.paintAxes(&recorded.painter, false, false);
        // paintAxes() resets the flag itself, so it holds for one paint and has to be set again
        // before another ghosted one.
        QVERIFY(!recorded.plane.ghostAxes);
        QVERIFY(ofColour(recorded.device.recordsOf(ZrPaintRecord::Ellipse), QColor(Qt::green))
                    .isEmpty());
    }

    void whoWritesTheZero_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("yShown");
        QTest::addColumn<int>("zeros");
        // The circle replaces the number, so no 0 may appear. The three styles after it must give
        // exactly one 0 over both axes together, never one from each.
        QTest::newRow("circle") << int(ZrOptionPlane5::OriginCircle) << true << 0;
        QTest::newRow("on the x axis") << int(ZrOptionPlane5::OriginOnXAxis) << true << 1;
        QTest::newRow("on the y axis") << int(ZrOptionPlane5::OriginOnYAxis) << true << 1;
        QTest::newRow("offset") << int(ZrOptionPlane5::OriginOffset) << true << 1;
        QTest::newRow("y axis hidden") << int(ZrOptionPlane5::OriginNone) << false << 1;
    }
    void whoWritesTheZero()
    {
        QFETCH(int, style);
        QFETCH(bool, yShown);
        QFETCH(int, zeros);
        RecordedPlane recorded;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        options.showOriginStyle = style;
        options.yAxis.showAxis = yShown;
        recorded.layout(options);
        recorded.plane.paintAxes(&recorded.painter, false, false);
        // Splitting gives whole texts, and count() compares whole entries, so the 0 within "10" or
        // "-10" is not counted.
        const QStringList texts = recorded.device.textDrawn().split('|');
        QCOMPARE(int(texts.count("0")), zeros);
        // The flag on the x axis is tied to the offset style alone, so the other rows expect it to
        // be false.
        QCOMPARE(recorded.plane.xAxis->zeroLabelLeft, style == ZrOptionPlane5::OriginOffset);
    }

    void alternativeNotationAndSizeFactor()
    {
        RecordedPlane recorded;
        ZrOptionPlane5 options = planeOptions("-10", "10", "-10", "10");
        options.sizeScale = 2;
        recorded.layout(options);
        // The first flag asks for the alternative notation, in which Re and Im appear among the
        // texts. The other tests pass false here.
        recorded.plane.paintAxes(&recorded.painter, true, false);
        const QString texts = recorded.device.textDrawn();
        QVERIFY(texts.contains("Re"));
        QVERIFY(texts.contains("Im"));
        // The factor was set on the plane's options only; finding it in the y axis's own options
        // shows that it is handed down.
        QCOMPARE(recorded.plane.yAxis->options.sizeScale, 2.0);
    }

    void polarGrid()
    {
        RecordedPlane recorded;
        // The range limit nearest to the origin is y = -3, so circles and rays may reach only 3,
        // although the other limits lie at 8 and 10.
        ZrOptionPlane5 options = gridOptions("-10", "10", "-3", "8", true, false);
        recorded.layout(options);
        recorded.plane.paintUnderlay(&recorded.painter);
        const ZrPlane5 &plane = recorded.plane;
        const auto ellipses = recorded.device.recordsOf(ZrPaintRecord::Ellipse);
        // Minor circles at 1 and 3, the major one at 2 drawn once.
        QCOMPARE(ofColour(ellipses, minorColour).size(), 2);
        const auto majors = ofColour(ellipses, majorColour);
        QCOMPARE(majors.size(), 1);
        QVERIFY(std::abs(radiusOf(plane, majors.first()) - 2) < 0.02);
        for (const ZrPaintRecord &e : ellipses) {
            QVERIFY(radiusOf(plane, e) < 3.02);
            // One pixel of slack, since the centre of a circle's rectangle may be rounded away
            // from the exact origin.
            QVERIFY(std::abs(e.rect.center().x() - plane.originPixel.x) <= 1);
        }
        // Rays of length 3 from the origin.
        const auto rays = ofColour(recorded.device.recordsOf(ZrPaintRecord::Line), majorColour);
        QCOMPARE(rays.size(), 8);
        for (const ZrPaintRecord &ray : rays) {
            QCOMPARE(ray.points.at(0), plane.originPixel.toQPointF());
            // With true as its second argument pixelToValue() yields polar values here: x is the
            // distance from the origin, hence 3 for each ray whatever its direction.
            const ZrVector end = plane.pixelToValue(ray.points.at(1), true);
            QVERIFY(std::abs(end.x - 3) < 1e-6);
        }
    }

    void polarGridOptions_data()
    {
        QTest::addColumn<QString>("minorText");
        QTest::addColumn<int>("rays");
        QTest::addColumn<int>("minorCircles");
        QTest::addColumn<int>("rayLines");
        // The option text, not the axis's chosen step, switches circles off.
        QTest::newRow("minor option 0") << "0" << 8 << 0 << 8;
        QTest::newRow("no rays") << "1" << 0 << 3 << 0;
        QTest::newRow("one ray") << "1" << 1 << 3 << 1;
    }
    void polarGridOptions()
    {
        QFETCH(QString, minorText);
        QFETCH(int, rays);
        QFETCH(int, minorCircles);
        QFETCH(int, rayLines);
        RecordedPlane recorded;
        ZrOptionPlane5 options = gridOptions("-10", "10", "-10", "10", true, false);
        // With automatic steps the number of circles follows from the chosen step and not from the
        // typed text, which is why the test below only asks for a minimum.
        options.xAxis.autoMinor = true;
        options.xAxis.minor = minorText;
        options.xAxis.major = "100";
        options.xAxis.autoMajor = true;
        options.grid.polarRays = rays;
        recorded.layout(options);
        recorded.plane.paintGrid(&recorded.painter);
        const auto ellipses = recorded.device.recordsOf(ZrPaintRecord::Ellipse);
        // For a minimum of 0 this check holds for any number of circles, so the next one demands
        // that there are none at all.
        QVERIFY(ofColour(ellipses, minorColour).size() >= minorCircles);
        if (minorCircles == 0)
            QVERIFY(ofColour(ellipses, minorColour).isEmpty());
        // Counts lines of any colour: in a polar grid the rays are the only lines, so a stray
        // rectangular grid line would show up here.
        QCOMPARE(int(recorded.device.recordsOf(ZrPaintRecord::Line).size()), rayLines);
    }

    void squareDots()
    {
        RecordedPlane recorded;
        recorded.layout(gridOptions("-4", "4", "-4", "4", false, true));
        recorded.plane.paintUnderlay(&recorded.painter);
        const auto squares = recorded.device.recordsOf(ZrPaintRecord::Rect);
        std::set<std::pair<int, int>> minors;
        std::set<std::pair<int, int>> majors;
        for (int i = -4; i <= 4; ++i)
            for (int j = -4; j <= 4; ++j) {
                // No dots are expected on the axes. Of the 9 * 9 = 81 points, 9 + 9 - 1 = 17 lie
                // on an axis, which leaves 64. A dot is major only when both values are even: 4 *
                // 4 = 16 major and 48 minor.
                if (i == 0 || j == 0)
                    continue;
                (i % 2 == 0 && j % 2 == 0 ? majors : minors).insert({i, j});
            }
        const auto minorDots = ofColour(squares, minorColour);
        const auto majorDots = ofColour(squares, majorColour);
        QCOMPARE(dotValues(recorded.plane, minorDots), minors);
        QCOMPARE(dotValues(recorded.plane, majorDots), majors);
        // The sets compared above hide repeated dots, so the plain total rules out a dot drawn
        // twice, for instance once as minor and again as major.
        QCOMPARE(int(minorDots.size() + majorDots.size()), 64);
    }

    void polarDotsSkipTheAxes_data()
    {
        QTest::addColumn<int>("rays");
        QTest::addColumn<int>("minorDots");
        QTest::addColumn<int>("majorDots");
        // Radii 1 and 3 minor, 2 and 4 major.
        QTest::newRow("8 rays") << 8 << 2 * 4 << 2 * 4;
        // Four rays point along the axes, where dots are skipped, so none are left. With eight
        // rays the four diagonal ones remain, each with two minor and two major dots, which makes
        // 8 of each.
        QTest::newRow("4 rays, all on the axes") << 4 << 0 << 0;
        QTest::newRow("no rays") << 0 << 0 << 0;
    }
    void polarDotsSkipTheAxes()
    {
        QFETCH(int, rays);
        QFETCH(int, minorDots);
        QFETCH(int, majorDots);
        RecordedPlane recorded;
        ZrOptionPlane5 options = gridOptions("-4", "4", "-4", "4", true, true);
        options.grid.polarRays = rays;
        recorded.layout(options);
        recorded.plane.paintGrid(&recorded.painter);
        const auto squares = recorded.device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(int(ofColour(squares, minorColour).size()), minorDots);
        QCOMPARE(int(ofColour(squares, majorColour).size()), majorDots);
        // Dots take the place of the circles, even though the polar grid is switched on.
        QVERIFY(recorded.device.recordsOf(ZrPaintRecord::Ellipse).isEmpty());
    }

    void rectangularGridFromTheAxes()
    {
        RecordedPlane recorded;
        ZrOptionPlane5 options = gridOptions("-4", "4", "-4", "4", false, false);
        // A colour of its own for the y major lines lets the two directions be counted apart.
        options.grid.yGridMajorPen = ZrPen(QColor(Qt::darkGreen));
        recorded.layout(options);
        recorded.plane.paintUnderlay(&recorded.painter);
        const auto lines = recorded.device.recordsOf(ZrPaintRecord::Line);
        // Major lines at -4, -2, 0, 2, 4 across each axis, the minor ones
        // between.
        QCOMPARE(ofColour(lines, majorColour).size(), 5);
        QCOMPARE(ofColour(lines, QColor(Qt::darkGreen)).size(), 5);
        // Those at -3, -1, 1 and 3 of the x axis. The y minor lines keep their default pen and so
        // do not count here.
        QCOMPARE(ofColour(lines, minorColour).size(), 4);
        // A hidden grid draws nothing.
        recorded.device.clear();
        // Painting reads the plane's own copy of the options, so the change takes effect without
        // another layout().
        recorded.plane.options.grid.showGrid = false;
        recorded.plane.paintUnderlay(&recorded.painter);
        QVERIFY(recorded.device.records().isEmpty());
    }

    void background()
    {
        RecordedPlane recorded;
        ZrOptionPlane5 options = planeOptions("-4", "4", "-4", "4");
        options.fillBackground = true;
        options.backgroundColor = QColor(Qt::yellow);
        // The rectangle starts away from (0, 0) and is not square, so a fill that ignores the
        // offset or swaps width and height is noticed.
        recorded.layout(options, QRect(10, 20, 300, 200));
        recorded.plane.paintBackground(&recorded.painter);
        const auto fills = recorded.device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(fills.size(), 1);
        QCOMPARE(fills.first().rect, QRectF(10, 20, 300, 200));
        QCOMPARE(fills.first().brush.color(), QColor(Qt::yellow));
        // Besides filling the rectangle, paintBackground() leaves the colour as the painter's own
        // background brush.
        QCOMPARE(recorded.painter.background().color(), QColor(Qt::yellow));
    }

    void typedStepsStayBounded_data()
    {
        QTest::addColumn<bool>("polar");
        QTest::addColumn<bool>("dots");
        QTest::addColumn<QString>("major");
        QTest::addColumn<QString>("minor");
        QTest::addColumn<int>("rays");
        QTest::addColumn<int>("limit");
        // A step of 1e-9 over the range of 8 asks for 8 / 1e-9 = 8e9 lines, so painting has to cap
        // the number. The last column is an upper bound with some slack, here 4 * 2000 + 50 = 8050
        // records.
        QTest::newRow("lines, minor 1e-9") << false << false << "1"
                                           << "1e-9" << 8 << 4 * 2000 + 50;
        QTest::newRow("circles, minor 1e-9") << true << false << "1"
                                             << "1e-9" << 8 << 2000 + 20;
        // The largest 32-bit int as the number of rays: it must be cut down before the loop, and
        // adding 1 to it in an int would overflow.
        QTest::newRow("rays beyond the page's") << true << false << "2"
                                                << "1" << 2147483647 << 999 + 20;
        QTest::newRow("square dots, minor 1e-9") << false << true << "1"
                                                 << "1e-9" << 8 << 2 * 10000;
        // Here the major step is the finer one, the reverse of the usual order, so code that
        // expects several minor steps per major step meets a ratio of 0.5.
        QTest::newRow("square dots, major below minor") << false << true << "0.5"
                                                        << "1" << 8 << 2000;
        QTest::newRow("polar dots, minor 1e-9") << true << true << "1"
                                                << "1e-9" << 999 << 2 * 10000;
    }
    void typedStepsStayBounded()
    {
        QFETCH(bool, polar);
        QFETCH(bool, dots);
        QFETCH(QString, major);
        QFETCH(QString, minor);
        QFETCH(int, rays);
        QFETCH(int, limit);
        RecordedPlane recorded;
        ZrOptionPlane5 options = gridOptions("-4", "4", "-4", "4", polar, dots);
        // Replaces the steps 2 and 1 that gridOptions() typed. This has to happen before layout(),
        // which takes over the options.
        for (ZrOptionAxes2 *axis : {&options.xAxis, &options.yAxis})
            typeSteps(*axis, major, minor);
        options.grid.polarRays = rays;
        recorded.layout(options);
        // Started after layout(), so that only the painting is timed.
        const ZrProcessorClock timer;
        recorded.plane.paintUnderlay(&recorded.painter);
        QVERIFY(recorded.device.records().size() <= limit);
        // The number of records alone would not reveal a loop that runs through billions of steps
        // and draws few of them.
        QVERIFY(timer.elapsed() < 5000);
    }
};

ZR_TEST_MAIN(TestZrPlane5Paint)
#include "tst_zrplane5paint.moc"
