/*
 * Checks the pie and the divided bar, which both draw one column as shares of its total. shareSet
 * prepares the document, a ZrRecordedGraph paints it, and the tests compare the recorded paths,
 * rectangles and texts, and the region kept for each item, with geometry worked out from the
 * values. Some tests change an option and paint again with the same graph and recorder, which
 * relies on a paint starting with fresh records. Where a label stands and how it is turned is read
 * from the painter's transform, not from the text position alone.
 */
#include "ZrNumeric.h"
#include "ZrPen.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPie.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {
// Multiplying by this turns degrees into radians for sin and cos; dividing an atan2 result by it
// turns radians back into degrees.
constexpr double degree = 3.14159265358979323846 / 180;

/// A pie or divided bar of data set 0 on column A.
ZrOptionDataSet &shareSet(ZrStatDocument &d, int type, const QList<double> &values)
{
    d.values(0, values);
    ZrOptionDataSet &set = d.dataSet(0, type, 0);
    ZrOptionStat3 &options = d.doc.options;
    // These settings are overwritten on each call, so a test that needs others has to set them
    // afterwards. For pieSectorShow, 0 draws row labels only, 1 shows the values and 2 the
    // percentages.
    options.pieDisplayType = 0;
    options.pieSectorShow = 0;
    options.pieAngledText = false;
    options.ancillaryFont = QFont(QStringLiteral("DejaVu Sans"), 10);
    // A distinct colour lets the sector test tell that label pens take this option.
    options.ancillaryColor = Qt::darkGreen;
    return set;
}

struct Sector
{
    double start;
    double end;
};

/// The anchor of a text drawn by drawRotatedText: its translation.
QPointF anchorOf(const ZrPaintRecord &record)
{
    return QPointF(record.transform.dx(), record.transform.dy());
}

// Clockwise turn of a recorded text in degrees, from the first row of its transform. Adding 360
// before fmod makes negative turns positive: a quarter turn to the left is -90 and comes out as
// 270. A tiny negative rounding error comes out just under 360, so callers have to accept that as
// 0.
double turnOf(const ZrPaintRecord &record)
{
    const double turn = std::atan2(record.transform.m12(), record.transform.m11()) / degree;
    return std::fmod(turn + 360, 360);
}
} // namespace

class TestZrStatsGraphPie : public QObject
{
    Q_OBJECT

private slots:
    /// Sector regions from 12 o'clock clockwise, labels at 0.7 r on the
    /// middle lines.
    void sectors_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("show");
        QTest::addColumn<QList<double>>("angles");
        QTest::addColumn<QStringList>("texts");
        // Angles are start and end pairs in degrees, with 90 at 12 o'clock and falling clockwise.
        // The value 3 of 4 sweeps 270 degrees, from 90 to -180, and the 1 takes the remaining 90
        // down to -270.
        QTest::newRow("3 and 1 as percentages")
            << QList<double>({3, 1}) << 2 << QList<double>({90, -180, -180, -270})
            << QStringList({"75%", "25%"});
        QTest::newRow("1, 1, 2 labels only")
            << QList<double>({1, 1, 2}) << 0 << QList<double>({90, 0, 0, -90, -90, -270})
            << QStringList({"", "", ""});
        // 0.125 of 2.125 is 21.1764706 degrees, so the first sector ends at 90 - 21.1764706 =
        // 68.8235294.
        QTest::newRow("data") << QList<double>({0.125, 2}) << 1
                              << QList<double>({90, 68.8235294, 68.8235294, -270})
                              << QStringList({"0.125", "2"});
    }
    void sectors()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, show);
        QFETCH(QList<double>, angles);
        QFETCH(QStringList, texts);
        ZrStatDocument d;
        shareSet(d, StatGraphPie, values);
        d.doc.options.pieSectorShow = show;
        ZrStatsGraphPie graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QRect area(0, 0, 800, 600);
        // The pie is centred in what the title leaves, less 3 pixels on the right. If the title
        // takes a single row, the area runs from (0, 1) to (796, 599), which puts the centre at
        // (398, 300) and gives r = min(398, 299) = 299.
        area.setTop(recorded.regions.parts[ZrPlaneRegions::PartTitle].bottom() + 1);
        area.setRight(area.right() - 3);
        const QPoint c = area.center();
        const int r = std::min(area.right() - c.x(), area.bottom() - c.y());
        const auto &regions = recorded.regions.regions;
        QCOMPARE(int(regions.size()), values.size());
        double total = 0;
        for (double v : values)
            total += v;
        double swept = 0;
        const QVector<ZrPaintRecord> textRecords = recorded.device.recordsOf(ZrPaintRecord::Text);
        QStringList drawn;
        for (const ZrPaintRecord &record : textRecords)
            drawn << record.text;
        // The pattern drops empty strings: an item with neither a row label nor a number draws no
        // text at all, so it leaves no record to compare.
        QCOMPARE(drawn, texts.filter(QRegularExpression(".")));
        for (int i = 0; i < values.size(); ++i) {
            // A pie region reuses its fields: x and y hold the centre, width and height the start
            // and end angle, and kind the radius. They are not the bounds of the sector.
            const ZrSRegionRec &region = regions.at(size_t(i));
            QCOMPARE(region.rect.x(), double(c.x()));
            QCOMPARE(region.rect.y(), double(c.y()));
            QVERIFY(std::abs(region.rect.width() - angles.at(2 * i)) < 1e-6);
            QVERIFY(std::abs(region.rect.height() - angles.at(2 * i + 1)) < 1e-6);
            QCOMPARE(region.kind, r);
            QCOMPARE(region.row, i);
            const double span = values.at(i) / total * 360;
            // The middle is measured clockwise from 12 o'clock, hence sin for x and minus cos for
            // y, as y grows downwards. For 3 and 1 the first middle is 135 degrees; with centre
            // (398, 300) and r = 299 the anchor is (545.997, 447.997), which is cut, not rounded,
            // to (545, 447).
            const double middle = (swept + span / 2) * degree;
            swept += span;
            if (!textRecords.isEmpty()) {
                const QPointF anchor(truncatedToInt(c.x() + 0.7 * r * std::sin(middle)),
                    truncatedToInt(c.y() - 0.7 * r * std::cos(middle)));
                QCOMPARE(anchorOf(textRecords.at(i)), anchor);
                QCOMPARE(textRecords.at(i).pen.color(), QColor(Qt::darkGreen));
            }
        }
        // Sector spans add up to the whole circle.
        QVERIFY(std::abs(angles.first() - angles.last() - 360) < 1e-6);
        const QVector<ZrPaintRecord> paths = recorded.device.recordsOf(ZrPaintRecord::Path);
        QCOMPARE(paths.size(), values.size());
        // Element 0 of a sector path is the centre it starts from, and element 1 the point where
        // its edge meets the rim.
        QCOMPARE(QPointF(paths.first().path.elementAt(0)), QPointF(c));
        // The first sector's edge starts at 12 o'clock on the full radius.
        const QPointF first(paths.first().path.elementAt(1));
        QVERIFY(std::abs(first.x() - c.x()) < 1e-6 && std::abs(first.y() - (c.y() - r)) < 1e-6);
    }

    void rowLabels()
    {
        ZrStatDocument d;
        shareSet(d, StatGraphPie, {1, 2});
        // The second row has no label, so its percentage must stand alone without the dash. Once
        // the numbers are switched off below, that row draws no text.
        d.labels(1, {QStringLiteral("a"), QString()});
        d.doc.options.pieSectorShow = 2;
        ZrStatsGraphPie graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(recorded.device.textDrawn(), QStringLiteral("a - 33.33%|66.67%"));
        d.doc.options.pieSectorShow = 0;
        recorded.paint(graph, d.doc);
        QCOMPARE(recorded.device.textDrawn(), QStringLiteral("a"));
    }

    /// One highlighted item: every sector at 0.8 r, that one moved 0.2 r
    /// out along its middle line; its region keeps the centre and r.
    void highlightedSector()
    {
        ZrStatDocument d;
        shareSet(d, StatGraphPie, {1, 1, 2});
        d.state(0, 1, StatStateHighlighted);
        ZrStatsGraphPie graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // The centre is taken from the highlighted item's own region. Comparing the other sectors
        // and regions with it below shows that the region stayed put while the drawn path moved.
        const ZrSRegionRec &region = recorded.regions.regions.at(1);
        const QPointF c(region.rect.x(), region.rect.y());
        const int r = region.kind;
        const QVector<ZrPaintRecord> paths = recorded.device.recordsOf(ZrPaintRecord::Path);
        QCOMPARE(paths.size(), 3);
        // Values 1, 1 and 2 give the second item the sweep from 90 to 180 degrees, so its middle
        // line is at 135 and it moves right and down by about 0.14 r each way.
        const QPointF moved
            = c + QPointF(0.2 * r * std::sin(135 * degree), -0.2 * r * std::cos(135 * degree));
        QVERIFY(QLineF(QPointF(paths.at(1).path.elementAt(0)), moved).length() < 1e-6);
        QCOMPARE(QPointF(paths.at(0).path.elementAt(0)), c);
        // The first sector starts at 12 o'clock on 0.8 r.
        const QPointF edge(paths.at(0).path.elementAt(1));
        QVERIFY(std::abs(edge.y() - (c.y() - 0.8 * r)) < 1e-6);
        QCOMPARE(recorded.regions.regions.at(0).rect.topLeft(), c);
        QCOMPARE(recorded.regions.regions.at(2).rect.topLeft(), c);
    }

    void gradientLevels()
    {
        ZrStatDocument d;
        ZrOptionDataSet &set = shareSet(d, StatGraphPie, {1, 1, 1, 1});
        d.doc.options.pieDisplayType = 1;
        ZrStatsGraphPie graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> paths = recorded.device.recordsOf(ZrPaintRecord::Path);
        QCOMPARE(paths.size(), 4);
        // With four items the tint falls in even steps of 0.2 and reaches neither full strength
        // nor zero. It follows the item order, as the four values are equal.
        const QList<double> levels = {0.8, 0.6, 0.4, 0.2};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(paths.at(i).brush.color(), set.tintedFillBrush(levels.at(i)).color());
            QCOMPARE(paths.at(i).pen.color(), set.pen().pen.color());
        }
        // Display type 0 gives each item its own brush and a faint black outline in place of the
        // data set's pen. Painting with the same graph shows that the tint isn't carried over.
        d.doc.options.pieDisplayType = 0;
        recorded.paint(graph, d.doc);
        const QVector<ZrPaintRecord> multi = recorded.device.recordsOf(ZrPaintRecord::Path);
        QCOMPARE(multi.at(2).brush.color(), set.itemBrush(2).color());
        QCOMPARE(multi.at(2).pen.color(), QColor(0, 0, 0, 20));
    }

    /// Angled labels along the middle lines at 12, 3, 6 and 9 o'clock
    /// (zero values give sectors of no span): upright, outward of the
    /// anchor at 0.9 r.
    void angledLabels()
    {
        ZrStatDocument d;
        // The two values of 1 sweep 0 to 180 and 180 to 360 degrees, with middles at 90 and 270.
        // The zeros have no span and sit at 0 and 180, so the four middle lines point to 12, 3, 6
        // and 9 o'clock.
        shareSet(d, StatGraphPie, {0, 1, 0, 1});
        d.labels(1,
            {QStringLiteral("twelve"), QStringLiteral("three"), QStringLiteral("six"),
                QStringLiteral("nine")});
        d.doc.options.pieAngledText = true;
        ZrStatsGraphPie graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const ZrSRegionRec &region = recorded.regions.regions.at(0);
        const QPointF c(region.rect.x(), region.rect.y());
        const int r = region.kind;
        const QVector<ZrPaintRecord> texts = recorded.device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 4);
        // At 12 o'clock the text is turned to read downwards and ends at the anchor; at 6 it reads
        // upwards and also ends there. Both therefore extend away from the centre, as does the
        // unturned text that ends at the anchor at 9.
        const QList<double> turns = {90, 0, 270, 0};
        // Started at the anchor (the text's left at 0) or ended there.
        const QList<bool> starts = {false, true, false, false};
        const QList<QPointF> directions = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        for (int i = 0; i < 4; ++i) {
            // An anchor cut to whole pixels can be off by up to about 1.41 when both coordinates
            // lose a fraction, so 1.5 still accepts it.
            const QPointF expected = c + directions.at(i) * (0.9 * r);
            QVERIFY2(QLineF(anchorOf(texts.at(i)), expected).length() < 1.5,
                qPrintable(texts.at(i).text));
            // The second alternative accepts a turn of 0 that came out just below 360.
            QVERIFY2(std::abs(std::fmod(turnOf(texts.at(i)), 360) - turns.at(i)) < 1e-6
                    || std::abs(turnOf(texts.at(i)) - 360 - turns.at(i)) < 1e-6,
                qPrintable(QStringLiteral("%1 %2").arg(texts.at(i).text).arg(turnOf(texts.at(i)))));
            const double left = texts.at(i).position.x();
            QVERIFY2(starts.at(i) ? std::abs(left) < 1 : left < -10, qPrintable(texts.at(i).text));
        }
    }

    /// No positive total, no column, layout only: the title alone.
    void titleOnly_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("layoutOnly");
        for (int type : {int(StatGraphPie), int(StatGraphDividedBar)}) {
            const char *name = type == StatGraphPie ? "pie" : "bar";
            // The values -1 and 1 cancel to 0, which can't be divided into shares even though one
            // of them is positive.
            QTest::addRow("%s zero total", name) << type << QList<double>({-1, 1}) << 0 << false;
            QTest::addRow("%s negative total", name) << type << QList<double>({-3}) << 0 << false;
            QTest::addRow("%s no column", name) << type << QList<double>({1, 2}) << -1 << false;
            QTest::addRow("%s layout only", name) << type << QList<double>({1, 2}) << 0 << true;
        }
    }
    void titleOnly()
    {
        QFETCH(int, type);
        QFETCH(QList<double>, values);
        QFETCH(int, column);
        QFETCH(bool, layoutOnly);
        ZrStatDocument d;
        // The column is replaced after shareSet has filled column A, so with -1 the values exist
        // but the data set doesn't point to them.
        shareSet(d, type, values).column1 = column;
        d.doc.options.title = QStringLiteral("Shares");
        // Percentages are switched on so that a sector or segment drawn by mistake would also add
        // text next to the title.
        d.doc.options.pieSectorShow = 2;
        std::unique_ptr<ZrStatGraphBase> graph;
        if (type == StatGraphPie)
            graph = std::make_unique<ZrStatsGraphPie>();
        else
            graph = std::make_unique<ZrStatsGraphDividedBar>();
        ZrRecordedGraph recorded;
        recorded.paint(*graph, d.doc, layoutOnly);
        QCOMPARE(recorded.device.textDrawn(), QStringLiteral("Shares"));
        QVERIFY(recorded.regions.regions.empty());
        QVERIFY(recorded.device.recordsOf(ZrPaintRecord::Path).isEmpty());
        QVERIFY(recorded.device.recordsOf(ZrPaintRecord::Rect).isEmpty());
        QVERIFY(!recorded.regions.parts[ZrPlaneRegions::PartTitle].isEmpty());
    }

    /// 400 pixels inside: W = 400 - 6 per highlighted item - 6, a gap of 6
    /// on each side of a highlighted run, its pen 3 pt.
    void dividedBar_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<int>>("highlighted");
        QTest::addColumn<QList<double>>("lefts");
        // One highlighted item leaves 400 - 12 = 388, or 129.33 for each third. The lefts are 3,
        // then 3 + 129.33 + 6 cut to 138, then 138 + 129.33 + 6 cut to 273.
        QTest::newRow("one highlighted in the middle")
            << QList<double>({1, 1, 1}) << QList<int>({1}) << QList<double>({3, 138, 273});
        // Highlighted neighbours also have a gap between them: three gaps leave 382, or 95.5 each.
        // Each left is cut to a whole pixel before the next one is worked out, so 104 + 95.5 + 6
        // gives 205; carrying the fraction along would give 206.
        QTest::newRow("two highlighted neighbours") << QList<double>(
            {1, 1, 1, 1}) << QList<int>({1, 2}) << QList<double>({3, 104, 205, 306});
        // A highlighted first item has no gap before it, but the width still gives up 12: 3 + 194
        // + 6 = 203.
        QTest::newRow("highlighted first")
            << QList<double>({1, 1}) << QList<int>({0}) << QList<double>({3, 203});
        QTest::newRow("none") << QList<double>({3, 1}) << QList<int>() << QList<double>({3, 298});
    }
    void dividedBar()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<int>, highlighted);
        QFETCH(QList<double>, lefts);
        ZrStatDocument d;
        ZrOptionDataSet &set = shareSet(d, StatGraphDividedBar, values);
        d.doc.options.pieSectorShow = 1;
        for (int row : highlighted)
            d.state(0, row, StatStateHighlighted);
        ZrStatsGraphDividedBar graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc, false, QRect(0, 0, 406, 200));
        const QVector<ZrPaintRecord> rects = recorded.device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), values.size());
        double total = 0;
        for (double v : values)
            total += v;
        const double usable = 400 - 6 * highlighted.size() - 6;
        ZrPen thin;
        thin.setWidthPt(1);
        ZrPen thick;
        thick.setWidthPt(3);
        for (int i = 0; i < values.size(); ++i) {
            // Only the left edge is cut to whole pixels; the width keeps its fraction, hence the
            // tight tolerance. The bottom of 197 leaves 3 pixels of the 200 high area.
            const QRectF segment = rects.at(i).rect;
            QCOMPARE(segment.left(), lefts.at(i));
            QVERIFY(std::abs(segment.width() - values.at(i) / total * usable) < 1e-9);
            QCOMPARE(segment.bottom(), 197.0);
            // The expected widths go through ZrPen as well, so the test doesn't repeat the
            // conversion from points.
            QCOMPARE(
                rects.at(i).pen.widthF(), (highlighted.contains(i) ? thick : thin).pen.widthF());
            // The outline has the colour of the item's fill, but opaque even where the fill is
            // translucent.
            QColor opaque = set.itemBrush(i).color();
            opaque.setAlpha(255);
            QCOMPARE(rects.at(i).pen.color(), opaque);
            QCOMPARE(recorded.regions.regions.at(size_t(i)).rect.left(), lefts.at(i));
            QCOMPARE(recorded.regions.regions.at(size_t(i)).row, i);
        }
        // Labels centred on the segments.
        const QVector<ZrPaintRecord> texts = recorded.device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), values.size());
        QCOMPARE(
            anchorOf(texts.first()).x(), double(truncatedToInt(rects.first().rect.center().x())));
        d.doc.options.pieAngledText = true;
        recorded.paint(graph, d.doc, false, QRect(0, 0, 406, 200));
        // Angled text in a bar is a quarter turn to the left, which turnOf reports as 270, so it
        // reads upwards.
        QCOMPARE(turnOf(recorded.device.recordsOf(ZrPaintRecord::Text).first()), 270.0);
    }
};

ZR_TEST_MAIN(TestZrStatsGraphPie)
#include "tst_zrstatsgraphpie.moc"
