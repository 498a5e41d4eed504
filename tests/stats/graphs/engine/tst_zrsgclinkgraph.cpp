/*
 * Checks the graph that joins two columns row by row, drawing a line from the value in the first
 * column to the value in the second, with a marker at both ends. Each test paints a document into
 * a recording device and finds the links by their place in the record list: the axes are recorded
 * first, so the links are either the last records or those after the number of records an empty
 * graph gives. The expected lines are written once for the horizontal type and mirrored for the
 * vertical one.
 */
#include "ZrSGCLinkGraph.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// Set as the highlight line colour in linksOn and looked for again in the recorded pens.
const QColor highlightLine(1, 2, 3);

// Links column 0 to column 1 as data set 0. The returned reference points into the document, so it
// must not outlive it.
ZrOptionDataSet &linksOn(ZrStatDocument &d, bool vertical)
{
    ZrOptionDataSet &set
        = d.dataSet(0, vertical ? StatGraphLinkVertical : StatGraphLinkHorizontal, 0);
    set.column2 = 1;
    // The tests count records back from the end, which relies on this mark being painted as a
    // single record.
    set.pointType = 3;
    set.highlightLineColor = highlightLine;
    return set;
}

/// (value, across) as the graph's own point.
QPolygonF along(const QPolygonF &line, bool vertical)
{
    // Swapping x and y undoes itself, so the same step turns a vertical line back into the (value,
    // across) form.
    QPolygonF result;
    for (const QPointF &p : line)
        result << (vertical ? QPointF(p.y(), p.x()) : p);
    return result;
}
} // namespace

class TestZrSGCLinkGraph : public QObject
{
    Q_OBJECT

private slots:
    void lines_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("horizontal") << false;
        QTest::newRow("vertical") << true;
    }
    void lines()
    {
        QFETCH(bool, vertical);
        ZrStatDocument d;
        d.values(0, {2, 5});
        d.values(1, {7, 4});
        const ZrOptionDataSet &set = linksOn(d, vertical);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The values run along y in the vertical type and along x in the horizontal one; the other
        // axis just separates the two columns.
        const double valueMin = vertical ? graph.extents.minY : graph.extents.minX;
        const double valueMax = vertical ? graph.extents.maxY : graph.extents.maxX;
        const double crossMin = vertical ? graph.extents.minX : graph.extents.minY;
        const double crossMax = vertical ? graph.extents.maxX : graph.extents.maxY;
        QCOMPARE(valueMin, 2.0);
        QCOMPARE(valueMax, 7.0);
        // The cross axis runs from 0 to 1 whatever the data. The first column's ends lie at 0.15
        // and the second's at 0.85.
        QCOMPARE(crossMin, 0.0);
        QCOMPARE(crossMax, 1.0);
        // The last two lines are the links, each with a marker at both ends.
        const QList<QPolygonF> lines = recorded.shapes(graph, ZrPaintRecord::Line);
        // Guards the index size - 2 on the next line.
        QVERIFY(lines.size() >= 2);
        QVERIFY2(samePolygon(along(lines.at(lines.size() - 2), vertical),
                     QPolygonF({QPointF(2, 0.15), QPointF(7, 0.85)}), 1e-6),
            qPrintable(polygonText(lines.at(lines.size() - 2))));
        // Row 1 runs from 5 back to 4, so the ends keep the order of the columns and are not
        // sorted by value.
        QVERIFY(samePolygon(
            along(lines.last(), vertical), QPolygonF({QPointF(5, 0.15), QPointF(4, 0.85)}), 1e-6));
        // Two links of one line and two markers each make the last six records, and the first of
        // them is the line of row 0.
        const int first = recorded.device.records().size() - 6;
        const QVector<ZrPaintRecord> markers = recorded.markerRecords(first);
        QCOMPARE(markers.size(), 4);
        QCOMPARE(recorded.device.records().at(first).pen.color(), set.pen().pen.color());
        QVERIFY(recorded.regions.regions.empty());
    }

    void rowsDrawn_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("links");
        QTest::addColumn<double>("minX");
        QTest::addColumn<double>("maxX");
        // Rows of the second column past the first's count widen the scale
        // only.
        QTest::newRow("second column longer") << 0 << 2 << 2.0 << 9.0;
        // The masked value leaves the first column's statistics.
        QTest::newRow("masked first value") << 1 << 1 << 4.0 << 7.0;
        // An empty second column: its minimum and maximum 0 join the scale.
        QTest::newRow("empty second column") << 2 << 0 << 0.0 << 5.0;
    }
    void rowsDrawn()
    {
        QFETCH(int, shape);
        QFETCH(int, links);
        QFETCH(double, minX);
        QFETCH(double, maxX);
        ZrStatDocument d;
        d.values(0, {2, 5});
        if (shape == 2)
            d.values(1, {});
        else
            d.values(1, shape == 0 ? QList<double>({7, 4, 9}) : QList<double>({7, 4}));
        if (shape == 1)
            d.state(0, 0, StatStateMasked);
        linksOn(d, false);
        // Fixing the plane gives this graph and the empty one below the same axes. The extents
        // checked next still come from the data.
        d.fixPlane(0, 10, 0, 1);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.minX, minX);
        QCOMPARE(graph.extents.maxX, maxX);
        // A document with the same plane and no data, painted to learn how many records the axes
        // take.
        ZrStatDocument none;
        none.doc.options.plane = d.doc.options.plane;
        // The same axes: links alone show their value axis only.
        none.allTypes(StatGraphLinkHorizontal);
        ZrStatsGraphPlane bare;
        ZrRecordedGraph axesOnly;
        axesOnly.paint(bare, none.doc);
        // Everything recorded from this index on belongs to the links. This holds as long as both
        // graphs draw the same axes, and draw them first.
        const int from = axesOnly.device.records().size();
        QCOMPARE(int(recorded.shapes(graph, ZrPaintRecord::Line, from).size()), links);
        // Both ends of a link get a marker, so the empty second column expects none at all.
        QCOMPARE(recorded.markerRecords(from).size(), 2 * links);
    }

    // Highlighting one cell is enough to colour the whole link, its line and both markers,
    // whichever column the cell is in.
    void highlightFromEitherCell_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
    }
    void highlightFromEitherCell()
    {
        QFETCH(int, column);
        ZrStatDocument d;
        d.values(0, {2, 5});
        d.values(1, {7, 4});
        const ZrOptionDataSet &set = linksOn(d, false);
        // Row 1 is painted last, so its three records end the list and those of row 0 stand before
        // them.
        d.state(column, 1, StatStateHighlighted);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> &all = recorded.device.records();
        // Row 0: line, two markers; row 1: highlighted line, two markers.
        QCOMPARE(all.at(all.size() - 6).pen.color(), set.pen().pen.color());
        QCOMPARE(all.at(all.size() - 3).pen.color(), highlightLine);
        QCOMPARE(all.at(all.size() - 2).pen.color(), highlightLine);
        QCOMPARE(all.last().pen.color(), highlightLine);
    }
};

ZR_TEST_MAIN(TestZrSGCLinkGraph)
#include "tst_zrsgclinkgraph.moc"
