/*
 * Checks the back-to-back histogram, which draws two grouped tables on either side of a common
 * zero line. twoHalves builds the document, ZrRecordedGraph paints it and keeps the drawn records
 * and the plane's parts, and the tests then read the resolved axis ranges from the graph's
 * workingOptions, which have to be read after painting. Bar outlines are compared in axis values,
 * not pixels, so the expected corners follow directly from the classes and counts.
 */
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphBackToBack.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>

namespace {
/// Data set 0's longest bar 7 (column B), data set 1's 5 (column D).
void twoHalves(ZrStatDocument &d, bool left, bool right)
{
    // Both data sets are created below whether or not their tables are filled in, so a missing
    // half is a data set over an unfilled column, not an absent data set.
    if (left)
        d.groupedTable(1, {{0, 10}, {10, 20}}, {7, 3});
    if (right)
        d.groupedTable(3, {{0, 10}, {10, 20}}, {2, 5});
    d.dataSet(0, StatGraphBackToBackHistogram, 1);
    d.dataSet(1, StatGraphBackToBackHistogram, 3);
}
} // namespace

class TestZrStatsGraphBackToBack : public QObject
{
    Q_OBJECT

private slots:
    void halves_data()
    {
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("right");
        QTest::addColumn<QString>("xMin");
        QTest::addColumn<QString>("xMax");
        QTest::addColumn<int>("bars");
        // The lower x limit is minus the longest bar on the left and the upper limit is the
        // longest bar on the right; a half without data leaves its limit at 0. Each filled half
        // has two classes and so adds two outlines.
        QTest::newRow("both") << true << true << QStringLiteral("-7") << QStringLiteral("5") << 4;
        QTest::newRow("left only")
            << true << false << QStringLiteral("-7") << QStringLiteral("0") << 2;
        QTest::newRow("right only")
            << false << true << QStringLiteral("0") << QStringLiteral("5") << 2;
    }
    void halves()
    {
        QFETCH(bool, left);
        QFETCH(bool, right);
        QFETCH(QString, xMin);
        QFETCH(QString, xMax);
        QFETCH(int, bars);
        ZrStatDocument d;
        twoHalves(d, left, right);
        // Copied before painting, so that a range written back into the document while the axes
        // are worked out would show up in the comparison below.
        const ZrOptionPlane5 before = d.doc.options.plane;
        ZrStatsGraphBackToBack graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const ZrOptionAxes2 &x = graph.workingOptions.plane.xAxis;
        QCOMPARE(x.min, xMin);
        QCOMPARE(x.max, xMax);
        QCOMPARE(graph.workingOptions.plane.yAxis.min, QStringLiteral("0"));
        QCOMPARE(graph.workingOptions.plane.yAxis.max, QStringLiteral("20"));
        QVERIFY(x.unsignedLabels);
        // The document's own plane options are untouched.
        QVERIFY(!d.doc.options.plane.xAxis.unsignedLabels);
        QCOMPARE(d.doc.options.plane.xAxis.min, before.xAxis.min);
        QCOMPARE(d.doc.options.plane.xAxis.autoMin, true);

        // Data set 0's bars grow to the left, data set 1's to the right.
        const QList<QPolygonF> outlines = recorded.shapes(graph, ZrPaintRecord::Polyline);
        QCOMPARE(outlines.size(), bars);
        // Outlines come by data set, then by class: index 0 is set 0's class 0 to 10 with count 7,
        // and index 3 is set 1's class 10 to 20 with count 5.
        if (left && right) {
            QVERIFY2(
                samePolygon(outlines.at(0),
                    QPolygonF({QPointF(0, 0), QPointF(-7, 0), QPointF(-7, 10), QPointF(0, 10)}),
                    1e-6),
                qPrintable(polygonText(outlines.at(0))));
            QVERIFY(samePolygon(outlines.at(3),
                QPolygonF({QPointF(0, 10), QPointF(5, 10), QPointF(5, 20), QPointF(0, 20)}), 1e-6));
            // Left of zero the labels are magnitudes (a "4" stands at -4) and
            // no label has a minus sign.
            bool magnitudeLeft = false;
            for (const ZrPaintRecord &text : recorded.device.recordsOf(ZrPaintRecord::Text)) {
                QVERIFY(!text.text.startsWith(QLatin1Char('-'))
                    && !text.text.startsWith(QChar(0x2212)));
                // The text position is turned back into an x value. A "4" near -4 gives a sum near
                // 0 and counts, while a "4" on the right gives about 8 and doesn't. The half unit
                // allows for text that doesn't stand exactly on its tick, and label > 0 leaves out
                // the zero.
                const double at = graph.pixelToValue(text.position).x;
                bool number = false;
                const double label = text.text.toDouble(&number);
                if (number && label > 0 && std::abs(at + label) < 0.5)
                    magnitudeLeft = true;
            }
            QVERIFY(magnitudeLeft);
        }
    }

    void typedRangeKept()
    {
        ZrStatDocument d;
        twoHalves(d, true, true);
        // Only the lower end is fixed. -12 lies beyond the longest left bar of 7, so it can't have
        // come from the data, and the upper end must still be worked out as 5: each end follows
        // its own setting.
        d.doc.options.plane.xAxis.autoMin = false;
        d.doc.options.plane.xAxis.min = QStringLiteral("-12");
        ZrStatsGraphBackToBack graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.workingOptions.plane.xAxis.min, QStringLiteral("-12"));
        QCOMPARE(graph.workingOptions.plane.xAxis.max, QStringLiteral("5"));
    }

    /// The legend spans the full height; the title is over the plot.
    void legendAndTitle()
    {
        ZrStatDocument d;
        twoHalves(d, true, true);
        d.doc.options.showLegend = true;
        d.doc.options.title = QStringLiteral("Heights");
        ZrStatsGraphBackToBack graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QRect legend = recorded.regions.parts[ZrPlaneRegions::PartLegend];
        const QRect title = recorded.regions.parts[ZrPlaneRegions::PartTitle];
        QVERIFY(!legend.isEmpty());
        QCOMPARE(legend.top(), 0);
        QCOMPARE(legend.height(), 600);
        // As the legend has the full height, the title has to stop beside it. Sharing the legend's
        // first column is accepted, running further under it is not.
        QVERIFY(title.right() <= legend.left());
        QCOMPARE(title.top(), 0);
    }

    /// Layout only: title, legend and axes, no background and no bars.
    void layoutOnly()
    {
        ZrStatDocument d;
        twoHalves(d, true, true);
        ZrStatsGraphBackToBack graph;
        ZrRecordedGraph recorded;
        // The last argument asks for layout only; axis labels still leave text records. The same
        // graph is painted in full afterwards, so the layout pass must leave nothing behind that
        // would suppress the four bars.
        recorded.paint(graph, d.doc, true);
        QVERIFY(recorded.shapes(graph, ZrPaintRecord::Polyline).isEmpty());
        QVERIFY(recorded.shapes(graph, ZrPaintRecord::Polygon).isEmpty());
        QVERIFY(!recorded.device.recordsOf(ZrPaintRecord::Text).isEmpty());
        recorded.paint(graph, d.doc);
        QCOMPARE(recorded.shapes(graph, ZrPaintRecord::Polyline).size(), 4);
    }
};

ZR_TEST_MAIN(TestZrStatsGraphBackToBack)
#include "tst_zrstatsgraphbacktoback.moc"
