/*
 * Checks how the title band and the legend are carved out of a graph's drawing area, with
 * ZrStatsGraphPlane as the concrete graph. A test fills a ZrStatDocument, hands it to the graph
 * with setStatData before drawing, and paints into a ZrRecordingPaintDevice that keeps what was
 * drawn. drawTitle and drawLegend return the part they occupy and shrink the area passed by
 * reference, so the layout tests compare both rectangles. Expected text sizes come from font
 * metrics on the same device, so no pixel size of a font is written down here.
 */
#include "ZrEFonts.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatsGraphPlane.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

namespace {
QFont scaled(QFont font, double scale)
{
    // Both callers pass a scale of 1, so the expected font is the document's font put through
    // deviceFont; metrics of the raw font could differ from what was drawn.
    font.setPointSizeF(font.pointSizeF() * scale);
    return ZrEFonts::deviceFont(font);
}

/// The title's height and the area left, drawn into a recording device.
QRect drawTitle(ZrStatData3 &doc, QRect &area, ZrRecordingPaintDevice &device)
{
    ZrStatsGraphPlane graph;
    graph.setStatData(&doc);
    // Records of an earlier call are dropped before the painter opens the device. The painter is
    // local, so painting has ended when the caller reads the records.
    device.clear();
    QPainter painter(&device);
    return graph.drawTitle(&painter, area);
}
} // namespace

class TestZrStatGraphBase : public QObject
{
    Q_OBJECT

private slots:
    void title_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("equation");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("plain") << QStringLiteral("Heights of plants") << false;
        QTest::newRow("two lines") << QStringLiteral("Heights\nof plants") << false;
    }
    void title()
    {
        QFETCH(QString, text);
        QFETCH(bool, equation);
        ZrStatDocument d;
        d.doc.options.title = text;
        d.doc.options.titleIsEquation = equation;
        ZrRecordingPaintDevice device;
        QRect area(10, 20, 600, 400);
        const QRect title = drawTitle(d.doc, area, device);
        const int height = text.isEmpty()
            ? 0
            : QFontMetrics(scaled(d.doc.options.titleFont, 1), &device).size(0, text).height();
        // The band is the text height plus one pixel, so an empty title still takes one row. With
        // a text height of 15 it covers y 20 to 35, and the area left starts at 36 with a height
        // of 384.
        QCOMPARE(title, QRect(10, 20, 600, height + 1));
        QCOMPARE(area, QRect(10, 21 + height, 600, 400 - height - 1));
        QCOMPARE(device.textDrawn(), QString(text).replace(QLatin1Char('\n'), QLatin1Char('|')));
    }

    /// A plain title scales with the drawing scale, an equation keeps the
    /// stored size.
    void titleUnderDrawingScale()
    {
        int heights[2][2] = {};
        for (int equation = 0; equation < 2; ++equation) {
            for (int s = 0; s < 2; ++s) {
                ZrStatDocument d;
                d.doc.options.title = QStringLiteral("x^2+1");
                d.doc.options.titleIsEquation = equation == 1;
                d.doc.options.renderScale = s == 0 ? 1.0 : 2.0;
                ZrRecordingPaintDevice device;
                QRect area(0, 0, 600, 400);
                heights[equation][s] = drawTitle(d.doc, area, device).height();
            }
        }
        // More than one and a half times is asked for, not exactly twice, because font metrics
        // need not double with the size. The check after it rules out an equation that drew
        // nothing: its band would be 1 pixel high at both scales and pass the equality.
        QVERIFY(heights[0][1] > heights[0][0] * 3 / 2);
        QVERIFY(heights[1][0] > 1);
        QCOMPARE(heights[1][1], heights[1][0]);
    }

    void legend_data()
    {
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<QString>("firstTitle");
        QTest::newRow("rows 0 and 2, one gap") << QList<int>({0, 2}) << QStringLiteral("Heights");
        QTest::newRow("nothing listed: A alone") << QList<int>() << QString();
        QTest::newRow("incomplete set still listed") << QList<int>({1}) << QString();
    }
    void legend()
    {
        QFETCH(QList<int>, listed);
        QFETCH(QString, firstTitle);
        ZrStatDocument d;
        d.doc.options.showLegend = true;
        d.doc.columns[0].titleText = firstTitle;
        for (int j : listed) {
            // A scatter needs two columns; only the first is set.
            d.dataSet(j, j == 1 ? StatGraphScatter : StatGraphHistogram, j);
        }
        ZrStatsGraphPlane graph;
        graph.setStatData(&d.doc);
        ZrRecordingPaintDevice device;
        QRect area(0, 30, 800, 500);
        QRect legend;
        {
            // The painter ends with this block, before the device serves the font metrics and its
            // records are read.
            QPainter painter(&device);
            legend = graph.drawLegend(&painter, area);
        }
        const QFontMetrics metrics(scaled(d.doc.options.legendFont, 1), &device);
        // A single "A" gives the least width and height of an entry, and with nothing listed it
        // alone decides how wide the legend is.
        int w = metrics.horizontalAdvance(QStringLiteral("A"));
        int h = metrics.size(0, QStringLiteral("A")).height();
        QStringList labels;
        for (int j : listed) {
            labels << d.doc.columns[j].title(false);
            w = std::max(w, metrics.horizontalAdvance(labels.last()));
            h = std::max(h, metrics.size(0, labels.last()).height());
        }
        // An area 800 wide has right() at 799. With w = 40 and h = 10 the legend starts at 799 -
        // 70 - 3 = 726 and is 73 wide. The area left also ends at x 726, so the two share that
        // column.
        const int right = 799 - (w + 3 * h) - 3;
        QCOMPARE(legend, QRect(right, 30, w + 3 * h + 3, 500));
        QCOMPARE(area, QRect(QPoint(0, 30), QPoint(right, 529)));

        const QVector<ZrPaintRecord> swatches = device.recordsOf(ZrPaintRecord::Rect);
        const QVector<ZrPaintRecord> texts = device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(swatches.size(), listed.size());
        QCOMPARE(texts.size(), listed.size());
        for (int i = 0; i < listed.size(); ++i) {
            const int j = listed.at(i);
            // Rows are placed by data set number, not by order in the list, so {0, 2} leaves row 1
            // blank. With h = 10, set 2 has its swatch at y 30 + 16 * 2 + 3 = 65 and its text at
            // 30 + 16 * 3 - 6 = 72.
            QCOMPARE(swatches.at(i).rect, QRectF(right + h, 30 + (h + 6) * j + 3, h, h));
            QCOMPARE(swatches.at(i).brush.color(), d.doc.options.dataSets[j].fillBrush().color());
            QCOMPARE(texts.at(i).text, labels.at(i));
            QCOMPARE(
                texts.at(i).position, QPointF(int(right + 2.3 * h), 30 + (h + 6) * (j + 1) - 6));
        }
    }

    void legendHidden()
    {
        ZrStatDocument d;
        // A data set is present, so the empty rectangle can't be put down to a document without
        // entries. The area must come back unchanged.
        d.dataSet(0, StatGraphHistogram, 0);
        ZrStatsGraphPlane graph;
        graph.setStatData(&d.doc);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        QRect area(0, 0, 800, 600);
        QCOMPARE(graph.drawLegend(&painter, area), QRect(0, 0, 0, 0));
        QCOMPARE(area, QRect(0, 0, 800, 600));
    }
};

ZR_TEST_MAIN(TestZrStatGraphBase)
#include "tst_zrstatgraphbase.moc"
