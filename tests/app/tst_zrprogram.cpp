#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrDraw5.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QAction>
#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace ZrProgramTest;

namespace {
QStringList capturedWarnings;
QtMessageHandler previousHandler = nullptr;

void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The offscreen plugin's own notice is no fault of the program.
    if (type != QtDebugMsg && type != QtInfoMsg
        && !text.contains(QLatin1String("propagateSizeHints")))
        capturedWarnings << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

QByteArray pageBytes(ZrDrawWidget *drawPage)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out.setVersion(QDataStream::Qt_4_8);
    ZrDrawWidget::write(out, drawPage);
    return bytes;
}

QList<int> typeCodes(ZrDrawWidget *drawPage)
{
    QList<int> codes;
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        codes << figure->typeCode;
    return codes;
}

QList<QPoint> pointsOf(ZrDrawWidget *drawPage)
{
    QList<QPoint> points;
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        for (int i = 0; i < figure->points.points.size(); ++i)
            points << QPointF(figure->points.mappedPoint(i).x, figure->points.mappedPoint(i).y)
                          .toPoint();
    return points;
}

/// Pixels of the image that are neither white nor transparent.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.alpha() > 0 && c.lightness() < 200 ? 1 : 0;
        }
    return count;
}

} // namespace

class TestZrProgram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { previousHandler = qInstallMessageHandler(captureWarnings); }
    void init()
    {
        ZrShellTest::reset();
        capturedWarnings.clear();
    }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY2(capturedWarnings.isEmpty(), qPrintable(capturedWarnings.join(QLatin1Char('\n'))));
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void startsWithOneEmptyPageAndTheGlobalDefaults()
    {
        auto window = start();
        QVERIFY(window);
        QCOMPARE(window->collection->count(), 1);
        QVERIFY(page(*window)->figures.items.isEmpty());
        QVERIFY(window->filmStripToolBar->isHidden());
        QVERIFY(window->toolActions[ToolSelect]->isChecked());
        QCOMPARE(selectTolerance, 500);
        QCOMPARE(gHitTolerance, selectTolerance);
        QCOMPARE(gadLevel, 2);
        QCOMPARE(controlPointSize, 5.0);
        QCOMPARE(workingLineColor, QColor(200, 200, 200));
        QCOMPARE(attractedColor, QColor(255, 0, 0));
        QVERIFY(gAttachOnPlace);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zr Draw 5"));
        QCOMPARE(screenDpi, window->logicalDpiX());
    }

    void drawsSavesAndReopens()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("drawing.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(900, 700);
        QApplication::processEvents();

        action(*window, QStringLiteral("Line"))->trigger();
        QCOMPARE(page(*window)->currentTool(), int(ToolLine));
        drag(*window, QPoint(100, 100), QPoint(300, 100));
        QCOMPARE(typeCodes(page(*window)), QList<int> {ToolLine});

        action(*window, QStringLiteral("Rectangle"))->trigger();
        drag(*window, QPoint(300, 100), QPoint(420, 220));
        QCOMPARE(typeCodes(page(*window)), (QList<int> {ToolLine, ToolRectangle}));
        const ZrControlPoint &corner = page(*window)->figures.items.at(1)->points.points.at(0);
        QVERIFY(corner.hasAttachment());
        QVERIFY(corner.attachment().kind != ZrAttachmentKind::None);
        QVERIFY(inkedPixels(window->collection->grab().toImage()) > 200);

        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(typeCodes(page(*window)), QList<int> {ToolLine});
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(typeCodes(page(*window)), (QList<int> {ToolLine, ToolRectangle}));

        action(*window, QStringLiteral("Select"))->trigger();
        action(*window, QStringLiteral("Select All"))->trigger();
        QVERIFY(window->groupAction->isEnabled());
        action(*window, QStringLiteral("Group"))->trigger();
        QCOMPARE(typeCodes(page(*window)), QList<int> {FigureGroup});
        action(*window, QStringLiteral("Copy"))->trigger();
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(typeCodes(page(*window)), (QList<int> {FigureGroup, FigureGroup}));
        QCOMPARE(static_cast<ZrFigGroup *>(page(*window)->figures.items.at(1))->children.size(), 2);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(typeCodes(page(*window)), QList<int> {FigureGroup});
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(page(*window)->figures.items.size(), 2);

        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(QFile::exists(path));
        const QByteArray saved = contents(path);
        QVERIFY(saved.startsWith(QByteArray::fromHex("00000000050900")));
        const QByteArray drawn = pageBytes(page(*window));

        // A change, then Save rewrites the file without asking.
        action(*window, QStringLiteral("Line"))->trigger();
        drag(*window, QPoint(100, 300), QPoint(200, 350));
        const int asked = fake.fileRequests.size();
        action(*window, QStringLiteral("Save"))->trigger();
        QCOMPARE(fake.fileRequests.size(), asked);
        QVERIFY(contents(path) != saved);
        const QByteArray resaved = contents(path);
        const QByteArray drawnAgain = pageBytes(page(*window));
        const QList<QPoint> drawnPoints = pointsOf(page(*window));
        QVERIFY(drawnAgain != drawn);

        action(*window, QStringLiteral("New"))->trigger();
        QCOMPARE(window->collection->count(), 1);
        QVERIFY(page(*window)->figures.items.isEmpty());

        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        QCOMPARE(window->collection->count(), 1);
        // The figures read get fresh ids; all else reads back as it was.
        QCOMPARE(typeCodes(page(*window)), (QList<int> {ToolLine, ToolRectangle, ToolLine}));
        QCOMPARE(pointsOf(page(*window)), drawnPoints);
        QCOMPARE(pageBytes(page(*window)).size(), drawnAgain.size());
        QVERIFY(page(*window)->figures.items.at(1)->points.points.at(0).hasAttachment());
        QCOMPARE(contents(path), resaved);

        const QString picture = folder.filePath(QStringLiteral("drawing.png"));
        fake.fileAnswers << picture;
        action(*window, QStringLiteral("PNG..."))->trigger();
        QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(inkedPixels(image) > 100);

        const QString pdf = folder.filePath(QStringLiteral("drawing.pdf"));
        fake.printAnswers << [pdf](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        };
        action(*window, QStringLiteral("Print"))->trigger();
        const QByteArray printed = contents(pdf);
        QVERIFY(printed.startsWith("%PDF"));
        QCOMPARE(printed.count("/Type /Page\n") + printed.count("/Type /Page\r")
                + printed.count("/Type /Page>") + printed.count("/Type /Page "),
            1);

        // Closing a modified document asks the save question.
        action(*window, QStringLiteral("Line"))->trigger();
        drag(*window, QPoint(50, 400), QPoint(150, 450));
        fake.messages.clear();
        fake.answers << QMessageBox::No;
        QVERIFY(window->close());
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY(fake.messages.at(0).text.contains(QLatin1String("modified")));
    }

    /// With ZR_SCREENSHOT naming a picture: draws a few figures, grabs the
    /// window from the screen into it and saves the drawing beside it (".zrd").
    void screenshot()
    {
        const QString picture = qEnvironmentVariable("ZR_SCREENSHOT");
        if (picture.isEmpty())
            QSKIP("ZR_SCREENSHOT names no picture");
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Line"), QPoint(80, 320), QPoint(330, 120));
        draw(*window, QStringLiteral("Rectangle"), QPoint(330, 120), QPoint(520, 300));
        draw(*window, QStringLiteral("Centre/Radius Circle"), QPoint(650, 220), QPoint(730, 220));
        draw(*window, QStringLiteral("Midpoint Line"), QPoint(200, 420), QPoint(420, 460));
        action(*window, QStringLiteral("Select"))->trigger();
        QTest::qWait(300);
        QPixmap shot = window->screen()->grabWindow(window->winId());
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = window->grab();
        QVERIFY(shot.save(picture));
        QVERIFY(inkedPixels(shot.toImage()) > 500);
        QString document = picture;
        document.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral(".zrd"));
        QVERIFY(window->saveFile(document));
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrProgram)
#include "tst_zrprogram.moc"
