/*
 * Paints small documents through a plane graph into a recording device and compares what the
 * histogram component leaves behind: its class width, the graph's extents, the list of classes and
 * the recorded polygons. Each test fills columns, adds a data set on one of them, sets the
 * histogram options and calls paint, and only then reads the results, because the paint is what
 * produces them. The expected bars are written in graph values, so the recorded shapes are
 * compared in those units and not in pixels. The data-driven tests run through the count modes,
 * the width and start options and the limits between classes, while the others take up empty,
 * stacked, highlighted and hidden data sets.
 */
#include "ZrSGCHistogram.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

// Lets a polygon travel through the test table, which keeps its cells as QVariant values.
Q_DECLARE_METATYPE(QPolygonF)

namespace {
// Unscoped on purpose of use: the test tables have int columns, so the rows cast these with int()
// and fillShape switches on the plain number.
enum Shape { Raw, Grouped, PairedFrequency };

/// Column A (and B beside it) filled in the shape; the data set's column.
int fillShape(ZrStatDocument &d, int shape)
{
    switch (shape) {
    case Raw:
        d.values(0, {0, 37});
        return 0;
    case Grouped:
        // The frequencies add up to 13, which is where the thirteenths in the percentage and
        // relative rows come from.
        d.groupedTable(1, {{0, 10}, {10, 30}}, {5, 8});
        return 1;
    default:
        // The values 1 to 10 go in column A and their frequencies in column B; the returned 1
        // makes the frequency column the one the data set plots.
        d.pairedFrequencies(0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
        return 1;
    }
}

// Corners run from the lower left up, across and down to the lower right, without repeating the
// first point. Other tests here rely on that order: the first point gives the lower bound and the
// base, the third the upper bound.
QPolygonF bar(double a, double b, double base, double top)
{
    return QPolygonF({QPointF(a, base), QPointF(a, top), QPointF(b, top), QPointF(b, base)});
}
} // namespace

// Qt Test runs each private slot as a test and calls it once per row of the slot with the same
// name and the ending _data, if there is one.
class TestZrSGCHistogram : public QObject
{
    Q_OBJECT

private slots:
    // For raw and paired data the expected x range is the data range widened by one and a half
    // class widths on both sides: values 0 to 37 with width 5 give 0 - 7.5 = -7.5 and 37 + 7.5 =
    // 44.5. The paired values 1 to 10 with width 1 give -0.5 and 11.5.
    void shapesAndModes_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("classWidth");
        // Counts the bars drawn, not the classes: the raw values 0 and 37 fill two of the eight
        // classes, so two bars are expected.
        QTest::addColumn<int>("bars");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::addColumn<double>("maxY");
        QTest::addColumn<QPolygonF>("first");
        // Automatic width and start: width 5, eight classes from [-2.5, 2.5).
        QTest::newRow("raw absolute")
            << int(Raw) << 0 << -1.0 << 5.0 << 2 << -7.5 << 44.5 << 1.0 << bar(-2.5, 2.5, 0, 1);
        // One of the two values lies in the first class, so mode 1 gives 50 and mode 2 gives 0.5.
        QTest::newRow("raw percentage")
            << int(Raw) << 1 << -1.0 << 5.0 << 2 << -7.5 << 44.5 << 50.0 << bar(-2.5, 2.5, 0, 50);
        QTest::newRow("raw relative")
            << int(Raw) << 2 << -1.0 << 5.0 << 2 << -7.5 << 44.5 << 0.5 << bar(-2.5, 2.5, 0, 0.5);
        // Density is the frequency divided by the class width, not the relative frequency divided
        // by it: 1 / 5 = 0.2.
        QTest::newRow("raw density")
            << int(Raw) << 3 << -1.0 << 5.0 << 2 << -7.5 << 44.5 << 0.2 << bar(-2.5, 2.5, 0, 0.2);
        // A width not above 0 other than -1 (typed, or from a document) is
        // automatic too, not a walk down to the class limit.
        QTest::newRow("raw width -2")
            << int(Raw) << 0 << -2.0 << 5.0 << 2 << -7.5 << 44.5 << 1.0 << bar(-2.5, 2.5, 0, 1);
        QTest::newRow("raw width 0")
            << int(Raw) << 0 << 0.0 << 5.0 << 2 << -7.5 << 44.5 << 1.0 << bar(-2.5, 2.5, 0, 1);
        // Rows as they stand, the narrowest row's width, no margin.
        QTest::newRow("grouped absolute")
            << int(Grouped) << 0 << -1.0 << 10.0 << 2 << 0.0 << 30.0 << 8.0 << bar(0, 10, 0, 5);
        QTest::newRow("grouped percentage") << int(Grouped) << 1 << -1.0 << 10.0 << 2 << 0.0 << 30.0
                                            << 800.0 / 13 << bar(0, 10, 0, 500.0 / 13);
        QTest::newRow("grouped relative") << int(Grouped) << 2 << -1.0 << 10.0 << 2 << 0.0 << 30.0
                                          << 8.0 / 13 << bar(0, 10, 0, 5.0 / 13);
        // The row with the lower frequency is the taller one here: 5 / 10 = 0.5 against 8 / 20 =
        // 0.4, so the maximum comes from the first bar.
        QTest::newRow("grouped density")
            << int(Grouped) << 3 << -1.0 << 10.0 << 2 << 0.0 << 30.0 << 0.5 << bar(0, 10, 0, 0.5);
        // The width of a frequency column beside data is automatic over its
        // row span whatever the option holds: ten classes of 1.
        QTest::newRow("paired frequency") << int(PairedFrequency) << 0 << 5.0 << 1.0 << 10 << -0.5
                                          << 11.5 << 1.0 << bar(0.5, 1.5, 0, 1);
        // With classes of width 1 the density equals the frequency, so the numbers match the row
        // before.
        QTest::newRow("paired density") << int(PairedFrequency) << 3 << 5.0 << 1.0 << 10 << -0.5
                                        << 11.5 << 1.0 << bar(0.5, 1.5, 0, 1);
    }
    void shapesAndModes()
    {
        QFETCH(int, shape);
        QFETCH(int, mode);
        QFETCH(double, width);
        QFETCH(double, classWidth);
        QFETCH(int, bars);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        QFETCH(double, maxY);
        QFETCH(QPolygonF, first);
        ZrStatDocument d;
        // The data are filled in while the arguments are evaluated, so the column already holds
        // them when the data set is added.
        d.dataSet(0, StatGraphHistogram, fillShape(d, shape));
        d.doc.options.histogramShowFreq = mode;
        d.doc.options.histogramWidth = width;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);

        // The component of data set 0 is looked up after the paint. The check on the next line
        // stops the test if the cast fails, before the pointer is used.
        auto *component = dynamic_cast<ZrSGCHistogram *>(graph.components[0].get());
        QVERIFY(component);
        QCOMPARE(component->classWidth, classWidth);
        QCOMPARE(graph.extents.minX, minX);
        QCOMPARE(graph.extents.maxX, maxX);
        // QCOMPARE compares doubles with a relative tolerance, so against 0.0 it accepts nothing
        // but zero itself.
        QCOMPARE(graph.extents.minY, 0.0);
        // Heights such as 800 / 13 come from divisions and get an absolute tolerance.
        QVERIFY(std::abs(graph.extents.maxY - maxY) < 1e-9);
        // A bar is recorded twice, as a filled polygon and as an outline polyline, and both must
        // have the same corners and the same count.
        const QList<QPolygonF> fills = recorded.shapes(graph, ZrPaintRecord::Polygon);
        const QList<QPolygonF> outlines = recorded.shapes(graph, ZrPaintRecord::Polyline);
        QCOMPARE(fills.size(), bars);
        QCOMPARE(outlines.size(), bars);
        QVERIFY2(samePolygon(fills.first(), first), qPrintable(polygonText(fills.first())));
        QVERIFY2(samePolygon(outlines.first(), first), qPrintable(polygonText(outlines.first())));
        // Fills without a pen, outlines in the data set's pen.
        const QVector<ZrPaintRecord> fillRecords
            = recorded.device.recordsOf(ZrPaintRecord::Polygon);
        QCOMPARE(fillRecords.first().pen.style(), Qt::NoPen);
        QCOMPARE(fillRecords.first().brush.color(), d.doc.options.dataSets[0].fillBrush().color());
        QCOMPARE(recorded.device.recordsOf(ZrPaintRecord::Polyline).first().pen.color(),
            d.doc.options.dataSets[0].pen().pen.color());
        // Histogram bars leave no entry in the region list, unlike the points of a scatter graph.
        QVERIFY(recorded.regions.regions.empty());
    }

    /// The classes of 3, 4, 5, 9 by width 2 under the start options.
    void classesAndStarts_data()
    {
        // With the width fixed at 2 the x range stays the same for all rows, 3 - 3 = 0 to 9 + 3 =
        // 12, because it follows the data and not the class start.
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<double>("start");
        QTest::addColumn<QList<double>>("lowerBounds");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        // The automatic start is the minimum 3: 3 and 4 fall in the class from 3, 5 in the class
        // from 5, and 9 in the last class from 7, which is closed at 9.
        QTest::newRow("automatic") << true << 0.0 << QList<double>({3, 5, 7}) << 0.0 << 12.0;
        // From 0 the limits are the even numbers: 3 falls in the class from 2, 4 and 5 in the
        // class from 4, and 9 in the class from 8. The classes from 0 and from 6 are empty and
        // draw no bar.
        QTest::newRow("start 0") << false << 0.0 << QList<double>({2, 4, 8}) << 0.0 << 12.0;
        // A start of 4 would leave the value 3 below the first class, so the result is that of the
        // automatic start.
        QTest::newRow("start above the minimum")
            << false << 4.0 << QList<double>({3, 5, 7}) << 0.0 << 12.0;
    }
    void classesAndStarts()
    {
        QFETCH(bool, autoStart);
        QFETCH(double, start);
        QFETCH(QList<double>, lowerBounds);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        ZrStatDocument d;
        d.values(0, {3, 4, 5, 9});
        d.dataSet(0, StatGraphHistogram, 0);
        d.doc.options.histogramWidth = 2;
        d.doc.options.histogramAutoStartGroups = autoStart;
        d.doc.options.histogramStartGroups = start;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QList<QPolygonF> fills = recorded.shapes(graph, ZrPaintRecord::Polygon);
        QList<double> lowers;
        // The first corner's x is the class's lower bound. It is rounded to six decimals because
        // the two lists are then compared exactly.
        for (const QPolygonF &fill : fills)
            lowers << std::round(fill.first().x() * 1e6) / 1e6;
        QCOMPARE(lowers, lowerBounds);
        QCOMPARE(graph.extents.minX, minX);
        QCOMPARE(graph.extents.maxX, maxX);
        // The fullest class holds two values in every row of the table: 3 and 4, or 4 and 5.
        QCOMPARE(graph.extents.maxY, 2.0);
    }

    /// Values on a class limit belong to the class that starts there: the
    /// limits are start + k·width, as the class texts show them; the last
    /// class is closed. References: python3 fractions, the values and the
    /// width read exactly, class k = floor((x - start) / width).
    void valuesOnClassLimits_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<double>("start");
        // The classes that hold a value, "text:count".
        QTest::addColumn<QString>("classes");
        // 4.9 / 0.2 = 24.5 puts 4.9 in class 24, from 4.8 to 5, while 5.0 and 5.2 sit exactly on
        // limits and open classes 25 and 26.
        QTest::newRow("width 0.2 from 0") << QList<double>({4.9, 5.0, 5.1, 5.2, 5.3}) << 0.2
                                          << false << 0.0 << "4.8-5:1 5-5.2:2 5.2-5.4:2";
        QTest::newRow("width 0.7 from 0") << QList<double>({5.6, 6, 6.3, 7, 7.5}) << 0.7 << false
                                          << 0.0 << "5.6-6.3:2 6.3-7:1 7-7.7:2";
        // In doubles 0.3 / 0.1 comes out just below 3, so a plain floor would put 0.3 one class
        // too low. The 0.5 is on the upper limit of the last class and stays in it, since that
        // class is closed.
        QTest::newRow("width 0.1 from 0")
            << QList<double>({0.3, 0.35, 0.5}) << 0.1 << false << 0.0 << "0.3-0.4:2 0.4-0.5:1";
        // The limits are counted from the minimum 4.9, so 5.1 and 5.3 open classes of their own
        // and 5.4 joins 5.3.
        QTest::newRow("width 0.2, automatic start")
            << QList<double>({4.9, 5.1, 5.3, 5.4}) << 0.2 << true << 0.0
            << "4.9-5.1:1 5.1-5.3:1 5.3-5.5:2";
        // The maximum 3 joins the two values of 2 in the closed class from 2 to 3 and does not
        // open a class from 3 to 4.
        QTest::newRow("whole numbers, last class closed")
            << QList<double>({1, 2, 2, 3}) << 1.0 << false << 0.0 << "1-2:1 2-3:3";
    }
    void valuesOnClassLimits()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, width);
        QFETCH(bool, autoStart);
        QFETCH(double, start);
        QFETCH(QString, classes);
        ZrStatDocument d;
        d.values(0, values);
        d.dataSet(0, StatGraphHistogram, 0);
        d.doc.options.histogramWidth = width;
        d.doc.options.histogramAutoStartGroups = autoStart;
        d.doc.options.histogramStartGroups = start;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QStringList held;
        int total = 0;
        // The work list holds the empty classes as well, so they are left out of the text but
        // still pass through the sum.
        for (const ZrStatCell &entry : graph.components[0]->workList) {
            total += int(entry.frequency);
            if (entry.frequency > 0)
                held << entry.text + QLatin1Char(':') + QString::number(entry.frequency);
        }
        QCOMPARE(held.join(QLatin1Char(' ')), classes);
        // No value may be lost between two classes or counted in both, so the frequencies must add
        // up to the number of values.
        QCOMPARE(total, int(values.size()));
    }

    void edgeCases()
    {
        // Every value at a start above none: no class, the axes ignore it.
        {
            ZrStatDocument d;
            d.values(0, {5, 5, 5});
            d.dataSet(0, StatGraphHistogram, 0);
            d.doc.options.histogramWidth = 1;
            d.doc.options.histogramAutoStartGroups = false;
            d.doc.options.histogramStartGroups = 5;
            ZrStatsGraphPlane graph;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);
            // Without a class there is nothing to scale by: the extents stay marked as not valid
            // and their maximum is 0, not 5.
            QVERIFY(!graph.extents.valid);
            QCOMPARE(graph.extents.maxX, 0.0);
            QVERIFY(recorded.device.recordsOf(ZrPaintRecord::Polygon).isEmpty());
        }
        // 101 classes for three rows; only the three filled classes draw.
        {
            ZrStatDocument d;
            d.values(0, {0, 50, 100});
            d.dataSet(0, StatGraphHistogram, 0);
            d.doc.options.histogramWidth = 1;
            ZrStatsGraphPlane graph;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);
            // Empty classes stay in the work list even though they are not painted, so its size
            // and the number of bars differ.
            QCOMPARE(graph.components[0]->workList.size(), 101);
            QCOMPARE(recorded.device.recordsOf(ZrPaintRecord::Polygon).size(), 3);
        }
    }

    /// A row of a grouped table whose bound equals its value has width 0:
    /// it is no bar, and the density mode keeps finite heights.
    void groupedRowOfNoWidth()
    {
        // The row from 10 to 10 has frequency 3 and no width, so in mode 3 its height would be a
        // division by zero. The other modes must leave the row out as well.
        for (int mode = 0; mode < 4; ++mode) {
            ZrStatDocument d;
            d.groupedTable(1, {{0, 10}, {10, 10}, {10, 30}}, {5, 3, 8});
            d.dataSet(0, StatGraphHistogram, 1);
            d.doc.options.histogramShowFreq = mode;
            ZrStatsGraphPlane graph;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);
            QVERIFY(std::isfinite(graph.extents.maxY));
            // The narrowest row sets the class width, but a row without width must not count, or
            // the result would be 0 and not 10.
            QCOMPARE(dynamic_cast<ZrSGCHistogram *>(graph.components[0].get())->classWidth, 10.0);
            QCOMPARE(recorded.device.recordsOf(ZrPaintRecord::Polygon).size(), 2);
            // The third corner is the upper right and the first the lower left, so this asks for a
            // width above 0.
            for (const QPolygonF &fill : recorded.shapes(graph, ZrPaintRecord::Polygon))
                QVERIFY(fill.at(2).x() > fill.at(0).x());
        }
    }

    // A grouped row, or a value with a frequency beside it, takes over the highlight of its cell.
    // A class counted from plain raw values does not, even if one of its values is highlighted.
    void highlightBrush_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("frequencyBeside");
        QTest::addColumn<bool>("highlighted");
        QTest::newRow("grouped row") << int(Grouped) << false << true;
        QTest::newRow("raw class beside a frequency column") << int(Raw) << true << true;
        QTest::newRow("raw class alone") << int(Raw) << false << false;
    }
    void highlightBrush()
    {
        QFETCH(int, shape);
        QFETCH(bool, frequencyBeside);
        QFETCH(bool, highlighted);
        ZrStatDocument d;
        int column = 0;
        if (shape == Grouped) {
            column = fillShape(d, Grouped);
        } else if (frequencyBeside) {
            d.pairedFrequencies(0, {1, 7}, {1, 1});
        } else {
            d.values(0, {1, 7});
        }
        // Just row 0 is highlighted, so the first bar can change colour and the last must not.
        d.state(column, 0, StatStateHighlighted);
        ZrOptionDataSet &set = d.dataSet(0, StatGraphHistogram, column);
        set.highlightLineColor = QColor(1, 2, 3);
        set.highlightBrushColor = QColor(4, 5, 6);
        set.autoBrush = false;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> fills = recorded.device.recordsOf(ZrPaintRecord::Polygon);
        // With at least two fills the first and the last are different bars.
        QVERIFY(fills.size() >= 2);
        const QColor expected
            = highlighted ? set.effectiveBrush().color() : set.fillBrush().color();
        QCOMPARE(fills.first().brush.color(), expected);
        QCOMPARE(fills.last().brush.color(), set.fillBrush().color());
    }

    // Both columns fall in the one class from 0 to 10: three values make the lower bar from 0 to
    // 3, and two more stand on it from 3 to 5. The x range ends at the class limits, without the
    // margin of the plain histogram.
    void stackedBases()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {4, 5});
        d.dataSet(0, StatGraphHistogramStacked, 0);
        d.dataSet(1, StatGraphHistogramStacked, 1);
        d.doc.options.histogramWidth = 10;
        d.doc.options.histogramAutoStartGroups = false;
        d.doc.options.histogramStartGroups = 0;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxY, 5.0);
        QCOMPARE(graph.extents.minX, 0.0);
        QCOMPARE(graph.extents.maxX, 10.0);
        const QList<QPolygonF> fills = recorded.shapes(graph, ZrPaintRecord::Polygon);
        const QList<QPolygonF> outlines = recorded.shapes(graph, ZrPaintRecord::Polyline);
        QCOMPARE(fills.size(), 2);
        QVERIFY2(samePolygon(fills.at(1), bar(0, 10, 3, 5)), qPrintable(polygonText(fills.at(1))));
        // The second pass builds the same stacks.
        QVERIFY(samePolygon(outlines.at(1), bar(0, 10, 3, 5)));
        // Another width: the bars stand on 0.
        d.doc.options.histogramWidth = -1;
        d.doc.options.histogramAutoStartGroups = true;
        // The same graph object paints again, so a base of 3 left over from the first paint would
        // show as a bar that does not start at 0.
        recorded.paint(graph, d.doc);
        for (const QPolygonF &fill : recorded.shapes(graph, ZrPaintRecord::Polygon))
            QVERIFY(std::abs(fill.first().y()) < 1e-9);
    }

    void hiddenAgainstIgnored_data()
    {
        // With width 1 the plain histogram adds 1.5 to the largest value: 50 gives 51.5 while the
        // hidden set still counts, and 10 gives 11.5 once it is ignored. The stacked type leaves a
        // hidden set out of the extents too, so both of its rows end at 10.5.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("hide");
        QTest::addColumn<double>("maxX");
        QTest::newRow("plain hidden keeps its extents") << int(StatGraphHistogram) << true << 51.5;
        QTest::newRow("plain ignored") << int(StatGraphHistogram) << false << 11.5;
        QTest::newRow("stacked hidden") << int(StatGraphHistogramStacked) << true << 10.5;
        QTest::newRow("stacked ignored") << int(StatGraphHistogramStacked) << false << 10.5;
    }
    void hiddenAgainstIgnored()
    {
        QFETCH(int, type);
        QFETCH(bool, hide);
        QFETCH(double, maxX);
        ZrStatDocument d;
        d.values(0, {1, 10});
        d.values(1, {1, 50});
        d.dataSet(0, type, 0);
        // One of two flags is set on the second data set: hiding drops its drawing, ignoring drops
        // its data as well.
        ZrOptionDataSet &other = d.dataSet(1, type, 1);
        (hide ? other.hideGraph : other.ignoreData) = true;
        d.doc.options.histogramWidth = 1;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxX, maxX);
        // Neither draws: data set 0's two classes only.
        QCOMPARE(recorded.device.recordsOf(ZrPaintRecord::Polygon).size(), 2);
    }
};

// The test class is declared in a source file and not in a header, so the moc output has to be
// included after it for its Q_OBJECT code to be built.
ZR_TEST_MAIN(TestZrSGCHistogram)
#include "tst_zrsgchistogram.moc"
