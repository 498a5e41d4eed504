#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrAnnotationMiniToolbar.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigGroup.h"
#include "ZrFigText.h"
#include "ZrFigure.h"
#include "ZrFilmStrip.h"
#include "ZrGraphicThumbnails.h"
#include "ZrLineStyleCombo.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTextEditor.h"

#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include <algorithm>
#include <memory>

using namespace ZrProgramTest;

namespace {
ZrTextEditor *textEditor(ZrDraw5 &window)
{
    return qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
}

ZrAnnotationMiniToolbar *annotationToolbar(ZrDraw5 &window)
{
    return qobject_cast<ZrAnnotationMiniToolbar *>(
        window.drawCollection()->annotationToolbar.data());
}

/// Paints the document through its own paint calls: every figure of the
/// current page is touched.
void paint(ZrDraw5 &window)
{
    ZrRecordingPaintDevice device(window.collection->size(), window.collection->logicalDpiY());
    QPainter painter(&device);
    window.collection->paintView(&painter);
}

/// Whether the registry holds every figure of the list and, through
/// groups, their children (looked up by address: nothing is read).
bool ownsAll(const GADFactory &registry, const QVector<ZrFigure *> &figures)
{
    for (ZrFigure *figure : figures) {
        if (!registry.holds(figure))
            return false;
        if (const auto *group = dynamic_cast<const ZrFigGroup *>(figure))
            if (!ownsAll(registry, group->children))
                return false;
    }
    return true;
}

/// Every figure a page lists (live, removed, group children) is its
/// registry's, every clipboard figure the clipboard's, and the figure each
/// editor is bound to some page's: nothing held was freed.
bool heldFiguresAreAlive(ZrDraw5 &window)
{
    ZrDrawCollection *document = window.drawCollection();
    QVector<const GADFactory *> pages;
    for (ZrGraphicBase *graphic : document->graphics()) {
        auto *drawPage = qobject_cast<ZrDrawWidget *>(graphic);
        if (!ownsAll(drawPage->figureRegistry, drawPage->figures.items)
            || !ownsAll(drawPage->figureRegistry, drawPage->figures.removed))
            return false;
        pages.append(&drawPage->figureRegistry);
    }
    if (!ownsAll(document->clipboardRegistry, document->clipboard.items))
        return false;
    for (const QObject *owner : {textEditor(window)->equationOptions.owner(),
             annotationToolbar(window)->annotation.owner()}) {
        const auto *figure = qobject_cast<const ZrFigure *>(owner);
        if (owner
            && (!figure || std::none_of(pages.cbegin(), pages.cend(), [figure](auto *registry) {
                   return registry->holds(figure);
               })))
            return false;
    }
    return true;
}

ZrFigText *lastTextBox(ZrDrawWidget *drawPage)
{
    const auto &items = drawPage->figures.items;
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (auto *box = dynamic_cast<ZrFigText *>(*it))
            return box;
    return nullptr;
}

/// A line's measurement label added as an annotation figure; answers it.
ZrFigure *addAnnotation(ZrDraw5 &window, ZrPageGestures &g)
{
    g.tool(ToolLine);
    g.drag(QPoint(200, 300), QPoint(500, 300));
    g.tool(ToolSelect);
    g.click(QPoint(350, 300));
    g.hover(QPoint(351, 300));
    if (!g.page()->hoverAnnotation.shown)
        return nullptr;
    paint(window);
    g.page()->menuAnnotation = g.page()->hoverAnnotation;
    g.page()->addAnnotation();
    ZrFigure *label = g.page()->figures.items.value(g.page()->figures.items.size() - 1);
    // The box takes its text's size at the next paint, its frame at the one after.
    for (int i = 0; i < 3; ++i)
        paint(window);
    return label;
}

const QPoint lineStart(150, 150);
const QPoint lineEnd(450, 150);
const QPoint lineMiddle(300, 150);
} // namespace

/// Nothing the window still shows or holds reaches a freed figure: Close,
/// Open, New, Merge, a recent file and Exit end every in-place edit and
/// unbind the editors first, and each page that goes frees only the
/// figures it owns.
class TestZrFigureLifetime : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    QString lesson;
    QString damaged;
    QString garbage;

    void answerNo() { ZrFakeInteraction::active().answers = {QMessageBox::No}; }

    /// Saves the window's document as path (a new name: "Save" asks for it).
    static void saveAs(ZrDraw5 &window, const QString &path)
    {
        ZrFakeInteraction::active().fileAnswers << path;
        action(window, QStringLiteral("Zr Draw File"))->trigger();
    }

private slots:
    void initTestCase()
    {
        ZrFakeInteraction::active().reset();
        lesson = dir.filePath(QStringLiteral("lesson.zrd"));
        damaged = dir.filePath(QStringLiteral("damaged.zrd"));
        garbage = dir.filePath(QStringLiteral("garbage.zrd"));
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Line"), QPoint(100, 400), QPoint(300, 450));
        draw(*window, QStringLiteral("Rectangle"), QPoint(400, 400), QPoint(600, 550));
        page(*window)->setTool(ToolSelect);
        saveAs(*window, lesson);
        const QByteArray saved = contents(lesson);
        QVERIFY(saved.size() > 100);
        // Cut short: the reader makes figures of the first pages, then refuses.
        QFile cut(damaged);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        cut.write(saved.left(saved.size() - 40));
        cut.close();
        QFile junk(garbage);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a drawing at all");
        junk.close();
        window.reset();
        ZrProgram::finish();
    }
    void init() { ZrFakeInteraction::active().reset(); }
    void cleanup() { ZrProgram::finish(); }

    void commandsInEveryState_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("command");
        const QStringList states
            = {QStringLiteral("typing in a text box"), QStringLiteral("a text box typed and left"),
                QStringLiteral("editing an annotation"), QStringLiteral("a selection"),
                QStringLiteral("a drag under way"), QStringLiteral("the constants panel showing"),
                QStringLiteral("the interview showing"), QStringLiteral("the format painter armed"),
                QStringLiteral("an undone edit on the clipboard")};
        const QStringList commands = {QStringLiteral("Close"), QStringLiteral("Open"),
            QStringLiteral("New"), QStringLiteral("Merge"), QStringLiteral("Merge damaged"),
            QStringLiteral("Merge garbage"), QStringLiteral("Recent file"),
            QStringLiteral("Delete Page"), QStringLiteral("Exit")};
        for (const QString &state : states)
            for (const QString &command : commands)
                QTest::newRow(qPrintable(state + QStringLiteral(", ") + command))
                    << state << command;
    }

    /// The window is left in a state, a command replaces or closes the
    /// document, then every toolbar and panel still on screen is used and a
    /// new text box placed: nothing touches a freed figure (the sanitizer
    /// build judges), and every held figure is alive.
    void commandsInEveryState()
    {
        QFETCH(QString, state);
        QFETCH(QString, command);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The lesson is the recent file, and its pages are the ones left.
        QVERIFY(window->openDocument(lesson));
        ZrPageGestures g(*window);
        ZrTextEditor *editor = textEditor(*window);
        ZrAnnotationMiniToolbar *toolbar = annotationToolbar(*window);
        const int figuresBefore = int(g.page()->figures.items.size());

        if (state.contains(QLatin1String("text box"))) {
            g.tool(ToolText);
            g.click(QPoint(300, 250));
            QTest::keyClicks(editor->ui->textEdit, QStringLiteral("Hello world"));
            QVERIFY(g.page()->textEditing);
            QVERIFY(editor->equationOptions);
            if (state == QLatin1String("a text box typed and left")) {
                // A click on the empty page ends the edit.
                g.click(QPoint(900, 650));
                QVERIFY(!g.page()->textEditing);
            }
        } else if (state == QLatin1String("editing an annotation")) {
            ZrFigure *label = addAnnotation(*window, g);
            QVERIFY(label && label->typeCode == FigureAnnotation);
            const QRectF shown
                = QRectF(label->points.point(1), label->points.point(3)).normalized();
            const QPoint inside = (shown.center() * g.page()->zoom()).toPoint();
            g.click(QPoint(900, 650));
            g.doubleClick(inside);
            QVERIFY(g.page()->textEditing);
            QVERIFY(toolbar->annotation);
        } else if (state == QLatin1String("the constants panel showing")) {
            draw(*window, QStringLiteral("Function Graph"), QPoint(100, 100), QPoint(500, 400));
            g.tool(ToolSelect);
            g.click(QPoint(300, 250));
            window->collection->repaint();
            window->showGraphEditor();
            QVERIFY(window->graphEditorBar->isVisible());
        } else if (state == QLatin1String("the interview showing")) {
            g.tool(ToolLine);
            g.drag(lineStart, lineEnd);
            window->rerunInterview();
            QVERIFY(window->interviewWizard.isVisible());
        } else {
            g.tool(ToolLine);
            g.drag(lineStart, lineEnd);
            g.tool(ToolSelect);
            g.click(lineMiddle);
            QCOMPARE(g.page()->selectionCount(), 1);
            if (state == QLatin1String("a drag under way")) {
                g.hover(lineMiddle);
                sendMouse(
                    *window, QEvent::MouseButtonPress, lineMiddle, Qt::LeftButton, Qt::LeftButton);
                for (int i = 1; i <= 3; ++i)
                    sendMouse(*window, QEvent::MouseMove, lineMiddle + QPoint(20 * i, 15 * i),
                        Qt::NoButton, Qt::LeftButton);
            } else if (state == QLatin1String("the format painter armed")) {
                window->formatPainterAction->trigger();
                QVERIFY(g.page()->formatPainterOn);
            } else if (state == QLatin1String("an undone edit on the clipboard")) {
                // A style edit undone gives the line its state back from the
                // undo record, then the line is copied.
                const int style = window->lineStyleCombo->currentIndex();
                window->lineStyleCombo->setCurrentIndex(
                    (style + 1) % window->lineStyleCombo->count());
                action(*window, QStringLiteral("Undo"))->trigger();
                g.click(QPoint(900, 650));
                g.click(lineMiddle);
                QCOMPARE(g.page()->selectionCount(), 1);
                action(*window, QStringLiteral("Copy"))->trigger();
                QCOMPARE(window->drawCollection()->clipboard.items.size(), 1);
            }
        }

        answerNo();
        if (command == QLatin1String("Close")) {
            action(*window, QStringLiteral("Close"))->trigger();
            QCOMPARE(window->collection->count(), 0);
        } else if (command == QLatin1String("Open")) {
            fake.fileAnswers << lesson;
            action(*window, QStringLiteral("Open..."))->trigger();
            QCOMPARE(int(g.page()->figures.items.size()), figuresBefore);
        } else if (command == QLatin1String("New")) {
            action(*window, QStringLiteral("New"))->trigger();
            QCOMPARE(int(g.page()->figures.items.size()), 0);
        } else if (command.startsWith(QLatin1String("Merge"))) {
            const int pages = window->collection->count();
            fake.fileAnswers << (command == QLatin1String("Merge") ? lesson
                    : command == QLatin1String("Merge damaged")    ? damaged
                                                                   : garbage);
            action(*window, QStringLiteral("Merge a File..."))->trigger();
            if (command == QLatin1String("Merge")) {
                QCOMPARE(window->collection->count(), pages + 1);
            } else {
                // A refused file adds no page (its pages, and their figures,
                // are gone) and makes no figure elsewhere.
                QCOMPARE(window->collection->count(), pages);
                QCOMPARE(gFigureRegistry.liveCount(), 0);
            }
        } else if (command == QLatin1String("Delete Page")) {
            // Through the film strip, as the user does; the page goes at
            // once.
            window->filmStrip->thumbs->setSelected(window->collection->currentIndex());
            fake.answers = {QMessageBox::Yes};
            window->filmStrip->thumbs->confirmDelete();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(window->collection->count(), 0);
        } else if (command == QLatin1String("Recent file")) {
            QAction *recent = window->recentFileActions[0];
            QCOMPARE(recent->data().toString(), lesson);
            recent->trigger();
            QCOMPARE(int(g.page()->figures.items.size()), figuresBefore);
        } else {
            action(*window, QStringLiteral("Exit"))->trigger();
            QVERIFY(!window->isVisible());
        }
        fake.answers.clear();

        // No edit is open and nothing is bound to a figure.
        for (ZrGraphicBase *graphic : window->collection->graphics())
            QVERIFY(!qobject_cast<ZrDrawWidget *>(graphic)->textEditing);
        QVERIFY(!editor->equationOptions);
        QVERIFY(!toolbar->annotation);
        QVERIFY(!window->textEditorBar->isVisible());
        QVERIFY(!window->annotationBar->isVisible());
        QVERIFY(heldFiguresAreAlive(*window));
        if (command == QLatin1String("Exit")) {
            window.reset();
            return;
        }

        // What is still on screen is used: the text toolbar's column-vector
        // button, its Options and its edit field, the annotation toolbar's
        // "Move With Point", the end of the drag.
        fake.dialogAnswers << [](QDialog *) { return int(QDialog::Rejected); };
        editor->ui->columnVector->click();
        editor->ui->options->click();
        editor->updateToolbar();
        QTest::keyClicks(editor->ui->textEdit, QStringLiteral("x"));
        toolbar->ui->moveWithPoint->click();
        sendMouse(*window, QEvent::MouseButtonRelease, lineMiddle + QPoint(60, 45), Qt::LeftButton,
            Qt::NoButton);
        if (window->collection->count() == 0) {
            answerNo();
            action(*window, QStringLiteral("New"))->trigger();
        }

        // A new text box is typed into and ended: the editor binds to it
        // alone.
        g.tool(ToolText);
        g.click(QPoint(600, 500));
        QTest::keyClicks(editor->ui->textEdit, QStringLiteral("new"));
        QVERIFY(editor->equationOptions);
        editor->ui->columnVector->click();
        QTest::keyClick(editor->ui->textEdit, Qt::Key_Escape);
        QVERIFY(!editor->equationOptions);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QVERIFY(box->editData()->plainText.startsWith(QLatin1String("new")));
        paint(*window);
        QVERIFY(heldFiguresAreAlive(*window));
        window->collection->setModified(false);
        window->interviewWizard.close();
    }

    /// The text typed into a box before Close is saved with the page: the
    /// edit ends before the save question.
    void aBoxTypedIntoIsSavedByClose()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const QString path = dir.filePath(QStringLiteral("typed.zrd"));
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolText);
        g.click(QPoint(300, 250));
        QTest::keyClicks(textEditor(*window)->ui->textEdit, QStringLiteral("kept"));
        fake.answers = {QMessageBox::Yes};
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Close"))->trigger();
        QCOMPARE(window->collection->count(), 0);
        QVERIFY(window->openDocument(path));
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(box->editData()->plainText, QStringLiteral("kept"));
    }

    /// Two documents in one process: closing one frees nothing the other
    /// reaches, its deleted and undone figures included.
    void closingOneDocumentKeepsTheOther()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto first = start();
        auto second = start();
        for (ZrDraw5 *window : {first.get(), second.get()}) {
            window->resize(1000, 700);
            QVERIFY(QTest::qWaitForWindowExposed(window));
        }
        ZrPageGestures g(*second);
        draw(*second, QStringLiteral("Line"), lineStart, lineEnd);
        draw(*second, QStringLiteral("Rectangle"), QPoint(400, 300), QPoint(600, 450));
        g.tool(ToolSelect);
        g.click(lineMiddle);
        QTest::keyClick(second->collection, Qt::Key_Delete);
        const QByteArray shown = pageBytes(page(*second));
        draw(*first, QStringLiteral("Line"), lineStart, lineEnd);
        ZrDrawWidget *kept = page(*second);
        const int keptFigures = kept->figureRegistry.liveCount();

        fake.answers = {QMessageBox::No};
        action(*first, QStringLiteral("Close"))->trigger();
        QCOMPARE(first->collection->count(), 0);
        QCOMPARE(kept->figureRegistry.liveCount(), keptFigures);
        // The deleted line comes back by undo, and goes again by redo.
        action(*second, QStringLiteral("Undo"))->trigger();
        QCOMPARE(page(*second)->figures.items.size(), 2);
        action(*second, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(page(*second)), shown);
        paint(*second);
        QVERIFY(heldFiguresAreAlive(*second));
        second->collection->setModified(false);
    }

    void randomSession_data()
    {
        QTest::addColumn<int>("seed");
        QTest::addColumn<int>("steps");
        // ZR_LIFETIME_SESSIONS=a-b runs seeds a to b of 400 steps instead.
        const QString sessions = qEnvironmentVariable("ZR_LIFETIME_SESSIONS");
        if (sessions.isEmpty()) {
            for (int seed = 1; seed <= 3; ++seed)
                QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 60;
            return;
        }
        const QStringList range = sessions.split(QLatin1Char('-'));
        const int firstSeed = range.value(0).toInt();
        const int lastSeed = range.value(1, range.value(0)).toInt();
        for (int seed = firstSeed; seed <= lastSeed; ++seed)
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 400;
    }

    /// Menu commands in a random order, across good and refused files: after
    /// every step every figure a page, the clipboard or an editor holds is
    /// alive, and undo and redo reach only live figures.
    void randomSession()
    {
        QFETCH(int, seed);
        QFETCH(int, steps);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const QString saved = dir.filePath(QStringLiteral("session%1.zrd").arg(seed));
        // Save writes over the file last opened: each seed opens its own
        // copy of the lesson, so seeds do not depend on each other.
        const QString ownLesson = dir.filePath(QStringLiteral("lesson%1.zrd").arg(seed));
        QFile::remove(ownLesson);
        QVERIFY(QFile::copy(lesson, ownLesson));
        QRandomGenerator random {quint32(seed)};
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        ZrTextEditor *editor = textEditor(*window);
        const QStringList commands = {QStringLiteral("Open"), QStringLiteral("Open damaged"),
            QStringLiteral("Open saved"), QStringLiteral("Close"), QStringLiteral("New"),
            QStringLiteral("Merge"), QStringLiteral("Merge garbage"), QStringLiteral("Line"),
            QStringLiteral("Rectangle"), QStringLiteral("Text"), QStringLiteral("Select"),
            QStringLiteral("Select All"), QStringLiteral("Copy"), QStringLiteral("Cut"),
            QStringLiteral("Paste"), QStringLiteral("Delete"), QStringLiteral("Undo"),
            QStringLiteral("Redo"), QStringLiteral("Style"), QStringLiteral("Save")};
        QStringList done;
        for (int step = 0; step < steps; ++step) {
            const QString command = commands.at(int(random.bounded(int(commands.size()))));
            const int x1 = int(random.bounded(80, 900));
            const int y1 = int(random.bounded(80, 620));
            const int x2 = int(random.bounded(80, 900));
            const int y2 = int(random.bounded(80, 620));
            const bool endTyping = random.bounded(2) == 0;
            done << command;
            fake.answers = {QMessageBox::No};
            const bool drawing = command == QLatin1String("Line")
                || command == QLatin1String("Rectangle") || command == QLatin1String("Text");
            if (drawing && window->collection->count() == 0)
                action(*window, QStringLiteral("New"))->trigger();
            if (command == QLatin1String("Open") || command == QLatin1String("Open damaged")
                || command == QLatin1String("Open saved")) {
                fake.fileAnswers << (command == QLatin1String("Open") ? ownLesson
                        : command == QLatin1String("Open damaged")    ? damaged
                                                                      : saved);
                action(*window, QStringLiteral("Open..."))->trigger();
            } else if (command == QLatin1String("Close") || command == QLatin1String("New")) {
                action(*window, command)->trigger();
            } else if (command.startsWith(QLatin1String("Merge"))) {
                fake.fileAnswers << (command == QLatin1String("Merge") ? ownLesson : garbage);
                action(*window, QStringLiteral("Merge a File..."))->trigger();
            } else if (command == QLatin1String("Line") || command == QLatin1String("Rectangle")) {
                draw(*window, command, QPoint(x1, y1), QPoint(x2, y2));
            } else if (command == QLatin1String("Text")) {
                g.tool(ToolText);
                g.click(QPoint(x1, y1));
                QTest::keyClicks(editor->ui->textEdit, QStringLiteral("t"));
                // Left open half the time: the next command meets the edit.
                if (endTyping)
                    QTest::keyClick(editor->ui->textEdit, Qt::Key_Escape);
            } else if (command == QLatin1String("Select")) {
                if (g.page()) {
                    g.tool(ToolSelect);
                    g.click(QPoint(x1, y1));
                }
            } else if (command == QLatin1String("Delete")) {
                if (g.page())
                    QTest::keyClick(window->collection, Qt::Key_Delete);
            } else if (command == QLatin1String("Style")) {
                window->lineStyleCombo->setCurrentIndex(
                    (window->lineStyleCombo->currentIndex() + 1) % window->lineStyleCombo->count());
            } else if (command == QLatin1String("Save")) {
                fake.fileAnswers << saved;
                action(*window, QStringLiteral("Save"))->trigger();
            } else {
                action(*window, command)->trigger();
            }
            fake.answers.clear();
            fake.fileAnswers.clear();
            fake.messages.clear();
            if (g.page())
                paint(*window);
            QVERIFY2(heldFiguresAreAlive(*window), qPrintable(done.join(QLatin1String(", "))));
        }
        answerNo();
        action(*window, QStringLiteral("Exit"))->trigger();
        QVERIFY(!window->isVisible());
        QVERIFY(heldFiguresAreAlive(*window));
    }
};

ZR_TEST_MAIN(TestZrFigureLifetime)
#include "tst_zrfigurelifetime.moc"
