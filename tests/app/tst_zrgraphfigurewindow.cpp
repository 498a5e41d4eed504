/*
 * Drives function graphs through the real window with simulated mouse gestures and menu actions,
 * then judges them by the figure's data and by the pixels painted. Functions are mostly put
 * straight into the graph with typeFunction, outside the undo list, so the undo steps counted are
 * those of drawing, moving and editing in the dialog. Pixel checks go through viewImage, which
 * clears the selection, so a test that needs a selected graph must select it again afterwards.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphProperties5.h"
#include "ZrGraphToolPanel.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrUndoList.h"

#include <QImage>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace ZrProgramTest;

namespace {
/// Appends a user function with its slot's look to the graph.
ZrFunction5 &typeFunction(ZrGraphWidget &graph, const QString &text)
{
    // The look is copied from the default slot before the text is set, since the copy would
    // overwrite the text. Slots wrap round: with 4 slots, a graph that has 5 user functions takes
    // slot 1. The boundary functions are removed before the new one is appended. The returned
    // reference points into graph.functions, so use it before that list changes.
    ZrFunction5 function(&graph.plane);
    const size_t slot = size_t(graph.userFunctionCount()) % graph.options.functions.size();
    function.options = graph.options.functions[slot];
    function.options.text = text;
    graph.removeBoundaryFunctions();
    graph.functions.push_back(function);
    graph.SetAllChange();
    return graph.functions.back();
}

/// The pixels of the colour inside the rectangle of the image.
int pixelsOf(const QImage &image, const QRect &rect, QColor colour)
{
    // Counts exact matches only, so pixels blended by antialiasing are left out and callers
    // compare with a low threshold. Clipping to the image keeps pixelColor within range; a
    // rectangle wholly outside gives 0.
    int count = 0;
    const QRect inside = rect.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

// Clearing the selection keeps its marks out of the picture, and pending events are handled before
// the grab.
QImage viewImage(ZrDraw5 &window)
{
    page(window)->clearSelection();
    page(window)->updateAll();
    QApplication::processEvents();
    return window.collection->grab().toImage();
}
} // namespace

/// Function graphs in the real window: drawn with the tool, painted in their
/// frame, moved, undone and redone.
class TestZrGraphFigureWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void theToolDrawsAGraph();
    void theGraphToolbarEditsTheSelectedGraph();
    void aDragStepLaysTheGraphOutOnce();
};

void TestZrGraphFigureWindow::theToolDrawsAGraph()
{
    auto window = start();
    window->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ZrPageGestures g(*window);
    g.tool(ToolFunctionGraph);
    g.drag(QPoint(100, 100), QPoint(500, 400));
    ZrDrawWidget *drawn = page(*window);
    QCOMPARE(drawn->figures.items.size(), 1);
    auto *figure = dynamic_cast<ZrFigGraph *>(drawn->figures.items.first());
    QVERIFY(figure);
    const QRect frame = figure->paintRect();
    const auto corner = [&](int i) { return figure->points.at(i)->position; };
    // The corners snap to the page grid (500 units).
    QVERIFY(distanceBetween(corner(0), g.toPage(QPoint(100, 100))) < 400);
    // Points 0 and 2 are opposite corners. Snapping to the nearest grid point moves a corner at
    // most 250 units each way, about 354 along the diagonal, hence the limit of 400.
    QVERIFY(distanceBetween(corner(2), g.toPage(QPoint(500, 400))) < 400);
    const ZrVector drawnAt = corner(0);
    QCOMPARE(figure->graph().constants(), &drawn->constants);

    // The graph's function is painted inside the frame, in its colour.
    ZrFunction5 &function = typeFunction(figure->graph(), QStringLiteral("y=x"));
    const QColor colour = function.options.pen.pen.color();
    const QRect widgetFrame(QPoint(100, 100), QPoint(500, 400));
    QVERIFY(pixelsOf(viewImage(*window), widgetFrame, colour) > 100);
    // This area lies to the right of the frame, which ends at x 500. It is empty now, so colour
    // found there later comes from the move.
    QCOMPARE(pixelsOf(viewImage(*window), QRect(600, 100, 300, 300), colour), 0);

    // Moved by a drag that selects it; undo puts it back.
    g.tool(ToolSelect);
    drawn->clearSelection();
    // Pressing on the unselected graph both selects and moves it. The 300 pixel shift takes the
    // frame from 100-500 to about 400-800, into the area checked before.
    g.drag(QPoint(300, 250), QPoint(600, 250));
    QCOMPARE(drawn->selectionCount(), 1);
    QVERIFY(std::abs(corner(0).x - drawnAt.x - g.toPage(QPoint(300, 0)).x) < 400);
    QCOMPARE(corner(0).y, drawnAt.y);
    QVERIFY(pixelsOf(viewImage(*window), QRect(600, 100, 300, 300), colour) > 100);
    action(*window, QStringLiteral("Undo"))->trigger();
    QCOMPARE(figure->paintRect(), frame);
    QCOMPARE(pixelsOf(viewImage(*window), QRect(600, 100, 300, 300), colour), 0);
    // The first undo took back the move and this one takes back the drawing. The typed function
    // was no step of its own, yet the redo below brings it back with the figure.
    action(*window, QStringLiteral("Undo"))->trigger();
    QVERIFY(drawn->figures.items.isEmpty());
    action(*window, QStringLiteral("Redo"))->trigger();
    QCOMPARE(drawn->figures.items.size(), 1);
    QVERIFY(pixelsOf(viewImage(*window), widgetFrame, colour) > 100);
    // Leaves nothing unsaved when the window goes, as cleanup expects no modal dialog.
    window->collection->setModified(false);
}

/// Each step of a drag that moves the graph's frame, with its repaint,
/// lays the graph out and recalculates it once; the release and an undo
/// leave it where the drag and the undo put it.
void TestZrGraphFigureWindow::aDragStepLaysTheGraphOutOnce()
{
    auto window = start();
    window->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ZrPageGestures g(*window);
    g.tool(ToolFunctionGraph);
    g.drag(QPoint(100, 100), QPoint(500, 400));
    ZrDrawWidget *drawn = page(*window);
    auto *figure = dynamic_cast<ZrFigGraph *>(drawn->figures.items.first());
    QVERIFY(figure);
    const QColor colour
        = typeFunction(figure->graph(), QStringLiteral("y=x")).options.pen.pen.color();
    QVERIFY(pixelsOf(viewImage(*window), QRect(100, 100, 400, 300), colour) > 100);
    const QRect frame = figure->paintRect();
    g.tool(ToolSelect);
    g.hover(QPoint(301, 251));
    g.hover(QPoint(300, 250));
    g.press(QPoint(300, 250));
    // The first move, which starts the drag, is made and painted before counting begins, so the
    // loop measures steps of a drag already under way.
    g.dragTo(QPoint(310, 250));
    window->collection->repaint();
    ZrGraphWidget &graph = figure->graph();
    for (int step = 1; step <= 5; ++step) {
        // The counters run on over the graph's life, so each step compares differences. The
        // repaint is inside the measured span, so a second layout caused by painting would show as
        // 2.
        const int layouts = graph.layoutCount;
        const int recalculations = graph.recalculationCount;
        g.dragTo(QPoint(310 + 20 * step, 250));
        window->collection->repaint();
        QCOMPARE(graph.layoutCount - layouts, 1);
        QCOMPARE(graph.recalculationCount - recalculations, 1);
    }
    // Released where the last step ended, 310 + 20 * 5 = 410, so the release brings no further
    // movement.
    g.release(QPoint(410, 250));
    // An equal size with a larger left edge shows that the frame was moved and not stretched.
    QCOMPARE(figure->paintRect().size(), frame.size());
    QVERIFY(figure->paintRect().left() > frame.left());
    // Moved by 110 pixels, the frame reaches to about x 610, so the curve now shows in a strip
    // that began at the old right edge.
    QVERIFY(pixelsOf(viewImage(*window), QRect(500, 100, 100, 300), colour) > 20);
    action(*window, QStringLiteral("Undo"))->trigger();
    QCOMPARE(figure->paintRect(), frame);
    window->collection->setModified(false);
}

void TestZrGraphFigureWindow::theGraphToolbarEditsTheSelectedGraph()
{
    auto window = start();
    window->resize(1000, 700);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    ZrPageGestures g(*window);
    g.tool(ToolFunctionGraph);
    g.drag(QPoint(100, 100), QPoint(500, 400));
    ZrDrawWidget *drawn = page(*window);
    auto *figure = dynamic_cast<ZrFigGraph *>(drawn->figures.items.first());
    QVERIFY(figure);
    const QColor colour
        = typeFunction(figure->graph(), QStringLiteral("y=x")).options.pen.pen.color();
    // Above the origin on the right: y = x passes there, y = -x does not.
    const QRect upperRight(320, 110, 170, 120);
    QVERIFY(pixelsOf(viewImage(*window), upperRight, colour) > 20);
    const int groups = drawn->undoList()->currentGroup();

    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    // Stands in for the user: replaces the function text and accepts. Another kind of dialog is
    // rejected, and the dialog's own result is returned, so a refused accept is not reported as
    // success.
    fake.dialogAnswers << [](QDialog *dialog) {
        auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->quickEntryPage->functionEntry->setPlainText(QStringLiteral("y=-x"));
        properties->accept();
        return properties->result();
    };
    auto *edit
        = window->drawCollection()->graphToolbar()->findChild<QToolButton *>("editFunctions");
    QVERIFY(edit);
    // Nothing is edited without a selected graph.
    drawn->clearSelection();
    edit->click();
    // No dialog was opened, so the queued answer is still there for the second click.
    QVERIFY(fake.dialogRequests.isEmpty());
    drawn->selectAll();
    edit->click();
    QCOMPARE(fake.dialogRequests, QStringList {"Graph Properties"});
    QCOMPARE(figure->graph().functions[0].options.text, QStringLiteral("y=-x"));
    // The whole visit to the dialog counts as one undo step, which is why a single Undo below
    // restores y=x.
    QCOMPARE(drawn->undoList()->currentGroup(), groups + 1);
    QCOMPARE(pixelsOf(viewImage(*window), upperRight, colour), 0);

    // The page's undo gives the function back, and the graph repaints it.
    action(*window, QStringLiteral("Undo"))->trigger();
    QCOMPARE(figure->graph().functions[0].options.text, QStringLiteral("y=x"));
    QVERIFY(pixelsOf(viewImage(*window), upperRight, colour) > 20);
    action(*window, QStringLiteral("Redo"))->trigger();
    QCOMPARE(pixelsOf(viewImage(*window), upperRight, colour), 0);
    window->collection->setModified(false);
}

ZR_TEST_MAIN(TestZrGraphFigureWindow)
#include "tst_zrgraphfigurewindow.moc"
