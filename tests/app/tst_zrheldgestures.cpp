#include "ZrGraphLessonWindow.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigText.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrTextEditor.h"
#include "ZrUndoList.h"

#include <QDialog>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <memory>

using namespace ZrProgramTest;

namespace {
/// The action's shortcut typed on the widget (the window when null); Exit,
/// which some platforms bind no key to, is the window manager's close there.
void typeShortcut(ZrDraw5 &window, QAction *command, QWidget *typedOn = nullptr)
{
    if (command == window.exitAction && command->shortcut().isEmpty())
        window.close();
    else
        QTest::keySequence(typedOn ? typedOn : &window, command->shortcut());
}

enum Gesture { BodyMove, PointDrag, Turn, Creation, BandSelection, Compass, GraphDrag };
enum Command { CloseCancelled, OpenCancelled, ExitCancelled, Undo, Redo };

/// The real window, active so that shortcuts reach it, with a page set up
/// for the gesture and left unmodified: `grip` is where the gesture
/// presses, `step` how far each of its four moves goes.
class Lesson
{
public:
    explicit Lesson(Gesture kind)
    {
        QSettings().setValue(QStringLiteral("BaseDoc/interviewed"), true);
        if (kind == GraphDrag) {
            graphWindow = std::make_unique<GraphWindow>();
            graphWindow->use(graphWindow->bar->markedPoint);
            graphWindow->g.click(graphWindow->at(1, 1));
            graphWindow->use(graphWindow->bar->select);
            grip = graphWindow->at(1, 1);
            step = QPoint(25, -20);
        } else {
            ownWindow = start();
            ownWindow->resize(1000, 750);
            ownGestures = std::make_unique<ZrPageGestures>(*ownWindow);
            setUp(kind);
        }
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window()))
            qFatal("window not active");
        (void)window().collection->grab();
        window().collection->setModified(false);
        for (ZrGraphicBase *graphic : window().collection->graphics())
            graphic->setModified(false);
    }
    ~Lesson()
    {
        if (window().collection)
            window().collection->setModified(false);
    }

    ZrDraw5 &window() { return graphWindow ? *graphWindow->window : *ownWindow; }
    ZrPageGestures &g() { return graphWindow ? graphWindow->g : *ownGestures; }
    ZrDrawWidget *drawPage() { return window().drawCollection()->currentPage(); }

    /// Press at the grip and four moves with the button held.
    void hold()
    {
        g().hover(grip);
        g().press(grip);
        for (int i = 1; i <= 4; ++i)
            g().dragTo(grip + step * i);
    }
    QPoint lastPointer() const { return grip + step * 4; }

    /// The command's shortcut, typed on the window, answered as the row
    /// says: Cancel for the save question of Close and Exit; No, then no
    /// file, for Open.
    void type(Command command)
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        QAction *typed = nullptr;
        switch (command) {
        case CloseCancelled:
            fake.answers = {QMessageBox::Cancel};
            typed = window().closeAction;
            break;
        case OpenCancelled:
            fake.answers = {QMessageBox::No};
            typed = window().openAction;
            break;
        case ExitCancelled:
            fake.answers = {QMessageBox::Cancel};
            typed = window().exitAction;
            break;
        case Undo:
            typed = window().undoAction;
            break;
        case Redo:
            typed = window().redoAction;
            break;
        }
        typeShortcut(window(), typed);
        fake.answers.clear();
    }

    QPoint grip;
    QPoint step;

private:
    void setUp(Gesture kind)
    {
        ZrPageGestures &gestures = *ownGestures;
        const QPoint lineFrom(200, 300);
        const QPoint lineTo(500, 420);
        gestures.tool(ToolLine);
        gestures.drag(lineFrom, lineTo);
        gestures.tool(ToolSelect);
        step = QPoint(24, 18);
        switch (kind) {
        case BodyMove:
            gestures.click((lineFrom + lineTo) / 2);
            grip = (lineFrom + lineTo) / 2;
            break;
        case PointDrag:
            gestures.click((lineFrom + lineTo) / 2);
            grip = lineTo;
            break;
        case Turn:
            gestures.click((lineFrom + lineTo) / 2);
            (void)ownWindow->collection->grab();
            grip = gestures.toWidget(gestures.page()->rotationHandle);
            step = QPoint(30, 6);
            break;
        case Creation:
            gestures.tool(ToolLine);
            grip = QPoint(250, 560);
            break;
        case BandSelection:
            gestures.click(QPoint(700, 650));
            grip = QPoint(150, 250);
            step = QPoint(110, 60);
            break;
        case Compass:
            // The first compass circle sets the opening by its drag; the
            // next one is placed by a press held and released.
            gestures.tool(ToolCircleCompass);
            gestures.drag(QPoint(700, 200), QPoint(780, 200));
            grip = QPoint(300, 580);
            step = QPoint(10, 5);
            break;
        case GraphDrag:
            break;
        }
    }

    std::unique_ptr<GraphWindow> graphWindow;
    std::unique_ptr<ZrDraw5> ownWindow;
    std::unique_ptr<ZrPageGestures> ownGestures;
};

/// What a run leaves: the document, its page and undo list, and how many
/// questions and file dialogs the command asked.
struct Outcome
{
    int pages = 0;
    QByteArray bytes;
    int group = 0;
    int redo = 0;
    bool modified = false;
    qsizetype questions = 0;
    qsizetype fileDialogs = 0;
    bool visible = false;

    static Outcome of(Lesson &lesson)
    {
        const ZrFakeInteraction &fake = ZrFakeInteraction::active();
        Outcome outcome;
        outcome.pages = lesson.window().collection->count();
        outcome.questions = fake.messages.size();
        outcome.fileDialogs = fake.fileRequests.size();
        outcome.visible = lesson.window().isVisible();
        if (ZrDrawWidget *drawPage = outcome.pages > 0 ? lesson.drawPage() : nullptr) {
            outcome.bytes = pageBytes(drawPage);
            outcome.group = drawPage->undoList()->currentGroup();
            outcome.redo = drawPage->undoList()->redoDepth();
            outcome.modified = lesson.window().collection->isModified();
        }
        return outcome;
    }
    bool operator==(const Outcome &other) const
    {
        return pages == other.pages && bytes == other.bytes && group == other.group
            && redo == other.redo && modified == other.modified && questions == other.questions
            && fileDialogs == other.fileDialogs && visible == other.visible;
    }
};

char *toString(const Outcome &outcome)
{
    return QTest::toString(QStringLiteral("%1 pages, %2 bytes (hash %3), group %4, redo %5, %6, "
                                          "%7 questions, %8 file dialogs, %9")
                               .arg(outcome.pages)
                               .arg(outcome.bytes.size())
                               .arg(qHash(outcome.bytes))
                               .arg(outcome.group)
                               .arg(outcome.redo)
                               .arg(outcome.modified ? "modified" : "unmodified")
                               .arg(outcome.questions)
                               .arg(outcome.fileDialogs)
                               .arg(outcome.visible ? "shown" : "hidden"));
}

QTextEdit *editorText(ZrDraw5 &window)
{
    auto *editor = qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
    return editor ? editor->ui->textEdit : nullptr;
}

ZrFigText *textBox(ZrDrawWidget *drawPage)
{
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        if (auto *box = dynamic_cast<ZrFigText *>(figure))
            return box;
    return nullptr;
}
} // namespace

/// Commands typed while a gesture of the page is held: the gesture ends
/// first, as its release there would end it, and no gesture outlives the
/// command or its questions.
class TestZrHeldGestures : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        ZrFakeInteraction::active().reset();
        ZrProgram::finish();
    }

    void aCommandEndsTheHeldGesture_data();
    void aCommandEndsTheHeldGesture();
    void aPageKeyDuringTheGestureDoesNothing_data();
    void aPageKeyDuringTheGestureDoesNothing();
    void aModalDialogEndsTheHeldGesture();
    void aCreationWaitingForClicksIsDropped();
    void cancelledQuestionLeavesTheTextEdit_data();
    void cancelledQuestionLeavesTheTextEdit();
};

/// Every held gesture, with the undo steps its release records.
const struct
{
    const char *name;
    Gesture gesture;
    int steps;
} heldGestures[] = {
    {"body move", BodyMove, 1},
    {"point drag", PointDrag, 1},
    {"turn", Turn, 1},
    {"line creation", Creation, 1},
    {"band selection", BandSelection, 0},
    {"compass", Compass, 1},
    {"graph marked point", GraphDrag, 1},
};

void TestZrHeldGestures::aCommandEndsTheHeldGesture_data()
{
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("steps");
    const struct
    {
        const char *name;
        Command command;
    } commands[] = {
        {"Close, Cancel", CloseCancelled},
        {"Open, No, no file", OpenCancelled},
        {"Exit, Cancel", ExitCancelled},
        {"Undo", Undo},
        {"Redo", Redo},
    };
    for (const auto &gesture : heldGestures)
        for (const auto &command : commands) {
            // A selection leaves the document unmodified: Close and Exit
            // end it without a question.
            if (gesture.steps == 0
                && (command.command == CloseCancelled || command.command == ExitCancelled))
                continue;
            QTest::addRow("%s, %s", gesture.name, command.name)
                << int(gesture.gesture) << int(command.command) << gesture.steps;
        }
}

/// The outcome is the one of the same gesture released where the pointer
/// last was, then the command: the same page bytes, undo list, modified
/// mark and questions. The moves and the release that follow change
/// nothing; the gesture's steps undo to the page before it and redo to the
/// page it left, and Close then asks about them.
void TestZrHeldGestures::aCommandEndsTheHeldGesture()
{
    QFETCH(int, gesture);
    QFETCH(int, command);
    QFETCH(int, steps);
    const auto kind = Gesture(gesture);
    const auto typed = Command(command);
    ZrFakeInteraction &fake = ZrFakeInteraction::active();

    Outcome released;
    {
        Lesson lesson(kind);
        lesson.hold();
        lesson.g().release(lesson.lastPointer());
        lesson.type(typed);
        released = Outcome::of(lesson);
    }
    fake.reset();
    ZrProgram::finish();

    Lesson lesson(kind);
    ZrDrawWidget *drawPage = lesson.drawPage();
    const QByteArray before = pageBytes(drawPage);
    const int groupBefore = drawPage->undoList()->currentGroup();
    lesson.hold();
    lesson.type(typed);
    const Outcome ended = Outcome::of(lesson);
    QCOMPARE(ended, released);
    QCOMPARE(ended.pages, 1);
    QVERIFY(!drawPage->dragging);
    QVERIFY(!drawPage->pendingFigure);

    // The button, still held, moves on and is released elsewhere.
    const QPoint away = lesson.lastPointer() + QPoint(90, 70);
    lesson.g().dragTo(away);
    lesson.g().release(away);
    lesson.g().hover(away + QPoint(5, 5));
    QCOMPARE(Outcome::of(lesson), ended);

    // The gesture is its steps, undone and redone exactly.
    const int undone = typed == Undo ? 1 : 0;
    if (steps > 0) {
        QCOMPARE(ended.group, groupBefore + steps - undone);
        QVERIFY(ended.modified);
        for (int i = 0; i < steps - undone; ++i)
            drawPage->undo();
        QCOMPARE(pageBytes(drawPage), before);
        for (int i = 0; i < steps; ++i)
            drawPage->redo();
        const QByteArray whole = pageBytes(drawPage);
        QVERIFY(whole != before);
        for (int i = 0; i < steps; ++i)
            drawPage->undo();
        QCOMPARE(pageBytes(drawPage), before);
        for (int i = 0; i < steps; ++i)
            drawPage->redo();
        QCOMPARE(pageBytes(drawPage), whole);
    }

    const qsizetype asked = fake.messages.size();
    fake.answers = {QMessageBox::Cancel};
    typeShortcut(lesson.window(), lesson.window().closeAction);
    fake.answers.clear();
    QCOMPARE(fake.messages.size(), asked + (lesson.window().collection->isModified() ? 1 : 0));
    if (steps > 0)
        QCOMPARE(lesson.window().collection->count(), 1);
}

/// The keys that edit the selection (the arrows' nudges, Delete), typed
/// midway through a held gesture, do nothing: the page, its undo list and
/// its modified mark end as after the same gesture without the key, the
/// held point does not jump, and the gesture's steps undo to the page
/// before it.
void TestZrHeldGestures::aPageKeyDuringTheGestureDoesNothing_data()
{
    QTest::addColumn<int>("gesture");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("steps");
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {
        {"Left", Qt::Key_Left, Qt::NoModifier},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier},
        {"Down", Qt::Key_Down, Qt::NoModifier},
        {"Delete", Qt::Key_Delete, Qt::NoModifier},
    };
    for (const auto &gesture : heldGestures)
        for (const auto &key : keys)
            QTest::addRow("%s, %s", gesture.name, key.name)
                << int(gesture.gesture) << int(key.key) << int(key.modifiers) << gesture.steps;
}

void TestZrHeldGestures::aPageKeyDuringTheGestureDoesNothing()
{
    QFETCH(int, gesture);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, steps);
    const auto kind = Gesture(gesture);
    // Press, two moves, the key when asked, two moves, release.
    const auto run = [&](Lesson &lesson, bool withKey) {
        lesson.g().hover(lesson.grip);
        lesson.g().press(lesson.grip);
        for (int i = 1; i <= 4; ++i) {
            if (withKey && i == 3)
                QTest::keyClick(
                    lesson.window().collection, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            lesson.g().dragTo(lesson.grip + lesson.step * i);
        }
        lesson.g().release(lesson.lastPointer());
    };
    Outcome without;
    {
        Lesson lesson(kind);
        run(lesson, false);
        without = Outcome::of(lesson);
    }
    ZrFakeInteraction::active().reset();
    ZrProgram::finish();

    Lesson lesson(kind);
    ZrDrawWidget *drawPage = lesson.drawPage();
    const QByteArray before = pageBytes(drawPage);
    const int groupBefore = drawPage->undoList()->currentGroup();
    run(lesson, true);
    const Outcome with = Outcome::of(lesson);
    QCOMPARE(with, without);
    QCOMPARE(with.group, groupBefore + steps);
    for (int i = 0; i < steps; ++i)
        drawPage->undo();
    QCOMPARE(pageBytes(drawPage), before);
}

/// A modal dialog that opens by itself while a line is dragged (as the
/// update check's answer does) ends the drag first: the move is one step,
/// and the release after the dialog does nothing.
void TestZrHeldGestures::aModalDialogEndsTheHeldGesture()
{
    Lesson lesson(BodyMove);
    ZrDrawWidget *drawPage = lesson.drawPage();
    const int groupBefore = drawPage->undoList()->currentGroup();
    lesson.hold();
    {
        QDialog dialog(&lesson.window());
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!drawPage->dragging);
        QCOMPARE(drawPage->undoList()->currentGroup(), groupBefore + 1);
        dialog.reject();
    }
    const QByteArray moved = pageBytes(drawPage);
    const QPoint away = lesson.lastPointer() + QPoint(90, 70);
    lesson.g().dragTo(away);
    lesson.g().release(away);
    QCOMPARE(pageBytes(drawPage), moved);
    QCOMPARE(drawPage->undoList()->currentGroup(), groupBefore + 1);
    QVERIFY(lesson.window().collection->isModified());
}

/// A polygon placed by clicks, two corners down, when Open runs (its file
/// dialog cancelled): the polygon goes as Escape drops it, nothing follows
/// the pointer, and the next clicks start a new one.
void TestZrHeldGestures::aCreationWaitingForClicksIsDropped()
{
    Lesson lesson(Creation);
    ZrDrawWidget *drawPage = lesson.drawPage();
    const QByteArray before = pageBytes(drawPage);
    lesson.g().tool(ToolPolygon);
    lesson.g().click(QPoint(600, 200));
    lesson.g().click(QPoint(750, 220));
    lesson.g().hover(QPoint(700, 350));
    QVERIFY(drawPage->pendingFigure);
    lesson.type(OpenCancelled);
    QCOMPARE(ZrFakeInteraction::active().fileRequests.size(), 1);
    QVERIFY(!drawPage->pendingFigure);
    lesson.g().hover(QPoint(650, 400));
    QVERIFY(!drawPage->pendingFigure);
    QCOMPARE(pageBytes(drawPage), before);
    QVERIFY(!lesson.window().collection->isModified());
    const qsizetype figures = drawPage->figures.items.size();
    lesson.g().click(QPoint(600, 500));
    lesson.g().click(QPoint(750, 520));
    lesson.g().doubleClick(QPoint(700, 650));
    QCOMPARE(drawPage->figures.items.size(), figures + 1);
}

void TestZrHeldGestures::cancelledQuestionLeavesTheTextEdit_data()
{
    QTest::addColumn<int>("command");
    QTest::newRow("Close") << int(CloseCancelled);
    QTest::newRow("Open") << int(OpenCancelled);
    QTest::newRow("Exit") << int(ExitCancelled);
}

/// A box being typed into when Close, Open or Exit asks about saving:
/// Cancel leaves the edit open, its toolbar shown and the next keys going
/// into the box; Yes then saves all that was typed.
void TestZrHeldGestures::cancelledQuestionLeavesTheTextEdit()
{
    QFETCH(int, command);
    ZrFakeInteraction &fake = ZrFakeInteraction::active();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("typed.zrd"));
    std::unique_ptr<ZrDraw5> window = start();
    window->resize(1000, 750);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ZrPageGestures g(*window);
    QVERIFY(window->saveFile(path));
    g.tool(ToolText);
    g.click(QPoint(300, 200));
    ZrDrawWidget *drawPage = g.page();
    QVERIFY(drawPage->textEditing);
    QTest::keyClicks(editorText(*window), QStringLiteral("abc"));

    QAction *asking = command == CloseCancelled ? window->closeAction
        : command == OpenCancelled              ? window->openAction
                                                : window->exitAction;
    fake.answers = {QMessageBox::Cancel};
    typeShortcut(*window, asking, editorText(*window));
    QCOMPARE(fake.messages.size(), 1);
    QVERIFY(fake.fileRequests.isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(window->collection->count(), 1);
    QVERIFY(drawPage->textEditing);
    QVERIFY(window->textEditorBar->isVisible());
    QTest::keyClicks(editorText(*window), QStringLiteral("def"));
    QCOMPARE(editorText(*window)->toPlainText(), QStringLiteral("abcdef"));

    fake.answers = {QMessageBox::Yes};
    typeShortcut(*window, window->closeAction, editorText(*window));
    QCOMPARE(fake.messages.size(), 2);
    QCOMPARE(window->collection->count(), 0);
    QVERIFY(!window->textEditorBar->isVisible());
    reopen(window, path);
    ZrFigText *box = textBox(page(*window));
    QVERIFY(box);
    QCOMPARE(box->editData()->plainText, QStringLiteral("abcdef"));
    window->collection->setModified(false);
}

ZR_TEST_MAIN(TestZrHeldGestures)
#include "tst_zrheldgestures.moc"
