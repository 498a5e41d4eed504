/*
 * Checks histograms lying on their side and cumulative histograms, single or stacked. The
 * horizontal bars come from a plane that replaces the component made for an ordinary histogram
 * data set; the cumulative ones are chosen by the data set's graph type on a plain plane. Each
 * test paints a document into a ZrRecordedGraph, then compares extents and recorded bars, where a
 * bar leaves one polyline as its outline and one polygon as its fill. The last test runs both
 * kinds, and the frequency polygons, over a table row without width.
 */
#include "ZrSGCFreqPoly.h"
#include "ZrSGCHorizontalHistogram.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
/// A plane whose data sets draw as horizontal histograms.
class HorizontalPlane : public ZrStatsGraphPlane
{
public:
    // The initialiser's argument is the parameter, which hides the member of the same name.
    explicit HorizontalPlane(bool mirrored) : mirrored(mirrored) { }

protected:
    // Ignores the index, so each data set of this plane becomes a horizontal histogram. The
    // direction is set before the component is handed over to the caller, who then owns it.
    std::unique_ptr<ZrSGraphComponent> makeComponent(int) const override
    {
        auto component = std::make_unique<ZrSGCHorizontalHistogram>();
        component->mirrored = mirrored;
        return component;
    }

private:
    bool mirrored;
};

/// The top of each bar drawn (its second corner's height), in order.
QList<double> barTops(const ZrRecordedGraph &recorded, const ZrStatsGraphPlane &graph)
{
    QList<double> tops;
    // Relies on the axes recording no polylines and on each bar having at least two points.
    // Rounding to six decimals removes the noise of the way from pixels back to values, so that a
    // top of 0.4000000002 equals the expected 0.4 in a list comparison.
    for (const QPolygonF &bar : recorded.shapes(graph, ZrPaintRecord::Polyline))
        tops << std::round(bar.at(1).y() * 1e6) / 1e6;
    return tops;
}
} // namespace

class TestZrSGCCumulativeHistogram : public QObject
{
    Q_OBJECT

private slots:
    void horizontal_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("twoRows");
        QTest::addColumn<QList<double>>("lengths");
        QTest::addColumn<double>("maxX");
        QTest::newRow("one class") << false << false << QList<double>({3}) << 3.0;
        QTest::newRow("one class mirrored") << true << false << QList<double>({-3}) << 3.0;
        // Every mode weighs a row by its width: 8 x 10 / 20.
        QTest::newRow("unequal rows") << false << true << QList<double>({5, 4}) << 5.0;
        // Mirroring turns the bars to negative x but leaves the extent at +5, the longest bar's
        // length.
        QTest::newRow("unequal rows mirrored") << true << true << QList<double>({-5, -4}) << 5.0;
    }
    void horizontal()
    {
        QFETCH(bool, mirrored);
        QFETCH(bool, twoRows);
        QFETCH(QList<double>, lengths);
        QFETCH(double, maxX);
        ZrStatDocument d;
        if (twoRows)
            d.groupedTable(1, {{0, 10}, {10, 30}}, {5, 8});
        else
            d.groupedTable(1, {{10, 20}}, {3});
        d.dataSet(0, StatGraphHistogram, 1);
        // Leaves room on both sides of 0, because a mirrored bar reaches into negative x while the
        // extents speak of positive lengths.
        d.fixPlane(-10, 10, 0, 40);
        HorizontalPlane graph(mirrored);
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The extents describe bars of positive length on x, the classes on y.
        QCOMPARE(graph.extents.maxX, maxX);
        QCOMPARE(graph.extents.minY, twoRows ? 0.0 : 10.0);
        QCOMPARE(graph.extents.maxY, twoRows ? 30.0 : 20.0);
        const QList<QPolygonF> fills = recorded.shapes(graph, ZrPaintRecord::Polygon);
        const QList<QPolygonF> outlines = recorded.shapes(graph, ZrPaintRecord::Polyline);
        // One outline per bar also makes the at(i) calls below valid.
        QCOMPARE(outlines.size(), lengths.size());
        const QList<QPair<double, double>> rows = twoRows
            ? QList<QPair<double, double>>({{0, 10}, {10, 30}})
            : QList<QPair<double, double>>({{10, 20}});
        for (int i = 0; i < lengths.size(); ++i) {
            const double a = rows.at(i).first, b = rows.at(i).second, h = lengths.at(i);
            // Starts on the zero line at the lower bound, runs out to the length, along to the
            // upper bound and back. The second of the unequal rows gives (0, 10), (4, 10), (4,
            // 30), (0, 30); there is no closing edge on the zero line.
            const QPolygonF expected({QPointF(0, a), QPointF(h, a), QPointF(h, b), QPointF(0, b)});
            QVERIFY2(samePolygon(outlines.at(i), expected, 1e-6),
                qPrintable(polygonText(outlines.at(i))));
            // Counted from the end, since other polygons may precede the fills: with three
            // polygons and two bars, bar 0 is at 3 - 2 + 0 = 1.
            QVERIFY(samePolygon(fills.at(fills.size() - lengths.size() + i), expected, 1e-6));
        }
    }

    void cumulative_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<double>>("tops");
        QTest::addColumn<double>("maxY");
        // Classes [0, 2), [2, 4), [4, 6) of 2, 0 and 3: the empty class
        // repeats the total before it.
        QTest::newRow("absolute") << false << 0 << QList<double>({2, 2, 5}) << 5.0;
        // Two of five values are 40 percent, and all five are 100.
        QTest::newRow("percentage") << false << 1 << QList<double>({40, 40, 100}) << 100.0;
        QTest::newRow("relative") << false << 2 << QList<double>({0.4, 0.4, 1}) << 1.0;
        // "0-10" of 5 and "10-30" of 8 (weighed 8 x 10 / 20).
        QTest::newRow("grouped") << true << 0 << QList<double>({5, 9}) << 9.0;
        // Each count is divided by its own width before adding: 5 / 10 = 0.5, then 0.5 + 8 / 20 =
        // 0.9.
        QTest::newRow("grouped density") << true << 3 << QList<double>({0.5, 0.9}) << 0.9;
    }
    void cumulative()
    {
        QFETCH(bool, grouped);
        QFETCH(int, mode);
        QFETCH(QList<double>, tops);
        QFETCH(double, maxY);
        ZrStatDocument d;
        int column = 0;
        if (grouped) {
            d.groupedTable(1, {{0, 10}, {10, 30}}, {5, 8});
            column = 1;
        } else {
            // The two values of 0.5 fall into [0, 2) and the three of 4.5 into [4, 6), leaving [2,
            // 4) empty.
            d.values(0, {0.5, 0.5, 4.5, 4.5, 4.5});
            d.doc.options.histogramWidth = 2;
            // With an automatic start the class bounds would follow the data; fixing it at 0 gives
            // the bounds the expected tops rest on.
            d.doc.options.histogramAutoStartGroups = false;
            d.doc.options.histogramStartGroups = 0;
        }
        d.dataSet(0, StatGraphCumulativeHistogram, column);
        d.doc.options.histogramShowFreq = mode;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The density total is a sum of fractions such as 0.5 + 0.4, so it is compared with a
        // tolerance.
        QVERIFY(std::abs(graph.extents.maxY - maxY) < 1e-9);
        // Raw data get a margin of one and a half classes, here 3, around the smallest and largest
        // value: 0.5 - 3 = -2.5 and 4.5 + 3 = 7.5. A grouped table keeps its own bounds.
        QCOMPARE(graph.extents.minX, grouped ? 0.0 : -2.5);
        QCOMPARE(graph.extents.maxX, grouped ? 30.0 : 7.5);
        QCOMPARE(barTops(recorded, graph), tops);
        // At least one fill per bar; the axes may add polygons of their own.
        QCOMPARE(recorded.shapes(graph, ZrPaintRecord::Polygon).size() >= tops.size(), true);
    }

    // Each data set is summed over its classes first and then put on the one below: 1, 3 and 4, 4
    // give stacked tops of 1, 3 and 5, 7.
    void cumulativeStacked()
    {
        ZrStatDocument d;
        d.groupedTable(1, {{0, 10}, {10, 20}}, {1, 2});
        d.groupedTable(3, {{0, 10}, {10, 20}}, {4, 0});
        d.dataSet(0, StatGraphCumulativeHistogramStacked, 1);
        d.dataSet(1, StatGraphCumulativeHistogramStacked, 3);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxY, 7.0);
        const QList<QPolygonF> outlines = recorded.shapes(graph, ZrPaintRecord::Polyline);
        QCOMPARE(outlines.size(), 4);
        // Base and top of each bar, data set 0 first. The second class of data set 1 counts 0 but
        // still has a bar from 3 to 7, since its running total stays 4.
        const QList<QPair<double, double>> spans = {{0, 1}, {0, 3}, {1, 5}, {3, 7}};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(std::abs(outlines.at(i).at(0).y() - spans.at(i).first) < 1e-6
                    && std::abs(outlines.at(i).at(1).y() - spans.at(i).second) < 1e-6,
                qPrintable(polygonText(outlines.at(i))));
        }
        // A hidden data set still counts for the extents; the next one then
        // stands on 0.
        d.doc.options.dataSets[0].hideGraph = true;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxY, 7.0);
        QCOMPARE(barTops(recorded, graph), QList<double>({4, 4}));
    }

    /// A grouped row whose upper bound equals its value is no bar or class:
    /// extents and drawn points stay finite in every mode.
    void rowOfNoWidth_data()
    {
        // -1 is no graph type; it selects the HorizontalPlane in the test.
        QTest::addColumn<int>("type");
        // Bars for the histograms, points for the polygons: two midpoints plus the two ends on the
        // axis make 4.
        QTest::addColumn<int>("classes");
        QTest::newRow("horizontal") << -1 << 2;
        QTest::newRow("cumulative") << int(StatGraphCumulativeHistogram) << 2;
        QTest::newRow("cumulative stacked") << int(StatGraphCumulativeHistogramStacked) << 2;
        QTest::newRow("polygon") << int(StatGraphFrequencyPolygon) << 4;
        QTest::newRow("stacked polygon") << int(StatGraphFrequencyPolygonStacked) << 4;
    }
    void rowOfNoWidth()
    {
        QFETCH(int, type);
        QFETCH(int, classes);
        for (int mode = 0; mode < 4; ++mode) {
            ZrStatDocument d;
            // The middle row has width 0, so a density of 3 / 0, or a weight taken from the
            // narrowest row, would not be usable if the row counted as a class.
            d.groupedTable(1, {{0, 10}, {10, 10}, {10, 30}}, {5, 3, 8});
            d.dataSet(0, type < 0 ? StatGraphHistogram : type, 1);
            d.doc.options.histogramShowFreq = mode;
            HorizontalPlane horizontal(false);
            ZrStatsGraphPlane plane;
            // Both operands are objects, so the reference binds to one of them without a copy and
            // the overridden makeComponent stays in effect.
            ZrStatsGraphPlane &graph = type < 0 ? horizontal : plane;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);
            QVERIFY(std::isfinite(graph.extents.maxX) && std::isfinite(graph.extents.maxY));
            for (const ZrStatValue &category : std::as_const(graph.extents.categories))
                QVERIFY(category.upper > category.value);
            // Goes through all records, axes included, because a bad extent would spoil their
            // coordinates too.
            for (const ZrPaintRecord &record : recorded.device.records()) {
                for (const QPointF &point : record.points)
                    QVERIFY(std::isfinite(point.x()) && std::isfinite(point.y()));
            }
            const QList<QPolygonF> outlines = recorded.shapes(graph, ZrPaintRecord::Polyline);
            // A polygon is a single polyline, so its points are counted; for bars the polylines
            // themselves are.
            const int drawn
                = type == StatGraphFrequencyPolygon || type == StatGraphFrequencyPolygonStacked
                ? int(outlines.last().size())
                : int(outlines.size());
            QCOMPARE(drawn, classes);
        }
    }
};

ZR_TEST_MAIN(TestZrSGCCumulativeHistogram)
#include "tst_zrsgccumulativehistogram.moc"
