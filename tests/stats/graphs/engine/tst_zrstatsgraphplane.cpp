/*
 * Exercises the engine behind graphs that have axes, partly through whole paints on a recording
 * device and partly by calling single steps directly. For the order of calls, a plane and its
 * component write to one shared log, so hooks of the plane and calls of the components appear in a
 * single sequence. The other cases paint a small document and read the graph's working options, or
 * hand prepared extents to one method and compare what it leaves in them or in the document. The
 * data-driven cases keep their expected numbers in tables next to the inputs.
 */
#include "ZrSGraphComponent.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrStemLeafGraph.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <climits>
#include <cmath>

namespace {
/// Logs each call with its data set and how many lines (the axes) were
/// drawn before it.
class LoggingComponent : public ZrSGraphComponent
{
public:
    // Both arguments are kept as references, so the log and the device have to outlive the
    // component. The log is the plane's own list, which is what merges both sources of entries
    // into one order.
    LoggingComponent(QStringList &log, const ZrRecordingPaintDevice &device)
        : log(log), device(device)
    { }
    void addExtents(int dataSet, ZrStatData3 &, ZrSGraphExtents &) override
    {
        log << QStringLiteral("add%1").arg(dataSet);
    }
    void drawBelowAxes(QPainter *, int dataSet, ZrPlane5 &, ZrStatData3 &, ZrSGraphExtents &,
        ZrPlaneRegions &regions) override
    {
        log << QStringLiteral("below%1%2").arg(dataSet).arg(axesState(regions));
    }
    void drawAboveAxes(QPainter *, int dataSet, ZrPlane5 &, ZrStatData3 &, ZrSGraphExtents &extents,
        ZrPlaneRegions &regions) override
    {
        // The entry is written before the check, because a failing QVERIFY returns from this
        // function at once and the log would otherwise lack the call.
        log << QStringLiteral("above%1%2").arg(dataSet).arg(axesState(regions));
        // The totals were reset before this pass.
        for (const ZrStatValue &category : std::as_const(extents.categories))
            QVERIFY(category.frequency == 0);
    }

private:
    /// "+laid" once the plane is laid out, "+axes" once the axes painted.
    QString axesState(const ZrPlaneRegions &regions) const
    {
        // The state is read from what the paint has left behind so far: a data part that is no
        // longer null, and at least one line on the device. Logging components paint nothing
        // themselves, so a recorded line cannot come from them.
        QString state;
        if (!regions.parts[ZrPlaneRegions::PartData].isNull())
            state += QStringLiteral("+laid");
        if (!device.recordsOf(ZrPaintRecord::Line).isEmpty())
            state += QStringLiteral("+axes");
        return state;
    }
    QStringList &log;
    const ZrRecordingPaintDevice &device;
};

class LoggingPlane : public ZrStatsGraphPlane
{
public:
    LoggingPlane(const ZrRecordingPaintDevice &device) : device(device) { }
    // Like the hooks below, it logs first and then forwards to the base, so the real layout still
    // takes place and the regions checked at the end of the test get filled.
    QRect drawTitle(QPainter *painter, QRect &area) override
    {
        log << QStringLiteral("title");
        return ZrStatsGraphPlane::drawTitle(painter, area);
    }
    QRect drawLegend(QPainter *painter, QRect &area) override
    {
        log << QStringLiteral("legend");
        return ZrStatsGraphPlane::drawLegend(painter, area);
    }
    void prepareExtents(ZrSGraphExtents &ext) override
    {
        log << QStringLiteral("prepare");
        ZrStatsGraphPlane::prepareExtents(ext);
    }
    // Leaves a category with a non-zero total behind for the check in drawAboveAxes. Without an
    // entry here that loop would have nothing to look at, as the logging components add none.
    void finishExtents(ZrSGraphExtents &ext) override
    {
        log << QStringLiteral("finish");
        ext.categories.append(ZrStatValue());
        ext.categories.last().value = 1;
        ext.categories.last().frequency = 4;
        ZrStatsGraphPlane::finishExtents(ext);
        // Set again because the base call may have changed the total. Drawing thus starts with 4,
        // and the zero seen above the axes has to come from a reset made after this point.
        ext.categories.last().frequency = 4;
    }
    // The expected sequences contain no "labels" entry, so a call of this hook for the plain
    // histogram document would make callOrder fail.
    void applyCategoryLabels(ZrSGraphExtents &ext, ZrOptionStat3 &working) override
    {
        log << QStringLiteral("labels");
        ZrStatsGraphPlane::applyCategoryLabels(ext, working);
    }
    std::unique_ptr<ZrSGraphComponent> makeComponent(int graphType) const override
    {
        // Only histograms get a component. The column data set in callOrder therefore leaves no
        // entry of its own, neither when extents are collected nor when drawing.
        if (graphType != StatGraphHistogram)
            return nullptr;
        return std::make_unique<LoggingComponent>(log, device);
    }
    // Mutable because makeComponent is const and still hands out a writable reference to the list.
    mutable QStringList log;
    const ZrRecordingPaintDevice &device;
};

// The valid flag is left as constructed. The merge checks in extentsHelpers rely on it being false
// until it is set by hand.
ZrSGraphExtents extentsWithMaxima(double maxX, double maxY)
{
    ZrSGraphExtents ext;
    ext.maxX = maxX;
    ext.maxY = maxY;
    return ext;
}

// The total goes into the frequency field, the one in which the extents sum up a category and from
// which stacking reads its base.
ZrStatValue category(double value, double upper, double total)
{
    ZrStatValue entry;
    entry.value = value;
    entry.upper = upper;
    entry.frequency = total;
    return entry;
}
} // namespace

class TestZrStatsGraphPlane : public QObject
{
    Q_OBJECT

private slots:
    void callOrder_data()
    {
        QTest::addColumn<bool>("layoutOnly");
        QTest::addColumn<QString>("expected");
        // Shared start of both rows. Its trailing blank separates it from the drawing entries; the
        // layout-only row trims it, since joining the log leaves no blank at the end.
        const QString extents = QStringLiteral("title legend prepare add0 add1 add3 finish ");
        QTest::newRow("paint") << false
                               << extents
                + QStringLiteral("below0+laid below3+laid above0+laid+axes above3+laid+axes");
        QTest::newRow("layout only") << true << extents.trimmed();
    }
    void callOrder()
    {
        QFETCH(bool, layoutOnly);
        QFETCH(QString, expected);
        ZrStatDocument d;
        // Data sets beyond the ones set below stay unused and so cannot add entries to the log.
        d.allTypes(StatGraphUnused);
        d.values(0, {1, 2});
        d.dataSet(0, StatGraphHistogram, 0);
        // A hidden data set still counts for the extents, hence "add1" in the expected text, but
        // it appears in neither drawing pass.
        d.dataSet(1, StatGraphHistogram, 0).hideGraph = true;
        d.dataSet(2, StatGraphColumn, 0);
        d.dataSet(3, StatGraphHistogram, 0);
        ZrRecordedGraph recorded;
        LoggingPlane graph(recorded.device);
        recorded.paint(graph, d.doc, layoutOnly);
        QCOMPARE(graph.log.join(QLatin1Char(' ')), expected);
        // Title, legend and axes parts are recorded either way.
        QVERIFY(!recorded.regions.parts[ZrPlaneRegions::PartTitle].isNull());
        QVERIFY(!recorded.regions.parts[ZrPlaneRegions::PartHorizontalLine].isNull());
    }

    void singleAxis_data()
    {
        // An originStyle of -1 means that the style must stay as the document has it. With
        // otherComplete false the second type is set on a data set that has no columns.
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("other");
        QTest::addColumn<bool>("yShown");
        QTest::addColumn<bool>("xShown");
        QTest::addColumn<int>("originStyle");
        QTest::addColumn<bool>("otherComplete");
        QTest::newRow("horizontal boxes")
            << int(StatGraphBoxWhisker) << int(StatGraphLinkHorizontal) << false << true
            << int(ZrOptionPlane5::OriginOnXAxis) << true;
        QTest::newRow("vertical links")
            << int(StatGraphLinkVertical) << int(StatGraphBoxWhisker) << true << false
            << int(ZrOptionPlane5::OriginOnYAxis) << true;
        QTest::newRow("a histogram among them")
            << int(StatGraphBoxWhisker) << int(StatGraphHistogram) << true << true << -1 << true;
        // A file keeps no type of a data set without columns: it draws
        // nothing and leaves the axes alone.
        QTest::newRow("a histogram without columns")
            << int(StatGraphBoxWhisker) << int(StatGraphHistogram) << false << true
            << int(ZrOptionPlane5::OriginOnXAxis) << false;
    }
    void singleAxis()
    {
        QFETCH(int, type);
        QFETCH(int, other);
        QFETCH(bool, yShown);
        QFETCH(bool, xShown);
        QFETCH(int, originStyle);
        QFETCH(bool, otherComplete);
        ZrStatDocument d;
        d.values(0, {1, 2});
        d.values(1, {1, 2});
        d.allTypes(type);
        // The other type sits on data set 23, so a decision based on the first few data sets alone
        // would miss the histogram there and wrongly drop an axis.
        d.dataSet(23, other, otherComplete ? 1 : -1).column2 = otherComplete ? 0 : -1;
        d.dataSet(0, type, 0).column2 = 1;
        // Both end notes are filled and all axis parts switched on beforehand, so that whatever
        // the paint removes from the unneeded axis can be seen.
        d.doc.options.plane.xAxis.notateEnd = QStringLiteral("x");
        d.doc.options.plane.yAxis.notateEnd = QStringLiteral("y");
        for (ZrOptionAxes2 *axis : {&d.doc.options.plane.xAxis, &d.doc.options.plane.yAxis})
            axis->showAxis = axis->showTicks = axis->showScale = true;
        const ZrOptionPlane5 before = d.doc.options.plane;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The paint adjusts its own working copy of the options. The checks read that copy first
        // and then compare the document with the state it had before.
        const ZrOptionPlane5 &working = graph.workingOptions.plane;
        QCOMPARE(
            working.yAxis.showAxis && working.yAxis.showTicks && working.yAxis.showScale, yShown);
        QCOMPARE(
            working.xAxis.showAxis && working.xAxis.showTicks && working.xAxis.showScale, xShown);
        QCOMPARE(working.yAxis.notateEnd.isEmpty(), !yShown);
        QCOMPARE(working.xAxis.notateEnd.isEmpty(), !xShown);
        QCOMPARE(working.showOriginStyle, originStyle < 0 ? before.showOriginStyle : originStyle);
        // The document's own axes are untouched.
        const ZrOptionPlane5 &after = d.doc.options.plane;
        QVERIFY(after.xAxis.showAxis && after.yAxis.showAxis);
        QCOMPARE(after.yAxis.notateEnd, QStringLiteral("y"));
        QCOMPARE(after.showOriginStyle, before.showOriginStyle);
    }

    void rangesFromExtentsOrTyped()
    {
        ZrStatDocument d;
        d.values(0, {0, 37});
        d.dataSet(0, StatGraphHistogram, 0);
        ZrOptionPlane5 &plane = d.doc.options.plane;
        plane.xAxis.autoMin = plane.xAxis.autoMax = true;
        plane.yAxis.autoMin = false;
        plane.yAxis.autoMax = true;
        // With autoMin off, the typed text has to survive the paint, while the automatic maximum
        // of the same axis is filled in beside it.
        plane.yAxis.min = QStringLiteral("-3");
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The automatic range reaches 7.5 beyond the values on both sides: 0 - 7.5 = -7.5 and 37 +
        // 7.5 = 44.5.
        QCOMPARE(graph.workingOptions.plane.xAxis.min, QStringLiteral("-7.5"));
        QCOMPARE(graph.workingOptions.plane.xAxis.max, QStringLiteral("44.5"));
        QCOMPARE(graph.workingOptions.plane.yAxis.min, QStringLiteral("-3"));
        QCOMPARE(graph.workingOptions.plane.yAxis.max, QStringLiteral("1"));
        // Nothing contributes: every bound 0.
        d.dataSet(0, StatGraphHistogram, 5);
        recorded.paint(graph, d.doc);
        // The same graph object has painted before, so the zeros also show that the earlier maxima
        // of 44.5 and 1 are not carried over.
        QCOMPARE(graph.workingOptions.plane.xAxis.max, QStringLiteral("0"));
        QCOMPARE(graph.workingOptions.plane.yAxis.max, QStringLiteral("0"));
    }

    void extentsHelpers()
    {
        ZrSGraphExtents ext = extentsWithMaxima(5, 6);
        ZrSGraphExtents invalid = extentsWithMaxima(50, 60);
        // Merging extents that are not valid changes nothing: the maximum stays 5 instead of
        // becoming 50, and the target does not turn valid either.
        ext.merge(invalid);
        QCOMPARE(ext.maxX, 5.0);
        QVERIFY(!ext.valid);
        invalid.valid = true;
        invalid.step = 2;
        // Once the source is valid, its larger maximum replaces 6, its step is taken over and the
        // target becomes valid.
        ext.merge(invalid);
        QCOMPARE(ext.maxY, 60.0);
        QCOMPARE(ext.step, 2.0);
        QVERIFY(ext.valid);

        ZrSGraphExtents cats;
        // An entry whose value was never set is not a category, even though it carries a frequency
        // of 3.
        ZrStatValue missing;
        missing.frequency = 3;
        cats.addCategory(missing);
        QVERIFY(cats.categories.isEmpty());
        // Entries are joined when value and upper bound both match. The two for 2 to 4 add up to 3
        // + 5 = 8, while 2 to 3 shares only the value and stays separate, which makes three
        // categories out of four calls.
        cats.addCategory(category(2, 4, 3));
        cats.addCategory(category(0, 2, 1));
        cats.addCategory(category(2, 4, 5));
        cats.addCategory(category(2, 3, 1));
        QCOMPARE(cats.categories.size(), 3);
        // The lookup by value gives 8, the total of the entry 2 to 4, and not 9, the sum of both
        // entries with value 2. A value that is not in the list gives -1, which keeps it apart
        // from a total of 0.
        QCOMPARE(cats.categoryTotal(2), 8);
        QCOMPARE(cats.categoryTotal(7), -1);
        QCOMPARE(cats.categoryMin, 0.0);
        // The maximum follows the upper bounds, so it is 4 although the largest value is 2.
        QCOMPARE(cats.categoryMax, 4.0);

        // Stable: the two entries of value 2 keep their order both ways.
        cats.sortCategoriesAscending();
        QCOMPARE(cats.categories.at(0).value, 0.0);
        QCOMPARE(cats.categories.at(1).upper, 4.0);
        QCOMPARE(cats.categories.at(2).upper, 3.0);
        // Simply reversing the ascending list would put upper bound 3 before 4; the expected order
        // is 4, 3 and then the category at 0.
        cats.sortCategoriesDescending();
        QCOMPARE(cats.categories.at(0).upper, 4.0);
        QCOMPARE(cats.categories.at(1).upper, 3.0);
        QCOMPARE(cats.categories.at(2).value, 0.0);

        ZrSGraphComponent component;
        // findCategory stores the index in the component, and stackBase and addToStack then work
        // on that entry, so it has to be called first. Matching 2 to 3 gives index 1 with a total
        // of 1, and adding 2 raises it to 3.
        component.findCategory(category(2, 3, 0), cats);
        QCOMPARE(component.categoryIndex, 1);
        QCOMPARE(component.stackBase(cats), 1.0);
        component.addToStack(2, cats);
        QCOMPARE(cats.categories.at(1).frequency, 3.0);
        // Without a match the index is -1. The base is then 0 and addToStack leaves the list
        // alone, as the unchanged total of 8 shows.
        component.findCategory(category(9, 9, 0), cats);
        QCOMPARE(component.categoryIndex, -1);
        QCOMPARE(component.stackBase(cats), 0.0);
        component.addToStack(2, cats);
        QCOMPARE(cats.categoryTotal(2), 8);

        // Turns the categories into plane bounds: x runs from the lowest value to the highest
        // upper bound, and y from 0 to the largest total among 8, 3 and 1. The totals are cleared
        // afterwards, so stacking can begin again from 0.
        cats.foldCategoryTotals();
        QCOMPARE(cats.minX, 0.0);
        QCOMPARE(cats.maxX, 4.0);
        QCOMPARE(cats.maxY, 8.0);
        QCOMPARE(cats.minY, 0.0);
        QVERIFY(cats.valid);
        for (const ZrStatValue &entry : std::as_const(cats.categories))
            QCOMPARE(entry.frequency, 0.0);

        // Lookups follow the list: -0 is 0; a cleared list finds nothing and
        // takes new entries from the start.
        cats.addCategory(category(-0.0, 2, 4));
        // The entry 0 to 2 takes the value, 0 + 4 = 4, instead of a fourth category appearing. A
        // lookup keyed on the bits of the number would tell -0.0 and 0.0 apart.
        QCOMPARE(cats.categories.size(), 3);
        QCOMPARE(cats.categoryTotal(0), 4);
        cats.clearCategories();
        QCOMPARE(cats.categoryTotal(2), -1);
        // After clearing, positions count from 0 again. The two entries for 5 to 6 join to 1 + 3 =
        // 4, and 7 to 8 is found at index 1 by both lookups.
        cats.addCategory(category(5, 6, 1));
        cats.addCategory(category(7, 8, 2));
        cats.addCategory(category(5, 6, 3));
        QCOMPARE(cats.categories.size(), 2);
        QCOMPARE(cats.categoryTotal(5), 4);
        component.findCategory(category(7, 8, 0), cats);
        QCOMPARE(component.categoryIndex, 1);
        QCOMPARE(cats.firstCategoryOf(7), 1);
    }

    void boxPlacement_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QList<int>>("boxes");
        QTest::addColumn<bool>("ignored");
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("finalMaximum");
        QTest::newRow("three at 0") << int(StatGraphBoxWhisker) << 0.0 << QList<int>({0, 1, 2})
                                    << false << QList<double>({0.5, 1.5, 2.5}) << 0.8 << 3.0;
        // The numbers fit a step of 3: 25 goes up to the next multiple, 27, the box is centred
        // half a step further at 28.5, its size is 0.8 * 3 = 2.4, and the axis then ends at 30.
        QTest::newRow("one above 25") << int(StatGraphBoxWhisker) << 25.0 << QList<int>({0})
                                      << false << QList<double>({28.5}) << 2.4 << 30.0;
        // Here the step is 6: 50 goes up to 54, the centres lie at 57 and 63, the size is 4.8 and
        // the new maximum is 66. The boxes are data sets 1 and 2, so slots follow the placed boxes
        // and not the data set numbers.
        QTest::newRow("two above 50") << int(StatGraphBoxWhisker) << 50.0 << QList<int>({1, 2})
                                      << false << QList<double>({57, 63}) << 4.8 << 66.0;
        // Same numbers as for the horizontal box above 25, but vertical boxes are lined up along
        // x, so maxX grows instead of maxY.
        QTest::newRow("vertical above 25")
            << int(StatGraphBoxWhiskerVertical) << 25.0 << QList<int>({0}) << false
            << QList<double>({28.5}) << 2.4 << 30.0;
        // Negative line values beside the boxes: the step was 0.
        QTest::newRow("beside -5") << int(StatGraphBoxWhisker) << -5.0 << QList<int>({0}) << false
                                   << QList<double>({0.5}) << 0.8 << 1.0;
        // Only ignored boxes: the maximum was still the start sentinel.
        QTest::newRow("only ignored")
            << int(StatGraphBoxWhisker) << -zrStatEmptyValue << QList<int>({0}) << true
            << QList<double>({0.5}) << 0.8 << 1.0;
    }
    void boxPlacement()
    {
        QFETCH(int, type);
        QFETCH(double, maximum);
        QFETCH(QList<int>, boxes);
        QFETCH(bool, ignored);
        QFETCH(QList<double>, positions);
        QFETCH(double, size);
        QFETCH(double, finalMaximum);
        ZrStatDocument d;
        for (int box : boxes) {
            ZrOptionDataSet &set = d.dataSet(box, type, 0);
            set.spareFlag = true;
            set.ignoreData = ignored;
        }
        // Has the box type but not the flag, so it must neither get a position nor use up a slot.
        d.dataSet(5, type, 0).spareFlag = false;
        const bool vertical = type == StatGraphBoxWhiskerVertical;
        // The axis across the boxes starts at the unset sentinel; finishExtents is expected to
        // bring it to 0, which the last check reads.
        ZrSGraphExtents ext = vertical ? extentsWithMaxima(maximum, -zrStatEmptyValue)
                                       : extentsWithMaxima(-zrStatEmptyValue, maximum);
        ZrStatsGraphPlane graph;
        // Has to come before finishExtents, which writes the placements into the data sets of this
        // document.
        graph.setStatData(&d.doc);
        graph.finishExtents(ext);
        for (int i = 0; i < boxes.size(); ++i) {
            const ZrOptionDataSet &set = d.doc.options.dataSets[boxes.at(i)];
            QCOMPARE(set.boxPlacedPosition, positions.at(i));
            QCOMPARE(set.boxPlacedSize, size);
        }
        // 1 is a value that none of the rows assigns to a box, so a placement made by mistake
        // would show.
        QCOMPARE(d.doc.options.dataSets[5].boxPlacedPosition, 1.0);
        QCOMPARE(vertical ? ext.maxX : ext.maxY, finalMaximum);
        QCOMPARE(vertical ? ext.maxY : ext.maxX, 0.0);
    }

    void categoryLabels()
    {
        // Line graphs use the label column; without one nothing is applied.
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        // Column 0 serves for both coordinates. The option for labels is on, but no column is of
        // the label kind yet, so the graph must not claim to use category labels.
        d.dataSet(0, StatGraphLine, 0).column2 = 0;
        d.doc.options.lineUsesLabels = true;
        ZrStatsGraphPlane graph;
        graph.setStatData(&d.doc);
        QVERIFY(!graph.usesCategoryLabels());
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QVERIFY(!d.doc.options.renderFlag);
        QVERIFY(graph.workingOptions.plane.xAxis.labels.isEmpty());

        d.labels(3, {QStringLiteral("red"), QStringLiteral("blue")});
        // The graph holds the document by pointer, so the new label column is seen without setting
        // the document again.
        QVERIFY(graph.usesCategoryLabels());
        ZrSGraphExtents none;
        // The unset bounds become 0. Both texts are still expected, so the list is not cut down to
        // the extents.
        none.zeroUnset();
        ZrOptionStat3 working = d.doc.options;
        graph.applyCategoryLabels(none, working);
        QCOMPARE(working.plane.xAxis.labels,
            QStringList({QStringLiteral("red"), QStringLiteral("blue")}));
        QVERIFY(working.renderFlag);

        // An empty label column: one empty text.
        ZrStatDocument empty;
        empty.doc.columns[3].setChosenKind(StatKindLabel);
        graph.setStatData(&empty.doc);
        // The working copy still holds "red" and "blue" from the call before, and these must be
        // replaced and not kept.
        graph.applyCategoryLabels(none, working);
        QCOMPARE(working.plane.xAxis.labels, QStringList({QString()}));

        // A value extent under the category axis asks for no more texts
        // than the table has rows.
        graph.setStatData(&d.doc);
        // 1e15 is beyond the range of an int, so the bound has to be limited before it can serve
        // as a number of texts.
        ZrSGraphExtents huge = extentsWithMaxima(1e15, 0);
        graph.applyCategoryLabels(huge, working);
        QCOMPARE(working.plane.xAxis.labels.size(), zrStatRowCount);
        QCOMPARE(working.plane.xAxis.labels.first(), QStringLiteral("red"));
    }

    void stemUnit_data()
    {
        QTest::addColumn<double>("smallest");
        QTest::addColumn<double>("largest");
        QTest::addColumn<int>("stems");
        QTest::addColumn<bool>("split");
        QTest::addColumn<double>("unit");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("secondPlace");
        QTest::addColumn<bool>("splitStems");
        // With a unit of 10 the stems run from 0 to 6, seven in all. With 5 they run from 0 to 13,
        // which is fourteen and nearer to the 12 asked for, but halved units are open only when
        // split stems are allowed, as in the next row.
        QTest::newRow("3..68") << 3.0 << 68.0 << 12 << false << 10.0 << 1 << 0 << 0 << false;
        QTest::newRow("3..68 split") << 3.0 << 68.0 << 12 << true << 5.0 << 1 << 0 << 0 << true;
        QTest::newRow("equal values") << 4.0 << 4.0 << 12 << false << 1.0 << 1 << 0 << 0 << false;
        QTest::newRow("0..13, equal unit taken")
            << 0.0 << 13.0 << 12 << false << 1.0 << 1 << -1 << 0 << false;
        QTest::newRow("100..750 split")
            << 100.0 << 750.0 << 12 << true << 50.0 << 2 << 1 << 0 << true;
        // A unit of 100 gives stems 1 to 14. The leaves then have two digits, tens and ones, given
        // as the powers of ten 1 and 0.
        QTest::newRow("100..1400")
            << 100.0 << 1400.0 << 12 << false << 100.0 << 2 << 1 << 0 << false;
        // Past 100 the units go on by powers of ten (and their halves with
        // split stems), two-digit leaves below the stem's place: the stem
        // count nearest the one asked for among those that fit.
        QTest::newRow("beyond 100")
            << 0.0 << 100000.0 << 12 << false << 10000.0 << 2 << 3 << 2 << false;
        // A unit of 1000 gives four stems, 0 to 3, and 100 would give 37, from 1 to 37; four is
        // nearer to 12. With split stems 500 is available and gives eight, 0 to 7.
        QTest::newRow("135..3710")
            << 135.0 << 3710.0 << 12 << false << 1000.0 << 2 << 2 << 1 << false;
        QTest::newRow("135..3710 split")
            << 135.0 << 3710.0 << 12 << true << 500.0 << 2 << 2 << 1 << true;
        // A unit of 10 gives 17 stems, 0 to 16, which is nearer to 12 than the two that 100 would
        // give.
        QTest::newRow("1..168") << 1.0 << 168.0 << 12 << false << 10.0 << 1 << 0 << 0 << false;
        // Stem counts from settings and documents are held to 1..100.
        QTest::newRow("stems -1") << 0.0 << 8.0 << -1 << false << 10.0 << 1 << 0 << 0 << false;
        // Held to 1, the request is met by a unit of 10, for which 0 to 8 fits on a single stem.
        QTest::newRow("stems 0") << 0.0 << 8.0 << 0 << false << 10.0 << 1 << 0 << 0 << false;
        QTest::newRow("stems 101") << 0.0 << 10.1 << 101 << false << 0.1 << 1 << -2 << 0 << false;
        QTest::newRow("stems INT_MAX")
            << 0.0 << 10.1 << INT_MAX << false << 0.1 << 1 << -2 << 0 << false;
    }
    void stemUnit()
    {
        QFETCH(double, smallest);
        QFETCH(double, largest);
        QFETCH(int, stems);
        QFETCH(bool, split);
        QFETCH(double, unit);
        QFETCH(int, digits);
        QFETCH(int, place);
        QFETCH(int, secondPlace);
        QFETCH(bool, splitStems);
        ZrOptionStat3 options;
        options.stemLeafNumStems = stems;
        options.stemLeafAllowSplit = split;
        // The choice depends only on the options and the two end values, so neither a document nor
        // a paint is needed. QCOMPARE compares doubles with a tolerance, so a computed 0.1 need
        // not match to the last bit.
        const ZrStemUnit chosen = ZrStemLeafGraph::chooseStemUnit(options, smallest, largest);
        QCOMPARE(chosen.stemUnit, unit);
        QCOMPARE(chosen.leafDigits, digits);
        QCOMPARE(chosen.leafPlace, place);
        QCOMPARE(chosen.secondLeafPlace, secondPlace);
        QCOMPARE(chosen.splitStems, splitStems);
    }
};

ZR_TEST_MAIN(TestZrStatsGraphPlane)
#include "tst_zrstatsgraphplane.moc"
