/*
 * Drives a rich text editor widget through its slots, its child controls and key events, then
 * checks the character formats, the emitted updates and the stored settings that result. Tests
 * build their own ZrTextEditor, and many bind a ZrUpdateRecorder to it, whose call count and last
 * reported html show what the editor sent out. The recorder is bound after the text is loaded, so
 * that loading doesn't count as an update. Functions ending in _data supply rows, and the test of
 * the same name runs once per row. Settings and the fake interaction object are shared between
 * tests, so both are cleared before each run.
 */
#include "ZrAERichText.h"
#include "ZrColorButton.h"
#include "ZrEOptions.h"
#include "ZrEditorTestSupport.h"
#include "ZrFakeInteraction.h"
#include "ZrFontSizeCombo.h"
#include "ZrSafeTextDocument.h"
#include "ZrTestApp.h"
#include "ZrTextEditor.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <memory>

using namespace ZrEditorTest;

class TestZrTextEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by name before each test function and again before each data row.
    // Without it, defaults stored by one row of setAsDefaultPerGroup would reach the next, which
    // expects the built-in font, a single beep and a single settings group.
    void init()
    {
        ZrTestApp::clearSettings();
        ZrFakeInteraction::active().reset();
    }

    // Follows the recorder through a format change, two mode switches and a text edit, then checks
    // that nothing arrives once it is unbound.
    void bindAndUnbind()
    {
        ZrTextEditor editor;
        ZrEOptions options;
        QObject owner; // the edited figure that holds the options
        // The binding lasts as long as the owner object. The owner is declared after the options,
        // so it is destroyed first and the binding ends before the options go away.
        editor.equationOptions.bind(&owner, &options);
        editor.ui->textEdit->setHtml(QStringLiteral("<p>abc</p>"));
        ZrUpdateRecorder figure;
        figure.bind(&editor);

        // Selects just the "a". The selection stays in place through the mode clicks, which is why
        // the later insert replaces it and gives "xbc" instead of "xabc".
        select(editor.ui->textEdit, 0, 1);
        editor.slotFontBold(true);
        QCOMPARE(figure.calls, 1);
        QCOMPARE(figure.plainText, QStringLiteral("abc"));
        QCOMPARE(figure.mode, EquationModeText);
        QVERIFY(figure.refresh);

        editor.ui->automaths->click();
        // automaths(bool), then textChanged: two emissions, both mode 2.
        QCOMPARE(figure.calls, 3);
        QCOMPARE(figure.mode, EquationModeAuto);
        QVERIFY(!editor.ui->Equation->isEnabled());
        // The button toggles, so a second click returns to text mode and enables the Equation
        // button again.
        editor.ui->automaths->click();
        QCOMPARE(figure.mode, EquationModeText);
        QVERIFY(editor.ui->Equation->isEnabled());

        // The count is read afresh because the number of emissions from the second click isn't
        // checked. From here a single insert must add exactly one.
        const int before = figure.calls;
        editor.ui->textEdit->insertPlainText(QStringLiteral("x"));
        QCOMPARE(figure.calls, before + 1);
        QCOMPARE(figure.plainText, QStringLiteral("xbc"));

        figure.unbind();
        editor.slotFontItalic(true);
        editor.ui->textEdit->insertPlainText(QStringLiteral("y"));
        QCOMPARE(figure.calls, before + 1);
    }

    // Moving the caret or selection copies the format into the toolbar controls. That must not
    // travel back through the controls' own signals and alter the text.
    void updateToolbarDoesNotWriteBack()
    {
        ZrTextEditor editor;
        // Characters 0 and 1 are 20pt bold, and characters 2 and 3 carry no format of their own,
        // so the two halves must give different toolbar states.
        editor.ui->textEdit->setHtml(
            QStringLiteral("<p><span style=\"font-size:20pt; font-weight:700;\">ab</span>cd</p>"));
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        caretAt(editor.ui->textEdit, 1);
        editor.updateToolbar();
        QCOMPARE(editor.ui->FontSize->currentText(), QStringLiteral("20"));
        QVERIFY(editor.ui->Bold->isChecked());
        // No updateToolbar() call follows this selection, so the checks below also show that the
        // editor refreshes the toolbar by itself when the selection changes.
        select(editor.ui->textEdit, 2, 4);
        // The HTML gives "cd" no size, and fontPointSize() returns 0 for a format without one. The
        // size is therefore taken from the resolved font.
        QCOMPARE(editor.ui->FontSize->currentText(),
            QString::number(formatAt(editor.ui->textEdit, 2).font().pointSize()));
        QVERIFY(!editor.ui->Bold->isChecked());
        // The controls' change signals ran under the guard: nothing applied.
        QCOMPARE(figure.calls, 0);
        QVERIFY(!formatAt(editor.ui->textEdit, 2).font().bold());
    }

    // Crosses nine commands with selection and caret, giving 18 rows such as "bold selection" and
    // "bold caret". A new command also needs a branch in the dispatch chain and in the changed
    // lambda of formatCommands().
    void formatCommands_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("withSelection");
        for (const char *command : {"bold", "italic", "equation", "strikeOut", "colour", "size",
                 "family", "centre", "right"}) {
            // The name is built in a temporary, which is enough because Qt Test keeps its own copy
            // of the row tag.
            QTest::newRow(QByteArray(command).append(" selection").constData())
                << QString::fromLatin1(command) << true;
            QTest::newRow(QByteArray(command).append(" caret").constData())
                << QString::fromLatin1(command) << false;
        }
    }

    // Applies one command to "abcd", with either "bc" selected or the caret between "b" and "c",
    // and checks that neighbouring characters keep their format.
    void formatCommands()
    {
        QFETCH(QString, command);
        QFETCH(bool, withSelection);
        ZrTextEditor editor;
        QTextEdit *edit = editor.ui->textEdit;
        edit->setPlainText(QStringLiteral("abcd"));
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        if (withSelection)
            select(edit, 1, 3);
        else
            caretAt(edit, 2);

        // value(0) yields an empty string instead of failing when the font database lists no
        // families.
        const QString family = QFontDatabase::families().value(0);
        if (command == QLatin1String("bold"))
            editor.slotFontBold(true);
        else if (command == QLatin1String("italic"))
            editor.slotFontItalic(true);
        else if (command == QLatin1String("equation"))
            editor.slotFontUnderline(true);
        else if (command == QLatin1String("strikeOut"))
            editor.slotFontStrikeOut(true);
        else if (command == QLatin1String("colour")) {
            // fontColor() takes no argument, so the colour has to be in the button before the
            // call.
            editor.ui->FontColor->setColor(Qt::red);
            editor.fontColor();
        } else if (command == QLatin1String("size")) {
            // Typed into the box, applied on Return.
            editor.ui->FontSize->setEditText(QStringLiteral("5mm"));
            QTest::keyClick(editor.ui->FontSize->lineEdit(), Qt::Key_Return);
        } else if (command == QLatin1String("family")) {
            // With the font box's signals blocked, choosing the font does nothing by itself, and
            // the change comes from the direct fontFamily() call.
            QSignalBlocker block(editor.ui->FontName);
            editor.ui->FontName->setCurrentFont(QFont(family));
            editor.fontFamily();
        } else if (command == QLatin1String("centre"))
            editor.slotjustifyCenter();
        else if (command == QLatin1String("right"))
            editor.slotjustifyRight();
        // Commands may emit more than once, so this asks for at least one update and not for an
        // exact count.
        QVERIFY(figure.calls >= 1);

        // Tells whether a format shows the effect of the current command. The last return serves
        // "family"; the two alignment commands leave the test before this is called.
        auto changed = [&](const QTextCharFormat &format) {
            if (command == QLatin1String("bold"))
                return format.fontWeight() == QFont::Bold;
            if (command == QLatin1String("italic"))
                return format.fontItalic();
            if (command == QLatin1String("equation"))
                return format.fontUnderline();
            if (command == QLatin1String("strikeOut"))
                return format.fontStrikeOut();
            if (command == QLatin1String("colour"))
                return format.foreground().color() == QColor(Qt::red);
            // 5 mm is 5 * 72 / 25.4, about 14.17 points. The tolerance absorbs rounding in the
            // conversion.
            if (command == QLatin1String("size"))
                return qAbs(format.fontPointSize() - 5 * 72 / 25.4) < 0.01;
            return format.fontFamilies().toStringList().value(0) == family;
        };

        // Alignment belongs to the whole block and not to characters, so the selection and caret
        // rows expect the same result. The mask drops any vertical alignment bits before
        // comparing.
        if (command == QLatin1String("centre") || command == QLatin1String("right")) {
            const Qt::Alignment expected
                = command == QLatin1String("centre") ? Qt::AlignHCenter : Qt::AlignRight;
            QCOMPARE(
                edit->document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
                expected);
            QVERIFY(edit->toHtml().contains(command == QLatin1String("centre")
                    ? QStringLiteral("align=\"center\"")
                    : QStringLiteral("align=\"right\"")));
            return;
        }
        if (withSelection) {
            QVERIFY(!changed(formatAt(edit, 0)));
            QVERIFY(changed(formatAt(edit, 1)));
            QVERIFY(changed(formatAt(edit, 2)));
            QVERIFY(!changed(formatAt(edit, 3)));
        } else {
            // At the caret only what is typed next takes the format.
            QVERIFY(!changed(formatAt(edit, 1)));
            // The "X" lands at index 2 and pushes "c" to index 3, so index 3 must still be plain.
            edit->insertPlainText(QStringLiteral("X"));
            QVERIFY(changed(formatAt(edit, 2)));
            QVERIFY(!changed(formatAt(edit, 3)));
            QCOMPARE(edit->toPlainText(), QStringLiteral("abXcd"));
        }
        if (command == QLatin1String("equation")) {
            // The text model sees the underlined stretch as one equation run.
            ZrAERichText rich;
            ZrEOptions options;
            // Uses the HTML from the recorder's last update, not the editor's current text, so it
            // also checks what a bound figure receives. The runs are "a", "bc", "d" with a
            // selection and "ab", "X", "cd" with a caret.
            rich.setHtml(figure.html, &options, false, true, false);
            QCOMPARE(rich.paragraphs.size(), size_t(1));
            const auto &runs = rich.paragraphs.front()->runs;
            QCOMPARE(runs.size(), size_t(3));
            QVERIFY(!runs[0]->isEquation());
            QVERIFY(runs[1]->isEquation());
            QCOMPARE(runs[1]->text(), withSelection ? QStringLiteral("bc") : QStringLiteral("X"));
            QVERIFY(!runs[2]->isEquation());
        }
    }

    // Called without an argument, these slots set the format and don't toggle it. Each is called
    // twice because a toggle would be off again after the second call.
    void shortcutsSwitchOnOnly()
    {
        ZrTextEditor editor;
        editor.ui->textEdit->setPlainText(QStringLiteral("ab"));
        select(editor.ui->textEdit, 0, 2);
        editor.slotFontBold();
        editor.slotFontBold();
        editor.slotFontItalic();
        editor.slotFontItalic();
        QCOMPARE(formatAt(editor.ui->textEdit, 0).fontWeight(), int(QFont::Bold));
        QVERIFY(formatAt(editor.ui->textEdit, 1).fontItalic());
    }

    void sizeSteps_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("written");
        QTest::addColumn<double>("applied"); // 0: the selection keeps its size
        // The step grows with the size: 11 goes to 12, 12 to 14, 36 to 48 and 48 to 72. The rows
        // sit on both sides of those changes, in both directions.
        QTest::newRow("up 11") << "11" << true << "12" << 12.0;
        QTest::newRow("up 12") << "12" << true << "14" << 14.0;
        QTest::newRow("up 34") << "34" << true << "36" << 36.0;
        QTest::newRow("up 36") << "36" << true << "48" << 48.0;
        QTest::newRow("up 48") << "48" << true << "72" << 72.0;
        QTest::newRow("up 10") << "10" << true << "11" << 11.0;
        QTest::newRow("down 72") << "72" << false << "48" << 48.0;
        QTest::newRow("down 48") << "48" << false << "36" << 36.0;
        QTest::newRow("down 36") << "36" << false << "32" << 32.0;
        QTest::newRow("down 14") << "14" << false << "12" << 12.0;
        // 13 lies between the steps 12 and 14, and going down lands on 12.
        QTest::newRow("down 13") << "13" << false << "12" << 12.0;
        // The box and the text part ways here: the box shows 0, but a size of 0 is not applied, so
        // the selection stays at 20pt.
        QTest::newRow("down 1 writes 0, applies nothing") << "1" << false << "0" << 0.0;
        QTest::newRow("down 0.5 stays") << "0.5" << false << "0.5" << 0.0;
        QTest::newRow("up abc") << "abc" << true << "abc" << 0.0;
        QTest::newRow("down abc") << "abc" << false << "abc" << 0.0;
        QTest::newRow("up empty") << "" << true << "" << 0.0;
        QTest::newRow("up 0") << "0" << true << "1" << 1.0;
        QTest::newRow("down 0") << "0" << false << "0" << 0.0;
    }

    // Steps the number in the size box while the selected text is 20pt. No row starts from or
    // applies 20, so a 20 afterwards means that the text was left alone.
    void sizeSteps()
    {
        QFETCH(QString, start);
        QFETCH(bool, up);
        QFETCH(QString, written);
        QFETCH(double, applied);
        ZrTextEditor editor;
        QTextEdit *edit = editor.ui->textEdit;
        edit->setHtml(QStringLiteral("<p><span style=\"font-size:20pt;\">abc</span></p>"));
        select(edit, 0, 3);
        {
            // Places the start text without signalling the editor, so the step is the first thing
            // that acts on it.
            QSignalBlocker block(editor.ui->FontSize);
            editor.ui->FontSize->setEditText(start);
        }
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        if (up)
            editor.increaseFont();
        else
            editor.decreaseFont();
        QCOMPARE(editor.ui->FontSize->currentText(), written);
        // An applied value of 0 stands for "unchanged" and is turned into the original 20 here.
        QCOMPARE(formatAt(edit, 1).fontPointSize(), applied > 0 ? applied : 20.0);
        QVERIFY(figure.calls >= 1); // the steps emit whatever they applied
    }

    void unusableSizeTextKeepsTheSize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("abc") << "abc";
        QTest::newRow("empty while retyping") << "";
        QTest::newRow("zero") << "0";
        QTest::newRow("negative") << "-3";
        QTest::newRow("beyond any size") << "1000000000000";
    }

    // Text that gives no usable size must neither change the selection nor emit an update when
    // Return is pressed, and must not end up in the stored default font.
    void unusableSizeTextKeepsTheSize()
    {
        QFETCH(QString, text);
        ZrTextEditor editor;
        QTextEdit *edit = editor.ui->textEdit;
        edit->setHtml(QStringLiteral("<p><span style=\"font-size:20pt;\">abc</span></p>"));
        select(edit, 0, 3);
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        // Signals are left on and the recorder is already bound, so the zero count below covers
        // the text change as well as the Return key.
        editor.ui->FontSize->setEditText(text);
        QTest::keyClick(editor.ui->FontSize->lineEdit(), Qt::Key_Return);
        QCOMPARE(formatAt(edit, 1).fontPointSize(), 20.0);
        QCOMPARE(figure.calls, 0);
        // "Set As Default" keeps the default size too.
        editor.loadDefaults(QStringLiteral("Default Text"));
        editor.setAsDefault();
        // init() cleared the settings, so the group had no stored font before this save; 12 is the
        // size used in that case.
        QSettings settings;
        QCOMPARE(
            settings.value(QStringLiteral("Default Text/Font")).value<QFont>().pointSizeF(), 12.0);
    }

    // An empty document has no character to carry a format. When the text is deleted, the editor
    // puts in one selected space with the default font and colour, so that the next typed
    // character takes them over.
    void resetTextAfterDeletingEverything()
    {
        {
            // 20pt red Arial differs from the built-in 12pt black Times New Roman, so the checks
            // below can tell stored defaults from built-in ones. The values must be stored before
            // loadDefaults() runs.
            QSettings settings;
            settings.setValue(
                QStringLiteral("Default Text/Font"), QFont(QStringLiteral("Arial"), 20));
            settings.setValue(QStringLiteral("Default Text/FontColor"), QColor(Qt::red));
        }
        ZrTextEditor editor;
        editor.loadDefaults(QStringLiteral("Default Text"));
        QTextEdit *edit = editor.ui->textEdit;
        edit->setPlainText(QStringLiteral("abc"));
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        edit->selectAll();
        // textCursor() returns a copy, but edits made through it still change the document and
        // trigger the editor's reaction.
        edit->textCursor().removeSelectedText();

        QCOMPARE(edit->toPlainText(), QStringLiteral(" "));
        QCOMPARE(edit->textCursor().selectedText(), QStringLiteral(" "));
        QCOMPARE(figure.plainText, QStringLiteral(" "));
        const QTextCharFormat format = formatAt(edit, 0);
        QCOMPARE(format.fontFamilies().toStringList().value(0), QStringLiteral("Arial"));
        QCOMPARE(format.fontPointSize(), 20.0);
        QCOMPARE(format.foreground().color(), QColor(Qt::red));

        // The space is selected, so typing replaces it: the text becomes "x" and not " x", and it
        // keeps the size and colour.
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->toPlainText(), QStringLiteral("x"));
        QCOMPARE(formatAt(edit, 0).fontPointSize(), 20.0);
        QCOMPARE(formatAt(edit, 0).foreground().color(), QColor(Qt::red));
    }

    void setAsDefaultPerGroup_data()
    {
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("userPicksFont");
        QTest::newRow("text box") << "Default Text" << false;
        QTest::newRow("annotation") << "Default Annotation Font" << false;
        QTest::newRow("text box, font picked") << "Default Text" << true;
    }

    // Saves the toolbar state as the default for one settings group, then checks the stored
    // values, that no other group was written, and that a new editor loads them.
    void setAsDefaultPerGroup()
    {
        QFETCH(QString, group);
        QFETCH(bool, userPicksFont);
        ZrTextEditor editor;
        editor.loadDefaults(group);
        // With nothing stored, both groups start from the same built-in font and colour.
        QCOMPARE(editor.defaultTextFont().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(editor.defaultTextColor(), QColor(Qt::black));
        editor.resetText();
        editor.updateToolbar();
        QString expectedFamily = QStringLiteral("Times New Roman");
        if (userPicksFont) {
            // Picks the last entry of the font box. The activated signal is sent by hand because
            // Qt emits it for a user's choice and not for setCurrentIndex(). In the rows without a
            // pick, the saved family must stay Times New Roman, whether or not the machine has
            // that font.
            const int index = editor.ui->FontName->count() - 1;
            editor.ui->FontName->setCurrentIndex(index);
            emit editor.ui->FontName->activated(index);
            expectedFamily = editor.ui->FontName->currentFont().family();
        }
        {
            // The size is put in the box without signalling, so the 16 found in the settings shows
            // that setAsDefault() reads the box itself.
            QSignalBlocker block(editor.ui->FontSize);
            editor.ui->FontSize->setEditText(QStringLiteral("16"));
        }
        editor.ui->Bold->setChecked(true);
        editor.ui->FontColor->setColor(Qt::blue);
        editor.setAsDefault();

        QCOMPARE(ZrFakeInteraction::active().beeps, 1);
        QSettings settings;
        settings.beginGroup(group);
        const QFont font = settings.value(QStringLiteral("Font")).value<QFont>();
        QCOMPARE(font.family(), expectedFamily);
        QCOMPARE(font.pointSizeF(), 16.0);
        QVERIFY(font.bold());
        QCOMPARE(settings.value(QStringLiteral("FontColor")).value<QColor>(), QColor(Qt::blue));
        // The group must be closed first, since childGroups() lists the groups below the current
        // one. At the top level, the list must hold just the group that was saved.
        settings.endGroup();
        QStringList groups = settings.childGroups();
        QCOMPARE(groups, QStringList {group});

        // A second editor reads them back.
        ZrTextEditor other;
        other.loadDefaults(group);
        QCOMPARE(other.defaultTextFont().family(), expectedFamily);
        QCOMPARE(other.defaultTextColor(), QColor(Qt::blue));
    }

    void editOptions_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("accepted") << int(QDialog::Accepted);
        QTest::newRow("cancelled") << int(QDialog::Rejected);
    }

    // Runs the options dialog with a scripted answer and checks that accepting flips RefreshToggle
    // while cancelling leaves it as it was.
    void editOptions()
    {
        QFETCH(int, answer);
        ZrTextEditor editor;
        ZrEOptions options;
        options.MultiplyStyle = 1;
        const bool marker = options.RefreshToggle;
        QObject owner; // the edited figure that holds the options
        editor.equationOptions.bind(&owner, &options);
        ZrUpdateRecorder figure;
        figure.bind(&editor);
        ZrFakeInteraction &fake = ZrFakeInteraction::active();
        // The fake calls this in place of a user. isVisibleTo() tells whether the button would
        // show if the dialog were shown, so it works for a dialog that isn't on screen. The -1
        // matches neither Accepted (1) nor Rejected (0).
        fake.dialogAnswers << [answer](QDialog *dialog) {
            auto *apply = dialog->findChild<QPushButton *>(QStringLiteral("applyButton"));
            if (apply && apply->isVisibleTo(dialog))
                return -1;
            return answer;
        };
        editor.editOptions();
        QCOMPARE(fake.dialogRequests, QStringList {QStringLiteral("Equation Options")});
        QCOMPARE(options.MultiplyStyle, 1);
        QCOMPARE(options.RefreshToggle, answer == QDialog::Accepted ? !marker : marker);
        // One update is expected in both rows, so the editor emits after the dialog closes even
        // when it was cancelled.
        QCOMPARE(figure.calls, 1);

        // Without bound options nothing runs.
        editor.equationOptions.reset();
        editor.editOptions();
        editor.detectColumnVectors(false);
        QCOMPARE(fake.dialogRequests.size(), 1);
        QCOMPARE(figure.calls, 1);
    }

    // Checks that the column vector button and the option follow each other while the owner lives,
    // and that the link ends with the owner.
    void columnVectorSwitch()
    {
        ZrTextEditor editor;
        ZrEOptions options;
        options.DetectColumnVectors = false;
        // Held by pointer so that the test can destroy the owner midway while the options, a local
        // variable, stay valid for the last check.
        auto figure = std::make_unique<QObject>();
        editor.equationOptions.bind(figure.get(), &options);
        editor.updateToolbar();
        QVERIFY(!editor.ui->columnVector->isChecked());
        editor.ui->columnVector->click();
        QVERIFY(options.DetectColumnVectors);
        QVERIFY(editor.ui->columnVector->isChecked());

        // Once the figure that holds the options is gone, the button and
        // the toolbar's refresh reach nothing.
        figure.reset();
        // Destroying the owner is enough to clear the binding; no reset() call is needed.
        QVERIFY(!editor.equationOptions);
        // This click would switch the option off if the link still held, so a value that is still
        // true shows that nothing was written.
        editor.ui->columnVector->click();
        editor.updateToolbar();
        QVERIFY(options.DetectColumnVectors);
    }

    // Images named by a file URL or a bare path must not be read from disk, while images embedded
    // in the HTML still load.
    void htmlLoadsNoFiles()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("secret.png"));
        // The file really exists and is 4x4, so a 1x1 result means that the load was refused, not
        // that the file couldn't be found.
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        const QUrl fileUrl = QUrl::fromLocalFile(path);
        ZrTextEditor editor;
        // Names the same file twice, once as a file URL and once as a bare path, since both forms
        // could lead to the disk.
        editor.ui->textEdit->setHtml(QStringLiteral("<p><img src=\"%1\"><img src=\"%2\"></p>")
                                         .arg(fileUrl.toString(), fileUrl.toLocalFile()));
        QTextDocument *document = editor.ui->textEdit->document();
        editor.ui->textEdit->resize(200, 100);
        editor.ui->textEdit->grab(); // lays out and paints the images
        const QSize refused(1, 1);
        QCOMPARE(document->resource(QTextDocument::ImageResource, fileUrl).value<QImage>().size(),
            refused);
        QCOMPARE(
            document->resource(QTextDocument::ImageResource, QUrl(path)).value<QImage>().size(),
            refused);

        // Encodes the same image in memory for a data URL. Getting the full 4x4 back shows that
        // the editor doesn't simply refuse every image.
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        }
        const QUrl dataUrl(
            QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
        QCOMPARE(document->resource(QTextDocument::ImageResource, dataUrl).value<QImage>().size(),
            QSize(4, 4));

        // The text model's hidden documents follow the same rule.
        ZrSafeTextDocument hidden;
        hidden.setHtml(QStringLiteral("<p><img src=\"%1\">x</p>").arg(fileUrl.toString()));
        QCOMPARE(
            hidden.resource(QTextDocument::ImageResource, fileUrl).value<QImage>().size(), refused);
    }
};

// The class is declared in a .cpp file, so its generated moc code is included here, after the full
// class definition.
ZR_TEST_MAIN(TestZrTextEditor)
#include "tst_zrtexteditor.moc"
