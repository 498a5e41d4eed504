/*
 * Drives the office integration of a drawing window from the office side and from the user's side,
 * and checks what ends up on disk, in the settings and in the window. Most tests build an
 * OfficeFixture, whose fake platform records scripts, so the test itself plays the office program
 * by writing the exchange file, either beforehand or from the onScript hook. The window then opens
 * a companion ".zrd" beside the announced document, merging numbered converted objects into it.
 * Messages, file requests and beeps are read back from the shared fake interaction, and page grid
 * sizes serve as marks that show which pages were loaded and in what order.
 */
#include "ZrOfficeIntegration.h"

#include "GADFactory.h"
#include "ZrEnvironment.h"
#include "ZrFakeOfficePlatform.h"
#include "ZrOfficeScripts.h"
#include "ZrTestDrawWindow.h"
#include "ZrTestFigure.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/stat.h>

namespace {
// Hidden actions are left out and separators become "-", so a whole menu layout can be compared
// with one list of strings.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its caller
// runs on. The macro's bare return is also why the helper has to be void. The bytes are flushed
// when the QFile is destroyed on return.
void writeText(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The "<missing>" marker keeps a file that can't be opened apart from one that is empty, so a
// comparison failure shows which it was.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

/// Writes a document with one page for each mark, the mark kept as the
/// page's grid size.
void writeDocument(const QString &path, const QList<int> &marks)
{
    // A window of its own writes the file, so the page set and current file of the window under
    // test stay as they were.
    ZrTestDrawWindow writer;
    writer.start();
    for (int index = 0; index < marks.size(); ++index) {
        // A started window already has one page, so a page is added only from the second mark on:
        // marks {100, 200} need one newGraphic call.
        if (index > 0)
            writer.newGraphic();
        writer.drawCollection()->currentPage()->grid.size = marks[index];
    }
    QVERIFY(writer.saveFile(path));
}

/// The page marks of the window's document (a new page has 500).
QList<int> pageMarks(const ZrTestDrawWindow &window)
{
    QList<int> marks;
    // The cast is unchecked and relies on each page of a drawing window being a ZrDrawWidget.
    for (ZrGraphicBase *page : window.collection->graphics())
        marks << static_cast<ZrDrawWidget *>(page)->grid.size;
    return marks;
}

/// A window with office integration over a fake platform, a private
/// temporary folder and a folder for office documents.
struct OfficeFixture
{
    // The order of steps matters: settings are reset and the temporary folder moved first, then
    // the component is made and installed, then beforeStart lays out files, and only then does the
    // window start and act on its arguments.
    explicit OfficeFixture(const QStringList &arguments = {},
        std::unique_ptr<ZrOfficePlatform> platform = std::make_unique<ZrFakeOfficePlatform>(),
        const std::function<void(const OfficeFixture &)> &beforeStart = {})
    {
        ZrShellTest::reset();
        // Qt takes the temporary folder from TMPDIR on Unix, so this gives each fixture its own
        // exchange and status files. The folder itself must exist as well, hence the mkpath that
        // follows.
        qputenv("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
        QDir().mkpath(root.filePath(QStringLiteral("tmp")));
        QDir().mkpath(root.filePath(QStringLiteral("docs")));
        // Taken before the platform is moved away. The cast gives null for any other platform, so
        // tests that pass ZrLinuxOfficePlatform must not touch fake.
        fake = dynamic_cast<ZrFakeOfficePlatform *>(platform.get());
        auto component = std::make_unique<ZrOfficeIntegration>(&window, std::move(platform));
        office = component.get();
        window.setOfficeComponent(std::move(component));
        // The last chance to put files in place that the start itself will read, such as the
        // ".temp" file of an embedded object.
        if (beforeStart)
            beforeStart(*this);
        window.start(arguments);
    }

    QString temp(const QString &name) const { return ZrOfficeIntegration::tempFile(name); }
    QString doc(const QString &name) const { return root.filePath(QStringLiteral("docs/") + name); }
    /// The office side announces the document in the exchange file.
    void announce(const QString &path)
    {
        // The line ends in CR LF, which the reader has to strip before using the path. An empty
        // path leaves a file holding nothing but the line end.
        writeText(temp(QLatin1String(ZrOfficeFiles::exchangeFile)), path.toUtf8() + "\r\n");
    }
    ZrFakeInteraction &seam() const { return ZrFakeInteraction::active(); }

    /// Under the settings folder: TMPDIR moves with every fixture.
    QTemporaryDir root {ZrTestApp::settingsFolder() + QStringLiteral("/../office-XXXXXX")};
    // Declared after root so that it is destroyed first, while the folder holding its files still
    // exists.
    ZrTestDrawWindow window;
    // Not owned, and null when the fixture was given a platform of another type.
    ZrFakeOfficePlatform *fake = nullptr;
    // Not owned: the component was handed to the window, so this pointer is good only as long as
    // the window keeps it.
    ZrOfficeIntegration *office = nullptr;
};
} // namespace

// Qt Test runs each private slot as a test; a slot ending in "_data" supplies the rows for the
// slot whose name it extends.
class tst_ZrOfficeIntegration : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test row. The registry is global, so figures registered by one test would
    // otherwise still be there in the next.
    void cleanup() { gFigureRegistry.clear(); }

    void connectCommands_data()
    {
        QTest::addColumn<QByteArray>("slot");
        // Written as plain numbers rather than enum names because the value is also stored in the
        // settings: renumbering the targets would change the meaning of saved settings, and these
        // rows would fail.
        QTest::addColumn<int>("target");
        // Whether the office side leaves an exchange file. Without one the command must end
        // unconnected.
        QTest::addColumn<bool>("officeAnswers");
        QTest::addColumn<QString>("button");
        QTest::newRow("Word") << QByteArray("connectToWord") << 1 << true
                              << "Connect with Word Document";
        QTest::newRow("Word not running")
            << QByteArray("connectToWord") << 1 << false << "Connect with Word Document";
        QTest::newRow("PowerPoint") << QByteArray("connectToPowerpoint") << 2 << true
                                    << "Connect with Powerpoint Presentation";
        QTest::newRow("Pages") << QByteArray("connectToPages") << 3 << true
                               << "Connect with Pages File";
        QTest::newRow("Keynote") << QByteArray("connectToKeynote") << 4 << true
                                 << "Connect with Keynote File";
        QTest::newRow("OneNote") << QByteArray("connectToOneNote") << 6 << true
                                 << "Connect with OneNote";
        QTest::newRow("OneNote without file")
            << QByteArray("connectToOneNote") << 6 << false << "Connect with OneNote";
    }
    void connectCommands()
    {
        QFETCH(QByteArray, slot);
        QFETCH(int, target);
        QFETCH(bool, officeAnswers);
        QFETCH(QString, button);
        OfficeFixture f;
        const QString document = f.doc(QStringLiteral("report.docx"));
        writeText(document, "office");
        // OneNote is connected without a script, so there is no hook to answer from and the file
        // must be there before the command. The other targets answer while their script is being
        // run.
        if (officeAnswers) {
            if (target == ConnectOneNote)
                f.announce(document);
            else
                f.fake->onScript = [&](const QString &) { f.announce(document); };
        }
        // The slot is looked up by name at run time; a misspelt or removed slot makes the call
        // return false and fails here.
        QVERIFY(QMetaObject::invokeMethod(&f.window, slot.constData()));

        const QString folder = tempFolderPath();
        // Word and PowerPoint expect exactly one Windows script, Pages and Keynote exactly one
        // Apple script, and OneNote neither. Comparing both lists in full also catches a script
        // sent to the wrong side.
        const QStringList windows = target == ConnectWord ? QStringList {wordConnectScript(folder)}
            : target == ConnectPowerPoint ? QStringList {powerpointConnectScript(folder)}
                                          : QStringList();
        const QStringList apple = target == ConnectPages ? QStringList {pagesConnectScript(folder)}
            : target == ConnectKeynote ? QStringList {keynoteConnectScript(folder)}
                                       : QStringList();
        QCOMPARE(f.fake->windowsScripts, windows);
        QCOMPARE(f.fake->appleScripts, apple);
        // Without an answer, both the window and the stored default fall back to ConnectNone, yet
        // the button keeps the label of the command that was tried.
        const int connected = officeAnswers ? target : ConnectNone;
        QCOMPARE(int(f.window.connectTarget), connected);
        QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), connected);
        QCOMPARE(f.window.connectMenu->defaultAction()->text(), button);
        QCOMPARE(f.window.connectAction->text(), button);
        QCOMPARE(QFileInfo::exists(document + QStringLiteral(".zrd")), officeAnswers);
        // Holds in either case: an answered connection removes the file it has read, and an
        // unanswered one never had any.
        QVERIFY(!QFileInfo::exists(f.temp(QLatin1String(ZrOfficeFiles::exchangeFile))));
        QVERIFY(f.seam().messages.isEmpty());
        // isVisibleTo tells whether the bar would show if the window were shown, so the check
        // works on a window that isn't on screen. The bar is expected even when no connection came
        // about.
        QVERIFY(f.window.filmStripToolBar->isVisibleTo(&f.window));
        if (officeAnswers) {
            QCOMPARE(f.window.connectedFilePath, document);
            QCOMPARE(f.window.currentFile, document + QStringLiteral(".zrd"));
        }
    }

    void comingBackTakesTheExchangeFile()
    {
        OfficeFixture f;
        const QString document = f.doc(QStringLiteral("slides.odp"));
        writeText(document, "office");
        f.announce(document);
        // An absence of 500 ms is too short to look for the exchange file, while 2000 ms is long
        // enough, so the limit lies between the two.
        f.window.awayMs = 500;
        // A null old widget is how Qt reports focus coming from outside the program.
        f.window.focusChanged(nullptr, &f.window);
        QVERIFY(QFileInfo::exists(f.temp(QLatin1String(ZrOfficeFiles::exchangeFile))));
        f.window.awayMs = 2000;
        f.window.focusChanged(nullptr, &f.window);
        QVERIFY(!QFileInfo::exists(f.temp(QLatin1String(ZrOfficeFiles::exchangeFile))));
        QCOMPARE(f.window.currentFile, document + QStringLiteral(".zrd"));
        QCOMPARE(f.window.connectedFilePath, document);
    }

    void connectAsksToSaveFirst()
    {
        OfficeFixture f;
        f.window.collection->setModified(true);
        // Cancel has to stop the command before anything happens: no script is run and no default
        // is stored.
        f.seam().answers = {QMessageBox::Cancel};
        f.window.connectToWord();
        QCOMPARE(f.seam().messages.size(), 1);
        QVERIFY(f.fake->windowsScripts.isEmpty());
        QVERIFY(!QSettings().contains(QStringLiteral("defaultConnect")));

        // No discards the changes and goes on, so the one script counted below belongs to this
        // second command.
        f.seam().answers = {QMessageBox::No};
        f.window.connectToPowerpoint();
        QCOMPARE(f.fake->windowsScripts.size(), 1);
    }

    void libreOfficeConnectsWithoutFileOrQuestion()
    {
        OfficeFixture f;
        // The modified flag would make connectToWord ask about saving. Here no document is
        // replaced, so there must be no question and the flag has to survive the call.
        f.window.collection->setModified(true);
        f.window.connectToLibreMath();
        QVERIFY(f.seam().messages.isEmpty());
        QVERIFY(f.fake->windowsScripts.isEmpty() && f.fake->appleScripts.isEmpty());
        QCOMPARE(int(f.window.connectTarget), int(ConnectLibreOffice));
        QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 7);
        QCOMPARE(
            f.window.connectAction->text(), QStringLiteral("Connect with LibreOffice/OpenOffice"));
        QVERIFY(f.window.collection->isModified());
    }

    void connectToOtherFile()
    {
        OfficeFixture f;
        // No file answer is queued yet, so the request counts as dismissed: it is logged, but
        // nothing gets connected and no message appears.
        f.window.connectToOther();
        QVERIFY(f.seam().messages.isEmpty());
        QCOMPARE(f.seam().fileRequests, QStringList {"Connect To File|Files (*)"});
        QCOMPARE(int(f.window.connectTarget), int(ConnectNone));

        const QString notes = f.doc(QStringLiteral("notes"));
        writeText(notes, "text");
        f.seam().fileAnswers = {notes};
        f.window.connectToOther();
        QCOMPARE(int(f.window.connectTarget), int(ConnectOtherFile));
        QVERIFY(QFileInfo::exists(notes + QStringLiteral(".zrd")));
        // The connect button keeps its default.
        QVERIFY(!QSettings().contains(QStringLiteral("defaultConnect")));

        f.window.openConnectedFolder();
        QCOMPARE(f.seam().shownInFileManager, QStringList {notes});
        // Breaking the connection also forgets the folder. The next request only beeps, and the
        // file manager list stays at the one entry from before.
        f.window.connectBreak();
        QCOMPARE(int(f.window.connectTarget), int(ConnectNone));
        QVERIFY(!f.window.filmStripToolBar->isVisibleTo(&f.window));
        f.window.openConnectedFolder();
        QCOMPARE(f.seam().beeps, 1);
        QCOMPARE(f.seam().shownInFileManager.size(), 1);
    }

    // connectBreak ends the connection but leaves the default alone, so the plain connect button
    // goes to LibreOffice again.
    void connectButtonTriggersTheDefault()
    {
        OfficeFixture f;
        f.window.connectToLibreMath();
        f.window.connectBreak();
        f.window.connectToFile();
        QCOMPARE(int(f.window.connectTarget), int(ConnectLibreOffice));
    }

    void linuxMenus_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("button");
        const QString file = QStringLiteral("Connect with file...");
        // An invalid QVariant stands for a key that was never stored; the test then writes no
        // setting at all.
        QTest::newRow("absent") << QVariant() << file;
        QTest::newRow("0") << QVariant(0) << file;
        QTest::newRow("Word") << QVariant(1) << file;
        QTest::newRow("PowerPoint") << QVariant(2) << file;
        QTest::newRow("Pages") << QVariant(3) << file;
        QTest::newRow("5") << QVariant(5) << file;
        QTest::newRow("OneNote") << QVariant(6) << file;
        // The only stored value that changes the button. Targets not offered here, and unknown
        // numbers such as 42, fall back to the file entry.
        QTest::newRow("LibreOffice")
            << QVariant(7) << QStringLiteral("Connect with LibreOffice/OpenOffice");
        QTest::newRow("MathML") << QVariant(8) << file;
        QTest::newRow("42") << QVariant(42) << file;
    }
    void linuxMenus()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, button);
        ZrShellTest::reset();
        // The setting has to be written after the reset, which would wipe it, and before the
        // window is made and started.
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("defaultConnect"), stored);
        ZrTestDrawWindow window;
        window.setOfficeComponent(std::make_unique<ZrOfficeIntegration>(
            &window, std::make_unique<ZrLinuxOfficePlatform>()));
        window.start();
        const QStringList connect {"Connect with LibreOffice/OpenOffice", "Connect with file...",
            "Open Containing Folder"};
        QCOMPARE(entries(window.toolsMenu),
            QStringList({"&Preferences...", "&Rerun Initial Preference Selection...", "-"})
                + connect);
        QCOMPARE(entries(window.connectMenu), connect);
        QVERIFY(!entries(window.helpMenu).contains("Integrate Ostrel Products Into Word"));
        // The actions exist on this platform too and are only hidden, so code that uses their
        // pointers needs no platform check.
        for (QAction *hidden : {window.connectWordAction, window.connectPowerpointAction,
                 window.connectOneNoteAction, window.connectPagesAction,
                 window.connectKeynoteAction, window.convertOleAction, window.integrateWordAction})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->text()));
        QCOMPARE(window.connectAction->text(), button);
        QCOMPARE(window.connectMenu->defaultAction()->text(), button);
    }

    void linuxConnectsAndCopiesNothing()
    {
        // With the Linux platform f.fake is null, so only the window and the files are checked.
        OfficeFixture f({}, std::make_unique<ZrLinuxOfficePlatform>());
        const QString document = f.doc(QStringLiteral("report.docx"));
        writeText(document, "office");
        // The menu entry is hidden here, but the slot can still be called. It must do nothing and
        // stay silent.
        f.window.connectToWord();
        QVERIFY(f.seam().messages.isEmpty());
        QCOMPARE(int(f.window.connectTarget), int(ConnectNone));
        QVERIFY(!QFileInfo::exists(document + QStringLiteral(".zrd")));

        // "WORD" installs nothing here and still ends with status 0.
        ZrTestDrawWindow installer;
        installer.setOfficeComponent(std::make_unique<ZrOfficeIntegration>(
            &installer, std::make_unique<ZrLinuxOfficePlatform>()));
        installer.start({QStringLiteral("WORD")});
        QCOMPARE(installer.endedWith, QList<int> {0});
    }

    void companionDocument()
    {
        OfficeFixture f;
        const QString document = f.doc(QStringLiteral("report.docx"));
        writeText(document, "office");
        const QString companion = document + QStringLiteral(".zrd");

        // The line break at the end must not become part of the path; otherwise the companion
        // would get a wrong name.
        QVERIFY(f.office->openRelatedFile(document + QStringLiteral("\n")));
        QVERIFY(QFileInfo::exists(companion));
        // The new companion is saved at once with its single blank page, which carries the default
        // mark 500.
        QCOMPARE(f.window.savedPageCounts.last(), 1);
        QCOMPARE(pageMarks(f.window), QList<int> {500});
        QCOMPARE(f.window.currentFile, companion);

        f.window.drawCollection()->currentPage()->grid.size = 100;
        f.window.newGraphic();
        f.window.drawCollection()->currentPage()->grid.size = 200;
        QVERIFY(f.window.fileSave());
        // Emptying the window first ensures that the marks 100 and 200 seen below come from the
        // saved companion and not from pages still in memory.
        f.window.fileNew();
        QVERIFY(f.office->openRelatedFile(document));
        QCOMPARE(pageMarks(f.window), QList<int>({100, 200}));
        QCOMPARE(f.window.currentFile, companion);
        QCOMPARE(f.window.connectedFilePath, document);
    }

    void convertedObjects_data()
    {
        QTest::addColumn<QString>("folder");
        // Numbers of the converted object files laid out beside the document; "left" gives those
        // that must still exist afterwards.
        QTest::addColumn<QList<int>>("present");
        QTest::addColumn<bool>("damagedFirst");
        QTest::addColumn<QList<int>>("pages");
        QTest::addColumn<QList<int>>("left");
        QTest::newRow("two in order")
            << "docs" << QList<int> {0, 1} << false << QList<int> {100, 200} << QList<int> {};
        // The search ends at the first missing number: 0 is merged and deleted, 1 is absent, so 2
        // is neither read nor removed.
        QTest::newRow("gap after 0000")
            << "docs" << QList<int> {0, 2} << false << QList<int> {100} << QList<int> {2};
        // The folder name contains the digits of the first object's number. Counting up must
        // change the file name only, or object 1 would be looked for in another folder.
        QTest::newRow("0000 in a folder name") << "docs/zrd0000" << QList<int> {0, 1} << false
                                               << QList<int> {100, 200} << QList<int> {};
        // A file that can't be read is reported and kept, so its content isn't lost, and the
        // search still goes on to the next number.
        QTest::newRow("damaged 0000 kept")
            << "docs" << QList<int> {0, 1} << true << QList<int> {200} << QList<int> {0};
    }
    void convertedObjects()
    {
        QFETCH(QString, folder);
        QFETCH(QList<int>, present);
        QFETCH(bool, damagedFirst);
        QFETCH(QList<int>, pages);
        QFETCH(QList<int>, left);
        OfficeFixture f;
        QDir().mkpath(f.root.filePath(folder));
        const QString document = f.root.filePath(folder + QStringLiteral("/report.docx"));
        writeText(document, "office");
        // The mark follows from the number, 100 for index 0 and 200 for index 1, so the page list
        // shows both which files were merged and their order.
        for (int index : present) {
            const QString name = ZrOfficeIntegration::convertedObjectPath(document, index);
            if (index == 0 && damagedFirst)
                writeText(name, "not a document");
            else
                writeDocument(name, {100 * (index + 1)});
        }
        // Clears what writing the object files may have recorded, so that the message count below
        // belongs to openRelatedFile alone.
        f.seam().reset();

        QVERIFY(f.office->openRelatedFile(document));
        QCOMPARE(pageMarks(f.window), pages);
        QList<int> remaining;
        for (int index = 0; index < 4; ++index) {
            if (QFileInfo::exists(ZrOfficeIntegration::convertedObjectPath(document, index)))
                remaining << index;
        }
        QCOMPARE(remaining, left);
        QCOMPARE(f.seam().messages.size(), damagedFirst ? 1 : 0);
        QCOMPARE(f.window.oleMode, qint32(OleNone));
        // The companion holds the merged pages.
        QCOMPARE(f.window.currentFile, document + QStringLiteral(".zrd"));
        // The last save comes after the merge. Its count equals the merged pages alone, so the
        // blank starting page isn't kept beside them.
        QCOMPARE(f.window.savedPageCounts.last(), pages.size());
    }

    void embeddedObject_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QList<int>>("pages");
        // True only when an update could load its object: the window then ends with status 0. In
        // the other rows it stays open for the user.
        QTest::addColumn<bool>("ended");
        const QString document = QStringLiteral("document");
        const QString none = QStringLiteral("none");
        const QString obj = QStringLiteral("obj1");
        QTest::newRow("edit") << "OLEEDIT" << obj << document << QList<int> {100, 200} << false;
        QTest::newRow("update") << "OLEUPDATE" << obj << document << QList<int> {100, 200} << true;
        QTest::newRow("update, file missing")
            << "OLEUPDATE" << obj << none << QList<int> {500} << false;
        QTest::newRow("new") << "OLENEW" << obj << none << QList<int> {500} << false;
        // A leftover ".temp" is no object of a start without a name.
        QTest::newRow("update without a name, leftover file")
            << "OLEUPDATE" << QString() << document << QList<int> {500} << false;
        QTest::newRow("edit, damaged file")
            << "OLEEDIT" << obj << QStringLiteral("damaged") << QList<int> {500} << false;
    }
    void embeddedObject()
    {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(QString, object);
        QFETCH(QList<int>, pages);
        QFETCH(bool, ended);
        const QString file = name + QStringLiteral(".temp");
        QStringList arguments {mode};
        // An empty name is left out instead of being passed as an empty argument, so that row
        // starts with the mode alone while the leftover file is called just ".temp".
        if (!name.isEmpty())
            arguments << name;
        // The object file must exist before the start, which reads it. Both strings are captured
        // by value, and the fixture comes in as a parameter because f is still being constructed.
        OfficeFixture f(arguments, std::make_unique<ZrFakeOfficePlatform>(),
            [object, file](const OfficeFixture &fixture) {
                if (object == QLatin1String("document"))
                    writeDocument(fixture.temp(file), {100, 200});
                else if (object == QLatin1String("damaged"))
                    writeText(fixture.temp(file), QByteArray(64, 'x'));
            });
        const QString path = f.temp(file);
        QCOMPARE(pageMarks(f.window), pages);
        QCOMPARE(f.window.endedWith, ended ? QList<int> {0} : QList<int> {});
        // Also holds in the rows where no file was laid out, so there the start has to create it.
        QVERIFY(QFileInfo::exists(path));
        // A window that stays open edits the object's own file and saves it automatically, which
        // also applies when the file was missing or damaged.
        if (!ended) {
            QVERIFY(f.window.autoSaveDocument);
            QCOMPARE(f.window.currentFile, path);
        }
    }

    // The office side learns the outcome from two bytes, "UP" for accepted and "NO" for rejected;
    // the second tick replaces the first. The test window records each end instead of quitting, so
    // both fit in one test.
    void oleStatusBytes()
    {
        OfficeFixture f({QStringLiteral("OLEEDIT"), QStringLiteral("obj2")});
        const QString status = f.temp(QLatin1String(ZrOfficeFiles::oleStatusFile));
        f.window.greenTick();
        QCOMPARE(readBytes(status), QByteArray("UP"));
        f.window.redCross();
        QCOMPARE(readBytes(status), QByteArray("NO"));
        QCOMPARE(f.window.endedWith, QList<int>({0, 0}));
    }

    void extraction()
    {
        OfficeFixture f;
        const QString document = f.doc(QStringLiteral("converted.docx"));
        writeText(document, "office");
        f.fake->onScript = [&](const QString &script) {
            // Two scripts are expected, extraction first and then the normal connection, and they
            // are told apart by their full text. The finished file is written last, when both
            // objects are in place.
            if (script == wordExtractScript(tempFolderPath())) {
                writeText(f.temp(QLatin1String(ZrOfficeFiles::extractFile)), document.toUtf8());
                writeDocument(ZrOfficeIntegration::convertedObjectPath(document, 0), {300});
                writeDocument(ZrOfficeIntegration::convertedObjectPath(document, 1), {400});
                writeText(f.temp(QLatin1String(ZrOfficeFiles::extractFinishedFile)), "Finished");
            } else {
                f.announce(document);
            }
        };
        f.window.extractFromWordOLE();
        QCOMPARE(f.fake->windowsScripts.size(), 2);
        QCOMPARE(int(f.window.connectTarget), int(ConnectWord));
        // Connecting to the announced document merges the two extracted objects, 300 from number 0
        // and 400 from number 1.
        QCOMPARE(pageMarks(f.window), QList<int>({300, 400}));
        for (const char *name : {ZrOfficeFiles::extractFile, ZrOfficeFiles::extractFinishedFile})
            QVERIFY(!QFileInfo::exists(f.temp(QLatin1String(name))));
        QVERIFY(!QFileInfo::exists(ZrOfficeIntegration::convertedObjectPath(document, 0)));
    }

    void extractionGoesOnAfterTheLimit()
    {
        OfficeFixture f;
        // Shortens the waiting for the finished file, which never comes here, so the test takes
        // about 200 ms.
        f.office->extractPollMs = 20;
        f.office->extractLimitMs = 200;
        QElapsedTimer clock;
        clock.start();
        f.window.extractFromWordOLE();
        // Only the lower bound is checked, since a busy machine may take longer. After the limit
        // the connect script still runs, giving two scripts, but nobody announces a document and
        // the target stays ConnectNone.
        QVERIFY(clock.elapsed() >= 200);
        QCOMPARE(f.fake->windowsScripts.size(), 2);
        QCOMPARE(int(f.window.connectTarget), int(ConnectNone));
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void templateCopy()
    {
        OfficeFixture f;
        QCOMPARE(ZrOfficeIntegration::wordTemplateNames(),
            QStringList({"ZrGraph.dotm", "ZrDraw.dotm", "ZrEquation.dotm", "ZrStat.dotm",
                "ZrPlus.dotm", "ZrTools.dotm"}));
        const QString source = f.root.filePath(QStringLiteral("templates/"));
        const QString target = f.root.filePath(QStringLiteral("startup/"));
        QDir().mkpath(source);
        QDir().mkpath(target);
        // Just three of the six templates exist in the source. The absent ones must be skipped
        // without a message.
        for (const char *name : {"ZrGraph.dotm", "ZrDraw.dotm", "ZrStat.dotm"})
            writeText(source + QLatin1String(name), QByteArray("new ") + name);
        // A template already in the startup folder is never overwritten, so "kept" must survive.
        // That leaves three files in the target: two copied and this one.
        writeText(target + QStringLiteral("ZrDraw.dotm"), "kept");
        f.office->templateFolder = source;
        f.fake->startupFolder = target;
        f.window.copyWordTemplateFileToUserProfile();
        QCOMPARE(
            readBytes(target + QStringLiteral("ZrGraph.dotm")), QByteArray("new ZrGraph.dotm"));
        QCOMPARE(readBytes(target + QStringLiteral("ZrDraw.dotm")), QByteArray("kept"));
        QCOMPARE(readBytes(target + QStringLiteral("ZrStat.dotm")), QByteArray("new ZrStat.dotm"));
        QCOMPARE(QDir(target).entryList(QDir::Files).size(), 3);
        QVERIFY(f.seam().messages.isEmpty());

        // The default source is the folder above the program's.
        ZrOfficeIntegration fresh(&f.window, std::make_unique<ZrLinuxOfficePlatform>());
        // The default is worked out in the constructor and ends in a slash, because file names are
        // appended to it directly.
        QDir above(QCoreApplication::applicationDirPath());
        above.cdUp();
        QCOMPARE(fresh.templateFolder, above.path() + QLatin1Char('/'));
    }

    void unsafeExchangeFilesOpenNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder") << "folder" << QString();
        QTest::newRow("fifo") << "fifo" << QString();
        QTest::newRow("relative path")
            << "relative"
            << "Unable to connect to docs/report.docx.  The file was not found.";
        // The path lies in the fixture's temporary folder, which isn't known while the rows are
        // built, so the test fills in %1 later.
        QTest::newRow("missing file") << "missing"
                                      << "Unable to connect to %1.  The file was not found.";
        QTest::newRow("empty line") << "empty"
                                    << "Unable to connect.  Please ensure that the application "
                                       "you wish to connect to is running and the desired file "
                                       "is open.";
    }
    void unsafeExchangeFilesOpenNothing()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        OfficeFixture f;
        const QString exchange = f.temp(QLatin1String(ZrOfficeFiles::exchangeFile));
        const QString missing = f.doc(QStringLiteral("gone.docx"));
        // This document really exists, so the relative row shows that "docs/report.docx" isn't
        // resolved against its folder; no companion may appear beside it.
        writeText(f.doc(QStringLiteral("report.docx")), "office");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(exchange));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(exchange).constData(), 0600), 0);
        else if (kind == "relative")
            f.announce(QStringLiteral("docs/report.docx"));
        else if (kind == "missing")
            f.announce(missing);
        else
            f.announce(QString());
        // A snapshot of the calls made so far. After the command only updateMainToolBar may have
        // been added, which rules out any attempt to open or save a document.
        const QString before = f.window.calls.join('|');

        // OneNote is used because it runs no script, so the outcome depends on the exchange file
        // alone.
        f.window.connectToOneNote();
        QCOMPARE(int(f.window.connectTarget), int(ConnectNone));
        QCOMPARE(f.window.calls.join('|'), before + QStringLiteral("|updateMainToolBar"));
        QCOMPARE(f.window.collection->count(), 1);
        QVERIFY(f.window.currentFile.isEmpty());
        QStringList shown;
        for (const auto &entry : f.seam().messages)
            shown << entry.text;
        // Only one row has the placeholder, and QString::arg warns when there is none to replace.
        if (message.contains(QLatin1String("%1")))
            message = message.arg(missing);
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList {message});
        QVERIFY(!QFileInfo::exists(f.doc(QStringLiteral("report.docx.zrd"))));
        if (kind == "fifo")
            QVERIFY(!QFileInfo::exists(exchange));
    }

    void unofferedTargetReturnsThroughTheClipboard()
    {
        OfficeFixture f;
        // Word is left out of the offered targets, although the document below claims to be
        // connected to it.
        f.fake->offered = {ConnectOtherFile, ConnectLibreOffice};
        registerTestFigures();
        auto *figure = new ZrTestFigure;
        gFigureRegistry.registerFigure(figure);
        figure->place(ZrVector(3000, 3000), ZrVector(9000, 6000));
        f.window.drawCollection()->currentPage()->addFigure(figure);
        // Read from a document written elsewhere.
        f.window.connectTarget = ConnectWord;
        // With no way to reach Word, the picture goes to the clipboard, no script runs and no
        // picture file is written. The connection itself is kept, so the document loses nothing.
        f.window.greenTick();
        QVERIFY(f.fake->windowsScripts.isEmpty());
        QVERIFY(!QFileInfo::exists(f.temp(QStringLiteral("zrgtemp.png"))));
        QVERIFY(!QApplication::clipboard()->image().isNull());
        QCOMPARE(int(f.window.connectTarget), int(ConnectWord));

        // Once Word is offered, the same tick takes the other route: it writes the picture file
        // and runs the insert script that refers to the temporary folder.
        f.fake->offered << ConnectWord;
        f.window.greenTick();
        QCOMPARE(f.fake->windowsScripts, QStringList {wordInsertScript(tempFolderPath())});
        QVERIFY(QFileInfo::exists(f.temp(QStringLiteral("zrgtemp.png"))));
    }
};

// The test class is declared in a source file, so its meta-object code has to be included after
// it; without that the slots couldn't be found and the program wouldn't link.
ZR_TEST_MAIN(tst_ZrOfficeIntegration)
#include "tst_zrofficeintegration.moc"
