#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"

#include "GADFactory.h"
#include "ZrFakeInteraction.h"
#include "ZrFigure.h"
#include "ZrTestApp.h"

#include <QTemporaryDir>
#include <QTest>

using namespace ZrProgramTest;

namespace {
/// The figures alive: those the window's pages and clipboard own, and any
/// made apart from them. Pages deleted later than at once go first.
int heldFigures(ZrDraw5 &window)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ZrDrawCollection *document = window.drawCollection();
    int held = document->clipboardRegistry.liveCount() + gFigureRegistry.liveCount();
    for (ZrGraphicBase *graphic : document->graphics())
        held += qobject_cast<ZrDrawWidget *>(graphic)->figureRegistry.liveCount();
    return held;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
} // namespace

/// Documents opened one after another, refused or closed, give their
/// figures back; what the open document, its undo and the clipboard hold
/// stays.
class TestZrDocumentMemory : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrFakeInteraction::active(); }
    void cleanup() { ZrProgram::finish(); }

    void documentsOpenedAgainAndAgainStaySmall()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lesson.zrd"));
        const QString damaged = dir.filePath(QStringLiteral("damaged.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(900, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (int i = 0; i < 3; ++i)
            draw(
                *window, QStringLiteral("Line"), QPoint(50, 50 + 60 * i), QPoint(200, 70 + 60 * i));
        page(*window)->setTool(ToolSelect);
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        const QByteArray saved = contents(path);
        write(damaged, saved.left(saved.size() - 40));

        // The first line copied: the clipboard outlives every document.
        ZrDrawWidget *first = page(*window);
        first->clearSelection();
        first->selection.append(first->figures.items.first());
        action(*window, QStringLiteral("Copy"))->trigger();
        QVERIFY(window->openDocument(path));
        const int afterOneRead = heldFigures(*window);
        for (int i = 0; i < 4; ++i)
            QVERIFY(window->openDocument(path));
        QCOMPARE(heldFigures(*window), afterOneRead);
        const QByteArray shown = pageBytes(page(*window));

        // A line deleted, refused reads, then undo: the deleted line that
        // only the undo holds is still there.
        page(*window)->clearSelection();
        page(*window)->selection.append(page(*window)->figures.items.last());
        QTest::keyClick(window->collection, Qt::Key_Delete);
        for (int i = 0; i < 4; ++i) {
            fake.messages.clear();
            QVERIFY(!window->openDocument(damaged));
            QCOMPARE(fake.messages.size(), 1);
        }
        QCOMPARE(heldFigures(*window), afterOneRead);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(page(*window)), shown);

        // The clipboard's line pastes into the next document.
        QVERIFY(window->openDocument(path));
        const int lines = int(page(*window)->figures.items.size());
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(int(page(*window)->figures.items.size()), lines + 1);
        page(*window)->updateAll();
        QVERIFY(!window->collection->grab().isNull());

        // Closed, only the clipboard's copy is left.
        window->collection->setModified(false);
        QVERIFY(window->fileClose());
        QCOMPARE(heldFigures(*window), 1);
        QCOMPARE(window->drawCollection()->clipboardRegistry.liveCount(), 1);
        action(*window, QStringLiteral("New"))->trigger();
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(int(page(*window)->figures.items.size()), 1);
    }

    void copiesAgainAndAgainKeepNoFigures_data()
    {
        QTest::addColumn<bool>("reopening");
        QTest::newRow("copy") << false;
        QTest::newRow("open, copy, close") << true;
    }

    /// A document of two statistics graphs and a group (a function graph
    /// and a line), all selected and copied many times, alone or between
    /// Open and Close: the figures alive stay as many as after the first
    /// round, and the last copy still pastes.
    void copiesAgainAndAgainKeepNoFigures()
    {
        QFETCH(bool, reopening);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graphs.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Function Graph"), QPoint(50, 50), QPoint(300, 250));
        draw(*window, QStringLiteral("Line"), QPoint(350, 50), QPoint(450, 250));
        action(*window, QStringLiteral("Select All"))->trigger();
        action(*window, QStringLiteral("Group"))->trigger();
        for (const int x : {50, 400}) {
            action(*window, QStringLiteral("Statistics Graph"))->trigger();
            drag(*window, QPoint(x, 350), QPoint(x + 250, 600));
        }
        page(*window)->setTool(ToolSelect);
        QCOMPARE(page(*window)->figures.items.size(), 3);
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();

        const auto round = [&] {
            if (reopening)
                QVERIFY(window->openDocument(path));
            action(*window, QStringLiteral("Select All"))->trigger();
            action(*window, QStringLiteral("Copy"))->trigger();
            QCOMPARE(window->drawCollection()->clipboard.items.size(), 3);
            if (reopening) {
                window->collection->setModified(false);
                QVERIFY(window->fileClose());
            }
        };
        round();
        const int afterOne = heldFigures(*window);
        QVERIFY(afterOne >= 3);
        for (int i = 0; i < 30; ++i)
            round();
        QCOMPARE(heldFigures(*window), afterOne);

        if (window->collection->count() == 0)
            action(*window, QStringLiteral("New"))->trigger();
        const int before = int(page(*window)->figures.items.size());
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(int(page(*window)->figures.items.size()), before + 3);
        window->collection->setModified(false);
    }
};

ZR_TEST_MAIN(TestZrDocumentMemory)
#include "tst_zrdocumentmemory.moc"
