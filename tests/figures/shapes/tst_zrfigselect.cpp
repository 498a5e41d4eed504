/*
 * Builds the figure registered under code 0 by placing two corners, paints it into a recording
 * device and compares the first recorded polygon, so pens, brushes and bounds are checked without
 * looking at pixels. One test changes the global drawing style on purpose, which is why the
 * globals are reset before each test and once more at the end.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrFigSelect.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrShapeFigures.h"
#include "ZrTestApp.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

namespace {
// A place call sets the live point and a creation step fixes it, so the two pairs give the two
// opposite corners. If no polygon was painted, a default record comes back and first() is not
// called on an empty list.
ZrPaintRecord paintedBand(ZrVector from, ZrVector to)
{
    GADFactory registry;
    ZrFigure *band = registry.create(0, 0);
    GADAttractedPoint first(from);
    band->placeControlPoint(&first);
    band->nextCreationStep();
    GADAttractedPoint second(to);
    band->placeControlPoint(&second);
    band->nextCreationStep();
    ZrRecordingPaintDevice device;
    {
        // The inner block ends the painter before the recorded polygons are read.
        QPainter painter(&device);
        band->paint(&painter, false, nullptr);
    }
    const QVector<ZrPaintRecord> polygons = device.recordsOf(ZrPaintRecord::Polygon);
    return polygons.isEmpty() ? ZrPaintRecord() : polygons.first();
}
} // namespace

/// The select tool's band: registered as code 0, drawn in its own colours.
class TestZrFigSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerShapeFigures(); }
    void init() { ZrDrawingTestState::reset(); }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void isAPlainFrame()
    {
        GADFactory registry;
        ZrFigure *band = registry.create(0, 0);
        QCOMPARE(QString(band->metaObject()->className()), QStringLiteral("ZrFigSelect"));
        QCOMPARE(band->typeCode, 0);
        QCOMPARE(band->points.count(), 4);
        QVERIFY(!band->attachable);
        QCOMPARE(band->snapLevelLimit, 1);
        QCOMPARE(band->familyName, ZrFigure().familyName);
    }

    void drawsTheSameWhateverTheStyle()
    {
        const ZrPaintRecord plain = paintedBand(ZrVector(100, 100), ZrVector(300, 200));
        QCOMPARE(plain.points.boundingRect(), QRectF(100, 100, 200, 100));
        QCOMPARE(plain.pen.color(), QColor(0, 128, 0, 128));
        QCOMPARE(plain.brush.color(), QColor(100, 255, 100, 50));
        QCOMPARE(plain.brush.style(), Qt::SolidPattern);

        gCurrentLineColor = QColor(Qt::red);
        gCurrentLineStyle = int(Qt::DashLine);
        gCurrentFillStyle = int(Qt::CrossPattern);
        // The corners are given in reverse order: dragging from (300, 200) back to (100, 100) must
        // still give the frame at (100, 100), 200 wide and 100 high.
        const ZrPaintRecord styled = paintedBand(ZrVector(300, 200), ZrVector(100, 100));
        QCOMPARE(styled.points.boundingRect(), plain.points.boundingRect());
        QCOMPARE(styled.pen.color(), plain.pen.color());
        QCOMPARE(styled.pen.style(), plain.pen.style());
        QCOMPARE(styled.brush, plain.brush);
    }
};

ZR_TEST_MAIN(TestZrFigSelect)
#include "tst_zrfigselect.moc"
