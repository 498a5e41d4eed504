/*
 * Checks frequency polygons, plain and stacked, whose points sit at the class midpoints and may be
 * closed by end points on the axis. Tests paint raw values or a grouped table and compare the
 * extents with the recorded fill and outline, which are painted in that order. For stacked
 * polygons each data set stands on the tops of the one before, and all share one list of classes
 * kept in the plane's extents. Masked rows, hidden data sets and a large number of classes are
 * covered as well.
 */
#include "ZrSGCFreqPoly.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

// Needed for the expected points to pass through addColumn and QFETCH.
Q_DECLARE_METATYPE(QPolygonF)

namespace {
/// Column A of 3, 4, 5, 9 (raw), or the grouped table "0-10" 5, "10-30" 8
/// in column B.
int fill(ZrStatDocument &d, bool grouped)
{
    // The column returned must be the one just filled, since polygon() hands it straight to
    // dataSet.
    if (grouped) {
        d.groupedTable(1, {{0, 10}, {10, 30}}, {5, 8});
        return 1;
    }
    d.values(0, {3, 4, 5, 9});
    return 0;
}
} // namespace

class TestZrSGCFreqPoly : public QObject
{
    Q_OBJECT

private slots:
    void polygon_data()
    {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::addColumn<double>("maxY");
        QTest::addColumn<QPolygonF>("points");
        // Classes [1, 3) .. [7, 9) of 0, 2, 1, 1; ends half a class out.
        QTest::newRow("raw with ends") << false << true << 0 << 0.0 << 12.0 << 2.0
                                       << QPolygonF({QPointF(0, 0), QPointF(2, 0), QPointF(4, 2),
                                              QPointF(6, 1), QPointF(8, 1), QPointF(10, 0)});
        // The last class takes its upper bound in, so 9 counts in [7, 9) and gives (8, 1). The x
        // range does not depend on the ends: it is the data widened by one and a half classes, 3 -
        // 3 = 0 and 9 + 3 = 12.
        QTest::newRow("raw without ends")
            << false << false << 0 << 0.0 << 12.0 << 2.0
            << QPolygonF({QPointF(2, 0), QPointF(4, 2), QPointF(6, 1), QPointF(8, 1)});
        // Class width 10 (the narrowest row); the margin holds for tables too.
        QTest::newRow("grouped") << true << true << 0 << -15.0 << 45.0 << 8.0
                                 << QPolygonF({QPointF(-5, 0), QPointF(5, 5), QPointF(20, 8),
                                        QPointF(35, 0)});
        // Counts over widths: 5 / 10 = 0.5 and 8 / 20 = 0.4, so the first class is now the higher
        // one. The ends lie half the narrowest class outside the table, at 0 - 5 and 30 + 5.
        QTest::newRow("grouped density")
            << true << true << 3 << -15.0 << 45.0 << 0.5
            << QPolygonF({QPointF(-5, 0), QPointF(5, 0.5), QPointF(20, 0.4), QPointF(35, 0)});
    }
    void polygon()
    {
        QFETCH(bool, grouped);
        QFETCH(bool, ends);
        QFETCH(int, mode);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        QFETCH(double, maxY);
        QFETCH(QPolygonF, points);
        ZrStatDocument d;
        // fill runs while the arguments are evaluated, so the data are in the document before the
        // data set is added.
        const ZrOptionDataSet &set = d.dataSet(0, StatGraphFrequencyPolygon, fill(d, grouped));
        // Applies to the raw column; the grouped rows are expected to keep the widths of their
        // table.
        d.doc.options.histogramWidth = 2;
        d.doc.options.histogramShowFreq = mode;
        d.doc.options.freqPolyShowEnds = ends;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.minX, minX);
        QCOMPARE(graph.extents.maxX, maxX);
        QCOMPARE(graph.extents.minY, 0.0);
        QVERIFY(std::abs(graph.extents.maxY - maxY) < 1e-9);
        // The fill (no pen) and the outline (the data set's pen) share the
        // points; without ends the fill closes back to the first midpoint.
        const QList<QPolygonF> fills = recorded.shapes(graph, ZrPaintRecord::Polygon);
        // The last polyline is the outline, painted after the fill so that the fill does not cover
        // it.
        const QPolygonF outline = recorded.shapes(graph, ZrPaintRecord::Polyline).last();
        QVERIFY2(samePolygon(fills.last(), points), qPrintable(polygonText(fills.last())));
        QVERIFY2(samePolygon(outline, points), qPrintable(polygonText(outline)));
        const ZrPaintRecord fillRecord
            = recorded.device.records().at(recorded.lastIndexOf(ZrPaintRecord::Polygon));
        QCOMPARE(fillRecord.pen.style(), Qt::NoPen);
        QCOMPARE(fillRecord.brush.color(), set.fillBrush().color());
        QCOMPARE(recorded.device.records().last().pen.color(), set.pen().pen.color());
        QVERIFY(recorded.regions.regions.empty());
    }

    void maskedRowAndManyClasses()
    {
        // A masked row is no class and out of the ends.
        {
            ZrStatDocument d;
            d.groupedTable(1, {{0, 10}, {10, 30}, {30, 50}}, {5, 8, 4});
            // Without [30, 50) the polygon has to come down at 30 + 5 = 35, as if the table ended
            // with its second row.
            d.state(1, 2, StatStateMasked);
            d.dataSet(0, StatGraphFrequencyPolygon, 1);
            d.doc.options.freqPolyShowEnds = true;
            ZrStatsGraphPlane graph;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);
            QVERIFY(samePolygon(recorded.shapes(graph, ZrPaintRecord::Polyline).last(),
                QPolygonF({QPointF(-5, 0), QPointF(5, 5), QPointF(20, 8), QPointF(35, 0)})));
        }
        // 0, 50 and 100 by width 1: a point for each of 101 classes.
        {
            ZrStatDocument d;
            d.values(0, {0, 50, 100});
            d.dataSet(0, StatGraphFrequencyPolygon, 0);
            d.doc.options.histogramWidth = 1;
            d.doc.options.freqPolyShowEnds = false;
            ZrStatsGraphPlane graph;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);
            const QPolygonF outline = recorded.shapes(graph, ZrPaintRecord::Polyline).last();
            // Exactly 101 points: one per class, empty classes included, and none for the ends,
            // which are switched off.
            QCOMPARE(outline.size(), 101);
            // Class k is centred on k, so the value 50 is the midpoint of point 50 and gives it a
            // count of 1.
            QVERIFY(std::abs(outline.at(50).x() - 50) < 1e-6);
            QVERIFY(std::abs(outline.at(50).y() - 1) < 1e-6);
        }
    }

    void hiddenKeepsExtents()
    {
        ZrStatDocument d;
        d.values(0, {3, 4, 5, 9});
        d.dataSet(0, StatGraphFrequencyPolygon, 0).hideGraph = true;
        d.doc.options.histogramWidth = 2;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // 9 + 1.5 x 2 = 12, as for a visible polygon, so hiding a data set does not change the
        // range. The empty points list shows that no polygon was built for it.
        QCOMPARE(graph.extents.maxX, 12.0);
        QVERIFY(dynamic_cast<ZrSGCFreqPoly *>(graph.components[0].get())->points.isEmpty());
    }

    void stacked_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("base");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("maxY");
        // base is the first class of data set 0, 3, and top adds that of data set 1, 3 + 2 = 5.
        // The second class is the higher stack, 7 + 8 = 15.
        QTest::newRow("absolute") << 0 << 3.0 << 5.0 << 15.0;
        // Each data set is divided by its own total of 10 before stacking, so the stack reaches
        // 0.7 + 0.8 = 1.5 and not 1.
        QTest::newRow("relative") << 2 << 0.3 << 0.5 << 1.5;
    }
    void stacked()
    {
        QFETCH(int, mode);
        QFETCH(double, base);
        QFETCH(double, top);
        QFETCH(double, maxY);
        // n = 10 in both: [0, 10) of 3 and 2, [10, 20) of 7 and 8.
        ZrStatDocument d;
        d.groupedTable(1, {{0, 10}, {10, 20}}, {3, 7});
        d.groupedTable(3, {{0, 10}, {10, 20}}, {2, 8});
        d.dataSet(0, StatGraphFrequencyPolygonStacked, 1);
        d.dataSet(1, StatGraphFrequencyPolygonStacked, 3);
        d.doc.options.histogramShowFreq = mode;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QVERIFY(std::abs(graph.extents.maxY - maxY) < 1e-9);

        // The shared classes carry one empty class beyond each end, entered
        // once for both data sets.
        QList<QPair<double, double>> bounds;
        // as_const keeps the loop from detaching a shared list.
        for (const ZrStatValue &category : std::as_const(graph.extents.categories))
            bounds << qMakePair(category.value, category.upper);
        // Edge totals are truncated: in the relative mode data set 0's 0.3
        // and 0.7 and the lower 0.5 count as 0, the upper 1.5 does not.
        QList<QPair<double, double>> expected = {{0, 10}, {10, 20}};
        // The list is in order of entry, not sorted, so the edge classes come behind the two real
        // ones. In the relative mode the left edge sees 0.3 and 0.5, both cut to 0, and gets no
        // class.
        if (mode == 0)
            expected << qMakePair(-10.0, 0.0);
        // Entered in both modes: in the relative one the upper data set's 1.5 is cut to 1, which
        // is not 0.
        expected << qMakePair(20.0, 30.0);
        QCOMPARE(bounds, expected);

        // Data set 1's band: start, bases left to right, end, tops right to
        // left (the repeated start left to the closing edge).
        auto *upper = dynamic_cast<ZrSGCFreqPolyStacked *>(graph.components[1].get());
        QVERIFY(upper);
        // The start on the axis, one top for each of the two classes and the end on the axis.
        QCOMPARE(upper->tops.size(), 4);
        const QList<QPolygonF> fills = recorded.shapes(graph, ZrPaintRecord::Polygon);
        const QPolygonF band = fills.last();
        // Top and base of the second class for the upper data set: 7 + 8 on 7, or the same divided
        // by 10.
        const double second = mode == 0 ? 15 : 1.5;
        const double secondBase = mode == 0 ? 7 : 0.7;
        // In the absolute mode the band runs (-5, 0), (5, 3), (15, 7), (25, 0) along the bottom
        // and back over (15, 15) and (5, 5). The order matters: listing the tops from left to
        // right would make the outline cross itself.
        QVERIFY2(samePolygon(band,
                     QPolygonF({QPointF(-5, 0), QPointF(5, base), QPointF(15, secondBase),
                         QPointF(25, 0), QPointF(15, second), QPointF(5, top)})),
            qPrintable(polygonText(band)));
        // The pen follows the tops alone, from axis to axis; the lower side of the band gets no
        // line from this data set.
        const QPolygonF edge = recorded.shapes(graph, ZrPaintRecord::Polyline).last();
        QVERIFY(samePolygon(edge,
            QPolygonF({QPointF(-5, 0), QPointF(5, top), QPointF(15, second), QPointF(25, 0)})));
        // Data set 0 stands on 0.
        QVERIFY(samePolygon(fills.at(fills.size() - 2),
            QPolygonF({QPointF(-5, 0), QPointF(5, 0), QPointF(15, 0), QPointF(25, 0),
                QPointF(15, secondBase), QPointF(5, base)})));
    }
};

ZR_TEST_MAIN(TestZrSGCFreqPoly)
#include "tst_zrsgcfreqpoly.moc"
