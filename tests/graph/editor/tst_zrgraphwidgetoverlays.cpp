/*
 * Checks how integrals and marked points behave as overlays on a graph: adding, recalculating,
 * painting, hit testing, moving, copying, use of constants and deletion. Each test builds its own
 * ZrGraphFixture with y=x^2, so nothing carries over between tests, and fills it through the two
 * builders below. Limits and positions go in as text; values, validity and pixel positions are
 * read back after draw(), or after a direct runRecalculation() where its return value matters.
 */
#include "ZrConstant.h"
#include "ZrGraphFixture.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <memory>

namespace {
// The caller owns the result until addIntegral() accepts it. The limits are text, so a limit may
// name a constant, as "2b" does in constantsInUse(). Brush and pen share one opaque blue, the
// colour that the pixel and record checks look for.
ZrIntegralFunction *integralOn(int function, const char *lower, const char *upper)
{
    auto *integral = new ZrIntegralFunction;
    integral->functionIndex = function;
    integral->lowerText = QString::fromLatin1(lower);
    integral->upperText = QString::fromLatin1(upper);
    integral->brush = QBrush(QColor(0, 0, 255));
    integral->pen.pen.setColor(Qt::blue);
    return integral;
}

// Ownership passes as for integralOn(). The yText is only a filler: the mark sits on the function,
// so x=-2 gives the value (-2, 4) and not (-2, 0).
ZrMarkedPoint *pointOn(int function, const char *x)
{
    auto *point = new ZrMarkedPoint;
    point->functionIndex = function;
    point->xText = QString::fromLatin1(x);
    point->yText = QStringLiteral("0");
    point->options.colour = Qt::red;
    point->options.style = 5;
    point->options.size = 10;
    return point;
}

// Reads the image left by the last draw(), so it must come after one. Pixel positions are cut to
// whole numbers, so ask for points well inside an area and not on its edge.
QColor colourAt(ZrGraphFixture &scene, double x, double y)
{
    const ZrVector pixel = scene.graph->plane.valueToPixel(x, y);
    return scene.image.pixelColor(truncatedToInt(pixel.x), truncatedToInt(pixel.y));
}
} // namespace

class TestGraphWidgetOverlays : public QObject
{
    Q_OBJECT

private slots:
    void addRefusesBadIndex();
    void drawRecalculatesAndPaints();
    void paintOrder();
    void movedPointsAlone();
    void copyIsDeep();
    void constantsInUse();
    void deleteSelected();
};

void TestGraphWidgetOverlays::addRefusesBadIndex()
{
    ZrGraphFixture scene({QStringLiteral("y=x^2")});
    // With one function, 0 is the only valid index; 1 lies just past the end and -1 just before
    // the start. A refused integral stays with the caller, hence the unique_ptr, which also lets
    // the same object be tried twice.
    std::unique_ptr<ZrIntegralFunction> outside(integralOn(1, "0", "1"));
    QCOMPARE(scene.graph->addIntegral(outside.get()), -1);
    outside->functionIndex = -1;
    QCOMPARE(scene.graph->addIntegral(outside.get()), -1);
    QCOMPARE(scene.graph->integrals.count(), 0);
    // An accepted item returns its position in its own list, so the first integral and the first
    // mark both give 0.
    QCOMPARE(scene.graph->addIntegral(integralOn(0, "0", "1")), 0);
    QCOMPARE(scene.graph->addMarkedPoint(pointOn(0, "1")), 0);
    QVERIFY(scene.graph->overlaysChanged);
}

void TestGraphWidgetOverlays::drawRecalculatesAndPaints()
{
    ZrGraphFixture scene({QStringLiteral("y=x^2")});
    scene.graph->addIntegral(integralOn(0, "0", "2"));
    scene.graph->addMarkedPoint(pointOn(0, "-2"));
    scene.draw();
    const ZrIntegralFunction &integral = *scene.graph->integrals.item(0);
    QVERIFY(integral.valid);
    // The exact area is x^3/3 taken from 0 to 2, which is 8/3.
    QVERIFY(std::abs(integral.integralValue - 8.0 / 3) < 1e-6);
    const ZrMarkedPoint &point = *scene.graph->markedPoints.item(0);
    QVERIFY(point.valid);
    QCOMPARE(point.value, ZrVector(-2, 4));
    QCOMPARE(scene.graph->markedPoints.item(0)->labelText(), QStringLiteral("( -2 , 4 )"));

    // Under the curve blue, above it not; the mark red.
    QCOMPARE(colourAt(scene, 1.5, 1.2), QColor(Qt::blue));
    // At x=1.5 the curve is at 2.25, so y=1.2 lies in the filled area; at x=0.5 it is at 0.25, so
    // y=1.5 lies above it.
    QVERIFY(colourAt(scene, 0.5, 1.5) != QColor(Qt::blue));
    // Off the curve, which runs steeply through the mark's centre.
    const QColor mark = scene.image.pixelColor(
        truncatedToInt(point.pixel.x) - 3, truncatedToInt(point.pixel.y) + 3);
    // The mark is filled with an alpha of 220, as paintOrder() expects, so the background shows
    // through a little: over white, green and blue come to about 35. Bounds leave room for that
    // where an exact colour would not.
    QVERIFY(mark.red() > 200 && mark.green() < 80 && mark.blue() < 80);

    // The same spot that was blue above must be hit. The hit test also selects: selectedIntegral
    // follows its result.
    const ZrVector inside = scene.graph->plane.valueToPixel(1.5, 1.2);
    QCOMPARE(
        scene.graph->hitTestIntegrals(QPoint(truncatedToInt(inside.x), truncatedToInt(inside.y))),
        0);
    QCOMPARE(scene.graph->selectedIntegral, 0);
    QCOMPARE(scene.graph->hitTestMarkedPoints(
                 QPoint(truncatedToInt(point.pixel.x), truncatedToInt(point.pixel.y))),
        0);
    // A miss returns -1 and leaves no mark selected, even though the call before it found mark 0.
    QCOMPARE(scene.graph->hitTestMarkedPoints(QPoint(0, 0)), -1);
    QCOMPARE(scene.graph->selectedMarkedPoint, -1);
}

void TestGraphWidgetOverlays::paintOrder()
{
    ZrGraphFixture scene({QStringLiteral("y=x^2")});
    // The mark is added before the integral, so the order found below comes from the painting and
    // not from the order of adding.
    scene.graph->addMarkedPoint(pointOn(0, "1"));
    scene.graph->addIntegral(integralOn(0, "0", "2"));
    ZrRecordingPaintDevice device;
    QPainter painter(&device);
    scene.graph->drawPage(&painter, QRect(0, 0, 1000, 1000));
    painter.end();
    int integralAt = -1;
    int markAt = -1;
    const QVector<ZrPaintRecord> &records = device.records();
    for (int i = 0; i < records.size(); ++i) {
        // The "< 0" guards keep the first match of each kind; later shapes in the same colours do
        // not move the index.
        if (integralAt < 0 && records[i].kind == ZrPaintRecord::Polygon
            && records[i].brush.color() == QColor(Qt::blue))
            integralAt = i;
        if (markAt < 0 && records[i].kind == ZrPaintRecord::Rect
            && records[i].brush.color() == QColor(255, 0, 0, 220))
            markAt = i;
    }
    // Needed before the next check: if integralAt were still -1, any mark found would pass it. A
    // missing mark needs no check of its own, as -1 cannot exceed a found index.
    QVERIFY(integralAt >= 0);
    QVERIFY(markAt > integralAt);
}

void TestGraphWidgetOverlays::movedPointsAlone()
{
    ZrGraphFixture scene({QStringLiteral("y=x^2")});
    scene.graph->addMarkedPoint(pointOn(0, "1"));
    scene.graph->addIntegral(integralOn(0, "0", "2"));
    // Drawing settles the pending work, so the first runRecalculation() finds nothing to do and
    // returns false.
    scene.draw();
    bool axisFlag = false;
    QVERIFY(!scene.graph->runRecalculation(&scene.constants, &axisFlag));
    // Moves mark 0 by 1 in x, from 1 to 2, where the curve gives 4. The new limit is written
    // straight into the integral without announcing a change, so upperValue must stay at 2; a full
    // recalculation would make it 3.
    scene.graph->markedPoints.moveItemBy(0, 1, 0, 0);
    scene.graph->integrals.item(0)->upperText = QStringLiteral("3");
    QVERIFY(scene.graph->runRecalculation(&scene.constants, &axisFlag));
    QCOMPARE(scene.graph->markedPoints.item(0)->value, ZrVector(2, 4));
    QVERIFY(!scene.graph->markedPoints.moved);
    // The integrals were not recalculated.
    QCOMPARE(scene.graph->integrals.item(0)->upperValue, 2.0);
}

void TestGraphWidgetOverlays::copyIsDeep()
{
    // Held by pointer so that the source can be destroyed while the copy lives on. The list type
    // is spelled out because make_unique cannot deduce a bare braced list.
    auto source = std::make_unique<ZrGraphFixture>(QStringList {QStringLiteral("y=x^2")});
    source->graph->addIntegral(integralOn(0, "0", "1"));
    source->graph->addMarkedPoint(pointOn(0, "1"));
    source->draw();
    ZrGraphFixture copy;
    copy.graph->copyFrom(*source->graph);
    QCOMPARE(copy.graph->integrals.count(), 1);
    QCOMPARE(copy.graph->markedPoints.count(), 1);
    // Different addresses show that the items themselves were copied, not just the pointers to
    // them.
    QVERIFY(copy.graph->integrals.items[0] != source->graph->integrals.items[0]);
    QVERIFY(copy.graph->markedPoints.items[0] != source->graph->markedPoints.items[0]);
    // The copy names its own functions, even before it recalculates.
    QCOMPARE(copy.graph->integrals.item(0)->firstFunction, &copy.function(0));
    QCOMPARE(copy.graph->markedPoints.item(0)->function, &copy.function(0));
    // With the source gone, the formula text, the redraw and the values below can rest only on
    // what the copy holds itself.
    source.reset();
    QVERIFY(!copy.graph->integrals.formulaText(0, &copy.constants).isEmpty());
    copy.draw();
    QVERIFY(std::abs(copy.graph->integrals.item(0)->integralValue - 1.0 / 3) < 1e-6);
    QCOMPARE(copy.graph->markedPoints.item(0)->value, ZrVector(1, 1));
}

void TestGraphWidgetOverlays::constantsInUse()
{
    // The formula y=x^2 names no constant, so visibility comes from the overlays alone. Between
    // them "2b" and "m" switch on constants 1 and 4, while constant 0 is used by neither and stays
    // hidden.
    ZrGraphFixture scene({QStringLiteral("y=x^2")});
    ZrIntegralFunction *integral = integralOn(0, "0", "2b");
    scene.graph->addIntegral(integral);
    ZrMarkedPoint *point = pointOn(0, "m");
    scene.graph->addMarkedPoint(point);
    QVERIFY(scene.graph->updateConstantsInUse(&scene.constants));
    QVERIFY(!scene.constants.constant(0)->isVisible());
    QVERIFY(scene.constants.constant(1)->isVisible());
    QVERIFY(scene.constants.constant(4)->isVisible());
}

void TestGraphWidgetOverlays::deleteSelected()
{
    ZrGraphFixture scene({QStringLiteral("y=x^2")});
    scene.graph->addIntegral(integralOn(0, "0", "1"));
    scene.graph->addIntegral(integralOn(0, "1", "2"));
    scene.graph->addMarkedPoint(pointOn(0, "1"));
    // Only the second integral and the mark are selected, so the integral that remains must be the
    // one starting at 0.
    scene.graph->integrals.setSelected(1, true);
    scene.graph->markedPoints.setSelected(0, true);
    QVERIFY(scene.graph->deleteSelectedOverlays());
    QCOMPARE(scene.graph->integrals.count(), 1);
    QCOMPARE(scene.graph->integrals.item(0)->lowerText, QStringLiteral("0"));
    QCOMPARE(scene.graph->markedPoints.count(), 0);
    // A deleted mark leaves the list but is kept in removed.
    QCOMPARE(scene.graph->markedPoints.removed.size(), 1);
    QCOMPARE(scene.graph->selectedIntegral, -1);
}

ZR_TEST_MAIN(TestGraphWidgetOverlays)
#include "tst_zrgraphwidgetoverlays.moc"
