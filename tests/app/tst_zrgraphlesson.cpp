#include "ZrGraphLessonWindow.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrGQuickEntryPage.h"
#include "ZrGraphEditorToolbar.h"
#include "ZrGraphProperties5.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrUndoList.h"

#include <QBuffer>
#include <QDataStream>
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
    void aDraggedOverlayIsUndoneMoveByMove_data();
    void aDraggedOverlayIsUndoneMoveByMove();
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

/// A drag of an overlay with the graph's select tool is undone with the
/// page, one step for each move of the drag: undoing them all puts it back
/// where it was, redoing them where it was dropped.
void TestZrGraphLesson::aDraggedOverlayIsUndoneMoveByMove_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("marked point") << 0;
    QTest::newRow("table of values") << 1;
    QTest::newRow("tangent line") << 2;
    QTest::newRow("integral") << 3;
}

void TestZrGraphLesson::aDraggedOverlayIsUndoneMoveByMove()
{
    QFETCH(int, kind);
    GraphWindow w;
    QPoint grip;
    if (kind == 0) {
        w.use(w.bar->markedPoint);
        w.g.click(w.at(1, 1));
        QCOMPARE(w.graph().markedPoints.count(), 1);
        grip = w.at(1, 1);
    } else if (kind == 2) {
        w.use(w.bar->tangentLine);
        w.g.click(w.at(-1, 1));
        QCOMPARE(w.graph().tangentLines.count(), 1);
        grip = w.at(-1, 1);
    } else if (kind == 3) {
        w.use(w.bar->integral);
        w.g.drag(w.at(0, 0), w.at(2, 4));
        QCOMPARE(w.graph().integrals.count(), 1);
        grip = w.at(1, 0.5);
    } else {
        w.use(w.bar->table);
        w.g.click(w.at(-3, 9));
        QCOMPARE(w.graph().tables.count(), 1);
        // Tables are hit where they were last painted.
        w.window->collection->grab();
        const QPoint corner = w.graph().tables.item(0)->position;
        const double scale = w.figure->figureScale();
        grip = w.g.toWidget(ZrVector((corner.x() + 10) * scale, (corner.y() + 10) * scale));
    }
    const QStringList before = overlayTexts(w.graph());
    const int groups = w.groups();
    w.use(w.bar->select);
    w.g.drag(grip, grip + QPoint(80, -60));
    const QStringList dropped = overlayTexts(w.graph());
    QVERIFY(dropped != before);
    // The gesture moves four times.
    QCOMPARE(w.groups(), groups + 4);
    for (int i = 0; i < 4; ++i)
        w.undo();
    QCOMPARE(overlayTexts(w.graph()), before);
    QCOMPARE(w.groups(), groups);
    for (int i = 0; i < 4; ++i)
        w.redo();
    QCOMPARE(overlayTexts(w.graph()), dropped);
}

ZR_TEST_MAIN(TestZrGraphLesson)
#include "tst_zrgraphlesson.moc"
