/*
 * Qt Test cases that drive a test window through start-up, focus changes, closing, keys and
 * film-strip signals. Apart from the scroll area's key test, each case builds a window and calls
 * start(), with or without arguments, then compares the step names gathered in calls, the exit
 * codes in endedWith, or the widgets themselves. Settings and the fake message box outlive a
 * single window, so init() and cleanup() reset shared state around each case and each data row.
 */
#include "ZrMainWindow.h"

#include "GADFactory.h"
#include "ZrGraphicThumbnails.h"
#include "ZrScrollArea.h"
#include "ZrTestDrawWindow.h"
#include "ZrTestFigure.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

namespace {
/// Counts what reaches the six slots that connectFilmStrip wires.
class CountingWindow : public ZrTestDrawWindow
{
public:
    // The overrides below ignore their argument and only count, so a test can tell one call from
    // two.
    int changed = 0, edited = 0, deleted = 0, hidden = 0, shown = 0, focus = 0;
    void changeSelection(ZrGraphicBase *) override { ++changed; }
    void editSelection(ZrGraphicBase *) override { ++edited; }
    void deleteGraphic(ZrGraphicBase *) override { ++deleted; }
    void hideFilmStrip() override { ++hidden; }
    void showFilmStrip() override { ++shown; }
    void suspendFocusIn() override { ++focus; }
};
} // namespace

/// The window frame: start-up, the start state, the focus rule, closing,
/// the scroll area's keys and the film strip's wiring.
class TestZrMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        QVERIFY(ZrShellTest::noModalDialog());
        ZrDrawingTestState::reset();
    }

    void startupRunsItsStepsInOrder()
    {
        ZrTestDrawWindow window;
        window.start();
        // The whole list is compared, so a missing, extra or swapped step fails. The hook runs
        // when the actions exist but before the menus are built from them.
        QCOMPARE(window.calls,
            QStringList({"createGraphics", "createActions", "startupHook", "createMenus",
                "createToolBars", "checkForUpdates(0)", "createCentralWidget"}));
        // A default-constructed QSettings finds its store through these two names and the default
        // format, so the settings checks in the other cases depend on them.
        QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Ostrel"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Zr Draw 5"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.009.0"));
        QCOMPARE(ZrMainWindow::applicationMajorVersion(), 5);
        QCOMPARE(QSettings::defaultFormat(), QSettings::IniFormat);
        // The scroll area shows the fixed-size document.
        QCOMPARE(window.centralWidget(), static_cast<QWidget *>(window.scrollArea));
        QCOMPARE(window.centralView, static_cast<QWidget *>(window.scrollArea));
        QCOMPARE(window.collection->scrollArea, static_cast<QScrollArea *>(window.scrollArea));
        QCOMPARE(window.scrollArea->widget(), static_cast<QWidget *>(window.collection));
        QCOMPARE(window.collection->size(), QSize(1133, 1133));
    }

    void startStateWithoutArgument()
    {
        {
            // The first window sits in its own block so that it is gone before the second starts.
            // Its accepted close stores the layout, and the second window must take 800 x 500 from
            // there.
            ZrTestDrawWindow first;
            first.start();
            first.resize(800, 500);
            QVERIFY(first.closeRequested());
        }
        ZrTestDrawWindow window;
        window.start();
        QCOMPARE(window.size(), QSize(800, 500));
        QCOMPARE(window.collection->count(), 1);
        QCOMPARE(window.windowTitle(), QStringLiteral("Zr Draw 5"));
    }

    void startStateWithArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("oleMode");
        QTest::newRow("a file") << QStringList {"/nowhere/a.zrd"}
                                << QStringList {"loadFile /nowhere/a.zrd", "cleanUp",
                                       "selectPageFromClipboard"}
                                << 0;
        QTest::newRow("embedded object")
            << QStringList {"OLEEDIT", "obj.dat"} << QStringList {"openOLEFile"} << 2;
        // The name starts with a dot, so the window must not keep it in commandLineFile, while the
        // plain obj.dat of the row above is kept.
        QTest::newRow("new embedded object, unsafe name")
            << QStringList {"OLENEW", "../obj.dat"} << QStringList {"openOLEFile"} << 1;
    }
    void startStateWithArguments()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, expected);
        QFETCH(int, oleMode);

        ZrTestDrawWindow window;
        window.start(arguments);
        // Skips the start-up steps. In the ordinary sequence createCentralWidget has index 6, so
        // mid(7) leaves what start() did with its arguments. Were the step missing, indexOf would
        // give -1 and the whole list would be compared.
        const int firstStep = window.calls.indexOf(QStringLiteral("createCentralWidget")) + 1;
        QCOMPARE(window.calls.mid(firstStep), expected);
        QCOMPARE(window.oleMode, oleMode);
        // For the one-argument row value(1) is an empty string, so no command-line file is
        // expected there either.
        QCOMPARE(window.commandLineFile,
            arguments.value(1).startsWith(QLatin1Char('.')) ? QString() : arguments.value(1));
        // A file that cannot be read starts as without one, with one empty
        // page; the embedded object's start makes no page here.
        QCOMPARE(window.collection->count(), oleMode == OleNone ? 1 : 0);
    }

    void wordEndsBeforeAnyWindowIsBuilt()
    {
        ZrTestDrawWindow window;
        window.start({"Word"});
        // The test window notes the exit code, so the test can go on and see that start() returned
        // before its first step and made no collection.
        QCOMPARE(window.endedWith, QList<int>({0}));
        QVERIFY(window.calls.isEmpty());
        QVERIFY(!window.collection);
    }

    void comingBackAfterASecond_data()
    {
        QTest::addColumn<qint64>("away");
        QTest::addColumn<bool>("fromOutside");
        QTest::addColumn<bool>("triggers");
        QTest::newRow("half a second") << qint64(500) << true << false;
        // The limit itself does not count: 1000 ms leaves the page alone, and the time away has to
        // be longer than that.
        QTest::newRow("exactly one second") << qint64(1000) << true << false;
        QTest::newRow("two seconds") << qint64(2000) << true << true;
        QTest::newRow("inside the program") << qint64(2000) << false << false;
    }
    void comingBackAfterASecond()
    {
        QFETCH(qint64, away);
        QFETCH(bool, fromOutside);
        QFETCH(bool, triggers);

        ZrTestDrawWindow window;
        window.start();
        window.calls.clear();
        // A null new widget means that focus left the program, which starts the timer.
        window.focusChanged(window.scrollArea, nullptr);
        QVERIFY(window.focusAwayTimer.isValid());
        // Sets the time away directly, so the row's number decides and the test need not wait.
        window.awayMs = away;
        // A null old widget means that focus comes from outside. With a widget on both sides it
        // only moved within the program, and even two seconds must not trigger anything.
        window.focusChanged(fromOutside ? nullptr : window.scrollArea, window.scrollArea);
        QCOMPARE(window.calls.contains(QStringLiteral("selectPageFromClipboard")), triggers);
    }

    void aTimerNeverStartedCountsAsZero()
    {
        ZrTestDrawWindow window;
        window.start();
        window.calls.clear();
        // Focus arrives without having left before, so the timer is not running and no time away
        // may be made up from it.
        window.focusChanged(nullptr, window.scrollArea);
        QVERIFY(window.calls.isEmpty());
    }

    void closingAsksOnceAndWritesTheLayoutFirst()
    {
        ZrTestDrawWindow window;
        window.start();
        window.collection->setModified(true);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.answers = {QMessageBox::Cancel};
        QVERIFY(!window.closeRequested());
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.at(0).title, QStringLiteral("Zr Draw"));
        // The close was cancelled, yet both keys are there: the layout is written before the
        // question is asked, whatever the answer.
        QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
        QVERIFY(QSettings().contains(QStringLiteral("mainWindowState")));

        fake.answers = {QMessageBox::No};
        QVERIFY(window.closeRequested());
    }

    void closingAnEmbeddedObjectReturnsWithoutAsking()
    {
        ZrTestDrawWindow window;
        window.start({"OLEEDIT", "obj.dat"});
        // The embedded start makes no page, so one is added before the collection is marked as
        // modified.
        window.newGraphic();
        window.collection->setModified(true);
        // The close is refused although nothing was asked; the program ends through the recorded
        // exit code 0 instead. The ordinary window's stored geometry stays untouched.
        QVERIFY(!window.closeRequested());
        QVERIFY(ZrFakeInteraction::active().messages.isEmpty());
        QCOMPARE(window.endedWith, QList<int>({0}));
        QVERIFY(!QSettings().contains(QStringLiteral("mainWindowGeometry")));
    }

    void scrollAreaKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << false;
        QTest::newRow("shift down") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << false;
        QTest::newRow("meta shift down")
            << int(Qt::Key_Down) << int(Qt::MetaModifier | Qt::ShiftModifier) << false;
        QTest::newRow("page down") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << false;
        // Only Meta alone with an arrow scrolls; adding Shift or leaving Meta out makes the area
        // ignore the key.
        QTest::newRow("meta down") << int(Qt::Key_Down) << int(Qt::MetaModifier) << true;
        QTest::newRow("meta right") << int(Qt::Key_Right) << int(Qt::MetaModifier) << true;
    }
    void scrollAreaKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, scrolls);

        ZrScrollArea area;
        auto *content = new QWidget;
        // Content far larger than the 200 x 200 area gives both scroll bars a range, so the sum of
        // their values shows a move in either direction.
        content->setFixedSize(2000, 2000);
        area.setWidget(content);
        area.resize(200, 200);
        area.show();
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendEvent(&area, &event);
        // An ignored key event travels on to the parent widget, which is how plain arrows can get
        // past the scroll area.
        QCOMPARE(event.isAccepted(), scrolls);
        const int moved = area.verticalScrollBar()->value() + area.horizontalScrollBar()->value();
        QCOMPARE(moved > 0, scrolls);
    }

    void keysGoToTheCurrentPage()
    {
        ZrTestDrawWindow window;
        window.start();
        registerTestFigures();
        auto *figure = new ZrTestFigure;
        gFigureRegistry.registerFigure(figure);
        figure->place(ZrVector(1000, 1000), ZrVector(5000, 2000));
        ZrDrawWidget *page = window.drawCollection()->currentPage();
        page->addFigure(figure);
        // Delete acts on the selection, so the new figure must be selected before the key is sent
        // to the window.
        page->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &press);
        QVERIFY(page->figures.items.isEmpty());

        window.fileNewEmpty();
        // Nothing is compared after this second key; it only has to be handled without trouble
        // once fileNewEmpty has run.
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &again);
    }

    void connectingTheFilmStripTwiceKeepsSingleConnections()
    {
        CountingWindow window;
        window.start();
        // Wires a window that has already started. If a connection were doubled, a single emit
        // would run its slot twice and the counter would read 2.
        window.connectFilmStrip();
        ZrGraphicBase *page = window.collection->currentGraphic();
        QVERIFY(page);
        // Drops calls made before this point. The other five counters keep theirs, so a stray call
        // during start-up would show in the comparisons.
        window.hidden = 0;
        emit window.filmStrip->selectionChanged(page);
        emit window.filmStrip->selectionEdited(page);
        emit window.filmStrip->thumbs->deleteWidget(page);
        emit window.collection->hideFilmStrip();
        emit window.collection->showFilmStrip();
        emit window.collection->uiMovingFocus();
        QCOMPARE(window.changed, 1);
        QCOMPARE(window.edited, 1);
        QCOMPARE(window.deleted, 1);
        QCOMPARE(window.hidden, 1);
        QCOMPARE(window.shown, 1);
        QCOMPARE(window.focus, 1);
    }
};

// The test class is declared in a source file, so the moc output has to be included below it.
ZR_TEST_MAIN(TestZrMainWindow)
#include "tst_zrmainwindow.moc"
