/*
 * Checks the option model behind the statistics graphs: what a graph type implies, how a data set
 * picks its pens, brushes and point marks, and how options are defaulted, copied and stored. Most
 * tests fill in a data set and query it directly, while the point tests draw into a recording
 * device and inspect the paint records. The settings store and the gStatCompatibility globals
 * outlive a single test, so init resets both before each one. The storage tests depend on that,
 * because setDefaults picks up values stored under "ZrS" and uses a key's own default when the
 * store is empty.
 */
#include "ZrImageUtilities.h"
#include "ZrOptionStat3.h"
#include "ZrPointMark1.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStatCompatibility.h"
#include "ZrTestApp.h"

#include <QPainter>
#include <QSettings>

namespace {
// Key names that settingsRoundTrip expects directly inside the saved group. Only presence is
// checked, so an extra stored key passes, while a renamed or dropped one fails and is named in the
// message.
const QStringList optionKeys = {"General_TitleEqn", "General_TitleFont", "General_TitleFont_Color",
    "General_AncillaryFont", "General_AncillaryFont_Color", "General_ShowLegend",
    "General_LegendFont", "General_LegendFont_Color", "General_StartGraphType", "BarCol_DeleteGap",
    "BarCol_WidthRatio", "PieGraph_SectorShow", "PieGraph_DisplayType", "PieGraph_AngledText",
    "BoxPlot_StatType", "BoxPlot_ShowOutliers", "BoxPlot_DifferentiateOutliers",
    "BoxPlot_ShowConfidenceIntervalNZ", "CFPlot_ShowFreq", "CFPlot_ShowDots", "CFPlot_ShowArrow",
    "ScatterGraph_JoinDots", "ResidualsGraph_JoinDots", "Histogram_NumberGroups", "Histogram_Width",
    "Histogram_StartGroups", "Histogram_AutoStartGroups", "Histogram_ShowFreq", "StemLeaf_SortData",
    "StemLeaf_RoundLeaf", "StemLeaf_AllowSplit", "StemLeaf_High", "StemLeaf_Low",
    "StemLeaf_NumStems", "StemLeaf_Reverse", "StemLeaf_Spaces", "StemLeaf_Font",
    "StemLeaf_FontColor", "FreqPoly_ShowEnds", "Picto_Orientate", "CalcQuartile", "CalcPercentile",
    "CalcSeasonalised", "ShowSampleSD", "Resolution_Clipboard", "Resolution_SaveAs",
    "Resolution_OLE"};

// Draws one mark at a fixed place and size argument, so two results differ only through the data
// set's state and the flags. The data set is taken by non-const reference, which lets
// drawOpenPointRestores look for changes left behind by the call.
QList<ZrPaintRecord> paintPoint(ZrOptionDataSet &dataSet, bool highlighted, bool open = false)
{
    ZrRecordingPaintDevice device;
    {
        // The inner block destroys the painter, and so ends painting, before the records are read
        // from the device.
        QPainter painter(&device);
        if (open)
            dataSet.drawOpenPoint(&painter, QPointF(100, 100), highlighted, 2.0);
        else
            dataSet.drawPoint(&painter, QPointF(100, 100), highlighted, 2.0);
    }
    // The records are copied out because the device is local and dies on return.
    return QList<ZrPaintRecord>(device.records().begin(), device.records().end());
}
} // namespace

// Qt Test runs each private slot as a test, feeds it from the slot of the same name ending in
// _data where there is one, and calls init before every test and every data row.
class TestZrOptionStat3 : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // clampedKeys and settingsRoundTrip write to the store. Without this, their values would
        // reach later tests that expect key defaults.
        ZrTestApp::clearSettings();
        // These globals belong to the process, not to an options object, so a load in one test
        // would still be visible in the next.
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
        gStatCompatibility.calcSeasonalised = 0;
        // Starts as the opposite of the key default, so emptyStoreGivesKeyDefaults can tell that
        // setDefaults really wrote it.
        gStatCompatibility.showSampleSD = false;
    }

    // One row for each type number from 0 to 26, including numbers with no graph of their own. The
    // columns and dragMode values are the plain integers returned by the methods, and labels is
    // the answer under untouched options.
    void graphTypes_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("dragMode");
        QTest::addColumn<bool>("labels");
        QTest::addColumn<QString>("icon");
        // Both ends of the range, 0 and 26, have no icon but still need one column and give drag
        // mode 0.
        QTest::newRow("0") << 0 << 1 << 0 << false << "";
        QTest::newRow("bar") << 1 << 1 << 1 << true << ":/graphtypes/graphbar.png";
        QTest::newRow("box") << 2 << 1 << 0 << false << ":/graphtypes/graphboxwhisker.png";
        QTest::newRow("pie") << 3 << 1 << 4 << false << ":/graphtypes/graphpie.png";
        QTest::newRow("line") << 4 << 1 << 2 << true << ":/graphtypes/graphline.png";
        QTest::newRow("scatter") << 5 << 2 << 5 << false << ":/graphtypes/graphscatter.png";
        QTest::newRow("dot") << 6 << 1 << 0 << false << ":/graphtypes/graphdot.png";
        QTest::newRow("stem") << 7 << 1 << 4 << false << ":/graphtypes/graphstemleaf.png";
        QTest::newRow("histo") << 8 << 1 << 0 << false << ":/graphtypes/graphhisto.png";
        QTest::newRow("cf") << 9 << 1 << 0 << false << ":/graphtypes/graphcf.png";
        QTest::newRow("column") << 10 << 1 << 3 << true << ":/graphtypes/graphcolumn.png";
        QTest::newRow("freqpoly") << 11 << 1 << 0 << false << ":/graphtypes/graphfreqpoly.png";
        QTest::newRow("residual") << 12 << 2 << 6 << false << ":/graphtypes/graphresidual.png";
        QTest::newRow("triangle") << 13 << 3 << 7 << false << ":/graphtypes/graphtriangle.png";
        QTest::newRow("back2back")
            << 14 << 1 << 0 << false << ":/graphtypes/graphback2backhisto.png";
        // Type 15 borrows the bar icon, yet it does not behave like a bar: its drag mode is 0 and
        // it uses no category labels, where type 1 has 1 and true.
        QTest::newRow("15") << 15 << 1 << 0 << false << ":/graphtypes/graphbar.png";
        QTest::newRow("bar stacked") << 16 << 1 << 1 << true << ":/graphtypes/graphbarstacked.png";
        QTest::newRow("column stacked")
            << 17 << 1 << 3 << true << ":/graphtypes/graphcolumnstacked.png";
        QTest::newRow("box vertical")
            << 18 << 1 << 2 << false << ":/graphtypes/graphboxwhiskervertical.png";
        QTest::newRow("freqpoly stacked")
            << 19 << 1 << 0 << false << ":/graphtypes/graphfreqpolystacked.png";
        QTest::newRow("histo stacked")
            << 20 << 1 << 0 << false << ":/graphtypes/graphhistostacked.png";
        QTest::newRow("cumhisto") << 21 << 1 << 0 << false << ":/graphtypes/graphcumhisto.png";
        QTest::newRow("cumhisto stacked")
            << 22 << 1 << 0 << false << ":/graphtypes/graphcumhistostacked.png";
        QTest::newRow("link horizontal")
            << 23 << 2 << 6 << false << ":/graphtypes/graphlinkhorizontal.png";
        QTest::newRow("divided bar") << 24 << 1 << 4 << false << ":/graphtypes/graphDividedBar.png";
        QTest::newRow("link vertical")
            << 25 << 2 << 6 << false << ":/graphtypes/graphlinkvertical.png";
        QTest::newRow("26") << 26 << 1 << 0 << false << "";
    }
    void graphTypes()
    {
        QFETCH(int, type);
        QFETCH(bool, labels);
        ZrOptionStat3 options;
        ZrOptionDataSet dataSet;
        dataSet.graphType = type;
        QTEST(dataSet.columnsNeeded(), "columns");
        QTEST(dataSet.dragMode(), "dragMode");
        QTEST(statGraphTypeIconPath(type), "icon");
        QCOMPARE(dataSet.usesCategoryLabels(options), labels);
        // Turning this option off affects the line graph alone. For type 4 the expected answer
        // goes from true to false, while a bar (type 1) keeps true and a pie (type 3) stays false.
        options.lineUsesLabels = false;
        QCOMPARE(dataSet.usesCategoryLabels(options), labels && type != StatGraphLine);
    }

    // With the store emptied by init, setDefaults yields the state of a new document. The checks
    // cover the data sets and the plane; emptyStoreGivesKeyDefaults covers the single options.
    void freshDocumentDefaults()
    {
        ZrOptionStat3 options;
        options.setDefaults();
        const ZrOptionDataSet &first = options.dataSets[0];
        QCOMPARE(first.graphType, 20);
        // -1 marks a column that is not assigned; assignColumn refuses it as an input for the same
        // reason.
        QCOMPARE(first.column1, -1);
        QCOMPARE(first.penValue.pen.color(), QColor(128, 0, 0));
        // The default fill is derived from the default pen colour with a factor of 0.5, so
        // changing one default means changing the other.
        QCOMPARE(first.brushValue.color(), tintColor(QColor(128, 0, 0), 0.5));
        QCOMPARE(first.penValue.widthPt, 0.5);
        // Defaults are checked on data sets 3 and 5 as well, since they are set per data set and
        // not only on the first.
        QCOMPARE(options.dataSets[3].pointType, 6);
        QCOMPARE(options.dataSets[5].spare1, 5.5);
        QCOMPARE(options.dataSets[5].spare2, 0.8);
        QCOMPARE(first.highlightLineColor, QColor(0, 147, 0));
        // Follows from type 20 in data set 0, which is not one of the types with a lower limit in
        // maxDataSets_data.
        QCOMPARE(options.maxDataSets(), 24);
        QCOMPARE(options.plane.xAxis.sizeScale, 1.0);
    }

    void maxDataSets_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("count");
        QTest::newRow("pie") << 3 << 1;
        QTest::newRow("divided bar") << 24 << 1;
        QTest::newRow("stem") << 7 << 2;
        QTest::newRow("back to back") << 14 << 2;
        QTest::newRow("scatter") << 5 << 24;
    }
    void maxDataSets()
    {
        QFETCH(int, type);
        ZrOptionStat3 options;
        // The type of data set 0 alone decides the limit here; the other data sets are left as
        // constructed.
        options.dataSets[0].graphType = type;
        QTEST(options.maxDataSets(), "count");
    }

    // Columns go to the first data set that still lacks one. Scatter needs two, so 4 and 7 both
    // land in data set 0, and the next column, 1, opens data set 1.
    void assignColumnFillsInOrder()
    {
        ZrOptionStat3 options;
        options.dataSets[0].graphType = StatGraphScatter;
        // An index outside the column range is refused and must not use up a slot, otherwise
        // column 4 would not be the first one stored.
        QVERIFY(!options.assignColumn(26));
        QVERIFY(!options.assignColumn(-1));
        QVERIFY(options.assignColumn(4));
        QVERIFY(!options.dataSets[0].isComplete());
        // With no complete data set yet, the result falls back to data set 0 instead of failing,
        // so callers must check isComplete themselves.
        QCOMPARE(&options.firstCompleteDataSet(), &options.dataSets[0]);
        QVERIFY(options.assignColumn(7));
        QCOMPARE(options.dataSets[0].column2, 7);
        QVERIFY(options.dataSets[0].isComplete());
        QVERIFY(options.assignColumn(1));
        QCOMPARE(options.dataSets[1].column1, 1);
        QCOMPARE(&options.firstCompleteDataSet(), &options.dataSets[0]);
        QVERIFY(options.usesColumn(7));
        QVERIFY(!options.usesColumn(8));
        // Data sets 0 and 1 are full by now and each remaining one takes a single column, so these
        // calls fill exactly the rest. They pass 4 and 7 again, which shows that a column already
        // in use is accepted.
        for (int i = 2; i < zrStatDataSetCount; ++i)
            QVERIFY(options.assignColumn(i));
        // Column 3 is a valid index, so this refusal can only come from having no free data set.
        QVERIFY(!options.assignColumn(3));
    }

    // Items without a style of their own take colours by index. The results fit a cycle of six: 8
    // has the same pen colour as 2, while 6 and 12 come back to the data set's own brush and pen.
    void itemStyles()
    {
        ZrOptionDataSet dataSet;
        dataSet.penValue.pen.setColor(Qt::red);
        dataSet.brushValue.setColor(Qt::blue);
        QCOMPARE(dataSet.itemBrush(7).color(), QColor(127, 154, 72, 150));
        QCOMPARE(dataSet.itemBrush(11).color(), QColor(0, 215, 255, 150));
        QCOMPARE(dataSet.itemBrush(6).color(), QColor(Qt::blue));
        // Item 0 takes the automatic fill, the pen colour at alpha 150, whereas item 6 above gives
        // the brush colour itself.
        QCOMPARE(dataSet.itemBrush(0).color(), QColor(255, 0, 0, 150));
        QCOMPARE(dataSet.itemPen(8).pen.color(), QColor(139, 0, 139));
        QCOMPARE(dataSet.itemPen(12).pen.color(), QColor(Qt::red));
        // Setting only the brush creates a whole style entry. Its pen and transparency are filled
        // from the automatic values, so the item's outline does not change along with its fill.
        dataSet.setItemBrush(2, QBrush(Qt::green));
        QCOMPARE(dataSet.itemStyles.size(), 1);
        QCOMPARE(dataSet.itemStyles.at(0).pen.pen.color(), QColor(139, 0, 139));
        QCOMPARE(dataSet.itemStyles.at(0).transparency, 150);
        QCOMPARE(dataSet.itemBrush(2).color(), QColor(Qt::green));
        // A second change to the same item must update its entry; a duplicate would raise the size
        // to 2.
        dataSet.setItemBrush(2, QBrush(Qt::yellow));
        QCOMPARE(dataSet.itemStyles.size(), 1);
        // Item 0 stands for the data set itself. The colour goes into brushValue, and autoBrush
        // has to go off or the pen colour would keep overriding it.
        dataSet.setItemBrush(0, QBrush(Qt::cyan));
        QVERIFY(!dataSet.autoBrush);
        QCOMPARE(dataSet.brushValue.color(), QColor(Qt::cyan));
    }

    void pensAndBrushes_data()
    {
        QTest::addColumn<int>("colourMode");
        QTest::addColumn<bool>("autoBrush");
        QTest::addColumn<QColor>("pen");
        QTest::addColumn<QColor>("brush");
        // Here autoBrush is on but effectiveBrush still gives the blue of brushValue; only
        // fillBrush below turns to the pen colour.
        QTest::newRow("mode 1") << 1 << true << QColor(Qt::red) << QColor(Qt::blue);
        QTest::newRow("mode 2") << 2 << false << QColor(0, 147, 0) << QColor(Qt::yellow);
        // With autoBrush on, the highlighted fill follows the highlight line colour, and the
        // yellow highlightBrushColor is not used.
        QTest::newRow("mode 3 auto") << 3 << true << QColor(0, 147, 0) << QColor(0, 147, 0);
    }
    void pensAndBrushes()
    {
        QFETCH(int, colourMode);
        QFETCH(bool, autoBrush);
        ZrOptionDataSet dataSet;
        dataSet.penValue.pen.setColor(Qt::red);
        dataSet.brushValue.setColor(Qt::blue);
        dataSet.highlightBrushColor = Qt::yellow;
        dataSet.colourMode = colourMode;
        dataSet.autoBrush = autoBrush;
        QTEST(dataSet.effectivePen().pen.color(), "pen");
        QTEST(dataSet.effectiveBrush().color(), "brush");
        ZrPen out;
        QCOMPARE(dataSet.getEffectivePen(out).pen.color(), dataSet.effectivePen().pen.color());
        QCOMPARE(dataSet.dottedPen().pen.style(), Qt::DotLine);
        const QBrush fill = dataSet.fillBrush();
        QCOMPARE(fill.style(), Qt::SolidPattern);
        // fillBrush does not depend on colourMode: all three rows give either the plain pen colour
        // or the plain brush colour, with the alpha set to 150.
        QCOMPARE(fill.color(), autoBrush ? QColor(255, 0, 0, 150) : QColor(0, 0, 255, 150));
    }

    void displayColor()
    {
        ZrOptionDataSet dataSet;
        dataSet.penValue.pen.setColor(Qt::red);
        QCOMPARE(dataSet.displayColor(), QColor(Qt::red));
        dataSet.hideGraph = true;
        QCOMPARE(dataSet.displayColor(), QColor(200, 200, 200));
        // Reset so that ignoreData is shown to give the grey by itself, not together with
        // hideGraph.
        dataSet.hideGraph = false;
        dataSet.ignoreData = true;
        QCOMPARE(dataSet.displayColor(), QColor(200, 200, 200));
    }

    // Compares a normal and a highlighted mark under three colour modes, using the first paint
    // record of each. In the default mode highlighting changes the pen and enlarges the mark.
    void drawPoint()
    {
        ZrOptionDataSet dataSet;
        dataSet.penValue.pen.setColor(Qt::red);
        dataSet.pointType = ZrPointMark1::Square;
        const QList<ZrPaintRecord> plain = paintPoint(dataSet, false);
        QVERIFY(!plain.isEmpty());
        QCOMPARE(plain.first().pen.color(), QColor(Qt::red));
        QCOMPARE(plain.first().brush.color(), QColor(255, 0, 0, 150));
        const double plainWidth = plain.first().rect.width();

        const QList<ZrPaintRecord> highlighted = paintPoint(dataSet, true);
        QVERIFY(!highlighted.isEmpty());
        QCOMPARE(highlighted.first().pen.color(), QColor(0, 147, 0));
        QVERIFY(highlighted.first().rect.width() > plainWidth);

        // This mode marks a point by colour only, so the width has to equal that of the normal
        // mark.
        dataSet.colourMode = ZrOptionDataSet::HighlightColour;
        QCOMPARE(paintPoint(dataSet, true).first().rect.width(), plainWidth);
        // In mode 0 a highlighted point draws nothing at all, while a normal one is still drawn.
        dataSet.colourMode = 0;
        QVERIFY(paintPoint(dataSet, true).isEmpty());
        QVERIFY(!paintPoint(dataSet, false).isEmpty());
    }

    // An open point is filled with white at alpha 150 whatever the data set's brush is. The fill
    // settings must read the same after the call, or every later mark would come out white too.
    void drawOpenPointRestores()
    {
        ZrOptionDataSet dataSet;
        dataSet.pointType = ZrPointMark1::Square;
        dataSet.brushValue.setColor(Qt::blue);
        const QList<ZrPaintRecord> open = paintPoint(dataSet, false, true);
        QVERIFY(!open.isEmpty());
        QCOMPARE(open.first().brush.color(), QColor(255, 255, 255, 150));
        QVERIFY(dataSet.autoBrush);
        QVERIFY(dataSet.highlightFill);
        QCOMPARE(dataSet.brushValue.color(), QColor(Qt::blue));
    }

    // Assigning a data set carries over its fields and item styles. Assigning a whole option set
    // is selective: document content is copied, but loaded, formatTag and resolutionOle are not.
    void assignment()
    {
        ZrOptionDataSet source;
        source.boxPlacedPosition = 3;
        source.spare3 = 4;
        source.hideGraph = true;
        source.setItemBrush(3, QBrush(Qt::red));
        ZrOptionDataSet target;
        target = source;
        QCOMPARE(target.boxPlacedPosition, 3.0);
        QCOMPARE(target.spare3, 4.0);
        QVERIFY(target.hideGraph);
        QCOMPARE(target.itemStyles.size(), 1);

        ZrOptionStat3 options;
        options.loaded = true;
        options.formatTag = QStringLiteral("ZrS3");
        options.resolutionOle = 7;
        options.title = QStringLiteral("T");
        options.columnFlags[4] = true;
        options.dataSets[2].column1 = 5;
        options.plane.triGraphA = QStringLiteral("Q");
        ZrOptionStat3 copy;
        copy = options;
        QVERIFY(!copy.loaded);
        QVERIFY(copy.formatTag.isEmpty());
        // The source holds 7, so 300 shows that the value did not travel with the assignment.
        QCOMPARE(copy.resolutionOle, 300);
        QCOMPARE(copy.title, QStringLiteral("T"));
        QVERIFY(copy.columnFlags[4]);
        QCOMPARE(copy.dataSets[2].column1, 5);
        QCOMPARE(copy.plane.triGraphA, QStringLiteral("Q"));
    }

    void emptyStoreGivesKeyDefaults()
    {
        ZrOptionStat3 options;
        options.setDefaults();
        QCOMPARE(options.histogramNumberGroups, 10);
        QCOMPARE(options.histogramWidth, 5.0);
        QCOMPARE(options.stemLeafNumStems, 15);
        QVERIFY(!options.stemLeafRoundLeaf);
        QVERIFY(options.pieAngledText);
        QVERIFY(options.stemLeafSortSecondary);
        QCOMPARE(options.startGraphType, 20);
        QVERIFY(gStatCompatibility.showSampleSD);
        QCOMPARE(options.resolutionSaveAs, 72);
    }

    // Stored values outside the allowed range are pulled to the nearest limit: 40 becomes 26, the
    // last type in graphTypes_data, and a width ratio of 2.0 becomes 0.5. The expected values are
    // doubles so that one column serves both the integer and the real option.
    void clampedKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<double>("read");
        QTest::newRow("start type high") << "General_StartGraphType" << QVariant(40) << 26.0;
        QTest::newRow("start type low") << "General_StartGraphType" << QVariant(-3) << 0.0;
        QTest::newRow("width ratio high") << "BarCol_WidthRatio" << QVariant(2.0) << 0.5;
        QTest::newRow("width ratio low") << "BarCol_WidthRatio" << QVariant(0.0) << 0.01;
    }
    void clampedKeys()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(double, read);
        // The slash makes "ZrS" a group, the same one that loadSettings is given below.
        QSettings().setValue(QStringLiteral("ZrS/") + key, stored);
        ZrOptionStat3 options;
        options.loadSettings(QStringLiteral("ZrS"));
        // Any key other than the width ratio is read from startGraphType, so a row for another key
        // needs its own case here.
        const double got
            = key == "BarCol_WidthRatio" ? options.barWidthRatio : double(options.startGraphType);
        QCOMPARE(got, read);
    }

    // Saves values that differ from the defaults, checks the layout of the store, then reads them
    // into a second object. Data set 23 is included to prove that the last one is stored too.
    void settingsRoundTrip()
    {
        ZrOptionStat3 options;
        options.setDefaults();
        options.residualsJoinDots = false;
        options.stemLeafHigh = QStringLiteral("Hi");
        options.histogramStartGroups = 2.5;
        options.dataSets[23].pointSize = 9;
        options.dataSets[0].penValue.setWidthPt(2.0);
        options.dataSets[0].showResiduals = false;
        gStatCompatibility.calcQuartile = 2;
        gStatCompatibility.calcPercentile = 1;
        gStatCompatibility.calcSeasonalised = 1;
        gStatCompatibility.showSampleSD = false;
        options.saveSettings(QStringLiteral("ZrS"));

        QSettings settings;
        settings.beginGroup(QStringLiteral("ZrS"));
        const QStringList stored = settings.childKeys();
        for (const QString &key : optionKeys)
            QVERIFY2(stored.contains(key), qPrintable(key));
        // Back to the top level, because the data set groups and "ZrS-x" sit beside the "ZrS"
        // group and not inside it.
        settings.endGroup();
        QVERIFY(settings.childGroups().contains(QStringLiteral("ZrS - DataSet 0")));
        QVERIFY(settings.childGroups().contains(QStringLiteral("ZrS - DataSet 23")));
        QVERIFY(!settings.childGroups().contains(QStringLiteral("ZrS - DataSet 24")));
        QVERIFY(settings.childGroups().contains(QStringLiteral("ZrS-x")));

        // The globals are moved away from the saved values first. Otherwise the checks at the end
        // would pass even if nothing had been read, for example calcQuartile would still be 2.
        gStatCompatibility.calcQuartile = 0;
        gStatCompatibility.calcPercentile = 0;
        gStatCompatibility.calcSeasonalised = 0;
        gStatCompatibility.showSampleSD = true;
        ZrOptionStat3 read;
        // No explicit load is needed: setDefaults reads what was stored under "ZrS".
        read.setDefaults();
        QVERIFY(!read.residualsJoinDots);
        QCOMPARE(read.stemLeafHigh, QStringLiteral("Hi"));
        QCOMPARE(read.histogramStartGroups, 2.5);
        QCOMPARE(read.dataSets[23].pointSize, 9);
        QCOMPARE(read.dataSets[0].penValue.widthPt, 2.0);
        QVERIFY(!read.dataSets[0].showResiduals);
        QCOMPARE(gStatCompatibility.calcQuartile, 2);
        QCOMPARE(gStatCompatibility.calcPercentile, 1);
        QCOMPARE(gStatCompatibility.calcSeasonalised, 1);
        QVERIFY(!gStatCompatibility.showSampleSD);
    }
};

ZR_TEST_MAIN(TestZrOptionStat3)
#include "tst_zroptionstat3.moc"
