/*
 * Drives a horizontal strip of 112 by 75 pixel cells through direct calls, synthetic mouse events
 * and off-screen rendering. A typical test builds a strip, lets fill() load it with pictures owned
 * by the pages vector, attaches a QSignalSpy, and then compares offset, selection and the emitted
 * picture. One rule links the numbers: cell i starts at 112 i minus the offset, so a widget x
 * belongs to cell (x + offset) / 112. Answers to the delete prompt must be queued in the shared
 * ZrFakeInteraction before the call that asks.
 */
#include "ZrFakeInteraction.h"
#include "ZrGraphicThumbnails.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestGraphic.h"

#include <QApplication>
#include <QFontMetrics>
#include <QSignalSpy>

#include <memory>
#include <vector>

// Makes the pointer type known to QVariant: QSignalSpy stores signal arguments as variants, and
// emitted() takes the pointer back out with value().
Q_DECLARE_METATYPE(ZrGraphicBase *)

/// The film strip's thumbnails: scrolling, selection, deletion and painting.
class TestZrGraphicThumbnails : public QObject
{
    Q_OBJECT

    std::vector<std::unique_ptr<ZrTestGraphic>> pages;

    /// A strip of count pictures scrolled to the start.
    void fill(ZrGraphicThumbnails &thumbs, int count)
    {
        // Destroys the pictures of the previous test but leaves the strip's own list alone, so
        // fill() suits only a freshly made strip; a second call on the same one would leave
        // dangling pointers in graphics().
        pages.clear();
        for (int i = 0; i < count; ++i) {
            pages.push_back(std::make_unique<ZrTestGraphic>());
            // The strip gets a bare pointer. Ownership stays with pages, so a picture can still be
            // compared after the strip has dropped it.
            thumbs.graphics().append(pages.back().get());
        }
        // A new strip reports offset -1, which would shift the cells by one pixel.
        thumbs.setOffset(0.0);
        thumbs.resize(600, 75);
    }

    // Reads the picture passed in emission i, which must have been recorded already, because at()
    // accepts no index past the end.
    static ZrGraphicBase *emitted(const QSignalSpy &spy, int i = 0)
    {
        return spy.at(i).at(0).value<ZrGraphicBase *>();
    }

private slots:
    // QtTest runs this before each test function and data row; without it, queued answers and
    // logged messages would carry over into the next one.
    void init() { ZrFakeInteraction::active().reset(); }

    void newWidget()
    {
        ZrGraphicThumbnails thumbs;
        QCOMPARE(thumbs.objectName(), QString("ZrGraphicThumbnails"));
        QCOMPARE(thumbs.size(), QSize(16, 16));
        QCOMPARE(thumbs.windowTitle(), QString("ZrGraphicThumbnails"));
        QCOMPARE(thumbs.contextMenuPolicy(), Qt::NoContextMenu);
        QCOMPARE(thumbs.offset(), -1.0);
        QCOMPARE(thumbs.selected(), -1);
        QCOMPARE(thumbs.itemWidth(), 112);
        QCOMPARE(thumbs.itemHeight(), 75);
        QCOMPARE(thumbs.dragDelta(), 0);
    }

    void selectAt_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("selected");
        // 130 / 112 gives cell 1; scrolled by 50, x = 70 gives 120 / 112, again 1. At x = 112 the
        // border pixel already belongs to the right-hand cell. Past the end, 500 / 112 = 4 is cut
        // down to 2, and an x that falls just left of the first picture still selects 0.
        QTest::newRow("second") << 3 << 0.0 << 130 << 1;
        QTest::newRow("scrolled") << 3 << 50.0 << 70 << 1;
        QTest::newRow("edge") << 3 << 0.0 << 112 << 1;
        QTest::newRow("past the end") << 3 << 0.0 << 500 << 2;
        QTest::newRow("before the start") << 3 << -1.0 << 0 << 0;
        // With no pictures the selection is -1, and the signal still comes once, carrying a null
        // pointer.
        QTest::newRow("empty") << 0 << 0.0 << 10 << -1;
    }

    void selectAt()
    {
        QFETCH(int, count);
        QFETCH(double, offset);
        QFETCH(int, x);
        QFETCH(int, selected);
        ZrGraphicThumbnails thumbs;
        fill(thumbs, count);
        thumbs.setOffset(offset);
        QSignalSpy spy(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        thumbs.selectAt(x);
        QCOMPARE(thumbs.selected(), selected);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(emitted(spy), selected >= 0 ? pages.at(selected).get() : nullptr);
    }

    void stepping_data()
    {
        QTest::addColumn<bool>("forward");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("selected");
        QTest::addColumn<double>("newOffset");
        QTest::addColumn<int>("newSelected");
        // A step moves the offset by one cell width and the selection by one. The offset stops at
        // 224 = 2 * 112, where the last of three pictures stands at the left edge.
        QTest::newRow("inc") << true << 3 << 0.0 << 0 << 112.0 << 1;
        QTest::newRow("inc at the end") << true << 3 << 224.0 << 2 << 224.0 << 2;
        // This is the state of an unused strip: -1 + 112 gives 111, and selection -1 becomes 0.
        QTest::newRow("inc from none") << true << 3 << -1.0 << -1 << 111.0 << 0;
        QTest::newRow("dec") << false << 3 << 224.0 << 2 << 112.0 << 1;
        QTest::newRow("dec at the start") << false << 3 << 0.0 << 0 << 0.0 << 0;
        // An offset of 50 is less than a whole step of 112, so it stays put while the selection
        // still goes back.
        QTest::newRow("dec short of a step") << false << 3 << 50.0 << 1 << 50.0 << 0;
    }

    void stepping()
    {
        QFETCH(bool, forward);
        QFETCH(int, count);
        QFETCH(double, offset);
        QFETCH(int, selected);
        QFETCH(double, newOffset);
        QFETCH(int, newSelected);
        ZrGraphicThumbnails thumbs;
        fill(thumbs, count);
        thumbs.setOffset(offset);
        thumbs.setSelected(selected);
        QSignalSpy spy(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        if (forward)
            thumbs.incStart();
        else
            thumbs.decStart();
        QCOMPARE(thumbs.offset(), newOffset);
        QCOMPARE(thumbs.selected(), newSelected);
        // One signal is expected even when the step changes neither offset nor selection, as in
        // the rows at either end.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(emitted(spy), pages.at(newSelected).get());
    }

    // Unlike selectAt(), which reports a null picture on an empty strip.
    void steppingAnEmptyStripEmitsNothing()
    {
        ZrGraphicThumbnails thumbs;
        QSignalSpy spy(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        thumbs.incStart();
        thumbs.decStart();
        QCOMPARE(spy.count(), 0);
    }

    void selectGraphicScrollsToIt()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        QSignalSpy spy(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        thumbs.selectGraphic(pages.at(2).get());
        QCOMPARE(thumbs.selected(), 2);
        QCOMPARE(thumbs.offset(), 224.0);
        QCOMPARE(emitted(spy), pages.at(2).get());
        ZrTestGraphic stranger;
        // Moves the strip away first, so that its return to 224 can be seen. A picture not on the
        // strip leaves the selection at 2, yet the strip scrolls back to that selection and
        // signals again.
        thumbs.setOffset(5);
        thumbs.selectGraphic(&stranger);
        QCOMPARE(thumbs.selected(), 2);
        QCOMPARE(thumbs.offset(), 224.0);
        QCOMPARE(spy.count(), 2);
    }

    void clickSelectsPictureUnderMouse()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        QSignalSpy spy(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        // Press and release at the same point make no drag, so 130 / 112 selects picture 1 and the
        // offset stays.
        QTest::mouseClick(&thumbs, Qt::LeftButton, {}, QPoint(130, 40));
        QCOMPARE(thumbs.selected(), 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(emitted(spy), pages.at(1).get());
        QCOMPARE(thumbs.offset(), 0.0);
    }

    void dragScrollsWithinTheStrip_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("newOffset");
        // The new offset is offset + from - to, held between 0 and 224: 0 + 100 - 150 = -50
        // becomes 0, 0 + 150 - 80 is 70, 200 + 100 - 130 is 170, and 200 + 400 - 10 = 590 becomes
        // 224.
        QTest::newRow("right at the start") << 0.0 << 100 << 150 << 0.0;
        QTest::newRow("left") << 0.0 << 150 << 80 << 70.0;
        QTest::newRow("right") << 200.0 << 100 << 130 << 170.0;
        QTest::newRow("past the end") << 200.0 << 400 << 10 << 224.0;
    }

    void dragScrollsWithinTheStrip()
    {
        QFETCH(double, offset);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(double, newOffset);
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        thumbs.setOffset(offset);
        QSignalSpy spy(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        QTest::mousePress(&thumbs, Qt::LeftButton, {}, QPoint(from, 40));
        QTest::mouseRelease(&thumbs, Qt::LeftButton, {}, QPoint(to, 40));
        QCOMPARE(thumbs.offset(), newOffset);
        QCOMPARE(spy.count(), 0); // a drag selects nothing
        QCOMPARE(thumbs.dragDelta(), 0);
    }

    void rightClickAsksToEdit()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        QSignalSpy edit(&thumbs, &ZrGraphicThumbnails::editSelection);
        QTest::mouseClick(&thumbs, Qt::LeftButton, {}, QPoint(250, 40));
        QCOMPARE(thumbs.selected(), 2);
        QCOMPARE(edit.count(), 0);
        // The right click measures its own drag, not one from the left press.
        QTest::mouseClick(&thumbs, Qt::RightButton, {}, QPoint(10, 40));
        // Measured from the earlier press at 250, the move to 10 would be a drag of 240 and push
        // the offset to its limit of 224.
        QCOMPARE(thumbs.offset(), 0.0);
        QCOMPARE(thumbs.selected(), 0);
        QCOMPARE(edit.count(), 1);
        QCOMPARE(emitted(edit), pages.at(0).get());
    }

    void doubleClickSelects()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        QTest::mouseDClick(&thumbs, Qt::LeftButton, {}, QPoint(240, 40));
        QCOMPARE(thumbs.selected(), 2);
    }

    void confirmDelete_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<int>("deleted"); ///< index of the removed picture; -1 none
        QTest::addColumn<int>("next"); ///< old index of the new selection; -1 none
        QTest::addColumn<int>("newSelected");
        // After a deletion the left neighbour is selected, or the new first picture when picture 0
        // goes. next counts before the removal and newSelected after it: deleting 0 of three
        // selects old picture 1, now at index 0.
        QTest::newRow("first of three") << 3 << 0 << true << 0 << 1 << 0;
        QTest::newRow("middle") << 3 << 1 << true << 1 << 0 << 0;
        QTest::newRow("last") << 3 << 2 << true << 2 << 1 << 1;
        // Emptying the strip sets the selection to -1 without a selectionChanged.
        QTest::newRow("only one") << 1 << 0 << true << 0 << -1 << -1;
        QTest::newRow("answered no") << 3 << 1 << false << -1 << -1 << 1;
    }

    void confirmDelete()
    {
        QFETCH(int, count);
        QFETCH(int, selected);
        QFETCH(bool, yes);
        QFETCH(int, deleted);
        QFETCH(int, next);
        QFETCH(int, newSelected);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.answers << (yes ? QMessageBox::Yes : QMessageBox::No);
        ZrGraphicThumbnails thumbs;
        fill(thumbs, count);
        thumbs.setSelected(selected);
        QSignalSpy selection(&thumbs, &ZrGraphicThumbnails::selectionChanged);
        QSignalSpy deletion(&thumbs, &ZrGraphicThumbnails::deleteWidget);
        thumbs.confirmDelete();

        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.at(0).icon, QMessageBox::Warning);
        QCOMPARE(fake.messages.at(0).title, QString("Confirm Delete"));
        QCOMPARE(fake.messages.at(0).text, QString("Really Delete?"));
        QCOMPARE(fake.messages.at(0).buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(thumbs.selected(), newSelected);
        QCOMPARE(selection.count(), next >= 0 ? 1 : 0);
        if (next >= 0)
            QCOMPARE(emitted(selection), pages.at(next).get());
        QCOMPARE(deletion.count(), deleted >= 0 ? 1 : 0);
        QCOMPARE(thumbs.graphics().size(), deleted >= 0 ? count - 1 : count);
        if (deleted >= 0) {
            QCOMPARE(emitted(deletion), pages.at(deleted).get());
            QVERIFY(!thumbs.graphics().contains(pages.at(deleted).get()));
        }
        // After a No, next is -1 and the picture expected at this index is the one selected
        // before.
        if (newSelected >= 0)
            QCOMPARE(
                thumbs.graphics().at(newSelected), pages.at(next >= 0 ? next : selected).get());
    }

    void confirmDeleteWithoutSelectionAsksNothing()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 2);
        thumbs.confirmDelete();
        QVERIFY(ZrFakeInteraction::active().messages.isEmpty());
    }

    void clickOnTheCrossDeletes()
    {
        ZrFakeInteraction::active().answers << QMessageBox::Yes;
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        thumbs.setSelected(1);
        ZrRecordingPaintDevice device(QSize(600, 75));
        // Painted before deleteRect() is read. The square follows the selected cell: cell 1 ends
        // at 224, and the cross starts 15 pixels before that, at 209.
        thumbs.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(thumbs.deleteRect(), QRect(209, 9, 6, 6));
        QSignalSpy deletion(&thumbs, &ZrGraphicThumbnails::deleteWidget);
        // Deleting picture 1 first selects picture 0; the same click then resolves 211 / 112 to
        // index 1, where old picture 2 now stands.
        QTest::mouseClick(&thumbs, Qt::LeftButton, {}, QPoint(211, 11));
        QCOMPARE(deletion.count(), 1);
        QCOMPARE(emitted(deletion), pages.at(1).get());
        // The click then selects what now lies under the mouse.
        QCOMPARE(thumbs.selected(), 1);
        QCOMPARE(thumbs.graphics().at(1), pages.at(2).get());
    }

    void paintDrawsPicturesNumbersFrameAndCross()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 3);
        thumbs.setOffset(50.5);
        thumbs.setSelected(1);
        ZrRecordingPaintDevice device(QSize(600, 75));
        // DrawChildren alone leaves out the widget background that render() paints by default, so
        // it adds nothing to the records counted below.
        thumbs.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);

        // x = trunc(112 i - 50.5): truncated toward zero, not floored.
        const int xs[] = {-50, 61, 173};
        const QColor even(240, 255, 240);
        const QColor odd(220, 220, 255);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages.at(i)->renderCalls.size(), 1);
            QCOMPARE(pages.at(i)->renderCalls.at(0).cell, QRect(xs[i], 0, 112, 75));
            QCOMPARE(pages.at(i)->renderCalls.at(0).background, i % 2 ? odd : even);
        }

        QFont font("Arial");
        font.setPointSize(8);
        // Measured for the recording device, since the pixel height of an 8 point font depends on
        // the resolution.
        const int baseline = QFontMetrics(font, &device).ascent() + 1;
        const auto texts = device.recordsOf(ZrPaintRecord::Text);
        QCOMPARE(texts.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(texts.at(i).text, QString::number(i + 1));
            QCOMPARE(texts.at(i).position, QPointF(xs[i] + 3, baseline));
            QVERIFY(texts.at(i).transform.isIdentity()); // reset after each picture
            QCOMPARE(texts.at(i).pen.color(), QColor(255, 128, 128));
            QCOMPARE(texts.at(i).font.family(), QString("Arial"));
            QCOMPARE(texts.at(i).font.pointSize(), 8);
        }

        const auto rects = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(rects.size(), 1);
        QCOMPARE(rects.at(0).rect, QRectF(62, 1, 110, 73)); // trunc(112 - 50.5 + 1)
        // Two points at 96 dots per inch, about 2.67 pixels; the cross uses one point.
        QCOMPARE(rects.at(0).pen.widthF(), 2.0 / 72 * 96);
        QCOMPARE(rects.at(0).pen.color(), QColor(255, 128, 128));
        QCOMPARE(rects.at(0).brush.color(), QColor(0, 0, 255, 0));

        // t = 224: the cross spans trunc(209 - 50.5) ... trunc(215 - 50.5).
        const auto lines = device.recordsOf(ZrPaintRecord::Line);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).points, QPolygonF({QPointF(158, 9), QPointF(164, 15)}));
        QCOMPARE(lines.at(1).points, QPolygonF({QPointF(158, 15), QPointF(164, 9)}));
        QCOMPARE(lines.at(0).pen.widthF(), 1.0 / 72 * 96);
        // The clickable square moves with the scroll, from 209 at offset 0 to 158 here, and
        // matches the drawn lines.
        QCOMPARE(thumbs.deleteRect(), QRect(158, 9, 6, 6));
    }

    void paintSkipsPicturesOutOfView()
    {
        ZrGraphicThumbnails thumbs;
        fill(thumbs, 16);
        thumbs.setOffset(200);
        ZrRecordingPaintDevice device(QSize(600, 75));
        thumbs.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        // Drawn while -112 < 112 i - 200 < 1612: pictures 1 to 15.
        QCOMPARE(pages.at(0)->renderCalls.size(), 0);
        // Picture 1 starts at 112 - 200 = -88, so its last 24 pixels still show; picture 0 at -200
        // is wholly out of view.
        QCOMPARE(pages.at(1)->renderCalls.at(0).cell.x(), -88);
        // Starts at 1680 - 200 = 1480, right of the 600 pixel widget but within the bound, so it
        // is rendered as well.
        QCOMPARE(pages.at(15)->renderCalls.size(), 1);
        QCOMPARE(device.recordsOf(ZrPaintRecord::Text).size(), 15);
    }
};

ZR_TEST_MAIN(TestZrGraphicThumbnails)
#include "tst_zrgraphicthumbnails.moc"
