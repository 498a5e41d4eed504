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
/// Figures the registry still holds.
int heldFigures()
{
    int held = 0;
    for (int id = 0; id < gFigureRegistry.size(); ++id)
        held += gFigureRegistry.figureAt(id) ? 1 : 0;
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
        const int afterOneRead = heldFigures();
        for (int i = 0; i < 4; ++i)
            QVERIFY(window->openDocument(path));
        QCOMPARE(heldFigures(), afterOneRead);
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
        QCOMPARE(heldFigures(), afterOneRead);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(page(*window)), shown);

        // The clipboard's line pastes into the next document.
        QVERIFY(window->openDocument(path));
        const int lines = int(page(*window)->figures.items.size());
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(int(page(*window)->figures.items.size()), lines + 1);
        page(*window)->updateAll();
        QVERIFY(!window->collection->grab().isNull());

        // Closed, only the clipboard's figures and those they name are left.
        const int open = heldFigures();
        window->collection->setModified(false);
        QVERIFY(window->fileClose());
        QVERIFY(heldFigures() < open);
        QCOMPARE(heldFigures(), int(window->drawCollection()->figuresInUse().size()));
        action(*window, QStringLiteral("New"))->trigger();
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(int(page(*window)->figures.items.size()), 1);
    }
};

ZR_TEST_MAIN(TestZrDocumentMemory)
#include "tst_zrdocumentmemory.moc"
