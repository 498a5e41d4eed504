#include "ZrGraphLessonWindow.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrConstantController.h"
#include "ZrConstantWidget.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGraph.h"
#include "ZrFigGroup.h"
#include "ZrFigStat.h"
#include "ZrFilmStrip.h"
#include "ZrGraphicThumbnails.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStatProperties.h"
#include "ZrTestApp.h"

#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

using namespace ZrProgramTest;

namespace {
/// Paints the document through its own paint calls: every figure of the
/// current page is touched.
void paint(ZrDraw5 &window)
{
    ZrRecordingPaintDevice device(window.collection->size(), window.collection->logicalDpiY());
    QPainter painter(&device);
    window.collection->paintView(&painter);
}

ZrConstantWidget *constantRow(ZrDraw5 &window, int index)
{
    auto *panel = qobject_cast<ZrConstantController *>(window.drawCollection()->constantsPanel());
    return panel ? panel->row(index) : nullptr;
}

/// Deletes the page at index through the film strip, as the user does
/// (its cross or Delete, then Yes), and lets the deferred deletion run.
void deletePage(ZrDraw5 &window, int index)
{
    window.filmStrip->thumbs->setSelected(index);
    ZrFakeInteraction::active().answers << QMessageBox::Yes;
    window.filmStrip->thumbs->confirmDelete();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// The first function graph among the figures and their groups' children.
ZrFigGraph *graphIn(const QVector<ZrFigure *> &figures)
{
    for (ZrFigure *figure : figures) {
        if (auto *graph = dynamic_cast<ZrFigGraph *>(figure))
            return graph;
        if (auto *group = dynamic_cast<ZrFigGroup *>(figure))
            if (ZrFigGraph *graph = graphIn(group->children))
                return graph;
    }
    return nullptr;
}

const QPoint lineStart(760, 150);
const QPoint lineEnd(950, 320);
} // namespace

/// The figures of a page are its own: closing, opening, merging, deleting
/// a page and quitting free exactly what they close, and the clipboard's
/// copies hold nothing of the page they came from, so a paste after any of
/// them reaches nothing freed (the sanitizer build with freed-memory fill
/// judges).
class TestZrFigureOwnership : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString lesson;

private slots:
    void initTestCase()
    {
        ZrFakeInteraction::active().reset();
        lesson = dir.filePath(QStringLiteral("lesson.zrd"));
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Line"), QPoint(100, 400), QPoint(300, 450));
        draw(*window, QStringLiteral("Rectangle"), QPoint(400, 400), QPoint(600, 550));
        page(*window)->setTool(ToolSelect);
        ZrFakeInteraction::active().fileAnswers << lesson;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(contents(lesson).size() > 100);
        window.reset();
        ZrProgram::finish();
    }
    void init() { ZrFakeInteraction::active().reset(); }
    void cleanup() { ZrProgram::finish(); }

    void pasteAfterEveryCommand_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("command");
        const QStringList states = {QStringLiteral("a group with a graph and a line copied"),
            QStringLiteral("the page copied from deleted"), QStringLiteral("a constant animating"),
            QStringLiteral("the statistics editor open")};
        const QStringList commands
            = {QStringLiteral("Close"), QStringLiteral("New"), QStringLiteral("Open"),
                QStringLiteral("Merge"), QStringLiteral("Delete Page"), QStringLiteral("Exit")};
        for (const QString &state : states)
            for (const QString &command : commands)
                QTest::newRow(qPrintable(state + QStringLiteral(", ") + command))
                    << state << command;
    }

    /// A group of a function graph and a line is copied, the window is left
    /// in a state, a command closes, replaces or deletes the page, then the
    /// group is pasted and the page used: the pasted graph takes the
    /// constants of the page it lands on, and nothing touches a freed
    /// figure or constant set.
    void pasteAfterEveryCommand()
    {
        QFETCH(QString, state);
        QFETCH(QString, command);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        GraphWindow w({QStringLiteral("y=a x^2+b")});
        ZrDraw5 &window = *w.window;
        ZrPageGestures &g = w.g;
        if (state == QLatin1String("a constant animating")) {
            ZrConstantWidget *a = constantRow(window, 0);
            QVERIFY(a);
            a->findChild<QPushButton *>(QStringLiteral("animate"))->click();
            QVERIFY(page(window)->constants.animating);
        }
        draw(window, QStringLiteral("Line"), lineStart, lineEnd);
        g.tool(ToolSelect);
        action(window, QStringLiteral("Select All"))->trigger();
        QCOMPARE(page(window)->selectionCount(), 2);
        action(window, QStringLiteral("Group"))->trigger();
        QCOMPARE(page(window)->figures.items.size(), 1);
        action(window, QStringLiteral("Select All"))->trigger();
        action(window, QStringLiteral("Copy"))->trigger();
        // The copies are the clipboard's, with constants of its own that do
        // not animate.
        ZrDrawCollection *document = window.drawCollection();
        QCOMPARE(document->clipboard.items.size(), 1);
        QVERIFY(document->clipboardRegistry.holds(document->clipboard.items.first()));
        ZrFigGraph *copied = graphIn(document->clipboard.items);
        QVERIFY(copied);
        QVERIFY(document->clipboardRegistry.holds(copied));
        QVERIFY(copied->constantSet == &document->clipboardConstants);
        QVERIFY(copied->graph().constants() == &document->clipboardConstants);
        QVERIFY(!document->clipboardConstants.animating);
        if (state == QLatin1String("a constant animating"))
            QTest::qWait(ZrConstantSet::intervalForSpeed(page(window)->constants.speed) * 2);

        if (state == QLatin1String("the page copied from deleted")) {
            action(window, QStringLiteral("Add Graphic to File"))->trigger();
            QCOMPARE(window.collection->count(), 2);
            deletePage(window, 0);
            QCOMPARE(window.collection->count(), 1);
            QVERIFY(page(window));
            QCOMPARE(page(window)->figures.items.size(), 0);
        } else if (state == QLatin1String("the statistics editor open")) {
            g.tool(ToolStatGraph);
            g.drag(QPoint(150, 620), QPoint(450, 780));
            auto *stat = dynamic_cast<ZrFigStat *>(page(window)->figures.items.last());
            QVERIFY(stat);
            g.tool(ToolSelect);
            g.click(QPoint(300, 700));
            QCOMPARE(page(window)->firstSelected(), stat);
            g.rightClick(QPoint(300, 700));
            QVERIFY(stat->propertiesDialog());
            QVERIFY(stat->propertiesDialog()->isVisible());
        }

        fake.answers = {QMessageBox::No};
        if (command == QLatin1String("Close")) {
            action(window, QStringLiteral("Close"))->trigger();
            QCOMPARE(window.collection->count(), 0);
        } else if (command == QLatin1String("New")) {
            action(window, QStringLiteral("New"))->trigger();
            QCOMPARE(page(window)->figures.items.size(), 0);
        } else if (command == QLatin1String("Open")) {
            fake.fileAnswers << lesson;
            action(window, QStringLiteral("Open..."))->trigger();
            QCOMPARE(page(window)->figures.items.size(), 2);
        } else if (command == QLatin1String("Merge")) {
            const int pages = window.collection->count();
            fake.fileAnswers << lesson;
            action(window, QStringLiteral("Merge a File..."))->trigger();
            QCOMPARE(window.collection->count(), pages + 1);
            // The merged page is left and every other page deleted.
            while (window.collection->count() > 1)
                deletePage(window, 0);
        } else if (command == QLatin1String("Delete Page")) {
            while (window.collection->count() > 0)
                deletePage(window, 0);
            // Nothing on screen acts on a page that is gone.
            QVERIFY(!window.graphEditorBar->isVisible());
            QVERIFY(!window.textEditorBar->isVisible());
        } else {
            action(window, QStringLiteral("Exit"))->trigger();
            QVERIFY(!window.isVisible());
            w.window.reset();
            return;
        }
        fake.answers.clear();
        QVERIFY(!window.graphEditorBar->isVisible());
        if (window.collection->count() == 0) {
            // Deleting pages changed the document: New asks first.
            fake.answers = {QMessageBox::No};
            action(window, QStringLiteral("New"))->trigger();
            QCOMPARE(window.collection->count(), 1);
        }

        // The paste lands on the page there is now, with its constants.
        ZrDrawWidget *target = page(window);
        const int before = int(target->figures.items.size());
        action(window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(int(target->figures.items.size()), before + 1);
        ZrFigGraph *pasted = graphIn({target->figures.items.last()});
        QVERIFY(pasted);
        QVERIFY(pasted->constantSet == &target->constants);
        QVERIFY(pasted->graph().constants() == &target->constants);
        paint(window);

        // Further use: the pasted group is ungrouped, the graph selected,
        // its editor shown, copied and pasted again; undo and redo walk it.
        target->clearSelection();
        target->selection.append(target->figures.items.last());
        action(window, QStringLiteral("Ungroup"))->trigger();
        paint(window);
        action(window, QStringLiteral("Select All"))->trigger();
        action(window, QStringLiteral("Copy"))->trigger();
        action(window, QStringLiteral("Paste"))->trigger();
        paint(window);
        for (int i = 0; i < 3; ++i)
            action(window, QStringLiteral("Undo"))->trigger();
        paint(window);
        for (int i = 0; i < 3; ++i)
            action(window, QStringLiteral("Redo"))->trigger();
        QTest::qWait(20);
        paint(window);
        // The window made every figure on a page or the clipboard.
        QCOMPARE(gFigureRegistry.liveCount(), 0);
        window.collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrFigureOwnership)
#include "tst_zrfigureownership.moc"
