/*
 * Draws inequalities on a fixture graph and examines the region outlines that drawing leaves
 * behind. An outline is either a polygon, with vertices in plane values, or a set of dots, with
 * positions in pixels that must go through pixelToValue before an inequality can be checked. Its
 * function index names the inequality it shades, or is -1 for the region that all of them share.
 * Tests set the options first and then draw; where a graph was already drawn, SetAllChange must
 * come before the next draw so that the outlines are rebuilt.
 */
#include "ZrGraphFixture.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace {
/// The signed area of a polygon by the shoelace sum.
double areaOf(const std::vector<ZrVector> &points)
{
    double sum = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        // The remainder pairs the last point with the first, which closes the polygon.
        const ZrVector &a = points[k], &b = points[(k + 1) % points.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    // Taking the absolute value makes the direction of the outline irrelevant. For (0,0), (5,0),
    // (0,5) the only nonzero term is 5 * 5 = 25, which gives 12.5. No points give 0.
    return std::fabs(sum) / 2;
}

bool hasVertexNear(const std::vector<ZrVector> &points, double x, double y)
{
    // The tolerance applies to each coordinate on its own and is far smaller than the gap between
    // neighbouring expected corners.
    return std::any_of(points.begin(), points.end(), [x, y](const ZrVector &p) {
        return std::fabs(p.x - x) < 1e-3 && std::fabs(p.y - y) < 1e-3;
    });
}

// Collects the texts of the functions flagged as boundaries, in the order they stand in the
// graph's own list.
QStringList boundaryTexts(const ZrGraphWidget &graph)
{
    QStringList out;
    for (const ZrFunction5 &f : graph.functions) {
        if (f.isBoundary)
            out << f.options.text;
    }
    return out;
}
} // namespace

class TestZrGraphShading : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrTestApp::clearSettings(); }

    void boundariesComeAndGoWithTheInequalities()
    {
        ZrGraphFixture fixture({"y>x"}, "-10", "10", "-5", "5");
        fixture.draw();
        ZrGraphWidget &graph = *fixture.graph;
        // One inequality makes the graph add four boundary functions, left, right, bottom and top,
        // each lying slightly inside the range that was asked for.
        QCOMPARE(boundaryTexts(graph),
            QStringList({"x>-9.9998", "x<9.99986", "y>-4.99988", "y<4.99983"}));
        QCOMPARE(graph.functions.size(), size_t(5));
        // A second draw must find the boundaries in place. Adding them again would make nine
        // functions.
        fixture.draw();
        QCOMPARE(graph.functions.size(), size_t(5));

        graph.removeBoundaryFunctions();
        // With an equation as the only function no inequality is left, so the next draw must
        // neither bring back the boundaries nor leave an old outline.
        graph.functions[0].options.text = QStringLiteral("y=x");
        graph.SetAllChange();
        fixture.draw();
        QVERIFY(boundaryTexts(graph).isEmpty());
        QVERIFY(graph.regionOutlines.empty());
        // Nothing flagged: nothing to do.
        QVERIFY(!graph.runRecalculation(graph.constants(), &graph.axisFlagNeeded));
    }

    void halfPlaneIsTracedSolid()
    {
        ZrGraphFixture fixture({"y>x"}, "-10", "10", "-5", "5");
        // Asks for the side where the inequality holds, here the part above the line.
        fixture.graph->options.frAgree = true;
        fixture.draw();
        const ZrGraphWidget &graph = *fixture.graph;
        QCOMPARE(graph.regionOutlines.size(), size_t(1));
        const ZrRegionOutline &region = graph.regionOutlines[0];
        QCOMPARE(region.kind, int(ZrRegionOutline::Polygon));
        QCOMPARE(region.functionIndex, 0);
        // Two corners (top left) and two edge crossings.
        const std::vector<ZrVector> &p = region.points;
        // The line y = x enters at the bottom boundary, x = -4.99988, and leaves at the top, x =
        // 4.99983. The two left corners complete the outline.
        QVERIFY(hasVertexNear(p, -9.9998, 4.99983));
        QVERIFY(hasVertexNear(p, -4.99988, -4.99988));
        QVERIFY(hasVertexNear(p, 4.99983, 4.99983));
        QVERIFY(hasVertexNear(p, -9.9998, -4.99988));
        // The bottom right corner lies below the line and would appear only if the wrong side had
        // been traced.
        QVERIFY(!hasVertexNear(p, 9.99986, -4.99988));
        // A rectangle left of the line's lowest point and the triangle above it.
        const double height = 4.99983 + 4.99988;
        // The height is 9.99971. The rectangle is about 4.99992 wide, which gives 49.998, and the
        // triangle has two legs of that height because the slope is 1, which gives 49.997.
        // Together that is about 99.995.
        const double expected = (9.9998 - 4.99988) * height + 0.5 * height * height;
        QVERIFY2(std::fabs(areaOf(p) - expected) < 0.01, qPrintable(QString::number(areaOf(p))));
    }

    void feasibleTriangleIsTracedSolid()
    {
        ZrGraphFixture fixture({"y>0", "x>0", "y<5-x"});
        fixture.draw();
        const ZrGraphWidget &graph = *fixture.graph;
        QCOMPARE(graph.regionOutlines.size(), size_t(1));
        const ZrRegionOutline &region = graph.regionOutlines[0];
        QCOMPARE(region.kind, int(ZrRegionOutline::Polygon));
        // The triangle satisfies all three inequalities at once, so it belongs to no single
        // function.
        QCOMPARE(region.functionIndex, -1);
        QVERIFY(hasVertexNear(region.points, 0, 0));
        QVERIFY(hasVertexNear(region.points, 5, 0));
        QVERIFY(hasVertexNear(region.points, 0, 5));
        // Both legs are 5 long, so the area is 5 * 5 / 2 = 12.5.
        QVERIFY(std::fabs(areaOf(region.points) - 12.5) < 0.01);
    }

    void shadingCases_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("frOnly");
        QTest::addColumn<bool>("frAgree");
        QTest::addColumn<bool>("frSolid");
        // Lists the function index of each expected outline in order, so a missing, extra or
        // swapped region fails the comparison.
        QTest::addColumn<QList<int>>("functionIndices");
        QTest::addColumn<int>("kind");
        // A lone inequality is reported under its own index 0 even with FROnly set; the last row
        // shows that two of them merge into -1.
        QTest::newRow("one inequality with FROnly: a half plane")
            << QStringList {"y>x"} << true << false << true << QList<int> {0} << 0;
        QTest::newRow("dots where it holds")
            << QStringList {"y>x"} << false << true << false << QList<int> {0} << 1;
        QTest::newRow("dots where it fails")
            << QStringList {"y>x"} << false << false << false << QList<int> {0} << 1;
        // The equation is function 0 and the inequality function 1, so the single outline must
        // carry index 1.
        QTest::newRow("an equation gets no dots")
            << QStringList {"y=x", "y>2"} << false << true << false << QList<int> {1} << 1;
        // Solid shading is asked for, yet each implicit inequality is expected as its own set of
        // dots.
        QTest::newRow("implicit inequalities keep both grids")
            << QStringList {"x^2+y^2<4", "x^2+y^2>1"} << false << true << true << QList<int> {0, 1}
            << 1;
        QTest::newRow("feasible dots")
            << QStringList {"y>x", "y<x+3"} << true << true << false << QList<int> {-1} << 1;
    }
    void shadingCases()
    {
        QFETCH(QStringList, texts);
        ZrGraphFixture fixture(texts, "-10", "10", "-5", "5");
        ZrOptionGraph4 &options = fixture.graph->options;
        QFETCH(bool, frOnly);
        QFETCH(bool, frAgree);
        QFETCH(bool, frSolid);
        options.frOnly = frOnly;
        options.frAgree = frAgree;
        options.frSolid = frSolid;
        options.frDivisions = 50;
        fixture.draw();
        QFETCH(QList<int>, functionIndices);
        QFETCH(int, kind);
        const std::vector<ZrRegionOutline> &regions = fixture.graph->regionOutlines;
        QList<int> indices;
        for (const ZrRegionOutline &region : regions) {
            indices << region.functionIndex;
            // The index list alone would not notice an outline of the wrong kind or one without
            // points.
            QCOMPARE(region.kind, kind);
            QVERIFY(!region.points.empty());
        }
        QCOMPARE(indices, functionIndices);
        // The side check below is written for y > x, so it runs only for the rows with that one
        // text.
        if (kind == ZrRegionOutline::Dots && texts == QStringList {"y>x"}) {
            // Every dot lies on the shaded side.
            const ZrPlane5 &plane = fixture.graph->plane;
            for (const ZrVector &dot : regions[0].points) {
                const ZrVector at = plane.pixelToValue(dot.toQPointF(), false);
                // The side follows from FRAgree: on or above the line when it is set, on or below
                // when it is not. The slack absorbs rounding in the conversion from pixels.
                QVERIFY(frAgree ? at.y >= at.x - 1e-6 : at.y <= at.x + 1e-6);
            }
        }
    }

    void anInequalityShadesTheSameSideBesideCurves_data()
    {
        QTest::addColumn<QStringList>("texts");
        // The inequality stands alone, then first, then between two curves, so its index changes
        // while the shaded side must not.
        QTest::newRow("alone") << QStringList {"y<2x+1"};
        QTest::newRow("beside a curve") << QStringList {"y<2x+1", "y=x^2-3x"};
        QTest::newRow("beside two curves") << QStringList {"y=x^2-3x", "y<2x+1", "y=sin(x)"};
    }
    void anInequalityShadesTheSameSideBesideCurves()
    {
        // The interview's defaults: only the feasible region, shaded where
        // it fails. A curve that is no inequality changes nothing.
        QFETCH(QStringList, texts);
        ZrGraphFixture fixture(texts, "-10", "10", "-5", "5");
        ZrOptionGraph4 &options = fixture.graph->options;
        options.frOnly = true;
        options.frAgree = false;
        options.frSolid = false;
        options.frDivisions = 50;
        fixture.draw();
        // The position in the text list is also the function's index, which the outline has to
        // report.
        const int inequality = int(texts.indexOf(QStringLiteral("y<2x+1")));
        const std::vector<ZrRegionOutline> &regions = fixture.graph->regionOutlines;
        QCOMPARE(regions.size(), size_t(1));
        QCOMPARE(regions[0].functionIndex, inequality);
        QVERIFY(!regions[0].points.empty());
        const ZrPlane5 &plane = fixture.graph->plane;
        for (const ZrVector &dot : regions[0].points) {
            const ZrVector at = plane.pixelToValue(dot.toQPointF(), false);
            // FRAgree is off, so the dots must lie where y < 2x + 1 fails, which is on or above
            // the line.
            QVERIFY2(at.y >= 2 * at.x + 1 - 1e-6,
                qPrintable(QStringLiteral("(%1, %2)").arg(at.x).arg(at.y)));
        }
    }

    void dotGridIsSquareInPixels()
    {
        ZrGraphFixture fixture({"y>x", "y<x+3"}, "-10", "10", "-10", "10", QSize(300, 600));
        fixture.graph->options.frSolid = false;
        fixture.graph->options.frDivisions = 100;
        fixture.graph->options.plane.standardGap = 0;
        fixture.draw();
        const ZrGraphWidget &graph = *fixture.graph;
        const ZrPlane5 &plane = graph.plane;
        const double w = plane.rightPixel() - plane.leftPixel();
        const double h = plane.bottomPixel() - plane.topPixel();
        // Twice as tall as wide: n = w / 5 rows, half as many columns.
        QVERIFY(h > 1.9 * w && w / 5 < 100);
        // For a plane of 300 by 600 pixels this gives 60 rows and 30 columns, cells of 10 by 10
        // pixels and a dot radius of 300 / (2.5 * 30) = 4. The 100 divisions asked for don't
        // apply, because a fifth of the width is less.
        const int rows = int(w / 5);
        const int columns = int(rows * (w / h));
        QCOMPARE(graph.regionDotRadius, w / (2.5 * columns));
        QCOMPARE(graph.regionOutlines.size(), size_t(1));
        // Dots of one column share the same x, so the sizes of the sets count the columns and rows
        // that hold a dot.
        QSet<double> xs, ys;
        for (const ZrVector &dot : graph.regionOutlines[0].points) {
            xs.insert(dot.x);
            ys.insert(dot.y);
        }
        // A grid of n steps has n + 1 lines, hence the upper limit. The lower one only asks for
        // half, since the strip need not put a dot on every line.
        QVERIFY(xs.size() <= columns + 1 && xs.size() > columns / 2);
        QVERIFY(ys.size() <= rows + 1 && ys.size() > rows / 2);
        // The spacing is square in pixels.
        QVERIFY(std::fabs(w / columns - h / rows) < 1.0);
    }

    /// The dots of y < c x^p on logarithmic axes cover the side the
    /// inequality rejects as on linear ones, rows and columns spaced evenly
    /// on the page.
    void dotsOnLogarithmicAxesCoverTheirSide_data()
    {
        QTest::addColumn<QString>("text");
        // The factor and exponent repeat the text as numbers, so that the test can work out the
        // boundary without the graph's own evaluation.
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("p");
        QTest::addColumn<bool>("logX");
        QTest::addColumn<bool>("logY");
        // The order is x minimum, x maximum, y minimum, y maximum. An axis with a logarithmic
        // scale starts above zero, where the logarithm exists.
        QTest::addColumn<QStringList>("ranges");
        QTest::newRow("log y") << "y<x^2" << 1.0 << 2.0 << false << true
                               << QStringList {"-10", "10", "0.1", "1000"};
        QTest::newRow("log x") << "y<0.5x" << 0.5 << 1.0 << true << false
                               << QStringList {"0.1", "100", "-10", "50"};
        QTest::newRow("log x and y") << "y<2x^3" << 2.0 << 3.0 << true << true
                                     << QStringList {"0.1", "100", "0.01", "10000"};
        QTest::newRow("linear") << "y<x^2" << 1.0 << 2.0 << false << false
                                << QStringList {"-10", "10", "-5", "100"};
    }
    void dotsOnLogarithmicAxesCoverTheirSide()
    {
        QFETCH(QString, text);
        QFETCH(double, c);
        QFETCH(double, p);
        QFETCH(bool, logX);
        QFETCH(bool, logY);
        QFETCH(QStringList, ranges);
        ZrGraphFixture fixture({text}, ranges[0], ranges[1], ranges[2], ranges[3], QSize(600, 600));
        ZrOptionGraph4 &options = fixture.graph->options;
        options.frAgree = false;
        options.frSolid = false;
        options.frDivisions = 40;
        options.plane.xAxis.logScale = logX;
        options.plane.yAxis.logScale = logY;
        // The axis scales changed after the fixture was built, so everything is flagged for
        // recalculation before the draw.
        fixture.graph->SetAllChange();
        fixture.draw();
        const ZrPlane5 &plane = fixture.graph->plane;
        const std::vector<ZrRegionOutline> &regions = fixture.graph->regionOutlines;
        QCOMPARE(regions.size(), size_t(1));
        const std::vector<ZrVector> &dots = regions[0].points;
        // Without a minimum number of dots the loops below could succeed by having nothing to
        // check.
        QVERIFY(dots.size() > 20);
        // Negating the comparison makes points on the curve count as rejected, as they are for a
        // strict inequality.
        const auto rejected = [c, p](ZrVector at) { return !(at.y < c * std::pow(at.x, p)); };
        QSet<double> rowSet, columnSet;
        // A dot is its grid point's pixel: within half a pixel of it.
        const auto rejectedNear = [&](QPointF pixel) {
            // Rounding to a pixel can push a dot just across the curve, so one rejected position
            // among the centre and the four half-pixel steps is enough.
            for (const QPointF step : {QPointF(0, 0), QPointF(0.5, 0), QPointF(-0.5, 0),
                     QPointF(0, 0.5), QPointF(0, -0.5)})
                if (rejected(plane.pixelToValue(pixel + step, false)))
                    return true;
            return false;
        };
        for (const ZrVector &dot : dots) {
            QVERIFY(rejectedNear(dot.toQPointF()));
            rowSet.insert(dot.y);
            columnSet.insert(dot.x);
        }
        // Evenly spaced on the page.
        for (QSet<double> *set : {&rowSet, &columnSet}) {
            // A QSet has no order, so the places must be sorted before neighbours can be
            // subtracted.
            QList<double> places = set->values();
            std::sort(places.begin(), places.end());
            QVERIFY(places.size() > 3);
            // The extreme starting values make the first gap replace both.
            double least = 1e300, most = 0;
            for (int k = 1; k < places.size(); ++k) {
                least = std::min(least, places[k] - places[k - 1]);
                most = std::max(most, places[k] - places[k - 1]);
            }
            // Rounding to pixels makes gaps differ a little: 14 and 16 pass, as 16 is below 21. A
            // skipped row with gaps of 15 and 30 fails, as 30 is above 22.5.
            QVERIFY2(most < 1.5 * least, qPrintable(QStringLiteral("%1 %2").arg(least).arg(most)));
        }
        // Every point of the rejected side, a dot spacing from its boundary,
        // has a dot beside it.
        const double spacing = std::max(plane.rightPixel() - plane.leftPixel(),
                                   plane.bottomPixel() - plane.topPixel())
            / 20;
        // The spacing above is a twentieth of the longer side, about two steps of a grid with 40
        // divisions. The samples run from 1 to 29 in each direction, which leaves out the edges of
        // the view.
        const int samples = 30;
        for (int i = 1; i < samples; ++i)
            for (int j = 1; j < samples; ++j) {
                const QPointF at(
                    plane.leftPixel() + (plane.rightPixel() - plane.leftPixel()) * i / samples,
                    plane.topPixel() + (plane.bottomPixel() - plane.topPixel()) * j / samples);
                bool inside = true;
                // A sample counts only if it and the four points one spacing away are all within
                // the view and rejected. The limits are tested first, so positions outside the
                // view are never converted.
                for (const QPointF step : {QPointF(spacing, 0), QPointF(-spacing, 0),
                         QPointF(0, spacing), QPointF(0, -spacing), QPointF(0, 0)})
                    inside = inside && at.x() + step.x() > plane.leftPixel()
                        && at.x() + step.x() < plane.rightPixel()
                        && at.y() + step.y() > plane.topPixel()
                        && at.y() + step.y() < plane.bottomPixel()
                        && rejected(plane.pixelToValue(at + step, false));
                // Near the curve or the edge of the view a dot may rightly be absent, so those
                // samples prove nothing.
                if (!inside)
                    continue;
                // One dot closer than the spacing is enough; a hole in the grid leaves some sample
                // without any.
                const bool near = std::any_of(dots.begin(), dots.end(), [&](const ZrVector &dot) {
                    return std::hypot(dot.x - at.x(), dot.y - at.y()) < spacing;
                });
                const ZrVector value = plane.pixelToValue(at, false);
                QVERIFY2(near, qPrintable(QStringLiteral("(%1, %2)").arg(value.x).arg(value.y)));
            }
    }

    /// A dot grid that would reach the paint limit, which no record is
    /// painted at, is thinned to every k-th column and row with dots k
    /// times wider: the region stays shaded, whatever its share of the view.
    void denseDotGridsAreThinnedAndPainted_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("frOnly");
        QTest::addColumn<bool>("frSolid");
        QTest::addColumn<int>("shaded");
        // The solid option is on, but with the implicit circle among the inequalities the shared
        // region is still expected as dots.
        QTest::newRow("feasible region with a circle")
            << QStringList {"y<2x+1", "x^2+y^2<144", "y>-9.5", "x<9.5", "y>x-15"} << true << true
            << -1;
        QTest::newRow("half plane, solid off") << QStringList {"y<2x+1"} << false << false << 0;
        // The side where the relation fails is shaded, as FRAgree is off.
        QTest::newRow("implicit half plane") << QStringList {"x^2+y^2<4"} << false << true << 0;
    }
    void denseDotGridsAreThinnedAndPainted()
    {
        QFETCH(QStringList, texts);
        QFETCH(int, shaded);
        ZrGraphFixture fixture(texts);
        ZrGraphWidget &graph = *fixture.graph;
        QFETCH(bool, frOnly);
        QFETCH(bool, frSolid);
        graph.options.frOnly = frOnly;
        graph.options.frSolid = frSolid;
        fixture.draw();
        QCOMPARE(graph.regionOutlines.size(), size_t(1));
        const ZrRegionOutline &region = graph.regionOutlines[0];
        QCOMPARE(region.kind, int(ZrRegionOutline::Dots));
        QCOMPARE(region.functionIndex, shaded);
        const size_t count = region.points.size();
        // The count must stay below the limit, because a set that reaches it would not be painted.
        QVERIFY2(count < size_t(ZrRegionOutline::paintLimit), qPrintable(QString::number(count)));
        // The lower limit catches thinning that goes too far and leaves the region almost bare.
        QVERIFY2(count > size_t(ZrRegionOutline::paintLimit) / 8,
            qPrintable(QString::number(count) + " " + QString::number(region.dotStride)));
        // A stride of 1 would mean that the grid was never thinned and the case tests nothing.
        QVERIFY(region.dotStride >= 2);
        // The dots lie in the region (those on its edge may round out).
        size_t inside = 0;
        for (const ZrVector &dot : region.points) {
            const ZrVector at = graph.plane.pixelToValue(dot.toQPointF(), false);
            // For the shared region a dot has to satisfy every inequality. For a single function
            // its answer has to equal FRAgree, so with the option off the dots that fail the
            // inequality are the ones counted.
            inside += shaded < 0
                ? graph.satisfiesAllInequalities(at.x, at.y)
                : graph.functions[0].satisfiesInequality(at, true) == graph.options.frAgree;
        }
        // Up to one percent may fall outside: of 1000 dots more than 990 have to be inside.
        QVERIFY2(inside > count * 99 / 100, qPrintable(QString::number(count - inside)));
        ZrRecordingPaintDevice device(fixture.image.size());
        {
            // The inner block ends the painter before the recorded calls are read.
            QPainter painter(&device);
            graph.paintRegions(&painter);
        }
        const QVector<ZrPaintRecord> rects = device.recordsOf(ZrPaintRecord::Rect);
        // Each dot must arrive as exactly one rectangle, so none is dropped while painting.
        QCOMPARE(size_t(rects.size()), count);
        // The side is the dot's diameter times the stride, cut to whole pixels: a radius of 1.3
        // with a stride of 3 gives 7.8 and so 7.
        const int side = int(2 * graph.regionDotRadius * region.dotStride);
        QCOMPARE(rects.front().rect.width(), double(side));
    }

    void hostilePlanesFinish_data()
    {
        QTest::addColumn<int>("divisions");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("range");
        // Zero and negative divisions, a plane too narrow for a grid and enormous ranges could
        // each upset a step size or a loop count. The main check is that drawing returns at all.
        QTest::newRow("no divisions") << 0 << QSize(400, 400) << "10";
        QTest::newRow("negative divisions") << -5 << QSize(400, 400) << "10";
        QTest::newRow("three pixels wide") << 200 << QSize(3, 400) << "10";
        QTest::newRow("huge ranges") << 500 << QSize(400, 400) << "100000000000000000";
    }
    void hostilePlanesFinish()
    {
        QFETCH(int, divisions);
        QFETCH(QSize, size);
        QFETCH(QString, range);
        ZrGraphFixture fixture({"y>x", "y<2x+1"}, "-" + range, range, "-" + range, range, size);
        fixture.graph->options.frDivisions = divisions;
        fixture.graph->options.frSolid = false;
        fixture.draw();
        // The second draw shades each inequality by itself, so both ways of building regions meet
        // the same plane.
        fixture.graph->options.frOnly = false;
        fixture.graph->SetAllChange();
        fixture.draw();
        // The largest setting is 500 divisions, which gives at most 501 lines each way. An outline
        // without points is accepted here.
        for (const ZrRegionOutline &region : fixture.graph->regionOutlines)
            QVERIFY(region.points.size() <= 501 * 501);
    }

    void crossingAtARunsLastSampleFinishes()
    {
        // y = x reaches the top boundary at the end of its run.
        ZrGraphFixture fixture({"y>x", "y<x+20"}, "-10", "10", "-10", "10");
        // With FROnly off each inequality is shaded separately, so y > x is outlined on its own up
        // to the corner (10, 10), where the line meets the top boundary.
        fixture.graph->options.frOnly = false;
        fixture.draw();
        // Requires a region to exist, since the loop below would pass on an empty list.
        QVERIFY(!fixture.graph->regionOutlines.empty());
        for (const ZrRegionOutline &region : fixture.graph->regionOutlines)
            QVERIFY(region.points.size() <= 201 * 201);
    }
};

ZR_TEST_MAIN(TestZrGraphShading)
#include "tst_zrgraphshading.moc"
