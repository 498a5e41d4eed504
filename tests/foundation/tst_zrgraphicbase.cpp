/*
 * Exercises a single graphic through the test subclass ZrTestGraphic, which notes the transform,
 * page, screen mode and draw count of its latest drawing, so most checks compare those notes with
 * numbers worked out by hand. The tests cover page size, cached thumbnails, rendering at a
 * resolution with cropping, the fingerprint, undo and widget painting. Two globals, deviceDpi and
 * baseDpi, feed or receive values here, so init() puts deviceDpi back to 96 before each test.
 * Images are checked by size, resolution and single pixels, undo by plain int variables that the
 * edits restore.
 */
#include "ZrFakeInteraction.h"
#include "ZrGlobals.h"
#include "ZrGraphicBase.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestGraphic.h"
#include "ZrUndoEdit.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QSignalSpy>

/// The editor widget base: page, renderers, fingerprint, undo and painting.
class TestZrGraphicBase : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The fake and deviceDpi outlive a single test. Beeps counted earlier would upset
        // undoAndRedoWholeGroups(), and the thumbnail, resolution and paint tests leave their own
        // dpi behind.
        ZrFakeInteraction::active().reset();
        deviceDpi = 96;
    }

    void newGraphicDefaults()
    {
        // Zeroed so that the 96 read below can only have been set while the graphic was
        // constructed.
        baseDpi = 0;
        ZrTestGraphic graphic;
        QCOMPARE(baseDpi, 96);
        QVERIFY(!graphic.isModified());
        QCOMPARE(graphic.zoom(), 1.5);
        QCOMPARE(graphic.scale(), 1.0);
        QVERIFY(graphic.description().isEmpty());
        QVERIFY(!graphic.undoList());
        QVERIFY(graphic.screenMode());
        QVERIFY(graphic.fingerprint().isNull());
    }

    void fitToWidgetFollowsWidgetOverZoom()
    {
        // At the default zoom of 1.5 a 300 x 200 widget shows 300 / 1.5 = 200 by 200 / 1.5 = 133.3
        // page units. The fixed 10 x 10 page stays in force until fitting is switched on.
        ZrTestGraphic graphic(QRect(0, 0, 10, 10));
        graphic.resize(300, 200);
        QCOMPARE(graphic.pageRect(), QRect(0, 0, 10, 10));
        graphic.setFitToWidget(true);
        QCOMPARE(graphic.pageRect(), QRect(0, 0, 200, 133)); // 133.3 truncated
    }

    // A thumbnail keeps the page's proportions: the smaller of the two ratios scales it, and the
    // space left over is split evenly on both sides and stays transparent.
    void thumbnailFitsCentresAndCaches()
    {
        deviceDpi = 120;
        ZrTestGraphic graphic(QRect(0, 0, 400, 300));
        QImage *first = graphic.renderImage(112, 75);
        QCOMPARE(first->size(), QSize(112, 75));
        QCOMPARE(first->format(), QImage::Format_ARGB32_Premultiplied);
        // s = min(0.28, 0.25); dx = trunc((112 - 100) / 2) = 6, dy = 0.
        QCOMPARE(graphic.lastTransform, QTransform(0.25, 0, 0, 0.25, 6, 0));
        QCOMPARE(graphic.lastPage, QRect(0, 0, 400, 300));
        QCOMPARE(first->dotsPerMeterX(), 4724); // 120 / 2.54 * 100 truncated
        QCOMPARE(first->dotsPerMeterY(), 4724);
        QCOMPARE(first->pixel(0, 0), qRgba(0, 0, 0, 0));
        // The box (50, 40, 10, 10) lands at 6 + 12.5 ... 6 + 15, 10 ... 12.5.
        QCOMPARE(first->pixel(20, 11), qRgba(0, 0, 0, 255));

        // The cache ignores the size asked for: a 50 x 50 request still returns the 112 x 75
        // picture, by the same pointer and without drawing. Only after updateAll() does the next
        // request draw again.
        QCOMPARE(graphic.renderImage(50, 50), first);
        QCOMPARE(graphic.drawCount, 1);
        graphic.updateAll();
        graphic.renderImage(112, 75);
        QCOMPARE(graphic.drawCount, 2);
    }

    void thumbnailOfEmptyPageIsTransparent()
    {
        // The braces matter: written as graphic(QRect()), the line would declare a function
        // instead of an object.
        ZrTestGraphic graphic {QRect()};
        QImage *image = graphic.renderImage(20, 10);
        QCOMPARE(image->size(), QSize(20, 10));
        QCOMPARE(image->pixel(5, 5), qRgba(0, 0, 0, 0));
        QCOMPARE(graphic.drawCount, 0);
    }

    // Sizes are page size times dpi / screenDpi, cut down to whole pixels: 100 x 50 at 150 on 96
    // gives 156.25 x 78.125, so 156 x 78. Dots per metre are dpi / 2.54 * 100, also truncated, so
    // 96 dpi gives 3779.5 and is stored as 3779.
    void renderAtResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<QRect>("page");
        QTest::addColumn<bool>("white");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("dotsPerMetre");
        QTest::newRow("300 on 96")
            << 300 << 96 << QRect(0, 0, 200, 200) << false << QSize(625, 625) << 11811;
        QTest::newRow("same dpi") << 96 << 96 << QRect(0, 0, 200, 100) << true << QSize(200, 100)
                                  << 3779;
        QTest::newRow("truncated")
            << 150 << 96 << QRect(0, 0, 100, 50) << true << QSize(156, 78) << 5905;
        QTest::newRow("below screen")
            << 72 << 144 << QRect(0, 0, 201, 99) << false << QSize(100, 49) << 2834;
    }

    void renderAtResolution()
    {
        QFETCH(int, dpi);
        QFETCH(int, screenDpi);
        QFETCH(QRect, page);
        QFETCH(bool, white);
        QFETCH(QSize, size);
        QFETCH(int, dotsPerMetre);
        deviceDpi = screenDpi;
        // The box is a single unit in the top left corner, so the bottom right pixel read below
        // shows pure background.
        ZrTestGraphic graphic(page, QRect(0, 0, 1, 1));
        const std::unique_ptr<QImage> image
            = graphic.renderAtResolution(dpi, 5, white, false, true);
        QCOMPARE(image->size(), size);
        QCOMPARE(image->format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(image->dotsPerMeterX(), dotsPerMetre);
        QCOMPARE(image->dotsPerMeterY(), dotsPerMetre);
        const double f = double(dpi) / screenDpi;
        QCOMPARE(graphic.lastTransform, QTransform::fromScale(f, f));
        QCOMPARE(graphic.lastPage, page);
        // Without cropping the crop rectangle equals the whole render rectangle.
        QCOMPARE(graphic.renderRect(), QRect(QPoint(0, 0), size));
        QCOMPARE(graphic.cropRect(), QRect(QPoint(0, 0), size));
        const QRgb background = white ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0);
        QCOMPARE(image->pixel(size.width() - 1, size.height() - 1), background);
        QVERIFY(graphic.lastScreenMode);
    }

    // The last argument is not just passed to the drawing code: the graphic keeps it, so
    // screenMode() still reads false after the render.
    void renderAtResolutionSetsScreenMode()
    {
        ZrTestGraphic graphic;
        graphic.renderAtResolution(96, 5, false, false, false);
        QVERIFY(!graphic.lastScreenMode);
        QVERIFY(!graphic.screenMode());
    }

    void renderOfEmptyPageIsNull()
    {
        ZrTestGraphic graphic {QRect()};
        const std::unique_ptr<QImage> image = graphic.renderAtResolution(300, 5, true, true, false);
        // An empty page gives a valid pointer to a null image, not a null pointer, so callers have
        // to test isNull() as well.
        QVERIFY(image);
        QVERIFY(image->isNull());
        QCOMPARE(graphic.drawCount, 0);
    }

    // Cropping keeps the rectangle around all pixels that differ from the background, widened by
    // the margin and cut off at the picture's edges. With the box alone this is 50 - 5 = 45 to 59
    // + 5 = 64 across and 35 to 54 down.
    void cropKeepsContentAndMargin_data()
    {
        QTest::addColumn<bool>("white");
        QTest::addColumn<int>("markerRow");
        QTest::addColumn<QRect>("kept");
        // The box covers pixels 50 ... 59 by 40 ... 49; margin 5.
        QTest::newRow("transparent") << false << -1 << QRect(QPoint(45, 35), QPoint(64, 54));
        QTest::newRow("white") << true << -1 << QRect(QPoint(45, 35), QPoint(64, 54));
        // The marker colour is background only on a transparent render.
        QTest::newRow("transparent, marker row")
            << false << 150 << QRect(QPoint(45, 35), QPoint(64, 54));
        // On white the marker row counts as content over the full width. The columns would reach
        // from -5 to 204 and are clipped to 0 ... 199, while the rows run from 40 - 5 = 35 to 150
        // + 5 = 155.
        QTest::newRow("white, marker row") << true << 150 << QRect(QPoint(0, 35), QPoint(199, 155));
    }

    void cropKeepsContentAndMargin()
    {
        QFETCH(bool, white);
        QFETCH(int, markerRow);
        QFETCH(QRect, kept);
        ZrTestGraphic graphic;
        graphic.markerRow = markerRow;
        const std::unique_ptr<QImage> image = graphic.renderAtResolution(96, 5, white, true, false);
        // The crop rectangle is given in pixels of the uncropped render, whose own rectangle stays
        // at the full 200 x 200.
        QCOMPARE(graphic.cropRect(), kept);
        QCOMPARE(graphic.renderRect(), QRect(0, 0, 200, 200));
        QCOMPARE(image->size(), kept.size());
        QCOMPARE(image->dotsPerMeterX(), 3779);
        // The box corner is moved into the cropped picture's coordinates: 50 - 45 = 5 across
        // normally, but 50 - 0 = 50 when the marker row keeps the full width.
        QCOMPARE(image->pixel(50 - kept.left(), 40 - kept.top()), qRgba(0, 0, 0, 255));
        QCOMPARE(image->pixel(0, 0), white ? qRgba(255, 255, 255, 255) : qRgba(0, 0, 0, 0));
    }

    void fingerprintIsClearedByModification()
    {
        ZrTestGraphic graphic;
        const QImage print = graphic.updateFingerprint();
        QCOMPARE(print.size(), QSize(30, 30));
        QCOMPARE(graphic.fingerprint(), print);
        QVERIFY(print.pixel(15, 15) != 0); // the box fills the cropped picture's middle
        // Marking the graphic unmodified keeps the print; only a change to modified wipes it.
        graphic.setModified(false);
        QCOMPARE(graphic.fingerprint(), print);
        graphic.setModified(true);
        QVERIFY(graphic.isModified());
        const QImage cleared = graphic.fingerprint();
        // A wiped print keeps its 30 x 30 size with every pixel zero, so isNull() does not tell it
        // from a real one.
        QCOMPARE(cleared.size(), QSize(30, 30));
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                QCOMPARE(cleared.pixel(x, y), QRgb(0));
    }

    /// A group recorded, undone or redone since the graphic was last
    /// unmodified marks it modified; an empty group, a list handed over
    /// with its own past, and undo and redo back to that state do not.
    void theUndoListMarksTheGraphicModified()
    {
        ZrTestGraphic graphic;
        graphic.createUndoList();
        ZrUndoList *list = graphic.undoList();
        int value = 1;
        list->beginGroup();
        list->endGroup();
        QVERIFY(!graphic.isModified());
        list->beginGroup();
        list->push(new ZrUndoEdit<int>(&value));
        list->endGroup();
        QVERIFY(graphic.isModified());
        // This makes the present place in the undo list the unmodified state. Undo steps away from
        // it and sets the flag, redo comes back to it and clears the flag.
        graphic.setModified(false);
        QVERIFY(!graphic.isModified());
        graphic.undo();
        QVERIFY(graphic.isModified());
        graphic.redo();
        QVERIFY(!graphic.isModified());

        // Declared before the graphic that borrows it, so the list is destroyed after that
        // graphic.
        ZrUndoList foreign;
        foreign.beginGroup();
        foreign.push(new ZrUndoEdit<int>(&value));
        foreign.endGroup();
        ZrTestGraphic other;
        other.setUndoList(&foreign);
        QVERIFY(!other.isModified());
        other.undo();
        QVERIFY(other.isModified());
        // Handed another list, a change made stays marked.
        other.setUndoList(nullptr);
        QVERIFY(other.isModified());
    }

    void undoAndRedoWholeGroups()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrTestGraphic graphic;
        graphic.undo(); // no list: nothing, not even a beep
        graphic.redo();
        QCOMPARE(fake.beeps, 0);

        graphic.createUndoList();
        QVERIFY(graphic.ownsUndoList());
        ZrUndoList *list = graphic.undoList();
        int a = 1;
        int b = 2;
        // Each edit takes the old value when it is built, so it has to be pushed before the
        // variable changes. The new values 10 and 20 are never given to the list, yet redo brings
        // them back, so undo must pick them up from the variables.
        list->beginGroup();
        list->push(new ZrUndoEdit<int>(&a));
        list->push(new ZrUndoEdit<int>(&b));
        list->endGroup();
        a = 10;
        b = 20;

        QSignalSpy stateSpy(&graphic, &ZrGraphicBase::stateChanged);
        QSignalSpy updateSpy(&graphic, &ZrGraphicBase::needUpdate);
        // Fills the thumbnail cache with one draw, so that a second draw after undo() proves the
        // cache was dropped.
        QImage *cached = graphic.renderImage(10, 10);
        QVERIFY(cached);
        graphic.undo();
        QCOMPARE(a, 1);
        QCOMPARE(b, 2);
        QCOMPARE(stateSpy.count(), 1);
        QCOMPARE(updateSpy.count(), 1);
        QCOMPARE(graphic.drawCount, 1);
        graphic.renderImage(10, 10); // the cache was cleared
        QCOMPARE(graphic.drawCount, 2);
        QVERIFY(graphic.isModified()); // an undone group changed the graphic

        // With no group left to undo the graphic beeps and sends no stateChanged. Redo past the
        // end behaves the same way below.
        graphic.undo();
        QCOMPARE(fake.beeps, 1);
        QCOMPARE(stateSpy.count(), 1);

        graphic.redo();
        QCOMPARE(a, 10);
        QCOMPARE(b, 20);
        QCOMPARE(stateSpy.count(), 2);
        QCOMPARE(updateSpy.count(), 2);
        graphic.redo();
        QCOMPARE(fake.beeps, 2);
        QCOMPARE(stateSpy.count(), 2);
    }

    void foreignUndoListOutlivesGraphic()
    {
        ZrUndoList list;
        int value = 1;
        {
            // The inner block destroys the graphic while the list lives on. A graphic may only
            // delete a list for which ownsUndoList() is true; this one is on the stack.
            ZrTestGraphic graphic;
            graphic.setUndoList(&list);
            QVERIFY(!graphic.ownsUndoList());
            list.beginGroup();
            list.push(new ZrUndoEdit<int>(&value));
            list.endGroup();
        }
        // The list is still whole: a use after free would show here.
        QCOMPARE(list.currentGroup(), 1);
        value = 2;
        // Undo run by hand: beginUndo() moves from group 1 to 0, nextUndo() hands out records
        // until it returns null, and endUndo() closes the pass.
        QCOMPARE(list.beginUndo(), 0);
        while (ZrUndoRec *record = list.nextUndo())
            record->undo();
        list.endUndo();
        QCOMPARE(value, 1);
    }

    void paintEventZoomsAndStoresDeviceDpi()
    {
        // Zeroed to show that painting itself stores the widget's dpi in the global.
        deviceDpi = 0;
        ZrTestGraphic graphic(QRect(0, 0, 100, 80));
        graphic.setZoom(2.0);
        graphic.resize(300, 300);
        ZrRecordingPaintDevice device(QSize(300, 300));
        // DrawChildren alone leaves out the window background, which QWidget::render() paints by
        // default, so the first recorded rectangle is the one the graphic paints itself.
        graphic.QWidget::render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(deviceDpi, graphic.logicalDpiX());
        QCOMPARE(graphic.drawCount, 1);
        // Zoom sits in the painter's transform; the page handed to the drawing code stays in
        // unscaled units.
        QCOMPARE(graphic.lastPage, QRect(0, 0, 100, 80));
        QCOMPARE(graphic.lastTransform.m11(), 2.0);
        QCOMPARE(graphic.lastTransform.m22(), 2.0);
        // The white page comes first, under the editor's drawing.
        const auto rects = device.recordsOf(ZrPaintRecord::Rect);
        QVERIFY(rects.size() >= 2);
        QCOMPARE(rects.at(0).rect, QRectF(0, 0, 100, 80));
        QCOMPARE(rects.at(0).brush.color(), QColor(Qt::white));
        QCOMPARE(rects.at(0).pen.color(), QColor(Qt::white));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included after it;
// without that its meta-object would be missing at link time.
ZR_TEST_MAIN(TestZrGraphicBase)
#include "tst_zrgraphicbase.moc"
