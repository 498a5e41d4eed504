/*
 * Checks the stem-and-leaf graph on two levels. The number tests call chooseUnit, buildStems,
 * stemOf and leafDigitsOf directly, where the later steps work from the unit, leaf place and stems
 * that the earlier ones leave in the graph object. The painting tests send a whole document
 * through ZrRecordedGraph and compare the recorded texts, lines and regions with positions that
 * Layout works out separately from the font metrics. Expected stems and leaves are strings with
 * '|' between stems, so a stem without leaves shows as an empty field.
 */
#include "ZrEFonts.h"
#include "ZrLocaleScope.h"
#include "ZrStatGraphFixture.h"
#include "ZrStemLeafGraph.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

#include <cmath>

namespace {
// A common starting point, so the expected results don't hang on the defaults of ZrOptionStat3.
// Several of them follow from these settings: the 12 stems asked for steer the choice of unit, H
// and L mark the halves of split stems, and dark blue is the colour layout() looks for.
void stemOptions(ZrOptionStat3 &options)
{
    options.stemLeafNumStems = 12;
    options.stemLeafAllowSplit = false;
    options.stemLeafRoundLeaf = true;
    options.stemLeafSortData = false;
    options.stemLeafSortSecondary = false;
    options.stemLeafReverse = false;
    options.stemLeafSpaces = false;
    options.stemLeafHigh = QStringLiteral("H");
    options.stemLeafLow = QStringLiteral("L");
    options.stemLeafFont = QFont(QStringLiteral("DejaVu Sans"), 12);
    options.stemLeafFontColor = Qt::darkBlue;
    options.renderScale = 1;
}

/// The plot's stems (label and mark) and each stem's leaves, joined by '|',
/// as the pure steps give them for the values.
QPair<QString, QString> plotOf(
    ZrStemLeafGraph &graph, const ZrOptionStat3 &options, const QList<double> &values)
{
    // The list must hold at least one value: on an empty one min_element returns end(), which
    // can't be dereferenced.
    const double lo = *std::min_element(values.begin(), values.end());
    const double hi = *std::max_element(values.begin(), values.end());
    // The unit comes first, because roundedValue depends on the leaf place chosen with it. The
    // stems are then built over the rounded ends: with leaves of tenths a highest value of 1.96
    // becomes 2.0 and needs a stem 2 that the raw value would not call for.
    graph.chooseUnit(options, lo, hi);
    graph.buildStems(options, graph.roundedValue(lo, options), graph.roundedValue(hi, options));
    QStringList stems;
    for (int k = 0; k < graph.stemCount; ++k)
        stems << graph.stemLabels.at(k) + graph.stemMarks.at(k);
    // One list per stem exists before any value is placed, so stems that get no leaf still yield a
    // field. The outer list doesn't grow later, so stemOf must return an index below stemCount.
    QList<QStringList> leaves(graph.stemCount);
    for (double v : values) {
        const double rounded = graph.roundedValue(v, options);
        // Stem and leaf both come from the same rounded value. Taking the stem from the raw 1.96
        // and the leaf from 2.0 would read as 1.0.
        leaves[graph.stemOf(rounded)] << graph.leafDigitsOf(rounded);
    }
    QStringList rows;
    for (const QStringList &row : leaves)
        rows << row.join(QLatin1Char(' '));
    return {stems.join(QLatin1Char('|')), rows.join(QLatin1Char('|'))};
}

// The graph's measures, worked out a second time from the option font: the row height h and the
// gap g of half a row. The painting tests build their expected positions from these and from text
// widths, so they don't rely on the pixel sizes of one particular font.
struct Layout
{
    explicit Layout(const ZrOptionStat3 &options, const QPaintDevice *device)
        : font(ZrEFonts::deviceFont(options.stemLeafFont))
    {
        font.setBold(true);
        // Created after setBold, because QFontMetrics measures the font as it was at construction.
        // It sits behind a pointer since it has no default constructor and the font is only ready
        // in the constructor's body.
        metrics = std::make_unique<QFontMetrics>(font, device);
        // Both results are cut to whole pixels: a text height of 19 gives 22.8, so h is 22 and g
        // is 11. A height of 21 gives h 25 and g 12. Rounding here instead would shift the
        // expected rows.
        h = int(metrics->size(Qt::TextSingleLine, QStringLiteral("Hg")).height() * 1.2);
        g = h / 2;
    }
    int width(const QString &text) const { return metrics->horizontalAdvance(text); }

    QFont font;
    std::unique_ptr<QFontMetrics> metrics;
    int h = 0;
    int g = 0;
};

// Keeps the order of painting, which the tests index into: first the stem labels from the lowest
// stem up, then the leaves.
QVector<ZrPaintRecord> textsOf(const ZrRecordedGraph &recorded)
{
    return recorded.device.recordsOf(ZrPaintRecord::Text);
}
} // namespace

class TestZrStemLeafGraph : public QObject
{
    Q_OBJECT

private slots:
    void stemsAndLeaves_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("round");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("stems");
        QTest::addColumn<QString>("leaves");
        const QString en = QStringLiteral("en_US");
        // Zero takes two stems, since -0.2 and 0.7 share the whole part 0 but not the sign. No
        // value falls on "1.", hence the empty field in "7||1".
        QTest::newRow("across zero, tenths")
            << QList<double>({-1.5, -0.2, 0.7, 2.1}) << false << true << en << "-1.|-0.|0.|1.|2."
            << "5|2|7||1";
        QTest::newRow("tens") << QList<double>({12, 15, 23, 27, 31}) << false << true << en
                              << "1|2|3"
                              << "2 5|3 7|1";
        // Each ten is split in two halves, leaves 0 to 4 under L and 5 to 9 under H. So 12 and 15
        // part ways, and the stems end at 3L because 31 needs no upper half.
        QTest::newRow("tens split")
            << QList<double>({12, 15, 23, 27, 31}) << true << true << en << "1L|1H|2L|2H|3L"
            << "2|5|3|7|1";
        // 1.26 rounds to 1.3 and shows leaf 3; the next row cuts the same value to 1.2 and shows
        // leaf 2.
        QTest::newRow("rounded tenths")
            << QList<double>({1.26, 2.5, 3.1, 4.8}) << false << true << en << "1.|2.|3.|4."
            << "3|5|1|8";
        QTest::newRow("unrounded tenths")
            << QList<double>({1.26, 2.5, 3.1, 4.8}) << false << false << en << "1.|2.|3.|4."
            << "2|5|1|8";
        // Only the decimal sign of the labels follows the locale; the leaves are the same as under
        // en_US.
        QTest::newRow("comma locale")
            << QList<double>({1.26, 2.5, 3.1, 4.8}) << false << true << "de_DE"
            << "1,|2,|3,|4,"
            << "3|5|1|8";
        // -5 belongs to "-0" and 4 to "0", while "-1" stays in the plot with no leaves, so that
        // the spacing of the stems still reflects the gap between -23 and -5.
        QTest::newRow("negative zero stem")
            << QList<double>({-23, -5, 4, 18}) << false << true << en << "-2|-1|-0|0|1"
            << "3||5|4|8";
        // The stem unit is 100 and a leaf shows tens and ones together: 123 is stem 1 with leaf
        // 23.
        QTest::newRow("two-digit leaves")
            << QList<double>({123, 456, 980}) << false << true << en << "1|2|3|4|5|6|7|8|9"
            << "23|||56|||||80";
        // The stems stop at "-1", the stem of the highest value -15; no "-0" is added when nothing
        // falls there. The next row reaches it through -5.
        QTest::newRow("all negative")
            << QList<double>({-45, -23, -15}) << false << true << en << "-4|-3|-2|-1"
            << "5||3|5";
        QTest::newRow("closing negative zero")
            << QList<double>({-23, -5}) << false << true << en << "-2|-1|-0"
            << "3||5";
        // Past 100 the units go on: 500 with split stems, two-digit leaves
        // of the hundreds and tens.
        QTest::newRow("split beyond 100")
            << QList<double>({3, 5007}) << true << true << en << "0L|0H|1L|1H|2L|2H|3L|3H|4L|4H|5L"
            << "00||||||||||00";
        // Ranges past a few hundred: the units go on by powers of ten, the
        // stem count nearest the 12 asked for among those that fit.
        QTest::newRow("1 to 168") << QList<double>({1, 9, 10, 168}) << false << true << en
                                  << "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16"
                                  << "1 9|0|||||||||||||||8";
        // Rounding is on, yet two-digit leaves are cut: 135 gives 13 and 1459 gives 45, where
        // rounding to tens would give 14 and 46. A unit of 100 would need 37 stems, far beyond the
        // 12 asked for, so the unit is 1000.
        QTest::newRow("135 to 3710")
            << QList<double>({135, 1459, 3710}) << false << true << en << "0|1|2|3"
            << "13|45||71";
        // Lowest and highest value are equal, so there is no range to derive a unit from; one stem
        // must still come out, and both equal values keep their own leaf.
        QTest::newRow("no spread") << QList<double>({0, 0}) << false << true << en << "0"
                                   << "0 0";
        // A value with one decimal on a stem of unit 0.1 is that stem's
        // leaf 0, not the stem below's: beaver1's 36.8, treering's 1.2.
        QTest::newRow("beaver1's 36.8 on its stem")
            << QList<double>({36.33, 36.8, 37.53, 36.55}) << false << false << en
            << "36.3|36.4|36.5|36.6|36.7|36.8|36.9|37.0|37.1|37.2|37.3|37.4|37.5"
            << "3||5|||0|||||||3";
        QTest::newRow("treering's 1.2 on its stem")
            << QList<double>({0.4, 1.2, 1.5, 1.15}) << false << true << en
            << "0.4|0.5|0.6|0.7|0.8|0.9|1.0|1.1|1.2|1.3|1.4|1.5"
            << "0|||||||5|0|||0";
        // Negative values up to 0 keep their "-0" stem.
        QTest::newRow("negative values up to 0")
            << QList<double>({-23, -5, 0}) << false << true << en << "-2|-1|-0|0"
            << "3||5|0";
    }
    void stemsAndLeaves()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, split);
        QFETCH(bool, round);
        QFETCH(QString, locale);
        QFETCH(QString, stems);
        QFETCH(QString, leaves);
        // Has to exist before plotOf runs, because the labels take their decimal sign from the
        // locale while they are built.
        const ZrLocaleScope scope(locale.toLatin1().constData());
        ZrOptionStat3 options;
        stemOptions(options);
        options.stemLeafAllowSplit = split;
        options.stemLeafRoundLeaf = round;
        ZrStemLeafGraph graph;
        const QPair<QString, QString> plot = plotOf(graph, options, values);
        QCOMPARE(plot.first, stems);
        QCOMPARE(plot.second, leaves);
    }

    /// Every value of the grid -20.00..20.00 in steps of 0.01 reads back
    /// from its stem and leaf, for stem units 0.1, 1 (leaves rounded or
    /// cut) and 0.01 and split stems of 0.5, the stems built over windows
    /// of about 40 of them. The oracle works on the value's decimal text,
    /// written from the whole number of hundredths.
    void everyGridValueReadsBack_data()
    {
        QTest::addColumn<int>("power");
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("round");
        QTest::newRow("unit 0.1") << -1 << false << false;
        QTest::newRow("unit 1, leaves cut") << 0 << false << false;
        QTest::newRow("unit 1, leaves rounded") << 0 << false << true;
        QTest::newRow("unit 0.01") << -2 << false << false;
        QTest::newRow("unit 0.5, split") << -1 << true << true;
    }
    void everyGridValueReadsBack()
    {
        QFETCH(int, power);
        QFETCH(bool, split);
        QFETCH(bool, round);
        ZrOptionStat3 options;
        stemOptions(options);
        options.stemLeafNumStems = 100;
        options.stemLeafRoundLeaf = round;
        ZrStemLeafGraph graph;
        // Sets by hand what chooseUnit would otherwise set, so each row tests a known unit. A
        // split stem covers five leaf units: power -1 gives a unit of 0.5 with leaves of tenths.
        // Unsplit, the leaf lies one place below the stem, so power 0 gives unit 1 and also leaves
        // of tenths.
        graph.stemUnit = (split ? 5 : 1) * std::pow(10.0, power);
        graph.leafPlace = split ? power : power - 1;
        graph.leafDigits = 1;
        graph.splitStems = split;
        // Leaves of tenths drop the hundredths; a window spans 40 stems.
        const bool tenthsLeaves = graph.leafPlace == -1;
        // The window is counted in hundredths, like start and k: 400 for unit 0.1, 4000 for unit 1
        // and 2000 for 0.5. lround keeps an inexact product such as one with 0.1 from being cut to
        // one less.
        const int window = int(std::lround(40 * graph.stemUnit * 100));
        int checked = 0;
        // Windows overlap by half and the first starts half a window early, so each grid value is
        // read in at least two windows, against different lowest and highest stems. The two lines
        // below clip them to the grid.
        for (int start = -2000 - window / 2; start <= 2000; start += window / 2) {
            const int from = std::max(start, -2000);
            const int to = std::min(start + window, 2000);
            graph.buildStems(options, graph.roundedValue(from / 100.0, options),
                graph.roundedValue(to / 100.0, options));
            for (int k = from; k <= to; ++k) {
                // The expected reading, in hundredths: cut to the leaf (or
                // rounded, halves upward) when the leaf is tenths.
                int shown = k;
                // Adding 5 before floor sends halves upward on both sides of zero: 125 becomes 130
                // and -125 becomes -120. When leaves are cut, integer division drops the
                // hundredths toward zero, so -127 becomes -120.
                if (tenthsLeaves)
                    shown = round ? int(std::floor((k + 5) / 10.0)) * 10 : k / 10 * 10;
                // Cutting -7 gives 0, but the value still belongs to the "-0." stem, so the minus
                // sign is kept. With rounding, -4 becomes a plain 0 and loses the sign.
                const bool negative = shown < 0 || (shown == 0 && k < 0 && !round);
                const int magnitude = std::abs(shown);
                // Whole units, a point and two padded digits: a magnitude of 1205 becomes "12.05".
                // The point is fixed, so the labels must be built under a locale that uses one
                // too.
                const QString digits = QStringLiteral("%1.%2")
                                           .arg(magnitude / 100)
                                           .arg(magnitude % 100, 2, 10, QLatin1Char('0'));
                const double v = graph.roundedValue(k / 100.0, options);
                const int stem = graph.stemOf(v);
                const QString label = graph.stemLabels.at(stem);
                const QString leaf = graph.leafDigitsOf(v);
                // Label and leaf side by side read as the number: "12." and "3" give "12.3". The
                // steps below bring this to two decimals: tenths get a 0 appended, and leaves of
                // thousandths lose the digit the grid doesn't have.
                QString reading = label + leaf;
                if (graph.leafPlace == -1)
                    reading += QLatin1Char('0');
                if (graph.leafPlace == -3)
                    reading = reading.left(reading.size() - 1);
                const QString expected = (negative ? QStringLiteral("-") : QString()) + digits;
                QVERIFY2(reading == expected,
                    qPrintable(QStringLiteral("%1: stem %2 leaf %3").arg(expected, label, leaf)));
                if (split) {
                    // The tenths digit decides the half: 1270 has a 7 and belongs to H. It is
                    // taken from the magnitude, so for negative values H is the half farther from
                    // zero.
                    const bool upper = (magnitude / 10) % 10 >= 5;
                    QCOMPARE(graph.stemMarks.at(stem),
                        upper ? options.stemLeafHigh : options.stemLeafLow);
                }
                ++checked;
            }
        }
        // The grid has 4001 values, and the overlapping windows visit each more than once. A lower
        // count would mean that the loops skipped part of it.
        QVERIFY(checked > 4001);
    }

    /// A unit too small to grow the stem value near 1e15, or a range beyond
    /// every unit, still ends its stems.
    void stemLoopEnds_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("split");
        // Doubles near 1e15 lie 0.125 apart, so the two values are neighbours. Adding a unit of
        // 0.01 there returns the same number, and a loop that waits for the sum to pass the
        // highest value would never finish.
        QTest::newRow("near 1e15") << QList<double>({1e15, 1e15 + 0.125}) << false;
        QTest::newRow("near 1e15 split") << QList<double>({1e15, 1e15 + 0.125}) << true;
        QTest::newRow("beyond 9e99") << QList<double>({-1e300, 1e300}) << false;
        QTest::newRow("beyond 9e99 positive") << QList<double>({0, 1e300}) << true;
    }
    void stemLoopEnds()
    {
        QFETCH(QList<double>, values);
        QFETCH(bool, split);
        ZrOptionStat3 options;
        stemOptions(options);
        options.stemLeafAllowSplit = split;
        ZrStemLeafGraph graph;
        // The strings are of no interest here. The call also places the values, so stemOf must
        // find a valid stem for both ends.
        plotOf(graph, options, values);
        QVERIFY(graph.stemCount >= 1);
        // The plot may exceed the 12 stems asked for by up to 7.
        QVERIFY(graph.stemCount <= 12 + 7);
        // Keys and stems run in parallel, one key to each stem, even when the building ends early.
        QCOMPARE(int(graph.stemKeys.size()), graph.stemCount);
    }

    /// Stems, lines and leaves placed from the font's metrics; regions of
    /// the leaves.
    void layout_data()
    {
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("highest on top") << false << false;
        QTest::newRow("reversed, sorted") << true << true;
    }
    void layout()
    {
        QFETCH(bool, reverse);
        QFETCH(bool, sorted);
        ZrStatDocument d;
        stemOptions(d.doc.options);
        d.doc.options.stemLeafReverse = reverse;
        d.doc.options.stemLeafSortData = sorted;
        d.values(0, {27, 12, 23, 15, 31});
        ZrOptionDataSet &set = d.dataSet(0, StatGraphStemLeaf, 0);
        set.highlightLineColor = Qt::red;
        d.state(0, 2, StatStateHighlighted);
        ZrStemLeafGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        const Layout l(d.doc.options, &recorded.device);
        const int stemWidth = std::max({l.width("1"), l.width("2"), l.width("3")});
        // Leaf widths per stem: 12 and 15 on the first, 27 and 23 on the second, 31 on the third.
        // The widest row sets the width of the plot.
        const int rows[] = {l.width("2") + l.width("5"), l.width("7") + l.width("3"), l.width("1")};
        const int z = *std::max_element(std::begin(rows), std::end(rows)) + stemWidth + l.g;
        // The whole plot is centred in the 800 pixels of the paint area; s is the x on which the
        // stem labels are centred.
        const int s = (800 - z) / 2;
        const QVector<ZrPaintRecord> lines = recorded.device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 1);
        // The top is read back from the recorded line, which starts one gap below it. The test
        // thus fixes the rows relative to the line, not where the plot stands on the page.
        const int top = int(lines.first().points.first().y()) - l.g;
        QCOMPARE(lines.first().points.first().x(), double(s + l.g / 2 + stemWidth / 2));
        QCOMPARE(lines.first().points.last().y(), double(top + 3 * l.h + l.g));
        // Without reversing, the lowest stem is in the bottom row: stem 0 lies two row heights
        // below stem 2.
        const auto rowTop = [&](int stem) { return top + (reverse ? stem : 2 - stem) * l.h + l.g; };
        const QVector<ZrPaintRecord> texts = textsOf(recorded);
        QCOMPARE(texts.size(), 8);
        for (int k = 0; k < 3; ++k) {
            const QString label = QString::number(k + 1);
            QCOMPARE(texts.at(k).text, label);
            // Text positions are baselines, so the font's ascent is added to the top of the row.
            QCOMPARE(texts.at(k).position,
                QPointF(s - l.width(label) / 2, rowTop(k) + l.metrics->ascent()));
        }
        // Leaves in row order, or by value when sorted.
        QStringList order;
        for (int i = 3; i < 8; ++i)
            order << texts.at(i).text;
        // Leaves are painted in the order of the data, not stem by stem: 27, 12, 23, 15, 31 gives
        // 72351, and sorted by value 25371. In both orders 23 comes third, which is why index 5,
        // after three labels, serves both rows of the test.
        QCOMPARE(order.join(QString()), sorted ? QStringLiteral("25371") : QStringLiteral("72351"));
        const int leafLeft = s + stemWidth / 2 + l.g;
        // 23 is the first leaf of stem 2 by value, the second by row.
        const ZrPaintRecord &twentyThree = texts.at(5);
        QCOMPARE(twentyThree.text, QStringLiteral("3"));
        QCOMPARE(twentyThree.position,
            QPointF(sorted ? leafLeft : leafLeft + l.width("7"), rowTop(1) + l.metrics->ascent()));
        // The highlighted 23 in its data set's highlight colour.
        for (int i = 3; i < 8; ++i) {
            QCOMPARE(texts.at(i).pen.color(), i == 5 ? QColor(Qt::red) : QColor(Qt::darkBlue));
        }
        QCOMPARE(texts.at(0).pen.color(), QColor(Qt::darkBlue));
        // Regions: the leaves' rectangles with their rows.
        QCOMPARE(recorded.regions.regions.size(), size_t(5));
        // Row 0 holds 27, the first leaf painted by row and the fourth by value. Once sorted, it
        // stands to the right of the 3 of 23.
        const ZrSRegionRec &region = recorded.regions.regions.at(sorted ? 3 : 0);
        QCOMPARE(region.row, 0);
        QCOMPARE(region.rect,
            QRectF(sorted ? leafLeft + l.width("3") : leafLeft, rowTop(1), l.width("7"),
                l.metrics->height()));
    }

    void leafWidthsFollowTheFont()
    {
        // The leaf widths are measured once per text and paint: a later
        // paint in another font measures again.
        ZrStatDocument d;
        stemOptions(d.doc.options);
        d.values(0, {27, 12, 23, 15, 31, 22, 17});
        d.dataSet(0, StatGraphStemLeaf, 0);
        ZrStemLeafGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        // A copy, because the second paint into the same recorder replaces the regions.
        const std::vector<ZrSRegionRec> small = recorded.regions.regions;
        d.doc.options.stemLeafFont.setPointSize(30);
        recorded.paint(graph, d.doc);
        ZrStemLeafGraph fresh;
        ZrRecordedGraph expected;
        expected.paint(fresh, d.doc);
        // The recorder was painted into twice and the fresh one once, so equal sizes also show
        // that regions don't pile up between paints.
        QCOMPARE(recorded.regions.regions.size(), expected.regions.regions.size());
        for (size_t i = 0; i < expected.regions.regions.size(); ++i) {
            QCOMPARE(recorded.regions.regions.at(i).rect, expected.regions.regions.at(i).rect);
            // Guards against both graphs ignoring the new size, in which case they would still
            // agree with each other.
            QVERIFY(recorded.regions.regions.at(i).rect.width() > small.at(i).rect.width());
        }
    }

    /// Two data sets back to back: data set 0 on the left, lines on both
    /// sides of the stems; layout only measures data set 0 alone.
    void backToBack_data()
    {
        QTest::addColumn<bool>("layoutOnly");
        QTest::newRow("drawn") << false;
        QTest::newRow("layout only") << true;
    }
    void backToBack()
    {
        QFETCH(bool, layoutOnly);
        ZrStatDocument d;
        stemOptions(d.doc.options);
        d.values(0, {12, 15, 33});
        d.values(1, {14, 31, 37});
        d.dataSet(0, StatGraphStemLeaf, 0);
        d.dataSet(1, StatGraphStemLeaf, 1);
        ZrStemLeafGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc, layoutOnly);
        const Layout l(d.doc.options, &recorded.device);
        const QVector<ZrPaintRecord> lines = recorded.device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 2);
        const int stemWidth = std::max({l.width("1"), l.width("2"), l.width("3")});
        const int w0 = l.width("2") + l.width("5");
        const int w1 = l.width("1") + l.width("7");
        // Drawn, the plot has leaves and a gap on both sides of the stems. In the layout-only pass
        // just data set 0 and one gap count, so the stems stand elsewhere.
        const int z = layoutOnly ? w0 + stemWidth + l.g : w1 + 2 * l.g + w0 + stemWidth;
        const int s = (800 - z) / 2 + (layoutOnly ? 0 : w0) + l.g;
        QCOMPARE(lines.at(0).points.first().x(), double(s + l.g / 2 + stemWidth / 2));
        QCOMPARE(lines.at(1).points.first().x(), double(s - (l.g / 2 + stemWidth / 2)));
        const QVector<ZrPaintRecord> texts = textsOf(recorded);
        if (layoutOnly) {
            // The three labels, among them stem 2 which no value uses. Leaves and regions are left
            // out, but both lines are drawn.
            QCOMPARE(texts.size(), 3);
            QVERIFY(recorded.regions.regions.empty());
            return;
        }
        QCOMPARE(texts.size(), 3 + 6);
        // 15 is the second left leaf of stem 1: its right edge meets 12's left.
        const int y = lines.at(0).points.first().y() - l.g + 2 * l.h + l.g + l.metrics->ascent();
        const int right = s - stemWidth / 2 - l.g;
        QCOMPARE(texts.at(3).text, QStringLiteral("2"));
        // Leaves on the left grow away from the stem: the 2 of 12 ends at the inner edge, and the
        // 5 of 15 is placed to its left.
        QCOMPARE(texts.at(3).position, QPointF(right - l.width("2"), y));
        QCOMPARE(texts.at(4).position, QPointF(right - l.width("2") - l.width("5"), y));
        QCOMPARE(recorded.regions.regions.at(0).dataSet, 0);
        QCOMPARE(recorded.regions.regions.back().dataSet, 1);
        // The last text is the 7 of 37, which follows the 1 of 31 on stem 3.
        QCOMPARE(texts.back().position.x(), double(s + stemWidth / 2 + l.g + l.width("1")));
    }

    /// More stems than the old fixed rows: 31 stems, each in its own row.
    void manyStems()
    {
        ZrStatDocument d;
        stemOptions(d.doc.options);
        d.doc.options.stemLeafNumStems = 30;
        QList<double> values;
        for (int i = 0; i <= 30; ++i)
            values << i + 0.5;
        d.values(0, values);
        d.dataSet(0, StatGraphStemLeaf, 0);
        ZrStemLeafGraph graph;
        ZrRecordedGraph recorded;
        // A taller page than the default, to give 31 rows room. Distinct region tops then show
        // that no two stems share a row.
        recorded.paint(graph, d.doc, false, QRect(0, 0, 800, 2000));
        QCOMPARE(graph.stemCount, 31);
        QCOMPARE(recorded.regions.regions.size(), size_t(31));
        QSet<double> tops;
        for (const ZrSRegionRec &region : recorded.regions.regions)
            tops.insert(region.rect.top());
        QCOMPARE(tops.size(), 31);
    }

    void twoDigitText()
    {
        ZrStemLeafGraph graph;
        graph.leafDigits = 2;
        QCOMPARE(graph.leafText("23", true, false, false), QStringLiteral("23"));
        // The first flag puts the separator before the leaf instead of after it. Two-digit leaves
        // are separated by a comma and a space, as "23 45" alone could be misread; single digits
        // take just a space.
        QCOMPARE(graph.leafText("23", true, true, true), QStringLiteral(", 23"));
        QCOMPARE(graph.leafText("23", false, true, true), QStringLiteral("23, "));
        graph.leafDigits = 1;
        QCOMPARE(graph.leafText("5", false, true, true), QStringLiteral("5 "));
    }

    void noColumn()
    {
        ZrStatDocument d;
        stemOptions(d.doc.options);
        d.doc.options.title = QStringLiteral("Leaves");
        // Column -1 means that the data set has no data. The title must still be painted, without
        // any stem line.
        d.dataSet(0, StatGraphStemLeaf, -1);
        ZrStemLeafGraph graph;
        ZrRecordedGraph recorded;
        recorded.paint(graph, d.doc);
        QCOMPARE(recorded.device.textDrawn(), QStringLiteral("Leaves"));
        QVERIFY(recorded.device.recordsOf(ZrPaintRecord::Line).isEmpty());
    }
};

// The moc output is included below because the Q_OBJECT class is declared in a .cpp, where its
// generated code needs to see the declaration.
ZR_TEST_MAIN(TestZrStemLeafGraph)
#include "tst_zrstemleafgraph.moc"
