/*
 * Checks the triangle graph by painting it into a recording device and comparing the markers and
 * hit regions with positions worked out by hand. A test fills a document through triples, paints
 * it through ZrRecordedGraph, then reads back the paint records and regions. The expected
 * positions come from a second layout of the axes in axesOf, which depends on the title height
 * that the paint has recorded, so painting has to come first.
 */
#include "ZrPointMark1.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatGraphMarkers.h"
#include "ZrTestApp.h"
#include "ZrTriAxes2.h"
#include "ZrTriangleGraph.h"

#include <QApplication>
#include <QTest>

namespace {
constexpr double none = zrStatEmptyValue;
// Height of an equilateral triangle with side 1, the square root of 3 divided by 2; multiplied by
// the side it gives the height of the apex above the base.
constexpr double height = 0.866025403;

/// Three columns from row 0, the sentinel leaving a row empty.
void triples(ZrStatDocument &d, const QList<QList<double>> &rows)
{
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < rows.size(); ++row) {
            const double v = rows.at(row).at(c);
            // A skipped cell gets neither value nor frequency, so the row stays incomplete in this
            // column while the other columns keep theirs.
            if (v == none)
                continue;
            d.doc.columns[c].setValue(row, v);
            d.doc.columns[c].cellFor(row, true).frequency = 1;
        }
        d.doc.columns[c].setChosenKind(StatKindData);
    }
    ZrOptionDataSet &set = d.dataSet(0, StatGraphTriangle, 0);
    // The first column is left as dataSet set it up; these two supply the second and third share.
    set.column2 = 1;
    set.column3 = 2;
    set.pointType = ZrPointMark1::Circle;
    set.pointSize = 4;
    set.colourMode = ZrOptionDataSet::HighlightColourAndSize;
    // More than twice the normal size, so that highlights() can tell a highlighted marker by its
    // width alone.
    set.highlightSize = 9;
    ZrPen pen = set.pen();
    pen.pen.setColor(Qt::blue);
    set.setPen(pen);
}

/// The triangle the graph lays out below its title.
ZrTriAxes2 axesOf(ZrRecordedGraph &recorded, ZrStatData3 &doc)
{
    QRect area(0, 0, 800, 600);
    // setTop moves the top edge and leaves the bottom at its place, so the area shrinks by the
    // title's height instead of sliding down.
    area.setTop(recorded.regions.parts[ZrPlaneRegions::PartTitle].height());
    QPainter painter(&recorded.device);
    ZrTriAxes2 axes;
    axes.layout(area, &doc.options.plane, &painter);
    return axes;
}
} // namespace

class TestZrTriangleGraph : public QObject
{
    Q_OBJECT

private slots:
    /// Points at their shares: the centre, the three corners, (20, 30, 50);
    /// rows past the shortest column and zero sums are skipped.
    void positions()
    {
        ZrStatDocument d;
        // Rows 0 to 4 give points. Row 5 has a zero sum, row 6 lacks its first value and row 7 its
        // third; as these come last, the surviving points keep consecutive row numbers.
        triples(d,
            {{1, 1, 1}, {5, 0, 0}, {0, 5, 0}, {0, 0, 5}, {20, 30, 50}, {0, 0, 0}, {none, 1, 1},
                {1, 2, none}});
        ZrTriangleGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const ZrTriAxes2 axes = axesOf(recorded, d.doc);
        const double s = axes.side;
        const double x0 = axes.baseCorner.x();
        const double y0 = axes.baseCorner.y();
        QVERIFY(s > 100);
        // The first share sets the height, and x is the second share plus half the first. For (20,
        // 30, 50) that is 0.3 + 0.2 / 2 = 0.4 of the side across and 0.2 of the height up.
        const QList<QPointF> expected
            = {{x0 + s / 2, y0 - height * s / 3}, {x0 + s / 2, y0 - height * s}, {x0 + s, y0},
                {x0, y0}, {x0 + 0.4 * s, y0 - 0.2 * height * s}};
        const auto &regions = recorded.regions.regions;
        // A failed QCOMPARE leaves the test function, so the loop below indexes regions only when
        // the counts agree.
        QCOMPARE(int(regions.size()), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const QPointF p = expected.at(i);
            // Point size 4 is the reach on both sides of the centre, hence a square of 8. The
            // corner is cut to whole pixels after the 4 is subtracted, and the comparison is
            // exact.
            const QRectF square = QRectF(QRect(int(p.x() - 4), int(p.y() - 4), 8, 8));
            QCOMPARE(regions.at(size_t(i)).rect, square);
            QCOMPARE(regions.at(size_t(i)).row, i);
            QCOMPARE(regions.at(size_t(i)).dataSet, 0);
        }
        QCOMPARE(markersOf(recorded).size(), expected.size());
    }

    /// A stored highlight in any of the three cells; masked cells leave the
    /// row out.
    void highlights_data()
    {
        QTest::addColumn<int>("column");
        QTest::newRow("first") << 0;
        QTest::newRow("second") << 1;
        QTest::newRow("third") << 2;
    }
    void highlights()
    {
        QFETCH(int, column);
        ZrStatDocument d;
        triples(d, {{1, 2, 3}, {3, 2, 1}, {2, 2, 2}});
        d.state(column, 1, StatStateHighlighted);
        // The masked cell sits in row 2 and in the column after the highlighted one, wrapping
        // round: for column 2 it is (2 + 1) % 3 = 0. Rows 0 and 1 are left to draw.
        d.state((column + 1) % 3, 2, StatStateMasked);
        ZrTriangleGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> markers = markersOf(recorded);
        QCOMPARE(markers.size(), 2);
        // Marker 1 belongs to row 1, the highlighted one, and marker 0 to the plain row 0.
        QVERIFY(markers.at(1).rect.width() > markers.at(0).rect.width());
        QCOMPARE(recorded.regions.regions.size(), size_t(2));
    }

    /// Layout only draws nothing, not even the title; hidden, ignored and
    /// incomplete data sets draw no point.
    void nothingDrawn_data()
    {
        QTest::addColumn<bool>("layoutOnly");
        QTest::addColumn<int>("change");
        QTest::newRow("layout only") << true << 0;
        QTest::newRow("hidden") << false << 1;
        QTest::newRow("ignored") << false << 2;
        QTest::newRow("two columns") << false << 3;
    }
    void nothingDrawn()
    {
        QFETCH(bool, layoutOnly);
        QFETCH(int, change);
        ZrStatDocument d;
        // One complete row, which would give a point if nothing below prevented it.
        triples(d, {{1, 2, 3}});
        d.doc.options.title = QStringLiteral("Shares");
        ZrOptionDataSet &set = d.doc.options.dataSets[0];
        // Change 0 matches none of these cases, so the layout-only row keeps a drawable data set
        // and tests the flag alone.
        set.hideGraph = change == 1;
        set.ignoreData = change == 2;
        if (change == 3)
            set.column3 = -1;
        ZrTriangleGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc, layoutOnly);
        QVERIFY(markersOf(recorded).isEmpty());
        QVERIFY(recorded.regions.regions.empty());
        if (layoutOnly)
            QVERIFY(recorded.device.records().isEmpty());
        else
            QVERIFY(recorded.device.textDrawn().startsWith(QLatin1String("Shares")));
    }
};

ZR_TEST_MAIN(TestZrTriangleGraph)
#include "tst_zrtrianglegraph.moc"
