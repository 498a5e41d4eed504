/*
 * Drives text boxes through a real window with simulated keys, clicks, clipboard contents and
 * answered dialogs. It judges them by the editor's document, the figure's stored data and runs,
 * and the recorded paint calls. The helpers at the top produce those readings as plain strings or
 * points that the tests compare. A test opens a window, starts a box, types or pastes, leaves the
 * edit, and then looks at the box and the page; many save, reopen and look again. Dialogs are
 * answered from a shared queue, so an answer must be queued before the click or action that opens
 * its dialog.
 */
#include "ZrPageGestures.h"
#include "ZrProgramTestSupport.h"

#include "GADMath.h"
#include "ZrAEEquationString.h"
#include "ZrDrawTool.h"
#include "ZrEOptions.h"
#include "ZrFakeInteraction.h"
#include "ZrFigText.h"
#include "ZrFontSizeCombo.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrTestApp.h"
#include "ZrTestDrawWindow.h"
#include "ZrTextEditor.h"
#include "ZrZoomCombo.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <optional>

using namespace ZrProgramTest;

namespace {

// Gives null when no editor exists or it is of another class, since qobject_cast passes null
// through. Most callers use the result unchecked, so a box must have been started in this window
// first.
ZrTextEditor *textEditor(ZrDraw5 &window)
{
    return qobject_cast<ZrTextEditor *>(window.drawCollection()->textEditor.data());
}

// Passes a missing editor on as null. The widget belongs to the given window, so a pointer fetched
// before a reopening must be fetched again from the new window.
QTextEdit *editorText(ZrDraw5 &window)
{
    ZrTextEditor *editor = textEditor(window);
    return editor ? editor->ui->textEdit : nullptr;
}

// Searches from the end of the figure list, so of two boxes the one added later is found, and
// figures that are not text boxes are passed over. A test that needs both boxes therefore keeps
// the first pointer before it starts the second. Null when the page has no text box.
ZrFigText *lastTextBox(ZrDrawWidget *drawPage)
{
    const auto &items = drawPage->figures.items;
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (auto *box = dynamic_cast<ZrFigText *>(*it))
            return box;
    return nullptr;
}

/// What the document widget paints, through its own paint calls.
QVector<ZrPaintRecord> paintRecords(ZrDraw5 &window)
{
    // The device takes the view's own size and vertical resolution, so that fonts given in points
    // come to the same pixel sizes as in the view and the recorded positions can be compared with
    // widget pixels.
    ZrRecordingPaintDevice device(window.collection->size(), window.collection->logicalDpiY());
    QPainter painter(&device);
    window.collection->paintView(&painter);
    // The painter is finished before the records are read, and lets go of the device while the
    // device still exists.
    painter.end();
    return device.records();
}

/// The texts the document widget paints, through its own paint calls.
QString paintedText(ZrDraw5 &window)
{
    // The texts are joined in paint order with nothing between them, so neighbouring runs or cells
    // may stand together without a gap. Callers therefore strip the spaces from the result or
    // search it for single words and signs.
    QString texts;
    for (const ZrPaintRecord &record : paintRecords(window))
        if (record.kind == ZrPaintRecord::Text)
            texts += record.text;
    return texts;
}

// Without a path the program starts with no document named; with one, the path goes in as the
// argument after the program's name, as on a command line. The fixed size matters: the tests click
// at points such as (900, 600) to reach a place away from their boxes.
std::unique_ptr<ZrDraw5> openWindow(const QString &path = QString())
{
    auto window = path.isEmpty() ? start() : ZrProgram::start({QStringLiteral("zrdraw"), path});
    window->resize(1000, 700);
    window->show();
    // Keys and clicks into the toolbar's fields need an active window.
    window->activateWindow();
    // A QVERIFY cannot stand in a function that returns a value, because it leaves with a bare
    // return. Null is handed back instead, and each caller verifies the window before using it.
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

/// Saves the window's document, closes it and opens the file again.
std::unique_ptr<ZrDraw5> reopened(std::unique_ptr<ZrDraw5> window, const QString &path)
{
    // The window is taken over by value, so on a failed save it is closed too and the caller gets
    // null. After a successful call, the boxes, editors and gesture objects obtained from the old
    // window must not be used any more; tests look them up again in the window returned.
    if (!window->saveFile(path))
        return nullptr;
    // With the flag cleared, the document no longer counts as changed when its window goes. The
    // window is destroyed before the program is finished, the same order as at the end of a test,
    // where the local window goes before cleanup() runs.
    window->collection->setModified(false);
    window.reset();
    ZrProgram::finish();
    return openWindow(path);
}

/// Starts a box with the tool at the point; the editor is bound to it.
void startBox(ZrDraw5 &window, ZrPageGestures &g, const QString &tool, QPoint at)
{
    // The action is found by its text and picks the tool, so it has to come before the click that
    // places the box. A box still being edited is ended by the caller first, mostly with Escape.
    action(window, tool)->trigger();
    g.click(at);
}

/// The editor's Equation Options dialog answered as a teacher would: the
/// Styles page chosen and its "Convert (1), (2) etc" set, the Units page
/// chosen and the lines added to its list, then OK.
void setEquationOptions(ZrDraw5 &window, bool convertNumbers, const QString &moreUnits = QString())
{
    // The answer is only queued here; it runs when the click at the end of this function opens the
    // dialog. Each widget that is not found ends the answer with Rejected instead of a null
    // access, and the callers notice because they compare the box's stored options afterwards.
    ZrFakeInteraction::active().dialogAnswers << [convertNumbers, moreUnits](QDialog *dialog) {
        auto *tree = dialog->findChild<QListWidget *>();
        // Selects the page whose title matches exactly and says whether there was one. Selecting
        // goes through the list's current item, as a user's click on the row would, so the dialog
        // changes its page by itself.
        const auto choose = [tree](const QString &title) {
            const QList<QListWidgetItem *> rows = tree->findItems(title, Qt::MatchExactly);
            if (!rows.isEmpty())
                tree->setCurrentItem(rows.first());
            return !rows.isEmpty();
        };
        if (!tree || !choose(QStringLiteral("Styles")))
            return int(QDialog::Rejected);
        auto *convert = dialog->findChild<QCheckBox *>(QStringLiteral("convertEquationNumbers"));
        if (!convert)
            return int(QDialog::Rejected);
        convert->setChecked(convertNumbers);
        // Leaving a page commits it.
        if (!choose(QStringLiteral("Units")))
            return int(QDialog::Rejected);
        auto *units = dialog->findChild<QPlainTextEdit *>(QStringLiteral("units"));
        if (!units)
            return int(QDialog::Rejected);
        // The new units go on a line of their own below the present ones, which stay. With no
        // units given, the list is left as it is.
        if (!moreUnits.isEmpty())
            units->setPlainText(units->toPlainText() + QLatin1Char('\n') + moreUnits);
        // accept() is called so that the dialog's own accepting code runs; the answer then returns
        // the result the dialog ended with and not a fixed value.
        dialog->accept();
        return dialog->result();
    };
    // The queued answer is used up during this click, so when the function returns the dialog is
    // done and another dialog's answer can be queued.
    QTest::mouseClick(textEditor(window)->ui->options, Qt::LeftButton);
}

/// The baseline start of the first painted text that is exactly the text.
std::optional<QPointF> paintedAt(const QVector<ZrPaintRecord> &records, const QString &text)
{
    // Only a run that consists of exactly this text matches: "h" is not found inside a run "km/h".
    // The position is mapped through the transform in force when it was painted, giving view
    // coordinates with y growing downwards. If a text is painted twice the first one wins, so
    // tests that compare places use texts that differ.
    for (const ZrPaintRecord &record : records)
        if (record.kind == ZrPaintRecord::Text && record.text == text)
            return record.transform.map(record.position);
    return std::nullopt;
}

/// The clipboard's HTML pasted with Ctrl+V into the editor's text.
void pasteHtml(ZrDraw5 &window, const QString &html)
{
    // The clipboard takes ownership of the data object, so it is not deleted here. Only the HTML
    // form is set, with no plain text beside it, and the paste replaces whatever the clipboard
    // held.
    auto *mime = new QMimeData;
    mime->setHtml(html);
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(editorText(window), Qt::Key_V, Qt::ControlModifier);
}

/// The clipboard's plain text pasted with Ctrl+V into the editor's text.
void pastePlain(ZrDraw5 &window, const QString &text)
{
    // Only the plain form is set, so no formatting can come from the clipboard and the pasted
    // text's format is the editor's own doing. The clipboard owns the object afterwards.
    auto *mime = new QMimeData;
    mime->setText(text);
    QApplication::clipboard()->setMimeData(mime);
    QTest::keyClick(editorText(window), Qt::Key_V, Qt::ControlModifier);
}

/// The editor's runs: family, size, equation mark and script of each.
QStringList editorFormats(ZrDraw5 &window)
{
    // Gives one string for each stretch of equal format, for example a pasted subscript 2 ends in
    // " text 2: 2". The underline is what marks an equation run in the editor, hence "maths" or
    // "text". The number after it is Qt's vertical alignment: 0 normal, 1 superscript, 2
    // subscript. The formats can be read only while the box is being edited.
    QStringList formats;
    const QTextDocument *document = editorText(window)->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            formats << QStringLiteral("%1 %2 %3 %4: %5")
                           .arg(format.font().family())
                           .arg(format.font().pointSizeF())
                           .arg(format.fontUnderline() ? "maths" : "text")
                           .arg(int(format.verticalAlignment()))
                           .arg(it.fragment().text());
        }
    return formats;
}

/// The page's painted texts as lines: runs of one baseline joined from left
/// to right, top to bottom, each simplified; blank lines left out.
QStringList paintedLines(ZrDraw5 &window)
{
    std::map<int, std::map<double, QString>> lines;
    for (const ZrPaintRecord &record : paintRecords(window))
        if (record.kind == ZrPaintRecord::Text) {
            const QPointF at = record.transform.map(record.position);
            lines[qRound(at.y())][at.x()] += record.text;
        }
    QStringList shown;
    for (const auto &line : lines) {
        QString text;
        for (const auto &run : line.second)
            text += run.second;
        if (!text.simplified().isEmpty())
            shown << text.simplified();
    }
    return shown;
}

/// Whether the page paints a picture.
bool paintsPicture(ZrDraw5 &window)
{
    // A picture may reach the painter as an image or as a pixmap, so either kind of record counts.
    for (const ZrPaintRecord &record : paintRecords(window))
        if (record.kind == ZrPaintRecord::Image || record.kind == ZrPaintRecord::Pixmap)
            return true;
    return false;
}

/// The editor's paragraphs, each simplified, blank ones left out; empty
/// when the editor holds a picture, a table or a list.
QStringList editorLines(ZrDraw5 &window)
{
    // A list, a table or a picture makes the function return one marker text instead of the lines.
    // The comparison with the expected lines then fails and its message names what was left in the
    // editor.
    QStringList shown;
    const QTextDocument *document = editorText(window)->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.textList() || QTextCursor(block).currentTable())
            return {QStringLiteral("a list or table")};
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return {QStringLiteral("a picture")};
        // A line break kept inside a paragraph is a line separator character here, and
        // simplified() turns it into a space. "One" and "Two" in one paragraph would thus give the
        // single line "One Two", while two paragraphs give two lines.
        const QString text = block.text().simplified();
        if (!text.isEmpty())
            shown << text;
    }
    return shown;
}

/// A picture of a few pixels as a "data:" URL.
QString dataPicture()
{
    // The picture is encoded in memory and carried in the URL itself, so it can be loaded without
    // any file. A test that finds no picture thus shows that it was dropped, not that it could not
    // be found. The buffer has to be open for writing before the image is saved into it.
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

/// The box's runs as the page draws them, paragraphs one a line: the
/// texts of its equation runs between « and », the text runs as they are.
QString drawnRuns(ZrFigText *box)
{
    // Shows where the division between text and maths falls: "Exercise 2: Solve" comes out as
    // "Exercise «2»: Solve". A blank that belongs to an equation run stands inside the marks, as
    // in "«f(3) »and". The texts are those typed, so "theta" stays "theta" here even though the
    // page paints θ.
    QStringList lines;
    for (const auto &paragraph : box->richText.paragraphs) {
        QString line;
        for (const auto &run : paragraph->runs)
            line += run->isEquation() ? QChar(0x00AB) + run->text() + QChar(0x00BB) : run->text();
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

/// The texts of the SVG's text elements in their order, without spaces.
QString svgTexts(const QByteArray &svg)
{
    // The depth is above zero from a text element's start to its end, so characters in elements
    // nested inside it are collected too, and everything outside is passed over. Blanks are
    // removed at the end because the export may split a sentence at any of them; expected texts
    // are therefore written without spaces. On malformed input the reader reports its end and the
    // texts read so far are returned.
    QString texts;
    QXmlStreamReader reader(svg);
    int depth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("text"))
            ++depth;
        else if (reader.isEndElement() && reader.name() == QLatin1String("text"))
            --depth;
        else if (depth > 0 && reader.isCharacters())
            texts += reader.text();
    }
    texts.remove(QLatin1Char(' '));
    return texts;
}

} // namespace

/// Text boxes in the real window: the toolbar's fields, pasted text and
/// markup, Greek names and the grid wizards in equations, new boxes near
/// others.
class TestZrTextBoxes : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and before each of its data rows, so that no row starts with state
    // left by the one before.
    void init() { ZrShellTest::reset(); }
    // Runs after each row, also after a failed one. The test's window is a local object and is
    // already gone by then, so the program is finished without it.
    void cleanup()
    {
        ZrProgram::finish();
        QVERIFY(ZrShellTest::noModalDialog());
    }

    /// A size typed into the toolbar's size box over selected text applies
    /// only on Return or when the box is left, and no key typed there
    /// reaches the text: after "2" the text is neither 2 pt nor replaced.
    void theSizeBoxAppliesOnReturnOrLeaving_data()
    {
        // The two rows are the two ways to commit the field. They share everything up to that
        // point, including the checks that nothing has been applied yet.
        QTest::addColumn<bool>("byReturn");
        QTest::newRow("Return") << true;
        QTest::newRow("box left for the font box") << false;
    }
    void theSizeBoxAppliesOnReturnOrLeaving()
    {
        QFETCH(bool, byReturn);
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(200, 200));
        ZrTextEditor *editor = textEditor(*window);
        QTextEdit *edit = editor->ui->textEdit;
        QTest::keyClicks(edit, QStringLiteral("Hello"));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // The size is read with all the text selected. It has to be above 2 for the later
        // comparison to tell anything: were the first digit of "24" applied at once, the size
        // would become 2 and differ from this value.
        const double before = edit->textCursor().charFormat().fontPointSize();
        QVERIFY(before > 2);

        // The field is clicked to move the focus as a user would, and Ctrl+A selects its content
        // so that "24" replaces the old size and is not added to it. The focus is checked again
        // after the digits, since applying a size in between could have moved it back to the text.
        QLineEdit *sizeText = editor->ui->FontSize->lineEdit();
        QTest::mouseClick(sizeText, Qt::LeftButton);
        QVERIFY(sizeText->hasFocus());
        QTest::keyClick(sizeText, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(sizeText, QStringLiteral("24"));
        QVERIFY(sizeText->hasFocus());
        QCOMPARE(sizeText->text(), QStringLiteral("24"));
        // At this moment the field already reads 24 while text and size are still the old ones:
        // neither did the digits replace the selected "Hello", nor was the size applied.
        QCOMPARE(edit->toPlainText(), QStringLiteral("Hello"));
        QCOMPARE(edit->textCursor().charFormat().fontPointSize(), before);

        // Return puts the focus back into the text. Leaving for the font box must keep it there,
        // and the letters typed into that box must not land in the text, whose selection still
        // covers all of "Hello".
        QLineEdit *fontText = editor->ui->FontName->lineEdit();
        if (byReturn) {
            QTest::keyClick(sizeText, Qt::Key_Return);
            QVERIFY(edit->hasFocus());
        } else {
            QTest::mouseClick(fontText, Qt::LeftButton);
            QVERIFY2(fontText->hasFocus(),
                QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "no focus");
            // Typed into the font box too, nothing reaches the text.
            QTest::keyClicks(fontText, QStringLiteral("xy"));
            QVERIFY(fontText->hasFocus());
        }
        QCOMPARE(edit->toPlainText(), QStringLiteral("Hello"));
        // A separate cursor over the whole document leaves the editor's own selection out of the
        // check. Its format is that of the character before its position, here the last letter.
        QTextCursor whole(edit->document());
        whole.setPosition(edit->toPlainText().size(), QTextCursor::KeepAnchor);
        QCOMPARE(whole.charFormat().fontPointSize(), 24.0);

        // The edit is ended with a click beside the box and not with Escape. Only afterwards are
        // the stored text and HTML read from the figure.
        g.click(QPoint(900, 600));
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(box->editData()->plainText, QStringLiteral("Hello"));
        QVERIFY(box->editData()->html.contains(QLatin1String("font-size:24pt")));
        // The old window is given up here, so the box is looked up again on the new window's page;
        // "g" still refers to the old one and is not used below.
        window = reopened(std::move(window), folder.filePath(QStringLiteral("size.zrd")));
        QVERIFY(window);
        box = lastTextBox(page(*window));
        QVERIFY(box);
        QCOMPARE(box->editData()->plainText, QStringLiteral("Hello"));
        QVERIFY(box->editData()->html.contains(QLatin1String("font-size:24pt")));
    }

    /// Greek letters typed by name into an equation box are drawn as their
    /// letters, also within one equation and after reopening; the
    /// two-letter codes still work.
    void greekNamesTypedInAnEquationGiveTheirLetters()
    {
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200));
        // The left side uses the full names, the right side the codes "th" and "al", which are
        // also the beginnings of "theta" and "alpha". If a code were matched before the longer
        // name, "theta" would become θ followed by "eta" and the comparison would fail.
        QTest::keyClicks(editorText(*window), QStringLiteral("theta+alpha+beta+Delta=th+al"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        const QString expected = QStringLiteral("θ+α+β+Δ=θ+α");
        // Blanks are removed before comparing, so the test does not depend on how the spacing
        // around the signs is painted.
        QString painted = paintedText(*window);
        painted.remove(QLatin1Char(' '));
        QCOMPARE(painted, expected);
        window = reopened(std::move(window), folder.filePath(QStringLiteral("greek.zrd")));
        QVERIFY(window);
        painted = paintedText(*window);
        painted.remove(QLatin1Char(' '));
        QCOMPARE(painted, expected);
    }

    /// The Matrix and Column Vector wizards write their rows in the form
    /// the options read: with "Use Commas for Column Vectors" switched off
    /// on the toolbar, "&"; the page draws the grid and not its signs, also
    /// after reopening.
    void gridWizardsWriteTheFormTheOptionsRead_data()
    {
        QTest::addColumn<bool>("commas");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("fields");
        // A wizard's cell fields are named by row and column, "c10" being the second row's first
        // cell. A column vector thus uses c00 and c10 and leaves the second column alone.
        const QStringList matrix {QStringLiteral("c00"), QStringLiteral("c01"),
            QStringLiteral("c10"), QStringLiteral("c11")};
        const QStringList column {QStringLiteral("c00"), QStringLiteral("c10")};
        QTest::newRow("matrix, commas off") << false << QStringLiteral("matrix") << matrix;
        QTest::newRow("matrix, commas on") << true << QStringLiteral("matrix") << matrix;
        QTest::newRow("column vector, commas off")
            << false << QStringLiteral("columnVector") << column;
        // The bounds are stacked as a grid's rows are.
        const QStringList bounds {
            QStringLiteral("subject"), QStringLiteral("lower"), QStringLiteral("upper")};
        QTest::newRow("bounds, commas off") << false << QStringLiteral("bounds") << bounds;
        QTest::newRow("bounds, commas on") << true << QStringLiteral("bounds") << bounds;
    }
    // Follows the toolbar's comma setting through the wizard into the typed text, into the box's
    // stored options and onto the page. All of them have to agree, because the text is read back
    // by the same option it was written for.
    void gridWizardsWriteTheFormTheOptionsRead()
    {
        QFETCH(bool, commas);
        QFETCH(QString, slot);
        QFETCH(QStringList, fields);
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200));
        ZrTextEditor *editor = textEditor(*window);
        QPushButton *button = editor->ui->columnVector;
        // A click flips the button, so it is clicked only when it does not yet have the wanted
        // state. No particular starting state is assumed.
        if (button->isChecked() != commas)
            QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(button->isChecked(), commas);
        // Fills the fields with a, b, c and so on by their index: four matrix fields get a to d,
        // three bounds fields a to c. The field names must exist in the wizard, because the found
        // fields are used unchecked. The answer waits in the queue until the action below opens
        // the wizard.
        ZrFakeInteraction::active().dialogAnswers << [fields](QDialog *wizard) {
            for (int i = 0; i < fields.size(); ++i)
                wizard->findChild<QLineEdit *>(fields.at(i))
                    ->setText(QString(QChar(QLatin1Char('a').unicode() + i)));
            return int(QDialog::Accepted);
        };
        editor->actions.value(slot)->trigger();
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        const QString typed = box->editData()->plainText;
        // The typed text has an "&" exactly when commas are off. The option is compared as well,
        // since a box storing the other setting would read its own text differently.
        QCOMPARE(typed.contains(QLatin1Char('&')), !commas);
        QCOMPARE(box->editData()->equationOptions.DetectColumnVectors, commas);
        // Passes when every cell letter is painted and none of the signs , & ( ) is. The order of
        // the letters is left open, because a grid's cells need not be painted in reading order.
        // For a two by two matrix all of a, b, c and d must occur.
        const auto drawnAsGrid = [&fields](const QString &painted) {
            QString letters;
            for (int i = 0; i < fields.size(); ++i)
                letters += QChar(QLatin1Char('a').unicode() + i);
            QString shown = painted;
            shown.remove(QLatin1Char(' '));
            // The cells, in some order, and none of the signs typed.
            for (QChar sign : QStringLiteral(",&()"))
                if (shown.contains(sign))
                    return false;
            for (QChar letter : letters)
                if (!shown.contains(letter))
                    return false;
            return true;
        };
        // The typed text is part of the failure message, so a wrong drawing can be told from a
        // wrong text written by the wizard.
        const QString painted = paintedText(*window);
        QVERIFY2(drawnAsGrid(painted), qPrintable(typed + QStringLiteral(" drawn ") + painted));
        // The reopened box is drawn from what the file holds, so this also shows that the text and
        // its comma option were saved together.
        window = reopened(std::move(window), folder.filePath(QStringLiteral("grid.zrd")));
        QVERIFY(window);
        const QString again = paintedText(*window);
        QVERIFY2(drawnAsGrid(again), qPrintable(again));
        QCOMPARE(
            lastTextBox(page(*window))->editData()->equationOptions.DetectColumnVectors, commas);
    }

    /// A grid wizard's cells are drawn where its fields are, whatever the
    /// equation options: a one-row matrix in one row, a cell left empty
    /// leaving its place empty, a one-cell column vector; no cell drawn as a
    /// circled number or in brackets, also after reopening.
    void aWizardsCellsAreDrawnWhereItsFieldsAre_data()
    {
        QTest::addColumn<bool>("commas");
        QTest::addColumn<bool>("convertNumbers");
        QTest::addColumn<QString>("slot");
        /// field=value, the value's first character marks it on the page
        QTest::addColumn<QStringList>("fields");
        /// the fields' row and column, as "row,column"
        QTest::addColumn<QStringList>("places");
        // The values begin with different characters, because each cell is later found on the page
        // by its first character alone. "places" runs parallel to "fields": entry i is the cell of
        // field i.
        const QStringList oneRow {
            QStringLiteral("c00=1"), QStringLiteral("c01=2"), QStringLiteral("c02=3")};
        const QStringList oneRowPlaces {
            QStringLiteral("0,0"), QStringLiteral("0,1"), QStringLiteral("0,2")};
        QTest::newRow("one row, convert on")
            << true << true << QStringLiteral("matrix") << oneRow << oneRowPlaces;
        QTest::newRow("one row, convert off")
            << true << false << QStringLiteral("matrix") << oneRow << oneRowPlaces;
        QTest::newRow("one row, commas off")
            << false << true << QStringLiteral("matrix") << oneRow << oneRowPlaces;
        // The cells c01 and c12 stay empty. The 3 of c02 must still stand to the right of the b of
        // c11, which is in the second column; if the empty cell were skipped, the 3 would move
        // into that column and the check would fail.
        const QStringList gap {QStringLiteral("c00=1"), QStringLiteral("c02=3"),
            QStringLiteral("c10=a"), QStringLiteral("c11=b+c")};
        const QStringList gapPlaces {QStringLiteral("0,0"), QStringLiteral("0,2"),
            QStringLiteral("1,0"), QStringLiteral("1,1")};
        QTest::newRow("an empty cell, convert on")
            << true << true << QStringLiteral("matrix") << gap << gapPlaces;
        QTest::newRow("an empty cell, commas off")
            << false << false << QStringLiteral("matrix") << gap << gapPlaces;
        QTest::newRow("two by three")
            << true << true << QStringLiteral("matrix")
            << QStringList {QStringLiteral("c00=1"), QStringLiteral("c01=2"),
                   QStringLiteral("c02=3"), QStringLiteral("c10=4"), QStringLiteral("c11=5"),
                   QStringLiteral("c12=6")}
            << QStringList {QStringLiteral("0,0"), QStringLiteral("0,1"), QStringLiteral("0,2"),
                   QStringLiteral("1,0"), QStringLiteral("1,1"), QStringLiteral("1,2")};
        QTest::newRow("column vector of one cell")
            << true << true << QStringLiteral("columnVector")
            << QStringList {QStringLiteral("c00=7")} << QStringList {QStringLiteral("0,0")};
        // The middle cell c10 stays empty while c20 is filled, so the column ends in its third row
        // and the 3 has to be drawn below the 1.
        QTest::newRow("column vector with a gap")
            << false << true << QStringLiteral("columnVector")
            << QStringList {QStringLiteral("c00=1"), QStringLiteral("c20=3")}
            << QStringList {QStringLiteral("0,0"), QStringLiteral("2,0")};
    }
    void aWizardsCellsAreDrawnWhereItsFieldsAre()
    {
        QFETCH(bool, commas);
        QFETCH(bool, convertNumbers);
        QFETCH(QString, slot);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, places);
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200));
        ZrTextEditor *editor = textEditor(*window);
        // The options dialog and the wizard take their answers from the same queue. This call
        // opens and finishes the options dialog before the wizard's answer is added, so neither
        // can receive the other's.
        setEquationOptions(*window, convertNumbers);
        if (editor->ui->columnVector->isChecked() != commas)
            QTest::mouseClick(editor->ui->columnVector, Qt::LeftButton);
        // Each entry is split at its first "=": "c11=b+c" puts "b+c" into the field c11. A field
        // that does not exist rejects the wizard, and the checks on the page then fail.
        ZrFakeInteraction::active().dialogAnswers << [fields](QDialog *wizard) {
            for (const QString &field : fields) {
                auto *edit = wizard->findChild<QLineEdit *>(field.section(QLatin1Char('='), 0, 0));
                if (!edit)
                    return int(QDialog::Rejected);
                edit->setText(field.section(QLatin1Char('='), 1));
            }
            return int(QDialog::Accepted);
        };
        editor->actions.value(slot)->trigger();
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        // The stored options are compared first. They show that the dialog's answer and the
        // toolbar click took effect, without which the drawing would be judged under the wrong
        // settings.
        QCOMPARE(box->editData()->equationOptions.UseWingdings, convertNumbers);
        QCOMPARE(box->editData()->equationOptions.DetectColumnVectors, commas);
        const QString typed = box->editData()->plainText;
        // Used once on the edited window and once on the reopened one. A failed QVERIFY2 in here
        // leaves only this lambda and not the test, so the caller has to look at the test's state
        // after the call.
        const auto check = [&](ZrDraw5 &shown) {
            const QVector<ZrPaintRecord> records = paintRecords(shown);
            const QString painted = paintedText(shown);
            // A column vector's own brackets are its only ones.
            const int brackets = slot == QLatin1String("columnVector") ? 1 : 0;
            QVERIFY2(painted.count(QLatin1Char('(')) <= brackets
                    && painted.count(QLatin1Char(')')) <= brackets,
                qPrintable(typed + QStringLiteral(" drawn ") + painted));
            // The range U+2460 to U+24FF is Unicode's block of enclosed numbers and letters, such
            // as a 1 in a circle. With number conversion on, a cell read as "(1)" would show up
            // here.
            for (QChar c : painted)
                QVERIFY2(c != QLatin1Char(',') && c != QLatin1Char('&')
                        && !(c >= QChar(0x2460) && c <= QChar(0x24FF)),
                    qPrintable(typed + QStringLiteral(" drawn ") + painted));
            QList<QPointF> at;
            // Looks up where each cell is painted, by the first character of its value: "b+c" is
            // found by its "b". A cell that is not painted as a run of its own ends the check
            // here, so the list below has one point for each field.
            for (const QString &field : fields) {
                const std::optional<QPointF> p
                    = paintedAt(records, field.section(QLatin1Char('='), 1).left(1));
                QVERIFY2(p, qPrintable(field + QStringLiteral(" not drawn: ") + painted));
                at << *p;
            }
            // Every ordered pair is visited, so testing only "less than" covers both directions.
            // Cells of one row must share a baseline to within a pixel; a later row or column must
            // lie more than 3 pixels further down or to the right. For 1 at 0,0 and a at 1,0 only
            // the heights are compared, as their column is the same. A cell paired with itself
            // passes with a difference of 0.
            for (int i = 0; i < fields.size(); ++i)
                for (int j = 0; j < fields.size(); ++j) {
                    const int r1 = places[i].section(QLatin1Char(','), 0, 0).toInt();
                    const int c1 = places[i].section(QLatin1Char(','), 1).toInt();
                    const int r2 = places[j].section(QLatin1Char(','), 0, 0).toInt();
                    const int c2 = places[j].section(QLatin1Char(','), 1).toInt();
                    const QString pair = typed + QStringLiteral(": ") + fields[i]
                        + QStringLiteral(" and ") + fields[j];
                    if (r1 == r2)
                        QVERIFY2(qAbs(at[i].y() - at[j].y()) < 1, qPrintable(pair));
                    if (r1 < r2)
                        QVERIFY2(at[i].y() + 3 < at[j].y(), qPrintable(pair));
                    if (c1 < c2)
                        QVERIFY2(at[i].x() + 3 < at[j].x(), qPrintable(pair));
                }
        };
        check(*window);
        // Without this the test would go on to save and reopen after a failed check, since the
        // failure left only the lambda.
        if (QTest::currentTestFailed())
            return;
        window = reopened(std::move(window), folder.filePath(QStringLiteral("cells.zrd")));
        QVERIFY(window);
        // The text must be unchanged by the file before the drawing is checked again, so a
        // difference there is not taken for one in the layout.
        QCOMPARE(lastTextBox(page(*window))->editData()->plainText, typed);
        check(*window);
    }

    /// A unit over a unit is drawn as their fraction: "km" above "h", with
    /// or without h in the units list.
    void aUnitOverAUnitIsTheirFraction_data()
    {
        QTest::addColumn<QString>("moreUnits");
        QTest::newRow("standard units") << QString();
        QTest::newRow("h a unit too") << QStringLiteral("h");
    }
    void aUnitOverAUnitIsTheirFraction()
    {
        QFETCH(QString, moreUnits);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200));
        // The extra unit is added through the dialog before typing, so the formula is typed with
        // the units list already in place.
        setEquationOptions(*window, true, moreUnits);
        QTest::keyClicks(editorText(*window), QStringLiteral("v=5 km/h"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        // The list is split and searched for a whole entry, so an "h" within another unit's name
        // does not count. The comparison works both ways: in the first row it also makes sure that
        // h is not among the standard units, without which the two rows would test the same thing.
        QCOMPARE(box->editData()
                     ->equationOptions.UnitsList.split(QLatin1Char(','))
                     .contains(QStringLiteral("h")),
            !moreUnits.isEmpty());
        const QVector<ZrPaintRecord> records = paintRecords(*window);
        const QString painted = paintedText(*window);
        // A painted "/" would mean that the division was left as typed and not drawn as a
        // fraction.
        QVERIFY2(!painted.contains(QLatin1Char('/')), qPrintable(painted));
        // Numerator and denominator have to be painted as runs of exactly "km" and "h" to be
        // found. With the 5 on the line, km must be more than 3 pixels higher and h more than 3
        // pixels lower, y growing downwards.
        const std::optional<QPointF> km = paintedAt(records, QStringLiteral("km"));
        const std::optional<QPointF> h = paintedAt(records, QStringLiteral("h"));
        const std::optional<QPointF> five = paintedAt(records, QStringLiteral("5"));
        QVERIFY2(km && h && five, qPrintable(painted));
        // The numerator above the line, the denominator below, both after 5.
        QVERIFY2(km->y() + 3 < five->y() && h->y() > five->y() + 3,
            qPrintable(QStringLiteral("5 at %1, km at %2, h at %3")
                           .arg(five->y())
                           .arg(km->y())
                           .arg(h->y())));
        QVERIFY(km->x() > five->x() && h->x() > five->x());
        window->collection->setModified(false);
    }

    /// HTML pasted from the clipboard (a paragraph, a table, a picture and
    /// a link): the page draws the texts the editor shows and no markup,
    /// also after reopening.
    void pastedHtmlDrawsItsTextAndNoMarkup()
    {
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(200, 200));
        pasteHtml(*window,
            QStringLiteral("<p>Intro</p><table><tr><td>Left</td><td>Right</td></tr></table>"
                           "<p><img src=\"picture.png\" /> after <a href=\"http://x.org\">"
                           "link</a> &lt;b&gt;</p>"));
        // The editor is checked before the page, so a word lost in the paste is told apart from
        // one lost in the drawing.
        const QString shown = editorText(*window)->toPlainText();
        for (const char *word : {"Intro", "Left", "Right", "after", "link", "<b>"})
            QVERIFY2(shown.contains(QLatin1String(word)), qPrintable(shown));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        // The pasted "&lt;b&gt;" stands for the literal characters <b>, which are text and must be
        // painted. Exactly one "<" may therefore appear; a second one would come from markup drawn
        // as text, as would "img", "td" or "href".
        const auto check = [](const QString &painted) {
            for (const char *word : {"Intro", "Left", "Right", "after", "link", "<b>"})
                if (!painted.contains(QLatin1String(word)))
                    return false;
            return !painted.contains(QLatin1String("img")) && !painted.contains(QLatin1String("td"))
                && !painted.contains(QLatin1String("href")) && painted.count(QLatin1Char('<')) == 1;
        };
        const QString painted = paintedText(*window);
        QVERIFY2(check(painted), qPrintable(painted));
        window = reopened(std::move(window), folder.filePath(QStringLiteral("pasted.zrd")));
        QVERIFY(window);
        const QString again = paintedText(*window);
        QVERIFY2(check(again), qPrintable(again));
    }

    /// HTML pasted into a box being edited: the editor keeps what the page
    /// draws, paragraphs of text, and drops pictures (also "data:" ones),
    /// tables, lists and line breaks within a paragraph to plain lines, so
    /// the editor and the page show the same lines, also when the box is
    /// reopened and edited again.
    void pastedHtmlShowsTheSameLinesInTheEditorAndOnThePage_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("lines");
        // With the picture gone, two blanks meet between the words; both line readers simplify
        // them to one, which gives "Before after".
        QTest::newRow("data picture")
            << QStringLiteral("<p>Before <img src=\"%1\" width=\"40\" height=\"40\" /> after</p>")
                   .arg(dataPicture())
            << QStringList {QStringLiteral("Before after")};
        QTest::newRow("picture alone")
            << QStringLiteral("<p>A</p><p><img src=\"%1\" /></p><p>B</p>").arg(dataPicture())
            << QStringList {QStringLiteral("A"), QStringLiteral("B")};
        // Each table cell and each list item becomes a paragraph, so one row of two cells and two
        // list items give four lines after "Intro".
        QTest::newRow("table and list")
            << QStringLiteral("<p>Intro</p><table><tr><td>Left</td><td>Right</td></tr></table>"
                              "<ul><li>First</li><li>Second</li></ul>")
            << QStringList {QStringLiteral("Intro"), QStringLiteral("Left"),
                   QStringLiteral("Right"), QStringLiteral("First"), QStringLiteral("Second")};
        QTest::newRow("line break") << QStringLiteral("<p>One<br />Two</p>")
                                    << QStringList {QStringLiteral("One"), QStringLiteral("Two")};
    }

    void pastedHtmlShowsTheSameLinesInTheEditorAndOnThePage()
    {
        QFETCH(QString, html);
        QFETCH(QStringList, lines);
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(200, 200));
        pasteHtml(*window, html);
        // The editor's lines are taken while the box is still open. After Escape the stored HTML
        // and the painted lines are compared with the same list, so editor and page are held to
        // one expectation.
        QCOMPARE(editorLines(*window), lines);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        QVERIFY(!lastTextBox(page(*window))->editData()->html.contains(QLatin1String("<img")));
        QCOMPARE(paintedLines(*window), lines);
        QVERIFY(!paintsPicture(*window));

        window = reopened(std::move(window), folder.filePath(QStringLiteral("pasted.zrd")));
        QVERIFY(window);
        QCOMPARE(paintedLines(*window), lines);
        // A new gesture object is needed, since the earlier one works on the window that was
        // closed.
        ZrPageGestures again(*window);
        ZrFigText *box = lastTextBox(page(*window));
        QVERIFY(box);
        // The select tool and a click beside the box come first, so that the double click is given
        // to a box that is not already selected. It is aimed at the middle between the opposite
        // corners 0 and 2.
        again.tool(ToolSelect);
        again.click(QPoint(900, 600));
        again.doubleClick(again.toWidget(
            GADMath::scaled(box->points.mappedPoint(0) + box->points.mappedPoint(2), 0.5)));
        // Checked before the editor is read, because the readers use the editor's widget without
        // testing for null.
        QVERIFY(page(*window)->textEditing);
        QCOMPARE(editorLines(*window), lines);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        QCOMPARE(paintedLines(*window), lines);
        window->collection->setModified(false);
    }

    /// 100,000 characters pasted into an automatic box are laid out once
    /// for the paste: repaints of the unchanged box build nothing again,
    /// and the box ends with the whole text.
    void aLongPasteIsLaidOutOnceAndNotAtEachPaint()
    {
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(100, 100));
        // The sentences differ in their number, which is the length so far modulo 97: the first
        // three get 0, 30 and 61. The last one may run past the limit, so the text is then cut to
        // exactly 100,000 characters.
        QString text;
        while (text.size() < 100000)
            text += QStringLiteral("Find y when y=3x^2-1 and x=%1. ").arg(text.size() % 97);
        text.truncate(100000);
        auto *mime = new QMimeData;
        mime->setText(text);
        QApplication::clipboard()->setMimeData(mime);
        QTest::keyClick(editorText(*window), Qt::Key_V, Qt::ControlModifier);
        // The box is still being edited here, so it is taken from the page's current edit and not
        // looked up as a finished figure.
        auto *box = dynamic_cast<ZrFigText *>(g.page()->textEditFigure);
        QVERIFY(box);
        // The first paint may still build the layout if that was put off until needed, so the
        // count is read after it. The two paints that follow must leave the count as it is.
        paintedText(*window);
        const int built = box->richText.buildCount;
        paintedText(*window);
        paintedText(*window);
        QCOMPARE(box->richText.buildCount, built);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        // The stored text and the laid-out text are both compared by length with the pasted one,
        // so a layout that stopped early would be noticed.
        QCOMPARE(box->editData()->plainText.size(), text.size());
        QCOMPARE(box->richText.plainText.size(), text.size());
        window->collection->setModified(false);
    }

    /// A new box started on or near another box's frame (where the press
    /// snaps to it) comes up upright, stays upright when the other box is
    /// moved, and after reopening.
    void aBoxStartedAtAnotherBoxsFrameIsUpright_data()
    {
        QTest::addColumn<QPoint>("offset");
        // From the first box's corners: 0 top-left, 2 bottom-right.
        QTest::newRow("just above the top side") << QPoint(30, -3);
        QTest::newRow("just below the top side") << QPoint(30, 3);
        QTest::newRow("just left of the left side") << QPoint(-3, 10);
        QTest::newRow("just right of the left side") << QPoint(3, 10);
        QTest::newRow("at the top-left corner") << QPoint(-2, -2);
        QTest::newRow("below the bottom side") << QPoint(30, 1000);
        QTest::newRow("right of the right side") << QPoint(1000, 10);
        QTest::newRow("at the bottom-right corner") << QPoint(1001, 1001);
    }
    // The second box is an equation box started on the first one's frame. It is checked after its
    // edit, after the first box is moved and after reopening, because an attachment made by the
    // snapping could turn it at any of these steps.
    void aBoxStartedAtAnotherBoxsFrameIsUpright()
    {
        QFETCH(QPoint, offset);
        QTemporaryDir folder;
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(200, 200));
        QTest::keyClicks(editorText(*window), QStringLiteral("First box"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *first = lastTextBox(g.page());
        QVERIFY(first);
        // The corners are taken in widget pixels, so the offsets are screen distances. An offset
        // of 1000 or more counts from the far side: (1000, 10) lies exactly at the right side and
        // 10 pixels below the top, and (1001, 1001) is one pixel beyond the bottom-right corner in
        // both directions.
        const QPoint topLeft = g.toWidget(first->points.mappedPoint(0));
        const QPoint bottomRight = g.toWidget(first->points.mappedPoint(2));
        // 1000 stands for the far side.
        const QPoint at(
            offset.x() >= 1000 ? bottomRight.x() + offset.x() - 1000 : topLeft.x() + offset.x(),
            offset.y() >= 1000 ? bottomRight.y() + offset.y() - 1000 : topLeft.y() + offset.y());
        startBox(*window, g, QStringLiteral("Equation Box"), at);
        QTest::keyClicks(editorText(*window), QStringLiteral("x^2+1"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *second = lastTextBox(g.page());
        // The comparison with the first box matters: had the click only opened the first box
        // again, the lookup would return that one and the test would check the wrong figure.
        QVERIFY(second && second != first);
        // The corners run from the top left along the top to 1, and 3 lies below 0. Upright means
        // that the top has no height and the left side no width, to within 1e-9, and that both
        // have a positive length, so a collapsed or mirrored frame fails too.
        const auto upright = [](ZrFigText *box) {
            const ZrVector top = box->points.mappedPoint(1) - box->points.mappedPoint(0);
            const ZrVector side = box->points.mappedPoint(3) - box->points.mappedPoint(0);
            return top.x > 0 && std::fabs(top.y) < 1e-9 && side.y > 0 && std::fabs(side.x) < 1e-9;
        };
        const auto describe = [](ZrFigText *box) {
            QString text;
            for (int i = 0; i < 4; ++i)
                text += QStringLiteral("(%1, %2) ")
                            .arg(box->points.mappedPoint(i).x)
                            .arg(box->points.mappedPoint(i).y);
            return text;
        };
        QVERIFY2(upright(second), qPrintable(describe(second)));
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        // Dragging by the middle between two opposite corners moves the first box and does not
        // take hold of a corner. The second box must not turn with it.
        g.drag(g.toWidget(GADMath::scaled(
                   first->points.mappedPoint(0) + first->points.mappedPoint(2), 0.5)),
            QPoint(600, 450));
        QVERIFY2(upright(second), qPrintable(describe(second)));
        QVERIFY2(upright(first), qPrintable(describe(first)));
        window = reopened(std::move(window), folder.filePath(QStringLiteral("near.zrd")));
        QVERIFY(window);
        QVERIFY(upright(lastTextBox(page(*window))));
    }

    /// Sentences typed into an Auto Text/Equation box, with "Use Commas for
    /// Column Vectors" on or switched off on the toolbar while typing (the
    /// typing goes on in the box): punctuation that ends a word is drawn as
    /// text after the maths word, ordinary words as text, pairs and the
    /// codes as maths. « » mark the equation runs and their texts; where
    /// nothing is stacked, the page's painted line is given too.
    void runningTextInAnAutoBoxIsDrawnAsText_data()
    {
        QTest::addColumn<bool>("commas");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QString>("shown");
        // An empty last column tells the test to skip the painted line. It is used for rows whose
        // maths may have parts above or below the line, which the line reader would split into
        // several lines.
        const QString stacked;
        // These rows run with the option on and off and expect the same result, because a comma
        // between two values in a sentence is not a column vector's. The option is part of the
        // row's name, which keeps the names different.
        for (const bool commas : {true, false}) {
            const char *option = commas ? "commas on" : "commas off";
            QTest::addRow("values of a function, %s", option)
                << commas << "Find f(2), f(3) and f(4)."
                << "Find «f(2)», «f(3) »and «f(4)»."
                << "Find f(2), f(3) and f(4).";
            QTest::addRow("numbers, %s", option) << commas << "divide by 2, 3 or 4"
                                                 << "divide by «2», «3 »or «4»"
                                                 << "divide by 2, 3 or 4";
            QTest::addRow("units, %s", option) << commas << "Sides 3 cm, 4 cm"
                                               << "Sides «3 cm», «4 cm»"
                                               << "Sides 3 cm, 4 cm";
        }
        QTest::newRow("an equation") << true << "x = 0, and"
                                     << "«x = 0», and"
                                     << "x = 0, and";
        QTest::newRow("a fraction") << true << "pi/2, find"
                                    << "«pi/2», find" << stacked;
        QTest::newRow("full stop after a fraction") << true << "5*6*11/6."
                                                    << "«5*6*11/6»." << stacked;
        QTest::newRow("heading") << true << "Exercise 2: Solve"
                                 << "Exercise «2»: Solve"
                                 << "Exercise 2: Solve";
        QTest::newRow("question") << true << "Question 10: find x"
                                  << "Question «10»: find «x»"
                                  << "Question 10: find x";
        QTest::newRow("title") << true << "Worksheet 6: Algebra"
                               << "Worksheet «6»: Algebra"
                               << "Worksheet 6: Algebra";
        QTest::newRow("colon after an equation") << true << "x = 2:"
                                                 << "«x = 2»:"
                                                 << "x = 2:";
        QTest::newRow("colon after a point") << true << "A:"
                                             << "«A»:"
                                             << "A:";
        QTest::newRow("colon after capitals") << true << "ON:"
                                              << "«ON»:"
                                              << "ON:";
        // Commas inside a closed pair or interval belong to the maths, unlike those between the
        // values of a list. The blank after the pair goes into its run, and the full stop after
        // the last bracket is text.
        QTest::newRow("pair and interval") << true << "(1, 2) and [0, 2pi]."
                                           << "«(1, 2) »and «[0, 2pi]»." << stacked;
        // Several of these words contain letters that are codes when they stand alone in maths,
        // such as the "pi" of "pixels" and the "th" of "sixth". None of them may become an
        // equation run.
        QTest::newRow("ordinary words") << true << "six times the sixth term, sixty pixels"
                                        << "six times the sixth term, sixty pixels"
                                        << "six times the sixth term, sixty pixels";
        // The two expectations differ on purpose: the runs keep the names as typed, while the
        // painted line shows the letters drawn for them, Δ, π and θ.
        QTest::newRow("codes") << true << "Delta and 2pi and sin(theta)"
                               << "«Delta »and «2pi »and «sin(theta)»"
                               << "Δ and 2π and sin(θ)";
        QTest::newRow("area") << true << "area 2x+3 units"
                              << "area «2x+3 »units"
                              << "area 2x+3 units";
        QTest::newRow("circle") << true << "x^2 + y^2 = r^2"
                                << "«x^2 + y^2 = r^2»" << stacked;
        // An unclosed bracket opens nothing: the later commas stay text.
        QTest::newRow("a note left open")
            << true << "Note (see 2, 3 and 4. Then 5, 6"
            << "Note «(see 2», «3 »and «4». Then «5», «6»" << QString();
        QTest::newRow("a smiley") << true << "Sad :-( but 5, 6"
                                  << "Sad «:-( »but «5», «6»" << QString();
        // Each group of digits is a run of its own and the comma between them is text, so 1,000 is
        // «1» and «000 » with a comma between. On the page the pieces still join to the number as
        // typed.
        QTest::newRow("thousands") << true << "1,000 people, 1,234,567 and £2,500,000"
                                   << "«1»,«000 »people, «1»,«234»,«567 »and «£2»,«500»,«000»"
                                   << "1,000 people, 1,234,567 and £2,500,000";
        // Only the number is maths. The ending stays text, since "th" within an equation is the
        // code for θ and "4th" would be drawn as 4θ.
        QTest::newRow("ordinals") << true << "the 4th, 5th and 10th terms, 100th, 1st 2nd 3rd"
                                  << "the «4»th, «5»th and «10»th terms, «100»th, «1»st «2»nd «3»rd"
                                  << "the 4th, 5th and 10th terms, 100th, 1st 2nd 3rd";
        QTest::newRow("times and ratios") << true << "at 3:45 and 10:30, the ratio 2:3"
                                          << "at «3»:«45 »and «10»:«30», the ratio «2»:«3»"
                                          << "at 3:45 and 10:30, the ratio 2:3";
        QTest::newRow("words in every form")
            << true << "Cauchy's coset, Paula's pipettes, Sixthly Nicky and Wally"
            << "Cauchy's coset, Paula's pipettes, Sixthly Nicky and Wally"
            << "Cauchy's coset, Paula's pipettes, Sixthly Nicky and Wally";
    }
    void runningTextInAnAutoBoxIsDrawnAsText()
    {
        QFETCH(bool, commas);
        QFETCH(QString, typed);
        QFETCH(QString, drawn);
        QFETCH(QString, shown);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(100, 200));
        ZrTextEditor *editor = textEditor(*window);
        // The first two characters are typed before the toggle and the rest after it, so the
        // option changes in the middle of an edit. For "A:" nothing is left to type afterwards.
        // The remaining keys are sent one by one as Latin-1 characters, so the sentences must stay
        // within that set; "£" is in it.
        QTest::keyClicks(editorText(*window), typed.left(2));
        QPushButton *toggle = editor->ui->columnVector;
        if (toggle->isChecked() != commas)
            QTest::mouseClick(toggle, Qt::LeftButton);
        QCOMPARE(toggle->isChecked(), commas);
        // Typed on with a key focus where the toolbar click left it.
        for (const QChar c : typed.mid(2))
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        // The toggle is compared again after the typing, because a blank sent to a button that
        // kept the focus would have pressed it and switched the option back.
        QCOMPARE(toggle->isChecked(), commas);
        QCOMPARE(editorText(*window)->toPlainText(), typed);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(box->editData()->equationOptions.DetectColumnVectors, commas);
        // Both views of the result are compared: the runs show where text and maths are divided,
        // the painted line shows what a reader sees.
        QCOMPARE(drawnRuns(box), drawn);
        if (!shown.isEmpty())
            QCOMPARE(paintedLines(*window), QStringList {shown});
        window->collection->setModified(false);
    }

    /// The page's picture of a sentence in an automatic box is that of the
    /// same sentence in a text box where the user marked the maths words
    /// with the Equation button (« » in the row).
    void anAutoBoxDrawsAsTheUsersOwnMarks_data()
    {
        // The one column serves three times: without its marks it is what is typed into the
        // automatic box, with them it says when to press the Equation button, and it is the
        // expected division into runs for both boxes.
        QTest::addColumn<QString>("marked");
        QTest::newRow("colon") << QStringLiteral("Exercise «2»: Solve");
        QTest::newRow("commas") << QStringLiteral("Find «f(2)», «f(3) »and «f(4)».");
        QTest::newRow("full stop") << QStringLiteral("Simplify «5*6*11/6».");
        QTest::newRow("a bracket left open")
            << QStringLiteral("Note «(see 2», «3 »and «4». Then «5», «6»");
        QTest::newRow("thousands") << QStringLiteral("«1»,«000 »people and «£2»,«500»,«000»");
        QTest::newRow("ordinals") << QStringLiteral("the «4»th, «5»th and «10»th terms");
        QTest::newRow("times") << QStringLiteral("at «3»:«45», the ratio «2»:«3»");
        QTest::newRow("words") << QStringLiteral("Cauchy's coset and Nicky's pipettes");
    }
    void anAutoBoxDrawsAsTheUsersOwnMarks()
    {
        QFETCH(QString, marked);
        QString plain = marked;
        plain.remove(QChar(0x00AB)).remove(QChar(0x00BB));
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(100, 100));
        QTest::keyClicks(editorText(*window), plain);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *automatic = lastTextBox(g.page());
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(100, 300));
        QPushButton *equation = textEditor(*window)->ui->Equation;
        // Cuts the sentence at the marks. "Exercise «2»: Solve" gives "Exercise " and "2»: Solve";
        // the first has no closing mark and is typed as text, the second splits into "2", typed
        // with the button switched on, and ": Solve", typed after it is switched off. A sentence
        // that begins with a mark gives an empty first piece, which types nothing.
        for (const QString &piece : marked.split(QChar(0x00AB))) {
            const QStringList parts = piece.split(QChar(0x00BB));
            if (parts.size() == 2) {
                QTest::mouseClick(equation, Qt::LeftButton);
                QTest::keyClicks(editorText(*window), parts.at(0));
                QTest::mouseClick(equation, Qt::LeftButton);
            }
            QTest::keyClicks(editorText(*window), parts.last());
        }
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *byHand = lastTextBox(g.page());
        QVERIFY(automatic && byHand && automatic != byHand);
        // The box marked by hand is checked first, since it is the standard that the automatic one
        // is measured against.
        QCOMPARE(drawnRuns(byHand), marked);
        // A click beside both boxes leaves neither of them selected, so that no selection marks
        // get into the pictures compared below.
        g.click(QPoint(900, 650));
        const QImage page = window->collection->grab().toImage();
        // Cuts a box's area out of one and the same grab, between its corners 0 and 2. Both boxes
        // were started at the same x, and one picture of the page serves for both.
        const auto picture = [&](ZrFigText *box) {
            return page.copy(QRect(
                g.toWidget(box->points.mappedPoint(0)), g.toWidget(box->points.mappedPoint(2))));
        };
        // Two empty pictures would be equal, so the areas must have a size worth comparing first.
        QVERIFY(picture(byHand).width() > 40 && picture(byHand).height() > 10);
        QCOMPARE(picture(automatic), picture(byHand));
        QCOMPARE(drawnRuns(automatic), marked);
        window->collection->setModified(false);
    }

    /// A worksheet of such sentences in automatic boxes is saved, reopened
    /// with the same runs, saved again as the same bytes, and its SVG
    /// export writes the punctuation as text.
    void aWorksheetOfRunningTextReopensAndExports()
    {
        QTemporaryDir folder;
        const QStringList sentences {QStringLiteral("Exercise 2: Solve"),
            QStringLiteral("Find f(2), f(3) and f(4)."), QStringLiteral("Sides 3 cm, 4 cm"),
            QStringLiteral("Six times 5*6*11/6."), QStringLiteral("The angle theta, in degrees?")};
        const QStringList drawn {QStringLiteral("Exercise «2»: Solve"),
            QStringLiteral("Find «f(2)», «f(3) »and «f(4)»."),
            QStringLiteral("Sides «3 cm», «4 cm»"), QStringLiteral("Six times «5*6*11/6»."),
            QStringLiteral("The angle «theta», in degrees?")};
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        for (int i = 0; i < sentences.size(); ++i) {
            // The boxes are 90 pixels apart, with tops at 60, 150, 240, 330 and 420, so that no
            // click lands on the box before it.
            startBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(60, 60 + 90 * i));
            QTest::keyClicks(editorText(*window), sentences.at(i));
            QTest::keyClick(editorText(*window), Qt::Key_Escape);
        }
        // Lists the runs in the order of the page's figures, which is the order the sentences were
        // typed in, so entry i belongs to sentence i.
        const auto runsOf = [](ZrDraw5 &shown) {
            QStringList runs;
            for (ZrFigure *figure : std::as_const(page(shown)->figures.items))
                if (auto *box = dynamic_cast<ZrFigText *>(figure))
                    runs << drawnRuns(box);
            return runs;
        };
        QCOMPARE(runsOf(*window), drawn);
        const QString first = folder.filePath(QStringLiteral("first.zrd"));
        const QString second = folder.filePath(QStringLiteral("second.zrd"));
        const QString third = folder.filePath(QStringLiteral("third.zrd"));
        QVERIFY(window->saveFile(first));
        reopen(window, first);
        paintedText(*window);
        QCOMPARE(runsOf(*window), drawn);
        QVERIFY(window->saveFile(second));
        reopen(window, second);
        QCOMPARE(runsOf(*window), drawn);
        QVERIFY(window->saveFile(third));
        // The files compared both come from reopened documents: the second is saved after opening
        // the first, the third after opening the second. Equal bytes mean that opening and saving
        // once more changes nothing.
        QCOMPARE(contents(third), contents(second));

        // The file dialog is answered with a name without an ending, and the result is read from
        // "sheet.svg". The answer has to be queued before the export action asks for it.
        ZrFakeInteraction::active().fileAnswers << folder.filePath(QStringLiteral("sheet"));
        action(*window, QStringLiteral("SVG..."))->trigger();
        const QString texts = svgTexts(contents(folder.filePath(QStringLiteral("sheet.svg"))));
        // Four of the five sentences are looked for. The one with the fraction is left out, since
        // its parts are not written in one line. θ must appear in the export as the letter, hence
        // the conversion from UTF-8.
        for (const char *line :
            {"Exercise2:Solve", "Findf(2),f(3)andf(4).", "Sides3cm,4cm", "Theangleθ,indegrees?"})
            QVERIFY2(texts.contains(QString::fromUtf8(line)), qPrintable(texts));
        window->collection->setModified(false);
    }

    /// Rich text pasted with Ctrl+V brings its underline and its links in as
    /// plain text, so only the detector's words and what the user marks
    /// become equation runs; text pasted into an equation box is equation
    /// text, and text copied within the editor keeps its marks. The editor
    /// and the page show the same words.
    void pastedUnderlineAndLinksStayText_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("drawn");
        // The underline and the link are the parts that could be mistaken: an underline is how the
        // editor marks maths, and a link is usually shown underlined. The heading gives one line
        // and the paragraph another.
        const QString underlinedAndLink = QStringLiteral(
            "<h1><u>Underlined</u></h1><p>Read <a href=\"http://x.org/n\">the notes</a>.</p>");
        const QStringList lines {QStringLiteral("Underlined"), QStringLiteral("Read the notes.")};
        QTest::newRow("automatic box")
            << QStringLiteral("Auto Text/Equation Box") << underlinedAndLink << lines
            << QStringLiteral("Underlined\nRead the notes.");
        QTest::newRow("text box") << QStringLiteral("Text Box") << underlinedAndLink << lines
                                  << QStringLiteral("Underlined\nRead the notes.");
        QTest::newRow("equation box")
            << QStringLiteral("Equation Box") << QStringLiteral("<p>x^2+<u>1</u></p>")
            << QStringList {QStringLiteral("x^2+1")} << QStringLiteral("«x^2+1»");
    }
    void pastedUnderlineAndLinksStayText()
    {
        QFETCH(QString, tool);
        QFETCH(QString, html);
        QFETCH(QStringList, lines);
        QFETCH(QString, drawn);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, tool, QPoint(200, 200));
        pasteHtml(*window, html);
        QCOMPARE(editorLines(*window), lines);
        const bool equationBox = tool == QLatin1String("Equation Box");
        for (QTextBlock block = editorText(*window)->document()->begin(); block.isValid();
             block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                // In a text or automatic box a kept underline would turn the pasted words into an
                // equation, so no fragment may have it. In an equation box every fragment must
                // have it, including "x^2+", which was not underlined in the HTML.
                const QTextCharFormat format = it.fragment().charFormat();
                QCOMPARE(format.fontUnderline(), equationBox);
                // Removing the link's target alone would leave its look. The fragment must
                // therefore be no anchor, and if it has a colour of its own, that must not be the
                // palette's link colour. A fragment without a colour passes.
                QVERIFY(!format.isAnchor());
                QVERIFY(!format.hasProperty(QTextFormat::ForegroundBrush)
                    || format.foreground().color() != QApplication::palette().link().color());
            }
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(drawnRuns(box), drawn);
        // An equation box is left out because its raised 2 has a baseline of its own, which the
        // line reader would give as a separate line.
        if (!equationBox)
            QCOMPARE(paintedLines(*window), lines);
        window->collection->setModified(false);
    }

    /// A paste into an empty box is typed into it: it takes the box's kind
    /// (plain text pasted into an equation box is maths) and its default
    /// font, so the editor, the runs and the page's picture are those of the
    /// same text typed.
    void aPasteIntoAnEmptyBoxIsTypedIntoIt_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        // Each of the three kinds of box gets the same formula once as plain text and once as
        // HTML. An empty HTML column selects the plain paste.
        for (const char *tool : {"Equation Box", "Text Box", "Auto Text/Equation Box"}) {
            QTest::addRow("%s, plain text", tool) << tool << QString() << "x^2 + 1";
            QTest::addRow("%s, rich text", tool) << tool << "<p>x^2 + 1</p>"
                                                 << "x^2 + 1";
        }
        QTest::newRow("automatic box, running text")
            << "Auto Text/Equation Box" << QString() << "Find f(2), the 4th of 1,000 people";
    }
    void aPasteIntoAnEmptyBoxIsTypedIntoIt()
    {
        QFETCH(QString, tool);
        QFETCH(QString, html);
        QFETCH(QString, text);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, tool, QPoint(100, 100));
        if (html.isEmpty())
            pastePlain(*window, text);
        else
            pasteHtml(*window, html);
        // Read before Escape, while the editor still holds the box. The same is done for the typed
        // box below, so both lists describe the text during the edit.
        const QStringList pastedFormats = editorFormats(*window);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *pasted = lastTextBox(g.page());
        // The second box uses the same tool and the same x, 200 pixels lower, so only the way the
        // text came in differs.
        startBox(*window, g, tool, QPoint(100, 300));
        QTest::keyClicks(editorText(*window), text);
        const QStringList typedFormats = editorFormats(*window);
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *typed = lastTextBox(g.page());
        QVERIFY(pasted && typed && pasted != typed);
        QCOMPARE(pastedFormats, typedFormats);
        // Equal formats alone would also be met if both boxes used the application's own font.
        // This asks for another family, that is for the box's default to have been applied.
        QVERIFY(!pastedFormats.first().startsWith(QApplication::font().family()));
        QCOMPARE(drawnRuns(pasted), drawnRuns(typed));
        if (tool == QLatin1String("Equation Box"))
            QCOMPARE(drawnRuns(pasted), QStringLiteral("«x^2 + 1»"));
        g.click(QPoint(900, 650));
        const QImage page = window->collection->grab().toImage();
        const auto picture = [&](ZrFigText *box) {
            return page.copy(QRect(
                g.toWidget(box->points.mappedPoint(0)), g.toWidget(box->points.mappedPoint(2))));
        };
        // The typed box must have a visible area, as two empty pictures would be equal as well.
        QVERIFY(picture(typed).width() > 20 && picture(typed).height() > 10);
        QCOMPARE(picture(pasted), picture(typed));
        window->collection->setModified(false);
    }

    /// Pasted sub- and superscripts come in as what they are, in the editor
    /// and on the page: smaller, below or above the line, never read as
    /// maths (H2O would be H squared O).
    void pastedScriptsStayScripts_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("text box") << "Text Box"
                                  << "Water H2O, area m2";
        QTest::newRow("automatic box") << "Auto Text/Equation Box"
                                       << "Water H2O, area m2";
        // In an equation box the rest is maths, the scripts are text.
        QTest::newRow("equation box") << "Equation Box"
                                      << "«Water H»2«O, area m»2";
    }
    void pastedScriptsStayScripts()
    {
        QFETCH(QString, tool);
        QFETCH(QString, drawn);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, tool, QPoint(100, 100));
        pasteHtml(*window, QStringLiteral("<p>Water H<sub>2</sub>O, area m<sup>2</sup></p>"));
        const QStringList formats = editorFormats(*window);
        // The paste gives four fragments: "Water H", "2", "O, area m" and "2". Entry 1 is
        // therefore the subscript and entry 3 the superscript. Their strings end in "text 2: 2"
        // and "text 1: 2": not marked as maths, with Qt's alignment 2 for a subscript and 1 for a
        // superscript.
        QCOMPARE(formats.size(), 4);
        QVERIFY2(formats.at(1).endsWith(QLatin1String(" text 2: 2")), qPrintable(formats.at(1)));
        QVERIFY2(formats.at(3).endsWith(QLatin1String(" text 1: 2")), qPrintable(formats.at(3)));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *box = lastTextBox(g.page());
        QVERIFY(box);
        QCOMPARE(drawnRuns(box), drawn);
        // The checks below expect four painted texts, which holds for plain text runs only. In an
        // equation box the letters around the scripts are set as maths, so the comparison of the
        // runs is the last one made for it.
        if (tool == QLatin1String("Equation Box")) {
            window->collection->setModified(false);
            return;
        }
        // The page draws each script run smaller than the text, the
        // subscript's baseline below the line's, the superscript's above.
        QVector<ZrPaintRecord> texts;
        // Blank texts are left out so that the painted ones have the same indexes as the four
        // fragments.
        for (const ZrPaintRecord &record : paintRecords(*window))
            if (record.kind == ZrPaintRecord::Text && !record.text.trimmed().isEmpty())
                texts << record;
        QCOMPARE(texts.size(), 4);
        // Maps the run's start into view coordinates, where a larger y is lower. The subscript
        // must be more than a pixel below the first text, the superscript more than a pixel above,
        // and the text between them back on the same baseline.
        const auto baseline
            = [](const ZrPaintRecord &r) { return r.transform.map(r.position).y(); };
        QCOMPARE(texts.at(1).text, QStringLiteral("2"));
        QCOMPARE(texts.at(3).text, QStringLiteral("2"));
        for (int i : {1, 3})
            QVERIFY(texts.at(i).font.pointSizeF() < texts.at(0).font.pointSizeF());
        QVERIFY(baseline(texts.at(1)) > baseline(texts.at(0)) + 1);
        QVERIFY(baseline(texts.at(3)) < baseline(texts.at(0)) - 1);
        QCOMPARE(baseline(texts.at(2)), baseline(texts.at(0)));
        window->collection->setModified(false);
    }

    /// Text copied within the editor and pasted keeps the equation marks
    /// the user set.
    void textCopiedInTheEditorKeepsItsMarks()
    {
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(200, 200));
        QTextEdit *edit = editorText(*window);
        QTest::keyClicks(edit, QStringLiteral("area "));
        QTest::mouseClick(textEditor(*window)->ui->Equation, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("x^2"));
        // Ctrl+End drops the selection and goes to the end, so the paste is added behind the
        // copied text and does not replace it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), QStringLiteral("area x^2area x^2"));
        QTest::keyClick(edit, Qt::Key_Escape);
        // The second "area " has to be text although it was pasted right behind an equation run.
        // This shows that the marks come with the copied text and not from the format at the
        // cursor.
        QCOMPARE(drawnRuns(lastTextBox(g.page())), QStringLiteral("area «x^2»area «x^2»"));
        window->collection->setModified(false);
    }

    /// An equation box started with a click on another box's frame or text,
    /// where press and release snap to different points of it (the side
    /// and a corner), is placed upright at the click with a frame of its
    /// own text's size, and can be clicked.
    void aBoxClickedOnAnotherBoxLandsAtTheClick_data()
    {
        QTest::addColumn<QString>("zoom");
        QTest::addColumn<QPoint>("offset");
        for (const char *zoom : {"90%", "100%", "150%"}) {
            // From the first box's top-left corner, at its first line.
            QTest::addRow("%s, left of the left side", zoom) << zoom << QPoint(-1, 8);
            QTest::addRow("%s, on the left side", zoom) << zoom << QPoint(0, 8);
            QTest::addRow("%s, on the first letter", zoom) << zoom << QPoint(2, 8);
            QTest::addRow("%s, above the top side", zoom) << zoom << QPoint(8, -8);
        }
    }
    void aBoxClickedOnAnotherBoxLandsAtTheClick()
    {
        QFETCH(QString, zoom);
        QFETCH(QPoint, offset);
        auto window = openWindow();
        QVERIFY(window);
        // The zoom is chosen by its shown text, and an entry that does not exist is caught before
        // its index is used. It is set before the first box is made, so the offsets are pixels at
        // that zoom.
        const int zoomIndex = window->zoomCombo->findText(zoom);
        QVERIFY(zoomIndex >= 0);
        window->zoomCombo->setCurrentIndex(zoomIndex);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Auto Text/Equation Box"), QPoint(30, 300));
        QTest::keyClicks(editorText(*window), QStringLiteral("Find f(2), f(3) and f(4)."));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *first = lastTextBox(g.page());
        QVERIFY(first);
        // The offset is added in widget pixels to the first box's top-left corner, so the distance
        // to its side stays the same at each zoom.
        const QPoint at = g.toWidget(first->points.mappedPoint(0)) + offset;
        startBox(*window, g, QStringLiteral("Equation Box"), at);
        QTest::keyClicks(editorText(*window), QStringLiteral("(a+b)^2"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        ZrFigText *second = lastTextBox(g.page());
        QVERIFY(second && second != first);
        const ZrVector p0 = second->points.mappedPoint(0);
        const ZrVector top = second->points.mappedPoint(1) - p0;
        const ZrVector side = second->points.mappedPoint(3) - p0;
        QString corners;
        for (int i = 0; i < 4; ++i)
            corners += QStringLiteral("(%1, %2) ")
                           .arg(second->points.mappedPoint(i).x)
                           .arg(second->points.mappedPoint(i).y);
        // Upright, at the click (or the corner it snapped to), as large as
        // its text.
        QVERIFY2(top.x > 0 && std::fabs(top.y) < 1e-9 && side.y > 0 && std::fabs(side.x) < 1e-9,
            qPrintable(corners));
        // The allowance leaves room for snapping to the first box's corner. From the offset (8,
        // -8) that corner is 8 + 8 = 16 pixels away by this measure, and from (2, 8) it is 10,
        // both within 20.
        QVERIFY2((g.toWidget(p0) - at).manhattanLength() <= 20, qPrintable(corners));
        // The frame must be the text's size times the figure's scale in both directions. The size
        // is first required to be positive, since a frame and a text of size 0 would match too.
        const double scale = second->points.scale;
        QVERIFY(second->textSize.width > 0 && second->textSize.height > 0);
        QCOMPARE(top.x, scale * second->textSize.width);
        QCOMPARE(side.y, scale * second->textSize.height);
        // With the first box deleted (picked at its end, which the new box
        // does not cover), a click on the new box's text selects it.
        g.tool(ToolSelect);
        g.click(QPoint(900, 600));
        // The bottom-right corner less 4 pixels each way is a point just inside the first box. The
        // selection is verified before Delete, so that the key cannot remove the second box
        // unnoticed.
        g.click(g.toWidget(first->points.mappedPoint(2)) - QPoint(4, 4));
        QCOMPARE(g.page()->firstSelected(), first);
        g.key(Qt::Key_Delete);
        QCOMPARE(lastTextBox(g.page()), second);
        g.click(QPoint(900, 600));
        // The middle of the second box is its corner 0 plus half of both sides. The first box no
        // longer covers this point, so a click that selects nothing would mean that the frame is
        // not where the text is.
        g.click(g.toWidget(p0 + GADMath::scaled(top + side, 0.5)));
        QCOMPARE(g.page()->firstSelected(), second);
        window->collection->setModified(false);
    }

    /// After a toolbar control of the text strip is used during an edit,
    /// typing goes on in the text: a typed space does not use the control
    /// again.
    void typingAfterAToolbarControlGoesIntoTheBox_data()
    {
        // The names are the object names of the editor's buttons. Some only switch a state, while
        // "options" opens a dialog.
        QTest::addColumn<QString>("control");
        for (const char *name : {"columnVector", "options", "automaths", "setAsDefault",
                 "justifyCentre", "degrees", "Bold"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void typingAfterAToolbarControlGoesIntoTheBox()
    {
        QFETCH(QString, control);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200));
        QTextEdit *edit = editorText(*window);
        QTest::keyClicks(edit, QStringLiteral("x"));
        auto *button = textEditor(*window)->findChild<QAbstractButton *>(control);
        QVERIFY(button);
        // An answer is queued in case the control opens a dialog, and the queue is emptied after
        // the click. An answer that was not used could otherwise be given to a later dialog.
        ZrFakeInteraction::active().dialogAnswers
            << [](QDialog *) { return int(QDialog::Accepted); };
        QTest::mouseClick(button, Qt::LeftButton);
        ZrFakeInteraction::active().dialogAnswers.clear();
        // State and text are read after the click, because the click itself may switch the button
        // or write into the box. Only what the typed keys change is then compared.
        const bool checked = button->isChecked();
        const QString before = edit->toPlainText();
        // The keys go to whichever widget has the focus, as from a keyboard. Had the button kept
        // it, the blank would press it again and " y" would be missing from the text.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y);
        QCOMPARE(edit->toPlainText(), before + QStringLiteral(" y"));
        QCOMPARE(button->isChecked(), checked);
        QTest::keyClick(edit, Qt::Key_Escape);
        window->collection->setModified(false);
    }

    /// The wizards of the text toolbar open wide enough for their titles.
    void wizardTitlesFit_data()
    {
        QTest::addColumn<QString>("slot");
        for (const char *slot : {"integral", "scientific", "sum", "product", "nRoot", "limit",
                 "bounds", "ddx", "combination", "permutation", "matrix", "columnVector", "PDF"})
            QTest::newRow(slot) << QString::fromLatin1(slot);
    }
    void wizardTitlesFit()
    {
        QFETCH(QString, slot);
        auto window = openWindow();
        QVERIFY(window);
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(200, 200));
        // The answer notes title and width while the wizard is open and then rejects it, so
        // nothing is written into the box. It refers to these two local variables, which is in
        // order because it runs within the trigger call below.
        QString title;
        int width = 0;
        ZrFakeInteraction::active().dialogAnswers << [&](QDialog *wizard) {
            title = wizard->windowTitle();
            width = wizard->width();
            return int(QDialog::Rejected);
        };
        // An unknown name would give a null action, so it is caught before it is triggered. An
        // empty title afterwards means that no wizard was opened.
        QVERIFY(textEditor(*window)->actions.value(slot));
        textEditor(*window)->actions.value(slot)->trigger();
        QVERIFY(!title.isEmpty());
        // The title is measured in bold, as title bars often show it. With 4 * 24 = 96 pixels
        // added, a title 150 pixels wide needs a wizard of at least 246.
        QFont bold = QApplication::font();
        bold.setBold(true);
        // The title and room for a title bar's icon and three buttons.
        const int buttons = 4 * 24;
        QVERIFY2(width >= QFontMetrics(bold).horizontalAdvance(title) + buttons,
            qPrintable(QStringLiteral("%1: %2 px").arg(title).arg(width)));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        window->collection->setModified(false);
    }

    /// With ZR_SCREENSHOT naming a picture: Greek names typed in an
    /// equation, a matrix from the wizard with commas off, pasted markup,
    /// grabbed from the screen.
    void screenshot()
    {
        // An unset variable and an empty one are treated alike: the test is skipped, so an
        // ordinary run writes no picture.
        const QString picture = qEnvironmentVariable("ZR_SCREENSHOT");
        if (picture.isEmpty())
            QSKIP("ZR_SCREENSHOT names no picture");
        auto window = openWindow();
        QVERIFY(window);
        // Hidden so that it does not cover the page in the picture.
        window->interviewWizard.hide();
        ZrPageGestures g(*window);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(100, 100));
        QTest::keyClicks(editorText(*window), QStringLiteral("theta+alpha+beta+Delta"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        startBox(*window, g, QStringLiteral("Equation Box"), QPoint(100, 200));
        ZrTextEditor *editor = textEditor(*window);
        if (editor->ui->columnVector->isChecked())
            QTest::mouseClick(editor->ui->columnVector, Qt::LeftButton);
        // Fills the two by two matrix with a, b, c and d row by row. As in the other tests, the
        // answer is queued before the action that opens the wizard.
        ZrFakeInteraction::active().dialogAnswers << [](QDialog *wizard) {
            const char *cells[] = {"c00", "c01", "c10", "c11"};
            for (int i = 0; i < 4; ++i)
                wizard->findChild<QLineEdit *>(QLatin1String(cells[i]))
                    ->setText(QString(QChar(QLatin1Char('a').unicode() + i)));
            return int(QDialog::Accepted);
        };
        editor->actions.value(QStringLiteral("matrix"))->trigger();
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        startBox(*window, g, QStringLiteral("Text Box"), QPoint(100, 330));
        pasteHtml(*window,
            QStringLiteral("<p>Intro</p><table><tr><td>Left</td><td>Right</td></tr></table>"
                           "<p><img src=\"picture.png\" /> after</p>"));
        QTest::keyClick(editorText(*window), Qt::Key_Escape);
        // Ends the last edit and leaves nothing selected; the short wait then lets the window
        // finish painting before the screen is read.
        g.click(QPoint(900, 600));
        QTest::qWait(300);
        // A grab from the screen also shows what lies over the window. Where it gives nothing, or
        // on the offscreen platform, the window paints itself into the picture instead. The file's
        // ending decides the format it is saved in.
        QPixmap shot = window->screen()->grabWindow(window->winId());
        if (shot.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen"))
            shot = window->grab();
        QVERIFY(shot.save(picture));
        window->collection->setModified(false);
    }
};

// The class with Q_OBJECT is defined in this source and not in a header, so the file that moc
// generates for it has to be included here, after the class.
ZR_TEST_MAIN(TestZrTextBoxes)
#include "tst_zrtextboxes.moc"
