/*
 * Paints bar and column graphs, plain and stacked, into a recorder and checks the extents, fills,
 * outlines, hit regions, axis labels and highlight colours that come out. Each test sets up a
 * ZrStatDocument, paints it through ZrRecordedGraph, then reads results from three places: the
 * graph object, the recorded device and the recorded regions. Painting must come first, since the
 * extents and records are read after it. The table-driven tests describe a bar by category and
 * length, free of orientation, and barShape turns that into x and y for the graph type at hand.
 */
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphBar.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace {
using Builder = std::function<void(ZrStatDocument &, int type)>;

// The four graph classes are handled through ZrStatsGraphBar, so one test body serves both
// orientations and both stackings. A type that is not listed ends in the default branch and gets
// the stacked column graph.
std::unique_ptr<ZrStatsGraphBar> graphOfType(int type)
{
    switch (type) {
    case StatGraphBar:
        return std::make_unique<ZrStatsGraphBar>();
    case StatGraphBarStacked:
        return std::make_unique<ZrStatsGraphBarStacked>();
    case StatGraphColumn:
        return std::make_unique<ZrStatsGraphColumn>();
    default:
        return std::make_unique<ZrStatsGraphColumnStacked>();
    }
}

// True where categories run along x and lengths along y. The tests use it to choose which axis of
// the extents and of the plane to read.
bool isColumnType(int type)
{
    return type == StatGraphColumn || type == StatGraphColumnStacked;
}

/// A bar as (start, end) on the category axis and (base, end) of its
/// length, in plane coordinates of the graph's orientation.
QPolygonF barShape(int type, const QList<double> &bar)
{
    // Takes the four numbers in the order the table rows write them. For a horizontal bar, {0.1,
    // 0.9, 0, -2} becomes (0, 0.1), (-2, 0.1), (-2, 0.9), (0, 0.9). Both orientations begin at the
    // corner where the slice starts on the base and walk along the length first; bars() relies on
    // that first corner when it checks the regions.
    const double s = bar.at(0), e = bar.at(1), b = bar.at(2), t = bar.at(3);
    if (isColumnType(type))
        return QPolygonF({QPointF(s, b), QPointF(s, t), QPointF(e, t), QPointF(e, b)});
    return QPolygonF({QPointF(b, s), QPointF(t, s), QPointF(t, e), QPointF(b, e)});
}

/// Values down a column with empty rows where the list holds the sentinel.
void sparse(ZrStatDocument &d, int column, const QList<double> &numbers)
{
    // The numbers go in first, sentinel included, and the loop then sets the frequency of the
    // sentinel rows to 0. Row positions are kept, so {none, 3} leaves 3 in row 1 and thus in the
    // second category.
    d.values(column, numbers);
    for (int row = 0; row < numbers.size(); ++row) {
        if (numbers.at(row) == zrStatEmptyValue)
            d.doc.columns[column].cellFor(row, true).frequency = 0;
    }
}

// Short name for the sentinel that sparse() looks for, to keep the table rows readable.
constexpr double none = zrStatEmptyValue;
} // namespace

// QTest carries table cells as QVariant, so the builder function and the nested list need a
// metatype. The declarations specialise a Qt template and therefore stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Builder)
Q_DECLARE_METATYPE(QList<QList<double>>)

class TestZrSGCBarGraph : public QObject
{
    Q_OBJECT

private slots:
    // Each entry of "bars" is {start, end, base, end of length}, listed in drawing order: the bars
    // of one data set come before those of the next. "regionSets" names the data set of each bar,
    // so it must be as long as "bars"; bars() uses its index to look up outlines too. The extents
    // in "categories" and "valueMax" are stated apart from the bars, because some data counts in
    // the extent without being drawn.
    void bars_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<Builder>("build");
        QTest::addColumn<double>("categories");
        QTest::addColumn<double>("valueMax");
        QTest::addColumn<QList<QList<double>>>("bars");
        QTest::addColumn<QList<int>>("regionSets");

        // A ratio of 0.25 leaves 0.25 free at each side of a category, and the two sets share the
        // remaining 0.5. Set 0 thus takes 0.25 to 0.5 and set 1 takes 0.5 to 0.75. Row 0 of set 1
        // is empty, yet the bar of set 0 there does not widen into the free slice.
        QTest::newRow("two column sets, ratio 0.25")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {5, 2});
                   sparse(d, 1, {none, 3});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1);
                   d.doc.options.barWidthRatio = 0.25;
               })
            << 2.0 << 5.0
            << QList<QList<double>>({{0.25, 0.5, 0, 5}, {1.25, 1.5, 0, 2}, {1.5, 1.75, 0, 3}})
            << QList<int>({0, 0, 1});
        // Categories count upwards from the bottom of the y axis, so with three rows, row 0 takes
        // the slot from 2 to 3 and row 2 the slot from 0 to 1. The bars are still drawn in row
        // order.
        QTest::newRow("bar rows 0 to 2: the first row on top")
            << int(StatGraphBar) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {1, 2, 3});
                   d.dataSet(0, type, 0);
               })
            << 3.0 << 3.0
            << QList<QList<double>>({{2.1, 2.9, 0, 1}, {1.1, 1.9, 0, 2}, {0.1, 0.9, 0, 3}})
            << QList<int>({0, 0, 0});
        // The gap here is 0.1 at each side, which leaves 0.8 for three sets, or 0.8 / 3 each. The
        // slices meet without a gap between them.
        QTest::newRow("three side by side")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   for (int i = 0; i < 3; ++i) {
                       d.values(i, {double(i + 1)});
                       d.dataSet(i, type, i);
                   }
               })
            << 1.0 << 3.0
            << QList<QList<double>>({{0.1, 0.1 + 0.8 / 3, 0, 1},
                   {0.1 + 0.8 / 3, 0.1 + 1.6 / 3, 0, 2}, {0.1 + 1.6 / 3, 0.9, 0, 3}})
            << QList<int>({0, 1, 2});
        // Without the gap a lone set fills its category from 0 to 1, and the next bar starts
        // exactly where the first one ends.
        QTest::newRow("gap deleted: groups touch")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {1, 2});
                   d.dataSet(0, type, 0);
                   d.doc.options.barDeleteGap = true;
               })
            << 2.0 << 2.0 << QList<QList<double>>({{0, 1, 0, 1}, {1, 2, 0, 2}})
            << QList<int>({0, 0});
        // The category count follows the longest set, 5 rows. Both sets keep a slice of 0.4 in
        // each category, so the bar in row 0 stays at 0.1 to 0.5 and the one in row 4 at 4.5 to
        // 4.9, though each stands alone there.
        QTest::newRow("rows 0-2 and 1-4: own slices")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {1, 1, 1});
                   sparse(d, 1, {none, 2, 2, 2, 2});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1);
               })
            << 5.0 << 2.0
            << QList<QList<double>>({{0.1, 0.5, 0, 1}, {1.1, 1.5, 0, 1}, {2.1, 2.5, 0, 1},
                   {1.5, 1.9, 0, 2}, {2.5, 2.9, 0, 2}, {3.5, 3.9, 0, 2}, {4.5, 4.9, 0, 2}})
            << QList<int>({0, 0, 0, 1, 1, 1, 1});
        // A hidden set still counts in two ways: the visible bar is held to the first half of the
        // category, and the length extent reaches the hidden value 7. It gets neither a bar nor a
        // region.
        QTest::newRow("hidden keeps its slice")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {1});
                   d.values(1, {7});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1).hideGraph = true;
               })
            << 1.0 << 7.0 << QList<QList<double>>({{0.1, 0.5, 0, 1}}) << QList<int>({0});
        // In contrast to a hidden set, an ignored one leaves no trace: the remaining bar takes the
        // full 0.1 to 0.9 and the extent stops at 1.
        QTest::newRow("ignored leaves the group")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {1});
                   d.values(1, {7});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1).ignoreData = true;
               })
            << 1.0 << 1.0 << QList<QList<double>>({{0.1, 0.9, 0, 1}}) << QList<int>({0});
        // The second set has a single row and that row is masked, so nothing usable is left in it.
        // It then gives up its slice and its 9 stays out of the extent. A set with at least one
        // usable row keeps its slice, as the rows above show.
        QTest::newRow("empty and masked rows take no slice")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {1});
                   d.values(1, {9});
                   d.state(1, 0, StatStateMasked);
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1);
               })
            << 1.0 << 1.0 << QList<QList<double>>({{0.1, 0.9, 0, 1}}) << QList<int>({0});
        // The data set points at column 1, which holds the frequencies, so the bars are 3 and 7
        // long and the values 10 and 20 play no part in the geometry. The masked third row draws
        // no bar and adds no category, but its 9 is still expected as the length extent.
        QTest::newRow("frequency column: lengths are frequencies")
            << int(StatGraphColumn) << Builder([](ZrStatDocument &d, int type) {
                   d.pairedFrequencies(0, {10, 20, 30}, {3, 7, 9});
                   d.state(1, 2, StatStateMasked);
                   d.dataSet(0, type, 1);
               })
            << 2.0 << 9.0 << QList<QList<double>>({{0.1, 0.9, 0, 3}, {1.1, 1.9, 0, 7}})
            << QList<int>({0, 0});
        QTest::newRow("negative bar")
            << int(StatGraphBar) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {-2});
                   d.dataSet(0, type, 0);
                   // The gathered range is 0 to -2: fixed, to read the bar back.
                   d.fixPlane(-3, 0, 0, 1);
               })
            << 1.0 << -2.0 << QList<QList<double>>({{0.1, 0.9, 0, -2}}) << QList<int>({0});
        // The second set starts where the first ends: 3, then 3 + 2 = 5. Stacked sets share the
        // whole width of the category instead of dividing it.
        QTest::newRow("stacked 3 then 2")
            << int(StatGraphColumnStacked) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {3});
                   d.values(1, {2});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1);
               })
            << 1.0 << 5.0 << QList<QList<double>>({{0.1, 0.9, 0, 3}, {0.1, 0.9, 3, 5}})
            << QList<int>({0, 1});
        // A negative value runs back from the running total, so the second bar goes from 3 to 1
        // and covers part of the first.
        QTest::newRow("stacked 3 then -2")
            << int(StatGraphBarStacked) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {3});
                   d.values(1, {-2});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1);
                   // The value axis ends at the final total, 1; the bars reach 3.
                   d.fixPlane(0, 5, 0, 1);
               })
            << 1.0 << 1.0 << QList<QList<double>>({{0.1, 0.9, 0, 3}, {0.1, 0.9, 3, 1}})
            << QList<int>({0, 1});
        // The extent adds up all three sets, 3 + 2 + 4 = 9, while the drawn stack skips the hidden
        // 2, so the third bar runs from 3 to 7 and not from 5 to 9. Its region still carries data
        // set number 2.
        QTest::newRow("stacked: a hidden set counts in the extent only")
            << int(StatGraphColumnStacked) << Builder([](ZrStatDocument &d, int type) {
                   d.values(0, {3});
                   d.values(1, {2});
                   d.values(2, {4});
                   d.dataSet(0, type, 0);
                   d.dataSet(1, type, 1).hideGraph = true;
                   d.dataSet(2, type, 2);
               })
            << 1.0 << 9.0 << QList<QList<double>>({{0.1, 0.9, 0, 3}, {0.1, 0.9, 3, 7}})
            << QList<int>({0, 2});
    }
    void bars()
    {
        QFETCH(int, type);
        QFETCH(Builder, build);
        QFETCH(double, categories);
        QFETCH(double, valueMax);
        QFETCH(QList<QList<double>>, bars);
        QFETCH(QList<int>, regionSets);
        ZrStatDocument d;
        // Types are reset before the builder runs, so that only the data sets it assigns can
        // contribute bars.
        d.allTypes(StatGraphUnused);
        build(d, type);
        auto graph = graphOfType(type);
        ZrRecordedGraph recorded;
        recorded.paint(*graph, d.doc);

        const bool columns = isColumnType(type);
        QCOMPARE(columns ? graph->extents.maxX : graph->extents.maxY, categories);
        QVERIFY(std::abs((columns ? graph->extents.maxY : graph->extents.maxX) - valueMax) < 1e-9);
        // The length axis starts at 0 in each row, the negative bar included; there the extent is
        // 0 to -2, with the "maximum" below the minimum.
        QCOMPARE(columns ? graph->extents.minY : graph->extents.minX, 0.0);
        const QList<QPolygonF> fills = recorded.shapes(*graph, ZrPaintRecord::Polygon);
        const QList<QPolygonF> outlines = recorded.shapes(*graph, ZrPaintRecord::Polyline);
        // The counts are compared before the loop indexes the lists. Each bar is recorded twice,
        // as a filled polygon and as a polyline for its outline.
        QCOMPARE(fills.size(), bars.size());
        QCOMPARE(outlines.size(), bars.size());
        for (int i = 0; i < bars.size(); ++i) {
            const QPolygonF expected = barShape(type, bars.at(i));
            QVERIFY2(samePolygon(fills.at(i), expected),
                qPrintable(QStringLiteral("%1: %2").arg(i).arg(polygonText(fills.at(i)))));
            QVERIFY2(samePolygon(outlines.at(i), expected),
                qPrintable(QStringLiteral("%1: %2").arg(i).arg(polygonText(outlines.at(i)))));
        }
        // A region per bar, in drawing order, normalised.
        const std::vector<ZrSRegionRec> &regions = recorded.regions.regions;
        QCOMPARE(int(regions.size()), regionSets.size());
        for (int i = 0; i < regionSets.size(); ++i) {
            QCOMPARE(regions.at(i).dataSet, regionSets.at(i));
            QCOMPARE(regions.at(i).kind, int(ZrSRegionRec::KindRectangle));
            // A bar with a negative length is traced from right to left, so its region has a
            // non-negative width only if the rectangle is normalised.
            QVERIFY(regions.at(i).rect.width() >= 0 && regions.at(i).rect.height() >= 0);
            // The first outline point lies on the base of the bar. For a horizontal bar to the
            // right that is the left edge of the region, for a negative one the right edge, so
            // either may match. One pixel is allowed for rounding.
            const QPointF corner
                = recorded.device.recordsOf(ZrPaintRecord::Polyline).at(i).points.at(0);
            QVERIFY(std::abs(regions.at(i).rect.left() - int(corner.x())) <= 1
                || std::abs(regions.at(i).rect.right() - int(corner.x())) <= 1);
        }
    }

    // The expected lists are in axis order, from the origin outwards. For horizontal bars that is
    // the reverse of row order, matching the way bars() expects row 0 on top. Without a label
    // column there are still three entries, one empty text per category.
    void labels_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("labelColumn");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("column") << int(StatGraphColumn) << true
                                << QStringList({QStringLiteral("red"), QStringLiteral("green"),
                                       QStringLiteral("blue")});
        QTest::newRow("bar: highest row first")
            << int(StatGraphBar) << true
            << QStringList(
                   {QStringLiteral("blue"), QStringLiteral("green"), QStringLiteral("red")});
        QTest::newRow("no label column") << int(StatGraphColumnStacked) << false
                                         << QStringList({QString(), QString(), QString()});
    }
    void labels()
    {
        QFETCH(int, type);
        QFETCH(bool, labelColumn);
        QFETCH(QStringList, expected);
        ZrStatDocument d;
        d.allTypes(StatGraphUnused);
        d.values(0, {1, 2, 3});
        d.dataSet(0, type, 0);
        if (labelColumn)
            d.labels(4, {QStringLiteral("red"), QStringLiteral("green"), QStringLiteral("blue")});
        auto graph = graphOfType(type);
        ZrRecordedGraph recorded;
        recorded.paint(*graph, d.doc);
        // The labels are read from the working options held by the graph, while the render flag
        // below is read from the document itself, so painting has to leave a mark on both.
        const ZrOptionPlane5 &plane = graph->workingOptions.plane;
        QCOMPARE((isColumnType(type) ? plane.xAxis : plane.yAxis).labels, expected);
        QVERIFY(d.doc.options.renderFlag);
        // The texts are drawn on the category axis.
        for (const QString &label : expected) {
            // An empty label leaves no text to look for on the device.
            if (!label.isEmpty())
                QVERIFY(recorded.device.textDrawn().contains(label));
        }
    }

    // A data set is assigned but its column holds no values. Painting must cope with zero
    // categories: the extent is 0 to 0, the axis gets a single empty label, and no bar or region
    // appears.
    void noCategory()
    {
        ZrStatDocument d;
        d.allTypes(StatGraphUnused);
        d.dataSet(0, StatGraphColumn, 0);
        ZrStatsGraphColumn graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(graph.workingOptions.plane.xAxis.labels, QStringList({QString()}));
        QCOMPARE(graph.extents.minX, 0.0);
        QCOMPARE(graph.extents.maxX, 0.0);
        QVERIFY(recorded.device.recordsOf(ZrPaintRecord::Polygon).isEmpty());
        QVERIFY(recorded.regions.regions.empty());
    }

    void highlightPenAndBrush()
    {
        ZrStatDocument d;
        d.allTypes(StatGraphUnused);
        d.values(0, {1, 2});
        d.state(0, 1, StatStateHighlighted);
        // The reference points into the document, so the colours set here are in force when
        // painting starts, and the checks below can ask the same object for its normal pen and
        // brush.
        ZrOptionDataSet &set = d.dataSet(0, StatGraphBar, 0);
        set.highlightLineColor = QColor(10, 20, 30);
        set.highlightBrushColor = QColor(40, 50, 60);
        set.autoBrush = false;
        ZrStatsGraphBar graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> fills = recorded.device.recordsOf(ZrPaintRecord::Polygon);
        const QVector<ZrPaintRecord> outlines = recorded.device.recordsOf(ZrPaintRecord::Polyline);
        // Bars are recorded in row order: index 0 is the plain row and index 1 the highlighted
        // one. Checking both shows that the highlight colours do not spill over to other bars of
        // the set.
        QCOMPARE(fills.at(0).brush.color(), set.fillBrush().color());
        QCOMPARE(fills.at(1).brush.color(), QColor(40, 50, 60));
        QCOMPARE(outlines.at(0).pen.color(), set.pen().pen.color());
        QCOMPARE(outlines.at(1).pen.color(), QColor(10, 20, 30));
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its generated moc code has to be included after
// it; QTest finds the test slots through that code.
ZR_TEST_MAIN(TestZrSGCBarGraph)
#include "tst_zrsgcbargraph.moc"
