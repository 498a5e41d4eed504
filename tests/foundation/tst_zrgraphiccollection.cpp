/*
 * Tests the document widget that holds a list of graphics and works on the current one: settings,
 * list changes, painting, event forwarding, image and SVG export, and recognising pictures that
 * come back by paste. Graphics are stack objects added with addGraphic(), which also makes the
 * newest one current, so many tests rely on the order of adding. Settings are read when a document
 * is constructed and written by saveSettings(). Exported files go to one temporary folder shared
 * by all tests, and init() clears the settings and sets deviceDpi to 96 before each of them.
 */
#include "ZrGlobals.h"
#include "ZrGraphicCollection.h"
#include "ZrNumeric.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestGraphic.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMimeData>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

/// The multi-graphic document base: list and current index, settings,
/// exports and fingerprint matching.
class TestZrGraphicCollection : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

    // The folder lives as long as the test object, so files stay from one test to the next. Names
    // must not clash where a test needs a file to be absent.
    QString path(const QString &name) const { return folder.filePath(name); }

    // A file that cannot be opened gives an empty array, the same as an empty file, so callers
    // compare against real contents.
    static QByteArray readAll(const QString &fileName)
    {
        QFile file(fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // QVERIFY returns from the function it stands in, which therefore has to be void. On failure
    // only this helper is left; the calling test runs on but is recorded as failed.
    static void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void init()
    {
        // Stored values would otherwise carry over: settingsRoundTrip() saves an export resolution
        // of 600, and the export tests count on the default of 300.
        ZrTestApp::clearSettings();
        deviceDpi = 96;
    }

    void settingsDefaults()
    {
        // Zeroed so that the 96 below has to come from constructing the document.
        baseDpi = 0;
        ZrGraphicCollection doc;
        QCOMPARE(baseDpi, 96);
        QCOMPARE(doc.copyResolution(), 300);
        QCOMPARE(doc.exportResolution(), 300);
        QCOMPARE(doc.oleResolution(), 300);
        QCOMPARE(doc.cropMargin(), 5);
        QVERIFY(doc.transparentPNG());
        QVERIFY(!doc.interviewed());
        QCOMPARE(doc.zoom(), 1.5);
        // Scale is page units per device dot, so it falls as the dpi rises. It is computed here
        // with 96 and again from the real dpi when the widget paints.
        QCOMPARE(doc.scale(), zrPageUnitsPerInch / 96);
        QCOMPARE(doc.currentIndex(), -1);
        QVERIFY(!doc.currentGraphic());
        QCOMPARE(doc.background(), QColor("white"));
        QVERIFY(!doc.isModified());
    }

    // Out-of-range numbers move to the nearest limit: 36 to 1200 for the three resolutions, 0 to
    // 1000 for the margin, 0.1 to 10 for the zoom. Text that is not a number gives the default
    // instead, as "abc" gives 300.
    void settingsClampedOnReading_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("copy low") << "copyResolution" << QVariant(20) << QVariant(36);
        QTest::newRow("copy high") << "copyResolution" << QVariant(5000) << QVariant(1200);
        QTest::newRow("copy text") << "copyResolution" << QVariant("abc") << QVariant(300);
        QTest::newRow("export edge") << "exportResolution" << QVariant(1200) << QVariant(1200);
        QTest::newRow("export high") << "exportResolution" << QVariant(1201) << QVariant(1200);
        QTest::newRow("ole low edge") << "oleResolution" << QVariant(36) << QVariant(36);
        QTest::newRow("ole low") << "oleResolution" << QVariant(35) << QVariant(36);
        QTest::newRow("margin negative") << "cropMargin" << QVariant(-3) << QVariant(0);
        QTest::newRow("margin high") << "cropMargin" << QVariant(1001) << QVariant(1000);
        QTest::newRow("zoom in range") << "viewZoom" << QVariant(7.25) << QVariant(7.25);
        QTest::newRow("zoom text") << "viewZoom" << QVariant("big") << QVariant(1.5);
        // A zoom of zero, below zero or not a number has no sensible nearest limit and falls back
        // to the default 1.5. A tiny positive one such as 0.001 is still clamped, to 0.1.
        QTest::newRow("zoom 0") << "viewZoom" << QVariant(0.0) << QVariant(1.5);
        QTest::newRow("zoom negative") << "viewZoom" << QVariant(-2.0) << QVariant(1.5);
        QTest::newRow("zoom not a number") << "viewZoom" << QVariant("nan") << QVariant(1.5);
        QTest::newRow("zoom tiny") << "viewZoom" << QVariant(0.001) << QVariant(0.1);
        QTest::newRow("zoom huge") << "viewZoom" << QVariant(1e300) << QVariant(10.0);
        QTest::newRow("png off") << "transparentPNG" << QVariant(false) << QVariant(false);
        QTest::newRow("interviewed") << "interviewed" << QVariant(true) << QVariant(true);
    }

    void settingsClampedOnReading()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, expected);
        {
            // The value has to be stored before the document exists, because the constructor does
            // the reading and no load call follows.
            QSettings settings;
            settings.setValue("BaseDoc/" + key, stored);
        }
        ZrGraphicCollection doc;
        // Reads every setting into a map so that one comparison serves all rows. A key missing
        // here yields an invalid QVariant, which makes the row fail.
        const QMap<QString, QVariant> read {
            {"copyResolution", doc.copyResolution()},
            {"exportResolution", doc.exportResolution()},
            {"oleResolution", doc.oleResolution()},
            {"cropMargin", doc.cropMargin()},
            {"viewZoom", doc.zoom()},
            {"transparentPNG", doc.transparentPNG()},
            {"interviewed", doc.interviewed()},
        };
        QCOMPARE(read.value(key), expected);
    }

    void settingsRoundTrip()
    {
        {
            // The first document is gone before the second is built, so the values can only travel
            // through the stored settings.
            ZrGraphicCollection doc;
            doc.setCopyResolution(72);
            doc.setExportResolution(600);
            doc.setOleResolution(150);
            doc.setCropMargin(12);
            doc.setTransparentPNG(false);
            doc.setInterviewed(true);
            doc.setZoom(2.5);
            doc.saveSettings();
        }
        QSettings settings;
        // Checks the stored key itself, since a key misspelt the same way in reading and writing
        // would still pass the round trip.
        QCOMPARE(settings.value("BaseDoc/viewZoom").toDouble(), 2.5);
        ZrGraphicCollection doc;
        QCOMPARE(doc.copyResolution(), 72);
        QCOMPARE(doc.exportResolution(), 600);
        QCOMPARE(doc.oleResolution(), 150);
        QCOMPARE(doc.cropMargin(), 12);
        QVERIFY(!doc.transparentPNG());
        QVERIFY(doc.interviewed());
        QCOMPARE(doc.zoom(), 2.5);
    }

    void listAndCurrentIndex()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic a;
        ZrTestGraphic b;
        ZrTestGraphic c;
        ZrTestGraphic stranger;
        QSignalSpy selection(&doc, &ZrGraphicCollection::updateSelection);
        // Each added graphic becomes the current one and sends updateSelection, hence index 2 and
        // three signals.
        doc.addGraphic(&a);
        doc.addGraphic(&b);
        doc.addGraphic(&c);
        QCOMPARE(doc.currentIndex(), 2);
        QCOMPARE(doc.currentGraphic(), &c);
        QCOMPARE(a.owner(), &doc);
        QCOMPARE(selection.count(), 3);

        // Indexes outside 0 ... 2 leave the current one alone but still send updateSelection,
        // which takes the count from 3 to 5.
        doc.setCurrent(-1);
        doc.setCurrent(3);
        QCOMPARE(doc.currentIndex(), 2);
        QCOMPARE(selection.count(), 5);
        doc.setCurrent(1);
        QCOMPARE(doc.currentIndex(), 1);

        // A graphic that is not in the list is ignored. The graphics are stack objects, so
        // deleteWidget() may only take them off the list and must not free them.
        doc.deleteWidget(&stranger);
        QCOMPARE(doc.count(), 3);
        QCOMPARE(doc.currentIndex(), 1);
        doc.deleteWidget(&c); // after the current one
        QCOMPARE(doc.currentIndex(), 1);
        // Removing an entry before the current one shifts the index from 1 to 0, so that b stays
        // current.
        doc.deleteWidget(&a); // before it
        QCOMPARE(doc.currentIndex(), 0);
        QCOMPARE(doc.currentGraphic(), &b);

        selection.clear();
        // Null is ignored without a signal, while a graphic outside the list clears the selection:
        // the index becomes -1 and one signal goes out.
        doc.changeSelection(nullptr);
        QCOMPARE(selection.count(), 0);
        QCOMPARE(doc.currentIndex(), 0);
        doc.changeSelection(&stranger);
        QCOMPARE(doc.currentIndex(), -1);
        QVERIFY(!doc.currentGraphic());
        QCOMPARE(selection.count(), 1);
    }

    void deletingFirstOfThreeMovesCurrent()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic a;
        ZrTestGraphic b;
        ZrTestGraphic c;
        doc.addGraphic(&a);
        doc.addGraphic(&b);
        doc.addGraphic(&c);
        // The last graphic added is current at index 2. With a gone the index has to drop to 1, or
        // it would point past the end of the two that remain.
        doc.deleteWidget(&a);
        QCOMPARE(doc.currentIndex(), 1);
        QCOMPARE(doc.currentGraphic(), &c);
    }

    void zoomScaleAndModifiedReachEveryGraphic()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic a;
        ZrTestGraphic b;
        doc.addGraphic(&a);
        doc.addGraphic(&b);
        doc.setZoom(3.0);
        doc.setScale(10.0);
        QCOMPARE(a.zoom(), 3.0);
        QCOMPARE(b.zoom(), 3.0);
        QCOMPARE(b.scale(), 10.0);
        QVERIFY(!doc.isModified());
        // One modified graphic is enough to make the whole document count as modified.
        b.setModified(true);
        QVERIFY(doc.isModified());
        // Cleared first so that the last check rests on the document's own setModified() and not
        // on b's flag.
        b.setModified(false);
        doc.setModified(true);
        QVERIFY(doc.isModified());
    }

    void paintEventShowsCurrentAtZoom()
    {
        ZrGraphicCollection doc;
        doc.setZoom(2.0);
        doc.resize(301, 200);
        // Painting with no graphic must work too, and it already brings the scale into line with
        // the widget's dpi.
        ZrRecordingPaintDevice empty(QSize(301, 200));
        doc.QWidget::render(&empty, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(doc.scale(), 2540.0 / doc.logicalDpiX());

        ZrTestGraphic page;
        doc.addGraphic(&page);
        // Zeroed after the first paint, so the value read below comes from the second one.
        deviceDpi = 0;
        ZrRecordingPaintDevice device(QSize(301, 200));
        doc.QWidget::render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
        QCOMPARE(deviceDpi, doc.logicalDpiX());
        QCOMPARE(page.scale(), 2540.0 / deviceDpi);
        QCOMPARE(page.drawCount, 1);
        // The graphic is handed the widget's size divided by the zoom, 301 / 2 = 150.5 by 200 / 2
        // = 100, and not its own 200 x 200 page. The zoom goes into the transform.
        QCOMPARE(page.lastPage, QRect(0, 0, 150, 100)); // 150.5 truncated
        QCOMPARE(page.lastTransform, QTransform::fromScale(2.0, 2.0));
        const auto rects = device.recordsOf(ZrPaintRecord::Rect);
        QVERIFY(!rects.isEmpty());
        QCOMPARE(rects.at(0).rect, QRectF(0, 0, 150, 100));
        QCOMPARE(rects.at(0).brush.color(), QColor("white"));
    }

    void eventsGoToCurrentGraphic()
    {
        ZrGraphicCollection doc;
        doc.resize(100, 100);
        // With an empty list the click has to be dropped; forwarding it would go through a null
        // current graphic.
        QTest::mouseClick(&doc, Qt::LeftButton); // nothing to forward to
        ZrTestGraphic a;
        ZrTestGraphic b;
        doc.addGraphic(&a);
        doc.addGraphic(&b);
        QTest::mousePress(&doc, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(&doc, QPoint(20, 20));
        QTest::mouseRelease(&doc, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseDClick(&doc, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::keyClick(&doc, Qt::Key_A);
        // The graphic b was added last and is current, so it gets everything and a gets nothing.
        // The checks use contains(), which leaves the order and number of events open.
        QVERIFY(a.events.isEmpty());
        QVERIFY(b.events.contains("press"));
        QVERIFY(b.events.contains("move"));
        QVERIFY(b.events.contains("release"));
        QVERIFY(b.events.contains("double"));
        QVERIFY(b.events.contains("key"));
    }

    void currentImageUsesCropMargin()
    {
        ZrGraphicCollection doc;
        // Without a current graphic the result is a null pointer, unlike an empty page, which
        // yields a null image.
        QVERIFY(!doc.currentImage(96, true, true, false));
        ZrTestGraphic page;
        doc.addGraphic(&page);
        doc.setCropMargin(2);
        const std::unique_ptr<QImage> image = doc.currentImage(96, true, true, true);
        // The 10 x 10 box with a margin of 2 on each side gives 10 + 2 * 2 = 14 pixels, from 48 to
        // 61 across and 38 to 51 down.
        QCOMPARE(image->size(), QSize(14, 14));
        QCOMPARE(page.cropRect(), QRect(QPoint(48, 38), QPoint(61, 51)));
        QVERIFY(page.lastScreenMode);
    }

    // The format argument stays empty in these rows, so the file suffix picks the format, whatever
    // its case. Rows that share page.png also show that an existing file is replaced.
    void exportImageWritesFormats_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("white");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("alpha");
        QTest::newRow("png transparent") << "page.png" << false << QByteArray("png") << 0;
        QTest::newRow("png white") << "page.png" << true << QByteArray("png") << 255;
        QTest::newRow("bmp") << "page.bmp" << true << QByteArray("bmp") << 255;
        QTest::newRow("jpg") << "page.jpg" << true << QByteArray("jpeg") << 255;
        QTest::newRow("tif") << "page.tif" << true << QByteArray("tiff") << 255;
        QTest::newRow("upper-case suffix") << "PAGE.PNG" << true << QByteArray("png") << 255;
    }

    void exportImageWritesFormats()
    {
        QFETCH(QString, name);
        QFETCH(bool, white);
        QFETCH(QByteArray, format);
        QFETCH(int, alpha);
        ZrGraphicCollection doc;
        ZrTestGraphic page;
        doc.addGraphic(&page);
        // Nothing sets a resolution, so the default of 300 dpi applies. Export always passes the
        // graphic a screen mode of false here, unlike a render for the screen.
        QVERIFY(doc.exportImage(path(name), QString(), white, false));
        QVERIFY(!page.lastScreenMode);
        QImageReader reader(path(name));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(625, 625)); // 200 page units at 300 dpi on 96 dpi
        // 300 dpi as 11811 dots per metre; formats that store whole dots per
        // inch read back within one dot per metre.
        QVERIFY(qAbs(image.dotsPerMeterX() - 11811) <= 1);
        QVERIFY(qAbs(image.dotsPerMeterY() - 11811) <= 1);
        QCOMPARE(qAlpha(image.pixel(0, 0)), alpha);
        // The box (50, 40, 10, 10) scaled by 3.125 covers pixel (170, 140).
        QVERIFY(qGray(image.pixel(170, 140)) < 40);
    }

    void exportImageCrops()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic page;
        doc.addGraphic(&page);
        // At 96 dpi one page unit is one pixel, so the crop is the 10 pixel box plus the default
        // margin of 5 on each side, 20 x 20.
        doc.setExportResolution(96);
        QVERIFY(doc.exportImage(path("crop.png"), "PNG", true, true));
        QCOMPARE(QImage(path("crop.png")).size(), QSize(20, 20));
    }

    // Each case must return false: no graphic, no file name, a folder that does not exist, an
    // unknown format and an empty page.
    void exportImageFailures()
    {
        ZrGraphicCollection doc;
        QVERIFY(!doc.exportImage(path("none.png"), QString(), true, false)); // no graphic
        QVERIFY(!QFile::exists(path("none.png")));
        ZrTestGraphic page;
        doc.addGraphic(&page);
        QVERIFY(!doc.exportImage(QString(), QString(), true, false));
        QVERIFY(!doc.exportImage(path("missing/page.png"), QString(), true, false));
        // An unknown format writes nothing and leaves the old file whole.
        writeFile(path("old.xyz"), "old contents");
        // The format has to be checked before the target is opened for writing, since opening
        // would already cut the old file to nothing.
        QVERIFY(!doc.exportImage(path("old.xyz"), QString(), true, false));
        QCOMPARE(readAll(path("old.xyz")), QByteArray("old contents"));
        ZrTestGraphic empty {QRect()};
        // Adding the empty graphic also makes it current, so the next export works on it and not
        // on the first page.
        doc.addGraphic(&empty);
        QVERIFY(!doc.exportImage(path("empty.png"), QString(), true, false));
    }

    void saveAsSvgWritesPage()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic page(QRect(0, 0, 300, 200));
        doc.addGraphic(&page);
        // Old contents are put there first, to show that saving over an existing file succeeds.
        writeFile(path("page.svg"), "old");
        QVERIFY(doc.saveAsSvg(path("page.svg")));
        QVERIFY(!page.lastScreenMode);
        QCOMPARE(page.lastPage, QRect(0, 0, 300, 200));
        const QString svg = QString::fromUtf8(readAll(path("page.svg")));
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("</svg>"));
        // The view box holds the page in its own units while the width gives the printed size, 300
        // / 96 * 25.4 = 79.375 mm. That figure depends on the deviceDpi of 96 set by init().
        QVERIFY2(svg.contains("viewBox=\"0 0 300 200\""), qPrintable(svg));
        QVERIFY(svg.contains("<title>Ostrel</title>"));
        // 300 pixels at 96 dpi are 79.375 mm.
        QVERIFY2(svg.contains("width=\"79.375mm\""), qPrintable(svg));
        QVERIFY(svg.contains("fill=\"#000000\""));
    }

    void saveAsSvgWithoutGraphicWritesEmptyDrawing()
    {
        ZrGraphicCollection doc;
        // Unlike exportImage(), saving without a graphic succeeds and leaves a well-formed
        // drawing. The black fill, which the test graphic's box would bring, must be absent.
        QVERIFY(doc.saveAsSvg(path("empty.svg")));
        const QString svg = QString::fromUtf8(readAll(path("empty.svg")));
        QVERIFY(svg.contains("<svg"));
        QVERIFY(svg.contains("</svg>"));
        QVERIFY(!svg.contains("#000000"));
    }

    void saveAsSvgReportsFailure()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic page;
        doc.addGraphic(&page);
        QVERIFY(!doc.saveAsSvg(QString()));
        QVERIFY(!doc.saveAsSvg(path("missing/page.svg")));
        QVERIFY(!QFile::exists(path("missing/page.svg")));
        // A folder in the way: the file cannot be written.
        QVERIFY(QDir(folder.path()).mkdir("taken.svg"));
        // The folder must survive the failed save, so writing may not clear the way by removing
        // what stands at the target.
        QVERIFY(!doc.saveAsSvg(path("taken.svg")));
        QVERIFY(QFileInfo(path("taken.svg")).isDir());
    }

    // Finds the graphic whose 30 x 30 fingerprint fits a given picture and makes it current. If
    // nothing fits, the current index stays where it was.
    void selectMatchingGraphic()
    {
        ZrGraphicCollection doc;
        QImage nothing(30, 30, QImage::Format_ARGB32_Premultiplied);
        // The image's pixels are never set; the empty list alone has to decide the result.
        QVERIFY(!doc.selectMatchingGraphic(&nothing)); // empty list

        ZrTestGraphic blank(QRect(0, 0, 200, 200), QRect());
        ZrTestGraphic square(QRect(0, 0, 200, 200), QRect(10, 10, 50, 50));
        ZrTestGraphic pair(QRect(0, 0, 200, 200), QRect(10, 10, 20, 20));
        // Fingerprints are cropped and then scaled, so the size and place of a lone box are lost.
        // Two boxes in opposite corners give a shape that still differs from a filled square. The
        // second box is set before the first print is taken, because a print is kept until the
        // graphic is modified.
        pair.box2 = QRect(150, 150, 20, 20);
        doc.addGraphic(&blank);
        doc.addGraphic(&square);
        doc.addGraphic(&pair);
        doc.setCurrent(0);

        QImage null;
        QVERIFY(!doc.selectMatchingGraphic(&null));
        QCOMPARE(doc.currentIndex(), 0);
        QVERIFY(doc.graphicFingerprint(0).isNull()); // a blank page crops to nothing
        // An index past the end of the list returns a null image instead of reading outside it.
        QVERIFY(doc.graphicFingerprint(5).isNull());

        QImage exact = doc.graphicFingerprint(1);
        QVERIFY(doc.selectMatchingGraphic(&exact));
        QCOMPARE(doc.currentIndex(), 1);

        // A picture of the two-box page made at another resolution, as a
        // pasted picture would be.
        QImage pasted = *pair.renderAtResolution(300, 5, false, true, false);
        // The two boxes span 160 page units, about 500 pixels at 300 dpi plus the margins, so the
        // picture has to be scaled down before it can be compared.
        QVERIFY(pasted.width() > 30);
        QVERIFY(doc.selectMatchingGraphic(&pasted));
        // The picture passed in is itself changed to 30 x 30. A caller that still needs the
        // original has to pass a copy.
        QCOMPARE(pasted.size(), QSize(30, 30)); // scaled in place
        QCOMPARE(doc.currentIndex(), 2);

        // Only blank pages: nothing to compare with.
        ZrGraphicCollection blanks;
        ZrTestGraphic blank2(QRect(0, 0, 200, 200), QRect());
        // The same blank graphic now stands in two lists. The print taken from doc below belongs
        // to square and is not affected.
        blanks.addGraphic(&blank);
        blanks.addGraphic(&blank2);
        blanks.setCurrent(1);
        // A real print is used, so the refusal comes from the blank graphics having none and not
        // from a null picture.
        QImage picture = doc.graphicFingerprint(1);
        QVERIFY(!blanks.selectMatchingGraphic(&picture));
        QCOMPARE(blanks.currentIndex(), 1);
    }

    void fingerprintMadeAgainWhenModified()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic page;
        doc.addGraphic(&page);
        const QImage first = doc.graphicFingerprint(0);
        QCOMPARE(page.drawCount, 1);
        // A second request returns the stored print without drawing, so the count stays at 1.
        doc.graphicFingerprint(0);
        QCOMPARE(page.drawCount, 1); // kept while unmodified
        page.box = QRect(0, 0, 100, 20);
        // Changing the box alone would go unnoticed. Marking the page modified wipes the stored
        // print, and the next request draws a new one, which now shows a wide 100 x 20 bar instead
        // of a square.
        page.setModified(true);
        const QImage second = doc.graphicFingerprint(0);
        QCOMPARE(page.drawCount, 2);
        QVERIFY(second != first);
    }

    void copiedImage()
    {
        ZrGraphicCollection doc;
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // Nothing has been copied yet, so no picture can match.
        QVERIFY(!doc.isCopiedImage(image));
        doc.setCopiedImage(image);
        // Built separately from the first image, so the match has to come from equal pixels and
        // not from shared data. One changed pixel then breaks it.
        QImage same(4, 4, QImage::Format_ARGB32);
        same.fill(Qt::red);
        QVERIFY(doc.isCopiedImage(same));
        same.setPixel(0, 0, qRgb(0, 0, 0));
        QVERIFY(!doc.isCopiedImage(same));
    }

    // A pasted picture counts as the document's own if its pixels match the copied one or if it
    // carries the token stored with that copy. A token from another copy does not help a picture
    // whose pixels differ.
    void copiedPictureIsRecognised_data()
    {
        QTest::addColumn<bool>("roundTrip");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("expected");
        QTest::newRow("as copied") << false << false << QString() << true;
        QTest::newRow("PNG round trip") << true << false << QString() << true;
        QTest::newRow("foreign picture") << false << true << QString() << false;
        QTest::newRow("foreign picture, own token") << false << true << "own" << true;
        QTest::newRow("foreign picture, stale token") << false << true << "stale" << false;
    }

    void copiedPictureIsRecognised()
    {
        QFETCH(bool, roundTrip);
        QFETCH(bool, changed);
        QFETCH(QString, token);
        QFETCH(bool, expected);
        ZrGraphicCollection doc;
        QImage own(6, 5, QImage::Format_ARGB32_Premultiplied);
        // Half-transparent on premultiplied data, so the comparison also has to hold for colours
        // that are converted on the way through PNG.
        own.fill(QColor(200, 100, 50, 128));
        // The token is drawn once and kept, because the stale row relies on a further call
        // returning a different one.
        const QByteArray ownToken = ZrGraphicCollection::newPictureToken();
        doc.setCopiedImage(own, ownToken);
        QImage pasted = own;
        if (roundTrip) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            pasted.save(&buffer, "PNG");
            pasted = QImage::fromData(bytes, "PNG");
            // Makes sure the round trip really changed the pixel format; otherwise the row would
            // not show that the comparison looks past it.
            QVERIFY(pasted.format() != own.format());
        }
        // QImage shares its data until written to, so setPixel() gives pasted its own copy and
        // leaves the image stored in the document as it was.
        if (changed)
            pasted.setPixel(0, 0, qRgb(0, 0, 0));
        QMimeData data;
        data.setImageData(pasted);
        if (token == QLatin1String("own"))
            data.setData(ZrGraphicCollection::pictureTokenFormat(), ownToken);
        else if (!token.isEmpty())
            data.setData(
                ZrGraphicCollection::pictureTokenFormat(), ZrGraphicCollection::newPictureToken());
        QCOMPARE(doc.isCopiedPicture(&data), expected);
        // The image-only check knows nothing of tokens, so a changed picture fails here even in
        // the row where its token made it pass above.
        QCOMPARE(doc.isCopiedImage(pasted), !changed);
    }

    // QWidget has several update() overloads, and taking the address of such a set would not
    // compile in this connect(). It works because the collection declares a single update() of its
    // own that hides them.
    void updateSlotConnectsByMemberPointer()
    {
        ZrGraphicCollection doc;
        ZrTestGraphic page;
        // needUpdate reaches the document's own update slot.
        QVERIFY(QObject::connect(
            &page, &ZrGraphicBase::needUpdate, &doc, &ZrGraphicCollection::update));
        // No comparison follows; the call simply runs the connected path once.
        page.updateAll();
    }
};

ZR_TEST_MAIN(TestZrGraphicCollection)
#include "tst_zrgraphiccollection.moc"
