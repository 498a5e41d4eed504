/*
 * Drives the stat widget from its document to the painted result: which graph object it creates
 * for a type, when it keeps or replaces that object, and what a paint leaves in its regions. Most
 * cases fill the first three columns, give data set 0 a type and draw on a recording device, a
 * picture or the shown window. Each paint rewrites the widget's regions, so the cases that deal
 * with mouse positions depend on which paint came last.
 */
#include "ZrAnnotation.h"
#include "ZrSUiManager.h"
#include "ZrStatGraphFixture.h"
#include "ZrStatWidget.h"
#include "ZrStatsGraphBackToBack.h"
#include "ZrStatsGraphBar.h"
#include "ZrStatsGraphPie.h"
#include "ZrStatsGraphPlane.h"
#include "ZrStemLeafGraph.h"
#include "ZrTestApp.h"
#include "ZrTriangleGraph.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <typeinfo>

namespace {
/// The widget's document with one complete data set of the type on A.
void useType(ZrStatWidget &widget, int type)
{
    ZrStatData3 &doc = *widget.statData();
    // All data sets get the type, but their columns are cleared to -1, so that only data set 0,
    // completed below, can supply data.
    for (ZrOptionDataSet &dataSet : doc.options.dataSets) {
        dataSet.graphType = type;
        dataSet.column1 = dataSet.column2 = dataSet.column3 = -1;
    }
    doc.options.dataSets[0].column1 = 0;
    doc.options.dataSets[0].column2 = 1;
    doc.options.dataSets[0].column3 = 2;
}

// The value is row + column + 1, so the first column holds 1 to 4, the second 2 to 5 and the third
// 3 to 6. Each cell counts once.
void fillColumns(ZrStatData3 &doc)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            doc.columns[column].setValue(row, row + column + 1);
            doc.columns[column].cellFor(row, true).frequency = 1;
        }
    }
}

void drawInto(
    ZrStatWidget &widget, ZrRecordingPaintDevice &device, QRect rect = QRect(0, 0, 400, 300))
{
    // Earlier records are dropped, so a test sees only the latest paint. The painter ends with
    // this function, before the caller reads the device.
    device.clear();
    QPainter painter(&device);
    widget.drawGraph(&painter, rect);
}
} // namespace

class TestZrStatWidget : public QObject
{
    Q_OBJECT

private slots:
    void graphClassOfType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("graphClass");
        const QString plane = QStringLiteral("plane");
        const QString none = QStringLiteral("none");
        // The position in the list is the type number, from 0 to 26. An entry inserted in the
        // middle would shift the expectation of each later type.
        const QStringList classes = {none, QStringLiteral("bar"), plane, QStringLiteral("pie"),
            plane, plane, plane, QStringLiteral("stem"), plane, plane, QStringLiteral("column"),
            plane, plane, QStringLiteral("triangle"), QStringLiteral("back to back"), none,
            QStringLiteral("bar stacked"), QStringLiteral("column stacked"), plane, plane, plane,
            plane, plane, plane, QStringLiteral("divided bar"), plane, none};
        for (int type = 0; type <= 26; ++type)
            QTest::newRow(qPrintable(QString::number(type))) << type << classes.at(type);
    }
    void graphClassOfType()
    {
        QFETCH(int, type);
        QFETCH(QString, graphClass);
        ZrStatWidget widget(true, true);
        fillColumns(*widget.statData());
        useType(widget, type);
        ZrRecordingPaintDevice device;
        drawInto(widget, device);
        ZrStatGraphBase *graph = widget.graphObject();
        QCOMPARE(widget.graphType, type);
        // A type without a graph class leaves the widget without a graph object and paints just
        // the message, so the class checks below must not be reached.
        if (graphClass == QLatin1String("none")) {
            QVERIFY(!graph);
            QCOMPARE(device.textDrawn(), QStringLiteral("Graph Type Not Implemented"));
            QCOMPARE(device.recordsOf(ZrPaintRecord::Text).first().position, QPointF(10, 50));
            return;
        }
        QVERIFY(graph);
        // typeid on the dereferenced pointer gives the exact class of the object, so a derived
        // class does not pass for its base. In the chain below, a name that matches no earlier arm
        // ends at the stacked column graph.
        const std::type_info &got = typeid(*graph);
        const std::type_info &expected = graphClass == QLatin1String("plane")
            ? typeid(ZrStatsGraphPlane)
            : graphClass == QLatin1String("bar")          ? typeid(ZrStatsGraphBar)
            : graphClass == QLatin1String("column")       ? typeid(ZrStatsGraphColumn)
            : graphClass == QLatin1String("bar stacked")  ? typeid(ZrStatsGraphBarStacked)
            : graphClass == QLatin1String("pie")          ? typeid(ZrStatsGraphPie)
            : graphClass == QLatin1String("divided bar")  ? typeid(ZrStatsGraphDividedBar)
            : graphClass == QLatin1String("stem")         ? typeid(ZrStemLeafGraph)
            : graphClass == QLatin1String("triangle")     ? typeid(ZrTriangleGraph)
            : graphClass == QLatin1String("back to back") ? typeid(ZrStatsGraphBackToBack)
                                                          : typeid(ZrStatsGraphColumnStacked);
        QVERIFY(got == expected);
        QVERIFY(!device.textDrawn().contains(QLatin1String("Not Implemented")));
        // Graphs without axes keep the base's false.
        const bool withoutAxes
            = QStringList({"pie", "divided bar", "stem", "triangle"}).contains(graphClass);
        // "bar" and "bar stacked" both start with "bar" and have their categories on y. "back to
        // back" does not, so it is expected to have them on x like the plane and the columns.
        QCOMPARE(
            graph->categoriesOnX, !withoutAxes && !graphClass.startsWith(QLatin1String("bar")));
    }

    void objectFollowsTheFirstCompleteDataSet()
    {
        ZrStatWidget widget(true, true);
        ZrStatData3 &doc = *widget.statData();
        fillColumns(doc);
        useType(widget, StatGraphHistogram);
        ZrRecordingPaintDevice device;
        drawInto(widget, device);
        ZrStatGraphBase *first = widget.graphObject();
        QVERIFY(first && typeid(*first) == typeid(ZrStatsGraphPlane));
        // Data set 5 has no columns, so its new type must not count: the next paint keeps the very
        // same object, compared by address.
        doc.options.dataSets[5].graphType = StatGraphColumn;
        drawInto(widget, device);
        QCOMPARE(widget.graphObject(), first);
        // Now data set 0, the complete one, changes its type as well, and the paint replaces the
        // object. The old pointer is not used from here on.
        doc.setAllGraphTypes(StatGraphColumn);
        drawInto(widget, device);
        ZrStatGraphBase *replaced = widget.graphObject();
        QVERIFY(replaced && typeid(*replaced) == typeid(ZrStatsGraphColumn));
        QCOMPARE(widget.graphType, int(StatGraphColumn));
        // No column set anywhere: data set 0's type decides.
        for (ZrOptionDataSet &dataSet : doc.options.dataSets)
            dataSet.column1 = -1;
        // The other data sets still have the column type at this point, so an empty graph object
        // shows that they are not consulted.
        doc.options.dataSets[0].graphType = StatGraphUnused;
        drawInto(widget, device);
        QVERIFY(!widget.graphObject());
        doc.options.dataSets[0].graphType = StatGraphHistogram;
        drawInto(widget, device);
        QVERIFY(widget.graphObject());
    }

    void layoutOnlyPaintsOnce()
    {
        ZrStatWidget widget(true, true);
        fillColumns(*widget.statData());
        useType(widget, StatGraphHistogram);
        // The flag holds for one paint only and is reset by it. The first paint fills the regions
        // without any polygon, and the second one, with nothing set again, draws them.
        widget.layoutOnly = true;
        ZrRecordingPaintDevice device;
        drawInto(widget, device);
        QVERIFY(!widget.layoutOnly);
        QVERIFY(!widget.regions.parts[ZrPlaneRegions::PartData].isNull());
        QVERIFY(!widget.regions.parts[ZrPlaneRegions::PartHorizontalLine].isNull());
        QVERIFY(device.recordsOf(ZrPaintRecord::Polygon).isEmpty());
        drawInto(widget, device);
        QVERIFY(!device.recordsOf(ZrPaintRecord::Polygon).isEmpty());
    }

    void renderWithoutPainter()
    {
        ZrStatWidget widget(true, true);
        fillColumns(*widget.statData());
        useType(widget, StatGraphHistogram);
        widget.setFitToWidget(false);
        // A page rectangle unlike any of the cells rendered below, so a render that kept its cell
        // as the page would be noticed.
        widget.setPageRect(QRect(1, 2, 30, 40));
        // Without a painter the call has to return before it creates a graph or touches the page.
        widget.render(nullptr, Qt::white, 0, 0, 100, 100);
        QCOMPARE(widget.pageRect(), QRect(1, 2, 30, 40));
        QVERIFY(!widget.graphObject());
        // With a painter: the picture fills the cell, the page is kept.
        QImage image(200, 150, QImage::Format_ARGB32);
        QPainter painter(&image);
        widget.render(&painter, Qt::yellow, 0, 0, 200, 150);
        QCOMPARE(widget.pageRect(), QRect(1, 2, 30, 40));
        QVERIFY(widget.graphObject());
    }

    void pointOnThePlane()
    {
        ZrStatWidget widget(true, true);
        ZrStatData3 &doc = *widget.statData();
        fillColumns(doc);
        useType(widget, StatGraphHistogram);
        // fixPlane belongs to the fixture's document, so the plane options are copied there, fixed
        // to the ranges 0 to 10 and 0 to 5, and copied back into the widget's document.
        ZrStatDocument fixed;
        fixed.doc.options.plane = doc.options.plane;
        fixed.fixPlane(0, 10, 0, 5);
        doc.options.plane = fixed.doc.options.plane;
        ZrRecordingPaintDevice device;
        drawInto(widget, device, QRect(0, 0, 800, 600));
        ZrStatGraphBase *graph = widget.graphObject();
        // Needs the paint above, which sets up the mapping between values and pixels. Rounding to
        // whole pixels moves the point slightly off 3.3 and 2.2, so the expected values are
        // computed back from the pixel.
        const QPoint pixel = graph->valueToPixel(ZrVector(3.3, 2.2)).toQPointF().toPoint();

        ZrAnnotation annotation;
        // An older parameter must not survive: the list is expected to hold one entry afterwards,
        // "$point".
        annotation.addParameter(QStringLiteral("$old"), QStringLiteral("x"));
        QVERIFY(widget.planePointAnnotation(annotation, pixel));
        const ZrVector snapped = graph->snapToGrid(graph->pixelToValue(QPointF(pixel)), 1);
        QCOMPARE(annotation.linkType, int(PoiPlottedPoint));
        QCOMPARE(annotation.linkFunction, -1);
        QCOMPARE(annotation.referencePoint.x, snapped.x);
        QCOMPARE(annotation.referencePoint.y, snapped.y);
        // The anchor lies at the snapped point and not at the pixel that was passed in.
        QCOMPARE(annotation.anchorPoint, graph->valueToPixel(snapped).toQPointF());
        QCOMPARE(annotation.options.anchorType, 0);
        QVERIFY(annotation.hasAnchor);
        QVERIFY(annotation.placed);
        QCOMPARE(annotation.lineCount, 1);
        QCOMPARE(annotation.parameters.size(), 1);
        QCOMPARE(annotation.parameterValue(QStringLiteral("$point")),
            QStringLiteral("( %1 , %2 )").arg(snapped.x).arg(snapped.y));
        QVERIFY(annotation.text.contains(QLatin1String("Point on Plane")));
        QVERIFY(annotation.poiLink.startsWith(QLatin1String("*PST*:POI4;px:")));
        QVERIFY(annotation.poiLink.contains(QLatin1String(";type:13;fn:-1;fn2:-1;")));

        // Outside the plotted ranges: untouched, still true.
        ZrAnnotation outside;
        // A marker value that would be overwritten if the annotation were filled in.
        outside.linkType = 99;
        // The value 5 is the upper end of the y range and pixel rows grow downwards, so 400 pixels
        // less lies above the plane.
        const QPoint far
            = graph->valueToPixel(ZrVector(5, 5)).toQPointF().toPoint() + QPoint(0, -400);
        QVERIFY(widget.planePointAnnotation(outside, far));
        QCOMPARE(outside.linkType, 99);
        QVERIFY(!outside.placed);
    }

    /// The widget as its own window paints its graph: the fill of a bar
    /// lies under the bar's hit region. ZR_WRITE_STAT_PICTURES=<folder>
    /// keeps the pictures.
    void ownWindowPaintsTheGraph_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("histogram") << int(StatGraphHistogram);
        QTest::newRow("column") << int(StatGraphColumn);
        QTest::newRow("stacked bar") << int(StatGraphBarStacked);
    }
    void ownWindowPaintsTheGraph()
    {
        QFETCH(int, type);
        ZrStatWidget widget(true, true);
        ZrStatData3 &doc = *widget.statData();
        fillColumns(doc);
        useType(widget, type);
        // A second data set on the second column doubles the bars to be found: two data sets with
        // four rows each make the 8 regions expected for the column and bar types.
        doc.options.dataSets[1].graphType = type;
        doc.options.dataSets[1].column1 = 1;
        doc.options.title = QStringLiteral("Marks");
        doc.options.showLegend = true;
        widget.resize(600, 450);
        widget.show();
        // The regions and the picture need a window that has really been shown, so the test waits
        // here before it grabs.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        const QImage picture = widget.grab().toImage();
        const QString folder = qEnvironmentVariable("ZR_WRITE_STAT_PICTURES");
        if (!folder.isEmpty())
            picture.save(folder + QStringLiteral("/statwidget-%1.png").arg(type));
        QVERIFY(!widget.regions.parts[ZrPlaneRegions::PartTitle].isEmpty());
        // A histogram leaves no hit regions, so there is no bar to look up and the colour check
        // does not apply.
        if (type == StatGraphHistogram) {
            QVERIFY(widget.regions.regions.empty());
            return;
        }
        QCOMPARE(int(widget.regions.regions.size()), 8);
        const ZrSRegionRec bar = widget.regions.regions.front();
        // Regions are kept without the zoom, so the centre has to be multiplied by it to give a
        // position in the widget.
        const QPoint inside = (bar.rect.center() * widget.zoom()).toPoint();
        const QColor fill = doc.options.dataSets[bar.dataSet].fillBrush().color();
        const QColor got = picture.pixelColor(inside);
        // The fill over white, within rounding.
        const double alpha = fill.alphaF();
        // Each channel is mixed as fill * alpha + 255 * (1 - alpha). A half-opaque fill with red 0
        // would give 127.5, and the picture may differ from the mixed value by less than 3.
        QVERIFY2(std::abs(got.red() - (fill.red() * alpha + 255 * (1 - alpha))) < 3,
            qPrintable(got.name()));
        QVERIFY(std::abs(got.blue() - (fill.blue() * alpha + 255 * (1 - alpha))) < 3);
    }

    /// A paint elsewhere (the figure on a page) rewrites the regions: a
    /// press first repaints the widget, so it hits the widget's own bars.
    void pressAfterPaintElsewhere()
    {
        ZrStatWidget widget(true, true);
        ZrStatData3 &doc = *widget.statData();
        fillColumns(doc);
        useType(widget, StatGraphColumn);
        widget.resize(600, 450);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QVERIFY(!widget.regions.regions.empty());
        // Taken as a copy, because the next paint rewrites the list and a reference into it would
        // not keep the old bar.
        const ZrSRegionRec own = widget.regions.regions.back();

        QImage page(1200, 900, QImage::Format_ARGB32);
        {
            QPainter painter(&page);
            widget.drawGraph(&painter, QRect(600, 500, 300, 200));
        }
        // Makes sure that the paint on the page really moved the regions; otherwise the press
        // below would prove nothing.
        QVERIFY(widget.regions.regions.back().rect != own.rect);

        QSignalSpy grabbed(widget.uiManager(), &ZrSUiManager::grabData);
        const QPointF centre = own.rect.center() * widget.zoom();
        // The position comes from the widget's own layout. With the page's regions still in place
        // it would be tested against bars lying elsewhere.
        QTest::mousePress(&widget, Qt::LeftButton, {}, centre.toPoint());
        QCOMPARE(grabbed.size(), 1);
        // The first argument of the first emission. Row and rectangle both have to match the copy
        // taken before the page was painted.
        const auto region = grabbed.first().first().value<ZrSRegionRec>();
        QCOMPARE(region.row, own.row);
        QCOMPARE(region.rect, own.rect);
        // Completes the click, so the widget is not destroyed with the button still down.
        QTest::mouseRelease(&widget, Qt::LeftButton, {}, centre.toPoint());
    }
};

ZR_TEST_MAIN(TestZrStatWidget)
#include "tst_zrstatwidget.moc"
