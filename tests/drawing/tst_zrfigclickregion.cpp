/*
 * Tests a flood fill figure that has one seed point and writes into an image handed to it, not
 * through the painter. The fill test paints four walls into a QImage, gives the same image to the
 * figure and then compares pixels inside and outside. The other tests need no image: they look at
 * the recorded lines of the seed marker, at the empty answers to the snapping calls, and at
 * placing and undoing the seed.
 */
#include "GADFactory.h"
#include "GADMath.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrFigClickRegion.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {
// Sets the seed and brush directly, without the placement steps. The brush supplies the fill
// colour, and also decides the marker's colour.
ZrFigClickRegion *region(ZrVector seed, QColor colour, Qt::BrushStyle brushStyle)
{
    auto *figure = static_cast<ZrFigClickRegion *>(gFigureRegistry.create(53, 0));
    figure->points.editPoint(0)->position = seed;
    figure->style->brush = QBrush(colour, brushStyle);
    return figure;
}
} // namespace

/// The paint bucket: filling in the page's image, its seed marker and its
/// absence from snapping.
class TestZrFigClickRegion : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        // The snap kinds are global, so they are brought to one known state before each row.
        gSnapKinds.fill();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void fillsTheEnclosedArea()
    {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const ZrVector corners[] = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
        // The index wraps, so the fourth side runs from (50, 150) back to (50, 50). With a gap in
        // the walls the fill would run out over the page.
        for (int i = 0; i < 4; ++i) {
            auto *side = static_cast<ZrTestFigure *>(gFigureRegistry.create(1, 0));
            side->place(corners[i], corners[(i + 1) % 4]);
            side->setRenderMode(3);
            side->paint(&painter, false, nullptr);
        }
        ZrFigClickRegion *fill = region(ZrVector(100, 100), Qt::red, Qt::SolidPattern);
        QCOMPARE(fill->typeCode, 53);
        // The walls are already in the image at this point. The fill finds its border in the
        // pixels it is given, so anything meant to stop it has to be painted first.
        fill->setRenderImage(&image);
        // In render mode 0 painting leaves the seed's pixel white; the same call in mode 3 fills.
        fill->setRenderMode(0);
        fill->paint(&painter, false, nullptr);
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));
        fill->setRenderMode(3);
        fill->paint(&painter, false, nullptr);
        painter.end();
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::red));
        // A pixel close to the lower left corner shows that the colour spread to the edges of the
        // square and not just around the seed. The next two samples lie outside the walls.
        QCOMPARE(image.pixelColor(55, 145), QColor(Qt::red));
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::white));
        QCOMPARE(image.pixelColor(160, 100), QColor(Qt::white));
        // Filling again from a pixel of the fill colour changes nothing; a
        // seed off the image fills nothing.
        const QImage filled = image;
        // The painter may be null here because the fill works on the image. The copy in filled
        // keeps its own pixels as soon as image is written to, so the comparison would notice a
        // change.
        fill->draw(nullptr, ZrPen(), QBrush(Qt::red), nullptr);
        QCOMPARE(image, filled);
        // Both coordinates are outside the 200 by 200 image, one below zero and one past the end,
        // so using them unchecked would reach beyond the pixels.
        fill->points.editPoint(0)->position = ZrVector(-20, 500);
        fill->draw(nullptr, ZrPen(), QBrush(Qt::blue), nullptr);
        QCOMPARE(image, filled);
    }

    void seedMarker_data()
    {
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<int>("brushStyle");
        QTest::addColumn<QColor>("marker");
        const QColor black(0, 0, 0, 150);
        const QColor white(255, 255, 255, 150);
        QTest::newRow("light solid") << QColor(200, 200, 200) << int(Qt::SolidPattern) << black;
        // This row and the next pin the limit: a solid grey of 129 still counts as light and gets
        // a black marker, 128 counts as dark and gets a white one.
        QTest::newRow("grey 129") << QColor(129, 129, 129) << int(Qt::SolidPattern) << black;
        QTest::newRow("grey 128") << QColor(128, 128, 128) << int(Qt::SolidPattern) << white;
        QTest::newRow("dark solid") << QColor(20, 0, 40) << int(Qt::SolidPattern) << white;
        // The same dark colour gets a black marker once the brush is not solid.
        QTest::newRow("dark hatched") << QColor(20, 0, 40) << int(Qt::CrossPattern) << black;
    }

    void seedMarker()
    {
        QFETCH(QColor, fill);
        QFETCH(int, brushStyle);
        QFETCH(QColor, marker);
        ZrFigClickRegion *figure = region(ZrVector(100, 200), fill, Qt::BrushStyle(brushStyle));
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        // At 2.0 the two diagonals reach 2.5 to each side of the seed: 100 - 2.5 = 97.5 and 100 +
        // 2.5 = 102.5 across, and the same about 200 down.
        figure->drawSeedMarker(&painter, 2.0);
        painter.end();
        const QVector<ZrPaintRecord> lines = device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first().pen.color(), marker);
        QCOMPARE(lines.first().points, QPolygonF({QPointF(97.5, 197.5), QPointF(102.5, 202.5)}));
        QCOMPARE(lines.last().points, QPolygonF({QPointF(102.5, 197.5), QPointF(97.5, 202.5)}));
    }

    void neverASnapTarget()
    {
        ZrFigClickRegion *figure = region(ZrVector(100, 200), Qt::red, Qt::SolidPattern);
        std::vector<GADAttractedPoint> candidates;
        // The search starts exactly on the seed, where a figure that offered its point at all
        // would surely be found.
        figure->attractPoint(ZrVector(100, 200), &candidates, 0);
        figure->collectCharacteristicPoints(&candidates, 0);
        figure->collectRelatedPoints(ZrVector(100, 200), &candidates, nullptr, 0);
        QVERIFY(candidates.empty());
        QVERIFY(GADMath::isMissing(figure->pagePoint(0)));
        // The figure can still be picked with the mouse: 10 away is a hit, 300 away is not.
        QVERIFY(figure->distanceTest(ZrVector(110, 200), 0));
        QVERIFY(!figure->distanceTest(ZrVector(400, 200), 0));
        // The seed's square, so that a group of fills has a frame.
        QCOMPARE(figure->partRect(0), QRect(100, 200, 1, 1));
        QCOMPARE(figure->newGadShape()->kind, qint32(GADBase::PointKind));
    }

    void placingAndUndo()
    {
        ZrFigClickRegion *figure = region(ZrVector(), Qt::red, Qt::SolidPattern);
        GADAttractedPoint candidate(ZrVector(30, 40));
        figure->placeControlPoint(&candidate);
        QCOMPARE(figure->points.at(0)->position, ZrVector(30, 40));
        // Taken after placing, so undo has to return to (30, 40) and not to the seed's state at
        // creation.
        std::unique_ptr<ZrUndoRec> record = figure->newUndoEdit();
        figure->points.editPoint(0)->position = ZrVector(1, 1);
        record->undo();
        QCOMPARE(figure->points.at(0)->position, ZrVector(30, 40));
    }
};

ZR_TEST_MAIN(TestZrFigClickRegion)
#include "tst_zrfigclickregion.moc"
