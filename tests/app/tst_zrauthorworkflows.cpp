/*
 * Drives a whole program window with synthetic clicks, keystrokes and menu commands, then checks
 * the outcome from three sides: the figures' own data, the serialized bytes of a page, and the
 * text records caught from a repaint. A test starts a window, wraps it in a gestures object that
 * follows the current page, draws or types, and then steps through undo, redo, save or reopen.
 * Answers for dialogs, file choosers and questions are queued in the shared fake interaction
 * before the step that asks for them. Repaints are part of the control flow, since boxes take
 * their measured size while painting, so frame geometry is read after one.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrColorButton.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigText.h"
#include "ZrFigure.h"
#include "ZrFilmStrip.h"
#include "ZrFontSizeCombo.h"
#include "ZrGraphicThumbnails.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrTextEditor.h"
#include "ZrUndoFigureStates.h"
#include "ZrUndoList.h"
#include "ZrZoomCombo.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <cmath>

using namespace ZrProgramTest;

namespace {
// Reaches the text field of the editor that the window's draw collection holds. The result is null
// if that editor is of another type. The field stays owned by its editor, and one pointer serves a
// whole test, since editing a box again goes through the same editor.
QTextEdit *editorText(ZrDraw5 &window)
{
    auto *editor = qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
    return editor ? editor->ui->textEdit : nullptr;
}

/// What the document widget paints, through its own paint calls.
QVector<ZrPaintRecord> paintedRecords(ZrDraw5 &window)
{
    // The device gets the widget's own size and vertical resolution, so the page is laid out as it
    // would be on the widget. Some tests call this only for its effect, dropping the records:
    // painting is what makes a box measure its text and settle its frame.
    ZrRecordingPaintDevice device(window.collection->size(), window.collection->logicalDpiY());
    QPainter painter(&device);
    window.collection->paintView(&painter);
    // Painting is finished here, before the records are copied out of the device.
    painter.end();
    return device.records();
}

/// A right click at the point of the document widget.
void rightClick(ZrDraw5 &window, QPoint at)
{
    // Both events go straight to the widget with sendEvent, so they are handled before this
    // function returns, including any dialog answered on the way. Callers can check the result on
    // the next line without running an event loop.
    QWidget *target = window.collection;
    for (const QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Qt's convention for the held buttons: on the press the right button already counts as
        // down, on the release it no longer does, though it is still the button that caused the
        // event.
        QMouseEvent event(kind, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::RightButton,
            kind == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Searches from the back, because new figures are appended: the first hit is the newest text box,
// even when lines or circles were drawn after it. Returns null when the page holds no text box.
ZrFigText *lastTextBox(ZrDrawWidget *drawPage)
{
    const auto &items = drawPage->figures.items;
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (auto *box = dynamic_cast<ZrFigText *>(*it))
            return box;
    return nullptr;
}

/// A box of the tool clicked at the point, typed and ended with Escape.
ZrFigText *typeBox(
    ZrDraw5 &window, ZrPageGestures &g, const QString &tool, QPoint at, const QString &text)
{
    // The order matters: the tool must be active before the click, the click opens the editor, and
    // only then do the keys have a box to go to. Escape ends the editing, which leaves the box on
    // the page without any repaint in between.
    action(window, tool)->trigger();
    g.click(at);
    QTest::keyClicks(editorText(window), text);
    QTest::keyClick(editorText(window), Qt::Key_Escape);
    return lastTextBox(g.page());
}

/// The sine of the angle between two directions.
double crossSine(ZrVector a, ZrVector b)
{
    // The cross product divided by both lengths. For a = (1, 0) and b = (0, 2) it gives 2 / (1 *
    // 2) = 1, for parallel vectors 0. Opposite directions give 0 too, so a result near 0 proves
    // the same line, not the same sense. Both vectors need a length above zero.
    return (a.x * b.y - a.y * b.x) / (GADMath::norm(a) * GADMath::norm(b));
}

/// Width and height of a box's frame, in stored units.
QSizeF frameSize(ZrFigText *box)
{
    // Points 0 to 3 run round the frame, so 0 to 1 is the top side and 0 to 3 the left one.
    // Measuring along the sides keeps the size independent of how the box is turned, which a
    // bounding rectangle would not.
    const ZrVector p0 = box->points.at(0)->position;
    return QSizeF(GADMath::norm(box->points.at(1)->position - p0),
        GADMath::norm(box->points.at(3)->position - p0));
}
} // namespace

/// An author's work in the real window: text and equation boxes typed and
/// edited again, figure dialogs, pages, files.
class TestZrAuthorWorkflows : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row, so settings or queued
    // answers of one row do not reach the next. A test that restarts the program within its own
    // body gets no reset in between.
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        // The test's local window handle has already gone out of scope here. The program is
        // finished first, so the check below also catches a dialog that closing down brought up.
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// The first undo after a new box takes the box away as it was typed,
    /// and redo brings it back with its text: no step changes nothing.
    void undoTakesANewBoxAwayAtOnce_data()
    {
        // The column names and types have to match the QFETCH lines of the test function, which
        // looks them up by name at run time.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("typed");
        QTest::newRow("text box") << QStringLiteral("Text Box") << QStringLiteral("Hello");
        QTest::newRow("equation box") << QStringLiteral("Equation Box") << QStringLiteral("x^2+1");
    }
    void undoTakesANewBoxAwayAtOnce()
    {
        QFETCH(QString, tool);
        QFETCH(QString, typed);
        auto window = start();
        ZrPageGestures g(*window);
        // The page before anything is drawn, as the exact state that undo has to reach. Comparing
        // bytes catches leftovers that a count of figures would not show.
        const QByteArray empty = pageBytes(g.page());
        ZrFigText *box = typeBox(*window, g, tool, QPoint(200, 200), typed);
        QVERIFY(box);
        const QByteArray typedPage = pageBytes(g.page());
        // A single undo has to remove the box with all its text. Had the making of the box and its
        // typing been recorded as two steps, an empty or shorter box would still be on the page.
        window->undoAction->trigger();
        QCOMPARE(g.page()->figures.items.size(), 0);
        QCOMPARE(pageBytes(g.page()), empty);
        window->redoAction->trigger();
        QCOMPARE(g.page()->figures.items.size(), 1);
        // The box is looked up on the page again, so the check does not depend on redo bringing
        // back the same object.
        QCOMPARE(lastTextBox(g.page())->editData()->plainText, typed);
        QCOMPARE(pageBytes(g.page()), typedPage);
        // Undone again, and nothing is left to undo.
        window->undoAction->trigger();
        QCOMPARE(pageBytes(g.page()), empty);
        // Group 0 means the undo position is back at the start: making the box and typing into it
        // took up exactly one group.
        QCOMPARE(g.page()->undoList()->currentGroup(), 0);
    }

    /// A box typed and ended before the page paints takes the size of its
    /// text and paints it upright, as one painted while typed does. Edited
    /// again it grows to the longer text (also from a frame collapsed to a
    /// point, as earlier versions left such boxes), and Undo takes the edit
    /// back.
    void aBoxEndedBeforeAPaintFitsItsText_data()
    {
        // Two flags vary the route: whether a paint happens between typing and Escape, and whether
        // the frame is squeezed to a point before the second edit. The last row sets both, so its
        // box is first measured properly and then collapsed.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paintedWhileTyped");
        QTest::addColumn<bool>("collapsed");
        const QString text = QStringLiteral("Text Box");
        const QString hello = QStringLiteral("Hello");
        QTest::newRow("text box") << text << hello << false << false;
        QTest::newRow("equation box")
            << QStringLiteral("Equation Box") << QStringLiteral("x^2+1") << false << false;
        QTest::newRow("automatic box") << QStringLiteral("Auto Text/Equation Box")
                                       << QStringLiteral("area a=b*h") << false << false;
        QTest::newRow("text box painted while typed") << text << hello << true << false;
        QTest::newRow("collapsed box edited again") << text << hello << true << true;
    }
    void aBoxEndedBeforeAPaintFitsItsText()
    {
        QFETCH(QString, tool);
        QFETCH(QString, typed);
        QFETCH(bool, paintedWhileTyped);
        QFETCH(bool, collapsed);
        auto window = start();
        // A fixed size keeps the widget points used below on the page, above all (900, 600), which
        // has to be empty paper well away from the box.
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        action(*window, tool)->trigger();
        g.click(QPoint(200, 200));
        QTextEdit *edit = editorText(*window);
        QVERIFY(edit);
        QTest::keyClicks(edit, typed);
        // Painted for its effect only: the box measures its text while the editor is still open.
        // In the other rows Escape comes first, and ending the edit has to produce the size by
        // itself.
        if (paintedWhileTyped)
            paintedRecords(*window);
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!g.page()->textEditing);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(box->editData()->plainText, typed);
        if (collapsed) {
            // Points 1 to 3 are moved onto point 0, so both sides have length zero and the frame
            // has no direction left. The corners are written through editPoint and the figure is
            // recomputed afterwards, so that what it derives from its points agrees with them.
            for (int i = 1; i < 4; ++i)
                box->points.editPoint(i)->position = box->points.at(0)->position;
            box->recompute();
            // Settled so, as a page read with such a frame is: the undo of
            // the next edit gives it back.
            g.page()->settledStates.reset();
            g.page()->recordFigureStates();
        }
        // In the collapsed row this is 0 x 0, so the minimum size is not asked for there. The
        // value is still needed at the end, where undo has to bring back just this size.
        const QSizeF fitted = frameSize(box);
        QVERIFY2(collapsed || (fitted.width() > 10 && fitted.height() > 10),
            qPrintable(QStringLiteral("%1 x %2").arg(fitted.width()).arg(fitted.height())));

        // The page paints the text upright and measures the frame's size.
        const auto paintsUpright = [&window] {
            // Counts the text records so that a page painting no text at all fails instead of
            // passing as upright. One turned record is enough to fail.
            int texts = 0;
            for (const ZrPaintRecord &record : paintedRecords(*window)) {
                if (record.kind != ZrPaintRecord::Text)
                    continue;
                ++texts;
                if (record.transform.isRotating())
                    return false;
            }
            return texts > 0;
        };
        QVERIFY(paintsUpright());
        // textSize is the text's own measure and scale turns it into stored units, the units of
        // frameSize. The comparison has to follow the paint made by paintsUpright, which refreshes
        // the measure. QSizeF compares with a small tolerance, so rounding in the product does no
        // harm.
        const double scale = box->points.scale;
        if (!collapsed)
            QCOMPARE(fitted, QSizeF(box->textSize.width * scale, box->textSize.height * scale));

        // Edited again (the properties command of the one figure) and ended
        // at once, the frame grows with the text.
        g.tool(ToolSelect);
        // Selecting by command and right clicking on empty paper opens the selected box without
        // hitting it. A frame collapsed to a point offers nothing to click on, so this route works
        // for all the rows.
        action(*window, QStringLiteral("Select All"))->trigger();
        rightClick(*window, QPoint(900, 600));
        QVERIFY(g.page()->textEditing);
        // Ctrl+End puts the caret after the last character, so the new words are added behind the
        // old text wherever the caret stood when the editor opened.
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral(" and more"));
        QTest::keyClick(edit, Qt::Key_Escape);
        QVERIFY(!g.page()->textEditing);
        const QSizeF grown = frameSize(box);
        // The margin of 10 units makes sure that the frame really grew with the added words and
        // did not just shift by rounding. For the collapsed box the growth starts from zero.
        QVERIFY(grown.width() > fitted.width() + 10);
        QVERIFY(grown.height() > 10);
        // The top side has to be level and point to the right. This matters most for the collapsed
        // box, whose frame held no direction to keep and has to come out upright.
        const ZrVector top = box->points.at(1)->position - box->points.at(0)->position;
        QVERIFY(std::fabs(top.y) < 1e-9 && top.x > 0);
        QVERIFY(paintsUpright());
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(box->editData()->plainText, typed);
        // The size goes back with the text, in the collapsed row to 0 x 0. The same box pointer is
        // still used here, so undoing an edit has to change the figure in place.
        QCOMPARE(frameSize(box), fitted);
        // With the flag cleared nothing counts as unsaved, so closing the window has no reason to
        // ask about saving.
        window->collection->setModified(false);
    }

    /// A typed box is picked by a click inside it, framed where it shows,
    /// dragged and undone, and a double click edits it again.
    void aTypedBoxIsPickedAndMoved_data()
    {
        // The zoom is given as the text shown in the zoom box, since the test looks the entry up
        // by that text. The 200% row tells widget pixels apart from coordinates before the zoom,
        // which are the same numbers at 100%.
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("zoom");
        const QString hundred = QStringLiteral("100%");
        QTest::newRow("text box") << QStringLiteral("Text Box") << QStringLiteral("Hello world")
                                  << hundred;
        QTest::newRow("equation box") << QStringLiteral("Equation Box")
                                      << QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a)") << hundred;
        QTest::newRow("text box at 200%")
            << QStringLiteral("Text Box") << QStringLiteral("Hello world")
            << QStringLiteral("200%");
    }
    void aTypedBoxIsPickedAndMoved()
    {
        QFETCH(QString, tool);
        QFETCH(QString, typed);
        QFETCH(QString, zoom);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Set before the box is typed, so that every widget point in this test belongs to one
        // zoom.
        window->zoomCombo->setCurrentIndex(window->zoomCombo->findText(zoom));
        ZrPageGestures g(*window);
        ZrFigText *box = typeBox(*window, g, tool, QPoint(300, 300), typed);
        QVERIFY(box);
        // Lets the box measure itself before its corners are read; the points below would
        // otherwise come from a frame that has not been settled by a paint.
        paintedRecords(*window);
        const ZrVector p0 = box->points.mappedPoint(0);
        // Points 0 and 2 are opposite corners, so half their sum is the centre, whatever the box's
        // size. The centre is then turned from page units into widget pixels for the mouse.
        const QPoint middle = g.toWidget(GADMath::scaled(p0 + box->points.mappedPoint(2), 0.5));
        const QRect shown(g.toWidget(p0), g.toWidget(box->points.mappedPoint(2)));
        // The check further down shrinks the rectangle by 2 on each side, at 200% after halving
        // it. A frame wider than 20 pixels keeps something to compare: 20 / 2 - 4 is still 6.
        QVERIFY(shown.width() > 20);

        g.tool(ToolSelect);
        // A click on empty paper first, so that the selection counted below comes from the click
        // on the text and is not left over from the typing.
        g.click(QPoint(900, 600));
        g.click(middle);
        QCOMPARE(g.page()->selectionCount(), 1);
        // The frame is drawn before the zoom.
        const double z = g.page()->zoom();
        // Widget pixels divided by the zoom: at 200% a corner shown at (300, 300) becomes (150,
        // 150), the scale in which selectionRect is kept.
        const QRect unzoomed
            = QRectF(QPointF(shown.topLeft()) / z, QPointF(shown.bottomRight()) / z).toRect();
        // The frame may stand off from the text, so it only has to contain the box. Taking 2 off
        // each side forgives the rounding of the corners to whole pixels.
        QVERIFY2(g.page()->selectionRect(0).contains(unzoomed.adjusted(2, 2, -2, -2)),
            qPrintable(QStringLiteral("framed at %1,%2 %3x%4")
                           .arg(g.page()->selectionRect(0).x())
                           .arg(g.page()->selectionRect(0).y())
                           .arg(g.page()->selectionRect(0).width())
                           .arg(g.page()->selectionRect(0).height())));
        g.drag(middle, middle + QPoint(120, 60));
        // The move in page units, read from one corner. It is kept because redo has to reproduce
        // it exactly, snapping included.
        const ZrVector moved = box->points.mappedPoint(0) - p0;
        // Give or take the 5 mm grid the move snaps to.
        const double step = std::max(10 * g.unitsPerPixel(), 260.0);
        QVERIFY2(std::fabs(moved.x - 120 * g.unitsPerPixel()) < step
                && std::fabs(moved.y - 60 * g.unitsPerPixel()) < step,
            qPrintable(QStringLiteral("moved %1, %2").arg(moved.x).arg(moved.y)));
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(box->points.mappedPoint(0), p0);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(box->points.mappedPoint(0), p0 + moved);

        g.click(QPoint(900, 600));
        // The old centre plus the drag distance. Snapping may have put the box a little off that
        // spot, but the point is still well inside it.
        g.doubleClick(middle + QPoint(120, 60));
        QVERIFY(g.page()->textEditing);
        // The box has to be using the window's shared editor, the one whose text field editorText
        // returns; otherwise the Escape below would go to the wrong place.
        QCOMPARE(box->editor.data(), window->drawCollection()->textEditor.data());
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        // Opened and closed without typing, the text has to come through unchanged.
        QCOMPARE(box->editData()->plainText, typed);
        window->collection->setModified(false);
    }

    /// An equation typed with a power, a subscript, brackets and a
    /// fraction, edited again with more typed and a root from its wizard:
    /// the whole text stays equation, the page shows the structures and not
    /// their signs, and Undo takes back one edit at a time.
    void anEquationIsEditedAgain()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        auto *editor = qobject_cast<ZrTextEditor *>(window->drawCollection()->textEditor.data());
        QTextEdit *edit = editor->ui->textEdit;
        action(*window, QStringLiteral("Equation Box"))->trigger();
        g.click(QPoint(200, 200));
        // The doubled backslash is one character in the string, so the typed text is
        // y\1=(x^2+1)/(x-1). The box keeps this linear form as its plain text, while the page
        // paints it as structures.
        const QString typed = QStringLiteral("y\\1=(x^2+1)/(x-1)");
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QCOMPARE(box->editData()->plainText, typed);
        // Joins the painted pieces in paint order. A change in the wording or in the order of
        // drawing shows up when the result is compared with the first one at the end.
        const auto painted = [&window] {
            QString texts;
            for (const ZrPaintRecord &record : paintedRecords(*window))
                if (record.kind == ZrPaintRecord::Text)
                    texts += record.text;
            return texts;
        };
        // Power, fraction, subscript and root have to be drawn as layout. If one of their signs,
        // or the word root, turns up among the painted texts, that part was painted as plain
        // characters.
        const auto structured = [](const QString &texts) {
            return !texts.contains(QLatin1Char('^')) && !texts.contains(QLatin1Char('/'))
                && !texts.contains(QLatin1Char('\\')) && !texts.contains(QLatin1String("root"));
        };
        const QString first = painted();
        QVERIFY2(structured(first), qPrintable(first));
        // Read after the repaint in painted, so it is a settled size that the undo below can be
        // held to.
        const QSizeF firstSize = frameSize(box);

        g.tool(ToolSelect);
        g.doubleClick(g.toWidget(
            GADMath::scaled(box->points.mappedPoint(0) + box->points.mappedPoint(2), 0.5)));
        QVERIFY(g.page()->textEditing);
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(edit, QStringLiteral("+"));
        // Queued before the action is triggered, because the wizard asks for its answer while the
        // trigger is still running. The fields are found by object name, and returning Accepted
        // stands for pressing OK, which inserts a cube root of x+8.
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *wizard) {
            wizard->findChild<QLineEdit *>(QStringLiteral("root"))->setText(QStringLiteral("3"));
            wizard->findChild<QLineEdit *>(QStringLiteral("subject"))
                ->setText(QStringLiteral("x+8"));
            return int(QDialog::Accepted);
        };
        // A lookup under a name that is not there gives null, so the action is checked before it
        // is triggered.
        QVERIFY(editor->actions.value(QStringLiteral("nRoot")));
        editor->actions.value(QStringLiteral("nRoot"))->trigger();
        QTest::keyClick(edit, Qt::Key_Escape);
        const QString plain = box->editData()->plainText;
        // The wizard writes its root into the same linear text as typed signs, as a form
        // containing the word root, so the plain text has to begin with the old equation and the
        // new plus sign.
        QVERIFY2(plain.startsWith(typed + QLatin1Char('+')) && plain.contains("root"),
            qPrintable(plain));
        const QString second = painted();
        QVERIFY2(structured(second), qPrintable(second));
        QVERIFY(frameSize(box).width() > firstSize.width());
        // Typed at the end of the equation, the new part is equation too.
        QCOMPARE(box->richText.paragraphs.size(), size_t(1));
        // Each run of the one paragraph is checked. Text added after the end could have started a
        // plain run, and the page might still look much the same.
        for (const auto &run : box->richText.paragraphs.front()->runs)
            QVERIFY2(run->isEquation(), qPrintable(run->text()));

        // One undo takes back the whole second edit, the typed plus sign together with the
        // wizard's root, because both fell between opening the box and Escape.
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(box->editData()->plainText, typed);
        QCOMPARE(frameSize(box), firstSize);
        // The box's making with its first typing is one step.
        action(*window, QStringLiteral("Undo"))->trigger();
        QVERIFY(g.page()->figures.items.isEmpty());
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(lastTextBox(g.page())->editData()->plainText, typed);
        // The redone equation has to paint the same pieces in the same order as before the second
        // edit, so no structure may be lost on the way through undo and redo.
        QCOMPARE(painted(), first);
        window->collection->setModified(false);
    }

    /// A box turned by its rotation handle paints its text turned, is still
    /// picked where it shows, keeps its direction when edited again, and
    /// Undo turns it back.
    void aTurnedBoxKeepsItsDirection()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        ZrFigText *box = typeBox(
            *window, g, QStringLiteral("Text Box"), QPoint(300, 300), QStringLiteral("Turn me"));
        // Answers from the first text record, which is enough since the page holds a single box.
        // With no text painted the answer is false.
        const auto turnedText = [&window] {
            for (const ZrPaintRecord &record : paintedRecords(*window))
                if (record.kind == ZrPaintRecord::Text)
                    return record.transform.isRotating();
            return false;
        };
        // A function rather than a stored point, because the centre moves when the box is turned
        // or grows. It is worked out from the present corners at each call.
        const auto middle = [&] {
            return g.toWidget(
                GADMath::scaled(box->points.mappedPoint(0) + box->points.mappedPoint(2), 0.5));
        };
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        g.click(middle());
        QCOMPARE(g.page()->selectionCount(), 1);
        // The starting point for the turned checks below: the text paints level while the box is
        // merely selected.
        QVERIFY(!turnedText());
        const ZrVector top0 = box->points.mappedPoint(1) - box->points.mappedPoint(0);
        // A quarter turn about the selection's centre.
        const QPoint handle = g.toWidget(g.page()->rotationHandle);
        const QPoint centre = g.toWidget(ZrVector(g.page()->rotationCentre));
        // Turns the arm from centre to handle by 90 degrees by swapping its parts and negating
        // one. With the centre at (300, 300) and the handle at (300, 250) the arm is (0, -50) and
        // the drag ends at (350, 300), a clockwise quarter turn, as y grows downwards.
        const QPoint arm = handle - centre;
        g.drag(handle, centre + QPoint(-arm.y(), arm.x()));
        const ZrVector top = box->points.mappedPoint(1) - box->points.mappedPoint(0);
        // The sideways part may be up to a fifth of the length, which allows the side to be about
        // 11 degrees off the vertical. That covers whole-pixel mouse positions without accepting a
        // box that hardly turned.
        QVERIFY2(std::fabs(top.x) < 0.2 * GADMath::norm(top),
            qPrintable(QStringLiteral("top side %1, %2").arg(top.x).arg(top.y)));
        QVERIFY(turnedText());
        g.click(QPoint(900, 600));
        // Picked again at its present centre, after the selection was dropped: hit testing has to
        // follow the turned frame.
        g.click(middle());
        QCOMPARE(g.page()->selectionCount(), 1);

        g.doubleClick(middle());
        QVERIFY(g.page()->textEditing);
        QTest::keyClick(editorText(*window), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editorText(*window), QStringLiteral(" round"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        const ZrVector longer = box->points.mappedPoint(1) - box->points.mappedPoint(0);
        // The top side has to get longer along the same line. A box refitted without regard to its
        // turn would grow too, but its side would lie level again and the sine would be far from
        // zero.
        QVERIFY(GADMath::norm(longer) > GADMath::norm(top));
        QVERIFY(std::fabs(crossSine(longer, top)) < 1e-6);
        QVERIFY(turnedText());
        // Two steps, newest first: the added word, then the turn.
        action(*window, QStringLiteral("Undo"))->trigger();
        action(*window, QStringLiteral("Undo"))->trigger();
        const ZrVector back = box->points.mappedPoint(1) - box->points.mappedPoint(0);
        QVERIFY2(std::fabs(crossSine(back, top0)) < 1e-6,
            qPrintable(QStringLiteral("top side %1, %2").arg(back.x).arg(back.y)));
        QVERIFY(!turnedText());
        window->collection->setModified(false);
    }

    /// A line's measurement label added to the page as an annotation
    /// figure (the "Add Annotation" entry of the label's menu) is picked by
    /// a click on it, framed where it shows, dragged and undone.
    void anAnnotationIsPickedAndMoved()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        // The line is level and 300 pixels long, so (350, 300) lies on it halfway along and can be
        // used both to select it and to hover over it.
        g.tool(ToolLine);
        g.drag(QPoint(200, 300), QPoint(500, 300));
        g.tool(ToolSelect);
        g.click(QPoint(350, 300));
        // One pixel beside the click, so that the pointer really moves and the page gets a hover
        // over the selected line. That is what brings up the measurement label.
        g.hover(QPoint(351, 300));
        QVERIFY(g.page()->hoverAnnotation.shown);
        // Shown on the page before its menu is asked for.
        paintedRecords(*window);
        // Does by hand what asking for the label's menu would do: the label hovered over becomes
        // the one that the menu command works on. It has to be set before addAnnotation is called.
        g.page()->menuAnnotation = g.page()->hoverAnnotation;
        g.page()->addAnnotation();
        QCOMPARE(g.page()->figures.items.size(), 2);
        // Figures are appended, so the line is at 0 and the new label at 1.
        ZrFigure *label = g.page()->figures.items.at(1);
        QCOMPARE(label->typeCode, int(FigureAnnotation));
        paintedRecords(*window);
        // The box takes its text's size at the next paint, and its frame
        // shape at the paint after.
        paintedRecords(*window);
        paintedRecords(*window);
        // The label's frame: points 1 to 4.
        const QRectF shown = QRectF(label->points.point(1), label->points.point(3)).normalized();
        QVERIFY2(shown.width() > 5,
            qPrintable(QStringLiteral("%1,%2 %3x%4")
                           .arg(shown.x())
                           .arg(shown.y())
                           .arg(shown.width())
                           .arg(shown.height())));
        // These points are from before the zoom, so the centre is multiplied by it to get the
        // widget pixel to click on.
        const QPoint inside = (shown.center() * g.page()->zoom()).toPoint();
        g.click(QPoint(900, 600));
        g.click(inside);
        QCOMPARE(g.page()->selectionCount(), 1);
        QCOMPARE(g.page()->firstSelected(), label);
        // Both rectangles are in coordinates before the zoom and can be compared directly. The
        // selection frame is widened by 2 on each side to forgive rounding.
        const QRect framed = label->partRect(0);
        QVERIFY2(QRectF(framed).adjusted(-2, -2, 2, 2).contains(shown),
            qPrintable(QStringLiteral("framed at %1,%2 %3x%4")
                           .arg(framed.x())
                           .arg(framed.y())
                           .arg(framed.width())
                           .arg(framed.height())));
        const ZrVector corner = label->points.mappedPoint(1);
        g.drag(inside, inside + QPoint(100, 80));
        // The drag is about 128 pixels long, the root of 100 squared plus 80 squared. Asking for
        // just over 60 leaves room for snapping and still proves a real move.
        QVERIFY(GADMath::norm(label->points.mappedPoint(1) - corner) > 60 * g.unitsPerPixel());
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(label->points.mappedPoint(1), corner);
        window->collection->setModified(false);
    }

    /// "Set As Default" in the editor bar: the next box, and a box in a
    /// fresh program, is typed in that font, size and colour. A selected box
    /// is nudged by the arrow keys and deleted by Delete, each undone.
    void textDefaultsReachNewBoxes()
    {
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Returns an empty record when nothing was painted, so the caller's comparison of the text
        // fails with a readable message.
        const auto firstText = [](ZrDraw5 &window) -> ZrPaintRecord {
            for (const ZrPaintRecord &record : paintedRecords(window))
                if (record.kind == ZrPaintRecord::Text)
                    return record;
            return ZrPaintRecord();
        };
        {
            // The braces end this window's life before the program is finished and started again
            // below.
            auto window = start();
            window->resize(1000, 700);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            ZrPageGestures g(*window);
            auto *editor
                = qobject_cast<ZrTextEditor *>(window->drawCollection()->textEditor.data());
            action(*window, QStringLiteral("Text Box"))->trigger();
            g.click(QPoint(200, 200));
            // The look is chosen while the box is still empty, so it is the format for the coming
            // characters that gets stored as the default, not the format of a selection.
            editor->ui->Bold->click();
            editor->ui->FontSize->setEditText(QStringLiteral("20"));
            // A typed size applies on Return.
            QTest::keyClick(editor->ui->FontSize->lineEdit(), Qt::Key_Return);
            // The colour has to be waiting before the button is pressed, as the chooser is asked
            // during the click.
            fake.colourAnswers << QColor(0, 0, 160);
            QTest::mouseClick(editor->ui->FontColor, Qt::LeftButton);
            editor->ui->setAsDefault->click();
            QTest::keyClicks(editor->ui->textEdit, QStringLiteral("First"));
            QTest::keyClick(editor->ui->textEdit, Qt::Key_Escape);

            // No format button is touched for this box; whatever look it has comes from the stored
            // default.
            action(*window, QStringLiteral("Text Box"))->trigger();
            g.click(QPoint(200, 400));
            QTest::keyClicks(editor->ui->textEdit, QStringLiteral("Second"));
            QTest::keyClick(editor->ui->textEdit, Qt::Key_Escape);
            // Goes through the texts of both boxes, so the first has to keep the look chosen by
            // hand while the second gets the same look from the default.
            for (const ZrPaintRecord &record : paintedRecords(*window)) {
                if (record.kind != ZrPaintRecord::Text)
                    continue;
                QVERIFY2(record.font.bold(), qPrintable(record.text));
                QCOMPARE(record.font.pointSizeF(), 20.0);
                QCOMPARE(record.pen.color(), QColor(0, 0, 160));
            }

            // Nudged right, then deleted; both undone.
            ZrFigText *second = lastTextBox(g.page());
            g.tool(ToolSelect);
            g.click(QPoint(900, 600));
            g.click(g.toWidget(GADMath::scaled(
                second->points.mappedPoint(0) + second->points.mappedPoint(2), 0.5)));
            QCOMPARE(g.page()->firstSelected(), second);
            const ZrVector at = second->points.mappedPoint(0);
            // The arrow key moves the box along one axis only: x has to grow and y has to stay
            // exactly as it was.
            g.key(Qt::Key_Right);
            QVERIFY(second->points.mappedPoint(0).x > at.x);
            QCOMPARE(second->points.mappedPoint(0).y, at.y);
            g.key(Qt::Key_Delete);
            QCOMPARE(g.page()->figures.items.size(), 1);
            // Undone in reverse order, first the deletion and then the nudge. The pointer to the
            // second box is used again afterwards, so a deleted figure has to live on while undo
            // can still bring it back.
            action(*window, QStringLiteral("Undo"))->trigger();
            QCOMPARE(g.page()->figures.items.size(), 2);
            action(*window, QStringLiteral("Undo"))->trigger();
            QCOMPARE(second->points.mappedPoint(0), at);
            window->collection->setModified(false);
        }
        // The first window is gone and the program is started anew, with no reset in between. The
        // default can only reach the third box if it was kept outside the window and read again at
        // the start.
        ZrProgram::finish();
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        typeBox(*window, g, QStringLiteral("Text Box"), QPoint(200, 200), QStringLiteral("Third"));
        const ZrPaintRecord third = firstText(*window);
        QCOMPARE(third.text, QStringLiteral("Third"));
        QVERIFY(third.font.bold());
        QCOMPARE(third.font.pointSizeF(), 20.0);
        QCOMPARE(third.pen.color(), QColor(0, 0, 160));
        window->collection->setModified(false);
    }

    /// A copied and pasted box is a box of its own: edited, it leaves the
    /// original as it was, and both are picked where they show.
    void aPastedBoxIsItsOwn()
    {
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        ZrFigText *original = typeBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200),
            QStringLiteral("a^2+b^2=c^2"));
        // Worked out from the box's present corners at each call, so it can be used for either
        // box, before and after the drag.
        const auto middleOf = [&g](ZrFigText *box) {
            return g.toWidget(
                GADMath::scaled(box->points.mappedPoint(0) + box->points.mappedPoint(2), 0.5));
        };
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        g.click(middleOf(original));
        action(*window, QStringLiteral("Copy"))->trigger();
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(g.page()->figures.items.size(), 2);
        // The pasted figure is appended, which puts it at index 1. The check that follows makes
        // sure that it is a text box and not the copied object itself.
        auto *pasted = dynamic_cast<ZrFigText *>(g.page()->figures.items.at(1));
        QVERIFY(pasted && pasted != original);
        QCOMPARE(pasted->editData()->plainText, original->editData()->plainText);
        // Moved off the original, then edited.
        g.drag(middleOf(pasted), middleOf(pasted) + QPoint(0, 150));
        paintedRecords(*window);
        g.click(QPoint(900, 600));
        g.doubleClick(middleOf(pasted));
        QVERIFY(g.page()->textEditing);
        // Makes sure that the double click opened the pasted box before anything is typed;
        // otherwise the added text would go into the wrong one.
        QCOMPARE(g.page()->textEditFigure, pasted);
        QTest::keyClick(editorText(*window), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editorText(*window), QStringLiteral("+d"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        QCOMPARE(pasted->editData()->plainText, QStringLiteral("a^2+b^2=c^2+d"));
        // If both boxes shared one text, the added +d would show up here as well.
        QCOMPARE(original->editData()->plainText, QStringLiteral("a^2+b^2=c^2"));
        g.click(QPoint(900, 600));
        g.click(middleOf(original));
        QCOMPARE(g.page()->firstSelected(), original);
        window->collection->setModified(false);
    }

    /// A box reflected over a horizontal line keeps its text reading
    /// normally, one reflected over a vertical line turns it upside down;
    /// either is picked where it shows afterwards and undone.
    void aReflectedBoxIsPickedAndUndone_data()
    {
        // The second column says whether the text is expected to come out turned upside down once
        // the command has run.
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("turned");
        QTest::newRow("horizontal") << QStringLiteral("Reflect over Horizontal") << false;
        QTest::newRow("vertical") << QStringLiteral("Reflect over Vertical") << true;
    }
    void aReflectedBoxIsPickedAndUndone()
    {
        QFETCH(QString, command);
        QFETCH(bool, turned);
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        ZrFigText *box = typeBox(
            *window, g, QStringLiteral("Text Box"), QPoint(300, 300), QStringLiteral("Mirror"));
        const auto middle = [&] {
            return g.toWidget(
                GADMath::scaled(box->points.mappedPoint(0) + box->points.mappedPoint(2), 0.5));
        };
        // Taken before the box is selected and compared after the undo, when it is selected. That
        // works only as long as the selection is not part of a page's bytes.
        const QByteArray drawn = pageBytes(g.page());
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        g.click(middle());
        QCOMPARE(g.page()->firstSelected(), box);
        action(*window, command)->trigger();
        // Qt counts a turn by exactly 180 degrees as scaling, so isRotating alone would miss text
        // that stands upside down. Its m11, the cosine of the angle, is then -1, which the second
        // test catches.
        bool rotating = false;
        for (const ZrPaintRecord &record : paintedRecords(*window))
            if (record.kind == ZrPaintRecord::Text)
                rotating = record.transform.isRotating() || record.transform.m11() < 0;
        QCOMPARE(rotating, turned);
        g.click(QPoint(900, 600));
        // The centre is worked out anew from the reflected corners, so the pick is tried where the
        // box is now.
        g.click(middle());
        QCOMPARE(g.page()->firstSelected(), box);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), drawn);
        window->collection->setModified(false);
    }

    /// A picture placed from a file is picked by a click inside it, dragged
    /// and undone.
    void aPictureIsPickedAndMoved()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        // 40 x 30 pixels has the same 4:3 shape as the 200 x 150 area dragged below, so the
        // picture fills that area whether or not its proportions are kept.
        QImage pixels(40, 30, QImage::Format_RGB32);
        pixels.fill(QColor(30, 120, 200));
        QVERIFY(pixels.save(file));
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        // The file name is queued before the tool is used, so it is ready whenever the program
        // asks for a picture.
        ZrFakeInteraction::active().fileAnswers << file;
        g.tool(ToolPicture);
        g.drag(QPoint(200, 200), QPoint(400, 350));
        QCOMPARE(g.page()->figures.items.size(), 1);
        ZrFigure *picture = g.page()->figures.items.at(0);
        paintedRecords(*window);
        const ZrVector p0 = picture->points.mappedPoint(0);
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        // The middle of the dragged area: (200 + 400) / 2 = 300 and (200 + 350) / 2 = 275.
        g.click(QPoint(300, 275));
        QCOMPARE(g.page()->selectionCount(), 1);
        g.drag(QPoint(300, 275), QPoint(400, 325));
        // The drag of 100 by 50 pixels is about 112 long; asking for more than 50 leaves room for
        // snapping.
        QVERIFY(GADMath::norm(picture->points.mappedPoint(0) - p0) > 50 * g.unitsPerPixel());
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(picture->points.mappedPoint(0), p0);
        window->collection->setModified(false);
    }

    /// Bold, a size and a colour chosen in the editor's bar reach the page,
    /// the frame fits the larger text, Undo gives the plain look back, and a
    /// save and reopen in a fresh program paints the same.
    void aBoxsLookIsKeptAndUndone()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("look.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Kept outside the block so that the picture and the bytes outlive the first window and
        // can be held against the reopened file.
        QImage shown;
        QByteArray bytes;
        {
            auto window = start();
            window->resize(1000, 700);
            QVERIFY(QTest::qWaitForWindowExposed(window.get()));
            ZrPageGestures g(*window);
            action(*window, QStringLiteral("Text Box"))->trigger();
            g.click(QPoint(200, 200));
            auto *editor
                = qobject_cast<ZrTextEditor *>(window->drawCollection()->textEditor.data());
            QTextEdit *edit = editor->ui->textEdit;
            QTest::keyClicks(edit, QStringLiteral("Look"));
            QTest::keyClick(edit, Qt::Key_Escape);
            ZrFigText *box = lastTextBox(g.page());
            // The size with the plain look, both as the measure for the growth and as the size
            // that undo has to give back.
            const QSizeF plain = frameSize(box);

            g.tool(ToolSelect);
            action(*window, QStringLiteral("Select All"))->trigger();
            rightClick(*window, QPoint(900, 600));
            QVERIFY(g.page()->textEditing);
            // Without a selection the buttons would set the look for the next typed characters and
            // leave the existing word as it is.
            edit->selectAll();
            editor->ui->Bold->click();
            editor->ui->FontSize->setEditText(QStringLiteral("24"));
            // A typed size applies on Return.
            QTest::keyClick(editor->ui->FontSize->lineEdit(), Qt::Key_Return);
            fake.colourAnswers << QColor(200, 0, 0);
            QTest::mouseClick(editor->ui->FontColor, Qt::LeftButton);
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY(!g.page()->textEditing);
            const auto lookOf = [&window]() -> ZrPaintRecord {
                for (const ZrPaintRecord &record : paintedRecords(*window))
                    if (record.kind == ZrPaintRecord::Text && record.text.contains("Look"))
                        return record;
                return ZrPaintRecord();
            };
            const ZrPaintRecord styled = lookOf();
            QVERIFY(styled.font.bold());
            QCOMPARE(styled.font.pointSizeF(), 24.0);
            QCOMPARE(styled.pen.color(), QColor(200, 0, 0));
            // Half as wide again is asked for, far more than a rounding difference, so the frame
            // must have been fitted anew to the larger bold letters.
            QVERIFY(frameSize(box).width() > plain.width() * 1.5);
            const QSizeF styledSize = frameSize(box);

            // Bold, size and colour were all chosen in one editing session, so a single undo takes
            // back the three of them together with the frame's growth.
            action(*window, QStringLiteral("Undo"))->trigger();
            QVERIFY(!lookOf().font.bold());
            QCOMPARE(frameSize(box), plain);
            action(*window, QStringLiteral("Redo"))->trigger();
            QVERIFY(lookOf().font.bold());
            QCOMPARE(frameSize(box), styledSize);
            // Drops any selection before the picture is taken. The reopened document has nothing
            // selected, and selection marks would spoil the comparison of pixels.
            g.click(QPoint(900, 600));
            shown = window->collection->grab().toImage();
            bytes = pageBytes(g.page());
            fake.fileAnswers << path;
            action(*window, QStringLiteral("Zr Draw File"))->trigger();
            QVERIFY(QFile::exists(path));
        }
        ZrProgram::finish();
        // The file is passed as a command line argument, after the program name that an argument
        // list begins with.
        auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
        // The same size as the first window had, since the two grabs can only be equal if the
        // widget has the same number of pixels.
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QCOMPARE(window->collection->grab().toImage(), shown);
        QCOMPARE(pageBytes(page(*window)), bytes);
        window->collection->setModified(false);
    }

    /// Pages added, copied and deleted through the film strip, figures
    /// copied between pages and into a new document; each page keeps its
    /// own undo, and the pages come back from a file.
    void pagesAreAddedCopiedAndDeleted()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pages.zrd"));
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        g.tool(ToolLine);
        g.drag(QPoint(100, 100), QPoint(400, 100));
        // The page pointers are kept to tell the pages apart later on. They stay usable only while
        // the page is part of the document.
        ZrDrawWidget *first = g.page();

        // The new page becomes the current one, so from here on the gestures and g.page() refer to
        // it.
        action(*window, QStringLiteral("Add Graphic to File"))->trigger();
        QCOMPARE(window->collection->count(), 2);
        ZrDrawWidget *second = g.page();
        QVERIFY(second != first);
        QVERIFY(second->figures.items.isEmpty());
        QVERIFY(window->filmStripToolBar->isVisible());
        g.tool(ToolCircleCentreRadius);
        g.drag(QPoint(300, 300), QPoint(380, 300));
        typeBox(
            *window, g, QStringLiteral("Text Box"), QPoint(500, 200), QStringLiteral("Page two"));
        QCOMPARE(second->figures.items.size(), 2);
        // The source's state before it is copied. Comparing with it after the undo on the copy
        // shows that the two pages share no undo history.
        const QByteArray secondBytes = pageBytes(second);

        action(*window, QStringLiteral("Add Copy of Current Graphic to File"))->trigger();
        QCOMPARE(window->collection->count(), 3);
        ZrDrawWidget *third = g.page();
        QVERIFY(third != second);
        QCOMPARE(third->figures.items.size(), 2);
        QCOMPARE(lastTextBox(third)->editData()->plainText, QStringLiteral("Page two"));
        // Equal text in different objects: the copied page has to have a box of its own.
        QVERIFY(lastTextBox(third) != lastTextBox(second));
        // The copy's undo starts empty: it takes nothing from the source.
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(third->figures.items.size(), 2);
        QCOMPARE(pageBytes(second), secondBytes);

        // Copy the line from the first page and paste it on the copy.
        ZrGraphicThumbnails *thumbs = window->filmStrip->thumbs;
        QCOMPARE(thumbs->graphics().size(), 3);
        // The place of a thumbnail is its index times the item width, less what is scrolled off,
        // plus 20 to land inside it. With items 100 wide and no scrolling, index 2 gives x = 220.
        const auto pick = [&](int index) {
            const QPoint at(index * thumbs->itemWidth() - int(thumbs->offset()) + 20, 30);
            QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, at);
        };
        // Scrolled back to the start before a pick, so that the thumbnails clicked on here lie in
        // view at the left end of the strip.
        thumbs->setOffset(0);
        pick(0);
        QCOMPARE(g.page(), first);
        action(*window, QStringLiteral("Select All"))->trigger();
        action(*window, QStringLiteral("Copy"))->trigger();
        thumbs->setOffset(0);
        pick(2);
        QCOMPARE(g.page(), third);
        // Paste goes to the page that is current now, not the one copied from. The line is
        // appended there, and the first page keeps its single figure.
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(third->figures.items.size(), 3);
        QCOMPARE(third->figures.items.last()->typeCode, int(ToolLine));
        QCOMPARE(first->figures.items.size(), 1);
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(third->figures.items.size(), 2);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(third->figures.items.size(), 3);

        // The second page goes through its delete cross, after the question.
        thumbs->setOffset(0);
        pick(1);
        QCOMPARE(g.page(), second);
        // repaint paints at once, unlike update, so the cross is laid out for the page just picked
        // before its rectangle is read.
        thumbs->repaint();
        const QRect cross = thumbs->deleteRect();
        QVERIFY(!cross.isNull());
        // Earlier messages are dropped so that the count of one below stands for this deletion's
        // question alone. The answer is queued before the click, as the question comes up during
        // it.
        fake.messages.clear();
        fake.answers << QMessageBox::Yes;
        QTest::mouseClick(thumbs, Qt::LeftButton, Qt::NoModifier, cross.center());
        QCOMPARE(fake.messages.size(), 1);
        // Deferred deletes normally wait for the event loop, which this test does not return to.
        // They are carried out here so that the counts are taken when they are done. The pointer
        // to the second page must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(window->collection->count(), 2);
        QCOMPARE(thumbs->graphics().size(), 2);
        QVERIFY(g.page() == first || g.page() == third);
        // With the second page gone, the first and the copy are pages 0 and 1 of the file about to
        // be saved.
        const QByteArray firstBytes = pageBytes(first);
        const QByteArray thirdBytes = pageBytes(third);

        fake.fileAnswers << path;
        action(*window, QStringLiteral("Zr Draw File"))->trigger();
        QVERIFY(QFile::exists(path));

        // Into a new document: the clipboard keeps the line.
        window->collection->setModified(false);
        action(*window, QStringLiteral("New"))->trigger();
        QCOMPARE(window->collection->count(), 1);
        action(*window, QStringLiteral("Paste"))->trigger();
        QCOMPARE(g.page()->figures.items.size(), 1);
        QCOMPARE(g.page()->figures.items.at(0)->typeCode, int(ToolLine));
        // The pasted line is not kept.
        fake.answers << QMessageBox::No;

        fake.fileAnswers << path;
        action(*window, QStringLiteral("Open..."))->trigger();
        QCOMPARE(window->collection->count(), 2);
        const auto pageAt = [&window](int index) {
            return static_cast<ZrDrawWidget *>(window->collection->graphics().at(index));
        };
        // The figures read get fresh ids; all else reads back as it was.
        QCOMPARE(pageBytes(pageAt(0)).size(), firstBytes.size());
        QCOMPARE(pageBytes(pageAt(1)).size(), thirdBytes.size());
        QCOMPARE(pageAt(1)->figures.items.size(), 3);
        QCOMPARE(lastTextBox(pageAt(1))->editData()->plainText, QStringLiteral("Page two"));
        window->collection->setModified(false);
    }

    /// A figure's dialog opened with a right click: OK changes the page and
    /// is one undo step, Cancel after a change leaves the page as it was.
    void figureDialogsChangeOnlyOnOk_data()
    {
        // Each row gives the points that draw the figure, a point on its outline for the right
        // click, the expected dialog title, and the object name of the control to change. An empty
        // title is not compared.
        QTest::addColumn<int>("tool");
        QTest::addColumn<QList<QPoint>>("clicks");
        QTest::addColumn<QPoint>("editAt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("widget");
        // The centre is (400, 400) and the drag ends at (500, 400), so the right click at the end
        // of the drag falls on the circle itself, not inside it.
        QTest::newRow("circle") << int(ToolCircleCentreRadius)
                                << QList<QPoint> {{400, 400}, {500, 400}} << QPoint(500, 400)
                                << QStringLiteral("Circle Properties")
                                << QStringLiteral("pointStyle");
        // The ellipse fills the box from (300, 300) to (500, 400); its rightmost point is
        // therefore at x = 500, halfway down at y = 350.
        QTest::newRow("ellipse") << int(ToolEllipseBoundingRect)
                                 << QList<QPoint> {{300, 300}, {500, 400}} << QPoint(500, 350)
                                 << QStringLiteral("Circle Properties")
                                 << QStringLiteral("pointStyle");
        QTest::newRow("arc") << int(ToolArcThreePoint)
                             << QList<QPoint> {{300, 400}, {400, 300}, {500, 400}}
                             << QPoint(400, 300) << QStringLiteral("Arc Properties")
                             << QStringLiteral("sector");
        QTest::newRow("rectangle side")
            << int(ToolRectangle) << QList<QPoint> {{300, 300}, {500, 400}} << QPoint(400, 300)
            << QString() << QStringLiteral("midArrow");
    }
    void figureDialogsChangeOnlyOnOk()
    {
        QFETCH(int, tool);
        QFETCH(QList<QPoint>, clicks);
        QFETCH(QPoint, editAt);
        QFETCH(QString, title);
        QFETCH(QString, widget);
        auto window = start();
        window->resize(1000, 750);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        ZrPageGestures g(*window);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        g.tool(tool);
        // Two points are drawn as one press, drag and release, three as separate clicks, as the
        // three-point arc needs.
        if (clicks.size() == 2) {
            g.drag(clicks.at(0), clicks.at(1));
        } else {
            for (const QPoint at : clicks)
                g.click(at);
        }
        QCOMPARE(g.page()->figures.items.size(), 1);
        g.tool(ToolSelect);
        // Nothing is selected when the reference picture is taken, and the same click comes before
        // the later picture, so the two differ only by what the dialog changed.
        g.click(QPoint(900, 700));
        const QByteArray drawn = pageBytes(g.page());
        const QImage shown = window->collection->grab().toImage();
        // Always makes a real change: a combo goes to entry 2, or to entry 3 if it stands at 2
        // already, so a second run after OK still alters it. A button is clicked. The result is
        // false when the dialog has no control of that name.
        const auto change = [widget](QDialog *dialog) {
            QWidget *target = dialog->findChild<QWidget *>(widget);
            if (auto *combo = qobject_cast<QComboBox *>(target))
                combo->setCurrentIndex(combo->currentIndex() == 2 ? 3 : 2);
            else if (auto *button = qobject_cast<QAbstractButton *>(target))
                button->click();
            return target != nullptr;
        };
        bool found = false;
        fake.dialogRequests.clear();
        // The answer captures locals by reference, which holds because it runs while rightClick is
        // still sending its events.
        fake.dialogAnswers << [&](QDialog *dialog) {
            found = change(dialog);
            return int(QDialog::Accepted);
        };
        rightClick(*window, editAt);
        QCOMPARE(fake.dialogRequests.size(), 1);
        if (!title.isEmpty())
            QCOMPARE(fake.dialogRequests.at(0), title);
        QVERIFY(found);
        g.click(QPoint(900, 700));
        const QByteArray edited = pageBytes(g.page());
        QVERIFY(edited != drawn);
        const QImage editedImage = window->collection->grab().toImage();
        // The bytes show that the data went back, the picture that the page was also repainted.
        // One step has to be enough for both.
        action(*window, QStringLiteral("Undo"))->trigger();
        QCOMPARE(pageBytes(g.page()), drawn);
        QCOMPARE(window->collection->grab().toImage(), shown);
        action(*window, QStringLiteral("Redo"))->trigger();
        QCOMPARE(pageBytes(g.page()), edited);

        // The same change once more, now refused. Whatever the dialog already applied to the page
        // while it was open has to be withdrawn on Cancel.
        fake.dialogAnswers << [&](QDialog *dialog) {
            found = change(dialog);
            return int(QDialog::Rejected);
        };
        rightClick(*window, editAt);
        QVERIFY(found);
        g.click(QPoint(900, 700));
        QCOMPARE(pageBytes(g.page()), edited);
        QCOMPARE(window->collection->grab().toImage(), editedImage);
        window->collection->setModified(false);
    }

    /// Text and equation boxes beside figures: saved, reopened in a fresh
    /// program twice (the same pixels, and the second save's bytes again),
    /// exported as PNG and SVG, and printed to PDF, which reads back with
    /// its text.
    void aWorksheetSavesReopensExportsAndPrints()
    {
        QTemporaryDir folder;
        // When ZR_AUTHOR_KEEP names a folder, the files are written there and stay for inspection.
        // Otherwise they go into the temporary folder, which is removed at the end of the test.
        const QString keep = qEnvironmentVariable("ZR_AUTHOR_KEEP");
        const QString base = keep.isEmpty() ? folder.path() : keep;
        const auto file
            = [&base](const char *name) { return base + QLatin1Char('/') + QLatin1String(name); };
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // Starts the program on a file, at the size used for drawing, and handles the pending
        // events so that the layout is done before the picture is taken.
        const auto open = [](const QString &path) {
            auto window = ZrProgram::start({QStringLiteral("zrdraw"), path});
            window->resize(1000, 700);
            QApplication::processEvents();
            return window;
        };
        QImage drawnImage;
        {
            auto window = start();
            window->resize(1000, 700);
            QApplication::processEvents();
            ZrPageGestures g(*window);
            typeBox(*window, g, QStringLiteral("Text Box"), QPoint(100, 80),
                QStringLiteral("Worksheet 3"));
            typeBox(*window, g, QStringLiteral("Equation Box"), QPoint(100, 140),
                QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a)"));
            typeBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(100, 260),
                QStringLiteral("Find y when y=3x^2-1"));
            g.tool(ToolLine);
            g.drag(QPoint(500, 400), QPoint(800, 400));
            g.tool(ToolCircleCentreRadius);
            g.drag(QPoint(650, 250), QPoint(720, 250));
            g.tool(ToolSelect);
            // Drops the selection, since a freshly opened document shows none and the pictures are
            // compared pixel by pixel.
            g.click(QPoint(950, 650));
            // Three boxes, the line and the circle.
            QCOMPARE(g.page()->figures.items.size(), 5);
            drawnImage = window->collection->grab().toImage();
            QVERIFY(window->saveFile(file("first.zrd")));
            window->collection->setModified(false);
        }
        ZrProgram::finish();
        QByteArray secondBytes;
        {
            auto window = open(file("first.zrd"));
            QCOMPARE(page(*window)->figures.items.size(), 5);
            // The reopened page has to look exactly like the drawn one. This covers the placing of
            // text and figures, which a count of figures would not.
            QCOMPARE(window->collection->grab().toImage(), drawnImage);
            QVERIFY(window->saveFile(file("second.zrd")));
            secondBytes = pageBytes(page(*window));
        }
        ZrProgram::finish();
        // A second round of opening and saving: a loss too small to notice in one round, or one
        // that only appears when a read file is written again, shows up here.
        auto window = open(file("second.zrd"));
        QCOMPARE(window->collection->grab().toImage(), drawnImage);
        QVERIFY(window->saveFile(file("third.zrd")));
        QCOMPARE(pageBytes(page(*window)).size(), secondBytes.size());
        // Takes the first text box in page order; once it is set, later boxes are passed over. It
        // has to be the heading, as that was typed first and the order of figures has to survive
        // saving.
        ZrFigText *title = nullptr;
        for (ZrFigure *figure : std::as_const(page(*window)->figures.items))
            if (auto *box = dynamic_cast<ZrFigText *>(figure); box && !title)
                title = box;
        QVERIFY(title);
        QCOMPARE(title->editData()->plainText, QStringLiteral("Worksheet 3"));

        fake.fileAnswers << file("sheet.png");
        action(*window, QStringLiteral("PNG..."))->trigger();
        const QImage exported(file("sheet.png"));
        QVERIFY(!exported.isNull());
        // The name is given without an ending and the result is read from sheet.svg, so the export
        // has to add the ending itself.
        fake.fileAnswers << file("sheet");
        action(*window, QStringLiteral("SVG..."))->trigger();
        const QByteArray svg = contents(file("sheet.svg"));
        QVERIFY(svg.contains("<svg"));
        // The word is found only if the export writes text as characters and not as outlines.
        QVERIFY(svg.contains("Worksheet"));

        const QString pdf = file("sheet.pdf");
        // Takes the place of the print dialog: it points the printer at a PDF file and returns
        // true to go ahead. The path is captured by value, as the answer is called later by the
        // program.
        fake.printAnswers << [pdf](QPrinter *printer) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return true;
        };
        action(*window, QStringLiteral("Print"))->trigger();
        QVERIFY(contents(pdf).startsWith("%PDF"));
        QProcess text;
        // The closing dash makes pdftotext write to standard output, where the words can be read
        // without another file.
        text.start(
            QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        // False both when the tool cannot be started and when it takes longer than 20 seconds; the
        // rest of the test is then skipped, not failed.
        if (!text.waitForFinished(20000))
            QSKIP("pdftotext did not run");
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(printed.contains(QLatin1String("Worksheet 3")), qPrintable(printed));
        QVERIFY2(printed.contains(QLatin1String("Find y when")), qPrintable(printed));
        QProcess raster;
        // With -singlefile the tool adds only the ending and no page number, so the picture is
        // found as printed.png. A low resolution is enough, as the check only asks for a readable
        // image.
        raster.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                QStringLiteral("-singlefile"), pdf, file("printed")});
        QVERIFY(raster.waitForFinished(20000));
        QVERIFY(!QImage(file("printed.png")).isNull());
        window->collection->setModified(false);
    }

    /// With ZR_SCREENSHOT naming a picture: boxes typed and ended before a
    /// paint, an equation with a fraction, a root, powers and a subscript,
    /// grabbed from the screen.
    void screenshot()
    {
        // Runs only on request: without the variable the test is reported as skipped and starts no
        // window.
        const QString picture = qEnvironmentVariable("ZR_SCREENSHOT");
        if (picture.isEmpty())
            QSKIP("ZR_SCREENSHOT names no picture");
        auto window = start();
        window->resize(1000, 700);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Hidden so that it does not cover the page in the picture.
        window->interviewWizard.hide();
        ZrPageGestures g(*window);
        typeBox(*window, g, QStringLiteral("Text Box"), QPoint(100, 100),
            QStringLiteral("Solve for x:"));
        typeBox(*window, g, QStringLiteral("Equation Box"), QPoint(100, 160),
            QStringLiteral("x=(-b+-sr(b^2-4ac))/(2a)"));
        typeBox(*window, g, QStringLiteral("Equation Box"), QPoint(100, 260),
            QStringLiteral("y\\1=(x+1)^2/3"));
        typeBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(100, 340),
            QStringLiteral("The area is A=pi r^2"));
        // The last box turned a quarter, the first open for editing.
        g.tool(ToolSelect);
        ZrFigText *last = lastTextBox(g.page());
        const auto middleOf = [&g](ZrFigText *box) {
            return g.toWidget(
                GADMath::scaled(box->points.mappedPoint(0) + box->points.mappedPoint(2), 0.5));
        };
        g.click(middleOf(last));
        // Painted at once after the click, so the selection is on the page before the position of
        // its rotation handle is read.
        window->collection->repaint();
        const QPoint handle = g.toWidget(g.page()->rotationHandle);
        const QPoint centre = g.toWidget(ZrVector(g.page()->rotationCentre));
        // A quarter turn about the centre. With the centre at (200, 350) and the handle at (200,
        // 320), the drag ends at (230, 350).
        g.drag(handle, centre + QPoint(centre.y() - handle.y(), handle.x() - centre.x()));
        g.click(QPoint(900, 600));
        // Figure 0 is the first box typed. It is opened for editing last, so the picture shows the
        // editor in use.
        g.doubleClick(middleOf(dynamic_cast<ZrFigText *>(g.page()->figures.items.at(0))));
        // Runs the event loop for a moment, so that the window is drawn on the screen before the
        // screen is grabbed.
        QTest::qWait(300);
        QPixmap shot = window->screen()->grabWindow(window->winId());
        // The offscreen platform has no real screen to copy from, so there, or when the grab comes
        // back empty, the window is rendered into a picture instead.
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = window->grab();
        // The picture format follows from the file name's ending; a name with an ending Qt cannot
        // write makes the save, and so the test, fail.
        QVERIFY(shot.save(picture));
        window->collection->setModified(false);
    }
};

// The test class is declared in this source file and not in a header, so the code moc generates
// for it is included after the class, at the very end.
ZR_TEST_MAIN(TestZrAuthorWorkflows)
#include "tst_zrauthorworkflows.moc"
