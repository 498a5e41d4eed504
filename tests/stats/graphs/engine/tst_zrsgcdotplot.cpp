/*
 * Checks dot plots, where equal values pile up into stacks that go on from one data set to the
 * next. Tests paint a document and turn the recorded markers back into values with dots, which
 * needs the index where the axes' records end; axesRecords finds it by painting the same plane
 * without data. Regions are compared with the dots they belong to, by data set and row. Frequency
 * columns, masked rows and a huge frequency show how a stack's height can differ from the number
 * of dots drawn.
 */
#include "ZrSGCDotPlot.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
const QColor highlightLine(1, 2, 3);

// index is the data set's place in the document and column its data; they differ when a values
// column sits beside a frequency column.
ZrOptionDataSet &dotsOn(ZrStatDocument &d, int index, int column)
{
    ZrOptionDataSet &set = d.dataSet(index, StatGraphDot, column);
    set.pointType = 3;
    set.pointSize = 5;
    set.highlightLineColor = highlightLine;
    return set;
}

/// The dots drawn after the axes as values, in order.
QList<QPointF> dots(const ZrRecordedGraph &recorded, const ZrStatsGraphPlane &graph, int from)
{
    QList<QPointF> result;
    // Starting at from keeps anything the axes drew out of the result.
    for (const ZrPaintRecord &marker : recorded.markerRecords(from)) {
        const QPointF value = ZrRecordedGraph::markerValue(graph, marker);
        result << QPointF(std::round(value.x() * 1e6) / 1e6, std::round(value.y() * 1e6) / 1e6);
    }
    return result;
}

/// Records drawn by the axes, before the dots.
int axesRecords(ZrStatDocument &d)
{
    // Takes over the plane options but no data set, so the record count equals the index of the
    // first dot. Call it after fixPlane: with a range that follows the data, the empty document
    // could get different axes and a different count.
    ZrStatDocument empty;
    empty.doc.options.plane = d.doc.options.plane;
    ZrStatsGraphPlane graph;
    ZrRecordedGraph recorded;
    recorded.paint(graph, empty.doc);
    return recorded.device.records().size();
}
} // namespace

class TestZrSGCDotPlot : public QObject
{
    Q_OBJECT

private slots:
    void stacks()
    {
        ZrStatDocument d;
        d.values(0, {2, 2, 3});
        d.values(1, {2});
        dotsOn(d, 0, 0);
        dotsOn(d, 1, 1);
        d.fixPlane(0, 5, 0, 5);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The two 2s of the first data set are at heights 1 and 2, its 3 starts a stack of its
        // own, and the 2 of the second data set goes on top at height 3.
        QCOMPARE(dots(recorded, graph, axesRecords(d)),
            QList<QPointF>({QPointF(2, 1), QPointF(2, 2), QPointF(3, 1), QPointF(2, 3)}));
        // The highest stack is the y extent; the values the x extent.
        QCOMPARE(graph.extents.maxY, 3.0);
        QCOMPARE(graph.extents.minX, 2.0);
        QCOMPARE(graph.extents.maxX, 3.0);
        // A region per dot, not rounded, with its data set and row.
        QCOMPARE(int(recorded.regions.regions.size()), 4);
        const ZrSRegionRec &last = recorded.regions.regions.back();
        QCOMPARE(last.dataSet, 1);
        QCOMPARE(last.row, 0);
        QCOMPARE(last.rect.size(), QSizeF(10, 10));
        const QPointF centre
            = recorded.device.recordsOf(ZrPaintRecord::Ellipse).last().rect.center();
        // Equal centres show that the region follows the dot exactly instead of being moved to a
        // whole pixel.
        QCOMPARE(last.rect.center(), centre);
    }

    /// A frequency column's cell draws a dot per whole unit; the stack
    /// still rises by the whole frequency.
    void frequencies_data()
    {
        QTest::addColumn<double>("frequency");
        QTest::addColumn<QList<QPointF>>("expected");
        QTest::newRow("3") << 3.0
                           << QList<QPointF>(
                                  {QPointF(4, 1), QPointF(4, 2), QPointF(4, 3), QPointF(4, 4)});
        // Two whole units give dots at 1 and 2, the half gives none. The second data set's dot
        // stands one above the full 2.5, at 3.5.
        QTest::newRow("2.5") << 2.5
                             << QList<QPointF>({QPointF(4, 1), QPointF(4, 2), QPointF(4, 3.5)});
    }
    void frequencies()
    {
        QFETCH(double, frequency);
        QFETCH(QList<QPointF>, expected);
        ZrStatDocument d;
        d.pairedFrequencies(0, {4}, {frequency});
        d.values(2, {4});
        dotsOn(d, 0, 1);
        dotsOn(d, 1, 2);
        d.fixPlane(0, 5, 0, 5);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(dots(recorded, graph, axesRecords(d)), expected);
        // Leaves out the last region, which belongs to the second data set. All dots of the
        // frequency cell must lead back to its one row. Writing i + 1 avoids an unsigned wrap on
        // an empty list.
        for (std::size_t i = 0; i + 1 < recorded.regions.regions.size(); ++i)
            QCOMPARE(recorded.regions.regions.at(i).row, 0);
    }

    void maskedAndHighlighted()
    {
        ZrStatDocument d;
        d.values(0, {2, 2, 2});
        dotsOn(d, 0, 0);
        // A masked row takes no place in the stack, so the two remaining rows sit at 1 and 2 and
        // not at 2 and 3.
        d.state(0, 0, StatStateMasked);
        d.state(0, 2, StatStateHighlighted);
        d.fixPlane(0, 5, 0, 5);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const int from = axesRecords(d);
        QCOMPARE(dots(recorded, graph, from), QList<QPointF>({QPointF(2, 1), QPointF(2, 2)}));
        const QVector<ZrPaintRecord> markers = recorded.markerRecords(from);
        QVERIFY(markers.at(0).pen.color() != highlightLine);
        QCOMPARE(markers.at(1).pen.color(), highlightLine);
        QCOMPARE(int(recorded.regions.regions.size()), 2);
        // Regions keep the table's row number; the masked row 0 is skipped, not closed up.
        QCOMPARE(recorded.regions.regions.at(0).row, 1);
    }

    /// A frequency typed as 10^12 draws a bounded number of dots; the next
    /// data set still stands on the whole stack.
    void hugeFrequencyIsBounded()
    {
        ZrStatDocument d;
        d.pairedFrequencies(0, {4}, {1e12});
        d.values(2, {4});
        dotsOn(d, 0, 1);
        dotsOn(d, 1, 2);
        // The plane is not fixed here, so its range has to follow a stack of 10^12 and the
        // coordinates must still be finite.
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The capped dots of the frequency cell plus the single dot of the second data set.
        QCOMPARE(int(recorded.regions.regions.size()), ZrSGCDotPlot::maximumDots + 1);
        QCOMPARE(graph.extents.maxY, 1e12 + 1);
        for (const ZrSRegionRec &region : recorded.regions.regions)
            QVERIFY(std::isfinite(region.rect.x()) && std::isfinite(region.rect.y()));
        QCOMPARE(graph.extents.categories.first().frequency, 1e12 + 1);
    }
};

ZR_TEST_MAIN(TestZrSGCDotPlot)
#include "tst_zrsgcdotplot.moc"
