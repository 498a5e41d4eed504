/*
 * Tests the graph widget without the editor tools: construction and ownership, drawing and its
 * signals, export, ordering of functions, inequalities, preferences and copying. Most tests build
 * a fixture from function texts and draw it first, because the drawing calculates what they then
 * read. Painting is checked through a recording device, whose list of records gives the order,
 * pens and shapes. Several tests put regions or marks straight into the graph after the draw and
 * call a single paint method, so that nothing else gets into the result.
 */
#include "ZrAnnotationList.h"
#include "ZrConstant.h"
#include "ZrExec.h"
#include "ZrGraphFixture.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrUndoList.h"
#include "ZrUndoRec.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {
/// A record that changes nothing, so that an undo group exists.
class NoChange : public ZrUndoRec
{
public:
    // Both are empty on purpose: what the test watches is the graph's reaction to an undo, not a
    // change of state.
    void undo() override { }
    void redo() override { }
};

// Gives the index of the first match, or -1 when there is none. The index doubles as the painting
// order, since the records are stored in the order they were drawn.
int indexOfFirst(const QVector<ZrPaintRecord> &records,
    const std::function<bool(const ZrPaintRecord &)> &matches, int from = 0)
{
    for (int i = from; i < records.size(); ++i) {
        if (matches(records[i]))
            return i;
    }
    return -1;
}

// Spaces the points evenly round a circle of radius 3 about the origin: with 8 points, k = 2 gives
// t = pi/2 and the point (0, 3). The number of points is what the limit test varies, and an index
// of -1 ties the region to no function.
ZrRegionOutline squareRegion(int functionIndex, int points)
{
    ZrRegionOutline region(functionIndex, ZrRegionOutline::Polygon);
    for (int k = 0; k < points; ++k) {
        const double t = 2 * zrPi * k / points;
        region.points.push_back(ZrVector(3 * std::cos(t), 3 * std::sin(t)));
    }
    return region;
}
} // namespace

class TestZrGraphWidget : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before each test and each data row, so stored settings from one cannot
    // change the defaults another expects.
    void init() { ZrTestApp::clearSettings(); }

    void constructionAndOwnership()
    {
        // With no set passed in, the widget makes a constant set and owns it. With both flags off
        // it gets neither annotations nor an undo list.
        ZrGraphWidget own(nullptr, false, false, 1.0);
        QVERIFY(own.constants() && own.ownsConstantSet);
        QVERIFY(!own.annotations && !own.undoList());
        QCOMPARE(own.objectName(), QStringLiteral("ZrGraph5Widget"));
        QCOMPARE(own.size(), QSize(861, 879));
        QCOMPARE(own.contextMenuPolicy(), Qt::PreventContextMenu);
        QVERIFY(own.hasMouseTracking() && own.autoFillBackground());
        QCOMPARE(own.palette().brush(QPalette::Window).color(), QColor(Qt::white));
        QCOMPARE(own.description(), QStringLiteral("Empty"));
        QVERIFY(!own.annotationOptions.equationOptions.useStandardFont);
        QVERIFY(own.layoutTables && !own.needsRecalculation());

        ZrConstantSet set;
        {
            ZrGraphWidget shared(&set, true, true, 1.0);
            QVERIFY(!shared.ownsConstantSet && shared.constants() == &set);
            QVERIFY(shared.annotations && shared.undoList());
        }
        // The widget was destroyed at the end of the block above. The set can still be read, so a
        // set passed in is not deleted with the graph.
        QCOMPARE(set.constant(0)->name(), QStringLiteral("a"));
    }

    void firstDrawLaysOutAndReports()
    {
        ZrGraphFixture fixture({"y=x^2", "y=2x+1"});
        // The spies are connected before the first draw, as that is when the signals are sent.
        QSignalSpy rect(fixture.graph.get(), &ZrGraphWidget::rectChanged);
        QSignalSpy shown(fixture.graph.get(), &ZrGraphWidget::showConstants);
        QSignalSpy hidden(fixture.graph.get(), &ZrGraphWidget::hideConstants);
        fixture.draw();
        QCOMPARE(rect.count(), 1);
        // The draw reports either that constants are shown or that they are hidden, not both.
        // Neither function has a constant in it, so it is hidden.
        QCOMPARE(shown.count() + hidden.count(), 1);
        QCOMPARE(hidden.count(), 1);
        QCOMPARE(fixture.graph->widthMm, 264);
        QCOMPARE(fixture.graph->aspect(), 1.0);
        QCOMPARE(fixture.graph->description(), QStringLiteral("y=x^2"));
        QVERIFY(!fixture.graph->needsRecalculation());
        fixture.draw();
        // A second draw with nothing changed does not report the rectangle again.
        QCOMPARE(rect.count(), 1);

        // The first function that uses a constant, so the next draw reports them as shown.
        fixture.add(QStringLiteral("y=a*x"));
        fixture.draw();
        QCOMPARE(shown.count(), 1);
        // The page marks the set from all its graphs; the graph answers its own.
        QCOMPARE(fixture.graph->constantsInUse(), 1u);
        QVERIFY(fixture.graph->updateConstantsInUse(&fixture.constants));
        // Only a occurs in the functions, so b has to stay hidden.
        QVERIFY(fixture.constants.constant(0)->isVisible());
        QVERIFY(!fixture.constants.constant(1)->isVisible());
    }

    void undoFlagsTheGraphUntilTheNextDraw()
    {
        ZrGraphFixture fixture({"y=x"});
        fixture.draw();
        ZrUndoList *undo = fixture.graph->undoList();
        undo->beginGroup();
        undo->push(new NoChange);
        undo->endGroup();
        fixture.graph->undo();
        QVERIFY(fixture.graph->needsRecalculation());
        // Asked twice because the question must not clear the flag; the draw below does that.
        QVERIFY(fixture.graph->needsRecalculation());
        fixture.draw();
        QVERIFY(!fixture.graph->needsRecalculation());
    }

    void animationTicksRepaintOnce()
    {
        // Declared before the graph, so the sets are destroyed after it and it does not outlive a
        // set it is connected to.
        ZrConstantSet first, second;
        ZrGraphWidget graph(nullptr, false, false, 1.0);
        QSignalSpy updates(&graph, &ZrGraphicBase::needUpdate);
        QVERIFY(graph.setConstantSet(&first));
        // Setting the same set again must not connect it a second time, or one tick would ask for
        // two updates.
        QVERIFY(graph.setConstantSet(&first));
        emit first.animateTick(0);
        QCOMPARE(updates.count(), 1);
        QVERIFY(graph.setConstantSet(&second));
        // The first set was replaced, so its ticks no longer reach the graph and the count stays
        // at 1.
        emit first.animateTick(0);
        QCOMPARE(updates.count(), 1);
        emit second.animateTick(2);
        QCOMPARE(updates.count(), 2);
        // A null set is refused and the graph keeps the one it has.
        QVERIFY(!graph.setConstantSet(nullptr));
        QCOMPARE(graph.constants(), &second);
    }

    void renderCentresTheGraph()
    {
        ZrGraphFixture fixture({"y=x"});
        fixture.draw();
        QImage target(200, 100, QImage::Format_ARGB32);
        target.fill(Qt::black);
        QPainter painter(&target);
        fixture.graph->render(&painter, Qt::red, 0, 0, 200, 100);
        // The page is 1000 by 1000 and the target 200 by 100, so the smaller scale, 100/1000 =
        // 0.1, is used. The graph is then 100 wide, which leaves (200 - 100) / 2 = 50 on the left.
        QCOMPARE(painter.worldTransform(), QTransform(0.1, 0, 0, 0.1, 50, 0));
        painter.end();
        // Both pixels are in the side margins, outside the graph's 50 to 150, so the background
        // has to fill the whole target and not just the page.
        QCOMPARE(target.pixelColor(10, 50), QColor(Qt::red));
        QCOMPARE(target.pixelColor(190, 50), QColor(Qt::red));
        QCOMPARE(fixture.graph->pageRect(), QRect(0, 0, 1000, 1000));

        // A graph without height fills the target and draws nothing else.
        ZrGraphWidget empty(nullptr, false, true, 1.0);
        QImage blank(40, 40, QImage::Format_ARGB32);
        QPainter blankPainter(&blank);
        empty.render(&blankPainter, Qt::green, 0, 0, 40, 40);
        blankPainter.end();
        QCOMPARE(blank.pixelColor(20, 20), QColor(Qt::green));
    }

    void functionOrder_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<double>("x");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<QList<bool>>("tied");
        // Function indices from the lowest value to the highest: at x = 0 the values are 0, 1 and
        // -1, which gives 2, 0, 1. The tied list has one entry more than there are functions.
        QTest::newRow("ascending")
            << QStringList {"y=x", "y=x+1", "y=x-1"} << 0.0 << QList<int> {2, 0, 1}
            << QList<bool> {false, false, false, false};
        // At x = 1 the values are 2, 1 and 1. Functions 1 and 2 tie and stay in the order they
        // were entered. The flags go by place in the order, so the first two are set, not those at
        // indices 1 and 2.
        QTest::newRow("ties keep their order")
            << QStringList {"y=2", "y=x^2", "y=1"} << 1.0 << QList<int> {1, 2, 0}
            << QList<bool> {true, true, false, false};
        // sqrt(-1) is undefined, so function 0 is not listed by its index. Its place at the end
        // holds 3, which is no index of the two functions.
        QTest::newRow("undefined last") << QStringList {"y=sqrt(x)", "y=3"} << -1.0
                                        << QList<int> {1, 3} << QList<bool> {false, false, false};
        QStringList fourteen;
        for (int k = 0; k < 14; ++k)
            fourteen << QStringLiteral("y=x-%1").arg(k);
        QList<int> reversed;
        for (int k = 13; k >= 0; --k)
            reversed << k;
        // At x = 0.5 the value falls as k rises, so the order is 13 down to 0, with 14 + 1 flags.
        QTest::newRow("fourteen") << fourteen << 0.5 << reversed << QList<bool>(15, false);
    }
    void functionOrder()
    {
        QFETCH(QStringList, texts);
        QFETCH(double, x);
        ZrGraphFixture fixture(texts);
        fixture.draw();
        const ZrGraphWidget::FunctionOrder result = fixture.graph->functionOrderAt(x);
        QFETCH(QList<int>, order);
        QFETCH(QList<bool>, tied);
        QCOMPARE(QList<int>(result.order.begin(), result.order.end()), order);
        QCOMPARE(QList<bool>(result.tied.begin(), result.tied.end()), tied);
    }

    void satisfiesTheInequalities()
    {
        ZrGraphFixture fixture({"y>x", "y<5-x", "y=x^2"}, "-10", "10", "-5", "5");
        fixture.graph->options.frOnly = false;
        fixture.draw();
        ZrGraphWidget &graph = *fixture.graph;
        QCOMPARE(graph.inequalityCount(), 2 + ZrGraphWidget::boundaryCount);
        QCOMPARE(graph.userFunctionCount(), 3);
        // The boundaries follow the three user functions as inequalities of their own, and the top
        // one lies slightly inside the typed bound of 5.
        QCOMPARE(graph.functions[6].options.text, QStringLiteral("y<4.99983"));
        // At (0, 1) both inequalities hold, 1 > 0 and 1 < 5. The equation does not, as 1 is not 0,
        // and it has no say here.
        QVERIFY(graph.satisfiesAllInequalities(0, 1));
        QVERIFY(!graph.satisfiesAllInequalities(0, -1));
        QVERIFY(!graph.satisfiesAllInequalities(0, 6));
        // Outside the boundaries.
        QVERIFY(!graph.satisfiesAllInequalities(-9.99999, 0));
        // The left boundary lies between -9.99999 and -9.99985, a little inside -10.
        QVERIFY(graph.satisfiesAllInequalities(-9.99985, 0));

        // Positions in the function list: three user functions at 0 to 2, then the boundaries in
        // this order.
        const int left = 3, right = 4, bottom = 5, top = 6;
        QVERIFY(graph.functions[size_t(left)].isBoundary);
        QVERIFY(graph.satisfiesBoundedInequality(0, 1, 0, 0, left, true));
        QVERIFY(graph.satisfiesBoundedInequality(0, 1, 0, right, 0, true));
        QVERIFY(graph.satisfiesBoundedInequality(-9.9998, 4.99983, 0, left, top, true));
        // Fails although the point satisfies function 0. In the calls that succeed, the two
        // limiting indices are boundaries or the tested function itself, and function 1 is
        // neither.
        QVERIFY(!graph.satisfiesBoundedInequality(0, 1, 0, 1, left, true));
        QVERIFY(!graph.satisfiesBoundedInequality(0, 1, 0, 0, 1, true));
        QVERIFY(!graph.satisfiesBoundedInequality(0, 1, 0, left, top, false));
        // The last argument is the wanted answer: at (0, -1) y > x is false, and false is what is
        // asked for.
        QVERIFY(graph.satisfiesBoundedInequality(0, -1, 0, left, top, false));
        // An index past the end of the functions, 99, gives false and is not looked up.
        QVERIFY(!graph.satisfiesBoundedInequality(0, -1, 0, bottom, 99, false));
        // The equation counts as satisfied.
        QVERIFY(graph.satisfiesBoundedInequality(0, 7, 2, left, top, true) == false);
        // At (0, 4) the equation y = x^2 does not hold, yet the answer is true. The point (0, 7)
        // was turned down, and 7 is above the top boundary.
        QVERIFY(graph.satisfiesBoundedInequality(0, 4, 2, left, top, true));
        QVERIFY(graph.onlyBasicRelations());
    }

    void preferencesCopyOnlyTheirFields()
    {
        ZrGraphFixture fixture({"y=x"});
        ZrOptionGraph4 prefs;
        prefs.frAgree = true;
        // This field, dpArea, pointSize and the axis maximum are set so as to show that they are
        // not copied: the graph must keep its own values for them.
        prefs.frOnly = false;
        prefs.frDivisions = 99;
        prefs.joinDomainJumps = false;
        prefs.dpArea = 1;
        prefs.functions[0].endCircleSize = 11;
        prefs.functions[0].pointDiscontinuitySize = 12;
        prefs.functions[4].vectorArrowSize = 13;
        prefs.functions[4].pointSize = 40;
        prefs.plane.keyZoomRatio = 2.0;
        prefs.plane.backgroundColor = Qt::yellow;
        prefs.plane.xAxis.arrowSize = 21;
        prefs.plane.yAxis.blankUnderScale = true;
        prefs.plane.xAxis.max = QStringLiteral("99");
        ZrOptionGraph4 &options = fixture.graph->options;
        fixture.graph->applyPreferences(prefs);
        QVERIFY(options.frAgree && options.frOnly && !options.joinDomainJumps);
        QCOMPARE(options.frDivisions, 99);
        // Still the graph's own 4 and not the 1 from the preferences.
        QCOMPARE(options.dpArea, 4);
        QCOMPARE(options.functions[0].endCircleSize, 11);
        QCOMPARE(options.functions[4].vectorArrowSize, 13);
        QCOMPARE(options.functions[4].pointSize, 5);
        QCOMPARE(options.plane.keyZoomRatio, 2.0);
        QCOMPARE(options.plane.backgroundColor, QColor(Qt::yellow));
        QCOMPARE(options.plane.xAxis.arrowSize, 21);
        QVERIFY(options.plane.yAxis.blankUnderScale);
        QCOMPARE(options.plane.xAxis.max, QStringLiteral("10"));
        // The sizes reach the functions already in the graph as well as the options kept for each
        // place.
        QCOMPARE(fixture.function(0).options.endCircleSize, 11);
        QCOMPARE(fixture.function(0).options.pointDiscontinuitySize, 12);
    }

    void paintOrder()
    {
        // The first function ends at (1, 1) and the second starts at (1, 5). Both ends are closed
        // and at the same x, so there is one jump to join.
        ZrGraphFixture fixture({"y=x;(-10,1]", "y=5;[1,10)"});
        fixture.draw();
        ZrGraphWidget &graph = *fixture.graph;
        QCOMPARE(graph.joinMarks.size(), 1);
        // Added after the draw, and the painting below is called directly.
        graph.regionOutlines.push_back(squareRegion(-1, 8));
        ZrRecordingPaintDevice device(QSize(1000, 1000));
        {
            // The painter goes out of scope before the records are read, so its painting has ended
            // by then.
            QPainter painter(&device);
            graph.paintGraph(&painter, 1, false);
        }
        const QVector<ZrPaintRecord> &records = device.records();
        // The alpha of 60 tells a region's fill from other polygons.
        const int region = indexOfFirst(records, [](const ZrPaintRecord &r) {
            return r.kind == ZrPaintRecord::Polygon && r.brush.color().alpha() == 60;
        });
        const QColor curve = fixture.function(0).options.pen.pen.color();
        const int axis = indexOfFirst(records, [](const ZrPaintRecord &r) {
            return r.kind == ZrPaintRecord::Line && r.pen.color() == Qt::black;
        });
        const int function = indexOfFirst(records, [curve](const ZrPaintRecord &r) {
            return r.kind == ZrPaintRecord::Polyline && r.pen.color() == curve;
        });
        const int join = indexOfFirst(records, [](const ZrPaintRecord &r) {
            return r.kind == ZrPaintRecord::Line && r.pen.style() == Qt::DotLine
                && r.pen.color() == QColor(128, 128, 128);
        });
        // Regions go underneath, then the axes, the curves and the join marks. Testing region >= 0
        // is enough to show that all four were found, since the others must each be greater than
        // the one before.
        QVERIFY(region >= 0 && axis > region && function > axis && join > function);
        QVERIFY(!graph.plane.xAxis->options.useAltNotation);

        // Without joins neither the join marks nor the dotted jump marks.
        graph.options.joinDomainJumps = false;
        graph.plotMarks.append(ZrPlotMark(ZrPlotMark::DottedLine, QPointF(1, 1), QPointF(5, 5), 3,
            fixture.function(0).options.pen));
        device.clear();
        {
            QPainter painter(&device);
            graph.paintPlotMarks(&painter, 1.0);
        }
        QCOMPARE(indexOfFirst(device.records(),
                     [](const ZrPaintRecord &r) { return r.pen.style() == Qt::DotLine; }),
            -1);
    }

    void complexFunctionsFlagTheAxesAndExportsKeepNumbers()
    {
        ZrGraphFixture fixture({"z=2+3i"});
        fixture.draw();
        QVERIFY(fixture.graph->axisFlagNeeded);
        // A complex function switches the axis labels to the other notation on the live graph,
        // while the export below must still draw the plain 10.
        QVERIFY(fixture.graph->plane.xAxis->options.useAltNotation);
        ZrRecordingPaintDevice device(QSize(1000, 1000));
        {
            QPainter painter(&device);
            fixture.graph->render(&painter, Qt::white, 0, 0, 1000, 1000);
        }
        QVERIFY(device.textDrawn().contains(QStringLiteral("10")));
    }

    void regionsPaintWithinTheirLimits_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("painted");
        // The limit is exclusive: 9999 points are painted and 10000 are not.
        QTest::newRow("9999") << 9999 << true;
        QTest::newRow("10000") << 10000 << false;
    }
    void regionsPaintWithinTheirLimits()
    {
        QFETCH(int, points);
        QFETCH(bool, painted);
        ZrGraphFixture fixture({"y=x"});
        fixture.draw();
        fixture.graph->regionOutlines.push_back(squareRegion(0, points));
        ZrRecordingPaintDevice device(QSize(1000, 1000));
        {
            QPainter painter(&device);
            fixture.graph->paintRegions(&painter);
        }
        const QVector<ZrPaintRecord> polygons = device.recordsOf(ZrPaintRecord::Polygon);
        QCOMPARE(polygons.size(), painted ? 1 : 0);
        if (painted) {
            QCOMPARE(polygons[0].points.size(), points);
            QCOMPARE(polygons[0].pen.style(), Qt::NoPen);
            // A region that belongs to a function takes the colour of that function's pen, made
            // translucent.
            QColor expected = fixture.function(0).options.pen.pen.color();
            expected.setAlpha(60);
            QCOMPARE(polygons[0].brush.color(), expected);
        }
    }

    void dotsAreSquaresOfTheRadius()
    {
        ZrGraphFixture fixture;
        fixture.draw();
        ZrGraphWidget &graph = *fixture.graph;
        ZrRegionOutline dots(-1, ZrRegionOutline::Dots);
        dots.points = {ZrVector(10.7, 20.2), ZrVector(30, 40)};
        graph.regionOutlines.push_back(dots);
        graph.regionDotRadius = 2.5;
        ZrRecordingPaintDevice device(QSize(1000, 1000));
        {
            QPainter painter(&device);
            graph.paintRegions(&painter);
            // Painted a second time with a tiny radius, so two dots give four records in all.
            graph.regionDotRadius = 0.2;
            graph.paintRegions(&painter);
        }
        const QVector<ZrPaintRecord> rects = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 4);
        // The corner is the point less the radius, cut to whole pixels: 10.7 - 2.5 = 8.2 gives 8
        // and 20.2 - 2.5 = 17.7 gives 17. The side is twice the radius, 5.
        QCOMPARE(rects[0].rect, QRectF(8, 17, 5, 5));
        QCOMPARE(rects[1].rect, QRectF(27, 37, 5, 5));
        // Twice 0.2 is less than a pixel, so the side is held at 1 and the dot does not vanish.
        QCOMPARE(rects[2].rect, QRectF(10, 20, 1, 1));
        QCOMPARE(rects[0].brush, graph.options.frBrush);
    }

    void copyIsIndependent()
    {
        ZrGraphFixture fixture({"y=x^2", "y>x-3"});
        fixture.graph->annotations->append(new ZrAnnotation);
        fixture.draw();
        auto copy = std::make_unique<ZrGraphWidget>(nullptr, false, true, 1.0);
        copy->copyFrom(*fixture.graph);
        QCOMPARE(copy->functions.size(), fixture.graph->functions.size());
        // A function points to the plane it is drawn on, so the copy has to redirect it to its own
        // plane. Left alone, it would point into the source, which is destroyed below.
        QCOMPARE(copy->functions[0].plane, &copy->plane);
        QCOMPARE(copy->annotations->items.size(), 1);
        QCOMPARE(copy->regionOutlines.size(), fixture.graph->regionOutlines.size());
        fixture.graph.reset();
        // Forces a new calculation now that the source is gone, so the regions checked at the end
        // cannot depend on it.
        copy->SetAllChange();
        QImage image(500, 500, QImage::Format_ARGB32);
        QPainter painter(&image);
        copy->drawPage(&painter, QRect(0, 0, 500, 500));
        QVERIFY(!copy->regionOutlines.empty());
    }

    void doubleClickAsksForTheSelectTool()
    {
        ZrGraphFixture fixture({"y=x"});
        ZrGraphWidget viewer(nullptr, false, false, 1.0);
        for (ZrGraphWidget *graph : {fixture.graph.get(), &viewer}) {
            graph->show();
            // The widgets have to be on screen before the double clicks are sent.
            QVERIFY(QTest::qWaitForWindowExposed(graph));
        }
        QSignalSpy edited(fixture.graph.get(), &ZrGraphWidget::changeToSelectMode);
        QSignalSpy viewed(&viewer, &ZrGraphWidget::changeToSelectMode);
        QTest::mouseDClick(fixture.graph.get(), Qt::LeftButton, {}, QPoint(100, 100));
        QTest::mouseDClick(fixture.graph.get(), Qt::RightButton, {}, QPoint(100, 100));
        QTest::mouseDClick(&viewer, Qt::LeftButton, {}, QPoint(100, 100));
        // Three double clicks but one request: the right button does not count, and neither does a
        // graph built without the editing flags.
        QCOMPARE(edited.count(), 1);
        QCOMPARE(viewed.count(), 0);
    }
};

ZR_TEST_MAIN(TestZrGraphWidget)
#include "tst_zrgraphwidget.moc"
