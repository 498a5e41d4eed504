/*
 * Drives the whole program through simulated mouse gestures, menu actions and queued dialog
 * answers, then saves, reopens and compares what comes back. The helpers reduce a page to
 * comparable values: a set of type codes, a list of attached points, an image or the raw bytes of
 * a file. Each test records these or the mapped points before saving and checks them against a
 * second reading. Figures are found by their index on the page, so the order in which they are
 * drawn is part of what the tests rely on. Files go to temporary folders that last as long as the
 * test function.
 */
#include "ZrFigureMaking.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "GADMath.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGallery.h"
#include "ZrFigGraph.h"
#include "ZrFigGroup.h"
#include "ZrFigure.h"
#include "ZrGallery.h"
#include "ZrGalleryAddTo.h"
#include "ZrGalleryCollection.h"
#include "ZrGlobals.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {

/// A graph's functions and overlays, so that its whole document travels.
void giveFunctions(ZrGraphWidget &graph)
{
    // The number of functions already present picks the option slot, so the first text takes slot
    // 0 and the second slot 1. The options are copied before the text is set, because the copy
    // would otherwise overwrite it.
    for (const char *text : {"y=x^2-2", "y=a*sin(x)"}) {
        ZrFunction5 function(&graph.plane);
        function.options = graph.options.functions[graph.functions.size()];
        function.options.text = QString::fromLatin1(text);
        graph.functions.push_back(function);
    }
    // Index 0 ties the integral to the first function added above, y=x^2-2, so the functions have
    // to be in place first.
    auto *integral = new ZrIntegralFunction(graph.options.integral);
    integral->functionIndex = 0;
    graph.addIntegral(integral);
    graph.SetAllChange();
}

// A file that can't be opened gives an empty array rather than a failure.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Clears the selection and returns to the select tool, so that two images differ only if the
// figures do. Pending events run before the grab to let outstanding updates take effect. The page
// stays in that state afterwards, so a caller that needs the selection has to make it again.
QImage pageImage(ZrDraw5 &window)
{
    ZrDrawWidget *drawPage = window.drawCollection()->currentPage();
    drawPage->clearSelection();
    drawPage->setTool(ToolSelect);
    QApplication::processEvents();
    return window.collection->grab().toImage();
}

// Being a set, it tells which kinds of figure are present but not how many: four lines count as
// one code.
QSet<int> codesOf(ZrDrawWidget *drawPage)
{
    QSet<int> codes;
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        codes << figure->typeCode;
    return codes;
}

/// Attached points of the page's figures: figure index, point index.
QList<QPair<int, int>> attachedPoints(ZrDrawWidget *drawPage)
{
    // Pairs follow page order, then point order, so two equal lists also mean that the attached
    // figures kept their indices.
    QList<QPair<int, int>> attached;
    for (int f = 0; f < drawPage->figures.items.size(); ++f) {
        ZrFigure *figure = drawPage->figures.items.at(f);
        for (int i = 0; i < figure->points.count(); ++i)
            if (figure->points.at(i)->attachment().kind != ZrAttachmentKind::None)
                attached << qMakePair(f, i);
    }
    return attached;
}
} // namespace

/// A document read back is the document that was saved: every figure,
/// attachment and cross-reference, the same bytes and the same picture.
class TestZrDocumentRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    // Runs after each test, failed ones included, and ends the program before looking for a dialog
    // left open.
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void everyFigureReopensAsSaved()
    {
        QTemporaryDir folder;
        const QString first = folder.filePath(QStringLiteral("first.zrd"));
        const QString second = folder.filePath(QStringLiteral("second.zrd"));
        const QString third = folder.filePath(QStringLiteral("third.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);

        // Attachments and angle marks drawn with the mouse first: lines from
        // one point, a mark by two clicks, a polygon with a mark on a corner
        // and lines attached to a circle and to a triangle.
        g.tool(ToolLine);
        // Both lines start at the same pixel, which gives the two-click mark its corner. Its
        // clicks then fall on one line each: (160, 280) on the level one and (125, 215) at the
        // middle of the sloping one.
        g.drag(QPoint(40, 280), QPoint(290, 280));
        g.drag(QPoint(40, 280), QPoint(210, 150));
        g.tool(ToolAngleTwoClick);
        g.click(QPoint(160, 280));
        g.click(QPoint(125, 215));
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(600, 250), QPoint(680, 250));
        g.tool(ToolLine);
        // The circle has a radius of 80 pixels about (600, 250), and this line ends about 76.5
        // pixels from that centre. The end is thus some 3.5 pixels inside the rim and depends on
        // snapping to be attached.
        g.drag(QPoint(540, 40), QPoint(549, 193));
        g.tool(ToolTriangleScalene);
        g.click(QPoint(560, 480));
        g.click(QPoint(700, 480));
        g.click(QPoint(630, 370));
        g.tool(ToolLine);
        // Ends exactly on the third corner clicked for the triangle, which is the triangle's point
        // 2 in the checks further down.
        g.drag(QPoint(780, 400), QPoint(630, 370));
        g.tool(ToolPolygon);
        g.click(QPoint(60, 420));
        g.click(QPoint(220, 420));
        g.click(QPoint(220, 520));
        // The double click places the fourth corner and closes the polygon.
        g.doubleClick(QPoint(60, 520));
        g.tool(ToolAngleOneClick);
        // The pointer hovers just inside the corner at (220, 420) before the click, as a real
        // pointer would pass there first.
        g.hover(QPoint(200, 430));
        g.click(QPoint(205, 435));
        ZrDrawWidget *drawPage = g.page();
        const int drawn = int(drawPage->figures.items.size());
        // The exact count matters: the triangle is looked up later as figure 5 and the line
        // attached to it as figure 6.
        QCOMPARE(drawn, 9);
        QVERIFY(codesOf(drawPage).contains(ToolAngleTwoClick));

        // Then one figure of every other code the registry makes.
        fake.dialogAnswers.clear();
        // Accepts dialogs that open while figures are being made; the queue is emptied first so
        // that no earlier answer is used up instead.
        for (int i = 0; i < 20; ++i)
            fake.dialogAnswers << [](QDialog *) { return int(QDialog::Accepted); };
        const QString picture = folder.filePath(QStringLiteral("picture.png"));
        QImage pixels(40, 30, QImage::Format_RGB32);
        pixels.fill(QColor(30, 120, 200));
        QVERIFY(pixels.save(picture));
        QStringList refused;
        int slot = 0;
        for (int code = 0; code < GADFactory::typeCodeCount; ++code) {
            if (!GADFactory::hasType(code) || !madeByProtocol(code))
                continue;
            // Lays the figures out in rows of eight. Slot 9, for example, is column 1 of row 1, at
            // (2300, 10100). The slot grows only for codes that are really made, so skipped codes
            // leave no gaps.
            const ZrVector origin(1000 + (slot % 8) * 1300, 9000 + (slot / 8) * 1100);
            ++slot;
            // The file answer is queued for this code alone, just before it is needed, so that no
            // other file request takes it.
            if (code == ToolPicture)
                fake.fileAnswers << picture;
            ZrFigure *made = makeFigure(drawPage, code, origin);
            // Refused codes are gathered instead of stopping at the first, so one failure message
            // names them all. The cast below gives null for a null figure, so a refused code
            // passes through it harmlessly.
            if (!made)
                refused << QString::number(code);
            if (auto *graph = dynamic_cast<ZrFigGraph *>(made))
                giveFunctions(graph->graph());
        }
        QVERIFY2(refused.isEmpty(), qPrintable(refused.join(QLatin1Char(' '))));
        for (ZrFigure *figure : std::as_const(drawPage->figures.items))
            if (figure->typeCode == ToolTreeDiagram)
                QCOMPARE(static_cast<ZrFigGroup *>(figure)->children.size(), 52);
        // These expectations are plain values, not pointers, since the window and its figures are
        // destroyed before they are compared.
        const QSet<int> made = codesOf(drawPage);
        const QList<QPair<int, int>> attached = attachedPoints(drawPage);
        QVERIFY(attached.size() >= 6);

        QVERIFY(window->saveFile(first));
        window->collection->setModified(false);
        const QImage drawnImage = pageImage(*window);

        // Read into a new program twice: the second save writes what the
        // first read gave, byte for byte, and every page looks the same.
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), first});
        // The size has to match the first window's, or the grabbed images would differ in their
        // dimensions alone.
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures reopened(*window);
        QCOMPARE(codesOf(reopened.page()), made);
        QCOMPARE(attachedPoints(reopened.page()), attached);
        for (ZrFigure *figure : std::as_const(reopened.page()->figures.items))
            if (auto *graph = dynamic_cast<ZrFigGraph *>(figure)) {
                QCOMPARE(graph->graph().userFunctionCount(), 2);
                QCOMPARE(graph->graph().functions[1].options.text, QStringLiteral("y=a*sin(x)"));
                QCOMPARE(graph->graph().integrals.count(), 1);
            }
        QCOMPARE(pageImage(*window), drawnImage);
        QVERIFY(window->saveFile(second));
        // Only the lengths are compared here. Full equality is asked of the second and third
        // files, both of which are written from a document that was itself read.
        QCOMPARE(fileBytes(second).size(), fileBytes(first).size());
        window.reset();
        ZrProgram::finish();
        window = ZrProgram::start({QStringLiteral("zrdraw"), second});
        window->resize(1000, 750);
        QApplication::processEvents();
        QCOMPARE(pageImage(*window), drawnImage);
        QVERIFY(window->saveFile(third));
        QCOMPARE(fileBytes(third), fileBytes(second));

        // Attached points follow their targets after reading: move the
        // triangle; the line's end stays on its vertex.
        ZrPageGestures again(*window);
        ZrFigure *triangle = again.page()->figures.items.at(5);
        ZrFigure *line = again.page()->figures.items.at(6);
        QCOMPARE(triangle->typeCode, int(ToolTriangleScalene));
        const ZrAttachment &end = line->points.at(1)->attachment();
        QCOMPARE(end.firstFigureId, triangle->id);
        QVERIFY(end.kind != ZrAttachmentKind::None);
        QVERIFY(GADMath::norm(line->points.mappedPoint(1) - triangle->points.mappedPoint(2)) < 1);
        again.tool(ToolSelect);
        const ZrVector before = line->points.mappedPoint(1);
        ZrAttachmentTarget scratch;
        // The shape's own projection supplies a point on the triangle near pixel (600, 480). That
        // lies on the base, away from its corners at x 560 and 700, so the drag takes hold of the
        // side and not of a vertex.
        const QPoint grab = again.toWidget(
            triangle->shape->project(again.toPage(QPoint(600, 480)), &scratch, true));
        again.drag(grab, grab + QPoint(50, 30));
        // Shows that the line's end really moved; without this the next check would also pass if
        // the drag had done nothing.
        QVERIFY(GADMath::norm(line->points.mappedPoint(1) - before) > 100);
        QVERIFY(GADMath::norm(line->points.mappedPoint(1) - triangle->points.mappedPoint(2)) < 1);
        window->collection->setModified(false);
    }

    /// Figures nudged far above the page and grouped there keep their
    /// places as the group's children, and the document saved with them
    /// opens again (the group's frame was the selection clipped to the page,
    /// and its children's places ran past what the reader takes).
    void aGroupAboveThePageReopens()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("above.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(300, 200));
        g.drag(QPoint(500, 400), QPoint(700, 450));
        g.tool(ToolSelect);
        ZrDrawWidget *drawPage = g.page();
        drawPage->selectAll();
        // Ctrl+Up moves the selection 100 units a press.
        for (int i = 0; i < 1000 && drawPage->selectionBounds(1).bottom() > -31000; ++i) {
            QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
            // The event is delivered before the call returns, so the loop's condition sees the new
            // bounds. At 100 units a press, some 310 presses cover the 31000 units above zero, and
            // the limit of 1000 only keeps the loop from running forever.
            QApplication::sendEvent(drawPage, &up);
        }
        QList<QList<ZrVector>> placed;
        for (ZrFigure *figure : std::as_const(drawPage->figures.items)) {
            QCOMPARE(figure->typeCode, int(ToolLine));
            placed << QList<ZrVector> {
                figure->points.mappedPoint(0), figure->points.mappedPoint(1)};
            // The loop stops on the bounds of the whole selection, so each end point is checked by
            // itself to be far above the page.
            QVERIFY(placed.last().at(0).y < -30000 && placed.last().at(1).y < -30000);
        }
        action(*window, QStringLiteral("Group"))->trigger();
        QCOMPARE(drawPage->figures.items.size(), 1);
        QCOMPARE(drawPage->figures.items.first()->typeCode, int(FigureGroup));
        QVERIFY(window->saveFile(path));
        ZrProgramTest::reopen(window, path);
        // A document the reader turned down would have left a message here.
        QVERIFY(fake.messages.isEmpty());
        ZrPageGestures reopened(*window);
        QCOMPARE(reopened.page()->figures.items.size(), 1);
        auto *group = dynamic_cast<ZrFigGroup *>(reopened.page()->figures.items.first());
        QVERIFY(group);
        QCOMPARE(group->children.size(), 2);
        reopened.page()->selectAll();
        action(*window, QStringLiteral("Ungroup"))->trigger();
        // The lines are compared with the recorded places by index, so ungrouping must also give
        // them back in the order in which they were drawn.
        const QVector<ZrFigure *> lines = reopened.page()->figures.items;
        QCOMPARE(lines.size(), 2);
        for (int f = 0; f < 2; ++f)
            for (int i = 0; i < 2; ++i)
                QVERIFY2(
                    GADMath::norm(lines.at(f)->points.mappedPoint(i) - placed.at(f).at(i)) < 1e-6,
                    qPrintable(QStringLiteral("line %1 point %2").arg(f).arg(i)));
        window->collection->setModified(false);
    }

    /// A selection saved to a gallery is stored as it was chosen, and the
    /// item taken from the gallery file lands as the same figures.
    void galleryItemReopensAsSaved()
    {
        QTemporaryDir folder;
        QSettings settings;
        // Both gallery folders are pointed into the temporary folder before the program starts, so
        // the test neither finds existing galleries nor leaves any behind.
        settings.setValue(
            QStringLiteral("Galleries/Factory"), folder.filePath(QStringLiteral("f/")));
        settings.setValue(QStringLiteral("Galleries/User"), folder.filePath(QStringLiteral("u/")));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 750);
        QApplication::processEvents();
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(300, 200));
        g.tool(ToolRectangle);
        g.drag(QPoint(300, 200), QPoint(400, 300));
        g.tool(ToolSelect);
        g.page()->selectAll();
        // Taken while everything is selected. This rectangle is the expected frame of the stored
        // item and later the path of the drag that places it.
        const QRect chosen = g.page()->selectionRect(1);
        QList<QList<ZrVector>> drawnPoints;
        for (ZrFigure *figure : std::as_const(g.page()->figures.items)) {
            QList<ZrVector> points;
            for (int i = 0; i < figure->points.count(); ++i)
                points << figure->points.mappedPoint(i);
            drawnPoints << points;
        }
        // One answer is queued for one dialog. The name is filled in only if it is the dialog that
        // creates a gallery; it is accepted in either case.
        fake.dialogAnswers << [](QDialog *dialog) {
            if (auto *create = dynamic_cast<ZrGalleryCreateDlg *>(dialog))
                create->lineEdit->setText(QStringLiteral("Shapes"));
            return int(QDialog::Accepted);
        };
        action(*window, QStringLiteral("Save To Gallery"))->trigger();
        ZrGalleryCollection *galleries = window->drawCollection()->galleries.get();
        QCOMPARE(galleries->count(), 1);
        const QString path = galleries->galleries.at(0)->path;
        QVERIFY(QFile::exists(path));

        // The file, read apart, holds the item where the selection was.
        ZrGallery read;
        read.readHeader(path, false);
        ZrFigure *item = read.figure(0);
        QVERIFY(item);
        QCOMPARE(read.count(), 1);
        // Points 0 and 2 are opposite corners of the item's frame, so these two checks fix both
        // its place and its size.
        QCOMPARE(item->points.mappedPoint(0), ZrVector(chosen.left(), chosen.top()));
        QCOMPARE(item->points.mappedPoint(2), ZrVector(chosen.right(), chosen.bottom()));
        QCOMPARE(static_cast<ZrFigGallery *>(item)->children.size(), 2);

        // Placed over the same rectangle, it lands as the figures drawn.
        galleries->setCurrent(0, 0);
        g.tool(ToolGalleryUse);
        // The corners are turned from page units into whole pixels for the mouse, which rounds
        // them. That is why the points below may be off by up to two pixels' worth of page units.
        g.drag(g.toWidget(ZrVector(chosen.left(), chosen.top())),
            g.toWidget(ZrVector(chosen.right(), chosen.bottom())));
        // The two figures drawn stay on the page as 0 and 1, and the placed item joins them as
        // figure 2.
        QCOMPARE(g.page()->figures.items.size(), 3);
        auto *placed = dynamic_cast<ZrFigGallery *>(g.page()->figures.items.at(2));
        QVERIFY(placed);
        QCOMPARE(placed->children.size(), 2);
        for (int f = 0; f < 2; ++f) {
            ZrFigure *child = placed->children.at(f);
            // Children are matched to the drawn figures by index, so the gallery has to keep their
            // order as well as their shape.
            QCOMPARE(child->typeCode, g.page()->figures.items.at(f)->typeCode);
            for (int i = 0; i < drawnPoints.at(f).size(); ++i) {
                const ZrVector at = child->points.mappedPoint(i);
                QVERIFY2(GADMath::norm(at - drawnPoints.at(f).at(i)) <= 2 * g.unitsPerPixel(),
                    qPrintable(QStringLiteral("figure %1 point %2").arg(f).arg(i)));
            }
        }
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrDocumentRoundTrip)
#include "tst_zrdocumentroundtrip.moc"
