/*
 * Checks a drawing page from its construction to its painted output. Building a page reads the
 * settings and writes globals such as gCurrentLineStyle, so init() clears the first and resets the
 * shared drawing state before each test. Figures come from ZrTestPageLine or the figure registry,
 * go into the page and are followed through undo, redo and attachment links. Painting is checked
 * by running drawPage() on a recording device and comparing the recorded primitives in their
 * order, once the painter has ended.
 */
#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrAOptionArray.h"
#include "ZrDrawingTestState.h"
#include "ZrFigClickRegion.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestPageLine.h"
#include "ZrUndoList.h"

#include <QApplication>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Folds runs of the same kind into one entry, so Line, Line, Rect, Line gives Line, Rect, Line.
// The order of the painting stages stays visible without depending on how many primitives each one
// draws.
QStringList kindsOf(const ZrRecordingPaintDevice &device)
{
    QStringList kinds;
    for (const ZrPaintRecord &record : device.records()) {
        const QString kind = QString::fromLatin1(ZrPaintRecord::kindName(record.kind));
        if (kinds.isEmpty() || kinds.last() != kind)
            kinds << kind;
    }
    return kinds;
}
} // namespace

/// The drawing page: construction, tools, adding and finishing figures,
/// painting and the snap caches.
class TestZrDrawWidget : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // cleanup() leaves the settings alone, so values written by constructionReadsTheSettings()
        // last until this call. It must run before a test builds its page, because the constructor
        // reads them.
        ZrTestApp::clearSettings();
        ZrDrawingTestState::reset();
        registerTestFigures();
    }
    void cleanup() { ZrDrawingTestState::reset(); }

    void constructionReadsTheSettings()
    {
        {
            // The QSettings object ends with this block, before the page is built, so its pending
            // values are written out by the time the constructor reads them.
            QSettings settings;
            settings.setValue(QStringLiteral("Current/LineStyle"), 3);
            settings.setValue(QStringLiteral("Current/LineColor"), QColor(1, 2, 3));
            settings.setValue(QStringLiteral("Current/LineThickness"), QStringLiteral("2pt"));
            settings.setValue(QStringLiteral("Current/FillStyle"), 1);
            // The fill colour is stored by name and the line colour above as a QColor; the page
            // has to accept both forms. The zoom below is likewise text that must be read as a
            // number.
            settings.setValue(QStringLiteral("Current/FillColor"), QStringLiteral("red"));
            settings.setValue(QStringLiteral("Current/Zoom"), QStringLiteral("1.5"));
            settings.setValue(QStringLiteral("BackgroundGrid/Size"), QStringLiteral("1cm"));
            settings.setValue(QStringLiteral("BackgroundGrid/ShowGrid"), false);
        }
        ZrDrawWidget page;
        QCOMPARE(gCurrentLineStyle, 3);
        QCOMPARE(gCurrentLineColor, QColor(1, 2, 3));
        QCOMPARE(gCurrentLineThickness, QStringLiteral("2pt"));
        QCOMPARE(gCurrentFillStyle, 1);
        QCOMPARE(gCurrentFillColor, QColor(Qt::red));
        QCOMPARE(page.zoom(), 1.5);
        // "1cm" becomes 1000, so page lengths count 1000 units to the centimetre, and the page
        // rectangle of 30000 checked below is 30 cm wide and high.
        QCOMPARE(page.grid.size, 1000);
        QVERIFY(!page.grid.visible);
        // No grid type was stored, so this is the value the page falls back on.
        QCOMPARE(page.grid.type, int(ZrGrid::Square));
        QCOMPARE(gSnapKinds.size(), int(ZrAOptionArray::kindCount));
        QCOMPARE(page.objectName(), QStringLiteral("ZrDrawWidget"));
        QVERIFY(page.undoList());
        QCOMPARE(page.pageRect(), QRect(0, 0, 30000, 30000));
        QVERIFY(page.hasMouseTracking());
    }

    // setTool(ToolSelect) keeps the selection and still emits both signals; the step to ToolLine
    // empties it and emits them again. Listeners therefore cannot take a signal to mean that the
    // selection is gone.
    void setToolSignalsAndClearsTheSelectionOnChange()
    {
        ZrDrawWidget page;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 0));
        // The figure is put straight into the lists, which makes no undo step. The page's figures
        // and its selection hold the same pointer.
        page.figures.append(figure);
        page.selection.append(figure);
        QSignalSpy tools(&page, &ZrDrawWidget::toolChanged);
        QSignalSpy transient(&page, &ZrDrawWidget::transientPropertiesChanged);
        page.setTool(ToolSelect);
        QCOMPARE(page.selectionCount(), 1);
        QCOMPARE(tools.count(), 1);
        QCOMPARE(transient.count(), 1);
        page.setTool(ToolLine);
        QCOMPARE(page.selectionCount(), 0);
        QCOMPARE(page.tool, int(ToolLine));
        QCOMPARE(tools.count(), 2);
        QCOMPARE(tools.last().at(0).value<ZrDrawTool>(), ToolLine);
        QCOMPARE(transient.count(), 2);
    }

    // Undo takes the figure out and redo puts the same object back, not a copy, which the pointer
    // comparison after redo() proves.
    void addFigureIsOneUndoGroup()
    {
        ZrDrawWidget page;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 0));
        page.addFigure(figure);
        QCOMPARE(page.figures.items.size(), 1);
        QCOMPARE(page.undoList()->currentGroup(), 1);
        QVERIFY(page.grid.visible);
        page.undo();
        QVERIFY(page.figures.items.isEmpty());
        page.redo();
        QCOMPARE(page.figures.items.value(0), figure);

        ZrTestPageLine *paper = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 0));
        paper->ownGrid = true;
        // Cleared by hand, so the flag found set afterwards can only come from adding the figure
        // with its own grid.
        page.grid.dirty = false;
        page.addFigure(paper);
        QVERIFY(!page.grid.visible);
        QVERIFY(page.grid.dirty);
        page.undo();
        QVERIFY(!page.grid.visible); // removing it does not bring the grid back
    }

    // An attachment is stored on the dependent figure's point and names its target by id.
    // addFigure() must add the matching entry to the target's dependents, so the base figure goes
    // into the page first.
    void addFigureLinksAttachments()
    {
        ZrDrawWidget page;
        ZrTestPageLine *base = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(1000, 0));
        page.addFigure(base);
        ZrTestPageLine *attached = ZrTestPageLine::from(ZrVector(500, 0), ZrVector(500, 500));
        ZrAttachment &record = attached->points.at(0)->ensureAttachment();
        record.kind = ZrAttachmentKind::OnFigure;
        record.firstFigureId = base->id;
        // The id is read before the page receives the figure, and the base's entry is compared
        // with it afterwards, so adding the figure must not change its id.
        record.dependentFigureId = attached->id;
        record.dependentPoint = 0;
        page.addFigure(attached);
        QCOMPARE(base->dependents.size(), 1);
        QCOMPARE(base->dependents.first().dependentFigureId, attached->id);
        QCOMPARE(base->dependents.first().mode, 1);
    }

    void finishCreation_data()
    {
        QTest::addColumn<bool>("accepts");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }

    void finishCreation()
    {
        QFETCH(bool, accepts);
        ZrDrawWidget page;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(0, 0), ZrVector(100, 0));
        figure->accepts = accepts;
        page.pendingFigure = figure;
        page.dragMode = 0;
        // Starts as the opposite of the expected answer, so the comparison fails if
        // finishCreation() does not write the flag.
        bool accepted = !accepts;
        page.finishCreation(&accepted, QPoint(5, 5));
        QCOMPARE(accepted, accepts);
        QCOMPARE(page.figures.items.size(), accepts ? 1 : 0);
        QCOMPARE(page.undoList()->currentGroup(), accepts ? 1 : 0);
        QCOMPARE(page.lastCreated, accepts ? figure : nullptr);
        // Both outcomes end the creation: the pending figure and the drag mode are reset. A
        // refused figure reaches neither the page nor the undo list, and lastCreated is null.
        QVERIFY(!page.pendingFigure);
        QCOMPARE(page.dragMode, int(ZrDrawWidget::noDrag));
    }

    void drawPagePaintsInOrder()
    {
        ZrDrawWidget page;
        ZrTestPageLine *first = ZrTestPageLine::from(ZrVector(100, 100), ZrVector(300, 100));
        ZrTestPageLine *second = ZrTestPageLine::from(ZrVector(100, 200), ZrVector(300, 400));
        page.addFigure(first);
        page.addFigure(second);
        page.selection.append(first);
        page.selection.append(second);
        // Written directly because setTool() would clear the selection whose handles and frame are
        // to be painted.
        page.tool = ToolLine;
        page.candidate.position = ZrVector(50, 50);
        page.candidate.weight = 100;
        page.candidate.snapKind = 2;
        ZrTestPageLine *pending = ZrTestPageLine::from(ZrVector(700, 700), ZrVector(800, 800));
        page.pendingFigure = pending;

        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        page.drawPage(&painter, page.pageRect());
        // The painter is ended before the records are read, so the device holds the finished
        // drawing.
        painter.end();
        const QVector<ZrPaintRecord> records = device.records();
        // Figures, then handles (rectangles) from the last selected, the frame,
        // the stem and handle, the grid lines, the marker, the pending figure.
        QVERIFY(records.size() > 8);
        QCOMPARE(records.at(0).kind, ZrPaintRecord::Line);
        QCOMPARE(records.at(0).points.value(0), QPointF(100, 100));
        QCOMPARE(records.at(1).points.value(1), QPointF(300, 400));
        QCOMPARE(records.at(2).kind, ZrPaintRecord::Rect);
        QCOMPARE(records.at(2).rect.center(), QPointF(100, 200)); // second selected first
        const QVector<ZrPaintRecord> rects = device.recordsOf(ZrPaintRecord::Rect);
        // Two handles for each of the two lines, plus the frame around the selection.
        QCOMPARE(rects.size(), 5);
        // The two lines together cover x 100 to 300 and y 100 to 400. The frame stands 10 units
        // outside on each side: it starts at (90, 90) and measures 200 + 20 by 300 + 20.
        QCOMPARE(rects.last().rect, QRectF(90, 90, 220, 320));
        QCOMPARE(rects.last().pen.color(), QColor(200, 200, 200));
        const QVector<ZrPaintRecord> ellipses = device.recordsOf(ZrPaintRecord::Ellipse);
        QVERIFY(!ellipses.isEmpty());
        QCOMPARE(ellipses.first().brush.color(), QColor(0, 255, 0, 128));
        // The rotation handle is centred over the selection, at x (100 + 300) / 2 = 200, and 15
        // units above the frame's top edge: 90 - 15 = 75. The rotation centre is the middle of the
        // lines' bounds, (200, 250).
        QCOMPARE(ellipses.first().rect.center(), QPointF(200, 75));
        QCOMPARE(page.rotationHandle.x, 200.0);
        QCOMPARE(page.rotationHandle.y, 75.0);
        QCOMPARE(page.rotationCentre, QPoint(200, 250));
        // The pending figure is the last primitive.
        QCOMPARE(records.last().kind, ZrPaintRecord::Line);
        QCOMPARE(records.last().points.value(0), QPointF(700, 700));
        QVERIFY(page.screenMode());
        const QStringList kinds = kindsOf(device);
        QVERIFY2(
            kinds.indexOf(QStringLiteral("Ellipse")) < kinds.lastIndexOf(QStringLiteral("Line")),
            qPrintable(kinds.join(',')));
    }

    // The line's two points give two rectangles. A frame would add a third, and a rotation handle
    // would show up as an ellipse.
    void oneSelectedFigureThatCannotTransformShowsOnlyHandles()
    {
        ZrDrawWidget page;
        page.grid.visible = false;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(100, 100), ZrVector(300, 100));
        figure->transformable = false;
        page.addFigure(figure);
        page.selection.append(figure);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        page.drawPage(&painter, page.pageRect());
        painter.end();
        QCOMPARE(device.recordsOf(ZrPaintRecord::Rect).size(), 2);
        QVERIFY(device.recordsOf(ZrPaintRecord::Ellipse).isEmpty());
    }

    void exportsPaintOnlyFigures()
    {
        ZrDrawWidget page;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(100, 100), ZrVector(300, 100));
        page.addFigure(figure);
        page.selection.append(figure);
        page.tool = ToolLine;
        // Leaves out the grid, handles, frame and marker, although a selected figure and a drawing
        // tool are set. It holds for a single drawPage(), which turns screen mode back on, so each
        // export has to ask for it again.
        page.setScreenMode(false);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        page.drawPage(&painter, page.pageRect());
        painter.end();
        QCOMPARE(device.records().size(), 1);
        QCOMPARE(device.records().first().kind, ZrPaintRecord::Line);
        QVERIFY(page.screenMode());
    }

    void gridPaintsOverFiguresWhenShown()
    {
        ZrDrawWidget page;
        page.grid.visible = true;
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        page.drawPage(&painter, page.pageRect());
        painter.end();
        QVERIFY(device.records().size() > 100);
        // The page has no figures, so the first record already belongs to the grid, drawn with a
        // translucent pen.
        QCOMPARE(device.records().first().pen.color().alpha(), 50);
    }

    void floodFillUsesTheFigureImage()
    {
        ZrDrawWidget page;
        page.grid.visible = false;
        ZrTestPageLine *figure = ZrTestPageLine::from(ZrVector(100, 100), ZrVector(300, 100));
        page.addFigure(figure);
        // Figures without a click region need no image; it is made while painting, once the page
        // holds such a region.
        QVERIFY(!page.figureImage);
        // The cast is unchecked, so code 53 must be registered as a ZrFigClickRegion; the check
        // below catches a null result but not another type.
        auto *region = static_cast<ZrFigClickRegion *>(gFigureRegistry.create(53, 0));
        QVERIFY(region);
        region->points.editPoint(0)->position = ZrVector(200, 200);
        page.addFigure(region);
        QVERIFY(page.hasClickRegion);
        ZrRecordingPaintDevice device;
        QPainter painter(&device);
        page.drawPage(&painter, page.pageRect());
        painter.end();
        QVERIFY(page.figureImage);
        // The page is 30000 units wide and the image 3000 pixels, so one pixel covers 10 units.
        QCOMPARE(page.figureImage->size(), QSize(3000, 3000));
        QVERIFY(!page.figureImageStale);
        const QVector<ZrPaintRecord> records = device.records();
        QVERIFY(!records.isEmpty());
        QCOMPARE(records.first().kind, ZrPaintRecord::Image);
        // The figure is painted into the image and once more on top.
        int outlines = 0;
        // Fill calls are left out, so the count is the number of times the line's outline was
        // drawn.
        for (const ZrTestDrawCall &call : std::as_const(figure->calls))
            outlines += call.fill ? 0 : 1;
        QCOMPARE(outlines, 2);
        // Painting cleared the stale mark; rebuilding the snap caches sets it again.
        page.rebuildSnapCaches();
        QVERIFY(page.figureImageStale);
    }
};

// The test class with its Q_OBJECT macro lives in this source file, so moc's output has to be
// included after the class definition.
ZR_TEST_MAIN(TestZrDrawWidget)
#include "tst_zrdrawwidget.moc"
