/*
 * Drives the main window through export, copy, print and return, and checks what reaches the disk,
 * the clipboard, the paint device and the office component. Each test builds its own window, most
 * through startWithDrawing(), and loads ZrFakeInteraction with dialog answers before the command
 * that asks for them. The fake records the requests and messages, which the tests compare
 * afterwards. RecordingOffice does the same for calls to the office side by appending them to a
 * list owned by the test. Clipboard, settings and registries outlive a window, so init() and
 * cleanup() reset the shared test state around each run.
 */
#include "ZrMainWindow.h"

#include "GADFactory.h"
#include "ZrEnvironment.h"
#include "ZrImageUtilities.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestDrawWindow.h"
#include "ZrTestFigure.h"

#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
/// An office component that records what the window asks of it.
class RecordingOffice : public ZrOfficeComponent
{
public:
    // The list is borrowed and the window owns this component, so a test declares the list before
    // the window. Locals are destroyed in reverse order, and the list then outlives everything
    // that may still log to it.
    explicit RecordingOffice(QStringList *log) : calls(log) { }
    bool openRelatedFile(const QString &path) override
    {
        *calls << "openRelatedFile " + path;
        return true;
    }
    void openOLEFile() override { *calls << QStringLiteral("openOLEFile"); }
    void connectToFile() override { }
    void connectTo(ZrConnectTarget) override { }
    void connectToOther() override { }
    void connectBreak() override { }
    void copyWordTemplateFileToUserProfile() override { }
    void saveDefaultConnect() override { }
    void openConnectedFolder() override { }
    void extractFromWordOLE() override { }
    bool mergeOLEConvertFiles(QString &) override { return false; }
    // Returning false tells the window that no exchange file was taken, while the log still shows
    // that it asked.
    bool takeExchangeFile() override
    {
        *calls << QStringLiteral("takeExchangeFile");
        return false;
    }
    void writeOleStatus(const QString &status) override { *calls << "status " + status; }
    // The target is logged as its number, so a call for target 4 appears as "script 4", the form
    // used in the rows of copyGraphicAndReturnByTarget.
    void runReturnScript(ZrConnectTarget target) override
    {
        *calls << QStringLiteral("script %1").arg(int(target));
    }
    QStringList *calls;
};

/// A window whose first page holds one line.
void startWithDrawing(ZrTestDrawWindow &window, const QStringList &arguments = {})
{
    window.start(arguments);
    // The figure below needs a current page. One is added only when start() left none, so the
    // drawing keeps a single page whatever the arguments were.
    if (window.collection->count() == 0)
        window.newGraphic();
    registerTestFigures();
    auto *figure = new ZrTestFigure;
    gFigureRegistry.registerFigure(figure);
    figure->place(ZrVector(3000, 3000), ZrVector(9000, 6000));
    window.drawCollection()->currentPage()->addFigure(figure);
}

// Finds the action by its data, not by its visible text. The result is null when no action carries
// the format, and the callers trigger it at once, so the format has to match the data exactly,
// including upper case.
QAction *saveAsAction(const ZrMainWindow &window, const QString &format)
{
    for (QAction *action : window.saveAsActions) {
        if (action->data().toString() == format)
            return action;
    }
    return nullptr;
}
} // namespace

/// The pictures of the window: export files and their backgrounds, SVG,
/// write failures, the clipboard picture, printing, the return commands
/// and finding the page of a picture on the clipboard.
class TestZrMainWindowExport : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row, so a row never
    // starts from the dialog answers of the row before.
    void init()
    {
        ZrShellTest::reset();
        QVERIFY(folder.isValid());
    }
    void cleanup()
    {
        QVERIFY(ZrShellTest::noModalDialog());
        ZrDrawingTestState::reset();
    }

    // The option is on in the BMP, JPG and TIF rows too, yet their background is expected to be
    // opaque: only PNG may honour it.
    void exportBackgrounds_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("transparentPNG");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("PNG, transparent") << "PNG" << true << true;
        QTest::newRow("PNG, white") << "PNG" << false << false;
        QTest::newRow("BMP") << "BMP" << true << false;
        QTest::newRow("JPG") << "JPG" << true << false;
        QTest::newRow("TIF") << "TIF" << true << false;
    }
    void exportBackgrounds()
    {
        QFETCH(QString, format);
        QFETCH(bool, transparentPNG);
        QFETCH(bool, transparent);

        ZrTestDrawWindow window;
        startWithDrawing(window);
        window.collection->setTransparentPNG(transparentPNG);
        window.collection->setExportResolution(96);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The chosen name has no suffix, so the window has to add it in lower case: "picture-JPG"
        // is written as "picture-JPG.jpg". Both PNG rows write the same file, the second over the
        // first.
        const QString chosen = folder.filePath(QStringLiteral("picture-") + format);
        fake.fileAnswers = {chosen};
        saveAsAction(window, format)->trigger();
        const QString written = chosen + QLatin1Char('.') + format.toLower();
        // The fake records a file request as the dialog title and the filter joined by a bar.
        QCOMPARE(fake.fileRequests,
            QStringList {QStringLiteral("Save as %1|").arg(format) + imageFileFilter(format)});
        const QImage image(written);
        QVERIFY2(!image.isNull(), qPrintable(written));
        // The corner pixel stands for the background, since the test figure is placed well inside
        // the page.
        const QColor corner = image.pixelColor(0, 0);
        if (transparent) {
            QCOMPARE(corner.alpha(), 0);
        } else {
            QCOMPARE(corner.alpha(), 255);
            // Near white is enough because JPG compression is lossy and may shift a pure white
            // slightly. An exact comparison would tie the test to the encoder.
            QVERIFY(corner.red() > 240 && corner.green() > 240 && corner.blue() > 240);
        }
    }

    void svgFile()
    {
        ZrTestDrawWindow window;
        startWithDrawing(window);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.fileAnswers = {folder.filePath(QStringLiteral("drawing"))};
        QVERIFY(window.fileSaveAsSVG());
        QFile file(folder.filePath(QStringLiteral("drawing.svg")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("<svg"));
        QCOMPARE(
            fake.fileRequests, QStringList {"Save as SVG|Scalable Vector Graphics File(*.svg)"});
        // The single file answer was used up by the first call. With none left the fake cancels
        // the dialog, and a cancelled save has to return false.
        QVERIFY(!window.fileSaveAsSVG());
    }

    void unwritableFilesAreReported_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("SVG") << 0;
        QTest::newRow("PNG") << 1;
    }
    void unwritableFilesAreReported()
    {
        QFETCH(int, kind);
        ZrTestDrawWindow window;
        startWithDrawing(window);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The folder "missing" is never created, so opening the file for writing fails whatever
        // the format is.
        const QString path = folder.filePath(QStringLiteral("missing/folder/x"));
        fake.fileAnswers = {path};
        bool written = true;
        if (kind == 0) {
            written = window.fileSaveAsSVG();
        } else {
            // Triggering an action returns nothing, so success is read from the disk here, while
            // the SVG branch uses the result of the command itself.
            saveAsAction(window, QStringLiteral("PNG"))->trigger();
            written = QFile::exists(path + QStringLiteral(".png"));
        }
        QVERIFY(!written);
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.at(0).title, QStringLiteral("Zr Draw"));
        // Only the start of the message is compared, which leaves the path that follows it free.
        QVERIFY(fake.messages.at(0).text.startsWith(QLatin1String("Cannot write file ")));
    }

    void copyPutsThePaddedPictureAndTheToken()
    {
        ZrTestDrawWindow window;
        startWithDrawing(window);
        window.collection->setCopyResolution(96);
        window.editCopy();
        const QMimeData *data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QVERIFY(data->hasImage());
        // The token travels with the picture under a format of its own and equals the one the
        // window keeps, so the window can tell its own copy from a foreign picture.
        QCOMPARE(data->data(ZrMainWindow::pictureTokenFormat()), window.copiedPictureToken);
        QVERIFY(!window.copiedPictureToken.isEmpty());
        const QImage picture = qvariant_cast<QImage>(data->imageData());
        QVERIFY(window.collection->isCopiedImage(picture));
        // Copying the same unchanged drawing again must still give a new token, so a token names
        // one copy and not the content of the page.
        const QByteArray first = window.copiedPictureToken;
        window.editCopy();
        QVERIFY(window.copiedPictureToken != first);
    }

    void copyWithoutAPageLeavesTheClipboard()
    {
        ZrTestDrawWindow window;
        window.start();
        window.fileNewEmpty();
        // Text is put on the clipboard first, so that clearing it and replacing it with an empty
        // picture would both show up below.
        QApplication::clipboard()->setText(QStringLiteral("kept"));
        window.editCopy();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    }

    void printingToPdf()
    {
        ZrTestDrawWindow window;
        startWithDrawing(window);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
        // This stands in for the print dialog: it sets up the printer as a user would and returns
        // true for "accepted". It captures pdf by reference, which is fine because it runs while
        // filePrint() is still in this scope.
        fake.printAnswers = {[&](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        }};
        window.filePrint();
        QCOMPARE(fake.printRequests, QStringList {"Print Document"});
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The line end is part of the pattern because "/Type /Page" alone would also match the
        // "/Type /Pages" node of the page tree. The two counts cover both kinds of line end.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r"), qsizetype(1));

        // A cancelled dialog prints nothing.
        QFile::remove(pdf);
        // The one print answer is spent, so this call meets a cancelled dialog. The file from the
        // first print was removed, so any file found now would come from this call.
        window.filePrint();
        QVERIFY(!QFile::exists(pdf));
    }

    // The drawing is a square, scaled to the shorter side of the page and centred along the longer
    // one. On 2000 by 1000 its side is 1000 and the left margin is (2000 - 1000) / 2 = 500; on 800
    // by 1200 its side is 800 and the top margin is 200.
    void printTransformFitsAndCentres_data()
    {
        QTest::addColumn<QSizeF>("page");
        QTest::addColumn<QPointF>("topLeft");
        QTest::addColumn<QPointF>("bottomRight");
        QTest::newRow("landscape") << QSizeF(2000, 1000) << QPointF(500, 0) << QPointF(1500, 1000);
        QTest::newRow("portrait") << QSizeF(800, 1200) << QPointF(0, 200) << QPointF(800, 1000);
    }
    void printTransformFitsAndCentres()
    {
        QFETCH(QSizeF, page);
        QFETCH(QPointF, topLeft);
        QFETCH(QPointF, bottomRight);
        ZrTestDrawWindow window;
        startWithDrawing(window);
        ZrRecordingPaintDevice device(page.toSize());
        QPainter painter(&device);
        window.paintPrintedPage(&painter, page, QPointF(0, 0), window.collection->currentIndex());
        painter.end();
        QVERIFY(!device.records().isEmpty());
        // Drawn, never a picture of the widget.
        QVERIFY(device.recordsOf(ZrPaintRecord::Pixmap).isEmpty());
        QVERIFY(device.recordsOf(ZrPaintRecord::Image).isEmpty());
        // The first record is the background at the document's zoom.
        const QTransform transform = device.records().first().transform;
        // The painter works in document units at the current zoom, so the widget side is divided
        // by the zoom to get the far corner. Mapping two opposite corners fixes both scale and
        // offset.
        const double side = ZrMainWindow::documentWidgetSide / window.collection->zoom();
        QCOMPARE(transform.map(QPointF(0, 0)), topLeft);
        QCOMPARE(transform.map(QPointF(side, side)), bottomRight);
    }

    void returningAnEmbeddedObject_data()
    {
        QTest::addColumn<bool>("update");
        QTest::addColumn<QString>("status");
        QTest::newRow("copy graphic and return") << true << "status UP";
        QTest::newRow("return without update") << false << "status NO";
    }
    void returningAnEmbeddedObject()
    {
        QFETCH(bool, update);
        QFETCH(QString, status);
        QStringList office;
        ZrTestDrawWindow window;
        window.setOfficeComponent(std::make_unique<RecordingOffice>(&office));
        // The process number keeps test programs that run side by side from sharing one bitmap in
        // the temporary folder.
        const QString name = QStringLiteral("obj%1.dat").arg(QCoreApplication::applicationPid());
        startWithDrawing(window, {"OLEEDIT", name});
        window.currentFile = folder.filePath(QStringLiteral("object.zrd"));
        // With a file name and auto save set, returning with an update saves once without asking
        // for a name. Returning without update must not save, even though auto save is on.
        window.autoSaveDocument = true;
        const QString bitmap = tempFolderPath() + name + QStringLiteral(".bmp");
        // A bitmap left by an earlier run would make the existence check below meaningless.
        QFile::remove(bitmap);
        if (update)
            window.greenTick();
        else
            window.redCross();
        QCOMPARE(window.endedWith, QList<int>({0}));
        // Starting may log calls of its own, so only the last entry is compared: the status has to
        // be the final thing the office hears.
        QCOMPARE(office.last(), status);
        QCOMPARE(QFile::exists(bitmap), update);
        QCOMPARE(window.savedPageCounts.size(), update ? 1 : 0);
        QCOMPARE(window.bitmapPath(), bitmap);
        QFile::remove(bitmap);
    }

    // The picture goes to a file for targets 1 and 2 and to the clipboard for 4, 5 and 6. A return
    // script runs for 1, 2 and 4 only.
    void copyGraphicAndReturnByTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("pictureFile");
        QTest::addColumn<QStringList>("scripts");
        QTest::newRow("Word") << 1 << true << QStringList {"script 1"};
        QTest::newRow("PowerPoint") << 2 << true << QStringList {"script 2"};
        QTest::newRow("Keynote") << 4 << false << QStringList {"script 4"};
        QTest::newRow("OneNote") << 6 << false << QStringList();
        QTest::newRow("another file") << 5 << false << QStringList();
    }
    void copyGraphicAndReturnByTarget()
    {
        QFETCH(int, target);
        QFETCH(bool, pictureFile);
        QFETCH(QStringList, scripts);
        QStringList office;
        ZrTestDrawWindow window;
        window.setOfficeComponent(std::make_unique<RecordingOffice>(&office));
        startWithDrawing(window);
        window.collection->setOleResolution(96);
        window.connectTarget = quint8(target);
        const QString picture = tempFolderPath() + QStringLiteral("zrgtemp.png");
        QFile::remove(picture);
        // Drops whatever was logged while starting, so the whole list can be compared with the
        // expected scripts and an extra call fails the test.
        office.clear();
        window.greenTick();
        QCOMPARE(QFile::exists(picture), pictureFile);
        const QMimeData *data = QApplication::clipboard()->mimeData();
        // File and clipboard exclude each other. In the file rows this needs a clipboard that
        // holds no picture from an earlier test.
        QCOMPARE(data && data->hasImage(), !pictureFile);
        QCOMPARE(office, scripts);
        // Unlike returning an embedded object, this return leaves the window running.
        QVERIFY(window.endedWith.isEmpty());
        QFile::remove(picture);
    }

    void comingBackSelectsThePageOfTheClipboardPicture()
    {
        ZrTestDrawWindow window;
        startWithDrawing(window);
        window.newGraphic();
        QSignalSpy cleared(&window, &ZrMainWindow::clearClipboard);
        auto *figure = new ZrTestFigure;
        gFigureRegistry.registerFigure(figure);
        // This figure has other corners than the one on the first page, so the pictures of the two
        // pages differ and a match points to one page.
        figure->place(ZrVector(1000, 8000), ZrVector(8000, 1000));
        window.drawCollection()->currentPage()->addFigure(figure);
        window.collection->setCopyResolution(96);
        window.changeSelection(window.collection->graphics().at(0));
        window.collection->setCurrent(0);
        window.editCopy();
        // Moves away from the copied page; otherwise finding it again would change nothing that
        // the test could see.
        window.collection->setCurrent(1);

        // Not connected: only the signal.
        window.selectPageFromClipboard();
        QCOMPARE(window.collection->currentIndex(), 1);
        QCOMPARE(cleared.count(), 1);

        window.connectTarget = ConnectWord;
        window.selectPageFromClipboard();
        QCOMPARE(window.collection->currentIndex(), 0);
        QCOMPARE(cleared.count(), 2);

        // An empty clipboard leaves the page.
        QApplication::clipboard()->clear();
        // The search above ended on page 0, so page 1 is made current again to reveal an unwanted
        // switch.
        window.collection->setCurrent(1);
        window.selectPageFromClipboard();
        QCOMPARE(window.collection->currentIndex(), 1);
    }

private:
    // One folder serves all tests and rows of this object and is deleted with it. Files from
    // earlier rows remain, so a test that checks for absence needs a name that no other test
    // writes.
    QTemporaryDir folder;
};

ZR_TEST_MAIN(TestZrMainWindowExport)
#include "tst_zrmainwindowexport.moc"
