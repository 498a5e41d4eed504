/*
 * Checks how the cumulative frequency curve is built, measured and painted. A test fills a
 * ZrStatDocument, sets up its data set through curveOn and paints a ZrStatsGraphPlane into a
 * ZrRecordedGraph. It then reads the plane's extents, the component's fields, the recorded shapes
 * and the regions, all of which have meaning only after paint. Positions in the record list matter
 * throughout: the curve is found as the last polyline, and the arrow head, dots and highlights are
 * looked for behind it.
 */
#include "ZrSGCCummulativeFrequency.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

// QTest::addColumn and QFETCH carry values through QMetaType, so the expected polygons need a type
// known there.
Q_DECLARE_METATYPE(QPolygonF)

namespace {
// The tests recognise a highlighted row's marker by this pen colour, so no other pen in them may
// share it.
const QColor highlightLine(1, 2, 3);

// Returns a reference into the document, so later changes to the set reach the painting. Arrow on
// and dots off are starting values; a test that wants something else sets the option after this
// call, or it would be overwritten.
ZrOptionDataSet &curveOn(ZrStatDocument &d, int column)
{
    ZrOptionDataSet &set = d.dataSet(0, StatGraphCumulativeFrequency, column);
    set.pointType = 3;
    set.pointSize = 5;
    set.highlightLineColor = highlightLine;
    d.doc.options.cfShowArrow = true;
    d.doc.options.cfShowDots = false;
    return set;
}

/// The curve: the polyline drawn in the data set's pen after the axes.
QPolygonF curveOf(const ZrRecordedGraph &recorded, const ZrStatsGraphPlane &graph)
{
    // Needs at least one recorded polyline. It works because what follows the curve is recorded as
    // other kinds: the arrow head as a Polygon, a highlighted class as a Line.
    return recorded.shapes(graph, ZrPaintRecord::Polyline).last();
}
} // namespace

class TestZrSGCCummulativeFrequency : public QObject
{
    Q_OBJECT

private slots:
    void curveAndExtents_data()
    {
        QTest::addColumn<QList<double>>("values");
        // Copied to cfShowFreq: 0 for running counts, 1 for percentages, 2 for fractions of 1.
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        QTest::addColumn<double>("maxY");
        QTest::addColumn<QPolygonF>("curve");
        // Table (3, 2), (7, 3), (8, 4); gap 1; 3 > 1 moves the start two gaps
        // left; the arrow end at 8 + max(2, 0.5).
        QTest::newRow("relative") << QList<double>({3, 3, 7, 8}) << 2 << 1.0 << 1.0 << 10.0 << 1.0
                                  << QPolygonF({QPointF(2, 0), QPointF(3, 0.5), QPointF(7, 0.75),
                                         QPointF(8, 1), QPointF(10, 1)});
        // The minimum 1 is not above the gap: the range starts at 1.
        QTest::newRow("absolute") << QList<double>({1, 2, 2, 4}) << 0 << 1.0 << 1.0 << 6.0 << 4.0
                                  << QPolygonF({QPointF(0, 0), QPointF(1, 1), QPointF(2, 3),
                                         QPointF(4, 4), QPointF(6, 4)});
        // Of four values one is at 10, two at 20 and one at 40, so the totals are 1/4, 3/4 and
        // 4/4, or 25, 75 and 100. The smallest distance is 10: the curve starts at 10 - 10 = 0 and
        // its arrow ends at 40 + 2 x 10 = 60.
        QTest::newRow("percentage")
            << QList<double>({10, 20, 20, 40}) << 1 << 10.0 << 10.0 << 60.0 << 100.0
            << QPolygonF({QPointF(0, 0), QPointF(10, 25), QPointF(20, 75), QPointF(40, 100),
                   QPointF(60, 100)});
        // The minimum 5 is above the gap of 1, so the range starts two gaps left at 3, while the
        // curve itself leaves the axis one gap left, at 4.
        QTest::newRow("start left of the data")
            << QList<double>({5, 6, 8}) << 0 << 1.0 << 3.0 << 10.0 << 3.0
            << QPolygonF(
                   {QPointF(4, 0), QPointF(5, 1), QPointF(6, 2), QPointF(8, 3), QPointF(10, 3)});
    }
    void curveAndExtents()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, mode);
        QFETCH(double, gap);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        QFETCH(double, maxY);
        QFETCH(QPolygonF, curve);
        ZrStatDocument d;
        d.values(0, values);
        const ZrOptionDataSet &set = curveOn(d, 0);
        d.doc.options.cfShowFreq = mode;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // Component 0 belongs to data set 0. The cast yields null for another component type,
        // which the next check turns into a failure before gap is read.
        auto *component = dynamic_cast<ZrSGCCummulativeFrequency *>(graph.components[0].get());
        QVERIFY(component);
        QCOMPARE(component->gap, gap);
        QCOMPARE(component->rightEnd, maxX);
        QCOMPARE(graph.extents.minX, minX);
        QCOMPARE(graph.extents.maxX, maxX);
        // QCOMPARE allows doubles a relative difference, which leaves no room around 0: the lower
        // bound has to be exactly 0.
        QCOMPARE(graph.extents.minY, 0.0);
        QCOMPARE(graph.extents.maxY, maxY);
        const QPolygonF got = curveOf(recorded, graph);
        // The shapes come back from pixels to values through the plane, so the points match only
        // within a small tolerance.
        QVERIFY2(samePolygon(got, curve, 1e-6), qPrintable(polygonText(got)));
        QCOMPARE(recorded.device.recordsOf(ZrPaintRecord::Polyline).last().pen.color(),
            set.pen().pen.color());

        // The arrow head: symbol 3, size 10, its tip at the curve's end,
        // pointing to +x.
        const QVector<ZrPaintRecord> &all = recorded.device.records();
        const int curveIndex = recorded.lastIndexOf(ZrPaintRecord::Polyline);
        // Guards the at() below: the arrow head is expected directly behind the curve in the
        // record list.
        QVERIFY(curveIndex + 1 < all.size());
        const ZrPaintRecord &arrow = all.at(curveIndex + 1);
        QCOMPARE(arrow.kind, ZrPaintRecord::Polygon);
        QCOMPARE(arrow.points.size(), 4);
        // Taken from the raw record, not from curveOf, because the arrow's measures are pixels and
        // not values.
        const QPointF tip = recorded.device.recordsOf(ZrPaintRecord::Polyline).last().points.last();
        QCOMPARE(arrow.points.at(1), tip);
        QCOMPARE(arrow.points.at(0).x(), tip.x() - 10);
        // Either back corner may come first, hence the absolute value. The next check then mirrors
        // it: with the tip at (100, 50) and the first corner at (90, 45), the third point must be
        // (90, 2 x 50 - 45) = (90, 55), and the notch lies at (95, 50).
        QCOMPARE(std::abs(arrow.points.at(0).y() - tip.y()), 5.0);
        QCOMPARE(arrow.points.at(2), QPointF(tip.x() - 10, 2 * tip.y() - arrow.points.at(0).y()));
        QCOMPARE(arrow.points.at(3), tip + QPointF(-5, 0));
        QCOMPARE(arrow.brush.color(), set.pen().pen.color());

        // No dots without the option, a region per row of plain numbers.
        QVERIFY(recorded.markerRecords(curveIndex).isEmpty());
        // Regions count rows, not distinct values: 3, 3, 7, 8 give four regions although the curve
        // has three steps.
        QCOMPARE(int(recorded.regions.regions.size()), int(values.size()));
    }

    // Uses the values of the "absolute" row above. Without an arrow the range ends at the largest
    // value, 4 instead of 6, and the curve has no flat tail.
    void withoutArrow()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 2, 4});
        curveOn(d, 0);
        d.doc.options.cfShowArrow = false;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxX, 4.0);
        QVERIFY(samePolygon(curveOf(recorded, graph),
            QPolygonF({QPointF(0, 0), QPointF(1, 1), QPointF(2, 3), QPointF(4, 4)})));
        // The curve being the last record proves that neither an arrow head nor a dot was painted
        // after it.
        QCOMPARE(
            recorded.lastIndexOf(ZrPaintRecord::Polyline) + 1, recorded.device.records().size());
    }

    /// Classes start at their lower bound and rise at their upper bound;
    /// a highlighted class is retraced in the effective pen, no regions.
    void classes()
    {
        ZrStatDocument d;
        // Counts 2 and 3 give running totals of 2 at 10 and 5 at 20. The data set below has to
        // name the same column, 1.
        d.groupedTable(1, {{0, 10}, {10, 20}}, {2, 3});
        const ZrOptionDataSet &set = curveOn(d, 1);
        d.state(1, 0, StatStateHighlighted);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        auto *component = dynamic_cast<ZrSGCCummulativeFrequency *>(graph.components[0].get());
        QCOMPARE(component->gap, 10.0);
        // The tail's end is read from the component, so this check covers the curve's shape and
        // not the length of the arrow.
        QVERIFY(samePolygon(curveOf(recorded, graph),
            QPolygonF(
                {QPointF(0, 0), QPointF(10, 2), QPointF(20, 5), QPointF(component->rightEnd, 5)})));
        const int curveIndex = recorded.lastIndexOf(ZrPaintRecord::Polyline);
        // Searching from the curve on leaves out the lines painted before it, such as those of the
        // axes.
        const QList<QPolygonF> retraced = recorded.shapes(graph, ZrPaintRecord::Line, curveIndex);
        QCOMPARE(retraced.size(), 1);
        QVERIFY(samePolygon(retraced.first(), QPolygonF({QPointF(0, 0), QPointF(10, 2)})));
        ZrPen effective;
        set.getEffectivePen(effective);
        // The retrace is the last record, so it lies on top of the curve and of the arrow head.
        QCOMPARE(recorded.device.records().last().pen.color(), effective.pen.color());
        QVERIFY(recorded.regions.regions.empty());
        QVERIFY(recorded.markerRecords(curveIndex).isEmpty());

        // With dots: one per class at its upper bound.
        d.doc.options.cfShowDots = true;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> dots
            = recorded.markerRecords(recorded.lastIndexOf(ZrPaintRecord::Polyline));
        QCOMPARE(dots.size(), 2);
        QCOMPARE(ZrRecordedGraph::markerValue(graph, dots.at(1)), QPointF(20, 5));
        QVERIFY(recorded.regions.regions.empty());
    }

    void dotsAndRegions_data()
    {
        QTest::addColumn<bool>("showDots");
        QTest::addColumn<int>("dots");
        QTest::newRow("dots shown") << true << 3;
        // With the option off, a highlighted row still gets its dot.
        QTest::newRow("highlighted only") << false << 1;
    }
    void dotsAndRegions()
    {
        QFETCH(bool, showDots);
        QFETCH(int, dots);
        ZrStatDocument d;
        d.values(0, {1, 2, 4});
        curveOn(d, 0);
        d.doc.options.cfShowDots = showDots;
        // Row 1 holds the value 2, and two values are at or below it, so its dot belongs at (2,
        // 2).
        d.state(0, 1, StatStateHighlighted);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> markers
            = recorded.markerRecords(recorded.lastIndexOf(ZrPaintRecord::Polyline));
        QCOMPARE(markers.size(), dots);
        // Counting the matches makes the test fail both when no marker has the highlight colour
        // and when several have it.
        int highlighted = 0;
        for (const ZrPaintRecord &marker : markers) {
            if (marker.pen.color() == highlightLine) {
                ++highlighted;
                QCOMPARE(ZrRecordedGraph::markerValue(graph, marker), QPointF(2, 2));
            }
        }
        QCOMPARE(highlighted, 1);
        // Every row of plain numbers records a whole-pixel region.
        QCOMPARE(int(recorded.regions.regions.size()), 3);
        const ZrSRegionRec &region = recorded.regions.regions.at(2);
        QCOMPARE(region.row, 2);
        QCOMPARE(region.rect.size(), QSizeF(10, 10));
        QCOMPARE(region.rect.x(), std::trunc(region.rect.x()));
        const ZrVector centre = graph.pixelToValue(region.rect.center());
        // Row 2 holds 4 with a running total of 3. Moving the region to a whole pixel shifts its
        // centre slightly off the point, hence the wide tolerance.
        QVERIFY(std::abs(centre.x - 4) < 0.1 && std::abs(centre.y - 3) < 0.1);
    }

    /// Raw data in any order, with repeats: every row's dot and region sit
    /// at its own value's running total, on the curve.
    void rowsOfRawDataLieOnTheCurve()
    {
        ZrStatDocument d;
        d.values(0, {3, 5, 5, 7, 8, 12, 9});
        curveOn(d, 0);
        d.doc.options.cfShowDots = true;
        d.state(0, 6, StatStateHighlighted);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // In row order, not sorted: both rows of 5 show the total after the repeat, 3, and 12 in
        // row 5 has total 7 while 9 in row 6 has 6.
        const QList<QPointF> expected = {{3, 1}, {5, 3}, {5, 3}, {7, 4}, {8, 5}, {12, 7}, {9, 6}};
        const QVector<ZrPaintRecord> markers
            = recorded.markerRecords(recorded.lastIndexOf(ZrPaintRecord::Polyline));
        QCOMPARE(markers.size(), expected.size());
        for (int row = 0; row < expected.size(); ++row) {
            QCOMPARE(ZrRecordedGraph::markerValue(graph, markers.at(row)), expected.at(row));
            // Compares two truth values, so row 6 must be highlighted and the other rows must not
            // be.
            QCOMPARE(markers.at(row).pen.color() == highlightLine, row == 6);
            const ZrSRegionRec &region = recorded.regions.regions.at(row);
            QCOMPARE(region.row, row);
            const ZrVector centre = graph.pixelToValue(region.rect.center());
            QVERIFY(std::abs(centre.x - expected.at(row).x()) < 0.1);
            QVERIFY(std::abs(centre.y - expected.at(row).y()) < 0.1);
        }
    }

    void emptyAndIgnored()
    {
        ZrStatDocument d;
        d.values(0, {});
        curveOn(d, 0);
        // Fractions are taken of the number of values, which is 0 here, so this mode is the hard
        // case for an empty column.
        d.doc.options.cfShowFreq = 2;
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // No table: nothing merged, no row visited.
        QVERIFY(!graph.extents.valid);
        QVERIFY(recorded.regions.regions.empty());
        // Hidden keeps the extents, ignored does not.
        d.values(0, {1, 2});
        d.doc.options.dataSets[0].hideGraph = true;
        recorded.paint(graph, d.doc);
        QVERIFY(graph.extents.valid);
        QVERIFY(recorded.regions.regions.empty());
        // hideGraph is still set, so ignoring has to win over hiding. The same plane held valid
        // extents after the previous painting, so this also shows that paint starts its extents
        // afresh.
        d.doc.options.dataSets[0].ignoreData = true;
        recorded.paint(graph, d.doc);
        QVERIFY(!graph.extents.valid);
    }
};

// The test class is declared in a source file, so moc's output has to be included below it.
ZR_TEST_MAIN(TestZrSGCCummulativeFrequency)
#include "tst_zrsgccummulativefrequency.moc"
