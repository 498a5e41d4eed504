/*
 * Qt Test cases that check the window's actions, the menus built from them, the connect button and
 * the film-strip toolbar. A recording window replaces the slots by overrides that note their own
 * names, so triggering an action shows which slot it reaches; the menu cases use the plain test
 * window and turn each menu into a list of texts. Actions are looked up by name through a table at
 * the end. Stored settings and the help component have to be in place before start(), because the
 * actions and menus take their state from them there.
 */
#include "ZrMainWindow.h"

#include "ZrTestDrawWindow.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

namespace {
// Writes an override that appends its own name to calls: ZR_RECORD(fileNew) becomes a void
// fileNew() that adds "fileNew". The names in the test tables must therefore match the method
// names letter for letter, and override makes the build fail if the base has no such virtual
// method.
#define ZR_RECORD(slot)                                                                            \
    void slot() override                                                                           \
    {                                                                                              \
        calls << QStringLiteral(#slot);                                                            \
    }
// The same for slots that return bool, since an override must keep the return type. It reports
// success, so a caller that looks at the result carries on.
#define ZR_RECORD_BOOL(slot)                                                                       \
    bool slot() override                                                                           \
    {                                                                                              \
        calls << QStringLiteral(#slot);                                                            \
        return true;                                                                               \
    }

/// Records every slot the base actions reach instead of running it.
class RecordingWindow : public ZrTestDrawWindow
{
public:
    // An action whose slot is not replaced here would run the inherited one. toolsPreferences,
    // which preferencesAction is expected to reach, is not in this list, so its entry in calls has
    // to come from ZrTestDrawWindow.
    ZR_RECORD(newGraphic)
    ZR_RECORD(newCopyGraphic)
    ZR_RECORD(fileNew)
    ZR_RECORD(fileOpen)
    ZR_RECORD(fileMerge)
    ZR_RECORD_BOOL(fileClose)
    ZR_RECORD_BOOL(fileSave)
    ZR_RECORD_BOOL(fileSaveAs)
    ZR_RECORD_BOOL(fileSaveAsSVG)
    ZR_RECORD_BOOL(fileExport)
    ZR_RECORD(filePrint)
    ZR_RECORD(editCopy)
    ZR_RECORD(editCut)
    ZR_RECORD(editPaste)
    ZR_RECORD(greenTick)
    ZR_RECORD(redCross)
    ZR_RECORD(connectToFile)
    ZR_RECORD(editUndo)
    ZR_RECORD(editRedo)
    ZR_RECORD(helpReadFile)
    ZR_RECORD(helpReadPDF)
    ZR_RECORD(helpReadQuickRef)
    ZR_RECORD(helpReadWhatsNew)
    ZR_RECORD(helpRegisterOstrelNews)
    ZR_RECORD(helpRegisterEmailTutes)
    ZR_RECORD(helpCheckForUpdates)
    ZR_RECORD(copyWordTemplateFileToUserProfile)
    ZR_RECORD(connectToWord)
    ZR_RECORD(connectToPowerpoint)
    ZR_RECORD(connectToOneNote)
    ZR_RECORD(connectToPages)
    ZR_RECORD(connectToKeynote)
    ZR_RECORD(connectToLibreMath)
    ZR_RECORD(connectToMathML)
    ZR_RECORD(connectToLatex)
    ZR_RECORD(connectToOther)
    ZR_RECORD(connectBreak)
    ZR_RECORD(openConnectedFolder)
    ZR_RECORD(extractFromWordOLE)
    ZR_RECORD(about)
    ZR_RECORD(openRecentFile)
    ZR_RECORD(editSelectAll)
    ZR_RECORD(rerunInterview)

protected:
    // QWidget::close() is not virtual, so the exit action is caught one step later, in the event
    // that close() sends. Ignoring the event keeps the window from closing.
    void closeEvent(QCloseEvent *event) override
    {
        calls << QStringLiteral("close");
        event->ignore();
    }
};

/// A help component that has only some of its files.
class PartialHelp : public ZrHelpComponent
{
public:
    // Takes bare file names without a directory, as helpFileExists compares them that way.
    explicit PartialHelp(QStringList present) : files(std::move(present)) { }
    // Cuts the path down to its last part, so the test does not depend on the folder in which the
    // window looks: any path ending in /zrd5.chm matches "zrd5.chm". The comparison is
    // case-sensitive.
    bool helpFileExists(const QString &path) override
    {
        return files.contains(QFileInfo(path).fileName());
    }
    // The readers do nothing, because the tests that use this component look at which entries are
    // listed and whether they are enabled, and never open a file.
    void readFile() override { }
    void readPDF() override { }
    void readWhatsNew() override { }
    void readQuickRef() override { }
    void registerOstrelNews() override { }
    void registerEmailTutes() override { }
    void checkForUpdates() override { }
    QStringList files;
};

/// The texts of a menu's visible entries, "-" for a separator, ">" before
/// a submenu's title.
QStringList entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        // Leaves out hidden actions, so a list holds what the user could see. Each visible
        // separator gives its own dash, even next to another one.
        if (!action->isVisible())
            continue;
        // A separator is tested first because its text says nothing useful. Mnemonic marks stay in
        // the text, so the Save As submenu comes out as ">&Save As" and expected lists must
        // contain the ampersand.
        if (action->isSeparator())
            texts << QStringLiteral("-");
        else if (action->menu())
            texts << QLatin1Char('>') + action->text();
        else
            texts << action->text();
    }
    return texts;
}

// Declared here for the tests and defined below the class; both unnamed namespaces in one source
// file are the same namespace.
QAction *field(ZrMainWindow &window, const QString &name);

// The start of the Help menu when no help file is listed. It ends with a separator, so whatever is
// appended to it must not begin with another one.
const QStringList helpEntriesWithoutFiles {
    "Register for Ostrel Newsletter", "Register for Email Tutorials", "Check for Updates", "-"};
} // namespace

/// The base window's actions, its menus in ordinary use and while an
/// embedded object is edited, the connect button and the film-strip
/// toolbar.
class TestZrMainWindowActions : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        QVERIFY(ZrShellTest::noModalDialog());
        ZrDrawingTestState::reset();
    }

    void baseActions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("slot");
        // An empty key sequence, equal to the shortcut of an action that has none.
        const QKeySequence none;
        // The action's name serves both as the row's tag, so that a failure names the action, and
        // as the key that field() looks up. The last column is the text expected in calls.
        const auto row
            = [](const char *name, const char *text, QKeySequence key, const char *slot) {
                  QTest::newRow(name) << QString(name) << QString(text) << key << QString(slot);
              };
        row("addGraphicAction", "Add Graphic to File", none, "newGraphic");
        row("addCopyGraphicAction", "Add Copy of Current Graphic to File", none, "newCopyGraphic");
        row("newAction", "New", none, "fileNew");
        // A standard key stands for the platform's own binding, so the expected shortcut changes
        // with the platform along with the action's. Where a platform binds nothing to a key, both
        // sides are empty.
        row("openAction", "Open...", QKeySequence::Open, "fileOpen");
        row("mergeAction", "Merge a File...", none, "fileMerge");
        row("closeAction", "Close", QKeySequence::Close, "fileClose");
        row("saveAction", "Save", QKeySequence::Save, "fileSave");
        row("printAction", "Print", QKeySequence::Print, "filePrint");
        row("copyAction", "Copy", QKeySequence::Copy, "editCopy");
        row("cutAction", "Cut", QKeySequence::Cut, "editCut");
        row("pasteAction", "Paste", QKeySequence::Paste, "editPaste");
        // The only shortcut in this table that is spelled out instead of taken from the standard
        // keys.
        row("copyGraphicAndReturnAction", "Copy Graphic and Return", QKeySequence("Ctrl+R"),
            "greenTick");
        row("returnWithoutUpdateAction", "Return without Update", none, "redCross");
        row("undoAction", "&Undo", QKeySequence::Undo, "editUndo");
        row("redoAction", "&Redo", QKeySequence::Redo, "editRedo");
        row("helpFileAction", "Read &Help File", none, "helpReadFile");
        row("manualAction", "Read &Manual (PDF)", none, "helpReadPDF");
        row("quickReferenceAction", "Read &Quick Reference (PDF)", none, "helpReadQuickRef");
        row("whatsNewAction", "Read &What's New (PDF)", none, "helpReadWhatsNew");
        row("newsletterAction", "Register for Ostrel Newsletter", none, "helpRegisterOstrelNews");
        row("emailTutorialsAction", "Register for Email Tutorials", none, "helpRegisterEmailTutes");
        row("checkForUpdatesAction", "Check for Updates", none, "helpCheckForUpdates");
        row("integrateWordAction", "Integrate Ostrel Products Into Word", none,
            "copyWordTemplateFileToUserProfile");
        row("connectWordAction", "Connect with Word Document", none, "connectToWord");
        row("connectPowerpointAction", "Connect with Powerpoint Presentation", none,
            "connectToPowerpoint");
        row("connectOneNoteAction", "Connect with OneNote", none, "connectToOneNote");
        row("connectPagesAction", "Connect with Pages File", none, "connectToPages");
        row("connectKeynoteAction", "Connect with Keynote File", none, "connectToKeynote");
        row("connectLibreOfficeAction", "Connect with LibreOffice/OpenOffice", none,
            "connectToLibreMath");
        row("connectMathMlAction", "Connect with MathML", none, "connectToMathML");
        row("connectLatexAction", "Connect with LaTeX", none, "connectToLatex");
        row("connectFileAction", "Connect with file...", none, "connectToOther");
        row("breakConnectionAction", "Break Connection", none, "connectBreak");
        row("openContainingFolderAction", "Open Containing Folder", none, "openConnectedFolder");
        row("convertOleAction", "Convert OLE Graphics in Word Document", none,
            "extractFromWordOLE");
        row("aboutAction", "About Zr Draw...", none, "about");
        // The slot is "close" because RecordingWindow notes that word in its close event.
        row("exitAction", "E&xit", QKeySequence::Quit, "close");
        row("selectAllAction", "Select &All", QKeySequence::SelectAll, "editSelectAll");
        row("preferencesAction", "&Preferences...", QKeySequence::Preferences, "toolsPreferences");
        row("rerunInterviewAction", "&Rerun Initial Preference Selection...", none,
            "rerunInterview");
    }
    void baseActions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, slot);

        RecordingWindow window;
        window.start();
        QAction *action = field(window, name);
        // field() gives null for a name it does not know; stopping here keeps the lines below from
        // using a null pointer.
        QVERIFY(action);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->shortcut(), shortcut);
        // The update check is the only action in the table that holds an on/off state; a check
        // mark on any other one fails here.
        QCOMPARE(action->isCheckable(), name == QLatin1String("checkForUpdatesAction"));
        // A QObject deletes its children, so the parent decides that the action lives as long as
        // the window.
        QCOMPARE(action->parent(), &window);
        // start() has already filled calls with its own steps. Without this the comparison below
        // would see them too.
        window.calls.clear();
        // Disabled actions of missing components still name their slot.
        action->setEnabled(true);
        // trigger() does nothing on a disabled action, hence the enabling above. The comparison
        // then wants exactly one entry, so an action wired twice fails as well as one wired to the
        // wrong slot.
        action->trigger();
        QCOMPARE(window.calls, QStringList {slot});
    }

    void saveAsActions()
    {
        RecordingWindow window;
        window.start();
        QStringList formats;
        QStringList reached;
        // Builds two lists in step: the format each action carries as its data and the slot it
        // reaches. Clearing calls in each round makes an action add just its own entry.
        for (QAction *action : window.saveAsActions) {
            formats << action->data().toString();
            window.calls.clear();
            action->trigger();
            reached << window.calls;
        }
        QCOMPARE(formats, QStringList({"ZRD", "SVG", "BMP", "JPG", "PNG", "TIF"}));
        // ZRD and SVG have slots of their own, while the four bitmap formats share fileExport. An
        // action that reached no slot, or two, would change the length of the list.
        QCOMPARE(reached,
            QStringList({"fileSaveAs", "fileSaveAsSVG", "fileExport", "fileExport", "fileExport",
                "fileExport"}));
        // The separate pointer must name the same object as the second list entry, so that
        // changing one changes the other.
        QCOMPARE(window.saveAsSvgAction, window.saveAsActions.at(1));
        QCOMPARE(entries(window.saveAsMenu),
            QStringList({"Zr Draw File", "-", "SVG...", "BMP...", "JPG...", "PNG...", "TIF..."}));
        // The recent-file entries trigger the recent-file command.
        window.calls.clear();
        // Index 8 is the ninth entry, so the array has to hold at least nine actions, all made by
        // the time start() returns.
        window.recentFileActions[8]->trigger();
        QCOMPARE(window.calls, QStringList {"openRecentFile"});
    }

    void checkForUpdatesFollowsItsSetting_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("checked");
        // An invalid QVariant stands for a setting that was never written. The check mark is then
        // on, the same as for a stored true.
        QTest::newRow("absent") << QVariant() << true;
        QTest::newRow("true") << QVariant(true) << true;
        QTest::newRow("false") << QVariant(false) << false;
    }
    void checkForUpdatesFollowsItsSetting()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, checked);
        ZrTestDrawWindow window;
        // start() has not run yet, so the names must be set by hand before QSettings() is used.
        // They have to equal the ones start() sets, or the window would read a different store and
        // miss the value.
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
        QCoreApplication::setApplicationName(QStringLiteral("Zr Draw 5"));
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("Updates/CheckForUpdates"), stored);
        window.start();
        QCOMPARE(window.checkForUpdatesAction->isChecked(), checked);
    }

    void menus_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QStringList>("tools");
        QTest::addColumn<QStringList>("help");
        // The row below uses tail.mid(1), which drops the leading dash, since the list in front
        // already ends with one. The Help menu thus ends with "Check for Updates", "-", the Word
        // entry, "-" and the About entry.
        const QStringList tail {
            "-", "Integrate Ostrel Products Into Word", "-", "About Zr Draw..."};
        QTest::newRow("ordinary use")
            << QStringList()
            << QStringList(
                   {"New", "Add Graphic to File", "Add Copy of Current Graphic to File", "Open...",
                       "Merge a File...", "Close", "Save", ">&Save As", "Print", "-", "E&xit"})
            << QStringList({"&Preferences...", "&Rerun Initial Preference Selection...", "-",
                   "Connect with Word Document", "Connect with Powerpoint Presentation",
                   "Connect with file...", "Open Containing Folder",
                   "Convert OLE Graphics in Word Document"})
            << helpEntriesWithoutFiles + QStringList(tail.mid(1));
        // Editing an embedded object leaves just saving in the File menu and the preferences in
        // the Tools menu. The Word entry and its separator are gone from Help, so About follows
        // the first separator directly.
        QTest::newRow("embedded object")
            << QStringList {"OLEEDIT", "obj.dat"} << QStringList({"Save", ">&Save As"})
            << QStringList {"&Preferences..."}
            << helpEntriesWithoutFiles + QStringList {"About Zr Draw..."};
    }
    void menus()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, file);
        QFETCH(QStringList, tools);
        QFETCH(QStringList, help);

        ZrTestDrawWindow window;
        window.start(arguments);
        QCOMPARE(entries(window.fileMenuWidget), file);
        // The Edit menu and the menu bar are compared with fixed lists, as they must be the same
        // for both rows.
        QCOMPARE(entries(window.editMenu),
            QStringList({"&Undo", "&Redo", "-", "Copy", "Cut", "Paste", "Select &All"}));
        QCOMPARE(entries(window.toolsMenu), tools);
        QCOMPARE(entries(window.helpMenu), help);
        QStringList bar;
        for (const QAction *action : window.menuBar()->actions())
            bar << action->text();
        QCOMPARE(bar, QStringList({"&File", "&Edit", "&Tools", "&Help"}));
        // The connect button has its drop-down menu in ordinary use only; an empty argument list
        // marks that row.
        QCOMPARE(window.connectAction->menu() != nullptr, arguments.isEmpty());
    }

    void cutAndPasteOnlyWhenAsked()
    {
        ZrTestDrawWindow window;
        window.start();
        QMenu edit;
        window.editMenu = &edit;
        // start() has already filled the window's menus. Empty ones take their place so that the
        // call below does not add its entries to the existing lists; as children of the window
        // these are deleted with it.
        window.saveAsMenu = new QMenu(&window);
        window.fileMenuWidget = new QMenu(&window);
        window.toolsMenu = new QMenu(&window);
        window.helpMenu = new QMenu(&window);
        window.connectMenu = new QMenu(&window);
        // With false the Edit menu comes out without Cut and Paste, while the menus built during
        // start() contain both.
        window.fileMenu(false);
        QCOMPARE(entries(&edit), QStringList({"&Undo", "&Redo", "-", "Copy", "Select &All"}));
    }

    void helpEntriesNeedTheirFiles_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("shown");
        // The expected texts follow the order of the menu, not that of the files: the quick
        // reference comes last in it.
        QTest::newRow("all files")
            << QStringList({"zrd5.chm", "zq5_manl.pdf", "zq5_whatsnew.pdf", "zq5_card.pdf"})
            << QStringList()
            << QStringList({"Read &Help File", "Read &Manual (PDF)", "Read &What's New (PDF)",
                   "Read &Quick Reference (PDF)"});
        QTest::newRow("no manual")
            << QStringList({"zrd5.chm", "zq5_whatsnew.pdf", "zq5_card.pdf"}) << QStringList()
            << QStringList(
                   {"Read &Help File", "Read &What's New (PDF)", "Read &Quick Reference (PDF)"});
        // All four files are present here, so it is the embedded start, not a missing file, that
        // removes the quick reference.
        QTest::newRow("embedded: no quick reference")
            << QStringList({"zrd5.chm", "zq5_manl.pdf", "zq5_whatsnew.pdf", "zq5_card.pdf"})
            << QStringList {"OLENEW"}
            << QStringList({"Read &Help File", "Read &Manual (PDF)", "Read &What's New (PDF)"});
    }
    void helpEntriesNeedTheirFiles()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, shown);
        ZrTestDrawWindow window;
        // The component has to be set before start(), because the menus are built there and ask it
        // which files exist. The window takes ownership of it.
        window.setHelpComponent(std::make_unique<PartialHelp>(present));
        window.start(arguments);
        // Compares the head of the menu and then the entry right after it. Without the manual,
        // three texts are expected and index 3 must be the newsletter, which shows that no further
        // file entry slipped in.
        QCOMPARE(entries(window.helpMenu).mid(0, shown.size()), shown);
        QCOMPARE(entries(window.helpMenu).at(shown.size()),
            QStringLiteral("Register for Ostrel Newsletter"));
        // With a help component the action is enabled; without one it is disabled, as
        // componentActionsStayDisabledWhileMissing checks.
        QVERIFY(window.helpFileAction->isEnabled());
    }

    void connectButtonDefault_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("text");
        // An absent setting counts as 0 and offers the plain file connection.
        QTest::newRow("absent") << QVariant() << "Connect with file...";
        QTest::newRow("0") << QVariant(0) << "Connect with file...";
        QTest::newRow("1") << QVariant(1) << "Connect with Word Document";
        QTest::newRow("2") << QVariant(2) << "Connect with Powerpoint Presentation";
        QTest::newRow("3") << QVariant(3) << "Connect with Pages File";
        QTest::newRow("4") << QVariant(4) << "Connect with Keynote File";
        // Both 5 and the out-of-range 42 end up at Word, just as 1 does, so a stored number
        // without a choice of its own still gives a usable default.
        QTest::newRow("5") << QVariant(5) << "Connect with Word Document";
        QTest::newRow("6") << QVariant(6) << "Connect with OneNote";
        QTest::newRow("7") << QVariant(7) << "Connect with LibreOffice/OpenOffice";
        QTest::newRow("8") << QVariant(8) << "Connect with MathML";
        QTest::newRow("9") << QVariant(9) << "Connect with LaTeX";
        QTest::newRow("42") << QVariant(42) << "Connect with Word Document";
    }
    void connectButtonDefault()
    {
        QFETCH(QVariant, stored);
        QFETCH(QString, text);
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
        QCoreApplication::setApplicationName(QStringLiteral("Zr Draw 5"));
        if (stored.isValid())
            QSettings().setValue(QStringLiteral("defaultConnect"), stored);
        ZrTestDrawWindow window;
        window.start();
        QCOMPARE(window.connectAction->text(), text);
        // The button and the default entry of its menu must agree. Rows such as Pages or LaTeX
        // name actions that the ordinary Tools menu does not list, so the default does not depend
        // on what is shown there.
        QCOMPARE(window.connectMenu->defaultAction()->text(), text);
        QCOMPARE(window.connectAction->menu(), window.connectMenu);
    }

    void componentActionsStayDisabledWhileMissing()
    {
        ZrTestDrawWindow window;
        window.start();
        // These actions need a component that the plain test window does not have, so they exist
        // but cannot be used. The MathML and LaTeX connections are in neither list, so this test
        // says nothing about them.
        const QStringList disabled {"connectAction", "integrateWordAction", "connectWordAction",
            "connectPowerpointAction", "connectOneNoteAction", "connectPagesAction",
            "connectKeynoteAction", "connectLibreOfficeAction", "connectFileAction",
            "breakConnectionAction", "openContainingFolderAction", "convertOleAction",
            "helpFileAction", "manualAction", "quickReferenceAction", "whatsNewAction",
            "newsletterAction", "emailTutorialsAction", "checkForUpdatesAction", "aboutAction"};
        // The loop runs inside one test case, so the name is passed along as the message;
        // otherwise a failure would not tell which action it was. A name added here must also be a
        // key in field().
        for (const QString &name : disabled)
            QVERIFY2(!field(window, name)->isEnabled(), qPrintable(name));
        for (const QString name : {"newAction", "saveAction", "copyGraphicAndReturnAction",
                 "returnWithoutUpdateAction", "preferencesAction", "printAction"})
            QVERIFY2(field(window, name)->isEnabled(), qPrintable(name));
        // Without a help component the Help menu lists no file entries.
        QCOMPARE(
            entries(window.helpMenu).first(), QStringLiteral("Register for Ostrel Newsletter"));
    }

    void connectIconFollowsTheTarget_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("changes");
        QTest::newRow("none") << 0 << true;
        QTest::newRow("Word") << 1 << true;
        // Targets 5 and 12 leave the icon as it was, whereas 0, 1 and 9 set one. Target 0 counts
        // as a change too, so breaking a connection does not keep the old picture.
        QTest::newRow("another file") << 5 << false;
        QTest::newRow("LaTeX") << 9 << true;
        QTest::newRow("out of range") << 12 << false;
    }
    void connectIconFollowsTheTarget()
    {
        QFETCH(int, target);
        QFETCH(bool, changes);
        ZrTestDrawWindow window;
        window.start();
        // The marker's content does not matter, only its cache key. Copies of a QIcon share that
        // key, so the action still returns it if its icon was not replaced.
        const QIcon marker = QIcon(QPixmap(4, 4));
        window.connectAction->setIcon(marker);
        // The icon does not follow the target by itself; updateConnectIcon() has to be called
        // after the target changes.
        window.connectTarget = quint8(target);
        window.updateConnectIcon();
        QCOMPARE(window.connectAction->icon().cacheKey() != marker.cacheKey(), changes);
    }

    void filmStripToolBar()
    {
        ZrTestDrawWindow window;
        window.start();
        QToolBar *bar = window.filmStripToolBar;
        QCOMPARE(bar->windowTitle(), QStringLiteral("Graphs"));
        // QMainWindow finds its toolbars by object name when it saves and restores its state, so
        // this name must stay the same for a stored layout to fit.
        QCOMPARE(bar->objectName(), QStringLiteral("Graphs"));
        QCOMPARE(window.toolBarArea(bar), Qt::BottomToolBarArea);
        // Equal minimum and maximum heights fix the bar at 82 pixels, while the horizontal policy
        // lets it grow in width.
        QCOMPARE(bar->minimumHeight(), 82);
        QCOMPARE(bar->maximumHeight(), 82);
        QCOMPARE(bar->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
        QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
        QCOMPARE(bar->contextMenuPolicy(), Qt::NoContextMenu);
        QVERIFY(bar->isHidden());
        QCOMPARE(window.filmStrip->parent(), bar);
        // A toolbar holds an inserted widget through one action, so a count of one means that the
        // film strip is the bar's only content.
        QVERIFY(bar->actions().size() == 1);
    }
};

namespace {
// The table is built afresh on each call from the window's current pointers, so it must be called
// after start() has created the actions. An action added to a test list needs an entry here as
// well.
QAction *field(ZrMainWindow &w, const QString &name)
{
    const QHash<QString, QAction *> actions {{"addGraphicAction", w.addGraphicAction},
        {"addCopyGraphicAction", w.addCopyGraphicAction}, {"newAction", w.newAction},
        {"openAction", w.openAction}, {"mergeAction", w.mergeAction},
        {"closeAction", w.closeAction}, {"saveAction", w.saveAction},
        {"printAction", w.printAction}, {"copyAction", w.copyAction}, {"cutAction", w.cutAction},
        {"pasteAction", w.pasteAction},
        {"copyGraphicAndReturnAction", w.copyGraphicAndReturnAction},
        {"returnWithoutUpdateAction", w.returnWithoutUpdateAction},
        {"connectAction", w.connectAction}, {"undoAction", w.undoAction},
        {"redoAction", w.redoAction}, {"helpFileAction", w.helpFileAction},
        {"manualAction", w.manualAction}, {"quickReferenceAction", w.quickReferenceAction},
        {"whatsNewAction", w.whatsNewAction}, {"newsletterAction", w.newsletterAction},
        {"emailTutorialsAction", w.emailTutorialsAction},
        {"checkForUpdatesAction", w.checkForUpdatesAction},
        {"integrateWordAction", w.integrateWordAction}, {"connectWordAction", w.connectWordAction},
        {"connectPowerpointAction", w.connectPowerpointAction},
        {"connectOneNoteAction", w.connectOneNoteAction},
        {"connectPagesAction", w.connectPagesAction},
        {"connectKeynoteAction", w.connectKeynoteAction},
        {"connectLibreOfficeAction", w.connectLibreOfficeAction},
        {"connectMathMlAction", w.connectMathMlAction},
        {"connectLatexAction", w.connectLatexAction}, {"connectFileAction", w.connectFileAction},
        {"breakConnectionAction", w.breakConnectionAction},
        {"openContainingFolderAction", w.openContainingFolderAction},
        {"convertOleAction", w.convertOleAction}, {"aboutAction", w.aboutAction},
        {"exitAction", w.exitAction}, {"selectAllAction", w.selectAllAction},
        {"preferencesAction", w.preferencesAction},
        {"rerunInterviewAction", w.rerunInterviewAction}};
    // For an unknown name the hash returns a default-constructed pointer, which is null, and adds
    // nothing to the table.
    return actions.value(name);
}
} // namespace

// As the test class with its Q_OBJECT macro lives in this source file, the moc output is included
// after it.
ZR_TEST_MAIN(TestZrMainWindowActions)
#include "tst_zrmainwindowactions.moc"
