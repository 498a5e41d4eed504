#include "ZrGraphLessonWindow.h"

#include "ZrConstantController.h"
#include "ZrConstantWidget.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrFigGroup.h"
#include "ZrG5UiInterface.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphEditorToolbar.h"
#include "ZrGraphProperties5.h"
#include "ZrLineWidthCombo.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QComboBox>
#include <QDataStream>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

using namespace ZrProgramTest;

namespace {
/// The saved texts of the graph's overlays, in a fixed order.
QStringList overlayTexts(ZrGraphWidget &graph)
{
    QStringList texts;
    for (int i = 0; i < graph.markedPoints.count(); ++i)
        texts << graph.markedPoints.item(i)->xText + QLatin1Char(',')
                + graph.markedPoints.item(i)->yText;
    for (int i = 0; i < graph.tangentLines.count(); ++i)
        texts << graph.tangentLines.item(i)->atText;
    for (int i = 0; i < graph.integrals.count(); ++i)
        texts << graph.integrals.item(i)->lowerText + QLatin1Char(',')
                + graph.integrals.item(i)->upperText;
    for (int i = 0; i < graph.tables.count(); ++i)
        texts << QStringLiteral("%1,%2")
                     .arg(graph.tables.item(i)->position.x())
                     .arg(graph.tables.item(i)->position.y());
    return texts;
}

/// Adds an overlay of the kind (0 marked point, 1 table of values, 2
/// tangent line, 3 integral) with its tool; the widget pixel to drag it by.
QPoint addOverlay(GraphWindow &w, int kind)
{
    if (kind == 0) {
        w.use(w.bar->markedPoint);
        w.g.click(w.at(1, 1));
        return w.graph().markedPoints.count() == 1 ? w.at(1, 1) : QPoint();
    }
    if (kind == 2) {
        w.use(w.bar->tangentLine);
        w.g.click(w.at(-1, 1));
        return w.graph().tangentLines.count() == 1 ? w.at(-1, 1) : QPoint();
    }
    if (kind == 3) {
        w.use(w.bar->integral);
        w.g.drag(w.at(0, 0), w.at(2, 4));
        return w.graph().integrals.count() == 1 ? w.at(1, 0.5) : QPoint();
    }
    w.use(w.bar->table);
    w.g.click(w.at(-3, 9));
    if (w.graph().tables.count() != 1)
        return QPoint();
    // Tables are hit where they were last painted.
    w.window->collection->grab();
    const QPoint corner = w.graph().tables.item(0)->position;
    const double scale = w.figure->figureScale();
    return w.g.toWidget(ZrVector((corner.x() + 10) * scale, (corner.y() + 10) * scale));
}
} // namespace

/// A lesson's graph in the real window: functions typed into the editor,
/// overlays added with the graph tools, dragged, undone and redone, saved
/// and reopened.
class TestZrGraphLesson : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void overlaysAddedWithTheToolsAreKept();
    void aDraggedOverlayIsOneUndoStep_data();
    void aDraggedOverlayIsOneUndoStep();
    void escapeCancelsAGraphDrag_data();
    void escapeCancelsAGraphDrag();
    void aGraphDragOutlivesItsDocument_data();
    void aGraphDragOutlivesItsDocument();
    void paintingLeavesTheGraphsRecord();
    void everyGraphsConstantsAreShown();
};

/// Each tool's overlay is one undo step; the graph saved, reopened in a
/// fresh program and saved again gives the same bytes and pixels, and its
/// pictures are written.
void TestZrGraphLesson::overlaysAddedWithTheToolsAreKept()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.zrd"));
    QByteArray saved;
    QByteArray drawnBytes;
    QImage shown;
    {
        GraphWindow w;
        QCOMPARE(w.graph().userFunctionCount(), 3);
        QCOMPARE(w.graph().functions[2].options.text, QStringLiteral("y>x-3"));
        const auto added = [&w](QToolButton *tool, auto gesture, auto count) {
            const int before = w.groups();
            w.use(tool);
            gesture();
            QCOMPARE(count(), 1);
            QCOMPARE(w.groups(), before + 1);
            w.undo();
            QCOMPARE(count(), 0);
            w.redo();
            QCOMPARE(count(), 1);
        };
        added(
            w.bar->markedPoint, [&] { w.g.click(w.at(1, 1)); },
            [&] { return w.graph().markedPoints.count(); });
        added(
            w.bar->tangentLine, [&] { w.g.click(w.at(-1, 1)); },
            [&] { return w.graph().tangentLines.count(); });
        added(
            w.bar->integral, [&] { w.g.drag(w.at(0, 0), w.at(2, 4)); },
            [&] { return w.graph().integrals.count(); });
        added(
            w.bar->table, [&] { w.g.click(w.at(-3, 9)); },
            [&] { return w.graph().tables.count(); });
        // The editor closes when the graph is no longer selected.
        w.g.click(QPoint(900, 700));
        w.window->collection->repaint();
        QVERIFY(!w.bar->isVisible());
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        saved = contents(path);
        QVERIFY(!saved.isEmpty());
        drawnBytes = pageBytes(page(*w.window));
        shown = w.window->collection->grab().toImage();
        for (const QString &kind : {QStringLiteral("png"), QStringLiteral("svg")}) {
            const QString picture = dir.filePath(QStringLiteral("lesson.") + kind);
            fake.fileAnswers << picture;
            action(*w.window, kind.toUpper() + QStringLiteral("..."))->trigger();
            QVERIFY2(contents(picture).size() > 1000, qPrintable(kind));
        }
        QVERIFY(!QImage(dir.filePath(QStringLiteral("lesson.png"))).isNull());
        w.window->collection->setModified(false);
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    auto *figure = dynamic_cast<ZrFigGraph *>(page(*window)->figures.items.value(0));
    QVERIFY(figure);
    QCOMPARE(figure->graph().userFunctionCount(), 3);
    QCOMPARE(overlayTexts(figure->graph()).size(), 4);
    QCOMPARE(window->collection->grab().toImage(), shown);
    const QString again = dir.filePath(QStringLiteral("again.zrd"));
    ZrFakeInteraction::active().fileAnswers << again;
    action(*window, QStringLiteral("Zr Draw File"))->trigger();
    // The window's toolbar layout saved after the file's pages differs
    // where the graph editor's bar was once shown.
    QCOMPARE(contents(again).size(), saved.size());
    QCOMPARE(pageBytes(page(*window)), drawnBytes);
    window->collection->setModified(false);
}

/// A drag of an overlay with the graph's select tool is one undo step of the
/// page, however many moves it makes: its undo puts the overlay back where
/// it was, its redo where it was dropped.
void TestZrGraphLesson::aDraggedOverlayIsOneUndoStep_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("marked point") << 0;
    QTest::newRow("table of values") << 1;
    QTest::newRow("tangent line") << 2;
    QTest::newRow("integral") << 3;
}

void TestZrGraphLesson::aDraggedOverlayIsOneUndoStep()
{
    QFETCH(int, kind);
    GraphWindow w;
    const QPoint grip = addOverlay(w, kind);
    QVERIFY(!grip.isNull());
    const QStringList before = overlayTexts(w.graph());
    const int groups = w.groups();
    w.use(w.bar->select);
    // The gesture moves four times.
    w.g.drag(grip, grip + QPoint(80, -60));
    const QStringList dropped = overlayTexts(w.graph());
    QVERIFY(dropped != before);
    QCOMPARE(w.groups(), groups + 1);
    w.undo();
    QCOMPARE(overlayTexts(w.graph()), before);
    QCOMPARE(w.groups(), groups);
    w.redo();
    QCOMPARE(overlayTexts(w.graph()), dropped);
    QCOMPARE(w.groups(), groups + 1);
    // A press and release that do not move record nothing.
    w.g.click(grip + QPoint(80, -60));
    QCOMPARE(w.groups(), groups + 1);
}

namespace {
using ZrProgramTest::recordBytes;
using ZrProgramTest::UndoMark;

/// The page's function graph, in a group or not.
ZrFigGraph *graphOn(ZrDrawWidget *drawPage)
{
    QVector<ZrFigure *> open = drawPage->figures.items;
    while (!open.isEmpty()) {
        ZrFigure *figure = open.takeFirst();
        if (auto *graph = dynamic_cast<ZrFigGraph *>(figure))
            return graph;
        if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
            open += group->children;
    }
    return nullptr;
}

/// Empty when a paint of the window leaves the graph's record alone, else
/// where the record changed.
QString paintChanges(ZrDraw5 &window)
{
    ZrFigGraph *graph = graphOn(page(window));
    if (!graph)
        return QStringLiteral("no graph");
    const QByteArray before = recordBytes(graph);
    (void)window.collection->grab();
    const QByteArray after = recordBytes(graph);
    if (before == after)
        return QString();
    qsizetype at = 0;
    while (at < before.size() && at < after.size() && before.at(at) == after.at(at))
        ++at;
    return QStringLiteral("%1 bytes, were %2; first difference at %3")
        .arg(after.size())
        .arg(before.size())
        .arg(at);
}

} // namespace

void TestZrGraphLesson::escapeCancelsAGraphDrag_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("steps");
    QTest::newRow("marked point") << 0 << 4;
    QTest::newRow("table of values") << 1 << 4;
    QTest::newRow("tangent line") << 2 << 4;
    QTest::newRow("integral bound") << 3 << 4;
    QTest::newRow("new integral") << 4 << 0;
    QTest::newRow("pan") << 5 << 0;
}

/// Escape while a graph's own tool drags on the page gives the graph back
/// as at the press: its record, the undo list (the redo history an earlier
/// undo left included) and the modified mark; the release does nothing.
/// Saved and reopened, the graph is the one before the drag.
void TestZrGraphLesson::escapeCancelsAGraphDrag()
{
    QFETCH(int, kind);
    QFETCH(int, steps);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cancelled.zrd"));
    QStringList kept;
    {
        GraphWindow w;
        QPoint grip = w.at(3, 0);
        if (kind <= 3) {
            grip = addOverlay(w, kind);
            QVERIFY(!grip.isNull());
            // An undone drag leaves a redo history, which the drag keeps.
            w.use(w.bar->select);
            w.g.drag(grip, grip + QPoint(12, 8));
            w.undo();
        } else if (kind == 4) {
            w.use(w.bar->integral);
            grip = w.at(0, 0);
        } else {
            w.use(w.bar->select);
        }
        ZrDrawWidget *drawPage = page(*w.window);
        (void)w.window->collection->grab();
        drawPage->setModified(false);
        const QByteArray before = pageBytes(drawPage);
        const UndoMark mark(drawPage);
        kept = overlayTexts(w.graph());
        w.g.hover(grip);
        w.g.press(grip);
        for (int i = 1; i <= 4; ++i) {
            const QPoint to = grip + QPoint(25 * i, -20 * i);
            w.g.dragTo(to);
        }
        QCOMPARE(w.groups(), mark.group + steps);
        if (steps > 0)
            QVERIFY(overlayTexts(w.graph()) != kept);
        w.g.key(Qt::Key_Escape);
        QCOMPARE(pageBytes(drawPage), before);
        QCOMPARE(UndoMark(drawPage), mark);
        // The new integral's preview goes with it.
        QVERIFY(!w.graph().ui->integralPreview);
        const QPoint end = grip + QPoint(120, -90);
        w.g.dragTo(end);
        w.g.release(end);
        QCOMPARE(pageBytes(drawPage), before);
        QCOMPARE(UndoMark(drawPage), mark);
        QCOMPARE(overlayTexts(w.graph()), kept);
        (void)w.window->collection->grab();
        QCOMPARE(pageBytes(drawPage), before);
        if (mark.redo > 0) {
            w.redo();
            QVERIFY(overlayTexts(w.graph()) != kept);
            w.undo();
        }
        ZrFakeInteraction::active().fileAnswers << path;
        action(*w.window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(!contents(path).isEmpty());
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    auto *figure = dynamic_cast<ZrFigGraph *>(page(*window)->figures.items.value(0));
    QVERIFY(figure);
    QCOMPARE(overlayTexts(figure->graph()), kept);
    window->collection->setModified(false);
}

void TestZrGraphLesson::aGraphDragOutlivesItsDocument_data()
{
    QTest::addColumn<QString>("command");
    for (const char *command : {"Close", "New", "Open...", "Exit"})
        QTest::newRow(command) << QString::fromLatin1(command);
}

/// A marked point dragged by the graph's own tool, with a redo history set
/// aside, when a command closes the document under the held button: the
/// release and Escape after it reach nothing freed (the sanitizer build
/// judges), and a new page takes a drawing.
void TestZrGraphLesson::aGraphDragOutlivesItsDocument()
{
    QFETCH(QString, command);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.zrd"));
    GraphWindow w;
    QVERIFY(w.window->saveFile(path));
    const QPoint grip = addOverlay(w, 0);
    QVERIFY(!grip.isNull());
    w.use(w.bar->select);
    w.g.drag(grip, grip + QPoint(12, 8));
    w.undo();
    w.g.hover(grip);
    w.g.press(grip);
    for (int i = 1; i <= 3; ++i) {
        const QPoint to = grip + QPoint(25 * i, -20 * i);
        w.g.dragTo(to);
    }
    QVERIFY(page(*w.window)->undoList()->stretchOpen());
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    fake.answers = {QMessageBox::No};
    fake.fileAnswers << path;
    action(*w.window, command)->trigger();
    fake.answers.clear();
    const QPoint end = grip + QPoint(100, -80);
    w.g.dragTo(end);
    w.g.release(end);
    w.g.key(Qt::Key_Escape);
    if (command == QLatin1String("Exit")) {
        QVERIFY(!w.window->isVisible());
        return;
    }
    if (w.window->collection->count() == 0)
        action(*w.window, QStringLiteral("New"))->trigger();
    ZrDrawWidget *drawPage = page(*w.window);
    const qsizetype before = drawPage->figures.items.size();
    w.g.tool(ToolLine);
    w.g.drag(QPoint(200, 650), QPoint(500, 700));
    QCOMPARE(drawPage->figures.items.size(), before + 1);
}

/// What the graph's record holds that its recalculation derives (the
/// functions' parsed texts, the overlays' places, the layout rectangle) is
/// current after every change, not after the next paint: a paint changes
/// nothing, after typing functions, the tools' overlays, undo and redo, a
/// new figure's undo, Group and its undo, Ungroup, a style edit and its
/// undo, and reading the saved file.
void TestZrGraphLesson::paintingLeavesTheGraphsRecord()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("painted.zrd"));
    {
        GraphWindow w({QStringLiteral("y=x^2-3"), QStringLiteral("y=sin(x)+x/2")});
        ZrDraw5 &window = *w.window;
        QCOMPARE(paintChanges(window), QString());
        w.type({QStringLiteral("y=x^3/4-x"), QStringLiteral("y=2x+1")});
        QCOMPARE(paintChanges(window), QString());
        w.use(w.bar->table);
        w.g.click(w.at(2, 0));
        QCOMPARE(paintChanges(window), QString());
        w.use(w.bar->markedPoint);
        w.g.click(w.at(1, 3));
        QCOMPARE(paintChanges(window), QString());
        w.use(w.bar->tangentLine);
        w.g.click(w.at(-2, 0));
        QCOMPARE(paintChanges(window), QString());
        w.use(w.bar->integral);
        w.g.drag(w.at(0, 1), w.at(2, 5));
        QCOMPARE(paintChanges(window), QString());
        QCOMPARE(overlayTexts(w.graph()).size(), 4);
        w.use(w.bar->select);
        w.g.drag(w.at(1, 3), w.at(2, 0));
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.redo();
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.redo();
        QCOMPARE(paintChanges(window), QString());
        // The axes panned by a key and zoomed, and the frame stretched by
        // a corner, each undone and redone.
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_PageUp}) {
            w.g.key(key);
            QCOMPARE(paintChanges(window), QString());
            w.undo();
            QCOMPARE(paintChanges(window), QString());
            w.redo();
            QCOMPARE(paintChanges(window), QString());
        }
        const QPoint corner = w.g.toWidget(w.figure->points.mappedPoint(0));
        w.g.drag(corner, corner + QPoint(-40, -30));
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.redo();
        QCOMPARE(paintChanges(window), QString());

        // A line beside the graph, its creation undone and redone.
        w.g.tool(ToolLine);
        w.g.drag(QPoint(800, 150), QPoint(1000, 300));
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.redo();
        QCOMPARE(paintChanges(window), QString());
        w.g.tool(ToolSelect);
        action(window, QStringLiteral("Select All"))->trigger();
        action(window, QStringLiteral("Group"))->trigger();
        QCOMPARE(paintChanges(window), QString());
        // The group stretched by a corner moves the graph's frame.
        ZrFigure *group = page(window)->figures.items.first();
        QVERIFY(group->isGroup);
        const QPoint groupCorner = w.g.toWidget(group->points.mappedPoint(0));
        const QRect frame = graphOn(page(window))->paintRect();
        w.g.drag(groupCorner, groupCorner + QPoint(-30, -20));
        QVERIFY(graphOn(page(window))->paintRect() != frame);
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.redo();
        QCOMPARE(paintChanges(window), QString());
        action(window, QStringLiteral("Ungroup"))->trigger();
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());

        // A style edit of the graph from the style toolbar.
        w.g.click(QPoint(900, 700));
        w.g.click(w.at(-4, 4));
        QCOMPARE(page(window)->firstSelected() != nullptr, true);
        QComboBox *combo = window.lineWidthCombo;
        QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
        QCOMPARE(paintChanges(window), QString());
        w.undo();
        QCOMPARE(paintChanges(window), QString());
        w.redo();
        QCOMPARE(paintChanges(window), QString());
        ZrFakeInteraction::active().fileAnswers << path;
        action(window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(!contents(path).isEmpty());
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    ZrFigGraph *read = graphOn(page(*window));
    QVERIFY(read);
    QCOMPARE(read->graph().userFunctionCount(), 2);
    QCOMPARE(paintChanges(*window), QString());
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QCOMPARE(paintChanges(*window), QString());
    window->collection->setModified(false);
}

/// The constants panel shows every constant some graph of the page uses,
/// whichever graph painted last, and the file keeps that.
void TestZrGraphLesson::everyGraphsConstantsAreShown()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("constants.zrd"));
    const auto shownRows = [](ZrDraw5 &window) {
        QString shown;
        auto *panel
            = dynamic_cast<ZrConstantController *>(window.drawCollection()->constantsPanel());
        for (int i = 0; panel && i < ZrConstantSet::constantCount; ++i)
            if (panel->row(i)->isVisible())
                shown += QLatin1Char("abcdm"[i]);
        return shown;
    };
    const QPoint first(400, 350);
    const QPoint second(900, 250);
    {
        GraphWindow w({QStringLiteral("y=a*x")});
        w.g.tool(ToolFunctionGraph);
        w.g.drag(QPoint(750, 100), QPoint(1050, 400));
        w.g.tool(ToolSelect);
        w.g.click(second);
        w.window->collection->repaint();
        QCOMPARE(shownRows(*w.window), QStringLiteral("a"));
        w.type({QStringLiteral("y=b*x^2")});
        w.g.click(first);
        w.window->collection->repaint();
        QCOMPARE(shownRows(*w.window), QStringLiteral("ab"));
        QVERIFY(w.window->saveFile(path));
        w.type({QStringLiteral("y=x")});
        w.window->collection->repaint();
        QCOMPARE(shownRows(*w.window), QStringLiteral("b"));
        w.undo();
        w.window->collection->repaint();
        QCOMPARE(shownRows(*w.window), QStringLiteral("ab"));
        w.window->collection->setModified(false);
    }
    ZrProgram::finish();
    auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1100, 800);
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->interviewWizard.hide();
    ZrPageGestures g(*window);
    g.click(second);
    window->collection->repaint();
    QCOMPARE(shownRows(*window), QStringLiteral("ab"));
    window->collection->setModified(false);
}

ZR_TEST_MAIN(TestZrGraphLesson)
#include "tst_zrgraphlesson.moc"
