#include "ZrGraphLessonWindow.h"
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"
#include "ZrStatTestWindow.h"

#include "ZrAnnotation.h"
#include "ZrAnnotation3Properties.h"
#include "ZrAnnotationList.h"
#include "ZrDrawTool.h"
#include "ZrFakeInteraction.h"
#include "ZrFigBitmap.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrTextEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <memory>

using namespace ZrProgramTest;

namespace {

const QStringList clipboardKinds
    = {QStringLiteral("nothing"), QStringLiteral("no format"), QStringLiteral("a picture"),
        QStringLiteral("HTML"), QStringLiteral("files"), QStringLiteral("text")};

/// Puts one kind of data alone on the system clipboard. "nothing" empties
/// it; "no format" is what a desktop clipboard nothing owns gives: data
/// without a single format.
void fillClipboard(const QString &kind)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (kind == QLatin1String("nothing")) {
        clipboard->clear();
        return;
    }
    auto *data = new QMimeData;
    if (kind == QLatin1String("a picture")) {
        QImage picture(8, 6, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        data->setImageData(picture);
    } else if (kind == QLatin1String("HTML")) {
        data->setHtml(QStringLiteral("<p>pasted <b>bold</b></p>"));
    } else if (kind == QLatin1String("files")) {
        data->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/lesson.png")),
            QUrl::fromLocalFile(QStringLiteral("/tmp/lesson.zrd"))});
    } else if (kind == QLatin1String("text")) {
        data->setText(QStringLiteral("78"));
    }
    clipboard->setMimeData(data);
}

/// The addresses Qt gives as the text of the files' list, one a line.
const QString filesText = QStringLiteral("file:///tmp/lesson.png\nfile:///tmp/lesson.zrd\n");

/// The text a text editor gains from a paste of the kind: text, the
/// addresses of files, and in an editor of rich text the text of HTML.
QString textTaken(const QString &kind, bool richText)
{
    if (kind == QLatin1String("text"))
        return QStringLiteral("78");
    if (kind == QLatin1String("files"))
        return filesText;
    if (kind == QLatin1String("HTML") && richText)
        return QStringLiteral("pasted bold");
    return QString();
}

std::unique_ptr<ZrDraw5> openWindow(const QString &path = QString())
{
    auto window = path.isEmpty() ? start() : ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

QTextEdit *editorText(ZrDraw5 &window)
{
    auto *editor = qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
    return editor ? editor->ui->textEdit : nullptr;
}

/// The texts the document widget paints, without spaces.
QString paintedText(ZrDraw5 &window)
{
    ZrRecordingPaintDevice device(window.collection->size(), window.collection->logicalDpiY());
    QPainter painter(&device);
    window.collection->paintView(&painter);
    painter.end();
    QString texts;
    for (const ZrPaintRecord &record : device.records())
        if (record.kind == ZrPaintRecord::Text)
            texts += record.text;
    texts.remove(QLatin1Char(' '));
    return texts;
}

/// A line's measurement label made an annotation figure and opened for
/// editing in place with a double click; false when it could not be.
bool editAnnotationInPlace(ZrDraw5 &window, ZrPageGestures &g)
{
    g.tool(ToolLine);
    g.drag(QPoint(200, 300), QPoint(500, 300));
    g.tool(ToolSelect);
    g.click(QPoint(350, 300));
    g.hover(QPoint(351, 300));
    if (!g.page()->hoverAnnotation.shown)
        return false;
    window.collection->repaint();
    g.page()->menuAnnotation = g.page()->hoverAnnotation;
    g.page()->addAnnotation();
    ZrFigure *label = g.page()->figures.items.value(g.page()->figures.items.size() - 1);
    if (!label || label->typeCode != FigureAnnotation)
        return false;
    // The box takes its text's size at the next paint, its frame at the one after.
    for (int i = 0; i < 3; ++i)
        paintedText(window);
    const QRectF shown = QRectF(label->points.point(1), label->points.point(3)).normalized();
    g.click(QPoint(900, 650));
    g.doubleClick((shown.center() * g.page()->zoom()).toPoint());
    return g.page()->textEditing;
}

/// What a text editor showed around a paste: before it, after it, and
/// after a key typed next.
struct TypedPaste
{
    QString before;
    QString pasted;
    QString typedOn;
    bool rich = false;
};

/// Ctrl+V into the editor at the end of its text with the clipboard
/// holding the kind, then "!" typed.
TypedPaste pasteAtEnd(QTextEdit *editor, const QString &kind)
{
    TypedPaste seen;
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    seen.rich = editor->acceptRichText();
    seen.before = editor->toPlainText();
    fillClipboard(kind);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    seen.pasted = editor->toPlainText();
    QTest::keyClicks(editor, QStringLiteral("!"));
    seen.typedOn = editor->toPlainText();
    return seen;
}

} // namespace

/// Every paste entry of the window (text and equation boxes and
/// annotations being typed, the page by key and by menu, the statistics
/// table, the annotation and function dialogs' text areas) with each kind
/// of clipboard data alone, nothing included: an entry takes what it can
/// hold and nothing else, says nothing, and goes on working.
class TestZrPasteEntries : public QObject
{
    Q_OBJECT

private slots:
    void init() { ZrShellTest::reset(); }
    void cleanup()
    {
        QGuiApplication::clipboard()->clear();
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    void aTextEditorTakesOnlyText_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind");
        for (const char *entry : {"Text Box", "Equation Box", "annotation in place",
                 "Annotation Properties", "function entry"})
            for (const QString &kind : clipboardKinds)
                QTest::addRow("%s, %s", entry, qPrintable(kind))
                    << QString::fromLatin1(entry) << kind;
    }
    /// Ctrl+V in a text editor: the typed text stays, text (a list of files
    /// as its addresses) and the text of HTML come in at the cursor,
    /// anything else changes nothing; the
    /// editor then still types, and a box so typed is saved and reopens.
    void aTextEditorTakesOnlyText()
    {
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        TypedPaste seen;
        std::unique_ptr<GraphWindow> graphWindow;
        std::unique_ptr<ZrDraw5> window;
        if (entry == QLatin1String("function entry")) {
            graphWindow = std::make_unique<GraphWindow>(QStringList {QStringLiteral("y=x")});
            fake.dialogAnswers << [&seen, kind](QDialog *dialog) {
                auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog);
                if (properties)
                    seen = pasteAtEnd(properties->quickEntryPage->functionEntry, kind);
                // Kept out of the graph: the check is the editor's.
                return int(QDialog::Rejected);
            };
            graphWindow->bar->editFunctions->click();
            QCOMPARE(fake.dialogRequests.size(), 2);
        } else {
            window = openWindow();
            QVERIFY(window);
            ZrPageGestures g(*window);
            if (entry == QLatin1String("Annotation Properties")) {
                // As a graph's annotation opens it.
                ZrAnnotationList list;
                auto *note = new ZrAnnotation;
                note->setPlainText(QStringLiteral("Note"));
                list.append(note);
                fake.dialogAnswers << [&seen, kind](QDialog *dialog) {
                    auto *properties = qobject_cast<ZrAnnotation3Properties *>(dialog);
                    if (!properties)
                        return int(QDialog::Rejected);
                    seen = pasteAtEnd(properties->ui->textEdit, kind);
                    properties->accept();
                    return properties->result();
                };
                ZrOptionsAnnotation defaults;
                list.editProperties(0, &defaults);
                QCOMPARE(
                    fake.dialogRequests, QStringList {QStringLiteral("Annotation Properties")});
                QTextDocument kept;
                kept.setHtml(list.items.at(0)->text);
                QCOMPARE(kept.toPlainText(), seen.typedOn);
            } else if (entry == QLatin1String("annotation in place")) {
                QVERIFY(editAnnotationInPlace(*window, g));
                seen = pasteAtEnd(editorText(*window), kind);
            } else {
                action(*window, entry)->trigger();
                g.click(QPoint(200, 200));
                QVERIFY(g.page()->textEditing);
                QTest::keyClicks(editorText(*window), QStringLiteral("abc"));
                seen = pasteAtEnd(editorText(*window), kind);
            }
        }
        QVERIFY(!seen.before.isEmpty());
        QCOMPARE(seen.pasted, seen.before + textTaken(kind, seen.rich));
        QCOMPARE(seen.typedOn, seen.pasted + QLatin1Char('!'));
        QCOMPARE(fake.messages.size(), 0);
        QCOMPARE(fake.beeps, 0);
        if (entry != QLatin1String("Text Box"))
            return;
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        QString expected = seen.typedOn;
        expected.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
        QCOMPARE(paintedText(*window), expected);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pasted.zrd"));
        QVERIFY(window->saveFile(path));
        reopen(window, path);
        QCOMPARE(paintedText(*window), expected);
    }

    void aMiddleClickWithoutSelectionKeepsTheText_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::newRow("Text Box") << QStringLiteral("Text Box");
        QTest::newRow("function entry") << QStringLiteral("function entry");
    }
    /// Where the desktop has a selection to paste with the middle button
    /// (X11), a middle click in a text editor while nothing owns the
    /// selection keeps the text, and the editor still types.
    void aMiddleClickWithoutSelectionKeepsTheText()
    {
        QFETCH(QString, entry);
        if (!QGuiApplication::clipboard()->supportsSelection())
            QSKIP("The platform has no selection to paste.");
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        const auto middleClick = [](QTextEdit *editor) {
            TypedPaste seen;
            editor->moveCursor(QTextCursor::End);
            seen.before = editor->toPlainText();
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
            QTest::mouseClick(editor->viewport(), Qt::MiddleButton, {}, QPoint(5, 5));
            seen.pasted = editor->toPlainText();
            editor->moveCursor(QTextCursor::End);
            QTest::keyClicks(editor, QStringLiteral("!"));
            seen.typedOn = editor->toPlainText();
            return seen;
        };
        TypedPaste seen;
        std::unique_ptr<GraphWindow> graphWindow;
        std::unique_ptr<ZrDraw5> window;
        if (entry == QLatin1String("function entry")) {
            graphWindow = std::make_unique<GraphWindow>(QStringList {QStringLiteral("y=x")});
            fake.dialogAnswers << [&seen, middleClick](QDialog *dialog) {
                if (auto *properties = dynamic_cast<ZrGraphProperties5 *>(dialog))
                    seen = middleClick(properties->quickEntryPage->functionEntry);
                return int(QDialog::Rejected);
            };
            graphWindow->bar->editFunctions->click();
        } else {
            window = openWindow();
            QVERIFY(window);
            ZrPageGestures g(*window);
            action(*window, entry)->trigger();
            g.click(QPoint(200, 200));
            QTest::keyClicks(editorText(*window), QStringLiteral("abc"));
            seen = middleClick(editorText(*window));
        }
        QVERIFY(!seen.before.isEmpty());
        QCOMPARE(seen.pasted, seen.before);
        QCOMPARE(seen.typedOn, seen.before + QLatin1Char('!'));
        QCOMPARE(fake.messages.size(), 0);
    }

    void thePageTakesOnlyAPicture_data()
    {
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("kind");
        for (const bool byMenu : {false, true})
            for (const QString &kind : clipboardKinds)
                QTest::addRow("%s, %s", byMenu ? "Edit > Paste" : "Ctrl+V", qPrintable(kind))
                    << byMenu << kind;
    }
    /// Paste on the page: a picture comes in as a picture figure in one
    /// step; anything else leaves the page, its undo history and its
    /// modified mark as they were; the page is saved and reopens.
    void thePageTakesOnlyAPicture()
    {
        QFETCH(bool, byMenu);
        QFETCH(QString, kind);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        draw(*window, QStringLiteral("Line"), QPoint(100, 100), QPoint(300, 200));
        g.tool(ToolSelect);
        g.click(QPoint(700, 600));
        window->collection->setFocus();
        const UndoMark before(g.page());
        const qsizetype figures = g.page()->figures.items.size();
        fillClipboard(kind);
        if (byMenu)
            action(*window, QStringLiteral("Paste"))->trigger();
        else
            QTest::keyClick(window->collection, Qt::Key_V, Qt::ControlModifier);
        const bool picture = kind == QLatin1String("a picture");
        QCOMPARE(g.page()->figures.items.size(), figures + (picture ? 1 : 0));
        if (picture) {
            QVERIFY(dynamic_cast<ZrFigBitmap *>(g.page()->figures.items.last()));
            QCOMPARE(g.page()->undoList()->currentGroup(), before.group + 1);
        } else {
            QCOMPARE(UndoMark(g.page()), before);
        }
        QCOMPARE(fake.messages.size(), 0);
        QCOMPARE(fake.beeps, 0);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("page.zrd"));
        QVERIFY(window->saveFile(path));
        reopen(window, path);
        QCOMPARE(page(*window)->figures.items.size(), figures + (picture ? 1 : 0));
    }

    void theDataTableTakesOnlyText_data()
    {
        QTest::addColumn<QString>("kind");
        for (const QString &kind : clipboardKinds)
            QTest::newRow(qPrintable(kind)) << kind;
    }
    /// Ctrl+V in the statistics data table: text fills the cells from the
    /// current one in one step (a list of files an address a line);
    /// anything else changes no cell, records no step and leaves the
    /// document unmodified; nothing is said, and the table still takes a
    /// typed value.
    void theDataTableTakesOnlyText()
    {
        QFETCH(QString, kind);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        StatWindow w;
        w.type(2, 0, QStringLiteral("5"));
        w.window->collection->setModified(false);
        w.table->setCurrentCell(0, 0);
        w.table->setFocus();
        const UndoMark before(page(*w.window));
        const bool modifiedBefore = w.window->collection->isModified();
        fillClipboard(kind);
        QTest::keyClick(w.table, Qt::Key_V, Qt::ControlModifier);
        const bool files = kind == QLatin1String("files");
        const bool text = kind == QLatin1String("text") || files;
        const auto cellText = [&w](int row) {
            QTableWidgetItem *cell = w.table->item(row, 0);
            return cell ? cell->text() : QString();
        };
        QCOMPARE(cellText(0),
            files ? filesText.section(QLatin1Char('\n'), 0, 0)
                  : (text ? QStringLiteral("78") : QString()));
        QCOMPARE(cellText(1), files ? filesText.section(QLatin1Char('\n'), 1, 1) : QString());
        QCOMPARE(cellText(2), QStringLiteral("5"));
        if (text) {
            QCOMPARE(page(*w.window)->undoList()->currentGroup(), before.group + 1);
        } else {
            QCOMPARE(page(*w.window)->undoList()->currentGroup(), before.group);
            QCOMPARE(UndoMark(page(*w.window)), before);
            QCOMPARE(w.window->collection->isModified(), modifiedBefore);
        }
        QCOMPARE(fake.messages.size(), 0);
        QCOMPARE(fake.beeps, 0);
        w.type(1, 0, QStringLiteral("6"));
        QCOMPARE(w.table->item(1, 0)->text(), QStringLiteral("6"));
    }
};

ZR_TEST_MAIN(TestZrPasteEntries)
#include "tst_zrpasteentries.moc"
