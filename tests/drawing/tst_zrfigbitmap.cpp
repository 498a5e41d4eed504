/*
 * Tests a picture figure that is placed by two corner points and carries an image. Most tests get
 * the figure from picture(), which walks it through the placement steps, and then set the image
 * straight into bitmapData(). Record tests turn figures or hand-made bytes into a stream and check
 * both the values read and the number of bytes consumed. Painting is judged by the pixels of a
 * QImage or by the calls a recording device kept. Keyboard modifiers and file dialogs come from
 * test state that init() resets before each data row, so no row depends on an earlier one.
 */
#include "GADFactory.h"
#include "ZrDrawingTestState.h"
#include "ZrEnvironment.h"
#include "ZrFakeInteraction.h"
#include "ZrFigBitmap.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStreamBytes.h"
#include "ZrTestApp.h"
#include "ZrTestFigure.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Places the figure as two clicks would: the first corner at step 0, the opposite one after
// nextCreationStep(). That call moves creationStep from 0 straight to 2, and the figure is left
// there, with the final nextCreationStep() still to be made. Shift is honoured here, so a test has
// to set the modifiers before calling this.
ZrFigBitmap *picture(ZrVector topLeft, ZrVector bottomRight)
{
    // The cast is unchecked, so code 21 has to be registered as a ZrFigBitmap before the first
    // call.
    auto *figure = static_cast<ZrFigBitmap *>(gFigureRegistry.create(21, 0));
    GADAttractedPoint first(topLeft);
    GADAttractedPoint second(bottomRight);
    figure->creationStep = 0;
    figure->placeControlPoint(&first);
    figure->nextCreationStep();
    figure->placeControlPoint(&second);
    return figure;
}

// The two pixels differ, so a picture drawn from right to left can be told from one drawn the
// normal way.
QImage twoColours()
{
    QImage image(2, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(1, 0, qRgb(0, 0, 255));
    return image;
}

// An older style record: base record, then the picture block.
QByteArray legacyRecord(qint32 width, qint32 height, qint32 bytesPerLine, qint64 pixelBytes)
{
    // The lengths are given because the first literal ends in a zero byte, where a constructor
    // without a length would stop and leave the record one byte short.
    QByteArray bytes = QByteArray("\x01\x02\x03\x00", 4) + QByteArray("\x04\x05\x06\x07", 4)
        + le32(0) + le32(1) + legacyString("1pt") + char(0);
    // The filler bytes are nonzero, so a reader that is a few bytes off picks up absurd sizes
    // instead of harmless zeros.
    bytes += le16(1) + QByteArray(23, '\x09') + le32(width) + le32(height) + le32(bytesPerLine)
        + QByteArray(4, '\x09');
    // pixelBytes is independent of the header's sizes, so a record can promise more than it holds.
    // Each byte is its own offset modulo 256, which lets a test work out the expected colour from
    // a pixel's position.
    for (qint64 i = 0; i < pixelBytes; ++i)
        bytes += char(i % 256);
    return bytes;
}
} // namespace

/// The picture figure: its record, older pictures, placing, dragging,
/// painting and the file choice.
class TestZrFigBitmap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerTestFigures(); }
    void init()
    {
        ZrDrawingTestState::reset();
        ZrFakeInteraction::active().reset();
    }
    void cleanupTestCase() { ZrDrawingTestState::reset(); }

    void roundTrip_data()
    {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("with an image") << true;
        QTest::newRow("without an image") << false;
    }

    // save() and readV5() have to agree on the record's length as well as its values: the consumed
    // count shows that the reader neither stops early nor runs on, with or without an image block.
    void roundTrip()
    {
        QFETCH(bool, withImage);
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(100, 50));
        if (withImage) {
            figure->bitmapData()->image = twoColours();
            figure->bitmapData()->hasImage = true;
        }
        const QByteArray bytes
            = QByteArray::fromHex(writtenHex([&](QDataStream &s) { figure->save(s); }));
        auto *read = static_cast<ZrFigBitmap *>(gFigureRegistry.create(21, 0));
        const ZrReadResult result
            = readBytes(bytes, 5, [&](QDataStream &s) { return read->readV5(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QCOMPARE(read->bitmapData()->hasImage, withImage);
        // QImage compares images of different formats as unequal, so the picture read back is
        // first brought to the format of the original.
        if (withImage)
            QCOMPARE(read->bitmapData()->image.convertToFormat(QImage::Format_RGB32), twoColours());
        QCOMPARE(read->points.at(2)->position, ZrVector(100, 50));
    }

    void legacyPicture()
    {
        ZrEditDataBitmap record;
        const QByteArray bytes = legacyRecord(2, 3, 12, 36);
        const ZrReadResult result
            = readBytes(bytes, 4, [&](QDataStream &s) { return record.read(s); });
        QVERIFY(result.ok);
        QCOMPARE(result.consumed, qint64(bytes.size()));
        QVERIFY(record.hasImage);
        QCOMPARE(record.image.size(), QSize(2, 3));
        // Pixel (1, 2) is bytes 28..31 in blue, green, red order.
        QCOMPARE(record.image.pixel(1, 2), qRgb(30, 29, 28));
    }

    void damagedLegacyDimensions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("zero width") << legacyRecord(0, 3, 12, 36);
        QTest::newRow("negative height") << legacyRecord(2, -3, 12, 36);
        // Two pixels need 8 bytes, so a line of 7 cannot hold them.
        QTest::newRow("short lines") << legacyRecord(2, 3, 7, 36);
        // Three lines of 12 bytes make 36, one more than the record holds.
        QTest::newRow("more than the bytes left") << legacyRecord(2, 3, 12, 35);
        // The line length fits the width, but 1000 lines of 400000 bytes are 400000000 bytes,
        // above the limit of 268435456.
        QTest::newRow("past 256 MiB") << legacyRecord(100000, 1000, 400000, 8);
    }

    void damagedLegacyDimensions()
    {
        QFETCH(QByteArray, bytes);
        ZrEditDataBitmap record;
        const ZrReadResult result
            = readBytes(bytes, 3, [&](QDataStream &s) { return record.read(s); });
        // A refusal has to show in the stream's status too, and must leave the record without a
        // half-built image.
        QVERIFY(!result.ok);
        QVERIFY(result.status != QDataStream::Ok);
        QVERIFY(!record.hasImage);
        QVERIFY(record.image.isNull());
    }

    void placing_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QList<ZrVector>>("corners");
        QTest::newRow("rectangle")
            << false << QList<ZrVector> {{0, 0}, {30, 0}, {30, -10}, {0, -10}};
        // Shift cuts the longer side down to the shorter one and keeps the direction of each axis:
        // (30, -10) becomes (10, -10).
        QTest::newRow("square with Shift")
            << true << QList<ZrVector> {{0, 0}, {10, 0}, {10, -10}, {0, -10}};
    }

    void placing()
    {
        QFETCH(bool, shift);
        QFETCH(QList<ZrVector>, corners);
        setKeyboardModifiers(shift ? Qt::ShiftModifier : Qt::NoModifier);
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(30, -10));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(figure->points.at(i)->position, corners.at(i));
        QCOMPARE(figure->creationStep, 2);
        // True means that no point is left to place.
        QVERIFY(figure->nextCreationStep());
        QCOMPARE(figure->rect.corner2, corners.at(2));
    }

    void draggingACorner()
    {
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(100, 50));
        GADAttractedPoint to(ZrVector(200, 80));
        // Point 2 moves and point 0, opposite it, stays. Point 1 is derived from both: x from
        // point 2 and y from point 0, hence (200, 0).
        figure->dragControlPoint(2, to, to.position, false, false);
        QCOMPARE(figure->points.at(0)->position, ZrVector(0, 0));
        QCOMPARE(figure->points.at(2)->position, ZrVector(200, 80));
        QCOMPARE(figure->points.at(1)->position, ZrVector(200, 0));
        // (150, 70) lies outside the old 100 by 50 frame, so the hit also proves that the
        // rectangle used for hit tests followed the drag.
        QVERIFY(figure->distanceTest(ZrVector(150, 70), 0));
        QVERIFY(!figure->distanceTest(ZrVector(250, 70), 0));
        QCOMPARE(figure->partRect(1), figure->frameRect());
        QVERIFY(figure->partRect(2).isNull());
    }

    void mirroredWhenDrawnBackwards()
    {
        // The second corner is up and to the left of the first, so the figure covers x from 0 to
        // 20 with 10 pixels for each colour. The samples at 2 and 17 keep clear of the seam at 10,
        // where scaling could mix the two.
        ZrFigBitmap *figure = picture(ZrVector(20, 10), ZrVector(0, 0));
        figure->bitmapData()->image = twoColours();
        figure->bitmapData()->hasImage = true;
        QImage target(30, 30, QImage::Format_RGB32);
        target.fill(Qt::white);
        QPainter painter(&target);
        figure->paint(&painter, false, nullptr);
        painter.end();
        // Right to left: the blue half is on the left now.
        QCOMPARE(QColor(target.pixel(2, 5)), QColor(0, 0, 255));
        QCOMPARE(QColor(target.pixel(17, 5)), QColor(255, 0, 0));
    }

    void withoutImageOrUnderConstruction()
    {
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(100, 50));
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        // The figure has no image for either paint; the second differs by render mode 1. Together
        // they leave two boxes, a filled one first and a dotted outline without a brush last, and
        // the message text appears once.
        figure->paint(&painter, false, nullptr);
        figure->setRenderMode(1);
        figure->paint(&painter, false, nullptr);
        painter.end();
        QCOMPARE(device.textDrawn(), QStringLiteral("File Load Failed"));
        const QVector<ZrPaintRecord> boxes = device.recordsOf(ZrPaintRecord::Rect);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.first().brush.color(), workingLineColor);
        QCOMPARE(boxes.first().pen.color(), darkWorkingLineColor);
        QCOMPARE(boxes.last().pen.style(), Qt::DotLine);
        QCOMPARE(boxes.last().brush.style(), Qt::NoBrush);
    }

    void rotationKeepsOrientation()
    {
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(100, 50));
        figure->rotate(90, ZrVector(0, 0), 1, true);
        // The centre (50, 25) turns to (-25, 50); the sides stay upright.
        const ZrVector p0 = figure->points.at(0)->position;
        // The frame is moved, not turned: its new centre less half the size, (-25 - 50, 50 - 25),
        // gives (-75, 25) for point 0, and point 2 is still 100 further right and 50 further down.
        const ZrVector p2 = figure->points.at(2)->position;
        QVERIFY(std::abs(p0.x + 75) < 1e-9 && std::abs(p0.y - 25) < 1e-9);
        QVERIFY(std::abs(p2.x - p0.x - 100) < 1e-9 && std::abs(p2.y - p0.y - 50) < 1e-9);
        QVERIFY(!figure->isRotatable());
    }

    void fileChoice()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(100, 50));
        // No answer is queued yet, so this call returns false. The request list is compared before
        // any further call can add to it.
        QVERIFY(!figure->postAddDialog(QPoint()));
        QCOMPARE(
            fake.fileRequests, QStringList {"Open File|Images (*.bmp *.gif *.jpeg *.jpg *.png)"});
        QTemporaryDir folder;
        const QString path = folder.filePath("picture.png");
        QVERIFY(twoColours().save(path));
        // The answers are used up in order. The missing file has to give false and leave the
        // figure without an image, and the next call then loads the real one.
        fake.fileAnswers = {folder.filePath("missing.png"), path};
        QVERIFY(!figure->postAddDialog(QPoint()));
        QVERIFY(!figure->bitmapData()->hasImage);
        QVERIFY(figure->postAddDialog(QPoint()));
        QVERIFY(figure->bitmapData()->hasImage);
        QCOMPARE(figure->bitmapData()->image.size(), QSize(2, 1));
    }

    void undoKeepsTheImage()
    {
        ZrFigBitmap *figure = picture(ZrVector(0, 0), ZrVector(100, 50));
        figure->bitmapData()->image = twoColours();
        figure->bitmapData()->hasImage = true;
        // The snapshot has to carry the image and its flag, not just the corner points, since
        // those are what the test changes before undoing.
        std::unique_ptr<ZrUndoRec> record = figure->newUndoEdit();
        figure->bitmapData()->image = QImage();
        figure->bitmapData()->hasImage = false;
        record->undo();
        QVERIFY(figure->bitmapData()->hasImage);
        QCOMPARE(figure->bitmapData()->image, twoColours());
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output has to be included below
// it, or its meta-object would be undefined at link time.
ZR_TEST_MAIN(TestZrFigBitmap)
#include "tst_zrfigbitmap.moc"
