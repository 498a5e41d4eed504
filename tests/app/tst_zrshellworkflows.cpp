#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigStat.h"
#include "ZrFileSizeLimit.h"
#include "ZrFilmStrip.h"
#include "ZrGraphicThumbnails.h"
#include "ZrStatProperties.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"

#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <functional>

using namespace ZrProgramTest;

using Gesture = std::function<void(ZrPageGestures &)>;
Q_DECLARE_METATYPE(Gesture)

namespace {
/// The program started on the file, its first-run questions answered
/// before, and its window active, so that shortcuts reach it.
std::unique_ptr<ZrDraw5> startOn(const QString &path)
{
    QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
    QStringList arguments {QStringLiteral("zrdraw")};
    if (!path.isEmpty())
        arguments << path;
    std::unique_ptr<ZrDraw5> window = ZrProgram::start(arguments);
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

/// A saved drawing of two lines at folder/lesson.zrd.
QString saveLesson(const QTemporaryDir &folder)
{
    const QString path = folder.filePath(QStringLiteral("lesson.zrd"));
    std::unique_ptr<ZrDraw5> window = startOn(QString());
    if (!window)
        return QString();
    draw(*window, QStringLiteral("Line"), QPoint(40, 40), QPoint(300, 60));
    draw(*window, QStringLiteral("Line"), QPoint(40, 120), QPoint(300, 200));
    return window->saveFile(path) ? path : QString();
}

/// The action's shortcut typed on the window (Close is Ctrl+W or Ctrl+F4,
/// as the platform has it).
void press(ZrDraw5 &window, const QAction *command)
{
    QTest::keySequence(&window, command->shortcut());
}

/// The program's top-level windows on the screen.
QList<QWidget *> shownWindows()
{
    QList<QWidget *> shown;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible())
            shown << window;
    return shown;
}

/// The Save As entry whose format is the text ("ZRD", "SVG", "PNG", ...).
QAction *saveAsEntry(ZrDraw5 &window, const QString &format)
{
    for (QAction *entry : std::as_const(window.saveAsActions))
        if (entry->data().toString() == format)
            return entry;
    return nullptr;
}

/// Whether Save and every entry of Save As can be chosen.
bool saveCommandsEnabled(ZrDraw5 &window)
{
    bool enabled = window.saveAction->isEnabled() && window.saveAsMenu->isEnabled();
    for (const QAction *entry : window.saveAsMenu->actions())
        enabled = enabled && (entry->isSeparator() || entry->isEnabled());
    return enabled;
}
} // namespace

/// What a teacher meets in the real window around the file commands and
/// the windows of the program.
class TestZrShellWorkflows : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// Close with "No", then Ctrl+S from habit: the closed file stays as it
    /// was saved, and Save returns with the next document.
    void saveAfterCloseKeepsTheClosedFile()
    {
        QTemporaryDir folder;
        const QString path = saveLesson(folder);
        QVERIFY(!path.isEmpty());
        const QByteArray saved = contents(path);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = startOn(path);
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zr Draw 5 - ") + path);
        draw(*window, QStringLiteral("Line"), QPoint(60, 300), QPoint(320, 330));

        fake.answers = {QMessageBox::No};
        press(*window, window->closeAction);
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(window->collection->count(), 0);
        QVERIFY(!window->windowTitle().contains(QStringLiteral("lesson")));
        QVERIFY(!saveCommandsEnabled(*window));

        fake.messages.clear();
        fake.fileAnswers = {folder.filePath(QStringLiteral("other.zrd"))};
        press(*window, window->saveAction);
        QVERIFY(!window->fileSave());
        QVERIFY(fake.messages.isEmpty());
        QCOMPARE(fake.fileAnswers.size(), 1);
        QCOMPARE(contents(path), saved);
        QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("other.zrd"))));

        // New brings a document back, unnamed: Save asks for a name.
        window->newAction->trigger();
        QVERIFY(saveCommandsEnabled(*window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Zr Draw 5 - Zr Draw.zrd"));
        press(*window, window->saveAction);
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("other.zrd"))));
        QCOMPARE(contents(path), saved);

        // So does Open.
        press(*window, window->closeAction);
        QVERIFY(!saveCommandsEnabled(*window));
        fake.fileAnswers = {path};
        press(*window, window->openAction);
        QVERIFY(saveCommandsEnabled(*window));
        QCOMPARE(window->currentFile, path);
    }

    /// A gesture that changes nothing leaves the opened drawing unmodified,
    /// so quitting asks nothing; every edit still marks it.
    void onlyEditsMarkTheDrawingModified_data()
    {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<bool>("modified");
        QTest::newRow("click on the empty page")
            << Gesture([](ZrPageGestures &g) { g.click(QPoint(600, 500)); }) << false;
        QTest::newRow("click a line")
            << Gesture([](ZrPageGestures &g) { g.click(QPoint(170, 50)); }) << false;
        QTest::newRow("rectangle over nothing")
            << Gesture([](ZrPageGestures &g) { g.drag(QPoint(500, 400), QPoint(700, 600)); })
            << false;
        QTest::newRow("selection emptied") << Gesture([](ZrPageGestures &g) {
            g.click(QPoint(170, 50));
            g.click(QPoint(600, 500));
        }) << false;
        QTest::newRow("line moved") << Gesture([](ZrPageGestures &g) {
            g.click(QPoint(170, 50));
            g.drag(QPoint(170, 50), QPoint(230, 90));
        }) << true;
        QTest::newRow("line deleted") << Gesture([](ZrPageGestures &g) {
            g.click(QPoint(170, 50));
            g.key(Qt::Key_Delete);
        }) << true;
        QTest::newRow("line nudged") << Gesture([](ZrPageGestures &g) {
            g.click(QPoint(170, 50));
            g.key(Qt::Key_Right);
        }) << true;
        QTest::newRow("line drawn") << Gesture([](ZrPageGestures &g) {
            g.tool(ToolLine);
            g.drag(QPoint(60, 300), QPoint(320, 330));
        }) << true;
        QTest::newRow("line locked") << Gesture([](ZrPageGestures &g) {
            g.click(QPoint(170, 50));
            g.window.lockFiguresAction->trigger();
        }) << true;
        QTest::newRow("grid shown")
            << Gesture([](ZrPageGestures &g) { g.window.showGridAction->trigger(); }) << true;
        QTest::newRow("page added")
            << Gesture([](ZrPageGestures &g) { g.window.addGraphicAction->trigger(); }) << true;
        QTest::newRow("undo") << Gesture([](ZrPageGestures &g) { g.window.undoAction->trigger(); })
                              << true;
    }
    void onlyEditsMarkTheDrawingModified()
    {
        QFETCH(Gesture, gesture);
        QFETCH(bool, modified);
        QTemporaryDir folder;
        const QString path = saveLesson(folder);
        QVERIFY(!path.isEmpty());
        auto window = startOn(path);
        QVERIFY(window);
        ZrPageGestures g(*window);
        if (QTest::currentDataTag() == QLatin1String("undo")) {
            // A drawing saved after an edit: undo changes it.
            g.tool(ToolLine);
            g.drag(QPoint(60, 300), QPoint(320, 330));
            QVERIFY(window->saveFile(path));
        }
        QVERIFY(!window->collection->isModified());
        g.tool(ToolSelect);
        gesture(g);
        QCOMPARE(window->collection->isModified(), modified);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.messages.clear();
        fake.answers = {QMessageBox::No};
        QVERIFY(window->close());
        QCOMPARE(fake.messages.size(), modified ? 1 : 0);
    }

    /// The first-run interview shows above the main window and active, also
    /// when the program starts on a file (which makes the main window
    /// active as it opens).
    void theInterviewShowsAboveTheMainWindow_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::newRow("started with a file") << true;
        QTest::newRow("started without a file") << false;
    }
    void theInterviewShowsAboveTheMainWindow()
    {
        QFETCH(bool, withFile);
        QTemporaryDir folder;
        const QString path = saveLesson(folder);
        QVERIFY(!path.isEmpty());
        QSettings().remove(QStringLiteral("BaseDoc/interviewed"));
        QStringList arguments {QStringLiteral("zrdraw")};
        if (withFile)
            arguments << path;
        auto window = ZrProgram::start(arguments);
        QCOMPARE(window->currentFile, withFile ? path : QString());
        QWizard &interview = window->interviewWizard;
        QVERIFY(interview.isVisible());
        QVERIFY(interview.windowHandle());
        QCOMPARE(interview.windowHandle()->transientParent(), window->windowHandle());
        QVERIFY(QTest::qWaitForWindowActive(&interview));
        QTest::qWait(50);
        QCOMPARE(QApplication::activeWindow(), &interview);
        interview.reject();
    }

    /// The statistics graph editor belongs to the main window: modal over
    /// it and kept above it, and Exit closes it with the main window.
    void deletingAPageLeavesTheWindowAsItWas_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("deleted");
        for (int pages = 2; pages <= 3; ++pages)
            for (int deleted = 0; deleted < pages; ++deleted)
                QTest::addRow("page %d of %d", deleted + 1, pages) << pages << deleted;
    }
    /// Pages added at other window sizes, one of them chosen in the film
    /// strip, the window moved and resized, then the page deleted with Yes:
    /// the window keeps its size and place, and the page left in its place
    /// is shown; switching pages then still restores each page's size.
    void deletingAPageLeavesTheWindowAsItWas()
    {
        QFETCH(int, pages);
        QFETCH(int, deleted);
        auto window = start();
        window->setGeometry(QRect(40, 30, 994, 695));
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        for (int i = 1; i < pages; ++i) {
            window->addGraphicAction->trigger();
            window->setGeometry(QRect(40, 30, 994 + 60 * i, 695 + 40 * i));
        }
        QCOMPARE(window->collection->count(), pages);
        ZrGraphicThumbnails *thumbs = window->filmStrip->thumbs;
        const auto choose = [thumbs](int index) {
            thumbs->selectAt(int(index * thumbs->itemWidth() - thumbs->offset()) + 5);
        };
        choose(deleted);
        QCOMPARE(window->collection->currentIndex(), deleted);
        const QRect shown(60, 50, 1600, 975);
        window->setGeometry(shown);
        QCOMPARE(window->geometry(), shown);
        ZrGraphicBase *doomed = window->collection->currentGraphic();
        ZrGraphicBase *left = window->collection->graphics().at(deleted > 0 ? deleted - 1 : 1);
        ZrFakeInteraction::active().answers << QMessageBox::Yes;
        thumbs->confirmDelete();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ZrFakeInteraction::active().messages.size(), 1);
        QCOMPARE(window->collection->count(), pages - 1);
        QVERIFY(!window->collection->graphics().contains(doomed));
        QCOMPARE(window->collection->currentGraphic(), left);
        QCOMPARE(window->geometry(), shown);
        // Leaving the page shown after the delete and coming back gives
        // the window it was shown in.
        if (pages > 2) {
            const int other = window->collection->currentIndex() == 0 ? 1 : 0;
            choose(other);
            QCOMPARE(window->collection->currentIndex(), other);
            window->setGeometry(QRect(60, 50, 900, 650));
            choose(int(window->collection->graphics().indexOf(left)));
            QCOMPARE(window->collection->currentGraphic(), left);
            QCOMPARE(window->geometry(), shown);
        }
        window->collection->setModified(false);
    }

    void theStatisticsEditorBelongsToTheMainWindow()
    {
        auto window = startOn(QString());
        QVERIFY(window);
        ZrPageGestures g(*window);
        g.tool(ToolStatGraph);
        g.drag(QPoint(100, 100), QPoint(500, 400));
        auto *figure = dynamic_cast<ZrFigStat *>(page(*window)->figures.items.first());
        QVERIFY(figure);
        g.tool(ToolSelect);
        g.click(QPoint(300, 250));
        g.rightClick(QPoint(300, 250));
        ZrStatProperties *editor = figure->propertiesDialog();
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(editor->windowModality(), Qt::WindowModal);
        QCOMPARE(editor->windowHandle()->transientParent(), window->windowHandle());
        QVERIFY(QTest::qWaitForWindowActive(editor));

        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.messages.clear();
        fake.answers = {QMessageBox::No};
        window->exitAction->trigger();
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY(!window->isVisible());
        QVERIFY(!editor->isVisible());
        QCOMPARE(shownWindows(), QList<QWidget *>());
    }

    /// Save As onto a file system that refuses the bytes: the message names
    /// the system's cause (a file size limit stands in for a full disk) and
    /// the old file stays whole.
    void aRefusedWriteNamesTheSystemsCause_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("document") << QStringLiteral("ZRD");
        QTest::newRow("SVG") << QStringLiteral("SVG");
        QTest::newRow("PNG") << QStringLiteral("PNG");
    }
    void aRefusedWriteNamesTheSystemsCause()
    {
        QFETCH(QString, format);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("old.") + format.toLower());
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        auto window = startOn(QString());
        QVERIFY(window);
        for (int i = 0; i < 12; ++i)
            draw(
                *window, QStringLiteral("Line"), QPoint(20, 20 + 20 * i), QPoint(400, 40 + 20 * i));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.messages.clear();
        fake.fileAnswers = {path};
        {
            const ZrFileSizeLimit limit(512);
            saveAsEntry(*window, format)->trigger();
        }
        QCOMPARE(fake.messages.size(), 1);
        QCOMPARE(fake.messages.at(0).text,
            QStringLiteral("Cannot write file %1:\n%2.")
                .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(std::strerror(EFBIG))));
        QCOMPARE(contents(path), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 1);
    }
};

ZR_TEST_MAIN(TestZrShellWorkflows)
#include "tst_zrshellworkflows.moc"
