/*
 * Runs the drawing program through its real window, as a user would, and checks the page's
 * figures, the saved and printed files and the painted output. The helpers in the unnamed
 * namespace send mouse and key events to the document widget or read its state back, and the test
 * slots combine them into sessions. Dialogs are answered from queues in ZrFakeInteraction, so an
 * answer has to be queued before the action that asks for it. A message handler gathers warnings
 * while a test runs, and the fixture fails that test if there are any.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADFactory.h"
#include "ZrDraw5.h"
#include "ZrDrawCollection.h"
#include "ZrDrawWidget.h"
#include "ZrEditDataText.h"
#include "ZrFakeInteraction.h"
#include "ZrFigAnnotatedPoint.h"
#include "ZrFigGraph.h"
#include "ZrFigGroup.h"
#include "ZrFigStat.h"
#include "ZrFigText.h"
#include "ZrFigure.h"
#include "ZrGlobals.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrSDataPane.h"
#include "ZrSDataTable.h"
#include "ZrSMainWidget.h"
#include "ZrStatData3.h"
#include "ZrStatProperties.h"
#include "ZrStatWidget.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrTextEditor.h"

#include <QAction>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

using namespace ZrProgramTest;

namespace {
// Shared by the message handler, which appends, and the fixture, which empties it before a test
// and requires it to be empty afterwards.
QStringList capturedWarnings;
// Null until initTestCase() stores the handler that was active before, which is why
// captureWarnings() tests it before the call.
QtMessageHandler previousHandler = nullptr;

// Keeps warnings, critical and fatal messages; debug and info messages are left out of the list.
void captureWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The offscreen plugin's own notice is no fault of the program.
    if (type != QtDebugMsg && type != QtInfoMsg
        && !text.contains(QLatin1String("propagateSizeHints")))
        capturedWarnings << text;
    // Messages go on to the former handler whether or not they were recorded, so the test log
    // stays complete.
    if (previousHandler)
        previousHandler(type, context, text);
}

// Lists the type codes in the page's own order, so one comparison checks which figures exist and
// how they are stacked. A group gives a single entry because its children are not visited.
QList<int> typeCodes(ZrDrawWidget *drawPage)
{
    QList<int> codes;
    // as_const selects the const iterators, so merely reading cannot detach a shared list.
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        codes << figure->typeCode;
    return codes;
}

// Collects the mapped control points of the figures, one figure after the other with no separator.
// toPoint() rounds to whole units, so 100.2 and 100.4 both give 100 and tiny differences after a
// reload do not matter.
QList<QPoint> pointsOf(ZrDrawWidget *drawPage)
{
    QList<QPoint> points;
    for (ZrFigure *figure : std::as_const(drawPage->figures.items))
        for (int i = 0; i < figure->points.points.size(); ++i)
            points << QPointF(figure->points.mappedPoint(i).x, figure->points.mappedPoint(i).y)
                          .toPoint();
    return points;
}

/// Pixels of the image that are neither white nor transparent.
int inkedPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Lightness runs from 0 to 255 and the limit is 200, so pale grey counts as blank too:
            // (200, 200, 200) has lightness 200 and is left out, while pure red has 127 and
            // counts.
            count += c.alpha() > 0 && c.lightness() < 200 ? 1 : 0;
        }
    return count;
}

/// A press and its release at one point of the document widget.
void click(ZrDraw5 &window, QPoint at)
{
    // Positions are in the coordinates of the collection widget, which receives the events.
    // sendEvent() returns only when the event has been handled, so the press is fully dealt with
    // before the release is built.
    QWidget *target = window.collection;
    const QPointF global(target->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // The release names the left button as its cause but reports no button as held, since the held
    // state describes the moment after the release.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

/// The pointer moves to the point with no button held.
void hover(ZrDraw5 &window, QPoint at)
{
    QWidget *target = window.collection;
    // No button as cause and none held makes this a plain move; with a held button it would be
    // part of a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

/// Types the text into a cell of the statistics table and commits it with
/// Return, as a user does.
void typeCell(ZrSDataTable *table, int row, int column, const QString &text)
{
    table->setCurrentCell(row, column);
    // editItem() needs an item rather than a position, so ensureItem() supplies one for a cell
    // that may not have been filled yet.
    table->editItem(table->ensureItem(row, column));
    // The shown editor: the last cell's may wait for its deletion.
    QLineEdit *editor = nullptr;
    for (QLineEdit *shown : table->viewport()->findChildren<QLineEdit *>())
        if (shown->isVisible())
            editor = shown;
    QVERIFY(editor);
    // With everything selected, the typed text replaces the old value: 9 typed over 4 gives 9, not
    // 49 or 94.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

/// A right click at the point of the document widget.
void rightClick(ZrDraw5 &window, QPoint at)
{
    QWidget *target = window.collection;
    // Press and release differ only in the held buttons: right for the press, none for the
    // release.
    for (const QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(kind, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
            kind == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Gives the text field of the open editor, or null if the collection holds no ZrTextEditor at the
// moment, so it is of use only once a click has opened a box.
QTextEdit *editorText(ZrDraw5 &window)
{
    auto *editor = qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
    return editor ? editor->ui->textEdit : nullptr;
}

/// Makes a box with the tool at the point, types the text into the editor
/// and ends the edit with Escape, as a user does.
void typeBox(ZrDraw5 &window, const QString &tool, QPoint at, const QString &text)
{
    action(window, tool)->trigger();
    click(window, at);
    // Looked up after the click, because the click is what opens the editor. The page must also
    // report that it is in text editing before keys are sent.
    QTextEdit *edit = editorText(window);
    QVERIFY(edit);
    QVERIFY(page(window)->textEditing);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Escape);
}

/// What the document widget paints, through its own paint calls.
QVector<ZrPaintRecord> paintedRecords(ZrDraw5 &window)
{
    // The device has the widget's size, so the recorded view covers the same area as the one on
    // screen. paintView() is called directly, without a paint event.
    ZrRecordingPaintDevice device(window.collection->size());
    QPainter painter(&device);
    window.collection->paintView(&painter);
    // Painting is ended before the records are read and before the device goes out of scope.
    painter.end();
    return device.records();
}

// Gives one entry for each text call, in paint order. A search for a whole line therefore succeeds
// only if that line was painted in a single call.
QStringList paintedTexts(ZrDraw5 &window)
{
    QStringList texts;
    for (const ZrPaintRecord &record : paintedRecords(window))
        if (record.kind == ZrPaintRecord::Text)
            texts << record.text;
    return texts;
}

// Searches from the back because new figures are added at the end of the list, so the first hit is
// the box made last. Null if the page has no text box.
ZrFigText *lastTextBox(ZrDraw5 &window)
{
    const auto &items = page(window)->figures.items;
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (auto *box = dynamic_cast<ZrFigText *>(*it))
            return box;
    return nullptr;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each data row. The class holds no state of its own: a test keeps its window in a local variable,
// which is gone by the time cleanup() finishes the program.
class TestZrProgram : public QObject
{
    Q_OBJECT

private slots:
    // Installed once for the run; the handler it replaces is kept for forwarding.
    void initTestCase() { previousHandler = qInstallMessageHandler(captureWarnings); }
    void init()
    {
        // The reset comes before the list is emptied, so messages logged by the reset itself are
        // not charged to the coming test.
        ZrShellTest::reset();
        capturedWarnings.clear();
    }
    void cleanup()
    {
        // Finishing comes before the check, so warnings logged during the shutdown count as well.
        ZrProgram::finish();
        // The failure message joins the warnings, one to a line, so the cause can be read from the
        // test log.
        QVERIFY2(capturedWarnings.isEmpty(), qPrintable(capturedWarnings.join(QLatin1Char('\n'))));
        QVERIFY(ZrShellTest::noModalDialog());
    }

    // Pins down the state that the other tests start from: one page without figures, the select
    // tool checked and the global settings at fixed values.
    void startsWithOneEmptyPageAndTheGlobalDefaults()
    {
        auto window = start();
        QVERIFY(window);
        QCOMPARE(window->collection->count(), 1);
        QVERIFY(page(*window)->figures.items.isEmpty());
        QVERIFY(window->filmStripToolBar->isHidden());
        QVERIFY(window->toolActions[ToolSelect]->isChecked());
        QCOMPARE(selectTolerance, 500);
        // Compared with the other global rather than with 500, as the two have to agree at the
        // start.
        QCOMPARE(gHitTolerance, selectTolerance);
        QCOMPARE(gadLevel, 2);
        QCOMPARE(controlPointSize, 5.0);
        QCOMPARE(workingLineColor, QColor(200, 200, 200));
        QCOMPARE(attractedColor, QColor(255, 0, 0));
        QVERIFY(gAttachOnPlace);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zr Draw 5"));
        QCOMPARE(screenDpi, window->logicalDpiX());
    }

    // One long session in which a step builds on what the former one left: draw, undo, group,
    // paste, save, reopen, export, print and close. Moving or dropping a step changes the figure
    // counts expected further down.
    void drawsSavesAndReopens()
    {
        // Declared before the window, so it is destroyed after it and the files exist for as long
        // as the window does.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("drawing.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(900, 700);
        // Lets the resize be handled before positions inside the page are used.
        QApplication::processEvents();

        action(*window, QStringLiteral("Line"))->trigger();
        QCOMPARE(page(*window)->currentTool(), int(ToolLine));
        drag(*window, QPoint(100, 100), QPoint(300, 100));
        QCOMPARE(typeCodes(page(*window)), QList<int> {ToolLine});

        action(*window, QStringLiteral("Rectangle"))->trigger();
        // Starts exactly at the line's end point (300, 100), so that the rectangle's first point
        // attaches to the line. The attachment is checked here and again after the file is
        // reopened.
        drag(*window, QPoint(300, 100), QPoint(420, 220));
        QCOMPARE(typeCodes(page(*window)), (QList<int> {ToolLine, ToolRectangle}));
        // Refers to the point inside the page's own figure, so it may be used only before the Undo
        // below takes that figure off the page.
        const ZrControlPoint &corner = page(*window)->figures.items.at(1)->points.points.at(0);
        QVERIFY(corner.hasAttachment());
        QVERIFY(corner.attachment().kind != ZrAttachmentKind::None);
        // The line is 200 long and the rectangle's outline is 4 * 120 = 480, so more than 200 dark
        // pixels is a modest demand that leaves room for line style and smoothing.
        QVERIFY(inkedPixels(window->collection->grab().toImage()) > 200);

        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(typeCodes(page(*window)), QList<int> {ToolLine});
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(typeCodes(page(*window)), (QList<int> {ToolLine, ToolRectangle}));

        // Grouping needs a selection, hence the select tool and Select All first; the Group action
        // must be enabled by then.
        action(*window, QStringLiteral("Select"))->trigger();
        action(*window, QStringLiteral("Select All"))->trigger();
        QVERIFY(window->groupAction->isEnabled());
        action(*window, QStringLiteral("Group"))->trigger();
        QCOMPARE(typeCodes(page(*window)), QList<int> {FigureGroup});
        action(*window, QStringLiteral("Copy"))->trigger();
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(typeCodes(page(*window)), (QList<int> {FigureGroup, FigureGroup}));
        // The cast relies on the type codes compared just above. The pasted group must bring both
        // of its children along.
        QCOMPARE(static_cast<ZrFigGroup *>(page(*window)->figures.items.at(1))->children.size(), 2);
        // Two undo steps are expected, since copying adds none: the first removes the pasted
        // group, the second dissolves the original one into its two figures.
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(typeCodes(page(*window)), QList<int> {FigureGroup});
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(page(*window)->figures.items.size(), 2);

        // The save action takes this path as the user's choice, so it is queued before the
        // trigger.
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(QFile::exists(path));
        const QByteArray saved = contents(path);
        // These seven bytes are expected at the start of a saved drawing; the damaged file in the
        // test for an unreadable start begins with the same seven.
        QVERIFY(saved.startsWith(QByteArray::fromHex("00000000050900")));
        const QByteArray drawn = pageBytes(page(*window));

        // A change, then Save rewrites the file without asking.
        action(*window, QStringLiteral("Line"))->trigger();
        drag(*window, QPoint(100, 300), QPoint(200, 350));
        // The request list keeps earlier entries, so an unchanged count shows that Save opened no
        // file dialog.
        const int asked = fake.fileRequests.size();
        action(*window, QStringLiteral("Save"))->trigger();
        QCOMPARE(fake.fileRequests.size(), asked);
        QVERIFY(contents(path) != saved);
        // File, page bytes and points are noted after the second save, as the reference for what
        // the reopened document has to match.
        const QByteArray resaved = contents(path);
        const QByteArray drawnAgain = pageBytes(page(*window));
        const QList<QPoint> drawnPoints = pointsOf(page(*window));
        QVERIFY(drawnAgain != drawn);

        // The document has just been saved, so no answer to a save question is queued here.
        action(*window, QStringLiteral("New"))->trigger();
        QCOMPARE(window->collection->count(), 1);
        QVERIFY(page(*window)->figures.items.isEmpty());

        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        QCOMPARE(window->collection->count(), 1);
        // The figures read get fresh ids; all else reads back as it was.
        QCOMPARE(typeCodes(page(*window)), (QList<int> {ToolLine, ToolRectangle, ToolLine}));
        QCOMPARE(pointsOf(page(*window)), drawnPoints);
        // Only the length is compared, because fresh ids may change the bytes but should not
        // change their number.
        QCOMPARE(pageBytes(page(*window)).size(), drawnAgain.size());
        QVERIFY(page(*window)->figures.items.at(1)->points.points.at(0).hasAttachment());
        // Opening a document must leave its file untouched.
        QCOMPARE(contents(path), resaved);

        const QString picture = folder.filePath(QStringLiteral("drawing.png"));
        fake.fileAnswers << picture;
        action(*window, QStringLiteral("PNG..."))->trigger();
        QImage image(picture);
        QVERIFY(!image.isNull());
        QVERIFY(inkedPixels(image) > 100);

        const QString pdf = folder.filePath(QStringLiteral("drawing.pdf"));
        // Takes the place of the print dialog: it directs the printer to a PDF file and returns
        // true so that printing goes on. The path is captured by value because the function runs
        // later, from within the action.
        fake.printAnswers << [pdf](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        };
        action(*window, QStringLiteral("Print"))->trigger();
        const QByteArray printed = contents(pdf);
        QVERIFY(printed.startsWith("%PDF"));
        // Counts page objects. The character after "/Page" is part of each pattern so that "/Type
        // /Pages", the node of the page tree, is not counted; the four sums together must give
        // exactly one page.
        QCOMPARE(printed.count("/Type /Page\n") + printed.count("/Type /Page\r")
                + printed.count("/Type /Page>") + printed.count("/Type /Page "),
            1);

        // Closing a modified document asks the save question.
        action(*window, QStringLiteral("Line"))->trigger();
        drag(*window, QPoint(50, 400), QPoint(150, 450));
        // Emptied so that the count and index 0 below refer to the question asked on closing and
        // not to earlier messages.
        fake.messages.clear();
        fake.answers << QMessageBox::No;
        // close() returns true only if the window accepted it, so answering No must let it close
        // without saving.
        QVERIFY(window->close());
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY(fake.messages.at(0).text.contains(QLatin1String("modified")));
    }

    /// Words typed as text stay text runs, before and after an equation box
    /// left the editor's format underlined.
    void typedTextStaysText_data()
    {
        // A row names the tool, the words to type and whether an equation box is typed first. Both
        // text tools appear with and without that earlier box.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<bool>("afterEquation");
        const QString test = QStringLiteral("The test is on Tuesday");
        const QString area = QStringLiteral("find the area of each triangle");
        QTest::newRow("text box") << QStringLiteral("Text Box") << test << false;
        QTest::newRow("text box after an equation box")
            << QStringLiteral("Text Box") << test << true;
        QTest::newRow("area after an equation box") << QStringLiteral("Text Box") << area << true;
        QTest::newRow("automatic box") << QStringLiteral("Auto Text/Equation Box") << area << false;
        QTest::newRow("automatic box after an equation box")
            << QStringLiteral("Auto Text/Equation Box") << test << true;
    }
    void typedTextStaysText()
    {
        QFETCH(QString, tool);
        QFETCH(QString, sentence);
        QFETCH(bool, afterEquation);
        auto window = start();
        window->resize(1000, 700);
        // The editor is part of the window, so typing waits until the window is shown. The wait
        // returns false when its time runs out, which fails the test here instead of at a later,
        // less clear point.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        if (afterEquation) {
            typeBox(
                *window, QStringLiteral("Equation Box"), QPoint(100, 100), QStringLiteral("x^2+1"));
            QVERIFY(!page(*window)->textEditing);
        }
        // Placed 200 below the equation box, so the click makes a new box instead of landing on
        // the first one.
        typeBox(*window, tool, QPoint(100, 300), sentence);
        ZrFigText *box = lastTextBox(*window);
        QVERIFY(box);
        QCOMPARE(box->editData()->plainText, sentence);
        // Without this flag the loop would also pass if no record matched. The sentence has to
        // appear as one record, so text broken into several runs fails as well.
        bool found = false;
        for (const ZrPaintRecord &record : paintedRecords(*window)) {
            if (record.kind != ZrPaintRecord::Text || record.text != sentence)
                continue;
            found = true;
            QVERIFY(!record.font.italic());
            QVERIFY(!record.font.underline());
        }
        // On failure the message lists the texts that were painted, which shows how the sentence
        // was split or changed.
        QVERIFY2(found, qPrintable(paintedTexts(*window).join(QLatin1Char('|'))));
    }

    /// The label a selected figure offers shows the template's own words,
    /// and goes when the figure is cut.
    void measurementLabelsHoldTheirWords_data()
    {
        // "from" and "to" are the ends of the drag, "third" is an extra corner and "on" is a point
        // of the outline where the figure is selected and hovered.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("third");
        QTest::addColumn<QPoint>("on");
        // A default QPoint is (0, 0), and isNull() is true for exactly that point. It stands for
        // "no third corner", so a row cannot use (0, 0) as a real corner.
        const QPoint none;
        QTest::newRow("line") << QStringLiteral("Line") << QPoint(100, 200) << QPoint(400, 200)
                              << none << QPoint(250, 200);
        QTest::newRow("rectangle") << QStringLiteral("Rectangle") << QPoint(100, 100)
                                   << QPoint(400, 300) << none << QPoint(100, 200);
        // The centre is (300, 300) and the radius 100, so (400, 300) lies on the circle.
        QTest::newRow("circle") << QStringLiteral("Centre/Radius Circle") << QPoint(300, 300)
                                << QPoint(400, 300) << none << QPoint(400, 300);
        // The drag sets the side from (100, 400) to (400, 400), and "on" is its midpoint (250,
        // 400).
        QTest::newRow("triangle") << QStringLiteral("Triangle") << QPoint(100, 400)
                                  << QPoint(400, 400) << QPoint(250, 200) << QPoint(250, 400);
        QTest::newRow("rounded rectangle")
            << QStringLiteral("Rounded Rectangle") << QPoint(100, 100) << QPoint(400, 300) << none
            << QPoint(100, 200);
    }
    void measurementLabelsHoldTheirWords()
    {
        QFETCH(QString, tool);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, third);
        QFETCH(QPoint, on);
        auto window = start();
        window->resize(1000, 700);
        draw(*window, tool, from, to);
        // The drag leaves the triangle without its third corner. A move and then a click there
        // complete it, as a real mouse would deliver them, and the figures are counted only after
        // that.
        if (!third.isNull()) {
            hover(*window, third);
            click(*window, third);
        }
        QCOMPARE(page(*window)->figures.items.size(), 1);
        ZrFigure *figure = page(*window)->figures.items.at(0);
        action(*window, QStringLiteral("Select"))->trigger();
        click(*window, on);
        QCOMPARE(page(*window)->selectionCount(), 1);
        // Moves one pixel to the right of the click. On the circle this is (401, 300), just off
        // the outline, so the label has to appear within the hit tolerance.
        hover(*window, on + QPoint(1, 0));
        // A reference to the page's own annotation and not a copy, so the check after Cut sees its
        // state at that time.
        ZrAnnotation &label = page(*window)->hoverAnnotation;
        QVERIFY(label.shown);
        // The expected words come from the figure's own template with the label's parameters put
        // in, so the test does not depend on fixed wording or measured values.
        QString expected = figure->labelTemplate();
        QVERIFY(!expected.isEmpty());
        label.substituteParameters(expected);
        // The template writes angle brackets as entities while the painted text holds the plain
        // characters, so they are converted before the comparison.
        expected.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"));
        const QStringList painted = paintedTexts(*window);
        // The lines are looked up one at a time, as paintedTexts() gives separate entries and the
        // label may be drawn line by line.
        for (const QString &line : expected.split(QLatin1Char('\n')))
            QVERIFY2(painted.contains(line),
                qPrintable(line + QLatin1String(" not in ") + painted.join(QLatin1Char('|'))));

        // Cutting takes the figure off the page, so the figure pointer is not used from here on;
        // only the label and the text noted earlier are.
        action(*window, QStringLiteral("Cut"))->trigger();
        QVERIFY(page(*window)->figures.items.isEmpty());
        QVERIFY(!label.shown);
        QVERIFY(!paintedTexts(*window).contains(expected.split(QLatin1Char('\n')).first()));
    }

    /// Escape ends a text edit; the next press belongs to the current tool.
    void escapeHandsTheNextPressToTheTool_data()
    {
        // An empty "typed" marks a figure without text. The box rows have equal "from" and "to",
        // as a box is placed at a point and not dragged out.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("typeCode");
        QTest::addColumn<QString>("typed");
        QTest::newRow("line") << QStringLiteral("Line") << QPoint(100, 400) << QPoint(300, 400)
                              << int(ToolLine) << QString();
        QTest::newRow("circle") << QStringLiteral("Centre/Radius Circle") << QPoint(500, 300)
                                << QPoint(580, 300) << int(ToolCircleCentreRadius) << QString();
        QTest::newRow("rectangle") << QStringLiteral("Rectangle") << QPoint(400, 400)
                                   << QPoint(500, 500) << int(ToolRectangle) << QString();
        QTest::newRow("equation box")
            << QStringLiteral("Equation Box") << QPoint(400, 100) << QPoint(400, 100)
            << int(ToolText) << QStringLiteral("y=2x");
        QTest::newRow("text box") << QStringLiteral("Text Box") << QPoint(400, 100)
                                  << QPoint(400, 100) << int(ToolText) << QStringLiteral("abc");
    }
    void escapeHandsTheNextPressToTheTool()
    {
        QFETCH(QString, tool);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, typeCode);
        QFETCH(QString, typed);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        typeBox(*window, QStringLiteral("Text Box"), QPoint(100, 100), QStringLiteral("abc"));
        QVERIFY(!page(*window)->textEditing);
        QVERIFY(!window->textEditorBar->isVisible());
        // The number is taken after the first box is done, so the test asks for exactly one more
        // figure whatever the page already holds.
        const int before = page(*window)->figures.items.size();

        // Nothing is clicked between Escape and this gesture. If the press were used up by closing
        // the editor, the figure would be missing or have the wrong type.
        draw(*window, tool, from, to);
        QCOMPARE(page(*window)->figures.items.size(), before + 1);
        QCOMPARE(page(*window)->figures.items.last()->typeCode, typeCode);
        // For a text tool the same press must also have opened a new editor, which then takes keys
        // and closes on Escape like the first.
        if (!typed.isEmpty()) {
            QVERIFY(page(*window)->textEditing);
            QTest::keyClicks(editorText(*window), typed);
            QTest::keyClick(editorText(*window), Qt::Key_Escape);
            QCOMPARE(lastTextBox(*window)->editData()->plainText, typed);
        }
    }

    /// The marked point tool names the points it makes: "A", then "B".
    void markedPointsAreNamed()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The drag starts at the point and ends 40 to the right and 20 above; the second point
        // uses the same offset elsewhere on the page.
        draw(*window, QStringLiteral("Marked Point"), QPoint(100, 100), QPoint(140, 80));
        draw(*window, QStringLiteral("Marked Point"), QPoint(400, 300), QPoint(440, 280));
        ZrDrawWidget *drawn = page(*window);
        QCOMPARE(typeCodes(drawn), (QList<int> {ToolMarkedPoint, ToolMarkedPoint}));
        QStringList names;
        // The cast is allowed because the type codes compared above are both ToolMarkedPoint.
        for (ZrFigure *figure : drawn->figures.items)
            names << static_cast<ZrFigAnnotatedPoint *>(figure)->labelText();
        QCOMPARE(names, (QStringList {"A", "B"}));
        QVERIFY(inkedPixels(window->collection->grab().toImage()) > 20);
        QVERIFY(
            !static_cast<ZrFigAnnotatedPoint *>(drawn->figures.items.at(0))->labelSize.isEmpty());
    }

    /// Undo while a box is edited closes the editor first.
    void undoClosesTheTextEditor()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Done by hand and not with typeBox(), which would press Escape and close the editor
        // before Undo could do so.
        action(*window, QStringLiteral("Text Box"))->trigger();
        click(*window, QPoint(200, 200));
        QTest::keyClicks(editorText(*window), QStringLiteral("abc"));
        QVERIFY(window->textEditorBar->isVisible());
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(!page(*window)->textEditing);
        QVERIFY(!window->textEditorBar->isVisible());
    }

    /// A statistics graph drawn on the page opens its editor on a right
    /// click without blocking; a typed value reaches the graph, and the
    /// window's undo and redo take it back and forth.
    void aStatisticsGraphOpensItsEditor()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolStatGraph);
        g.drag(QPoint(100, 100), QPoint(500, 400));
        ZrDrawWidget *drawn = page(*window);
        QCOMPARE(drawn->figures.items.size(), 1);
        auto *figure = dynamic_cast<ZrFigStat *>(drawn->figures.items.first());
        QVERIFY(figure);
        g.tool(ToolSelect);
        // The centre of the frame dragged from (100, 100) to (500, 400).
        g.click(QPoint(300, 250));
        QCOMPARE(drawn->selectionCount(), 1);
        // A right click opens the properties.
        rightClick(*window, QPoint(300, 250));
        // Reached while the dialog is still visible, which shows that the right click returned
        // without waiting for the dialog to be closed.
        ZrStatProperties *dialog = figure->propertiesDialog();
        QVERIFY(dialog && dialog->isVisible());
        // The graph's widget must use the page's own undo list. That is what lets the window's
        // Undo and Redo act on a value typed in the dialog's table.
        QCOMPARE(figure->statWidget()->undoList(), drawn->undoList());
        ZrSDataTable *table = dialog->mainWidget()->dataPane()->table();
        QVERIFY(table->isVisible());
        table->setCurrentCell(0, 0);
        table->editItem(table->ensureItem(0, 0));
        // This is the first cell edited, so there is only one editor to find; typeCell() handles
        // the case of several.
        auto *editor = table->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, QStringLiteral("7"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(figure->document().columns[0].cell(0).value, 7.0);
        // Escape closes the dialog but does not take back the value that Return has committed.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(figure->document().columns[0].cell(0).value, 7.0);
        // The dialog is closed but still exists, so the table can be read to check that undo
        // reaches its cell as well as the document.
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(figure->document().columns[0].cell(0).isEmpty());
        QVERIFY(table->item(0, 0)->text().isEmpty());
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(figure->document().columns[0].cell(0).value, 7.0);
        // Closing a modified document brings up the save question; with the flag cleared there is
        // nothing to ask when the window goes.
        window->collection->setModified(false);
    }

    /// Values typed into the statistics table show on the page at once; a
    /// changed value, an undo and a redo show again (nothing painted is kept
    /// past a change of the data).
    void typedStatisticsValuesShowOnThePage()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolStatGraph);
        g.drag(QPoint(100, 100), QPoint(500, 400));
        ZrDrawWidget *drawn = page(*window);
        auto *figure = dynamic_cast<ZrFigStat *>(drawn->figures.items.first());
        QVERIFY(figure);
        g.tool(ToolSelect);
        g.click(QPoint(300, 250));
        rightClick(*window, QPoint(300, 250));
        ZrStatProperties *dialog = figure->propertiesDialog();
        QVERIFY(dialog && dialog->isVisible());
        // The first data set graphs column A.
        figure->document().options.dataSets[0].column1 = 0;
        ZrSDataTable *table = dialog->mainWidget()->dataPane()->table();
        // Typing goes through typeCell() into column 0, the column that the first data set was
        // just given.
        const auto type = [&](int row, const QString &text) { typeCell(table, row, 0, text); };
        const auto shown = [&] { return window->collection->grab().toImage(); };
        // Taken after the column was chosen, so a later difference comes from the typed data and
        // not from that choice.
        const QImage empty = shown();
        // Rows 0 to 7 get 1, 2, 3, 4, 1, 2, 3, 4. Row 3 therefore holds 4, the value that undo
        // must bring back after 9 was typed there.
        for (int row = 0; row < 8; ++row)
            type(row, QString::number(row % 4 + 1));
        const QImage typed = shown();
        QVERIFY(typed != empty);
        type(3, QStringLiteral("9"));
        QCOMPARE(figure->document().columns[0].cell(3).value, 9.0);
        const QImage changed = shown();
        QVERIFY(changed != typed);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(figure->document().columns[0].cell(3).value, 4.0);
        // Whole images are compared, so nothing else on the page, such as the selection, may
        // change between the grabs.
        QCOMPARE(shown(), typed);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(shown(), changed);
        QTest::keyClick(dialog, Qt::Key_Escape);
        window->collection->setModified(false);
    }

    /// A file that cannot be read leaves the open, modified document as it
    /// was, and its tools work.
    void aFailedOpenKeepsTheDocument_data()
    {
        // The word picks the branch that prepares the bad file; "folder" and "missing" write no
        // file at all.
        QTest::addColumn<QString>("damage");
        QTest::newRow("empty") << QStringLiteral("empty");
        QTest::newRow("truncated") << QStringLiteral("truncated");
        QTest::newRow("overwritten") << QStringLiteral("overwritten");
        QTest::newRow("random") << QStringLiteral("random");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("missing") << QStringLiteral("missing");
    }
    void aFailedOpenKeepsTheDocument()
    {
        QFETCH(QString, damage);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("drawing.zrd"));
        const QString bad = folder.filePath(QStringLiteral("bad.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(900, 700);
        draw(*window, QStringLiteral("Line"), QPoint(100, 100), QPoint(300, 100));
        draw(*window, QStringLiteral("Rectangle"), QPoint(300, 100), QPoint(420, 220));
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        const QByteArray saved = contents(path);
        // The damage below relies on this length: overwriting reaches byte 299, and half of the
        // file still has to be more than a few bytes.
        QVERIFY(saved.size() > 400);
        if (damage == QLatin1String("folder")) {
            QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("bad.zrd")));
        } else if (damage != QLatin1String("missing")) {
            // The row "empty" matches none of the branches, so the bytes stay empty and a file of
            // length zero is written.
            QByteArray bytes;
            if (damage == QLatin1String("truncated")) {
                bytes = saved.left(saved.size() / 2);
            } else if (damage == QLatin1String("overwritten")) {
                bytes = saved;
                // Overwrites bytes 100 to 299 and keeps the beginning, so the file still starts
                // like a proper drawing.
                for (int i = 0; i < 200; ++i)
                    bytes[100 + i] = char(0xA5);
            } else if (damage == QLatin1String("random")) {
                bytes.resize(1 << 20);
                // A fixed seed gives the same megabyte of bytes in each run, so a failure can be
                // repeated.
                QRandomGenerator generator(52);
                for (char &byte : bytes)
                    byte = char(generator.bounded(256));
            }
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        // Drawn after the save, so the document differs from its file and Open has to ask about
        // the changes first.
        action(*window, QStringLiteral("Line"))->trigger();
        drag(*window, QPoint(100, 300), QPoint(200, 350));
        // Kept to compare the address later: the page must be the same object, not one rebuilt
        // with equal content.
        ZrDrawWidget *drawPage = page(*window);
        const QByteArray drawn = pageBytes(drawPage);
        const QString title = window->windowTitle();
        QVERIFY(window->collection->isModified());

        fake.messages.clear();
        // The answers are used in the order the program asks: No to the save question, then the
        // path of the bad file.
        fake.answers << QMessageBox::No;
        fake.fileAnswers << bad;
        action(*window, QStringLiteral("Open..."))->trigger();
        // The save question comes first and the read error second, hence index 1 below.
        QCOMPARE(fake.messages.size(), 2);
        QVERIFY(fake.messages.at(1).text.startsWith(QLatin1String("Cannot read file")));
        QVERIFY(fake.messages.at(1).text.contains(QLatin1String("bad.zrd")));
        QCOMPARE(window->collection->count(), 1);
        QCOMPARE(page(*window), drawPage);
        QCOMPARE(pageBytes(page(*window)), drawn);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->currentFile, path);
        QVERIFY(window->collection->isModified());
        QCOMPARE(contents(path), saved);

        draw(*window, QStringLiteral("Rectangle"), QPoint(500, 400), QPoint(600, 500));
        // Two figures were saved, one was added before the failed open and one after it, so four
        // shows that none was lost and that drawing still works.
        QCOMPARE(page(*window)->figures.items.size(), 4);
    }

    /// A start with a file that cannot be read is a plain start, and the
    /// message says which file and why.
    void aStartWithAnUnreadableFileStartsPlain_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing document")
            << QStringLiteral("none.zrd") << QStringLiteral("the file was not found");
        QTest::newRow("folder") << QStringLiteral("sub") << QStringLiteral("it is a folder");
        QTest::newRow("damaged") << QStringLiteral("damaged.zrd") << QStringLiteral("damaged");
    }
    void aStartWithAnUnreadableFileStartsPlain()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QTemporaryDir folder;
        // The folder and the damaged file are made for each row, though a row uses at most one of
        // them.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub")));
        {
            // The inner block closes the file, so its bytes are on disk before the program tries
            // to read it.
            QFile damaged(folder.filePath(QStringLiteral("damaged.zrd")));
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            // Begins with the same seven bytes as a saved drawing and ends in forty "x"
            // characters, 48 bytes in all.
            damaged.write(QByteArray::fromHex("0000000005090000") + QByteArray(40, 'x'));
        }
        // A plain start supplies the zoom to compare with. It has a block of its own so that its
        // window is gone before the second start.
        double plainZoom = 0;
        {
            auto plain = start();
            plainZoom = plain->collection->zoom();
            QVERIFY(plain->close());
        }
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        fake.messages.clear();
        const QString path = folder.filePath(name);
        // The arguments follow the usual command line: the program's name first, then the
        // document.
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        QVERIFY(window);
        QCOMPARE(fake.messages.size(), 1);
        QVERIFY2(fake.messages.at(0).text.contains(path), qPrintable(fake.messages.at(0).text));
        QVERIFY2(fake.messages.at(0).text.contains(reason), qPrintable(fake.messages.at(0).text));
        QCOMPARE(window->collection->count(), 1);
        // An unreadable document must not leave its mark on the view, so the zoom equals that of
        // the plain start.
        QCOMPARE(window->collection->zoom(), plainZoom);
        QCOMPARE(window->windowTitle(), QStringLiteral("Zr Draw 5"));
        draw(*window, QStringLiteral("Line"), QPoint(100, 100), QPoint(300, 100));
        QCOMPARE(page(*window)->figures.items.size(), 1);
    }

    /// A maximized window stays maximized when it opens a document; the
    /// document's size is its normal size.
    void aMaximizedWindowStaysMaximized()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("drawing.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(900, 650);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Line"), QPoint(100, 100), QPoint(300, 100));
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        // The size at the time of saving, which the window has to return to at the end.
        const QSize stored = window->size();

        window->showMaximized();
        // The window system may apply the new state and size with a delay, so both are polled. The
        // maximized size is read only once they have settled.
        QTRY_VERIFY(window->isMaximized());
        QTRY_VERIFY(window->size() != stored);
        const QSize maximized = window->size();
        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        // Lets pending resize events arrive first, so a window that shrinks late after opening is
        // noticed.
        QApplication::processEvents();
        QVERIFY(window->isMaximized());
        QCOMPARE(window->size(), maximized);
        QCOMPARE(page(*window)->figures.items.size(), 1);

        window->showNormal();
        // Shows that the document's size was taken as the normal size even though the window
        // stayed maximized.
        QTRY_COMPARE(window->size(), stored);
    }

    /// Printing paints figures and text as drawing: text objects and paths,
    /// no picture of the page.
    void printsFiguresAndTextAsDrawing()
    {
        QTemporaryDir folder;
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        draw(*window, QStringLiteral("Rectangle"), QPoint(100, 100), QPoint(400, 300));
        typeBox(*window, QStringLiteral("Text Box"), QPoint(100, 400), QStringLiteral("Sharp"));
        action(*window, QStringLiteral("Select"))->trigger();

        ZrRecordingPaintDevice device(QSize(800, 1100));
        {
            QPainter painter(&device);
            // With a margin of 20 on each side of the 800 by 1100 device, 760 by 1060 remains for
            // the page. The inner block ends the painter before the records are read.
            window->paintPrintedPage(
                &painter, QSizeF(760, 1060), QPointF(20, 20), window->collection->currentIndex());
        }
        QVERIFY(device.recordsOf(ZrPaintRecord::Image).isEmpty());
        QVERIFY(device.recordsOf(ZrPaintRecord::Pixmap).isEmpty());
        QVERIFY(device.textDrawn().contains(QLatin1String("Sharp")));
        // The rectangle reaches the printer as drawing.
        const auto drawn
            = [&device](ZrPaintRecord::Kind kind) { return !device.recordsOf(kind).isEmpty(); };
        // One of the four kinds is enough, since a rectangle may be painted as a polygon, a path,
        // a rect or separate lines.
        QVERIFY(drawn(ZrPaintRecord::Polygon) || drawn(ZrPaintRecord::Path)
            || drawn(ZrPaintRecord::Rect) || drawn(ZrPaintRecord::Line));

        const QString pdf = folder.filePath(QStringLiteral("printed.pdf"));
        fake.printAnswers << [pdf](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        };
        action(*window, QStringLiteral("Print"))->trigger();
        const QByteArray printed = contents(pdf);
        QVERIFY(printed.startsWith("%PDF"));
        // No picture of the page, and the text's font is embedded: text objects.
        QVERIFY(!printed.contains("/Subtype /Image"));
        QVERIFY(printed.contains("/FontFile"));
    }

    /// With ZR_SCREENSHOT naming a picture: draws a few figures, grabs the
    /// window from the screen into it and saves the drawing beside it (".zrd").
    void screenshot()
    {
        // Skipped unless the variable is set, so a normal run writes no picture.
        const QString picture = qEnvironmentVariable("ZR_SCREENSHOT");
        if (picture.isEmpty())
            QSKIP("ZR_SCREENSHOT names no picture");
        // ZR_SCREENSHOT_PALETTE=dark: as on a desktop with a dark theme.
        if (qEnvironmentVariable("ZR_SCREENSHOT_PALETTE") == QLatin1String("dark")) {
            // Fusion draws with the application's palette, which a native style may ignore, so the
            // style is set along with the dark colours.
            QApplication::setStyle(QStringLiteral("Fusion"));
            QApplication::setPalette(darkPalette());
        }
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The first-run questions would cover the page.
        window->interviewWizard.hide();
        // ZR_SCREENSHOT_FILE: the picture of that document instead.
        const QString shown = qEnvironmentVariable("ZR_SCREENSHOT_FILE");
        if (!shown.isEmpty()) {
            QVERIFY(window->loadFile(shown));
            // Gives the window time to paint the loaded document before it is grabbed.
            QTest::qWait(300);
            QVERIFY(window->grab().save(picture));
            return;
        }
        draw(*window, QStringLiteral("Line"), QPoint(80, 320), QPoint(330, 120));
        draw(*window, QStringLiteral("Rectangle"), QPoint(330, 120), QPoint(520, 300));
        draw(*window, QStringLiteral("Centre/Radius Circle"), QPoint(650, 200), QPoint(730, 200));
        draw(*window, QStringLiteral("Midpoint Line"), QPoint(330, 350), QPoint(480, 335));
        draw(*window, QStringLiteral("Function Graph"), QPoint(540, 320), QPoint(900, 560));
        // This local hides the page() helper for the rest of the function.
        ZrDrawWidget *page = window->drawCollection()->currentPage();
        auto *graph = dynamic_cast<ZrFigGraph *>(page->figures.items.last());
        QVERIFY(graph);
        // The function is tied to the graph's own plane and starts from the options of its first
        // function, so only the text has to be set.
        ZrFunction5 parabola(&graph->graph().plane);
        parabola.options = graph->graph().options.functions[0];
        parabola.options.text = QStringLiteral("y=x^2/4-3");
        graph->graph().functions.push_back(parabola);
        // Called after the function was added, because the list was changed directly and not
        // through the program's own editing.
        graph->graph().SetAllChange();
        draw(*window, QStringLiteral("Statistics Graph"), QPoint(60, 380), QPoint(480, 555));
        auto *histogram = dynamic_cast<ZrFigStat *>(page->figures.items.last());
        QVERIFY(histogram);
        action(*window, QStringLiteral("Select"))->trigger();
        // About the centre of the frame dragged from (60, 380) to (480, 555); the right click
        // opens the properties that hold the table.
        rightClick(*window, QPoint(270, 470));
        QVERIFY(histogram->propertiesDialog());
        histogram->document().options.dataSets[0].column1 = 0;
        ZrSDataTable *table = histogram->propertiesDialog()->mainWidget()->dataPane()->table();
        // Sixteen values with a symmetric peak: 5 occurs four times, 4 and 6 three times, 3 and 7
        // twice, 2 and 8 once.
        const int values[] = {2, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7, 8};
        for (int row = 0; row < int(std::size(values)); ++row)
            table->ensureItem(row, 0)->setText(QString::number(values[row]));
        // Closes the dialog so that it does not cover the page in a grab taken from the screen.
        QTest::keyClick(histogram->propertiesDialog(), Qt::Key_Escape);
        page->update();
        action(*window, QStringLiteral("Select"))->trigger();
        QTest::qWait(300);
        QPixmap shot = window->screen()->grabWindow(window->winId());
        // A screen grab may come back empty, and the offscreen platform has no real screen, so the
        // window is rendered into a pixmap instead.
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = window->grab();
        QVERIFY(shot.save(picture));
        QVERIFY(inkedPixels(shot.toImage()) > 500);
        QString document = picture;
        // The pattern is bound to the end of the name: "shot.png" becomes "shot.zrd", while ".png"
        // earlier in the path stays as it is.
        document.replace(QRegularExpression(QStringLiteral("\\.png$")), QStringLiteral(".zrd"));
        QVERIFY(window->saveFile(document));
        window->collection->setModified(false);
    }
};

// The class is declared in a .cpp file, so the include that follows has to bring in its
// meta-object code; without it the slots could not be found and run.
ZR_TEST_MAIN(TestZrProgram)
#include "tst_zrprogram.moc"
