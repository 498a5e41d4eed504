/*
 * Paints box-and-whisker plots through ZrStatsGraphPlane into a recorder and checks the box, its
 * lines, the outlier and highlight markers, the hit regions and the automatic placement next to
 * other plots. Most tests build their data set with boxOn, which fixes the position, the thickness
 * and the axes, so that expected shapes can be written as plain numbers. Shapes are compared as
 * (value, position) pairs, which along() swaps for vertical plots. The expected box ends depend on
 * the global quartile rule that initTestCase sets before the other tests run.
 */
#include "ZrSGCBoxPlot.h"
#include "ZrStatCompatibility.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(QPolygonF)

namespace {
// plotOfValues tells highlighted markers from outliers by this pen colour alone, so the normal pen
// of the data set must differ from it.
const QColor highlightLine(1, 2, 3);

// Extra values are appended, so in oneToTen({30}) the 30 sits in row 10. The tests that highlight
// or mask the outlier rely on that row number.
QList<double> oneToTen(QList<double> more = {})
{
    QList<double> values;
    for (int v = 1; v <= 10; ++v)
        values << v;
    return values << more;
}

/// Data set 0 as a box plot on column A, placed at 1 with thickness 1.
ZrOptionDataSet &boxOn(ZrStatDocument &d, const QList<double> &values, bool vertical)
{
    d.values(0, values);
    ZrOptionDataSet &set
        = d.dataSet(0, vertical ? StatGraphBoxWhiskerVertical : StatGraphBoxWhisker, 0);
    // With the flag off, spare1 is used as the position and spare2 as the thickness, so the box
    // spans 0.5 to 1.5 across. automaticPlacement turns the flag on and expects both numbers to be
    // passed over.
    set.spareFlag = false;
    set.spare1 = 1;
    set.spare2 = 1;
    set.pointType = 3;
    // The hit regions are twice this size wide; plotOfValues expects 10.
    set.pointSize = 5;
    set.highlightLineColor = highlightLine;
    // The value axis runs from -10 to 40 and the cross axis from 0 to 2, swapped with the
    // orientation. That leaves room for the largest test value, 30, and for the whole box, and
    // keeps the scale the same for each data row.
    if (vertical)
        d.fixPlane(0, 2, -10, 40);
    else
        d.fixPlane(-10, 40, 0, 2);
    return set;
}

/// (value, position) as the plot's own point.
QPointF along(const QPointF &point, bool vertical)
{
    // Swapping is its own inverse, so the same function also turns plot points back into (value,
    // position).
    return vertical ? QPointF(point.y(), point.x()) : point;
}

// Ends are given as value and position, in the horizontal form; recorded lines go through along()
// before they are compared with it.
QPolygonF segment(double v1, double p1, double v2, double p2)
{
    return QPolygonF({QPointF(v1, p1), QPointF(v2, p2)});
}

// The tolerance is absolute, so it also works for values at or near 0, and it absorbs the rounding
// of the way through pixels and back.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}
} // namespace

class TestZrSGCBoxPlot : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // This is a global setting and the expected quartiles rest on it. The exclusive rule
        // leaves the median out of both halves: for 1 to 10 and 20 the median is 6, the halves are
        // 1 to 5 and 7, 8, 9, 10, 20, and the quartiles are 3 and 9.
        gStatCompatibility.calcQuartile = ZrStatCompatibility::QuartilesExclusive;
    }

    // A highlightRow of -1 means that no cell is highlighted. The marker lists hold values in
    // drawing order, and a highlighted marker with a white fill is listed under both "open" and
    // "highlighted". An empty "interval" means that no interval line may be drawn.
    void plotOfValues_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("outliers");
        QTest::addColumn<bool>("differentiate");
        QTest::addColumn<int>("statType");
        QTest::addColumn<int>("highlightRow");
        // box low, box high, centre, whisker low, whisker high
        QTest::addColumn<QList<double>>("ends");
        QTest::addColumn<QList<double>>("filled");
        QTest::addColumn<QList<double>>("open");
        QTest::addColumn<QList<double>>("highlighted");
        QTest::addColumn<QList<double>>("interval");
        QTest::newRow("1..10") << oneToTen() << true << true << 0 << -1
                               << QList<double>({3, 8, 5.5, 1, 10}) << QList<double>()
                               << QList<double>() << QList<double>() << QList<double>();
        // The box is 3 to 9, so the IQR is 6 and the usual fences lie at 9 + 1.5 x 6 = 18 and 9 +
        // 3 x 6 = 27. The value 20 falls between them and gets a filled marker; the whisker stops
        // at 10, the largest value inside the fence.
        QTest::newRow("mild outlier 20")
            << oneToTen({20}) << true << true << 0 << -1 << QList<double>({3, 9, 6, 1, 10})
            << QList<double>({20}) << QList<double>() << QList<double>() << QList<double>();
        // 30 lies beyond the outer fence at 27 and gets an open marker. The quartiles are the same
        // as with 20, since only the rank of the last value matters.
        QTest::newRow("extreme outlier 30")
            << oneToTen({30}) << true << true << 0 << -1 << QList<double>({3, 9, 6, 1, 10})
            << QList<double>() << QList<double>({30}) << QList<double>() << QList<double>();
        // With differentiation off the same 30 is drawn filled, like a mild outlier; box and
        // whiskers do not change.
        QTest::newRow("30 undifferentiated")
            << oneToTen({30}) << true << false << 0 << -1 << QList<double>({3, 9, 6, 1, 10})
            << QList<double>({30}) << QList<double>() << QList<double>() << QList<double>();
        // Whiskers from minimum to maximum; a highlighted value is still
        // marked, inside the box too.
        QTest::newRow("outliers off")
            << oneToTen({30}) << false << true << 0 << 4 << QList<double>({3, 9, 6, 1, 30})
            << QList<double>() << QList<double>() << QList<double>({5}) << QList<double>();
        // An extreme value highlighted: its outlier marker, then the
        // highlighted open marker over it.
        QTest::newRow("highlighted extreme")
            << oneToTen({30}) << true << true << 0 << 10 << QList<double>({3, 9, 6, 1, 10})
            << QList<double>() << QList<double>({30, 30}) << QList<double>({30}) << QList<double>();
        // Median 4, IQR 2, n 4: 4 -+ 1.5 x 2 / 2.
        QTest::newRow("interval") << QList<double>({2, 4, 4, 6}) << true << true << 0 << -1
                                  << QList<double>({3, 5, 4, 2, 6}) << QList<double>()
                                  << QList<double>() << QList<double>()
                                  << QList<double>({5.5, 2.5});
        // The mean is 4 and the squared deviations add up to 8; divided by n = 4 that gives 2, so
        // this is the population form of the deviation. The box then runs from 4 - sd to 4 + sd,
        // with whiskers to the minimum 2 and the maximum 6.
        const double sd = std::sqrt(2.0);
        QTest::newRow("mean and SD: no interval")
            << QList<double>({2, 4, 4, 6}) << true << true << 1 << -1
            << QList<double>({4 - sd, 4 + sd, 4, 2, 6}) << QList<double>() << QList<double>()
            << QList<double>() << QList<double>();
    }
    void plotOfValues()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, outliers);
        QFETCH(bool, differentiate);
        QFETCH(int, statType);
        QFETCH(int, highlightRow);
        QFETCH(QList<double>, ends);
        QFETCH(QList<double>, filled);
        QFETCH(QList<double>, open);
        QFETCH(QList<double>, highlighted);
        QFETCH(QList<double>, interval);
        // Both orientations must give the same numbers once along() has swapped the axes, so each
        // data row is painted twice, with a new document each time.
        for (const bool vertical : {false, true}) {
            ZrStatDocument d;
            const ZrOptionDataSet &set = boxOn(d, values, vertical);
            d.doc.options.boxShowOutliers = outliers;
            d.doc.options.boxDifferentiateOutliers = differentiate;
            d.doc.options.boxPlotStatType = statType;
            // The interval option is on where an interval is expected, and
            // for the mean form, which has none.
            d.doc.options.boxShowConfidenceIntervalNZ = !interval.isEmpty() || statType == 1;
            if (highlightRow >= 0)
                d.state(0, highlightRow, StatStateHighlighted);
            ZrStatsGraphPlane graph;
            ZrRecordedGraph recorded;
            recorded.paint(graph, d.doc);

            // The box, then caps, centre line, whiskers and the interval.
            const int boxIndex = recorded.lastIndexOf(ZrPaintRecord::Polygon);
            // The box is the last polygon painted, and its index separates the lines of the axes
            // from those of the plot. The checks below start from it, so it must be valid before
            // it is used.
            QVERIFY(boxIndex >= 0);
            const ZrPaintRecord &boxRecord = recorded.device.records().at(boxIndex);
            QCOMPARE(boxRecord.brush.color(), set.fillBrush().color());
            QPolygonF box;
            const QList<QPolygonF> polygons = recorded.shapes(graph, ZrPaintRecord::Polygon);
            for (const QPointF &corner : polygons.last())
                box << along(corner, vertical);
            // The order follows the "ends" column: box low, box high, centre, whisker low, whisker
            // high.
            const double b1 = ends.at(0), b2 = ends.at(1), c = ends.at(2);
            const double w1 = ends.at(3), w2 = ends.at(4);
            QVERIFY2(samePolygon(box,
                         QPolygonF({QPointF(b1, 0.5), QPointF(b1, 1.5), QPointF(b2, 1.5),
                             QPointF(b2, 0.5)})),
                qPrintable(polygonText(box)));
            // The order is the drawing order: two caps of half the box thickness, the centre line
            // across the full box, then the whiskers from the box outwards. For 1 to 10 the caps
            // stand at 1 and 10, the centre line at 5.5, and the whiskers run from 3 to 1 and from
            // 8 to 10.
            QList<QPolygonF> expected = {segment(w1, 0.75, w1, 1.25), segment(w2, 0.75, w2, 1.25),
                segment(c, 1.5, c, 0.5), segment(b1, 1, w1, 1), segment(b2, 1, w2, 1)};
            if (!interval.isEmpty())
                expected << segment(interval.at(0), 1, interval.at(1), 1);
            const QList<QPolygonF> lines
                = recorded.shapes(graph, ZrPaintRecord::Line, boxIndex + 1);
            // An exact count also catches an interval line in the rows that expect none, such as
            // the mean form, where the option is on.
            QCOMPARE(lines.size(), expected.size());
            for (int i = 0; i < lines.size(); ++i) {
                QPolygonF got;
                for (const QPointF &end : lines.at(i))
                    got << along(end, vertical);
                QVERIFY2(samePolygon(got, expected.at(i)),
                    qPrintable(QString::number(i) + QLatin1String(": ") + polygonText(got)));
            }
            // The interval is the last line drawn and twice as thick as the pen of the data set.
            // The line before it, the upper whisker, must be back at normal width, so the thick
            // pen may not reach the other parts.
            if (!interval.isEmpty()) {
                const QVector<ZrPaintRecord> all = recorded.device.recordsOf(ZrPaintRecord::Line);
                QCOMPARE(all.last().pen.widthF(), 2 * set.pen().pen.widthF());
                QCOMPARE(all.at(all.size() - 2).pen.widthF(), set.pen().pen.widthF());
            }

            // Markers: filled and open (white) outliers, then highlighted values.
            QList<double> gotFilled, gotOpen, gotHighlighted;
            for (const ZrPaintRecord &marker : recorded.markerRecords(boxIndex)) {
                const QPointF at = along(ZrRecordedGraph::markerValue(graph, marker), vertical);
                QVERIFY(near(at.y(), 1));
                // The lists are compared exactly further down, so the noise left by the conversion
                // from pixels is rounded away first.
                const double v = std::round(at.x() * 1e6) / 1e6;
                // This test does not exclude the next one: a highlighted open marker goes into
                // both lists. That is why the highlighted extreme expects {30, 30} as open and
                // {30} as highlighted. A highlighted marker that is not white, such as the 5
                // inside the box, goes into neither the open nor the filled list.
                if (marker.pen.color() == highlightLine)
                    gotHighlighted << v;
                if (marker.brush.color().rgb() == QColor(Qt::white).rgb())
                    gotOpen << v;
                else if (marker.pen.color() != highlightLine)
                    gotFilled << v;
            }
            QCOMPARE(gotFilled, filled);
            QCOMPARE(gotOpen, open);
            QCOMPARE(gotHighlighted, highlighted);
            // One region per value, centred on it.
            QCOMPARE(int(recorded.regions.regions.size()), values.size());
            // The count includes outliers and values inside the box. The last region belongs to
            // the last row, which shows that regions follow row order to the end.
            const ZrSRegionRec &last = recorded.regions.regions.back();
            QCOMPARE(last.row, values.size() - 1);
            QCOMPARE(last.rect.width(), 10.0);
            const QPointF centre = along(QPointF(graph.pixelToValue(last.rect.center()).x,
                                             graph.pixelToValue(last.rect.center()).y),
                vertical);
            // The allowance is 0.2 in value units, much wider than near(), because a region is
            // only a target for the pointer and need not sit exactly on the value.
            QVERIFY(std::abs(centre.x() - values.last()) < 0.2);
        }
    }

    void maskedCellsKeepRegions()
    {
        ZrStatDocument d;
        boxOn(d, oneToTen({30}), false);
        // Row 10 holds the 30, which would otherwise get an extreme outlier marker.
        d.state(0, 10, StatStateMasked);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // 30 is out of the statistics and unmarked, but keeps its region.
        QCOMPARE(int(recorded.regions.regions.size()), 11);
        QVERIFY(recorded.markerRecords(recorded.lastIndexOf(ZrPaintRecord::Polygon)).isEmpty());
        const QPolygonF box = recorded.shapes(graph, ZrPaintRecord::Polygon).last();
        // Corners 0 and 2 lie diagonally opposite, so their x values are the two box ends. 3 and 8
        // are the quartiles of 1 to 10; had the masked 30 been counted, the upper end would be 9.
        QVERIFY(near(box.at(0).x(), 3) && near(box.at(2).x(), 8));
    }

    /// Fewer than two values: the centre line alone, with the regions and
    /// highlighted markers; no search start value is drawn.
    void fewerThanTwoValues_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("centre");
        QTest::newRow("one value") << QList<double>({7}) << 7.0;
        // Without any value the centre line is expected at 0.
        QTest::newRow("none") << QList<double>() << 0.0;
    }
    void fewerThanTwoValues()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, centre);
        ZrStatDocument d;
        boxOn(d, values, false);
        d.dataSet(0, StatGraphBoxWhisker, 0);
        // Highlighting the single value shows that its marker is drawn even though there is no
        // box.
        if (!values.isEmpty())
            d.state(0, 0, StatStateHighlighted);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // There is no box polygon to mark where the plot begins, so the start is counted back from
        // the end of the records: one centre line, plus one marker if there is a value. An
        // additional record from the plot would shift this index and make the checks below fail.
        const int axesEnd = recorded.device.records().size()
            - (values.isEmpty() ? 1 : 2); // the centre line and the marker
        QVERIFY(recorded.shapes(graph, ZrPaintRecord::Polygon, axesEnd).isEmpty());
        const QList<QPolygonF> lines = recorded.shapes(graph, ZrPaintRecord::Line, axesEnd);
        QCOMPARE(lines.size(), 1);
        QVERIFY(samePolygon(lines.first(), segment(centre, 1.5, centre, 0.5)));
        QCOMPARE(int(recorded.regions.regions.size()), values.size());
        QCOMPARE(recorded.markerRecords(axesEnd).size(), values.size());
        // Looks at the records of the axes as well. Box or whisker ends left at the start value of
        // a minimum or maximum search would give coordinates far outside this limit.
        for (const ZrPaintRecord &record : recorded.device.records()) {
            for (const QPointF &point : record.points)
                QVERIFY(std::abs(point.x()) < 1e5 && std::abs(point.y()) < 1e5);
        }
    }

    // The box fills 0.8 of its slot and the axis ends where the last slot does. Two boxes alone
    // get slots of width 1, centred on 0.5 and 1.5. Beside the histogram the centre 15 lies 1
    // below the axis end 16, so the slot is 2 wide and the box 1.6.
    void automaticPlacement_data()
    {
        QTest::addColumn<bool>("besideHistogram");
        QTest::addColumn<QList<double>>("positions");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("maxY");
        QTest::newRow("two boxes") << false << QList<double>({0.5, 1.5}) << 0.8 << 2.0;
        QTest::newRow("beside a histogram of 12") << true << QList<double>({15}) << 1.6 << 16.0;
    }
    void automaticPlacement()
    {
        QFETCH(bool, besideHistogram);
        QFETCH(QList<double>, positions);
        QFETCH(double, size);
        QFETCH(double, maxY);
        ZrStatDocument d;
        d.values(0, oneToTen());
        int first = 0;
        if (besideHistogram) {
            // Twelve equal values fall into one class, which makes a histogram bar 12 high. The
            // histogram is data set 0, so the boxes start at data set 1.
            d.values(1, QList<double>(12, 5.0));
            d.dataSet(0, StatGraphHistogram, 1);
            first = 1;
        }
        for (int i = 0; i < positions.size(); ++i) {
            ZrOptionDataSet &set = d.dataSet(first + i, StatGraphBoxWhisker, 0);
            // The 9s match none of the expected positions or sizes, so a box that used them in
            // spite of the flag would be noticed.
            set.spareFlag = true;
            set.spare1 = 9;
            set.spare2 = 9;
        }
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxY, maxY);
        for (int i = 0; i < positions.size(); ++i) {
            // Painting writes the chosen slot back into the data set of the document, and it is
            // read from there.
            const ZrOptionDataSet &set = d.doc.options.dataSets[first + i];
            QCOMPARE(set.boxPlacedPosition, positions.at(i));
            QVERIFY(near(set.boxPlacedSize, size));
        }
        // The last box drawn stands at its slot.
        const QPolygonF box = recorded.shapes(graph, ZrPaintRecord::Polygon).last();
        // Corners 0 and 1 share the lower box end and differ in position. For the second of two
        // boxes they lie at 1.5 - 0.4 = 1.1 and 1.5 + 0.4 = 1.9.
        QVERIFY2(near(box.at(0).y(), positions.last() - size / 2), qPrintable(polygonText(box)));
        QVERIFY(near(box.at(1).y(), positions.last() + size / 2));
        // A placed box widens the cross axis by its position and size.
        d.doc.options.dataSets[first].spareFlag = false;
        // Position 30 plus size 2 gives the 32 checked below. Both lie well above the automatic
        // extents of 2 and 16, so an extent kept from the first painting could not pass. The check
        // is a lower bound, which leaves the axis free to go further.
        d.doc.options.dataSets[first].spare1 = 30;
        d.doc.options.dataSets[first].spare2 = 2;
        recorded.paint(graph, d.doc);
        QVERIFY(graph.extents.maxY >= 32);
    }

    // The hidden box comes first and holds the larger values. It still stretches the value axis to
    // 60 and occupies the first slot, so the visible box stands at 1.5. It adds no regions: the 10
    // that remain belong to the values 1 to 10.
    void hiddenBoxKeepsExtentsAndSlot()
    {
        ZrStatDocument d;
        d.values(0, oneToTen());
        d.values(1, {50, 60});
        d.dataSet(0, StatGraphBoxWhisker, 1).hideGraph = true;
        d.dataSet(1, StatGraphBoxWhisker, 0);
        ZrStatsGraphPlane graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.extents.maxX, 60.0);
        QCOMPARE(d.doc.options.dataSets[1].boxPlacedPosition, 1.5);
        QCOMPARE(int(recorded.regions.regions.size()), 10);
    }
};

ZR_TEST_MAIN(TestZrSGCBoxPlot)
#include "tst_zrsgcboxplot.moc"
