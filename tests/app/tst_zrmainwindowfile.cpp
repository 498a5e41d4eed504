/*
 * Runs the file commands of the main window against real files in a temporary folder and the
 * stored settings, then compares the pages, title, recent list and bytes on disk. Dialog answers
 * are queued in ZrFakeInteraction before a command; when none is left, a file dialog counts as
 * cancelled. The window's savedPageCounts tells how often it saved and with how many pages. Tests
 * that vary the command itself pass it as a Command column, so one body can check the same rules
 * after each of them.
 */
#include "ZrMainWindow.h"

#include "ZrGraphicThumbnails.h"
#include "ZrTestDrawWindow.h"

#include <QFile>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {
using Command = std::function<void(ZrTestDrawWindow &, const QString &folder)>;

// An unreadable file gives the same empty result as an empty one, so a caller has to know that the
// file was written before it compares contents.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the stored list, which may differ from the menu: shownRecentEntries() gives what the user
// sees.
QStringList recentList()
{
    return QSettings().value(QStringLiteral("recentFileList")).toStringList();
}

/// The inode and modification time of a file: a file replaced or written
/// again changes one of them.
QString fileStamp(const QString &path)
{
    struct stat info = {};
    // Failure gives an empty stamp. Two empty stamps compare equal, so a test for "not rewritten"
    // first has to check that its stamp is not empty.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return QString();
    // The parts are only joined for an equality test. The nanoseconds are not padded, so stamps
    // can't be ordered or read as decimal numbers.
    return QStringLiteral("%1:%2.%3")
        .arg(info.st_ino)
        .arg(info.st_mtim.tv_sec)
        .arg(info.st_mtim.tv_nsec);
}

QStringList shownRecentEntries(const ZrMainWindow &window)
{
    QStringList texts;
    // Entries without a file are hidden rather than removed, so hidden actions are skipped and
    // menu order is kept.
    for (const QAction *action : window.recentFileActions) {
        if (action->isVisible())
            texts << action->text();
    }
    return texts;
}

/// A window with three pages saved to folder/connected.zrd as a connected
/// document (the file saves itself on every change).
QString saveConnectedDocument(ZrTestDrawWindow &window, const QString &folder)
{
    window.start();
    window.newGraphic();
    window.newGraphic();
    window.connectTarget = ConnectWord;
    window.connectedFilePath = QStringLiteral("report.docx");
    const QString path = folder + QStringLiteral("/connected.zrd");
    // The save comes before auto save is switched on, so the file starts out with all three pages.
    // An empty result tells the caller that this save failed.
    if (!window.saveFile(path))
        return QString();
    window.autoSaveDocument = true;
    return path;
}
} // namespace

// Lets QTest::addColumn and QFETCH carry a Command. The macro has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Command)

/// The file commands: the save question, new, open, merge, close, save as,
/// the title, the recent files, and switching and deleting pages.
class TestZrMainWindowFile : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every data row as well, so answers and messages of one row don't leak into the
    // next.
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

    // The rows fix the order of decisions: the question comes first, and Cancel ends everything,
    // even with auto save on. After that a save happens for Yes or for auto save, so No with auto
    // save still counts one save. A failed save turns the result to false.
    void maybeSave_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("autoSave");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saveWorks");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("saves");
        // NoButton marks the rows in which no question is expected; no answer is queued for them.
        const int none = QMessageBox::NoButton;
        QTest::newRow("unchanged") << false << false << none << true << true << 0;
        QTest::newRow("unchanged, auto save") << false << true << none << true << true << 1;
        QTest::newRow("unchanged, auto save fails") << false << true << none << false << false << 0;
        QTest::newRow("yes") << true << false << int(QMessageBox::Yes) << true << true << 1;
        QTest::newRow("yes, save fails")
            << true << false << int(QMessageBox::Yes) << false << false << 0;
        QTest::newRow("no") << true << false << int(QMessageBox::No) << true << true << 0;
        QTest::newRow("no, auto save still saves")
            << true << true << int(QMessageBox::No) << true << true << 1;
        QTest::newRow("cancel") << true << false << int(QMessageBox::Cancel) << true << false << 0;
        QTest::newRow("cancel, auto save")
            << true << true << int(QMessageBox::Cancel) << true << false << 0;
    }
    void maybeSave()
    {
        QFETCH(bool, modified);
        QFETCH(bool, autoSave);
        QFETCH(int, answer);
        QFETCH(bool, saveWorks);
        QFETCH(bool, result);
        QFETCH(int, saves);

        ZrTestDrawWindow window;
        window.start();
        // A name is set in advance so that saving needs no file dialog. In the failing rows it
        // lies in the folder "no", which doesn't exist.
        window.currentFile
            = folder.path() + (saveWorks ? QStringLiteral("/a.zrd") : QStringLiteral("/no/a.zrd"));
        window.autoSaveDocument = autoSave;
        window.collection->currentGraphic()->setModified(modified);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        if (answer != QMessageBox::NoButton)
            fake.answers = {QMessageBox::StandardButton(answer)};
        QCOMPARE(window.maybeSave(), result);
        // Failed saves are not counted: the rows whose save fails expect 0.
        QCOMPARE(window.savedPageCounts.size(), saves);
        // The question is recognised by its text and not by the mere presence of a message, so a
        // report about a failed save is not taken for it.
        const bool asked = !fake.messages.isEmpty()
            && fake.messages.first().text.startsWith(QLatin1String("The file has been modified."));
        QCOMPARE(asked, modified);
        if (asked) {
            QCOMPARE(fake.messages.first().title, QStringLiteral("Zr Draw"));
            QCOMPARE(fake.messages.first().buttons,
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        }
    }

    void newAndNewEmpty()
    {
        ZrTestDrawWindow window;
        window.start();
        window.newGraphic();
        window.newGraphic();
        // Picks another tool than the first, to show that a new document also goes back to tool 0.
        window.toolActions[3]->setChecked(true);
        window.fileNew();
        QCOMPARE(window.collection->count(), 1);
        // The film strip keeps its own list of pages, which has to shrink together with the
        // collection.
        QCOMPARE(window.filmStrip->thumbs->graphics().size(), 1);
        QVERIFY(window.toolActions[0]->isChecked());
        QCOMPARE(window.windowTitle(), QStringLiteral("Zr Draw 5 - Zr Draw.zrd"));
        window.fileNewEmpty();
        QCOMPARE(window.collection->count(), 0);
        // Without pages the current index is -1, so code that uses it has to expect that value.
        QCOMPARE(window.collection->currentIndex(), -1);
        QVERIFY(window.filmStrip->thumbs->graphics().isEmpty());
    }

    void cancelKeepsTheDocument()
    {
        ZrTestDrawWindow window;
        window.start();
        window.newGraphic();
        window.collection->setModified(true);
        // Two answers are queued because New and Close each ask once. Both have to stop, leaving
        // the page from start() and the added one.
        ZrFakeInteraction::active().answers = {QMessageBox::Cancel, QMessageBox::Cancel};
        window.fileNew();
        QVERIFY(!window.fileClose());
        QCOMPARE(window.collection->count(), 2);
    }

    /// New, Open and the recent files after a connected document: the
    /// file the user worked on stays as it was saved.
    void commandsNeverWriteTheEmptiedDocument_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("pages");
        QTest::addColumn<bool>("kept");
        QTest::newRow("new") << Command([](ZrTestDrawWindow &w, const QString &) { w.fileNew(); })
                             << 1 << false;
        QTest::newRow("close, then add a page") << Command(
            [](ZrTestDrawWindow &w, const QString &) {
                // QVERIFY returns from the lambda only, not from the test. The failure is still
                // recorded, and the checks in the test body go on.
                QVERIFY(w.fileClose());
                w.newGraphic();
            }) << 1 << false;
        // The file can't be read, so the three pages and auto save stay as they were. A command
        // may drop the old document only once the new one has been loaded.
        QTest::newRow("open a missing file") << Command([](ZrTestDrawWindow &w, const QString &f) {
            ZrFakeInteraction::active().fileAnswers = {f + QStringLiteral("/missing.zrd")};
            w.fileOpen();
        }) << 3 << true;
        QTest::newRow("open another file") << Command([](ZrTestDrawWindow &w, const QString &f) {
            const QString other = f + QStringLiteral("/other.zrd");
            {
                // The inner scope destroys the writing window before the other one opens the file.
                // The writer has only the page from start(), hence one page after opening.
                ZrTestDrawWindow writer;
                writer.start();
                QVERIFY(writer.saveFile(other));
            }
            ZrFakeInteraction::active().fileAnswers = {other};
            w.fileOpen();
        }) << 1 << false;
        QTest::newRow("recent missing file") << Command([](ZrTestDrawWindow &w, const QString &f) {
            QSettings().setValue(
                QStringLiteral("recentFileList"), QStringList {f + QStringLiteral("/gone.zrd")});
            // The settings were changed directly, so the actions have to be refreshed before the
            // first one leads to the missing file.
            w.updateRecentFileActions();
            w.recentFileActions[0]->trigger();
        }) << 3 << true;
    }
    void commandsNeverWriteTheEmptiedDocument()
    {
        QFETCH(Command, command);
        QFETCH(int, pages);
        // A file that cannot be read keeps the connected document as it was.
        QFETCH(bool, kept);

        ZrTestDrawWindow window;
        const QString path = saveConnectedDocument(window, folder.path());
        QVERIFY(!path.isEmpty());
        // Taken before the command, so that any later write that changes the file shows as a
        // difference in bytes.
        const QByteArray saved = contents(path);
        command(window, folder.path());
        QCOMPARE(contents(path), saved);
        // Saving all three pages again is allowed, as the contents stay the same. A count of 0 or
        // 1 would mean that auto save had run on a document already emptied or replaced.
        for (int count : window.savedPageCounts)
            QCOMPARE(count, 3);
        QCOMPARE(window.collection->count(), pages);
        // Auto save belongs to the connected document. It has to go off when that document is
        // replaced, or the next change would be saved on behalf of the wrong one.
        QCOMPARE(window.autoSaveDocument, kept);
        QVERIFY(!window.collection->isModified());
    }

    void newAfterAConnectedDocumentIsAFreshDocument()
    {
        ZrTestDrawWindow window;
        const QString path = saveConnectedDocument(window, folder.path());
        window.fileNew();
        QCOMPARE(window.collection->count(), 1);
        QVERIFY(!window.collection->isModified());
        QVERIFY(window.currentFile.isEmpty());
        QCOMPARE(window.windowTitle(), QStringLiteral("Zr Draw 5 - Zr Draw.zrd"));
        // The nameless new document adds no entry, and the connected file stays listed.
        QCOMPARE(recentList(), QStringList {path});
    }

    void recentFilesKeepNineWithoutDuplicates()
    {
        ZrTestDrawWindow window;
        window.start();
        // Ten names go into a list of nine. The newest comes first, so f10 to f2 remain and f1
        // drops out.
        for (int i = 1; i <= 10; ++i)
            window.setCurrentFile(QStringLiteral("/d/f%1.zrd").arg(i));
        QStringList expected;
        for (int i = 10; i >= 2; --i)
            expected << QStringLiteral("/d/f%1.zrd").arg(i);
        QCOMPARE(recentList(), expected);
        // The menu text holds the position as a keyboard shortcut and the bare file name; the full
        // path is kept in the action's data.
        QCOMPARE(shownRecentEntries(window).first(), QStringLiteral("&1 f10.zrd"));
        QCOMPARE(shownRecentEntries(window).last(), QStringLiteral("&9 f2.zrd"));
        QCOMPARE(window.recentFileActions[8]->data().toString(), QStringLiteral("/d/f2.zrd"));
        QVERIFY(window.recentFilesSeparator->isVisible());

        // A name already in the list moves to the front instead of being added twice, so the size
        // stays at nine.
        window.setCurrentFile(QStringLiteral("/d/f5.zrd"));
        QCOMPARE(recentList().first(), QStringLiteral("/d/f5.zrd"));
        QCOMPARE(recentList().count(QStringLiteral("/d/f5.zrd")), 1);
        QCOMPARE(recentList().size(), 9);
        QCOMPARE(window.windowTitle(), QStringLiteral("Zr Draw 5 - /d/f5.zrd"));
    }

    void savingAgainWritesTheDocumentAlone()
    {
        ZrTestDrawWindow window;
        window.start();
        const QString first = folder.filePath(QStringLiteral("again.zrd"));
        const QString second = folder.filePath(QStringLiteral("other.zrd"));
        QVERIFY(window.saveFile(first));
        const QString settingsFile = QSettings().fileName();
        const QString listed = fileStamp(settingsFile);
        // An empty stamp would let the later comparison pass even if the settings file did not
        // exist.
        QVERIFY(!listed.isEmpty());
        const QString document = fileStamp(first);
        QTest::qWait(5); // a rewrite within the clock's step would keep the time
        QVERIFY(window.saveFile(first));
        // The second save has to write the document, although neither its name nor its pages
        // changed.
        QVERIFY(fileStamp(first) != document);
        // The name already heads the list, so there is nothing to store and the settings file must
        // not be touched.
        QCOMPARE(fileStamp(settingsFile), listed);
        QCOMPARE(recentList(), QStringList {first});
        QCOMPARE(shownRecentEntries(window), QStringList {QStringLiteral("&1 again.zrd")});
        // A new name changes the list, which is written.
        QVERIFY(window.saveFile(second));
        QVERIFY(fileStamp(settingsFile) != listed);
        QCOMPARE(recentList(), QStringList({second, first}));
    }

    // "stored" is the list before the command, "list" the stored one after it and "shown" the
    // menu. The last two can differ, because refreshing the menu skips bad entries without storing
    // the result.
    void recentFilesHoldNoEmptyEntry_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<Command>("command");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("shown");
        const QStringList two {"/d/a.zrd", "/d/b.zrd"};
        QTest::newRow("new") << two
                             << Command([](ZrTestDrawWindow &w, const QString &) { w.fileNew(); })
                             << two << QStringList({"&1 a.zrd", "&2 b.zrd"});
        QTest::newRow("failed load") << two << Command([](ZrTestDrawWindow &w, const QString &f) {
            w.loadFile(f + QStringLiteral("/missing.zrd"));
            w.updateRecentFileActions();
        }) << two << QStringList({"&1 a.zrd", "&2 b.zrd"});
        QTest::newRow("embedded object saves its file")
            << two << Command([](ZrTestDrawWindow &w, const QString &) {
                   w.oleMode = OleEdit;
                   // Naming a file while it is edited as an embedded object takes it off the list
                   // instead of moving it to the front: of a.zrd and b.zrd only b.zrd is left.
                   w.setCurrentFile(QStringLiteral("/d/a.zrd"));
                   QCOMPARE(w.windowTitle(), QStringLiteral("Zr Draw 5 - Inserted Object"));
                   w.oleMode = OleNone;
                   w.updateRecentFileActions();
               })
            << QStringList {"/d/b.zrd"} << QStringList {"&1 b.zrd"};
        // The entry "/d/" has no file name and is hidden like the empty ones. Numbers count the
        // shown entries, so a.zrd gets 1 although it is stored second.
        QTest::newRow("stored empty entry")
            << QStringList({"", "/d/a.zrd", "", "/d/"})
            << Command([](ZrTestDrawWindow &w, const QString &) { w.updateRecentFileActions(); })
            << QStringList({"", "/d/a.zrd", "", "/d/"}) << QStringList {"&1 a.zrd"};
        // New stores the list again, and this time the empty entry is really dropped.
        QTest::newRow("stored empty entry, then new")
            << QStringList({"", "/d/a.zrd"})
            << Command([](ZrTestDrawWindow &w, const QString &) { w.fileNew(); })
            << QStringList {"/d/a.zrd"} << QStringList {"&1 a.zrd"};
    }
    void recentFilesHoldNoEmptyEntry()
    {
        QFETCH(QStringList, stored);
        QFETCH(Command, command);
        QFETCH(QStringList, list);
        QFETCH(QStringList, shown);

        ZrTestDrawWindow window;
        window.start();
        // Stored after start(), so the window has not seen these entries and the command has to
        // deal with them itself.
        QSettings().setValue(QStringLiteral("recentFileList"), stored);
        command(window, folder.path());
        QCOMPARE(recentList(), list);
        QCOMPARE(shownRecentEntries(window), shown);
    }

    void aFailedLoadKeepsThePagesAndTheName()
    {
        ZrTestDrawWindow window;
        window.start();
        window.setCurrentFile(QStringLiteral("/d/a.zrd"));
        // The pointer is kept to show that the very same page object survives, not an equal page
        // made anew.
        ZrGraphicBase *page = window.collection->currentGraphic();
        QVERIFY(!window.loadFile(folder.path() + QStringLiteral("/missing.zrd")));
        QCOMPARE(window.collection->count(), 1);
        QCOMPARE(window.collection->currentGraphic(), page);
        QCOMPARE(window.currentFile, QStringLiteral("/d/a.zrd"));
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QVERIFY(ZrFakeInteraction::active().messages.at(0).text.contains(
            QLatin1String("the file was not found")));
        // The pointer is null when no override cursor is set, so a busy cursor left behind on the
        // failure path would be caught here.
        QVERIFY(!QApplication::overrideCursor());
    }

    // The suffix is added only to a name that has none. "drawing.v2" counts as having one and is
    // kept as typed.
    void saveAsAddsTheSuffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "drawing"
                                   << "drawing.zrd";
        QTest::newRow("own suffix") << "drawing.zrd"
                                    << "drawing.zrd";
        QTest::newRow("other suffix") << "drawing.v2"
                                      << "drawing.v2";
    }
    void saveAsAddsTheSuffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        ZrTestDrawWindow window;
        window.start();
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.fileAnswers = {folder.filePath(chosen)};
        QVERIFY(window.fileSaveAs());
        QVERIFY(QFile::exists(folder.filePath(written)));
        QCOMPARE(window.currentFile, folder.filePath(written));
        QCOMPARE(fake.fileRequests, QStringList {"Save File|Zr Draw (*.zrd)"});
        QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(), folder.path());
    }

    void cancellingSaveAsKeepsTheFolder()
    {
        ZrTestDrawWindow window;
        window.start();
        QSettings().setValue(QStringLiteral("lastDirectory"), QStringLiteral("/somewhere"));
        // No file answer is queued, so the dialog is cancelled. It opened in the remembered
        // folder, and that setting must not change.
        QVERIFY(!window.fileSaveAs());
        QCOMPARE(ZrFakeInteraction::active().fileFolders, QStringList {"/somewhere"});
        QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(),
            QStringLiteral("/somewhere"));
    }

    void mergeAppendsAndReports()
    {
        const QString path = folder.filePath(QStringLiteral("two.zrd"));
        {
            ZrTestDrawWindow writer;
            writer.start();
            writer.newGraphic();
            QVERIFY(writer.saveFile(path));
        }
        ZrTestDrawWindow window;
        window.start();
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.fileAnswers = {path};
        // Switched on to show that merging turns it off again; otherwise the file already open
        // would be overwritten with the merged pages.
        window.autoSaveDocument = true;
        window.fileMerge();
        // One page of the window plus two from the file.
        QCOMPARE(window.collection->count(), 3);
        QVERIFY(!window.autoSaveDocument);
        QCOMPARE(fake.messages.last().title, QStringLiteral("Merge File"));
        QCOMPARE(fake.messages.last().text, QStringLiteral("2 graphics merged from ") + path);

        // A file that can't be read adds no page but still gets its report, with a count of 0.
        window.merge(folder.filePath(QStringLiteral("missing.zrd")), true);
        QCOMPARE(window.collection->count(), 3);
        QVERIFY(fake.messages.last().text.startsWith(QLatin1String("0 graphics merged from ")));
    }

    void mergingNothingIntoAnEmptyDocumentMakesAPage()
    {
        ZrTestDrawWindow window;
        window.start();
        // Leaves no page at all, so the single page counted below can only come from the merge.
        window.fileNewEmpty();
        window.merge(folder.filePath(QStringLiteral("missing.zrd")), false);
        QCOMPARE(window.collection->count(), 1);
        // The save asked for a name, which the fake cancels.
        QCOMPARE(ZrFakeInteraction::active().fileRequests.size(), 1);
    }

    void deletingAPageFromTheFilmStrip()
    {
        ZrTestDrawWindow window;
        window.start();
        window.newGraphic();
        window.newGraphic();
        window.changeSelection(window.collection->graphics().at(1));
        QPointer<ZrGraphicBase> doomed = window.collection->graphics().at(1);
        // The strip has a selection of its own, and confirmDelete() works on that one, so it is
        // set as well as the window's current page.
        window.filmStrip->thumbs->setSelected(1);
        ZrFakeInteraction::active().answers = {QMessageBox::Yes};
        window.filmStrip->thumbs->confirmDelete();
        QCOMPARE(window.collection->count(), 2);
        QVERIFY(!window.collection->graphics().contains(doomed.data()));
        // Page 1 of 0 to 2 was deleted, and the page before it becomes current.
        QCOMPARE(window.collection->currentIndex(), 0);
        // The page is deleted with a deferred event, which normally waits for the event loop.
        // Sending it here makes the deletion happen now, so that the QPointer turns null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(doomed.isNull());
    }

    void switchingPagesRestoresTheirWindowSize()
    {
        ZrTestDrawWindow window;
        window.start();
        window.newGraphic();
        ZrGraphicBase *first = window.collection->graphics().at(0);
        ZrGraphicBase *second = window.collection->graphics().at(1);
        // The second page is current at this point, so this size belongs to it and is stored in
        // its windowRect on the switch to the first page.
        window.resize(900, 600);
        window.changeSelection(first);
        QCOMPARE(second->windowRect.size(), QSize(900, 600));
        QCOMPARE(first->pageIndex, 0);
        window.resize(700, 400);
        window.changeSelection(second);
        QCOMPARE(window.size(), QSize(900, 600));
        QCOMPARE(second->pageIndex, 1);
        window.changeSelection(first);
        QCOMPARE(window.size(), QSize(700, 400));
        // A null page is ignored and the current one stays.
        window.changeSelection(nullptr);
        QCOMPARE(window.collection->currentGraphic(), first);
    }

    void undoAndRedoReachTheCurrentPage()
    {
        ZrTestDrawWindow window;
        window.start();
        QSignalSpy spy(&window, &ZrMainWindow::undoRedoCalled);
        window.editUndo();
        window.editRedo();
        QCOMPARE(spy.count(), 2);
        window.fileNewEmpty();
        // Without a page the commands have to return quietly: the count stays at 2 and nothing is
        // dereferenced.
        window.editUndo();
        window.editSelectAll();
        QCOMPARE(spy.count(), 2);
    }

private:
    // Shared by all tests and rows, so names such as missing.zrd, gone.zrd and the folder "no"
    // must never be created here: several tests rely on their absence.
    QTemporaryDir folder;
};

ZR_TEST_MAIN(TestZrMainWindowFile)
#include "tst_zrmainwindowfile.moc"
