/*
 * Checks the residuals graph, which fits a regression to two columns and plots each row's distance
 * from the fit over its x value. Each test paints a document into a recording device and reads the
 * stems and markers by their blue pen, the point regions, or the columns the component keeps from
 * its extents pass. That kept state matters between paints: an extents pass sets the columns, an
 * ignored data set clears them, and the drawing step relies on them.
 */
#include "ZrPointMark1.h"
#include "ZrSGCResidualsGraph.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatGraphMarkers.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

namespace {
// Sets up data set 0 with model 0, which fits a straight line here. Either column may be a real
// column or the row number column.
ZrOptionDataSet &residualSet(ZrStatDocument &d, int x, int y)
{
    ZrOptionDataSet &set = d.dataSet(0, StatGraphResidual, x);
    set.column2 = y;
    set.regressionModel = 0;
    set.pointType = ZrPointMark1::Circle;
    // The pen is a copy, so the colour takes effect only once setPen writes it back. Blue tells
    // the graph's lines and markers from those of the axes.
    ZrPen pen = set.pen();
    pen.pen.setColor(Qt::blue);
    set.setPen(pen);
    // This option belongs to the whole document and not to the data set; it turns on the stems.
    d.doc.options.residualsJoinDots = true;
    return set;
}

} // namespace

class TestZrSGCResidualsGraph : public QObject
{
    Q_OBJECT

private slots:
    /// Residuals of the line y = 2x + 1/3, each with its stem from the
    /// zero line drawn before its marker.
    void stemsAndPoints()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 5, 6});
        residualSet(d, 0, 1);
        d.fixPlane(0, 4, -1, 1);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The means are 2 and 13/3 and the slope is 4 / 2 = 2, so the line gives 7/3, 13/3 and
        // 19/3. Taken from 2, 5 and 6 that leaves -1/3, 2/3 and -1/3.
        const QPolygonF expected({{1, -1.0 / 3}, {2, 2.0 / 3}, {3, -1.0 / 3}});
        QVERIFY2(samePolygon(regionCentres(recorded, graph), expected, 0.02),
            qPrintable(polygonText(regionCentres(recorded, graph))));
        QStringList order;
        QList<QPolygonF> stems;
        // Records are walked in paint order, since a stem drawn after its marker would run over
        // it.
        for (const ZrPaintRecord &record : recorded.device.records()) {
            if (record.kind == ZrPaintRecord::Line && record.pen.color() == Qt::blue) {
                order << QStringLiteral("stem");
                QPolygonF stem;
                for (const QPointF &p : record.points) {
                    // The device holds pixels, so the ends are converted back with the graph that
                    // was just painted.
                    const ZrVector v = graph.pixelToValue(p);
                    stem << QPointF(v.x, v.y);
                }
                stems << stem;
            } else if (record.kind == ZrPaintRecord::Ellipse && record.pen.color() == Qt::blue) {
                order << QStringLiteral("marker");
            }
        }
        QCOMPARE(
            order.join(QLatin1Char(' ')), QStringLiteral("stem marker stem marker stem marker"));
        // The stem of row 1 starts on the zero line at x = 2 and ends at the residual 2/3.
        QVERIFY(samePolygon(stems.at(1), {QPointF(2, 0), expected.at(1)}));
        auto *component = dynamic_cast<ZrSGCResidualsGraph *>(graph.components[0].get());
        QVERIFY(component);
        QCOMPARE(component->xColumn, 0);
        QCOMPARE(component->yColumn, 1);
        // The automatic range follows the residuals.
        ZrStatDocument automatic;
        // A copy, so the fixed plane in d is still there for the last part of the test.
        automatic.doc = d.doc;
        automatic.doc.options.plane.yAxis.autoMin = automatic.doc.options.plane.yAxis.autoMax
            = true;
        recorded.paint(graph, automatic.doc);
        QVERIFY(std::abs(graph.extents.minY + 1.0 / 3) < 1e-9);
        QVERIFY(std::abs(graph.extents.maxY - 2.0 / 3) < 1e-9);
        // Without joins: markers only.
        d.doc.options.residualsJoinDots = false;
        recorded.paint(graph, d.doc);
        // Turning the stems off must leave the markers alone; any lines left belong to the axes.
        QCOMPARE(markersOf(recorded).size(), 3);
        for (const ZrPaintRecord &record : recorded.device.recordsOf(ZrPaintRecord::Line))
            QVERIFY(record.pen.color() != Qt::blue);
    }

    void rowNumbersAndGaps()
    {
        ZrStatDocument d;
        // Column A stays empty: x is the row number, which counts from 1, so ten rows give 1 to
        // 10.
        d.values(1, {3, 1, 4, 1, 5, 9, 2, 6, 5, 3});
        // The row is emptied by the sentinel value together with a frequency of 0. It is the fifth
        // of ten, so the first and last rows still set the x range.
        d.doc.columns[1].setValue(4, zrStatEmptyValue);
        d.doc.columns[1].cellFor(4, true).frequency = 0;
        residualSet(d, zrStatRowColumn, 1);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.minX, 1.0);
        QCOMPARE(graph.extents.maxX, 10.0);
        // The empty row draws nothing and records no region.
        QCOMPARE(recorded.regions.regions.size(), size_t(9));
        for (const ZrSRegionRec &region : recorded.regions.regions)
            QVERIFY(region.row != 4);
    }

    /// A highlight in either column marks the point.
    void highlights_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("x") << 0;
        QTest::newRow("y") << 1;
    }
    void highlights()
    {
        QFETCH(int, column);
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 5, 6});
        ZrOptionDataSet &set = residualSet(d, 0, 1);
        // This mode changes the size as well as the colour, which lets the test recognise the
        // highlighted marker by its width.
        set.colourMode = ZrOptionDataSet::HighlightColourAndSize;
        set.highlightLineColor = Qt::red;
        set.highlightSize = 9;
        d.state(column, 1, StatStateHighlighted);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> markers = markersOf(recorded);
        QCOMPARE(markers.size(), 3);
        QVERIFY(markers.at(1).rect.width() > markers.at(0).rect.width());
        // The rows on either side of the highlighted one keep the ordinary size.
        QCOMPARE(markers.at(0).rect.width(), markers.at(2).rect.width());
    }

    // The same graph is painted twice, so whatever the component kept from the first paint must be
    // gone after the second, when its data set is ignored.
    void ignoredAfterPaint()
    {
        ZrStatDocument d;
        d.values(0, {1, 2, 3});
        d.values(1, {2, 5, 6});
        residualSet(d, 0, 1);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(recorded.regions.regions.size(), size_t(3));
        d.doc.options.dataSets[0].ignoreData = true;
        recorded.paint(graph, d.doc);
        QVERIFY(recorded.regions.regions.empty());
        QVERIFY(markersOf(recorded).isEmpty());
        // Drawn straight after an ignored extents pass, the component draws nothing.
        auto *component = dynamic_cast<ZrSGCResidualsGraph *>(graph.components[0].get());
        QVERIFY(component);
        // The ignored pass resets the column to -1, and the direct call below depends on this.
        QCOMPARE(component->xColumn, -1);
        // The flag is cleared without another extents pass, so the options ask for a drawing while
        // the component still has no columns.
        d.doc.options.dataSets[0].ignoreData = false;
        ZrPlaneRegions regions;
        // The painter is declared after the recorder and is therefore destroyed, and its painting
        // ended, before the device goes away.
        QPainter painter(&recorded.device);
        recorded.device.clear();
        // Called directly and not through paint, which would run the extents pass first and set
        // the columns again.
        component->drawAboveAxes(&painter, 0, graph.axes, d.doc, graph.extents, regions);
        QVERIFY(regions.regions.empty());
    }
};

ZR_TEST_MAIN(TestZrSGCResidualsGraph)
#include "tst_zrsgcresidualsgraph.moc"
